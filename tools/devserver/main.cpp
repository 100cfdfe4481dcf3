/*
 * Runs the development server from the command line to a clean exit status. Arguments become
 * options or a message; with options, the database, the clock and the server are built in that
 * order, since the server refers to the other two. The port is bound and announced before requests
 * are served, and run() then holds the main thread until the server ends.
 */
#include "api_server.h"
#include "database.h"
#include "options.h"

#include "base/system_clock.h"

#include <QStringList>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace tallyn;
using namespace tallyn::devserver;

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const auto parsed = parseOptions(arguments);
    if (const auto *message = std::get_if<OptionsMessage>(&parsed)) {
        std::fputs(message->text.toLocal8Bit().constData(), message->error ? stderr : stdout);
        // Status 2 marks a bad command line, apart from the 1 returned below when the server fails
        // to start or run.
        return message->error ? 2 : 0;
    }
    const Options &options = std::get<Options>(parsed);

    // SIGINT and SIGTERM are taken by one waiting thread that stops the
    // server; every other thread (the server's pool) inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before the first thread starts, as a thread copies the mask of its creator.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        Database db(options.database);
        SystemClock clock;
        ApiServer server(options, db, clock);
        const int port = server.bind();
        std::thread([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        }).detach();
        // Tests and scripts read this line for the port.
        std::printf("tallyn-devserver listening on %s://%s:%d/api/v1\n", options.tls() ? "https" : "http",
            options.host.toLocal8Bit().constData(), port);
        // Output to a pipe is buffered in blocks, so without the flush a waiting reader would not
        // get the port while the server runs.
        std::fflush(stdout);
        if (!server.run()) {
            std::fputs("tallyn-devserver: the server stopped with an error\n", stderr);
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tallyn-devserver: %s\n", error.what());
        return 1;
    }
    return 0;
}
