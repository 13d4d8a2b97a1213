"""liveqr.content: each builder's payload as the liveqr command makes it for
the same fields, read back by independent parsers and by ZXing from the
symbol; Python's types (datetime, Decimal, mappings); and the inputs each
builder refuses, with the field the ContentError names."""

import datetime
import os
import subprocess
from decimal import Decimal

import pytest

import liveqr
from conftest import module, need
from liveqr import ContentError, ErrorCode, QRCodeError, content

BERLIN = None
try:
    import zoneinfo
    BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
except (ImportError, LookupError):  # Python before 3.9, or no zone database
    pass

ADA = dict(family_name="Lovelace", given_name="Ada", organization="Analytical Engines;Research",
           phones=[content.Phone("+44 20 7946 0000", ["cell"]),
                   content.Phone("+44 20 7946 0001", ["work", "voice"])],
           emails=["ada@example.org"],
           addresses=[content.Address(street="12 St James's Square", locality="London",
                                      postal_code="SW1Y 4JH", country="United Kingdom",
                                      types=["work"])],
           note="First program, 1843;\nNotes on the engine \u00e9\u00e9\u00e9\u00e9\u00e9 long "
                "enough to be folded over three lines at least, which it is now",
           birthday=datetime.date(1815, 12, 10), location=(51.5074, -0.1346))

# (the call, the liveqr command's kind and fields for the same payload)
SAME_AS_THE_COMMAND = [
    (lambda: content.wifi(ssid="Caf\u00e9;Home", password='pa"ss:word,1\\'),
     ["wifi", "--ssid", "Caf\u00e9;Home", "--password", 'pa"ss:word,1\\']),
    (lambda: content.wifi(ssid="x" * 32, security=None, hidden=True),
     ["wifi", "--ssid", "x" * 32, "--security", "none", "--hidden"]),
    (lambda: content.wifi(ssid="Lab", security="wep", password="0123456789abcdef0123456789"),
     ["wifi", "--ssid", "Lab", "--security", "WEP", "--password", "0123456789abcdef0123456789"]),
    (lambda: content.mecard(family_name="Lovelace", given_name="Ada", phones="+44 20 7946 0000",
                            emails="ada@example.org", note="Engines, notes; and more"),
     ["mecard", "--name", "Lovelace;Ada", "--tel", "+44 20 7946 0000", "--email",
      "ada@example.org", "--note", "Engines, notes; and more"]),
    (lambda: content.vcard(**ADA),
     ["vcard", "--name", "Lovelace;Ada", "--org", "Analytical Engines;Research",
      "--tel", "cell:+44 20 7946 0000", "--tel", "work,voice:+44 20 7946 0001",
      "--email", "ada@example.org",
      "--adr", "work:12 St James's Square;London;;SW1Y 4JH;United Kingdom",
      "--note", ADA["note"], "--birthday", "1815-12-10", "--geo", "51.5074,-0.1346"]),
    (lambda: content.vcard(formatted_name="Gr\u00fc\u00dfe GmbH", version=4,
                           phones=[("+49 30 1234567", ["text", "cell"])],
                           urls="https://example.org/a?b=c;d", birthday="2011-02-01"),
     ["vcard", "--fn", "Gr\u00fc\u00dfe GmbH", "--card-version", "4.0",
      "--tel", "text,cell:+49 30 1234567", "--url", "https://example.org/a?b=c;d",
      "--birthday", "2011-02-01"]),
    (lambda: content.event("Launch; with cake, and music", start="2027-03-14T19:30",
                           end="2027-03-14T21:00", time_zone="Europe/Berlin",
                           location="Hall 2, Berlin",
                           description="Doors at 19:00\nBring a friend \u2014 or two",
                           stamp="2027-01-04T09:00:00Z"),
     ["event", "--summary", "Launch; with cake, and music", "--start", "2027-03-14T19:30",
      "--end", "2027-03-14T21:00", "--tz", "Europe/Berlin", "--location", "Hall 2, Berlin",
      "--description", "Doors at 19:00\nBring a friend \u2014 or two",
      "--stamp", "2027-01-04T09:00:00Z"]),
    (lambda: content.event("Holiday", datetime.date(2027, 5, 1), datetime.date(2027, 5, 3),
                           stamp=datetime.datetime(2027, 1, 4, 9, tzinfo=datetime.timezone.utc)),
     ["event", "--summary", "Holiday", "--start", "2027-05-01", "--end", "2027-05-03",
      "--stamp", "2027-01-04T09:00Z"]),
    (lambda: content.sepa(name="Red Cross", iban="DE89 3704 0044 0532 0130 00",
                          amount=Decimal("12.50"), bic="COBADEFFXXX", purpose="CHAR",
                          text="Donation 2027", information="Thank you"),
     ["sepa", "--name", "Red Cross", "--iban", "DE89 3704 0044 0532 0130 00", "--amount",
      "12.50", "--bic", "COBADEFFXXX", "--purpose", "CHAR", "--text", "Donation 2027",
      "--note", "Thank you"]),
    (lambda: content.sepa(name="\u00d6sterreichisches Rotes Kreuz", iban="AT611904300234573201",
                          reference="RF18539007547034", version=1, bic="BKAUATWW"),
     ["sepa", "--name", "\u00d6sterreichisches Rotes Kreuz", "--iban", "AT611904300234573201",
      "--reference", "RF18539007547034", "--epc-version", "1", "--bic", "BKAUATWW"]),
    (lambda: content.gs1_digital_link("9506000134352", variant="2A", lot="ABC/1", serial="12345",
                                      attributes={"17": "271231", "3103": "000195"}),
     ["gs1-link", "--gtin", "9506000134352", "--variant", "2A", "--lot", "ABC/1", "--serial",
      "12345", "--expiry", "271231", "--ai", "3103=000195"]),
    (lambda: content.gs1_digital_link("96385074", domain="https://example.com",
                                      attributes=[("15", "270100")]),
     ["gs1-link", "--gtin", "96385074", "--domain", "https://example.com", "--best-before",
      "270100"]),
    (lambda: content.geo(48.8584, 2.2945, altitude=35),
     ["geo", "--lat", "48.8584", "--lon", "2.2945", "--alt", "35"]),
    (lambda: content.tel("+44 (20) 7946-0000"), ["tel", "--number", "+44 (20) 7946-0000"]),
    (lambda: content.mailto(["ada@example.org", "b+c@example.org"], cc="d@example.org",
                            subject="Engine & notes? 100%", body="Line 1\nLine 2 = \u00e9"),
     ["mailto", "--to", "ada@example.org", "--to", "b+c@example.org", "--cc", "d@example.org",
      "--subject", "Engine & notes? 100%", "--body", "Line 1\nLine 2 = \u00e9"]),
    (lambda: content.sms("+44 20 7946 0000", "On my way: 10 min"),
     ["sms", "--number", "+44 20 7946 0000", "--message", "On my way: 10 min"]),
    (lambda: content.sms("+44 20 7946 0000", "Late & sorry?", form="uri"),
     ["sms", "--number", "+44 20 7946 0000", "--message", "Late & sorry?", "--form", "uri"]),
]


