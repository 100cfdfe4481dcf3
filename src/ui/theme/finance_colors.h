#pragma once

#include "app_export.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The nine semantic colours of money and state that every screen reads from
// the current theme: one constant set per brightness.
struct TALLYN_APP_EXPORT FinanceColors {
    Q_GADGET
    QML_VALUE_TYPE(financeColors)
    Q_PROPERTY(QColor income MEMBER income)
    Q_PROPERTY(QColor expense MEMBER expense)
    Q_PROPERTY(QColor refund MEMBER refund)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor mutedFill MEMBER mutedFill)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor heroStart MEMBER heroStart)
    Q_PROPERTY(QColor heroEnd MEMBER heroEnd)
    Q_PROPERTY(QColor gold MEMBER gold)

public:
    static FinanceColors light();
    static FinanceColors dark();

    // Every field interpolated at t, channel by channel (the theme change
    // crosses these over together with the rest of the theme).
    FinanceColors lerp(const FinanceColors &other, double t) const;

    QColor income;
    QColor expense;
    QColor refund;
    QColor warning;
    QColor mutedFill;
    QColor border;
    QColor heroStart;
    QColor heroEnd;
    QColor gold;

    friend bool operator==(const FinanceColors &, const FinanceColors &) = default;
};

} // namespace tallyn
