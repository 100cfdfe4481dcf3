#include "base/money/money.h"

#include "base/money/currencies.h"
#include "base/pattern.h"

#include <QLocale>
#include <QRegularExpression>

#include <unicode/currunit.h>
#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallyn {

namespace {

constexpr char16_t minusSign = u'\u2212';
constexpr int maxWholeDigits = 12;

void checkIcu(UErrorCode status)
{
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU number formatting failed: ") + u_errorName(status));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString::fromUtf16(text.getBuffer(), text.length());
}

// The ICU formatters of one currency, built once: building one costs far
// more than formatting with it.
struct Formatters {
    // Whole numbers in the standard decimal pattern of the locale.
    icu::number::LocalizedNumberFormatter grouped;
    // The short compact currency form with the table's symbol and a true
    // minus sign.
    icu::number::LocalizedNumberFormatter compact;
    // ICU 72's en_IN data abbreviates thousands as "T" ("₹1.2T", "₹1.2TCr");
    // Indian readers know them as "K".
    bool thousandsAsK;
};

Formatters makeFormatters(const CurrencyInfo &entry)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(entry.locale.toLatin1().constData());
    icu::DecimalFormatSymbols symbols(locale, status);
    checkIcu(status);
    symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, icu::UnicodeString(entry.symbol.utf16()));
    symbols.setSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol, icu::UnicodeString(minusSign));
    const icu::CurrencyUnit unit(entry.code.utf16(), status);
    checkIcu(status);
    return Formatters {
        icu::number::NumberFormatter::withLocale(locale),
        icu::number::NumberFormatter::withLocale(locale)
            .notation(icu::number::Notation::compactShort())
            .unit(unit)
            .symbols(symbols),
        entry.locale == u"en_IN",
    };
}

const Formatters &formattersOf(const CurrencyInfo &entry)
{
    static const std::vector<Formatters> formatters = [] {
        std::vector<Formatters> built;
        for (const CurrencyInfo &each : Currencies::all())
            built.push_back(makeFormatters(each));
        return built;
    }();
    return formatters[size_t(&entry - Currencies::all().data())];
}

// Numbers of a currency outside the table: en_US grouping, and its short
// compact form with one significant decimal as the table's currencies have.
struct PlainFormatters {
    icu::number::LocalizedNumberFormatter grouped;
    icu::number::LocalizedNumberFormatter compact;
};

const PlainFormatters &plainFormatters()
{
    static const PlainFormatters formatters = [] {
        const icu::Locale locale("en_US");
        return PlainFormatters {
            icu::number::NumberFormatter::withLocale(locale),
            icu::number::NumberFormatter::withLocale(locale).notation(icu::number::Notation::compactShort()),
        };
    }();
    return formatters;
}

// The size of an amount without overflow: the magnitude of the most negative
// amount is one more than the largest signed value.
quint64 magnitudeOf(qint64 amount)
{
    return amount < 0 ? 0 - quint64(amount) : quint64(amount);
}

// ".05" for the minor units of the amount; nothing for a currency without them.
QString minorSuffix(quint64 magnitude, const CurrencyInfo &entry)
{
    if (entry.decimals == 0)
        return {};
    return u'.' + QString::number(magnitude % quint64(entry.factor())).rightJustified(entry.decimals, u'0');
}

// A currency outside the table is written in hundredths.
constexpr quint64 plainFactor = 100;

// U+2212 before a negative amount, "+" before a positive one when asked.
QString signOf(qint64 amount, bool showSign)
{
    if (amount < 0)
        return QString(QChar(minusSign));
    if (showSign && amount > 0)
        return QStringLiteral("+");
    return {};
}

// The code of a currency outside the table and a space; nothing for no code.
QString codePrefix(QStringView code)
{
    return code.isEmpty() ? QString() : code.toString() + u' ';
}

