// The content builders: their payloads byte for byte, and a table of inputs
// each builder refuses, with the field it names.
#include <liveqr/content.h>

#include <gtest/gtest.h>

namespace liveqr {
namespace {

// Shared sample contact, returned by value so each test may change its own copy. Its strings are
// repeated in the expected MeCard and vCard payloads, so an edit here must be carried into those
// too.
Contact Ada() {
  Contact c;
  c.FamilyName = "Lovelace";
  c.GivenName = "Ada";
  // The semicolon tells the two formats apart: MeCard escapes it as ordinary text, while vCard
  // writes it bare because there it separates the organisation from its unit.
  c.Organization = "Analytical Engines;Research";
  c.Phones = {{"+44 20 7946 0000", {"cell"}}};
  c.Emails = {"ada@example.org"};
  Address a;
  a.Street = "12 St James's Square";
  a.Locality = "London";
  a.PostalCode = "SW1Y 4JH";
  a.Country = "United Kingdom";
  a.Types = {"work"};
  c.Addresses = {a};
  c.Urls = {"https://example.org/ada"};
  // Holds both a semicolon and a comma, so the MeCard test covers the escaping of each within one
  // field.
  c.Note = "Notes on the engine; first program, 1843";
  c.Birthday = "1815-12-10";
  // The empty third and fourth members are altitude and uncertainty. An altitude here would make
  // the vCard 3.0 builder refuse the contact, since its GEO holds latitude and longitude only.
  c.Location = GeoPoint{51.5074, -0.1346, {}, {}};
  return c;
}

// A valid transfer in version 2, the default. The text is set and the reference left empty because
// the two exclude each other; a test that wants a reference from this sample must clear Text
// first.
CreditTransfer Payment() {
  CreditTransfer t;
  t.Bic = "BFSWDE33BER";
  t.Name = "Wikimedia Foerdergesellschaft";
  // Grouped in fours as printed on paper; the payload has the same IBAN without the spaces.
  t.Iban = "DE33 1002 0500 0001 1947 00";
  t.Amount = "123.45";
  t.Text = "Spende fuer Wikipedia";
  return t;
}

TEST(ContentPayload, WifiEscapesTheFormsSpecialCharacters) {
  WifiNetwork n;
  n.Ssid = "Caf\xC3\xA9;\"Home\":1,2\\";
  n.Password = "pass;word";
  n.Hidden = true;
  EXPECT_EQ(WifiPayload(n),
            "WIFI:T:WPA;S:Caf\xC3\xA9\\;\\\"Home\\\"\\:1\\,2\\\\;P:pass\\;word;H:true;;");
  // Resetting the whole struct also drops Hidden and the password, which is why neither H nor P
  // appears below. An open network must not keep a password, or the builder refuses it.
  n = {};
  n.Ssid = std::string(32, 'x');
  n.Security = WifiSecurity::None;
  EXPECT_EQ(WifiPayload(n), "WIFI:T:nopass;S:" + std::string(32, 'x') + ";;");
  // The 32-byte SSID carries over from the case above; only the security and the password change.
  // Ten hex digits spell a 5-byte WEP key.
  n.Security = WifiSecurity::WEP;
  n.Password = "0123456789";
  EXPECT_EQ(WifiPayload(n), "WIFI:T:WEP;S:" + std::string(32, 'x') + ";P:0123456789;;");
}

// Separators are written bare and escaping applies to the text between them: the comma in
// Lovelace,Ada splits the name, the one in the note is escaped. Empty address parts keep their
// commas so that the later parts stay in their positions, and the birthday loses its dashes.
TEST(ContentPayload, MeCardCarriesNameNumbersAndAddress) {
  Contact c = Ada();
  c.Phones[0].Types.clear();
  c.Addresses[0].Types.clear();
  c.Location.reset();
  EXPECT_EQ(MeCardPayload(c),
            "MECARD:N:Lovelace,Ada;ORG:Analytical Engines\\;Research;TEL:+44 20 7946 0000;"
            "EMAIL:ada@example.org;ADR:,,12 St James's Square,London,,SW1Y 4JH,United Kingdom;"
            "URL:https\\://example.org/ada;NOTE:Notes on the engine\\; first program\\, 1843;"
            "BDAY:18151210;;");
}

// With no FormattedName set, FN is put together as given name, then family name, while N keeps the
// family name first. Types come out in capitals, and each line ends in CRLF.
TEST(ContentPayload, VCard3FoldsAndEscapes) {
  Contact c = Ada();
  // 74 octets of the line come before the e-acute, which goes to the next.
  c.Note =
      "A note long enough to be folded, with an \xC3\xA9 at the fold: 01234567890\xC3\xA9 and on";
  // The backslash added before the comma counts towards the 74 octets. The two-byte e-acute would
  // bring the line to 76, past the limit of 75, so it moves whole to the next line instead of
  // being split between its bytes. The space that opens the continuation marks the fold and is not
  // part of the note.
  EXPECT_EQ(VCardPayload(c),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lovelace;Ada;;;\r\nFN:Ada Lovelace\r\n"
            "ORG:Analytical Engines;Research\r\nTEL;TYPE=CELL:+44 20 7946 0000\r\n"
            "EMAIL;TYPE=INTERNET:ada@example.org\r\n"
            "ADR;TYPE=WORK:;;12 St James's Square;London;;SW1Y 4JH;United Kingdom\r\n"
            "URL:https://example.org/ada\r\n"
            "NOTE:A note long enough to be folded\\, with an \xC3\xA9 at the fold: 01234567890\r\n"
            " \xC3\xA9 and on\r\nBDAY:1815-12-10\r\nGEO:51.5074;-0.1346\r\nEND:VCARD\r\n");
}

// Version 4.0 differs from 3.0 in several forms: a formatted name alone yields FN without an N
// line, types are in lower case and joined by commas, the birthday has no dashes, and the place is
// a geo URI that can carry an altitude. 171.0 is written as 171.
TEST(ContentPayload, VCard4WritesItsOwnForms) {
  Contact c;
  c.FormattedName = "LiveQR Support";
  c.Phones = {{"+1 555 0100", {"work", "text"}}};
  c.Birthday = "2011-02-01";
  c.Location = GeoPoint{48.2, 16.37, 171.0, {}};
  EXPECT_EQ(VCardPayload(c, VCardVersion::V4),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:LiveQR Support\r\nTEL;TYPE=work,text:+1 555 0100\r\n"
            "BDAY:20110201\r\nGEO:geo:48.2,16.37,171\r\nEND:VCARD\r\n");
}

TEST(ContentPayload, Uris) {
  // The members are latitude, longitude, altitude and uncertainty. Without an altitude the URI has
  // two coordinates, and the uncertainty follows as the u parameter.
  EXPECT_EQ(GeoPayload({48.8584, 2.2945, {}, 5.0}), "geo:48.8584,2.2945;u=5");
  Email e;
  e.To = {"ada@example.org", "b.c+d@example.org"};
  e.Cc = {"x@example.org"};
  e.Subject = "Engine & notes?";
  // The bare line feed must come out as %0D%0A, the line break mailto asks for, and the e-acute as
  // one escape for each of its two UTF-8 bytes. Spaces become %20, not a plus sign.
  e.Body = "Line 1\nLine 2 = \xC3\xA9";
  EXPECT_EQ(MailtoPayload(e),
            "mailto:ada@example.org,b.c+d@example.org?cc=x@example.org&"
            "subject=Engine%20%26%20notes%3F&body=Line%201%0D%0ALine%202%20%3D%20%C3%A9");
  // Spaces, brackets and hyphens are dropped, and the leading plus is kept because it marks an
  // international number.
  EXPECT_EQ(TelPayload("+44 (20) 7946-0000"), "tel:+442079460000");
  EXPECT_EQ(TelPayload("112"), "tel:112");
  // The SMSTO form takes the message as it is, so the colon after "way" stays unescaped. The sms
  // URI below percent-encodes its body, where a bare & or ? would be read as part of the URI.
  EXPECT_EQ(SmsPayload({"+44 20 7946 0000", "On my way: 10 min", SmsForm::Smsto}),
            "SMSTO:+442079460000:On my way: 10 min");
  EXPECT_EQ(SmsPayload({"+44 20 7946 0000", "On my way & late?", SmsForm::Uri}),
            "sms:+442079460000?body=On%20my%20way%20%26%20late%3F");
}

// Times given without seconds gain 00. Start and End stay local and name their zone in TZID, while
// the stamp is in UTC and ends in Z. The line break in the description becomes a backslash and an
// n, so the property stays on one content line.
TEST(ContentPayload, EventInACalendar) {
  Event e;
  e.Summary = "Launch; with cake";
  e.Start = "2027-03-14T19:30";
  e.End = "2027-03-14T21:00";
  e.TimeZone = "Europe/Berlin";
  e.Location = "Hall 2, Berlin";
  e.Description = "Doors at 19:00\nBring a friend";
  e.Uid = "launch-2027@example.org";
  e.Stamp = "2027-01-04T09:00:00Z";
  EXPECT_EQ(EventPayload(e),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//LiveQR//LiveQR//EN\r\nBEGIN:VEVENT\r\n"
            "UID:launch-2027@example.org\r\nDTSTAMP:20270104T090000Z\r\n"
            "DTSTART;TZID=Europe/Berlin:20270314T193000\r\n"
            "DTEND;TZID=Europe/Berlin:20270314T210000\r\nSUMMARY:Launch\\; with cake\r\n"
            "LOCATION:Hall 2\\, Berlin\r\nDESCRIPTION:Doors at 19:00\\nBring a friend\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n");
  // Dates without a time make an all-day event. In iCalendar the end date is exclusive, so 1 May
  // to 2 May covers a single day.
  Event day;
  day.Summary = "Holiday";
  day.Start = "2027-05-01";
  day.End = "2027-05-02";
  day.Stamp = "2027-01-04T09:00Z";
  // The event has no Uid, so the builder makes one. The text before DTSTAMP holds the UID line,
  // and comparing that part of two builds shows that the UID does not change from call to call.
  const std::string text = EventPayload(day);
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270501\r\nDTEND;VALUE=DATE:20270502\r\n"),
            std::string::npos);
  // The same event has the same UID every time.
  EXPECT_EQ(text.substr(0, text.find("DTSTAMP")),
            EventPayload(day).substr(0, text.find("DTSTAMP")));
  // The trailing CRLF ties the match to the end of a line, so the generated UID must end in
  // @liveqr.
  EXPECT_NE(text.find("@liveqr\r\n"), std::string::npos);
}

// The position of a line gives its meaning, so empty fields in the middle stay as blank lines: the
// two before the remittance text are the purpose and the reference. Empty fields at the end are
// dropped, along with the last line break.
TEST(ContentPayload, SepaLayout) {
  EXPECT_EQ(SepaPayload(Payment()),
            "BCD\n002\n1\nSCT\nBFSWDE33BER\nWikimedia Foerdergesellschaft\n"
            "DE33100205000001194700\nEUR123.45\n\n\nSpende fuer Wikipedia");
  // Version 2 lets the BIC be empty, which leaves a blank line in its place. The amount 007.5
  // loses its leading zeros and is not padded to two decimals.
  CreditTransfer t;
  t.Name = "A";
  t.Iban = "AT611904300234573201";
  t.Amount = "007.5";
  t.Reference = "RF18539007547034";
  EXPECT_EQ(SepaPayload(t),
            "BCD\n002\n1\nSCT\n\nA\nAT611904300234573201\nEUR7.5\n\nRF18539007547034");
  // Version 1 requires a BIC, so it is set together with the version. With the amount and the
  // reference emptied, nothing follows the IBAN and the payload ends there.
  t.Version = 1;
  t.Bic = "BKAUATWW";
  t.Amount = "";
  t.Reference = "";
  EXPECT_EQ(SepaPayload(t), "BCD\n001\n1\nSCT\nBKAUATWW\nA\nAT611904300234573201");
}

// A 13-digit GTIN is padded to 14 with a leading zero. Variant, lot and serial go into the path
// under 22, 10 and 21, in that order, and the attributes go into the query. The slash in the lot
// must be escaped, or it would start a new path segment.
TEST(ContentPayload, Gs1DigitalLink) {
  Gs1DigitalLink link;
  link.Gtin = "9506000134352";
  link.Variant = "2A";
  link.Lot = "ABC/1!2";
  link.Serial = "12345";
  link.Attributes = {{"17", "270100"}, {"3103", "000195"}};
  EXPECT_EQ(Gs1DigitalLinkPayload(link),
            "https://id.gs1.org/01/09506000134352/22/2A/10/ABC%2F1%212/21/12345"
            "?17=270100&3103=000195");
  // The reset brings back the default domain before another is set. The slash at the end of the
  // new one is not doubled, and the 8-digit GTIN gains six zeros.
  link = {};
  link.Domain = "https://example.com/dl/";
  link.Gtin = "96385074";
  EXPECT_EQ(Gs1DigitalLinkPayload(link), "https://example.com/dl/01/00000096385074");
}

// Both notations give the same kind of list. Brackets mark each identifier; without them the
// parser relies on the known length of a value, or on a separator after one of variable length.
TEST(ContentPayload, Gs1ElementStrings) {
  const std::vector<Gs1Element> bracketed =
      ParseGs1Elements("(01)09501101530003(17)270101(10)ABC123(8008)2701011230");
  ASSERT_EQ(bracketed.size(), 4u);
  EXPECT_EQ(bracketed[3].Ai, "8008");
  EXPECT_EQ(bracketed[3].Value, "2701011230");
  // Identifier 01 takes 14 digits and 17 takes 6, so neither needs a separator, but lot 10 varies
  // in length and ends at the GS character. The literal must stay split after \x1D: a hex escape
  // takes all the hex digits that follow it, so 17270101 would otherwise be swallowed into it.
  const std::vector<Gs1Element> separated = ParseGs1Elements(
      "0109501101530003"
      "10ABC\x1D"
      "17270101"
      "3103000195");
  // An assertion that stops the test, because the checks below index into the list.
  ASSERT_EQ(separated.size(), 4u);
  EXPECT_EQ(separated[1].Value, "ABC");
  EXPECT_EQ(separated[2].Ai, "17");
  EXPECT_EQ(separated[3].Ai, "3103");
}

// An input a builder refuses: a change to a good input, the field the
// refusal must name and a part of its message with the numbers.
template <typename T>
struct TBadInput {
  // Shown in the trace of a failing row; nothing is compared with it.
  const char* label;
  // A plain function pointer, so the rows' lambdas must not capture anything. It changes the copy
  // it is given in place.
  void (*change)(T& input);
  // Must equal the error's field exactly and also appear in its message. List positions count from
  // 1, so the first type of the second phone is Phones[2].Types[1].
  const char* field;
  // Matched as a substring of the message, so a row can pin the numbers without repeating the
  // whole sentence.
  const char* says;
};

// The good input builds; each row's change of it is refused naming its field.
template <typename T>
void ExpectRefusals(const T& good, std::string (*build)(const T&),
                    const std::vector<TBadInput<T>>& rows) {
  // Proves the starting point first. If the good input were itself refused, a row could pass
  // because of a fault its change did not cause.
  EXPECT_NO_THROW(build(good));
  for (const TBadInput<T>& row : rows) {
    SCOPED_TRACE(row.label);
    // A fresh copy for each row, so that changes do not add up from one row to the next.
    T input = good;
    row.change(input);
    try {
      build(input);
      // Records the failure without leaving the loop, so the remaining rows still run. An
      // exception of a type other than ContentError is not caught here and ends the test.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.Code(), ErrorCode::InvalidContent);
      EXPECT_EQ(error.Field(), row.field) << error.what();
      EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(row.field), std::string::npos) << error.what();
    }
  }
}

