// The probe of scripts/bench-launch, preloaded (LD_PRELOAD) into the real
// program, which runs as a user starts it: its own main, renderer choice,
// window and services. It finds the program's window when the application
// starts and prints "probe NAME VALUE" lines, times in milliseconds since
// TALLYN_LAUNCH_NS (CLOCK_MONOTONIC when the launcher started the process):
//   mapped     the window is first exposed
//   home       the first frame that shows Home's figures
//   idle       the last frame before a second without any
//   cpu        processor time of the process until then
//   hwm        peak resident memory (MiB) until then
//   activity   a click on Activity until the first frame that shows its rows
//   search     a key typed into the list's search field until the next
//              frame, the median of three letters and three backspaces
//   searchmax  the slowest of them
//   fps        frames a second while the list is scrolled by the wheel
//   notchcpu   processor time per wheel notch while scrolling
//   gap        the longest time between two frames while the wheel turns
//              (up to the frame after its last notch)
//   gapat      when that gap ended, since the wheel began to turn
//   hwmend     peak resident memory (MiB) of the whole run
// With TALLYN_LAUNCH_PROBE=first-sync the program starts on a new device
// (no ledger yet) whose first sync brings the account's whole ledger at
// once: as soon as Home shows, the probe clicks Activity, and as soon as
// its rows show, scrolls it for about five seconds (300 notches), then
// prints home, activity, fps, notchcpu, gap, gapat and hwmend as above, and
//   scrolled   how far the list had moved (pixels) at the last notch: a
//              list that did not follow the wheel draws no frames, and its
//              gap is then the time it stood still

// With TALLYN_LAUNCH_PROBE=sign-in the program starts signed out and the
// probe, three seconds after the window maps, measures the sign-in page
// left alone and then the same with the window minimised, ten seconds each:
//   shown      processor use (% of one core) while the page shows
//   shownfps   frames a second while it shows
//   minimised  processor use (% of one core) while the window is minimised
//   minimisedfps  frames a second while it is minimised
// Either way it then ends the program as a signal to it does, through its
// own quit.

#include "support/visible_items.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWheelEvent>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double processorMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Read without Qt's file classes, so that reading adds nothing to the peak.
double peakMemoryMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    return -1;
}

void print(const char *what, double value)
{
    std::printf("probe %s %.1f\n", what, value);
    std::fflush(stdout);
}

using tallyn::test::visibleItem;

class Probe : public QObject {
public:
    enum class Mode { launch, signIn, firstSync };

    Probe(qint64 launchNs, Mode mode)
        : QObject(QCoreApplication::instance()),
          m_launchNs(launchNs),
          m_signIn(mode == Mode::signIn),
          m_firstSync(mode == Mode::firstSync)
    {
        m_quiet.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, [this] { m_next(); });
        qApp->installEventFilter(this);
    }

protected:
    // Sees every event of the application: the first one to a Qt Quick
    // window finds the program's window, before its first frame.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_window) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                m_window = window;
                connect(window, &QQuickWindow::frameSwapped, this, &Probe::onFrame, Qt::DirectConnection);
            }
        }
        if (watched == m_window && event->type() == QEvent::Expose && !m_mapped && m_window->isExposed()) {
            m_mapped = true;
            print("mapped", sinceLaunch(monotonicNs()));
            if (m_signIn)
                QTimer::singleShot(3000, this, [this] { measureSignIn(); });
        }
        return false;
    }

