#include "features/export/pdf_report.h"
#include "support/store_fixture.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// The report is checked from outside, with the PDF tools a reader has:
// pdfinfo, pdffonts, pdftotext, pdfimages and pdftoppm.
namespace {

Transaction record(int n, TransactionType type, qint64 amountMinor, const char *categoryId, const QString &when,
    const QString &merchant = QStringLiteral("Shop"), const QString &note = {})
{
    return Transaction(QStringLiteral("t%1").arg(n), QStringLiteral("w1"), type, amountMinor, QStringLiteral("INR"),
        QString::fromLatin1(categoryId), merchant, *Instant::parseIso(when), note, std::nullopt,
        at("2025-01-01T00:00:00Z"), false);
}

QDateTime local(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// A year of spending: a salary each month and `perMonth` purchases.
QList<Transaction> yearOfSpending(int perMonth)
{
    static const char *categories[] = {"food", "groceries", "transport", "shopping", "bills", "investments"};
    QList<Transaction> out;
    int n = 0;
    for (int month = 1; month <= 12; ++month) {
        out.append(record(++n, TransactionType::income, 8000000, "salary",
            QStringLiteral("2024-%1-01T06:00:00Z").arg(month, 2, 10, QLatin1Char('0')), QStringLiteral("Acme")));
        for (int i = 0; i < perMonth; ++i)
            out.append(record(++n, TransactionType::expense, 10000 + 137 * i, categories[i % 6],
                QStringLiteral("2024-%1-%2T10:00:00Z")
                    .arg(month, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                QStringLiteral("Payee %1").arg(i)));
    }
    return out;
}

class Pdf {
public:
    // Kept as `name`.pdf in the artifacts folder, to be looked at.
    Pdf(const QByteArray &bytes, const char *name) : m_path(m_dir.filePath(QStringLiteral("report.pdf")))
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        const QString artifacts = qEnvironmentVariable("TALLYN_ARTIFACT_DIR");
        if (!artifacts.isEmpty()) {
            QFile::remove(artifacts + u'/' + QLatin1String(name) + QStringLiteral(".pdf"));
            QFile::copy(m_path, artifacts + u'/' + QLatin1String(name) + QStringLiteral(".pdf"));
        }
    }

    QString run(const QString &tool, QStringList arguments) const
    {
        QProcess process;
        arguments.append(m_path);
        if (tool == u"pdftotext")
            arguments.append(QStringLiteral("-"));
        process.start(tool, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString info(const char *key) const
    {
        const QRegularExpression line(
            QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(key)), QRegularExpression::MultilineOption);
        return line.match(run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8")}))
            .captured(1)
            .trimmed();
    }

    QString text(int page = 0) const
    {
        QStringList arguments {QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        if (page > 0)
            arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        return run(QStringLiteral("pdftotext"), arguments);
    }

    // The words of a page where a reader finds them, in points from the
    // page's top left corner, in the order they stand on the page. A
    // reader splits right-to-left words into letters: letters that touch
    // are joined again, left to right.
    QList<std::pair<QString, QRectF>> words(int page) const
    {
        const QString number = QString::number(page);
        const QString xhtml = run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), number,
                QStringLiteral("-l"), number});
        static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                            "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QList<std::pair<QString, QRectF>> out;
        for (auto match = word.globalMatch(xhtml); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QRectF box(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()));
            if (!out.isEmpty() && std::abs(out.last().second.top() - box.top()) < 0.1
                && std::abs(out.last().second.right() - box.left()) < 0.1) {
                out.last().first += found.captured(5);
                out.last().second |= box;
            } else {
                out.append({found.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")), box});
            }
        }
        return out;
    }

    // The page as a reader's screen shows it, at `dpi`.
    QImage page(int page, int dpi) const
    {
        const QString prefix = m_dir.filePath(QStringLiteral("page"));
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                m_path, prefix});
        process.waitForFinished(30000);
        return QImage(prefix + QStringLiteral(".png"));
    }

    // The image rows of pdfimages -list.
    QStringList images() const
    {
        QStringList rows = run(QStringLiteral("pdfimages"), {QStringLiteral("-list")}).split(u'\n', Qt::SkipEmptyParts);
        return rows.mid(2);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The pixels of the page inside a rectangle given in points that are
// coloured rather than white, grey or the report's near-black ink.
int colouredPixels(const QImage &page, QRectF points, int dpi)
{
    const QRect pixels = QRectF(points.topLeft() * dpi / 72, points.bottomRight() * dpi / 72).toAlignedRect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            const int chroma = std::max({pixel.red(), pixel.green(), pixel.blue()})
                - std::min({pixel.red(), pixel.green(), pixel.blue()});
            if (chroma >= 80)
                ++count;
        }
    }
    return count;
}

QByteArray report(const QList<Transaction> &transactions, const PdfReportAssets &assets = loadPdfReportAssets(),
    const char *title = "This year")
{
    return buildPdfReport(assets, QStringLiteral("INR"), local("2025-01-05T18:30:00"), QString::fromLatin1(title),
        PeriodRange::days(QDate(2024, 1, 1), QDate(2024, 12, 31)), transactions, QStringLiteral("Personal"));
}

} // namespace