// WPA by default, with a passphrase of 13 characters. The row for an open network changes the
// security alone and relies on this password still being set.
WifiNetwork Home() {
  WifiNetwork n;
  n.Ssid = "Home";
  n.Password = "correct horse";
  return n;
}

// Ada as a MeCard holds her: no types, no place.
Contact MeCardAda() {
  // Both the phone's types and the place have to go, since the MeCard builder refuses them and the
  // good input would then fail before the first row ran.
  Contact c = Ada();
  c.Phones[0].Types.clear();
  c.Addresses[0].Types.clear();
  c.Location.reset();
  return c;
}

Email Mail() {
  Email e;
  e.To = {"a@example.org"};
  return e;
}

// Start has a time and no zone, which the rows build on: an End without a time does not match its
// form, and one at 19:00 lies before 19:30.
Event Launch() {
  Event e;
  e.Summary = "Launch";
  e.Start = "2027-03-14T19:30";
  e.Stamp = "2027-01-04T09:00:00Z";
  return e;
}

Gs1DigitalLink Item() {
  Gs1DigitalLink link;
  link.Gtin = "09506000134352";
  return link;
}

// ExpectRefusals takes a function of one argument, so this fixes the version that VCardPayload
// takes as its second.
std::string VCard3(const Contact& c) {
  return VCardPayload(c, VCardVersion::V3);
}

