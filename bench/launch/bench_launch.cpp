// The launch benchmark of the whole program, run by scripts/bench-launch
// inside a private keyring and on its own X server with a window manager.
// It starts the local account server, signs an account up through the API
// (which leaves its session in the keyring, as a sign-in does), and then
// launches the program itself, with the probe preloaded, signed in over
// synthetic ledgers of the given sizes, the sizes interleaved run after run,
// and prints the median of each probe (see launch_probe.cpp) per size. With
// --sign-in it launches the program signed out instead, and prints what the
// sign-in page left alone costs, shown and minimised.
//
//   bench_launch [--runs N] [--program PATH] SIZE...
//   bench_launch [--runs N] [--program PATH] --sign-in
//
// The program is this build's unless --program names another build's
// (to compare two builds on the same machine and ledgers).

#include "app_runs.h"
#include "support/ledger_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

using namespace tallyn;

namespace {

const QStringList signInProbes = {QStringLiteral("mapped"), QStringLiteral("shown"), QStringLiteral("shownfps"),
    QStringLiteral("minimised"), QStringLiteral("minimisedfps")};
const QStringList launchProbes = {QStringLiteral("mapped"), QStringLiteral("home"), QStringLiteral("idle"),
    QStringLiteral("cpu"), QStringLiteral("hwm"), QStringLiteral("activity"), QStringLiteral("search"),
    QStringLiteral("searchmax"), QStringLiteral("fps"), QStringLiteral("notchcpu"), QStringLiteral("hwmend")};

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Puts the ledger where the program reads it, replacing what the last run
// left.
bool placeLedger(const test::LedgerFile &ledger)
{
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tallyn");
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    const QString file = folder + QStringLiteral("/preferences");
    QFile::remove(file);
    return QFile::copy(ledger.path(), file) && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// One launch: the probes' values by name; empty when the run failed.
std::map<QString, double> launch(const QString &program, const QString &serverUrl, bool signIn)
{
    const QStringList &probes = signIn ? signInProbes : launchProbes;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALLYN_SERVER_URL"), serverUrl);
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLYN_LAUNCH_PROBE));
    if (signIn)
        environment.insert(QStringLiteral("TALLYN_LAUNCH_PROBE"), QStringLiteral("sign-in"));
    environment.insert(QStringLiteral("TALLYN_LAUNCH_NS"), QString::number(monotonicNs()));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {});
    // The relay to the server works on this event loop while the run goes on.
    const bool ended = process.waitForStarted(10000)
        && QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 180000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    std::map<QString, double> values;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "probe")
            values[QString::fromLatin1(parts[1])] = parts[2].toDouble();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || values.size() != std::size_t(probes.size()))
        return {};
    return values;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

// One row of medians per key of `rows`, in that order.
void printMedians(const QStringList &rows, const QStringList &probes,
    const std::map<QString, std::map<QString, std::vector<double>>> &results)
{
    std::printf("%-10s", "");
    for (const QString &probe : probes)
        std::printf("%13s", qPrintable(probe));
    std::printf("\n");
    for (const QString &row : rows) {
        const std::map<QString, std::vector<double>> &values = results.at(row);
        std::printf("%-10s", qPrintable(row));
        for (const QString &probe : probes)
            std::printf("%13.1f", median(values.count(probe) ? values.at(probe) : std::vector<double>()));
        std::printf("\n");
    }
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    int runs = 5;
    QString program = QStringLiteral(TALLYN_PROGRAM);
    while (arguments.size() >= 2 && (arguments.front() == u"--runs" || arguments.front() == u"--program")) {
        if (arguments.front() == u"--runs")
            runs = arguments[1].toInt();
        else
            program = arguments[1];
        arguments = arguments.mid(2);
    }
    const bool signIn = arguments == QStringList {QStringLiteral("--sign-in")};
    std::vector<int> sizes;
    for (const QString &argument : arguments) {
        if (!signIn)
            sizes.push_back(argument.toInt());
    }
    if ((!signIn && sizes.empty()) || runs < 1 || std::count(sizes.begin(), sizes.end(), 0) > 0) {
        std::fputs("usage: bench_launch [--runs N] [--program PATH] SIZE...\n"
                   "       bench_launch [--runs N] [--program PATH] --sign-in\n",
            stderr);
        return 2;
    }

    test::AppRuns server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_launch: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::map<QString, std::map<QString, std::vector<double>>> results;
    if (signIn) {
        for (int run = 0; run < runs; ++run) {
            const std::map<QString, double> values = launch(program, server.serverUrl(), true);
            if (values.empty()) {
                std::fprintf(stderr, "bench_launch: run %d of the sign-in page failed\n", run + 1);
                return 1;
            }
            for (const auto &[name, value] : values)
                results[QStringLiteral("sign-in")][name].push_back(value);
        }
        std::printf("medians of %d runs; mapped in ms since launch, processor use in %% of one core over 10 s\n", runs);
        printMedians({QStringLiteral("sign-in")}, signInProbes, results);
        server.stop();
        return 0;
    }

    if (!server.signUpThroughTheApi(
            QStringLiteral("bench@example.com"), QStringLiteral("Bench"), QStringLiteral("correct-horse-42"))) {
        std::fputs("bench_launch: the sign-up failed\n", stderr);
        return 1;
    }
    std::vector<std::unique_ptr<test::LedgerFile>> ledgers;
    for (const int size : sizes)
        ledgers.push_back(std::make_unique<test::LedgerFile>(size));

    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (!placeLedger(*ledgers[i])) {
                std::fputs("bench_launch: the ledger could not be placed\n", stderr);
                return 1;
            }
            const std::map<QString, double> values = launch(program, server.serverUrl(), false);
            if (values.empty()) {
                std::fprintf(stderr, "bench_launch: run %d at %d failed\n", run + 1, sizes[i]);
                return 1;
            }
            for (const auto &[name, value] : values)
                results[QString::number(sizes[i])][name].push_back(value);
        }
    }

    std::printf("medians of %d runs; times in ms since launch (activity: since the click; notchcpu: per notch), "
                "memory in MiB\n",
        runs);
    QStringList rows;
    for (const int size : sizes)
        rows.append(QString::number(size));
    printMedians(rows, launchProbes, results);
    server.stop();
    return 0;
}
