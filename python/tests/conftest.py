"""What the liveqr tests share: the oracles (segno, the readers and the
programs that open our files) and how a missing one is treated.

A plain run skips the tests whose oracle is missing; with
LIVEQR_REQUIRE_ORACLES=1 (scripts/test, CTest in a LIVEQR_REQUIRE_ORACLES
build) a missing oracle fails them.
"""

import importlib.util
import os
import shutil
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
REQUIRED = os.environ.get("LIVEQR_REQUIRE_ORACLES") == "1"


def need(found, what):
    """Skips (or, when oracles are required, fails) without the oracle."""
    if found:
        return
    message = f"{what} is missing (scripts/deps installs it)"
    if REQUIRED:
        pytest.fail(message)
    pytest.skip(message)


def program(name, package):
    path = shutil.which(name)
    need(path, f"{name} ({package})")
    return path


def module(name, package):
    """The module, imported; skips (or fails) without it."""
    try:
        return importlib.import_module(name)
    except ImportError:
        need(False, f"{name} ({package})")


@pytest.fixture(scope="session")
def segno():
    """segno with the standard's padding: segno 1.4.1 pads the data bit stream
    its own way, which tests/qr/segno_symbols.py (the C++ oracle tests' helper)
    puts right; everything else stays segno's."""
    module("segno", "python3-segno")
    found = importlib.util.spec_from_file_location("segno_symbols",
                                                   ROOT / "tests" / "qr" / "segno_symbols.py")
    patch = importlib.util.module_from_spec(found)
    found.loader.exec_module(patch)
    return patch.segno


def run(*command):
    """Runs a program, raising with its output when it fails."""
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        raise AssertionError(f"{command[0]} failed ({done.returncode}): "
                             f"{done.stderr.decode(errors='replace')[-400:]}")
    return done.stdout


class Readers:
    """Reads symbols back from every file type we write: raster files
    directly, vector files through a program that opens that type."""

    def __init__(self):
        self.zbarimg = program("zbarimg", "zbar-tools")
        self.zxing = program("ZXingReader", "zxing-cpp-tools")
        self.rsvg = program("rsvg-convert", "librsvg2-bin")
        self.gs = program("gs", "ghostscript")
        self.emf2svg = program("emf2svg-conv", "emf2svg")
        self.wmf2gd = program("wmf2gd", "libwmf-bin")

    def raster(self, path):
        """A PNG, BMP or JPEG the readers open of the file at path."""
        path = Path(path)
        kind = path.suffix.lower()
        if kind in (".png", ".bmp", ".jpg", ".jpeg"):
            return path
        out = path.with_name(path.name + ".png")
        if kind == ".svg":
            run(self.rsvg, "-b", "white", "-o", str(out), str(path))
        elif kind in (".eps", ".pdf"):
            run(self.gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r288",
                "-dEPSCrop", f"-sOutputFile={out}", str(path))
        elif kind == ".emf":
            svg = path.with_name(path.name + ".svg")
            run(self.emf2svg, "-i", str(path), "-o", str(svg))
            run(self.rsvg, "-b", "white", "-o", str(out), str(svg))
        elif kind == ".wmf":
            run(self.wmf2gd, "-t", "png", "-o", str(out), str(path))
        else:
            raise ValueError(f"no reader for {path}")
        return out

    def zbar(self, path):
        """The texts zbar reads (QR Code only), as bytes."""
        done = subprocess.run([self.zbarimg, "-q", "--raw", "-Sbinary", str(self.raster(path))],
                              capture_output=True)
        return done.stdout

    def zxing_bytes(self, path):
        """The bytes ZXing reads (QR Code and Micro QR)."""
        return run(self.zxing, "-bytes", str(self.raster(path)))


@pytest.fixture(scope="session")
def readers():
    return Readers()
