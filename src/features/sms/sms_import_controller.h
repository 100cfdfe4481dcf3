#pragma once

#include "app_export.h"
#include "features/sms/sms_entry_model.h"
#include "features/sms/sms_review.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <memory>

namespace tallyn {

class FinanceStore;

// The logic of the message review sheet: the message text, the entries read
// from it and every change the user makes to them, the pickers of a card,
// and adding the ticked entries. The view binds to its properties and calls
// its actions; the cards show `entries`.
class TALLYN_APP_EXPORT SmsImportController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::FinanceStore *store READ store WRITE setStore NOTIFY storeChanged)
    // The sheet: the pickers open in its navigator, and "now" is read from
    // its run context.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The message text. A read or a paste sets it; the field reports edits.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(tallyn::SmsEntryModel *entries READ entries CONSTANT)
    // What the sheet says when pasted or shared text was longer than it
    // reads: how much was read and that the rest was left out; "" otherwise.
    Q_PROPERTY(QString leftOutText READ leftOutText NOTIFY leftOutTextChanged)
    // Whether the text was read at least once.
    Q_PROPERTY(bool hasRead READ hasRead NOTIFY summaryChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY summaryChanged)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY summaryChanged)
    // "2 of 3 selected"; "" for fewer than two entries.
    Q_PROPERTY(QString countText READ countText NOTIFY summaryChanged)
    // "Untick all" while any entry is ticked, else "Tick all".
    Q_PROPERTY(QString tickAllText READ tickAllText NOTIFY summaryChanged)
    // "Add transaction" or "Add 3 transactions".
    Q_PROPERTY(QString addText READ addText NOTIFY summaryChanged)

public:
    explicit SmsImportController(QObject *parent = nullptr);
    ~SmsImportController() override;

    FinanceStore *store() const { return m_store; }
    void setStore(FinanceStore *store);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    QString text() const { return m_text; }
    void setText(const QString &text);
    SmsEntryModel *entries() const { return m_model.get(); }
    QString leftOutText() const { return m_leftOutText; }
    bool hasRead() const { return m_hasRead; }
    int entryCount() const;
    int tickedCount() const;
    QString countText() const;
    QString tickAllText() const;
    QString addText() const;

    // Takes the text the sheet was opened with (cut to the limit of text
    // from outside, saying so) and reads it when it is not blank.
    Q_INVOKABLE void start(const QString &initialText);
    // Reads the text: the entries are replaced, and every change to them is
    // forgotten. Once the text is no longer what was cut, the notice of what
    // was left out goes.
    Q_INVOKABLE void read();
    // Replaces the text with the clipboard's plain text (cut to the limit,
    // saying so) and reads it; a blank or empty clipboard changes nothing,
    // and one whose first message alone passes the limit only says so.
    Q_INVOKABLE void paste();
    // Unticks every entry while any is ticked, else ticks every one.
    Q_INVOKABLE void toggleAll();

    // Changes of one card, by its row.
    Q_INVOKABLE void setTicked(int row, bool ticked);
    Q_INVOKABLE void merchantTyped(int row, const QString &text);
    Q_INVOKABLE void setType(int row, int type);
    Q_INVOKABLE void chooseWallet(int row, const QString &value);
    Q_INVOKABLE void resetDate(int row);
    Q_INVOKABLE void chooseCategory(int row);
    Q_INVOKABLE void pickDate(int row);

    // Adds the ticked entries; the number added.
    Q_INVOKABLE int add();

    // The pickers as awaitable steps, for the actions above.
    QCoro::Task<> chooseCategoryOf(int row);
    QCoro::Task<> pickDateOf(int row);

signals:
    void storeChanged();
    void viewChanged();
    void textChanged();
    void summaryChanged();
    void leftOutTextChanged();

private:
    // Takes text from outside: what fits becomes the text, and the notice
    // tells what was left out. False when nothing is left to read.
    bool takeOutside(const QString &text);
    void setLeftOutText(const QString &text);

    QDateTime now() const;
    // Whether a change made after an await may still be written: the
    // controller lives, its sheet is open, and the entries are those of the
    // same read.
    bool stillOpen(const QPointer<SmsImportController> &self, int generation) const;

    QPointer<FinanceStore> m_store;
    QPointer<QQuickItem> m_view;
    QString m_text;
    std::unique_ptr<SmsReview> m_review;
    std::unique_ptr<SmsEntryModel> m_model;
    bool m_hasRead = false;
    QString m_leftOutText;
    // The text as it was cut, while the notice speaks of it.
    QString m_cutText;
    // Counts the reads, so that a picker answering after a new read writes nothing.
    int m_generation = 0;
};

} // namespace tallyn
