/*
 * Builds the run's context from its parts and finds it again from an object inside the interface.
 */
#include "context/app_context.h"

namespace tallyn {

AppContext::AppContext(const Clock &clock, const AppContextParts &parts, QObject *parent)
    : RunContext(clock, parts.lifecycle, parent), m_parts(parts)
{
}

AppContextAttached *AppContext::qmlAttachedProperties(QObject *object)
{
    // Parented to the object it serves, so it is deleted with it.
    return new AppContextAttached(object);
}

AppContext *AppContext::of(const QObject *object)
{
    // Gives null too when the context found is not an AppContext.
    return qobject_cast<AppContext *>(RunContext::of(object));
}

AppContextAttached::AppContextAttached(QObject *attachee) : QObject(attachee), m_attachee(attachee)
{
}

} // namespace tallyn
