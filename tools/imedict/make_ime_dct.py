#!/usr/bin/env python3
"""Generate resources/Ime.DCT, the input-code dictionary of the program.

Ime.DCT is a GBK-encoded text file with one line per double-byte GBK
character, in code order, each line terminated by CR LF.  The program finds
a character's initials by byte column (1-based):

    columns  1-2   the character's two GBK bytes
    columns  3-6   blanks
    columns  7-12  wubi 86 code, upper case, left-aligned, blank padded
    columns 13-36  stroke code (H S P N Z), upper case, left-aligned,
                   truncated to 24 letters, blank padded
    columns 37-    pinyin of the most frequent reading, upper case, no tone

So column 7 holds the wubi initial, column 13 the stroke initial and column
37 the pinyin initial; a blank means "no initial".  Every line is at least
37 bytes long (column 37 is a blank when there is no pinyin), so a reader
may index column 37 without a length check.

Only Chinese characters (CJK unified / compatibility ideographs and U+3007)
get codes; punctuation, letters, box drawing and other symbols get a line
with blank fields.

The codes are taken from the Rime dictionaries shipped by the Debian packages
rime-data-pinyin-simp, rime-data-luna-pinyin, rime-data-wubi and
rime-data-stroke (see resources/Ime.DCT.LICENSE):

  * pinyin: pinyin_simp.dict.yaml first, because its integer weights are
    frequencies in simplified-Chinese text; the reading with the highest
    weight wins (ties: first listed).  Characters it lacks (mostly
    traditional and rare characters) come from luna_pinyin.dict.yaml, whose
    weights are percentages per reading; a reading without a weight counts
    as 100 % (Rime's own rule), ties go to the first listed reading.
    luna_pinyin is not used first because its readings are tuned for
    traditional text: for simplified characters that double as rare
    traditional ones it ranks e.g. 亲 as "zhen" and 听 as "yin".
  * wubi: the longest code listed in wubi86.dict.yaml (the full code, not a
    short code); ties: highest weight, then first listed.
  * stroke: the code listed in stroke.dict.yaml; where the file lists both a
    Taiwan-glyph and a mainland-glyph stroke order (the latter in a separate
    section at the end), the mainland one, since the program's users write
    simplified characters; otherwise the first code listed.

Standard library only.  Output is deterministic for given inputs.
"""

import argparse
import os
import re
import sys
import unicodedata

DEFAULT_RIME_DIR = "/usr/share/rime-data"
REPO_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_OUTPUT = os.path.join(REPO_ROOT, "resources", "Ime.DCT")

WUBI_COL = 7       # 1-based byte columns of the field starts
STROKE_COL = 13
PINYIN_COL = 37
WUBI_WIDTH = STROKE_COL - WUBI_COL      # 6
STROKE_WIDTH = PINYIN_COL - STROKE_COL  # 24

# stroke.dict.yaml lists stroke orders of Taiwan's standard glyphs (from
# CNS 11643) first; a later section, introduced by a comment mentioning
# Mainland China's standard glyphs, repeats the characters whose mainland
# stroke order differs (e.g. 草 starts with H under the mainland glyph, S
# under the Taiwan one).
STROKE_MAINLAND_MARKER = r"Mainland China|大陸規範字形"

_WEIGHT_RE = re.compile(r"^-?\d+(?:\.\d+)?%?$")


def gbk_double_byte_chars():
    """Yield (gbk_bytes, char) for every decodable double-byte GBK code, in code order."""
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            raw = bytes((lead, trail))
            try:
                ch = raw.decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(ch) == 1:
                yield raw, ch


def is_hanzi(ch):
    if ch == "\u3007":  # 〇 IDEOGRAPHIC NUMBER ZERO
        return True
    name = unicodedata.name(ch, "")
    return name.startswith("CJK UNIFIED IDEOGRAPH") or name.startswith("CJK COMPATIBILITY IDEOGRAPH")


