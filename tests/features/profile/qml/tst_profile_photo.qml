import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "ProfilePhoto"
    when: windowShown
    width: 1600
    height: 1000

    // A profile card as the settings page shows it, and the top bar's
    // avatar.
    Component {
        id: shellComponent
        ContextRig {
            id: rig
            readonly property alias shell: navigatorView
            readonly property alias card: cardAvatar
            readonly property alias small: barAvatar
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                AppPage {
                    anchors.fill: parent
                    title: "Account & settings"
                    Column {
                        width: parent.width
                        spacing: 16
                        Row {
                            spacing: 12
                            UserAvatar {
                                id: barAvatar
                                objectName: "barAvatar"
                                radius: 20
                            }
                            AppText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Top bar"
                            }
                        }
                        SurfaceCard {
                            width: parent.width
                            height: 100
                            Row {
                                spacing: 16
                                UserAvatar {
                                    id: cardAvatar
                                    objectName: "cardAvatar"
                                        radius: 30
                                }
                                AppText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Profile card"
                                    textStyle: Theme.text.titleMedium
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: pickerComponent
        AvatarPickerSheet {}
    }
    Component {
        id: photoSheetComponent
        ProfilePhotoSheet {}
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function createShell(width, height) {
        Theme.mode = Theme.Light
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, { width: width, height: height })
        verify(rig)
        settle(rig)
        return rig
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function signIn(rig) {
        verify(rig.startServer())
        verify(rig.signIn("ria-" + Date.now() + "@example.com", true))
        settle(rig)
    }

    function test_signedOutTheAvatarShowsAQuestionMark() {
        const rig = createShell(960, 640)
        compare(rig.small.initial, "?")
        verify(!rig.small.hasPicture)
        compare(rig.small.width, 40)
        compare(rig.card.width, 60)
        compare(rig.card.fill, Theme.scheme.primary)
        compare(rig.card.textColor, Theme.scheme.onPrimary)
    }

    // A preset chosen from the card's avatar reaches the server, and every
    // avatar of the session shows it at once.
    function test_aChosenPresetShowsInEveryAvatar() {
        const rig = createShell(960, 640)
        signIn(rig)
        compare(rig.card.initial, "R")
        compare(rig.card.userName, "Ria")
        ProfilePhoto.change(rig.card)
        settle(rig)
        const sheets = findChild(rig, "sheetLayer")
        verify(!findChild(sheets, "removePhoto").visible)
        mouseClick(findChild(sheets, "chooseAvatar"))
        settle(rig)
        mouseClick(findChild(sheets, "avatar_flower"))
        compare(findChild(sheets, "avatarPreview").presetId, "flower")
        mouseClick(findChild(sheets, "useAvatar"))
        tryVerify(() => rig.card.hasPicture, 15000)
        verify(rig.small.hasPicture)
        compare(Toasts.hostOf(rig.card).message, "Avatar updated")
        settle(rig)
        const shot = grabImage(rig)
        const centre = rig.card.mapToItem(rig, rig.card.width / 2, rig.card.height - 6)
        // The flower's pink gradient, not the primary disc, at the bottom.
        verify(!Qt.colorEqual(shot.pixel(centre.x, centre.y), Theme.scheme.primary))
        // Outside the circle the card shows through.
        const corner = rig.card.mapToItem(rig, 1, 1)
        verify(Qt.colorEqual(shot.pixel(corner.x, corner.y), Theme.scheme.surface))

        // With a photo, the sheet offers to remove it.
        ProfilePhoto.change(rig.card)
        settle(rig)
        verify(findChild(findChild(rig, "sheetLayer"), "removePhoto").visible)
        mouseClick(findChild(findChild(rig, "sheetLayer"), "removePhoto"))
        tryVerify(() => !rig.card.hasPicture, 15000)
        compare(rig.card.initial, "R")
    }

    function test_thePhotoSheetAnswersItsChoices_data() {
        return [
            { tag: "library", row: "choosePhoto", answer: "gallery" },
            { tag: "avatar", row: "chooseAvatar", answer: "avatar" },
            { tag: "remove", row: "removePhoto", answer: "remove" }
        ]
    }

    function test_thePhotoSheetAnswersItsChoices(data) {
        const rig = createShell(960, 640)
        const handle = rig.shell.navigator.openSheet(photoSheetComponent, { hasPhoto: true })
        closedSpy.clear()
        closedSpy.target = handle
        settle(rig)
        const row = findChild(handle.item, data.row)
        verify(row.visible)
        mouseClick(row)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], data.answer)
    }

    function test_thePickerStartsAtRocketAndFollowsTaps() {
        const rig = createShell(960, 640)
        const handle = rig.shell.navigator.openSheet(pickerComponent)
        closedSpy.clear()
        closedSpy.target = handle
        settle(rig)
        const sheet = handle.item
        compare(findChild(sheet, "sheetTitle").text, "Choose an avatar")
        const preview = findChild(sheet, "avatarPreview")
        compare(preview.presetId, "rocket")
        compare(preview.width, 92)
        const rocket = findChild(sheet, "avatar_rocket")
        const coffee = findChild(sheet, "avatar_coffee")
        verify(rocket.chosen && !coffee.chosen)
        compare(rocket.Accessible.name, "Avatar rocket")
        compare(rocket.width, 60)

        mouseClick(coffee)
        compare(preview.presetId, "coffee")
        verify(coffee.chosen && !rocket.chosen)
        coffee.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        compare(preview.presetId, "music")

        mouseClick(findChild(sheet, "useAvatar"))
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], "music")
    }

    // The discs in centred rows 14 apart: eight to a row in the sheet's 640.
    function test_theDiscsWrapInCentredRows() {
        const rig = createShell(960, 640)
        const sheet = rig.shell.navigator.openSheet(pickerComponent).item
        settle(rig)
        const rows = ProfilePhoto.presetRows(640 - 48)
        compare(rows.length, 2)
        compare(rows[0].length, 8)
        compare(rows[1], ["star", "coffee", "music", "plane"])
        const first = findChild(sheet, "avatar_rocket")
        const second = findChild(sheet, "avatar_savings")
        const star = findChild(sheet, "avatar_star")
        const panel = findChild(sheet, "sheetPanel")
        compare(second.mapToItem(panel, 0, 0).x - first.mapToItem(panel, 0, 0).x, 74)
        compare(star.mapToItem(panel, 0, 0).y - first.mapToItem(panel, 0, 0).y, 74)
        const rowWidth = 8 * 60 + 7 * 14
        compare(first.mapToItem(panel, 0, 0).x, (panel.width - rowWidth) / 2)
        compare(star.mapToItem(panel, 0, 0).x, (panel.width - (4 * 60 + 3 * 14)) / 2)
        compare(ProfilePhoto.presetRows(100).length, 12)
        compare(ProfilePhoto.presetRows(2000).length, 1)
    }

    function test_dismissingThePickerAnswersNothing() {
        const rig = createShell(960, 640)
        const handle = rig.shell.navigator.openSheet(pickerComponent)
        closedSpy.clear()
        closedSpy.target = handle
        settle(rig)
        keyClick(Qt.Key_Escape)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = createShell(size[0], size[1])
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/avatar-initial-" + name + ".png")
            }
            const photoSheet = rig.shell.navigator.openSheet(photoSheetComponent, { hasPhoto: true })
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/photo-sheet-" + name + ".png")
            }
            photoSheet.close()
            const picker = rig.shell.navigator.openSheet(pickerComponent)
            picker.item.selected = "sail"
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/avatar-picker-" + name + ".png")
            }
            picker.close()
            rig.visible = false
        }
        // The pictures the session shows, after a preset was chosen.
        const rig = createShell(960, 640)
        signIn(rig)
        ProfilePhoto.change(rig.card)
        settle(rig)
        mouseClick(findChild(findChild(rig, "sheetLayer"), "chooseAvatar"))
        settle(rig)
        mouseClick(findChild(findChild(rig, "sheetLayer"), "useAvatar"))
        tryVerify(() => rig.card.hasPicture, 15000)
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            settle(rig)
            grabImage(rig).save(TestSupport.artifactDir + "/avatar-picture-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }
}
