#pragma once

#include <QByteArray>
#include <QString>

namespace tallyn::devserver::crypto {

// Bytes from OpenSSL's secure random generator.
QByteArray randomBytes(int count);

QByteArray sha256(const QByteArray &data);

// Compares two byte strings in time that depends only on their lengths.
bool constantTimeEqual(const QByteArray &a, const QByteArray &b);

// A salted scrypt hash in a self-describing text form
// ("scrypt$N$r$p$salt$hash", Base64 parts).
QString hashPassword(const QString &password);
// Whether the password matches a hash made by hashPassword; false for text
// that is no such hash.
bool verifyPassword(const QString &password, const QString &encoded);

// A uniformly random text of the given length drawn from the alphabet.
QString randomCode(int length, QStringView alphabet);

// Random bytes as unpadded Base64url text (for tokens).
QString randomToken(int bytes);

} // namespace tallyn::devserver::crypto
