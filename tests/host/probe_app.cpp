// A stand-in for the application library, loaded by the real program in the
// program tests: it shows the window, prints every link it receives and
// closes the window when asked to by the link "tallyn://probe/close".
#include "platform/app_links.h"
#include "platform/host_context.h"
#include "platform/service_registry.h"
#include "platform/window_control.h"

#include <QTimer>
#include <QUrl>

#include <cstdio>

extern "C" Q_DECL_EXPORT int tallyn_app_main(const tallyn::HostContext *context)
{
    auto *links = context->services->find<tallyn::AppLinks>();
    auto *window = context->services->find<tallyn::WindowControl>();
    if (!links || !window)
        return 9;
    window->show();
    // Subscribing late shows that links which arrive before anyone listens
    // are kept.
    const int delay = qEnvironmentVariableIntValue("TALLYN_PROBE_SUBSCRIBE_DELAY_MS");
    QTimer::singleShot(delay, [links, window] {
        static tallyn::LinkSubscription subscription = links->listen(
            [window](const QUrl &link) {
                std::printf("link %s\n", link.toEncoded().constData());
                std::fflush(stdout);
                if (link == QUrl(QStringLiteral("tallyn://probe/close")))
                    window->close();
            },
            [](const QString &) {});
        std::printf("listening\n");
        std::fflush(stdout);
    });
    return 0;
}
