/*
 * Compiles a keyword list into a table-driven automaton and runs texts through it. The constructor
 * works in a fixed order: character classes first, since their number sets the row width of the
 * tables, then the trie, then a breadth-first pass that completes the transitions. After that
 * lowestRank takes one transition per code unit, checks word boundaries where a whole-word keyword
 * ends, and leaves the scanner unchanged.
 */
#include "features/sms/keyword_scanner.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace tallyn {

namespace {

// Stands for "no hit": as the largest int it loses every std::min. A keyword given this very rank
// would count as not found.
constexpr int noRank = std::numeric_limits<int>::max();

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// Whether \b holds at the position: a word character on one side only.
bool isWordBoundary(QStringView text, qsizetype position)
{
    const bool before = position > 0 && isWordCharacter(text[position - 1]);
    const bool after = position < text.size() && isWordCharacter(text[position]);
    return before != after;
}

} // namespace

KeywordScanner::KeywordScanner(const std::vector<Keyword> &keywords)
{
    for (const Keyword &keyword : keywords) {
        for (const QChar c : keyword.text) {
            // A nonzero class means the character was met before, so a repeated character keeps
            // its number.
            if (classOf(c) != 0)
                continue;
            if (c.unicode() < m_asciiClasses.size())
                m_asciiClasses[c.unicode()] = m_classCount++;
            else
                m_otherClasses.insert(c.unicode(), m_classCount++);
        }
    }

    // The trie of the keywords, with -1 for a missing edge.
    std::vector<std::vector<int>> edges(1, std::vector<int>(m_classCount, -1));
    m_anywhere.assign(1, noRank);
    m_wholeWords.assign(1, {});
    for (const Keyword &keyword : keywords) {
        int state = 0;
        for (const QChar c : keyword.text) {
            const int characterClass = classOf(c);
            if (edges[state][characterClass] < 0) {
                edges[state][characterClass] = int(edges.size());
                edges.emplace_back(m_classCount, -1);
                m_anywhere.push_back(noRank);
                m_wholeWords.emplace_back();
            }
            state = edges[state][characterClass];
        }
        if (keyword.wholeWord)
            m_wholeWords[state].push_back({keyword.text.size(), keyword.rank});
        else
            m_anywhere[state] = std::min(m_anywhere[state], keyword.rank);
    }

    // Breadth first, every state takes over what its longest proper suffix
    // in the trie finds, and missing edges follow that suffix's edges.
    m_next.assign(edges.size() * m_classCount, 0);
    std::vector<int> suffix(edges.size(), 0);
    std::deque<int> queue;
    // The root's children keep suffix 0. In the loop below, the root would make each child its own
    // suffix, as next(0, c) is that child.
    for (int characterClass = 0; characterClass < m_classCount; ++characterClass) {
        const int child = edges[0][characterClass];
        if (child > 0) {
            m_next[characterClass] = child;
            queue.push_back(child);
        }
    }
    while (!queue.empty()) {
        const int state = queue.front();
        queue.pop_front();
        const int fallback = suffix[state];
        // The suffix state is shorter, so its own hits are already complete: with the keywords
        // "debit" and "bit", the state of "debit" also reports "bit".
        m_anywhere[state] = std::min(m_anywhere[state], m_anywhere[fallback]);
        m_wholeWords[state].insert(
            m_wholeWords[state].end(), m_wholeWords[fallback].begin(), m_wholeWords[fallback].end());
        for (int characterClass = 0; characterClass < m_classCount; ++characterClass) {
            const int child = edges[state][characterClass];
            const std::size_t at = std::size_t(state) * m_classCount + characterClass;
            if (child < 0) {
                // The fallback's row is already filled, because breadth-first order handles
                // shorter states first.
                m_next[at] = next(fallback, characterClass);
                continue;
            }
            m_next[at] = child;
            suffix[child] = next(fallback, characterClass);
            queue.push_back(child);
        }
    }
}

int KeywordScanner::classOf(QChar c) const
{
    const char16_t u = c.unicode();
    return u < m_asciiClasses.size() ? m_asciiClasses[u] : m_otherClasses.value(u, 0);
}

std::optional<int> KeywordScanner::lowestRank(QStringView text) const
{
    int best = noRank;
    int state = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        state = next(state, classOf(text[i]));
        best = std::min(best, m_anywhere[state]);
        for (const WholeWord &word : m_wholeWords[state]) {
            // The hit ends at i, so it starts at i + 1 - length: "upi" in "via upi." ends at 6 and
            // needs boundaries at 4 and 7. In "via upis", position 7 has letters on both sides and
            // the hit is dropped.
            if (word.rank < best && isWordBoundary(text, i + 1 - word.length) && isWordBoundary(text, i + 1))
                best = word.rank;
        }
    }
    if (best == noRank)
        return std::nullopt;
    return best;
}

} // namespace tallyn
