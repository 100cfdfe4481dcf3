#include "base/uuid.h"

#include <QUuid>

namespace tallyn {

QString newUuid()
{
    // On Linux QUuid draws random UUIDs from QRandomGenerator::system(), the
    // operating system's secure source, and writes hex digits in lower case.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tallyn
