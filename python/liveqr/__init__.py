"""LiveQR for Python: QR Code, Micro QR and rMQR symbols from the LiveQR encoder.

    >>> import liveqr
    >>> qr = liveqr.make("Hello, world", micro=False)
    >>> qr.designator
    '1-M'
    >>> qr.save("hello.png", scale=10)

The calls are segno's (make, make_qr, make_micro, make_sequence, and a QRCode
with version, error, mode, mask, designator, matrix, symbol_size, save,
svg_data_uri, png_data_uri, terminal), with segno's option spellings, so
``import liveqr as segno`` serves code that uses them. The symbols come from
the C++ encoder the liveqr command uses, module for module, and the files
from its picture writers: PNG, BMP, JPEG, SVG, EPS, PDF, EMF and WMF.
``make(..., rmqr=True)`` makes rectangular Micro QR (rMQR), which segno lacks.
liveqr.content builds the payloads phones act on, checked field by field:

    >>> liveqr.make(liveqr.content.wifi(ssid="Home", password="correct horse"))
"""

import base64
import codecs
import io
import os
import secrets
import sys
from typing import IO, Any, Iterator, List, Optional, Sequence, Tuple, Union
from urllib.parse import quote

from . import _liveqr, content
from .content import Payload
from ._errors import ContentError, DataOverflowError, QRCodeError, invalid
from ._liveqr import ErrorCode, TextForm
from ._look import PICTURES, TEXT_PICTURES, ColourValue, border_of, colour, kind_of, whole

__all__ = [
    "make", "make_qr", "make_micro", "make_sequence", "QRCode", "QRCodeSequence",
    "QRCodeError", "DataOverflowError", "ContentError", "ErrorCode", "content", "__version__",
]

__version__: str = _liveqr.__version__

Content = Union[str, bytes, bytearray, int]
Target = Union[str, "os.PathLike[str]", IO[Any]]

_LEVELS = {"L": 0, "M": 1, "Q": 2, "H": 3}
_LEVEL_NAMES = "LMQH"
_MODES = {"numeric": 1, "alphanumeric": 2, "byte": 3, "kanji": 4}
_MODE_NAMES = (None, "numeric", "alphanumeric", "byte", "kanji")

# rMQR versions 1 to 32 by (height, width): "R7x43" is version 1.
_RMQR_SIZES = tuple((h, w) for h, widths in (
    (7, (43, 59, 77, 99, 139)), (9, (43, 59, 77, 99, 139)), (11, (27, 43, 59, 77, 99, 139)),
    (13, (27, 43, 59, 77, 99, 139)), (15, (43, 59, 77, 99, 139)), (17, (43, 59, 77, 99, 139)))
    for w in widths)
_RMQR_NAMES = {f"R{h}X{w}": number for number, (h, w) in enumerate(_RMQR_SIZES, 1)}

# ECI designators of the encodings segno's eci=True names, by Python's codec name.
_ECI = {
    "latin-1": 3, "iso8859-2": 4, "iso8859-3": 5, "iso8859-4": 6, "iso8859-5": 7,
    "iso8859-6": 8, "iso8859-7": 9, "iso8859-8": 10, "iso8859-9": 11, "iso8859-10": 12,
    "iso8859-11": 13, "iso8859-13": 15, "iso8859-14": 16, "iso8859-15": 17, "iso8859-16": 18,
    "shift_jis": 20, "cp1250": 21, "cp1251": 22, "cp1252": 23, "cp1256": 24, "utf-16-be": 25,
    "utf-8": 26, "ascii": 27, "big5": 28, "gb2312": 29, "euc_kr": 30,
}


def _level(error: Optional[str], version: int, micro: int) -> int:
    if error is None:
        # M, the library's level, except for M1, which has only error detection.
        return 0 if micro > 0 and version == 1 else 1
    if isinstance(error, str) and error.upper() in _LEVELS:
        return _LEVELS[error.upper()]
    if error == "-":
        return 0
    raise invalid('error must be "L", "M", "Q" or "H"', error)


