#pragma once

#include "platform/file_selector.h"

#include <QList>

#include <optional>

namespace tallyn::test {

// File panels whose answers the test gives. Records every request; answers
// each at once with the scripted answer, or holds it until the test answers.
class ScriptedFileSelector final : public FileSelector {
public:
    struct Request {
        bool save = false;
        QString suggestedName;
        FileType type;
        QString folder;
    };

    void openFile(const FileType &type, const QString &folder, AnswerHandler handler) override;
    void saveFile(const QString &suggestedName, const FileType &type, AnswerHandler handler) override;

    // What every request answers at once; none (at first) holds them.
    void setAnswer(std::optional<Answer> answer) { m_answer = std::move(answer); }
    // Answers the oldest held request; false when none is held.
    bool answer(const Answer &answer);

    const QList<Request> &requests() const { return m_requests; }
    qsizetype held() const { return m_held.size(); }

private:
    void take(Request request, AnswerHandler handler);

    std::optional<Answer> m_answer;
    QList<Request> m_requests;
    QList<AnswerHandler> m_held;
};

} // namespace tallyn::test
