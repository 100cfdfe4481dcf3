#pragma once

#include "app_export.h"
#include "ui/theme/color_scheme.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// One text style: what a Text needs to set its font and colour. The line
// height is a multiple of the pixel size. Amounts are set in
// `figuresFamily`, the family's copy with tabular figures.
struct TALLYN_APP_EXPORT TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QString family MEMBER family)
    Q_PROPERTY(QString figuresFamily MEMBER figuresFamily)
    Q_PROPERTY(int pixelSize MEMBER pixelSize)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing)
    Q_PROPERTY(double lineHeight MEMBER lineHeight)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QString family;
    QString figuresFamily;
    int pixelSize = 14;
    int weight = 400;
    double letterSpacing = 0;
    double lineHeight = 1.0;
    QColor color;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The fifteen styles of the Material 3 type scale.
struct TALLYN_APP_EXPORT TextTheme {
    Q_GADGET
    QML_VALUE_TYPE(textTheme)
    Q_PROPERTY(tallyn::TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(tallyn::TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(tallyn::TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(tallyn::TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(tallyn::TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(tallyn::TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(tallyn::TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(tallyn::TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(tallyn::TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(tallyn::TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(tallyn::TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(tallyn::TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(tallyn::TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(tallyn::TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(tallyn::TextStyle labelSmall MEMBER labelSmall)

public:
    // The Material 3 (2021) English type scale with no family and no colour.
    static TextTheme base();

    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    friend bool operator==(const TextTheme &, const TextTheme &) = default;
};

// The family names the styles use. Both are registered at start; "Sora"
// falls back to "PlusJakartaSans" for glyphs it lacks.
inline constexpr const char *displayFamily = "Sora";
inline constexpr const char *textFamily = "PlusJakartaSans";
// Copies of both whose default figures are the tabular ones (digits of one
// width), for amounts: Qt 6.4 cannot switch the 'tnum' feature on.
inline constexpr const char *tabularDisplayFamily = "Sora Tabular";
inline constexpr const char *tabularTextFamily = "Plus Jakarta Sans Tabular";

// A whole theme: the colour roles, the page background, the finance colours
// and the text styles. Light and dark differ only in colours and brightness.
struct TALLYN_APP_EXPORT AppTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(bool dark READ isDark)
    Q_PROPERTY(tallyn::ColorScheme scheme MEMBER scheme)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(tallyn::FinanceColors finance MEMBER finance)
    Q_PROPERTY(tallyn::TextTheme text MEMBER text)

public:
    static AppTheme light();
    static AppTheme dark();
    // Colours interpolated at t; the brightness is the nearer end's.
    static AppTheme lerp(const AppTheme &a, const AppTheme &b, double t);

    bool isDark() const { return scheme.isDark(); }

    ColorScheme scheme;
    QColor pageBackground;
    FinanceColors finance;
    TextTheme text;

    friend bool operator==(const AppTheme &, const AppTheme &) = default;

private:
    static AppTheme build(Brightness brightness, const FinanceColors &colors);
    static TextTheme textTheme(const TextTheme &base, const QColor &color);
};

} // namespace tallyn
