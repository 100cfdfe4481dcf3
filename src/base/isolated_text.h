#pragma once

#include <QString>
#include <QStringView>

namespace tallyn {

// A text the user wrote, ready to stand in a line beside other parts: set
// apart between U+2068 (first strong isolate) and U+2069 (pop directional
// isolate), so that an Arabic or Hebrew name keeps its own direction and
// neither pulls an amount, a date or a separator next to it into its run
// nor takes their direction. Isolates the text itself opens are closed
// inside, and closes it has no opener for are dropped, so the user's text
// cannot end the isolate early or leave it open. An empty text stays empty.
QString isolated(QStringView text);

} // namespace tallyn
