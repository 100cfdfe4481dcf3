import QtQuick
import Tallyn

// A thin strip with round ends, left aligned, filling `fraction` of the width
// (at least 4 pixels): one block per entry of `blocks` ({ color, share }), or
// one muted block when there are none.
Item {
    id: strip

    property var blocks: []
    property real fraction: 0

    implicitHeight: 6

    StackStrip {
        objectName: "miniStackStrip"
        width: Reports.stripWidth(strip.width, strip.fraction, 4)
        height: parent.height
        blocks: strip.blocks
        emptyColor: Theme.finance.mutedFill
    }
}
