#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml>

namespace {

// One picture of what a window shows on screen, cut to an item's box.
class ShownImage : public QObject {
    Q_OBJECT
    Q_PROPERTY(int width READ width CONSTANT)
    Q_PROPERTY(int height READ height CONSTANT)

public:
    explicit ShownImage(QImage image) : m_image(std::move(image)) { }

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    Q_INVOKABLE QColor pixel(int x, int y) const { return m_image.pixelColor(x, y); }
    Q_INVOKABLE bool save(const QString &path) const { return m_image.save(path); }
    Q_INVOKABLE bool equals(ShownImage *other) const { return other && other->m_image == m_image; }

private:
    QImage m_image;
};

// `ScreenGrab` for the view tests: what the screen shows of an item, taken
// from the window's surface as the last frame left it. A renderer that
// repaints only what changed is caught leaving a stale or missing part there,
// which `grabImage`, drawing a whole new frame, never shows.
class ScreenGrab : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString renderer READ renderer CONSTANT)

public:
    using QObject::QObject;

    // "software" or the graphics interface the scene is drawn through.
    QString renderer() const
    {
        return QQuickWindow::sceneGraphBackend() == QLatin1String("software") ? QStringLiteral("software")
                                                                              : QStringLiteral("opengl");
    }

    // The item's box as shown; null without a window or a screen.
    Q_INVOKABLE ShownImage *shown(QQuickItem *item) const
    {
        QQuickWindow *window = item ? item->window() : nullptr;
        if (!window || !window->screen())
            return nullptr;
        const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
        const QPixmap pixels
            = window->screen()->grabWindow(window->winId(), box.x(), box.y(), box.width(), box.height());
        auto *image = new ShownImage(pixels.toImage().convertToFormat(QImage::Format_RGB32));
        QQmlEngine::setObjectOwnership(image, QQmlEngine::JavaScriptOwnership);
        return image;
    }
};

void registerScreenGrab()
{
    qmlRegisterSingletonType<ScreenGrab>(
        "TallynTest", 1, 0, "ScreenGrab", [](QQmlEngine *, QJSEngine *) { return new ScreenGrab; });
    qmlRegisterUncreatableType<ShownImage>("TallynTest", 1, 0, "ShownImage", QStringLiteral("made by ScreenGrab"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerScreenGrab)

#include "screen_grab.moc"