// Fits the parser to the signature ExpectRefusals expects. The parsed elements are dropped, since
// the rows look at the refusal alone; the returned text just fills the return type.
std::string Elements(const std::string& text) {
  ParseGs1Elements(text);
  return text;
}

// The SSID limit counts bytes, not characters: 17 e-acutes are 17 characters but 34 bytes, over
// the limit of 32. A WPA password of 64 characters passes only as hex digits, and g is not one.
// Positions in messages count from 1, so the tab after "correct" is character 8.
TEST(ContentRefusal, Wifi) {
  // clang-format off
  ExpectRefusals<WifiNetwork>(Home(), WifiPayload, {
      {"33-byte SSID", [](WifiNetwork& n) { n.Ssid = std::string(33, 's'); }, "Ssid", "33 bytes"},
      {"17 e-acute, 34 bytes", [](WifiNetwork& n) { n.Ssid = ""; for (int i = 0; i < 17; ++i) n.Ssid += "\xC3\xA9"; }, "Ssid", "34 bytes"},
      {"empty SSID", [](WifiNetwork& n) { n.Ssid.clear(); }, "Ssid", "0 bytes"},
      {"SSID not UTF-8", [](WifiNetwork& n) { n.Ssid = "Caf\xE9"; }, "Ssid", "byte 4 is not UTF-8"},
      {"WPA passphrase of 7", [](WifiNetwork& n) { n.Password = "1234567"; }, "Password", "7 characters"},
      {"WPA passphrase of 64 non-hex", [](WifiNetwork& n) { n.Password = std::string(64, 'g'); }, "Password", "64 characters"},
      {"WEP key of 6", [](WifiNetwork& n) { n.Security = WifiSecurity::WEP; n.Password = "123456"; }, "Password", "WEP takes 5 or 13"},
      {"open network with a password", [](WifiNetwork& n) { n.Security = WifiSecurity::None; }, "Password", "open network"},
      {"password with a tab", [](WifiNetwork& n) { n.Password = "correct\thorse"; }, "Password", "character 8"},
  });
  // clang-format on
}

