/*
 * Follows a profile picture from its sources to the JPEG bytes that leave the program. Part of the
 * tests read those bytes directly, through segmentsOf, to check how they are encoded; others
 * decode them and compare pixels within a small tolerance, since JPEG is lossy. Test photos are
 * made in memory, and taggedJpeg adds an Exif orientation so that decodeAvatarPhoto can be checked
 * for turning and shrinking. The crop tests set up an AvatarCrop and let croppedAvatarImage draw
 * what lies under its square, which ties the crop's numbers to real pixels.
 */
#include "features/profile/avatar_crop.h"
#include "features/profile/avatar_jpeg.h"
#include "features/profile/avatar_photo.h"
#include "features/profile/avatar_preset.h"
#include "features/profile/user_avatar_picture.h"
#include "ui/theme/fonts.h"
#include "ui/theme/material_icons.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace tallyn;

namespace {

// The example tables of the JPEG standard (Annex K), in natural order.
constexpr int luminance[64] = {16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57,
    69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64,
    78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int chrominance[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Where the k-th value of a table in the file lies in natural order.
constexpr int zigzag[64] = {0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27,
    20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
    39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Scales a table entry as libjpeg does for qualities from 50 up: the percentage is 200 - 2 * 88 =
// 24, with rounding. An entry of 16 gives (384 + 50) / 100 = 4, and 99 gives 24. The bounds keep
// entries within 1 to 255, what a baseline table can hold.
int quality88(int entry)
{
    return std::clamp((24 * entry + 50) / 100, 1, 255);
}

// `data` holds the payload alone, without the marker and the two length bytes.
struct Segment {
    int marker = 0;
    QByteArray data;
};

// The marker segments up to the start of the scan.
QList<Segment> segmentsOf(const QByteArray &jpeg)
{
    QList<Segment> segments;
    // char may be signed, so 0xFF has to pass through uchar to compare as 255.
    const auto byte = [&](qsizetype i) { return int(uchar(jpeg.at(i))); };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return segments;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        // The length counts its own two bytes but not the marker's two. A length of 16 therefore
        // means 14 bytes of data and a step of 18 to the next marker.
        const qsizetype length = byte(at + 2) * 256 + byte(at + 3);
        segments.append({marker, jpeg.mid(at + 4, length - 2)});
        // Entropy-coded data follows the scan header and carries no length, so stepping on by
        // segments would go astray. The header itself is still in the list.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

QImage decode(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is asked for before reading, while the reader still stands at the start of the
    // data and can tell it from the content.
    if (format)
        *format = reader.format();
    return reader.read();
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.write(image);
    return bytes;
}

// A JPEG of `image` whose Exif orientation tag says how to turn it upright
// (1 as stored, 3 upside down, 6 a quarter clockwise, 8 a quarter
// anticlockwise, 5 mirrored and turned).
QByteArray taggedJpeg(const QImage &image, int orientation)
{
    // The literal below needs its explicit length of 24, because it holds zero bytes that would
    // otherwise end it early.
    const QByteArray jpeg = encoded(image, "jpeg");
    // A big-endian TIFF header and one IFD entry: tag 0x0112, a SHORT.
    QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    // The value field is four bytes wide and the SHORT lies in its first two. The six zero bytes
    // after it are the two unused ones and the offset of the next IFD, where 0 means there is
    // none.
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(6, '\0');
    QByteArray segment("\xFF\xE1", 2);
    // The length includes its own two bytes: 32 bytes of Exif give 34, high byte first.
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xFF);
    // The segment goes straight after the two-byte start marker, ahead of the encoder's own
    // segments.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

bool near(QColor actual, QColor expected, int tolerance)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QString describe(QColor colour)
{
    return colour.name();
}

// Three bands from top to bottom: red, green, blue.
QImage bands(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height / 3, Qt::red);
    painter.fillRect(0, height / 3, width, height / 3, Qt::green);
    painter.fillRect(0, 2 * height / 3, width, height - 2 * (height / 3), Qt::blue);
    return image;
}

// A camera-like photo with fine detail everywhere: thin crossing lines over
// a gradient.
QImage detailedPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(0x0E, 0xA5, 0xE9));
    sky.setColorAt(1, QColor(0xF9, 0x73, 0x16));
    painter.fillRect(image.rect(), sky);
    // Shrunk from 6000 to 2048 pixels, a 3-pixel line is about 1 pixel wide, so a coarse reduction
    // would show in the comparison.
    painter.setPen(QPen(Qt::white, 3));
    for (int x = 0; x < width; x += 37)
        painter.drawLine(x, 0, width - x, height);
    painter.setPen(QPen(Qt::darkBlue, 2));
    for (int y = 0; y < height; y += 23)
        painter.drawLine(0, y, width, height - y);
    return image;
}

// Peak signal-to-noise ratio of `actual` against `expected`, in decibels,
// over the three colour channels.
double psnr(const QImage &actual, const QImage &expected)
{
    // Both become RGB32 so that a scan line can be read as QRgb values. The loop takes its bounds
    // from `a`, so the two pictures must have the same size.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int red = qRed(rowA[x]) - qRed(rowB[x]);
            const int green = qGreen(rowA[x]) - qGreen(rowB[x]);
            const int blue = qBlue(rowA[x]) - qBlue(rowB[x]);
            squares += red * red + green * green + blue * blue;
        }
    }
    const double mean = squares / (3.0 * a.width() * a.height());
    // Identical pictures would divide by zero, so they count as 100 dB. A mean squared error of
    // 100 gives 10 * log10(650.25), about 28.1 dB.
    return mean == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / mean);
}

} // namespace

