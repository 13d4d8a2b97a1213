"""The texts phones act on, built and checked: Wi-Fi logins, contacts,
places, mail, calls and text messages, calendar events, SEPA payments and
GS1 Digital Link URIs.

    >>> import liveqr
    >>> from liveqr import content
    >>> content.wifi(ssid="Home", password="correct horse battery staple")
    'WIFI:T:WPA;S:Home;P:correct horse battery staple;;'
    >>> qr = liveqr.make(content.tel("+44 20 7946 0000"), micro=False)

Each builder returns the payload as text (a Payload: a str that
liveqr.make writes as UTF-8, as phones read it, without being told), and raises
ContentError (a QRCodeError) naming the first field it refuses; nothing is
dropped, cut or changed to make a value fit. The rules are the C++
library's (include/liveqr/content.h), the ones the liveqr command's kinds
enforce. Every argument is a keyword; texts are str, dates and times
datetime objects (or the library's text forms), amounts Decimal or str.
"""

import datetime
import functools
import numbers
from decimal import Decimal
from typing import (Any, Callable, Iterable, List, Mapping, NamedTuple, Optional, Sequence,
                    Tuple, TypeVar, Union)

from . import _liveqr
from ._errors import ContentError

__all__ = [
    "wifi", "mecard", "vcard", "geo", "mailto", "tel", "sms", "event", "sepa",
    "gs1_digital_link", "checked_iban", "check_gs1_element", "parse_gs1_elements",
    "Phone", "Address", "GeoPoint", "Gs1Element", "Payload", "ContentError",
]


class Payload(str):
    """A builder's payload: a str in every way, which liveqr.make writes as
    UTF-8 when no encoding is given (a plain str that ISO 8859-1 holds goes
    in ISO 8859-1, as segno writes it). Wi-Fi names, contacts and payments
    are UTF-8 to the phones that read them: "Café" in ISO 8859-1 would name
    another network."""
    __slots__ = ()
    encoding = "utf-8"


_Builder = TypeVar("_Builder", bound=Callable[..., Any])


def _payload(builder: _Builder) -> _Builder:
    @functools.wraps(builder)
    def build(*args: Any, **kwargs: Any) -> Payload:
        return Payload(builder(*args, **kwargs))
    return build  # type: ignore[return-value]


class Phone(NamedTuple):
    """A telephone number and its vCard types ("cell", "work", ...)."""
    number: str
    types: Sequence[str] = ()


class Address(NamedTuple):
    """A postal address; types "home" or "work" (and "pref" in vCard 3.0)."""
    street: str = ""
    locality: str = ""
    region: str = ""
    postal_code: str = ""
    country: str = ""
    po_box: str = ""
    extended: str = ""
    types: Sequence[str] = ()


class GeoPoint(NamedTuple):
    """A point on the earth (WGS 84), in degrees; altitude and uncertainty in metres."""
    latitude: float
    longitude: float
    altitude: Optional[float] = None
    uncertainty: Optional[float] = None


class Gs1Element(NamedTuple):
    """One GS1 element string: an application identifier and its value."""
    ai: str
    value: str


Texts = Union[str, Iterable[str]]
Point = Union[GeoPoint, Tuple[float, float], Tuple[float, float, float]]
When = Union[datetime.date, datetime.datetime, str]


def _text(value: object, name: str) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value


def _texts(values: Optional[Texts], name: str) -> List[str]:
    """A list of str; one str is a list of one."""
    if values is None:
        return []
    if isinstance(values, str):
        return [values]
    return [_text(v, f"each of {name}") for v in values]


def _number(value: object, name: str) -> float:
    if isinstance(value, bool) or not isinstance(value, (numbers.Real, Decimal)):
        raise TypeError(f"{name} must be a number, not {type(value).__name__}")
    return float(value)


def _point(value: Point, name: str) -> Tuple[float, float, Optional[float], Optional[float]]:
    p = GeoPoint(*value)
    return (_number(p.latitude, f"{name} latitude"), _number(p.longitude, f"{name} longitude"),
            None if p.altitude is None else _number(p.altitude, f"{name} altitude"),
            None if p.uncertainty is None else _number(p.uncertainty, f"{name} uncertainty"))


