/*
 * Keeps the typed bill, the currency and the number of people, and works out everything else from
 * them on each read. Nothing derived is stored, so one changed() signal, sent only when an input
 * really changes, is enough to refresh all the bindings. The share, its text and the result map
 * all rest on total(), which parses the typed text again.
 */
#include "features/transactions/split_bill.h"

#include "base/money/currencies.h"
#include "base/money/money.h"
#include "features/transactions/amount_entry.h"

namespace tallyn {

SplitBill::SplitBill(QObject *parent) : QObject(parent), m_people(amount_entry::minPeople)
{
}

void SplitBill::setCurrency(const QString &currency)
{
    // An unknown code is ignored and the old currency stays, so the table lookups and formatting
    // below are not handed a code that find() rejects.
    if (currency == m_currency || !Currencies::find(currency))
        return;
    m_currency = currency;
    emit changed();
}

void SplitBill::setTotalText(const QString &text)
{
    if (text == m_totalText)
        return;
    m_totalText = text;
    emit changed();
}

bool SplitBill::canFewer() const
{
    return m_people > amount_entry::minPeople;
}

bool SplitBill::canMore() const
{
    return m_people < amount_entry::maxPeople;
}

QString SplitBill::totalLabel() const
{
    return QStringLiteral("Whole bill (") + m_currency + u')';
}

QString SplitBill::prefix() const
{
    return Currencies::info(m_currency).symbol + u' ';
}

bool SplitBill::hasDecimals() const
{
    return Currencies::info(m_currency).decimals > 0;
}

std::optional<qint64> SplitBill::total() const
{
    return Money::parseExpressionMinor(m_totalText, m_currency);
}

std::optional<qint64> SplitBill::share() const
{
    const std::optional<qint64> bill = total();
    if (!bill)
        return std::nullopt;
    return amount_entry::splitShare(*bill, m_people);
}

QString SplitBill::shareText() const
{
    const std::optional<qint64> mine = share();
    if (!mine)
        return QStringLiteral("Enter the whole bill");
    return QStringLiteral("Your share: ") + Money::format(*mine, m_currency);
}

QVariantMap SplitBill::result() const
{
    const std::optional<qint64> bill = total();
    if (!bill)
        return {};
    // Divides the bill already parsed above, since share() would parse the text a second time.
    return {{QStringLiteral("people"), m_people}, {QStringLiteral("share"), amount_entry::splitShare(*bill, m_people)},
        {QStringLiteral("total"), *bill}};
}

void SplitBill::fewer()
{
    // The limit is checked here too, so a call at the minimum changes nothing and sends no signal.
    if (!canFewer())
        return;
    --m_people;
    emit changed();
}

void SplitBill::more()
{
    if (!canMore())
        return;
    ++m_people;
    emit changed();
}

} // namespace tallyn
