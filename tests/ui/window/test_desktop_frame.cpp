/*
 * Drives the whole interface through synthetic mouse input and checks what reaches a recording
 * window control, the navigator, the theme and the run context. Before each test a fresh registry
 * of fakes, an engine and a 1240 by 820 window are handed to the program's entry; the test then
 * waits until start-up has built the interface and asked for focus, and empties the call record.
 * What a test finds in that record therefore comes from its own actions. Two data-driven tests and
 * the lifecycle test work on objects of their own beside that window. Tear-down ends the window
 * first, then the engine, then the services, because the interface still listens to the window
 * control until it goes.
 */
#include "context/app_context.h"
#include "main.h"
#include "platform/service_registry.h"
#include "support/fake_local_notifications.h"
#include "support/fake_window_control.h"
#include "support/manual_animation_driver.h"
#include "support/memory_preferences.h"
#include "support/memory_secret_store.h"
#include "support/scripted_biometrics.h"
#include "support/scripted_file_selector.h"
#include "support/scripted_url_launcher.h"
#include "ui/links.h"
#include "ui/navigation/navigator.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_controller.h"
#include "ui/window/app_lifecycle.h"
#include "ui/window/desktop_window.h"
#include "ui/window/window_end.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <qcorotask.h>

using namespace tallyn;

namespace {

// Scene coordinates equal window coordinates here, so the result can go straight into QTest's
// mouse functions. An item 40 by 48 whose corner is at (100, 0) gives (120, 24). Calculate it
// afresh after anything that may move the item.
QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// The desktop frame as the program shows it: the library's entry started with
// a window control that records what the interface asks of the window.
class TestDesktopFrame : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row, so the column names in the one must match the QFETCH names in the other.
    void setUpLeavesEveryStartStateRestoredCentred_data();
    void setUpLeavesEveryStartStateRestoredCentred();
    void setUpFitsTheWindowIntoASmallScreen_data();
    void setUpFitsTheWindowIntoASmallScreen();
    void middleButtonFollowsTheWindowState();
    void doubleClickOnTheTitleBarTogglesMaximiseOnce();
    void dragInTheTitleBarMovesTheWindow();
    void captionButtonsMinimiseAndCloseWithoutDragging();
    void closeButtonTurnsRedOnHover();
    void captionColoursFollowTheThemeAtOnce();
    void edgesResizeOnlyWhileNotMaximised();
    void titleBarStaysUsableAboveADialog();
    void routeResultsCanBeAwaited();
    void theRootHoldsTheRunContext();
    void aClosedRouteIsNotOpenThoughItsItemLives();
    void titleBarStopsListeningWhenItGoes();
    void lifecycleFollowsTheWindow();

private:
    QQuickItem *find(const char *name) const;
    void hover(const QPoint &point);

    // Left to the destructor, members would go in reverse order of declaration, services first.
    // cleanup() therefore resets them by hand in the order the interface needs.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<ServiceRegistry> m_services;
    // Both pointers are borrowed from m_services, which owns the objects. They stay valid after
    // the window has ended, but dangle from the moment cleanup() resets the registry until init()
    // sets them again.
    test::FakeWindowControl *m_control = nullptr;
    test::ScriptedUrlLauncher *m_launcher = nullptr;
};

