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


class Liveqr:
    """How each library does each step: make(text, version, level), and of
    what make returned, rows, png and svg (into memory, 10 px a module)."""

    @staticmethod
    def make(text, version, level):
        return liveqr.make(text, version=version, error=level, micro=False)

    rows = staticmethod(lambda qr: qr.matrix)
    png = staticmethod(lambda qr: qr.save(io.BytesIO(), kind="png", scale=10))
    svg = staticmethod(lambda qr: qr.save(io.BytesIO(), kind="svg", scale=10))


class Segno(Liveqr):
    @staticmethod
    def make(text, version, level):
        import segno
        return segno.make(text, version=version, error=level, micro=False, boost_error=False)


class Qrcode:
    @staticmethod
    def make(text, version, level):
        import qrcode
        qr = qrcode.QRCode(version=version, error_correction=getattr(
            qrcode.constants, f"ERROR_CORRECT_{level}"), box_size=10, border=4)
        qr.add_data(text)
        qr.make(fit=False)
        return qr

    rows = staticmethod(lambda qr: qr.get_matrix())
    png = staticmethod(lambda qr: qr.make_image().save(io.BytesIO()))

    @staticmethod
    def svg(qr):
        import qrcode.image.svg
        qr.make_image(image_factory=qrcode.image.svg.SvgPathImage).save(io.BytesIO())


def peers():
    """The libraries to compare, those of them that import."""
    found = {"liveqr": Liveqr}
    for name, library in (("segno", Segno), ("qrcode", Qrcode)):
        try:
            __import__(name)
            found[name] = library
        except ImportError:
            pass
    return found


def cases(libraries):
    """{(case, library): call} for every case of every library."""
    calls = {}
    for designator, text in TEXTS.items():
        version, level = designator.split("-")
        arguments = (text, int(version), level)
        for name, library in libraries.items():
            make = library.make
            calls[(f"make {designator}", name)] = lambda make=make, arguments=arguments: \
                make(*arguments)
            for step, label in (("rows", "rows"), ("png", "PNG"), ("svg", "SVG")):
                then = getattr(library, step)
                calls[(f"make + {label} {designator}", name)] = \
                    lambda make=make, then=then, arguments=arguments: then(make(*arguments))
    return calls


def check_same_symbols(libraries):
    """The peers make the symbol of the same version and level."""
    for designator, text in TEXTS.items():
        version, level = designator.split("-")
        for name in ("liveqr", "segno"):
            if name in libraries:
                made = libraries[name].make(text, int(version), level).designator
                assert made == designator, f"{name} made {made} for {designator}"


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
    names = list(libraries)
    versions = {"liveqr": liveqr.__version__}
    if "segno" in libraries:
        versions["segno"] = __import__("segno").__version__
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