def _date_text(day: datetime.date) -> str:
    return f"{day.year:04d}-{day.month:02d}-{day.day:02d}"


def _time_text(when: datetime.datetime) -> str:
    # To the second, as iCalendar counts; strftime would not pad years before 1000.
    return f"{_date_text(when)}T{when.hour:02d}:{when.minute:02d}:{when.second:02d}"


# ---- Wi-Fi -----------------------------------------------------------------

_SECURITY = {"WPA": 2, "WEP": 1, "NONE": 0, "NOPASS": 0}


@_payload
def wifi(ssid: str, password: str = "", security: Optional[str] = "WPA",
         hidden: bool = False) -> Payload:
    """The network login phone cameras offer to join: "WIFI:T:WPA;S:Home;P:...;;".

    security: "WPA" (WPA, WPA2 and WPA3 personal: a passphrase of 8 to 63
    printable ASCII characters or 64 hexadecimal digits), "WEP" (5 or 13
    characters, 10 or 26 hexadecimal digits), or None (also "none" or
    "nopass") for an open network, which has no password. ssid: 1 to 32
    bytes of UTF-8. hidden: the network does not announce itself.
    """
    if security is None:
        code: Optional[int] = 0
    else:
        code = _SECURITY.get(security.upper()) if isinstance(security, str) else None
    if code is None:
        raise ContentError(f"Wi-Fi Security: {security!r} is not WPA, WEP or None (WPA covers "
                           "WPA2 and WPA3)", "Security", str(security))
    return _liveqr.wifi_payload(_text(ssid, "ssid"), _text(password, "password"), code,
                                bool(hidden))


# ---- Contacts --------------------------------------------------------------

def _phone(value: Union[str, Phone, Tuple[str, Sequence[str]]]) -> Tuple[str, List[str]]:
    if isinstance(value, str):
        return value, []
    number, *rest = value
    return _text(number, "a phone's number"), _texts(rest[0] if rest else (), "a phone's types")


def _address(value: Address) -> Tuple[str, str, str, str, str, str, str, List[str]]:
    if not isinstance(value, Address):
        raise TypeError(f"an address must be a liveqr.content.Address, not "
                        f"{type(value).__name__}")
    a = value
    return (a.po_box, a.extended, a.street, a.locality, a.region, a.postal_code, a.country,
            _texts(a.types, "an address's types"))


def _contact(family_name: str, given_name: str, additional_names: str, prefixes: str,
             suffixes: str, formatted_name: str, organization: str, title: str,
             phones: Union[None, str, Iterable[Union[str, Phone, Tuple[str, Sequence[str]]]]],
             emails: Optional[Texts], addresses: Union[None, Address, Iterable[Address]],
             urls: Optional[Texts], note: str, birthday: Union[None, datetime.date, str],
             location: Optional[Point]) -> dict:
    fields = dict(family_name=family_name, given_name=given_name,
                  additional_names=additional_names, prefixes=prefixes, suffixes=suffixes,
                  formatted_name=formatted_name, organization=organization, title=title,
                  note=note)
    for name, value in fields.items():
        _text(value, name)
    if birthday is not None:
        fields["birthday"] = _date_text(birthday) if isinstance(birthday, datetime.date) else \
            _text(birthday, "birthday")
    phone_list = [phones] if isinstance(phones, str) else list(phones or ())
    address_list = [addresses] if isinstance(addresses, Address) else list(addresses or ())
    return dict(fields, phones=[_phone(p) for p in phone_list], emails=_texts(emails, "emails"),
                addresses=[_address(a) for a in address_list], urls=_texts(urls, "urls"),
                location=None if location is None else _point(location, "location"))


