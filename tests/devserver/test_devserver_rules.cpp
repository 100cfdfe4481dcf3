/*
 * Tests the development server's account rules and its record check in-process, without a network.
 * The account tests run an AccountService over a fresh database and a clock that the tests move by
 * hand, so limits are checked to the microsecond on both sides. Refusals arrive as thrown
 * ApiErrors, which refusal() turns into code strings to compare. The record test needs none of
 * that state: it feeds a table of JSON records to checkRecord() and compares the key or the reason
 * that comes back.
 */
#include "account_service.h"
#include "api_error.h"
#include "database.h"
#include "record_check.h"

#include "base/json/json_reader.h"
#include "support/fixed_clock.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace tallyn;
using namespace tallyn::devserver;

namespace {

// Times are in microseconds, as the clock's nowMicros() gives them. A day is 86,400,000,000 of
// them, too many for 32 bits, hence qint64 throughout.
constexpr qint64 second = 1000000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;
const QString device = QStringLiteral("device-1");

// The error code that the call refuses with; empty when it succeeds.
template <typename Call> QString refusal(Call &&call)
{
    // The call's own result is dropped. An exception of another type passes through and fails the
    // test instead of being taken for a refusal.
    try {
        call();
    } catch (const ApiError &error) {
        return error.code();
    }
    return {};
}

} // namespace

class TestDevServerRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no account, code or
    // counter carries over from one test to the next.
    void init()
    {
        // The service goes before the database it was given, and the database before its folder:
        // emplacing a new QTemporaryDir destroys the old one and deletes its files.
        m_accounts.reset();
        m_db.reset();
        m_dir.emplace();
        m_db.emplace(m_dir->filePath(QStringLiteral("rules.db")));
        m_clock.set(1000 * day);
        // The 60 is the life of an access token in seconds, which tokensLiveForTheirLifetime()
        // relies on.
        m_accounts.emplace(*m_db, m_clock, AccountService::Settings {true, 60});
    }

    void emailCodesExpire()
    {
        const QString code = *m_accounts->registerAccount(
            QStringLiteral("a@example.com"), QStringLiteral("Asha"), QStringLiteral("password1"), device);
        // Exactly 15 minutes on, the code has already expired: the end of its life is not part of
        // it.
        m_clock.set(m_clock.nowMicros() + 15 * minute);
        QCOMPARE(refusal([&] { m_accounts->verifyEmail(QStringLiteral("a@example.com"), code, device); }),
            QStringLiteral("code_expired"));
        const QString fresh = *m_accounts->resendCode(QStringLiteral("a@example.com"), device);
        // One microsecond short of 15 minutes, the new code still works.
        m_clock.set(m_clock.nowMicros() + 15 * minute - 1);
        QCOMPARE(refusal([&] { m_accounts->verifyEmail(QStringLiteral("a@example.com"), fresh, device); }), QString());

        const QString reset = *m_accounts->forgotPassword(QStringLiteral("a@example.com"));
        m_clock.set(m_clock.nowMicros() + 16 * minute);
        QCOMPARE(refusal([&] {
            m_accounts->resetPassword(QStringLiteral("a@example.com"), reset, QStringLiteral("password2"));
        }),
            QStringLiteral("code_expired"));
        // The refused reset has changed nothing, so the first password still signs in.
        QCOMPARE(
            refusal([&] { m_accounts->login(QStringLiteral("a@example.com"), QStringLiteral("password1"), device); }),
            QString());
    }

    void codeLimitsLiftAfterAnHour()
    {
        const QString email = QStringLiteral("d@example.com");
        QString code = *m_accounts->registerAccount(email, QStringLiteral("Di"), QStringLiteral("password1"), device);
        // The lambda holds `code` by reference, so after a resend the guess is measured against
        // the newest code and can't hit it by chance.
        const auto guessWrong = [&] {
            const QString wrong = code == u"000000" ? QStringLiteral("000001") : QStringLiteral("000000");
            return refusal([&] { m_accounts->verifyEmail(email, wrong, device); });
        };
        // Ten wrong codes and five codes asked for within the hour, the
        // clock standing still.
        for (int wrong = 1; wrong <= 10; ++wrong) {
            // The new codes split the ten wrong guesses into 4, 4 and 2. The last code has had
            // just two against it when it is refused below, so the count must run across codes.
            if (wrong == 5 || wrong == 9)
                code = *m_accounts->resendCode(email, device);
            QCOMPARE(guessWrong(), QStringLiteral("invalid_code"));
        }
        // Even the right code is refused once the ten wrong guesses are used up.
        QCOMPARE(refusal([&] { m_accounts->verifyEmail(email, code, device); }), QStringLiteral("too_many_attempts"));
        // The registration sent the first code and the loop two more, so these are the fourth and
        // fifth. The next request is the sixth and is refused.
        m_accounts->resendCode(email, device);
        m_accounts->resendCode(email, device);
        QCOMPARE(refusal([&] { m_accounts->resendCode(email, device); }), QStringLiteral("too_many_requests"));

        // One microsecond before the hour is over, the limit still holds; one more microsecond
        // lifts it, for requests and for guesses alike.
        m_clock.set(m_clock.nowMicros() + hour - 1);
        QCOMPARE(refusal([&] { m_accounts->resendCode(email, device); }), QStringLiteral("too_many_requests"));
        m_clock.set(m_clock.nowMicros() + 1);
        const QString fresh = *m_accounts->resendCode(email, device);
        QCOMPARE(refusal([&] { m_accounts->verifyEmail(email, fresh, device); }), QString());
    }

    void registrationsWaitADay()
    {
        // A day, or until the last code sent for it expires.
        const QString email = QStringLiteral("e@example.com");
        m_accounts->registerAccount(email, QStringLiteral("Eve"), QStringLiteral("password1"), device);
        // The code from the registration expired long ago, but the account is still known one
        // microsecond before the day ends.
        m_clock.set(m_clock.nowMicros() + day - 1);
        QCOMPARE(refusal([&] { m_accounts->login(email, QStringLiteral("password1"), device); }),
            QStringLiteral("email_not_verified"));
        // This lands at a day and 15 minutes less one microsecond: past the day, and past the life
        // of a code sent at or before the login above. The registration is gone, so the login
        // fails as for wrong credentials.
        m_clock.set(m_clock.nowMicros() + 15 * minute);
        QCOMPARE(refusal([&] { m_accounts->login(email, QStringLiteral("password1"), device); }),
            QStringLiteral("invalid_credentials"));
    }

    void tokensLiveForTheirLifetime()
    {
        const QString code = *m_accounts->registerAccount(
            QStringLiteral("b@example.com"), QStringLiteral("Ben"), QStringLiteral("password1"), device);
        const SignedIn signedIn = m_accounts->verifyEmail(QStringLiteral("b@example.com"), code, device);
        // The clock has not moved since the sign-in, so this is the moment the tokens were issued.
        const qint64 start = m_clock.nowMicros();

        m_clock.set(start + 60 * second - 1);
        QCOMPARE(m_accounts->authenticate(signedIn.tokens.accessToken), signedIn.user.id);
        m_clock.set(start + 60 * second);
        QCOMPARE(
            refusal([&] { m_accounts->authenticate(signedIn.tokens.accessToken); }), QStringLiteral("unauthorized"));

        // Each refresh renews the refresh token for another 30 days.
        m_clock.set(start + 29 * day);
        const Tokens renewed = m_accounts->refresh(signedIn.tokens.refreshToken);
        // Day 58 is past the first token's 30 days but 29 days after the renewal on day 29, so
        // this passes only if the refresh started a new term.
        m_clock.set(start + 58 * day);
        const Tokens again = m_accounts->refresh(renewed.refreshToken);
        // Day 89 is 31 days after the last refresh, one day too late.
        m_clock.set(start + 89 * day);
        QCOMPARE(refusal([&] { m_accounts->refresh(again.refreshToken); }), QStringLiteral("invalid_refresh_token"));
    }

    void avatarStampChangesEvenWhenTheClockStandsStill()
    {
        const QString code = *m_accounts->registerAccount(
            QStringLiteral("c@example.com"), QStringLiteral("Cy"), QStringLiteral("password1"), device);
        const qint64 id = m_accounts->verifyEmail(QStringLiteral("c@example.com"), code, device).user.id;
        QImage pixel(1, 1, QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so it is filled before it is saved.
        pixel.fill(Qt::white);
        QByteArray image;
        QBuffer buffer(&image);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(pixel.save(&buffer, "PNG"));
        // The same bytes are set twice at the same instant, so neither the content nor the time
        // can account for a different stamp.
        const std::optional<QString> first = m_accounts->setAvatar(id, image).avatarUpdatedAt;
        const std::optional<QString> second = m_accounts->setAvatar(id, image).avatarUpdatedAt;
        QVERIFY(first && second);
        QVERIFY(*first != *second);
        QVERIFY(!m_accounts->removeAvatar(id).avatarUpdatedAt);
        QVERIFY(!m_accounts->avatar(id));
    }

    void recordChecks_data()
    {
        // The kind travels as an int, so the enum needs no meta-type registration; recordChecks()
        // casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("record");
        // The key for an accepted record, else the reason of the refusal.
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, RecordKind kind, const char *record, const char *expected) {
            QTest::newRow(name) << int(kind) << QByteArray(record) << QString::fromUtf8(expected);
        };
        row("wallet", RecordKind::wallet,
            R"({"id":"w1","name":"Personal","currency":"JPY","updatedAt":"2025-03-01T09:30:00.000Z"})", "key w1");
        // A missing update time has a reason of its own, not the general invalid_record with a
        // field name.
        row("wallet without update time", RecordKind::wallet, R"({"id":"w1","name":"P","currency":"INR"})",
            "invalid_updated_at");
        row("wallet with colour as text", RecordKind::wallet,
            R"({"id":"w1","name":"P","currency":"INR","color":"red","updatedAt":"2025-03-01T09:30:00.000Z"})",
            R"(invalid_record: "color" must be an integer)");
        // Accepted together here: an empty merchant, null for note and createdAt, a time without
        // milliseconds, and an offset instead of Z.
        row("transaction", RecordKind::transaction,
            R"({"id":"t1","walletId":"w1","type":"refund","amountMinor":5,"currency":"EUR","categoryId":"x",)"
            R"("merchant":"","occurredAt":"2025-03-01T09:30:00Z","note":null,"createdAt":null,)"
            R"("updatedAt":"2025-03-01T09:30:00.000+05:30"})",
            "key t1");
        row("transaction with unreadable occurredAt", RecordKind::transaction,
            R"({"id":"t1","walletId":"w1","type":"income","amountMinor":5,"currency":"EUR","categoryId":"x",)"
            R"("merchant":"","occurredAt":"2025-13-45","updatedAt":"2025-03-01T09:30:00.000Z"})",
            R"(invalid_record: "occurredAt" must be a time)");
        // An empty merchant passes above, but a missing one does not.
        row("transaction without merchant", RecordKind::transaction,
            R"({"id":"t1","walletId":"w1","type":"income","amountMinor":5,"currency":"EUR","categoryId":"x",)"
            R"("occurredAt":"2025-03-01T09:30:00Z","updatedAt":"2025-03-01T09:30:00.000Z"})",
            R"(invalid_record: "merchant" must be a text)");
        // A budget's key is made from its wallet and category, so the id given here plays no part
        // in it. A limit of zero is accepted.
        row("every-month budget", RecordKind::budget,
            R"({"id":"ignored","walletId":"w1","categoryId":"total","monthlyLimitMinor":0,"currency":"GBP",)"
            R"("updatedAt":"2025-03-01T09:30:00.000Z"})",
            "key w1:total");
        // With a month given, the month is added to the key, which keeps this budget apart from
        // the every-month one of the same category. No id is needed.
        row("one-month budget", RecordKind::budget,
            R"({"walletId":"w1","categoryId":"food","monthlyLimitMinor":10,"currency":"USD","month":"2025-03",)"
            R"("updatedAt":"2025-03-01T09:30:00.000Z","deleted":true})",
            "key w1:food:2025-03");
        // Unlike occurredAt, a target date that is text is not read as a date; the next row shows
        // that a number is refused.
        row("goal with unreadable target date", RecordKind::goal,
            R"({"id":"g1","walletId":"w1","name":"Bike","targetMinor":100,"currency":"INR","targetDate":"soon",)"
            R"("updatedAt":"2025-03-01T09:30:00.000Z"})",
            "key g1");
        row("goal with numeric target date", RecordKind::goal,
            R"({"id":"g1","walletId":"w1","name":"Bike","targetMinor":100,"currency":"INR","targetDate":20250301,)"
            R"("updatedAt":"2025-03-01T09:30:00.000Z"})",
            R"(invalid_record: "targetDate" must be a text)");
        row("goal with deleted as text", RecordKind::goal,
            R"({"id":"g1","walletId":"w1","name":"Bike","targetMinor":100,"currency":"INR","deleted":"yes",)"
            R"("updatedAt":"2025-03-01T09:30:00.000Z"})",
            R"(invalid_record: "deleted" must be a boolean)");
    }
    void recordChecks()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, record);
        QFETCH(QString, expected);
        const auto result = checkRecord(RecordKind(kind), json::parse(record));
        // The "key " prefix keeps an accepted key from passing for a refusal's reason, and a
        // mismatch prints whichever of the two came back.
        if (const auto *checked = std::get_if<CheckedRecord>(&result))
            QCOMPARE(QStringLiteral("key ") + checked->key, expected);
        else
            QCOMPARE(std::get<RecordRefusal>(result).reason, expected);
    }

private:
    // Members are destroyed in reverse order, so the service goes first, then the clock and
    // database it uses, and the folder last.
    std::optional<QTemporaryDir> m_dir;
    std::optional<Database> m_db;
    test::FixedClock m_clock;
    std::optional<AccountService> m_accounts;
};

// Runs without a GUI application, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestDevServerRules)
#include "test_devserver_rules.moc"
