#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace tallyn {

// One row of the fixed category table.
struct Category {
    QString id;
    QString label;
    // The name of the glyph in the rounded Material icon font.
    QString icon;
    // Opaque colour as 0xRRGGBB.
    quint32 color = 0;
    // Offered only for income.
    bool isIncome = false;
    // Money invested: kept out of spending and income by the analytics.
    bool isInvestment = false;
};

// The 29 categories every transaction and budget refers to. "total" is no
// category: it is only the category identifier of a wallet's overall budget.
class Categories {
public:
    Categories() = delete;

    static const std::vector<Category> &all();
    // The row with this identifier; the "other" row for an unknown one.
    static const Category &byId(QStringView id);
    // Maps identifiers of retired categories to the ones that replaced them.
    static QString currentId(const QString &id);
    // The order of category pickers: by label, "other" last.
    static const std::vector<Category> &forPicking();
};

} // namespace tallyn