@_payload
def mecard(*, family_name: str = "", given_name: str = "", additional_names: str = "",
           prefixes: str = "", suffixes: str = "", formatted_name: str = "",
           organization: str = "", title: str = "",
           phones: Union[None, str, Iterable[Union[str, Phone, Tuple[str, Sequence[str]]]]] = None,
           emails: Optional[Texts] = None, addresses: Union[None, Address, Iterable[Address]] = None,
           urls: Optional[Texts] = None, note: str = "",
           birthday: Union[None, datetime.date, str] = None,
           location: Optional[Point] = None) -> Payload:
    """A MeCard, "MECARD:N:Lovelace,Ada;TEL:...;;", the compact contact most
    cameras read. It carries the name, phones (without types), emails, one
    address, urls, note, birthday and organization, and refuses the fields it
    cannot hold (additional_names, prefixes, suffixes, title, types, a second
    address, location). The keywords are vcard's, so one contact serves both.
    """
    return _liveqr.mecard_payload(_contact(
        family_name, given_name, additional_names, prefixes, suffixes, formatted_name,
        organization, title, phones, emails, addresses, urls, note, birthday, location))


@_payload
def vcard(*, family_name: str = "", given_name: str = "", additional_names: str = "",
          prefixes: str = "", suffixes: str = "", formatted_name: str = "",
          organization: str = "", title: str = "",
          phones: Union[None, str, Iterable[Union[str, Phone, Tuple[str, Sequence[str]]]]] = None,
          emails: Optional[Texts] = None, addresses: Union[None, Address, Iterable[Address]] = None,
          urls: Optional[Texts] = None, note: str = "",
          birthday: Union[None, datetime.date, str] = None, location: Optional[Point] = None,
          version: Union[int, str] = 3) -> Payload:
    """A vCard 3.0 (version=3) or 4.0 (version=4): lines in CRLF folded after
    75 octets, text escaped. At least formatted_name or a part of the name
    (formatted_name defaults to the parts joined by spaces). phones: numbers,
    or Phone(number, types) with types of the version's table ("cell",
    "work", "voice", "fax", ...); organization "Company" or "Company;Unit";
    birthday a date (or "YYYY-MM-DD"); location a GeoPoint or (latitude,
    longitude); note may hold line breaks.
    """
    number = {3: 3, 4: 4, "3": 3, "4": 4, "3.0": 3, "4.0": 4}.get(version)  # type: ignore[call-overload]
    if number is None or isinstance(version, bool):
        raise ContentError(f"vCard Version: {version!r} is not 3 or 4", "Version", str(version))
    return _liveqr.vcard_payload(_contact(
        family_name, given_name, additional_names, prefixes, suffixes, formatted_name,
        organization, title, phones, emails, addresses, urls, note, birthday, location), number)


# ---- URIs ------------------------------------------------------------------

@_payload
def geo(latitude: float, longitude: float, altitude: Optional[float] = None,
        uncertainty: Optional[float] = None) -> Payload:
    """A place, "geo:48.8584,2.2945[,altitude][;u=uncertainty]": degrees
    -90 to 90 and -180 to 180, metres; the fewest digits that read back as
    the same number."""
    return _liveqr.geo_payload(_point((latitude, longitude, altitude, uncertainty), "geo"))


@_payload
def mailto(to: Texts, cc: Optional[Texts] = None, bcc: Optional[Texts] = None,
           subject: str = "", body: str = "") -> Payload:
    """A mail to write, "mailto:ada@example.org?subject=...&body=...": at
    least one address in to (one str or several), every address local@domain;
    subject and body percent-encoded, line breaks of the body as CRLF."""
    return _liveqr.mailto_payload(_texts(to, "to"), _texts(cc, "cc"), _texts(bcc, "bcc"),
                                  _text(subject, "subject"), _text(body, "body"))


@_payload
def tel(number: str) -> Payload:
    """A number to call, "tel:+442079460000": digits with an optional leading
    "+" and the separators " -.()", 3 to 15 digits; the separators left out."""
    return _liveqr.tel_payload(_text(number, "number"))


_SMS_FORMS = {"SMSTO": 0, "URI": 1}


