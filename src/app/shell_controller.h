#pragma once

#include "app_export.h"
#include "features/reports/reports_request.h"
#include "services/sync/sync_state.h"
#include "ui/navigation/navigator.h"
#include "ui/pickers/period_selector.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <optional>

namespace tallyn {

class FinanceStore;
class MessageBarHost;
class ShareReceiver;
class SyncService;

// What the shell's sync badge shows for a state of the sync service.
struct SyncBadge {
    QString label;
    // The tooltip and the name assistive technology reads.
    QString longText;
    // The Material icon; none while syncing, which shows a ring instead.
    QString icon;
    bool tappable = false;

    friend bool operator==(const SyncBadge &, const SyncBadge &) = default;
};

// Where the shell's parts lie in the width it is given.
struct ShellGeometry {
    // The side rail from 840 pixels up, else the bottom bar.
    bool wide = false;
    // The content column: the width beside the rail, at most 1600 and
    // centred there.
    double contentX = 0;
    double contentWidth = 0;
    // Room kept free on the right of every page but Home, where the
    // floating add button stands (wide only).
    double pageInset = 0;

    friend bool operator==(const ShellGeometry &, const ShellGeometry &) = default;
};

// The logic of the main shell (AppShell): the destination shown, which
// destinations exist (each is created when first shown, then kept), the
// layout rule, the sync badge, the reports requests holder the Reports page
// adopts, the receiver of shared text, and the message bar that stays while
// the ledger cannot be saved. The receiver is made when the
// shell starts and disposed with the controller, so a shell shown afresh
// (after an unlock or a sign-in) starts with a new receiver, Home and an
// empty holder.
class TALLYN_APP_EXPORT ShellController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The shell's item: where the run context and the navigator are found.
    Q_PROPERTY(QQuickItem *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(double contentX READ contentX NOTIFY layoutChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(double pageInset READ pageInset NOTIFY layoutChanged)
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pageIndexChanged)
    // One flag per destination: whether its page exists.
    Q_PROPERTY(QVariantList created READ created NOTIFY pageIndexChanged)
    Q_PROPERTY(tallyn::ReportsRequests *reportsRequests READ reportsRequests CONSTANT)
    // The four destinations in order: maps of label, icon and selectedIcon.
    Q_PROPERTY(QVariantList destinations READ destinations CONSTANT)
    Q_PROPERTY(int syncState READ syncState NOTIFY syncChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY syncChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY syncChanged)
    Q_PROPERTY(QString badgeIcon READ badgeIcon NOTIFY syncChanged)
    Q_PROPERTY(bool badgeTappable READ badgeTappable NOTIFY syncChanged)

public:
    static constexpr int destinationCount = 4;
    static constexpr double railThreshold = 840;
    static constexpr double railWidth = 104;
    static constexpr double maxContentWidth = 1600;
    static constexpr double addButtonRoom = 80;

    explicit ShellController(QObject *parent = nullptr);
    // Ends the shell: the receiver stops listening.
    ~ShellController() override;

    static ShellGeometry geometryFor(double availableWidth);
    static SyncBadge syncBadge(SyncState state, const std::optional<QString> &lastError);
    // What the message bar says while saving the ledger fails for that
    // reason; empty while saves succeed.
    static QString saveFailureMessage(const QString &reason);

    QQuickItem *shell() const { return m_shell; }
    void setShell(QQuickItem *shell);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);

    bool wide() const { return m_geometry.wide; }
    double contentX() const { return m_geometry.contentX; }
    double contentWidth() const { return m_geometry.contentWidth; }
    double pageInset() const { return m_geometry.pageInset; }
    int pageIndex() const { return m_pageIndex; }
    QVariantList created() const;
    static QVariantList destinations();
    ReportsRequests *reportsRequests() const { return m_requests; }

    int syncState() const { return int(currentSyncState()); }
    QString badgeLabel() const { return badge().label; }
    QString badgeText() const { return badge().longText; }
    QString badgeIcon() const { return badge().icon; }
    bool badgeTappable() const { return badge().tappable; }

    // Start of the shell, once it is in place: follows the sync service and
    // the store's saves of its run context, makes the receiver of shared text
    // and asks it once for the text the application was started with. A
    // second call does nothing.
    Q_INVOKABLE void start();
    // Shows a destination (0 Home, 1 Activity, 2 Budgets, 3 Reports),
    // creating its page the first time; other numbers are ignored.
    Q_INVOKABLE void goTo(int index);
    // The home screen's request to show Reports on a period: held for the
    // Reports page (also a request equal to the last), then Reports shown.
    Q_INVOKABLE void openReports(const tallyn::PeriodValue &period, tallyn::ReportsRequests::Section section);
    // The badge's tap: a sync at once, unless one runs.
    Q_INVOKABLE void syncNow();

signals:
    void shellChanged();
    void layoutChanged();
    void pageIndexChanged();
    void syncChanged();
    // Text handed to the application while the shell is shown.
    void textShared(const QString &text);

private:
    SyncState currentSyncState() const;
    SyncBadge badge() const;
    void importShared(const QString &text);
    void endReceiver();
    // Shows the save failure in the interface's message bar, without a
    // timeout, or takes it away once saves succeed again; waits for the
    // shell to be shown when it is not yet.
    void showSaveFailure();

    QPointer<QQuickItem> m_shell;
    double m_availableWidth = 0;
    ShellGeometry m_geometry;
    int m_pageIndex = 0;
    std::array<bool, destinationCount> m_created {true, false, false, false};
    ReportsRequests *m_requests;
    QPointer<SyncService> m_sync;
    QPointer<FinanceStore> m_store;
    // The bar that shows the save failure, and what it was given to show.
    QPointer<MessageBarHost> m_saveBar;
    QString m_saveBarMessage;
    std::unique_ptr<ShareReceiver> m_receiver;
    std::optional<RouteGuard> m_shown;
    bool m_started = false;
};

} // namespace tallyn
