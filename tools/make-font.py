#!/usr/bin/python3
"""Make the program's embedded font, resources/fonts/VardolinSans-Bold.otf.

Run once by hand on Debian 12, from the repository root:

    apt-get install fonts-noto-cjk python3-fonttools
    /usr/bin/python3 tools/make-font.py

The face is Noto Sans CJK SC Bold (SIL Open Font License 1.1, no reserved
font name), taken from Debian's NotoSansCJK-Bold.ttc. The script

- picks the Simplified Chinese face of the collection (checked by its name
  table, not trusted by position);
- keeps only the characters the program can show: Basic Latin, Latin-1
  Supplement (the "µ" of "µs"), General Punctuation, Arrows, Enclosed
  Alphanumerics, Geometric Shapes, CJK Symbols and Punctuation, the CJK
  Unified Ideographs U+4E00-U+9FFF and the Halfwidth and Fullwidth Forms;
- drops the language-specific forms (`locl`: the SC face already maps every
  character to its Simplified Chinese form), every vertical-writing feature
  and the vertical tables (vhea, vmtx, VORG), since the program only writes
  horizontally;
- renames the family to "Vardolin Sans" (style Bold) in the name table and in
  the CFF names, so that a Noto font installed on the system can never be
  taken for ours or take its place;
- writes resources/fonts/OFL.txt: the font's copyright notice and the licence
  text from the package's copyright file.

The output is reproducible: running the script again on the same package gives
the same bytes. The build and the tests never need fonts-noto-cjk or
fonttools; they use the committed files.
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
WANTED_FACE = "Noto Sans CJK SC"
EXPECTED_INDEX = 2

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_FONT = os.path.join(ROOT, "resources", "fonts", "VardolinSans-Bold.otf")
OUT_LICENCE = os.path.join(ROOT, "resources", "fonts", "OFL.txt")

FAMILY = "Vardolin Sans"
STYLE = "Bold"
FULL_NAME = f"{FAMILY} {STYLE}"
PS_NAME = "VardolinSans-Bold"

RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x2000, 0x206F),  # General Punctuation
    (0x2190, 0x21FF),  # Arrows
    (0x2460, 0x24FF),  # Enclosed Alphanumerics
    (0x25A0, 0x25FF),  # Geometric Shapes
    (0x3000, 0x303F),  # CJK Symbols and Punctuation
    (0x4E00, 0x9FFF),  # CJK Unified Ideographs
    (0xFF00, 0xFFEF),  # Halfwidth and Fullwidth Forms
]

DROPPED_FEATURES = {"locl", "vert", "vrt2", "vkrn", "vpal", "vhal", "valt", "vjmo"}
DROPPED_TABLES = ["vhea", "vmtx", "VORG"]


def find_face():
    """Index of the Simplified Chinese face in the collection."""
    for index in range(64):
        try:
            font = TTFont(SOURCE, fontNumber=index, lazy=True)
        except Exception:  # past the last face
            break
        if font["name"].getDebugName(1) == WANTED_FACE:
            if index != EXPECTED_INDEX:
                print(f"note: {WANTED_FACE} is face {index}, not {EXPECTED_INDEX}")
            return index
    sys.exit(f"{SOURCE} has no face named {WANTED_FACE!r}")


def subset_face(index):
    font = TTFont(SOURCE, fontNumber=index, recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = [
        tag for tag in options.layout_features if tag not in DROPPED_FEATURES
    ]
    options.drop_tables += DROPPED_TABLES
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    unicodes = [cp for first, last in RANGES for cp in range(first, last + 1)]
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    return font


def rename(font):
    # The unique ID keeps the source version for reference.
    version = font["head"].fontRevision
    names = {
        1: FAMILY,
        2: STYLE,
        3: f"{version:.3f};VARDOLIN;{PS_NAME}",
        4: FULL_NAME,
        6: PS_NAME,
        16: FAMILY,
        17: STYLE,
    }
    table = font["name"]
    # Localised variants of the old names would still announce the old family.
    table.names = [
        record for record in table.names
        if record.nameID not in names or record.langID in (0, 0x409)
    ]
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.removeNames(nameID=name_id, platformID=1)
    for record in table.names:
        text = record.toUnicode()
        if "Noto Sans CJK" in text and record.nameID in names:
            sys.exit(f"name {record.nameID} still says {text!r}")

    cff = font["CFF "].cff
    old_ps = cff.fontNames[0]
    cff.fontNames[0] = PS_NAME
    top = cff.topDictIndex[0]
    top.FullName = FULL_NAME
    top.FamilyName = FAMILY
    top.Weight = STYLE
    for fd in getattr(top, "FDArray", []):
        if hasattr(fd, "FontName"):
            fd.FontName = fd.FontName.replace(old_ps, PS_NAME)


def write_licence(font):
    with open(COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = lines.index("License: SIL-1.1", lines.index("Files: debian/*"))
    body = []
    for line in lines[start + 1:]:
        if line and not line.startswith(" "):
            break
        text = line[1:] if line.startswith(" ") else line
        body.append("" if text == "." else text)
    while body and not body[-1].strip():
        body.pop()
    notice = font["name"].getDebugName(0)
    header = [
        notice,
        "Noto is a trademark of Google Inc.",
        "",
        "Vardolin Sans Bold is a modified version of Noto Sans CJK SC Bold",
        "(subset, vertical tables and language forms removed, renamed), made by",
        "tools/make-font.py. The font has no Reserved Font Name.",
        "",
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "This license is copied below, and is also available with a FAQ at:",
        "http://scripts.sil.org/OFL",
        "",
    ]
    with open(OUT_LICENCE, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(header + body) + "\n")


def main():
    index = find_face()
    font = subset_face(index)
    rename(font)
    os.makedirs(os.path.dirname(OUT_FONT), exist_ok=True)
    font.save(OUT_FONT)
    write_licence(font)
    check = TTFont(OUT_FONT)
    cmap = check.getBestCmap()
    print(f"{OUT_FONT}: {os.path.getsize(OUT_FONT)} bytes, "
          f"{check['maxp'].numGlyphs} glyphs, {len(cmap)} characters, "
          f"family {check['name'].getDebugName(1)!r}")


if __name__ == "__main__":
    main()
