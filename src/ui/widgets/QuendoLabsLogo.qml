import QtQuick
import Tallyn

// The maker's logo at a given height: the variant for dark backgrounds when
// `onDark` is true, or when it is left unset and the theme is dark.
Image {
    property real logoHeight: 24
    property var onDark: undefined

    source: Widgets.makerLogoSource(onDark, Theme.dark)
    height: logoHeight
    width: sourceSize.height > 0 ? logoHeight * sourceSize.width / sourceSize.height : logoHeight
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "Quendo Labs"
}
