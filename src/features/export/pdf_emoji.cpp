/*
 * Finds the characters that a text's own font cannot draw and makes images of those that a colour
 * font draws. symbolClusters picks the grapheme clusters that hold such characters; picture lays
 * one cluster out alone, decides from its glyph runs whether an image can replace it, and has draw
 * paint it enlarged by m_scale. EmojiPictures remembers its answers about fonts and clusters, so a
 * repeated cluster is laid out once. Positions and lengths count UTF-16 units.
 */
#include "features/export/pdf_emoji.h"

#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace tallyn::pdf {

namespace {

// A character that the text's own font lacks and that no script claims.
// Format controls (joiners, isolates) are never drawn and do not count.
bool isFallbackSymbol(char32_t c, const QRawFont &font)
{
    // ASCII is left out first, so spaces, digits and plain punctuation never count, whatever the
    // font holds.
    if (c < 0x80 || QChar::category(c) == QChar::Other_Format)
        return false;
    const QChar::Script script = QChar::script(c);
    return (script == QChar::Script_Common || script == QChar::Script_Inherited) && !font.supportsCharacter(c);
}

bool holdsFallbackSymbol(QStringView text, const QRawFont &font)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = codePointAt(text, i);
        // A code point above 0xFFFF took two units; skipping the second keeps its low surrogate
        // from being tested alone.
        if (c > 0xFFFF)
            ++i;
        if (isFallbackSymbol(c, font))
            return true;
    }
    return false;
}

// Whether the character at `at` is a letter of a script that needs shaping.
bool isShapedAt(QStringView text, qsizetype at)
{
    return needsShaping(QChar::script(codePointAt(text, at)));
}

} // namespace

// Reads a surrogate pair as one code point. A surrogate without its partner comes back as its own
// value, so broken text is still read unit by unit. `at` must lie inside the text.
char32_t codePointAt(QStringView text, qsizetype at)
{
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

// The scripts listed are those drawn without shaping; a script not named here counts as shaped.
bool needsShaping(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Unknown:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return false;
    default:
        return true;
    }
}

// Splits the text into pairs of start and length. It is first cut where shaped letters meet other
// characters, then each piece is cut into graphemes, so no cluster mixes the two kinds. An "e"
// followed by a combining acute accent gives the single pair {0, 2}.
QList<std::pair<int, int>> graphemeClusters(const QString &text)
{
    QList<std::pair<int, int>> clusters;
    for (qsizetype from = 0; from < text.size();) {
        const bool shaped = isShapedAt(text, from);
        qsizetype to = from + 1;
        // A low surrogate stays with the unit before it. Read alone it has no script of its own
        // and would end a shaped piece in the middle of a character.
        while (to < text.size() && (text[to].isLowSurrogate() || isShapedAt(text, to) == shaped))
            ++to;
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, QStringView(text).mid(from, to - from));
        qsizetype start = 0;
        for (qsizetype end = boundaries.toNextBoundary(); end >= 0; start = end, end = boundaries.toNextBoundary()) {
            // Boundaries count from the start of the piece, so `from` turns them into positions in
            // the whole text.
            if (end > start)
                clusters.append({int(from + start), int(end - start)});
        }
        from = to;
    }
    return clusters;
}

QList<std::pair<int, int>> symbolClusters(const QString &text, const QRawFont &ownFont)
{
    // The plain scan comes first, so text without such a symbol skips the search for boundaries.
    if (!holdsFallbackSymbol(text, ownFont))
        return {};
    QList<std::pair<int, int>> clusters = graphemeClusters(text);
    clusters.removeIf([&](const std::pair<int, int> &cluster) {
        return !holdsFallbackSymbol(QStringView(text).mid(cluster.first, cluster.second), ownFont);
    });
    return clusters;
}

// The box a glyph takes in a line: its advance by the font's full height, not the outline of its
// ink. A missing advance gives width 0, which draw skips.
QSizeF glyphPlace(const QRawFont &font, quint32 glyph)
{
    return {font.advancesForGlyphIndexes({glyph}).value(0).x(), font.ascent() + font.descent()};
}

bool drawsInk(const QGlyphRun &run, quint32 glyph)
{
    return !run.rawFont().boundingRect(glyph).isEmpty();
}

bool EmojiPictures::isColourFont(const QRawFont &font)
{
    // The line break keeps family and style apart, so two different pairs cannot join into the
    // same key.
    const QString name = font.familyName() + u'\n' + font.styleName();
    if (const auto found = m_colourFonts.constFind(name); found != m_colourFonts.cend())
        return *found;
    // The index of the colour bitmaps (Noto Color Emoji has one).
    const bool colour = !font.fontTable("CBLC").isEmpty();
    m_colourFonts.insert(name, colour);
    return colour;
}

