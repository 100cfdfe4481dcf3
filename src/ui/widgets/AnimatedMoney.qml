import QtQuick
import Tallyn

// An amount that counts to its new value over 700 ms when it changes; the
// first value shows at once. Amounts are minor units; any currency code is
// shown (Widgets.runningMoneyText), and the digits are tabular so the text
// keeps its width while it counts.
AppText {
    id: money

    property real amount
    property string currency: "INR"
    property bool showSign: false
    // The value on screen, part-way during a change.
    property real shownAmount: amount

    text: Widgets.runningMoneyText(shownAmount, currency, showSign)
    tabularFigures: true
    maximumLineCount: 1
    elide: Text.ElideRight

    Behavior on shownAmount {
        NumberAnimation { duration: 700; easing.type: Easing.OutCubic }
    }
}
