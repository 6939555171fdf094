#!/usr/bin/env python3
"""Read resources/Ime.DCT back and check it the way the program uses it.

The program takes the byte at column 7 (wubi), 13 (stroke) and 37 (pinyin)
of a character's line as its initials.  This script checks the file layout
line by line and a set of known characters, then prints coverage counts.
Exits with status 1 and a list of failures if anything is wrong.

Standard library only.
"""

import argparse
import os
import re
import sys

REPO_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_FILE = os.path.join(REPO_ROOT, "resources", "Ime.DCT")

WUBI_COL, STROKE_COL, PINYIN_COL = 7, 13, 37

# character: (pinyin initial, wubi initial, stroke initial); None = not checked
KNOWN = {
    "中": ("Z", "K", "S"),
    "采": ("C", "E", "P"),
    "购": ("G", "M", "S"),
    "入": ("R", "T", "P"),
    "库": ("K", "Y", "N"),
    "打": ("D", "R", "H"),
    "印": ("Y", "Q", "P"),
    "机": ("J", "S", "H"),
    "销": ("X", "Q", "P"),
    "存": ("C", "D", "H"),
    "进": ("J", "F", "H"),
    "货": ("H", "W", "P"),
    "单": ("D", "U", "N"),
    # polyphonic characters: the common reading must win
    "行": ("X", "T", "P"),
    "长": ("C", "T", "P"),
    "重": ("Z", "T", "P"),
    "还": ("H", "G", "H"),
    "的": ("D", "R", "P"),
    "了": ("L", "B", "Z"),
    "觉": ("J", "I", "N"),
    "着": ("Z", "U", "N"),
    "区": ("Q", "A", "H"),
    "乐": ("L", "Q", "P"),
    "数": ("S", "O", "N"),
    "量": ("L", "J", "S"),
    # readings a traditional-text ranking gets wrong for simplified use
    "亲": ("Q", "U", "N"),
    "听": ("T", "K", "S"),
    "芦": ("L", "A", "H"),
    "胜": ("S", "E", "P"),
    "义": ("Y", "Y", "N"),
    "关": ("G", "U", "N"),
    "业": ("Y", "O", "S"),
    # stroke order of the mainland glyph (艹 = H S S, 丷 = N P)
    "草": ("C", "A", "H"),
    "花": ("H", "A", "H"),
    "前": ("Q", "U", "N"),
    # radicals: the real wubi code, not the "zz" symbol-key code
    "匚": (None, "A", "H"),
    "亻": (None, "W", "P"),
    # traditional character (GBK-only, not in GB2312)
    "車": ("C", "L", "H"),
    "〇": ("L", None, "Z"),
}

# (word, expected pinyin initials)
WORDS = [("采购入库", "CGRK"), ("打印机", "DYJ"), ("进销存", "JXC")]

# non-Chinese characters: all three fields must be blank
BLANK = "，。、：；？！（）【】《》“”ＡＢａ０１２αΑБ─┼①㈠Ⅰㄅㄓㄚㄦ※℃￥…—"

# full wubi 86 codes: the field holds the full code, not a short code
FULL_WUBI = {"中": "KHK", "采": "ESU", "购": "MQCY", "库": "YLK", "的": "RQYY", "机": "SMN", "工": "AAAA"}


def expected_codes():
    """All decodable double-byte GBK codes in order, computed independently of the generator."""
    codes = []
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            raw = bytes((lead, trail))
            try:
                raw.decode("gbk")
            except UnicodeDecodeError:
                continue
            codes.append(raw)
    return codes


