import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "Subscriptions"
    when: windowShown
    width: 960
    height: 640

    // A stand-in for the home page: the card in a scrolling column, over the
    // rig's store and the run's dismissed list, at the rig's now (15 March
    // 2025, noon UTC).
    Component {
        id: rigComponent
        ContextRig {
            id: rig
            width: testCase.width
            height: testCase.height
            now: new Date(Date.UTC(2025, 2, 15, 12, 0, 0))
            readonly property alias view: navigatorView
            readonly property alias card: subscriptionsCard
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Rectangle {
                    objectName: "homeStandIn"
                    anchors.fill: parent
                    color: Theme.pageBackground
                    Column {
                        x: 20
                        y: 20
                        width: Math.min(parent.width - 40, 560)
                        spacing: 12
                        AppText {
                            text: "Home"
                            textStyle: Theme.text.titleLarge
                        }
                        SubscriptionsCard {
                            id: subscriptionsCard
                            width: parent.width
                            now: rig.now
                        }
                        AppText {
                            objectName: "belowCard"
                            text: "Recent activity"
                            textStyle: Theme.text.titleMedium
                        }
                    }
                }
            }
        }
    }

    SubscriptionsSeed { id: seed }

    function cleanup() {
        Theme.mode = Theme.Light
        testCase.width = 960
        testCase.height = 640
    }

    function createHome(charges) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        seed.fill(rig.appContext, charges)
        settle(rig)
        return rig
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function click(rig, item, name) {
        const control = findChild(item, name)
        verify(control !== null, name)
        verify(TestSupport.waitForLayout(control))
        mouseClick(control)
        settle(rig)
    }

    function openPage(rig) {
        click(rig, rig.card, "subscriptionsSeeAll")
        tryVerify(() => pageRows(rig) !== null, 5000, "the page is open")
        settle(rig)
    }

    function pageRows(rig) {
        return findChild(rig.view, "subscriptionRows")
    }

    function row(rig, id) {
        return findChild(pageRows(rig), "subscription-" + id)
    }

    function messageBar(rig) {
        const bar = findChild(rig.view, "tallynMessageBar")
        verify(bar !== null, "the interface's message bar")
        return bar.host
    }

    function hideRow(rig, id) {
        click(rig, row(rig, id), "subscription-more-" + id)
        const entry = findChild(row(rig, id), "subscription-hide")
        verify(entry !== null)
        tryVerify(() => entry.visible, 5000, "the row's menu is open")
        verify(TestSupport.waitForLayout(entry))
        mouseClick(entry)
        // The page rebuilds on the next turn of the event loop; its total
        // then counts to the new value.
        settle(rig)
        settle(rig)
    }

    // Nothing detected: no card at all, not even its header.
    function test_emptyShowsNothing() {
        const rig = createHome(false)
        verify(!rig.card.visible)
        compare(rig.card.height, 0)
        verify(rig.card.controller.empty)
    }

    function test_cardListsTheThreeDueSoonest() {
        const rig = createHome(true)
        verify(rig.card.visible)
        compare(findChild(rig.card, "subscriptionsMonthlyLine").text, "₹3,718.00 a month")
        compare(findChild(rig.card, "subscriptionsRecurringLine").text, "5 recurring · ₹44,616.00 a year")
        compare(findChild(rig.card, "subscriptionsCardExcluded").text,
                "1 subscription(s) in other currencies are excluded until conversion is available.")
        const rows = ["INR:gym", "INR:cloud drive", "INR:stream box"].map(
                  id => findChild(rig.card, "subscriptionsCardRow-" + id))
        verify(rows.every(each => each !== null))
        verify(findChild(rig.card, "subscriptionsCardRow-USD:music") === null)
        compare(findChild(rows[0], "cardRowDue").text, "late")
        compare(findChild(rows[0], "cardRowDue").color, Theme.scheme.onSurfaceVariant)
        compare(findChild(rows[1], "cardRowDue").text, "today")
        compare(findChild(rows[1], "cardRowDue").color, Theme.finance.warning)
        compare(findChild(rows[2], "cardRowAmount").text, "₹649.00")
        compare(findChild(findChild(rig.card, "subscriptionsCardChange-INR:gym"), "cardChangeText").text,
                "Gym went down from ₹500.00 to ₹450.00")
        compare(findChild(findChild(rig.card, "subscriptionsCardChange-INR:stream box"), "cardChangeText").text,
                "Stream Box went up from ₹499.00 to ₹649.00")
    }

    // The card itself opens the page too; the page's rows carry their
    // period, due text, price change and monthly cost.
    function test_cardOpensThePage() {
        const rig = createHome(true)
        click(rig, rig.card, "subscriptionsCard")
        tryVerify(() => pageRows(rig) !== null, 5000, "the page is open")
        settle(rig)
        compare(findChild(rig.view, "pageTitle").text, "Subscriptions")
        compare(findChild(rig.view, "subscriptionsMonthly").text, "₹3,718.00")
        compare(findChild(rig.view, "subscriptionsYearly").text, "₹44,616.00")
        compare(findChild(rig.view, "subscriptionsFound").text, "5 found")
        const gym = row(rig, "INR:gym")
        compare(findChild(gym, "subscriptionDue").text, "was due Mar 14")
        compare(findChild(gym, "subscriptionPrevious").text, "₹500.00")
        compare(findChild(gym, "subscriptionPrevious").color, Theme.finance.income)
        compare(findChild(gym, "subscriptionPerMonth").text, "₹1,950.00/mo")
        const stream = row(rig, "INR:stream box")
        compare(findChild(stream, "subscriptionPrevious").color, Theme.finance.expense)
        verify(!findChild(stream, "subscriptionPerMonth").visible)
        const cloud = row(rig, "INR:cloud drive")
        compare(findChild(cloud, "subscriptionDue").text, "due today")
        compare(findChild(cloud, "subscriptionDue").color, Theme.finance.warning)
        verify(!findChild(rig.view, "subscriptionsHiddenToggle").visible)
    }

    // Shown again on the next day with no store change meanwhile, the page
    // reads its due dates from that day.
    function test_thePageShownAgainTheNextDayReadsThatDay() {
        const rig = createHome(true)
        openPage(rig)
        compare(findChild(row(rig, "INR:cloud drive"), "subscriptionDue").text, "due today")
        const page = findChild(rig.view, "subscriptionsPage")
        page.visible = false
        settle(rig)
        rig.now = new Date(Date.UTC(2025, 2, 16, 12, 0, 0))
        page.visible = true
        settle(rig)
        compare(findChild(row(rig, "INR:cloud drive"), "subscriptionDue").text, "was due Mar 15")
    }

    // "Not a subscription" hides the payee in both currencies; "Undo" in the
    // interface's bar brings it back, also after the page has closed.
    function test_hideAndUndoOutlivesThePage() {
        const rig = createHome(true)
        openPage(rig)
        hideRow(rig, "USD:music")
        tryVerify(() => row(rig, "INR:music") === null, 5000, "both Music rows have gone")
        verify(row(rig, "USD:music") === null)
        const bar = messageBar(rig)
        verify(bar.shown)
        compare(bar.message, "\u2068Music\u2069 hidden")
        compare(bar.actionLabel, "Undo")
        verify(bar.persistent)
        TestSupport.advance(30000)
        verify(bar.shown)
        compare(findChild(rig.view, "subscriptionsFound").text, "3 found")
        compare(findChild(rig.card, "subscriptionsRecurringLine").text, "3 recurring · ₹43,188.00 a year")

        click(rig, rig.view, "pageBack")
        tryVerify(() => pageRows(rig) === null, 5000, "the page has closed")
        verify(bar.shown)
        bar.triggerAction()
        settle(rig)
        tryCompare(findChild(rig.card, "subscriptionsRecurringLine"), "text", "5 recurring · ₹44,616.00 a year")
        compare(rig.appContext.dismissedSubscriptions.keys.length, 0)
    }

    // The hidden ones are listed on request; "Show again" brings one back
    // and the button goes once nothing is hidden.
    function test_hiddenListAndShowAgain() {
        const rig = createHome(true)
        openPage(rig)
        hideRow(rig, "INR:gym")
        const toggle = findChild(rig.view, "subscriptionsHiddenToggle")
        tryVerify(() => toggle.visible, 5000, "the hidden button shows")
        compare(toggle.text, "Show 1 hidden")
        verify(!findChild(rig.view, "subscriptionsHidden").visible)
        click(rig, rig.view, "subscriptionsHiddenToggle")
        compare(toggle.text, "Hide the 1 hidden")
        const hidden = findChild(rig.view, "subscriptionsHidden")
        verify(hidden.visible)
        // The hidden list lies below the fold at 960 × 640.
        const flick = findChild(rig.view, "subscriptionsPage").flickable
        flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        settle(rig)
        const gym = findChild(hidden, "hidden-INR:gym")
        compare(findChild(gym, "rowTitle").text, "Gym")
        compare(findChild(gym, "rowSubtitle").text, "₹450.00 · weekly")
        click(rig, gym, "subscriptionShowAgain")
        tryVerify(() => row(rig, "INR:gym") !== null, 5000, "Gym is back")
        verify(!toggle.visible)
        verify(!hidden.visible)
    }

    // Hiding the last one leaves the empty text and a total of 0; the card
    // goes.
    function test_hidingEveryOne() {
        const rig = createHome(true)
        openPage(rig)
        for (const id of ["INR:gym", "INR:cloud drive", "INR:stream box", "USD:music"])
            hideRow(rig, id)
        tryVerify(() => findChild(rig.view, "subscriptionsEmpty").visible, 5000, "the empty text shows")
        compare(findChild(rig.view, "subscriptionsMonthly").text, "₹0.00")
        compare(findChild(rig.view, "subscriptionsFound").text, "0 found")
        verify(!rig.card.visible)
        compare(messageBar(rig).message, "\u2068Music\u2069 hidden")
    }

    function shoot(rig, name, size) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            settle(rig)
            grabImage(rig).save(TestSupport.artifactDir + "/subscriptions-" + name + "-" + size[0] + "x" + size[1]
                                + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
        settle(rig)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            testCase.width = size[0]
            testCase.height = size[1]
            const rig = createHome(true)
            shoot(rig, "card", size)
            openPage(rig)
            shoot(rig, "page", size)
            hideRow(rig, "USD:music")
            click(rig, rig.view, "subscriptionsHiddenToggle")
            shoot(rig, "hidden", size)
            rig.destroy()
            const empty = createHome(false)
            empty.card.openPage()
            tryVerify(() => pageRows(empty) !== null, 5000, "the empty page is open")
            shoot(empty, "empty", size)
            empty.destroy()
        }
    }
}
