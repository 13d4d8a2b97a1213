#!/usr/bin/env python3
"""The content commands' payloads read back as phones read them.

Usage: read_back.py LIVEQR

For every case, `liveqr KIND FIELDS --print-text` gives the payload, which an
independent parser reads back to the fields given (vobject for vCards,
icalendar for events, python-stdnum for IBAN, BIC, creditor references and
GTINs, urllib for URIs, and small parsers written here for the forms no
Debian package reads: Wi-Fi, MeCard, SMSTO, EPC069-12); and `liveqr KIND
FIELDS` gives the symbol's rows, which ZXing decodes to exactly the payload's
bytes. Then the command refuses bad fields with status 2, naming the option,
where stdnum agrees the number is bad.
"""

import datetime
import subprocess
import sys
import urllib.parse

import icalendar
import numpy
import vobject
import zxingcpp
from stdnum import bic, ean, iban, iso11649
from stdnum import gs1_128

LIVEQR = sys.argv[1]
failures = []
decoded = 0
parsed = 0


def run(args):
    return subprocess.run([LIVEQR] + args, capture_output=True)


def payload_of(kind, fields):
    done = run([kind] + fields + ["--print-text"])
    if done.returncode != 0:
        raise AssertionError("exit %d: %s" % (done.returncode, done.stderr.decode()))
    out = done.stdout
    # --print-text ends the payload with a line break when it has none.
    return out if out.endswith(b"\r\n") else out[:-1]


def zxing_reads(kind, fields):
    done = run([kind] + fields)
    rows = done.stdout.decode().split()
    n = len(rows)
    cells = numpy.array([[c == "1" for c in row] for row in rows], dtype=bool)
    image = numpy.full((n + 8, n + 8), 255, dtype=numpy.uint8)
    image[4:4 + n, 4:4 + n][cells] = 0
    image = numpy.kron(image, numpy.ones((3, 3), dtype=numpy.uint8))
    result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.QRCode)
    return None if result is None or not result.valid else result.bytes


def split_fields(text, prefix, keep_escapes=False):
    """Splits "PREFIX:K:v;K:v;;" at unescaped ";" into [K, v] pairs, "\\x"
    unescaped to "x" (or kept, for MeCard's "," that parts N and ADR)."""
    assert text.startswith(prefix) and text.endswith(";;"), text
    fields, value, i = [], "", len(prefix)
    while i < len(text) - 1:
        c = text[i]
        if c == "\\":
            value += text[i:i + 2] if keep_escapes else text[i + 1]
            i += 2
            continue
        if c == ";":
            fields.append(value)
            value = ""
        else:
            value += c
        i += 1
    return [f.split(":", 1) for f in fields]


def unescape(value):
    out, i = "", 0
    while i < len(value):
        if value[i] == "\\":
            i += 1
        out += value[i]
        i += 1
    return out


# -- the checks of each kind: payload text and the case's expectations ------

def check_wifi(text, want):
    fields = dict(split_fields(text, "WIFI:"))
    assert fields == want, fields


def check_mecard(text, want):
    fields = split_fields(text, "MECARD:", keep_escapes=True)
    got = {}
    for key, value in fields:
        got.setdefault(key, []).append(value)
    assert [unescape(p) for p in got["N"][0].split(",")] == want["N"], got["N"]
    assert [unescape(t) for t in got.get("TEL", [])] == want["TEL"], got
    assert [unescape(e) for e in got.get("EMAIL", [])] == want["EMAIL"], got
    if "NOTE" in want:
        assert unescape(got["NOTE"][0]) == want["NOTE"], got["NOTE"]


def check_vcard(text, want):
    card = vobject.readOne(text)
    assert card.version.value == want["version"], card.version.value
    assert card.fn.value == want["fn"], card.fn.value
    if "family" in want:
        assert card.n.value.family == want["family"] and card.n.value.given == want["given"]
    tels = [(t.value, sorted(x.lower() for x in t.params.get("TYPE", []))) for t in card.contents.get("tel", [])]
    assert tels == want.get("tel", []), tels
    emails = [e.value for e in card.contents.get("email", [])]
    assert emails == want.get("email", []), emails
    if "note" in want:
        assert card.note.value == want["note"], repr(card.note.value)
    if "org" in want:
        assert card.org.value == want["org"], card.org.value
    if "adr" in want:
        a = card.adr.value
        assert [a.street, a.city, a.region, a.code, a.country] == want["adr"], a
    if "bday" in want:
        assert card.bday.value == want["bday"], card.bday.value
    if "geo" in want:
        assert card.geo.value == want["geo"], card.geo.value
    # Every physical line at most 75 octets.
    for line in text.encode().split(b"\r\n"):
        assert len(line) <= 75, line


