import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AuthPagesStill"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                LoginPage { anchors.fill: parent }
            }
        }
    }

    Component {
        id: registerComponent
        RegisterPage {}
    }

    // With reduced motion the pages show complete at once, the art standing
    // at its still phase: the pictures of every start.
    function test_screenshotsStandingStill() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000], [600, 800]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                const theme = mode === Theme.Dark ? "dark" : "light"
                const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem,
                    { width: size[0], height: size[1] })
                // The theme's colours change over a short transition.
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(rig))
                grabImage(rig).save(TestSupport.artifactDir + "/auth-still-login-" + size[0] + "x" + size[1] + "-"
                    + theme + ".png")
                rig.shell.navigator.push(registerComponent)
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(rig))
                grabImage(rig).save(TestSupport.artifactDir + "/auth-still-register-" + size[0] + "x" + size[1] + "-"
                    + theme + ".png")
                rig.visible = false
            }
        }
        Theme.mode = Theme.Light
    }
}
