/*
 * Gives QML tests picture bytes without any image files on disk. Registration runs when the
 * application object starts, and a test then reaches the functions through a singleton of the
 * TallynTest module. The scene is painted into an image, encoded as JPEG in memory and returned as
 * a byte array.
 */
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QtQml>

namespace {

// Photos for the profile views' tests, as `ProfileSamples`: a drawn
// portrait-like scene (a sky, a sun, a face and shoulders) of any size, and
// bytes that are no picture.
class ProfileSamples : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Both sides must be above zero, since an image without an area cannot be painted.
    Q_INVOKABLE static QByteArray photo(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, QColor(0x7D, 0xD3, 0xFC));
        sky.setColorAt(1, QColor(0xFD, 0xE6, 0x8A));
        painter.fillRect(image.rect(), sky);
        // Shapes are sized by a tenth of the shorter side, so the face keeps its form at any
        // aspect ratio: 400 × 200 gives a unit of 20 and face radii of 36 and 44.
        const double unit = std::min(width, height) / 10.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFB, 0xBF, 0x24));
        painter.drawEllipse(QPointF(width * 0.8, height * 0.18), unit, unit);
        painter.setBrush(QColor(0x1E, 0x3A, 0x8A));
        // The centre lies one unit below the picture, so just the top 2.6 units show, as
        // shoulders.
        painter.drawEllipse(QPointF(width / 2.0, height + unit), 3.4 * unit, 3.6 * unit);
        painter.setBrush(QColor(0xD9, 0x9A, 0x6C));
        painter.drawEllipse(QPointF(width / 2.0, height / 2.0), 1.8 * unit, 2.2 * unit);
        painter.setBrush(QColor(0x3F, 0x2A, 0x1D));
        QPainterPath hair;
        hair.moveTo(width / 2.0 - 1.9 * unit, height / 2.0 - 0.2 * unit);
        // The curve peaks about 2.3 units above the middle, just over the top of the face at 2.2.
        hair.cubicTo(width / 2.0 - 2.0 * unit, height / 2.0 - 3 * unit, width / 2.0 + 2.0 * unit,
            height / 2.0 - 3 * unit, width / 2.0 + 1.9 * unit, height / 2.0 - 0.2 * unit);
        hair.closeSubpath();
        painter.drawPath(hair);
        // Painting has to be finished before the image is encoded.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        return bytes;
    }

    Q_INVOKABLE static QByteArray notAPicture() { return QByteArray("shopping: milk, bread, eggs"); }
};

void registerProfileSamples()
{
    // The engine that asks for the singleton owns the object created here.
    qmlRegisterSingletonType<ProfileSamples>(
        "TallynTest", 1, 0, "ProfileSamples", [](QQmlEngine *, QJSEngine *) { return new ProfileSamples; });
}

} // namespace

// No test calls the registration itself; Qt runs it while the application object is being
// constructed, before a test can load QML that imports the module.
Q_COREAPP_STARTUP_FUNCTION(registerProfileSamples)

#include "profile_samples.moc"
