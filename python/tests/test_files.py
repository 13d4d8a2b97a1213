"""Every file type save() writes reads back with zbar and ZXing (vector files
through a program that opens that type), whether saved to a name or to a
file object; the text forms, the data URIs and the picture options."""

import base64
import io
import os
import struct
import subprocess
from urllib.parse import unquote

import pytest

import liveqr
from conftest import module

KINDS = ["png", "bmp", "jpeg", "svg", "eps", "pdf", "emf", "wmf"]
TEXT = "https://liveqr.example/python?v=1"


def png_header(data):
    """(width, height, colour type) of a PNG, and its pixels per metre."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    width, height, _, colour_type = struct.unpack(">IIBB", data[16:26])
    at = data.find(b"pHYs")
    ppm = struct.unpack(">I", data[at + 4:at + 8])[0] if at > 0 else None
    return width, height, colour_type, ppm


@pytest.mark.parametrize("kind", KINDS)
def test_every_file_type_decodes(readers, tmp_path, kind):
    qr = liveqr.make(TEXT, error="q", micro=False)
    micro = liveqr.make("MICRO 2027", micro=True)
    assert micro.is_micro
    named = tmp_path / f"qr.{kind}"
    qr.save(named, scale=4)
    stream = io.BytesIO()
    qr.save(stream, kind=kind, scale=4)
    assert stream.getvalue() == named.read_bytes()
    assert readers.zbar(named).rstrip(b"\n") == TEXT.encode()
    assert readers.zxing_bytes(named) == TEXT.encode()
    small = tmp_path / f"micro.{kind}"
    micro.save(str(small), scale=6)
    assert readers.zxing_bytes(small) == b"MICRO 2027"


def test_colours_and_transparency(readers, tmp_path):
    qr = liveqr.make("colours", micro=False)
    red = tmp_path / "red.png"
    qr.save(red, scale=5, dark="#c00000", light=(255, 255, 224))
    assert png_header(red.read_bytes())[2] == 3  # two colours: a palette
    assert readers.zbar(red).rstrip(b"\n") == b"colours"
    clear = tmp_path / "clear.png"
    qr.save(clear, scale=5, dark="darkblue", light=None)
    assert png_header(clear.read_bytes())[2] == 6  # RGBA: the light modules transparent
    for spelling in ("#000", "#000000", "#000000ff", "black", (0, 0, 0), (0, 0, 0, 1.0)):
        assert qr.png_data_uri(dark=spelling) == qr.png_data_uri()


def test_size_border_and_resolution():
    qr = liveqr.make("size", version=3, micro=False)
    assert qr.symbol_size() == (37, 37)
    assert qr.symbol_size(scale=3, border=1) == (93, 93)
    stream = io.BytesIO()
    qr.save(stream, kind="png", scale=3, border=1, dpi=254)
    width, height, _, ppm = png_header(stream.getvalue())
    assert (width, height) == (93, 93)
    assert ppm == 10000  # 254 dots an inch
    micro = liveqr.make("1", version="M1")
    assert micro.symbol_size() == (15, 15)  # M1 and a quiet zone of 2


def test_a_name_decides_the_type_unless_kind_does(tmp_path):
    qr = liveqr.make("kind", micro=False)
    qr.save(tmp_path / "upper.PNG")
    assert (tmp_path / "upper.PNG").read_bytes()[:4] == b"\x89PNG"
    qr.save(tmp_path / "picture.out", kind="svg")
    assert b"<svg" in (tmp_path / "picture.out").read_bytes()
    qr.save(tmp_path / "named.png", kind="jpg")
    assert (tmp_path / "named.png").read_bytes()[:2] == b"\xff\xd8"
    with open(tmp_path / "opened.bmp", "wb") as f:
        qr.save(f)  # the type from the file object's name
    assert (tmp_path / "opened.bmp").read_bytes()[:2] == b"BM"


def test_text_kinds_and_text_streams():
    qr = liveqr.make("01", micro=True)
    rows = io.StringIO()
    qr.save(rows, kind="txt", border=0)
    assert rows.getvalue() == "".join("".join(map(str, r)) + "\n" for r in qr.matrix)
    framed = io.BytesIO()
    qr.save(framed, kind="txt", border=1)
    lines = framed.getvalue().decode().splitlines()
    assert len(lines) == qr.symbol_size(border=1)[0] and set(lines[0]) == {"0"}
    ansi = io.StringIO()
    qr.save(ansi, kind="ans")
    assert "\x1b[" in ansi.getvalue()
    svg = io.StringIO()
    qr.save(svg, kind="svg")
    assert svg.getvalue().lstrip().startswith("<?xml") and "<svg" in svg.getvalue()
    with pytest.raises(liveqr.QRCodeError, match="binary"):
        qr.save(io.StringIO(), kind="png")


def test_data_uris_and_notebook_pictures():
    qr = liveqr.make("uri", micro=False)
    svg = io.BytesIO()
    qr.save(svg, kind="svg", scale=2)
    uri = qr.svg_data_uri(scale=2)
    assert uri.startswith("data:image/svg+xml;charset=utf-8,")
    assert unquote(uri.split(",", 1)[1]).encode() == svg.getvalue()
    png = io.BytesIO()
    qr.save(png, kind="png", scale=3)
    uri = qr.png_data_uri(scale=3)
    assert uri.startswith("data:image/png;base64,")
    assert base64.b64decode(uri.split(",", 1)[1]) == png.getvalue()
    assert "<svg" in qr._repr_svg_()
    assert png_header(qr._repr_png_())[:2] == qr.symbol_size(scale=4)


def test_terminal():
    qr = liveqr.make("terminal", micro=False)
    side = qr.symbol_size()[0]
    wide = io.StringIO()
    qr.terminal(wide)
    assert wide.getvalue().count("\n") == side and "\x1b[" in wide.getvalue()
    compact = io.StringIO()
    qr.terminal(compact, border=1, compact=True)
    lines = compact.getvalue().splitlines()
    # Rows are paired from the symbol's top, as qrencode pairs them: with an
    # odd border the top margin row is left out.
    assert len(lines) == qr.symbol_size(border=1)[0] // 2
    assert set("".join(lines)) <= set(" █▀▄")


def test_pil_and_numpy():
    module("PIL", "python3-pil")
    numpy = module("numpy", "python3-numpy")
    qr = liveqr.make("arrays", micro=False)
    image = qr.to_pil(scale=2, border=1)
    assert image.size == qr.symbol_size(scale=2, border=1)
    array = qr.to_numpy(border=1)
    assert array.shape == qr.symbol_size(border=1) and array.dtype == numpy.uint8
    assert [bytearray(row) for row in array[1:-1, 1:-1].tolist()] == list(qr.matrix)
    assert array[0].sum() == 0
    scaled = qr.to_numpy(scale=3, border=0)
    assert (scaled[::3, ::3] == array[1:-1, 1:-1]).all()
    assert [list(row) for row in qr.matrix_iter(scale=3, border=0)] == scaled.tolist()


def test_a_failed_save_names_the_file_and_keeps_the_old_one(tmp_path):
    qr = liveqr.make("kept", micro=False)
    target = tmp_path / "kept.png"
    target.write_bytes(b"old")
    with pytest.raises(liveqr.QRCodeError):
        qr.save(target, scale=0)
    assert target.read_bytes() == b"old"
    with pytest.raises(OSError, match="missing"):
        qr.save(tmp_path / "missing" / "qr.png")


def test_picture_requests_the_writers_refuse():
    qr = liveqr.make("refused", micro=False)
    for options, message in [
        (dict(kind="gif"), "kind must be one of"),
        (dict(kind=None), "file type is unknown"),
        (dict(kind="png", scale=2.5), "scale must be a whole number"),
        (dict(kind="png", scale=40000), "ModulePixels must be 1 to 32767"),
        (dict(kind="png", border=-2), "Margin must be"),
        (dict(kind="png", dark="no-such-colour"), "dark must be a colour"),
        (dict(kind="png", light=(0, 0, 300)), "light must be a colour"),
        (dict(kind="png", dpi=0), "Dpi must be 1 to 65535"),
    ]:
        with pytest.raises(liveqr.QRCodeError, match=message):
            qr.save(io.BytesIO(), **options)


def test_files_the_package_writes_are_replaced_whole(tmp_path):
    """Text kinds and names of another type go through the package's own
    writer: the old file keeps its permissions, and no temporary stays."""
    qr = liveqr.make("replaced", micro=False)
    target = tmp_path / "rows.txt"
    target.write_text("old")
    target.chmod(0o640)
    qr.save(target)
    assert target.read_text().splitlines()[4].startswith("0000" + "1111111")
    assert target.stat().st_mode & 0o777 == 0o640
    qr.save(tmp_path / "picture.bin", kind="png")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["picture.bin", "rows.txt"]
    with pytest.raises(OSError):
        qr.save(tmp_path / "missing" / "rows.txt")


@pytest.mark.parametrize("kind", KINDS)
def test_the_same_file_as_the_command(tmp_path, kind):
    """A file of the module is the liveqr command's, byte for byte, for the
    same text and settings (LIVEQR_COMMAND: the command of the same tree)."""
    command = os.environ.get("LIVEQR_COMMAND")
    if not command:
        pytest.skip("LIVEQR_COMMAND names no liveqr command to compare with")
    ours, theirs = tmp_path / f"module.{kind}", tmp_path / f"command.{kind}"
    liveqr.make("Hello, world", error="q", micro=False).save(ours, scale=5, border=3, dpi=150)
    subprocess.run([command, "-o", str(theirs), "-l", "Q", "-s", "5", "-m", "3", "-d", "150",
                    "Hello, world"], check=True)
    assert ours.read_bytes() == theirs.read_bytes()