QRawFont EmojiPictures::ownFont(const QFont &font)
{
    const QString key = font.key();
    if (const auto found = m_ownFonts.constFind(key); found != m_ownFonts.cend())
        return *found;
    return *m_ownFonts.insert(key, QRawFont::fromFont(font));
}

// Gives the image for one cluster, or nothing when it must stay text. Both answers are stored, so
// a cluster without a picture is not laid out again either.
std::optional<EmojiPicture> EmojiPictures::picture(const QString &characters, const QFont &font, QPaintDevice *device)
{
    std::pair<QString, QString> key {characters, font.key()};
    if (const auto found = m_pictures.constFind(key); found != m_pictures.cend())
        return *found;
    QTextLayout alone(characters, font, device);
    alone.beginLayout();
    const QTextLine line = alone.createLine();
    alone.endLayout();
    // The colour glyphs make the picture. Selectors and joiners that
    // another font holds draw nothing; a visible glyph of another font (the
    // digit of a keycap) keeps the characters text.
    QList<QGlyphRun> colour;
    bool otherGlyphs = false;
    for (const QGlyphRun &run : line.glyphRuns()) {
        if (isColourFont(run.rawFont())) {
            colour.append(run);
            continue;
        }
        const QList<quint32> indexes = run.glyphIndexes();
        otherGlyphs = otherGlyphs
            || std::any_of(indexes.cbegin(), indexes.cend(), [&](quint32 glyph) { return drawsInk(run, glyph); });
    }
    std::optional<EmojiPicture> picture;
    if (!colour.isEmpty() && !otherGlyphs) {
        // Fonts in one cluster may differ in height, so the picture takes the greatest ascent and
        // the greatest descent, and all glyphs share one baseline.
        qreal ascent = 0;
        qreal descent = 0;
        for (const QGlyphRun &run : std::as_const(colour)) {
            ascent = std::max(ascent, run.rawFont().ascent());
            descent = std::max(descent, run.rawFont().descent());
        }
        const QSizeF size(line.naturalTextWidth(), ascent + descent);
        if (!size.isEmpty())
            picture
                = EmojiPicture {draw(colour, size, ascent), size, ascent, colour.constFirst().rawFont().familyName()};
    }
    m_pictures.insert(std::move(key), picture);
    return picture;
}

// A colour font's bitmaps come in a few sizes, and its measures at a small
// size are rounded: each glyph is drawn large and fitted to its place at
// the small size.
QImage EmojiPictures::draw(const QList<QGlyphRun> &runs, QSizeF size, qreal ascent) const
{
    // Rounding up keeps the last partial pixel: a width of 12.3 at a scale of 4 needs 49.2 pixels
    // and gets 50.
    QImage image(qCeil(size.width() * m_scale), qCeil(size.height() * m_scale), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QGlyphRun &run : runs) {
        QRawFont large(run.rawFont());
        large.setPixelSize(run.rawFont().pixelSize() * m_scale);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QSizeF place = glyphPlace(run.rawFont(), indexes.at(i));
            const QSizeF drawn = glyphPlace(large, indexes.at(i));
            // Joiners may have no advance; a zero width in `drawn` would be a division by zero
            // below.
            if (place.isEmpty() || drawn.isEmpty())
                continue;
            QGlyphRun glyph;
            glyph.setRawFont(large);
            glyph.setGlyphIndexes({indexes.at(i)});
            // Placing the baseline at the large ascent puts the top of the glyph's box at 0, so
            // the scaling below shrinks it from its top left corner.
            glyph.setPositions({QPointF(0, large.ascent())});
            painter.save();
            painter.scale(m_scale, m_scale);
            // Moves a shorter font down to the shared baseline: an ascent of 9 in a picture with
            // an ascent of 12 starts 3 lower.
            painter.translate(positions.at(i).x(), ascent - run.rawFont().ascent());
            // Fits the large box to the small one. At a scale of 4, a place 10 wide whose large
            // glyph is 44 wide is scaled by 4 and by 10/44, which makes 40 pixels, exactly four
            // times its place.
            painter.scale(place.width() / drawn.width(), place.height() / drawn.height());
            painter.drawGlyphRun(QPointF(), glyph);
            painter.restore();
        }
    }
    return image;
}

} // namespace tallyn::pdf
