#pragma once

class QQmlComponent;
class QQuickItem;

namespace tallyn {

// The component of a QML file of the module (qrc:/qt/qml/Tallyn/ + file),
// made once per engine and kept for the engine's life; null when the context
// is not in an engine.
QQmlComponent *screenComponent(QQuickItem *context, const char *file);

} // namespace tallyn
