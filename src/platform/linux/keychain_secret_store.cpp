#include "platform/linux/keychain_secret_store.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <qt6keychain/keychain.h>

#include <qcoro/qcorodbus.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tallyn {

namespace {

template <typename Job> Job *configured(Job *job, const QString &key)
{
    job->setAutoDelete(false);
    // Secrets never go to a plain file, even when no keyring answers.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QString serviceName()
{
    return QString::fromLatin1(KeychainSecretStore::service);
}

[[noreturn]] void fail(const char *operation, const QString &reason)
{
    throw SecretStoreError(std::string("Secure store: could not ") + operation + ": " + reason.toStdString());
}

[[noreturn]] void refuse(const char *operation, const char *reason = "the keyring was refused in this run")
{
    throw SecretStoreRefused(std::string("Secure store: could not ") + operation + ": " + reason);
}

// How the keyring answered a call, or that the caller stopped waiting.
struct Answer {
    bool abandoned = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    // What a read found.
    QString text;
    qint64 waitedMs = 0;
};

// A call waiting for the keyring: it ends when the keyring answers or when
// the caller stops waiting, whichever comes first.
class CallWait final : public QObject {
    Q_OBJECT

public:
    bool ended = false;
    Answer answer;

    void answerWith(const QKeychain::Job &job)
    {
        if (ended)
            return;
        ended = true;
        answer.error = job.error();
        answer.errorString = job.errorString();
        if (const auto *read = qobject_cast<const QKeychain::ReadPasswordJob *>(&job))
            answer.text = read->textData();
        emit done();
    }

    // The caller resumes from the event loop, not inside whoever abandons.
    void abandon()
    {
        if (ended)
            return;
        ended = true;
        answer.abandoned = true;
        QMetaObject::invokeMethod(this, &CallWait::done, Qt::QueuedConnection);
    }

signals:
    void done();
};

// The caller may drop the last reference while the wait emits `done`.
std::shared_ptr<CallWait> newWait()
{
    return std::shared_ptr<CallWait>(new CallWait, [](CallWait *wait) { wait->deleteLater(); });
}

// Whether the Secret Service holds an item under the key, locked or not
// (QtKeychain files each item under the attributes "user", the key, and
// "server", the service); none when it cannot be asked, as where the keyring
// is no Secret Service. Asking unlocks nothing and shows no dialog.
QCoro::Task<std::optional<bool>> held(QString key)
{
    static const QMetaType attributesType = qDBusRegisterMetaType<QMap<QString, QString>>();
    Q_UNUSED(attributesType)
    QDBusMessage search = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
        QStringLiteral("SearchItems"));
    search << QVariant::fromValue(
        QMap<QString, QString> {{QStringLiteral("user"), key}, {QStringLiteral("server"), serviceName()}});
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage reply = co_await bus.asyncCall(search);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        co_return std::nullopt;
    // The items found unlocked, then those found locked.
    co_return !qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0)).isEmpty()
        || !qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1)).isEmpty();
}

} // namespace

struct KeychainSecretStore::State {
    // True once the keyring's dialog was refused, or a call abandoned while
    // it waited: the keyring is not asked again in this run.
    bool refused = false;
    std::vector<std::shared_ptr<CallWait>> waiting;
    std::vector<QPointer<QKeychain::Job>> jobs;

    void refuse()
    {
        refused = true;
        for (const std::shared_ptr<CallWait> &wait : std::exchange(waiting, {}))
            wait->abandon();
    }

    // Starts the job and waits until the keyring answers or the call is
    // abandoned. QtKeychain hands the keyring's answer to the job whenever
    // it comes, and cannot stop waiting for it: the job lives until then,
    // also when nobody waits any more, and a late answer only ends it. The
    // caller holds the state while it waits.
    QCoro::Task<Answer> ask(QKeychain::Job *job)
    {
        const std::shared_ptr<CallWait> wait = newWait();
        QObject::connect(job, &QKeychain::Job::finished, job, [wait, job] {
            wait->answerWith(*job);
            job->deleteLater();
        });
        std::erase_if(jobs, [](const QPointer<QKeychain::Job> &running) { return running.isNull(); });
        jobs.emplace_back(job);
        waiting.push_back(wait);

        QElapsedTimer waited;
        waited.start();
        // A job may finish inside start(), before anyone waits for its signal.
        job->start();
        if (!wait->ended)
            co_await qCoro(wait.get(), &CallWait::done);
        std::erase(waiting, wait);
        Answer answer = wait->answer;
        answer.waitedMs = waited.elapsed();
        co_return answer;
    }
};

KeychainSecretStore::KeychainSecretStore() : m_state(std::make_shared<State>())
{
}

KeychainSecretStore::~KeychainSecretStore()
{
    abandonWaiting();
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    // The store may go while the keyring answers; the read keeps what it
    // needs afterwards.
    const std::shared_ptr<State> state = m_state;
    if (state->refused)
        refuse("read");
    const Answer answer = co_await state->ask(configured(new QKeychain::ReadPasswordJob(serviceName()), key));
    if (answer.abandoned)
        refuse("read", "stopped waiting for the keyring");
    if (answer.error == QKeychain::NoError)
        co_return answer.text;
    const bool waitedOnADialog = answer.waitedMs >= dialogAfter.count();
    if (answer.error == QKeychain::EntryNotFound) {
        // A locked keyring whose dialog was refused answers as if it held
        // nothing; the item may well be there (and may be unlocked by now,
        // when the user unlocked the keyring elsewhere meanwhile).
        const std::optional<bool> there = co_await held(key);
        if (!there.value_or(waitedOnADialog))
            co_return std::nullopt;
        state->refuse();
        refuse("read", "the keyring stays locked");
    }
    if (waitedOnADialog) {
        state->refuse();
        refuse("read", "the keyring's dialog was refused");
    }
    fail("read", answer.errorString);
}

QCoro::Task<> KeychainSecretStore::write(QString key, QString value)
{
    const std::shared_ptr<State> state = m_state;
    if (state->refused)
        refuse("write");
    auto *job = configured(new QKeychain::WritePasswordJob(serviceName()), key);
    job->setTextData(value);
    const Answer answer = co_await state->ask(job);
    if (answer.abandoned)
        refuse("write", "stopped waiting for the keyring");
    if (answer.error == QKeychain::NoError)
        co_return;
    if (answer.waitedMs >= dialogAfter.count()) {
        state->refuse();
        refuse("write", "the keyring's dialog was refused");
    }
    fail("write", answer.errorString);
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    const std::shared_ptr<State> state = m_state;
    if (state->refused)
        co_return;
    const Answer answer = co_await state->ask(configured(new QKeychain::DeletePasswordJob(serviceName()), key));
    if (answer.abandoned)
        co_return;
    if (answer.error != QKeychain::NoError && answer.error != QKeychain::EntryNotFound)
        fail("remove", answer.errorString);
}

void KeychainSecretStore::abandonWaiting()
{
    if (!m_state->waiting.empty())
        m_state->refuse();
}

int KeychainSecretStore::unansweredCalls() const
{
    return int(std::count_if(
        m_state->jobs.begin(), m_state->jobs.end(), [](const QPointer<QKeychain::Job> &job) { return !job.isNull(); }));
}

} // namespace tallyn

#include "keychain_secret_store.moc"
