#!/usr/bin/env python3
"""The application identifier table of src/content/gs1_ai.cpp against
python-stdnum's (stdnum/gs1_ai.dat, from GS1's own syntax dictionary): every
identifier we know is one stdnum knows, with the same character sets, the
same longest value and the same fixed part in front.

Usage: gs1_table_check.py src/content/gs1_ai.cpp
"""

import os
import re
import sys

import stdnum

ROW = re.compile(r'^\s*\{"(\w+)", "([^"]*)", "[^"]*", [KQA], \d\},$')
PART = re.compile(r"^(\[?)([NXY])(\d*)(\.\.(\d+))?\]?$")


def lengths(fmt):
    """(sets, shortest, longest) of a format: "N6,yymmdd [N..4]" here, "N8+N..4"
    or "N6..12" in stdnum's table. The shortest counts the fixed components
    before the first variable one (or 1 when that is the first): stdnum's
    notation does not say which later ones may be left out."""
    sets, shortest, high, fixed = set(), 0, 0, True
    for part in re.split(r"[ +]", fmt):
        m = PART.match(part.split(",")[0])
        assert m, "cannot read %r of %r" % (part, fmt)
        optional, kind, low, _, last = m.groups()
        sets.add(kind)
        high += int(last) if last else int(low)
        if fixed and (optional or last):
            shortest = shortest or (int(low or 1) if last and not optional else 0)
            fixed = False
        elif fixed:
            shortest += int(low)
    return "".join(sorted(sets)), shortest, high


def main():
    ours = []
    for line in open(sys.argv[1], encoding="utf-8"):
        m = ROW.match(line)
        if m:
            ours.append((m.group(1), m.group(2)))
    assert len(ours) > 100, "found only %d rows in %s" % (len(ours), sys.argv[1])
    theirs = {}
    dat = os.path.join(os.path.dirname(stdnum.__file__), "gs1_ai.dat")
    for line in open(dat, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        theirs[line.split()[0]] = re.search(r'format="([^"]*)"', line).group(1)

    def their_format(ai):
        for key, fmt in theirs.items():
            low, _, high = key.partition("-")
            if ai == key or (high and low <= ai <= high and len(ai) == len(low)):
                return fmt
        return None

    failures = []
    for ai, fmt in ours:
        # stdnum keys the measures by three digits, the fourth (n, the
        # decimal places) read with the value; others, such as 7030 to 7039,
        # by each of the four.
        code = ai[:-1] if ai.endswith("n") else ai
        other = their_format(code) or (their_format(code + "0") if ai.endswith("n") else None)
        if other is None:
            failures.append("(%s) is not in stdnum's table" % ai)
        elif lengths(fmt) != lengths(other):
            failures.append("(%s) %s here, %s in stdnum's table" % (ai, fmt, other))
    for failure in failures:
        print(failure)
    print("%d identifiers agree with stdnum's table" % (len(ours) - len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
