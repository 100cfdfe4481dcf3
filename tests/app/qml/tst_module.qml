import QtQuick
import QtTest
import Tallyn

// The module's types load from a subfolder of the library and lay out as the
// root expects.
TestCase {
    name: "Module"
    when: windowShown

    Item {
        id: stage
        width: 400
        height: 300

        DesktopFrame {
            id: frame
            anchors.fill: parent
            Rectangle {
                id: child
                anchors.fill: parent
            }
        }
    }

    function test_frameKeepsTitleBarAboveItsContent() {
        const content = findChild(frame, "frameContent")
        verify(content !== null)
        compare(content.y, 48)
        compare(content.height, 300 - 48)
        compare(child.parent, content)
    }
}
