#pragma once

#include "platform/screen_info.h"

namespace tallyn {

// The screens Qt knows, in logical pixels.
class LinuxScreenInfo final : public ScreenInfo {
public:
    QList<Display> displays() const override;
    std::optional<Display> displayAt(const QPoint &point) const override;
};

} // namespace tallyn
