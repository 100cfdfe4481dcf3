#include "platform/linux/keychain_secret_store.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QScopedPointer>

#include <qt6keychain/keychain.h>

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

template <typename Job> std::unique_ptr<Job, QScopedPointerDeleteLater> makeJob(const QString &key)
{
    return std::unique_ptr<Job, QScopedPointerDeleteLater>(
        configured(new Job(QString::fromLatin1(KeychainSecretStore::service)), key));
}

// Starts the job and waits until it has finished.
QCoro::Task<> run(QKeychain::Job &job)
{
    // A job may finish inside start(), before anyone waits for its signal.
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    if (!finished)
        co_await qCoro(&job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const char *operation, const QString &reason)
{
    throw SecretStoreError(std::string("Secure store: could not ") + operation + ": " + reason.toStdString());
}

[[noreturn]] void fail(const char *operation, const QKeychain::Job &job)
{
    fail(operation, job.errorString());
}

// A write waiting for the keyring: it ends when the keyring answers or when
// the writer stops waiting, whichever comes first.
class WriteWait final : public QObject {
    Q_OBJECT

public:
    bool ended = false;
    bool abandoned = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;

    void answer(const QKeychain::Job &job)
    {
        if (ended)
            return;
        ended = true;
        error = job.error();
        errorString = job.errorString();
        emit done();
    }

    // The writer resumes from the event loop, not inside the caller.
    void abandon()
    {
        if (ended)
            return;
        ended = true;
        abandoned = true;
        QMetaObject::invokeMethod(this, &WriteWait::done, Qt::QueuedConnection);
    }

signals:
    void done();
};

// The writer may drop the last reference while the wait emits `done`.
std::shared_ptr<WriteWait> newWait()
{
    return std::shared_ptr<WriteWait>(new WriteWait, [](WriteWait *wait) { wait->deleteLater(); });
}

} // namespace

struct KeychainSecretStore::State {
    // False once a write was refused in the keyring's dialog or abandoned
    // while it waited: nothing more is kept in this run.
    bool keeping = true;
    std::vector<std::shared_ptr<WriteWait>> waiting;
    std::vector<QPointer<QKeychain::Job>> jobs;

    void stopKeeping()
    {
        keeping = false;
        for (const std::shared_ptr<WriteWait> &wait : std::exchange(waiting, {}))
            wait->abandon();
    }
};

KeychainSecretStore::KeychainSecretStore() : m_state(std::make_shared<State>())
{
}

KeychainSecretStore::~KeychainSecretStore()
{
    abandonWaitingWrites();
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await run(*job);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", *job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecretStore::write(QString key, QString value)
{
    // The store may go while the keyring answers; the write keeps what it
    // needs afterwards.
    const std::shared_ptr<State> state = m_state;
    if (!state->keeping)
        fail("write", QStringLiteral("the keyring's dialog was refused in this run"));

    // QtKeychain hands the keyring's answer to the job whenever it comes, and
    // cannot stop waiting for it: the job lives until then, also when nobody
    // waits any more, and a late answer only ends it.
    auto *job = configured(new QKeychain::WritePasswordJob(QString::fromLatin1(service)), key);
    job->setTextData(value);
    const std::shared_ptr<WriteWait> wait = newWait();
    QObject::connect(job, &QKeychain::Job::finished, job, [wait, job] {
        wait->answer(*job);
        job->deleteLater();
    });
    std::erase_if(state->jobs, [](const QPointer<QKeychain::Job> &running) { return running.isNull(); });
    state->jobs.emplace_back(job);
    state->waiting.push_back(wait);

    QElapsedTimer waited;
    waited.start();
    job->start();
    if (!wait->ended)
        co_await qCoro(wait.get(), &WriteWait::done);
    std::erase(state->waiting, wait);

    if (wait->abandoned)
        fail("write", QStringLiteral("stopped waiting for the keyring"));
    if (wait->error != QKeychain::NoError) {
        if (waited.elapsed() >= dialogAfter.count() && state->keeping)
            state->stopKeeping();
        fail("write", wait->errorString);
    }
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", *job);
}

void KeychainSecretStore::abandonWaitingWrites()
{
    if (!m_state->waiting.empty())
        m_state->stopKeeping();
}

int KeychainSecretStore::unansweredWrites() const
{
    return int(std::count_if(
        m_state->jobs.begin(), m_state->jobs.end(), [](const QPointer<QKeychain::Job> &job) { return !job.isNull(); }));
}

} // namespace tallyn

#include "keychain_secret_store.moc"
