#!/usr/bin/env python3
"""Generates resources/GB2BIG.tbl, the simplified-to-traditional code table of the caption
conversion: two bytes for every double-byte code from 0xA1A1 to 0xFFFE, in code order; each entry
is the Big5 code of the traditional form of the GB 2312 character with that code, high byte
first, or two blanks where there is none.

The traditional form comes from OpenCC's character table (STCharacters, packaged by Debian in
libopencc1.1 and read through the opencc tool), the Big5 code from the C library's iconv.
Output is deterministic: the same packages give the same file byte for byte.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

FIRST = 0xA1A1
LAST = 0xFFFE
BLANK = b"  "


def gb2312_characters():
    """(code, character) for every code of the table; character None where GB 2312 has none."""
    for code in range(FIRST, LAST + 1):
        raw = bytes([code >> 8, code & 0xFF])
        try:
            ch = raw.decode("gb2312")
        except UnicodeDecodeError:
            ch = None
        yield code, ch


def opencc_characters(chars, opencc_dir):
    """The traditional form of each character through OpenCC's character table alone (no
    phrases: one character per line, converted on its own)."""
    config = {
        "name": "Simplified characters to traditional characters",
        "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": os.path.join(opencc_dir, "STCharacters.ocd2")}},
        "conversion_chain": [{"dict": {"type": "ocd2", "file": os.path.join(opencc_dir, "STCharacters.ocd2")}}],
    }
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(config, f)
        config_path = f.name
    try:
        out = subprocess.run(["opencc", "-c", config_path], input="\n".join(chars) + "\n",
                             capture_output=True, text=True, check=True, encoding="utf-8").stdout
    finally:
        os.unlink(config_path)
    lines = out.split("\n")[: len(chars)]
    if len(lines) != len(chars):
        sys.exit("opencc returned %d lines for %d characters" % (len(lines), len(chars)))
    return lines


def big5_codes(chars):
    """The Big5 bytes of each character through iconv; empty where Big5 has none."""
    out = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "BIG5"],
                         input=("\n".join(chars) + "\n").encode("utf-8"), capture_output=True).stdout
    lines = out.split(b"\n")[: len(chars)]
    if len(lines) != len(chars):
        sys.exit("iconv returned %d lines for %d characters" % (len(lines), len(chars)))
    return lines


def build(opencc_dir):
    cells = list(gb2312_characters())
    present = [ch for _, ch in cells if ch is not None]
    traditional = dict(zip(present, opencc_characters(present, opencc_dir)))
    wanted = sorted(set(traditional.values()) | set(present))
    big5 = dict(zip(wanted, big5_codes(wanted)))
    table = bytearray()
    for _, ch in cells:
        entry = BLANK
        if ch is not None:
            # The traditional form, else the character itself where Big5 holds it as it is.
            for candidate in (traditional[ch], ch):
                code = big5.get(candidate, b"")
                if len(code) == 2:
                    entry = code
                    break
        table += entry
    return bytes(table)


def check(table):
    expected = 2 * (LAST - FIRST + 1)
    if len(table) != expected:
        sys.exit("table is %d bytes, not %d" % (len(table), expected))
    telling = {"国": "B0EA", "汉": "BA7E", "发": "B56F", "中": "A4A4", "啊": "B0DA"}
    for ch, big5 in telling.items():
        code = int.from_bytes(ch.encode("gb2312"), "big")
        got = table[2 * (code - FIRST): 2 * (code - FIRST) + 2].hex().upper()
        if got != big5:
            sys.exit("%s gives %s, not %s" % (ch, got, big5))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("-o", "--output", default=os.path.join(root, "resources", "GB2BIG.tbl"))
    parser.add_argument("--opencc-dir", default="/usr/share/opencc")
    parser.add_argument("--compare", action="store_true",
                        help="compare with the output file instead of writing it; exit 1 when they differ")
    args = parser.parse_args()
    table = build(args.opencc_dir)
    check(table)
    if args.compare:
        with open(args.output, "rb") as f:
            same = f.read() == table
        print("same" if same else "differs")
        sys.exit(0 if same else 1)
    with open(args.output, "wb") as f:
        f.write(table)
    mapped = sum(1 for i in range(0, len(table), 2) if table[i:i + 2] != BLANK)
    print("%s: %d bytes, %d codes with a Big5 counterpart" % (args.output, len(table), mapped))


if __name__ == "__main__":
    main()
