import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "ToastsAndGallery"
    when: windowShown
    width: 900
    height: 640

    // TestCase itself is invisible: what the tests press lives in the window.
    Item {
        id: stage
        parent: testCase.Window.contentItem
        width: 900
        height: 640
    }

    Component { id: toastViewComponent; ToastView { anchors.fill: parent } }

    Component {
        id: galleryComponent
        Rectangle {
            width: 900
            height: 640
            color: Theme.pageBackground

            AppBackdrop { anchors.fill: parent }

            Column {
                x: 24
                y: 24
                spacing: 16
                width: 420

                Row {
                    spacing: 16
                    TallynMark { size: 48 }
                    QuendoLabsLogo { logoHeight: 28; anchors.verticalCenter: parent.verticalCenter }
                }
                SurfaceCard {
                    width: 420
                    height: 190
                    Column {
                        width: parent.width
                        spacing: 10
                        SectionHeader {
                            width: parent.width
                            title: "Budgets"
                            trailing: AppIcon { name: "bar_chart_outlined"; size: 20 }
                        }
                        AnimatedMoney { amount: 1234567; currency: "INR"; textStyle: Theme.text.headlineSmall }
                        BudgetBar { width: parent.width; fraction: 0.5 }
                        BudgetBar { width: parent.width; fraction: 0.8 }
                        BudgetBar { width: parent.width; fraction: 1.2 }
                    }
                }
                AppText { text: "Display in Sora"; textStyle: Theme.text.headlineMedium }
                AppText { text: "Body text in Plus Jakarta Sans, <b>never rich</b>"; textStyle: Theme.text.bodyLarge }
                Row {
                    spacing: 12
                    Repeater {
                        model: ["check_rounded", "error_outline_rounded", "warning_amber_rounded", "info_outline_rounded", "content_copy_rounded", "receipt_long_outlined"]
                        AppIcon { name: modelData; size: 24; color: Theme.scheme.primary }
                    }
                }
                QuendoFooter { anchors.horizontalCenter: parent.horizontalCenter }
            }

            ToastCard {
                x: 460
                y: 40
                width: 420
                message: "Transaction deleted"
                kind: "info"
                icon: "info_outline_rounded"
                actionLabel: "Undo"
                hasAction: true
            }
            ToastCard {
                x: 460
                y: 120
                width: 420
                message: "Could not open https://example.com because no application handles this kind of address on this computer, so nothing was opened at all."
                kind: "error"
                icon: "error_outline_rounded"
            }
            ToastCard {
                x: 460
                y: 220
                width: 420
                message: "Email address copied"
                kind: "success"
                icon: "content_copy_rounded"
            }
        }
    }

    function cleanup() {
        TestSupport.advance(6000)
    }

    function test_toastShowsAndUndoRunsAfterHiding() {
        const view = createTemporaryObject(toastViewComponent, stage)
        const host = Toasts.hostOf(view)
        verify(host !== null)
        compare(view.controller, null)
        view.controller = host
        let hiddenWhenRun = false
        Toasts.showOf(view, "Transaction deleted", {
            kind: "info", actionLabel: "Undo",
            onAction: function() { hiddenWhenRun = !host.shown }
        })
        TestSupport.advance(300)
        const card = findChild(view, "toastCard")
        compare(card.opacity, 1)
        compare(card.width, 520)
        compare(card.x, (900 - 520) / 2)
        compare(card.y + card.height, 640 - 12)
        const button = findChild(card, "toastAction")
        verify(button.visible)
        verify(TestSupport.waitForLayout(view))
        mouseClick(button)
        verify(hiddenWhenRun)
        TestSupport.advance(300)
        compare(card.opacity, 0)
    }

    function test_longMessageIsCutAfterThreeLines() {
        const view = createTemporaryObject(toastViewComponent, stage)
        view.controller = Toasts.hostOf(view)
        Toasts.show(view.controller, "word ".repeat(200), { kind: "warning" })
        TestSupport.advance(300)
        const text = findChild(view, "toastMessage")
        compare(text.lineCount, 3)
        verify(text.truncated)
        verify(!findChild(view, "toastAction").visible)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        const gallery = createTemporaryObject(galleryComponent, stage)
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(gallery))
            const image = grabImage(gallery)
            const name = TestSupport.artifactDir + "/components-" + (mode === Theme.Dark ? "dark" : "light") + ".png"
            image.save(name)
        }
        Theme.mode = Theme.Light
    }
}
