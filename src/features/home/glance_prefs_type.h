#pragma once

#include "features/home/glance_prefs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn::qml {

// The home page's tile choice as the glance sheet names its type: made by the
// page's model, never from QML.
struct GlancePrefsType {
    Q_GADGET
    QML_FOREIGN(tallyn::GlancePrefs)
    QML_NAMED_ELEMENT(GlancePrefs)
    QML_UNCREATABLE("The home page owns the tile choice")
};

} // namespace tallyn::qml
