import QtQuick
import QtTest
import Tallyn
import TallynTest

// Screenshots of focused filled buttons, on a card and on the page, in both
// themes at the smallest and a wide window.
TestCase {
    id: testCase
    name: "FocusGallery"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: pageComponent
        Rectangle {
            color: Theme.pageBackground
            property alias signIn: signIn
            property alias onPage: onPage
            property alias danger: danger
            SurfaceCard {
                id: card
                anchors.centerIn: parent
                width: 420
                Column {
                    width: parent.width
                    spacing: 14
                    AppTextField { width: parent.width; label: "Email"; leadingIcon: "mail_outline_rounded"; text: "asha@example.com" }
                    PasswordField { width: parent.width; label: "Password"; text: "secret-password" }
                    AppButton { id: signIn; width: parent.width; height: 52; text: "Sign in"; labelStyle: Theme.text.titleMedium }
                }
            }
            Row {
                anchors.top: card.bottom
                anchors.topMargin: 24
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                AppButton { id: onPage; text: "Add transaction" }
                AppButton { id: danger; text: "Delete"; tint: Theme.finance.expense }
                AppButton { text: "New goal"; style: "tonal"; icon: "add_rounded" }
            }
        }
    }

    function shoot(item, name) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(item))
            grabImage(item).save(TestSupport.artifactDir + "/" + name + "-" + item.width + "x" + item.height + "-"
                                 + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }

    function test_focusedFilledButtons() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const page = createTemporaryObject(pageComponent, testCase.Window.window.contentItem,
                                               { width: size[0], height: size[1] })
            page.signIn.forceActiveFocus()
            shoot(page, "focus-on-card")
            page.onPage.forceActiveFocus()
            shoot(page, "focus-on-page")
            page.danger.forceActiveFocus()
            shoot(page, "focus-danger")
            page.visible = false
        }
    }
}