def check_event(text, want):
    calendar = icalendar.Calendar.from_ical(text)
    events = [c for c in calendar.walk() if c.name == "VEVENT"]
    assert len(events) == 1, events
    e = events[0]
    assert str(e["SUMMARY"]) == want["summary"], e["SUMMARY"]
    start = e["DTSTART"].dt
    assert start == want["start"], (start, want["start"])
    if "end" in want:
        assert e["DTEND"].dt == want["end"], e["DTEND"].dt
    if "tzid" in want:
        assert e["DTSTART"].params["TZID"] == want["tzid"]
    for key in ("location", "description"):
        if key in want:
            assert str(e[key.upper()]) == want[key], repr(str(e[key.upper()]))
    assert str(e["UID"]), e
    assert e["DTSTAMP"].dt.tzinfo is not None
    for line in text.encode().split(b"\r\n"):
        assert len(line) <= 75, line


def check_sepa(text, want):
    """EPC069-12: service tag, version, character set, identification, BIC,
    name, IBAN, amount, purpose, structured and unstructured remittance,
    information; LF between them."""
    lines = text.split("\n")
    assert len(text.encode()) <= 331
    lines += [""] * (12 - len(lines))
    assert lines[0:4] == ["BCD", want["version"], "1", "SCT"], lines
    if lines[4]:
        bic.validate(lines[4])
    assert lines[4] == want.get("bic", ""), lines[4]
    assert lines[5] == want["name"], lines[5]
    assert iban.validate(lines[6]) == lines[6] and iban.compact(want["iban"]) == lines[6]
    assert lines[7] == want.get("amount", ""), lines[7]
    assert lines[8] == want.get("purpose", "")
    if lines[9]:
        iso11649.validate(lines[9])
    assert lines[9] == want.get("reference", "")
    assert lines[10] == want.get("text", "")
    assert lines[11] == want.get("note", "")
    assert not text.endswith("\n")


def check_link(text, want):
    uri = urllib.parse.urlsplit(text)
    assert uri.scheme + "://" + uri.netloc == want["domain"], uri
    path = [urllib.parse.unquote(p) for p in uri.path.split("/")[1:]]
    pairs = dict(zip(path[0::2], path[1::2]))
    assert pairs == want["path"], pairs
    ean.validate(pairs["01"])
    query = dict(urllib.parse.parse_qsl(uri.query))
    assert query == want.get("query", {}), query
    # Every element as stdnum's GS1-128 parser reads it.
    for ai, value in list(pairs.items()) + list(query.items()):
        gs1_128.info("(%s)%s" % (ai, value))


def check_uri(text, want):
    assert text == want, text


def check_mailto(text, want):
    uri = urllib.parse.urlsplit(text)
    assert uri.scheme == "mailto"
    assert [urllib.parse.unquote(a) for a in uri.path.split(",")] == want["to"]
    query = dict(urllib.parse.parse_qsl(uri.query))
    assert query == want["query"], query


def check_smsto(text, want):
    assert text.startswith("SMSTO:")
    number, message = text[len("SMSTO:"):].split(":", 1)
    assert [number, message] == want, [number, message]


