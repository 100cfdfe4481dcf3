/*
 * Counts the runs of one window and turns the count into a delayed busy flag. The first begin
 * resets the progress and starts the timer; busy turns on when it fires and off when the last end
 * arrives. Each begin needs its own end.
 */
#include "features/export/export_progress.h"

#include <QQuickWindow>

namespace tallyn {

namespace {

const char progressObjectName[] = "tallynExportProgress";

} // namespace

ExportProgress::ExportProgress(QObject *parent) : QObject(parent)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(showAfterMs);
    connect(&m_delay, &QTimer::timeout, this, [this] { setBusy(m_running > 0); });
}

ExportProgress *ExportProgress::forWindow(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    const QString name = QString::fromLatin1(progressObjectName);
    if (auto *progress = window->findChild<ExportProgress *>(name, Qt::FindDirectChildrenOnly))
        return progress;
    auto *progress = new ExportProgress(window);
    progress->setObjectName(name);
    return progress;
}

void ExportProgress::begin()
{
    if (m_running++ == 0) {
        setProgress(0);
        m_delay.start();
    }
}

void ExportProgress::setProgress(double progress)
{
    // qFuzzyCompare is relative and does not work against 0, so both sides are shifted by 1.
    if (qFuzzyCompare(progress + 1, m_progress + 1))
        return;
    m_progress = progress;
    emit progressChanged();
}

void ExportProgress::end()
{
    // The zero check comes first, so a surplus end cannot take the count below 0.
    if (m_running == 0 || --m_running > 0)
        return;
    m_delay.stop();
    setBusy(false);
}

void ExportProgress::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace tallyn
