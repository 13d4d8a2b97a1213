"""How the package reads segno's spellings of pictures: colours, scales, borders, kinds."""

import re
from typing import Optional, Tuple, Union

from ._errors import invalid
from ._liveqr import ImageFormat

Rgba = Tuple[int, int, int, int]
ColourValue = Union[None, str, Tuple[int, int, int], Tuple[int, int, int, Union[int, float]]]

# CSS's basic colour names; anything else is written as hex or a tuple.
_NAMES = {
    "black": "000000", "silver": "c0c0c0", "gray": "808080", "grey": "808080", "white": "ffffff",
    "maroon": "800000", "red": "ff0000", "purple": "800080", "fuchsia": "ff00ff",
    "magenta": "ff00ff", "green": "008000", "lime": "00ff00", "olive": "808000",
    "yellow": "ffff00", "navy": "000080", "blue": "0000ff", "teal": "008080", "aqua": "00ffff",
    "cyan": "00ffff", "orange": "ffa500", "darkblue": "00008b", "darkgreen": "006400",
    "darkred": "8b0000",
}
_HEX = re.compile(r"#?([0-9a-fA-F]{3,4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})")
_CACHE = {}

# The file types and their names: the library's picture files, and two text
# files segno writes too (rows of 1 and 0, and ANSI escapes).
PICTURES = {
    "png": ImageFormat.PNG, "bmp": ImageFormat.BMP, "jpg": ImageFormat.JPEG,
    "jpeg": ImageFormat.JPEG, "svg": ImageFormat.SVG, "eps": ImageFormat.EPS,
    "pdf": ImageFormat.PDF, "emf": ImageFormat.EMF, "wmf": ImageFormat.WMF,
}
TEXTS = ("txt", "ans")
TEXT_PICTURES = frozenset((ImageFormat.SVG, ImageFormat.EPS))


def colour(given: ColourValue, what: str) -> Rgba:
    """(r, g, b, a) of None (transparent), "#rgb", "#rgba", "#rrggbb",
    "#rrggbbaa", a basic CSS name, "transparent", or a tuple (alpha 0 to 255,
    or a float 0.0 to 1.0)."""
    try:
        return _CACHE[given]
    except (KeyError, TypeError):
        pass
    found = _colour(given, what)
    if isinstance(given, (str, tuple)) or given is None:
        _CACHE[given] = found
    return found


def _colour(given: ColourValue, what: str) -> Rgba:
    if given is None:
        return (255, 255, 255, 0)
    if isinstance(given, str):
        name = given.strip().lower()
        if name == "transparent":
            return (255, 255, 255, 0)
        digits = _NAMES.get(name)
        if digits is None:
            m = _HEX.fullmatch(name)
            if not m:
                raise invalid(f"{what} must be a colour (\"#rrggbb\", a name or a tuple)", given)
            digits = m.group(1)
            if len(digits) <= 4:
                digits = "".join(c * 2 for c in digits)
        if len(digits) == 6:
            digits += "ff"
        return tuple(int(digits[i:i + 2], 16) for i in range(0, 8, 2))  # type: ignore[return-value]
    if isinstance(given, (tuple, list)) and len(given) in (3, 4):
        parts = list(given)
        if len(parts) == 3:
            parts.append(255)
        elif isinstance(parts[3], float):
            parts[3] = round(parts[3] * 255)
        if all(isinstance(p, int) and 0 <= p <= 255 for p in parts):
            return tuple(parts)  # type: ignore[return-value]
    raise invalid(f"{what} must be a colour (\"#rrggbb\", a name or a tuple of 0 to 255)", given)


def whole(value: Union[int, float], what: str) -> int:
    """A count the library takes whole: 2 and 2.0, not 2.5."""
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value != int(value):
        raise invalid(f"{what} must be a whole number", value)
    return int(value)


def border_of(border: Optional[int]) -> int:
    return -1 if border is None else whole(border, "border")


def kind_of(kind: Optional[str], name: Optional[str]) -> str:
    """The file type of kind, or of the file name's extension."""
    if kind is None:
        if not name or "." not in name:
            raise invalid("the file type is unknown: give kind= or a file name with an extension",
                          name)
        kind = name.rsplit(".", 1)[1]
    kind = kind.lower().lstrip(".")
    if kind not in PICTURES and kind not in TEXTS:
        raise invalid("kind must be one of " + ", ".join(list(PICTURES) + list(TEXTS)), kind)
    return kind
