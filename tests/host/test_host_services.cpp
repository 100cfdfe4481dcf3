/*
 * Exercises the Linux host services inside one process, with real Qt windows and panels. Some
 * tests build a single service directly; others let RegisterGeneratedPlugins fill a registry and
 * fetch services from it by type. Small recorders collect what the services report, and comparing
 * the whole lists shows both the order and that nothing came twice. The file panel tests find the
 * panel among the window's children and act on it by property and method name, as a user's choice
 * would.
 */
#include "app_delegate.h"
#include "generated_plugin_registrant.h"
#include "platform/biometrics.h"
#include "platform/linux/linux_app_links.h"
#include "platform/linux/linux_file_selector.h"
#include "platform/linux/linux_method_channels.h"
#include "platform/linux/linux_preferences.h"
#include "platform/linux/linux_screen_info.h"
#include "platform/linux/linux_share.h"
#include "platform/linux/linux_url_launcher.h"
#include "platform/linux/linux_window_control.h"
#include "platform/local_notifications.h"
#include "platform/secure_store.h"
#include "platform/service_registry.h"
#include "single_instance.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace tallyn;

namespace {

// Listens to a link stream and keeps what it hears, as text.
class RecordingLinks {
public:
    // The callback captures this, so a recorder must stay at its address while subscribed; the
    // tests hold it as a local or behind a pointer and never move it.
    explicit RecordingLinks(AppLinks &stream)
        : subscription(
            stream.listen([this](const QUrl &link) { links.append(link.toString()); }, [](const QString &) {}))
    {
    }
    // Must be declared before the subscription: listen() can deliver waiting links at once, while
    // the constructor still runs, and members are built in this order.
    QStringList links;
    LinkSubscription subscription;
};

// Registered by address, so it has to be removed from the window control, or outlive it.
class RecordingWindowEvents final : public WindowControl::Listener {
public:
    void onWindowMaximize() override { events.append(QStringLiteral("maximize")); }
    void onWindowUnmaximize() override { events.append(QStringLiteral("unmaximize")); }
    QStringList events;
};

// QDesktopServices calls the handler by its name through the meta-object, hence the QObject base
// and the slot.
class UrlCatcher : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

} // namespace

// Qt Test runs the private slots in the order declared here and takes a slot ending in _data as
// the table for the one it is named after.
class TestHostServices : public QObject {
    Q_OBJECT

private slots:
    void registersTheServicesInTheirFixedOrder();
    void registryRefusesASecondServiceForOneKey();
    void linksFromLaterLaunchesReachTheAppLinksStream();
    void appLinksKeepLinksUntilTheFirstListener();
    void subscriptionsMayOutliveTheStream();
    void hostAnswersNoMethodOnAnyChannel();
    void windowControlReportsMaximiseChangesOnce();
    void windowControlCentresOnTheScreen();
    void urlLauncherOpensWithTheDesktopHandler();
    void screenInfoFallsBackToThePrimaryDisplay();
    void fileSelectorAnswersOncePerPanel_data();
    void fileSelectorAnswersOncePerPanel();
    void fileSelectorFailsWithoutItsWindow();
    void builtInSavePanelGivesTheTypedName_data();
    void builtInSavePanelGivesTheTypedName();
    void quitStepsRunInOrderWhenTheApplicationQuits();
};

