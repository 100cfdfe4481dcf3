#include "features/transactions/receipt_photos.h"

#include "core/navigation/navigator.h"
#include "core/widgets/message_bar_host.h"
#include "core/widgets/message_bar_lookup.h"
#include "features/transactions/receipt_image.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <qcorosignal.h>

#include <memory>

namespace tallyn {

namespace {

const char *const panelUrl = "qrc:/qt/qml/Tallyn/ReceiptPhotoPanel.qml";
const char *const viewerUrl = "qrc:/qt/qml/Tallyn/ReceiptViewer.qml";
const char *const viewerComponentName = "tallynReceiptViewer";

// Hears the open panel's one answer: accepted, rejected, or gone without
// either (its window closed under it).
class PanelWatch : public QObject {
    Q_OBJECT

public:
    explicit PanelWatch(QObject *panel)
    {
        connect(panel, SIGNAL(accepted()), this, SLOT(accept()));
        connect(panel, SIGNAL(rejected()), this, SLOT(reject()));
        connect(panel, &QObject::destroyed, this, &PanelWatch::reject);
    }

    bool wasAccepted() const { return m_accepted; }

signals:
    void answered();

private slots:
    void accept() { finish(true); }
    void reject() { finish(false); }

private:
    void finish(bool accepted)
    {
        if (m_answered)
            return;
        m_answered = true;
        m_accepted = accepted;
        emit answered();
    }

    bool m_answered = false;
    bool m_accepted = false;
};

// The panel, modal to the window, or null when it cannot be made. Kept out
// of the coroutines: g++ 12 cannot compile QStringLiteral there.
QObject *createPanel(QQmlEngine &engine, QQuickWindow &window)
{
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(panelUrl)));
    QObject *panel = component.createWithInitialProperties(
        {{QStringLiteral("parentWindow"), QVariant::fromValue<QWindow *>(&window)}});
    if (!panel) {
        qWarning("tallyn: the photo panel could not be created: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    panel->setParent(&window);
    return panel;
}

PhotoFileAnswer answerOf(const QObject &panel, bool accepted)
{
    if (!accepted)
        return {PhotoFileAnswer::Kind::cancelled, {}};
    const QUrl url = panel.property("selectedFile").toUrl();
    if (!url.isLocalFile())
        return {PhotoFileAnswer::Kind::failed, {}};
    return {PhotoFileAnswer::Kind::chosen, url.toLocalFile()};
}

std::optional<QByteArray> receiptPhotoFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return receiptPhotoFromImage(bytes);
}

void reportOpenFailed(QQuickItem *screen)
{
    if (MessageBarHost *bar = messageBarOf(screen))
        bar->show(photoOpenFailedText(), MessageBarHost::Options {});
}

QQmlComponent *viewerComponent(QQmlEngine &engine)
{
    // One component per engine, kept for the engine's life.
    const QString name = QString::fromLatin1(viewerComponentName);
    auto *component = engine.findChild<QQmlComponent *>(name);
    if (!component) {
        component = new QQmlComponent(&engine, QUrl(QString::fromLatin1(viewerUrl)), &engine);
        component->setObjectName(name);
    }
    return component;
}

QCoro::Task<> deliver(QPointer<ReceiptPhotoPick> pick, QQuickItem *context)
{
    const std::optional<QByteArray> photo = co_await pickReceiptPhoto(context);
    if (!pick)
        co_return;
    emit pick->finished(photo ? QVariant(*photo) : QVariant());
    pick->deleteLater();
}

} // namespace

QString photoOpenFailedText()
{
    return QStringLiteral("Could not open that photo.");
}

QStringList photoNameFilters()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(format).toLower();
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    }
    return {QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')))};
}

QUrl photoStartFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QUrl::fromLocalFile(!pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath());
}

QCoro::Task<PhotoFileAnswer> choosePhotoFile(QQuickItem *context)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    QQuickWindow *window = context ? context->window() : nullptr;
    QObject *created = engine && window ? createPanel(*engine, *window) : nullptr;
    if (!created)
        co_return PhotoFileAnswer {PhotoFileAnswer::Kind::failed, {}};
    QPointer<QObject> panel(created);
    const auto watch = std::make_unique<PanelWatch>(created);
    QMetaObject::invokeMethod(created, "open");
    co_await qCoro(watch.get(), &PanelWatch::answered);
    if (!panel)
        co_return PhotoFileAnswer {PhotoFileAnswer::Kind::cancelled, {}};
    panel->deleteLater();
    co_return answerOf(*panel, watch->wasAccepted());
}

QCoro::Task<std::optional<QByteArray>> pickReceiptPhoto(QQuickItem *context, PhotoFileChooser choose)
{
    const QPointer<QQuickItem> screen(context);
    const PhotoFileAnswer answer = co_await choose(context);
    if (answer.kind == PhotoFileAnswer::Kind::cancelled)
        co_return std::nullopt;
    if (answer.kind == PhotoFileAnswer::Kind::chosen) {
        if (std::optional<QByteArray> photo = receiptPhotoFromFile(answer.path))
            co_return photo;
    }
    reportOpenFailed(screen);
    co_return std::nullopt;
}

NavigationHandle *openReceiptViewer(QQuickItem *context, const QByteArray &bytes)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    return navigator->openDialog(viewerComponent(*engine), {{QStringLiteral("bytes"), bytes}});
}

QCoro::Task<> showReceiptViewer(QQuickItem *context, QByteArray bytes)
{
    co_await resultOf(openReceiptViewer(context, bytes));
}

ReceiptPhotoPick *ReceiptPhotoUtil::pick(QQuickItem *context)
{
    auto *pick = new ReceiptPhotoPick(context);
    QQmlEngine::setObjectOwnership(pick, QQmlEngine::CppOwnership);
    deliver(pick, context);
    return pick;
}

NavigationHandle *ReceiptPhotoUtil::showViewer(QQuickItem *context, const QByteArray &bytes)
{
    return openReceiptViewer(context, bytes);
}

} // namespace tallyn

#include "receipt_photos.moc"
