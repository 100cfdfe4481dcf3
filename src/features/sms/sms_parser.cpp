#include "features/sms/sms_parser.h"

#include "base/calendar.h"
#include "base/money/currencies.h"
#include "base/pattern.h"
#include "base/white_space.h"
#include "features/sms/keyword_scanner.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace tallyn {

namespace {

using pattern::Flag;

// The longest text the balance-word skip can match before an amount: the
// longest word ("outstanding") and 18 code units.
constexpr qsizetype skipWindow = 11 + 18;

constexpr qsizetype maxMerchantLength = 60;

// An amount as the patterns read it: digits, optional "," between groups
// ("1,02,345" or "1,234,567"), at most two decimals.
constexpr QStringView amountNumber = uR"(\d{1,3}(?:,\d{2,3})+(?:\.\d{1,2})?|\d+(?:\.\d{1,2})?)";
// The currency words and signs an amount may carry; currencyOfWord names them.
constexpr QStringView currencyWords = uR"(inr|rs|₹|usd|us\$|\$|eur|€|gbp|£|jpy|¥)";

// Every pattern is written in ECMAScript syntax and compiled once, on first
// use, through the pattern helper, which gives \s, $, . and ignore-case their
// ECMAScript meaning. They read a message as pattern::codeUnitSubject(), so
// that a bounded repeat such as [^0-9]{0,18} counts UTF-16 code units as
// ECMAScript does (an emoji is two of them).
struct Patterns {
    QRegularExpression messageBreak = pattern::compile(uR"(\n\s*\n)");

    QRegularExpression refundWords = pattern::compile(uR"(refund|reversal|reversed|cashback)");
    QRegularExpression expenseWords = pattern::compile(
        uR"(debited|spent|paid|purchase|withdrawn|withdrawal|sent|payment of|charged|debit|used (?:for|at)|\bdr\b|recharge|\bemi\b)");
    QRegularExpression incomeWords = pattern::compile(uR"(credited|received|deposited|salary|credit|\bcr\b)");

    QRegularExpression oneTimePassword = pattern::compile(uR"(\botp\b|one.?time (password|code)|verification code)");
    QRegularExpression failed = pattern::compile(
        uR"(\b(failed|declined|unsuccessful|not (?:been )?(?:processed|debited|completed)|could not be processed|insufficient (?:funds|balance))\b)");
    QRegularExpression promo = pattern::compile(
        uR"(\b(use code|promo code|coupon|t&c|terms (?:and conditions )?apply|click here|apply now|download the app|offer (?:valid|ends)|congratulations|pre-?approved|credit limit can be)\b)");
    // A card-bill acknowledgement. The amount inside "payment of ... received"
    // may carry a decimal point ("Rs. 12,500.00"): such a point does not end
    // the window, or the acknowledgement would be read as a second expense of
    // the card's spending.
    QRegularExpression cardBillPaid = pattern::compile(
        uR"(received towards|thank you for (?:the |your )?payment|payment of (?:[^.]|(?<=\d)\.(?=\d)|(?<=rs)\.){0,30} received)");

    QRegularExpression amountBefore
        = pattern::compile(QStringLiteral(R"((%1)\.?\s*(%2))").arg(currencyWords, amountNumber), Flag::IgnoreCase);
    QRegularExpression amountAfter = pattern::compile(
        QStringLiteral(R"((?<![A-Za-z0-9.,])(%1)\s*(%2)(?![a-z]))").arg(amountNumber, currencyWords), Flag::IgnoreCase);
    QRegularExpression skipBefore = pattern::compile(
        uR"((bal|balance|limit|avl|available|outstanding|minimum|due)[^0-9]{0,18}$)", Flag::IgnoreCase);
    QRegularExpression bareAmount = pattern::compile(
        QStringLiteral(
            R"((?:debited|credited|spent|paid|sent|received|withdrawn|debit|credit)\s+(?:by|of|for|with)\s+(%1))")
            .arg(amountNumber),
        Flag::IgnoreCase);

