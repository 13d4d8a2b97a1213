"""The symbol's settings as segno names them, sequences, the error boost, and
the errors with the library's messages and codes."""

import pytest

import liveqr
from liveqr import DataOverflowError, ErrorCode, QRCodeError


@pytest.mark.parametrize("content,options,designator,version,error,mode", [
    ("12345", dict(version="M1"), "M1", "M1", None, "numeric"),
    ("12345", dict(micro=True, error="l"), "M1", "M1", None, "numeric"),
    ("HELLO", dict(), "M2-M", "M2", "M", "alphanumeric"),
    ("hello", dict(micro=False), "1-M", 1, "M", "byte"),
    ("hello", dict(micro=False, error="H", version=3), "3-H", 3, "H", "byte"),
    ("点茗", dict(micro=False), "1-M", 1, "M", "kanji"),
    ("ABC1234567890123", dict(micro=False), "1-M", 1, "M", None),
    (b"\xff\x00", dict(micro=False, error="q"), "1-Q", 1, "Q", "byte"),
    (20270104, dict(), "M2-M", "M2", "M", "numeric"),
])
def test_settings_as_segno_names_them(content, options, designator, version, error, mode):
    qr = liveqr.make(content, **options)
    assert (qr.designator, qr.version, qr.error, qr.mode) == (designator, version, error, mode)
    assert qr.is_micro == isinstance(version, str)
    assert qr.default_border_size == (2 if qr.is_micro else 4)
    side = len(qr.matrix)
    assert side == (4 * int(version) + 17 if not qr.is_micro else 2 * int(version[1]) + 9)
    assert all(isinstance(row, bytearray) and len(row) == side and set(row) <= {0, 1}
               for row in qr.matrix)
    assert isinstance(qr.matrix, tuple)


def test_make_qr_and_make_micro():
    assert not liveqr.make_qr("1").is_micro
    assert liveqr.make_micro("1").is_micro
    assert liveqr.make_qr("hello", mask=3).mask == 3
    assert liveqr.make_micro("hello", version="M4", error="q").designator == "M4-Q"


def test_parameters_come_in_segnos_order(segno):
    """Calls that pass options by position mean what they mean to segno."""
    import inspect
    for name in ("make", "make_qr", "make_micro", "make_sequence"):
        theirs = list(inspect.signature(getattr(segno, name)).parameters)
        ours = list(inspect.signature(getattr(liveqr, name)).parameters)
        assert ours[:len(theirs)] == theirs, name
    assert liveqr.make("x", "h", None, None, None, "utf-8", False, False) == \
        liveqr.make("x", error="h", encoding="utf-8", micro=False)


def test_micro_when_it_fits_else_qr_code():
    assert liveqr.make("hello").is_micro
    assert not liveqr.make("hello", error="h").is_micro  # Micro QR has no H
    assert not liveqr.make("hello", mask=6).is_micro  # nor masks beyond 3
    assert not liveqr.make("x" * 40).is_micro
    assert liveqr.make("1" * 35, error="l").designator == "M4-L"  # the most Micro QR holds
    assert liveqr.make("1" * 36, error="l").designator == "1-L"


def test_equal_symbols():
    assert liveqr.make("same", micro=False) == liveqr.make("same", micro=False)
    assert liveqr.make("same", micro=False, mask=0) != liveqr.make("same", micro=False, mask=1)
    assert liveqr.make("same", micro=False) != liveqr.make("other", micro=False)


def test_boost_raises_the_level_within_the_version():
    plain = liveqr.make("LiveQR", micro=False, error="l")
    boosted = liveqr.make("LiveQR", micro=False, error="l", boost_error=True)
    assert (plain.designator, boosted.designator) == ("1-L", "1-H")
    assert liveqr.make("LIVE", micro=True, error="l", boost_error=True).designator == "M2-M"
    assert liveqr.make("1", version="M1", boost_error=True).designator == "M1"
    assert liveqr.make("12345678901234567890123456789012345678901", micro=False,
                       error="l", boost_error=True).designator == "1-L"


