/*
 * Builds an invented ledger of wallets, transactions, budgets and goals reaching back five years
 * from a given moment, and writes such a ledger into preferences. The generator makes the wallets
 * first, then the payees of each, then the monthly payments, and fills the rest of the requested
 * count with sampled transactions. Later steps find a wallet, its plan and its payees by one
 * shared index. All random choices come from a single stream started by the seed, so adding,
 * removing or moving one draw changes what is generated after it.
 */
#include "support/synthetic_ledger.h"

#include "base/calendar.h"
#include "ledger/ledger_lists.h"
#include "platform/preferences.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyn::test {

namespace {

constexpr qint64 microsPerSecond = 1'000'000;
// 86'400'000'000 does not fit into 32 bits, so the products built on this constant rely on its
// being qint64.
constexpr qint64 microsPerDay = 86'400 * microsPerSecond;
constexpr int yearsOfHistory = 5;

// SplitMix64 with its own distributions: the standard library's
// distributions differ between implementations.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) { }

    quint64 next()
    {
        // The state advances by a fixed odd step and wraps modulo 2^64, so it passes through every
        // value before it repeats. The shifts and multiplications scramble only the returned
        // number, not the state.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    // Uniform in [low, high].
    qint64 between(qint64 low, qint64 high) { return low + qint64(next() % quint64(high - low + 1)); }
    // Takes one draw whatever the probability. As unit() stays below 1, a probability of 1 always
    // succeeds and 0 never does.
    bool chance(double probability) { return unit() < probability; }
    double normal()
    {
        // The Box-Muller transform makes one normal value from two uniform ones. Subtracting from
        // 1 moves the range to (0, 1], so the logarithm never sees 0.
        const double u1 = 1.0 - unit();
        const double u2 = unit();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }
    // The list must not be empty: between(0, -1) would divide by zero.
    template <typename T> const T &pick(const std::vector<T> &items)
    {
        return items[size_t(between(0, qint64(items.size()) - 1))];
    }
    // A version-4 UUID drawn from this generator, so identifiers repeat with the seed.
    QString uuid()
    {
        // The version digit replaces the top four of the lowest 16 bits, so 0xABCD becomes 0x4BCD.
        // In the second half the top two bits become binary 10, the variant, so a leading 0xF123
        // becomes 0xB123.
        const quint64 high = (next() & ~0xF000ull) | 0x4000ull;
        const quint64 low = (next() & ~(0xC000ull << 48)) | (0x8000ull << 48);
        const QString hex
            = QStringLiteral("%1%2").arg(high, 16, 16, QLatin1Char('0')).arg(low, 16, 16, QLatin1Char('0'));
        // Both halves are padded with zeros to 16 digits; without that a small number would shift
        // the groups of 8-4-4-4-12.
        return hex.left(8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' + hex.mid(20);
    }

private:
    quint64 m_state;
};

struct WalletPlan {
    QString name;
    QString currency;
    // Share of the sampled transactions and number of payees.
    double share;
    int payees;
    // Minor units of this currency per paisa, for amounts planned in INR.
    double scale;
    // Added to a payee's name once the plain names keep colliding.
    std::vector<QString> places;
};

// What the payees of one category look like; amounts in rupees.
struct CategoryPlan {
    QString id;
    // Counts relative to the sum of the weights in the draw, so the weights need not add up to any
    // fixed total.
    int weight;
    // The median payment, shared by all payees of the category and converted with the wallet's
    // scale.
    qint64 typicalRupees;
    // Standard deviation of the amount's logarithm; larger values give a longer tail of expensive
    // payments.
    double spread;
    std::vector<QString> nouns;
};

// A payment on a fixed day of every month.
struct StreamPlan {
    // Index into walletPlans().
    int wallet;
    QString merchant;
    QString categoryId;
    TransactionType type;
    // Already in the wallet's own currency and never scaled, unlike the category amounts: 299 in
    // the dollar wallet is $2.99.
    qint64 amountMinor;
    // No plan goes past 28, so the day exists in every month.
    int day;
    int hour;
    // Relative month-to-month variation of the amount (utility bills).
    double variation;
};

struct Payee {
    QString name;
    // Points into the static list of categoryPlans(), which is never changed and outlives the
    // generator.
    const CategoryPlan *category;
    qint64 typicalMinor;
};

const std::vector<WalletPlan> &walletPlans()
{
    // The order is the wallet index used by the stream plans, budgets and goals, so a new wallet
    // belongs at the end. The shares add up to 1.
    static const std::vector<WalletPlan> plans {
        {QStringLiteral("Everyday"), QStringLiteral("INR"), 0.70, 700, 1.0,
            {QStringLiteral("Andheri"), QStringLiteral("Koramangala"), QStringLiteral("Indiranagar"),
                QStringLiteral("Bandra"), QStringLiteral("Powai"), QStringLiteral("Jayanagar")}},
        {QStringLiteral("US account"), QStringLiteral("USD"), 0.20, 200, 1.0 / 83,
            {QStringLiteral("Downtown"), QStringLiteral("Midtown"), QStringLiteral("Uptown"), QStringLiteral("Harbor"),
                QStringLiteral("Airport")}},
        {QStringLiteral("Euro card"), QStringLiteral("EUR"), 0.10, 100, 1.0 / 90,
            {QStringLiteral("Altstadt"), QStringLiteral("Gare"), QStringLiteral("Centro"), QStringLiteral("Nordstraße"),
                QStringLiteral("Café Platz")}},
    };
    return plans;
}

// Salary and loans are not among these; they enter the ledger only through the monthly streams.
const std::vector<CategoryPlan> &categoryPlans()
{
    static const std::vector<CategoryPlan> plans {
        {"food", 14, 450, 0.6, {"Kitchen", "Diner", "Bistro", "Grill", "Dhaba", "Cafe", "Eatery"}},
        {"snacks", 6, 120, 0.5, {"Bakery", "Sweets", "Chai Stall", "Juice Bar", "Pâtisserie"}},
        {"groceries", 10, 1200, 0.7, {"Mart", "Grocers", "Supermarket", "Provisions", "Fresh Market"}},
        {"transport", 8, 250, 0.7, {"Cabs", "Fuels", "Metro Card", "Auto Stand", "Parking"}},
        {"travel", 3, 6000, 0.9, {"Airways", "Hotels", "Residency", "Rail Tours", "Holidays"}},
        {"housing", 1, 3000, 0.6, {"Housing Society", "Home Services", "Furnishings"}},
        {"utilities", 2, 900, 0.5, {"Gas Agency", "Water Board", "Power"}},
        {"bills", 3, 500, 0.5, {"Telecom", "Recharge", "DTH"}},
        {"shopping", 7, 2000, 0.8, {"Fashion", "Store", "Emporium", "Boutique", "Outlet"}},
        {"online_shopping", 6, 1500, 0.9, {"Online", "Deals", "Cart", "Marketplace"}},
        {"electronics", 2, 8000, 1.0, {"Electronics", "Digital", "Gadgets"}},
        {"repairs", 2, 1000, 0.7, {"Repairs", "Services", "Workshop"}},
        {"toys", 1, 800, 0.6, {"Toys", "Toy World"}},
        {"pets", 1, 900, 0.6, {"Pet Care", "Vet Clinic"}},
        {"books", 2, 600, 0.5, {"Books", "Book House"}},
        {"health", 3, 1000, 0.9, {"Pharmacy", "Clinic", "Diagnostics", "Hospital"}},
        {"personal_care", 3, 700, 0.6, {"Salon", "Spa", "Barbers"}},
        {"education", 1, 3000, 0.8, {"Academy", "Classes", "Institute"}},
        {"insurance", 1, 5000, 0.5, {"Insurance", "Assurance"}},
        {"investments", 1, 5000, 0.6, {"Securities", "Mutual Fund", "Capital"}},
        {"entertainment", 4, 600, 0.6, {"Cinemas", "Theatre", "Events"}},
        {"games", 1, 400, 0.7, {"Games", "Gaming Zone"}},
        {"subscriptions", 1, 300, 0.5, {"Plus", "Premium"}},
        {"gifts", 2, 1500, 0.8, {"Gift Shop", "Foundation", "Florist"}},
        {"other", 2, 500, 1.0, {"Traders", "Enterprises", "& Co"}},
        {"freelance", 1, 25000, 0.6, {"Studio", "Labs", "Consulting"}},
        {"interest", 1, 800, 0.9, {"Bank", "Finance"}},
    };
    return plans;
}

// In the order they are added while the ledger has room for them.
const std::vector<StreamPlan> &streamPlans()
{
    using enum TransactionType;
    static const std::vector<StreamPlan> plans {
        {0, "Acme Technologies", "salary", income, 8'500'000, 1, 6, 0},
        {0, "Skyline Residency", "housing", expense, 2'500'000, 5, 10, 0},
        {0, "Vista Streaming", "subscriptions", expense, 64'900, 20, 4, 0},
        {0, "Greenline Home Loan", "loans", expense, 1'800'000, 7, 5, 0},
        {0, "Index Fund SIP", "investments", expense, 500'000, 10, 9, 0},
        {1, "Northwind Labs", "freelance", income, 240'000, 28, 16, 0},
        {0, "City Power", "utilities", expense, 180'000, 12, 11, 0.35},
        {0, "Airwave Mobile", "bills", expense, 59'900, 15, 8, 0},
        {1, "CloudVault Storage", "subscriptions", expense, 299, 9, 3, 0},
        {2, "Sprachschule Müller", "education", expense, 1'500, 2, 7, 0},
        {0, "Shield Health Insurance", "insurance", expense, 150'000, 25, 12, 0},
        {0, "Melody Music", "subscriptions", expense, 11'900, 3, 2, 0},
        {0, "FitLife Gym", "personal_care", expense, 200'000, 1, 18, 0},
        {1, "Pixel Suite", "subscriptions", expense, 2'000, 14, 15, 0},
        {0, "Fibernet Broadband", "utilities", expense, 99'900, 18, 10, 0.05},
        {2, "Kino+ Streaming", "subscriptions", expense, 999, 22, 20, 0},
        {2, "Sparkonto Zinsen", "interest", income, 340, 28, 0, 0.5},
    };
    return plans;
}

const std::vector<QString> &adjectives()
{
    static const std::vector<QString> words {"Green", "Blue", "Royal", "Sunny", "Urban", "Golden", "Silver", "Fresh",
        "Happy", "Lucky", "Metro", "Prime", "Star", "Lotus", "Maple", "Cedar", "Harbor", "River", "Hill", "Coral",
        "Amber", "Crystal", "Orchid", "Saffron", "Peacock", "Monsoon", "Evergreen", "Pioneer", "Summit", "Bright",
        "Little", "Grand", "Old Town", "New Age", "Twin", "Velvet", "Copper", "Jade", "Pearl", "Nova"};
    return words;
}

const std::vector<QString> &notes()
{
    static const std::vector<QString> texts {"with friends", "weekly shop", "split 3 ways", "birthday", "office lunch",
        "Café au lait ☕", "reimbursable", "gift for Maa", "cash back expected ₹", "late night", "for the trip",
        "paid by card"};
    return texts;
}

Instant atUtc(QDate date, qint64 secondsInDay)
{
    // One day after the epoch at 3600 seconds gives 86'400 + 3600 = 90'000 seconds, or
    // 90'000'000'000 microseconds.
    return Instant::fromMicros(calendar::epochDate().daysTo(date) * microsPerDay + secondsInDay * microsPerSecond);
}

class Generator {
public:
    Generator(int transactionCount, Instant now, quint64 seed)
        : m_random(seed),
          m_count(transactionCount),
          m_now(now),
          m_today(now.toUtc().date()),
          m_firstDay(calendar::makeDate(m_today.year() - yearsOfHistory, m_today.month(), m_today.day())),
          m_start(atUtc(m_firstDay, 0))
    {
    }

    SyntheticLedger run()
    {
        addWallets();
        addPayees();
        addStreams();
        // The streams take at most a fifth, so this brings the total to the requested count: of
        // 1000, at least 800 are sampled.
        addSampled(m_count - int(m_ledger.transactions.size()));
        // std::sort does not keep the order of equal elements, so ties in time are settled by id.
        std::sort(
            m_ledger.transactions.begin(), m_ledger.transactions.end(), [](const Transaction &a, const Transaction &b) {
                return a.occurredAt() != b.occurredAt() ? a.occurredAt() < b.occurredAt() : a.id() < b.id();
            });
        addBudgets();
        addGoals();
        // The ledger is moved out, so a generator can run only once.
        return std::move(m_ledger);
    }

private:
    void addWallets()
    {
        const auto &plans = walletPlans();
        // Wallet i comes from plan i, which the later steps rely on.
        for (size_t i = 0; i < plans.size(); ++i) {
            m_ledger.wallets.emplace_back(
                m_random.uuid(), plans[i].name, plans[i].currency, qint64(i), qint64(i), pastStamp(400), false);
        }
    }

    // Every wallet's payees, ordered by how often they are used.
    void addPayees()
    {
        const auto &categories = categoryPlans();
        // The first ranks are daily errands, the next ones the places of a
        // usual week; the long tail follows the category weights.
        static const QStringList daily {"food", "groceries", "transport", "snacks"};
        static const QStringList weekly {"food", "snacks", "groceries", "transport", "shopping", "online_shopping",
            "entertainment", "health", "personal_care", "bills"};
        // Picks a category in proportion to its weight by subtracting weights until the draw turns
        // negative. A draw of 15 passes food (15 - 14 = 1) and stops at snacks (1 - 6 = -5). With
        // `usual` set, the categories outside `weekly` subtract 0 and so cannot be picked.
        const auto drawCategory = [&](bool usual) {
            int totalWeight = 0;
            for (const CategoryPlan &c : categories)
                totalWeight += !usual || weekly.contains(c.id) ? c.weight : 0;
            qint64 draw = m_random.between(0, totalWeight - 1);
            for (const CategoryPlan &c : categories) {
                draw -= !usual || weekly.contains(c.id) ? c.weight : 0;
                if (draw < 0)
                    return &c;
            }
            // The draw is at most the total weight less 1, so the full set of subtractions always
            // takes it below 0.
            Q_UNREACHABLE();
        };

        const auto &plans = walletPlans();
        for (size_t w = 0; w < plans.size(); ++w) {
            std::vector<Payee> payees;
            for (int rank = 0; rank < plans[w].payees; ++rank) {
                const CategoryPlan *category = nullptr;
                // Ranks 0 to 3 are fixed for every wallet, 4 to 29 are drawn from the weekly
                // categories and the rest from all of them.
                if (rank < daily.size()) {
                    // The result is dereferenced without a look at end(), so each id in `daily`
                    // must exist in categoryPlans().
                    category = &*std::find_if(categories.begin(), categories.end(),
                        [&](const CategoryPlan &c) { return c.id == daily[rank]; });
                } else {
                    category = drawCategory(rank < 30);
                }
                // Food at 450 rupees is 45'000 paise, and 45'000 / 83 gives 542 cents in the
                // dollar wallet. The minimum of 1 keeps the later upper bound of 50 times this
                // value above the lower bound.
                const qint64 typical
                    = std::max<qint64>(1, qRound64(double(category->typicalRupees) * 100 * plans[w].scale));
                payees.push_back({uniqueName(*category, plans[w]), category, typical});
            }
            // Zipf-like weights 1/rank^1.05, kept as a running sum for sampling.
            std::vector<double> cumulative;
            double sum = 0;
            // Ranks start at 1, since rank 0 would divide by zero; the sum for a rank lands at
            // index rank - 1, in line with its payee.
            for (size_t rank = 1; rank <= payees.size(); ++rank) {
                sum += 1.0 / std::pow(double(rank), 1.05);
                cumulative.push_back(sum);
            }
            m_payees.push_back(std::move(payees));
            m_cumulative.push_back(std::move(cumulative));
        }
    }

    QString uniqueName(const CategoryPlan &category, const WalletPlan &wallet)
    {
        // Eleven attempts use an adjective and a noun, the next thirty add a place, and from
        // attempt 41 on the attempt's number is added too. A category with two nouns has only 40 ×
        // 2 = 80 plain names, and wallets share the set of used names. The number differs on each
        // attempt, which lets the loop end.
        for (int attempt = 0;; ++attempt) {
            QString name = m_random.pick(adjectives()) + u' ' + m_random.pick(category.nouns);
            if (attempt > 10)
                name += u' ' + m_random.pick(wallet.places);
            if (attempt > 40)
                name += QStringLiteral(" %1").arg(attempt);
            if (!m_names.contains(name)) {
                m_names.insert(name);
                return name;
            }
        }
    }

    // Monthly payments, as many streams as fit into a fifth of the ledger.
    void addStreams()
    {
        const qsizetype room = m_count / 5;
        for (const StreamPlan &stream : streamPlans()) {
            std::vector<Instant> times;
            for (int months = 0;; ++months) {
                // The month runs past 12 here, and makeDate() is relied on to carry it into the
                // following years.
                const QDate day = calendar::makeDate(m_firstDay.year(), m_firstDay.month() + months, stream.day);
                const Instant at = atUtc(day, stream.hour * 3600 + m_random.between(0, 1800));
                // Times grow from month to month, so the first one after now ends the stream.
                if (at > m_now)
                    break;
                // The first month can begin too early: with a first day on the 15th, a payment on
                // the 5th of that month is left out.
                if (at >= m_start)
                    times.push_back(at);
            }
            // A stream is added whole or not at all, and the first that does not fit ends the
            // list. A ledger of 1000 has room for 200; at about 60 payments each, three streams
            // fit and the fourth does not.
            if (qsizetype(m_ledger.transactions.size() + times.size()) > room)
                break;
            const Wallet &wallet = m_ledger.wallets[size_t(stream.wallet)];
            for (const Instant at : times) {
                // A variation of 0.35 gives factors from 0.65 to 1.35, so 180'000 becomes 117'000
                // to 243'000. With 0 the factor is 1 and the amount stays exact.
                const double factor = 1.0 + stream.variation * (2 * m_random.unit() - 1);
                const qint64 amount = std::max<qint64>(1, qRound64(double(stream.amountMinor) * factor));
                addTransaction(wallet, stream.type, amount, stream.categoryId, stream.merchant, at, QString());
            }
        }
    }

    void addSampled(int count)
    {
        const auto &plans = walletPlans();
        // Counts both the first day and today, hence the 1.
        const qint64 days = m_firstDay.daysTo(m_today) + 1;
        for (int i = 0; i < count; ++i) {
            const double walletDraw = m_random.unit();
            size_t w = 0;
            double share = plans[0].share;
            // A draw of 0.75 is past 0.70, so the second wallet's share raises the bound to 0.90
            // and the search stops there. The size check leaves the last wallet to take whatever
            // remains, even if the shares round to just under 1.
            while (w + 1 < plans.size() && walletDraw >= share)
                share += plans[++w].share;
            const auto &cumulative = m_cumulative[w];
            const double payeeDraw = m_random.unit() * cumulative.back();
            // The running sums begin 1, 1.483, 1.799, so a draw of 1.2 finds index 1, the second
            // payee.
            const size_t rank
                = size_t(std::upper_bound(cumulative.begin(), cumulative.end(), payeeDraw) - cumulative.begin());
            // The product can round up to the last sum itself, for which upper_bound returns the
            // end; the minimum turns that into the last payee.
            const Payee &payee = m_payees[w][std::min(rank, cumulative.size() - 1)];
            const CategoryPlan &category = *payee.category;

            TransactionType type = TransactionType::expense;
            if (category.id == u"freelance" || category.id == u"interest"
                || (category.id == u"investments" && m_random.chance(0.1)))
                type = TransactionType::income;
            // None of these categories can be income above, so a refund never overwrites an
            // income.
            const bool refundable = category.id == u"shopping" || category.id == u"online_shopping"
                || category.id == u"electronics" || category.id == u"travel";
            if (refundable && m_random.chance(0.04))
                type = TransactionType::refund;

            // The exponential keeps the amount positive and its median at the typical one. For
            // food, a normal value of 1 gives 450 × e^0.6, about 820 rupees.
            double amount = double(payee.typicalMinor) * std::exp(category.spread * m_random.normal());
            if (type == TransactionType::refund)
                amount *= double(m_random.between(20, 100)) / 100;
            // Rounding could give 0 and the long tail something absurd, so the amount is held
            // between 1 and 50 times the typical one.
            qint64 amountMinor = std::clamp<qint64>(qRound64(amount), 1, payee.typicalMinor * 50);
            // Most payments are of whole rupees, euros or dollars.
            if (amountMinor >= 100 && m_random.chance(plans[w].currency == u"INR" ? 0.85 : 0.3))
                amountMinor = amountMinor / 100 * 100;

            Instant at
                = atUtc(m_firstDay.addDays(m_random.between(0, days - 1)), m_random.between(7 * 3600, 23 * 3600 - 1));
            // Only times drawn for today can lie ahead of now. They move to a random second of the
            // last six hours: with now at 09:00, a draw of 18:00 lands between 03:00 and 08:59:59.
            if (at > m_now)
                at = Instant::fromMicros(
                    std::max(m_start.micros(), m_now.micros() - m_random.between(1, 21'600) * microsPerSecond));

            const QString merchant = m_random.chance(0.01) ? QString() : payee.name;
            const QString note = m_random.chance(0.12) ? m_random.pick(notes()) : QString();
            addTransaction(m_ledger.wallets[w], type, amountMinor, category.id, merchant, at, note);
        }
    }

    void addTransaction(const Wallet &wallet, TransactionType type, qint64 amountMinor, const QString &categoryId,
        const QString &merchant, Instant at, const QString &note)
    {
        // The times keep the order occurred, created, updated, none of them after now. About 5% of
        // the records have no creation time and, unless deleted, about 3% no update time.
        std::optional<Instant> createdAt;
        if (!m_random.chance(0.05))
            createdAt = later(at, 2 * microsPerDay);
        std::optional<Instant> updatedAt;
        if (!m_random.chance(0.03)) {
            // Without a creation time the update is counted from the payment itself.
            const Instant base = createdAt.value_or(at);
            updatedAt = m_random.chance(0.1) ? later(base, 30 * microsPerDay) : base;
        }
        const bool deleted = m_random.chance(0.015);
        // A deleted record gets an update time even when the draw above left it without one.
        if (deleted)
            updatedAt = later(updatedAt.value_or(at), 10 * microsPerDay);
        m_ledger.transactions.emplace_back(m_random.uuid(), wallet.id(), type, amountMinor, wallet.currency(),
            categoryId, merchant, at, note, createdAt, updatedAt, deleted);
    }

    void addBudgets()
    {
        const QString thisMonth = Budget::monthKey(m_today);
        // In January this asks for month 0 and the next line in December for month 13, so both
        // need makeDate() to carry across the year.
        const QString lastMonth = Budget::monthKey(calendar::makeDate(m_today.year(), m_today.month() - 1, 1));
        const QString nextMonth = Budget::monthKey(calendar::makeDate(m_today.year(), m_today.month() + 1, 1));
        const auto &plans = walletPlans();
        for (size_t w = 0; w < plans.size(); ++w) {
            const Wallet &wallet = m_ledger.wallets[w];
            // Limits are planned in rupees for all wallets: 60'000 rupees are 6'000'000 paise, or
            // 72'289 cents in the dollar wallet.
            const auto limit = [&](qint64 rupees) { return qRound64(double(rupees) * 100 * plans[w].scale); };
            const auto add
                = [&](const QString &category, qint64 rupees, std::optional<QString> month = {}, bool deleted = false) {
                      m_ledger.budgets.emplace_back(wallet.id(), category, limit(rupees), wallet.currency(),
                          std::move(month), pastStamp(300), deleted);
                  };
            add(QStringLiteral("total"), 60'000);
            add(QStringLiteral("food"), 8'000);
            add(QStringLiteral("groceries"), 12'000);
            add(QStringLiteral("transport"), 5'000);
            // Stands beside the total without a month above, so each wallet holds both a general
            // and a monthly limit for one category.
            add(QStringLiteral("total"), 75'000, thisMonth);
            // Only the first wallet has budgets for the neighbouring months and a deleted one.
            if (w == 0) {
                add(QStringLiteral("shopping"), 6'000);
                add(QStringLiteral("entertainment"), 3'000);
                add(QStringLiteral("subscriptions"), 1'500);
                add(QStringLiteral("gifts"), 5'000, lastMonth);
                add(QStringLiteral("travel"), 40'000, nextMonth);
                add(QStringLiteral("electronics"), 10'000, std::nullopt, true);
            }
        }
    }

    void addGoals()
    {
        const auto monthsAhead
            = [&](int months) { return calendar::makeDate(m_today.year(), m_today.month() + months, 15); };
        const auto add = [&](size_t w, const QString &name, qint64 target, qint64 saved, std::optional<QDate> date,
                             qint64 icon, bool deleted = false) {
            // Target and saved are in this wallet's minor units and not scaled: 300'000 in the
            // dollar wallet is $3,000.
            const Wallet &wallet = m_ledger.wallets[w];
            m_ledger.goals.emplace_back(m_random.uuid(), wallet.id(), name, target, saved, wallet.currency(), date,
                icon, pastStamp(200), deleted);
        };
        add(0, QStringLiteral("Emergency fund"), 30'000'000, 12'000'000, monthsAhead(14), 0);
        // The saved amount exceeds the target here, and the next goal is unmet with its date two
        // months past.
        add(0, QStringLiteral("New laptop"), 12'000'000, 12'500'000, std::nullopt, 3);
        add(0, QStringLiteral("Wedding gift"), 2'500'000, 400'000, monthsAhead(-2), 7);
        add(0, QStringLiteral("Old scooter plan"), 9'000'000, 1'000'000, monthsAhead(6), 5, true);
        add(1, QStringLiteral("Trip to Lisbon"), 300'000, 50'000, monthsAhead(8), 1);
        add(2, QStringLiteral("Bike"), 120'000, 0, std::nullopt, 9);
    }

    // A stamp within the given number of days before now.
    Instant pastStamp(int days)
    {
        return Instant::fromMicros(m_now.micros() - m_random.between(0, days * microsPerDay));
    }

    // A time up to `span` after `from`, never after now.
    Instant later(Instant from, qint64 span)
    {
        // `from` must not be after now, or the result would come before it. For a payment made
        // shortly before now, many draws end at exactly now.
        return Instant::fromMicros(std::min(m_now.micros(), from.micros() + m_random.between(0, span)));
    }

    Random m_random;
    int m_count;
    Instant m_now;
    // Members are initialised in the order declared here, and m_today, m_firstDay and m_start are
    // each computed from the ones before, so this order must stay.
    QDate m_today;
    QDate m_firstDay;
    Instant m_start;
    SyntheticLedger m_ledger;
    // Indexed by wallet, then by rank from 0; m_cumulative has the same shape.
    std::vector<std::vector<Payee>> m_payees;
    std::vector<std::vector<double>> m_cumulative;
    QSet<QString> m_names;
};

} // namespace

SyntheticLedger makeSyntheticLedger(int transactionCount, Instant now, quint64 seed)
{
    return Generator(transactionCount, now, seed).run();
}

namespace {

template <typename Record> QString encoded(const std::vector<Record> &records)
{
    return QString::fromUtf8(ledgerlists::encode(QList<Record>(records.begin(), records.end())));
}

} // namespace

void storeSyntheticLedger(Preferences &preferences, const SyntheticLedger &ledger)
{
    // These keys are also written by StoreFixture::store(), so a change of key has to reach both.
    preferences.setText(QStringLiteral("tallyn.wallets.v2"), encoded(ledger.wallets));
    preferences.setText(QStringLiteral("tallyn.transactions.v2"), encoded(ledger.transactions));
    preferences.setText(QStringLiteral("tallyn.budgets.v2"), encoded(ledger.budgets));
    preferences.setText(QStringLiteral("tallyn.goals.v1"), encoded(ledger.goals));
    preferences.setText(QStringLiteral("tallyn.themeMode"), QStringLiteral("system"));
    // A ledger made for a later moment can hold records updated after this push.
    preferences.setText(QStringLiteral("tallyn.lastPushAt"), QStringLiteral("2025-06-01T00:00:00.000Z"));
    // front() needs at least one wallet, which makeSyntheticLedger() provides even for a count of
    // 0.
    preferences.setText(QStringLiteral("tallyn.activeWallet"), ledger.wallets.front().id());
    // The account servers hand out decimal sequence numbers as cursors: "0"
    // is the place before anything they hold, which every server accepts.
    preferences.setText(QStringLiteral("tallyn.syncCursor"), QStringLiteral("0"));
}

} // namespace tallyn::test
