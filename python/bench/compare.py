#!/usr/bin/python3
"""liveqr against segno and python-qrcode, in one process, the same symbols.

Usage: python/bench/compare.py [--repeat N] [--seconds S]
       (PYTHONPATH=build/python, or liveqr installed; segno and qrcode importable)

Each case makes the same symbol with each library (version and level fixed,
the mask left to each, no error boost): make alone; make and the rows of
modules (segno's matrix, which segno and python-qrcode have at hand and
liveqr builds when first asked); make + save a PNG at scale 10 into memory;
make + SVG at scale 10 into memory. A case runs in batches of about
--seconds each, --repeat times; the table gives the median time a call and
how many times faster liveqr is than each peer (their median / ours).
"""

import argparse
import io
import statistics
import sys
import time

import liveqr

TEXTS = {
    "1-M": "QR Code Symbol",
    "7-Q": "https://liveqr.example/tickets/2027/01/04?seat=12A&gate=3&id=7f3c9a1b2d4e",
    "30-H": "LiveQR makes QR Code symbols for programs. " * 17,
}


def peers():
    found = {}
    try:
        import segno
        found["segno"] = segno
    except ImportError:
        pass
    try:
        import qrcode
        import qrcode.image.svg
        found["qrcode"] = qrcode
    except ImportError:
        pass
    return found


def cases(libraries):
    """{(case, library): call} for every case each library can do."""
    calls = {}
    for designator, text in TEXTS.items():
        version, level = designator.split("-")
        version = int(version)

        def ours(text=text, version=version, level=level):
            return liveqr.make(text, version=version, error=level, micro=False)

        calls[(f"make {designator}", "liveqr")] = ours
        # The modules as segno's tuple of rows, which ours builds when asked.
        calls[(f"make + rows {designator}", "liveqr")] = lambda ours=ours: ours().matrix
        calls[(f"make + PNG {designator}", "liveqr")] = \
            lambda ours=ours: ours().save(io.BytesIO(), kind="png", scale=10)
        calls[(f"make + SVG {designator}", "liveqr")] = \
            lambda ours=ours: ours().save(io.BytesIO(), kind="svg", scale=10)
        segno = libraries.get("segno")
        if segno:
            def theirs(text=text, version=version, level=level):
                return segno.make(text, version=version, error=level, micro=False,
                                  boost_error=False)

            calls[(f"make {designator}", "segno")] = theirs
            calls[(f"make + rows {designator}", "segno")] = lambda theirs=theirs: theirs().matrix
            calls[(f"make + PNG {designator}", "segno")] = \
                lambda theirs=theirs: theirs().save(io.BytesIO(), kind="png", scale=10)
            calls[(f"make + SVG {designator}", "segno")] = \
                lambda theirs=theirs: theirs().save(io.BytesIO(), kind="svg", scale=10)
        qrcode = libraries.get("qrcode")
        if qrcode:
            levels = {"L": qrcode.constants.ERROR_CORRECT_L, "M": qrcode.constants.ERROR_CORRECT_M,
                      "Q": qrcode.constants.ERROR_CORRECT_Q, "H": qrcode.constants.ERROR_CORRECT_H}

            def symbol(text=text, version=version, level=level, factory=None):
                qr = qrcode.QRCode(version=version, error_correction=levels[level],
                                   box_size=10, border=4, image_factory=factory)
                qr.add_data(text)
                qr.make(fit=False)
                return qr

            calls[(f"make {designator}", "qrcode")] = symbol
            calls[(f"make + rows {designator}", "qrcode")] = \
                lambda symbol=symbol: symbol().get_matrix()
            calls[(f"make + PNG {designator}", "qrcode")] = \
                lambda symbol=symbol: symbol().make_image().save(io.BytesIO())
            calls[(f"make + SVG {designator}", "qrcode")] = \
                lambda symbol=symbol: symbol(factory=qrcode.image.svg.SvgPathImage) \
                .make_image().save(io.BytesIO())
    return calls


def check_same_symbols(libraries):
    """The peers make the symbol of the same version and level."""
    for designator, text in TEXTS.items():
        version, level = designator.split("-")
        ours = liveqr.make(text, version=int(version), error=level, micro=False)
        assert ours.designator == designator, ours.designator
        if "segno" in libraries:
            theirs = libraries["segno"].make(text, version=int(version), error=level,
                                             micro=False, boost_error=False)
            assert theirs.designator == designator


def median_call(call, repeat, seconds):
    call()
    count = 1
    while True:
        start = time.perf_counter()
        for _ in range(count):
            call()
        elapsed = time.perf_counter() - start
        if elapsed >= seconds / 4:
            break
        count *= 2
    count = max(1, int(count * seconds / elapsed))
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        for _ in range(count):
            call()
        times.append((time.perf_counter() - start) / count)
    return statistics.median(times)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("--repeat", type=int, default=5)
    arguments.add_argument("--seconds", type=float, default=0.2)
    args = arguments.parse_args()
    libraries = peers()
    check_same_symbols(libraries)
    calls = cases(libraries)
    names = ["liveqr"] + [n for n in ("segno", "qrcode") if n in libraries]
    versions = {"liveqr": liveqr.__version__}
    versions.update({n: getattr(m, "__version__", "?") for n, m in libraries.items()})
    if "qrcode" in libraries:
        from importlib.metadata import version
        versions["qrcode"] = version("qrcode")
    print(f"Python {sys.version.split()[0]}; " +
          ", ".join(f"{n} {versions[n]}" for n in names))
    header = f"{'case':<18}" + "".join(f"{n:>12}" for n in names) + \
             "".join(f"{n + '/ours':>14}" for n in names[1:])
    print(header)
    for case in dict.fromkeys(c for c, _ in calls):
        medians = {n: median_call(calls[(case, n)], args.repeat, args.seconds)
                   for n in names if (case, n) in calls}
        line = f"{case:<18}" + "".join(f"{medians[n] * 1e6:>10.1f}us" for n in names)
        line += "".join(f"{medians[n] / medians['liveqr']:>13.1f}x" for n in names[1:])
        print(line, flush=True)


if __name__ == "__main__":
    main()
