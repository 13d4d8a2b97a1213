"""The exceptions of liveqr: the library's errors, with its messages and codes."""

from typing import Optional

from ._liveqr import ErrorCode

# The causes that mean "the data does not fit", segno's DataOverflowError.
_OVERFLOW = frozenset((ErrorCode.OutOfCapacity, ErrorCode.NoVersionFits, ErrorCode.TooManySymbols))


class QRCodeError(ValueError):
    """A request that cannot be encoded or drawn.

    str(error) is the message the liveqr command shows for it; ``code`` is
    the cause (a liveqr.ErrorCode) for programs to decide by; ``index``,
    ``character``, ``par1``, ``par2`` and ``value`` are the details the cause
    names (a 1-based position in the encoded bytes, the byte there, limits,
    a GS1 value).
    """

    def __init__(self, message: str, code: ErrorCode = ErrorCode.InvalidOption, index: int = 0,
                 character: bytes = b"", par1: int = 0, par2: int = 0, value: bytes = b"") -> None:
        super().__init__(message)
        self.code = code
        self.index = index
        self.character = character
        self.par1 = par1
        self.par2 = par2
        self.value = value


class DataOverflowError(QRCodeError):
    """The data does not fit the symbol asked for (a fixed version or level
    too small, no version large enough, more than 16 symbols)."""


class ContentError(QRCodeError):
    """A field a liveqr.content builder refused (code ErrorCode.InvalidContent).

    str(error) is "<kind> <field>: <why>" with the numbers ("SEPA Iban: the
    check digits 34 do not hold (mod 97 gives 12, not 1)"). ``field`` names
    the field as the C++ library and the liveqr command's messages do: the
    member of include/liveqr/content.h ("Iban", "Ssid", "TimeZone"), a list
    item counted from 1 ("Phones[2].Number", "Attributes[1]"), "(17)" for a
    GS1 element's value; ``value`` is the refused value as text, ``index``
    the 1-based position of the refused character (else 0), ``par1`` and
    ``par2`` the limits of a broken length or range.
    """

    def __init__(self, message: str, field: str, value: str = "", index: int = 0, par1: int = 0,
                 par2: int = 0) -> None:
        super().__init__(message, ErrorCode.InvalidContent, index, b"", par1, par2)
        self.field = field
        self.value = value  # type: ignore[assignment]


def from_library(message: bytes, code: int, index: int, character: bytes, par1: int, par2: int,
                 value: bytes, field: Optional[str] = None) -> QRCodeError:
    """The exception for liveqr::Error (and, with its field, for
    liveqr::ContentError); the extension raises what this returns. A message
    quotes the offending byte of the text, which need not be UTF-8 on its
    own: such a byte shows as an escape."""
    text = message.decode("utf-8", "backslashreplace")
    if field is not None:
        return ContentError(text, field, value.decode("utf-8", "backslashreplace"), index, par1,
                            par2)
    cause = ErrorCode(code)
    kind = DataOverflowError if cause in _OVERFLOW else QRCodeError
    return kind(text, cause, index, character.rstrip(b"\0"), par1, par2, value)


def invalid(message: str, value: Optional[object] = None) -> QRCodeError:
    """A Python-side option the library never sees, such as an unknown mode name."""
    if value is not None:
        message = f"{message}, not {value!r}"
    return QRCodeError(message, ErrorCode.InvalidOption)
