import QtQuick
import Tallyn

// A row with a switch at its end ("Daily reminder"); a tap anywhere on the
// row asks for the other value. The screen decides, so the switch shows
// `checked` as given.
ListRow {
    id: root

    property bool checked: false
    signal toggled(bool value)

    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked
    onClicked: toggled(!checked)

    trailing: AppSwitch {
        objectName: "rowSwitch"
        checked: root.checked
        interactive: false
        enabled: root.enabled
    }
}
