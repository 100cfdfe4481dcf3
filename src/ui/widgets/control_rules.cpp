/*
 * Answers what the standard controls ask from QML: which text a field keeps, how large text comes
 * out, which colours a button wears, where focus or a scroll goes, and which day it is. Most
 * functions only compute a result from their arguments, and the caller applies it. tabAway and
 * scrollByKey act on the items themselves, while the navigation calls go through the navigator
 * found from an item. fontHeight and textAdvance share nothing but a habit: each fills a static
 * cache without a lock, so both belong on the UI thread.
 */
#include "ui/widgets/control_rules.h"

#include "base/instant.h"
#include "platform/clock.h"
#include "ui/navigation/navigator.h"
#include "ui/run_context.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallyn {

QString ControlRules::limitText(const QString &previous, const QString &proposed, int limit, TextFilter filter)
{
    QString text = proposed;
    // Filtering comes before the length tests, so dropped characters do not count: with a limit of
    // 4, "12-34" becomes "1234" and is kept whole.
    if (filter == TextFilter::digits)
        text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (limit <= 0 || text.size() <= limit || text.size() <= previous.size())
        return text;
    // A full field refuses the insertion instead of losing its tail: with a limit of 5, turning
    // "abcde" into "abXcde" gives back "abcde", where a cut would leave "abXcd".
    if (previous.size() >= limit)
        return previous;
    qsizetype cut = limit;
    // The text is longer than a limit of at least 1 here, so the index is in range. With a limit
    // of 3, "ab" followed by an emoji of two units has a high surrogate at index 2, and the cut
    // moves back to leave "ab".
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

QString ControlRules::limitText(const QString &previous, const QString &proposed, int limit, bool digitsOnly)
{
    return limitText(previous, proposed, limit, digitsOnly ? TextFilter::digits : TextFilter::any);
}

double ControlRules::pointSizeOf(double pixels)
{
    // Fonts turn points into pixels at the primary screen's logical density,
    // in whole dots per inch.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the density counts as 96, where 9.5 pixels give 9.5 * 72 / 96 = 7.125
    // points.
    const double dpi = screen ? std::round(screen->logicalDotsPerInchY()) : 96;
    return pixels * 72 / dpi;
}

double ControlRules::fontHeight(const QFont &font)
{
    // Fonts belong to the UI thread; so does this cache.
    static QHash<QFont, double> heights;
    const auto known = heights.constFind(font);
    if (known != heights.constEnd())
        return *known;
    const double height = QFontMetricsF(font).height();
    heights.insert(font, height);
    return height;
}

double ControlRules::textAdvance(const TextStyle &style, int pixelSize, int weight, const QString &text)
{
    // Shaping a label costs more than the rest of its segment; a screen
    // asks for the same few labels each time it opens. UI thread only.
    static QHash<QString, double> advances;
    // Everything that changes the width is part of the key. The text goes in last because each
    // arg() fills the lowest marker left: a label containing "%1" put in earlier would swallow the
    // values after it.
    const QString key = QStringLiteral("%1\n%2\n%3\n%4\n%5")
                            .arg(style.family)
                            .arg(pixelSize)
                            .arg(weight)
                            .arg(style.letterSpacing)
                            .arg(text);
    const auto known = advances.constFind(key);
    if (known != advances.constEnd())
        return *known;
    QFont font(style.family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    // Absolute spacing is in pixels, so it stays the same at every font size; percentage spacing
    // would grow with the letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    advances.insert(key, advance);
    return advance;
}

QString ControlRules::counterText(const QString &text, int limit)
{
    // The size is in UTF-16 units, as in limitText, so the counter and the cut agree: an emoji
    // made of a surrogate pair adds 2.
    return QStringLiteral("%1/%2").arg(text.size()).arg(limit);
}

QVariantMap ControlRules::optionOf(
    const QVariant &options, const QVariant &value, const QString &valueRole, int revision)
{
    Q_UNUSED(revision)
    if (auto *model = qobject_cast<QAbstractItemModel *>(options.value<QObject *>())) {
        const QHash<int, QByteArray> roles = model->roleNames();
        // Role numbers in Qt start at 0, so -1 can stand for a name the model does not have.
        const int valueKey = roles.key(valueRole.toUtf8(), -1);
        if (valueKey < 0)
            return {};
        // Only the top-level rows are searched, in order, and the first match wins when several
        // rows hold the same value.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (model->data(index, valueKey) != value)
                continue;
            // The map is a snapshot of the row's roles: later changes in the model do not reach
            // it, which is why a binding needs `revision` to run again.
            QVariantMap option;
            for (auto role = roles.cbegin(); role != roles.cend(); ++role)
                option.insert(QString::fromUtf8(role.value()), model->data(index, role.key()));
            return option;
        }
        return {};
    }
    // A value that does not convert to a list gives an empty one, and so an empty result.
    const QVariantList list = options.toList();
    for (const QVariant &entry : list) {
        const QVariantMap option = entry.toMap();
        if (option.value(valueRole) == value)
            return option;
    }
    return {};
}

QVariantMap ControlRules::buttonColors(
    const QString &style, bool enabled, const ColorScheme &scheme, const QColor &tint, const QColor &onTint)
{
    const auto faded = [&scheme](double alpha) {
        QColor c = scheme.onSurface;
        c.setAlphaF(float(alpha));
        return c;
    };
    const bool filled = style == u"filled";
    const bool tonal = style == u"tonal";
    // These starting values are the look of an enabled text button, which none of the branches
    // below changes.
    QColor container = Qt::transparent;
    QColor content = tint;
    QColor outline = Qt::transparent;
    if (!enabled) {
        // The disabled look comes from the surface colour alone and ignores `tint`, so a disabled
        // danger button looks like any other disabled button of its style.
        container = filled || tonal ? faded(0.12) : QColor(Qt::transparent);
        content = faded(0.38);
        outline = style == u"outlined" ? faded(0.12) : QColor(Qt::transparent);
    } else if (filled) {
        container = tint;
        content = onTint;
    } else if (tonal) {
        container = scheme.secondaryContainer;
        content = scheme.onSecondaryContainer;
    } else if (style == u"outlined") {
        // An alpha of 153 out of 255 is 60 percent: a tint other than the primary colour outlines
        // the button in a softer shade of its own label.
        outline = tint == scheme.primary ? scheme.outline : QColor(tint.red(), tint.green(), tint.blue(), 153);
    }
    // Every enabled button wears a ring while focused. A filled button's
    // rings take its own pair of colours: the content colour is set off from
    // the button as its label is, the container colour from the page as the
    // button is. The other styles have no container that stands out from
    // the page: one ring in their content colour, set off from the page as
    // their label is, with the page showing between it and the button (a
    // text button's ring runs just inside its edge, in the room around its
    // label).
    const bool ring = enabled;
    QColor inner = Qt::transparent;
    QColor outer = ring ? content : QColor(Qt::transparent);
    if (ring && filled) {
        inner = content;
        outer = container;
    }
    return {{QStringLiteral("container"), container}, {QStringLiteral("content"), content},
        {QStringLiteral("outline"), outline}, {QStringLiteral("focusRing"), ring},
        {QStringLiteral("focusInner"), inner}, {QStringLiteral("focusOuter"), outer},
        {QStringLiteral("focusOffset"), style == u"text" ? 0 : focusRingOutside}};
}

QColor ControlRules::mixColors(const QColor &from, const QColor &to, double amount)
{
    // An amount outside the range, such as 1.2 from an animation that overshoots, counts as the
    // nearer end.
    return lerpColor(from, to, std::clamp(amount, 0.0, 1.0));
}

bool ControlRules::tabAway(QQuickItem *from, int key, int modifiers)
{
    if (!from || (key != Qt::Key_Tab && key != Qt::Key_Backtab) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both go back.
    const bool forward = key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
    QQuickItem *next = from->nextItemInFocusChain(forward);
    if (next && next != from)
        next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The key counts as handled even when the chain leads nowhere else, so the text still does not
    // take it as a tab character.
    return true;
}

bool ControlRules::sheetDismisses(double draggedDown, double sheetHeight, double velocityDown)
{
    // Speed outranks distance: a sheet flung up at 800 stays open even when dragged past half its
    // height. Between the two speed limits distance decides, so a sheet 600 high closes at 301 but
    // not at 300.
    if (velocityDown > dismissVelocity)
        return true;
    if (velocityDown < -dismissVelocity || sheetHeight <= 0)
        return false;
    return draggedDown > sheetHeight * dismissShare;
}

double ControlRules::keyScrollTarget(int key, double contentY, double originY, double contentHeight, double viewHeight)
{
    // Content shorter than the view puts the end at `originY`, so the bounds of the clamps below
    // never cross. With an origin of 0, content of 1000 and a view of 400, the end is 600 and a
    // page 360: Page Down from 300 aims at 660 and stops at 600.
    const double end = originY + std::max(0.0, contentHeight - viewHeight);
    const double page = viewHeight * pageShare;
    switch (key) {
    case Qt::Key_Home:
        return originY;
    case Qt::Key_End:
        return end;
    case Qt::Key_PageUp:
        return std::clamp(contentY - page, originY, end);
    case Qt::Key_PageDown:
        return std::clamp(contentY + page, originY, end);
    default:
        // No ordinary number could mean "not a scrolling key", since a list's origin, and so a
        // valid target, can be negative.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

bool ControlRules::scrollByKey(QQuickItem *view, int key)
{
    if (!view)
        return false;
    // The values are read by property name because Qt keeps the C++ class of a Flickable private.
    const double originY = view->property("originY").toDouble();
    const double contentHeight = view->property("contentHeight").toDouble();
    const double target
        = keyScrollTarget(key, view->property("contentY").toDouble(), originY, contentHeight, view->height());
    if (std::isnan(target))
        return false;
    // A list whose rows all fit stays where it is.
    const bool list = contentHeight > view->height() && view->metaObject()->indexOfMethod("positionViewAtEnd()") >= 0;
    const char *positioning = nullptr;
    // The target decides, not the key, so a Page Down that is clamped to the end is positioned
    // just as End is. A target between the ends leaves `positioning` null and is written to
    // contentY directly.
    if (list && target >= originY + contentHeight - view->height())
        positioning = "positionViewAtEnd";
    else if (list && target <= originY)
        positioning = "positionViewAtBeginning";
    if (!positioning) {
        view->setProperty("contentY", target);
        return true;
    }
    // Each pass measures the rows it brings into view, which moves the end
    // once more; a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        const double before = view->property("contentY").toDouble();
        QMetaObject::invokeMethod(view, positioning);
        // A pass that leaves contentY unchanged has settled; the limit on passes ends the loop
        // even if the estimates keep shifting.
        if (view->property("contentY").toDouble() == before)
            break;
    }
    return true;
}

NavigationHandle *ControlRules::push(QQuickItem *context, QQmlComponent *component, const QVariantMap &properties)
{
    Navigator *navigator = Navigator::of(context);
    return navigator ? navigator->push(component, properties) : nullptr;
}

NavigationHandle *ControlRules::openSheet(QQuickItem *context, QQmlComponent *component, const QVariantMap &properties)
{
    Navigator *navigator = Navigator::of(context);
    return navigator ? navigator->openSheet(component, properties) : nullptr;
}

NavigationHandle *ControlRules::openDialog(QQuickItem *context, QQmlComponent *component, const QVariantMap &properties)
{
    Navigator *navigator = Navigator::of(context);
    return navigator ? navigator->openDialog(component, properties) : nullptr;
}

CalendarDay ControlRules::day(int year, int month, int day)
{
    return CalendarDay(QDate(year, month, day));
}

CalendarDay ControlRules::today(const Clock &clock)
{
    // The date is taken after the change to local time, so the day turns at local midnight: 23:30
    // UTC already belongs to the next day two hours east of it.
    return CalendarDay(Instant::fromMicros(clock.nowMicros()).toLocal().date());
}

CalendarDay ControlRules::today(QQuickItem *context)
{
    return today(RunContext::clockOf(context));
}

DayRange ControlRules::dayRange(CalendarDay start, CalendarDay end)
{
    return {start, end};
}

} // namespace tallyn