    QRegularExpression merchant = pattern::compile(
        uR"(\b(?:at|to|from|towards|@)\s+(?:vpa\s+)?([A-Za-z][A-Za-z0-9&'@\-]*(?: [A-Za-z0-9&'@\-]+){0,3}?)(?=\s+(?:on|via|using|ref\w*|txn|upi|avl|bal|for|has|is|was|a/c|ac|info|dated|at|from|with|to)\b|[.,;(]|\s+\(|$))",
        Flag::IgnoreCase);
    QRegularExpression notPayee = pattern::compile(uR"(^(your|a/c|ac|account|card|xx))", Flag::IgnoreCase);
    QRegularExpression ownAccount = pattern::compile(uR"(\b(bank|a/c|account|card|wallet)\b|^xx)", Flag::IgnoreCase);
    // Where no "at"/"to" names the payee, in this order.
    std::array<QRegularExpression, 5> payeeFallbacks = {
        pattern::compile(
            uR"(info[:\- ]+upi/\d+/([A-Za-z][A-Za-z0-9 &@.\-]{1,28}?)(?=[.,;]|\s+bal\b|$))", Flag::IgnoreCase),
        pattern::compile(uR"(;\s*([A-Za-z][A-Za-z0-9&' ]{1,28}?)\s+credited)", Flag::IgnoreCase),
        pattern::compile(
            uR"(\d{1,2}:\d{2}:\d{2}\s+([A-Za-z][A-Za-z0-9&' ]{1,28}?)\s+(?:avl|available|sms|call|if|bal)\b)",
            Flag::IgnoreCase),
        pattern::compile(
            uR"(by\s+(?:neft|imps|rtgs)[-\s]+([A-Za-z][A-Za-z0-9&' ]{1,28}?)(?=[.,;]|$))", Flag::IgnoreCase),
        pattern::compile(uR"(info[:\- ]+(?:upi/)?([A-Za-z][^.,;]{1,28}))", Flag::IgnoreCase),
    };

    QRegularExpression redemption = pattern::compile(uR"(redemption|redeemed|matured|maturity|premature closure)");
    QRegularExpression interest = pattern::compile(uR"(interest|dividend|\bint\.?\s*pd\b)");
    QRegularExpression investment = pattern::compile(
        uR"(mutual fund|fixed deposit|recurring deposit|\bfd\b|\brd\b|\bsip\b|\bppf\b|groww|zerodha)");