CASES = [
    ("wifi", ["--ssid", "Caf\u00e9;Home", "--password", 'pa"ss:word,1\\'],
     check_wifi, {"T": "WPA", "S": "Caf\u00e9;Home", "P": 'pa"ss:word,1\\'}),
    ("wifi", ["--ssid", "x" * 32, "--security", "none", "--hidden"],
     check_wifi, {"T": "nopass", "S": "x" * 32, "H": "true"}),
    ("wifi", ["--ssid", "Lab", "--security", "WEP", "--password", "0123456789abcdef0123456789"],
     check_wifi, {"T": "WEP", "S": "Lab", "P": "0123456789abcdef0123456789"}),
    ("mecard", ["--name", "Lovelace;Ada", "--tel", "+44 20 7946 0000", "--email", "ada@example.org",
                "--note", "Engines, notes; and more"],
     check_mecard, {"N": ["Lovelace", "Ada"], "TEL": ["+44 20 7946 0000"],
                    "EMAIL": ["ada@example.org"], "NOTE": "Engines, notes; and more"}),
    ("vcard", ["--name", "Lovelace;Ada", "--org", "Analytical Engines;Research",
               "--tel", "cell:+44 20 7946 0000", "--tel", "work,voice:+44 20 7946 0001",
               "--email", "ada@example.org",
               "--adr", "work:12 St James's Square;London;;SW1Y 4JH;United Kingdom",
               "--note", "First program, 1843;\nNotes on the engine \u00e9\u00e9\u00e9\u00e9\u00e9 "
                         "long enough to be folded over three lines at least, which it is now",
               "--birthday", "1815-12-10", "--geo", "51.5074,-0.1346"],
     check_vcard, {"version": "3.0", "fn": "Ada Lovelace", "family": "Lovelace", "given": "Ada",
                   "tel": [("+44 20 7946 0000", ["cell"]), ("+44 20 7946 0001", ["voice", "work"])],
                   "email": ["ada@example.org"], "org": ["Analytical Engines", "Research"],
                   "adr": ["12 St James's Square", "London", "", "SW1Y 4JH", "United Kingdom"],
                   "note": "First program, 1843;\nNotes on the engine \u00e9\u00e9\u00e9\u00e9\u00e9 "
                           "long enough to be folded over three lines at least, which it is now",
                   "bday": "1815-12-10", "geo": "51.5074;-0.1346"}),
    ("vcard", ["--fn", "Gr\u00fc\u00dfe GmbH", "--card-version", "4.0", "--tel", "text,cell:+49 30 1234567",
               "--url", "https://example.org/a?b=c;d", "--birthday", "2011-02-01"],
     check_vcard, {"version": "4.0", "fn": "Gr\u00fc\u00dfe GmbH",
                   "tel": [("+49 30 1234567", ["cell", "text"])], "bday": "20110201"}),
    ("event", ["--summary", "Launch; with cake, and music", "--start", "2027-03-14T19:30",
               "--end", "2027-03-14T21:00", "--tz", "Europe/Berlin", "--location", "Hall 2, Berlin",
               "--description", "Doors at 19:00\nBring a friend \u2014 or two", "--stamp",
               "2027-01-04T09:00:00Z"],
     check_event, {"summary": "Launch; with cake, and music", "tzid": "Europe/Berlin",
                   "start": None,  # the local time as icalendar reads it, below
                   "location": "Hall 2, Berlin",
                   "description": "Doors at 19:00\nBring a friend \u2014 or two"}),
    ("event", ["--summary", "Holiday", "--start", "2027-05-01", "--end", "2027-05-03"],
     check_event, {"summary": "Holiday", "start": datetime.date(2027, 5, 1),
                   "end": datetime.date(2027, 5, 3)}),
    ("event", ["--summary", "Call", "--start", "2027-06-01T08:00Z", "--end", "2027-06-01T08:30:15Z"],
     check_event, {"summary": "Call",
                   "start": datetime.datetime(2027, 6, 1, 8, 0, tzinfo=datetime.timezone.utc),
                   "end": datetime.datetime(2027, 6, 1, 8, 30, 15, tzinfo=datetime.timezone.utc)}),
    ("sepa", ["--name", "Red Cross", "--iban", "DE89 3704 0044 0532 0130 00", "--amount", "12.50",
              "--bic", "COBADEFFXXX", "--purpose", "CHAR", "--text", "Donation 2027",
              "--note", "Thank you"],
     check_sepa, {"version": "002", "bic": "COBADEFFXXX", "name": "Red Cross",
                  "iban": "DE89370400440532013000", "amount": "EUR12.50", "purpose": "CHAR",
                  "text": "Donation 2027", "note": "Thank you"}),
    ("sepa", ["--name", "\u00d6sterreichisches Rotes Kreuz", "--iban", "AT611904300234573201",
              "--reference", "RF18539007547034", "--epc-version", "1", "--bic", "BKAUATWW"],
     check_sepa, {"version": "001", "bic": "BKAUATWW", "name": "\u00d6sterreichisches Rotes Kreuz",
                  "iban": "AT611904300234573201", "reference": "RF18539007547034"}),
    ("gs1-link", ["--gtin", "9506000134352", "--variant", "2A", "--lot", "ABC/1", "--serial", "12345",
                  "--expiry", "271231", "--ai", "3103=000195"],
     check_link, {"domain": "https://id.gs1.org",
                  "path": {"01": "09506000134352", "22": "2A", "10": "ABC/1", "21": "12345"},
                  "query": {"17": "271231", "3103": "000195"}}),
    ("gs1-link", ["--gtin", "96385074", "--domain", "https://example.com", "--best-before", "270100"],
     check_link, {"domain": "https://example.com", "path": {"01": "00000096385074"},
                  "query": {"15": "270100"}}),
    ("geo", ["--lat", "48.8584", "--lon", "2.2945", "--alt", "35"],
     check_uri, "geo:48.8584,2.2945,35"),
    ("tel", ["--number", "+44 (20) 7946-0000"], check_uri, "tel:+442079460000"),
    ("mailto", ["--to", "ada@example.org", "--to", "b+c@example.org", "--cc", "d@example.org",
                "--subject", "Engine & notes? 100%", "--body", "Line 1\nLine 2 = \u00e9"],
     check_mailto, {"to": ["ada@example.org", "b+c@example.org"],
                    "query": {"cc": "d@example.org", "subject": "Engine & notes? 100%",
                              "body": "Line 1\r\nLine 2 = \u00e9"}}),
    ("sms", ["--number", "+44 20 7946 0000", "--message", "On my way: 10 min"],
     check_smsto, ["+442079460000", "On my way: 10 min"]),
    ("sms", ["--number", "+44 20 7946 0000", "--message", "Late & sorry?", "--form", "uri"],
     check_uri, "sms:+442079460000?body=Late%20%26%20sorry%3F"),
]

