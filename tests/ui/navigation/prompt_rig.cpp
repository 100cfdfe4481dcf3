#include "support/scripted_biometrics.h"
#include "support/scripted_file_selector.h"
#include "ui/navigation/biometric_prompt.h"
#include "ui/navigation/file_panels.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QtQml>

#include <qcoro/qcorotask.h>

namespace {

using namespace tallyn;

// For the prompt layer's view tests, as `PromptRig`: the biometric prompt
// over scripted biometrics and the file panels over scripted panels, with
// confirmations and panels started as a screen would start them.
class PromptRig : public QObject {
    Q_OBJECT
    Q_PROPERTY(tallyn::BiometricPrompt *biometricPrompt READ biometricPrompt CONSTANT)
    Q_PROPERTY(tallyn::FilePanels *filePanels READ filePanels CONSTANT)
    Q_PROPERTY(QObject *device READ device CONSTANT)
    Q_PROPERTY(QVariantList answers READ answers NOTIFY answered)

public:
    explicit PromptRig(QObject *parent = nullptr) : QObject(parent), m_prompt(m_device), m_panels(m_selector) { }

    BiometricPrompt *biometricPrompt() { return &m_prompt; }
    FilePanels *filePanels() { return &m_panels; }
    QObject *device() { return &m_device; }
    // What the confirmations and panels answered, in the order they ended
    // (a panel as the kind of its answer).
    QVariantList answers() const { return m_answers; }

    // Starts a confirmation through the prompt, without waiting for it.
    Q_INVOKABLE void confirm(const QString &reason) { collectConfirmation(reason); }
    Q_INVOKABLE void setAvailable(bool available) { m_device.setAvailable(available); }
    // Opens a save panel, which waits until cancelPanel().
    Q_INVOKABLE void openSavePanel() { collectPanel(); }
    Q_INVOKABLE bool cancelPanel() { return m_selector.answer({FileSelector::Answer::Kind::cancelled, {}}); }

signals:
    void answered();

private:
    QCoro::Task<> collectConfirmation(QString reason)
    {
        const bool confirmed = co_await m_prompt.authenticate(reason);
        m_answers.append(confirmed);
        emit answered();
    }

    QCoro::Task<> collectPanel()
    {
        const FileSelector::Answer answer = co_await m_panels.saveFile(exportName(), csvType());
        m_answers.append(answerText(answer));
        emit answered();
    }

    // Kept out of the coroutines: g++ 12 cannot compile QStringLiteral there.
    static QString exportName() { return QStringLiteral("tallyn-personal-all.csv"); }
    static FileSelector::FileType csvType() { return {QStringLiteral("CSV"), {QStringLiteral("csv")}}; }
    static QString answerText(const FileSelector::Answer &answer)
    {
        return answer.kind == FileSelector::Answer::Kind::cancelled ? QStringLiteral("cancelled")
                                                                    : QStringLiteral("answered");
    }

    test::ScriptedBiometrics m_device;
    test::ScriptedFileSelector m_selector;
    BiometricPrompt m_prompt;
    FilePanels m_panels;
    QVariantList m_answers;
};

void registerPromptRig()
{
    qmlRegisterType<PromptRig>("TallynTest", 1, 0, "PromptRig");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPromptRig)

#include "prompt_rig.moc"
