"""make(..., rmqr=True): rectangular Micro QR, module for module the liveqr
command's symbol and byte for byte its files, its sizes and names, and the
requests rMQR cannot carry."""

import base64
import io
import os
import random
import struct
import subprocess
import sys

import pytest

import liveqr

# rMQR versions 1 to 32 as (height, width).
SIZES = [(h, w) for h, widths in (
    (7, (43, 59, 77, 99, 139)), (9, (43, 59, 77, 99, 139)), (11, (27, 43, 59, 77, 99, 139)),
    (13, (27, 43, 59, 77, 99, 139)), (15, (43, 59, 77, 99, 139)), (17, (43, 59, 77, 99, 139)))
    for w in widths]
KINDS = ["png", "bmp", "jpeg", "svg", "eps", "pdf", "emf", "wmf", "txt", "ans"]


def the_command():
    command = os.environ.get("LIVEQR_COMMAND")
    if not command:
        pytest.skip("LIVEQR_COMMAND names no liveqr command to compare with")
    return command


def command_rows(command, tmp_path, text, *args):
    """The command's TXT rows of the text (its bytes from a file)."""
    source = tmp_path / "text.txt"
    source.write_bytes(text.encode())
    done = subprocess.run([command, "-r", str(source), *args], capture_output=True, check=True)
    return done.stdout.decode().split()


def test_every_version_and_level_is_the_commands(tmp_path):
    command = the_command()
    rng = random.Random(35)
    for height, width in SIZES:
        name = f"R{height}x{width}"
        for error in ("m", "h"):
            # Digits and letters, shortened until the version holds them.
            text = "".join(rng.choice("0123456789ABCDEFGH") for _ in range(rng.randint(4, 12)))
            while True:
                try:
                    qr = liveqr.make(text, error=error, version=name, rmqr=True)
                    break
                except liveqr.DataOverflowError:
                    text = text[:-1]
            assert qr.version == name
            assert qr.designator == f"{name}-{error.upper()}"
            assert qr.is_rmqr and not qr.is_micro
            assert (len(qr.matrix), len(qr.matrix[0])) == (height, width)
            rows = ["".join(map(str, row)) for row in qr.matrix]
            assert rows == command_rows(command, tmp_path, text, "-v", name, "-l", error)


def test_automatic_choice_is_the_smallest_by_area():
    assert liveqr.make("12345", rmqr=True).designator == "R11x27-M"
    assert liveqr.make("HELLO WORLD", rmqr=True).version == "R13x27"
    assert liveqr.make("12345", rmqr=True, error="h").designator == "R11x27-H"
    assert liveqr.make("12345", rmqr=True, boost_error=True).designator == "R11x27-H"
    assert liveqr.make("12345", rmqr=True, micro=False).is_rmqr


@pytest.mark.parametrize("kind", KINDS)
def test_every_file_is_the_commands(tmp_path, kind):
    command = the_command()
    ours, theirs = tmp_path / f"module.{kind}", tmp_path / f"command.{kind}"
    qr = liveqr.make("RMQR 2027", version="R9x59", rmqr=True)
    # segno's txt has the quiet zone, the command's TXT rows none.
    qr.save(ours, scale=4, dpi=150, border=0 if kind == "txt" else None)
    kind_name = {"ans": "ANSI"}.get(kind, kind)
    subprocess.run([command, "-o", str(theirs), "-t", kind_name, "-v", "R9x59", "-s", "4",
                    "-d", "150", "RMQR 2027"], check=True)
    assert ours.read_bytes() == theirs.read_bytes()


def test_pictures_are_rectangular_with_a_quiet_zone_of_two():
    qr = liveqr.make("RMQR 2027", version="R9x59", rmqr=True)
    assert qr.default_border_size == 2
    assert qr.symbol_size() == (63, 13)
    assert qr.symbol_size(scale=3, border=0) == (177, 27)
    data = base64.b64decode(qr.png_data_uri(scale=3).split(",", 1)[1])
    assert struct.unpack(">II", data[16:24]) == (189, 39)
    assert "viewBox%3D%220%200%2063%2013%22" in qr.svg_data_uri(scale=3)
    rows = list(qr.matrix_iter(scale=2))
    assert (len(rows), len(rows[0])) == (26, 126)


def test_to_numpy_is_height_by_width():
    numpy = pytest.importorskip("numpy")
    qr = liveqr.make("12345", version="R7x43", rmqr=True)
    array = qr.to_numpy()
    assert array.shape == (11, 47)
    assert numpy.array_equal(array[2:-2, 2:-2], numpy.array([list(r) for r in qr.matrix]))


@pytest.mark.parametrize("options, words", [
    (dict(error="l"), "levels M and H"),
    (dict(error="q"), "levels M and H"),
    (dict(mask=4), "one fixed mask"),
    (dict(version="R8x43"), '"R7x43" to "R17x139"'),
    (dict(version=5), '"R7x43" to "R17x139"'),
    (dict(micro=True), "micro=None or False"),
])
def test_what_rmqr_cannot_carry_is_refused(options, words):
    with pytest.raises(liveqr.QRCodeError) as raised:
        liveqr.make("1", rmqr=True, **options)
    assert words in str(raised.value)
    assert raised.value.code == liveqr.ErrorCode.InvalidOption


def test_too_long_and_rmqr_versions_without_rmqr():
    with pytest.raises(liveqr.DataOverflowError):
        liveqr.make("x" * 200, rmqr=True)
    with pytest.raises(liveqr.DataOverflowError):
        liveqr.make("123456789012345", version="R7x43", error="h", rmqr=True)
    with pytest.raises(liveqr.QRCodeError, match="needs rmqr=True"):
        liveqr.make("1", version="R7x43")
    assert liveqr.ErrorCode.NoStructuredAppend != liveqr.ErrorCode.InvalidOption


def test_the_python_command_makes_rmqr(tmp_path):
    out = tmp_path / "cable.png"
    done = subprocess.run([sys.executable, "-m", "liveqr", "--rmqr", "--version", "R9x59",
                           "--error", "h", "--scale", "2", "--output", str(out), "CABLE", "7"],
                          capture_output=True)
    assert done.returncode == 0, done.stderr
    data = out.read_bytes()
    assert struct.unpack(">II", data[16:24]) == ((59 + 4) * 2, (9 + 4) * 2)
    same = io.BytesIO()
    liveqr.make("CABLE 7", version="R9x59", error="h", rmqr=True).save(same, kind="png", scale=2)
    assert data == same.getvalue()
    refused = subprocess.run([sys.executable, "-m", "liveqr", "--rmqr", "--error", "q", "x"],
                             capture_output=True)
    assert refused.returncode == 1
    assert b"levels M and H" in refused.stderr