// The place row sets a default GeoPoint, at 0, 0: having a location at all is refused, whatever
// its value. The last row adds a formatted name to Ada's family and given names, and a MeCard
// holds one name.
TEST(ContentRefusal, MeCard) {
  // clang-format off
  ExpectRefusals<Contact>(MeCardAda(), MeCardPayload, {
      {"title", [](Contact& c) { c.Title = "Countess"; }, "Title", "no place"},
      {"prefix", [](Contact& c) { c.Prefixes = "Lady"; }, "Prefixes", "no place"},
      {"phone type", [](Contact& c) { c.Phones[0].Types = {"cell"}; }, "Phones[1].Types[1]", "no types"},
      {"two addresses", [](Contact& c) { c.Addresses.push_back(c.Addresses[0]); }, "Addresses", "2 addresses"},
      {"a place", [](Contact& c) { c.Location = GeoPoint{}; }, "Location", "no place"},
      {"a name twice", [](Contact& c) { c.FormattedName = "Ada"; }, "FormattedName", "one name"},
  });
  // clang-format on
}

// Rows that reach through Location need the place Ada has. A phone number must have 3 to 15
// digits, the plus not counted, so "+4" is reported as 1 digit. In "+44 20 CALL ME" the C is
// character 8, spaces and plus included.
TEST(ContentRefusal, VCard) {
  // clang-format off
  ExpectRefusals<Contact>(Ada(), VCard3, {
      {"no name", [](Contact& c) { c = Contact{}; c.Emails = {"a@example.org"}; }, "FormattedName", "needs a name"},
      {"unknown phone type", [](Contact& c) { c.Phones[0].Types = {"mobile"}; }, "Phones[1].Types[1]", "'mobile' is not one of"},
      {"text is a 4.0 type", [](Contact& c) { c.Phones[0].Types = {"text"}; }, "Phones[1].Types[1]", "'text'"},
      {"letters in a number", [](Contact& c) { c.Phones.push_back({"+44 20 CALL ME", {}}); }, "Phones[2].Number", "character 8"},
      {"two digits", [](Contact& c) { c.Phones[0].Number = "+4"; }, "Phones[1].Number", "1 digits"},
      {"sixteen digits", [](Contact& c) { c.Phones[0].Number = "+1234567890123456"; }, "Phones[1].Number", "16 digits"},
      {"address without @", [](Contact& c) { c.Emails = {"ada.example.org"}; }, "Emails[1]", "local@domain"},
      {"address with a space", [](Contact& c) { c.Emails = {"ada lovelace@example.org"}; }, "Emails[1]", "character 4"},
      {"domain label ending in -", [](Contact& c) { c.Emails = {"ada@example-.org"}; }, "Emails[1]", "empty label"},
      {"birthday 1815-02-30", [](Contact& c) { c.Birthday = "1815-02-30"; }, "Birthday", "day 30"},
      {"birthday 10.12.1815", [](Contact& c) { c.Birthday = "10.12.1815"; }, "Birthday", "YYYY-MM-DD"},
      {"latitude 91", [](Contact& c) { c.Location->Latitude = 91; }, "Location.Latitude", "91 is not -90 to 90"},
      {"URL without scheme", [](Contact& c) { c.Urls = {"example.org"}; }, "Urls[1]", "absolute URI"},
      {"line break in the name", [](Contact& c) { c.GivenName = "Ada\nAugusta"; }, "GivenName", "a line break"},
      {"altitude", [](Contact& c) { c.Location->Altitude = 10.0; }, "Location", "latitude and longitude only"},
      {"empty address", [](Contact& c) { c.Addresses = {Address{}}; }, "Addresses[1]", "every part"},
  });
  // clang-format on
}

