#pragma once

#include <QList>
#include <QRect>

#include <optional>

namespace tallyn {

// The displays' sizes and positions, in logical pixels.
class ScreenInfo {
public:
    static constexpr const char *serviceKey = "screenInfo";

    struct Display {
        QRect frame;
        // The frame without panels and docks: where windows are placed.
        QRect visibleFrame;
        double scaleFactor = 1.0;
    };

    virtual ~ScreenInfo() = default;

    virtual QList<Display> displays() const = 0;
    // The display that holds the point, or the primary display when none
    // does; nothing when there is no display at all.
    virtual std::optional<Display> displayAt(const QPoint &point) const = 0;
};

} // namespace tallyn