// The pictures of the profile photo: the JPEG the server receives, the
// preset avatars, the initial, and the photo on the crop page.
class TestAvatarPictures : public QObject {
    Q_OBJECT

private slots:
    // Runs before the tests, so the fonts are in place when a preset draws its glyph.
    void initTestCase() { registerFonts(); }

    void theJpegIsBaselineWithFullColourAndTheQuality88Tables()
    {
        QImage image(512, 512, QImage::Format_ARGB32);
        image.fill(QColor(0x33, 0x66, 0x99));
        const QByteArray jpeg = avatarJpegFromImage(image);
        const QList<Segment> segments = segmentsOf(jpeg);
        QVERIFY(!segments.isEmpty());

        QCOMPARE(segments.first().marker, 0xE0);
        QVERIFY(segments.first().data.startsWith(QByteArray("JFIF\0", 5)));

        // Baseline: a SOF0 frame and no other frame type.
        const auto frame = std::find_if(segments.begin(), segments.end(), [](const Segment &s) {
            // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but stand for Huffman
            // tables, a reserved code and arithmetic conditioning.
            return s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 && s.marker != 0xCC;
        });
        QVERIFY(frame != segments.end());
        QCOMPARE(frame->marker, 0xC0);
        const QByteArray &sof = frame->data;
        // The frame header holds the sample precision, two bytes each for height and width, and
        // the number of components. Three bytes per component follow: its id, its sampling factors
        // and its quantization table, so those of component 2 are at 12, 13 and 14.
        QCOMPARE(int(uchar(sof[0])), 8);
        QCOMPARE(int(uchar(sof[1])) * 256 + int(uchar(sof[2])), 512);
        QCOMPARE(int(uchar(sof[3])) * 256 + int(uchar(sof[4])), 512);
        QCOMPARE(int(uchar(sof[5])), 3);
        // Y, Cb and Cr each sampled 1 × 1; Y on table 0, Cb and Cr on table 1.
        for (int component = 0; component < 3; ++component) {
            QCOMPARE(int(uchar(sof[6 + 3 * component])), component + 1);
            QCOMPARE(int(uchar(sof[7 + 3 * component])), 0x11);
            QCOMPARE(int(uchar(sof[8 + 3 * component])), component == 0 ? 0 : 1);
        }

        QMap<int, QList<int>> tables;
        for (const Segment &segment : segments) {
            if (segment.marker != 0xDB)
                continue;
            // One segment may hold several tables of 65 bytes, an info byte and 64 entries, or
            // each table may have its own segment. Collecting them by id in a map accepts both
            // forms.
            for (qsizetype at = 0; at + 65 <= segment.data.size(); at += 65) {
                const int info = uchar(segment.data[at]);
                // A 16-bit table would take 129 bytes and break the stride of 65.
                QCOMPARE(info >> 4, 0); // 8-bit entries
                QList<int> values;
                for (int k = 0; k < 64; ++k)
                    values.append(uchar(segment.data[at + 1 + k]));
                tables.insert(info & 0x0F, values);
            }
        }
        QCOMPARE(tables.keys(), QList<int>({0, 1}));
        for (int k = 0; k < 64; ++k) {
            // Entries are in zigzag order in the file. For k = 2 the natural position is 8, where
            // luminance holds 12, and (288 + 50) / 100 = 3; reading position 2 instead would
            // expect 2.
            QCOMPARE(tables[0][k], quality88(luminance[zigzag[k]]));
            QCOMPARE(tables[1][k], quality88(chrominance[zigzag[k]]));
        }
    }