def read_rime_dict(path, section_marker=None):
    """Return [(text, code, weight_str_or_None, in_section), ...] for single-character entries, in file order.

    A Rime dictionary is a YAML header terminated by a line "...", followed by
    tab-separated entries.  The header's "columns:" list (default: text,
    code, weight) gives the order of the fields.  in_section is True for
    entries after the first comment line matching the regex section_marker.
    """
    in_section = False
    columns = ["text", "code", "weight"]
    entries = []
    with open(path, encoding="utf-8") as f:
        lines = iter(f)
        header_columns = None
        for line in lines:
            stripped = line.rstrip("\r\n")
            if stripped.rstrip() == "...":
                break
            if re.match(r"^columns\s*:", stripped):
                header_columns = []
                continue
            if header_columns is not None:
                m = re.match(r"^\s+-\s*(\w+)", stripped)
                if m:
                    header_columns.append(m.group(1))
                    continue
                if header_columns:
                    columns = header_columns
                header_columns = None
        else:
            raise ValueError("%s: no end-of-header line '...' found" % path)
        if header_columns:
            columns = header_columns

        i_text = columns.index("text")
        i_code = columns.index("code")
        i_weight = columns.index("weight") if "weight" in columns else None

        for line in lines:
            line = line.rstrip("\r\n")
            if not line:
                continue
            if line.startswith("#"):
                if section_marker and re.search(section_marker, line):
                    in_section = True
                continue
            fields = line.split("\t")
            if len(fields) <= max(i_text, i_code):
                continue
            text = fields[i_text]
            if len(text) != 1:
                continue
            weight = None
            if i_weight is not None and len(fields) > i_weight and fields[i_weight].strip():
                weight = fields[i_weight].strip()
            # A few entries carry the weight inside the code field
            # (e.g. "yong  0%"): split such a field apart.
            tokens = fields[i_code].split()
            if len(tokens) > 1 and _WEIGHT_RE.match(tokens[-1]) and weight is None:
                weight = tokens.pop()
            if len(tokens) != 1:
                continue  # a single character has exactly one syllable/code
            entries.append((text, tokens[0], weight, in_section))
    return entries


def parse_weight(weight):
    """Numeric value of a weight string ("123", "45.6%"), or None."""
    if weight is None or not _WEIGHT_RE.match(weight):
        return None
    return float(weight.rstrip("%"))


def letters(code):
    return re.sub(r"[^A-Z]", "", code.upper())


def group(entries):
    by_char = {}
    for text, code, weight, in_section in entries:
        by_char.setdefault(text, []).append((code, weight, in_section))
    return by_char


def pick_by_frequency(readings, missing_weight):
    """Reading with the highest weight; a missing weight counts as missing_weight; ties: first listed."""
    best_code, best_w = None, None
    for code, weight, _ in readings:
        if not letters(code):
            continue
        w = parse_weight(weight)
        if w is None:
            w = missing_weight
        if best_w is None or w > best_w:
            best_code, best_w = code, w
    return best_code


def pick_wubi(codes):
    """Longest code; ties: highest weight, then first listed.

    Codes starting with "z" are skipped: z is the wubi wildcard / symbol key
    (e.g. "zzpp" lists radicals as symbols), never a character's own code.
    """
    best, best_key = None, None
    for code, weight, _ in codes:
        code = letters(code)
        if not code or code.startswith("Z"):
            continue
        w = parse_weight(weight)
        key = (len(code), w if w is not None else float("-inf"))
        if best_key is None or key > best_key:
            best, best_key = code, key
    return best


def pick_stroke(codes):
    """The code from the mainland-glyph section if there is one, else the first code listed."""
    valid = [(code.upper(), in_section) for code, _weight, in_section in codes
             if re.fullmatch(r"[hspnzHSPNZ]+", code)]
    for code, in_section in valid:
        if in_section:
            return code
    return valid[0][0] if valid else None


