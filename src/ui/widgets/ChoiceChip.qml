import QtQuick
import Tallyn

// A chip that stands for one choice among a few ("Today", "Yesterday"):
// selected while its choice holds, without a check mark.
ChipFrame {
    showCheck: false
}