# The local start of the Berlin event, as icalendar reads a TZID.
for kind, fields, check, want in CASES:
    if kind == "event" and isinstance(want, dict) and want.get("tzid"):
        want["start"] = icalendar.Calendar.from_ical(
            "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;TZID=Europe/Berlin:20270314T193000\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n").walk("VEVENT")[0]["DTSTART"].dt
        assert want["start"].utcoffset() == datetime.timedelta(hours=1), want["start"]

for kind, fields, check, want in CASES:
    label = "liveqr %s %s" % (kind, " ".join(fields))
    try:
        payload = payload_of(kind, fields)
        check(payload.decode("utf-8"), want)
        parsed += 1
        read = zxing_reads(kind, fields)
        if read != payload:
            failures.append("%s: ZXing reads %r, the payload is %r" % (label, read, payload))
        else:
            decoded += 1
    except Exception as error:  # noqa: BLE001 - every failure is reported with its case
        failures.append("%s: %s: %s" % (label, type(error).__name__, error))

# Refused by the command (status 2, naming the option), and by stdnum too.
REFUSED = [
    (["sepa", "--name", "x", "--iban", "DE88 3704 0044 0532 0130 00"], "sepa --iban",
     lambda: iban.validate("DE88 3704 0044 0532 0130 00")),
    (["sepa", "--name", "x", "--iban", "DE89370400440532013000", "--bic", "COBADEFF1"], "sepa --bic",
     lambda: bic.validate("COBADEFF1")),
    (["sepa", "--name", "x", "--iban", "DE89370400440532013000", "--reference", "RF19539007547034"],
     "sepa --reference", lambda: iso11649.validate("RF19539007547034")),
    (["gs1-link", "--gtin", "09506000134353"], "gs1-link --gtin",
     lambda: ean.validate("09506000134353")),
    (["gs1-link", "--gtin", "09506000134352", "--expiry", "991332"], "gs1-link --expiry",
     lambda: gs1_128.info("(17)991332")),
    (["wifi", "--ssid", "x" * 33, "--password", "12345678"], "wifi --ssid", None),
    (["sepa", "--name", "x", "--iban", "DE89370400440532013000", "--text", "t" * 141], "sepa --text",
     None),
    (["vcard", "--name", "A", "--tel", "mobile:+44 20 7946 0000"], "vcard --tel", None),
    (["event", "--summary", "x", "--start", "2027-03-14T19:30", "--end", "2027-03-14T19:00"],
     "event --end", None),
]
refused = 0
for args, names, oracle in REFUSED:
    done = run(args)
    err = done.stderr.decode()
    if done.returncode != 2 or ("liveqr: " + names) not in err:
        failures.append("liveqr %s: exit %d, %r" % (" ".join(args), done.returncode, err))
        continue
    if oracle is not None:
        try:
            oracle()
            failures.append("liveqr %s: stdnum accepts what liveqr refuses" % " ".join(args))
            continue
        except Exception:  # noqa: BLE001 - stdnum raises its own ValidationError kinds
            pass
    refused += 1

for failure in failures:
    print(failure)
print("%d payloads parsed back, %d symbols decoded by ZXing to their payload, %d refusals"
      % (parsed, decoded, refused))
sys.exit(1 if failures else 0)
