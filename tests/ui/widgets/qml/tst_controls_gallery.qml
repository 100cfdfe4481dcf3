import QtQuick
import QtTest
import Tallyn
import TallynTest

// Screenshots of every standard control in both themes.
TestCase {
    id: testCase
    name: "ControlsGallery"
    when: windowShown
    width: 1000
    height: 760

    Component {
        id: galleryComponent
        Rectangle {
            width: 1000
            height: 760
            color: Theme.pageBackground
            property alias menu: menu
            property alias chip: categoryChip
            property alias bar: bar

            Column {
                x: 24
                y: 24
                width: 440
                spacing: 14

                AppTextField { width: parent.width; label: "Email"; leadingIcon: "mail_outline_rounded"; text: "asha@example.com" }
                AppTextField { width: parent.width; label: "Verification code"; leadingIcon: "pin_outlined"; digitsOnly: true; maxLength: 6; text: "12345"; errorText: "Enter the 6-digit code" }
                AppTextField { width: parent.width; label: "Amount (INR)"; prefix: "₹ "; hint: "0.00"; helperText: "Sums such as 250+120 work" }
                PasswordField { width: parent.width; label: "Password"; text: "secret-password" }
                TextAreaField { width: parent.width; label: "Note (optional)"; maxLength: 240; minLines: 2; text: "Dinner with the team after the release" }
                AppTextField { width: parent.width; label: "Merchant or payee" }
                Flow {
                    width: parent.width
                    spacing: 8
                    AppButton { text: "Sign in" }
                    AppButton { text: "Saving"; busy: true }
                    AppButton { text: "New goal"; style: "tonal"; icon: "add_rounded" }
                    AppButton { text: "Add again"; style: "outlined"; icon: "replay_rounded" }
                    AppButton { text: "Forgot password?"; style: "text" }
                    AppButton { text: "Delete my account"; style: "outlined"; icon: "delete_forever_rounded"; tint: Theme.finance.expense }
                    AppButton { text: "Disabled" ; enabled: false }
                    IconButton { icon: "edit_outlined"; tooltip: "Edit name" }
                    IconButton { icon: "remove_rounded"; tooltip: "Fewer people"; style: "outlined" }
                    IconButton { icon: "add_rounded"; tooltip: "More people"; style: "tonal" }
                }
            }

            Column {
                x: 500
                y: 24
                width: 476
                spacing: 14

                SegmentedButtons {
                    width: parent.width
                    segments: [{ value: "system", label: "System" }, { value: "light", label: "Light" }, { value: "dark", label: "Dark" }]
                    value: "light"
                }
                SegmentedButtons {
                    width: 260
                    showCheck: true
                    segments: [{ value: "pdf", label: "PDF", icon: "picture_as_pdf_outlined" }, { value: "csv", label: "CSV", icon: "table_chart_outlined" }]
                    value: "csv"
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    FilterChip { text: "This month"; icon: "calendar_month_rounded"; selected: true; removable: true; showCheck: false }
                    FilterChip { id: categoryChip; text: "All categories"; icon: "category_outlined"; dropDown: true }
                    FilterChip { text: "Food"; selected: true }
                    ChoiceChip { text: "Today"; selected: true }
                    ChoiceChip { text: "Yesterday" }
                }
                SurfaceCard {
                    width: parent.width
                    padding: 0
                    Column {
                        width: parent.width
                        SwitchRow { width: parent.width; icon: "notifications_outlined"; title: "Daily reminder"; subtitle: "A nudge to note your spending, only on days you haven't added anything"; checked: true }
                        AppDivider { width: parent.width }
                        SwitchRow { width: parent.width; icon: "fingerprint_rounded"; title: "Biometric sign-in"; checked: false }
                        AppDivider { width: parent.width }
                        ListRow { width: parent.width; icon: "download_rounded"; title: "Export"; subtitle: "A PDF report or a CSV spreadsheet of your transactions"; trailing: AppIcon { name: "chevron_right_rounded"; color: Theme.scheme.onSurfaceVariant } }
                    }
                }
                Row {
                    spacing: 16
                    AppCheckBox { text: "Food & dining"; checked: true }
                    AppCheckBox { text: "Rent" }
                    AppSwitch { checked: true }
                    AppSwitch { checked: false }
                    BusySpinner {}
                }
                Row {
                    spacing: 12
                    Repeater {
                        model: ["crop_square", "filter_none", "check_rounded", "close_rounded", "visibility_outlined", "date_range_rounded"]
                        AppIcon { name: modelData; color: Theme.scheme.primary }
                    }
                }
                PeriodSelector { now: new Date(2025, 2, 7, 12, 0) }
            }

            AppMenu {
                id: menu
                MenuEntry { text: "All categories"; icon: "grid_view_rounded" }
                AppDivider { width: parent.width }
                MenuEntry { text: "Food & dining"; icon: "restaurant_rounded"; iconColor: "#E67E22"; checkable: true; checked: true }
                MenuEntry { text: "Groceries"; icon: "shopping_basket_rounded"; iconColor: "#27AE60"; checkable: true }
            }

            MessageBar {
                id: bar
                anchors.fill: parent
            }
        }
    }

    Component {
        id: navigatorComponent
        AppNavigator { width: 1000; height: 760 }
    }
    Component { id: datePicker; DatePickerDialog {} }
    Component { id: timePicker; TimePickerDialog {} }
    Component {
        id: dialogComponent
        DialogFrame {
            title: "Unsynced changes"
            AppText { width: parent.width; wrapMode: Text.Wrap; color: Theme.scheme.onSurfaceVariant; text: "Some changes could not reach the server (you may be offline). Signing out now will lose them." }
            actions: [
                AppButton { style: "text"; text: "Stay signed in" },
                AppButton { text: "Sign out anyway"; tint: Theme.finance.expense }
            ]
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

    function test_controls() {
        const gallery = createTemporaryObject(galleryComponent, testCase.Window.window.contentItem)
        gallery.menu.x = 0
        gallery.menu.openBelow(gallery.chip)
        gallery.bar.show("Notifications are turned off for Tallyn. Allow them in your device settings.", { actionLabel: "Settings", onAction: function() {} })
        shoot(gallery, "controls")
    }

    function test_pickersAndDialog() {
        const view = createTemporaryObject(navigatorComponent, testCase.Window.window.contentItem)
        let handle = Controls.openDialog(view, datePicker, {
            initialDay: Controls.day(2025, 3, 5), firstDay: Controls.day(2015, 1, 1),
            lastDay: Controls.day(2025, 3, 7), today: Controls.day(2025, 3, 7)
        })
        shoot(view, "date-picker")
        handle.close()
        handle = Controls.openDialog(view, timePicker, { hour: 21, minute: 0 })
        shoot(view, "time-picker")
        handle.close()
        handle = Controls.openDialog(view, dialogComponent)
        shoot(view, "dialog")
        handle.close()
    }
}
