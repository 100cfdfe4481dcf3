#pragma once

#include "app_export.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The application's version as the screens show it.
inline constexpr const char *applicationVersion = "0.1.0";

// The rules behind the shared components, as `Widgets` in QML.
class TALLYN_APP_EXPORT WidgetUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Widgets)
    QML_SINGLETON

public:
    enum class BudgetLevel { Normal, Warning, Over };
    Q_ENUM(BudgetLevel)

    // From the unclamped fraction of the budget used: over from 1.0, warning
    // from 0.75, normal below.
    static BudgetLevel budgetLevel(double fraction);
    // The bar's fill: expense when over, warning when near, else primary.
    Q_INVOKABLE static QColor budgetFillColor(
        double fraction, const tallyn::FinanceColors &colors, const QColor &primary);
    // The filled part of the bar, 0..1.
    Q_INVOKABLE static double budgetFillFraction(double fraction);

    // An amount as the screens write it (Money::display), also one on its
    // way between two values: rounded to the nearest whole minor unit
    // (halves away from zero) and kept within the range of minor units.
    // Never throws, whatever the currency code.
    Q_INVOKABLE static QString runningMoneyText(double minorUnits, const QString &currency, bool showSign);
    // The same amount in the short form for tight places (Money::displayCompact).
    Q_INVOKABLE static QString compactMoneyText(double minorUnits, const QString &currency);
    // The whole minor units a running amount stands for.
    static qint64 wholeMinorUnits(double minorUnits);

    // An entrance's eased progress from its controller's linear progress
    // over delay + duration: 0 during the delay, then ease-out cubic over the
    // rest of the run, exactly 1 once within 1e-4 of it.
    Q_INVOKABLE static double appearProgress(double controllerValue, int delayMs, int durationMs);

    // The maker's logo for dark backgrounds when onDark is true, or when it
    // is not given (undefined) and the theme is dark; else the light one.
    Q_INVOKABLE static QUrl makerLogoSource(const QVariant &onDark, bool themeDark);
    // The line under the maker's logo: its notice and the version.
    Q_INVOKABLE static QString footerText();
};

} // namespace tallyn
