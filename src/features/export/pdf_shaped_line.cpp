#include "features/export/pdf_shaped_line.h"

#include <QTextCharFormat>

#include <algorithm>
#include <set>
#include <tuple>

namespace tallyn::pdf {

namespace {

QFont shaping(const QFont &font)
{
    QFont shaped(font);
    shaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    return shaped;
}

QTextLayout::FormatRange shaped(int start, int length, const QFont &font)
{
    QTextCharFormat format;
    format.setFont(shaping(font));
    return {start, length, format};
}

// A glyph of a line: its index where it stands.
using Glyph = std::tuple<quint32, qint64, qint64>;

std::set<Glyph> glyphsOf(const QList<QGlyphRun> &runs)
{
    std::set<Glyph> glyphs;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.insert({indexes.at(i), qRound64(positions.at(i).x() * 1024), qRound64(positions.at(i).y() * 1024)});
    }
    return glyphs;
}

bool sharesGlyph(const std::set<Glyph> &some, const std::set<Glyph> &others)
{
    return std::any_of(others.cbegin(), others.cend(), [&](const Glyph &glyph) { return some.count(glyph) > 0; });
}

// Whether the writer reads the glyphs back as the characters: it maps each
// glyph to a character of the Basic Multilingual Plane through the font's
// character map, so one such character drawn with its own glyph.
bool readsBack(QStringView characters, const QList<QGlyphRun> &runs)
{
    if (characters.size() != 1 || characters.front().isSurrogate() || runs.size() != 1)
        return false;
    const QList<quint32> glyphs = runs.constFirst().glyphIndexes();
    return glyphs.size() == 1 && runs.constFirst().rawFont().glyphIndexesForString(characters.toString()) == glyphs;
}

// The glyphs that draw something. A reader places a span's text over the
// glyphs inside it, measured by their fonts' advances: a selector or joiner
// would stretch it over the space after it.
QList<QGlyphRun> inkOnly(const QList<QGlyphRun> &runs)
{
    QList<QGlyphRun> out;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptIndexes;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (drawsInk(run, indexes.at(i))) {
                keptIndexes.append(indexes.at(i));
                keptPositions.append(positions.at(i));
            }
        }
        if (keptIndexes.isEmpty())
            continue;
        QGlyphRun kept(run);
        kept.setGlyphIndexes(keptIndexes);
        kept.setPositions(keptPositions);
        out.append(kept);
    }
    return out.isEmpty() ? runs : out;
}

// Joiners, isolates and marks of direction: nothing a reader copies.
bool onlyFormatControls(QStringView characters)
{
    return std::all_of(
        characters.cbegin(), characters.cend(), [](QChar c) { return c.category() == QChar::Other_Format; });
}

} // namespace

QList<QTextLayout::FormatRange> shapingFormats(const QString &text, const QFont &font)
{
    QList<QTextLayout::FormatRange> formats;
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        return formats;
    // A run goes from its first letter to its last, over the spaces, digits
    // and signs between, and takes the marks and joiners after its last.
    int start = -1;
    int end = -1;
    for (int i = 0; i < text.size();) {
        const char32_t c = codePointAt(text, i);
        const int next = i + (c > 0xFFFF ? 2 : 1);
        const QChar::Script script = QChar::script(c);
        if (needsShaping(script)) {
            if (start < 0)
                start = i;
            end = next;
        } else if (start >= 0 && end == i
            && (script == QChar::Script_Inherited || QChar::joiningType(c) != QChar::Joining_None)) {
            end = next;
        } else if (script != QChar::Script_Common && script != QChar::Script_Inherited && start >= 0) {
            formats.append(shaped(start, end - start, font));
            start = -1;
        }
        i = next;
    }
    if (start >= 0)
        formats.append(shaped(start, end - start, font));
    return formats;
}

std::shared_ptr<const ShapedLine> ShapedLine::make(
    const QString &text, const QFont &font, QPaintDevice *device, EmojiPictures &pictures, ActualText &actualText)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        return nullptr;
    const QList<QTextLayout::FormatRange> runs = shapingFormats(text, font);
    QList<std::pair<int, int>> emoji;
    QList<EmojiPicture> found;
    for (const auto &[start, length] : symbolClusters(text, pictures.ownFont(font))) {
        if (std::optional<EmojiPicture> picture = pictures.picture(text.mid(start, length), shaping(font), device)) {
            emoji.append({start, length});
            found.append(*std::move(picture));
        }
    }
    if (runs.isEmpty() && emoji.isEmpty())
        return nullptr;
    // Each emoji in the colour font that drew its picture: amid the letters
    // of another script, the fallback fonts of that script may lack it.
    QList<QTextLayout::FormatRange> formats;
    for (const QTextLayout::FormatRange &run : runs) {
        int at = run.start;
        const int end = run.start + run.length;
        for (const auto &[start, length] : std::as_const(emoji)) {
            if (start < at || start >= end)
                continue;
            if (start > at)
                formats.append({at, start - at, run.format});
            at = start + length;
        }
        if (end > at)
            formats.append({at, end - at, run.format});
    }
    for (qsizetype i = 0; i < emoji.size(); ++i) {
        QFont colour(font);
        colour.setFamilies(QStringList {found.at(i).family} + font.families());
        formats.append(shaped(emoji.at(i).first, emoji.at(i).second, colour));
    }
    std::sort(formats.begin(), formats.end(),
        [](const QTextLayout::FormatRange &a, const QTextLayout::FormatRange &b) { return a.start < b.start; });
    return std::shared_ptr<const ShapedLine>(
        new ShapedLine(text, font, device, formats, emoji, found, pictures.ownFont(font), actualText));
}

