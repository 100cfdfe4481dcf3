import QtQuick
import QtTest
import Tallyn
import TallynTest
import TallynSettingsTest

TestCase {
    id: testCase
    name: "SettingsPage"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: rigComponent
        SettingsRig {
            readonly property alias view: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Item {
                    objectName: "firstPage"
                    anchors.fill: parent
                }
            }
        }
    }

    readonly property string failedLockText: "Biometric confirmation did not work. The lock stays off."

    // The window's toasts outlive a test: the one still shown leaves, on the
    // animation clock, before the next test.
    function cleanup() {
        Toasts.hostOf(testCase.Window.window.contentItem).hide()
        TestSupport.advance(2000)
    }

    function createRig(width, height) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem,
            { width: width, height: height })
        verify(TestSupport.waitForLayout(rig))
        return rig
    }

    function openSettings(rig) {
        const page = Controls.push(findChild(rig.view, "firstPage"), settingsComponent).item
        settle(rig)
        return page
    }

    Component {
        id: settingsComponent
        SettingsPage {}
    }

    // Scrolls the page until the control is in view (a window of 960 × 640
    // shows only the top of the page) and clicks it.
    function clickOn(page, name) {
        const control = findChild(page, name)
        verify(control !== null, name)
        const flick = page.flickable
        const top = control.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - 80, flick.contentHeight - flick.height))
        verify(TestSupport.waitForLayout(page))
        mouseClick(control)
    }

    function settle(rig) {
        TestSupport.advance(500)
        verify(TestSupport.waitForLayout(rig))
    }

    // Lets the account calls under way end: they run on the event loop.
    function waitFor(condition, what) {
        tryVerify(condition, 15000, what)
    }

    function signedInRig(width, height, email) {
        const rig = createRig(width, height)
        verify(rig.signIn(email))
        return rig
    }

    function dialogs(rig) {
        return findChild(rig.view, "dialogLayer")
    }

    function toasts(rig) {
        return Toasts.hostOf(rig)
    }

    function test_columnsFollowTheWidth_data() {
        return [
            { tag: "1099", width: 1099, two: false, content: 640 },
            { tag: "1100", width: 1100, two: true, content: 1060 },
            { tag: "1600", width: 1600, two: true, content: 1240 },
            { tag: "960", width: 960, two: false, content: 640 }
        ]
    }

    function test_columnsFollowTheWidth(data) {
        const rig = createRig(data.width, 800)
        const page = openSettings(rig)
        compare(page.controller.twoColumns, data.two)
        compare(findChild(page, "pageContent").width, data.content)
        const left = findChild(page, "leftGroup")
        const right = findChild(page, "rightGroup")
        if (data.two) {
            compare(right.y, 0)
            compare(right.x, left.width + 24)
            compare(left.width, right.width)
        } else {
            compare(right.x, 0)
            compare(right.y, left.height + 16)
            compare(left.width, data.content)
        }
    }

    function test_signedOutTheProfileIsEmpty() {
        const rig = createRig(960, 640)
        const page = openSettings(rig)
        compare(findChild(page, "profileName").text, "")
        compare(findChild(page, "profileEmail").text, "")
        compare(findChild(findChild(page, "profileAvatar"), "avatarPicture").initial, "?")
        compare(findChild(page, "syncDetail").text, "Waiting for the first sync.")
        compare(findChild(findChild(page, "walletRows"), "walletDisc"), null)
    }

    // Not even for a moment while the device is asked.
    function test_withoutBiometricsTheSecurityCardBeginsWithChangePassword() {
        const rig = createRig(960, 640)
        rig.setBiometricsAvailable(false)
        const page = openSettings(rig)
        const tile = findChild(page, "biometricTile")
        verify(!tile.visible)
        wait(50)
        verify(!tile.visible)
        verify(findChild(page, "changePassword").visible)
    }

    function test_signedInTheCardsShowTheAccount() {
        const rig = signedInRig(1600, 1000, "cards@example.org")
        rig.addExpense()
        rig.addForeignWallet()
        const page = openSettings(rig)
        compare(findChild(page, "profileName").text, "Ria")
        compare(findChild(page, "profileEmail").text, "cards@example.org")
        compare(findChild(findChild(page, "profileAvatar"), "avatarPicture").initial, "R")
        compare(findChild(page, "syncTitle").text, "Synced to your account")
        compare(findChild(page, "syncDetail").text, "Last synced 12:00 PM")

        const personal = findChild(page, "walletRow-0")
        compare(personal.title, "Personal")
        compare(personal.subtitle, "INR \u00B7 1 transactions")
        compare(findChild(personal, "walletSymbol").text, "\u20B9")
        verify(findChild(personal, "activeChip").visible)
        const zurich = findChild(page, "walletRow-1")
        compare(zurich.title, "Zurich")
        compare(zurich.subtitle, "CHF \u00B7 0 transactions")
        compare(findChild(zurich, "walletSymbol").text, "\u00A4")
        verify(!findChild(zurich, "activeChip").visible)
        // The colour number -3 is the palette's sixth colour.
        compare(String(findChild(zurich, "walletDisc").color), "#6d28d9")

        tryVerify(() => findChild(page, "biometricTile").visible)
        compare(findChild(page, "biometricSwitch").title, "Biometric sign-in")
        compare(findChild(page, "lockSwitch").title, "Lock Tallyn")
    }

    function test_syncNowWaitsWhileASyncRuns() {
        const rig = signedInRig(960, 640, "sync@example.org")
        const page = openSettings(rig)
        rig.holdAnswersTo("/sync")
        const button = findChild(page, "syncNow")
        mouseClick(button)
        compare(findChild(page, "syncTitle").text, "Syncing\u2026")
        compare(findChild(page, "syncDetail").text, "Last synced 12:00 PM")
        verify(!button.enabled)
        waitFor(() => rig.heldAnswers() > 0)
        rig.releaseAnswers()
        tryCompare(findChild(page, "syncTitle"), "text", "Synced to your account", 10000)
        verify(button.enabled)
    }

    function test_themeSegments() {
        const rig = createRig(960, 640)
        const page = openSettings(rig)
        clickOn(page, "themeMode-dark")
        compare(rig.themeMode(), "dark")
        compare(page.controller.themeMode, "dark")
        clickOn(page, "themeMode-system")
        compare(rig.themeMode(), "system")
        Theme.mode = Theme.Light
    }

    function test_renaming() {
        const rig = signedInRig(960, 640, "rename@example.org")
        const page = openSettings(rig)
        clickOn(page, "editName")
        settle(rig)
        compare(rig.view.navigator.dialogCount, 1)
        const field = findChild(dialogs(rig), "nameField")
        compare(field.text, "Ria")
        verify(field.input.activeFocus)

        // Only spaces: the field says why and nothing closes.
        field.text = "   "
        mouseClick(findChild(dialogs(rig), "nameSave"))
        compare(field.errorText, "Enter your name")
        compare(rig.view.navigator.dialogCount, 1)

        field.text = "  Ria Rao  "
        keyClick(Qt.Key_Return)
        settle(rig)
        compare(rig.view.navigator.dialogCount, 0)
        tryCompare(findChild(page, "profileName"), "text", "Ria Rao", 10000)
        compare(rig.displayName(), "Ria Rao")
    }

    function test_theAvatarOpensThePhotoSheet_data() {
        return [
            { tag: "click", key: 0 },
            { tag: "return", key: Qt.Key_Return },
            { tag: "space", key: Qt.Key_Space }
        ]
    }

    function test_theAvatarOpensThePhotoSheet(data) {
        const rig = signedInRig(960, 640, "photo@example.org")
        const page = openSettings(rig)
        const avatar = findChild(page, "profileAvatar")
        if (data.key === 0) {
            mouseClick(avatar)
        } else {
            avatar.forceActiveFocus()
            keyClick(data.key)
        }
        settle(rig)
        const sheets = findChild(rig.view, "sheetLayer")
        verify(findChild(sheets, "chooseAvatar").visible)
        verify(!findChild(sheets, "removePhoto").visible)
    }

    function test_cancellingTheNameDialogCallsNothing() {
        const rig = signedInRig(960, 640, "cancel@example.org")
        const page = openSettings(rig)
        rig.setOnline(false)
        clickOn(page, "editName")
        settle(rig)
        findChild(dialogs(rig), "nameField").text = "Someone Else"
        mouseClick(findChild(dialogs(rig), "nameCancel"))
        settle(rig)
        compare(rig.view.navigator.dialogCount, 0)
        wait(100)
        compare(rig.displayName(), "Ria")
        verify(!toasts(rig).shown)
    }

    function test_renamingOfflineShowsTheErrorToast() {
        const rig = signedInRig(960, 640, "offline-name@example.org")
        const page = openSettings(rig)
        rig.setOnline(false)
        clickOn(page, "editName")
        settle(rig)
        findChild(dialogs(rig), "nameField").text = "Sam"
        mouseClick(findChild(dialogs(rig), "nameSave"))
        waitFor(() => toasts(rig).shown, "the error toast")
        compare(toasts(rig).kind, "error")
        compare(toasts(rig).message, "Can\u2019t reach the server. Check your connection.")
        compare(rig.displayName(), "Ria")
    }

    // Offline with a change the server has not received: the dialog asks;
    // dismissing it keeps the session.
    function test_offlineSignOutDismissed() {
        const rig = signedInRig(960, 640, "dismissed@example.org")
        const page = openSettings(rig)
        rig.addExpense()
        rig.setOnline(false)
        clickOn(page, "signOut")
        waitFor(() => rig.view.navigator.dialogCount === 1, "the unsynced changes dialog")
        compare(findChild(dialogs(rig), "dialogTitle").text, "Unsynced changes")
        keyClick(Qt.Key_Escape)
        waitFor(() => toasts(rig).shown, "the warning toast")
        compare(toasts(rig).kind, "warning")
        compare(toasts(rig).message, "Still signed in. Try again when you\u2019re online.")
        verify(rig.signedIn())
        compare(rig.transactionCount(), 1)
        compare(rig.view.navigator.depth, 1)
        verify(!page.controller.signingOut)
    }

    function test_offlineSignOutStayingSignedIn() {
        const rig = signedInRig(960, 640, "stay@example.org")
        const page = openSettings(rig)
        rig.addExpense()
        rig.setOnline(false)
        clickOn(page, "signOut")
        waitFor(() => rig.view.navigator.dialogCount === 1, "the unsynced changes dialog")
        verify(TestSupport.waitForLayout(rig))
        mouseClick(findChild(dialogs(rig), "staySignedIn"))
        waitFor(() => toasts(rig).shown, "the warning toast")
        compare(toasts(rig).message, "Still signed in. Try again when you\u2019re online.")
        verify(rig.signedIn())
    }

    function test_offlineSignOutForced() {
        const rig = signedInRig(960, 640, "forced@example.org")
        const page = openSettings(rig)
        rig.addExpense()
        rig.setOnline(false)
        clickOn(page, "signOut")
        waitFor(() => rig.view.navigator.dialogCount === 1, "the unsynced changes dialog")
        verify(TestSupport.waitForLayout(rig))
        mouseClick(findChild(dialogs(rig), "signOutAnyway"))
        waitFor(() => !rig.signedIn(), "the sign-out")
        waitFor(() => rig.view.navigator.depth === 0 && rig.view.navigator.dialogCount === 0, "the first route")
        compare(rig.transactionCount(), 0)
        compare(rig.walletCount(), 0)
    }

    // A second "Sign out" while the first waits for its sync does nothing.
    function test_aSecondSignOutWhileOneRunsDoesNothing() {
        const rig = signedInRig(960, 640, "twice@example.org")
        const page = openSettings(rig)
        rig.holdAnswersTo("/sync")
        clickOn(page, "signOut")
        verify(page.controller.signingOut)
        waitFor(() => rig.heldAnswers() === 1, "the held sync")
        clickOn(page, "signOut")
        wait(100)
        compare(rig.heldAnswers(), 1)
        rig.releaseAnswers()
        waitFor(() => !rig.signedIn(), "the sign-out")
        waitFor(() => rig.view.navigator.depth === 0, "the first route")
    }

    // The session ends under the page: the page goes with its dialog.
    function test_aSessionThatEndsClosesSettings() {
        const rig = signedInRig(960, 640, "expired@example.org")
        const page = openSettings(rig)
        clickOn(page, "changePassword")
        settle(rig)
        compare(rig.view.navigator.dialogCount, 1)
        rig.expire()
        settle(rig)
        compare(rig.view.navigator.dialogCount, 0)
        compare(rig.view.navigator.depth, 0)
    }

    function test_passwordDialog() {
        const rig = signedInRig(960, 640, "password@example.org")
        const page = openSettings(rig)
        clickOn(page, "changePassword")
        settle(rig)
        const layer = dialogs(rig)
        const current = findChild(layer, "currentPassword")
        const fresh = findChild(layer, "newPassword")
        verify(current.input.activeFocus)
        // Tab goes from the current password to the new one.
        keyClick(Qt.Key_Tab)
        verify(fresh.input.activeFocus)

        // Seven characters: the message under the field, nothing called.
        current.text = "whatever"
        fresh.text = "1234567"
        mouseClick(findChild(layer, "passwordUpdate"))
        compare(fresh.errorText, "Use at least 8 characters")
        compare(current.errorText, "")
        verify(rig.signedIn())

        // A wrong current password: the server's message in the banner, the
        // fields as typed.
        current.text = "wrong horse"
        fresh.text = "12345678"
        mouseClick(findChild(layer, "passwordUpdate"))
        waitFor(() => findChild(layer, "passwordBanner").visible, "the banner")
        verify(findChild(layer, "passwordBanner").message.length > 0)
        compare(current.text, "wrong horse")
        compare(fresh.text, "12345678")
        compare(fresh.errorText, "")
        verify(rig.signedIn())

        // While the change runs the dialog holds: Escape, the scrim and the
        // buttons do nothing, and Enter does not submit again.
        current.text = "correct horse"
        rig.holdAnswersTo("/me/password")
        // The banner above the fields moved the buttons down.
        verify(TestSupport.waitForLayout(rig))
        mouseClick(findChild(layer, "passwordUpdate"))
        verify(!findChild(layer, "passwordCancel").enabled)
        verify(!findChild(layer, "passwordUpdate").enabled)
        compare(findChild(findChild(layer, "passwordUpdate"), "buttonLabel").text, "Update")
        verify(!findChild(layer, "passwordBanner").visible)
        waitFor(() => rig.heldAnswers() === 1, "the held change")
        keyClick(Qt.Key_Escape)
        mouseClick(rig, 5, 600)
        fresh.input.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(rig.view.navigator.dialogCount, 1)
        rig.releaseAnswers()
        waitFor(() => !rig.signedIn(), "the sign-out")
        waitFor(() => rig.view.navigator.depth === 0 && rig.view.navigator.dialogCount === 0, "the first route")
    }

    function test_biometricDialog() {
        const rig = signedInRig(960, 640, "fingers@example.org")
        const page = openSettings(rig)
        tryVerify(() => findChild(page, "biometricTile").visible)
        clickOn(page, "biometricSwitch")
        settle(rig)
        compare(rig.view.navigator.dialogCount, 1)
        const layer = dialogs(rig)

        mouseClick(findChild(layer, "biometricTurnOn"))
        compare(findChild(layer, "biometricBanner").message, "Enter your password")
        verify(findChild(layer, "biometricBanner").visible)
        compare(rig.biometricPrompts(), [])

        // The prompt holds its answer: the dialog is busy meanwhile.
        rig.biometrics.setHolds(true)
        findChild(layer, "biometricPassword").text = "correct horse"
        mouseClick(findChild(layer, "biometricTurnOn"))
        waitFor(() => rig.biometrics.waiting, "the prompt")
        verify(!findChild(layer, "biometricCancel").enabled)
        verify(!findChild(layer, "biometricBanner").visible)
        rig.biometrics.release()
        waitFor(() => rig.view.navigator.dialogCount === 0, "the dialog to close")
        tryVerify(() => findChild(page, "biometricSwitch").checked)

        // Turning it off needs no dialog.
        clickOn(page, "biometricSwitch")
        tryVerify(() => !findChild(page, "biometricSwitch").checked)
        compare(rig.view.navigator.dialogCount, 0)
    }

    function test_aRefusedLockShowsTheMessageBar() {
        const rig = signedInRig(960, 640, "lock@example.org")
        const page = openSettings(rig)
        tryVerify(() => findChild(page, "biometricTile").visible)
        rig.biometrics.setConfirms(false)
        clickOn(page, "lockSwitch")
        const bar = findChild(page, "settingsMessageBar")
        waitFor(() => bar.host.shown, "the message bar")
        compare(bar.host.message, failedLockText)
        verify(!findChild(page, "lockSwitch").checked)
        verify(!toasts(rig).shown)

        rig.biometrics.setConfirms(true)
        clickOn(page, "lockSwitch")
        tryVerify(() => findChild(page, "lockSwitch").checked)
    }

    function test_deleteDialog() {
        const rig = signedInRig(960, 640, "delete@example.org")
        const page = openSettings(rig)
        clickOn(page, "deleteAccount")
        settle(rig)
        const layer = dialogs(rig)
        compare(findChild(layer, "dialogTitle").text, "Delete your account?")
        verify(findChild(layer, "dialogIcon").visible)
        compare(findChild(layer, "dialogIcon").size, 36)

        keyClick(Qt.Key_Return)
        compare(findChild(layer, "deletePassword").errorText, "Enter your password")

        rig.holdAnswersTo("/me")
        findChild(layer, "deletePassword").text = "correct horse"
        keyClick(Qt.Key_Return)
        const button = findChild(layer, "deleteForever")
        verify(button.busy)
        verify(findChild(button, "buttonSpinner").visible)
        compare(findChild(button, "buttonSpinner").width, 18)
        verify(!findChild(layer, "deleteCancel").enabled)
        waitFor(() => rig.heldAnswers() === 1, "the held deletion")
        keyClick(Qt.Key_Escape)
        compare(rig.view.navigator.dialogCount, 1)
        rig.releaseAnswers()
        waitFor(() => !rig.signedIn(), "the sign-out")
        waitFor(() => rig.view.navigator.depth === 0 && rig.view.navigator.dialogCount === 0, "the first route")
        compare(rig.walletCount(), 0)
    }

    function test_helpAndAboutOpenTheirPages() {
        const rig = createRig(960, 640)
        const page = openSettings(rig)
        clickOn(page, "helpRow")
        settle(rig)
        compare(rig.view.navigator.depth, 2)
        rig.view.navigator.pop()
        settle(rig)
        clickOn(page, "aboutRow")
        settle(rig)
        compare(rig.view.navigator.depth, 2)
        rig.view.navigator.pop()
        settle(rig)
        compare(rig.view.navigator.depth, 1)
    }

    // The sync card's question mark opens the sync topic in a sheet; "More
    // help" there closes it and puts the help page over the settings.
    function test_theSyncHelpButtonOpensItsTopic() {
        const rig = createRig(960, 640)
        const page = openSettings(rig)
        const navigator = rig.view.navigator
        compare(findChild(page, "syncHelp").tooltip, "About sync and offline use")
        clickOn(page, "syncHelp")
        settle(rig)
        compare(navigator.sheetCount, 1)
        compare(navigator.depth, 1)
        const sheets = findChild(rig.view, "sheetLayer")
        compare(findChild(sheets, "helpTopicTitle").text, "Sync and offline use")
        mouseClick(findChild(sheets, "moreHelp"))
        settle(rig)
        compare(navigator.sheetCount, 0)
        compare(navigator.depth, 2)
        navigator.pop()
        settle(rig)
        compare(navigator.depth, 1)
        verify(page.visible)
    }

    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        const rig = signedInRig(1600, 1000, "shots@example.org")
        rig.addExpense()
        rig.addForeignWallet()
        const page = openSettings(rig)
        tryVerify(() => findChild(page, "biometricTile").visible)
        const save = (name) => {
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(rig))
                grabImage(rig).save(TestSupport.artifactDir + "/" + name + "-"
                    + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
        }
        save("settings-1600")
        page.flickable.contentY = page.flickable.contentHeight - page.flickable.height
        save("settings-1600-end")
        page.flickable.contentY = 0
        rig.width = 960
        rig.height = 640
        settle(rig)
        save("settings-960")
        page.flickable.contentY = 700
        save("settings-960-security")
        page.flickable.contentY = 0

        clickOn(page, "changePassword")
        settle(rig)
        findChild(dialogs(rig), "newPassword").text = "short"
        mouseClick(findChild(dialogs(rig), "passwordUpdate"))
        save("dialog-password")
        rig.view.navigator.dismissTopDialog()
        settle(rig)

        clickOn(page, "deleteAccount")
        settle(rig)
        save("dialog-delete")
        rig.view.navigator.dismissTopDialog()
        settle(rig)

        clickOn(page, "editName")
        settle(rig)
        save("dialog-name")
        rig.view.navigator.dismissTopDialog()
        settle(rig)

        clickOn(page, "biometricSwitch")
        settle(rig)
        mouseClick(findChild(dialogs(rig), "biometricTurnOn"))
        save("dialog-biometric")
        rig.view.navigator.dismissTopDialog()
        Theme.mode = Theme.Light
    }
}