void TestDesktopFrame::init()
{
    m_services = std::make_unique<ServiceRegistry>();
    auto control = std::make_unique<test::FakeWindowControl>();
    // The raw pointer has to be taken before the move; afterwards the unique_ptr is empty and the
    // registry owns the fake.
    m_control = control.get();
    m_services->add<WindowControl>(std::move(control));
    auto launcher = std::make_unique<test::ScriptedUrlLauncher>();
    m_launcher = launcher.get();
    m_services->add<UrlLauncher>(std::move(launcher));
    m_services->add<FileSelector>(std::make_unique<test::ScriptedFileSelector>());
    m_services->add<DeviceBiometrics>(std::make_unique<test::ScriptedBiometrics>());
    m_services->add<Preferences>(std::make_unique<test::MemoryPreferences>());
    m_services->add<SecretStore>(std::make_unique<test::MemorySecretStore>());
    m_services->add<LocalNotifications>(std::make_unique<test::FakeLocalNotifications>());
    m_engine = std::make_unique<QQmlEngine>();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(1240, 820);
    const HostContext context {m_engine.get(), m_window.get(), m_services.get()};
    // The entry returns 0 before the interface exists, so this proves only that start-up began.
    // The waits below cover the rest.
    QCOMPARE(tallyn_app_main(&context), 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Start-up goes on on the event loop until the interface exists.
    QTRY_VERIFY(find("navigator"));
    // Focus is asked for at the end of the window's set-up, after the show. Clearing the record
    // before that would let a late "show" or "focus" slip into a test's exact comparison of calls.
    QTRY_VERIFY(m_control->calls.contains(QStringLiteral("focus")));
    // Positions set by layouts and anchors settle during polish. Without this wait a test could
    // work out a button's centre from geometry that is about to change.
    QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
    m_control->calls.clear();
}

void TestDesktopFrame::cleanup()
{
    // Two tests end the window themselves, so this call must also succeed when the window has
    // already gone.
    QVERIFY(endWindow(m_window));
    m_engine.reset();
    m_services.reset();
}

// Searches the QObject tree below the content item by objectName and gives null when nothing
// matches. Caption buttons share inner names such as "captionTile", so those are looked up from
// the button and not from here.
QQuickItem *TestDesktopFrame::find(const char *name) const
{
    return m_window->contentItem()->findChild<QQuickItem *>(QLatin1String(name));
}

// Qt Quick renews hover from the cursor's position on every frame, so the
// cursor moves along with the event.
void TestDesktopFrame::hover(const QPoint &point)
{
    // QCursor works in screen coordinates while the event below takes window coordinates, hence
    // the mapping for this call alone.
    QCursor::setPos(m_window->mapToGlobal(point));
    QTest::mouseMove(m_window.get(), point);
}

void TestDesktopFrame::setUpLeavesEveryStartStateRestoredCentred_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("minimized");
    // Lists the calls expected between hiding the title bar and sizing the window, in the order
    // they must come.
    QTest::addColumn<QStringList>("leave");
    QTest::newRow("restored") << false << false << false << QStringList {};
    QTest::newRow("full screen") << true << false << false << QStringList {QStringLiteral("leaveFullScreen")};
    QTest::newRow("maximised") << false << true << false << QStringList {QStringLiteral("unmaximize")};
    QTest::newRow("minimised") << false << false << true << QStringList {QStringLiteral("restore")};
    // With all three flags set, the order counts: full screen is left first, then the maximised
    // state, then the minimised one. The size is set only after that, on a restored window.
    QTest::newRow("all at once") << true << true << true
                                 << QStringList {QStringLiteral("leaveFullScreen"), QStringLiteral("unmaximize"),
                                        QStringLiteral("restore")};
}

void TestDesktopFrame::setUpLeavesEveryStartStateRestoredCentred()
{
    QFETCH(bool, fullScreen);
    QFETCH(bool, maximized);
    QFETCH(bool, minimized);
    QFETCH(QStringList, leave);
    test::FakeWindowControl window;
    window.fullScreen = fullScreen;
    window.maximized = maximized;
    window.minimized = minimized;

    setUpDesktopWindow(window);
    // The first call hides the title bar and the last sets the title. For the "maximised" row the
    // full list is hideTitleBar, unmaximize, setSize 1240x820, center, setMinimumSize 960x640,
    // setTitle Tallyn.
    const QStringList applied = QStringList {QStringLiteral("hideTitleBar")} + leave
        + QStringList {QStringLiteral("setSize 1240x820"), QStringLiteral("center"),
            QStringLiteral("setMinimumSize 960x640"), QStringLiteral("setTitle Tallyn")};
    // An exact comparison without waiting: neither "show" nor "focus" may have been recorded by
    // the time the call returns.
    QCOMPARE(window.calls, applied);
    // Showing and focusing follow once the caller has gone on.
    const QStringList shown = applied + QStringList {QStringLiteral("show"), QStringLiteral("focus")};
    QTRY_COMPARE(window.calls, shown);
}