def _rmqr_version(version: Union[None, int, str], micro: Optional[bool]) -> int:
    """The rMQR version number of "R7x43" to "R17x139", or 0 for None."""
    if micro:
        raise invalid("rmqr=True goes with micro=None or False", micro)
    if version is None:
        return 0
    number = _RMQR_NAMES.get(version.strip().upper()) if isinstance(version, str) else None
    if number is None:
        raise invalid('an rMQR version is its size, "R7x43" to "R17x139"', version)
    return number


def _version(version: Union[None, int, str], micro: Optional[bool]) -> Tuple[int, int]:
    """(version number or 0, micro: 1 Micro QR, 0 QR Code, -1 either)."""
    want = -1 if micro is None else int(bool(micro))
    if version is None:
        return 0, want
    if isinstance(version, str):
        text = version.strip().upper()
        if text in _RMQR_NAMES:
            raise invalid("an rMQR version needs rmqr=True", version)
        if text[:1] == "M" and text[1:] in ("1", "2", "3", "4"):
            if want == 0:
                raise invalid("a Micro QR version needs micro=None or True", version)
            return int(text[1:]), 1
        if not text.isdigit():
            raise invalid('version must be 1 to 40 or "M1" to "M4"', version)
        version = int(text)
    if isinstance(version, bool) or not isinstance(version, int):
        raise invalid('version must be 1 to 40 or "M1" to "M4"', version)
    if want == 1:
        if not 1 <= version <= 4:
            raise invalid("a Micro QR version must be 1 to 4 (M1 to M4)", version)
        return version, 1
    if not 1 <= version <= 40:
        raise invalid("version must be 1 to 40", version)
    return version, 0


def _mode(mode: Optional[str]) -> int:
    if mode is None:
        return 0
    found = _MODES.get(mode.lower()) if isinstance(mode, str) else None
    if found is None:
        raise invalid('mode must be "numeric", "alphanumeric", "byte" or "kanji"', mode)
    return found


def _mask(mask: Optional[int]) -> int:
    if mask is None:
        return -1
    if isinstance(mask, bool) or not isinstance(mask, int):
        raise invalid("mask must be 0 to 7, or 0 to 3 for Micro QR", mask)
    return mask


def _data(content: Content, encoding: Optional[str], eci: bool,
          mode: int) -> Tuple[bytes, bool, int, bool]:
    """(bytes, read as UTF-8, ECI designator or -1, automatic ECI): text in
    ISO 8859-1 as its bytes and without ECI, as segno writes it; other text
    as UTF-8 (Kanji mode for what Shift JIS holds), with eci=True under the
    ECI it needs; text for Kanji mode in Shift JIS, which the encoder reads
    a fixed Kanji mode in; bytes as they are."""
    if isinstance(content, (bytes, bytearray, memoryview)):
        if encoding is not None:
            raise invalid("encoding is for text; bytes are encoded as they are")
        return bytes(content), False, -1, False
    if not isinstance(content, str):
        content = str(content)
    if encoding is None and mode == _MODES["kanji"]:
        encoding = "shift_jis"
    if encoding is None and isinstance(content, Payload):
        encoding = content.encoding
    if encoding is not None:
        try:
            name = codecs.lookup(encoding).name
            data = content.encode(encoding)
        except LookupError:
            raise invalid("encoding names no codec Python knows", encoding) from None
        except UnicodeEncodeError as error:
            raise invalid(f"the text does not fit {encoding}: {error.reason}") from None
        if not eci:
            return data, False, -1, False
        if name not in _ECI:
            raise invalid("eci=True needs an encoding with an ECI designator", encoding)
        return data, False, _ECI[name], False
    try:
        return content.encode("latin-1"), False, -1, False
    except UnicodeEncodeError:
        return content.encode("utf-8"), True, -1, eci