// The default point at 0, 0 is a valid place, so each row breaks a single member of it. Fields are
// named under Point here, and under Location when the point belongs to a contact.
TEST(ContentRefusal, Geo) {
  // clang-format off
  ExpectRefusals<GeoPoint>(GeoPoint{}, GeoPayload, {
      {"longitude -180.5", [](GeoPoint& p) { p.Longitude = -180.5; }, "Point.Longitude", "-180.5 is not -180 to 180"},
      {"negative uncertainty", [](GeoPoint& p) { p.Uncertainty = -1.0; }, "Point.Uncertainty", "-1 is not 0"},
  });
  // clang-format on
}

// The subject has to be a single line, unlike the body, whose line breaks are encoded.
TEST(ContentRefusal, Mailto) {
  // clang-format off
  ExpectRefusals<Email>(Mail(), MailtoPayload, {
      {"no recipient", [](Email& e) { e.To.clear(); }, "To", "at least one"},
      {"bad cc", [](Email& e) { e.Cc = {"b@@example.org"}; }, "Cc[1]", "character 2"},
      {"line break in the subject", [](Email& e) { e.Subject = "a\r\nBcc: x@example.org"; }, "Subject", "a line break"},
  });
  // clang-format on
}

// A hyphen is allowed as a separator, so the first bad character of 0800-FLOWERS is the F at
// position 6. A plus is accepted at the front but not at position 5.
TEST(ContentRefusal, Tel) {
  // clang-format off
  ExpectRefusals<std::string>(std::string("+44 20 7946 0000"), TelPayload, {
      {"letters", [](std::string& t) { t = "0800-FLOWERS"; }, "Number", "character 6"},
      {"+ in the middle", [](std::string& t) { t = "0044+20"; }, "Number", "character 5"},
  });
  // clang-format on
}

