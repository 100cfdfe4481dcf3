import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "PageFrame"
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
                    objectName: "home"
                    title: "Home"
                }
            }
        }
    }

    // A framed page as the screens build them: a hero card in the diagonal
    // gradient, cards with the soft shadow, actions and a floating button.
    Component {
        id: framedPage
        AppPage {
            id: page
            title: "Investments & savings"
            maxContentWidth: 820
            property int rows: 4
            actions: [
                IconButton { objectName: "share"; icon: "ios_share_rounded"; tooltip: "Share" },
                IconButton { icon: "more_vert_rounded"; tooltip: "More" }
            ]
            floatingAction: Rectangle {
                objectName: "fab"
                width: fabRow.implicitWidth + 40
                height: 56
                radius: 18
                color: Theme.scheme.primary
                SoftShadow { anchors.fill: parent; z: -1; radius: 18; blur: 6; offsetY: 2; strength: 0.2 }
                Row {
                    id: fabRow
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon { name: "add_rounded"; size: 22; color: Theme.scheme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
                    AppText { text: "Add goal"; textStyle: Theme.text.labelLarge; color: Theme.scheme.onPrimary; anchors.verticalCenter: parent.verticalCenter }
                }
            }

            Column {
                objectName: "pageColumn"
                width: parent.width
                spacing: 16

                Item {
                    width: parent.width
                    height: 180
                    SoftShadow { anchors.fill: hero; radius: 24; strength: 0.18 }
                    GradientFill {
                        id: hero
                        objectName: "hero"
                        anchors.fill: parent
                        radius: 24
                        start: Theme.finance.heroStart
                        end: Theme.finance.heroEnd
                    }
                    Column {
                        anchors.centerIn: parent
                        spacing: 6
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Net invested"; color: Qt.rgba(1, 1, 1, 0.7) }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "₹1,24,500.00"; color: "white"; textStyle: Theme.text.headlineMedium }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "This year"; color: Theme.finance.gold; font.weight: 600 }
                    }
                }

                SectionHeader { width: parent.width; title: "Goals" }

                Repeater {
                    model: page.rows
                    Item {
                        width: parent ? parent.width : 0
                        height: 72
                        SoftShadow { anchors.fill: card; radius: 18; blur: 16; offsetY: 4; strength: 0.08 }
                        SurfaceCard {
                            id: card
                            anchors.fill: parent
                            padding: 0
                            ListRow {
                                width: parent.width
                                icon: "savings_rounded"
                                title: "Goal " + (index + 1)
                                subtitle: "Saved 40% of the target"
                                tappable: false
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: iconDialog
        DialogFrame {
            icon: "delete_outline_rounded"
            title: "Delete this goal?"
            AppText {
                width: parent.width
                text: "The goal and what was saved towards it go for good."
                wrapMode: Text.Wrap
            }
            actions: [
                AppButton { style: "text"; text: "Cancel" },
                AppButton { style: "text"; text: "Delete"; tint: Theme.finance.expense }
            ]
        }
    }

    Component {
        id: tallDialog
        DialogFrame {
            title: "Terms"
            Repeater {
                model: 40
                AppText { objectName: "line" + index; text: "Line " + index }
            }
            actions: AppButton { objectName: "close"; style: "text"; text: "Close" }
        }
    }

    Component {
        id: listPage
        AppPage {
            title: "Activity"
            scrolls: false
            ListView {
                objectName: "list"
                anchors.fill: parent
                model: 1000
                delegate: ListRow { width: ListView.view.width; title: "Row " + index }
            }
        }
    }

    function createShell(width, height) {
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: width, height: height })
        verify(rig)
        return rig.shell
    }

    function settle(view) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(view))
    }

    function test_theFirstRouteHasNoBackButton() {
        const view = createShell(960, 640)
        const home = findChild(view, "home")
        compare(findChild(home, "pageTitle").text, "Home")
        verify(!findChild(home, "pageBack").visible)
    }

    function test_thePageFrame() {
        const view = createShell(960, 640)
        const page = view.navigator.push(framedPage).item
        settle(view)
        verify(findChild(page, "pageBack").visible)
        compare(findChild(page, "pageTitle").x, 8 + 40 + 8)
        const actions = findChild(page, "pageActions")
        compare(actions.x + actions.width, 960 - 8)
        // The body: at most 820 wide and centred, else inside the margins.
        const content = findChild(page, "pageContent")
        compare(content.width, 820)
        compare(content.x, (960 - 820) / 2)
        // Room below the body for the floating button.
        const fab = findChild(page, "fab")
        const slot = findChild(page, "pageFloatingAction")
        compare(slot.x + slot.width, 960 - 16)
        compare(slot.y + slot.height, 640 - 16)
        const body = findChild(page, "pageBody")
        page.rows = 12
        verify(body.interactive)
        compare(body.contentHeight, 8 + content.height + 24 + 56 + 32)
        body.contentY = body.contentHeight - body.height
        verify(content.mapToItem(page, 0, content.height).y < fab.mapToItem(page, 0, 0).y)

        view.parent.width = 800
        compare(content.width, 800 - 2 * 20)
        compare(content.x, 20)
    }

    function test_aPageWhoseListScrollsItself() {
        const view = createShell(960, 640)
        const page = view.navigator.push(listPage).item
        settle(view)
        const list = findChild(page, "list")
        compare(list.height, 640 - 64 - 8)
        verify(!findChild(page, "pageBody").interactive)
        verify(list.count === 1000)
    }

    function test_aTallDialogScrollsBetweenTitleAndActions() {
        const view = createShell(960, 640)
        const handle = view.navigator.openDialog(tallDialog)
        settle(view)
        const card = findChild(handle.item, "dialogCard")
        compare(card.height, 640 - 48)
        const content = findChild(handle.item, "dialogContent")
        verify(content.interactive)
        const close = findChild(handle.item, "close")
        verify(close.mapToItem(card, 0, 0).y + close.height <= card.height - 24)
        content.contentY = content.contentHeight - content.height
        settle(view)
        const last = findChild(handle.item, "line39")
        verify(last.mapToItem(card, 0, 0).y + last.height <= close.mapToItem(card, 0, 0).y)
        closedSpy.target = handle
        mouseClick(close)
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const view = createShell(size[0], size[1])
            const page = view.navigator.push(framedPage).item
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(view)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(view).save(TestSupport.artifactDir + "/page-frame-" + name + ".png")
            }
            const dialog = view.navigator.openDialog(iconDialog)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(view)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(view).save(TestSupport.artifactDir + "/dialog-with-icon-" + name + ".png")
            }
            // The next size's shell takes the window alone.
            view.parent.visible = false
        }
        Theme.mode = Theme.Light
    }
}
