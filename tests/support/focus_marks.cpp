#include "support/mark_contrast.h"

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml>
#include <QtQuickTest/quicktest.h>

namespace {

// Room around a control in its pictures: its focus mark may lie outside it.
constexpr int markRoom = 8;

// `FocusMarks` for the view tests: walks a window's focus chain with Tab and
// measures the focus mark of each control it reaches.
class FocusMarks : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The control that an item with the focus belongs to: the item itself
    // or the nearest item above it that Tab stops at (a field's text is
    // inside its field).
    Q_INVOKABLE static QQuickItem *controlOf(QQuickItem *item)
    {
        for (QQuickItem *at = item; at; at = at->parentItem()) {
            if (at->activeFocusOnTab())
                return at;
        }
        return item;
    }

    // The mark of the control that has the focus in the window of `inside`,
    // from pictures of the window with the focus on the control and taken
    // off it: its name, `ratio` (the contrast against what lies next to it,
    // see markContrast), `pixels` (how many changed) and `clippedBy`, the
    // item whose bounds cut the control or its mark ("" when it shows
    // whole).
    Q_INVOKABLE static QVariantMap measure(QQuickItem *inside)
    {
        QQuickWindow *window = inside ? inside->window() : nullptr;
        QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
        QQuickItem *control = controlOf(focused);
        if (!control)
            return {};
        const QRect area = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))
                               .toAlignedRect()
                               .adjusted(-markRoom, -markRoom, markRoom, markRoom)
                               .intersected(QRect(QPoint(0, 0), window->size()));
        const QImage withFocus = shown(window, area);
        focused->setFocus(false);
        const QImage without = shown(window, area);
        focused->forceActiveFocus(Qt::TabFocusReason);
        QQuickTest::qWaitForPolish(window);

        const tallyn::test::MarkContrast mark = tallyn::test::markContrast(without, withFocus);
        return {{QStringLiteral("name"), nameOf(control)}, {QStringLiteral("ratio"), mark.ratio},
            {QStringLiteral("pixels"), mark.markPixels}, {QStringLiteral("clippedBy"), clipperOf(control)}};
    }

    // From the control that has the focus in the window of `inside`, Tab
    // after Tab until the focus comes back to a control it has been on (or
    // after `limit` controls): each control's measure(), in the order
    // reached.
    Q_INVOKABLE static QVariantList walk(QQuickItem *inside, int limit = 60)
    {
        QVariantList marks;
        QList<QQuickItem *> seen;
        QQuickWindow *window = inside ? inside->window() : nullptr;
        while (window && marks.size() < limit) {
            QQuickTest::qWaitForPolish(window);
            QQuickItem *control = controlOf(window->activeFocusItem());
            if (!control || seen.contains(control))
                break;
            seen.append(control);
            marks.append(measure(inside));
            QTest::keyClick(window, Qt::Key_Tab);
        }
        return marks;
    }

private:
    static QImage shown(QQuickWindow *window, const QRect &area)
    {
        QQuickTest::qWaitForPolish(window);
        return window->grabWindow().copy(area);
    }

    static QString nameOf(const QQuickItem *control)
    {
        if (!control->objectName().isEmpty())
            return control->objectName();
        for (const char *property : {"text", "tooltip", "label", "title"}) {
            const QString text = control->property(property).toString();
            if (!text.isEmpty())
                return text;
        }
        return QString::fromLatin1(control->metaObject()->className());
    }

    // The first visible item named "focusMark" beneath the control.
    static QQuickItem *markOf(QQuickItem *item)
    {
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == u"focusMark")
                return child;
            if (QQuickItem *mark = markOf(child))
                return mark;
        }
        return nullptr;
    }

    static QString clipperOf(QQuickItem *control)
    {
        QQuickItem *mark = markOf(control);
        const QRectF shown
            = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))
                  .united(mark ? mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height())) : QRectF());
        const auto cuts
            = [&shown](const QRectF &bounds) { return !bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown); };
        for (QQuickItem *above = control->parentItem(); above; above = above->parentItem()) {
            if (above->clip() && cuts(above->mapRectToScene(QRectF(0, 0, above->width(), above->height()))))
                return nameOf(above);
        }
        if (cuts(QRectF(QPointF(0, 0), control->window()->size())))
            return QStringLiteral("window");
        return {};
    }
};

void registerFocusMarks()
{
    qmlRegisterSingletonType<FocusMarks>(
        "TallynTest", 1, 0, "FocusMarks", [](QQmlEngine *, QJSEngine *) { return new FocusMarks; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFocusMarks)

#include "focus_marks.moc"
