import QtQuick
import Tallyn

// The navigator's first route. It shows what the session and the ledger
// call for: a progress page while the session loads (from the keyring, which
// may be waiting on its own dialog), the sign-in page while signed out, and
// signed in the app lock around the main shell, or around the setting-up
// screen while the account has no wallet yet. It swaps its content in place
// (no route is pushed or popped), and only when the kind of screen changes:
// the lock lives as long as the session, and a change of the ledger never
// rebuilds the shell.
Item {
    id: gate

    objectName: "authGate"

    required property AppContext appContext
    // The navigator's lock layer, where the lock screen shows.
    required property Item lockLayer
    readonly property int screen: model.screen

    AuthGateModel {
        id: model
        session: gate.appContext.session
        store: gate.appContext.store
        view: gate
    }

    Loader {
        anchors.fill: parent
        focus: true
        sourceComponent: model.signedIn ? signedIn : model.screen === AuthGateModel.SignIn ? signIn : loading
    }

    Component {
        id: loading
        LoadingPage {
            waitingForKeyring: model.waitingForKeyring
        }
    }

    Component {
        id: signIn
        LoginPage {
            objectName: "loginPage"
        }
    }

    Component {
        id: signedIn
        AppLockGate {
            lockLayer: gate.lockLayer

            Loader {
                anchors.fill: parent
                focus: true
                sourceComponent: model.screen === AuthGateModel.Shell ? shell : settingUp
            }
        }
    }

    Component {
        id: settingUp
        SettingUp {
            services: gate.appContext.services
        }
    }

    Component {
        id: shell
        AppShell {
            objectName: "appShell"
        }
    }
}
