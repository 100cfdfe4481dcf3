import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: test
    name: "PromptLayer"
    when: windowShown
    width: 960
    height: 640

    // A screen with a button that asks for a confirmation, as the sign-in
    // page does, in a navigator whose prompts run on scripted services.
    Component {
        id: interfaceComponent
        Item {
            property alias navigator: navigator
            property alias rig: rig
            property int screenPresses: 0

            width: 960
            height: 640

            PromptRig { id: rig }

            AppNavigator {
                id: navigator
                anchors.fill: parent
                biometricPrompt: rig.biometricPrompt
                filePanels: rig.filePanels

                Rectangle {
                    anchors.fill: parent
                    color: Theme.pageBackground

                    MouseArea {
                        anchors.fill: parent
                        onClicked: screenPresses++
                    }

                    AppButton {
                        objectName: "signInButton"
                        x: 24
                        y: 24
                        text: "Sign in with fingerprint"
                        onClicked: rig.confirm("Sign in to Tallyn")
                    }
                }
            }
        }
    }

    Component {
        id: lockComponent
        Rectangle {
            anchors.fill: parent
            color: "#1B1F3B"
            property int unlocks: 0
            AppButton {
                objectName: "unlockButton"
                anchors.centerIn: parent
                text: "Unlock"
                onClicked: unlocks++
            }
        }
    }

    SignalSpy {
        id: promptChanges
        signalName: "changed"
    }

    function createInterface() {
        // TestCase itself is never visible: the interface goes into the window.
        const view = createTemporaryObject(interfaceComponent, test.Window.window.contentItem)
        verify(view)
        view.rig.device.setHolds(true)
        return view
    }

    function promptLayer(view) { return findChild(view, "promptLayer") }

    function pressSignIn(view) {
        const button = findChild(view, "signInButton")
        button.forceActiveFocus()
        mouseClick(button)
        return button
    }

    function test_aHeldConfirmationShowsItsReasonUntilItAnswers() {
        const view = createInterface()
        const button = pressSignIn(view)

        verify(view.rig.device.waiting)
        verify(promptLayer(view).visible)
        verify(view.navigator.prompting)
        compare(findChild(view, "promptReason").text, "Sign in to Tallyn")
        const cancel = findChild(view, "promptCancel")
        verify(cancel.visible)
        compare(cancel.text, "Cancel")
        verify(cancel.activeFocus)
        // Nothing below takes input meanwhile.
        verify(!findChild(view, "pageLayer").enabled)
        verify(!view.navigator.lockLayer.enabled)
        compare(view.rig.answers.length, 0)

        view.rig.device.release()
        tryCompare(view.rig, "answers", [true])
        verify(!promptLayer(view).visible)
        verify(!view.navigator.prompting)
        verify(findChild(view, "pageLayer").enabled)
        // The keyboard goes back where it was.
        tryVerify(() => button.activeFocus)
    }

    function test_cancelAnswersFalseAndStopsTheDevice_data() {
        return [
            { tag: "Cancel clicked", how: "click" },
            { tag: "Escape", how: "escape" },
            { tag: "Cancel from the keyboard", how: "space" },
        ]
    }

    function test_cancelAnswersFalseAndStopsTheDevice(data) {
        const view = createInterface()
        view.rig.device.setConfirms(true)
        pressSignIn(view)
        verify(promptLayer(view).visible)

        if (data.how === "click")
            mouseClick(findChild(view, "promptCancel"))
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape)
        else
            keyClick(Qt.Key_Space)

        compare(view.rig.device.cancels, 1)
        tryCompare(view.rig, "answers", [false])
        verify(!promptLayer(view).visible)
        verify(findChild(view, "pageLayer").enabled)
    }

    function test_pressesOnTheScrimNeitherCancelNorReachBelow() {
        const view = createInterface()
        pressSignIn(view)
        mouseClick(view, 100, 100)
        mouseClick(findChild(view, "signInButton"))
        compare(view.screenPresses, 0)
        compare(view.rig.device.cancels, 0)
        compare(view.rig.answers.length, 0)
        verify(promptLayer(view).visible)
        view.rig.device.release()
        tryCompare(view.rig, "answers", [true])
    }

    function test_thePromptShowsAboveTheLock() {
        const view = createInterface()
        const lock = createTemporaryObject(lockComponent, view.navigator.lockLayer)
        verify(view.navigator.locked)
        view.rig.confirm("Unlock Tallyn")

        compare(findChild(view, "promptReason").text, "Unlock Tallyn")
        verify(!view.navigator.lockLayer.enabled)
        // The lock's button lies under the card: the press reaches the prompt.
        mouseClick(findChild(view, "unlockButton"))
        compare(lock.unlocks, 0)
        mouseClick(findChild(view, "promptCancel"))
        tryCompare(view.rig, "answers", [false])
        verify(view.navigator.lockLayer.enabled)
        mouseClick(findChild(view, "unlockButton"))
        compare(lock.unlocks, 1)
    }

    function test_unavailableBiometricsShowNothing() {
        const view = createInterface()
        view.rig.setAvailable(false)
        promptChanges.clear()
        promptChanges.target = view.rig.biometricPrompt
        pressSignIn(view)
        tryCompare(view.rig, "answers", [false])
        compare(promptChanges.count, 0)
        verify(!promptLayer(view).visible)
    }

    function test_oneConfirmationAtATime() {
        const view = createInterface()
        view.rig.confirm("Unlock Tallyn")
        view.rig.confirm("Turn off the Tallyn lock")
        // The second answers false at once; the first keeps its prompt.
        tryCompare(view.rig, "answers", [false])
        compare(findChild(view, "promptReason").text, "Unlock Tallyn")
        view.rig.device.release()
        tryCompare(view.rig, "answers", [false, true])

        // Once it has answered, the next one shows.
        view.rig.confirm("Turn off the Tallyn lock")
        compare(findChild(view, "promptReason").text, "Turn off the Tallyn lock")
        keyClick(Qt.Key_Escape)
        tryCompare(view.rig, "answers", [false, true, false])
    }

    function test_anOpenFilePanelDimsTheInterfaceAndTakesItsInput() {
        const view = createInterface()
        const button = findChild(view, "signInButton")
        button.forceActiveFocus()
        view.rig.openSavePanel()

        verify(view.navigator.prompting)
        verify(promptLayer(view).visible)
        verify(!findChild(view, "promptCard").visible)
        verify(!findChild(view, "pageLayer").enabled)
        mouseClick(view, 100, 100)
        compare(view.screenPresses, 0)

        verify(view.rig.cancelPanel())
        tryCompare(view.rig, "answers", ["cancelled"])
        verify(!promptLayer(view).visible)
        verify(findChild(view, "pageLayer").enabled)
        tryVerify(() => button.activeFocus)
        mouseClick(view, 100, 100)
        compare(view.screenPresses, 1)
    }

    function test_screenshots_data() {
        return [
            { tag: "light 960x640", dark: false, width: 960, height: 640 },
            { tag: "dark 960x640", dark: true, width: 960, height: 640 },
            { tag: "light 1600x1000", dark: false, width: 1600, height: 1000 },
            { tag: "dark 1600x1000", dark: true, width: 1600, height: 1000 },
        ]
    }

    function test_screenshots(data) {
        verify(TestSupport.artifactDir.length > 0)
        Theme.mode = data.dark ? Theme.Dark : Theme.Light
        test.Window.window.width = data.width
        test.Window.window.height = data.height
        const view = createInterface()
        view.width = data.width
        view.height = data.height
        view.rig.confirm("Turn on biometric sign-in for Tallyn")
        TestSupport.advance(1000)
        const image = grabImage(view)
        compare(image.width, data.width)
        const name = "/biometric-prompt-" + (data.dark ? "dark-" : "light-") + data.width + "x" + data.height + ".png"
        image.save(TestSupport.artifactDir + name)
        view.rig.device.release()
        Theme.mode = Theme.Light
    }
}