void TestHostServices::registersTheServicesInTheirFixedOrder()
{
    // The ten services in their fixed order: app links, file selector, local
    // notifications, secure storage, local authentication, screen
    // information, share, preferences, URL launcher, window control.
    const QStringList expected {QString::fromLatin1(AppLinks::serviceKey),
        QString::fromLatin1(FileSelector::serviceKey), QString::fromLatin1(LocalNotifications::serviceKey),
        QString::fromLatin1(SecretStore::serviceKey), QString::fromLatin1(DeviceBiometrics::serviceKey),
        QString::fromLatin1(ScreenInfo::serviceKey), QString::fromLatin1(Share::serviceKey),
        QString::fromLatin1(Preferences::serviceKey), QString::fromLatin1(UrlLauncher::serviceKey),
        QString::fromLatin1(WindowControl::serviceKey)};
    // Ten distinct keys: two services sharing a key would otherwise go unnoticed in the list
    // itself.
    QCOMPARE(QSet<QString>(expected.begin(), expected.end()).size(), 10);

    QTemporaryDir runtime;
    QQmlEngine engine;
    QQuickWindow window;
    AppDelegate delegate(*qGuiApp);
    SingleInstance instance(runtime.path());
    ServiceRegistry registry;
    // The last, empty entry is the list of links given at launch. The registry is declared after
    // everything passed here, so it is destroyed first, while those objects still exist.
    RegisterGeneratedPlugins(registry, {engine, window, delegate, instance, {}});

    QCOMPARE(registry.keys(), expected);
    QVERIFY(registry.find<AppLinks>());
    QVERIFY(registry.find<LocalNotifications>());
    QVERIFY(registry.find<SecretStore>());
    QVERIFY(registry.find<DeviceBiometrics>());
    QVERIFY(registry.find<Preferences>());
    QVERIFY(registry.find<FileSelector>());
    QVERIFY(registry.find<ScreenInfo>());
    QVERIFY(registry.find<Share>());
    QVERIFY(registry.find<UrlLauncher>());
    QVERIFY(registry.find<WindowControl>());
}

void TestHostServices::registryRefusesASecondServiceForOneKey()
{
    ServiceRegistry registry;
    QVERIFY(!registry.find<ScreenInfo>());
    auto first = std::make_unique<LinuxScreenInfo>();
    // Taken before the move, to check afterwards that the refused second service did not replace
    // the first.
    ScreenInfo *kept = first.get();
    QVERIFY(registry.add<ScreenInfo>(std::move(first)));
    QVERIFY(!registry.add<ScreenInfo>(std::make_unique<LinuxScreenInfo>()));
    // A null service is refused too and leaves no key behind, as the list of keys below shows.
    QVERIFY(!registry.add<UrlLauncher>(nullptr));
    QCOMPARE(registry.find<ScreenInfo>(), kept);
    QCOMPARE(registry.keys(), QStringList {QStringLiteral("screenInfo")});
}

void TestHostServices::linksFromLaterLaunchesReachTheAppLinksStream()
{
    QTemporaryDir runtime;
    QQmlEngine engine;
    QQuickWindow window;
    AppDelegate delegate(*qGuiApp);
    SingleInstance instance(runtime.path());
    ServiceRegistry registry;
    // Link a comes with the launch itself, b arrives before anyone listens and c after; the
    // listener must hear all three in that order.
    RegisterGeneratedPlugins(registry, {engine, window, delegate, instance, {QStringLiteral("tallyn://add?text=a")}});

    // Raising the signal by hand stands for a later launch, so no second process is needed.
    emit instance.linkReceived(QStringLiteral("tallyn://add?text=b"));
    RecordingLinks listener(*registry.find<AppLinks>());
    emit instance.linkReceived(QStringLiteral("tallyn://add?text=c"));
    QCOMPARE(listener.links,
        (QStringList {QStringLiteral("tallyn://add?text=a"), QStringLiteral("tallyn://add?text=b"),
            QStringLiteral("tallyn://add?text=c")}));
}

