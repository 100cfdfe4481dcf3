#pragma once

#include <QString>

namespace tallyn {

// A random version-4 UUID in lower case ("xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx"),
// drawn from the system's secure random source.
QString newUuid();

} // namespace tallyn