def test_sequences(readers, tmp_path):
    text = "LiveQR structured append. " * 20
    sequence = liveqr.make_sequence(text, version=5, error="m")
    assert len(sequence) > 1 and {qr.designator for qr in sequence} == {"5-M"}
    sequence.save(tmp_path / "part.png", scale=4)
    read = b"".join(readers.zxing_bytes(tmp_path / f"part-{i:02d}-{len(sequence):02d}.png")
                    for i in range(1, len(sequence) + 1))
    assert read == text.encode()
    fewest = liveqr.make_sequence(text, symbol_count=4, error="m")
    assert len(fewest) <= 4
    version = fewest[0].version
    assert len(liveqr.make_sequence(text, version=version - 1, error="m")) > 4
    shorter = text[:150]  # two symbols of 5-L, and still two of 5-M
    boosted = liveqr.make_sequence(shorter, version=5, error="l", boost_error=True)
    assert [qr.designator for qr in boosted] == ["5-M", "5-M"]
    assert len(liveqr.make_sequence(shorter, version=5, error="q")) > 2
    single = liveqr.make_sequence("short", version=2)
    assert len(single) == 1
    single.save(tmp_path / "single.svg")
    assert (tmp_path / "single.svg").exists()


@pytest.mark.parametrize("call,kind,code,message", [
    (lambda: liveqr.make("x" * 8000), DataOverflowError, ErrorCode.NoVersionFits,
     r"the text needs 8000 bytes; version 40-M holds 2331; try -S -v 40 \(4 symbols\)"),
    (lambda: liveqr.make("x" * 200, version=2), DataOverflowError, ErrorCode.OutOfCapacity,
     r"the text needs 200 bytes; version 2-M holds 26; try -v 10 or -S \(9 symbols\)"),
    (lambda: liveqr.make("abc", mode="numeric"), QRCodeError, ErrorCode.CharOutOfSet,
     r"numeric mode cannot hold character 1 \('a'\) of the text; try --mode auto"),
    (lambda: liveqr.make("1", mask=9, micro=False), QRCodeError, ErrorCode.InvalidOption,
     "Mask must be -1 \\(automatic\\) or 0 to 7"),
    (lambda: liveqr.make("1", version="M5"), QRCodeError, ErrorCode.InvalidOption, "version"),
    (lambda: liveqr.make("1", version="M2", micro=False), QRCodeError, ErrorCode.InvalidOption,
     "micro"),
    (lambda: liveqr.make("1", error="X"), QRCodeError, ErrorCode.InvalidOption, "error must"),
    (lambda: liveqr.make("1", mode="hanzi"), QRCodeError, ErrorCode.InvalidOption, "mode must"),
    (lambda: liveqr.make(""), QRCodeError, ErrorCode.InvalidOption, "empty"),
    (lambda: liveqr.make("€", encoding="latin-1"), QRCodeError, ErrorCode.InvalidOption,
     "does not fit latin-1"),
    (lambda: liveqr.make("1", encoding="no-such-codec"), QRCodeError, ErrorCode.InvalidOption,
     "codec"),
    (lambda: liveqr.make_sequence("x" * 5000, version=1), DataOverflowError,
     ErrorCode.TooManySymbols, ""),
    (lambda: liveqr.make_sequence("x" * 9000, symbol_count=1), DataOverflowError,
     ErrorCode.TooManySymbols, ""),
    (lambda: liveqr.make_sequence("x"), QRCodeError, ErrorCode.InvalidOption,
     "version or symbol_count"),
])
def test_errors_carry_the_library_message_and_code(call, kind, code, message):
    with pytest.raises(kind, match=message) as raised:
        call()
    assert raised.value.code == code
    assert isinstance(raised.value, ValueError)


def test_an_error_names_where_the_text_breaks():
    with pytest.raises(QRCodeError) as raised:
        liveqr.make("12a4", mode="numeric")
    assert (raised.value.index, raised.value.character) == (3, b"a")
    # A byte of a UTF-8 character shows as an escape in the message.
    with pytest.raises(QRCodeError, match=r"character 2 \('\\xE2'\)") as raised:
        liveqr.make("1€", mode="numeric")
    assert raised.value.character == b"\xe2"


def test_threads_encode_side_by_side():
    """The encoder runs without the interpreter lock; symbols made on many
    threads at once are those made one after the other."""
    from concurrent.futures import ThreadPoolExecutor
    texts = [f"thread {i} " * (i % 40 + 1) for i in range(200)]
    alone = [liveqr.make(t, micro=False).matrix for t in texts]
    with ThreadPoolExecutor(8) as pool:
        together = list(pool.map(lambda t: liveqr.make(t, micro=False).matrix, texts))
    assert together == alone
