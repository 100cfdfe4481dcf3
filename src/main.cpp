#include "main.h"

#include "base/argument_error.h"
#include "base/detached_task.h"
#include "base/network/server_address.h"
#include "startup/app_run.h"
#include "ui/theme/fonts.h"
#include "ui/widgets/soft_shadow.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTimer>

#include <cstdio>

namespace tallyn {

namespace {

const char *const moduleImportPath = "qrc:/qt/qml";

} // namespace

void prepareEngine(QQmlEngine &engine)
{
    // The Basic style draws the same everywhere, so views look alike on every
    // desktop and in screenshots.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    engine.addImportPath(QString::fromLatin1(moduleImportPath));
    registerFonts();
    addSoftShadowImages(engine);
}

} // namespace tallyn

extern "C" int tallyn_app_main(const tallyn::HostContext *context)
{
    using namespace tallyn;
    if (!context) {
        std::fputs("tallyn: the application library was started without its host context\n", stderr);
        return 3;
    }
    if (const QString missing = AppRun::missingFrom(*context); !missing.isEmpty()) {
        std::fprintf(stderr, "tallyn: the program provides no %s\n", qPrintable(missing));
        return 3;
    }
    // A refused server address ends the program before its window shows.
    QString apiBaseUrl;
    try {
        apiBaseUrl = configuredApiBaseUrl();
    } catch (const ArgumentError &) {
        // The value is not repeated: it may carry a password.
        std::fputs("tallyn: TALLYN_SERVER_URL is refused: it must be https://host[:port], "
                   "or http:// to a loopback address\n",
            stderr);
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    prepareEngine(*context->engine);

    // Start-up runs on the event loop, so that a failure can end the loop.
    auto *run = new AppRun(*context, apiBaseUrl);
    QTimer::singleShot(0, run, [run] { startDetached(run->start()); });
    return 0;
}
