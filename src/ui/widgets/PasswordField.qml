import QtQuick
import Tallyn

// A text field for a password: a lock in front, the text hidden behind
// bullets (U+2022, which keep apart where the default heavy dot runs into
// its neighbours) until the eye button shows it. Enter emits `submitted`.
AppTextField {
    id: root

    property bool hidden: true
    signal submitted

    leadingIcon: "lock_outline_rounded"
    echoMode: hidden ? TextInput.Password : TextInput.Normal
    input.passwordCharacter: "\u2022"
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    onAccepted: submitted()

    trailing: IconButton {
        objectName: "passwordVisibility"
        icon: root.hidden ? "visibility_outlined" : "visibility_off_outlined"
        tooltip: root.hidden ? "Show password" : "Hide password"
        onClicked: root.hidden = !root.hidden
    }
}
