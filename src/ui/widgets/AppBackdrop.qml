import QtQuick
import Tallyn

// The main shell's painted background in the current theme's colours.
BackdropPainter {
    background: Theme.pageBackground
    primary: Theme.scheme.primary
    gold: Theme.finance.gold
    dark: Theme.dark
    Accessible.ignored: true
}