@_payload
def sms(number: str, message: str = "", form: str = "smsto") -> Payload:
    """A text message to send: form "smsto" writes "SMSTO:+4420...:text", which
    ZXing and most cameras read; "uri" writes "sms:+4420...?body=text"."""
    code = _SMS_FORMS.get(form.upper()) if isinstance(form, str) else None
    if code is None:
        raise ContentError(f"SMS Form: {form!r} is not smsto or uri", "Form", str(form))
    return _liveqr.sms_payload(_text(number, "number"), _text(message, "message"), code)


# ---- iCalendar event -------------------------------------------------------

_UTC_NAMES = frozenset(("UTC", "Etc/UTC", "Etc/Zulu", "Zulu", "Etc/Universal", "Universal"))


def _zone_name(when: datetime.datetime) -> Optional[str]:
    """The IANA name of an aware time's zone (zoneinfo's key, pytz's zone)."""
    name = getattr(when.tzinfo, "key", None) or getattr(when.tzinfo, "zone", None)
    return name if isinstance(name, str) and name not in _UTC_NAMES else None


def _event_time(when: Union[None, When], name: str,
                zone: Optional[datetime.tzinfo]) -> Tuple[str, Optional[str]]:
    """The library's text of a start or end, and the zone it names."""
    if when is None:
        return "", None
    if isinstance(when, str):
        return when, None
    if isinstance(when, datetime.datetime):
        if when.tzinfo is None or when.utcoffset() is None:
            return _time_text(when), None
        if zone is not None:
            when = when.astimezone(zone)
        named = _zone_name(when)
        if named is not None:
            return _time_text(when), named
        return _time_text(when.astimezone(datetime.timezone.utc)) + "Z", None
    if isinstance(when, datetime.date):
        return _date_text(when), None
    raise TypeError(f"{name} must be a date, a datetime or a str, not {type(when).__name__}")


@_payload
def event(summary: str, start: When, end: Optional[When] = None,
          time_zone: Optional[str] = None, location: str = "", description: str = "",
          uid: str = "", stamp: Union[None, datetime.datetime, str] = None) -> Payload:
    """A calendar event: one VEVENT in a VCALENDAR, lines in CRLF folded after
    75 octets, text escaped.

    start and end: both dates (whole days, end the day after the last one) or
    both datetimes, to the second. A datetime in a zoneinfo (or pytz) zone is
    written as its local time with the zone's name (TZID), end converted to
    start's zone; one with another offset as UTC ("Z"); a naive one floats
    in the reader's zone, or is local to time_zone (an IANA name) when given.
    The library's texts ("2027-03-14T19:30", "...Z", "2027-05-01") pass as
    they are. uid: empty for a hash of the event, the same every time it is
    made. stamp (DTSTAMP): an aware datetime, None for the current time.
    """
    start_text, start_zone = _event_time(start, "start", None)
    aware = isinstance(start, datetime.datetime) and start.utcoffset() is not None
    end_text, _ = _event_time(end, "end", start.tzinfo if start_zone else None)  # type: ignore[union-attr]
    if isinstance(end, datetime.datetime) and end.utcoffset() is not None and not aware:
        raise ContentError("event End: a time in a zone needs a Start in one too", "End",
                           end_text)
    if time_zone is not None:
        _text(time_zone, "time_zone")
        if start_zone is not None and time_zone != start_zone:
            raise ContentError(f"event TimeZone: {time_zone!r} is not the zone of start "
                               f"({start_zone})", "TimeZone", time_zone)
    zone = time_zone or start_zone or ""
    if isinstance(stamp, datetime.datetime):
        if stamp.tzinfo is None or stamp.utcoffset() is None:
            raise ContentError("event Stamp: a naive datetime is not a UTC time; give one "
                               "with its tzinfo (datetime.now(timezone.utc))", "Stamp",
                               _time_text(stamp))
        stamp = _time_text(stamp.astimezone(datetime.timezone.utc)) + "Z"
    return _liveqr.event_payload(_text(summary, "summary"), start_text, end_text, zone,
                                 _text(location, "location"), _text(description, "description"),
                                 _text(uid, "uid"),
                                 "" if stamp is None else _text(stamp, "stamp"))


