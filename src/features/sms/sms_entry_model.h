#pragma once

#include "app_export.h"
#include "features/sms/sms_entry.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tallyn {

class SmsReview;

// The entries under review as the review cards show them: for each, what
// will be recorded and the status and texts of every field. Owned by the
// SmsImportController, which writes the entries; a change of one entry
// changes its row only.
class TALLYN_APP_EXPORT SmsEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The review controller holds the entries")

public:
    enum Role {
        TickedRole = Qt::UserRole + 1,
        AmountTextRole, // "₹450.00"; "45000 XYZ" for a currency outside the table
        TickTextRole, // "Will be added" or "Skipped"
        AccountTextRole, // "From your account or card ending 1234", or ""
        PayeeCaptionRole, // "Paid to" or "Payer"
        PayeeStatusRole,
        PayeeFineRole,
        MerchantRole, // the payee to record
        MerchantMissingRole, // shows "Not found in the message"
        CategoryStatusRole,
        CategoryFineRole,
        CategoryTextRole, // the category's label, or "Choose a category"
        CategoryIconRole,
        CategoryColorRole,
        LearnedRole,
        DateStatusRole,
        DateFineRole,
        DateTextRole,
        DateChosenRole,
        WalletSupportedRole,
        WalletStatusRole,
        WalletUnsupportedTextRole, // "XYZ is not supported yet"
        // The wallet picker's items: maps of value, text, isNew and current.
        WalletOptionsRole,
        WalletTextRole, // the current item's text
        WalletIsNewRole, // the current item is the new wallet
        DuplicateTextRole, // the duplicate hint, or ""
        RefundTextRole, // the refund hint, or ""
        TypeRole, // TransactionType as an int
    };
    Q_ENUM(Role)

    using NowSource = std::function<QDateTime()>;

    // `now` gives the local time the date buttons are written for.
    explicit SmsEntryModel(NowSource now, QObject *parent = nullptr);

    // Answers the wallet questions; without one no wallet is known.
    void setReview(const SmsReview *review) { m_review = review; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<SmsEntry> &entries() const { return m_entries; }
    // A new read: every row is replaced.
    void setEntries(QList<SmsEntry> entries);
    // Changes one entry and tells the views of that row.
    void update(int row, const std::function<void(SmsEntry &)> &change);
    void updateAll(const std::function<void(SmsEntry &)> &change);

private:
    QVariant valueOf(const SmsEntry &entry, int role) const;

    const SmsReview *m_review = nullptr;
    NowSource m_now;
    QList<SmsEntry> m_entries;
};

} // namespace tallyn
