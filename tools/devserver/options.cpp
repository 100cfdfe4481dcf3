/*
 * Turns the argument list into checked options or into a message to print. One pass over the
 * arguments fills an Options value that starts from its defaults, and the first bad argument ends
 * the pass. Rules that involve several options or a missing one are tested only after the pass, so
 * the order of options on the command line does not matter. When an option is repeated, the last
 * value wins.
 */
#include "options.h"

#include <QHostAddress>

namespace tallyn::devserver {

namespace {

// Both bounds are inclusive. Text that is no number, or too large for an int, fails like a value
// out of range, and `out` is written on success only, so a failure leaves the default in place.
bool readInteger(const QString &text, int minimum, int maximum, int &out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return false;
    out = value;
    return true;
}

QString usage()
{
    return QStringLiteral("Usage: tallyn-devserver --port N --db FILE [--dev] [--access-ttl S] [--page-size N]\n"
                          "                        [--host ADDRESS] [--tls-cert FILE --tls-key FILE]\n"
                          "\n"
                          "  --port N          port to listen on; 0 picks a free one (the server prints it)\n"
                          "  --db FILE         SQLite database file, created when missing\n"
                          "  --dev             echo e-mail codes as \"devCode\" in the answers (no e-mail is sent)\n"
                          "  --access-ttl S    lifetime of access tokens in seconds (default 900)\n"
                          "  --page-size N     records per /sync answer (default 500)\n"
                          "  --host ADDRESS    address to listen on (default 127.0.0.1); other than loopback\n"
                          "                    only with TLS\n"
                          "  --tls-cert FILE   PEM certificate chain; serve HTTPS (needs --tls-key)\n"
                          "  --tls-key FILE    PEM private key of the certificate\n");
}

// Plain HTTP is allowed on loopback addresses only.
bool isLoopbackHost(const QString &host)
{
    // QHostAddress parses numeric addresses and does no name lookup, so this one name is matched
    // by hand. Other host names give a null address below and count as not loopback.
    if (host == u"localhost")
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::variant<Options, OptionsMessage> parseOptions(const QStringList &arguments)
{
    Options options;
    // Each error carries the full usage after its own line and is marked as an error, unlike the
    // usage asked for with --help.
    const auto fail = [](const QString &text) { return OptionsMessage {text + u'\n' + usage(), true}; };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments[i];
        if (name == u"--help" || name == u"-h")
            return OptionsMessage {usage(), false};
        // Options without a value must be handled above the next check, which takes for granted
        // that a value follows.
        if (name == u"--dev") {
            options.dev = true;
            continue;
        }
        // Runs before the name is looked up, so an unknown option in last place is reported as
        // needing a value.
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(name));
        // Steps past the value too, so that the loop goes on at the next name. With "--port 0 --db
        // x", i goes from 0 to 1 here and the loop moves it to 2, at --db. The value is taken as
        // it stands, even if it begins with dashes.
        const QString &value = arguments[++i];
        if (name == u"--port") {
            if (!readInteger(value, 0, 65535, options.port))
                return fail(QStringLiteral("--port must be a number from 0 to 65535"));
        } else if (name == u"--db") {
            options.database = value;
        } else if (name == u"--access-ttl") {
            // The upper bound is 366 days, 31622400 seconds, which fits in an int.
            if (!readInteger(value, 1, 366 * 24 * 3600, options.accessTtlSeconds))
                return fail(QStringLiteral("--access-ttl must be a positive number of seconds"));
        } else if (name == u"--page-size") {
            if (!readInteger(value, 1, 100000, options.pageSize))
                return fail(QStringLiteral("--page-size must be a number from 1 to 100000"));
        } else if (name == u"--host") {
            options.host = value;
        } else if (name == u"--tls-cert") {
            options.tlsCertificate = value;
        } else if (name == u"--tls-key") {
            options.tlsKey = value;
        } else {
            return fail(QStringLiteral("unknown option %1").arg(name));
        }
    }
    // The default of -1 cannot come from the command line, where the least port is 0, so it means
    // that no port was given.
    if (options.port < 0)
        return fail(QStringLiteral("--port is required"));
    if (options.database.isEmpty())
        return fail(QStringLiteral("--db is required"));
    // Unequal emptiness means that just one of the two was given. After this check, tls() may look
    // at the certificate alone.
    if (options.tlsCertificate.isEmpty() != options.tlsKey.isEmpty())
        return fail(QStringLiteral("--tls-cert and --tls-key go together"));
    if (!options.tls() && !isLoopbackHost(options.host))
        return fail(QStringLiteral("plain HTTP is served on loopback only; give --tls-cert and --tls-key"));
    return options;
}

} // namespace tallyn::devserver
