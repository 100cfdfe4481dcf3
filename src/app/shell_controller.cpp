/*
 * Runs the main shell's state: page choice, layout, sync badge, shared text and the save-failure
 * bar. start() must run after setShell(), since the run context is looked up from the shell item;
 * it subscribes to the sync service and the store and makes the receiver. From then on their
 * signals lead to syncChanged, which makes QML read the badge afresh, or to showSaveFailure(). The
 * services and the bar are held by QPointer, which turns null when they are destroyed.
 */
#include "app/shell_controller.h"

#include "base/detached_task.h"
#include "context/app_context.h"
#include "features/sms/share_receiver.h"
#include "ledger/finance_store.h"
#include "services/sync/sync_service.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/message_bar_lookup.h"

#include <QQuickWindow>

#include <algorithm>

namespace tallyn {

ShellController::ShellController(QObject *parent) : QObject(parent), m_requests(new ReportsRequests(this))
{
}

ShellController::~ShellController()
{
    endReceiver();
    // The bar lies above the whole interface: it goes with the shell.
    if (m_saveBar && m_saveBar->isShown() && m_saveBar->message() == m_saveBarMessage)
        m_saveBar->dismiss();
}

ShellGeometry ShellController::geometryFor(double availableWidth)
{
    const double width = std::max(0.0, availableWidth);
    ShellGeometry geometry;
    geometry.wide = width >= railThreshold;
    // At 2000 pixels the rail leaves 1896, the column takes 1600 and the spare 296 is halved, so
    // contentX is 104 + 148 = 252. At 600 there is no rail and the column fills the width from 0.
    const double besideRail = geometry.wide ? width - railWidth : width;
    geometry.contentWidth = std::min(besideRail, maxContentWidth);
    geometry.contentX = (geometry.wide ? railWidth : 0) + (besideRail - geometry.contentWidth) / 2;
    geometry.pageInset = geometry.wide ? addButtonRoom : 0;
    return geometry;
}

SyncBadge ShellController::syncBadge(SyncState state, const std::optional<QString> &lastError)
{
    switch (state) {
    case SyncState::idle:
        return {QStringLiteral("Synced"), QStringLiteral("All changes saved. Tap to sync now."),
            QStringLiteral("cloud_done_rounded"), true};
    case SyncState::syncing:
        // Not tappable, which also makes syncNow() do nothing while a sync runs.
        return {QStringLiteral("Syncing"), QStringLiteral("Syncing\u2026"), QString(), false};
    case SyncState::offline:
        return {QStringLiteral("Offline"),
            QStringLiteral("Offline. Changes are saved on this device and will sync later. Tap to retry."),
            QStringLiteral("cloud_off_rounded"), true};
    case SyncState::error:
        return {QStringLiteral("Retry"),
            lastError && !lastError->isEmpty() ? *lastError : QStringLiteral("Sync problem. Tap to retry."),
            QStringLiteral("sync_problem_rounded"), true};
    }
    return {};
}

QString ShellController::saveFailureMessage(const QString &reason)
{
    if (reason.isEmpty())
        return {};
    return QStringLiteral("Tallyn can't save changes to this computer. ") + reason;
}

void ShellController::setShell(QQuickItem *shell)
{
    if (m_shell == shell)
        return;
    m_shell = shell;
    emit shellChanged();
}

void ShellController::setAvailableWidth(double width)
{
    if (m_availableWidth == width)
        return;
    m_availableWidth = width;
    const ShellGeometry geometry = geometryFor(width);
    if (geometry == m_geometry)
        return;
    m_geometry = geometry;
    emit layoutChanged();
}

QVariantList ShellController::destinations()
{
    const auto destination = [](const char *label, const char *icon, const char *selectedIcon) {
        return QVariantMap {{QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("selectedIcon"), QString::fromLatin1(selectedIcon)}};
    };
    // The order sets the index goTo() takes: openReports() passes 3 for Reports, and
    // destinationCount must equal the number of entries.
    return {
        destination("Home", "space_dashboard_outlined", "space_dashboard_rounded"),
        destination("Activity", "receipt_long_outlined", "receipt_long_rounded"),
        destination("Budgets", "pie_chart_outline_rounded", "pie_chart_rounded"),
        destination("Reports", "bar_chart_outlined", "bar_chart_rounded"),
    };
}

QVariantList ShellController::created() const
{
    QVariantList flags;
    for (const bool created : m_created)
        flags.append(created);
    return flags;
}

void ShellController::start()
{
    if (m_started)
        return;
    AppContext *context = AppContext::of(m_shell);
    // m_started is still false here, so a later call can try again once a context is found.
    if (!context)
        return;
    m_started = true;
    m_shown.emplace(m_shell);
    if ((m_sync = context->sync()))
        connect(m_sync, &SyncService::changed, this, &ShellController::syncChanged);
    emit syncChanged();
    if ((m_store = context->store())) {
        connect(m_store, &FinanceStore::saveFailureChanged, this, &ShellController::showSaveFailure);
        // A shell not yet in its window shows a failure once it is.
        connect(m_shell, &QQuickItem::windowChanged, this, &ShellController::showSaveFailure);
        connect(m_shell, &QQuickItem::visibleChanged, this, &ShellController::showSaveFailure);
        // Covers a failure that was there before the signals were connected.
        showSaveFailure();
    }
    if (context->appLinks() && context->methodChannels()) {
        m_receiver = std::make_unique<ShareReceiver>(*context->appLinks(), *context->methodChannels(), context->clock(),
            [this](const QString &text) { importShared(text); });
        // The receiver listens to the links and channels of the run context:
        // it stops before they go, also when the context ends first.
        connect(context, &QObject::destroyed, this, &ShellController::endReceiver);
        startDetached(m_receiver->deliverInitialText());
    }
}

// Runs from the destructor and when the context is destroyed, whichever comes first; the reset
// pointer makes a second run do nothing.
void ShellController::endReceiver()
{
    if (m_receiver)
        m_receiver->dispose();
    m_receiver.reset();
}

void ShellController::goTo(int index)
{
    if (index < 0 || index >= destinationCount)
        return;
    // Nothing to do for the page already shown; otherwise one signal announces both the index and
    // the created flags.
    if (index == m_pageIndex && m_created[size_t(index)])
        return;
    m_pageIndex = index;
    m_created[size_t(index)] = true;
    emit pageIndexChanged();
}

void ShellController::openReports(const PeriodValue &period, ReportsRequests::Section section)
{
    // Filed before the switch, so the holder has the request by the time pageIndexChanged is
    // emitted.
    m_requests->request(period, section);
    goTo(3);
}

void ShellController::syncNow()
{
    // Without a service the badge counts as idle and tappable, so the pointer needs its own test.
    if (m_sync && badgeTappable())
        startDetached(m_sync->syncNow());
}

SyncState ShellController::currentSyncState() const
{
    return m_sync ? m_sync->state() : SyncState::idle;
}

SyncBadge ShellController::badge() const
{
    return syncBadge(currentSyncState(), m_sync ? m_sync->lastError() : std::nullopt);
}

void ShellController::importShared(const QString &text)
{
    // Text that arrives while the shell is being taken down is dropped.
    if (m_shown && m_shown->isOpen())
        emit textShared(text);
}

void ShellController::showSaveFailure()
{
    const QString message = saveFailureMessage(m_store ? m_store->saveFailure() : QString());
    // Compared with what the bar was last given, so repeated signals for the same failure do not
    // show it again.
    if (message == m_saveBarMessage)
        return;
    if (message.isEmpty()) {
        if (m_saveBar && m_saveBar->isShown() && m_saveBar->message() == m_saveBarMessage)
            m_saveBar->dismiss();
        m_saveBarMessage.clear();
        return;
    }
    MessageBarHost *bar = messageBarOf(m_shell);
    // The message is not recorded yet, so the next window or visibility change tries again;
    // recorded earlier, it would pass for shown in the test above.
    if (!bar)
        return;
    m_saveBar = bar;
    m_saveBarMessage = message;
    MessageBarHost::Options options;
    options.persistent = true;
    bar->show(message, options);
}

} // namespace tallyn
