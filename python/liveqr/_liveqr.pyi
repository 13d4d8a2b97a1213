"""The extension module: the public C++ library. Use the liveqr package."""

import enum
from typing import List, Tuple

__version__: str

Rgba = Tuple[int, int, int, int]

class ErrorCode(enum.IntEnum):
    """Why a request cannot be encoded: the library's causes."""
    CharOutOfSet: int
    OutOfCapacity: int
    NoVersionFits: int
    NoGenerator: int
    Gs1Syntax: int
    Gs1AiNotInteger: int
    Gs1AiUnknown: int
    Gs1ValueLength: int
    Gs1ValueNotInteger: int
    AppendNeedsVersion: int
    TooManySymbols: int
    InvalidOption: int
    NoStructuredAppend: int

class ImageFormat(enum.IntEnum):
    PNG: int
    BMP: int
    JPEG: int
    SVG: int
    EPS: int
    PDF: int
    EMF: int
    WMF: int

class TextForm(enum.IntEnum):
    Rows: int
    Ascii: int
    AsciiInverted: int
    Ansi: int
    Ansi256: int
    Utf8: int
    Utf8Inverted: int

class Symbol:
    """A finished symbol without its quiet zone."""
    @property
    def side(self) -> int: ...
    @property
    def width(self) -> int: ...
    @property
    def height(self) -> int: ...
    @property
    def micro(self) -> bool: ...
    @property
    def rmqr(self) -> bool: ...
    @property
    def version(self) -> int: ...
    @property
    def level(self) -> int: ...
    @property
    def mode(self) -> int: ...
    @property
    def mask(self) -> int: ...
    def modules(self) -> bytes: ...
    def is_dark(self, x: int, y: int) -> bool: ...

def encode(data: bytes, utf8: bool, level: int, micro: int, version: int, mask: int, mode: int,
           eci: int, automatic_eci: bool, boost: bool, rmqr: bool = ...) -> Symbol: ...
def encode_sequence(data: bytes, utf8: bool, level: int, version: int, mask: int, mode: int,
                    eci: int, automatic_eci: bool) -> List[Symbol]: ...
def sequence_parity(data: bytes) -> int: ...
def render(symbol: Symbol, format: ImageFormat, scale: int, border: int, dark: Rgba,
           light: Rgba, dpi: int) -> bytes: ...
def write_picture(symbol: Symbol, path: str, scale: int, border: int, dark: Rgba, light: Rgba,
                  dpi: int) -> None: ...
def format_of_file(name: str) -> ImageFormat: ...
def picture_side(symbol: Symbol, scale: int, border: int) -> int: ...
def render_text(symbol: Symbol, form: TextForm, margin: int) -> str: ...