void TestDesktopFrame::setUpFitsTheWindowIntoASmallScreen_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("minimum");
    QTest::newRow("1920 × 1080") << QRect(0, 0, 1920, 1080) << QStringLiteral("1240x820") << QStringLiteral("960x640");
    // Each side is limited on its own: the width stays min(1240, 1280) = 1240, while the height
    // becomes min(820, 693) = 693. The minimum of 960x640 still fits and is left as it is.
    QTest::newRow("1280 × 720 under a top panel")
        << QRect(0, 27, 1280, 693) << QStringLiteral("1240x693") << QStringLiteral("960x640");
    QTest::newRow("1240 × 820 exactly") << QRect(0, 0, 1240, 820) << QStringLiteral("1240x820")
                                        << QStringLiteral("960x640");
    // Here the minimum shrinks as well, to min(960, 800) by min(640, 600). A minimum larger than
    // the area would force the window beyond the screen.
    QTest::newRow("800 × 600") << QRect(0, 0, 800, 600) << QStringLiteral("800x600") << QStringLiteral("800x600");
    // An empty rectangle means that no area is known. Taking the smaller value would give a window
    // of no size, so the full defaults are expected instead.
    QTest::newRow("no display") << QRect() << QStringLiteral("1240x820") << QStringLiteral("960x640");
}

void TestDesktopFrame::setUpFitsTheWindowIntoASmallScreen()
{
    QFETCH(QRect, area);
    QFETCH(QString, size);
    QFETCH(QString, minimum);
    test::FakeWindowControl window;
    window.area = area;
    setUpDesktopWindow(window);
    // Entry 0 is hideTitleBar. With no state to leave, entries 1 to 3 are the size, the centring
    // and the minimum, so the window is centred after it has its final size.
    QCOMPARE(window.calls.mid(1, 3),
        (QStringList {
            QStringLiteral("setSize ") + size, QStringLiteral("center"), QStringLiteral("setMinimumSize ") + minimum}));
    // The window control outlives the show that follows.
    QTRY_COMPARE(window.calls.last(), QStringLiteral("focus"));
}

void TestDesktopFrame::middleButtonFollowsTheWindowState()
{
    QQuickItem *button = find("maximiseButton");
    QVERIFY(button);
    QCOMPARE(button->property("label").toString(), QStringLiteral("Maximise"));
    QCOMPARE(button->property("iconSize").toReal(), 18.0);

    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(button));
    QCOMPARE(m_control->calls, QStringList {QStringLiteral("maximize")});
    // Compared without waiting: the change of state has to travel from the window control back to
    // the button within the click itself.
    QCOMPARE(button->property("label").toString(), QStringLiteral("Restore"));
    QCOMPARE(button->property("iconSize").toReal(), 15.0);

    // The platform unmaximises by itself; then the button asks the window
    // rather than its own flag.
    m_control->setMaximized(false);
    QCOMPARE(button->property("label").toString(), QStringLiteral("Maximise"));
    // Assigning the field changes the state without telling the listeners, whereas setMaximized()
    // above did tell them. The button still believes the window is restored, so "unmaximize" can
    // only come from asking the window at the moment of the click.
    m_control->maximized = true;
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(button));
    QCOMPARE(m_control->calls.last(), QStringLiteral("unmaximize"));
}

