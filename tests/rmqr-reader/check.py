"""rMQR pictures of the liveqr command read back by an independent reader.

Makes, with the command of a build, a PNG of every rMQR version at levels M
and H in each mode (numeric, alphanumeric, byte, Kanji), each filled to the
version's capacity with seeded random characters, and a sample of the
other picture types (BMP, JPEG, SVG through rsvg-convert, PDF through
pdftoppm, turned a quarter, with the corner marks of --quiet-zone); then
reads every one with zxing-cpp 2 (read.mjs, zxing-wasm under Node) and
holds the bytes read against the text encoded.

    python3 tests/rmqr-reader/check.py BUILD_DIR WORK_DIR
"""

import pathlib
import random
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent

# rMQR versions 1 to 32 as the command names them.
SIZES = [(h, w) for h, widths in (
    (7, (43, 59, 77, 99, 139)), (9, (43, 59, 77, 99, 139)), (11, (27, 43, 59, 77, 99, 139)),
    (13, (27, 43, 59, 77, 99, 139)), (15, (43, 59, 77, 99, 139)), (17, (43, 59, 77, 99, 139)))
    for w in widths]
ALPHANUMERIC = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"
BYTES = "abcdefghijklmnopqrstuvwxyz!#&()=?@[]_{}~<>;,'\""


def kanji(rng: random.Random) -> bytes:
    """One Shift JIS Kanji-mode character: a pair from 0x8140-0x9FFC or 0xE040-0xEBBF."""
    while True:
        first = rng.choice(list(range(0x88, 0xA0)) + list(range(0xE0, 0xEA)))
        second = rng.choice(list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)))
        return bytes((first, second))


def text_of(mode: str, count: int, rng: random.Random) -> bytes:
    if mode == "numeric":
        return "".join(rng.choice("0123456789") for _ in range(count)).encode()
    if mode == "alphanumeric":
        return "".join(rng.choice(ALPHANUMERIC) for _ in range(count)).encode()
    if mode == "byte":
        return "".join(rng.choice(BYTES) for _ in range(count)).encode()
    return b"".join(kanji(rng) for _ in range(count))


def run(command, **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(command, capture_output=True, **kwargs)


def capacity(liveqr: str, version: str, level: str, mode: str, work: pathlib.Path,
             rng: random.Random) -> int:
    """The characters of the mode the version holds at the level, from the
    command's own capacity message for a text too long for it."""
    probe = work / "probe.txt"
    probe.write_bytes(text_of(mode, 400, rng))
    done = run([liveqr, "-v", version, "-l", level, "--mode", mode, "-r", str(probe)])
    found = re.search(rb"holds (\d+)", done.stderr)
    if done.returncode != 1 or found is None:
        raise SystemExit(f"no capacity for {version}-{level} {mode}: {done.stderr!r}")
    return int(found.group(1))


def main() -> int:
    build, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    liveqr = str(build / "bin" / "liveqr")
    work.mkdir(parents=True, exist_ok=True)
    rng = random.Random(35)
    expected = {}  # picture file -> the bytes it holds
    pictures = []  # (picture to read, file written): a vector file is read as its rendering

    def make(name: str, text: bytes, arguments) -> None:
        source = work / f"{name}.txt"
        source.write_bytes(text)
        written = work / name
        done = run([liveqr, "-r", str(source), "-o", str(written)] + arguments)
        if done.returncode != 0:
            raise SystemExit(f"liveqr {' '.join(arguments)} {name}: {done.stderr!r}")
        read = written
        if written.suffix == ".svg":
            read = written.with_suffix(".svg.png")
            run(["rsvg-convert", "-w", str(8 * 150), "-b", "white", "-o", str(read), str(written)],
                check=True)
        elif written.suffix == ".pdf":
            stem = written.with_suffix(".pdf")
            run(["pdftoppm", "-r", "300", "-png", "-singlefile", str(written), str(stem)],
                check=True)
            read = pathlib.Path(str(stem) + ".png")
        expected[str(read)] = text
        pictures.append(read)

    for number, (height, width) in enumerate(SIZES, 1):
        version = f"R{height}x{width}"
        for level in ("M", "H"):
            for mode in ("numeric", "alphanumeric", "byte", "kanji"):
                count = capacity(liveqr, version, level, mode, work, rng)
                text = text_of(mode, count, rng)
                make(f"{version}-{level}-{mode}.png", text,
                     ["-v", version, "-l", level, "--mode", mode, "-s", "3"])
        # The other picture types and looks, one version each, texts of
        # automatic modes at about half the version's byte capacity.
        count = max(1, capacity(liveqr, version, "M", "byte", work, rng) // 2)
        text = text_of(rng.choice(("numeric", "alphanumeric", "byte")), count, rng)
        extra = [("bmp", ["-s", "3"]), ("jpg", ["-s", "5"]), ("svg", ["-s", "4"]),
                 ("pdf", ["-s", "3"]), ("png", ["-s", "3", "--angle", "90"]),
                 ("png", ["-s", "3", "--quiet-zone"])][number % 6]
        make(f"{version}-look-{number}.{extra[0]}", text, ["-v", version] + extra[1])
        # The automatic choice under a height, with a text of its own.
        if number % 4 == 0:
            make(f"auto-height-{height}-{number}.png", text_of("byte", rng.randint(1, 20), rng),
                 ["-R", "--rmqr-height", str(height), "-s", "3"])

    manifest = "".join(f"{picture}\n" for picture in pictures)
    reader = run(["node", str(HERE / "read.mjs")], input=manifest.encode(), cwd=HERE)
    if reader.returncode != 0:
        print(reader.stderr.decode(errors="replace"), file=sys.stderr)
        return 1
    failures = []
    for line in reader.stdout.decode().splitlines():
        picture, _, read = line.partition("\t")
        want = expected.pop(picture, None).hex()
        if read != want:
            failures.append(f"{picture}: read {read[:80] or 'nothing'}, encoded {want[:80]}")
    failures += [f"{picture}: not in the reader's output" for picture in expected]
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"zxing-cpp 2 (zxing-wasm) read {len(pictures) - len(failures)} of {len(pictures)} "
          "rMQR pictures of the command")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
