/*
 * Runs the change of the profile photo as coroutines that wait for sheets, pages, the file panel
 * and the session in turn. The photo sheet answers a choice, which leads to removal, to the preset
 * picker, or to a file that is read and cropped; both pictures end as JPEG bytes given to the
 * session. The user may leave the screen during a wait, so the item and session are held by
 * QPointer and checked again before the next step. Failures below are thrown and become toasts in
 * one place.
 */
#include "features/profile/profile_photo.h"

#include "base/detached_task.h"
#include "base/network/api_exception.h"
#include "context/app_context.h"
#include "features/transactions/receipt_photos.h"
#include "services/auth/auth_store.h"
#include "ui/navigation/file_panels.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/toast.h"

#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace tallyn {

namespace {

const char *const photoSheetUrl = "qrc:/qt/qml/Tallyn/ProfilePhotoSheet.qml";
const char *const pickerSheetUrl = "qrc:/qt/qml/Tallyn/AvatarPickerSheet.qml";
const char *const cropPageUrl = "qrc:/qt/qml/Tallyn/AvatarCropPage.qml";

enum class Layer { sheet, page };

// Opens the component in the navigator that shows `context`; null without
// one.
NavigationHandle *open(QQuickItem *context, Layer layer, const char *url, const QVariantMap &properties)
{
    // Both come from the item, so a null context also ends in a null handle.
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    QQmlComponent *component = sharedComponent(*engine, url);
    return layer == Layer::sheet ? navigator->openSheet(component, properties) : navigator->push(component, properties);
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // readAll returns what it got even when reading breaks off, so the error state is checked
    // before the bytes count as the whole file.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Kept out of the coroutines: g++ 12 cannot compile QStringLiteral there.
QString avatarUpdatedText()
{
    return QStringLiteral("Avatar updated");
}

QString photoUpdatedText()
{
    return QStringLiteral("Profile photo updated");
}

QVariantMap photoSheetProperties(const AuthStore &session)
{
    // Read once, as the sheet opens; a later change in the session does not reach these
    // properties.
    return {{QStringLiteral("hasPhoto"), session.avatarBytes().has_value()}};
}

QVariantMap cropPageProperties(const QByteArray &bytes)
{
    return {{QStringLiteral("bytes"), bytes}};
}

// The photo from a file: picked, read and cropped. Nothing when the user
// cancels or the screen goes; throws when the panel fails or the file cannot
// be read.
QCoro::Task<std::optional<QByteArray>> photoFromFile(QPointer<QQuickItem> screen, RouteGuard guard)
{
    AppContext *context = AppContext::of(screen);
    // Held by QPointer, like the screen. Without panels this throws, so the user sees a toast
    // instead of nothing happening.
    QPointer<FilePanels> panels = context ? context->filePanels() : nullptr;
    if (!panels)
        throw std::runtime_error("No file panels");
    const FileSelector::Answer answer = co_await panels->openFile(photoFileType(), photoStartFolder());
    // Cancelling and a closed route are tested before failure, so a panel that fails after the
    // screen has gone stays silent.
    if (answer.kind == FileSelector::Answer::Kind::cancelled || !guard.isOpen())
        co_return std::nullopt;
    if (answer.kind != FileSelector::Answer::Kind::chosen)
        throw std::runtime_error("The open panel failed");
    const std::optional<QByteArray> bytes = readFile(answer.path);
    if (!bytes)
        throw std::runtime_error("The file could not be read");
    co_return co_await cropAvatar(screen, *bytes);
}

} // namespace

QCoro::Task<> showProfilePhotoSheet(QQuickItem *context, AuthStore *session)
{
    // The arguments are plain pointers, and either object may be destroyed while the coroutine is
    // suspended; these become null then.
    const QPointer<QQuickItem> screen(context);
    const QPointer<AuthStore> account(session);
    if (!screen || !account)
        co_return;
    // Created before the first wait, so it can tell afterwards whether the screen's route is still
    // open.
    const RouteGuard guard(screen);
    const QVariant choice
        = co_await resultOf(open(screen, Layer::sheet, photoSheetUrl, photoSheetProperties(*account)));
    if (!choice.isValid() || !guard.isOpen() || !account)
        co_return;
    // Taken before the longer waits, so a result can still be reported without going through the
    // screen again.
    const QPointer<ToastController> toasts = ToastUtil::hostOf(screen);
    const QString chosen = choice.toString();
    try {
        // An answer that matches none of the three choices does nothing. A successful removal
        // shows no toast, unlike the two ways of setting a picture.
        if (chosen == QLatin1String(profilePhotoChoice::remove)) {
            co_await account->removeAvatar();
        } else if (chosen == QLatin1String(profilePhotoChoice::avatar)) {
            const std::optional<AvatarPreset> preset = co_await showAvatarPicker(screen);
            // The session may have gone while the picker was open, so it is tested again before
            // use.
            if (!preset || !account)
                co_return;
            const QByteArray jpeg = preset->render();
            // The toast comes after this wait, so success is reported only once setAvatar has
            // finished without throwing.
            co_await account->setAvatar(jpeg);
            showToast(toasts, avatarUpdatedText(), {ToastKind::success, {}, {}, {}});
        } else if (chosen == QLatin1String(profilePhotoChoice::gallery)) {
            const std::optional<QByteArray> jpeg = co_await photoFromFile(screen, guard);
            if (!jpeg || !account)
                co_return;
            co_await account->setAvatar(*jpeg);
            showToast(toasts, photoUpdatedText(), {ToastKind::success, {}, {}, {}});
        }
    } catch (const ApiException &error) {
        showToast(toasts, error.message(), {ToastKind::error, {}, {}, {}});
    } catch (const std::exception &) {
        // Gathers the runtime errors of photoFromFile and the encoder's error from render; their
        // own texts are not shown.
        showToast(toasts, photoOpenFailedText(), {ToastKind::error, {}, {}, {}});
    }
}

QCoro::Task<std::optional<AvatarPreset>> showAvatarPicker(QQuickItem *context)
{
    const QVariant chosen = co_await resultOf(open(context, Layer::sheet, pickerSheetUrl, {}));
    if (!chosen.isValid())
        co_return std::nullopt;
    // The sheet answers an identifier, not a preset, so it is looked up again; an unknown one
    // counts as no choice.
    co_return AvatarPreset::find(chosen.toString());
}

NavigationHandle *pushAvatarCropPage(QQuickItem *context, const QByteArray &bytes)
{
    return open(context, Layer::page, cropPageUrl, cropPageProperties(bytes));
}

QCoro::Task<std::optional<QByteArray>> cropAvatar(QQuickItem *context, QByteArray bytes)
{
    // The bytes are a by-value parameter, so the coroutine owns its copy while the page is open.
    const QVariant answer = co_await resultOf(pushAvatarCropPage(context, bytes));
    // The type is tested first because toByteArray would turn an invalid answer into an empty
    // array, and the caller would then take a cancelled crop for a picture.
    if (answer.typeId() != QMetaType::QByteArray)
        co_return std::nullopt;
    co_return answer.toByteArray();
}

QStringList ProfilePhotoUtil::presetIds()
{
    QStringList ids;
    for (const AvatarPreset &preset : AvatarPreset::all())
        ids.append(preset.id);
    return ids;
}

QVariantList ProfilePhotoUtil::presetRows(double width)
{
    const QStringList ids = presetIds();
    // The last disc in a row needs no gap after it, hence the spacing added to the width. At 360,
    // 374 / 74 gives 5 per row, so twelve presets make rows of 5, 5 and 2. The minimum of 1 also
    // keeps the loop below advancing when the width is 0.
    const qsizetype perRow
        = std::max<qsizetype>(1, qsizetype(std::floor((width + choiceSpacing) / (choiceSide + choiceSpacing))));
    QVariantList rows;
    for (qsizetype first = 0; first < ids.size(); first += perRow)
        rows.append(QVariant(ids.mid(first, perRow)));
    return rows;
}

void ProfilePhotoUtil::change(QQuickItem *context)
{
    // Outside a run context the session is null, and showProfilePhotoSheet returns before opening
    // anything.
    const AppContext *app = AppContext::of(context);
    startDetached(showProfilePhotoSheet(context, app ? app->session() : nullptr));
}

QString ProfilePhotoUtil::presetLabel(const QString &id)
{
    return QStringLiteral("Avatar ") + id;
}

} // namespace tallyn
