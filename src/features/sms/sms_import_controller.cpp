/*
 * Turns message text into entries in the model and applies the user's changes to them, one card at
 * a time by row. Text from outside passes takeOutside() into m_text, and read() has it parsed and
 * prepared by m_review before the model takes the entries. Reading, typing a payee and adding need
 * a store, since m_review exists only with one. Each read that goes through raises m_generation,
 * and the category and date pickers compare it after every await, so an answer meant for older
 * entries is dropped.
 */
#include "features/sms/sms_import_controller.h"

#include "base/calendar.h"
#include "base/detached_task.h"
#include "base/instant.h"
#include "features/sms/sms_parser.h"
#include "features/sms/sms_text_limit.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/run_context.h"
#include "ui/widgets/calendar_model.h"
#include "ui/widgets/control_rules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSValue>
#include <QMimeData>

namespace tallyn {

namespace {

const char *const chooserUrl = "qrc:/qt/qml/Tallyn/SmsCategoryChooser.qml";
const char *const datePickerUrl = "qrc:/qt/qml/Tallyn/DatePickerDialog.qml";
const char *const timePickerUrl = "qrc:/qt/qml/Tallyn/TimePickerDialog.qml";

// A map as QML closes a route with it: a JS object arrives as a QJSValue.
QVariantMap mapOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    // An invalid value gives an empty map, which pickDateOf() treats as no time picked.
    return value.toMap();
}

} // namespace

// The callback looks up m_view on each call, so a view set after construction is still the one
// whose clock is used.
SmsImportController::SmsImportController(QObject *parent)
    : QObject(parent), m_model(std::make_unique<SmsEntryModel>([this] { return now(); }))
{
}

SmsImportController::~SmsImportController() = default;

void SmsImportController::setStore(FinanceStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    m_review = store ? std::make_unique<SmsReview>(*store) : nullptr;
    // The assignment above destroys the old review, so the model must get the new pointer before
    // it is asked for data again. Entries already read stay until the next read().
    m_model->setReview(m_review.get());
    emit storeChanged();
}

void SmsImportController::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

void SmsImportController::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

int SmsImportController::entryCount() const
{
    return int(m_model->entries().size());
}

int SmsImportController::tickedCount() const
{
    return int(std::count_if(
        m_model->entries().begin(), m_model->entries().end(), [](const SmsEntry &entry) { return entry.ticked; }));
}

QString SmsImportController::countText() const
{
    if (entryCount() < 2)
        return {};
    return QStringLiteral("%1 of %2 selected").arg(tickedCount()).arg(entryCount());
}

QString SmsImportController::tickAllText() const
{
    return tickedCount() > 0 ? QStringLiteral("Untick all") : QStringLiteral("Tick all");
}

QString SmsImportController::addText() const
{
    const int ticked = tickedCount();
    if (ticked == 1)
        return QStringLiteral("Add transaction");
    return QStringLiteral("Add %1 transactions").arg(ticked);
}

QDateTime SmsImportController::now() const
{
    // Without a view the controller itself is the object the clock is looked up from. The cast
    // gives both branches one pointer type.
    const QObject *holder = m_view ? static_cast<const QObject *>(m_view.data()) : this;
    return Instant::fromMicros(RunContext::clockOf(holder).nowMicros()).toLocal();
}

void SmsImportController::setLeftOutText(const QString &text)
{
    if (m_leftOutText == text)
        return;
    m_leftOutText = text;
    emit leftOutTextChanged();
}

bool SmsImportController::takeOutside(const QString &text)
{
    const OutsideText taken = takeOutsideText(text);
    // Set before the blank check: when nothing of the text fits, the notice still appears while
    // the field keeps what it held.
    setLeftOutText(leftOutNotice(taken));
    m_cutText = taken.cut ? taken.kept : QString();
    if (taken.kept.trimmed().isEmpty())
        return false;
    setText(taken.kept);
    return true;
}

void SmsImportController::start(const QString &initialText)
{
    if (takeOutside(initialText))
        read();
}

void SmsImportController::read()
{
    // Right after a cut both texts are equal, so the notice survives the read that follows. Once
    // the user has edited the field they differ, and the next read clears it.
    if (m_text != m_cutText)
        setLeftOutText({});
    if (!m_review)
        return;
    ++m_generation;
    m_model->setEntries(m_review->prepare(SmsParser::parseAll(m_text), Instant::fromDateTime(now())));
    m_hasRead = true;
    emit summaryChanged();
}

void SmsImportController::paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    // Checked before takeOutside(), which would otherwise replace the notice of an earlier paste
    // although the text stays.
    if (text.trimmed().isEmpty())
        return;
    if (takeOutside(text))
        read();
}

void SmsImportController::toggleAll()
{
    // Decided once, before any entry changes: with 1 of 3 ticked, tick is false and all three are
    // unticked; a second call finds 0 ticked and ticks all three.
    const bool tick = tickedCount() == 0;
    m_model->updateAll([tick](SmsEntry &entry) { entry.ticked = tick; });
    emit summaryChanged();
}

void SmsImportController::setTicked(int row, bool ticked)
{
    m_model->update(row, [ticked](SmsEntry &entry) { entry.ticked = ticked; });
    emit summaryChanged();
}

void SmsImportController::merchantTyped(int row, const QString &text)
{
    if (!m_review)
        return;
    m_model->update(row, [this, &text](SmsEntry &entry) { m_review->merchantTyped(entry, text); });
}