void TestDesktopFrame::doubleClickOnTheTitleBarTogglesMaximiseOnce()
{
    QQuickItem *dragArea = find("titleBarDragArea");
    QVERIFY(dragArea);
    // Over the wordmark, which is part of the drag area.
    const QPoint point(80, 24);
    QTest::mouseDClick(m_window.get(), Qt::LeftButton, {}, point);
    // One entry exactly: neither of the two presses inside the double click may toggle the window
    // a second time, nor start a drag.
    QCOMPARE(m_control->calls, QStringList {QStringLiteral("maximize")});
    QCOMPARE(find("maximiseButton")->property("label").toString(), QStringLiteral("Restore"));
    // Outlasts the platform's double-click interval, so that the next press begins a new sequence.
    // With an interval of 400 ms the wait is 450 ms.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseDClick(m_window.get(), Qt::LeftButton, {}, point);
    QCOMPARE(m_control->calls, (QStringList {QStringLiteral("maximize"), QStringLiteral("unmaximize")}));
}

void TestDesktopFrame::dragInTheTitleBarMovesTheWindow()
{
    // Five moves of (6, 2) end at (330, 34), 30 pixels to the right and still inside the title
    // bar, which is 48 high. Going in steps gives the drag handler a press, a crossing of its
    // threshold and further moves.
    QPoint point(300, 24);
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, point);
    for (int step = 0; step < 5; ++step) {
        point += QPoint(6, 2);
        QTest::mouseMove(m_window.get(), point);
    }
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, point);
    // The single entry shows that the moves after the threshold do not ask for the drag again.
    QCOMPARE(m_control->calls, QStringList {QStringLiteral("startDrag")});
}

void TestDesktopFrame::captionButtonsMinimiseAndCloseWithoutDragging()
{
    QQuickItem *minimise = find("minimiseButton");
    QQuickItem *close = find("closeButton");
    QVERIFY(minimise && close);
    QCOMPARE(minimise->property("label").toString(), QStringLiteral("Minimise"));
    QCOMPARE(close->property("label").toString(), QStringLiteral("Close"));

    // A drag that starts on a button moves nothing.
    QPoint point = centreOf(minimise);
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, point);
    for (int step = 0; step < 5; ++step) {
        point += QPoint(-6, 0);
        QTest::mouseMove(m_window.get(), point);
    }
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, point);
    QVERIFY(!m_control->calls.contains(QStringLiteral("startDrag")));

    // Drops whatever the drag's press and release have recorded, so that the comparison below sees
    // the two clicks alone.
    m_control->calls.clear();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(minimise));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(close));
    QCOMPARE(m_control->calls, (QStringList {QStringLiteral("minimize"), QStringLiteral("close")}));
}

