import QtQuick
import Tallyn

// The security card: the biometric switches (only on a device that can
// check biometrics, and not before it has said so), "Change password" and
// "Sign out".
SurfaceCard {
    id: card

    property SettingsController controller: null

    padding: 0
    implicitHeight: rows.height

    Column {
        id: rows
        width: parent.width

        Column {
            objectName: "biometricTile"
            width: parent.width
            visible: card.controller !== null && card.controller.biometricsAvailable

            SwitchRow {
                objectName: "biometricSwitch"
                width: parent.width
                icon: "fingerprint_rounded"
                title: "Biometric sign-in"
                subtitle: "Sign in with your fingerprint or face instead of typing your password."
                checked: card.controller !== null && card.controller.biometricLoginEnabled
                onToggled: (value) => card.controller.setBiometricLogin(value)
            }
            AppDivider { width: parent.width }
            SwitchRow {
                objectName: "lockSwitch"
                width: parent.width
                icon: "lock_clock_outlined"
                title: "Lock Tallyn"
                subtitle: "Ask for your fingerprint or face when Tallyn opens, and after it has been away for a while."
                checked: card.controller !== null && card.controller.appLockEnabled
                onToggled: (value) => card.controller.setAppLock(value)
            }
            AppDivider { width: parent.width }
        }

        ListRow {
            objectName: "changePassword"
            width: parent.width
            icon: "lock_reset_rounded"
            title: "Change password"
            trailing: AppIcon { name: "chevron_right_rounded"; color: Theme.scheme.onSurfaceVariant }
            onClicked: card.controller.changePassword()
        }
        AppDivider { width: parent.width }
        ListRow {
            objectName: "signOut"
            width: parent.width
            icon: "logout_rounded"
            title: "Sign out"
            subtitle: "Removes your data from this device. It stays safe in your account."
            onClicked: card.controller.signOut()
        }
    }
}
