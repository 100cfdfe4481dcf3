#pragma once

#include <QString>
#include <QStringList>

namespace tallyn {

// What the program's arguments ask for: to print its help or its version and
// end (read before anything else starts, so neither needs a display or
// touches a running program), or to run with the links among them. Other
// arguments are left alone: the desktop may pass its own.
struct CommandLine {
    enum class Action { run, help, version };

    Action action = Action::run;
    // The arguments that are "tallyn:" links, in order.
    QStringList links;
};

// The arguments without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);

// The program's version, "0.1.0".
QString programVersion();
// What --help prints.
QString helpText();
// What --version prints: "tallyn" and the version.
QString versionText();

} // namespace tallyn
