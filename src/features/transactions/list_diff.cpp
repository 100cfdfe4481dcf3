#include "features/transactions/list_diff.h"

#include <QHash>

#include <algorithm>

namespace tallyn {

namespace {

// The positions in `values` of a longest strictly increasing subsequence.
std::vector<int> longestIncreasing(const std::vector<int> &values)
{
    // tails[k]: the position of the smallest value ending a run of length k + 1.
    std::vector<int> tails;
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        const auto slot = std::lower_bound(tails.begin(), tails.end(), values[size_t(i)],
            [&](int position, int value) { return values[size_t(position)] < value; });
        if (slot != tails.begin())
            previous[size_t(i)] = *(slot - 1);
        if (slot == tails.end())
            tails.push_back(i);
        else
            *slot = i;
    }
    std::vector<int> run(tails.size());
    int at = tails.empty() ? -1 : tails.back();
    for (size_t k = run.size(); k-- > 0;) {
        run[k] = at;
        at = previous[size_t(at)];
    }
    return run;
}

// Runs of consecutive positions among those not marked.
std::vector<KeyDiff::Span> unmarkedSpans(const std::vector<char> &marked, int offset)
{
    std::vector<KeyDiff::Span> spans;
    for (int i = 0; i < int(marked.size());) {
        if (marked[size_t(i)]) {
            ++i;
            continue;
        }
        int end = i;
        while (end < int(marked.size()) && !marked[size_t(end)])
            ++end;
        spans.push_back({offset + i, end - i});
        i = end;
    }
    return spans;
}

} // namespace

KeyDiff diffKeys(std::span<const quint64> before, std::span<const quint64> after)
{
    const int oldCount = int(before.size());
    const int newCount = int(after.size());
    int prefix = 0;
    while (prefix < oldCount && prefix < newCount && before[size_t(prefix)] == after[size_t(prefix)])
        ++prefix;
    int suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix
        && before[size_t(oldCount - 1 - suffix)] == after[size_t(newCount - 1 - suffix)])
        ++suffix;

    const int oldMiddle = oldCount - prefix - suffix;
    const int newMiddle = newCount - prefix - suffix;
    if (oldMiddle == 0 || newMiddle == 0) {
        // Only removed or only inserted rows: one span, nothing to match.
        KeyDiff diff;
        for (int i = 0; i < prefix; ++i)
            diff.kept.emplace_back(i, i);
        for (int i = 0; i < suffix; ++i)
            diff.kept.emplace_back(oldCount - suffix + i, newCount - suffix + i);
        if (oldMiddle > 0)
            diff.removed.push_back({prefix, oldMiddle});
        if (newMiddle > 0)
            diff.inserted.push_back({prefix, newMiddle});
        return diff;
    }
    QHash<quint64, int> newPosition;
    newPosition.reserve(newMiddle);
    for (int j = 0; j < newMiddle; ++j)
        newPosition.insert(after[size_t(prefix + j)], j);

    // The old rows that are still there, with their new positions.
    std::vector<int> oldOfFound;
    std::vector<int> newOfFound;
    for (int i = 0; i < oldMiddle; ++i) {
        const auto found = newPosition.constFind(before[size_t(prefix + i)]);
        if (found != newPosition.cend()) {
            oldOfFound.push_back(i);
            newOfFound.push_back(*found);
        }
    }

    KeyDiff diff;
    diff.kept.reserve(size_t(prefix + suffix) + newOfFound.size());
    for (int i = 0; i < prefix; ++i)
        diff.kept.emplace_back(i, i);
    std::vector<char> oldKept(size_t(oldMiddle), 0);
    std::vector<char> newKept(size_t(newMiddle), 0);
    for (const int k : longestIncreasing(newOfFound)) {
        oldKept[size_t(oldOfFound[size_t(k)])] = 1;
        newKept[size_t(newOfFound[size_t(k)])] = 1;
        diff.kept.emplace_back(prefix + oldOfFound[size_t(k)], prefix + newOfFound[size_t(k)]);
    }
    for (int i = 0; i < suffix; ++i)
        diff.kept.emplace_back(oldCount - suffix + i, newCount - suffix + i);

    diff.removed = unmarkedSpans(oldKept, prefix);
    std::reverse(diff.removed.begin(), diff.removed.end());
    diff.inserted = unmarkedSpans(newKept, prefix);
    return diff;
}

KeyDiff exactAtTheTop(KeyDiff diff, int rows, int oldCount, int newCount)
{
    const auto cut = std::find_if(
        diff.kept.begin(), diff.kept.end(), [rows](const std::pair<int, int> &kept) { return kept.second >= rows; });
    // Without a kept row past the top, what follows the last kept row is
    // already one removed and one inserted span at most.
    if (cut == diff.kept.end())
        return diff;
    const auto [oldCut, newCut] = *cut;
    diff.kept.erase(cut, diff.kept.end());
    // A kept row ends every span before it, so no span reaches past the cut.
    std::erase_if(diff.removed, [oldCut](const KeyDiff::Span &span) { return span.first >= oldCut; });
    diff.removed.insert(diff.removed.begin(), {oldCut, oldCount - oldCut});
    std::erase_if(diff.inserted, [newCut](const KeyDiff::Span &span) { return span.first >= newCut; });
    diff.inserted.push_back({newCut, newCount - newCut});
    return diff;
}

} // namespace tallyn
