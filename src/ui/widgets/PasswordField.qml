import QtQuick
import Tallyn

// A text field for a password: a lock in front, the text hidden behind
// bullets (U+2022, which keep apart where the default heavy dot runs into
// its neighbours) until the eye button shows it. Enter emits `submitted`.
//
// With `following` (the password field right after this one, such as the
// confirmation) Tab goes from this text straight to that one, so what is
// typed next lands there; the eye buttons of both come after that field,
// this one's first.
AppTextField {
    id: root

    property bool hidden: true
    property PasswordField following: null
    // Set through the field before this one.
    property PasswordField preceding: null
    readonly property Item visibilityButton: eye
    signal submitted

    leadingIcon: "lock_outline_rounded"
    echoMode: hidden ? TextInput.Password : TextInput.Normal
    input.passwordCharacter: "\u2022"
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    onAccepted: submitted()
    tabTarget: following ? following : preceding ? preceding.visibilityButton : null
    backtabTarget: preceding

    Binding {
        when: root.following !== null
        target: root.following
        property: "preceding"
        value: root
    }

    trailing: IconButton {
        id: eye
        objectName: "passwordVisibility"
        icon: root.hidden ? "visibility_outlined" : "visibility_off_outlined"
        tooltip: root.hidden ? "Show password" : "Hide password"
        onClicked: root.hidden = !root.hidden
        KeyNavigation.tab: root.following ? root.following.visibilityButton : null
        KeyNavigation.backtab: root.following ? root.following : root.preceding ? root.preceding.visibilityButton : null
    }
}