class QRCode:
    """A QR Code, Micro QR or rMQR symbol: its settings, its modules and its pictures.

    Made by make(), make_qr(), make_micro() or make_sequence(); it does not
    change. Two symbols are equal when their modules and settings are.
    """

    __slots__ = ("_symbol", "_matrix")

    def __init__(self, symbol: "_liveqr.Symbol") -> None:
        self._symbol = symbol
        self._matrix: Optional[Tuple[bytearray, ...]] = None

    # Settings

    @property
    def version(self) -> Union[int, str]:
        """1 to 40 for QR Code, "M1" to "M4" for Micro QR, "R7x43" to
        "R17x139" (height x width) for rMQR."""
        s = self._symbol
        if s.rmqr:
            return f"R{s.height}x{s.width}"
        return f"M{s.version}" if s.micro else s.version

    @property
    def error(self) -> Optional[str]:
        """"L", "M", "Q" or "H"; None for M1, which has only error detection."""
        s = self._symbol
        if s.micro and s.version == 1:
            return None
        return _LEVEL_NAMES[s.level]

    @property
    def mode(self) -> Optional[str]:
        """"numeric", "alphanumeric", "byte" or "kanji"; None when the symbol
        mixes modes (optimal segmentation)."""
        return _MODE_NAMES[self._symbol.mode]

    @property
    def mask(self) -> int:
        """The mask pattern: 0 to 7, 0 to 3 for Micro QR, 4 for rMQR (its one mask)."""
        return self._symbol.mask

    @property
    def is_micro(self) -> bool:
        return self._symbol.micro

    @property
    def is_rmqr(self) -> bool:
        """True for rectangular Micro QR (rMQR)."""
        return self._symbol.rmqr

    @property
    def designator(self) -> str:
        """Version and level: "3-M", "M4-L", "R7x43-H", or "M1"."""
        s = self._symbol
        if s.rmqr:
            return f"{self.version}-{_LEVEL_NAMES[s.level]}"
        if s.micro:
            return "M1" if s.version == 1 else f"M{s.version}-{_LEVEL_NAMES[s.level]}"
        return f"{s.version}-{_LEVEL_NAMES[s.level]}"

    @property
    def default_border_size(self) -> int:
        """The quiet zone the symbol needs: 4 modules, 2 for Micro QR and rMQR."""
        return 2 if self._symbol.micro or self._symbol.rmqr else 4

    # Modules

    @property
    def matrix(self) -> Tuple[bytearray, ...]:
        """The modules without quiet zone, a bytearray per row: 1 dark, 0 light."""
        if self._matrix is None:
            width = self._symbol.width
            modules = self._symbol.modules()
            self._matrix = tuple(bytearray(modules[i:i + width])
                                 for i in range(0, len(modules), width))
        return self._matrix

    def matrix_iter(self, scale: int = 1, border: Optional[int] = None,
                    verbose: bool = False) -> Iterator[List[int]]:
        """The rows with the quiet zone (border modules, None: the symbol's),
        each module scale times: 1 dark, 0 light."""
        if verbose:
            raise invalid("verbose module kinds are not available; verbose must be False")
        scale = whole(scale, "scale")
        border = self.default_border_size if border is None else whole(border, "border")
        blank = [0] * ((self._symbol.width + 2 * border) * scale)
        edge = [0] * (border * scale)
        for _ in range(border * scale):
            yield list(blank)
        for row in self.matrix:
            line = edge + [bit for bit in row for _ in range(scale)] + edge
            for _ in range(scale):
                yield list(line)
        for _ in range(border * scale):
            yield list(blank)

    def symbol_size(self, scale: Union[int, float] = 1,
                    border: Optional[int] = None) -> Tuple[Union[int, float], Union[int, float]]:
        """(width, height) of the picture with the quiet zone, in pixels."""
        border = self.default_border_size if border is None else whole(border, "border")
        return ((self._symbol.width + 2 * border) * scale,
                (self._symbol.height + 2 * border) * scale)

    # Pictures

    def _render(self, kind: str, scale: Union[int, float], border: Optional[int],
                dark: ColourValue, light: ColourValue, dpi: Optional[int]) -> bytes:
        return _liveqr.render(self._symbol, PICTURES[kind], whole(scale, "scale"),
                              border_of(border), colour(dark, "dark"), colour(light, "light"),
                              72 if dpi is None else whole(dpi, "dpi"))

    def _text(self, kind: str, border: Optional[int]) -> str:
        if kind == "ans":
            return _liveqr.render_text(self._symbol, TextForm.Ansi, border_of(border))
        return "".join("".join(map(str, row)) + "\n" for row in self.matrix_iter(1, border))

    def save(self, out: Target, kind: Optional[str] = None, scale: Union[int, float] = 1,
             border: Optional[int] = None, dark: ColourValue = "#000", light: ColourValue = "#fff",
             dpi: Optional[int] = None) -> None:
        """Writes the symbol as a picture file.

        out is a file name (the type from its extension unless kind says it)
        or a writable file object (kind needed unless it has a name). kind:
        "png", "bmp", "jpeg" ("jpg"), "svg", "eps", "pdf", "emf", "wmf", or
        the text kinds "txt" (rows of 1 and 0) and "ans" (ANSI escapes).
        scale: pixels a module (vector files: the same size in points), 1 to
        32767; border: quiet-zone modules, None the symbol's own; dark and
        light: colours ("#rrggbb", "#rrggbbaa", a name, a tuple, None for
        transparent); dpi: the resolution recorded, 72 unless given.

        A file name is replaced only once every byte is written.
        """
        path = os.fspath(out) if isinstance(out, (str, os.PathLike)) else None
        name = path if path is not None else getattr(out, "name", None)
        kind = kind_of(kind, name if isinstance(name, str) else None)
        if kind in PICTURES and path is not None and _same_kind(path, kind):
            _liveqr.write_picture(self._symbol, path, whole(scale, "scale"), border_of(border),
                                  colour(dark, "dark"), colour(light, "light"),
                                  72 if dpi is None else whole(dpi, "dpi"))
            return
        if kind in PICTURES:
            data: Union[bytes, str] = self._render(kind, scale, border, dark, light, dpi)
        else:
            data = self._text(kind, border)
        text_kind = kind not in PICTURES or PICTURES[kind] in TEXT_PICTURES
        if path is not None:
            _replace(path, data.encode("utf-8") if isinstance(data, str) else data)
        elif isinstance(out, io.TextIOBase):
            if not text_kind:
                raise invalid(f"a {kind} file is binary: give a file object opened with \"wb\"")
            out.write(data.decode("utf-8") if isinstance(data, bytes) else data)
        else:
            out.write(data.encode("utf-8") if isinstance(data, str) else data)

    def svg_data_uri(self, scale: Union[int, float] = 1, border: Optional[int] = None,
                     dark: ColourValue = "#000", light: ColourValue = "#fff") -> str:
        """The SVG picture as a data: URI, for an <img src>."""
        svg = self._render("svg", scale, border, dark, light, None)
        return "data:image/svg+xml;charset=utf-8," + quote(svg, safe="")

    def png_data_uri(self, scale: Union[int, float] = 1, border: Optional[int] = None,
                     dark: ColourValue = "#000", light: ColourValue = "#fff",
                     dpi: Optional[int] = None) -> str:
        """The PNG picture as a base64 data: URI."""
        png = self._render("png", scale, border, dark, light, dpi)
        return "data:image/png;base64," + base64.b64encode(png).decode("ascii")

    def terminal(self, out: Union[None, str, IO[str]] = None, border: Optional[int] = None,
                 compact: bool = False) -> None:
        """Prints the symbol: ANSI colours, or with compact=True block
        characters two rows a line (for a dark terminal). out: a text file
        object or a file name, None for standard output."""
        form = TextForm.Utf8 if compact else TextForm.Ansi
        text = _liveqr.render_text(self._symbol, form, border_of(border))
        if isinstance(out, (str, os.PathLike)):
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
        else:
            (sys.stdout if out is None else out).write(text)

    # Notebooks and other libraries

    def _repr_svg_(self) -> str:
        return self._render("svg", 4, None, "#000", "#fff", None).decode("utf-8")

    def _repr_png_(self) -> bytes:
        return self._render("png", 4, None, "#000", "#fff", None)

    def to_pil(self, scale: int = 1, border: Optional[int] = None, dark: ColourValue = "#000",
               light: ColourValue = "#fff") -> Any:
        """A Pillow image of the picture (needs Pillow: python3-pil)."""
        try:
            from PIL import Image
        except ImportError as error:
            raise ImportError("to_pil needs Pillow (pip install pillow, or python3-pil)") from error
        image = Image.open(io.BytesIO(self._render("png", scale, border, dark, light, None)))
        image.load()
        return image

    def to_numpy(self, scale: int = 1, border: Optional[int] = None) -> Any:
        """The modules with the quiet zone as a numpy uint8 array: 1 dark, 0
        light, each module scale x scale (needs numpy: python3-numpy)."""
        try:
            import numpy
        except ImportError as error:
            raise ImportError("to_numpy needs numpy (pip install numpy, or python3-numpy)") from error
        scale = whole(scale, "scale")
        border = self.default_border_size if border is None else whole(border, "border")
        modules = numpy.frombuffer(self._symbol.modules(), dtype=numpy.uint8).reshape(
            self._symbol.height, self._symbol.width)
        modules = numpy.pad(modules, border)
        return numpy.kron(modules, numpy.ones((scale, scale), dtype=numpy.uint8)) if scale > 1 \
            else modules

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, QRCode):
            return NotImplemented
        a, b = self._symbol, other._symbol
        return (a.micro, a.rmqr, a.version, a.level, a.mask, a.modules()) == \
               (b.micro, b.rmqr, b.version, b.level, b.mask, b.modules())

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        return f"<liveqr.QRCode {self.designator} mask {self.mask}>"


