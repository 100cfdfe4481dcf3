/*
 * Sorts the arguments into help, version or a normal run, and builds the texts that the first two
 * print.
 */
#include "command_line.h"

#include "single_instance.h"

namespace tallyn {

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // The first matching flag wins, so "--help --version" prints help. Returning early leaves
    // `links` empty, even if a link came before the flag.
    for (const QString &argument : arguments) {
        if (argument == u"--help" || argument == u"-h") {
            line.action = CommandLine::Action::help;
            return line;
        }
        if (argument == u"--version" || argument == u"-v") {
            line.action = CommandLine::Action::version;
            return line;
        }
    }
    line.links = SingleInstance::linksIn(arguments);
    return line;
}

QString helpText()
{
    return QStringLiteral("Usage: tallyn [LINK...]\n"
                          "Tallyn, a personal finance and expense tracker.\n"
                          "\n"
                          "  LINK           a tallyn: link, such as tallyn://add?text=..., handed to the\n"
                          "                 window that is already open when Tallyn runs\n"
                          "  -h, --help     print this help and end\n"
                          "  -v, --version  print the version and end\n"
                          "\n"
                          "Environment:\n"
                          "  TALLYN_SERVER_URL  the account server: https://host[:port], or http:// to\n"
                          "                     a loopback address (the local development server)\n");
}

QString programVersion()
{
    // TALLYN_VERSION has to be defined by the build as a quoted string, since QStringLiteral takes
    // only a literal.
    return QStringLiteral(TALLYN_VERSION);
}

QString versionText()
{
    // The newline belongs to the text because `main` prints it with `fputs`, which adds none.
    return QStringLiteral("tallyn ") + programVersion() + u'\n';
}

} // namespace tallyn
