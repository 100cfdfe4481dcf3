#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>

class QPaintDevice;

namespace tallyn::pdf {

// An emoji as an image: `image` at print resolution, `size` and `ascent`
// (above the baseline) in units of the page, and the family of the colour
// font that draws it.
struct EmojiPicture {
    QImage image;
    QSizeF size;
    qreal ascent = 0;
    QString family;
};

// Emoji drawn as images. The colour emoji font draws its glyphs from
// bitmaps, which the PDF writer cannot put on a page: it embeds the font
// and leaves a blank where each emoji stands; and once it has embedded
// the font, Qt measures the font's glyphs far too narrow for the rest of
// the process, which would squeeze the emoji of every later report. So
// each emoji
// is drawn into an image at print resolution, once per font for the
// document, the file holds every emoji once however often it is used, and
// the colour font's glyphs are never written. Images, fonts and painters
// on images are safe off the UI thread.
class EmojiPictures {
public:
    // `scale`: image pixels per unit of the page the text is laid out on.
    explicit EmojiPictures(qreal scale) : m_scale(scale) { }

    // The font's first face, without its fallbacks.
    QRawFont ownFont(const QFont &font);
    // The characters (one emoji) as they are drawn where they stand
    // alone, when a colour font draws them; else nothing, and they stay
    // text.
    std::optional<EmojiPicture> picture(const QString &characters, const QFont &font, QPaintDevice *device);

private:
    bool isColourFont(const QRawFont &font);
    QImage draw(const QList<QGlyphRun> &runs, QSizeF size, qreal ascent) const;

    qreal m_scale;
    QHash<QString, QRawFont> m_ownFonts;
    QHash<QString, bool> m_colourFonts;
    QHash<std::pair<QString, QString>, std::optional<EmojiPicture>> m_pictures;
};

// The character at `at`, the two halves of a surrogate pair read as one.
char32_t codePointAt(QStringView text, qsizetype at);

// Whether a script needs shaping to read as written. Latin, Greek and
// Cyrillic read the same without, short of ligatures such as "ﬁ"; signs,
// digits and marks take the script of the letters around them.
bool needsShaping(QChar::Script script);

// The grapheme clusters of the text, as start and length. Qt's finder
// parts the signs and emoji after the letters of a script it shapes (such
// as Devanagari) by that script's rules, character by character, even
// between the halves of a surrogate pair: the text is parted where it
// enters or leaves such a script, and each part read on its own.
QList<std::pair<int, int>> graphemeClusters(const QString &text);

// The grapheme clusters of the text, as start and length, that hold a
// character which the text's own font lacks and no script claims: an
// emoji, a flag's letter, a skin tone, a symbol. It comes from a fallback
// font, which may be a colour font.
QList<std::pair<int, int>> symbolClusters(const QString &text, const QRawFont &ownFont);

// Where a glyph stands on its line: as wide as its advance and from the
// font's ascent down to its descent.
QSizeF glyphPlace(const QRawFont &font, quint32 glyph);

// Whether the glyph draws anything: selectors and joiners do not.
bool drawsInk(const QGlyphRun &run, quint32 glyph);

} // namespace tallyn::pdf
