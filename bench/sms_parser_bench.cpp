/*
 * Times the SMS parser on short messages, on a wide generated corpus, on one joined paste and on
 * long repetitive texts. Inputs are built before each timed loop, so only parsing and the release
 * of its results are measured. The first three benchmarks report messages or texts per second; the
 * long-text one reports bytes per second and fits its times to a linear curve. The same sixteen
 * messages feed the first three, directly or as part of the generated corpus.
 */
#include "features/sms/sms_parser.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace tallyn;

namespace {

// Messages of the kinds people paste: payments that are read and texts that
// are dropped.
const QStringList &corpus()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost next to nothing.
    static const QStringList messages = {
        QStringLiteral("Rs.450.00 debited from A/c XX1234 to Swiggy on 12-10-25. UPI Ref 512345678901. Not you? Call "
                       "18002586161"),
        QStringLiteral("Sent Rs.1,250.75 from HDFC Bank A/C x1234 to PAY @SWIGGY on 05 Oct 2025. Ref 512345678901"),
        QStringLiteral(
            "USD 49.99 spent on HDFC Bank Credit Card XX5678 at NETFLIX.COM on 2025-10-05 14:22:10. Avl Lmt: "
            "USD 1,200.00"),
        QStringLiteral("INR 45,000.00 credited to A/c XX9012 on 01-10-2025 by NEFT-ACME TECHNOLOGIES. Salary for Oct. "
                       "Avl Bal INR 1,02,345.67"),
        QStringLiteral("Refund of Rs 1,299.00 from AMAZON SELLER SERVICES has been credited to your A/c XX4321 on "
                       "03-Oct-25"),
        QStringLiteral("Rs 2,000 withdrawn at ATM MG ROAD on 07/10/2025 from A/c XX1111. Avl bal Rs 12,345.50"),
        QStringLiteral("You spent 23.50 EUR at Cafe de Flore with card ending 4321 on 2025-09-28"),
        QStringLiteral("Card XX1234 used for Rs 799.00 on 05-Oct-25 18:45:12 DECATHLON SPORTS Avl Lmt Rs 20,000"),
        QStringLiteral("Rs 350.00 debited from a/c **1234 on 05-10-25. Info: UPI/512345678901/Zepto Marketplace. Avl "
                       "Bal Rs 900.00"),
        QStringLiteral("Rs 5,000.00 debited from A/c XX1234; RAHUL SHARMA credited. UPI Ref 512345678901"),
        QStringLiteral("Your OTP is 123456. Do not share it with anyone. -HDFC Bank"),
        QStringLiteral("Congratulations! You are pre-approved for a personal loan of Rs 5,00,000. Apply now"),
        QStringLiteral("Your payment of Rs 1,200 at Zomato was declined due to insufficient balance"),
        QStringLiteral("Payment of Rs 12,500.00 received on your Credit Card XX3344. Thank you"),
        QStringLiteral(
            "Amount due Rs 4,500 for Credit Card XX1234 on 20-10-2025. Pay by the due date to avoid charges"),
        QStringLiteral("Rs\u00A0450\u00A0debited\u202Fat\u00A0Swiggy\u00A0on\u202F12-10-25"),
    };
    return messages;
}

// A wide corpus of 826 texts: every message above written with the white
// space, letters and signs that phones put in (no-break spaces, emoji, upper
// case, typographic dashes), with other amounts, payees and dates, plus three
// adversarial pastes of 20k to 33k characters.
QStringList wideCorpus()
{
    const QStringList payees = {QStringLiteral("SWIGGY INSTAMART"), QStringLiteral("Cafe Coffee Day"),
        QStringLiteral("BIGBASKET"), QStringLiteral("uber india"), QStringLiteral("Apollo Pharmacy \U0001F48A"),
        QStringLiteral("M/S R\u00E9my & Sons"), QStringLiteral("IRCTC"), QStringLiteral("Bookmyshow")};
    const QStringList amounts
        = {QStringLiteral("Rs.1,02,345.67"), QStringLiteral("INR 99"), QStringLiteral("\u20B9250.5"),
            QStringLiteral("USD 12.00"), QStringLiteral("\u00A3 7.99"), QStringLiteral("3,499.00 INR")};
    const QStringList spaces = {QStringLiteral(" "), QStringLiteral("\u00A0"), QStringLiteral("\u202F"),
        QStringLiteral("  "), QStringLiteral(" \u2009")};
    const QStringList shapes = {
        QStringLiteral("%1 debited from A/c XX1234 to %2 on 12-10-25. UPI Ref 512345678901. Not you? Call 18002586161"),
        QStringLiteral("Sent %1 from HDFC Bank A/C x1234 to %2 on 05 Oct 2025. Ref 512345678901"),
        QStringLiteral("%1 spent on Credit Card XX5678 at %2 on 2025-10-05 14:22:10. Avl Lmt: Rs 1,200.00"),
        QStringLiteral("Refund of %1 from %2 has been credited to your A/c XX4321 on 03-Oct-25 \u2014 thank you"),
        QStringLiteral("Card XX1234 used for %1 on 05-Oct-25 18:45:12 %2 Avl Lmt Rs 20,000"),
        QStringLiteral("%1 debited from a/c **1234 on 05-10-25. Info: UPI/512345678901/%2. Avl Bal Rs 900.00"),
        QStringLiteral("Your OTP for %1 at %2 is 123456 \U0001F512 Do not share it with anyone"),
        QStringLiteral("Your payment of %1 at %2 was declined due to insufficient balance"),
    };
    QStringList texts;
    int turn = 0;
    // Eight shapes, eight payees and six amounts give 384 texts, with `turn` running from 0 to
    // 383. The amount changes every turn and the payee every six turns.
    for (const QString &shape : shapes) {
        for (const QString &payee : payees) {
            for (const QString &amount : amounts) {
                // Both values go in with one `arg` call, so a "%" sequence inside an amount could
                // not be taken for the payee's place.
                QString text = shape.arg(amount, payee);
                // Done after filling in, so spaces inside the amount and payee change too. Only
                // U+0020 is replaced. The five spacings rotate against the six amounts, so an
                // amount meets a different spacing each time it returns: amount 0 has spacing 0 at
                // turn 0 and spacing 1 at turn 6.
                text.replace(u' ', spaces[turn % spaces.size()]);
                // Turns 0, 7, 14 and so on become upper case. Seven shares no factor with five or
                // six, so the upper-case texts are spread over every spacing and amount.
                if (turn % 7 == 0)
                    text = text.toUpper();
                texts.append(text);
                ++turn;
            }
        }
    }
    // Adds 16 times 5, or 80 texts. The last message has no plain space to replace, so its five
    // copies are identical.
    for (const QString &message : corpus()) {
        for (const QString &space : spaces)
            texts.append(QString(message).replace(u' ', space));
    }
    while (texts.size() < 823)
        texts.append(texts[texts.size() * 37 % texts.size()]);
    // Long pastes: balances without an amount worth taking, a run of
    // emoji and spaces between words, and one number without end.
    texts.append(QStringLiteral("Avl Bal Rs 0 \u00A0").repeated(1500) + QStringLiteral("Rs 5 paid to Swiggy"));
    // The emoji takes two UTF-16 code units, which makes the snippet 17 long and the whole text
    // 32,300.
    texts.append(QStringLiteral("paid \U0001F355\u202Fto Ab Cd\u00A0").repeated(1900));
    // The copies join without a gap into "1,001,001,00...", one run of digits and commas; with the
    // "Rs " in front it is 32,803 long.
    texts.append(QStringLiteral("Rs ") + QStringLiteral("1,00").repeated(8200));
    return texts;
}

