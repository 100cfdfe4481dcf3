/*
 * Builds the category table once and serves it in two orders: as written, and by label for
 * pickers. Lookup walks the table and always gives a row, falling back to "other". Renaming
 * retired identifiers is a separate step that byId does not take, so code that holds old
 * identifiers calls currentId first. The tables are function-local statics that nothing changes
 * after they are built, so references to their rows stay valid.
 */
#include "ledger/category.h"

#include <algorithm>

namespace tallyn {

namespace {

// The two flags default to an ordinary spending category, so only income and investment rows spell
// them out.
Category row(const char16_t *id, const char16_t *label, const char16_t *icon, quint32 color, bool isIncome = false,
    bool isInvestment = false)
{
    return Category {
        QString::fromUtf16(id), QString::fromUtf16(label), QString::fromUtf16(icon), color, isIncome, isInvestment};
}

std::vector<Category> buildAll()
{
    // Identifiers are matched exactly. After a rename, byId sends the old identifier to "other"
    // unless currentId maps it to the new one.
    return {
        row(u"food", u"Food & dining", u"restaurant", 0xF59E0B),
        row(u"snacks", u"Snacks & bakery", u"bakery_dining", 0xD97706),
        row(u"groceries", u"Groceries", u"shopping_basket", 0x84CC16),
        row(u"transport", u"Transport", u"directions_car", 0x3B82F6),
        row(u"travel", u"Travel & stays", u"luggage", 0xF97316),
        row(u"housing", u"Rent & housing", u"home", 0x8B5CF6),
        row(u"utilities", u"Utilities", u"bolt", 0xCA8A04),
        row(u"bills", u"Bills & recharges", u"receipt_long", 0xA16207),
        row(u"shopping", u"Shopping", u"local_mall", 0xEC4899),
        row(u"online_shopping", u"Online shopping", u"shopping_cart", 0x9333EA),
        row(u"electronics", u"Electronics & gadgets", u"devices", 0x475569),
        row(u"repairs", u"Repairs & maintenance", u"build", 0xB45309),
        row(u"toys", u"Toys", u"toys", 0xEAB308),
        row(u"pets", u"Pets", u"pets", 0x92400E),
        row(u"books", u"Books", u"menu_book", 0x1D4ED8),
        row(u"health", u"Healthcare", u"medical_services", 0xEF4444),
        row(u"personal_care", u"Personal care", u"spa", 0xD946EF),
        row(u"education", u"Education", u"school", 0x0EA5E9),
        row(u"insurance", u"Insurance", u"health_and_safety", 0x0F766E),
        row(u"loans", u"Loans & EMIs", u"account_balance", 0x78716C),
        row(u"investments", u"Investments & savings", u"trending_up", 0x059669, false, true),
        row(u"entertainment", u"Entertainment", u"movie", 0x06B6D4),
        row(u"games", u"Games", u"sports_esports", 0x16A34A),
        row(u"subscriptions", u"Subscriptions", u"subscriptions", 0x6366F1),
        row(u"gifts", u"Gifts & donations", u"card_giftcard", 0xF43F5E),
        row(u"other", u"Other", u"keyboard_control", 0x94A3B8),
        row(u"salary", u"Salary", u"payments", 0x10B981, true),
        row(u"freelance", u"Freelance", u"work", 0x14B8A6, true),
        row(u"interest", u"Interest & dividends", u"savings", 0x65A30D, true),
    };
}

const Category &otherRow()
{
    // The search result is dereferenced directly, so the table must keep its "other" row. Binding
    // a reference avoids a copy and gives the same object as all().
    static const Category &other = *std::find_if(
        Categories::all().begin(), Categories::all().end(), [](const Category &c) { return c.id == u"other"; });
    return other;
}

} // namespace

const std::vector<Category> &Categories::all()
{
    // Built at the first call, so the table is ready even when another static object asks for it
    // during start-up.
    static const std::vector<Category> table = buildAll();
    return table;
}

const Category &Categories::byId(QStringView id)
{
    for (const Category &category : all()) {
        if (category.id == id)
            return category;
    }
    return otherRow();
}

QString Categories::currentId(const QString &id)
{
    if (id == u"other_income")
        return QStringLiteral("other");
    // Without this mapping byId would show "investment_income" as "other" and lose the investment
    // flag.
    if (id == u"investment_income")
        return QStringLiteral("investments");
    return id;
}

const std::vector<Category> &Categories::forPicking()
{
    static const std::vector<Category> picking = [] {
        std::vector<Category> rows;
        for (const Category &category : all()) {
            // Held back from the sort and appended after it; by its label it would land between
            // "Online shopping" and "Personal care".
            if (category.id != u"other")
                rows.push_back(category);
        }
        // Lower-cased labels compared by UTF-16 code unit, not by locale.
        std::stable_sort(rows.begin(), rows.end(),
            [](const Category &a, const Category &b) { return a.label.toLower() < b.label.toLower(); });
        rows.push_back(otherRow());
        // These rows are copies, so the same category has a different address here than in all();
        // compare identifiers, not pointers.
        return rows;
    }();
    return picking;
}

} // namespace tallyn