class QRCodeSequence(tuple):
    """The symbols of a structured-append sequence, in order (a tuple of QRCode)."""

    def terminal(self, out: Union[None, str, IO[str]] = None, border: Optional[int] = None,
                 compact: bool = False) -> None:
        """Prints each symbol, one after the other."""
        for qr in self:
            qr.terminal(out, border, compact)

    def save(self, out: Union[str, "os.PathLike[str]"], kind: Optional[str] = None,
             **options: Any) -> None:
        """Saves each symbol; with more than one, "name.png" becomes
        "name-01-03.png", "name-02-03.png", ... (segno's names)."""
        if len(self) == 1:
            self[0].save(out, kind, **options)
            return
        stem, extension = os.path.splitext(os.fspath(out))
        for number, qr in enumerate(self, 1):
            qr.save(f"{stem}-{number:02d}-{len(self):02d}{extension}", kind, **options)


def make(content: Content, error: Optional[str] = None, version: Union[None, int, str] = None,
         mode: Optional[str] = None, mask: Optional[int] = None, encoding: Optional[str] = None,
         eci: bool = False, micro: Optional[bool] = None, boost_error: bool = False,
         rmqr: bool = False) -> QRCode:
    """A QR Code, Micro QR or rMQR symbol of content (text, bytes or a number).

    error: "L", "M", "Q" or "H" (None: M); version: 1 to 40, "M1" to "M4"
    (None: the smallest that holds the content); mode: "numeric",
    "alphanumeric", "byte" or "kanji" (None: the most compact mix); mask: 0 to
    7, 0 to 3 for Micro QR (None: the best); micro: True for Micro QR, False
    for QR Code, None for Micro QR when the content fits one (as segno);
    eci: write the ECI text beyond ISO 8859-1 needs (or, with encoding, that
    encoding's); encoding: the codec to encode text with in byte mode;
    boost_error: raise the level as far as the version allows; rmqr: True for
    rectangular Micro QR (levels "M" and "H", no mask; version "R7x43" to
    "R17x139", None: the smallest by area), which segno does not make.

    Raises DataOverflowError when the content does not fit, QRCodeError for
    any other request the encoder refuses.
    """
    number, kind = (_rmqr_version(version, micro), 0) if rmqr else _version(version, micro)
    data_mode = _mode(mode)
    data, utf8, designator, automatic = _data(content, encoding, eci, data_mode)
    if not data:
        raise invalid("the content is empty: there is nothing to encode")
    level, pattern = _level(error, number, kind), _mask(mask)
    if kind < 0 and (level == 3 or pattern > 3):
        kind = 0  # Micro QR has no level H and masks 0 to 3 only
    return QRCode(_liveqr.encode(data, utf8, level, kind, number, pattern, data_mode, designator,
                                 automatic, bool(boost_error), bool(rmqr)))


