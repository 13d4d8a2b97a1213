"""The same symbols as segno, module for module, for a seeded table of texts
over every QR Code version, every Micro QR version, each level, mask and
mode, called with segno's own option spellings.

QR Code symbols name their mask: segno counts the quiet zone as light in the
penalty of finder-like patterns and our encoder does not, so on some texts
the two pick different masks on their own (both are valid symbols). Micro QR
symbols, whose penalty has no such rule, are compared with the mask left to
each encoder as well.
"""

import random

import pytest

import liveqr

NUMERIC = "0123456789"
ALPHANUMERIC = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"
BYTES = "abcdefghijklmnopqrstuvwxyz!?&=()[]{}<>@_~^éüßøÅ"
KANJI = "日本語漢字点茗東京大阪学校会社電話番号山川田中森林花鳥風月雪"

# segno's data capacity in bits (its consts.SYMBOL_CAPACITY) turned into
# characters: bits of the mode indicator and of the character count by
# version, and bits per character.
MICRO_MODE_BITS = {1: 0, 2: 1, 3: 2, 4: 3}
COUNT_BITS = {"numeric": (10, 12, 14), "alphanumeric": (9, 11, 13), "byte": (8, 16, 16),
              "kanji": (8, 10, 12)}
MICRO_COUNT_BITS = {"numeric": (3, 4, 5, 6), "alphanumeric": (None, 3, 4, 5),
                    "byte": (None, None, 4, 5), "kanji": (None, None, 3, 4)}
ALPHABETS = {"numeric": NUMERIC, "alphanumeric": ALPHANUMERIC, "byte": BYTES, "kanji": KANJI}
MICRO_LEVELS = {1: [None], 2: ["L", "M"], 3: ["L", "M"], 4: ["L", "M", "Q"]}


