import QtQuick
import Tallyn

// The app lock, over the run context's session and lifecycle, around what it
// guards (the main shell, or the setting-up screen while the account has no
// wallet). The guarded content stays alive below; the lock screen lies in the
// navigator's lock layer, above every page, sheet, dialog and toast, which
// take no input while it shows. After unlocking, the keyboard goes back to
// where it was.
Item {
    id: gate

    // The navigator's lock layer.
    required property Item lockLayer
    default property alias content: guarded.data
    readonly property bool locked: lock.locked
    // Where the keyboard last was while unlocked (a hidden window holds no
    // focus item, so it is kept as it moves, not read at the lock).
    property Item focusBefore: null

    function restoreFocus() {
        if (lock.locked)
            return
        if (focusBefore !== null)
            focusBefore.forceActiveFocus()
    }

    Connections {
        target: gate.Window.window
        function onActiveFocusItemChanged() {
            const item = gate.Window.activeFocusItem
            if (!lock.locked && item !== null && item !== gate.Window.contentItem)
                gate.focusBefore = item
        }
    }

    AppLockController {
        id: lock
        objectName: "appLock"
        onLockedChanged: {
            if (locked) {
                lockScreen.takeFocus()
            } else {
                // After the prompt layer has given the keyboard back.
                Qt.callLater(gate.restoreFocus)
            }
        }
    }

    Item {
        id: guarded
        objectName: "guarded"
        anchors.fill: parent
    }

    LockScreen {
        id: lockScreen
        objectName: "lockScreen"
        parent: gate.lockLayer
        anchors.fill: parent
        visible: lock.locked
        errorText: lock.errorText
        onUnlockRequested: lock.unlock()
    }

    Component.onCompleted: lock.start(lockScreen)
}