def printed(args):
    """The command's payload (--print-text ends one without a line break with one)."""
    command = os.environ.get("LIVEQR_COMMAND")
    need(command, "the liveqr command (LIVEQR_COMMAND)")
    done = subprocess.run([command, *args, "--print-text"], capture_output=True)
    assert done.returncode == 0, done.stderr
    out = done.stdout.decode("utf-8")
    return out if out.endswith("\r\n") else out[:-1]


@pytest.mark.parametrize("build,args", SAME_AS_THE_COMMAND, ids=lambda x: " ".join(x[:3])
                         if isinstance(x, list) else "")
def test_the_payload_the_command_makes_and_zxing_reads(build, args, readers, tmp_path):
    payload = build()
    assert isinstance(payload, content.Payload) and isinstance(payload, str)
    assert payload == printed(args)
    # The payloads go in UTF-8, as phones read them, without being asked;
    # SEPA asks for level M, liveqr.make's default.
    qr = liveqr.make(payload, micro=False)
    assert qr.error == "M"
    qr.save(tmp_path / "payload.png", scale=3)
    assert readers.zxing_bytes(tmp_path / "payload.png") == payload.encode("utf-8")


def test_a_payload_is_utf8_where_a_plain_text_is_iso_8859_1():
    wifi = content.wifi(ssid="Café", password="correct horse battery staple")
    plain = str(wifi)
    assert type(plain) is str and type(wifi + "") is str
    assert liveqr.make(wifi) == liveqr.make(plain, encoding="utf-8")
    assert liveqr.make(wifi) != liveqr.make(plain)
    # An encoding given still wins.
    assert liveqr.make(wifi, encoding="latin-1") == liveqr.make(plain)