// The whole major units with the formatter's grouping. The major part of the
// most negative amount does not fit a signed integer when the factor is 1,
// so ICU reads it as decimal digits.
QString groupedMajor(const icu::number::LocalizedNumberFormatter &grouped, quint64 major)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = grouped.formatDecimal(std::to_string(major), status).toString(status);
    checkIcu(status);
    return fromIcu(text);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString withoutCommas(QStringView text)
{
    QString cleaned = text.toString();
    cleaned.remove(u',');
    return cleaned;
}

enum class Operator { add, subtract, multiply, divide };

struct Token {
    bool isNumber;
    double number;
    Operator op;
};

// Numbers ("12", "1.5", ".5") and operators, left to right; none when any
// character belongs to neither.
std::optional<std::vector<Token>> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (isAsciiDigit(c) || (c == u'.' && i + 1 < text.size() && isAsciiDigit(text[i + 1]))) {
            const qsizetype start = i;
            while (i < text.size() && isAsciiDigit(text[i]))
                ++i;
            if (i + 1 < text.size() && text[i] == u'.' && isAsciiDigit(text[i + 1])) {
                ++i;
                while (i < text.size() && isAsciiDigit(text[i]))
                    ++i;
            }
            // The C locale reads a number too large for a double as
            // infinity, which the range check of the result refuses.
            tokens.push_back({true, QLocale::c().toDouble(text.sliced(start, i - start)), Operator::add});
            continue;
        }
        switch (c.unicode()) {
        case u'+':
            tokens.push_back({false, 0, Operator::add});
            break;
        case u'-':
            tokens.push_back({false, 0, Operator::subtract});
            break;
        case u'*':
            tokens.push_back({false, 0, Operator::multiply});
            break;
        case u'/':
            tokens.push_back({false, 0, Operator::divide});
            break;
        default:
            return std::nullopt;
        }
        ++i;
    }
    return tokens;
}

// Multiplication and division first, then addition and subtraction, each
// left to right; none unless numbers and operators alternate from a number
// to a number, and for a division by zero.
std::optional<double> evaluate(const std::vector<Token> &tokens)
{
    if (tokens.size() % 2 == 0)
        return std::nullopt;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isNumber != (i % 2 == 0))
            return std::nullopt;
    }

    std::vector<double> terms {tokens[0].number};
    std::vector<Operator> joins;
    for (size_t i = 1; i < tokens.size(); i += 2) {
        const double number = tokens[i + 1].number;
        switch (tokens[i].op) {
        case Operator::multiply:
            terms.back() *= number;
            break;
        case Operator::divide:
            if (number == 0)
                return std::nullopt;
            terms.back() /= number;
            break;
        case Operator::add:
        case Operator::subtract:
            terms.push_back(number);
            joins.push_back(tokens[i].op);
            break;
        }
    }

    double result = terms[0];
    for (size_t i = 0; i < joins.size(); ++i)
        result = joins[i] == Operator::add ? result + terms[i + 1] : result - terms[i + 1];
    return result;
}

} // namespace

QString Money::format(qint64 amountMinor, QStringView currency, bool showSign)
{
    const CurrencyInfo &entry = Currencies::info(currency);
    const quint64 magnitude = magnitudeOf(amountMinor);
    return signOf(amountMinor, showSign) + entry.symbol
        + groupedMajor(formattersOf(entry).grouped, magnitude / quint64(entry.factor()))
        + minorSuffix(magnitude, entry);
}

QString Money::display(qint64 amountMinor, QStringView currency, bool showSign)
{
    if (Currencies::find(currency))
        return format(amountMinor, currency, showSign);
    const quint64 magnitude = magnitudeOf(amountMinor);
    return signOf(amountMinor, showSign) + codePrefix(currency)
        + groupedMajor(plainFormatters().grouped, magnitude / plainFactor) + u'.'
        + QString::number(magnitude % plainFactor).rightJustified(2, u'0');
}

QString Money::displayCompact(qint64 amountMinor, QStringView currency)
{
    if (Currencies::find(currency))
        return compact(amountMinor, currency);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString number = plainFormatters()
                                          .compact.formatDouble(double(magnitudeOf(amountMinor)) / plainFactor, status)
                                          .toString(status);
    checkIcu(status);
    return signOf(amountMinor, false) + codePrefix(currency) + fromIcu(number);
}

