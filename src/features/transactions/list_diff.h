#pragma once

#include <QtGlobal>

#include <span>
#include <utility>
#include <vector>

namespace tallyn {

// How a list of unique keys became another, as a list model tells its view:
// rows removed, rows inserted, and the rows kept. The kept rows are the
// longest run that kept its order, so a row that moved counts as removed
// and inserted again.
struct KeyDiff {
    struct Span {
        int first;
        int count;

        friend bool operator==(const Span &, const Span &) = default;
    };

    // Positions in the old list, the last span first: removed in this order,
    // every span's position still holds when its turn comes.
    std::vector<Span> removed;
    // Positions in the new list, the first span first: inserted in this
    // order into what the removals left, they give the new list.
    std::vector<Span> inserted;
    // Old position and new position of every kept row, in order.
    std::vector<std::pair<int, int>> kept;
};

// Keys equal at the start and the end of both lists are matched without
// looking further, so a change in one place costs little more than a walk
// over the lists.
KeyDiff diffKeys(std::span<const quint64> before, std::span<const quint64> after);

// The same change told row by row only for the first `rows` rows of the new
// list: after the first kept row at or past them, every old row is removed in
// one span and every new row inserted in one, so however scattered the
// change, it takes few steps, and the rows at the top keep their places.
KeyDiff exactAtTheTop(KeyDiff diff, int rows, int oldCount, int newCount);

} // namespace tallyn
