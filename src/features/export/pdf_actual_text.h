#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace tallyn::pdf {

// The PDF writer tells a reader which characters a glyph stands for through
// its font's character map: one character of the Basic Multilingual Plane
// per glyph. Joined Arabic letters and reordered or conjunct Indic letters
// then copy as other characters than were written, and emoji as none. The
// text of such glyphs is given in a marked-content span (/ActualText), which
// readers copy and search instead of the glyphs. The writer cannot write one
// itself, so the painter leaves a mark before and after the glyphs, a square
// far off the page that the writer keeps as it is, and withActualText turns
// the marks of the finished file into spans.
class ActualText {
public:
    // The number of a span's text; the same text keeps its number.
    int add(const QString &text);
    // The texts by number.
    const QStringList &texts() const { return m_texts; }

    // Paints `draw` between the marks of a span of text number `text`.
    static void paintSpan(QPainter &painter, int text, const std::function<void()> &draw);

private:
    QStringList m_texts;
    QHash<QString, int> m_numbers;
};

// The PDF with the marks in its pages' content turned into spans of these
// texts, written as the writer wrote the file: the same objects, each page's
// content replaced, and its cross-reference table moved along. Content the
// writer did not write as expected is left as it is, marks included.
QByteArray withActualText(const QByteArray &pdf, const QStringList &texts);

} // namespace tallyn::pdf
