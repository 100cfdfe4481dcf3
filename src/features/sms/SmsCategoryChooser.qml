import QtQuick
import Tallyn

// The category chooser of a review card: every category in the order of
// pickers, whatever the entry's type, with a check mark on the current one.
// It closes with the chosen category's identifier, or without a result when
// dismissed.
BottomSheet {
    id: chooser

    property string current

    title: "Category"
    maxHeightShare: 0.7

    list: ListView {
        objectName: "categoryList"
        boundsBehavior: Flickable.StopAtBounds
        model: CategoriesModel {}
        delegate: ListRow {
            id: row
            required property var model
            objectName: "category-" + model.categoryId
            width: ListView.view.width
            icon: model.icon
            iconColor: model.color
            title: model.name
            trailing: AppIcon {
                visible: row.model.categoryId === chooser.current
                name: "check_rounded"
                color: Theme.scheme.primary
            }
            onClicked: chooser.close(row.model.categoryId)
        }
    }
}
