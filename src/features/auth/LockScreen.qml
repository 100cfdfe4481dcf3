import QtQuick
import Tallyn

// What the app lock shows in place of what it guards: on the brand gradient,
// the product mark, "Tallyn is locked", how to open it, the error of the
// last attempt in light red, and "Unlock". It takes every press and the
// keyboard focus while it shows.
FocusScope {
    id: screen

    property string errorText
    signal unlockRequested

    // Gives the keyboard to the Unlock button.
    function takeFocus() {
        unlockButton.forceActiveFocus()
    }

    // Once a prompt above it has closed, the keyboard comes back here, also
    // when the prompt opened while nothing had the focus.
    onEnabledChanged: {
        if (enabled && visible)
            takeFocus()
    }

    // Tab never leaves the lock screen for what lies below it.
    Keys.onTabPressed: (event) => {
        screen.takeFocus()
        event.accepted = true
    }
    Keys.onBacktabPressed: (event) => {
        screen.takeFocus()
        event.accepted = true
    }

    GradientFill {
        anchors.fill: parent
        start: Theme.finance.heroStart
        end: Theme.finance.heroEnd
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(420, parent.width - 48)
        spacing: 16

        TallynMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 84
        }
        AppText {
            objectName: "lockTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Tallyn is locked"
            textStyle: Theme.text.headlineSmall
            font.weight: Font.ExtraBold
            color: "white"
            wrapMode: Text.Wrap
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Use your fingerprint or face to open it."
            textStyle: Theme.text.bodyLarge
            color: Qt.rgba(1, 1, 1, 0.85)
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "lockError"
            width: parent.width
            visible: screen.errorText !== ""
            horizontalAlignment: Text.AlignHCenter
            text: screen.errorText
            textStyle: Theme.text.bodyMedium
            color: "#FCA5A5"
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: 8
        }
        AppButton {
            id: unlockButton
            objectName: "unlockButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(200, implicitWidth)
            height: 52
            focus: true
            icon: "fingerprint"
            text: "Unlock"
            tint: Theme.finance.gold
            tintContent: "#0B1B3F"
            onClicked: screen.unlockRequested()
        }
    }
}
