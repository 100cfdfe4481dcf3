import QtQuick
import Tallyn

// A chip that narrows what a screen shows: shown selected while its filter
// is on (with a check in place of its icon unless `showCheck` is false), and
// with `removable` a cross that clears the filter.
ChipFrame {
    showCheck: true
}
