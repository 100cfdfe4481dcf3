import QtQuick
import QtTest
import Tallyn
import TallynTest
import TallynReminderTest

TestCase {
    id: testCase
    name: "ReminderSettingsCard"
    when: windowShown
    width: 520
    height: 420

    Component {
        id: viewComponent
        AppNavigator {
            id: view
            width: 520
            height: 420
            property alias rig: rig
            property alias card: card
            property alias bar: bar
            // The card finds the rig's reminders and store through it.
            readonly property AppContext appContext: rig.appContext

            ReminderRig {
                id: rig
            }
            Rectangle {
                anchors.fill: parent
                color: Theme.pageBackground
            }
            ReminderSettingsCard {
                id: card
                x: 24
                y: 24
                width: parent.width - 48
                messageBar: bar.host
                use24Hour: false
            }
            MessageBar {
                id: bar
                anchors.fill: parent
            }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    readonly property string refusedText: "No notification service is running, so Tallyn can’t show reminders."

    function createView(enabled, minutes) {
        const view = createTemporaryObject(viewComponent, testCase.Window.window.contentItem)
        verify(TestSupport.waitForLayout(view))
        view.rig.start(enabled, minutes)
        settle(view)
        return view
    }

    function switchRow(view) {
        return findChild(view.card, "reminder-switch")
    }

    function timeRow(view) {
        return findChild(view.card, "reminder-time")
    }

    // Runs the animations out and lays the card out again. Waiting for a
    // frame instead would wait in vain when advancing the clock drew it.
    function settle(view) {
        TestSupport.advance(400)
        waitForItemPolished(findChild(view.card, "reminderRows"))
    }

    function openPicker(view) {
        mouseClick(timeRow(view))
        verify(TestSupport.waitForLayout(view))
        TestSupport.advance(400)
        compare(view.navigator.dialogCount, 1)
        return findChild(view, "dialogLayer")
    }

    function test_offShowsTheSwitchOnly() {
        const view = createView(false, 21 * 60)
        const row = switchRow(view)
        compare(row.title, "Daily reminder")
        compare(row.subtitle, "A nudge to note your spending, only on days you haven\u0027t added anything")
        compare(row.icon, "notifications_outlined")
        verify(!row.checked)
        verify(!findChild(row, "rowSwitch").checked)
        verify(!timeRow(view).visible)
    }

    function test_turningOnShowsTheTimeRowAndOffHidesIt() {
        const view = createView(false, 21 * 60)
        mouseClick(switchRow(view))
        settle(view)
        verify(view.rig.reminders.enabled)
        verify(switchRow(view).checked)
        verify(findChild(switchRow(view), "rowSwitch").checked)
        const row = timeRow(view)
        verify(row.visible)
        compare(row.title, "Remind me at")
        compare(row.icon, "schedule_outlined")
        compare(findChild(row, "reminderTimeText").text, "9:00 PM")
        compare(view.rig.scheduledCount(), 14)
        verify(!view.bar.host.shown)

        mouseClick(switchRow(view))
        settle(view)
        verify(!view.rig.reminders.enabled)
        verify(!switchRow(view).checked)
        verify(!timeRow(view).visible)
        compare(view.rig.scheduledCount(), 0)
    }

    function test_refusedSwitchStaysOffAndShowsTheSnackBar() {
        const view = createView(false, 21 * 60)
        view.rig.permission = false
        mouseClick(switchRow(view))
        settle(view)
        verify(!view.rig.reminders.enabled)
        verify(!switchRow(view).checked)
        verify(!findChild(switchRow(view), "rowSwitch").checked)
        verify(!timeRow(view).visible)
        compare(view.rig.log(), ["initialize", "permission"])

        const bar = findChild(view.bar, "messageBar")
        verify(bar.visible)
        compare(findChild(bar, "messageText").text, refusedText)
        compare(findChild(bar, "messageText").textFormat, Text.PlainText)
        TestSupport.advance(3400)
        verify(view.bar.host.shown)
        TestSupport.advance(400)
        verify(!view.bar.host.shown)
    }

    function test_refusalWithoutAGivenBarUsesTheBarOfTheScreen() {
        const view = createView(false, 21 * 60)
        view.card.messageBar = null
        view.rig.permission = false
        mouseClick(switchRow(view))
        settle(view)
        verify(!view.rig.reminders.enabled)
        verify(view.bar.host.shown)
        compare(findChild(findChild(view.bar, "messageBar"), "messageText").text, refusedText)
    }

    function test_timeFollowsTheClockOfTheSystem() {
        const view = createView(true, 7 * 60 + 5)
        compare(findChild(timeRow(view), "reminderTimeText").text, "7:05 AM")
        view.card.use24Hour = true
        compare(findChild(timeRow(view), "reminderTimeText").text, "07:05")
        // A change made elsewhere shows at once.
        view.rig.start(true, 23 * 60 + 59)
        compare(findChild(timeRow(view), "reminderTimeText").text, "23:59")
    }

    function test_pickedTimeIsSet() {
        const view = createView(true, 21 * 60)
        const dialogs = openPicker(view)
        // The picker opens at the reminder's time.
        compare(findChild(dialogs, "hourText").text, "9")
        compare(findChild(dialogs, "minuteText").text, "00")
        verify(findChild(dialogs, "timePeriod").visible)
        mouseClick(findChild(dialogs, "hourDown"))
        mouseClick(findChild(dialogs, "hourDown"))
        mouseClick(findChild(dialogs, "minuteUp"))
        mouseClick(findChild(dialogs, "pickerConfirm"))
        settle(view)
        compare(view.navigator.dialogCount, 0)
        compare(view.rig.minutes(), 19 * 60 + 1)
        compare(findChild(timeRow(view), "reminderTimeText").text, "7:01 PM")
        // Rescheduled at once: today's reminder at 19:01 has passed.
        compare(view.rig.scheduledCount(), 13)
        compare(view.rig.firstScheduled(), "2025-03-08T19:01")
    }

    function test_pickerOnA24HourClock() {
        const view = createView(true, 6 * 60 + 30)
        view.card.use24Hour = true
        const dialogs = openPicker(view)
        compare(findChild(dialogs, "hourText").text, "06")
        compare(findChild(dialogs, "minuteText").text, "30")
        verify(!findChild(dialogs, "timePeriod").visible)
        mouseClick(findChild(dialogs, "pickerConfirm"))
        settle(view)
        // The same time picked again is set again.
        compare(view.rig.minutes(), 6 * 60 + 30)
        compare(view.rig.log().filter((entry) => entry === "cancel 7100").length, 1)
    }

    function test_cancelledPickerChangesNothing() {
        const view = createView(true, 21 * 60)
        const dialogs = openPicker(view)
        mouseClick(findChild(dialogs, "hourUp"))
        mouseClick(findChild(dialogs, "pickerCancel"))
        settle(view)
        compare(view.navigator.dialogCount, 0)
        compare(view.rig.minutes(), 21 * 60)
        compare(view.rig.log(), [])
        compare(findChild(timeRow(view), "reminderTimeText").text, "9:00 PM")

        // Dismissed by a tap beside the dialog: nothing either.
        openPicker(view)
        mouseClick(view, 10, 410)
        settle(view)
        compare(view.navigator.dialogCount, 0)
        compare(view.rig.minutes(), 21 * 60)
        compare(view.rig.log(), [])
    }

    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        const view = createView(false, 21 * 60)
        const save = (what) => {
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(view))
                grabImage(view).save(TestSupport.artifactDir + "/reminder-card-" + what + "-"
                    + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
        }
        save("off")
        mouseClick(switchRow(view))
        save("on")
        mouseClick(switchRow(view))
        view.rig.permission = false
        mouseClick(switchRow(view))
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(300)
            verify(TestSupport.waitForLayout(view))
            grabImage(view).save(TestSupport.artifactDir + "/reminder-card-refused-"
                + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }
}
