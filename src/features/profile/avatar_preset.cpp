/*
 * Keeps the fixed table of preset avatars and draws them. The disc and the square picture share
 * one paint routine, which lays down the gradient, then the light for the square only, then the
 * glyph on top. For a profile photo the square is painted into an image and passed to the JPEG
 * encoder.
 */
#include "features/profile/avatar_preset.h"

#include "features/profile/avatar_jpeg.h"
#include "ui/theme/material_icons.h"
#include "ui/widgets/gradient_fill.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRadialGradient>

namespace tallyn {

namespace {

// The glyph's size and the light's place and reach, as shares of the side.
constexpr double glyphShare = 0.52;
constexpr double lightX = 0.25;
constexpr double lightY = 0.2;
constexpr double lightRadius = 0.55;
constexpr int lightAlpha = 56; // 22 % of 255

AvatarPreset preset(const char *id, const char *icon, QRgb a, QRgb b)
{
    return {QString::fromLatin1(id), QString::fromLatin1(icon), QColor::fromRgb(a), QColor::fromRgb(b)};
}

void paintLight(QPainter &painter, double side)
{
    // At side 512 the light is centred at (128, 102.4) with radius 281.6, so it runs past the left
    // and top edges. Its alpha falls to 0 exactly at the radius, which leaves no visible rim.
    const QPointF centre(lightX * side, lightY * side);
    const double radius = lightRadius * side;
    QRadialGradient light(centre, radius);
    light.setColorAt(0, QColor(255, 255, 255, lightAlpha));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, radius, radius);
}

// The glyph laid out as one line of text and centred by its advance and its
// line height, as text of that size would be.
void paintGlyph(QPainter &painter, const QString &icon, double side)
{
    // An icon missing from the table leaves the gradient without a glyph.
    const std::optional<IconGlyph> glyph = MaterialIcons::find(icon);
    if (!glyph)
        return;
    QFont font(glyph->family);
    // Point sizes, since pixel sizes are whole numbers (266.24 at 512).
    font.setPointSizeF(glyphShare * side * 72.0 / painter.device()->logicalDpiY());
    // Measured for the same device the point size was worked out for; at 96 dpi, 266.24 pixels are
    // 199.68 points. Metrics for another resolution would put the glyph off centre.
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(glyph->text);
    const double height = metrics.height();
    painter.setFont(font);
    painter.setPen(Qt::white);
    // drawText takes the baseline, so the ascent is added to the top of the centred line.
    painter.drawText(QPointF((side - width) / 2, (side - height) / 2 + metrics.ascent()), glyph->text);
}

} // namespace

const QList<AvatarPreset> &AvatarPreset::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<AvatarPreset> presets {
        preset("rocket", "rocket_launch_rounded", 0x6366F1, 0x8B5CF6),
        preset("savings", "savings_rounded", 0xEC4899, 0xF97316),
        preset("diamond", "diamond_rounded", 0x0EA5E9, 0x2563EB),
        preset("leaf", "eco_rounded", 0x10B981, 0x84CC16),
        preset("paw", "pets_rounded", 0xF59E0B, 0xEF4444),
        preset("bolt", "bolt_rounded", 0xFACC15, 0xF97316),
        preset("sail", "sailing_rounded", 0x14B8A6, 0x0EA5E9),
        preset("flower", "local_florist_rounded", 0xD946EF, 0xF43F5E),
        preset("star", "star_rounded", 0x3B82F6, 0x06B6D4),
        preset("coffee", "coffee_rounded", 0x92400E, 0xD97706),
        preset("music", "music_note_rounded", 0x7C3AED, 0xDB2777),
        preset("plane", "flight_takeoff_rounded", 0x0F172A, 0x475569),
    };
    return presets;
}

std::optional<AvatarPreset> AvatarPreset::find(const QString &id)
{
    // The match is exact and case-sensitive; an unknown identifier gives nothing.
    for (const AvatarPreset &preset : all()) {
        if (preset.id == id)
            return preset;
    }
    return std::nullopt;
}

void AvatarPreset::paint(QPainter &painter, double side, Shape shape) const
{
    // The caller gets its pen, brush, font and hints back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Half the side rounds the fill into a disc; 0 leaves the square's corners filled, as the
    // photo needs.
    GradientFill::paintFill(painter, QSizeF(side, side), colorA, colorB, shape == Shape::disc ? side / 2 : 0);
    if (shape == Shape::picture)
        paintLight(painter, side);
    paintGlyph(painter, icon, side);
    painter.restore();
}

QImage AvatarPreset::renderImage() const
{
    QImage image(pictureSide, pictureSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, pictureSide, Shape::picture);
    painter.end();
    return image;
}

QByteArray AvatarPreset::render() const
{
    // Passes on the encoder's AvatarJpegError; the photo sheet's flow turns it into an error
    // toast.
    return avatarJpegFromImage(renderImage());
}

} // namespace tallyn
