/*
 * Builds the light and dark themes and blends between them. Both go through build(), which takes
 * the generated colour roles, lays the brand's colours over them and then derives the text styles
 * from the result, so the steps depend on their order. The text styles start from the plain type
 * scale and get their families, weights and spacing in textTheme(). lerp() mixes two finished
 * themes part by part.
 */
#include "ui/theme/app_theme.h"

namespace tallyn {

namespace {

// fromRgb ignores the alpha byte, so six-digit values such as 0x1E3A8A give opaque colours.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// Takes the line height in pixels and stores it as a multiple of the size: 24 over 16 gives 1.5.
// The cast keeps the division from truncating that to 1. Family and colour stay unset until
// textTheme().
TextStyle scale(int pixelSize, int lineHeightPx, int weight, double letterSpacing)
{
    TextStyle style;
    style.pixelSize = pixelSize;
    style.lineHeight = double(lineHeightPx) / pixelSize;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    return style;
}

// Sets both families together so that amounts match the text around them. The names are compared
// by content; a family other than displayFamily gets the tabular text family.
void setFamily(TextStyle &style, const char *family)
{
    style.family = QString::fromLatin1(family);
    style.figuresFamily
        = QString::fromLatin1(qstrcmp(family, displayFamily) == 0 ? tabularDisplayFamily : tabularTextFamily);
}

// Leaves the letter spacing of the type scale in place: titleMedium keeps its 0.15 this way, while
// the overload below replaces it. Size and line height are kept by both.
void override(TextStyle &style, const char *family, int weight)
{
    setFamily(style, family);
    style.weight = weight;
}

void override(TextStyle &style, const char *family, int weight, double letterSpacing)
{
    override(style, family, weight);
    style.letterSpacing = letterSpacing;
}

// The brand's replacements of generated roles, per brightness.
void applyBrandRoles(ColorScheme &s, const FinanceColors &colors)
{
    // Roles not assigned below, such as secondary or error, keep their generated values.
    const bool dark = s.isDark();
    s.primary = rgb(dark ? 0x9DB7FF : 0x1E3A8A);
    s.onPrimary = rgb(dark ? 0x0B1B3F : 0xFFFFFF);
    s.primaryContainer = rgb(dark ? 0x1E3A8A : 0xDBE6FF);
    s.onPrimaryContainer = rgb(dark ? 0xDBE6FF : 0x0B1B3F);
    s.secondaryContainer = rgb(dark ? 0x24365F : 0xDBE6FF);
    s.onSecondaryContainer = rgb(dark ? 0xDBE6FF : 0x0B1B3F);
    // The accent pair is the same in both brightnesses.
    s.tertiary = rgb(0xF5B93B);
    s.onTertiary = rgb(0x3B2A00);
    s.surface = rgb(dark ? 0x111B2E : 0xFFFFFF);
    s.onSurface = rgb(dark ? 0xE8EEF8 : 0x0F1A2E);
    s.onSurfaceVariant = rgb(dark ? 0x9FB0CB : 0x55627A);
    s.outline = rgb(dark ? 0x56688A : 0x8A97AE);
    // Taken from the finance colours, so that outlines in this role and finance borders share one
    // colour.
    s.outlineVariant = colors.border;
}

// Only the colour is mixed. Family, size, weight and spacing switch from a to b at t = 0.5, which
// does not show between light and dark because their styles differ in colour alone.
TextStyle lerpStyle(const TextStyle &a, const TextStyle &b, double t)
{
    TextStyle s = t < 0.5 ? a : b;
    s.color = lerpColor(a.color, b.color, t);
    return s;
}

// Every style of a text theme.
constexpr TextStyle TextTheme::*textStyles[]
    = {&TextTheme::displayLarge, &TextTheme::displayMedium, &TextTheme::displaySmall, &TextTheme::headlineLarge,
        &TextTheme::headlineMedium, &TextTheme::headlineSmall, &TextTheme::titleLarge, &TextTheme::titleMedium,
        &TextTheme::titleSmall, &TextTheme::bodyLarge, &TextTheme::bodyMedium, &TextTheme::bodySmall,
        &TextTheme::labelLarge, &TextTheme::labelMedium, &TextTheme::labelSmall};

} // namespace

TextTheme TextTheme::base()
{
    TextTheme t;
    t.displayLarge = scale(57, 64, 400, -0.25);
    t.displayMedium = scale(45, 52, 400, 0);
    t.displaySmall = scale(36, 44, 400, 0);
    t.headlineLarge = scale(32, 40, 400, 0);
    t.headlineMedium = scale(28, 36, 400, 0);
    t.headlineSmall = scale(24, 32, 400, 0);
    t.titleLarge = scale(22, 28, 400, 0);
    t.titleMedium = scale(16, 24, 500, 0.15);
    t.titleSmall = scale(14, 20, 500, 0.1);
    t.bodyLarge = scale(16, 24, 400, 0.5);
    t.bodyMedium = scale(14, 20, 400, 0.25);
    t.bodySmall = scale(12, 16, 400, 0.4);
    t.labelLarge = scale(14, 20, 500, 0.1);
    t.labelMedium = scale(12, 16, 500, 0.5);
    t.labelSmall = scale(11, 16, 500, 0.5);
    return t;
}

AppTheme AppTheme::light()
{
    return build(Brightness::Light, FinanceColors::light());
}

AppTheme AppTheme::dark()
{
    return build(Brightness::Dark, FinanceColors::dark());
}

AppTheme AppTheme::build(Brightness brightness, const FinanceColors &colors)
{
    AppTheme theme;
    theme.scheme = ColorScheme::generated(brightness);
    // Has to follow generated(), whose assignment fills the whole scheme and would undo the
    // brand's roles.
    applyBrandRoles(theme.scheme, colors);
    theme.pageBackground = rgb(brightness == Brightness::Dark ? 0x0A1220 : 0xF5F7FB);
    theme.finance = colors;
    // Reads onSurface after the brand has replaced it, so light text is 0x0F1A2E and not the
    // generated colour.
    theme.text = textTheme(TextTheme::base(), theme.scheme.onSurface);
    return theme;
}

TextTheme AppTheme::textTheme(const TextTheme &base, const QColor &color)
{
    TextTheme t = base;
    // Every style gets the text family first; the overrides below then move the display, headline
    // and large title styles to the display family. The body styles, labelMedium and labelSmall
    // keep the weight and spacing of the scale.
    for (TextStyle TextTheme::*style : textStyles) {
        (t.*style).color = color;
        setFamily(t.*style, textFamily);
    }
    override(t.displayLarge, displayFamily, 700, -1.0);
    override(t.displayMedium, displayFamily, 700, -0.8);
    override(t.displaySmall, displayFamily, 700, -0.6);
    override(t.headlineLarge, displayFamily, 700, -0.6);
    override(t.headlineMedium, displayFamily, 700, -0.5);
    override(t.headlineSmall, displayFamily, 700, -0.4);
    override(t.titleLarge, displayFamily, 700, -0.2);
    override(t.titleMedium, textFamily, 700);
    override(t.titleSmall, textFamily, 600);
    override(t.labelLarge, textFamily, 700);
    return t;
}

AppTheme AppTheme::lerp(const AppTheme &a, const AppTheme &b, double t)
{
    AppTheme theme;
    theme.scheme = ColorScheme::lerp(a.scheme, b.scheme, t);
    theme.pageBackground = lerpColor(a.pageBackground, b.pageBackground, t);
    theme.finance = a.finance.lerp(b.finance, t);
    // Goes through the same table as textTheme(). A style added to TextTheme must be listed there
    // as well, or it would stay default-constructed here.
    for (TextStyle TextTheme::*style : textStyles)
        theme.text.*style = lerpStyle(a.text.*style, b.text.*style, t);
    return theme;
}

} // namespace tallyn