// The cast makes a value outside the enumeration, which the builder reports as a bad field instead
// of falling back to one of the two forms.
TEST(ContentRefusal, Sms) {
  // clang-format off
  ExpectRefusals<TextMessage>(TextMessage{"+44 20 7946 0000", "hi", SmsForm::Smsto}, SmsPayload, {
      {"no number", [](TextMessage& m) { m.Number.clear(); }, "Number", "0 digits"},
      {"form out of range", [](TextMessage& m) { m.Form = static_cast<SmsForm>(7); }, "Form", "not Smsto or Uri"},
  });
  // clang-format on
}

// 2027 is not a leap year, so its February ends on the 28th. A zone contradicts a Start that ends
// in Z, which is already UTC, while the stamp must be in UTC.
TEST(ContentRefusal, Event) {
  // clang-format off
  ExpectRefusals<Event>(Launch(), EventPayload, {
      {"no summary", [](Event& e) { e.Summary.clear(); }, "Summary", "required"},
      {"no start", [](Event& e) { e.Start.clear(); }, "Start", "required"},
      {"24:00", [](Event& e) { e.Start = "2027-03-14T24:00"; }, "Start", "not 00:00:00 to 23:59:59"},
      {"2027-02-29", [](Event& e) { e.Start = "2027-02-29T10:00"; }, "Start", "day 29"},
      {"end before start", [](Event& e) { e.End = "2027-03-14T19:00"; }, "End", "not after Start"},
      {"end a day, start a time", [](Event& e) { e.End = "2027-03-15"; }, "End", "not of the form"},
      {"zone with UTC times", [](Event& e) { e.Start = "2027-03-14T19:30Z"; e.TimeZone = "Europe/Berlin"; }, "TimeZone", "end in Z"},
      {"zone with a space", [](Event& e) { e.TimeZone = "Europe/Berlin Mitte"; }, "TimeZone", "not a time zone name"},
      {"local stamp", [](Event& e) { e.Stamp = "2027-01-04T09:00"; }, "Stamp", "not a UTC time"},
  });
  // clang-format on
}

