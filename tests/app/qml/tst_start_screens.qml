import QtQuick
import QtTest
import Tallyn
import TallynTest

// The sign-in gate's screens on the test run context: the setting-up screen
// in each state of the first sync, and the app lock over whatever is open.
TestCase {
    id: testCase
    name: "StartScreens"
    when: windowShown
    width: 1600
    height: 1000

    // The root's navigator with the gate as its first route.
    Component {
        id: rootComponent
        ContextRig {
            id: rig
            readonly property alias view: navigatorView
            Rectangle {
                anchors.fill: parent
                color: Theme.pageBackground
            }
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                focus: true
                biometricPrompt: rig.appContext.biometrics
                filePanels: rig.appContext.filePanels
                AuthGate {
                    objectName: "gate"
                    anchors.fill: parent
                    focus: true
                    appContext: rig.appContext
                    lockLayer: navigatorView.lockLayer
                }
            }
        }
    }

    Component {
        id: loadingComponent
        ContextRig {
            property alias waitingForKeyring: loadingPage.waitingForKeyring
            LoadingPage {
                id: loadingPage
                anchors.fill: parent
            }
        }
    }

    Component {
        id: pageComponent
        Rectangle {
            color: Theme.pageBackground
            AppTextField {
                objectName: "pageField"
                x: 40
                y: 40
                width: 300
                label: "Payee"
            }
        }
    }

    Component {
        id: sheetComponent
        BottomSheet {
            title: "Choose a period"
            AppButton {
                objectName: "sheetButton"
                text: "This month"
            }
        }
    }

    Component {
        id: dialogComponent
        DialogFrame {
            id: dialog
            title: "Rename wallet"
            property int saves: 0
            AppTextField {
                objectName: "dialogField"
                width: 320
                label: "Name"
            }
            actions: AppButton {
                objectName: "dialogSave"
                text: "Save"
                onClicked: dialog.saves++
            }
        }
    }

    function createRoot(width, height) {
        const rig = createTemporaryObject(rootComponent, testCase.Window.window.contentItem,
                                          { width: width, height: height })
        verify(rig)
        return rig
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function shown(item, name) {
        const found = findChild(item, name)
        return found !== null && found.visible
    }

    function save(item, name) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            settle(item)
            const suffix = item.width + "x" + item.height + "-" + (mode === Theme.Dark ? "dark" : "light")
            grabImage(item).save(TestSupport.artifactDir + "/" + name + "-" + suffix + ".png")
        }
        Theme.mode = Theme.Light
        settle(item)
    }

    function focusIsWithin(item) {
        for (let focused = testCase.Window.window.activeFocusItem; focused !== null; focused = focused.parent) {
            if (focused === item)
                return true
        }
        return false
    }

    // Signed in on the local server with the ledger wiped here: the gate
    // shows the setting-up screen until a sync brings the wallet back.
    function settingUpRoot(width, height, name) {
        const rig = createRoot(width, height)
        verify(rig.startServer())
        verify(rig.signIn(name + "@example.com", true))
        rig.wipeLedger()
        tryVerify(() => shown(rig, "settingUp"))
        return rig
    }

    // Signed in from the secure store with the lock on, a wallet in the
    // ledger, and the lock opened once.
    function unlockedShell(width, height) {
        const rig = createRoot(width, height)
        rig.addWallet("Personal")
        rig.restoreSession(true)
        tryVerify(() => shown(rig, "appShell"))
        tryVerify(() => !rig.view.locked)
        return rig
    }

    // Away for 30 seconds and back, with the prompt held open.
    function lockAgain(rig) {
        rig.biometrics.setHolds(true)
        rig.leave()
        rig.advanceClock(30000)
        rig.comeBack()
        // The rig's own window took the activation as it showed.
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active)
        tryVerify(() => rig.view.locked)
        tryVerify(() => rig.view.prompting)
    }

    function test_settingUpShowsTheSyncAndItsFailure() {
        const rig = settingUpRoot(960, 640, "setup")
        verify(shown(rig, "settingUpProgress"))
        verify(!shown(rig, "settingUpFailed"))

        rig.setOnline(false)
        rig.syncNow()
        tryVerify(() => shown(rig, "settingUpFailed"))
        verify(!shown(rig, "settingUpProgress"))
        const error = findChild(rig, "settingUpError")
        compare(error.text, "Can’t reach the server. Check your connection.")
        compare(error.textFormat, Text.PlainText)
        verify(focusIsWithin(findChild(rig, "retryButton")))

        // Still offline: "Try again" ends in the error again.
        const retry = findChild(rig, "retryButton")
        let progressSeen = false
        const watch = findChild(rig, "settingUpProgress")
        watch.visibleChanged.connect(() => { if (watch.visible) progressSeen = true })
        // The failure that the sync's answer showed is placed on the next
        // layout pass; a click before it lands on what stood there.
        verify(TestSupport.waitForLayout(retry))
        mouseClick(retry)
        tryVerify(() => progressSeen)
        tryVerify(() => shown(rig, "settingUpFailed"))

        // Online: the progress shows for as long as the cycle runs, then the
        // wallet arrives and the shell replaces the screen.
        rig.setOnline(true)
        rig.holdAnswersTo("/sync")
        keyClick(Qt.Key_Return)
        tryVerify(() => shown(rig, "settingUpProgress"))
        wait(200)
        verify(shown(rig, "settingUpProgress"))
        rig.releaseAnswers()
        tryVerify(() => shown(rig, "appShell"))
        verify(findChild(rig, "settingUp") === null)
    }

    function test_signOutOnSettingUpLeavesUnpushedChangesBehind() {
        const rig = settingUpRoot(960, 640, "leave")
        rig.setOnline(false)
        rig.syncNow()
        tryVerify(() => shown(rig, "settingUpFailed"))
        rig.addTransaction("no-wallet")
        verify(rig.hasPendingChanges())
        verify(shown(rig, "settingUp"))

        verify(TestSupport.waitForLayout(rig))
        mouseClick(findChild(rig, "signOutButton"))
        tryVerify(() => !rig.signedIn())
        tryVerify(() => shown(rig, "loginPage"))
        compare(rig.transactionCount(), 0)
        verify(!rig.hasPendingChanges())
    }

    function test_aStartWithTheLockOnPromptsOverTheLockScreen() {
        const rig = createRoot(960, 640)
        rig.addWallet("Personal")
        rig.biometrics.setHolds(true)
        rig.restoreSession(true)
        tryVerify(() => rig.view.locked)
        const lockScreen = findChild(rig.view.lockLayer, "lockScreen")
        verify(lockScreen.visible)
        compare(findChild(lockScreen, "lockTitle").text, "Tallyn is locked")
        // The prompt follows once the lock screen is on the display.
        tryVerify(() => rig.view.prompting)
        compare(findChild(rig.view, "promptReason").text, "Unlock Tallyn")
        rig.biometrics.release()
        tryVerify(() => !rig.view.locked)
        verify(shown(rig, "appShell"))
    }

    function test_theLockCoversEveryLayerAndLeavesThemAsTheyWere() {
        const rig = unlockedShell(960, 640)
        const view = rig.view
        const gate = findChild(view, "gate")
        const page = view.navigator.push(pageComponent).item
        const sheet = view.navigator.openSheet(sheetComponent).item
        const dialog = view.navigator.openDialog(dialogComponent).item
        let undos = 0
        Toasts.showOf(gate, "Transaction deleted", { actionLabel: "Undo", onAction: () => undos++ })
        settle(rig)
        const field = findChild(dialog, "dialogField")
        mouseClick(field)
        verify(focusIsWithin(field))
        const save = findChild(dialog, "dialogSave")
        const undo = findChild(view, "toastAction")
        verify(undo.visible)

        lockAgain(rig)
        rig.biometrics.cancel()
        tryVerify(() => !view.prompting)
        const lockScreen = findChild(view.lockLayer, "lockScreen")
        tryCompare(findChild(lockScreen, "lockError"), "text", "Not unlocked. Try again.")
        verify(view.locked)

        // Nothing below the lock takes a click, a key or the focus.
        mouseClick(save)
        mouseClick(undo)
        mouseClick(findChild(sheet, "sheetButton"))
        compare(dialog.saves, 0)
        compare(undos, 0)
        for (let i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab)
            verify(focusIsWithin(lockScreen))
        }
        keyClick(Qt.Key_Escape)
        keyClick(Qt.Key_A)
        compare(field.text, "")
        compare(view.navigator.dialogCount, 1)
        compare(view.navigator.sheetCount, 1)
        compare(view.navigator.depth, 1)

        // Unlocked, all is as it was: the page, the sheet, the dialog, the
        // toast, and the keyboard in the dialog's field.
        rig.biometrics.setHolds(false)
        rig.biometrics.setConfirms(true)
        mouseClick(findChild(lockScreen, "unlockButton"))
        tryVerify(() => !view.locked)
        compare(view.navigator.depth, 1)
        compare(view.navigator.sheetCount, 1)
        compare(view.navigator.dialogCount, 1)
        verify(page.visible)
        verify(undo.visible)
        tryVerify(() => focusIsWithin(field))
        keyClick(Qt.Key_A)
        compare(field.text, "a")
        mouseClick(save)
        compare(dialog.saves, 1)
        mouseClick(undo)
        compare(undos, 1)
    }

    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const loading = createTemporaryObject(loadingComponent, testCase.Window.window.contentItem,
                                                  { width: size[0], height: size[1] })
            save(loading, "loading-page")
            verify(!shown(loading, "keyringWait"))
            loading.waitingForKeyring = true
            verify(shown(loading, "keyringWait"))
            save(loading, "loading-page-keyring")
            loading.visible = false

            const setup = settingUpRoot(size[0], size[1], "shots" + size[0])
            save(setup, "setting-up")
            setup.setOnline(false)
            setup.syncNow()
            tryVerify(() => shown(setup, "settingUpFailed"))
            save(setup, "setting-up-failed")
            setup.visible = false

            const rig = unlockedShell(size[0], size[1])
            lockAgain(rig)
            save(rig, "lock-prompt")
            rig.biometrics.cancel()
            tryVerify(() => !rig.view.prompting)
            save(rig, "lock-screen")
            rig.visible = false
        }
    }
}
