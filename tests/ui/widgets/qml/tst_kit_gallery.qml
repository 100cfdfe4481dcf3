import QtQuick
import QtTest
import Tallyn
import TallynTest

// Screenshots of the shared controls and the mended ones, at the smallest
// window and a wide one, in both themes.
TestCase {
    id: testCase
    name: "KitGallery"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: galleryComponent
        Rectangle {
            id: page
            color: Theme.pageBackground
            property alias openField: categoryField
            property alias bar: bar

            readonly property real columnWidth: width >= 1200 ? 480 : 440

            Flow {
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 20

                Column {
                    width: page.columnWidth
                    spacing: 14

                    DropDownField {
                        width: parent.width
                        label: "Wallet"
                        model: [{ value: "w1", label: "Cash", color: "#1D4ED8" }, { value: "w2", label: "Travel", color: "#0F766E" }]
                        value: "w2"
                    }
                    DropDownField {
                        width: parent.width
                        label: "Currency"
                        model: [{ value: "INR", label: "\u20B9  INR" }, { value: "USD", label: "$  USD" }, { value: "EUR", label: "\u20AC  EUR" }]
                        value: "INR"
                    }
                    DropDownField {
                        id: categoryField
                        objectName: "category"
                        width: parent.width
                        label: "Category"
                        model: CategoriesModel {}
                        valueRole: "categoryId"
                        textRole: "name"
                        value: "groceries"
                    }
                    PasswordField { width: parent.width; label: "Password"; text: "correct horse" }
                    SegmentedButtons {
                        width: parent.width
                        segments: [{ value: "overview", label: "Overview" }, { value: "investments", label: "Investments & savings" }, { value: "trends", label: "Trends" }]
                        value: "investments"
                    }
                    SegmentedButtons {
                        width: 240
                        segments: [{ value: false, label: "AM" }, { value: true, label: "PM" }]
                        value: true
                    }
                }

                Column {
                    width: page.columnWidth
                    spacing: 14

                    Flow {
                        width: parent.width
                        spacing: 8
                        FilterChip { text: "Groceries"; dotColor: "#84CC16" }
                        FilterChip { text: "Travel"; dotColor: "#0F766E"; removable: true }
                        FilterChip { text: "Rent & housing"; dotColor: "#8B5CF6"; selected: true }
                        ChoiceChip { text: "Cash"; dotColor: "#1D4ED8"; selected: true }
                    }
                    SurfaceCard {
                        width: parent.width
                        padding: 0
                        Column {
                            width: parent.width
                            ExpandableRow {
                                width: parent.width
                                icon: "account_balance_wallet_outlined"
                                title: "How do wallets work?"
                                expanded: true
                                AppText {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    lineFactor: 1.45
                                    color: Theme.scheme.onSurfaceVariant
                                    text: "Each wallet is its own dashboard with one currency, so totals never mix. Switch wallets from the top bar."
                                }
                            }
                            ExpandableRow {
                                width: parent.width
                                iconSpace: true
                                title: "Can I change a wallet's currency?"
                            }
                            AppDivider { width: parent.width }
                            ListRow {
                                width: parent.width
                                icon: "download_rounded"
                                title: "Export"
                                subtitle: "A PDF report or a CSV spreadsheet of your transactions, for any period you choose"
                            }
                        }
                    }
                    SurfaceCard {
                        width: parent.width
                        Column {
                            spacing: 2
                            AnimatedMoney { amount: 11111111; currency: "INR"; textStyle: Theme.text.headlineSmall }
                            AnimatedMoney { amount: -888888; currency: "USD"; textStyle: Theme.text.headlineSmall }
                            AnimatedMoney { amount: 123456; currency: "CHF"; textStyle: Theme.text.titleMedium }
                        }
                    }
                    ToastCard {
                        width: parent.width
                        message: "Transaction deleted"
                        kind: "info"
                        icon: "delete_outline_rounded"
                        actionLabel: "Undo"
                        hasAction: true
                    }
                }
            }

            MessageBar {
                id: bar
                anchors.fill: parent
            }
        }
    }

    function shoot(item, name) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(item))
            grabImage(item).save(TestSupport.artifactDir + "/" + name + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }

    function test_kit_data() {
        return [{ tag: "960x640", width: 960, height: 640 }, { tag: "1600x1000", width: 1600, height: 1000 }]
    }

    function test_kit(size) {
        verify(TestSupport.artifactDir.length > 0)
        const gallery = createTemporaryObject(galleryComponent, testCase.Window.window.contentItem,
            { width: size.width, height: size.height })
        verify(TestSupport.waitForLayout(gallery))
        gallery.bar.show("Notifications are turned off for Tallyn. Allow them in your device settings.",
            { actionLabel: "Settings", onAction: function() {}, persistent: true })
        TestSupport.advance(400)
        shoot(gallery, "kit-" + size.tag)
        gallery.bar.dismiss()
        gallery.openField.openMenu()
        TestSupport.advance(400)
        shoot(gallery, "kit-dropdown-" + size.tag)
    }
}