void TestDesktopFrame::closeButtonTurnsRedOnHover()
{
    // The pointer goes from rest to the close button and then to the minimise button. Each stop
    // checks both tiles, so that a hover which colours the wrong button, or does not fade back, is
    // noticed.
    QQuickItem *close = find("closeButton");
    QQuickItem *minimise = find("minimiseButton");
    QQuickItem *closeTile = close->findChild<QQuickItem *>(QStringLiteral("captionTile"));
    QQuickItem *minimiseTile = minimise->findChild<QQuickItem *>(QStringLiteral("captionTile"));
    QQuickItem *closeIcon = close->findChild<QQuickItem *>(QStringLiteral("captionIcon"));
    QVERIFY(closeTile && minimiseTile && closeIcon);
    // Colours as #aarrggbb: animations end on the 8-bit value.
    auto colour = [](const QQuickItem *item, const char *property) {
        return item->property(property).value<QColor>().name(QColor::HexArgb);
    };
    // At rest the tile is the theme's surface at 85 %.
    const QString surfaceAtRest = colour(minimiseTile, "color");
    // 85 % of 255 is 216.75, rounded to 217, which is d9 in hexadecimal. The alpha comes first in
    // this notation.
    QVERIFY2(surfaceAtRest.startsWith(QLatin1String("#d9")), qPrintable(surfaceAtRest));
    const QString iconAtRest = colour(closeIcon, "ink");
    // cc is 204, which is 80 % of 255.
    QVERIFY2(iconAtRest.startsWith(QLatin1String("#cc")), qPrintable(iconAtRest));

    hover(centreOf(close));
    QTRY_COMPARE(colour(closeTile, "color"), QStringLiteral("#ffe5484d"));
    // Read once without a wait, so the icon has to be fully white by the time the tile has reached
    // its red.
    QCOMPARE(colour(closeIcon, "ink"), QStringLiteral("#ffffffff"));
    QCOMPARE(colour(minimiseTile, "color"), surfaceAtRest);

    // The other buttons turn the opaque surface and keep their icon colour.
    hover(centreOf(minimise));
    // mid(3) cuts off "#d9" and keeps the six colour digits, so "#d9f0f0f0" at rest would be
    // expected as "#fff0f0f0" under the pointer.
    QTRY_COMPARE(colour(minimiseTile, "color"), QStringLiteral("#ff") + surfaceAtRest.mid(3));
    QTRY_COMPARE(colour(closeTile, "color"), surfaceAtRest);
    QCOMPARE(colour(closeIcon, "ink"), iconAtRest);
    QCOMPARE(colour(minimise->findChild<QQuickItem *>(QStringLiteral("captionIcon")), "ink"), iconAtRest);

    // The hovered tile lifts: its soft shadow crosses from the resting one
    // (6 %, blur 4, 1.5 down) to the hover one (12 %, blur 8, 3 down).
    auto strength = [](const QQuickItem *button, const char *shadow) {
        return button->findChild<QQuickItem *>(QLatin1String(shadow))->property("strength").toDouble();
    };
    // The hover shadow is awaited because it fades in. The checks after it do not wait, so the
    // resting shadow must have faded out completely by then, and the close button must be back at
    // rest.
    QTRY_COMPARE(strength(minimise, "hoverShadow"), 0.12);
    QCOMPARE(strength(minimise, "restingShadow"), 0.0);
    QCOMPARE(strength(close, "restingShadow"), 0.06);
    QCOMPARE(strength(close, "hoverShadow"), 0.0);
    const QQuickItem *hoverShadow = minimise->findChild<QQuickItem *>(QStringLiteral("hoverShadow"));
    QCOMPARE(hoverShadow->property("blur").toDouble(), 8.0);
    QCOMPARE(hoverShadow->property("offsetY").toDouble(), 3.0);
}

// The caption tiles take the theme's colours at every step of a crossing,
// not 120 ms behind it; only a hover fades.
void TestDesktopFrame::captionColoursFollowTheThemeAtOnce()
{
    test::ManualAnimationDriver animation;
    // Asks the engine for the very instance its QML uses; a controller made here would not change
    // what the tiles show.
    auto *theme = m_engine->singletonInstance<ThemeController *>(qmlTypeId("Tallyn", 1, 0, "Theme"));
    QVERIFY(theme);
    // Gives the crossing a known start whatever mode the program came up in, and without an
    // animation of its own.
    theme->setModeAtOnce(ThemeController::Mode::Light);
    // The pointer rests away from the buttons.
    QTest::mouseMove(m_window.get(), QPoint(600, 400));
    // A hovered tile is opaque, so any rest of a hover would spoil the comparison with a surface
    // at 85 %.
    QTRY_COMPARE(find("minimiseButton")->property("hoverAmount").toDouble(), 0.0);
    QQuickItem *tile = find("minimiseButton")->findChild<QQuickItem *>(QStringLiteral("captionTile"));
    const auto tileColour = [tile] { return tile->property("color").value<QColor>().name(QColor::HexArgb); };
    // Reads the scheme anew at each call. During the crossing it therefore gives the mixed colour
    // of that moment and not the colour at either end.
    const auto expected = [theme] {
        QColor surface = theme->scheme().surface;
        surface.setAlphaF(0.85f);
        return surface.name(QColor::HexArgb);
    };
    QCOMPARE(tileColour(), expected());

    theme->setMode(ThemeController::Mode::Dark);
    // Checks at 50, 100, 150 and 200 ms. A tile that faded towards the theme by itself would lag
    // at the first steps already. The comparison after the loop also requires the crossing to be
    // over after those 200 ms.
    for (int step = 0; step < 4; ++step) {
        animation.advanceMs(50);
        QCOMPARE(tileColour(), expected());
    }
    QCOMPARE(theme->current(), AppTheme::dark());
}