def data_bits(mode, n):
    if mode == "numeric":
        return 10 * (n // 3) + (0, 4, 7)[n % 3]
    if mode == "alphanumeric":
        return 11 * (n // 2) + 6 * (n % 2)
    if mode == "byte":
        return 8 * len(("x" * n).encode())  # Latin-1: one byte a character
    return 13 * n


def capacity(segno, version, level, mode, micro):
    """The most characters of mode that fit, by segno's own table."""
    from segno import consts
    if micro:
        key = consts.MICRO_VERSION_MAPPING[f"M{version}"]
        level_key = None if version == 1 else consts.ERROR_MAPPING[level]
        overhead = MICRO_MODE_BITS[version] + MICRO_COUNT_BITS[mode][version - 1]
    else:
        key, level_key = version, consts.ERROR_MAPPING[level]
        overhead = 4 + COUNT_BITS[mode][0 if version < 10 else 1 if version < 27 else 2]
    bits = consts.SYMBOL_CAPACITY[key][level_key] - overhead
    n = 1
    while data_bits(mode, n + 1) <= bits:
        n += 1
    return n


def text_of(rng, mode, most):
    length = most if rng.random() < 0.3 else rng.randint(1, most)
    return "".join(rng.choice(ALPHABETS[mode]) for _ in range(length))


def qr_cases(segno):
    """Every version, each at two levels, in the four modes in turn, a fixed
    mask; some with the level and mode in lower case or upper case, some with
    the version left to the encoders."""
    rng = random.Random(3201)
    cases = []
    modes = list(ALPHABETS)
    for version in range(1, 41):
        for level in rng.sample("LMQH", 2):
            mode = modes[len(cases) % 4]
            text = text_of(rng, mode, capacity(segno, version, level, mode, False))
            options = dict(error=rng.choice([level, level.lower()]), mode=mode,
                           mask=rng.randrange(8), micro=False)
            options["version"] = None if rng.random() < 0.25 else version
            cases.append((f"{version}-{level}-{mode}", text, options))
    return cases


def micro_cases(segno):
    """M1 to M4, every level each has, every mask and the encoder's own
    choice, each mode the version holds; versions spelled "M3", "m3" or 3
    with micro=True."""
    rng = random.Random(3202)
    cases = []
    for version, levels in MICRO_LEVELS.items():
        for level in levels:
            for mask in (0, 1, 2, 3, None):
                for mode, counts in MICRO_COUNT_BITS.items():
                    if counts[version - 1] is None:
                        continue
                    text = text_of(rng, mode, capacity(segno, version, level, mode, True))
                    options = dict(error=level, mode=mode, mask=mask)
                    spelling = rng.randrange(3)
                    if spelling == 0:
                        options["version"] = f"M{version}"
                    elif spelling == 1:
                        options.update(version=f"m{version}", micro=True)
                    else:
                        options["version"] = f"M{version}"
                        options["micro"] = None
                    cases.append((f"M{version}-{level}-{mode}-{mask}", text, options))
    return cases


# Texts of one mode left to each encoder's choice of mode and version (and,
# for Micro QR, mask), and byte texts under an explicit encoding and ECI.
AUTOMATIC = [
    ("numeric", "0123456789012345", dict(micro=False, mask=3)),
    ("alphanumeric", "HELLO WORLD", dict(micro=False, mask=5, error="q")),
    ("byte", "Hello, world!", dict(micro=False, mask=0)),
    ("latin-1", "Grüße aus Köln", dict(micro=False, mask=6)),
    ("kanji", "点茗日本語", dict(micro=False, mask=2)),
    ("micro-numeric", "31415926", dict()),
    ("micro-byte", "hello", dict(micro=True)),
    ("micro-kanji", "点茗", dict(error="L")),
    ("utf-8-eci", "€100 Straße", dict(micro=False, mask=1, encoding="utf-8", eci=True)),
    ("cp1252", "€uro", dict(micro=False, mask=4, encoding="cp1252")),
    ("bytes", b"\x00\x01binary\xff", dict(micro=False, mask=7)),
    ("number", 1234567, dict(micro=False, mask=2)),
    ("boosted", "LiveQR", dict(micro=False, mask=1, error="l", boost_error=True)),
    ("boosted-micro", "LIVE", dict(micro=True, error="l", boost_error=True)),
]


def compare(segno, text, options):
    options = dict(options)
    options.setdefault("boost_error", False)
    options.setdefault("error", "m")
    theirs = segno.make(text, **options)
    ours = liveqr.make(text, **options)
    assert (ours.designator, ours.version, ours.error, ours.mode, ours.mask) == \
           (theirs.designator, theirs.version, theirs.error, theirs.mode, theirs.mask)
    if ours.matrix != theirs.matrix:
        row = next(y for y, (a, b) in enumerate(zip(ours.matrix, theirs.matrix)) if a != b)
        column = next(x for x, (a, b) in enumerate(zip(ours.matrix[row], theirs.matrix[row]))
                      if a != b)
        pytest.fail(f"first differing module ({column}, {row}): ours "
                    f"{'dark' if ours.matrix[row][column] else 'light'}")


@pytest.mark.parametrize("table", [qr_cases, micro_cases], ids=["qr-code", "micro-qr"])
def test_module_for_module(segno, table):
    failures = []
    for label, text, options in table(segno):
        try:
            compare(segno, text, options)
        except (AssertionError, pytest.fail.Exception) as error:
            failures.append(f"{label} {options}: {error}")
    assert not failures, "\n".join(failures[:5])


@pytest.mark.parametrize("label,text,options", AUTOMATIC, ids=[c[0] for c in AUTOMATIC])
def test_automatic_choices_module_for_module(segno, label, text, options):
    compare(segno, text, options)


def test_the_table_covers_every_version_level_and_mode(segno):
    cases = qr_cases(segno)
    assert {c[0].split("-")[0] for c in cases} == {str(v) for v in range(1, 41)}
    assert {c[0].split("-")[1] for c in cases} == set("LMQH")
    assert {c[2]["mode"] for c in cases} == set(ALPHABETS)
    micro = micro_cases(segno)
    assert {c[0].split("-")[0] for c in micro} == {"M1", "M2", "M3", "M4"}


def test_mixed_text_takes_optimal_segments(segno):
    """Where segno writes one mode for all, ours mixes modes and is no larger."""
    text = "Invoice 1234567890123456789012345678901234567890"
    ours = liveqr.make(text, micro=False)
    theirs = segno.make(text, micro=False, error="m", boost_error=False)
    assert ours.mode is None and theirs.mode == "byte"
    assert ours.version < theirs.version
