import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AuthComponents"
    when: windowShown
    width: 1600
    height: 1000

    // An account page as the sign-in gate shows it: the first route of the
    // navigator, inside the run context.
    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            readonly property alias frame: scaffold
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                AuthScaffold {
                    id: scaffold
                    anchors.fill: parent
                    title: "Welcome back"
                    subtitle: "Sign in to keep your budget in step on every device."
                    showBack: true
                    SampleForm {}
                }
            }
        }
    }

    Component {
        id: pushedScaffold
        AuthScaffold {
            title: "Create account"
            subtitle: "It takes a minute."
            showBack: true
            SampleForm {}
        }
    }

    component SampleForm: Column {
        property alias button: busyButton
        property alias error: errorBanner
        property alias info: infoBanner
        property int presses: 0
        width: parent.width
        spacing: 14

        InfoBanner {
            id: infoBanner
            objectName: "infoBanner"
            width: parent.width
            message: "We sent a code to ria@example.org. Development server: the code is 123456."
        }
        ErrorBanner {
            id: errorBanner
            objectName: "errorBanner"
            width: parent.width
            message: "Incorrect email or password"
        }
        AppTextField { width: parent.width; label: "Email"; leadingIcon: "mail_outline_rounded"; text: "ria@example.org" }
        PasswordField { width: parent.width; label: "Password"; text: "correct horse" }
        BusyButton {
            id: busyButton
            objectName: "busyButton"
            text: "Sign in"
            onPressed: parent.presses++
        }
    }

    function createShell(width, height) {
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: width, height: height })
        verify(rig)
        TestSupport.advance(2000)
        verify(TestSupport.waitForLayout(rig))
        return rig
    }

    function formOf(rig) {
        return findChild(rig.frame, "authForm").children[0]
    }

    function test_twoPanesFrom900Wide_data() {
        return [
            { tag: "899", width: 899, wide: false },
            { tag: "900", width: 900, wide: true }
        ]
    }

    function test_twoPanesFrom900Wide(data) {
        const rig = createShell(data.width, 800)
        compare(rig.frame.wide, data.wide)
        compare(findChild(rig.frame, "authWide").visible, data.wide)
        compare(findChild(rig.frame, "authNarrow").visible, !data.wide)
        // The one form sits on the card of the layout shown.
        const form = findChild(rig.frame, "authForm")
        const pane = findChild(rig.frame, data.wide ? "authWide" : "authNarrow")
        verify(pane.mapFromItem(form, 0, 0).x > 0)
        compare(formOf(rig).button.visible, true)
    }

    function test_theNarrowHeroFollowsTheWindowsHeight_data() {
        return [
            { tag: "719", height: 719, hero: 168, scale: 0.78 },
            { tag: "720", height: 720, hero: 214, scale: 1 }
        ]
    }

    function test_theNarrowHeroFollowsTheWindowsHeight(data) {
        const rig = createShell(600, data.height)
        compare(findChild(rig.frame, "authHero").height, data.hero)
        const art = findChild(rig.frame, "narrowArt")
        compare(art.scale, data.scale)
        compare(art.width, 176)
        compare(art.height, 210)
    }

    function test_theWidePaneScalesTheArt() {
        const rig = createShell(1600, 1000)
        compare(findChild(rig.frame, "wideArt").scale, 1.3)
        const title = findChild(findChild(rig.frame, "authWide"), "authTitle")
        compare(title.font.pixelSize, 38)
        // The subtitle keeps to 440; the pane leaves 40 on each side.
        const subtitle = findChild(findChild(rig.frame, "authWide"), "authSubtitle")
        compare(subtitle.width, 440)
        compare(title.width, findChild(rig.frame, "authLeftPane").width - 80)
        rig.height = 699
        compare(findChild(rig.frame, "wideArt").scale, 1.05)
        compare(title.font.pixelSize, 30)
    }

    // The entrance runs once over 1,500 ms; the loop keeps turning.
    function test_theArtsAnimations() {
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: 960, height: 640 })
        compare(rig.frame.enterProgress, 0)
        TestSupport.advance(750)
        verify(rig.frame.enterProgress > 0.4 && rig.frame.enterProgress < 0.6)
        TestSupport.advance(800)
        compare(rig.frame.enterProgress, 1)
        const loopAt = rig.frame.loopProgress
        TestSupport.advance(9000)
        verify(Math.abs(rig.frame.loopProgress - loopAt - 0.5) < 0.01)
    }

    function test_backOnTheFirstPageDoesNothing() {
        const rig = createShell(960, 640)
        const back = findChild(findChild(rig.frame, "authWide"), "authBack")
        verify(back.visible)
        mouseClick(back)
        compare(rig.shell.navigator.depth, 0)
        verify(rig.frame.visible)
    }

    function test_backOnAPushedPageClosesIt_data() {
        return [
            { tag: "wide", width: 960, layout: "authWide" },
            { tag: "narrow", width: 600, layout: "authNarrow" }
        ]
    }

    function test_backOnAPushedPageClosesIt(data) {
        const rig = createShell(data.width, 800)
        const handle = rig.shell.navigator.push(pushedScaffold)
        TestSupport.advance(2000)
        verify(TestSupport.waitForLayout(rig))
        mouseClick(findChild(findChild(handle.item, data.layout), "authBack"))
        compare(rig.shell.navigator.depth, 0)
    }

    function test_needHelpOpensTheHelpPage() {
        const rig = createShell(960, 640)
        mouseClick(findChild(findChild(rig.frame, "authWide"), "needHelp"))
        compare(rig.shell.navigator.depth, 1)
        TestSupport.advance(400)
        const pages = findChild(rig.shell, "pageLayer")
        const title = findChild(pages.children[pages.children.length - 1], "pageTitle")
        compare(title.text, "Help & support")
    }

    // While busy the button ignores presses and shows the ring; the label
    // returns when busy ends.
    function test_busyButtonWhileBusy() {
        const rig = createShell(960, 640)
        const form = formOf(rig)
        const button = form.button
        compare(button.height, 52)
        compare(button.width, form.width)
        compare(findChild(button, "buttonLabel").font.pixelSize, 16)
        compare(findChild(button, "buttonLabel").font.weight, Font.Bold)
        button.busy = true
        verify(!button.enabled)
        const ring = findChild(button, "buttonSpinner")
        verify(ring.visible)
        compare(ring.width, 22)
        compare(ring.color, Qt.color("white"))
        compare(findChild(button, "buttonLabel").parent.opacity, 0)
        mouseClick(button)
        compare(form.presses, 0)
        button.busy = false
        verify(!ring.visible)
        compare(findChild(button, "buttonLabel").parent.opacity, 1)
        mouseClick(button)
        compare(form.presses, 1)
    }

    function test_bannersTintTheirBoxesAndWrap() {
        const rig = createShell(960, 640)
        const form = formOf(rig)
        const expense = Theme.finance.expense
        const errorBox = findChild(form.error, "bannerBox")
        compare(errorBox.radius, 12)
        fuzzyCompare(errorBox.color.a, 0.10, 0.01)
        compare(errorBox.color.r, expense.r)
        fuzzyCompare(errorBox.border.color.a, 0.35, 0.01)
        compare(form.error.height, errorBox.height + 14)
        compare(findChild(form.error, "bannerIcon").color, expense)

        const infoBox = findChild(form.info, "bannerBox")
        compare(infoBox.border.width, 0)
        fuzzyCompare(infoBox.color.a, 0.10, 0.01)
        compare(findChild(form.info, "bannerIcon").color, Theme.scheme.primary)
        verify(findChild(form.info, "bannerMessage").lineCount > 1)
        compare(findChild(form.info, "bannerMessage").textFormat, Text.PlainText)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000], [600, 800]]) {
            const rig = createShell(size[0], size[1])
            formOf(rig).button.busy = size[0] === 600
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(rig))
                grabImage(rig).save(TestSupport.artifactDir + "/auth-scaffold-" + size[0] + "x" + size[1] + "-"
                    + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }
}