void TestDesktopFrame::edgesResizeOnlyWhileNotMaximised()
{
    // One pixel in from the left border and far from the corners, so just the left edge answers.
    // The second point, (1238, 818), is one pixel inside the last one both ways and must give both
    // edges joined in one value.
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, QPoint(1, 400));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, QPoint(1, 400));
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, QPoint(1238, 818));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, QPoint(1238, 818));
    QCOMPARE(m_control->calls,
        (QStringList {QStringLiteral("startResize %1").arg(WindowControl::LeftEdge),
            QStringLiteral("startResize %1").arg(WindowControl::RightEdge | WindowControl::BottomEdge)}));

    m_control->setMaximized(true);
    // Cleared after the change of state, so the record holds nothing but what the press on the
    // edge adds.
    m_control->calls.clear();
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, QPoint(1, 400));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, QPoint(1, 400));
    QVERIFY(m_control->calls.isEmpty());
}

void TestDesktopFrame::titleBarStaysUsableAboveADialog()
{
    QQuickItem *navigatorView = find("navigator");
    QVERIFY(navigatorView);
    auto *navigator = navigatorView->property("navigator").value<Navigator *>();
    QVERIFY(navigator);
    QQmlComponent dialog(m_engine.get());
    dialog.setData("import QtQuick\nRectangle { anchors.centerIn: parent; width: 300; height: 200 }", QUrl());
    // The handle is deleted some time after its dialog closes, which is why it is held in a
    // QPointer and tested again before each use.
    QPointer<NavigationHandle> handle = navigator->openDialog(&dialog);
    QVERIFY(handle);
    // The dialog layer lies below the title bar.
    QCOMPARE(handle->item()->parentItem()->mapToScene(QPointF(0, 0)), QPointF(0, 48));

    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(find("maximiseButton")));
    QCOMPARE(m_control->calls, QStringList {QStringLiteral("maximize")});
    QVERIFY(handle && !handle->isClosed());

    // The scrim below the title bar takes the click and dismisses the dialog.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTRY_VERIFY(handle.isNull());
    QCOMPARE(navigator->dialogCount(), 0);
}

