import QtQuick
import Tallyn

// Stands in for a page the settings lead to (help, about) until the program
// has it: the page's title over an empty body.
AppPage {
    objectName: "settingsPlaceholder"
}
