#pragma once

#include "platform/url_launcher.h"

#include <QList>
#include <QUrl>

namespace tallyn::test {

// A URL launcher that records what it is asked to open and answers as the
// test says (opened, by default).
class ScriptedUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return answer;
    }

    QList<QUrl> opened;
    bool answer = true;
};

} // namespace tallyn::test
