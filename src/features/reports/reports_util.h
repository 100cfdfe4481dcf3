#pragma once

#include "app_export.h"
#include "ledger/finance_store.h"
#include "ui/pickers/period_selector.h"
#include "ui/theme/finance_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tallyn {

class NavigationHandle;

// The reports' shared rules and routes, as `Reports` in QML: the layout of
// tile grids and strips, the colours of badges and insights, and the pages
// the cards open.
class TALLYN_APP_EXPORT ReportsUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Reports)
    QML_SINGLETON
    Q_PROPERTY(QColor investmentAccent READ investmentAccent CONSTANT)

public:
    // From this width a tile grid shows its full column count.
    static constexpr double fullTileGridFrom = 620;
    static constexpr double tileSpacing = 10;

    // #059669, the colour of money put into investments.
    static QColor investmentAccent() { return QColor(0x05, 0x96, 0x69); }
    // A category's colour (the "other" category's for an unknown identifier).
    Q_INVOKABLE static QColor categoryColor(const QString &categoryId);

    // The columns of a tile grid `width` wide that asks for `columns`: all of
    // them from 620 pixels, else 2.
    Q_INVOKABLE static int tileColumns(double width, int columns);
    // The width of each tile in a line of `count`, 10 apart.
    Q_INVOKABLE static double tileWidth(double width, int count);
    // A strip's width: the available width times the fraction (clamped to
    // 0 … 1), at least `minimum`.
    Q_INVOKABLE static double stripWidth(double available, double fraction, double minimum);
    // A thin bar's width: as a strip, at least 3 when the fraction is above 0.
    Q_INVOKABLE static double thinBarWidth(double available, double fraction);

    // A change badge's colour by its BadgeTone: expense for a rise, income
    // for a fall, warning for new spending, the muted colour otherwise.
    Q_INVOKABLE static QColor badgeColor(int tone, const tallyn::FinanceColors &colors, const QColor &muted);
    // An insight's colour by its tone: income, warning or primary.
    Q_INVOKABLE static QColor insightColor(int tone, const tallyn::FinanceColors &colors, const QColor &primary);

    // Opens the transactions of a period (and category, when given) on a
    // page of their own under the title; every row, day and "See all" of the
    // reports goes through here. Null without a navigator.
    Q_INVOKABLE static tallyn::NavigationHandle *openTransactions(
        QQuickItem *context, const tallyn::PeriodValue &period, const QString &title, const QString &categoryId = {});
    // Pushes the investments page; not waited for.
    Q_INVOKABLE static tallyn::NavigationHandle *openInvestmentsPage(QQuickItem *context);
};

} // namespace tallyn
