/*
 * Maps the window's or pane's size to the frame's measures by fixed thresholds, where a size equal
 * to a threshold counts as the larger case.
 */
#include "features/auth/auth_layout.h"

#include <algorithm>

namespace tallyn {

namespace {

bool tallWindow(double windowHeight)
{
    return windowHeight >= 720;
}

bool tallPane(double paneHeight)
{
    return paneHeight >= 700;
}

} // namespace

bool AuthLayout::isWide(double width)
{
    return width >= wideFrom;
}

double AuthLayout::heroHeight(double windowHeight)
{
    return tallWindow(windowHeight) ? 214 : 168;
}

double AuthLayout::narrowArtScale(double windowHeight)
{
    return tallWindow(windowHeight) ? 1.0 : 0.78;
}

double AuthLayout::narrowTitleWidth(double areaWidth, double windowHeight)
{
    const double room = areaWidth - (tallWindow(windowHeight) ? 168 : 140);
    // The floor of 176 yields to a narrower area: in a tall window an area of 300 leaves 132,
    // raised to 176, while one of 150 gives 150.
    return std::min(std::max(room, 176.0), areaWidth);
}

double AuthLayout::wideArtScale(double paneHeight)
{
    return tallPane(paneHeight) ? 1.3 : 1.05;
}

int AuthLayout::wideTitleSize(double paneHeight)
{
    return tallPane(paneHeight) ? 38 : 30;
}

} // namespace tallyn