    void theJpegKeepsItsColours_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red") << QColor(Qt::red);
        QTest::newRow("green") << QColor(Qt::green);
        QTest::newRow("blue") << QColor(Qt::blue);
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("indigo") << QColor(0x63, 0x66, 0xF1);
    }

    void theJpegKeepsItsColours()
    {
        QFETCH(QColor, colour);
        QImage image(512, 512, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray format;
        const QImage decoded = decode(avatarJpegFromImage(image), &format);
        QCOMPARE(format, QByteArray("jpeg"));
        QCOMPARE(decoded.size(), QSize(512, 512));
        for (const QPoint point : {QPoint(0, 0), QPoint(255, 255), QPoint(511, 511)})
            QVERIFY2(near(decoded.pixelColor(point), colour, 3), qPrintable(describe(decoded.pixelColor(point))));
    }

    // Chroma sampled at half resolution would blend neighbouring columns
    // into purple.
    void neighbouringColumnsKeepTheirOwnColour()
    {
        QImage image(512, 512, QImage::Format_RGB32);
        for (int x = 0; x < 512; ++x) {
            for (int y = 0; y < 512; ++y)
                image.setPixelColor(x, y, (x / 2) % 2 == 0 ? QColor(Qt::red) : QColor(Qt::blue));
        }
        const QImage decoded = decode(avatarJpegFromImage(image));
        // Columns go in pairs, 100 and 101 red, 102 and 103 blue. The eight columns read here lie
        // across the block edge at 104, so parts of two 8 x 8 blocks are seen.
        for (int x = 100; x < 108; ++x) {
            const QColor pixel = decoded.pixelColor(x, 200);
            const bool red = (x / 2) % 2 == 0;
            QVERIFY2(red ? pixel.red() > pixel.blue() + 100 : pixel.blue() > pixel.red() + 100,
                qPrintable(QStringLiteral("%1 at %2").arg(describe(pixel)).arg(x)));
        }
    }

    void transparentPartsComeOutBlack()
    {
        QImage image(512, 512, QImage::Format_ARGB32);
        // White with zero alpha: simply dropping the alpha channel would yield white, so black
        // shows that the picture is laid over black. Half-transparent white then comes out as 255
        // * 128 / 255 = 128.
        image.fill(QColor(255, 255, 255, 0));
        QPainter painter(&image);
        painter.fillRect(0, 0, 256, 512, QColor(255, 255, 255, 128));
        painter.end();
        const QImage decoded = decode(avatarJpegFromImage(image));
        QVERIFY(near(decoded.pixelColor(400, 256), Qt::black, 3));
        QVERIFY2(near(decoded.pixelColor(100, 256), QColor(128, 128, 128), 4),
            qPrintable(describe(decoded.pixelColor(100, 256))));
    }

    // libjpeg's own error handler would end the process.
    void anEncoderErrorIsReportedNotFatal()
    {
        // JPEG keeps width and height in 16 bits each, at most 65535, so a width of 70000 cannot
        // be encoded.
        QImage tooWide(70000, 1, QImage::Format_RGB32);
        tooWide.fill(Qt::white);
        QVERIFY_THROWS_EXCEPTION(AvatarJpegError, avatarJpegFromImage(tooWide));
        QVERIFY_THROWS_EXCEPTION(AvatarJpegError, avatarJpegFromImage(QImage()));
        // The encoder still works afterwards.
        QImage fine(16, 16, QImage::Format_RGB32);
        fine.fill(Qt::white);
        QVERIFY(!decode(avatarJpegFromImage(fine)).isNull());
    }

    void thePresetsAreTheTwelveInPickerOrder()
    {
        const QStringList expected {QStringLiteral("rocket"), QStringLiteral("savings"), QStringLiteral("diamond"),
            QStringLiteral("leaf"), QStringLiteral("paw"), QStringLiteral("bolt"), QStringLiteral("sail"),
            QStringLiteral("flower"), QStringLiteral("star"), QStringLiteral("coffee"), QStringLiteral("music"),
            QStringLiteral("plane")};
        QStringList ids;
        for (const AvatarPreset &preset : AvatarPreset::all()) {
            ids.append(preset.id);
            QVERIFY2(MaterialIcons::find(preset.icon), qPrintable(preset.icon));
            QVERIFY2(preset.icon.endsWith(QLatin1String("_rounded")), qPrintable(preset.icon));
            QCOMPARE(preset.colorA.alpha(), 255);
        }
        QCOMPARE(ids, expected);
        const AvatarPreset first = AvatarPreset::all().first();
        // QColor ignores the top byte of a QRgb, so six digits give an opaque colour.
        QCOMPARE(first.colorA, QColor(0x6366F1));
        QCOMPARE(first.colorB, QColor(0x8B5CF6));
        QCOMPARE(AvatarPreset::find(QStringLiteral("plane"))->colorA, QColor(0x0F172A));
        QVERIFY(!AvatarPreset::find(QStringLiteral("dragon")));
    }

    void aRenderedPresetIsA512JpegOfItsGradientAndGlyph_data()
    {
        QTest::addColumn<QString>("id");
        for (const AvatarPreset &preset : AvatarPreset::all())
            QTest::newRow(qPrintable(preset.id)) << preset.id;
    }

    void aRenderedPresetIsA512JpegOfItsGradientAndGlyph()
    {
        QFETCH(QString, id);
        // The id comes from a row made from AvatarPreset::all, which is what allows the result to
        // be dereferenced unchecked.
        const AvatarPreset preset = *AvatarPreset::find(id);
        QByteArray format;
        const QImage picture = decode(preset.render(), &format);
        QCOMPARE(format, QByteArray("jpeg"));
        QCOMPARE(picture.size(), QSize(512, 512));
        // Colour B at the bottom-right, beyond the light; the top-left is
        // colour A a little lightened.
        QVERIFY2(
            near(picture.pixelColor(510, 510), preset.colorB, 8), qPrintable(describe(picture.pixelColor(510, 510))));
        const QColor topLeft = picture.pixelColor(1, 1);
        QVERIFY2(near(topLeft, preset.colorA, 40), qPrintable(describe(topLeft)));
        // The tolerance of 40 would also accept a darker corner, so the lightness must not fall
        // below colour A's.
        QVERIFY(topLeft.lightness() >= preset.colorA.lightness());
        // The white glyph sits in the middle, clear of the edges.
        int white = 0;
        int whiteAtEdges = 0;
        // Counted before encoding, since JPEG could shift pure white by a level or two and the
        // exact comparison below would miss it.
        const QImage exact = preset.renderImage();
        for (int y = 0; y < 512; y += 4) {
            for (int x = 0; x < 512; x += 4) {
                if (exact.pixelColor(x, y) != QColor(Qt::white))
                    continue;
                ++white;
                if (x < 64 || y < 64 || x > 448 || y > 448)
                    ++whiteAtEdges;
            }
        }
        // Every fourth pixel both ways makes 128 x 128 = 16384 samples, so 200 white ones are a
        // little over one per cent.
        QVERIFY2(white > 200, qPrintable(QString::number(white)));
        QCOMPARE(whiteAtEdges, 0);
    }

    void theDiscIsRoundAndThePictureSquare()
    {
        const AvatarPreset preset = AvatarPreset::all().first();
        QImage disc(100, 100, QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        QPainter painter(&disc);
        preset.paint(painter, 100, AvatarPreset::Shape::disc);
        painter.end();
        // (2, 2) is about 68 from the centre at (50, 50), outside the radius of 50, while (98, 50)
        // is just inside.
        QCOMPARE(disc.pixelColor(2, 2).alpha(), 0);
        QCOMPARE(disc.pixelColor(98, 50).alpha(), 255);
        QCOMPARE(preset.renderImage().pixelColor(2, 2).alpha(), 255);
    }

    void theInitialIsTheFirstGraphemeUpperCased_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");

        QTest::newRow("plain") << QStringLiteral("Ria") << QStringLiteral("R");
        QTest::newRow("leading spaces, lower case") << QStringLiteral("   ria sen") << QStringLiteral("R");
        QTest::newRow("no-break space first") << QStringLiteral("\u00A0\u202Fomar") << QStringLiteral("O");
        QTest::newRow("empty") << QString() << QStringLiteral("?");
        QTest::newRow("blank") << QStringLiteral(" \t\n ") << QStringLiteral("?");
        // Two code points, yet one grapheme: the accent must stay with its letter, and the letter
        // alone changes case.
        QTest::newRow("combining accent") << QStringLiteral("e\u0301lise") << QStringLiteral("E\u0301");
        QTest::newRow("emoji outside the BMP") << QStringLiteral("\U0001F600 happy") << QStringLiteral("\U0001F600");
        // U+200D joins the two emoji into one grapheme of five UTF-16 units, so cutting after the
        // first code point would lose the second emoji.
        QTest::newRow("family emoji") << QStringLiteral("\U0001F469\u200D\U0001F4BB dev")
                                      << QStringLiteral("\U0001F469\u200D\U0001F4BB");
        QTest::newRow("devanagari") << QStringLiteral("\u0915\u093F\u0930\u0923") << QStringLiteral("\u0915\u093F");
    }

    void theInitialIsTheFirstGraphemeUpperCased()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(avatarInitial(name), initial);
    }

    void aPickedPhotoIsDecodedUprightToFit2048_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("decoded");

        QTest::newRow("small stays") << QByteArray("jpeg") << QSize(300, 200) << 1 << QSize(300, 200);
        QTest::newRow("large shrinks") << QByteArray("jpeg") << QSize(4096, 3072) << 1 << QSize(2048, 1536);
        QTest::newRow("turned upright") << QByteArray("jpeg") << QSize(300, 200) << 6 << QSize(200, 300);
        // The limit of 2048 applies to the upright picture: turned, 4000 x 3000 is 3000 x 4000,
        // which shrinks to 1536 x 2048.
        QTest::newRow("turned and shrunk") << QByteArray("jpeg") << QSize(4000, 3000) << 8 << QSize(1536, 2048);
        QTest::newRow("upside down and shrunk") << QByteArray("jpeg") << QSize(4000, 3000) << 3 << QSize(2048, 1536);
        QTest::newRow("odd sizes round as the whole")
            << QByteArray("jpeg") << QSize(6001, 4001) << 1 << QSize(2048, 1365);
        QTest::newRow("large png shrinks") << QByteArray("png") << QSize(4096, 3072) << 1 << QSize(2048, 1536);
        // 2100 * 2048 / 3000 is 1433.6; the fraction is cut off, not rounded.
        QTest::newRow("tall png shrinks") << QByteArray("png") << QSize(2100, 3000) << 1 << QSize(1433, 2048);
    }

    void aPickedPhotoIsDecodedUprightToFit2048()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        QFETCH(QSize, decoded);
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        // Only the JPEG rows carry a tag; the PNG rows leave the orientation unused.
        const QByteArray bytes = format == "jpeg" ? taggedJpeg(photo, orientation) : encoded(photo, format.constData());
        QCOMPARE(decodeAvatarPhoto(bytes).size(), decoded);
    }

    void aCameraPhotoKeepsItsDetailAt2048_data()
    {
        QTest::addColumn<int>("orientation");

        QTest::newRow("as stored") << 1;
        QTest::newRow("turned a quarter") << 6;
        QTest::newRow("upside down") << 3;
        QTest::newRow("mirrored and turned") << 5;
    }

    // A wide photo of the size class where the decoder could only just
    // cover 2048 by its own scaling: the picture must stay close to the
    // whole photo read at full size, turned upright and shrunk with area
    // averaging.
    void aCameraPhotoKeepsItsDetailAt2048()
    {
        QFETCH(int, orientation);
        const QByteArray bytes = taggedJpeg(detailedPhoto(6000, 1500), orientation);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader full(&buffer);
        full.setAutoTransform(true);
        const QImage upright = full.read();
        // 6000 x 1500 becomes 2048 x 512, or 512 x 2048 once turned. The size already has the
        // right proportions, so scaling to it ignores the ratio and reproduces it exactly.
        const QSize expected = upright.size().scaled(2048, 2048, Qt::KeepAspectRatio);
        const QImage reference = upright.scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        const QImage image = decodeAvatarPhoto(bytes);
        QCOMPARE(image.size(), expected);
        const double decibels = psnr(image, reference);
        // 28 dB allows a mean squared error of about 103, roughly 10 levels of 255 per channel.
        QVERIFY2(decibels >= 28, qPrintable(QStringLiteral("%1 dB").arg(decibels, 0, 'f', 2)));
    }

    void bytesThatAreNoPictureGiveNothing()
    {
        QVERIFY(decodeAvatarPhoto(QByteArray("%PDF-1.7 not a picture")).isNull());
        QVERIFY(decodeAvatarPhoto(QByteArray()).isNull());
    }

    void rotatingTurnsAQuarterClockwise()
    {
        QImage photo(2, 2, QImage::Format_RGB32);
        photo.setPixelColor(0, 0, Qt::red);
        photo.setPixelColor(1, 0, Qt::green);
        photo.setPixelColor(0, 1, Qt::blue);
        photo.setPixelColor(1, 1, Qt::white);
        QImage turned = rotateAvatarPhoto(photo);
        // The left column read from the bottom up becomes the top row: blue, red.
        QCOMPARE(turned.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(turned.pixelColor(1, 0), QColor(Qt::red));
        QCOMPARE(turned.pixelColor(0, 1), QColor(Qt::white));
        QCOMPARE(turned.pixelColor(1, 1), QColor(Qt::green));

        const QImage wide = rotateAvatarPhoto(bands(300, 90));
        QCOMPARE(wide.size(), QSize(90, 300));
        // The top band now runs down the right-hand side.
        QCOMPARE(wide.pixelColor(89, 150), QColor(Qt::red));
        QCOMPARE(wide.pixelColor(0, 150), QColor(Qt::blue));
        turned = rotateAvatarPhoto(rotateAvatarPhoto(photo));
        QCOMPARE(turned.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(turned.pixelColor(1, 1), QColor(Qt::red));
    }

    // A 1000 × 3000 photo at zoom 1 shows its middle third; moved as far
    // down as it goes, its top third.
    void theOutputShowsExactlyTheSquare_data()
    {
        QTest::addColumn<double>("drag");
        QTest::addColumn<QColor>("colour");

        // The photo is drawn 300 x 900, so each band is 300 high, just the height of the square.
        // The drag of 2000 is clamped to 300, which lines up the outer band exactly.
        QTest::newRow("centred") << 0.0 << QColor(Qt::green);
        QTest::newRow("moved down") << 2000.0 << QColor(Qt::red);
        QTest::newRow("moved up") << -2000.0 << QColor(Qt::blue);
    }

    void theOutputShowsExactlyTheSquare()
    {
        QFETCH(double, drag);
        QFETCH(QColor, colour);
        const QImage photo = bands(1000, 3000);
        AvatarCrop crop;
        crop.setViewport(300);
        crop.setImageSize(photo.size());
        crop.beginGesture({0, 0});
        crop.updateGesture(1, {0, drag});
        const QImage picture = croppedAvatarImage(photo, crop, 512);
        QCOMPARE(picture.size(), QSize(512, 512));
        // The points lie one pixel inside the corners, where a placement that is a few pixels off
        // would show the colour of the next band.
        for (const QPoint point : {QPoint(1, 1), QPoint(510, 1), QPoint(256, 256), QPoint(1, 510), QPoint(510, 510)})
            QVERIFY2(near(picture.pixelColor(point), colour, 2), qPrintable(describe(picture.pixelColor(point))));
    }

    // Zoomed in past the photo's own size, and off centre: one photo pixel
    // spans several output pixels, in the right place.
    void aZoomedCropEnlargesThePartUnderTheSquare()
    {
        QImage photo(200, 200, QImage::Format_RGB32);
        photo.fill(Qt::white);
        QPainter painter(&photo);
        painter.fillRect(100, 100, 100, 100, Qt::black);
        painter.end();
        AvatarCrop crop;
        crop.setViewport(300);
        crop.setImageSize(photo.size());
        crop.setZoom(2);
        // Photo pixels at 3 logical pixels each: the square shows the
        // middle 100 × 100, with the black quarter at its bottom-right.
        const QImage picture = croppedAvatarImage(photo, crop, 512);
        QVERIFY(near(picture.pixelColor(100, 100), Qt::white, 2));
        QVERIFY(near(picture.pixelColor(400, 400), Qt::black, 2));
        QVERIFY(near(picture.pixelColor(400, 100), Qt::white, 2));
        // At 3 * 512 / 300 = 5.12 output pixels per photo pixel, 250 and 262 are 6 away from the
        // middle, just over one photo pixel. The black edge must therefore lie at 256 with little
        // room for smoothing.
        QVERIFY(near(picture.pixelColor(250, 250), Qt::white, 2));
        QVERIFY(near(picture.pixelColor(262, 262), Qt::black, 2));
    }

    void aTransparentPhotoCropsToBlack()
    {
        QImage photo(400, 400, QImage::Format_ARGB32);
        photo.fill(Qt::transparent);
        AvatarCrop crop;
        crop.setImageSize(photo.size());
        // The comparison includes the alpha, so the output must be opaque and not merely
        // colourless.
        QCOMPARE(croppedAvatarImage(photo, crop, 512).pixelColor(256, 256), QColor(Qt::black));
    }
};

// A GUI application object is needed here, since the tests register fonts and draw glyphs.
QTEST_MAIN(TestAvatarPictures)

#include "test_avatar_pictures.moc"
