import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AuthPages"
    when: windowShown
    width: 1600
    height: 1000

    // The sign-in page as the gate shows it: the first route of a navigator
    // of its own, inside a run context.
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

    Component {
        id: forgotComponent
        ForgotPasswordPage {}
    }
    Component {
        id: verifyComponent
        VerifyEmailPage {}
    }

    function createShell(width, height) {
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: width, height: height })
        verify(rig)
        settle(rig)
        return rig
    }

    function settle(rig) {
        TestSupport.advance(2000)
        verify(TestSupport.waitForLayout(rig))
    }

    // The page on top of the navigator: the first route when none is pushed.
    function topPage(rig) {
        if (rig.shell.navigator.depth === 0)
            return rig.login
        const pages = findChild(rig.shell, "pageLayer")
        return pages.children[pages.children.length - 1]
    }

    // A control of a page's form, found in the layout in use.
    function control(page, name) {
        return findChild(findChild(page, "authForm"), name)
    }

    function type(page, name, text) {
        control(page, name).text = text
    }

    // Clicks where the button is laid out: a step that an answer has just
    // shown is placed on the window's next layout pass, and a click before it
    // lands on whatever stood there.
    function press(page, name) {
        const button = control(page, name)
        verify(TestSupport.waitForLayout(button))
        verify(button.visible && button.enabled, name)
        mouseClick(button)
    }

    // register → verify with the echoed code → back at the first route,
    // signed in.
    function test_registerAndVerifyWithTheEchoedCode() {
        const rig = createShell(960, 640)
        verify(rig.startServer())
        press(rig.login, "createAccount")
        settle(rig)
        compare(rig.shell.navigator.depth, 1)
        const registration = topPage(rig)
        compare(findChild(registration, "authTitle").text, "Create your account")
        type(registration, "nameField", " Ria Sen ")
        type(registration, "emailField", "ria@example.org")
        type(registration, "passwordField", "correct horse")
        type(registration, "confirmationField", "correct horse")
        const sent = Date.now()
        press(registration, "createAccount")
        tryCompare(rig.shell.navigator, "depth", 2, 10000)
        settle(rig)
        const verification = topPage(rig)
        compare(findChild(verification, "authSubtitle").text,
            "We sent a 6-digit code to ria@example.org. Enter it to confirm your address.")
        const code = control(verification, "codeField").text
        compare(code.length, 6)
        compare(control(verification, "developmentBanner").message,
            "Development build: no email is sent. Your code is " + code + " (filled in for you).")
        verify(control(verification, "developmentBanner").visible)
        // The cool-down counts real seconds (a coarse timer's, up to 5% short)
        // from the page's start, which came after the press: on a slow
        // machine some may already have gone.
        const resend = control(verification, "resend").text.match(/^Send a new code in (\d+)s$/)
        verify(resend !== null, control(verification, "resend").text)
        const left = Number(resend[1])
        verify(left <= 30 && left >= 30 - Math.floor((Date.now() - sent) / 950), "seconds left: " + left)
        verify(!control(verification, "resend").enabled)
        press(verification, "verify")
        tryVerify(function() { return rig.isSignedIn() }, 10000)
        tryCompare(rig.shell.navigator, "depth", 0)
    }

    // Enter in the password field signs in; a refusal shows the server's
    // words in place of the session notice.
    function test_theSessionNoticeAndErrors() {
        const rig = createShell(960, 640)
        verify(rig.startServer())
        verify(rig.signIn("ria@example.org", true))
        rig.expire()
        const notice = control(rig.login, "sessionNotice")
        verify(notice.visible)
        compare(notice.message, "Your session ended. Please sign in again.")
        verify(!control(rig.login, "errorBanner").visible)

        type(rig.login, "emailField", "ria@example.org")
        const password = control(rig.login, "passwordField")
        password.text = "not the password"
        password.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryVerify(function() { return control(rig.login, "errorBanner").visible }, 10000)
        compare(control(rig.login, "errorBanner").message, "Incorrect email or password.")
        verify(!notice.visible)
    }

    // Checked on submit only: nothing is sent, the fields tell what is wrong.
    function test_theFormIsCheckedOnSubmit() {
        const rig = createShell(960, 640)
        compare(control(rig.login, "emailField").errorText, "")
        press(rig.login, "signIn")
        compare(control(rig.login, "emailField").errorText, "Enter your email")
        compare(control(rig.login, "passwordField").errorText, "Enter your password")
        compare(rig.shell.navigator.depth, 0)
    }

    // Enter in the e-mail field moves on to the password field.
    function test_enterMovesOn() {
        const rig = createShell(960, 640)
        control(rig.login, "emailField").input.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(control(rig.login, "passwordField").input.activeFocus)
        compare(control(rig.login, "emailField").errorText, "")
    }

    // On the registration page Tab and Enter go from the password straight
    // to its confirmation, so what is typed next lands there; both eye
    // buttons follow, then "Create account". Shift+Tab walks back the same way.
    function test_tabRunsFromThePasswordToItsConfirmation() {
        const rig = createShell(960, 640)
        press(rig.login, "createAccount")
        settle(rig)
        const page = topPage(rig)
        const password = control(page, "passwordField")
        const confirmation = control(page, "confirmationField")
        password.input.forceActiveFocus()
        keyClick("a")
        keyClick(Qt.Key_Tab)
        keyClick("b")
        compare(password.text, "a")
        compare(confirmation.text, "b")

        const order = [confirmation.input, findChild(password, "passwordVisibility"),
                       findChild(confirmation, "passwordVisibility"), control(page, "createAccount")]
        for (let i = 1; i < order.length; ++i) {
            keyClick(Qt.Key_Tab)
            verify(order[i].activeFocus, "Tab reaches step " + i)
        }
        for (let i = order.length - 2; i >= 0; --i) {
            keyClick(Qt.Key_Backtab)
            verify(order[i].activeFocus, "Shift+Tab reaches step " + i)
        }
        keyClick(Qt.Key_Backtab)
        verify(password.input.activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(control(page, "emailField").input.activeFocus)

        password.input.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(confirmation.input.activeFocus)
    }

    // The reset page's three views, with the echoed code, and "Back to sign
    // in" at the end.
    function test_theThreeResetViews() {
        const rig = createShell(960, 640)
        verify(rig.startServer())
        verify(rig.signIn("ria@example.org", true))
        rig.expire()
        type(rig.login, "emailField", "  ria@example.org ")
        press(rig.login, "forgotPassword")
        settle(rig)
        const reset = topPage(rig)
        compare(findChild(reset, "authTitle").text, "Forgot password?")
        verify(control(reset, "emailStep").visible)
        compare(control(reset, "emailField").text, "ria@example.org")

        press(reset, "sendCode")
        tryVerify(function() { return control(reset, "resetStep").visible }, 10000)
        compare(findChild(reset, "authTitle").text, "Enter your code")
        verify(!control(reset, "emailStep").visible)
        const code = control(reset, "codeField").text
        verify(code.length >= 8)
        verify(control(reset, "developmentBanner").visible)

        press(reset, "updatePassword")
        compare(control(reset, "newPasswordField").errorText, "Use at least 8 characters")
        type(reset, "newPasswordField", "a new password")
        press(reset, "updatePassword")
        tryVerify(function() { return control(reset, "doneView").visible }, 10000)
        compare(findChild(reset, "authTitle").text, "Password updated")
        compare(control(reset, "signedOutEverywhere").message, "For your security, you were signed out of all devices.")
        press(reset, "backToSignIn")
        tryCompare(rig.shell.navigator, "depth", 0)
        verify(!rig.isSignedIn())
    }

    // "Use a different email" goes back to the first step and keeps the code.
    function test_useADifferentEmail() {
        const rig = createShell(960, 640)
        verify(rig.startServer())
        verify(rig.signIn("ria@example.org", true))
        rig.expire()
        const reset = rig.shell.navigator.push(forgotComponent, { initialEmail: "ria@example.org" }).item
        settle(rig)
        press(reset, "sendCode")
        tryVerify(function() { return control(reset, "resetStep").visible }, 10000)
        const code = control(reset, "codeField").text
        press(reset, "useDifferentEmail")
        verify(control(reset, "emailStep").visible)
        compare(control(reset, "codeField").text, code)
    }

    // Back closes the pushed page, in both layouts, and the page below is no
    // longer busy.
    function test_back_data() {
        return [
            { tag: "wide", width: 960, layout: "authWide" },
            { tag: "narrow", width: 600, layout: "authNarrow" }
        ]
    }

    function test_back(data) {
        const rig = createShell(data.width, 800)
        press(rig.login, "createAccount")
        settle(rig)
        const registration = topPage(rig)
        verify(findChild(findChild(registration, data.layout), "authBack").visible)
        mouseClick(findChild(findChild(registration, data.layout), "authBack"))
        tryCompare(rig.shell.navigator, "depth", 0)

        const verification = rig.shell.navigator.push(verifyComponent, { email: "ria@example.org", devCode: "" }).item
        settle(rig)
        verify(!control(verification, "developmentBanner").visible)
        mouseClick(findChild(findChild(verification, data.layout), "authBack"))
        tryCompare(rig.shell.navigator, "depth", 0)
    }

    // The sign-in page's art stands while another page covers it and goes
    // on from where it stood once uncovered.
    function test_theArtPausesWhileCovered() {
        const rig = createShell(960, 640)
        press(rig.login, "createAccount")
        settle(rig)
        const covered = rig.login.loopProgress
        TestSupport.advance(3000)
        compare(rig.login.loopProgress, covered)
        rig.shell.navigator.pop()
        TestSupport.advance(900)
        verify(rig.login.loopProgress > covered)
        verify(rig.login.loopProgress < covered + 0.06)
    }

    // The code field keeps digits only, at most six.
    function test_theCodeFieldFilters() {
        const rig = createShell(960, 640)
        const verification = rig.shell.navigator.push(verifyComponent, { email: "ria@example.org" }).item
        settle(rig)
        const field = control(verification, "codeField")
        field.input.forceActiveFocus()
        for (const key of "123-456")
            keyClick(key)
        compare(field.text, "123456")
        keyClick("7")
        compare(field.text, "123456")
    }

    function test_layoutsOfTheRealPage_data() {
        return [
            { tag: "899 × 719", width: 899, height: 719, wide: false, hero: 168 },
            { tag: "899 × 720", width: 899, height: 720, wide: false, hero: 214 },
            { tag: "900 × 719", width: 900, height: 719, wide: true, hero: 168 },
            { tag: "900 × 720", width: 900, height: 720, wide: true, hero: 214 }
        ]
    }

    function test_layoutsOfTheRealPage(data) {
        const rig = createShell(data.width, data.height)
        compare(rig.login.wide, data.wide)
        compare(findChild(rig.login, "authHero").height, data.hero)
        const layout = findChild(rig.login, data.wide ? "authWide" : "authNarrow")
        verify(layout.visible)
        const button = control(rig.login, "signIn")
        const place = layout.mapFromItem(button, 0, 0)
        verify(place.x >= 0 && place.x + button.width <= layout.width)
        // The back control only on pushed pages.
        verify(!findChild(layout, "authBack").visible)
    }

    function shoot(rig, name, size, theme) {
        settle(rig)
        grabImage(rig).save(TestSupport.artifactDir + "/auth-" + name + "-" + size[0] + "x" + size[1] + "-" + theme
            + ".png")
    }

    // Every page and reset view, wide and narrow, in both themes, in the
    // middle of the entrance and once it has played.
    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000], [600, 800]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                const theme = mode === Theme.Dark ? "dark" : "light"
                const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem,
                    { width: size[0], height: size[1] })
                TestSupport.advance(600)
                verify(TestSupport.waitForLayout(rig))
                grabImage(rig).save(TestSupport.artifactDir + "/auth-login-entrance-" + size[0] + "x" + size[1] + "-"
                    + theme + ".png")
                verify(rig.startServer())
                verify(rig.signIn("ria@example.org", true))
                rig.expire()
                shoot(rig, "login-session-ended", size, theme)

                press(rig.login, "createAccount")
                press(topPage(rig), "createAccount")
                shoot(rig, "register-errors", size, theme)
                rig.shell.navigator.pop()

                rig.shell.navigator.push(verifyComponent, { email: "ria@example.org", devCode: "482913" })
                shoot(rig, "verify", size, theme)
                rig.shell.navigator.pop()

                type(rig.login, "emailField", "ria@example.org")
                press(rig.login, "forgotPassword")
                const reset = topPage(rig)
                shoot(rig, "reset-email", size, theme)
                press(reset, "sendCode")
                tryVerify(function() { return control(reset, "resetStep").visible }, 10000)
                shoot(rig, "reset-code", size, theme)
                type(reset, "newPasswordField", "a new password")
                press(reset, "updatePassword")
                tryVerify(function() { return control(reset, "doneView").visible }, 10000)
                shoot(rig, "reset-done", size, theme)
                rig.visible = false
            }
        }
        Theme.mode = Theme.Light
    }
}
