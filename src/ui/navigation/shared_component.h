#pragma once

#include <QAnyStringView>

class QObject;
class QQmlComponent;
class QQmlEngine;

namespace tallyn {

// The component of a QML file, made once per engine and address and kept for
// the engine's life (it dies with it), so every screen that opens the file
// shares one loaded type. A file that fails to load gives a component in the
// error state, whose errors are logged once when it is made; the navigator
// refuses to open it.
QQmlComponent *sharedComponent(QQmlEngine &engine, QAnyStringView url);
// The same in the engine that shows `context`; null outside any engine.
QQmlComponent *sharedComponent(const QObject *context, QAnyStringView url);

} // namespace tallyn
