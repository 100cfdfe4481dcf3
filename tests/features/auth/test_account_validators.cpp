/*
 * Checks the email and new password rules through two entrances: the free functions, which return
 * an optional error, and FormValidators, which returns a plain string. Each row goes through both,
 * so the two cannot drift apart in rule or wording. An empty string stands for no error
 * throughout.
 */
#include "features/auth/account_validators.h"
#include "features/auth/form_validators.h"

#include <QTest>

using namespace tallyn;

class TestAccountValidators : public QObject {
    Q_OBJECT

private slots:
    void email_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        const QString enter = QStringLiteral("Enter your email");
        const QString invalid = QStringLiteral("Enter a valid email address");
        QTest::newRow("plain") << "asha@example.com" << QString();
        QTest::newRow("spaces around") << "  asha@example.com \t" << QString();
        // Trimming has to cover Unicode spaces as well as ASCII ones. The same no-break spaces
        // inside an address, further down, make it invalid instead.
        QTest::newRow("no-break spaces around") << QStringLiteral("\u00A0asha@example.com\u202F") << QString();
        QTest::newRow("ideographic space around") << QStringLiteral("\u3000asha@example.com") << QString();
        QTest::newRow("subdomain") << "a.b@mail.example.co.in" << QString();
        // Null, empty and blank values ask for an email rather than call it invalid, so the blank
        // check has to come after trimming and before the check of the form.
        QTest::newRow("null") << QString() << enter;
        QTest::newRow("empty") << "" << enter;
        QTest::newRow("blank") << "   " << enter;
        QTest::newRow("blank in Unicode spaces") << QStringLiteral("\u2003\u00A0\n") << enter;
        QTest::newRow("no dot after the at sign") << "asha@example" << invalid;
        QTest::newRow("space inside") << "asha @example.com" << invalid;
        QTest::newRow("no-break space inside") << QStringLiteral("asha\u00A0x@example.com") << invalid;
        QTest::newRow("narrow no-break space inside") << QStringLiteral("asha@exa\u202Fmple.com") << invalid;
        QTest::newRow("line break inside") << "asha@example.com\nx" << invalid;
        QTest::newRow("two at signs") << "asha@x@example.com" << invalid;
        QTest::newRow("nothing before the at sign") << "@example.com" << invalid;
        QTest::newRow("nothing after the dot") << "asha@example." << invalid;
        QTest::newRow("nothing before the dot") << "asha@.com" << invalid;
        QTest::newRow("final newline is trimmed") << "asha@example.com\n" << QString();
    }

    void email()
    {
        QFETCH(QString, value);
        QFETCH(QString, error);
        // A good address gives an empty optional; value_or turns it into an empty string, so one
        // expected text serves both entrances.
        QCOMPARE(validateEmail(value).value_or(QString()), error);
        QCOMPARE(FormValidators::email(value), error);
    }

    void newPassword_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("null") << QString() << false;
        QTest::newRow("seven") << "1234567" << false;
        QTest::newRow("eight") << "12345678" << true;
        // A password is not trimmed as an address is: trimmed, this one would be empty and fail.
        QTest::newRow("eight spaces count") << "        " << true;
        // Length is counted in UTF-16 units, as QString counts it: four characters of two units
        // each make 8 and pass, while three make 6 and fail.
        QTest::newRow("surrogate pairs count twice")
            << QStringLiteral("\U0001F511\U0001F511\U0001F511\U0001F511") << true;
        QTest::newRow("three pairs are six units") << QStringLiteral("\U0001F511\U0001F511\U0001F511") << false;
    }

    void newPassword()
    {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        const QString expected = valid ? QString() : QStringLiteral("Use at least 8 characters");
        QCOMPARE(validateNewPassword(value).value_or(QString()), expected);
        QCOMPARE(FormValidators::newPassword(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestAccountValidators)
#include "test_account_validators.moc"
