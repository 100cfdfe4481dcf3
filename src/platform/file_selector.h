#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tallyn {

// The system's open and save panels. Each request answers exactly once,
// through its handler.
class FileSelector {
public:
    static constexpr const char *serviceKey = "fileSelector";

    // One kind of file the panel offers, e.g. {"PDF document", {"pdf"}}.
    struct FileType {
        QString label;
        QStringList extensions;
    };

    // What a panel answered: the chosen file; nothing, because the user
    // cancelled; or nothing, because the panel could not be shown or what
    // was chosen is no file of this computer.
    struct Answer {
        enum class Kind { chosen, cancelled, failed };
        Kind kind = Kind::cancelled;
        // The chosen file, for `chosen`.
        QString path;
    };

    using AnswerHandler = std::function<void(const Answer &answer)>;

    virtual ~FileSelector() = default;

    // Starts in `folder`, or in the documents folder when it is empty.
    virtual void openFile(const FileType &type, const QString &folder, AnswerHandler handler) = 0;
    // Suggests `suggestedName` in the save panel; the answer is the path to
    // write, which the caller writes itself.
    virtual void saveFile(const QString &suggestedName, const FileType &type, AnswerHandler handler) = 0;
};

} // namespace tallyn
