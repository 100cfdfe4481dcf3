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
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace tallyn::pdf {

// An emoji as an image: `image` at print resolution, `size` and `ascent`
// (above the baseline) in units of the page.
struct EmojiPicture {
    QImage image;
    QSizeF size;
    qreal ascent = 0;
};

// Emoji drawn as images. The colour emoji font draws its glyphs from
// bitmaps, which the PDF writer cannot put on a page: it embeds the font
// and leaves a blank where each emoji stands. So each emoji is drawn into
// an image at print resolution, once per font for the document, and the
// file holds every emoji once however often it is used. Images, fonts and
// painters on images are safe off the UI thread.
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

// One line of text with emoji in it. The line is laid out as plain text,
// except that each emoji is shaped, so that a flag, a skin tone or a joined
// sequence makes one emoji as it does on screen. It is painted as text,
// which keeps the line's order and direction and what a reader copies,
// with each emoji's own glyphs hidden (amid right-to-left words a font of
// that script may hold the emoji in black) and its picture over its place.
class EmojiLine {
public:
    // Nothing when the line holds no emoji that a colour font draws; it is
    // then painted as plain text.
    static std::shared_ptr<const EmojiLine> make(
        const QString &text, const QFont &font, QPaintDevice *device, EmojiPictures &pictures);

    qreal width() const { return m_width; }
    // The glyphs of the line's text, from the top left of the line.
    QList<QGlyphRun> glyphRuns() const { return m_layout.lineAt(0).glyphRuns(); }
    // Paints the line with its baseline starting at `origin`.
    void paint(QPainter &painter, QPointF origin) const;

private:
    struct Placed {
        // From the baseline's start.
        QRectF rect;
        QImage image;
    };
    EmojiLine(const QString &text, const QFont &font, QPaintDevice *device,
        const QList<QTextLayout::FormatRange> &emoji, const QList<EmojiPicture> &pictures);

    QTextLayout m_layout;
    std::vector<Placed> m_pictures;
    qreal m_ascent = 0;
    qreal m_width = 0;
};

} // namespace tallyn::pdf
