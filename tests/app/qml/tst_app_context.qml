import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AppContext"
    when: windowShown
    width: 600
    height: 400

    Component {
        id: rigComponent
        ContextRig {
            width: 600
            height: 400
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
            }
        }
    }

    // A page as the screens write them: the context and the logic's objects
    // as typed properties.
    Component {
        id: pageComponent
        AppPage {
            id: page
            title: "Settings"
            readonly property AppContext app: AppContext.context
            readonly property FinanceStore store: app.store
            readonly property AuthStore session: app.session
            readonly property SyncService sync: app.sync
            readonly property AppServices services: app.services
            readonly property Reminders reminders: app.reminders
            readonly property Receipts receipts: app.receipts
            readonly property DismissedSubscriptions dismissed: app.dismissedSubscriptions
            readonly property Links links: app.links
            function openPrivacy() {
                links.openUrl(page, links.privacyPolicy)
            }
        }
    }

    function test_aPushedPageFindsTheContextAndItsParts() {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        const page = rig.shell.navigator.push(pageComponent).item
        compare(page.app, rig.appContext)
        for (const part of ["store", "session", "sync", "services", "reminders", "receipts", "dismissed", "links"])
            verify(page[part] !== null, part)
        compare(page.links.websiteHost, "quendolabs.com")
    }

    // Signed out, as every run starts, the links still open.
    function test_linksOpenSignedOut() {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        const page = rig.shell.navigator.push(pageComponent).item
        page.openPrivacy()
        compare(rig.openedUrls, [page.links.privacyPolicy])
    }

    Component {
        id: looseComponent
        Item {
            readonly property AppContext app: AppContext.context
        }
    }

    function test_anItemOutsideTheInterfaceHasNoContext() {
        const loose = createTemporaryObject(looseComponent, testCase.Window.window.contentItem)
        compare(loose.app, null)
    }
}
