"""python3 -m liveqr, with segno's option names."""

import subprocess
import sys

import liveqr


def command(*args):
    return subprocess.run([sys.executable, "-m", "liveqr", *args], capture_output=True)


def test_writes_a_file_that_decodes(readers, tmp_path):
    out = tmp_path / "cli.png"
    done = command("--scale", "4", "--border", "2", "--error", "q", "--dark", "darkblue",
                   "--output", str(out), "Hello", "from", "the", "command")
    assert done.returncode == 0, done.stderr
    assert readers.zbar(out).rstrip(b"\n") == b"Hello from the command"
    assert liveqr.make("Hello from the command", error="q", micro=False).symbol_size(4, 2)[0] \
        == int.from_bytes(out.read_bytes()[16:20], "big")


def test_micro_and_short_options(readers, tmp_path):
    out = tmp_path / "micro.svg"
    done = command("--micro", "-e", "l", "-s", "6", "-p", "2", "-o", str(out), "12345")
    assert done.returncode == 0, done.stderr
    assert readers.zxing_bytes(out) == b"12345"
    assert command("--micro", "-v", "M3", "-o", str(tmp_path / "m3.png"), "x").returncode == 0


def test_the_terminal_by_default():
    done = command("--compact", "terminal")
    assert done.returncode == 0
    rows = done.stdout.decode().splitlines()
    assert len(rows) == (liveqr.make_qr("terminal").symbol_size()[0] + 1) // 2


def test_sequences_are_numbered(tmp_path):
    done = command("--seq", "-v", "1", "-o", str(tmp_path / "seq.png"), "x" * 40)
    assert done.returncode == 0, done.stderr
    assert sorted(p.name for p in tmp_path.iterdir()) == [f"seq-0{i}-04.png" for i in (1, 2, 3, 4)]


def test_refusals_say_why():
    done = command("--mode", "numeric", "abc")
    assert done.returncode == 1
    assert done.stderr.decode() == "liveqr: numeric mode cannot hold character 1 ('a') of the " \
                                   "text; try --mode auto\n"
    assert command("-o", "/nonexistent/dir/x.png", "x").returncode == 1
    assert command("--error", "X", "x").returncode == 2  # argparse: not a level
    version = command("--ver")
    assert version.stdout.decode().strip() == f"LiveQR {liveqr.__version__}"
