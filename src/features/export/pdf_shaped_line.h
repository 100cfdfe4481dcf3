#pragma once

#include "features/export/pdf_actual_text.h"
#include "features/export/pdf_emoji.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPaintDevice;

namespace tallyn::pdf {

// The ranges of a text to set in a shaping font: runs of the scripts that
// need shaping (needsShaping), with the marks and joiners on their
// letters. The report's fonts skip shaping for the rest, where a ligature
// such as "ﬁ" would be what a reader copies. Empty for such a text.
QList<QTextLayout::FormatRange> shapingFormats(const QString &text, const QFont &font);

// One line of text set as the screen sets it, for a line that plain drawing
// would set otherwise: in a font without shaping, Arabic letters stand
// unjoined on this Qt, and colour emoji need pictures. Runs of scripts that
// need shaping are shaped; each emoji is shaped in its colour font and its
// picture drawn over its place, where a hidden space stands in the file
// for its glyphs (amid right-to-left words a font of that script may hold
// the emoji in black). The glyphs of each cluster that the
// writer's character map would not read back as the cluster's characters,
// the emoji's included, are drawn in a span of those characters, so that a
// reader copies and finds what was written. The line takes the direction
// of its first letter, as on screen.
class ShapedLine {
public:
    // Nothing for a line without a script that needs shaping and without an
    // emoji that a colour font draws: it is drawn as plain text.
    static std::shared_ptr<const ShapedLine> make(
        const QString &text, const QFont &font, QPaintDevice *device, EmojiPictures &pictures, ActualText &actualText);

    qreal width() const { return m_width; }
    // The glyphs the line is drawn with, from the top left of the line.
    QList<QGlyphRun> glyphRuns() const;
    // Paints the line in the painter's pen with its baseline starting at
    // `origin`.
    void paint(QPainter &painter, QPointF origin) const;

private:
    // Glyphs drawn together: as they are, or in a span of their text (its
    // number), or hidden under a picture.
    struct Piece {
        QList<QGlyphRun> runs;
        int text = -1;
        bool hidden = false;
    };
    struct Placed {
        // From the baseline's start.
        QRectF rect;
        QImage image;
    };
    ShapedLine(const QString &text, const QFont &font, QPaintDevice *device,
        const QList<QTextLayout::FormatRange> &formats, const QList<std::pair<int, int>> &emoji,
        const QList<EmojiPicture> &pictures, const QRawFont &ownFont, ActualText &actualText);

    std::vector<Piece> m_pieces;
    std::vector<Placed> m_pictures;
    // Where the line's baseline starts in the layout of its glyphs.
    QPointF m_origin;
    qreal m_width = 0;
};

} // namespace tallyn::pdf