void TestHostServices::appLinksKeepLinksUntilTheFirstListener()
{
    LinuxAppLinks links;
    links.deliver(QUrl(QStringLiteral("tallyn://add?text=early")));
    // Held by pointer so that it can be destroyed halfway through the test.
    auto first = std::make_unique<RecordingLinks>(links);
    RecordingLinks second(links);
    // The waiting link goes to the first listener alone and is not kept for the second.
    QCOMPARE(first->links, QStringList {QStringLiteral("tallyn://add?text=early")});
    QVERIFY(second.links.isEmpty());

    links.deliver(QUrl(QStringLiteral("tallyn://add?text=later")));
    first->subscription.cancel();
    links.deliver(QUrl(QStringLiteral("tallyn://add?text=last")));
    // The early and the later link; the last one came after the cancellation.
    QCOMPARE(first->links.size(), 2);
    QCOMPARE(second.links,
        (QStringList {QStringLiteral("tallyn://add?text=later"), QStringLiteral("tallyn://add?text=last")}));

    // With every listener gone, links wait again.
    first.reset();
    second.subscription.cancel();
    links.deliver(QUrl(QStringLiteral("tallyn://add?text=queued")));
    RecordingLinks third(links);
    QCOMPARE(third.links, QStringList {QStringLiteral("tallyn://add?text=queued")});

    // A listener that cancels another one while handling a link.
    RecordingLinks fourth(links);
    LinkSubscription canceller
        = links.listen([&third](const QUrl &) { third.subscription.cancel(); }, [](const QString &) {});
    links.deliver(QUrl(QStringLiteral("tallyn://add?text=x")));
    // The queued link and x: it subscribed before the canceller, so x reached it before it was
    // cancelled. The fourth listener must still get x exactly once although the set of listeners
    // changes during delivery.
    QCOMPARE(third.links.size(), 2);
    QCOMPARE(fourth.links.size(), 1);
}

// The subscription is cancelled after its stream is destroyed, so cancelling must not reach into
// the stream.
void TestHostServices::subscriptionsMayOutliveTheStream()
{
    auto links = std::make_unique<LinuxAppLinks>();
    RecordingLinks listener(*links);
    links.reset();
    listener.subscription.cancel();
    QVERIFY(listener.links.isEmpty());
}

void TestHostServices::hostAnswersNoMethodOnAnyChannel()
{
    LinuxMethodChannels channels;
    // The error as a coroutine that awaits the call sees it.
    auto failure = [&channels]() -> QCoro::Task<std::optional<MethodChannelError::Kind>> {
        try {
            co_await channels.invokeMethod(QStringLiteral("tallyn/share"), QStringLiteral("initialText"), {});
        } catch (const MethodChannelError &error) {
            co_return error.kind();
        }
        // Reached only if the call is answered; the empty result then fails the comparison below.
        co_return std::nullopt;
    };
    // The lambda has a name because a coroutine reads its captures from the lambda object, which
    // must live until the coroutine is done. waitFor runs the event loop until then.
    QCOMPARE(QCoro::waitFor(failure()), std::optional(MethodChannelError::Kind::notImplemented));
    channels.setMethodCallHandler(
        QStringLiteral("tallyn/share"), [](const QString &, const QVariant &) { return QVariant(); });
    QVERIFY(channels.hasHandler(QStringLiteral("tallyn/share")));
    // An empty handler removes the one that was set.
    channels.setMethodCallHandler(QStringLiteral("tallyn/share"), {});
    QVERIFY(!channels.hasHandler(QStringLiteral("tallyn/share")));
}

void TestHostServices::windowControlReportsMaximiseChangesOnce()
{
    QQuickWindow window;
    LinuxScreenInfo screens;
    LinuxWindowControl control(window, screens);
    RecordingWindowEvents listener;
    control.addListener(&listener);
    // Added twice on purpose: each change must still be reported once.
    control.addListener(&listener);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    control.maximize();
    // The window's state may change only after events are handled, so the test waits for it
    // instead of checking at once.
    QTRY_VERIFY(control.isMaximized());
    // Asking again while maximised is no new event.
    control.maximize();
    control.unmaximize();
    QTRY_VERIFY(!control.isMaximized());
    QCOMPARE(listener.events, (QStringList {QStringLiteral("maximize"), QStringLiteral("unmaximize")}));

    control.removeListener(&listener);
    control.maximize();
    QTRY_VERIFY(control.isMaximized());
    // The window was maximised again, but the removed listener heard nothing new.
    QCOMPARE(listener.events.size(), 2);
}

