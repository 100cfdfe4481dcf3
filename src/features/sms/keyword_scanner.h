#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace tallyn {

// Finds which of a fixed list of keywords occur in a text in one pass over
// the text, however many keywords there are (an Aho-Corasick automaton). A
// keyword counts anywhere, also inside a longer word, or only as a whole
// word: with a word boundary as \b takes it (ASCII letters, digits and "_")
// at both its ends. Keywords are compared code unit by code unit.
class KeywordScanner {
public:
    struct Keyword {
        QString text;
        bool wholeWord = false;
        // Which keyword wins when several occur: the lowest rank.
        int rank = 0;
    };

    explicit KeywordScanner(const std::vector<Keyword> &keywords);

    // The lowest rank among the keywords that occur in the text; none when
    // none does.
    std::optional<int> lowestRank(QStringView text) const;

private:
    struct WholeWord {
        qsizetype length;
        int rank;
    };

    int classOf(QChar c) const;
    int next(int state, int characterClass) const { return m_next[std::size_t(state) * m_classCount + characterClass]; }

    // Characters of the keywords by class, ASCII in a table; class 0 is
    // every other character.
    std::array<int, 128> m_asciiClasses {};
    QHash<char16_t, int> m_otherClasses;
    int m_classCount = 1;
    // The automaton's transitions, one row of m_classCount per state.
    std::vector<int> m_next;
    // Per state: the lowest rank of the keywords that end there and count
    // anywhere, and those that count only as whole words.
    std::vector<int> m_anywhere;
    std::vector<std::vector<WholeWord>> m_wholeWords;
};

} // namespace tallyn
