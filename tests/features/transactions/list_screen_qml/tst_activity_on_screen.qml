import QtQuick
import QtTest
import Tallyn
import TallynTest
import TallynTransactionsTest

// Activity in the shell as the screen shows it, under the software renderer
// and under OpenGL. The run context's clock stands at Friday 7 March 2025,
// noon, Berlin.
TestCase {
    id: testCase
    name: "ActivityOnScreen"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: rigComponent
        ContextRig {
            readonly property alias shell: shell
            AppNavigator {
                anchors.fill: parent
                AppShell {
                    id: shell
                    anchors.fill: parent
                }
            }
        }
    }

    function settle(rig) {
        TestSupport.advance(600)
        verify(TestSupport.waitForLayout(rig))
        waitForRendering(rig)
    }

    // The shell over a ledger longer than the page, Activity just opened;
    // the payees are "Shop 0", "Shop 1", ... or taken in turn from `payees`.
    function openActivity(width, height, payees) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem, { width: width, height: height })
        LedgerRig.addWallet(rig.appContext.store, "Cash", "INR")
        for (let i = 0; i < 40; ++i)
            LedgerRig.add(rig.appContext.store, { payee: (payees ? payees[i % payees.length] : "Shop") + " " + i,
                          amount: 1000 + i, when: "2025-03-0" + (1 + i % 7) + "T" + (10 + i % 9) + ":00" })
        settle(rig)
        rig.shell.controller.goTo(1)
        // The pointer rests off the rows, which it would tint.
        mouseMove(rig, 2, 2)
        settle(rig)
        return rig
    }

    function test_opensWithItsHeadingShown_data() {
        return [
            { tag: "960x640", width: 960, height: 640 },
            { tag: "1600x1000", width: 1600, height: 1000 }
        ]
    }

    // The heading stands whole below the top bar: its ink shows in the
    // upper half of its line, and the list begins at its top.
    function test_opensWithItsHeadingShown(data) {
        Theme.mode = Theme.Light
        const rig = openActivity(data.width, data.height)
        const page = findChild(rig.shell, "page-Activity").item
        const view = findChild(page, "transactionsList")
        compare(view.contentY, view.originY)
        const heading = findChild(page, "transactionsHeading")
        const top = heading.mapToItem(view, 0, 0).y
        compare(top, 16)
        const picture = ScreenGrab.shown(heading)
        verify(picture)
        let ink = 0
        for (let y = 4; y < heading.height / 2; ++y) {
            for (let x = 0; x < Math.min(picture.width, 160); ++x) {
                const pixel = picture.pixel(x, y)
                if (0.2126 * pixel.r + 0.7152 * pixel.g + 0.0722 * pixel.b < 0.35)
                    ++ink
            }
        }
        verify(ink > 100, "the heading's upper half shows " + ink + " dark pixels")
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = openActivity(size[0], size[1])
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = "activity-opened-" + size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                    + "-" + ScreenGrab.renderer
                verify(ScreenGrab.shown(rig).save(TestSupport.artifactDir + "/" + name + ".png"))
            }
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }

    // Scrolled far down, and then back near the top, with the header's
    // lower part in sight: the list stays where it was put on screen,
    // whichever renderer draws it, with payees in Devanagari, Arabic and
    // emoji.
    function test_screenshotsScrolled() {
        verify(TestSupport.artifactDir.length > 0)
        const payees = ["Shop", "चाय की दुकान", "مطعم الشام", "🍕 Pizza Point", "Café 👍🏽"]
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = openActivity(size[0], size[1], payees)
            const view = findChild(findChild(rig.shell, "page-Activity").item, "transactionsList")
            for (const place of ["far", "near-top"]) {
                const position = place === "far" ? 2000 : view.originY + 120
                view.contentY = position
                for (const mode of [Theme.Light, Theme.Dark]) {
                    Theme.mode = mode
                    settle(rig)
                    compare(view.contentY, position, "the list stays " + place)
                    const name = "activity-scrolled-" + place + "-" + size[0] + "x" + size[1] + "-"
                        + (mode === Theme.Dark ? "dark" : "light") + "-" + ScreenGrab.renderer
                    verify(ScreenGrab.shown(rig).save(TestSupport.artifactDir + "/" + name + ".png"))
                }
            }
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }
}
