import QtQuick
import Tallyn

// Shows the toasts of one host at the bottom of the area it fills: 16 pixels
// from the sides, 12 from the bottom, at most 520 wide and centred. The
// toast layer places one of these over the pages.
Item {
    id: view

    property ToastController controller

    ToastCard {
        id: card
        objectName: "toastCard"
        width: Math.min(520, view.width - 32)
        anchors.horizontalCenter: parent.horizontalCenter
        y: view.height - 12 - height + slide
        visible: opacity > 0
        opacity: 0

        property real slide: 16

        message: view.controller ? view.controller.message : ""
        kind: view.controller ? view.controller.kind : "info"
        icon: view.controller ? view.controller.icon : ""
        actionLabel: view.controller ? view.controller.actionLabel : ""
        hasAction: view.controller ? view.controller.hasAction : false
        onActionClicked: view.controller.triggerAction()

        states: State {
            name: "shown"
            when: view.controller !== null && view.controller.shown
            PropertyChanges { target: card; opacity: 1; slide: 0 }
        }
        transitions: [
            Transition {
                to: "shown"
                NumberAnimation { properties: "opacity,slide"; duration: 220; easing.type: Easing.OutCubic }
            },
            Transition {
                from: "shown"
                NumberAnimation { properties: "opacity,slide"; duration: view.controller ? view.controller.exitDuration : 200; easing.type: Easing.InCubic }
            }
        ]
    }
}
