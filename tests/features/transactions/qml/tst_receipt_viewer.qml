import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "ReceiptViewer"
    when: windowShown
    width: 700
    height: 800

    Component {
        id: navigatorComponent
        AppNavigator {
            width: 700
            height: 800
            property alias screen: screen
            Rectangle {
                id: screen
                anchors.fill: parent
                color: Theme.pageBackground
                AppText {
                    x: 24
                    y: 24
                    text: "Groceries"
                    textStyle: Theme.text.headlineSmall
                }
            }
        }
    }
    Component {
        id: sheetComponent
        BottomSheet {
            title: "Edit transaction"
            Item {
                objectName: "formBody"
                width: parent.width
                height: 160
            }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    readonly property var receipt: ReceiptSamples.receipt()

    function createView() {
        Theme.mode = Theme.Light
        const view = createTemporaryObject(navigatorComponent, testCase.Window.window.contentItem)
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        return view
    }

    function openViewer(view, context) {
        const handle = ReceiptPhotos.showViewer(context, receipt)
        verify(handle)
        closedSpy.clear()
        closedSpy.target = handle
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        return handle
    }

    // A copy: a rect read from a property follows the property.
    function rectOf(image) {
        const r = image.imageRect
        return Qt.rect(r.x, r.y, r.width, r.height)
    }

    function isBlack(color) {
        return color.r === 0 && color.g === 0 && color.b === 0 && color.a === 1
    }

    function test_opensOverTheWholeWindowWithItsTitleAndCloses() {
        const view = createView()
        const handle = openViewer(view, view.screen)
        const viewer = handle.item
        compare(view.navigator.dialogCount, 1)
        compare(viewer.width, view.width)
        compare(viewer.height, view.height)
        verify(isBlack(viewer.color))
        const title = findChild(viewer, "receiptTitle")
        compare(title.text, "Receipt")
        compare(title.textFormat, Text.PlainText)
        verify(Qt.colorEqual(title.color, "white"))
        verify(findChild(viewer, "receiptClose").y < findChild(viewer, "receiptTitleBar").height)

        // The photo is fitted whole and centred below the title bar.
        const image = findChild(viewer, "receiptImage")
        verify(image.decoded)
        compare(image.y, findChild(viewer, "receiptTitleBar").height)
        compare(image.imageRect.y, 0)
        compare(image.imageRect.height, image.height)
        fuzzyCompare(image.imageRect.x, (image.width - image.imageRect.width) / 2, 0.001)
        verify(!image.zoomed)

        mouseClick(findChild(viewer, "receiptClose"))
        compare(closedSpy.count, 1)
        compare(view.navigator.dialogCount, 0)
    }

    function test_opensAboveTheSheetThatAsksAndLeavesItOpen() {
        const view = createView()
        const sheet = Controls.openSheet(view, sheetComponent, {})
        TestSupport.advance(400)
        const handle = openViewer(view, findChild(sheet.item, "formBody"))
        verify(handle.item.visible)
        compare(view.navigator.sheetCount, 1)
        // Black over the sheet, which lies at the bottom of the window.
        const shot = grabImage(view)
        verify(isBlack(shot.pixel(20, view.height - 40)))
        verify(isBlack(shot.pixel(20, 400)))

        keyClick(Qt.Key_Escape)
        compare(closedSpy.count, 1)
        compare(view.navigator.dialogCount, 0)
        compare(view.navigator.sheetCount, 1)
    }

    function test_doubleClickAndWheelZoomWithinBounds() {
        const view = createView()
        const image = findChild(openViewer(view, view.screen).item, "receiptImage")
        const fitted = rectOf(image)
        const cx = image.width / 2
        const cy = image.height / 2

        mouseDoubleClickSequence(image, cx, cy)
        compare(image.zoom, 2.5)
        verify(image.zoomed)
        fuzzyCompare(image.imageRect.width, fitted.width * 2.5, 0.001)
        mouseDoubleClickSequence(image, 20, 20)
        compare(image.zoom, 1)
        compare(image.imageRect, fitted)

        for (let i = 0; i < 20; ++i)
            mouseWheel(image, 100, 100, 0, 120)
        compare(image.zoom, 4)
        for (let i = 0; i < 40; ++i)
            mouseWheel(image, 600, 500, 0, -120)
        compare(image.zoom, 1)
        compare(image.imageRect, fitted)
    }

    function test_dragPansOnlyWhileZoomedAndNeverOffTheView() {
        const view = createView()
        const image = findChild(openViewer(view, view.screen).item, "receiptImage")
        const fitted = rectOf(image)
        mouseDrag(image, 300, 300, 120, 80)
        compare(image.imageRect, fitted)

        mouseDoubleClickSequence(image, image.width / 2, image.height / 2)
        const zoomed = rectOf(image)
        mouseDrag(image, 300, 300, -40, -30)
        fuzzyCompare(image.imageRect.x, zoomed.x - 40, 1)
        fuzzyCompare(image.imageRect.y, zoomed.y - 30, 1)

        mouseDrag(image, 10, 10, 1000, 1000)
        compare(image.imageRect.x, 0)
        compare(image.imageRect.y, 0)
        mouseDrag(image, 690, 720, -1000, -1000)
        mouseDrag(image, 690, 720, -1000, -1000)
        fuzzyCompare(image.imageRect.x + image.imageRect.width, image.width, 0.001)
        fuzzyCompare(image.imageRect.y + image.imageRect.height, image.height, 0.001)
    }

    function test_screenshotsInBothThemesStayBlack() {
        verify(TestSupport.artifactDir.length > 0)
        const view = createView()
        const handle = openViewer(view, view.screen)
        const image = findChild(handle.item, "receiptImage")
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(view))
            const name = mode === Theme.Dark ? "dark" : "light"
            const shot = grabImage(view)
            verify(isBlack(shot.pixel(300, 30)))
            verify(isBlack(shot.pixel(20, 400)))
            shot.save(TestSupport.artifactDir + "/receipt-viewer-" + name + ".png")
        }
        mouseDoubleClickSequence(image, image.width / 2, image.height / 3)
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        grabImage(view).save(TestSupport.artifactDir + "/receipt-viewer-zoomed.png")
        Theme.mode = Theme.Light
    }
}
