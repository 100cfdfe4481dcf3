// The launch benchmark of the whole program, run by scripts/bench-launch
// inside a private keyring and on its own X server with a window manager.
// It starts the local account server, signs an account up through the API
// (which leaves its session in the keyring, as a sign-in does), and then
// launches the program itself, with the probe preloaded, signed in over
// synthetic ledgers of the given sizes, the sizes interleaved run after run,
// and prints the median of each probe (see launch_probe.cpp) per size. With
// --sign-in it launches the program signed out instead, and prints what the
// sign-in page left alone costs, shown and minimised. With --first-sync the
// account on the server holds a synthetic ledger of the one size given and
// each run starts as a new device, without a ledger: its first sync brings
// the whole ledger in one answer, and the Activity list is scrolled as soon
// as it shows (the longest frame gap while scrolling is the figure to watch).
//
//   bench_launch [--runs N] [--program PATH] SIZE...
//   bench_launch [--runs N] [--program PATH] --sign-in
//   bench_launch [--runs N] [--program PATH] --first-sync SIZE
//
// The program is this build's unless --program names another build's
// (to compare two builds on the same machine and ledgers).

#include "app_runs.h"
#include "support/ledger_file.h"
#include "support/synthetic_ledger.h"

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
    QStringLiteral("searchmax"), QStringLiteral("fps"), QStringLiteral("notchcpu"), QStringLiteral("gap"),
    QStringLiteral("gapat"), QStringLiteral("hwmend")};
const QStringList firstSyncProbes = {QStringLiteral("mapped"), QStringLiteral("home"), QStringLiteral("activity"),
    QStringLiteral("fps"), QStringLiteral("notchcpu"), QStringLiteral("gap"), QStringLiteral("gapat"),
    QStringLiteral("scrolled"), QStringLiteral("hwmend")};

enum class Mode { launch, signIn, firstSync };

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tallyn");
}

// Puts the ledger where the program reads it, replacing what the last run
// left; without a ledger, leaves none there, as on a new device.
bool placeLedger(const test::LedgerFile *ledger)
{
    const QString folder = preferencesFolder();
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    const QString file = folder + QStringLiteral("/preferences");
    QFile::remove(file);
    if (!ledger)
        return !QFile::exists(file);
    return QFile::copy(ledger->path(), file) && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// The first push of a device that holds the ledger: every record of it.
JsonObject pushOf(const test::SyntheticLedger &ledger)
{
    const auto list = [](const auto &records) {
        JsonArray out;
        out.reserve(records.size());
        for (const auto &record : records)
            out.push_back(record.toJson());
        return out;
    };
    return JsonObject {
        {QStringLiteral("since"), JsonValue()},
        {QStringLiteral("wallets"), list(ledger.wallets)},
        {QStringLiteral("transactions"), list(ledger.transactions)},
        {QStringLiteral("budgets"), list(ledger.budgets)},
        {QStringLiteral("goals"), list(ledger.goals)},
    };
}

const QStringList &probesOf(Mode mode)
{
    return mode == Mode::signIn ? signInProbes : mode == Mode::firstSync ? firstSyncProbes : launchProbes;
}

// One launch: the probes' values by name; empty when the run failed.
std::map<QString, double> launch(const QString &program, const QString &serverUrl, Mode mode)
{
    const QStringList &probes = probesOf(mode);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALLYN_SERVER_URL"), serverUrl);
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TALLYN_LAUNCH_PROBE));
    if (mode == Mode::signIn)
        environment.insert(QStringLiteral("TALLYN_LAUNCH_PROBE"), QStringLiteral("sign-in"));
    else if (mode == Mode::firstSync)
        environment.insert(QStringLiteral("TALLYN_LAUNCH_PROBE"), QStringLiteral("first-sync"));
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
    const bool firstSync = !arguments.isEmpty() && arguments.front() == u"--first-sync";
    if (firstSync)
        arguments = arguments.mid(1);
    const Mode mode = signIn ? Mode::signIn : firstSync ? Mode::firstSync : Mode::launch;
    std::vector<int> sizes;
    for (const QString &argument : arguments) {
        if (!signIn)
            sizes.push_back(argument.toInt());
    }
    if ((!signIn && sizes.empty()) || (firstSync && sizes.size() != 1) || runs < 1
        || std::count(sizes.begin(), sizes.end(), 0) > 0) {
        std::fputs("usage: bench_launch [--runs N] [--program PATH] SIZE...\n"
                   "       bench_launch [--runs N] [--program PATH] --sign-in\n"
                   "       bench_launch [--runs N] [--program PATH] --first-sync SIZE\n",
            stderr);
        return 2;
    }

    // A first sync brings the whole ledger in one answer.
    test::DevServerFixture::Options options;
    if (firstSync)
        options.pageSize = 100000;
    test::AppRuns server(options);
    if (!server.start()) {
        std::fprintf(stderr, "bench_launch: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::map<QString, std::map<QString, std::vector<double>>> results;
    if (signIn) {
        for (int run = 0; run < runs; ++run) {
            const std::map<QString, double> values = launch(program, server.serverUrl(), mode);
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
    if (firstSync) {
        const Instant madeAt = *Instant::parseIso(u"2025-06-15T12:00:00Z");
        if (!server.syncThroughTheApi(pushOf(test::makeSyntheticLedger(sizes.front(), madeAt)))) {
            std::fputs("bench_launch: the ledger could not be put on the server\n", stderr);
            return 1;
        }
        for (int run = 0; run < runs; ++run) {
            if (!placeLedger(nullptr)) {
                std::fputs("bench_launch: the last run's ledger could not be removed\n", stderr);
                return 1;
            }
            const std::map<QString, double> values = launch(program, server.serverUrl(), mode);
            if (values.empty()) {
                std::fprintf(stderr, "bench_launch: run %d of the first sync failed\n", run + 1);
                return 1;
            }
            std::printf("run %d: longest frame gap %.1f ms, %.1f ms into scrolling; the list moved %.0f px\n", run + 1,
                values.at(QStringLiteral("gap")), values.at(QStringLiteral("gapat")),
                values.at(QStringLiteral("scrolled")));
            std::fflush(stdout);
            for (const auto &[name, value] : values)
                results[QString::number(sizes.front())][name].push_back(value);
        }
        std::printf("medians of %d runs; times in ms (home since launch, activity since the click, gap and gapat "
                    "while scrolling; notchcpu: per notch), memory in MiB\n",
            runs);
        printMedians({QString::number(sizes.front())}, firstSyncProbes, results);
        server.stop();
        return 0;
    }
    std::vector<std::unique_ptr<test::LedgerFile>> ledgers;
    for (const int size : sizes)
        ledgers.push_back(std::make_unique<test::LedgerFile>(size));

    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (!placeLedger(ledgers[i].get())) {
                std::fputs("bench_launch: the ledger could not be placed\n", stderr);
                return 1;
            }
            const std::map<QString, double> values = launch(program, server.serverUrl(), mode);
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