def check(path):
    failures = []

    def fail(msg):
        failures.append(msg)

    with open(path, "rb") as f:
        data = f.read()

    if not data.endswith(b"\r\n"):
        fail("file does not end with CR LF")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()

    codes = expected_codes()
    if len(lines) != len(codes):
        fail("line count %d != number of decodable double-byte GBK codes %d" % (len(lines), len(codes)))

    index = {}
    counts = {"pinyin": 0, "wubi": 0, "stroke": 0}
    for no, line in enumerate(lines, 1):
        if b"\r" in line or b"\n" in line:
            fail("line %d: stray CR or LF" % no)
            continue
        if no <= len(codes) and line[:2] != codes[no - 1]:
            fail("line %d: starts with %s, expected GBK code %s" % (no, line[:2].hex(), codes[no - 1].hex()))
        try:
            ch = line[:2].decode("gbk")
        except UnicodeDecodeError:
            fail("line %d: first two bytes %s are not a GBK character" % (no, line[:2].hex()))
            continue
        rest = line[2:]
        if len(line) < PINYIN_COL:
            fail("line %d (%s): only %d bytes, column %d missing" % (no, ch, len(line), PINYIN_COL))
            continue
        try:
            rest = rest.decode("ascii")
        except UnicodeDecodeError:
            fail("line %d (%s): non-ASCII byte after the character" % (no, ch))
            continue
        pad = rest[:WUBI_COL - 3]
        wubi = rest[WUBI_COL - 3:STROKE_COL - 3]
        stroke = rest[STROKE_COL - 3:PINYIN_COL - 3]
        pinyin = rest[PINYIN_COL - 3:]
        if pad != "    ":
            fail("line %d (%s): columns 3-6 not blank: %r" % (no, ch, pad))
        if not re.fullmatch(r"[A-Y]{0,4} *", wubi) or len(wubi) != 6:
            fail("line %d (%s): bad wubi field %r" % (no, ch, wubi))
        if not re.fullmatch(r"[HSPNZ]* *", stroke) or len(stroke) != 24:
            fail("line %d (%s): bad stroke field %r" % (no, ch, stroke))
        if not re.fullmatch(r"[A-Z]{1,6}| ", pinyin):
            fail("line %d (%s): bad pinyin field %r" % (no, ch, pinyin))
        counts["wubi"] += wubi[0] != " "
        counts["stroke"] += stroke[0] != " "
        counts["pinyin"] += pinyin[0] != " "
        index[ch] = line

    def initials(ch):
        line = index.get(ch)
        if line is None:
            return None
        return tuple(chr(line[c - 1]) for c in (PINYIN_COL, WUBI_COL, STROKE_COL))

    for ch, want in KNOWN.items():
        got = initials(ch)
        if got is None:
            fail("%s: no line" % ch)
            continue
        for label, w, g in zip(("pinyin", "wubi", "stroke"), want, got):
            if w is not None and w != g:
                fail("%s: %s initial %r, expected %r" % (ch, label, g, w))

    for ch, want in FULL_WUBI.items():
        line = index.get(ch)
        got = line[WUBI_COL - 1:STROKE_COL - 1].decode("ascii").strip() if line else None
        if got != want:
            fail("%s: wubi code %r, expected %r" % (ch, got, want))

    for word, want in WORDS:
        got = "".join((initials(ch) or ("?",))[0] for ch in word)
        if got != want:
            fail("%s: pinyin initials %r, expected %r" % (word, got, want))

    for ch in BLANK:
        got = initials(ch)
        if got is None:
            fail("%s (U+%04X): no line" % (ch, ord(ch)))
        elif got != (" ", " ", " "):
            fail("%s (U+%04X): expected blank fields, got %r" % (ch, ord(ch), got))

    # Every GB2312 level-1/2 hanzi (rows B0-F7) is a common character and must have all three codes.
    missing = []
    for raw in codes:
        if 0xB0 <= raw[0] <= 0xF7 and raw[1] >= 0xA1:
            ch = raw.decode("gbk")
            got = initials(ch)
            if got is None or " " in got:
                missing.append(ch)
    if missing:
        fail("%d GB2312 hanzi lack a pinyin, wubi or stroke initial: %s" % (len(missing), "".join(missing[:40])))

    return failures, counts, len(lines), len(data)


def main(argv=None):
    ap = argparse.ArgumentParser(description="Check an Ime.DCT input-code dictionary.")
    ap.add_argument("file", nargs="?", default=DEFAULT_FILE, help="file to check (default: %(default)s)")
    args = ap.parse_args(argv)
    failures, counts, n_lines, size = check(args.file)
    print("%s: %d lines, %d bytes" % (args.file, n_lines, size))
    print("characters with pinyin: %d, with wubi: %d, with stroke: %d"
          % (counts["pinyin"], counts["wubi"], counts["stroke"]))
    if failures:
        for msg in failures[:50]:
            print("FAIL: " + msg, file=sys.stderr)
        if len(failures) > 50:
            print("... and %d more failures" % (len(failures) - 50), file=sys.stderr)
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