def make_qr(content: Content, error: Optional[str] = None, version: Union[None, int] = None,
            mode: Optional[str] = None, mask: Optional[int] = None, encoding: Optional[str] = None,
            eci: bool = False, boost_error: bool = False) -> QRCode:
    """make() for a QR Code symbol (never Micro QR)."""
    return make(content, error, version, mode, mask, encoding, eci, False, boost_error)


def make_micro(content: Content, error: Optional[str] = None,
               version: Union[None, int, str] = None, mode: Optional[str] = None,
               mask: Optional[int] = None, encoding: Optional[str] = None,
               boost_error: bool = False) -> QRCode:
    """make() for a Micro QR symbol, M1 to M4."""
    return make(content, error, version, mode, mask, encoding, False, True, boost_error)


def make_sequence(content: Content, error: Optional[str] = None,
                  version: Union[None, int] = None, mode: Optional[str] = None,
                  mask: Optional[int] = None, encoding: Optional[str] = None,
                  boost_error: bool = False, symbol_count: Optional[int] = None,
                  eci: bool = False) -> QRCodeSequence:
    """Content too long for one symbol as a structured-append sequence of up
    to 16 QR Code symbols, which readers join again.

    With version (1 to 40), the fewest symbols of that version; with
    symbol_count (1 to 16) instead, the smallest version that needs at most
    that many (it may need fewer). boost_error: the highest level at which
    the sequence keeps its version and number of symbols. Raises
    DataOverflowError when 16 symbols do not hold the content.
    """
    if (version is None) == (symbol_count is None):
        raise invalid("make_sequence needs version or symbol_count, one of them")
    data_mode = _mode(mode)
    data, utf8, designator, automatic = _data(content, encoding, eci, data_mode)
    if not data:
        raise invalid("the content is empty: there is nothing to encode")
    request = (utf8, _level(error, 0, 0))
    rest = (_mask(mask), data_mode, designator, automatic)
    if version is not None:
        number, _ = _version(version, False)
        symbols = _liveqr.encode_sequence(data, *request, number, *rest)
    else:
        count = whole(symbol_count, "symbol_count")  # type: ignore[arg-type]
        if not 1 <= count <= 16:
            raise invalid("symbol_count must be 1 to 16", symbol_count)
        symbols = _fewest_versions(data, request, rest, count)
    if boost_error:
        symbols = _boosted_sequence(data, symbols, request, rest)
    return QRCodeSequence(QRCode(s) for s in symbols)