def test_independent_parsers_read_the_fields_back():
    vobject = module("vobject", "python3-vobject")
    card = vobject.readOne(content.vcard(**ADA))
    assert (card.n.value.family, card.n.value.given, card.fn.value) == \
        ("Lovelace", "Ada", "Ada Lovelace")
    assert [t.value for t in card.contents["tel"]] == ["+44 20 7946 0000", "+44 20 7946 0001"]
    assert card.note.value == ADA["note"]
    assert card.bday.value == "1815-12-10"

    icalendar = module("icalendar", "python3-icalendar")
    utc = datetime.timezone.utc
    start = datetime.datetime(2027, 6, 1, 8, 0, tzinfo=utc)
    text = content.event("Call", start, start + datetime.timedelta(minutes=30, seconds=15),
                         location="Room 1, floor 2")
    e = icalendar.Calendar.from_ical(text).walk("VEVENT")[0]
    assert (str(e["SUMMARY"]), str(e["LOCATION"])) == ("Call", "Room 1, floor 2")
    assert (e["DTSTART"].dt, e["DTEND"].dt) == (start, start + datetime.timedelta(seconds=1815))
    assert e["DTSTAMP"].dt.tzinfo is not None

    iban = module("stdnum.iban", "python3-stdnum")
    assert content.checked_iban("DE89 3704 0044 0532 0130 00") == \
        iban.compact("DE89 3704 0044 0532 0130 00")
    gs1_128 = module("stdnum.gs1_128", "python3-stdnum")
    elements = content.parse_gs1_elements("(01)09501101530003(17)270101(10)ABC123(3103)000195")
    assert [(e.ai, e.value) for e in elements] == \
        [("01", "09501101530003"), ("17", "270101"), ("10", "ABC123"), ("3103", "000195")]
    info = gs1_128.info("".join(f"({e.ai}){e.value}" for e in elements))
    assert info["01"] == "09501101530003" and info["17"] == datetime.date(2027, 1, 1)


@pytest.mark.skipif(BERLIN is None, reason="no zoneinfo database")
def test_times_as_python_has_them():
    stamp = datetime.datetime(2027, 1, 4, 9, tzinfo=datetime.timezone.utc)
    common = dict(summary="Launch", stamp=stamp, uid="launch@example.org")
    # A zone's times stay local under its name; an end elsewhere is converted to it.
    zoned = content.event(start=datetime.datetime(2027, 3, 14, 19, 30, 0, 250, tzinfo=BERLIN),
                          end=datetime.datetime(2027, 3, 14, 20, tzinfo=datetime.timezone.utc),
                          **common)
    assert zoned == content.event(start="2027-03-14T19:30:00", end="2027-03-14T21:00:00",
                                  time_zone="Europe/Berlin", stamp="2027-01-04T09:00:00Z",
                                  summary="Launch", uid="launch@example.org")
    # A fixed offset is a UTC time; a naive time floats, or is local to time_zone.
    offset = datetime.timezone(datetime.timedelta(hours=2))
    assert "DTSTART:20270314T173000Z\r\n" in content.event(
        start=datetime.datetime(2027, 3, 14, 19, 30, tzinfo=offset), **common)
    assert "DTSTART:20270314T193000\r\n" in content.event(
        start=datetime.datetime(2027, 3, 14, 19, 30), **common)
    assert "DTSTART;TZID=Europe/Berlin:20270314T193000\r\n" in content.event(
        start=datetime.datetime(2027, 3, 14, 19, 30), time_zone="Europe/Berlin", **common)
    # A datetime is a date too: the whole day only for a date.
    assert "DTSTART;VALUE=DATE:20270501\r\n" in content.event(
        start=datetime.date(2027, 5, 1), **common)


