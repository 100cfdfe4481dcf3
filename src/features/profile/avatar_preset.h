#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class QPainter;

namespace tallyn {

// One of the generated avatars a user can take instead of a photo: a glyph
// of the rounded Material icons in white on a diagonal gradient from colour
// A (top-left) to colour B (bottom-right).
struct TALLYN_APP_EXPORT AvatarPreset {
    // The picture render() makes, in pixels a side.
    static constexpr int pictureSide = 512;

    // How the painter lays a preset out: the round disc of the picker, or
    // the square picture that becomes the profile photo (with a soft light
    // towards its top-left).
    enum class Shape { disc, picture };

    QString id;
    // An icon name as the icon table names it ("rocket_launch_rounded").
    QString icon;
    QColor colorA;
    QColor colorB;

    // The twelve presets in the picker's order; the first is the default.
    static const QList<AvatarPreset> &all();
    static std::optional<AvatarPreset> find(const QString &id);

    // Paints the preset into the square (0, 0, side, side) of the painter.
    void paint(QPainter &painter, double side, Shape shape) const;
    // The picture at pictureSide × pictureSide.
    QImage renderImage() const;
    // The picture as the profile photo's JPEG (avatarJpegFromImage).
    QByteArray render() const;

    friend bool operator==(const AvatarPreset &, const AvatarPreset &) = default;
};

} // namespace tallyn