def build_tables(rime_dir):
    def path(name):
        p = os.path.join(rime_dir, name)
        if not os.path.isfile(p):
            raise FileNotFoundError(
                "%s not found; install the Debian packages rime-data-pinyin-simp, "
                "rime-data-luna-pinyin, rime-data-wubi and rime-data-stroke" % p)
        return p

    simp = group(read_rime_dict(path("pinyin_simp.dict.yaml")))
    luna = group(read_rime_dict(path("luna_pinyin.dict.yaml")))
    wubi = group(read_rime_dict(path("wubi86.dict.yaml")))
    stroke = group(read_rime_dict(path("stroke.dict.yaml"), STROKE_MAINLAND_MARKER))

    pinyin = {}
    for ch in set(simp) | set(luna):
        code = None
        if ch in simp:
            code = pick_by_frequency(simp[ch], missing_weight=0.0)
        if code is None and ch in luna:
            code = pick_by_frequency(luna[ch], missing_weight=100.0)
        if code is not None:
            pinyin[ch] = letters(code)
    wubi_code = {ch: c for ch, c in ((ch, pick_wubi(v)) for ch, v in wubi.items()) if c}
    stroke_code = {ch: c for ch, c in ((ch, pick_stroke(v)) for ch, v in stroke.items()) if c}
    return pinyin, wubi_code, stroke_code


def format_line(raw, wubi, stroke, pinyin):
    """One output line (bytes, with CR LF) for the GBK character raw."""
    line = (raw
            + b" " * (WUBI_COL - 3)
            + wubi[:WUBI_WIDTH].ljust(WUBI_WIDTH).encode("ascii")
            + stroke[:STROKE_WIDTH].ljust(STROKE_WIDTH).encode("ascii")
            + (pinyin or " ").encode("ascii"))
    assert line[WUBI_COL - 1:WUBI_COL] == (wubi[:1] or " ").encode("ascii")
    assert line[STROKE_COL - 1:STROKE_COL] == (stroke[:1] or " ").encode("ascii")
    assert line[PINYIN_COL - 1:PINYIN_COL] == (pinyin[:1] or " ").encode("ascii")
    return line + b"\r\n"


def generate(rime_dir, output):
    pinyin, wubi, stroke = build_tables(rime_dir)
    out = bytearray()
    counts = {"lines": 0, "hanzi": 0, "pinyin": 0, "wubi": 0, "stroke": 0}
    for raw, ch in gbk_double_byte_chars():
        p = w = s = ""
        if is_hanzi(ch):
            counts["hanzi"] += 1
            # a compatibility ideograph (e.g. U+F92C) falls back to the codes
            # of its canonical equivalent (U+90CE 郎)
            alt = unicodedata.normalize("NFC", ch)
            p = pinyin.get(ch) or pinyin.get(alt, "")
            w = wubi.get(ch) or wubi.get(alt, "")
            s = stroke.get(ch) or stroke.get(alt, "")
        counts["pinyin"] += bool(p)
        counts["wubi"] += bool(w)
        counts["stroke"] += bool(s)
        counts["lines"] += 1
        out += format_line(raw, w, s, p)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    tmp = output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(out)
    os.replace(tmp, output)
    return counts, len(out)


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the Ime.DCT input-code dictionary from Rime dictionaries.")
    ap.add_argument("--rime-dir", default=DEFAULT_RIME_DIR,
                    help="directory holding the Rime *.dict.yaml files (default: %(default)s)")
    ap.add_argument("-o", "--output", default=DEFAULT_OUTPUT, help="output file (default: %(default)s)")
    ap.add_argument("--check", action="store_true",
                    help="afterwards read the file back and verify it with check_ime_dct.py")
    args = ap.parse_args(argv)
    try:
        counts, size = generate(args.rime_dir, args.output)
    except (OSError, ValueError) as e:
        print("error: %s" % e, file=sys.stderr)
        return 1
    print("wrote %s: %d lines, %d bytes" % (args.output, counts["lines"], size))
    print("hanzi: %d, with pinyin: %d, with wubi: %d, with stroke: %d"
          % (counts["hanzi"], counts["pinyin"], counts["wubi"], counts["stroke"]))
    if args.check:
        sys.dont_write_bytecode = True
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import check_ime_dct
        return check_ime_dct.main([args.output])
    return 0


if __name__ == "__main__":
    sys.exit(main())
