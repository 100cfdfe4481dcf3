import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "Help"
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
                AppPage {
                    anchors.fill: parent
                    objectName: "home"
                    title: "Home"
                }
            }
        }
    }
    // A settings page as the settings screen holds its sync card: a heading
    // with the help button beside it.
    Component {
        id: settingsComponent
        AppPage {
            title: "Account & settings"
            SectionHeader {
                width: parent.width
                title: "Sync"
                trailing: HelpIconButton {
                    objectName: "syncHelp"
                    topic: "sync"
                }
            }
        }
    }

    function createShell(width, height) {
        Theme.mode = Theme.Light
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: width, height: height })
        verify(rig)
        return rig
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function openHelpPage(rig) {
        const handle = Help.openPage(findChild(rig, "home"))
        verify(handle)
        settle(rig)
        return handle.item
    }

    function faqRows(page) {
        const rows = []
        const all = findChild(page, "helpContent")
        collect(all, rows)
        return rows
    }

    function collect(item, rows) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === "faq")
                rows.push(child)
            else
                collect(child, rows)
        }
    }

    function test_thePageListsTheQuestionsCollapsed() {
        const rig = createShell(960, 640)
        const page = openHelpPage(rig)
        compare(findChild(page, "pageTitle").text, "Help & support")
        const rows = faqRows(page)
        compare(rows.length, 14)
        const firsts = [0, 3, 7, 10]
        for (let i = 0; i < rows.length; ++i) {
            verify(!rows[i].expanded)
            compare(rows[i].icon !== "", firsts.indexOf(i) >= 0, rows[i].title)
            // Rows without the icon keep its room.
            compare(rows[i].textLeft, 64)
        }
        compare(rows[0].title, "How do I add a transaction?")
        compare(rows[0].icon, Help.faqSections[0].icon)
        compare(rows[13].title, "Who can see my data?")
        compare(findChild(page, "pageContent").width, 680)
        compare(findChild(page, "helpVersion").text,
                "When you write to us, include the version: Tallyn 0.1.0 (production).")
    }

    function test_eachQuestionOpensOnItsOwn() {
        const rig = createShell(960, 640)
        const page = openHelpPage(rig)
        const rows = faqRows(page)
        mouseClick(findChild(rows[5], "expandableHeader"))
        settle(rig)
        verify(rows[5].expanded)
        for (let i = 0; i < rows.length; ++i)
            compare(rows[i].expanded, i === 5)
        const answer = findChild(rows[5], "faqAnswer")
        verify(answer.visible)
        compare(answer.text, "Yes. Tap the wallet under Wallets in Settings and choose another currency. Enter an exchange rate to convert its amounts, or leave 1 to keep the numbers and only change the currency.")
        compare(answer.textFormat, Text.PlainText)
        verify(rows[5].height > findChild(rows[5], "expandableHeader").height + answer.height)

        mouseClick(findChild(rows[1], "expandableHeader"))
        settle(rig)
        verify(rows[1].expanded && rows[5].expanded)
        mouseClick(findChild(rows[5], "expandableHeader"))
        settle(rig)
        verify(rows[1].expanded && !rows[5].expanded)
    }

    function test_theContactRowsCopyAndOpen() {
        const rig = createShell(960, 640)
        const page = openHelpPage(rig)
        const links = rig.appContext.links
        const body = findChild(page, "pageBody")
        body.contentY = body.contentHeight - body.height
        settle(rig)
        const email = findChild(page, "helpEmail")
        compare(email.title, links.supportEmail)
        compare(email.subtitle, "Email us. Tap to copy the address.")
        compare(findChild(page, "helpWebsite").title, "quendolabs.com")
        mouseClick(email)
        compare(Toasts.hostOf(page).message, "Email address copied")
        mouseClick(findChild(page, "helpWebsite"))
        mouseClick(findChild(page, "helpPrivacy"))
        compare(rig.openedUrls, [links.website, links.privacyPolicy])
    }

    function test_theHelpButtonNamesItsTopic() {
        const rig = createShell(960, 640)
        const settings = rig.shell.navigator.push(settingsComponent).item
        settle(rig)
        const button = findChild(settings, "syncHelp")
        compare(button.tooltip, "About sync and offline use")
        compare(button.iconSize, 20)
        compare(button.iconColor, Theme.scheme.onSurfaceVariant)
        compare(Help.topicTooltip("wallets"), "About wallets")
        compare(Help.topicTooltip("budgets"), "About budgets")
    }

    // "More help" from a sheet over the settings page: the sheet closes and
    // the help page lies on the settings page; back returns there.
    function test_moreHelpPushesTheHelpPageOverTheCaller() {
        const rig = createShell(960, 640)
        const navigator = rig.shell.navigator
        const settings = navigator.push(settingsComponent).item
        settle(rig)
        mouseClick(findChild(settings, "syncHelp"))
        settle(rig)
        compare(navigator.sheetCount, 1)
        const sheetLayer = findChild(rig, "sheetLayer")
        compare(findChild(sheetLayer, "helpTopicTitle").text, "Sync and offline use")
        const body = findChild(sheetLayer, "helpTopicBody")
        compare(body.text, Help.topicBody("sync"))
        verify(body.text.indexOf("\n\n") > 0)
        compare(body.lineFactor, 1.45)

        mouseClick(findChild(sheetLayer, "moreHelp"))
        settle(rig)
        compare(navigator.sheetCount, 0)
        compare(navigator.depth, 2)
        const pages = findChild(rig, "pageLayer")
        const top = pages.children[pages.children.length - 1]
        compare(findChild(top, "pageTitle").text, "Help & support")
        mouseClick(findChild(top, "pageBack"))
        settle(rig)
        compare(navigator.depth, 1)
        verify(settings.visible)
    }

    function test_escapeClosesTheTopicSheet() {
        const rig = createShell(960, 640)
        const navigator = rig.shell.navigator
        const settings = navigator.push(settingsComponent).item
        settle(rig)
        findChild(settings, "syncHelp").forceActiveFocus()
        keyClick(Qt.Key_Space)
        settle(rig)
        compare(navigator.sheetCount, 1)
        keyClick(Qt.Key_Escape)
        settle(rig)
        compare(navigator.sheetCount, 0)
        compare(navigator.depth, 1)
    }

    function test_anUnknownTopicOpensNothing() {
        const rig = createShell(960, 640)
        Help.showSheet(findChild(rig, "home"), "goals")
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 0)
        compare(Help.topicTitle("goals"), "")
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = createShell(size[0], size[1])
            const page = openHelpPage(rig)
            const rows = faqRows(page)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/help-" + name + ".png")
            }
            rows[4].expanded = true
            rows[10].expanded = true
            const body = findChild(page, "pageBody")
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                body.contentY = Math.max(0, body.contentHeight - body.height)
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/help-open-" + name + ".png")
            }
            Help.showSheet(page, "wallets")
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/help-sheet-" + name + ".png")
            }
            rig.shell.navigator.dismissTopSheet()
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }
}
