#!/usr/bin/python3
"""Writes a copy of a font whose default figures are its tabular ones.

Qt 6.4 cannot switch an OpenType feature on, so amounts would be set in the
proportional figures and jiggle while they count. The copy maps the
characters that the font's 'tnum' feature substitutes (the digits, and in some
fonts the signs and currency symbols) straight to their tabular glyphs, keeps
only the characters that amounts and their labels use, and is renamed to a
family of its own so that it installs beside the original.

usage: make_tabular.py INPUT OUTPUT FAMILY TABULAR_FAMILY
  FAMILY          the family name as the input font spells it ("Sora")
  TABULAR_FAMILY  the name of the copy's family ("Sora Tabular")
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1, general punctuation (thin and narrow no-break spaces,
# dashes), the currency symbols and U+2212 MINUS SIGN.
KEPT_UNICODES = (
    list(range(0x20, 0x7F))
    + list(range(0xA0, 0x100))
    + list(range(0x2000, 0x2070))
    + list(range(0x20A0, 0x20D0))
    + [0x2212]
)


def tabular_substitutions(font):
    """The single substitutions of every lookup behind the 'tnum' feature."""
    gsub = font["GSUB"].table
    mapping = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for table in lookup.SubTable:
                if lookup.LookupType == 7:  # an extension wraps the real subtable
                    table = table.ExtSubTable
                mapping.update(getattr(table, "mapping", {}))
    if not mapping:
        sys.exit("make_tabular: the font has no 'tnum' substitutions")
    return mapping


def map_to_tabular(font):
    mapping = tabular_substitutions(font)
    for table in font["cmap"].tables:
        for code, glyph in list(table.cmap.items()):
            if glyph in mapping:
                table.cmap[code] = mapping[glyph]


def keep_amount_characters(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = True
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=KEPT_UNICODES)
    subsetter.subset(font)


def rename(font, family, tabular_family):
    """Puts the new family into every name that carries the old one."""
    postscript_old = family.replace(" ", "")
    postscript_new = tabular_family.replace(" ", "")
    for record in font["name"].names:
        text = record.toUnicode()
        if record.nameID in (1, 4, 16, 21):
            text = text.replace(family, tabular_family, 1)
        elif record.nameID in (3, 6):  # unique and PostScript names
            text = text.replace(postscript_old, postscript_new, 1)
        else:
            continue
        record.string = text


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, target, family, tabular_family = sys.argv[1:]
    font = TTFont(source)
    map_to_tabular(font)
    keep_amount_characters(font)
    rename(font, family, tabular_family)
    font.save(target)


if __name__ == "__main__":
    main()
