"""python3 -m liveqr: a symbol to a file or the terminal, with segno's option names.

    python3 -m liveqr -o hello.png --scale 10 "Hello"
    python3 -m liveqr --micro --error L "12345"        # in the terminal
"""

import argparse
import sys
from typing import List, Optional

import liveqr


def parser() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(
        prog="python3 -m liveqr",
        description="Makes a QR Code, Micro QR or rMQR symbol with LiveQR; prints it in the "
                    "terminal "
                    "or writes PNG, BMP, JPEG, SVG, EPS, PDF, EMF, WMF, TXT or ANS.")
    p.add_argument("content", nargs="+", help="the text to encode (several are joined by spaces)")
    p.add_argument("--version", "-v", help='version: 1 to 40, "M1" to "M4" for Micro QR, '
                                           '"R7x43" to "R17x139" with --rmqr')
    p.add_argument("--error", "-e", type=str.upper, choices=["L", "M", "Q", "H", "-"],
                   help='error-correction level (default M; "-" for M1)')
    p.add_argument("--mode", "-m", choices=["numeric", "alphanumeric", "byte", "kanji"],
                   help="the mode for all of the text (default: the most compact mix)")
    p.add_argument("--encoding", help="the codec for the text in byte mode (default: ISO 8859-1, "
                                      "else UTF-8)")
    p.add_argument("--eci", action="store_true", help="write the ECI the encoding needs")
    p.add_argument("--micro", dest="micro", action="store_const", const=None, default=False,
                   help="allow Micro QR where the text fits one")
    p.add_argument("--no-micro", dest="micro", action="store_const", const=False,
                   help="QR Code only (default)")
    p.add_argument("--rmqr", action="store_true",
                   help="rectangular Micro QR (rMQR): levels M and H, no --pattern")
    p.add_argument("--pattern", "-p", type=int, help="mask: 0 to 7, or 0 to 3 for Micro QR")
    p.add_argument("--boost-error", action="store_true",
                   help="raise the level as far as the version allows")
    p.add_argument("--no-error-boost", dest="boost_error", action="store_false",
                   help="keep the level asked for (default)")
    p.add_argument("--seq", action="store_true",
                   help="a structured-append sequence (needs --version or --symbol-count)")
    p.add_argument("--symbol-count", "-sc", type=int, help="symbols of the sequence, 1 to 16")
    p.add_argument("--border", "-b", type=int, help="quiet-zone modules (default 4, Micro QR 2)")
    p.add_argument("--scale", "-s", type=int, default=1, help="pixels a module (default 1)")
    p.add_argument("--output", "-o", help="the file; its extension names the type "
                                          "(default: the terminal)")
    p.add_argument("--dark", default="#000", help='dark modules: "#rrggbb", a name, '
                                                  '"transparent"')
    p.add_argument("--light", default="#fff", help="light modules, the same way")
    p.add_argument("--dpi", type=int, help="the resolution the file records (default 72)")
    p.add_argument("--compact", action="store_true",
                   help="in the terminal, two module rows a line in block characters")
    p.add_argument("--ver", "-V", action="version", version=f"LiveQR {liveqr.__version__}",
                   help="show LiveQR's version")
    return p


def main(argv: Optional[List[str]] = None) -> int:
    args = parser().parse_args(argv)
    content = " ".join(args.content)
    error = None if args.error == "-" else args.error
    version = args.version
    if version is not None and version.isdigit():
        version = int(version)
    try:
        if args.seq or args.symbol_count is not None:
            symbols = liveqr.make_sequence(content, error=error, version=version, mode=args.mode,
                                           mask=args.pattern, encoding=args.encoding,
                                           boost_error=args.boost_error,
                                           symbol_count=args.symbol_count, eci=args.eci)
        else:
            symbols = liveqr.make(content, error=error, version=version, mode=args.mode,
                                  mask=args.pattern, micro=args.micro, eci=args.eci,
                                  encoding=args.encoding, boost_error=args.boost_error,
                                  rmqr=args.rmqr)
        if args.output is None:
            symbols.terminal(border=args.border, compact=args.compact)
        else:
            symbols.save(args.output, scale=args.scale, border=args.border, dark=args.dark,
                         light=args.light, dpi=args.dpi)
    except (liveqr.QRCodeError, OSError) as error:
        print(f"liveqr: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
