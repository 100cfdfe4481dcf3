import QtQuick
import Tallyn

// The action button of an account form: filled, as wide as its column and
// 52 high, the label at 16 pixels, bold. While `busy` it is disabled and
// shows a small white progress ring (22 × 22) in place of the label;
// otherwise a press emits `pressed`.
AppButton {
    id: root

    signal pressed

    width: parent ? parent.width : implicitWidth
    height: 52
    style: "filled"
    enabled: !busy
    labelStyle: Theme.text.titleMedium
    spinnerColor: "white"
    onClicked: root.pressed()
}
