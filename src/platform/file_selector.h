#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallyn {

// The system's open and save panels. Each request answers exactly once,
// through its callback, with the chosen path or nothing when the user
// cancelled.
class FileSelector {
public:
    static constexpr const char *serviceKey = "fileSelector";

    // One kind of file the panel offers, e.g. {"PDF document", {"pdf"}}.
    struct FileType {
        QString label;
        QStringList extensions;
    };

    using Answer = std::function<void(const std::optional<QString> &path)>;

    virtual ~FileSelector() = default;

    virtual void openFile(const FileType &type, Answer answer) = 0;
    // Suggests `suggestedName` in the save panel; the answer is the path to
    // write, which the caller writes itself.
    virtual void saveFile(const QString &suggestedName, const FileType &type, Answer answer) = 0;
};

} // namespace tallyn
