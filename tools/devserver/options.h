#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace tallyn::devserver {

struct Options {
    QString host = QStringLiteral("127.0.0.1");
    // 0 picks a free port.
    int port = -1;
    QString database;
    // Echo e-mail codes in the answers instead of sending them anywhere.
    bool dev = false;
    int accessTtlSeconds = 900;
    int pageSize = 500;
    QString tlsCertificate;
    QString tlsKey;

    bool tls() const { return !tlsCertificate.isEmpty(); }
};

// What the command line asked for: options to run with, or a text to print
// (the usage, or what is wrong) and whether that is an error.
struct OptionsMessage {
    QString text;
    bool error = true;
};

// Reads the arguments after the program name.
std::variant<Options, OptionsMessage> parseOptions(const QStringList &arguments);

} // namespace tallyn::devserver