void SmsImportController::setType(int row, int type)
{
    // The type arrives as a plain int. The check relies on expense being the lowest and refund the
    // highest value of TransactionType.
    if (type < int(TransactionType::expense) || type > int(TransactionType::refund))
        return;
    m_model->update(row, [type](SmsEntry &entry) { SmsReview::setType(entry, TransactionType(type)); });
}

void SmsImportController::chooseWallet(int row, const QString &value)
{
    m_model->update(row, [&value](SmsEntry &entry) { entry.walletChoice = value; });
}

void SmsImportController::resetDate(int row)
{
    m_model->update(row, [](SmsEntry &entry) { entry.chosenDate.reset(); });
}

void SmsImportController::chooseCategory(int row)
{
    // Returns without waiting for the sheet to close; the entry changes later, when the choice
    // arrives.
    startDetached(chooseCategoryOf(row));
}

void SmsImportController::pickDate(int row)
{
    startDetached(pickDateOf(row));
}

// Compares the read only; the callers ask their RouteGuard whether the sheet is open. A picker
// opened at generation 3 that finds 4 writes nothing.
bool SmsImportController::stillOpen(const QPointer<SmsImportController> &self, int generation) const
{
    return self && generation == m_generation;
}

QCoro::Task<> SmsImportController::chooseCategoryOf(int row)
{
    // The row is checked only here. It still fits after the await because the controller replaces
    // the entries only in read(), which also raises the generation.
    if (row < 0 || row >= entryCount())
        co_return;
    const QPointer<SmsImportController> self = this;
    const RouteGuard route(m_view ? static_cast<QObject *>(m_view.data()) : this);
    const int generation = m_generation;
    QPointer<NavigationHandle> handle = ControlRules::openSheet(
        m_view, sharedComponent(m_view, chooserUrl), {{QStringLiteral("current"), m_model->entries()[row].categoryId}});
    const QVariant result = co_await resultOf(handle);
    if (!route.isOpen() || !stillOpen(self, generation) || !result.isValid() || result.isNull())
        co_return;
    const QString categoryId = result.toString();
    m_model->update(row, [&categoryId](SmsEntry &entry) { SmsReview::chooseCategory(entry, categoryId); });
}

QCoro::Task<> SmsImportController::pickDateOf(int row)
{
    if (row < 0 || row >= entryCount())
        co_return;
    const QPointer<SmsImportController> self = this;
    const RouteGuard route(m_view ? static_cast<QObject *>(m_view.data()) : this);
    const int generation = m_generation;
    // Taken once, so the start day and the range rest on the same moment however long the dialogs
    // stay open.
    const QDateTime current = now();
    const QDateTime moment = SmsReview::whenOf(m_model->entries()[row], current);
    // A moment still to come opens the picker on today: with now on 10 May and a message dated 12
    // May, it starts at 10 May.
    const QDate start = moment > current ? current.date() : moment.date();
    QPointer<NavigationHandle> dateHandle = ControlRules::openDialog(m_view, sharedComponent(m_view, datePickerUrl),
        {{QStringLiteral("title"), QStringLiteral("Transaction date")},
            {QStringLiteral("initialDay"), QVariant::fromValue(CalendarDay(start))},
            {QStringLiteral("firstDay"), QVariant::fromValue(CalendarDay(QDate(current.date().year() - 10, 1, 1)))},
            {QStringLiteral("lastDay"), QVariant::fromValue(CalendarDay(QDate(current.date().year() + 1, 12, 31)))}});
    const QVariant picked = co_await resultOf(dateHandle);
    // Any result other than a CalendarDay, such as none at all, ends here, before the time picker
    // opens.
    if (!route.isOpen() || !stillOpen(self, generation) || picked.metaType() != QMetaType::fromType<CalendarDay>())
        co_return;
    const QDate day = picked.value<CalendarDay>().date;

    QPointer<NavigationHandle> timeHandle = ControlRules::openDialog(m_view, sharedComponent(m_view, timePickerUrl),
        {{QStringLiteral("title"), QStringLiteral("Transaction time")}, {QStringLiteral("hour"), moment.time().hour()},
            {QStringLiteral("minute"), moment.time().minute()}});
    const QVariant timeResult = co_await resultOf(timeHandle);
    const QVariantMap time = mapOf(timeResult);
    // Asked again because the sheet may have closed or the text been read anew during the second
    // await.
    if (!route.isOpen() || !stillOpen(self, generation))
        co_return;
    // A dismissed time picker keeps the moment's time.
    const int hour
        = time.contains(QStringLiteral("hour")) ? time.value(QStringLiteral("hour")).toInt() : moment.time().hour();
    const int minute = time.contains(QStringLiteral("minute")) ? time.value(QStringLiteral("minute")).toInt()
                                                               : moment.time().minute();
    // With 3 March picked and the time picker dismissed over a moment at 14:05, this gives 3
    // March, 14:05.
    const QDateTime chosen = calendar::makeLocal(day.year(), day.month(), day.day(), hour, minute);
    m_model->update(row, [&chosen](SmsEntry &entry) { entry.chosenDate = chosen; });
}

int SmsImportController::add()
{
    if (!m_review || tickedCount() == 0)
        return 0;
    // Hands over the whole list, unticked entries included; choosing the ticked ones is left to
    // the review.
    return m_review->add(m_model->entries(), now());
}

} // namespace tallyn