void parseMessages(benchmark::State &state)
{
    const QStringList &messages = corpus();
    for (auto _ : state) {
        for (const QString &message : messages)
            benchmark::DoNotOptimize(SmsParser::parse(message));
    }
    // One iteration parses the whole corpus, so the count is multiplied by its size to give a rate
    // per message.
    state.SetItemsProcessed(state.iterations() * messages.size());
}
BENCHMARK(parseMessages);

void parseWideCorpus(benchmark::State &state)
{
    // Held in a local because `wideCorpus` builds the list anew on each call; calling it inside
    // the loop would time the string building as well.
    const QStringList texts = wideCorpus();
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(SmsParser::parseAll(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(parseWideCorpus)->Unit(benchmark::kMillisecond);

void parseAllOfAPaste(benchmark::State &state)
{
    // The blank lines keep the messages apart within a single text, which `parseAll` has to split
    // by itself, unlike in `parseMessages`.
    const QString paste = corpus().join(QStringLiteral("\n\n"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SmsParser::parseAll(paste));
    // Counted per message, not per call, so the rate can be set beside that of `parseMessages`.
    state.SetItemsProcessed(state.iterations() * corpus().size());
}
BENCHMARK(parseAllOfAPaste);

// Long texts built from one snippet repeated to the given length: the time
// should grow linearly with the length.
void parseLongText(benchmark::State &state, const QString &snippet)
{
    const qsizetype length = state.range(0);
    // The extra copy covers the remainder of the division, and `left` trims to the exact length.
    // For "1,00" and 1024 that is 257 copies, 1028 characters, cut to 1024. The cut may fall in
    // the middle of a snippet.
    const QString text = snippet.repeated(length / snippet.size() + 1).left(length);
    for (auto _ : state)
        benchmark::DoNotOptimize(SmsParser::parseAll(text));
    // The fit requested by `Complexity` needs this as its N.
    state.SetComplexityN(length);
    // A QChar is two bytes, so a text of 1024 counts as 2048 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * length * qsizetype(sizeof(QChar)));
}

// The snippet must be a string literal, as QStringLiteral accepts nothing else. The lengths are
// 1024, 4096, 16384, 65536 and 262144. The linear fit is only reported: worse growth shows as a
// larger error in the output and does not fail the run.
#define LONG_TEXT(name, snippet)                                                                                       \
    BENCHMARK_CAPTURE(parseLongText, name, QStringLiteral(snippet))                                                    \
        ->RangeMultiplier(4)                                                                                           \
        ->Range(1 << 10, 1 << 18)                                                                                      \
        ->Complexity(benchmark::oN)

// The trailing space keeps all copies on one line; the next case differs only in ending each copy
// with a blank line.
LONG_TEXT(oneLongMessage, "Rs 450 debited from A/c XX1234 to Swiggy on 12-10-25 ");
LONG_TEXT(manyMessages, "Rs 450 debited from A/c XX1234 to Swiggy on 12-10-25\n\n");
LONG_TEXT(zeroAmountsAfterBalance, "Avl Bal Rs 0 ");
LONG_TEXT(amountsWithoutCurrency, "1,000 ");
// Without a separator the copies merge into a single number as long as the text, whereas the case
// above yields many short ones.
LONG_TEXT(oneLongNumber, "1,00");
LONG_TEXT(payeeWordsWithoutStop, "paid to Ab Cd Ef Gh Ij ");
LONG_TEXT(whiteSpace, " \u00A0\t\n \u202F");
// Copies touch, so each "a" runs straight into the next "info:".
LONG_TEXT(upiInfo, "info: upi/1/a");
LONG_TEXT(dateLikeNumbers, "12-10-");

} // namespace

// Stands outside the unnamed namespace because it defines `main`, which needs external linkage.
BENCHMARK_MAIN();
