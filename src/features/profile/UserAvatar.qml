import QtQuick
import Tallyn

// The signed-in user's round picture, `radius` logical pixels in radius: a
// disc in the primary colour with the user's initial, and the profile photo
// over it when the session holds one. Follows the run context's session.
UserAvatarPicture {
    property real radius: 20

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius
    fill: Theme.scheme.primary
    textColor: Theme.scheme.onPrimary

    Accessible.role: Accessible.Graphic
    Accessible.name: userName
}
