#include "platform/linux/keychain_secret_store.h"

#include <QScopedPointer>

#include <qt6keychain/keychain.h>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace tallyn {

namespace {

template <typename Job> std::unique_ptr<Job, QScopedPointerDeleteLater> makeJob(const QString &key)
{
    std::unique_ptr<Job, QScopedPointerDeleteLater> job(new Job(QString::fromLatin1(KeychainSecretStore::service)));
    job->setAutoDelete(false);
    // Secrets never go to a plain file, even when no keyring answers.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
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

[[noreturn]] void fail(const char *operation, const QKeychain::Job &job)
{
    throw SecretStoreError(
        std::string("Secure store: could not ") + operation + ": " + job.errorString().toStdString());
}

} // namespace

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
    auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        fail("write", *job);
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", *job);
}

} // namespace tallyn
