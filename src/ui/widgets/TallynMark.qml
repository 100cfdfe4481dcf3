import QtQuick

// The product mark at a given height; its width follows the image.
Image {
    property real size: 32

    source: "qrc:/assets/images/tallyn-mark.png"
    height: size
    width: sourceSize.height > 0 ? size * sourceSize.width / sourceSize.height : size
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "Tallyn"
}
