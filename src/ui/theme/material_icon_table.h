#pragma once

#include <cstddef>

namespace tallyn::icon_table {

// One icon of a Material icon font: its name and the code point of its glyph.
struct IconEntry {
    const char *name;
    char32_t codePoint;
};

// Sorted by name (byte order), one table per font.
extern const IconEntry rounded[];
extern const std::size_t roundedCount;
extern const IconEntry outlined[];
extern const std::size_t outlinedCount;

} // namespace tallyn::icon_table