def test_amounts_and_other_python_types():
    def amount(value):
        return content.sepa(name="A", iban="DE89370400440532013000", amount=value).split("\n")[7]
    assert [amount(v) for v in (Decimal("12.5"), Decimal("1E+2"), 7, "0.01")] == \
        ["EUR12.5", "EUR100", "EUR7", "EUR0.01"]
    for wrong in (12.5, True):
        with pytest.raises(TypeError, match="Decimal or a str"):
            amount(wrong)
    with pytest.raises(TypeError, match="gtin must be a str, not int"):
        content.gs1_digital_link(9506000134352)
    assert content.vcard(formatted_name="A", version="4.0") == content.vcard(formatted_name="A",
                                                                              version=4)
    assert content.geo(Decimal("48.5"), 2) == "geo:48.5,2"
    assert content.wifi(ssid="x", security="nopass") == content.wifi(ssid="x", security=None)
    assert content.check_gs1_element("17", "270100") is None
    assert liveqr.content is content and liveqr.ContentError is ContentError


# The refusals, a few of each builder's (tests/content/content_test.cpp holds
# the library's whole table): the call's keywords over a good one's, the field
# the error names and words of its message.
GOOD = {
    "wifi": (content.wifi, dict(ssid="Home", password="correct horse")),
    "mecard": (content.mecard, dict(family_name="Lovelace", given_name="Ada",
                                    phones="+44 20 7946 0000")),
    "vcard": (content.vcard, ADA),
    "geo": (content.geo, dict(latitude=0, longitude=0)),
    "mailto": (content.mailto, dict(to="a@example.org")),
    "tel": (content.tel, dict(number="+44 20 7946 0000")),
    "sms": (content.sms, dict(number="+44 20 7946 0000", message="hi")),
    "event": (content.event, dict(summary="Launch", start="2027-03-14T19:30",
                                  stamp="2027-01-04T09:00:00Z")),
    "sepa": (content.sepa, dict(name="Wikimedia Foerdergesellschaft", bic="BFSWDE33BER",
                                iban="DE33 1002 0500 0001 1947 00", amount="123.45",
                                text="Spende fuer Wikipedia")),
    "gs1_digital_link": (content.gs1_digital_link, dict(gtin="09506000134352")),
}

REFUSED = [
    ("wifi", dict(ssid="s" * 33), "Ssid", "33 bytes"),
    ("wifi", dict(ssid="\u00e9" * 17), "Ssid", "34 bytes"),
    ("wifi", dict(password="1234567"), "Password", "7 characters"),
    ("wifi", dict(security="WEP", password="123456"), "Password", "WEP takes 5 or 13"),
    ("wifi", dict(security=None), "Password", "open network"),
    ("wifi", dict(security="WPA2"), "Security", "'WPA2' is not WPA, WEP or None"),
    ("mecard", dict(title="Countess"), "Title", "no place"),
    ("mecard", dict(phones=[("+44 20 7946 0000", ["cell"])]), "Phones[1].Types[1]", "no types"),
    ("mecard", dict(location=(1, 2)), "Location", "no place"),
    ("vcard", dict(phones=[("+44 20 7946 0000", ["mobile"])]), "Phones[1].Types[1]",
     "'mobile' is not one of"),
    ("vcard", dict(phones=["+44 20 7946 0000", "+44 20 CALL ME"]), "Phones[2].Number",
     "character 8"),
    ("vcard", dict(emails=["ada@example.org", "ada.example.org"]), "Emails[2]", "local@domain"),
    ("vcard", dict(birthday="1815-02-30"), "Birthday", "day 30"),
    ("vcard", dict(location=(91, 0)), "Location.Latitude", "91 is not -90 to 90"),
    ("vcard", dict(urls="example.org"), "Urls[1]", "absolute URI"),
    ("vcard", dict(given_name="Ada\nAugusta"), "GivenName", "a line break"),
    ("vcard", dict(addresses=[content.Address()]), "Addresses[1]", "every part"),
    ("vcard", dict(version=5), "Version", "5 is not 3 or 4"),
    ("geo", dict(longitude=-180.5), "Point.Longitude", "-180.5 is not -180 to 180"),
    ("geo", dict(uncertainty=-1), "Point.Uncertainty", "-1 is not 0"),
    ("mailto", dict(to=[]), "To", "at least one"),
    ("mailto", dict(cc="b@@example.org"), "Cc[1]", "character 2"),
    ("mailto", dict(subject="a\r\nBcc: x@example.org"), "Subject", "a line break"),
    ("tel", dict(number="0800-FLOWERS"), "Number", "character 6"),
    ("sms", dict(number=""), "Number", "0 digits"),
    ("sms", dict(form="mms"), "Form", "'mms' is not smsto or uri"),
    ("event", dict(summary=""), "Summary", "required"),
    ("event", dict(start="2027-03-14T24:00"), "Start", "not 00:00:00 to 23:59:59"),
    ("event", dict(start=datetime.date(2027, 3, 14), end=datetime.date(2027, 3, 14)), "End",
     "not after Start"),
    ("event", dict(end="2027-03-14T19:00"), "End", "not after Start"),
    ("event", dict(time_zone="Europe/Berlin Mitte"), "TimeZone", "not a time zone name"),
    ("event", dict(stamp=datetime.datetime(2027, 1, 4, 9)), "Stamp", "naive datetime"),
    ("event", dict(start=datetime.datetime(2027, 3, 14, 19, 30),
                   end=datetime.datetime(2027, 3, 14, 21, tzinfo=datetime.timezone.utc)),
     "End", "needs a Start in one too"),
    ("sepa", dict(iban="DE34 1002 0500 0001 1947 00"), "Iban", "check digits 34 do not hold"),
    ("sepa", dict(iban="BR1800360305000010009795493C1"), "Iban", "'BR' is not a country"),
    ("sepa", dict(bic="BFSWDE33B"), "Bic", "8 or 11"),
    ("sepa", dict(version=1, bic=""), "Bic", "required in version 1"),
    ("sepa", dict(version=3), "Version", "3 is not 1 or 2"),
    ("sepa", dict(amount=Decimal("1.005")), "Amount", "at most 2 decimals"),
    ("sepa", dict(amount=Decimal("1000000000")), "Amount", "0.01 to 999999999.99"),
    ("sepa", dict(amount=Decimal("-5")), "Amount", "not an amount"),
    ("sepa", dict(text="r" * 141), "Text", "141 characters; it holds at most 140"),
    ("sepa", dict(name="n" * 70, text="t" * 140, information="i" * 70, purpose="GDDS"),
     "Payload", "bytes; EPC069-12 allows 331"),
    ("gs1_digital_link", dict(gtin="09506000134353"), "Gtin", "is 3, not 2"),
    ("gs1_digital_link", dict(attributes={"17": "991332"}), "Attributes[1]", "month 13"),
    ("gs1_digital_link", dict(attributes={"3103": "00195"}), "Attributes[1]",
     "5 characters; it takes 6"),
    ("gs1_digital_link", dict(lot="AB 1"), "Lot", "not of GS1 set 82"),
    ("gs1_digital_link", dict(attributes=[("17", "270101"), ("17", "270102")]),
     "Attributes[2]", "given twice"),
    ("gs1_digital_link", dict(domain="ftp://id.gs1.org"), "Domain", "not http:// or https://"),
]