# ---- SEPA credit transfer --------------------------------------------------

def _amount(amount: Union[None, Decimal, int, str]) -> str:
    if amount is None:
        return ""
    if isinstance(amount, str):
        return amount
    if isinstance(amount, Decimal):
        return format(amount, "f")
    if isinstance(amount, int) and not isinstance(amount, bool):
        return str(amount)
    raise TypeError(f"amount is money: give a Decimal or a str ('12.50'), not "
                    f"{type(amount).__name__}")


@_payload
def sepa(name: str, iban: str, amount: Union[None, Decimal, int, str] = None, bic: str = "",
         purpose: str = "", reference: str = "", text: str = "", information: str = "",
         version: int = 2) -> Payload:
    """A SEPA credit transfer ("EPC QR code", EPC069-12), to encode at level M
    (liveqr.make's default).

    name: the beneficiary, 1 to 70 characters; iban: of a SEPA country, its
    length and mod-97 check digits (spaces allowed); amount: euros, 0.01 to
    999999999.99 with at most two decimals, as a Decimal, an int or a str
    (a float is refused: money is not a binary fraction); bic: 8 or 11
    characters, required in version 1; purpose: 4 capital letters;
    reference (an "RF" creditor reference is checked) up to 35 characters or
    text up to 140, not both; information up to 70; the whole at most 331
    bytes.
    """
    if isinstance(version, bool) or not isinstance(version, int):
        raise TypeError(f"version must be 1 or 2, not {version!r}")
    return _liveqr.sepa_payload(version, _text(bic, "bic"), _text(name, "name"),
                                _text(iban, "iban"), _amount(amount), _text(purpose, "purpose"),
                                _text(reference, "reference"), _text(text, "text"),
                                _text(information, "information"))


def checked_iban(iban: str) -> str:
    """The IBAN without its spaces, checked as sepa checks it."""
    return _liveqr.checked_iban(_text(iban, "iban"))


# ---- GS1 -------------------------------------------------------------------

def check_gs1_element(ai: str, value: str) -> None:
    """Checks one element against the application identifier table: the
    value's length, characters (digits, GS1 set 82 or set 39), check digit,
    dates YYMMDD and times of day. Raises ContentError, field "(17)" for the
    value of (17), "Ai" for an identifier the table lacks."""
    _liveqr.check_gs1_element(_text(ai, "ai"), _text(value, "value"))


def parse_gs1_elements(text: str) -> List[Gs1Element]:
    """The elements of GS1 element strings, each checked:
    "(01)09501101530003(17)270101(10)ABC" with bracketed identifiers, or as
    encoded, a GS ("\\x1d") after each variable-length value but the last."""
    return [Gs1Element(ai, value) for ai, value in _liveqr.parse_gs1_elements(_text(text, "text"))]


Attributes = Union[None, Mapping[str, str], Iterable[Tuple[str, str]]]


@_payload
def gs1_digital_link(gtin: str, variant: str = "", lot: str = "", serial: str = "",
                     attributes: Attributes = None, domain: str = "https://id.gs1.org") -> Payload:
    """A GS1 Digital Link URI, "https://id.gs1.org/01/09506000134352/10/ABC?17=270101".

    gtin: 8, 12, 13 or 14 digits with their check digit (written as 14);
    variant (22), lot (10) and serial (21) follow in the path; attributes:
    the other identifiers and their values for the query, as a mapping
    ({"17": "270101", "3103": "000195"}) or (ai, value) pairs, each
    identifier at most once; domain: "http://" or "https://", a host and an
    optional path. Every value is checked as check_gs1_element checks it.
    """
    items = attributes.items() if isinstance(attributes, Mapping) else (attributes or ())
    pairs = [(_text(ai, "an attribute's identifier"), _text(value, f"the value of ({ai})"))
             for ai, value in items]
    return _liveqr.gs1_digital_link_payload(_text(domain, "domain"), _text(gtin, "gtin"),
                                            _text(variant, "variant"), _text(lot, "lot"),
                                            _text(serial, "serial"), pairs)
