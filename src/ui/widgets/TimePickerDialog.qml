import QtQuick
import Tallyn

// The time picker: hour and minute, each stepped with its arrows, the mouse
// wheel or the arrow keys, and on a 12-hour clock a choice of AM or PM. It
// closes with an object of hour (0-23) and minute, or without a result when
// cancelled.
DialogFrame {
    id: dialog

    property int hour: 0
    property int minute: 0
    property bool use24Hour: false
    readonly property TimeOfDayModel model: time

    maxWidth: 340
    title: "Select time"

    TimeOfDayModel {
        id: time
        use24Hour: dialog.use24Hour
    }
    Component.onCompleted: time.open(hour, minute)

    component Stepper: Column {
        id: stepper
        property string text
        property string name
        signal step(int delta)
        spacing: 4

        IconButton {
            objectName: stepper.name + "Up"
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "keyboard_arrow_up_rounded"
            tooltip: "Later"
            onClicked: stepper.step(1)
        }
        Rectangle {
            width: 96
            height: 72
            radius: 12
            color: Theme.finance.mutedFill
            border.width: stepper.activeFocus ? 1.5 : 0
            border.color: Theme.scheme.primary

            AppText {
                objectName: stepper.name + "Text"
                anchors.centerIn: parent
                text: stepper.text
                textStyle: Theme.text.displayMedium
                lineFactor: 1
                font.family: Theme.text.displayMedium.family
            }
            WheelHandler {
                onWheel: (event) => stepper.step(event.angleDelta.y > 0 ? 1 : -1)
            }
            TapHandler {
                onTapped: stepper.forceActiveFocus()
            }
        }
        IconButton {
            objectName: stepper.name + "Down"
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "keyboard_arrow_down_rounded"
            tooltip: "Earlier"
            onClicked: stepper.step(-1)
        }
        Keys.onUpPressed: step(1)
        Keys.onDownPressed: step(-1)
        activeFocusOnTab: true
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Stepper {
            name: "hour"
            text: time.hourText
            onStep: (delta) => time.stepHour(delta)
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: ":"
            textStyle: Theme.text.displayMedium
            lineFactor: 1
        }
        Stepper {
            name: "minute"
            text: time.minuteText
            onStep: (delta) => time.stepMinute(delta)
        }
    }

    SegmentedButtons {
        objectName: "timePeriod"
        visible: !time.use24Hour
        width: parent.width
        segments: [{ value: false, label: "AM" }, { value: true, label: "PM" }]
        value: time.pm
        onActivated: (value) => time.setPm(value)
    }

    actions: [
        AppButton {
            objectName: "pickerCancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close()
        },
        AppButton {
            objectName: "pickerConfirm"
            style: "text"
            text: "OK"
            onClicked: dialog.close({ hour: time.hour, minute: time.minute })
        }
    ]
}