// In the last row each field keeps within its own limit, yet the payload comes to 347 bytes, so
// the refusal names Payload instead of a single field. The RF reference row clears Text first;
// otherwise the clash of reference and text would be reported in place of the check digits.
TEST(ContentRefusal, Sepa) {
  // clang-format off
  ExpectRefusals<CreditTransfer>(Payment(), SepaPayload, {
      {"wrong IBAN check digits", [](CreditTransfer& t) { t.Iban = "DE34 1002 0500 0001 1947 00"; }, "Iban", "check digits 34 do not hold"},
      {"IBAN one digit short", [](CreditTransfer& t) { t.Iban = "DE33 1002 0500 0001 1947 0"; }, "Iban", "21 characters; an IBAN of DE has 22"},
      {"IBAN outside SEPA", [](CreditTransfer& t) { t.Iban = "BR1800360305000010009795493C1"; }, "Iban", "'BR' is not a country"},
      {"IBAN in lower case", [](CreditTransfer& t) { t.Iban = "de33100205000001194700"; }, "Iban", "character 1"},
      {"BIC of 9", [](CreditTransfer& t) { t.Bic = "BFSWDE33B"; }, "Bic", "8 or 11"},
      {"no BIC in version 1", [](CreditTransfer& t) { t.Version = 1; t.Bic.clear(); }, "Bic", "required in version 1"},
      {"version 3", [](CreditTransfer& t) { t.Version = 3; }, "Version", "3 is not 1 or 2"},
      {"no name", [](CreditTransfer& t) { t.Name.clear(); }, "Name", "required"},
      {"name of 71", [](CreditTransfer& t) { t.Name = std::string(71, 'n'); }, "Name", "71 characters; it holds at most 70"},
      {"amount with a comma", [](CreditTransfer& t) { t.Amount = "12,50"; }, "Amount", "not an amount"},
      {"three decimals", [](CreditTransfer& t) { t.Amount = "1.005"; }, "Amount", "at most 2 decimals"},
      {"a billion euros", [](CreditTransfer& t) { t.Amount = "1000000000.00"; }, "Amount", "0.01 to 999999999.99"},
      {"zero euros", [](CreditTransfer& t) { t.Amount = "0.00"; }, "Amount", "0.01 to"},
      {"purpose in lower case", [](CreditTransfer& t) { t.Purpose = "gdds"; }, "Purpose", "4 capitals"},
      {"remittance of 141", [](CreditTransfer& t) { t.Text = std::string(141, 'r'); }, "Text", "141 characters; it holds at most 140"},
      {"reference and text", [](CreditTransfer& t) { t.Reference = "RF18539007547034"; }, "Text", "not both"},
      {"RF reference check", [](CreditTransfer& t) { t.Text.clear(); t.Reference = "RF19539007547034"; }, "Reference", "check digits 19"},
      {"information of 71", [](CreditTransfer& t) { t.Information = std::string(71, 'i'); }, "Information", "71 characters"},
      {"332 bytes", [](CreditTransfer& t) { t.Name = std::string(70, 'n'); t.Text = std::string(140, 't'); t.Information = std::string(70, 'i'); t.Purpose = "GDDS"; }, "Payload", "bytes; EPC069-12 allows 331"},
  });
  // clang-format on
}