void TestHostServices::windowControlCentresOnTheScreen()
{
    QQuickWindow window;
    LinuxScreenInfo screens;
    LinuxWindowControl control(window, screens);
    control.hideTitleBar();
    QVERIFY(window.flags().testFlag(Qt::FramelessWindowHint));
    control.setSize(QSize(400, 300));
    control.setMinimumSize(QSize(200, 100));
    control.setTitle(QStringLiteral("Tallyn"));
    control.center();
    // The available area leaves out desktop panels and need not start at the origin, so its corner
    // is part of the expected position.
    const QRect area = window.screen()->availableGeometry();
    QCOMPARE(window.size(), QSize(400, 300));
    QCOMPARE(window.minimumSize(), QSize(200, 100));
    QCOMPARE(window.title(), QStringLiteral("Tallyn"));
    // In an area of 800 by 600 at (0, 0), a window of 400 by 300 belongs at (200, 150).
    QCOMPARE(window.position(), QPoint(area.x() + (area.width() - 400) / 2, area.y() + (area.height() - 300) / 2));
}

void TestHostServices::urlLauncherOpensWithTheDesktopHandler()
{
    UrlCatcher catcher;
    // Opens of this scheme now come back to the catcher instead of starting a desktop program.
    QDesktopServices::setUrlHandler(QStringLiteral("tallyn-test"), &catcher, "open");
    LinuxUrlLauncher launcher;
    QVERIFY(launcher.openUrl(QUrl(QStringLiteral("tallyn-test://help/budgets"))));
    // An address without a scheme and an empty one must be refused, and the catcher must not see
    // them.
    QVERIFY(!launcher.openUrl(QUrl(QStringLiteral("no/scheme"))));
    QVERIFY(!launcher.openUrl(QUrl()));
    QCOMPARE(catcher.opened, QList<QUrl> {QUrl(QStringLiteral("tallyn-test://help/budgets"))});
    // The handler table belongs to the whole process and points at the local catcher, so the entry
    // has to go before the catcher does.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tallyn-test"));
}

void TestHostServices::screenInfoFallsBackToThePrimaryDisplay()
{
    LinuxScreenInfo screens;
    const QList<ScreenInfo::Display> displays = screens.displays();
    QCOMPARE(displays.size(), QGuiApplication::screens().size());
    QVERIFY(!displays.isEmpty());
    // A point far outside any ordinary display: the answer must be the primary display, not an
    // empty result.
    const auto far = screens.displayAt(QPoint(-100000, -100000));
    QVERIFY(far);
    QCOMPARE(far->frame, QGuiApplication::primaryScreen()->geometry());
    QCOMPARE(far->visibleFrame, QGuiApplication::primaryScreen()->availableGeometry());
}

// The answer column says what is done to the panel: accept and reject act as the user would,
// nothing accepts without a file chosen, and destroy deletes the panel unanswered. The last must
// count as cancelled, while accepting nothing is a failure.
void TestHostServices::fileSelectorAnswersOncePerPanel_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    using Kind = FileSelector::Answer::Kind;
    QTest::newRow("open, chosen") << false << QStringLiteral("accept") << int(Kind::chosen);
    QTest::newRow("open, cancelled") << false << QStringLiteral("reject") << int(Kind::cancelled);
    QTest::newRow("open, nothing chosen") << false << QStringLiteral("nothing") << int(Kind::failed);
    QTest::newRow("save, chosen") << true << QStringLiteral("accept") << int(Kind::chosen);
    QTest::newRow("save, cancelled") << true << QStringLiteral("reject") << int(Kind::cancelled);
    QTest::newRow("save, closed unanswered") << true << QStringLiteral("destroy") << int(Kind::cancelled);
}