    QRegularExpression isoDate = pattern::compile(uR"(\b(\d{4})-(\d{2})-(\d{2})\b)");
    QRegularExpression numericDate = pattern::compile(uR"(\b(\d{1,2})[-/.](\d{1,2})[-/.](\d{2,4})\b)");
    QRegularExpression namedMonthDate = pattern::compile(uR"(\b(\d{1,2})[-\s]([A-Za-z]{3})[a-z]*[-\s,]*(\d{2,4})\b)");
};

const Patterns &patterns()
{
    static const Patterns compiled;
    return compiled;
}

// One category's keywords: a whole word when written with a leading "^",
// otherwise any occurrence, also inside a longer word.
struct CategoryKeywords {
    QString categoryId;
    std::vector<QString> keywords;
};

// Payee and purchase words by category, in the order in which they are tried.
const std::vector<CategoryKeywords> &categoryKeywords()
{
    const auto categoryEntry = [](const char16_t *categoryId, std::initializer_list<const char16_t *> keywords) {
        CategoryKeywords entry {QString::fromUtf16(categoryId), {}};
        for (const char16_t *keyword : keywords)
            entry.keywords.push_back(QString::fromUtf16(keyword));
        return entry;
    };
    static const std::vector<CategoryKeywords> map = {
        categoryEntry(u"snacks",
            {u"bakery", u"bakers", u"bakehouse", u"cake", u"pastry", u"patisserie", u"snack", u"sweets", u"mithai",
                u"haldiram", u"chaayos", u"chai point", u"monginis", u"theobroma", u"ice cream", u"baskin", u"juice"}),
        categoryEntry(u"pets",
            {u"pet shop", u"petshop", u"pet store", u"pet care", u"pets", u"supertails", u"heads up for tails",
                u"^huft", u"zigly", u"drools", u"pedigree", u"royal canin", u"whiskas", u"vet clinic", u"veterinary",
                u"pet clinic"}),
        categoryEntry(u"utilities",
            {u"electricity", u"power bill", u"tata power", u"adani electricity", u"bescom", u"tneb", u"tangedco",
                u"mseb", u"mahadiscom", u"kseb", u"bses", u"cesc", u"water bill", u"water board", u"jal board", u"^gas",
                u"lpg", u"indane", u"hp gas", u"bharat gas", u"mahanagar gas", u"^igl", u"piped gas"}),
        categoryEntry(u"food",
            {u"swiggy", u"zomato", u"restaurant", u"cafe", u"coffee", u"pizza", u"burger", u"dominos", u"mcdonald",
                u"starbucks"}),
        categoryEntry(u"groceries",
            {u"bigbasket", u"grocer", u"mart", u"blinkit", u"zepto", u"instamart", u"supermarket", u"fresh"}),
        categoryEntry(u"travel",
            {u"makemytrip", u"goibibo", u"cleartrip", u"yatra", u"ixigo", u"easemytrip", u"airbnb", u"booking.com",
                u"agoda", u"oyo rooms", u"resort", u"indigo", u"air india", u"spicejet", u"akasa", u"airlines",
                u"airways"}),
        categoryEntry(u"transport",
            {u"uber", u"ola", u"rapido", u"fuel", u"petrol", u"diesel", u"metro", u"irctc", u"fastag", u"railway"}),
        categoryEntry(u"online_shopping",
            {u"amazon", u"flipkart", u"myntra", u"ajio", u"nykaa", u"meesho", u"snapdeal", u"tatacliq", u"tata cliq"}),
        categoryEntry(u"shopping", {u"decathlon"}),
        categoryEntry(u"electronics",
            {u"croma", u"reliance digital", u"vijay sales", u"poorvika", u"sangeetha mobile", u"bajaj electronics",
                u"girias"}),
        categoryEntry(u"repairs",
            {u"repair", u"service centre", u"service center", u"urban company", u"urbanclap", u"^plumber",
                u"^electrician"}),
        categoryEntry(u"toys", {u"hamleys", u"firstcry", u"funskool", u"^toys", u"toy store"}),
        categoryEntry(u"games",
            {u"steampowered", u"^steam", u"playstation", u"xbox", u"nintendo", u"epic games", u"riot games",
                u"supercell", u"^games", u"^gaming"}),
        categoryEntry(u"books", {u"crossword", u"bookswagon", u"higginbotham", u"sapna book", u"^books", u"bookstore"}),
        categoryEntry(
            u"subscriptions", {u"netflix", u"spotify", u"hotstar", u"prime", u"youtube", u"subscription", u"icloud"}),
        categoryEntry(
            u"health", {u"pharmacy", u"apollo", u"hospital", u"clinic", u"medplus", u"diagnostic", u"doctor"}),
        categoryEntry(u"insurance",
            {u"insurance", u"insur", u"^lic", u"policy premium", u"premium due", u"icici lombard", u"hdfc ergo",
                u"star health", u"bajaj allianz", u"tata aig", u"acko"}),
        categoryEntry(u"investments",
            {u"^sip", u"mutual fund", u"groww", u"zerodha", u"^cams", u"kfintech", u"fixed deposit", u"^fd",
                u"recurring deposit", u"^ppf", u"^nps"}),
        categoryEntry(u"loans", {u"^emi", u"loan", u"bajaj finance", u"bajaj finserv", u"home credit"}),
        categoryEntry(u"education",
            {u"school", u"college", u"university", u"tuition", u"academy", u"byju", u"unacademy", u"vedantu", u"udemy",
                u"coursera"}),
        categoryEntry(u"personal_care",
            {u"salon", u"parlour", u"parlor", u"^spa", u"barber", u"grooming", u"gym", u"cult.fit", u"cultfit",
                u"fitness"}),
        categoryEntry(u"gifts",
            {u"donation", u"charity", u"temple", u"gurudwara", u"church", u"ketto", u"milaap", u"giveindia", u"gift"}),
        categoryEntry(u"entertainment", {u"pvr", u"inox", u"cinema", u"bookmyshow", u"steam", u"game"}),
        categoryEntry(u"bills",
            {u"broadband", u"recharge", u"postpaid", u"airtel", u"jio", u"bsnl", u"tata play", u"^dth", u"bbps",
                u"bill pay"}),
        categoryEntry(u"housing", {u"^rent", u"maintenance", u"society"}),
    };
    return map;
}

std::optional<TransactionType> typeOf(const QString &lower)
{
    const Patterns &p = patterns();
    if (p.refundWords.match(lower).hasMatch())
        return TransactionType::refund;
    if (p.expenseWords.match(lower).hasMatch())
        return TransactionType::expense;
    if (p.incomeWords.match(lower).hasMatch())
        return TransactionType::income;
    return std::nullopt;
}

// The ISO code of a currency word; none for any other word.
std::optional<QString> currencyOfWord(QStringView word)
{
    const QString lower = word.toString().toLower();
    if (lower == u"inr" || lower == u"rs" || lower == u"₹")
        return QStringLiteral("INR");
    if (lower == u"usd" || lower == u"$" || lower == u"us$")
        return QStringLiteral("USD");
    if (lower == u"eur" || lower == u"€")
        return QStringLiteral("EUR");
    if (lower == u"gbp" || lower == u"£")
        return QStringLiteral("GBP");
    if (lower == u"jpy" || lower == u"¥")
        return QStringLiteral("JPY");
    return std::nullopt;
}

// A number the amount patterns captured (see amountNumber) in units of
// 10^-decimals, rounded half away from zero. Read digit by digit, so every
// amount is exact; none above the cap (the money cap of the currency).
std::optional<qint64> minorUnits(QStringView number, int decimals, qint64 cap)
{
    const qsizetype point = number.indexOf(u'.');
    const QStringView whole = point < 0 ? number : number.first(point);
    const QStringView fraction = point < 0 ? QStringView() : number.sliced(point + 1);

    // Every step is at most the final value, so the cap is checked as the
    // digits come and nothing overflows.
    qint64 result = 0;
    const auto append = [&result, cap](int digit) {
        result = result * 10 + digit;
        return result <= cap;
    };
    for (const QChar c : whole) {
        if (c != u',' && !append(c.digitValue()))
            return std::nullopt;
    }
    for (int i = 0; i < decimals; ++i) {
        if (!append(i < fraction.size() ? fraction[i].digitValue() : 0))
            return std::nullopt;
    }
    if (fraction.size() > decimals && fraction[decimals].digitValue() >= 5)
        ++result;
    if (result > cap)
        return std::nullopt;
    return result;
}

bool isPositiveNumber(QStringView number)
{
    return std::any_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

struct Amount {
    qint64 minor = 0;
    std::optional<QString> currency;
};

struct AmountCandidate {
    QStringView cur;
    QStringView num;
    qsizetype start = 0;
};

// Whether a balance, limit or due word stands right before the position. The
// pattern is anchored at the end of the text before the amount, so only the
// last few characters of it can belong to a match.
bool followsBalanceWord(QStringView units, qsizetype position)
{
    const qsizetype from = std::max<qsizetype>(0, position - skipWindow);
    return patterns().skipBefore.match(units.sliced(from, position - from)).hasMatch();
}

// The amount of a message given as its code-unit subject; currency words and
// numbers hold no surrogates, so what the patterns capture is the text.
std::optional<Amount> amountOf(const QString &units)
{
    const Patterns &p = patterns();
    std::vector<AmountCandidate> candidates;
    for (auto it = p.amountBefore.globalMatch(units); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        candidates.push_back({match.capturedView(1), match.capturedView(2), match.capturedStart(0)});
    }
    for (auto it = p.amountAfter.globalMatch(units); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        candidates.push_back({match.capturedView(2), match.capturedView(1), match.capturedStart(0)});
    }
    std::sort(candidates.begin(), candidates.end(),
        [](const AmountCandidate &a, const AmountCandidate &b) { return a.start < b.start; });

    for (const AmountCandidate &candidate : candidates) {
        if (followsBalanceWord(units, candidate.start))
            continue;
        const std::optional<QString> code = currencyOfWord(candidate.cur);
        if (!code || !isPositiveNumber(candidate.num))
            continue;
        // An amount above the money cap is no amount; a later one may be.
        const CurrencyInfo &currency = Currencies::info(*code);
        const std::optional<qint64> minor = minorUnits(candidate.num, currency.decimals, currency.maxMinor());
        if (minor && *minor > 0)
            return Amount {*minor, code};
    }

    const QRegularExpressionMatch bare = p.bareAmount.match(units);
    if (bare.hasMatch() && isPositiveNumber(bare.capturedView(1))) {
        if (const std::optional<qint64> minor = minorUnits(bare.capturedView(1), 2, Currencies::widestMaxMinor))
            return Amount {*minor, std::nullopt};
    }
    return std::nullopt;
}

// "SWIGGY INSTAMART" reads as "Swiggy Instamart"; a payee with any small
// letter is written as the bank wrote it.
QString titleCasedIfShouting(const QString &payee)
{
    bool hasCapital = false;
    for (const QChar c : payee) {
        if (c >= u'a' && c <= u'z')
            return payee;
        if (c >= u'A' && c <= u'Z')
            hasCapital = true;
    }
    if (!hasCapital)
        return payee;
    QStringList words = payee.split(u' ');
    for (QString &word : words)
        word = word.left(1) + word.sliced(std::min<qsizetype>(1, word.size())).toLower();
    return words.join(u' ');
}

// Group 1 of a match in the code-unit subject, taken from the text.
QString capturedText(const QString &text, const QRegularExpressionMatch &match)
{
    if (!match.hasCaptured(1))
        return {};
    return trimWhiteSpace(QStringView(text).sliced(match.capturedStart(1), match.capturedLength(1)));
}

QString merchantOf(const QString &text, const QString &units)
{
    const Patterns &p = patterns();
    QString payee;
    for (auto it = p.merchant.globalMatch(units); it.hasNext();) {
        const QString candidate = capturedText(text, it.next());
        if (p.notPayee.match(candidate).hasMatch() || p.ownAccount.match(candidate).hasMatch())
            continue;
        payee = candidate;
        break;
    }
    if (payee.isEmpty()) {
        for (const QRegularExpression &fallback : p.payeeFallbacks) {
            payee = capturedText(text, fallback.match(units));
            if (!payee.isEmpty())
                break;
        }
    }
    payee.truncate(maxMerchantLength);
    // A count of code units may end inside an emoji: a payee never ends in
    // half a character.
    if (!payee.isEmpty() && payee.back().isHighSurrogate())
        payee.chop(1);
    return titleCasedIfShouting(payee);
}

// Every keyword of the category map, ranked by its category's place in it.
const KeywordScanner &categoryScanner()
{
    static const KeywordScanner scanner = [] {
        std::vector<KeywordScanner::Keyword> keywords;
        const std::vector<CategoryKeywords> &map = categoryKeywords();
        for (std::size_t rank = 0; rank < map.size(); ++rank) {
            for (const QString &keyword : map[rank].keywords) {
                const bool wholeWord = keyword.startsWith(u'^');
                keywords.push_back({wholeWord ? keyword.sliced(1) : keyword, wholeWord, int(rank)});
            }
        }
        return KeywordScanner(keywords);
    }();
    return scanner;
}

QString categoryOf(const QString &lower, std::optional<TransactionType> type)
{
    if (type == TransactionType::income) {
        const Patterns &p = patterns();
        if (lower.contains(u"salary"))
            return QStringLiteral("salary");
        if (p.redemption.match(lower).hasMatch())
            return QStringLiteral("investments");
        if (p.interest.match(lower).hasMatch())
            return QStringLiteral("interest");
        if (p.investment.match(lower).hasMatch())
            return QStringLiteral("investments");
        return QStringLiteral("other");
    }
    if (const std::optional<int> rank = categoryScanner().lowestRank(lower))
        return categoryKeywords()[std::size_t(*rank)].categoryId;
    return QStringLiteral("other");
}

int monthOfName(QStringView name)
{
    static const std::array<QStringView, 12> names
        = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun", u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    const QString lower = name.toString().toLower();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (lower == names[i])
            return int(i) + 1;
    }
    return 0;
}

std::optional<Instant> localMidnight(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (year <= 99)
        year += 2000;
    // 31 April or 30 February would roll into the next month: no such date.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return Instant::fromDateTime(calendar::startOfDay(QDate(year, month, day)));
}

int numberIn(const QRegularExpressionMatch &match, int group)
{
    return match.capturedView(group).toInt();
}

// The first date pattern that matches decides, even when its date is invalid.
std::optional<Instant> dateOf(const QString &text)
{
    const Patterns &p = patterns();
    if (const QRegularExpressionMatch m = p.isoDate.match(text); m.hasMatch())
        return localMidnight(numberIn(m, 1), numberIn(m, 2), numberIn(m, 3));
    if (const QRegularExpressionMatch m = p.numericDate.match(text); m.hasMatch())
        return localMidnight(numberIn(m, 3), numberIn(m, 2), numberIn(m, 1));
    if (const QRegularExpressionMatch m = p.namedMonthDate.match(text); m.hasMatch()) {
        const int month = monthOfName(m.capturedView(2));
        if (month == 0)
            return std::nullopt;
        return localMidnight(numberIn(m, 3), month, numberIn(m, 1));
    }
    return std::nullopt;
}

// One message of valid UTF-16 (see SmsParser::parse).
std::optional<ParsedSms> readMessage(QStringView message)
{
    const Patterns &p = patterns();
    QString raw = trimWhiteSpace(message);
    // White space is never a surrogate: the text itself is its subject here.
    const QString text = trimWhiteSpace(pattern::collapseSpaces(raw));
    const QString units = pattern::codeUnitSubject(text);
    const QString lower = pattern::codeUnitSubject(text.toLower());

    const std::optional<TransactionType> type = typeOf(lower);
    if (!type && p.oneTimePassword.match(lower).hasMatch())
        return std::nullopt;
    if (type != TransactionType::refund && p.failed.match(lower).hasMatch())
        return std::nullopt;
    if (p.promo.match(lower).hasMatch() || p.cardBillPaid.match(lower).hasMatch())
        return std::nullopt;
    std::optional<Amount> amount = amountOf(units);
    if (!amount)
        return std::nullopt;

    return ParsedSms {
        std::move(raw),
        amount->minor,
        std::move(amount->currency),
        type,
        merchantOf(text, units),
        categoryOf(lower, type),
        dateOf(units),
    };
}

} // namespace

// PCRE2 finds nothing at all in a text with an unpaired surrogate, so those
// become U+FFFD before any pattern runs; every message is then read on its
// own.
QList<ParsedSms> SmsParser::parseAll(QStringView text)
{
    const QString valid = pattern::withoutLoneSurrogates(text);
    QList<ParsedSms> results;
    qsizetype messageStart = 0;
    const auto take = [&](qsizetype end) {
        const QString message = trimWhiteSpace(QStringView(valid).sliced(messageStart, end - messageStart));
        if (message.isEmpty())
            return;
        if (std::optional<ParsedSms> parsed = readMessage(message))
            results.append(std::move(*parsed));
    };
    for (auto it = patterns().messageBreak.globalMatch(valid); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        take(match.capturedStart(0));
        messageStart = match.capturedEnd(0);
    }
    take(valid.size());
    return results;
}

std::optional<ParsedSms> SmsParser::parse(QStringView message)
{
    return readMessage(pattern::withoutLoneSurrogates(message));
}

} // namespace tallyn