private:
    double sinceLaunch(qint64 ns) const { return double(ns - m_launchNs) / 1e6; }

    // Calls `next` once no frame has come for `quietMs`.
    void whenQuiet(int quietMs, std::function<void()> next)
    {
        m_quietMs = quietMs;
        m_next = std::move(next);
        m_quiet.start(quietMs);
    }

    // Frames may be drawn on a render thread: the count and time are taken
    // there, the look at the items on the application's thread.
    void onFrame()
    {
        const qint64 at = monotonicNs();
        m_lastFrameNs.storeRelease(at);
        m_frames.fetchAndAddRelaxed(1);
        QMetaObject::invokeMethod(
            this, [this, at] { afterFrame(at); }, Qt::QueuedConnection);
    }

    void afterFrame(qint64 at)
    {
        if (m_signIn)
            return;
        if (m_quiet.isActive())
            m_quiet.start(m_quietMs);
        // While the wheel turns, up to the frame that shows its last notch.
        if (m_scrollStartNs && !m_scrollEnded) {
            if (at - m_previousFrameNs > m_longestGapNs) {
                m_longestGapNs = at - m_previousFrameNs;
                m_longestGapEndNs = at;
            }
            m_previousFrameNs = at;
            m_scrollEnded = m_notches == notchTarget();
        }
        if (!m_homeShown && visibleItem(m_window->contentItem(), QStringLiteral("homeHero"))) {
            m_homeShown = true;
            print("home", sinceLaunch(at));
            if (m_firstSync)
                clickActivity();
            else
                whenQuiet(1000, [this] { onIdle(); });
        }
        if (m_keyAt && at > m_keyAt) {
            m_keystrokes.push_back(double(at - m_keyAt) / 1e6);
            m_keyAt = 0;
            whenQuiet(300, [this] { typeNext(); });
        }
        if (m_clickedAt && !m_activityShown && at > m_clickedAt
            && visibleItem(m_window->contentItem(), QStringLiteral("transactionTile"))) {
            m_activityShown = true;
            print("activity", double(at - m_clickedAt) / 1e6);
            if (m_firstSync)
                scroll();
            else
                whenQuiet(1000, [this] { search(); });
        }
    }

    void onIdle()
    {
        print("idle", sinceLaunch(m_lastFrameNs.loadAcquire()));
        print("cpu", processorMs());
        print("hwm", peakMemoryMiB());
        clickActivity();
    }

    void clickActivity()
    {
        QQuickItem *button = visibleItem(m_window->contentItem(), QStringLiteral("railButton-Activity"));
        if (!button)
            return fail("no Activity button shows");
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        m_clickedAt = monotonicNs();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, centre, m_window->mapToGlobal(centre), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QGuiApplication::sendEvent(m_window, &event);
        }
    }

    // Types a query into the list's search field key by key and takes it
    // back, each key once the window is still.
    void search()
    {
        QQuickItem *field = visibleItem(m_window->contentItem(), QStringLiteral("transactions-search"));
        QQuickItem *input = field ? visibleItem(field, QStringLiteral("fieldInput")) : nullptr;
        if (!input)
            return fail("the search field does not show");
        const QPointF centre = input->mapToScene(QPointF(input->width() / 2, input->height() / 2));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, centre, m_window->mapToGlobal(centre), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QGuiApplication::sendEvent(m_window, &event);
        }
        if (!input->hasActiveFocus())
            return fail("the search field does not take the keyboard");
        for (const QChar letter : QStringLiteral("mar"))
            m_keys.push_back({Qt::Key(letter.toUpper().unicode()), QString(letter)});
        for (int i = 0; i < 3; ++i)
            m_keys.push_back({Qt::Key_Backspace, QString()});
        whenQuiet(300, [this] { typeNext(); });
    }

    // One key of the query; the frame after it ends its time (afterFrame).
    void typeNext()
    {
        if (m_keys.empty()) {
            std::sort(m_keystrokes.begin(), m_keystrokes.end());
            print("search", m_keystrokes[m_keystrokes.size() / 2]);
            print("searchmax", m_keystrokes.back());
            return scroll();
        }
        const auto [key, text] = m_keys.front();
        m_keys.erase(m_keys.begin());
        m_keyAt = monotonicNs();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QGuiApplication::sendEvent(m_window, &event);
        }
    }

    // One notch down every 16 ms on average, as a wheel turned briskly by
    // hand: 12 to 20 ms apart. Notches a steady 16 ms apart would keep step
    // with Qt Quick's animation timer, which ticks every 16 ms from the first
    // notch's flick when nothing else animates: each notch would restart the
    // list's flick just before the tick that was to move it, and the list
    // would stand still until the notches stopped. A hand's notches never
    // keep step with the program's timer.
    void scroll()
    {
        QQuickItem *list = visibleItem(m_window->contentItem(), QStringLiteral("transactionsList"));
        if (!list)
            return fail("the Activity list does not show");
        m_wheelAt = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        m_framesBefore = m_frames.loadRelaxed();
        m_cpuBefore = processorMs();
        m_list = list;
        m_listTopAtStart = list->property("contentY").toDouble();
        m_scrollStartNs = monotonicNs();
        m_previousFrameNs = m_scrollStartNs;
        auto *ticker = new QTimer(this);
        ticker->setTimerType(Qt::PreciseTimer);
        ticker->setSingleShot(true);
        connect(ticker, &QTimer::timeout, this, [this, ticker] {
            QWheelEvent event(m_wheelAt, m_window->mapToGlobal(m_wheelAt), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            // Flickable takes its speed from the time between wheel events
            // and ignores one that comes at the same time as the last.
            event.setTimestamp(ulong(monotonicNs() / 1000000));
            QGuiApplication::sendEvent(m_window, &event);
            if (!event.isAccepted())
                ++m_ignoredNotches;
            if (++m_notches < notchTarget()) {
                ticker->start(notchSpacingMs[size_t(m_notches) % notchSpacingMs.size()]);
                return;
            }
            if (m_list)
                m_scrolled = m_list->property("contentY").toDouble() - m_listTopAtStart;
            whenQuiet(500, [this] { endScroll(); });
        });
        ticker->start(notchSpacingMs[0]);
    }

    int notchTarget() const { return m_firstSync ? firstSyncNotchCount : notchCount; }

    void endScroll()
    {
        const double seconds = double(m_lastFrameNs.loadAcquire() - m_scrollStartNs) / 1e9;
        print("fps", seconds > 0 ? (m_frames.loadRelaxed() - m_framesBefore) / seconds : 0);
        print("notchcpu", (processorMs() - m_cpuBefore) / m_notches);
        print("gap", double(m_longestGapNs) / 1e6);
        print("gapat", double(m_longestGapEndNs - m_scrollStartNs) / 1e6);
        if (m_firstSync)
            print("scrolled", m_scrolled);
        if (m_ignoredNotches > 0)
            return fail("the list ignored wheel notches");
        print("hwmend", peakMemoryMiB());
        std::raise(SIGTERM);
    }

    // Ten seconds of the page left alone, shown and then minimised.
    void measureSignIn()
    {
        measureAlone("shown", [this] {
            m_window->showMinimized();
            QTimer::singleShot(1000, this, [this] { measureAlone("minimised", [] { std::raise(SIGTERM); }); });
        });
    }

    void measureAlone(const char *name, std::function<void()> then)
    {
        const double cpuBefore = processorMs();
        const int framesBefore = m_frames.loadRelaxed();
        const std::string fpsName = std::string(name) + "fps";
        QTimer::singleShot(aloneMs, this, [this, name, fpsName, cpuBefore, framesBefore, then] {
            print(name, (processorMs() - cpuBefore) * 100 / aloneMs);
            print(fpsName.c_str(), (m_frames.loadRelaxed() - framesBefore) * 1000.0 / aloneMs);
            then();
        });
    }

    static void fail(const char *why)
    {
        std::fprintf(stderr, "probe: %s\n", why);
        std::fflush(stderr);
        std::_Exit(3);
    }

    static constexpr int notchCount = 60;
    // Averages 16 ms.
    static constexpr std::array notchSpacingMs {14, 18, 13, 19, 16, 15, 17, 12, 20};
    static constexpr int firstSyncNotchCount = 300;
    static constexpr int aloneMs = 10000;

    const qint64 m_launchNs;
    const bool m_signIn;
    const bool m_firstSync;
    QPointer<QQuickWindow> m_window;
    QTimer m_quiet;
    int m_quietMs = 0;
    std::function<void()> m_next;
    QAtomicInteger<qint64> m_lastFrameNs = 0;
    QAtomicInt m_frames = 0;
    bool m_mapped = false;
    bool m_homeShown = false;
    qint64 m_clickedAt = 0;
    bool m_activityShown = false;
    QPointF m_wheelAt;
    int m_framesBefore = 0;
    double m_cpuBefore = 0;
    qint64 m_scrollStartNs = 0;
    bool m_scrollEnded = false;
    QPointer<QQuickItem> m_list;
    double m_listTopAtStart = 0;
    double m_scrolled = 0;
    qint64 m_previousFrameNs = 0;
    qint64 m_longestGapNs = 0;
    qint64 m_longestGapEndNs = 0;
    int m_notches = 0;
    int m_ignoredNotches = 0;
    std::vector<std::pair<Qt::Key, QString>> m_keys;
    qint64 m_keyAt = 0;
    std::vector<double> m_keystrokes;
};

// Runs as the program makes its application object; the probe lives as
// long as it.
void startProbe()
{
    // Whatever the program starts runs without the probe.
    unsetenv("LD_PRELOAD");
    const QString mode = qEnvironmentVariable("TALLYN_LAUNCH_PROBE");
    new Probe(qEnvironmentVariable("TALLYN_LAUNCH_NS").toLongLong(),
        mode == u"sign-in"          ? Probe::Mode::signIn
            : mode == u"first-sync" ? Probe::Mode::firstSync
                                    : Probe::Mode::launch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
