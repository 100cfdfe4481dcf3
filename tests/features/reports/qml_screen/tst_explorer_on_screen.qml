import QtQuick
import QtTest
import Tallyn
import TallynTest

// The spending explorer as the screen shows it, frame after frame, in the
// reports page of a run context at Saturday 15 March 2025, noon, whose store
// holds fourteen months of a sample ledger. Run under the software renderer,
// which repaints only what changed, and under OpenGL.
TestCase {
    id: testCase
    name: "ExplorerOnScreen"
    when: windowShown
    width: 960
    height: 640

    Component {
        id: rigComponent
        ContextRig {
            width: testCase.Window.window.width
            height: testCase.Window.window.height
            now: new Date(2025, 2, 15, 12, 0)
            readonly property alias page: reportsPage
            Component.onCompleted: ReportLedger.fill(appContext)

            ReportsRequests {
                id: holder
            }
            property real shift: 0
            AppNavigator {
                x: parent.shift
                width: parent.width - parent.shift
                height: parent.height
                ReportsPage {
                    id: reportsPage
                    anchors.fill: parent
                    requests: holder
                }
            }
        }
    }

    function cleanup() {
        Theme.mode = Theme.Light
    }

    // Lets animations end, layout settle and the next frame reach the screen.
    function settle(rig) {
        wait(0)
        TestSupport.advance(1200)
        verify(TestSupport.waitForLayout(rig))
        waitForRendering(rig)
    }

    function explorerOf(rig) {
        mouseClick(findChild(rig.page, "sectionTab-" + ReportsRequests.Categories))
        settle(rig)
        return findChild(rig.page, "spendingExplorer")
    }

    function shot(item, name) {
        const image = ScreenGrab.shown(item)
        verify(image)
        image.save(TestSupport.artifactDir + "/" + name + "-" + ScreenGrab.renderer + ".png")
        return image
    }

    // Whether each divider of the selector shows in the picture: its column
    // in the outline's colour, unlike the segment beside it.
    function verifyDividers(kinds, image) {
        const dividers = []
        for (let i = 0; i < kinds.children.length; ++i) {
            if (kinds.children[i].objectName === "segmentDivider")
                dividers.push(kinds.children[i])
        }
        compare(dividers.length, 2)
        const origin = Math.floor(kinds.mapToItem(null, 0, 0).x)
        const row = Math.round(kinds.height / 2)
        for (const divider of dividers) {
            const column = Math.floor(divider.mapToItem(null, 0, 0).x) - origin
            const beside = image.pixel(column - 4, row)
            const shown = [column - 1, column, column + 1].some(x => !Qt.colorEqual(image.pixel(x, row), beside))
            verify(shown, "no divider near column " + column)
        }
    }

    function test_kindSelectorKeepsItsDividersAcross3d_data() {
        return [
            { tag: "960x640", width: 960, height: 640, shift: 0 },
            { tag: "1600x1000", width: 1600, height: 1000, shift: 0 },
            // Between whole pixels, as a centred page or a scaled screen
            // puts it.
            { tag: "960x640, half a pixel right", width: 960, height: 640, shift: 0.5 }
        ]
    }

    // Turning the 3D view on and off repaints the card around the kind
    // selector: the selector shows as before, its dividers included.
    function test_kindSelectorKeepsItsDividersAcross3d(data) {
        testCase.Window.window.width = data.width
        testCase.Window.window.height = data.height
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem, { shift: data.shift })
        settle(rig)
        const card = explorerOf(rig)
        const kinds = findChild(card, "explorerKind")
        mouseMove(rig, 2, 2)
        settle(rig)
        const name = "explorer-kinds-" + data.width + "x" + data.height + (data.shift ? "-shifted" : "")
        const before = shot(kinds, name)
        verifyDividers(kinds, before)
        const chip = findChild(card, "explorer3d")
        for (const step of ["on", "off"]) {
            mouseClick(chip)
            mouseMove(rig, 2, 2)
            settle(rig)
            const after = shot(kinds, name + "-3d-" + step)
            verifyDividers(kinds, after)
            verify(after.equals(before), "the kind selector changed with the 3D view " + step)
        }
    }

    // The card's colour just left of the chart box, in the card's padding.
    function cardColour(image, box, card) {
        const at = box.mapToItem(card, 0, box.height / 2)
        return image.pixel(Math.floor(at.x) - 6, Math.floor(at.y))
    }

    // Where the three-dimensional scene paints on the card's picture: the
    // pixels of the chart box that differ from the card's colour, as the
    // first and last rows and columns that hold any.
    function paintedBounds(image, box, card) {
        const origin = box.mapToItem(card, 0, 0)
        const left = Math.round(origin.x)
        const top = Math.round(origin.y)
        const background = cardColour(image, box, card)
        const bounds = { left: box.width, top: box.height, right: -1, bottom: -1 }
        for (let y = 0; y < box.height; y += 1) {
            for (let x = 0; x < box.width; x += 1) {
                // Inside the box only its rim is read in full; the rest
                // every fourth pixel, enough to see that something is there.
                const rim = y === 0 || y === box.height - 1 || x === 0 || x === box.width - 1
                if (!rim && (x % 4 !== 0 || y % 4 !== 0))
                    continue
                if (Qt.colorEqual(image.pixel(left + x, top + y), background))
                    continue
                bounds.left = Math.min(bounds.left, x)
                bounds.top = Math.min(bounds.top, y)
                bounds.right = Math.max(bounds.right, x)
                bounds.bottom = Math.max(bounds.bottom, y)
            }
        }
        return bounds
    }

    // Puts the explorer's card at the top of the page's view.
    function bringIntoView(rig, card) {
        const body = findChild(rig.page, "reportsBody")
        const y = card.mapToItem(body.contentItem, 0, 0).y - 12
        body.contentY = Math.max(0, Math.min(y, body.contentHeight - body.height))
        settle(rig)
    }

    function test_the3dScenesStayWholeInTheirBox_data() {
        const rows = []
        const sizes = [[960, 640], [1240, 820], [1600, 1000]]
        for (const size of sizes) {
            for (const kind of [SpendingExplorerModel.Bar, SpendingExplorerModel.Pie]) {
                for (const dark of [false, true]) {
                    rows.push({
                        tag: (kind === SpendingExplorerModel.Bar ? "bar " : "pie ") + size[0] + "x" + size[1]
                             + (dark ? " dark" : " light"),
                        width: size[0], height: size[1], kind: kind, dark: dark
                    })
                }
            }
        }
        return rows
    }

    // Reports → Categories with 3D on, in a window whose page stands beside
    // the shell's rail: the bars with their floor and names, and the slabs,
    // are painted inside the chart box without touching its rim, at the
    // first angle, turned by a drag and turned right round; the controls
    // under the chart stay as they are whatever the turn.
    function test_the3dScenesStayWholeInTheirBox(data) {
        Theme.mode = data.dark ? Theme.Dark : Theme.Light
        testCase.Window.window.width = data.width
        testCase.Window.window.height = data.height
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem, { shift: 104 })
        settle(rig)
        const card = explorerOf(rig)
        mouseClick(findChild(card, "explorerKind-" + data.kind))
        mouseClick(findChild(card, "explorer3d"))
        settle(rig)
        verify(card.model.show3d)
        bringIntoView(rig, card)
        const box = findChild(card, "explorerChart")
        // The row of the readout and the "3D" chip, right under the chart.
        const below = findChild(card, "explorerHint").parent
        const name = "explorer-3d-" + (data.kind === SpendingExplorerModel.Bar ? "bar" : "pie") + "-"
                     + data.width + "x" + data.height + "-" + (data.dark ? "dark" : "light")
        let controls = null
        const turns = [
            { tag: "first", turn: () => {} },
            { tag: "dragged", turn: () => mouseDrag(box, box.width / 2, 40, 150, 0) },
            { tag: "back", turn: () => { card.model.yaw = Math.PI - 0.45 } },
            { tag: "side", turn: () => { card.model.yaw = 1.25 } }
        ]
        for (const step of turns) {
            step.turn()
            mouseMove(rig, 2, 2)
            settle(rig)
            const image = shot(card, name + "-" + step.tag)
            const painted = paintedBounds(image, box, card)
            verify(painted.right > painted.left && painted.bottom > painted.top, step.tag + ": nothing painted")
            verify(painted.left > 0 && painted.top > 0 && painted.right < box.width - 1
                   && painted.bottom < box.height - 1,
                   step.tag + ": the scene reaches the rim of its box, painted from " + painted.left + ", "
                   + painted.top + " to " + painted.right + ", " + painted.bottom + " of "
                   + box.width + " × " + box.height)
            const under = shot(below, name + "-controls-" + step.tag)
            if (controls)
                verify(under.equals(controls), step.tag + ": the controls under the chart changed")
            controls = under
        }
        if (data.tag.indexOf("960x640 light") >= 0 || data.tag.indexOf("1600x1000 dark") >= 0)
            shot(rig, name + "-window")
    }
}
