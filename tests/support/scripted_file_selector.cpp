/*
 * Both kinds of panel end in take(), which records the request and then either answers it at once
 * or queues its handler, oldest first.
 */
#include "support/scripted_file_selector.h"

namespace tallyn::test {

void ScriptedFileSelector::openFile(const FileType &type, const QString &folder, AnswerHandler handler)
{
    take({false, {}, type, folder}, std::move(handler));
}

void ScriptedFileSelector::saveFile(const QString &suggestedName, const FileType &type, AnswerHandler handler)
{
    take({true, suggestedName, type, {}}, std::move(handler));
}

bool ScriptedFileSelector::answer(const Answer &answer)
{
    if (m_held.isEmpty())
        return false;
    // The handler leaves the queue before it runs, so it may itself request another file.
    m_held.takeFirst()(answer);
    return true;
}

void ScriptedFileSelector::take(Request request, AnswerHandler handler)
{
    m_requests.append(std::move(request));
    if (m_answer)
        handler(*m_answer);
    else
        m_held.append(std::move(handler));
}

} // namespace tallyn::test
