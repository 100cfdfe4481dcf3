#pragma once

#include <QtGlobal>

#include <algorithm>

namespace tallyn {

// A sum of amounts in minor units. 128 bits hold the sum of 2^64 amounts of
// 64 bits each, so no ledger overflows one, whatever amounts synced records
// carry.
__extension__ typedef __int128 WideMinor;

// A sum as it is shown: within the money cap `cap` (in minor units) on
// either side, never wrapped.
constexpr qint64 clampedMinor(WideMinor sum, qint64 cap)
{
    return qint64(std::clamp<WideMinor>(sum, -WideMinor(cap), WideMinor(cap)));
}

} // namespace tallyn