QString Money::formatPlain(qint64 amountMinor, QStringView currency)
{
    const CurrencyInfo &entry = Currencies::info(currency);
    const quint64 magnitude = magnitudeOf(amountMinor);
    // Stored amounts, targets and shares are never negative; should one be,
    // it keeps its sign rather than turning into a wrong positive number.
    QString text = amountMinor < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / quint64(entry.factor()));
    text += minorSuffix(magnitude, entry);
    return text;
}

QString Money::compact(qint64 amountMinor, QStringView currency)
{
    const CurrencyInfo &entry = Currencies::info(currency);
    const Formatters &formatters = formattersOf(entry);

    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted
        = formatters.compact.formatDouble(double(amountMinor) / double(entry.factor()), status);
    QString text = fromIcu(formatted.toTempString(status));
    checkIcu(status);
    if (formatters.thousandsAsK) {
        icu::ConstrainedFieldPosition position;
        position.constrainField(UFIELD_CATEGORY_NUMBER, UNUM_COMPACT_FIELD);
        while (formatted.nextPosition(position, status)) {
            for (int i = position.getStart(); i < position.getLimit(); ++i) {
                if (text[i] == u'T')
                    text[i] = u'K';
            }
        }
        checkIcu(status);
    }
    return text;
}

std::optional<qint64> Money::parseMinor(QStringView text, QStringView currency)
{
    const CurrencyInfo &entry = Currencies::info(currency);
    const QString cleaned = withoutCommas(text).trimmed();

    qsizetype i = 0;
    qint64 whole = 0;
    while (i < cleaned.size() && isAsciiDigit(cleaned[i])) {
        if (i == maxWholeDigits)
            return std::nullopt;
        whole = whole * 10 + cleaned[i].digitValue();
        ++i;
    }
    if (i == 0)
        return std::nullopt;

    qint64 fraction = 0;
    int fractionDigits = 0;
    if (i < cleaned.size()) {
        if (entry.decimals == 0 || cleaned[i] != u'.')
            return std::nullopt;
        ++i;
        while (i < cleaned.size() && isAsciiDigit(cleaned[i])) {
            if (fractionDigits == entry.decimals)
                return std::nullopt;
            fraction = fraction * 10 + cleaned[i].digitValue();
            ++fractionDigits;
            ++i;
        }
        if (fractionDigits == 0 || i < cleaned.size())
            return std::nullopt;
    }
    for (; fractionDigits < entry.decimals; ++fractionDigits)
        fraction *= 10;

    const qint64 value = whole * entry.factor() + fraction;
    if (value <= 0)
        return std::nullopt;
    return value;
}

bool Money::isExpression(QStringView text)
{
    static const QRegularExpression sum = pattern::compile(uR"(\d\s*[-+*/×÷x]\s*[\d.])");
    return sum.match(withoutCommas(text)).hasMatch();
}

std::optional<qint64> Money::parseExpressionMinor(QStringView text, QStringView currency)
{
    const CurrencyInfo &entry = Currencies::info(currency);
    if (const std::optional<qint64> plain = parseMinor(text, currency))
        return plain;
    if (!isExpression(text))
        return std::nullopt;

    // Only the plain space is dropped: other white space is left in place and
    // makes the text unreadable.
    QString normalised = withoutCommas(text);
    normalised.replace(u'×', u'*');
    normalised.replace(u'x', u'*');
    normalised.replace(u'X', u'*');
    normalised.replace(u'÷', u'/');
    normalised.replace(QChar(minusSign), u'-');
    normalised.remove(u' ');

    const std::optional<std::vector<Token>> tokens = tokenize(normalised);
    if (!tokens)
        return std::nullopt;
    const std::optional<double> result = evaluate(*tokens);
    if (!result)
        return std::nullopt;

    const double minor = std::round(*result * double(entry.factor()));
    if (!std::isfinite(minor) || minor <= 0 || minor > double(entry.maxMinor()))
        return std::nullopt;
    return qint64(minor);
}

} // namespace tallyn
