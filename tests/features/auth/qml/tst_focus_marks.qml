import QtQuick
import QtTest
import Tallyn
import TallynTest

// The sign-in and registration pages walked with Tab from their start: every
// control the focus reaches, in reading order, shows a mark that stands out
// 3:1 from what lies next to it and that nothing cuts, in both themes, in the
// wide layout and, for the registration, in the narrow one.
TestCase {
    id: testCase
    name: "AuthFocusMarks"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            readonly property alias login: loginPage
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                LoginPage {
                    id: loginPage
                    anchors.fill: parent
                }
            }
        }
    }

    function cleanup() {
        Theme.mode = Theme.Light
    }

    function createShell(width, height, mode) {
        Theme.mode = mode
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem,
                                          { width: width, height: height })
        verify(rig)
        settle(rig)
        return rig
    }

    function settle(rig) {
        TestSupport.advance(2000)
        verify(TestSupport.waitForLayout(rig))
    }

    function topPage(rig) {
        if (rig.shell.navigator.depth === 0)
            return rig.login
        const pages = findChild(rig.shell, "pageLayer")
        return pages.children[pages.children.length - 1]
    }

    // Tab from a page where nothing has the focus yet, then on round the
    // whole chain: the controls reached, each with a mark that shows.
    function walkFromTheStart(page, expected, what) {
        page.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        const marks = FocusMarks.walk(page)
        const figures = marks.map(mark => mark.name + " " + mark.ratio.toFixed(2) + ":1"
            + (mark.clippedBy !== "" ? " cut by " + mark.clippedBy : ""))
        console.info(what + ": " + figures.join(", "))
        compare(marks.map(mark => mark.name), expected, what)
        const faint = figures.filter((_, i) => marks[i].ratio < 3 || marks[i].clippedBy !== "")
        verify(faint.length === 0, what + ": " + faint.join(", "))
    }

    function sizesAndThemes() {
        const rows = []
        for (const size of [[960, 640], [1600, 1000]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                rows.push({ tag: size[0] + "x" + size[1] + (mode === Theme.Dark ? " dark" : " light"),
                            width: size[0], height: size[1], mode: mode })
            }
        }
        return rows
    }

    function test_signIn_data() {
        return sizesAndThemes()
    }

    function test_signIn(data) {
        const rig = createShell(data.width, data.height, data.mode)
        walkFromTheStart(rig.login, ["emailField", "passwordField", "passwordVisibility", "forgotPassword", "signIn",
                                     "createAccount", "needHelp"], "sign-in " + data.tag)
    }

    // And in the narrow layout, where the back control stands on the band
    // across the top.
    function test_registration_data() {
        return sizesAndThemes().concat([
            { tag: "600x800 light", width: 600, height: 800, mode: Theme.Light },
            { tag: "600x800 dark", width: 600, height: 800, mode: Theme.Dark }
        ])
    }

    function test_registration(data) {
        const rig = createShell(data.width, data.height, data.mode)
        mouseClick(findChild(findChild(rig.login, "authForm"), "createAccount"))
        settle(rig)
        walkFromTheStart(topPage(rig), ["authBack", "nameField", "emailField", "passwordField", "confirmationField",
                                        "passwordVisibility", "passwordVisibility", "createAccount", "signIn",
                                        "needHelp"], "registration " + data.tag)
    }

    // The marks as the user sees them: on the links, the eye button and the
    // outlined and filled buttons.
    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                const rig = createShell(size[0], size[1], mode)
                const form = findChild(rig.login, "authForm")
                const shoot = (name) => {
                    findChild(form, name).forceActiveFocus(Qt.TabFocusReason)
                    verify(TestSupport.waitForLayout(rig))
                    grabImage(rig).save(TestSupport.artifactDir + "/focus-login-" + name + "-" + size[0] + "x"
                        + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
                }
                shoot("passwordVisibility")
                shoot("forgotPassword")
                shoot("createAccount")
                shoot("signIn")
                rig.visible = false
            }
        }
    }
}
