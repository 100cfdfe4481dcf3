import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AvatarCropPage"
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
                    objectName: "settings"
                    title: "Account & settings"
                }
            }
        }
    }
    Component {
        id: cropComponent
        AvatarCropPage {}
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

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

    // Pushes the page with the bytes and waits until it has read them.
    function openCrop(rig, bytes) {
        const handle = rig.shell.navigator.push(cropComponent, { bytes: bytes })
        verify(handle)
        closedSpy.clear()
        closedSpy.target = handle
        const crop = findChild(handle.item, "cropArea")
        tryVerify(() => crop.ready || crop.failed, 5000)
        settle(rig)
        return handle.item
    }

    function isBlack(color) {
        return color.r === 0 && color.g === 0 && color.b === 0
    }

    function test_aPhotoFillsTheLargestSquareAtZoomOne() {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const crop = findChild(page, "cropArea")
        compare(findChild(page, "cropTitle").text, "Crop photo")
        compare(findChild(page, "cropTitle").color, Qt.color("white"))
        verify(findChild(page, "usePhoto").enabled)
        verify(!findChild(page, "cropLoading").visible)
        compare(crop.zoom, 1)
        compare(crop.offset, Qt.point(0, 0))
        compare(crop.imageSize, Qt.size(1200, 800))
        compare(crop.viewport, Math.min(crop.width, crop.height) - 24)
        verify(crop.height < crop.width)
        compare(findChild(page, "cropHint").text, "Drag to move, pinch or use the slider to zoom")
        compare(findChild(page, "cropZoom").from, 1)
        compare(findChild(page, "cropZoom").to, 6)

        // Black around the square, the photo inside it, the guide's shade
        // in the square's corners.
        const shot = grabImage(rig)
        const square = crop.mapToItem(rig, (crop.width - crop.viewport) / 2, (crop.height - crop.viewport) / 2)
        verify(isBlack(shot.pixel(10, 300)))
        const middle = shot.pixel(square.x + crop.viewport / 2, square.y + crop.viewport / 2)
        verify(!isBlack(middle))
        const corner = shot.pixel(square.x + 4, square.y + 4)
        verify(corner.r < 0.5 && corner.g < 0.5 && corner.b < 0.5)
    }

    function test_theSliderAndTheWheelZoomWithinBounds() {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const crop = findChild(page, "cropArea")
        const slider = findChild(page, "cropZoom")
        slider.forceActiveFocus()
        for (let i = 0; i < 200; ++i)
            keyClick(Qt.Key_Right)
        compare(crop.zoom, 6)
        for (let i = 0; i < 200; ++i)
            keyClick(Qt.Key_Left)
        compare(crop.zoom, 1)

        crop.zoom = 2
        compare(slider.value, 2)
        // A notch towards the user scrolls 60 down: the zoom times 0.9.
        mouseWheel(crop, crop.width / 2, crop.height / 2, 0, -120)
        fuzzyCompare(crop.zoom, 1.8, 1e-9)
        mouseWheel(crop, crop.width / 2, crop.height / 2, 0, 120)
        fuzzyCompare(crop.zoom, 1.98, 1e-9)
        for (let i = 0; i < 30; ++i)
            mouseWheel(crop, crop.width / 2, crop.height / 2, 0, -120)
        compare(crop.zoom, 1)
    }

    function test_dragsMoveThePhotoButNeverOffTheSquare() {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const crop = findChild(page, "cropArea")
        // 1200 × 800: only sideways room at zoom 1, half the overflow.
        const limit = (1200 * crop.viewport / 800 - crop.viewport) / 2
        mouseDrag(crop, crop.width / 2, crop.height / 2, 40, 30)
        fuzzyCompare(crop.offset.x, 40, 1)
        compare(crop.offset.y, 0)
        mouseDrag(crop, crop.width / 2, crop.height / 2, 2000, 0)
        fuzzyCompare(crop.offset.x, limit, 1e-6)

        // Zooming out after a drag pulls the photo back.
        crop.zoom = 3
        mouseDrag(crop, crop.width / 2, crop.height / 2, -1000, -1000)
        const zoomed = crop.offset
        verify(zoomed.y < 0)
        crop.zoom = 1
        fuzzyCompare(crop.offset.x, -limit, 1e-6)
        compare(crop.offset.y, 0)
    }

    function test_rotatingTurnsThePhotoAndStartsOver() {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const crop = findChild(page, "cropArea")
        crop.zoom = 2.5
        mouseDrag(crop, crop.width / 2, crop.height / 2, 30, 30)
        const rotate = findChild(page, "cropRotate")
        compare(rotate.tooltip, "Rotate")
        mouseClick(rotate)
        compare(crop.imageSize, Qt.size(800, 1200))
        compare(crop.zoom, 1)
        compare(crop.offset, Qt.point(0, 0))
        crop.zoom = 2
        mouseClick(rotate)
        compare(crop.imageSize, Qt.size(1200, 800))
        compare(crop.zoom, 1)
    }

    function test_resizingTheWindowResizesTheSquare() {
        const rig = createShell(1600, 1000)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const crop = findChild(page, "cropArea")
        const large = crop.viewport
        mouseDrag(crop, crop.width / 2, crop.height / 2, 5000, 0)
        const far = crop.offset.x
        rig.height = 640
        settle(rig)
        verify(crop.viewport < large)
        compare(crop.viewport, Math.min(crop.width, crop.height) - 24)
        fuzzyCompare(crop.offset.x, (1200 * crop.viewport / 800 - crop.viewport) / 2, 1e-6)
        verify(crop.offset.x < far)
    }

    function test_usePhotoAnswersTheJpeg() {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const use = findChild(page, "usePhoto")
        compare(use.text, "Use photo")
        findChild(page, "cropArea").usePhoto()
        // Saving: a small ring instead of the words, the other controls off.
        verify(findChild(page, "usePhotoSpinner").visible)
        compare(findChild(page, "usePhotoSpinner").width, 18)
        verify(!findChild(page, "cropCancel").enabled)
        verify(!findChild(page, "cropRotate").enabled)
        verify(!use.enabled)
        tryCompare(closedSpy, "count", 1, 5000)
        const jpeg = closedSpy.signalArguments[0][0]
        verify(jpeg.byteLength > 1000)
        compare(rig.shell.navigator.depth, 0)

        // A click on the button does the same.
        const again = openCrop(rig, ProfileSamples.photo(600, 600))
        mouseClick(findChild(again, "usePhoto"))
        tryCompare(closedSpy, "count", 1, 5000)
        verify(closedSpy.signalArguments[0][0].byteLength > 1000)
    }

    function test_cancelAndEscapeAnswerNothing_data() {
        return [{ tag: "cancel" }, { tag: "escape" }]
    }

    function test_cancelAndEscapeAnswerNothing(data) {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.photo(1200, 800))
        const cancel = findChild(page, "cropCancel")
        compare(cancel.tooltip, "Cancel")
        if (data.tag === "cancel") {
            mouseClick(cancel)
        } else {
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
        }
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
    }

    function test_aFileThatIsNoPictureSaysSo() {
        const rig = createShell(960, 640)
        const page = openCrop(rig, ProfileSamples.notAPicture())
        const failed = findChild(page, "cropFailed")
        verify(failed.visible)
        compare(failed.text, "That file could not be read as a picture.")
        verify(!findChild(page, "usePhoto").enabled)
        verify(!findChild(page, "cropControls").visible)
        verify(!findChild(page, "cropLoading").visible)
        mouseClick(findChild(page, "cropCancel"))
        compare(closedSpy.count, 1)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = createShell(size[0], size[1])
            const page = openCrop(rig, ProfileSamples.photo(1600, 1200))
            const crop = findChild(page, "cropArea")
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                const shot = grabImage(rig)
                verify(isBlack(shot.pixel(4, size[1] / 2)))
                shot.save(TestSupport.artifactDir + "/crop-" + name + ".png")
            }
            crop.zoom = 1.8
            mouseDrag(crop, crop.width / 2, crop.height / 2, -60, 40)
            settle(rig)
            grabImage(rig).save(TestSupport.artifactDir + "/crop-zoomed-" + size[0] + "x" + size[1] + ".png")
            rig.visible = false
        }
        const rig = createShell(960, 640)
        openCrop(rig, ProfileSamples.notAPicture())
        grabImage(rig).save(TestSupport.artifactDir + "/crop-failed-960x640.png")
        Theme.mode = Theme.Light
    }
}