@pytest.mark.parametrize("kind,change,field,says", REFUSED,
                         ids=[f"{r[0]}-{r[2]}-{i}" for i, r in enumerate(REFUSED)])
def test_each_refusal_names_its_field(kind, change, field, says):
    build, good = GOOD[kind]
    assert isinstance(build(**good), str)
    with pytest.raises(ContentError) as raised:
        build(**dict(good, **change))
    error = raised.value
    assert isinstance(error, QRCodeError) and isinstance(error, ValueError)
    assert error.field == field, str(error)
    assert error.code == ErrorCode.InvalidContent
    assert f" {field}: " in str(error) and says in str(error), str(error)
    assert isinstance(error.value, str)


def test_gs1_element_strings_and_the_iban_alone():
    for ai, value, field, says in [
            ("01", "09501101530004", "(01)", "is 4, not 3"),
            ("00", "106141412345678907", "(00)", "is 7, not 8"),
            ("7003", "2701012460", "(7003)", "not a time of day"),
            ("30", "12A", "(30)", "('A') is not a digit"),
            ("89", "1", "Ai", "'89' is not")]:
        with pytest.raises(ContentError, match=f"GS1 .*{says}".replace("(", r"\(")
                           .replace(")", r"\)")) as raised:
            content.check_gs1_element(ai, value)
        assert (raised.value.field, raised.value.value) == (field, value if field != "Ai" else ai)
    with pytest.raises(ContentError) as raised:
        content.parse_gs1_elements("0109501101530003" "88ABC")
    assert raised.value.field == "Text" and raised.value.index == 17
    with pytest.raises(ContentError) as raised:
        content.checked_iban("DE88 3704 0044 0532 0130 00")
    assert (raised.value.field, raised.value.value) == ("Iban", "DE88 3704 0044 0532 0130 00")