// The entry's context holds the clock, the lifecycle, the links over the
// platform's launcher, the platform services and what start-up built; the
// pages inside the navigator find it.
void TestDesktopFrame::theRootHoldsTheRunContext()
{
    auto *navigator = find("navigator")->property("navigator").value<Navigator *>();
    QQmlComponent page(m_engine.get());
    page.setData("import QtQuick\nItem {}", QUrl());
    NavigationHandle *open = navigator->push(&page);
    // Starts from the item of a pushed page and not from the root, which proves that the context
    // can be reached from inside the navigator.
    AppContext *context = AppContext::of(open->item());
    QVERIFY(context);
    QVERIFY(context->lifecycle());
    // Compares addresses: the context must hand out the registered launcher itself. The check at
    // the end relies on this when it reads what that launcher has recorded.
    QCOMPARE(context->urlLauncher(), m_launcher);
    // Files and biometrics are asked for through the navigator's prompts.
    QVERIFY(context->filePanels() && context->biometrics());
    QCOMPARE(find("navigator")->property("filePanels").value<FilePanels *>(), context->filePanels());
    QCOMPARE(find("navigator")->property("biometricPrompt").value<BiometricPrompt *>(), context->biometrics());
    // The two clocks are read one after the other, so equality cannot be asked for; a minute
    // leaves room for a slow machine.
    QVERIFY(std::abs(context->now().secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(context->store() && context->session() && context->services());
    context->links()->openUrl(open->item(), context->links()->termsOfUse());
    QCOMPARE(m_launcher->opened, QList<QUrl> {QUrl(LinkAddresses::standard().termsOfUse)});
}

// The navigator deletes a closed route's items later, and the first route's
// content is swapped in place: a live pointer says nothing, the guard does.
void TestDesktopFrame::aClosedRouteIsNotOpenThoughItsItemLives()
{
    auto *navigator = find("navigator")->property("navigator").value<Navigator *>();
    QQmlComponent page(m_engine.get());
    page.setData("import QtQuick\nItem { Item { objectName: \"field\" } }", QUrl());
    NavigationHandle *open = navigator->push(&page);
    // The QPointer turns null when the item is deleted, so the check after the pop proves that the
    // item was still alive while the guard already said closed.
    const QPointer<QQuickItem> field = open->item()->findChild<QQuickItem *>(QStringLiteral("field"));
    const RouteGuard guard(field);
    QVERIFY(guard.isOpen());
    navigator->pop();
    QVERIFY(field);
    QVERIFY(!guard.isOpen());

    // The constructor's argument makes firstRoute both the QObject parent and the visual parent.
    // The unique_ptr may still delete the item early, since a QObject takes itself off its
    // parent's list.
    auto content = std::make_unique<QQuickItem>(find("firstRoute"));
    const RouteGuard first(content.get());
    navigator->push(&page);
    // Being covered by another route does not count as closed.
    QVERIFY(first.isOpen());
    navigator->popToFirst();
    // Taking the item out of the visual tree stands in for a swap of the first route's content:
    // the item lives on, but no longer belongs to the route.
    content->setParentItem(nullptr);
    QVERIFY(!first.isOpen());
    content.reset();
    // The item no longer exists here, so the guard must answer without touching it.
    QVERIFY(!first.isOpen());
}

void TestDesktopFrame::routeResultsCanBeAwaited()
{
    auto *navigator = find("navigator")->property("navigator").value<Navigator *>();
    QQmlComponent page(m_engine.get());
    page.setData("import QtQuick\nItem {}", QUrl());

    NavigationHandle *open = navigator->push(&page);
    QVERIFY(open);
    QCoro::Task<QVariant> waiting = resultOf(open);
    // The handle is the timer's context object, so the lambda does not run if the handle goes
    // first. The delay lets the wait begin before the result exists.
    QTimer::singleShot(10, open, [open] { open->close(QStringLiteral("saved")); });
    QCOMPARE(QCoro::waitFor(std::move(waiting)), QVariant(QStringLiteral("saved")));

    NavigationHandle *closed = navigator->openSheet(&page);
    // The opposite order: the route is closed before anybody asks, and the handle has to keep the
    // 7 for the later call.
    closed->close(7);
    QCOMPARE(QCoro::waitFor(resultOf(closed)), QVariant(7));

    // A navigator that goes away closes what it holds without a result.
    NavigationHandle *orphan = navigator->openDialog(&page);
    QCoro::Task<QVariant> orphaned = resultOf(orphan);
    // The wait is already under way when the navigator is destroyed. It must end with an invalid
    // QVariant; otherwise waitFor() below would not return.
    QVERIFY(endWindow(m_window));
    QCOMPARE(QCoro::waitFor(std::move(orphaned)), QVariant());
}

void TestDesktopFrame::titleBarStopsListeningWhenItGoes()
{
    QVERIFY(m_control->listenerCount() > 0);
    QVERIFY(endWindow(m_window));
    // The fake can still be asked because the registry outlives the window. A listener left behind
    // would be called for an item that is gone.
    QCOMPARE(m_control->listenerCount(), 0);
}

void TestDesktopFrame::lifecycleFollowsTheWindow()
{
    // A window of its own, since the test minimises and hides it. The lifecycle is declared after
    // the window it refers to and so is destroyed before it.
    QQuickWindow window;
    AppLifecycle lifecycle(window);
    QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
    QCOMPARE(lifecycle.state(), AppLifecycle::State::foreground);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::background);
    window.showNormal();
    QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::foreground);
    window.hide();
    QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::background);
    window.show();
    QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::foreground);
    // The four changes are minimise, restore, hide and show. The first show adds none, because the
    // state is foreground from the start.
    QCOMPARE(changes.size(), 4);
}

// Creates the application object and runs the private slots. The .moc include after it is needed
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestDesktopFrame)
#include "test_desktop_frame.moc"