ShapedLine::ShapedLine(const QString &text, const QFont &font, QPaintDevice *device,
    const QList<QTextLayout::FormatRange> &formats, const QList<std::pair<int, int>> &emoji,
    const QList<EmojiPicture> &pictures, const QRawFont &ownFont, ActualText &actualText)
{
    QTextLayout layout(text, font, device);
    // On one line, in the direction of the text's first letter as the
    // screen sets it: a trailing emoji or number of an Arabic note stands at
    // its left, where a reader reading from the right finds it last.
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    m_origin = QPointF(line.x(), line.ascent());
    m_width = line.naturalTextWidth();

    // Each picture is centred on where the emoji's glyphs stand, which is
    // where the line's order puts them, right-to-left runs included. In
    // the file a space of the line's own font stands for them, hidden: the
    // colour font is never written, and a reader takes the emoji's
    // characters from the span around the space.
    QList<std::pair<int, int>> placedEmoji;
    std::vector<QGlyphRun> stands;
    const QList<quint32> space = ownFont.glyphIndexesForString(QStringLiteral(" "));
    for (qsizetype i = 0; i < emoji.size(); ++i) {
        qreal left = m_width + line.x();
        qreal right = line.x();
        qreal baseline = m_origin.y();
        for (const QGlyphRun &run : line.glyphRuns(emoji.at(i).first, emoji.at(i).second)) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                if (!drawsInk(run, indexes.at(g)))
                    continue;
                left = std::min(left, positions.at(g).x());
                right = std::max(right, positions.at(g).x() + glyphPlace(run.rawFont(), indexes.at(g)).width());
                baseline = positions.at(g).y();
            }
        }
        if (right <= left || space.size() != 1)
            continue;
        const EmojiPicture &picture = pictures.at(i);
        const QPointF topLeft((left + right - picture.size.width()) / 2 - m_origin.x(), -picture.ascent);
        m_pictures.push_back({QRectF(topLeft, picture.size), picture.image});
        placedEmoji.append(emoji.at(i));
        QGlyphRun stand;
        stand.setRawFont(ownFont);
        stand.setGlyphIndexes(space);
        stand.setPositions({QPointF(left, baseline)});
        stands.push_back(stand);
    }
    const auto emojiAt = [&](int start, int end) -> qsizetype {
        for (qsizetype i = 0; i < placedEmoji.size(); ++i) {
            if (placedEmoji.at(i).first < end && start < placedEmoji.at(i).first + placedEmoji.at(i).second)
                return i;
        }
        return -1;
    };

    // The line in clusters that share no glyph: grapheme clusters, joined
    // where shaping draws them with one glyph (a conjunct, a ligature).
    struct Cluster {
        int start;
        int end;
        std::set<Glyph> glyphs;
    };
    std::vector<Cluster> clusters;
    for (const auto &[start, length] : graphemeClusters(text)) {
        const int end = start + length;
        std::set<Glyph> glyphs = glyphsOf(line.glyphRuns(start, length));
        if (!clusters.empty() && sharesGlyph(clusters.back().glyphs, glyphs)) {
            clusters.back().end = end;
            clusters.back().glyphs.merge(glyphs);
        } else {
            clusters.push_back({start, end, std::move(glyphs)});
        }
    }
    // Clusters that read back as they are drawn together, the others each
    // in a span of its own.
    int plainFrom = -1;
    const auto closePlain = [&](int at) {
        if (plainFrom >= 0 && at > plainFrom)
            m_pieces.push_back({line.glyphRuns(plainFrom, at - plainFrom), -1, false});
        plainFrom = -1;
    };
    for (const Cluster &cluster : clusters) {
        const QStringView characters = QStringView(text).mid(cluster.start, cluster.end - cluster.start);
        const qsizetype picture = emojiAt(cluster.start, cluster.end);
        QList<QGlyphRun> runs = line.glyphRuns(cluster.start, cluster.end - cluster.start);
        if (picture < 0 && (cluster.glyphs.empty() || onlyFormatControls(characters) || readsBack(characters, runs))) {
            if (plainFrom < 0)
                plainFrom = cluster.start;
            continue;
        }
        closePlain(cluster.start);
        const int number = actualText.add(characters.toString());
        if (picture >= 0)
            m_pieces.push_back({{stands.at(size_t(picture))}, number, true});
        else
            m_pieces.push_back({inkOnly(runs), number, false});
    }
    closePlain(int(text.size()));
}

QList<QGlyphRun> ShapedLine::glyphRuns() const
{
    QList<QGlyphRun> runs;
    for (const Piece &piece : m_pieces)
        runs.append(piece.runs);
    return runs;
}

void ShapedLine::paint(QPainter &painter, QPointF origin) const
{
    const QPointF topLeft = origin - m_origin;
    const QPen pen = painter.pen();
    for (const Piece &piece : m_pieces) {
        painter.setPen(piece.hidden ? QPen(Qt::transparent) : pen);
        const auto draw = [&] {
            for (const QGlyphRun &run : piece.runs)
                painter.drawGlyphRun(topLeft, run);
        };
        if (piece.text < 0)
            draw();
        else
            ActualText::paintSpan(painter, piece.text, draw);
    }
    painter.setPen(pen);
    for (const Placed &placed : m_pictures)
        painter.drawImage(placed.rect.translated(origin), placed.image);
}

} // namespace tallyn::pdf