void TestHostServices::fileSelectorAnswersOncePerPanel()
{
    QFETCH(bool, save);
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("report.pdf"));
    if (!save) {
        // Opening it for writing creates an empty file, so that the open panel has a real one to
        // choose.
        QFile existing(chosen);
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }

    QQmlEngine engine;
    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LinuxFileSelector selector(engine, window);

    QList<FileSelector::Answer> answers;
    const FileSelector::FileType pdf {QStringLiteral("PDF document"), {QStringLiteral("pdf")}};
    auto handler = [&answers](const FileSelector::Answer &given) { answers.append(given); };
    if (save)
        selector.saveFile(QStringLiteral("tallyn-personal-2025-03.pdf"), pdf, handler);
    else
        selector.openFile(pdf, folder.path(), handler);

    QObject *panel = window.findChild<QObject *>(QString::fromLatin1(LinuxFileSelector::dialogObjectName));
    QVERIFY(panel);
    // The filter is built from the type's description and its extensions, here "PDF document" and
    // "pdf".
    QCOMPARE(panel->property("nameFilters").toStringList(), QStringList {QStringLiteral("PDF document (*.pdf)")});
    if (!save)
        QCOMPARE(panel->property("currentFolder").toUrl(), QUrl::fromLocalFile(folder.path()));
    // Offscreen there is no desktop dialog: Qt's built-in panel shows the
    // suggested name in its file-name field.
    auto *nameField = window.findChild<QQuickItem *>(QStringLiteral("fileNameTextField"));
    QVERIFY(nameField);
    // The field exists in both kinds of panel but shows only when saving.
    QCOMPARE(nameField->isVisible(), save);
    if (save)
        QCOMPARE(nameField->property("text").toString(), QStringLiteral("tallyn-personal-2025-03.pdf"));
    QVERIFY(answers.isEmpty());

    // Turns null when the panel is deleted, which tells the test when it is gone without touching
    // it.
    QPointer<QObject> gone(panel);
    QString path;
    if (answer == u"accept") {
        // As the user picks a file in the panel, or types a name into it.
        if (save) {
            nameField->setProperty("text", QStringLiteral("report.pdf"));
            // A save is given no folder, so the expected path starts from the one the panel itself
            // shows. The typed name replaces the suggested one.
            path = QDir(panel->property("currentFolder").toUrl().toLocalFile()).filePath(QStringLiteral("report.pdf"));
        } else {
            panel->setProperty("selectedFile", QUrl::fromLocalFile(chosen));
            path = chosen;
        }
    }
    if (answer == u"accept" || answer == u"nothing")
        QVERIFY(QMetaObject::invokeMethod(panel, "accepted"));
    else if (answer == u"reject")
        QVERIFY(QMetaObject::invokeMethod(panel, "reject"));
    else
        delete panel;
    // Compared without waiting: the answer comes within the call above.
    QCOMPARE(answers.size(), 1);
    QCOMPARE(int(answers.first().kind), kind);
    // Empty in every row but the two where a file is chosen.
    QCOMPARE(answers.first().path, path);
    // The panel goes away and answers nothing more.
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(answers.size(), 1);
}

void TestHostServices::fileSelectorFailsWithoutItsWindow()
{
    QQmlEngine engine;
    auto window = std::make_unique<QQuickWindow>();
    LinuxFileSelector selector(engine, *window);
    // The selector was given a reference to this window, so it has to notice the loss before it
    // builds a panel there.
    window.reset();
    QList<FileSelector::Answer> answers;
    // Has to be announced before the call; Qt Test also fails the test if the warning never comes.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^tallyn: the file panel could not be created")));
    selector.saveFile(QStringLiteral("tallyn-personal-all.csv"), {QStringLiteral("CSV"), {QStringLiteral("csv")}},
        [&answers](const FileSelector::Answer &given) { answers.append(given); });
    // Even without a panel the caller gets its one answer, before saveFile returns.
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().kind, FileSelector::Answer::Kind::failed);
}

