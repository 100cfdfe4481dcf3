/*
 * Turns passwords into scrypt text and checks them against it, and makes SHA-256 digests, random
 * codes and tokens through OpenSSL. hashPassword draws a fresh salt; verifyPassword repeats the
 * work with the salt and parameters read back from the text, so both share one scrypt helper and
 * its four slots. A failing OpenSSL call throws std::runtime_error.
 */
#include "crypto.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <semaphore>
#include <stdexcept>

namespace tallyn::devserver::crypto {

namespace {

// 2^15 × 8 × 128 bytes = 32 MiB of memory and a few tens of milliseconds
// per hash: slow for whoever guesses, fine for one sign-in.
constexpr quint64 scryptN = 1 << 15;
constexpr quint64 scryptR = 8;
constexpr quint64 scryptP = 1;
// OpenSSL refuses to hash when it needs more than this. The need is slightly above the 32 MiB
// table, so a cap of exactly 32 MiB would fail.
constexpr quint64 scryptMaxMemory = 64 * 1024 * 1024;
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;

// Requests hash outside the database lock, so several may hash at once; four
// at a time keep the memory that hashing takes to 128 MiB.
std::counting_semaphore<> hashingSlots(4);

QByteArray scrypt(const QByteArray &password, const QByteArray &salt, quint64 n, quint64 r, quint64 p)
{
    hashingSlots.acquire();
    // Built only after acquire() returns, so it gives back a slot that was really taken, also when
    // the hash throws.
    struct Release {
        ~Release() { hashingSlots.release(); }
    } release;
    QByteArray out(hashBytes, Qt::Uninitialized);
    if (EVP_PBE_scrypt(password.constData(), size_t(password.size()),
            reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), n, r, p, scryptMaxMemory,
            reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()))
        != 1)
        throw std::runtime_error("scrypt failed");
    return out;
}

} // namespace

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1)
        throw std::runtime_error("the random generator failed");
    return out;
}

QByteArray sha256(const QByteArray &data)
{
    QByteArray out(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char *>(out.data()), &length,
            EVP_sha256(), nullptr)
        != 1)
        throw std::runtime_error("SHA-256 failed");
    return out;
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    // The sizes must match first, because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QString hashPassword(const QString &password)
{
    const QByteArray salt = randomBytes(saltBytes);
    const QByteArray hash = scrypt(password.toUtf8(), salt, scryptN, scryptR, scryptP);
    // Gives "scrypt$32768$8$1$", 24 characters of salt, "$" and 44 of hash. Base64 has no "$", so
    // verifyPassword can split on it into six parts.
    return QStringLiteral("scrypt$%1$%2$%3$%4$%5")
        .arg(scryptN)
        .arg(scryptR)
        .arg(scryptP)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool verifyPassword(const QString &password, const QString &encoded)
{
    const QStringList parts = encoded.split(u'$');
    if (parts.size() != 6 || parts[0] != u"scrypt")
        return false;
    bool okN = false, okR = false, okP = false;
    const quint64 n = parts[1].toULongLong(&okN);
    const quint64 r = parts[2].toULongLong(&okR);
    const quint64 p = parts[3].toULongLong(&okP);
    if (!okN || !okR || !okP)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[4].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[5].toLatin1());
    // Hashes with the stored n, r and p, not the constants above, so older hashes still verify
    // after the constants change.
    return constantTimeEqual(scrypt(password.toUtf8(), salt, n, r, p), expected);
}

QString randomCode(int length, QStringView alphabet)
{
    // Rejection sampling keeps every symbol equally likely.
    const int size = int(alphabet.size());
    // With 10 symbols the limit is 250: bytes 250 to 255 are dropped, as they would favour the
    // first six symbols. The alphabet needs 1 to 256 symbols: zero divides by zero, and more make
    // the limit 0, so the loop never ends.
    const int limit = 256 - 256 % size;
    QString out;
    out.reserve(length);
    while (out.size() < length) {
        for (const char byte : randomBytes(length * 2)) {
            const int value = static_cast<unsigned char>(byte);
            if (value < limit && out.size() < length)
                out.append(alphabet[value % size]);
        }
    }
    return out;
}

QString randomToken(int bytes)
{
    // 32 bytes, for example, give 43 characters.
    return QString::fromLatin1(
        randomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace tallyn::devserver::crypto