def _boosted_sequence(data: bytes, symbols: Sequence["_liveqr.Symbol"],
                      request: Tuple[bool, int], rest: Tuple[int, int, int, bool]
                      ) -> Sequence["_liveqr.Symbol"]:
    version = symbols[0].version
    for level in range(3, request[1], -1):
        try:
            boosted = _liveqr.encode_sequence(data, request[0], level, version, *rest)
        except DataOverflowError:
            continue
        if len(boosted) == len(symbols):
            return boosted
    return symbols


def _fewest_versions(data: bytes, request: Tuple[bool, int], rest: Tuple[int, int, int, bool],
                     count: int) -> Sequence["_liveqr.Symbol"]:
    """The sequence of the smallest version that needs at most count symbols:
    a larger version never needs more, so the versions are halved."""
    low, high, best = 1, 40, None
    while low <= high:
        middle = (low + high) // 2
        try:
            symbols = _liveqr.encode_sequence(data, *request, middle, *rest)
        except DataOverflowError:
            symbols = None
        if symbols is not None and len(symbols) <= count:
            best, high = symbols, middle - 1
        else:
            low = middle + 1
    if best is None:
        raise DataOverflowError(f"{count} symbols of version 40 do not hold the content",
                                ErrorCode.TooManySymbols)
    return best


def _replace(path: str, data: bytes) -> None:
    """Writes the file beside its final name and renames it over the old one,
    as the library writes its pictures: a failed write leaves the old file,
    a replaced file keeps its permissions, a new one gets 0666 less the umask."""
    folder, name = os.path.split(os.path.abspath(path))
    temporary = os.path.join(folder, f".{name}.{secrets.token_hex(6)}.tmp")
    handle = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666)
    try:
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        if os.path.exists(path):
            os.chmod(temporary, os.stat(path).st_mode & 0o7777)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def _same_kind(path: str, kind: str) -> bool:
    try:
        return _liveqr.format_of_file(path) == PICTURES[kind]
    except QRCodeError:
        return False
