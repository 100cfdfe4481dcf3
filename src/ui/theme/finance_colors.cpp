/*
 * Supplies the fixed light and dark palettes and mixes any two of them field by field, leaving the
 * arithmetic of each colour to lerpColor.
 */
#include "ui/theme/finance_colors.h"

#include "ui/theme/color_scheme.h"

namespace tallyn {

namespace {

// The literals below have no alpha byte; fromRgb ignores alpha and gives an opaque colour.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

} // namespace

// The values fill the struct by position, so their order must follow the field declarations, from
// income to gold.
FinanceColors FinanceColors::light()
{
    return {rgb(0x0F9F6E), rgb(0xD9485F), rgb(0x2F6FED), rgb(0xD97706), rgb(0xEEF2F8), rgb(0xE2E8F0), rgb(0x1D4ED8),
        rgb(0x0B1B3F), rgb(0xF5B93B)};
}

FinanceColors FinanceColors::dark()
{
    return {rgb(0x34D399), rgb(0xFB7185), rgb(0x7FA8FF), rgb(0xFBBF24), rgb(0x18253B), rgb(0x24324A), rgb(0x2548B8),
        rgb(0x0A1630), rgb(0xF5B93B)};
}

FinanceColors FinanceColors::lerp(const FinanceColors &other, double t) const
{
    return {lerpColor(income, other.income, t), lerpColor(expense, other.expense, t),
        lerpColor(refund, other.refund, t), lerpColor(warning, other.warning, t),
        lerpColor(mutedFill, other.mutedFill, t), lerpColor(border, other.border, t),
        lerpColor(heroStart, other.heroStart, t), lerpColor(heroEnd, other.heroEnd, t), lerpColor(gold, other.gold, t)};
}

} // namespace tallyn
