/*
 * The selector answers through a handler, and this code turns that into a task to await. Both
 * requests run through one coroutine, which counts the panel as open, hands the selector a handler
 * and waits until the answer is stored.
 */
#include "ui/navigation/file_panels.h"

#include <QPointer>

#include <qcorosignal.h>

#include <memory>
#include <optional>

namespace tallyn {

namespace {

// Carries a panel's one answer from the selector's handler to the awaiting
// coroutine. The handler may answer at once, before the coroutine waits.
class PendingAnswer : public QObject {
    Q_OBJECT

public:
    std::optional<FileSelector::Answer> answer;

    void deliver(const FileSelector::Answer &given)
    {
        // Only the first answer counts; a later one must not replace what the coroutine may be
        // reading.
        if (answer)
            return;
        answer = given;
        emit delivered();
    }

signals:
    void delivered();
};

} // namespace

FilePanels::FilePanels(FileSelector &selector, QObject *parent) : QObject(parent), m_selector(selector)
{
}

QCoro::Task<FileSelector::Answer> FilePanels::openFile(FileSelector::FileType type, QString folder)
{
    return ask([this, type, folder](
                   FileSelector::AnswerHandler handler) { m_selector.openFile(type, folder, std::move(handler)); });
}

QCoro::Task<FileSelector::Answer> FilePanels::saveFile(QString suggestedName, FileSelector::FileType type)
{
    return ask([this, suggestedName, type](FileSelector::AnswerHandler handler) {
        m_selector.saveFile(suggestedName, type, std::move(handler));
    });
}

QCoro::Task<FileSelector::Answer> FilePanels::ask(std::function<void(FileSelector::AnswerHandler)> request)
{
    const QPointer<FilePanels> self(this);
    const auto pending = std::make_unique<PendingAnswer>();
    // The selector may keep the handler longer than this coroutine lives, so a late answer finds a
    // null pointer and is dropped.
    const QPointer<PendingAnswer> target(pending.get());
    setOpen(m_open + 1);
    request([target](const FileSelector::Answer &answer) {
        if (target)
            target->deliver(answer);
    });
    // A signal sent before the wait would be missed, so an answer given during the request skips
    // it.
    if (!pending->answer)
        co_await qCoro(pending.get(), &PendingAnswer::delivered);
    if (self)
        setOpen(m_open - 1);
    co_return *pending->answer;
}

// Signals only when the count moves between zero and one: a second panel, taking it from 1 to 2,
// changes nothing visible.
void FilePanels::setOpen(int open)
{
    const bool wasOpen = isPanelOpen();
    m_open = open;
    if (isPanelOpen() != wasOpen)
        emit panelOpenChanged();
}

} // namespace tallyn

#include "file_panels.moc"