// An empty second column means the name must be refused. A name without an extension gains that of
// the file type, so "march report" becomes "march report.csv", while "ledger.txt" keeps its own.
void TestHostServices::builtInSavePanelGivesTheTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("as suggested") << QStringLiteral("tallyn-personal-all.csv")
                                  << QStringLiteral("tallyn-personal-all.csv");
    QTest::newRow("without the extension") << QStringLiteral("march report") << QStringLiteral("march report.csv");
    // In a URL these two characters would begin a fragment and a query, so a name handled as one
    // without escaping would be cut short.
    QTest::newRow("with # and ?") << QStringLiteral("q1 #2?.csv") << QStringLiteral("q1 #2?.csv");
    QTest::newRow("another extension") << QStringLiteral("ledger.txt") << QStringLiteral("ledger.txt");
    QTest::newRow("empty") << QStringLiteral("  ") << QString();
    // Only a plain file name is accepted: a typed path could lead out of the folder the panel
    // shows.
    QTest::newRow("a path") << QStringLiteral("../elsewhere.csv") << QString();
}

void TestHostServices::builtInSavePanelGivesTheTypedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LinuxFileSelector selector(engine, window);
    QList<FileSelector::Answer> answers;
    selector.saveFile(QStringLiteral("tallyn-personal-all.csv"), {QStringLiteral("CSV"), {QStringLiteral("csv")}},
        [&answers](const FileSelector::Answer &given) { answers.append(given); });

    QObject *panel = nullptr;
    for (QObject *child : window.children()) {
        // Looks for Qt's built-in panel by class name, which needs no private header. It is not
        // looked up by the selector's object name as in the tests above.
        if (child->inherits("QQuickFileDialogImpl"))
            panel = child;
    }
    QVERIFY(panel);
    const QString folder = panel->property("currentFolder").toUrl().toLocalFile();
    QVERIFY(!folder.isEmpty());
    panel->findChild<QQuickItem *>(QStringLiteral("fileNameTextField"))->setProperty("text", typed);
    // Accepts on the built-in panel itself, so the typed text takes the same way as when the user
    // confirms it.
    QVERIFY(QMetaObject::invokeMethod(panel, "accept"));
    QTRY_COMPARE(answers.size(), 1);
    if (saved.isEmpty()) {
        QCOMPARE(answers.first().kind, FileSelector::Answer::Kind::failed);
    } else {
        QCOMPARE(answers.first().kind, FileSelector::Answer::Kind::chosen);
        // The name is joined to the folder read before accepting, with its special characters
        // unchanged.
        QCOMPARE(answers.first().path, QDir(folder).filePath(saved));
    }
}

void TestHostServices::quitStepsRunInOrderWhenTheApplicationQuits()
{
    // The preferences live in this test's own data folder (XDG_DATA_HOME).
    QFile::remove(LinuxPreferences::defaultFilePath());
    QTemporaryDir runtime;
    QQmlEngine engine;
    QQuickWindow window;
    AppDelegate delegate(*qGuiApp);
    // Creating the delegate must leave this on, so that closing the last window still ends the
    // program.
    QVERIFY(qGuiApp->quitOnLastWindowClosed());
    SingleInstance instance(runtime.path());
    ServiceRegistry registry;
    RegisterGeneratedPlugins(registry, {engine, window, delegate, instance, {}});
    QStringList ran;
    delegate.addQuitStep([&ran] { ran.append(QStringLiteral("first")); });
    delegate.addQuitStep([&ran] { ran.append(QStringLiteral("second")); });
    registry.find<Preferences>()->setText(QStringLiteral("tallyn.themeMode"), QStringLiteral("dark"));
    // Adding a step must not run it.
    QVERIFY(ran.isEmpty());

    // Quitting before the loop runs would have no effect, so the timer fires as its first work.
    QTimer::singleShot(0, qGuiApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    QCOMPARE(ran, (QStringList {QStringLiteral("first"), QStringLiteral("second")}));
    // The pending write is on disk once the loop has ended.
    QFile stored(LinuxPreferences::defaultFilePath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().contains("dark"));
}

// Creates the application object before any test runs; the windows and every use of qGuiApp depend
// on it.
QTEST_MAIN(TestHostServices)
#include "test_host_services.moc"