class TestPdfReport : public QObject {
    Q_OBJECT

private slots:
    void aReportOfAFewTransactions()
    {
        const Pdf pdf(report(yearOfSpending(2).mid(0, 9)), "report-few");
        QCOMPARE(pdf.info("Title"), QStringLiteral("Tallyn report – Personal – This year"));
        QCOMPARE(pdf.info("Author"), QStringLiteral("Tallyn by Quendo Labs"));
        QCOMPARE(pdf.info("Subject"), QStringLiteral("Spending report"));
        QCOMPARE(pdf.info("Creator"), QStringLiteral("Tallyn"));
        QVERIFY(!pdf.info("CreationDate").isEmpty());
        QCOMPARE(pdf.info("Pages"), QStringLiteral("2"));
        QVERIFY2(pdf.info("Page size").startsWith(QStringLiteral("595 x 842")), qPrintable(pdf.info("Page size")));

        const QString fonts = pdf.run(QStringLiteral("pdffonts"), {});
        QVERIFY2(fonts.contains(QStringLiteral("PlusJakartaSans")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("Sora")), qPrintable(fonts));
        for (const QString &row : fonts.split(u'\n', Qt::SkipEmptyParts).mid(2))
            QVERIFY2(row.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                qPrintable(row));

        const QString text = pdf.text();
        for (const char *expected :
            {"SPENDING REPORT", "Know what you can spend today", "01", "Summary", "9 transactions",
                "The largest spending category was", "Spending by category", "Totals by month", "Transactions",
                "Oldest first", "How Tallyn counts", "Page 1 of 2", "Prepared for personal use", "5 Jan 2025, 6:30 PM"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // The header repeats from page 2, the table's header row repeats on
    // every page it continues on, and each footer counts the pages.
    void aLongReportRunsOverPages()
    {
        const Pdf pdf(report(yearOfSpending(30)), "report-year");
        const int pages = pdf.info("Pages").toInt();
        QVERIFY2(pages >= 5, qPrintable(pdf.info("Pages")));
        QVERIFY(!pdf.text(1).contains(QStringLiteral("Personal  ·  This year")));
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdf.text(page);
            QVERIFY2(text.contains(QStringLiteral("Spending report")), qPrintable(text.left(200)));
            QVERIFY(text.contains(QStringLiteral("1 Jan 2024 – 31 Dec 2024")));
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
        }
        QVERIFY(pdf.text(pages).contains(QStringLiteral("PAYEE")));
    }

    void imagesStayLossless()
    {
        const Pdf pdf(report(yearOfSpending(1)), "report-monthly");
        const QStringList images = pdf.images();
        QVERIFY(!images.isEmpty());
        for (const QString &row : images)
            QVERIFY2(!row.contains(QStringLiteral("jpeg")) && !row.contains(QStringLiteral("dct")), qPrintable(row));
    }

    void withoutImagesTheMakerIsNamed()
    {
        PdfReportAssets assets = loadPdfReportAssets();
        assets.tileImage.reset();
        assets.makerLogo.reset();
        const Pdf pdf(report(yearOfSpending(1), assets), "report-no-images");
        QVERIFY(pdf.images().isEmpty());
        QVERIFY(
            pdf.text().contains(QStringLiteral("Quendo Labs  ")) || pdf.text().contains(QStringLiteral("Quendo Labs")));
    }

    void anEmptyPeriodIsOnePage()
    {
        const Pdf pdf(report({}), "report-empty");
        QCOMPARE(pdf.info("Pages"), QStringLiteral("1"));
        const QString text = pdf.text();
        QVERIFY(text.contains(QStringLiteral("0 transactions")));
        QVERIFY(text.contains(QStringLiteral("There are no transactions in \"Personal\" for this period.")));
        QVERIFY(!text.contains(QStringLiteral("Oldest first")));
    }

    // A note longer than a page is cut so its row fits under the header row.
    void aNoteLongerThanAPageIsCut()
    {
        const QString note = QStringList(300, QStringLiteral("a long note line")).join(u'\n');
        const Pdf pdf(report({record(1, TransactionType::expense, 500, "food", QStringLiteral("2024-03-01T10:00:00Z"),
                          QStringLiteral("Cafe"), note)}),
            "report-long-note");
        QVERIFY(pdf.info("Pages").toInt() >= 1);
        QVERIFY(pdf.text().contains(QStringLiteral("…")));
    }

    // Emoji in a payee or a note print in colour in their place, between
    // the words around them, right-to-left text included, and the row's
    // text reads as it did.
    void emojiPrintInColour()
    {
        const QString pizza = QStringLiteral("Pizza 🍕 Place");
        const QString lunch = QStringLiteral("Beach 🏖️ lunch 🎉 with 🇮🇳 friends 👍🏽");
        // "Morning café", written right to left.
        const QString cafe = QStringLiteral("مقهى 🥐 الصباح");
        const Pdf pdf(
            report({record(1, TransactionType::expense, 50000, "food", QStringLiteral("2024-03-01T10:00:00Z"), pizza,
                        lunch),
                record(2, TransactionType::expense, 30000, "food", QStringLiteral("2024-03-02T10:00:00Z"), cafe)}),
            "report-emoji");
        // The transactions table is on the last page.
        const int last = pdf.info("Pages").toInt();
        const QList<std::pair<QString, QRectF>> words = pdf.words(last);
        const auto box = [&](const QString &word) {
            for (const auto &[found, rect] : words) {
                if (found == word)
                    return rect;
            }
            return QRectF();
        };
        // Right-to-left letters read from the left.
        const auto fromLeft = [](QString word) {
            std::reverse(word.begin(), word.end());
            return word;
        };
        // The words that stand on a word's line, from the left.
        const auto line = [&](const QString &word) {
            const QRectF on = box(word);
            QList<std::pair<QString, QRectF>> found;
            std::copy_if(words.cbegin(), words.cend(), std::back_inserter(found),
                [&](const auto &other) { return std::abs(other.second.center().y() - on.center().y()) < 1; });
            std::sort(
                found.begin(), found.end(), [](const auto &a, const auto &b) { return a.second.x() < b.second.x(); });
            QStringList texts;
            for (const auto &[text, rect] : std::as_const(found))
                texts.append(text);
            return texts.join(u' ');
        };
        constexpr int dpi = 100;
        const QImage page = pdf.page(last, dpi);
        QVERIFY(!page.isNull());
        // The space between two words of one line.
        const auto gap = [&](const QString &leftWord, const QString &rightWord) {
            const QRectF left = box(leftWord);
            const QRectF right = box(rightWord);
            if (left.isNull() || right.isNull() || left.right() >= right.left()
                || std::abs(left.center().y() - right.center().y()) > 1)
                return QRectF();
            return QRectF(left.right(), left.top(), right.left() - left.right(), left.height());
        };
        // Right to left, the first word stands at the right and the emoji
        // between the two words.
        const QList<std::pair<QString, QString>> emojiBetween {
            {QStringLiteral("Pizza"), QStringLiteral("Place")},
            {QStringLiteral("Beach"), QStringLiteral("lunch")},
            {QStringLiteral("lunch"), QStringLiteral("with")},
            {QStringLiteral("with"), QStringLiteral("friends")},
            {fromLeft(QStringLiteral("الصباح")), fromLeft(QStringLiteral("مقهى"))},
        };
        for (const auto &[left, right] : emojiBetween) {
            const QRectF space = gap(left, right);
            QVERIFY2(!space.isNull(), qPrintable(left + u' ' + right));
            QVERIFY2(colouredPixels(page, space, dpi) >= 20, qPrintable(left + u' ' + right));
        }
        const QRectF friends = box(QStringLiteral("friends"));
        QVERIFY(colouredPixels(page, friends.translated(friends.width(), 0), dpi) >= 20);
        // The words themselves stay ink: only the emoji are drawn as images.
        const QRectF pizzaWord = box(QStringLiteral("Pizza"));
        QCOMPARE(colouredPixels(page, pizzaWord, dpi), 0);

        // The reader finds every word of the rows in its place and in its
        // order, each emoji whole where it is drawn.
        QCOMPARE(
            line(QStringLiteral("Pizza")), QStringLiteral("1 Mar 2024 Pizza 🍕 Place Food & dining Spending −₹500.00"));
        QCOMPARE(
            line(QStringLiteral("Beach")), QStringLiteral("Beach 🏖️ lunch 🎉 with 🇮🇳 friends 👍🏽"));
        QCOMPARE(line(fromLeft(QStringLiteral("مقهى"))),
            QStringLiteral("2 Mar 2024 ") + fromLeft(QStringLiteral("الصباح")) + QStringLiteral(" 🥐 ")
                + fromLeft(QStringLiteral("مقهى")) + QStringLiteral(" Food & dining Spending −₹300.00"));
    }

    // A reader copies and finds the payees and notes as they were written,
    // in any script and with their emoji: flags and skin tones whole, and
    // joined or reordered letters as the letters typed.
    void aReaderCopiesWhatWasWritten()
    {
        // "Restaurant", "morning café", "food", "café", "grocery store" and
        // "milk and bread".
        const QList<std::pair<QString, QString>> rows {
            {QStringLiteral("Pizza 🍕 Place"),
                QStringLiteral("Beach 🏖️ lunch 🎉 with 🇮🇳 friends 👍🏽")},
            {QStringLiteral("مطعم"), QStringLiteral("مقهى 🥐 الصباح")},
            {QStringLiteral("کھانا"), {}},
            {QStringLiteral("کافه"), {}},
            {QStringLiteral("किराना स्टोर"), QStringLiteral("दूध और ब्रेड 🥛")},
        };
        QList<Transaction> transactions;
        for (qsizetype i = 0; i < rows.size(); ++i)
            transactions.append(record(int(i + 1), TransactionType::expense, 10000, "food",
                QStringLiteral("2024-03-%1T10:00:00Z").arg(i + 1, 2, 10, QLatin1Char('0')), rows.at(i).first,
                rows.at(i).second));
        const Pdf pdf(report(transactions), "report-scripts");
        const QString text = pdf.text(pdf.info("Pages").toInt());
        for (const auto &[payee, note] : rows) {
            QVERIFY2(text.contains(payee), qPrintable(payee + u'\n' + text));
            QVERIFY2(text.contains(note), qPrintable(note + u'\n' + text));
        }
        // Each of the seven emoji is drawn once, the one after Devanagari
        // letters too, and as wide as it is tall: an earlier report of the
        // process (emojiPrintInColour) leaves none of them squeezed.
        QList<QSize> pictures;
        for (const QString &row : pdf.images()) {
            const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
            const QSize size(columns.value(3).toInt(), columns.value(4).toInt());
            if (columns.value(2) == u"image" && size != QSize(160, 160) && size.height() != 44)
                pictures.append(size);
        }
        QCOMPARE(pictures.size(), 7);
        for (const QSize &size : std::as_const(pictures))
            QVERIFY2(size.width() >= size.height(),
                qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    void unreadableAssetsFail_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::newRow("body font") << "body";
        QTest::newRow("heading font") << "heading";
        QTest::newRow("tile image") << "tile";
    }
    void unreadableAssetsFail()
    {
        QFETCH(QString, broken);
        PdfReportAssets assets = loadPdfReportAssets();
        const QByteArray junk("not a font or image at all");
        if (broken == u"body")
            assets.bodyFont = junk;
        else if (broken == u"heading")
            assets.headingFont = junk;
        else
            assets.tileImage = junk;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, report(yearOfSpending(1), assets));
    }
};

QTEST_MAIN(TestPdfReport)
#include "test_pdf_report.moc"