// The check digit of 0950600013435 comes from weights 3 and 1 in turn: the sum is 78, and 2 more
// make 80, so a final 3 is wrong. Day 00 is accepted in an expiry date (17), where it stands for
// the end of the month, but not in a production date (11). Lot and SSCC are known identifiers, but
// neither may be an attribute.
TEST(ContentRefusal, Gs1DigitalLink) {
  // clang-format off
  ExpectRefusals<Gs1DigitalLink>(Item(), Gs1DigitalLinkPayload, {
      {"GTIN check digit", [](Gs1DigitalLink& l) { l.Gtin = "09506000134353"; }, "Gtin", "check digit of 09506000134353 is 3, not 2"},
      {"GTIN of 11", [](Gs1DigitalLink& l) { l.Gtin = "95060001343"; }, "Gtin", "8, 12, 13 or 14"},
      {"expiry 991332", [](Gs1DigitalLink& l) { l.Attributes = {{"17", "991332"}}; }, "Attributes[1]", "month 13"},
      {"expiry 270230", [](Gs1DigitalLink& l) { l.Attributes = {{"17", "270230"}}; }, "Attributes[1]", "day 30 of the date 270230 is not 00 to 28"},
      {"production 270100", [](Gs1DigitalLink& l) { l.Attributes = {{"11", "270100"}}; }, "Attributes[1]", "not 01 to 31"},
      {"net weight of 5 digits", [](Gs1DigitalLink& l) { l.Attributes = {{"3103", "00195"}}; }, "Attributes[1]", "5 characters; it takes 6"},
      {"3106 (6 decimals)", [](Gs1DigitalLink& l) { l.Attributes = {{"3106", "000195"}}; }, "Attributes[1]", "'3106' is not"},
      {"lot of 21", [](Gs1DigitalLink& l) { l.Lot = std::string(21, 'L'); }, "Lot", "21 characters; it takes 1 to 20"},
      {"lot with a space", [](Gs1DigitalLink& l) { l.Lot = "AB 1"; }, "Lot", "not of GS1 set 82"},
      {"lot as an attribute", [](Gs1DigitalLink& l) { l.Attributes = {{"10", "ABC"}}; }, "Attributes[1]", "qualifier"},
      {"SSCC as an attribute", [](Gs1DigitalLink& l) { l.Attributes = {{"00", "106141412345678908"}}; }, "Attributes[1]", "primary key"},
      {"expiry twice", [](Gs1DigitalLink& l) { l.Attributes = {{"17", "270101"}, {"17", "270102"}}; }, "Attributes[2]", "given twice"},
      {"ftp domain", [](Gs1DigitalLink& l) { l.Domain = "ftp://id.gs1.org"; }, "Domain", "not http:// or https://"},
      {"domain with a query", [](Gs1DigitalLink& l) { l.Domain = "https://example.com/?x=1"; }, "Domain", "character 21"},
  });
  // clang-format on
}

// For a bad value the field is the identifier in its brackets. For text without brackets that
// starts no known identifier it is Text with a position: 01 and its 14 digits fill 16 characters,
// so the 88 stands at character 17.
TEST(ContentRefusal, Gs1ElementStrings) {
  // clang-format off
  ExpectRefusals<std::string>(std::string("(01)09501101530003"), Elements, {
      {"bracketed value of wrong length", [](std::string& s) { s = "(01)0950110153000(17)270101"; }, "(01)", "13 characters; it takes 14"},
      {"unknown identifier", [](std::string& s) { s += "(89)1"; }, "Ai", "'89' is not"},
      {"separated, no identifier", [](std::string& s) { s = "0109501101530003" "88ABC"; }, "Text", "character 17"},
      {"SSCC check digit", [](std::string& s) { s = "(00)106141412345678907"; }, "(00)", "is 7, not 8"},
      {"GLN check digit", [](std::string& s) { s = "(414)5412345000014"; }, "(414)", "is 4, not 3"},
      {"time 2460", [](std::string& s) { s = "(7003)2701012460"; }, "(7003)", "not a time of day"},
      {"letter in a count", [](std::string& s) { s = "(30)12A"; }, "(30)", "('A') is not a digit"},
  });
  // clang-format on
}

// The edges just inside the limits the table's rows break.
TEST(ContentRefusal, TheLimitsThemselvesAreAccepted) {
  WifiNetwork n = Home();
  n.Ssid = std::string(32, 's');
  n.Password = std::string(63, 'p');
  EXPECT_NO_THROW(WifiPayload(n));
  // At 64 characters the password counts as a raw key in hex, which the letter a satisfies; at 63
  // it was still a passphrase.
  n.Password = std::string(64, 'a');
  EXPECT_NO_THROW(WifiPayload(n));
  CreditTransfer t = Payment();
  // The largest amount, the longest name and the longest text together still fit the payload's 331
  // bytes, because purpose and information stay empty.
  t.Amount = "999999999.99";
  t.Name = std::string(70, 'n');
  t.Text = std::string(140, 't');
  EXPECT_NO_THROW(SepaPayload(t));
  t.Amount = "0.01";
  EXPECT_NO_THROW(SepaPayload(t));
  Gs1DigitalLink link = Item();
  // 2028 is a leap year, so 29 February exists, and identifier 15 accepts day 00 just as 17 does.
  link.Attributes = {{"17", "280229"}, {"15", "270200"}};
  EXPECT_NO_THROW(Gs1DigitalLinkPayload(link));
  // Fifteen digits is the most a number may have, and the plus is not one of them.
  EXPECT_NO_THROW(TelPayload("+123456789012345"));
}

}  // namespace
}  // namespace liveqr
