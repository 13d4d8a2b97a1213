// The content builders: their payloads byte for byte, and a table of inputs
// each builder refuses, with the field it names.
#include <liveqr/content.h>

#include <gtest/gtest.h>

#include <functional>

namespace liveqr {
namespace {

Contact Ada() {
  Contact c;
  c.FamilyName = "Lovelace";
  c.GivenName = "Ada";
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
  c.Note = "Notes on the engine; first program, 1843";
  c.Birthday = "1815-12-10";
  c.Location = GeoPoint{51.5074, -0.1346, {}, {}};
  return c;
}

CreditTransfer Payment() {
  CreditTransfer t;
  t.Bic = "BFSWDE33BER";
  t.Name = "Wikimedia Foerdergesellschaft";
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
  n = {};
  n.Ssid = std::string(32, 'x');
  n.Security = WifiSecurity::None;
  EXPECT_EQ(WifiPayload(n), "WIFI:T:nopass;S:" + std::string(32, 'x') + ";;");
  n.Security = WifiSecurity::WEP;
  n.Password = "0123456789";
  EXPECT_EQ(WifiPayload(n), "WIFI:T:WEP;S:" + std::string(32, 'x') + ";P:0123456789;;");
}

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

TEST(ContentPayload, VCard3FoldsAndEscapes) {
  Contact c = Ada();
  // 74 octets of the line come before the e-acute, which goes to the next.
  c.Note =
      "A note long enough to be folded, with an \xC3\xA9 at the fold: 01234567890\xC3\xA9 and on";
  EXPECT_EQ(VCardPayload(c),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lovelace;Ada;;;\r\nFN:Ada Lovelace\r\n"
            "ORG:Analytical Engines;Research\r\nTEL;TYPE=CELL:+44 20 7946 0000\r\n"
            "EMAIL;TYPE=INTERNET:ada@example.org\r\n"
            "ADR;TYPE=WORK:;;12 St James's Square;London;;SW1Y 4JH;United Kingdom\r\n"
            "URL:https://example.org/ada\r\n"
            "NOTE:A note long enough to be folded\\, with an \xC3\xA9 at the fold: 01234567890\r\n"
            " \xC3\xA9 and on\r\nBDAY:1815-12-10\r\nGEO:51.5074;-0.1346\r\nEND:VCARD\r\n");
}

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
  EXPECT_EQ(GeoPayload({48.8584, 2.2945, {}, 5.0}), "geo:48.8584,2.2945;u=5");
  Email e;
  e.To = {"ada@example.org", "b.c+d@example.org"};
  e.Cc = {"x@example.org"};
  e.Subject = "Engine & notes?";
  e.Body = "Line 1\nLine 2 = \xC3\xA9";
  EXPECT_EQ(MailtoPayload(e),
            "mailto:ada@example.org,b.c+d@example.org?cc=x@example.org&"
            "subject=Engine%20%26%20notes%3F&body=Line%201%0D%0ALine%202%20%3D%20%C3%A9");
  EXPECT_EQ(TelPayload("+44 (20) 7946-0000"), "tel:+442079460000");
  EXPECT_EQ(TelPayload("112"), "tel:112");
  EXPECT_EQ(SmsPayload({"+44 20 7946 0000", "On my way: 10 min", SmsForm::Smsto}),
            "SMSTO:+442079460000:On my way: 10 min");
  EXPECT_EQ(SmsPayload({"+44 20 7946 0000", "On my way & late?", SmsForm::Uri}),
            "sms:+442079460000?body=On%20my%20way%20%26%20late%3F");
}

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
  Event day;
  day.Summary = "Holiday";
  day.Start = "2027-05-01";
  day.End = "2027-05-02";
  day.Stamp = "2027-01-04T09:00Z";
  const std::string text = EventPayload(day);
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270501\r\nDTEND;VALUE=DATE:20270502\r\n"),
            std::string::npos);
  // The same event has the same UID every time.
  EXPECT_EQ(text.substr(0, text.find("DTSTAMP")),
            EventPayload(day).substr(0, text.find("DTSTAMP")));
  EXPECT_NE(text.find("@liveqr\r\n"), std::string::npos);
}

TEST(ContentPayload, SepaLayout) {
  EXPECT_EQ(SepaPayload(Payment()),
            "BCD\n002\n1\nSCT\nBFSWDE33BER\nWikimedia Foerdergesellschaft\n"
            "DE33100205000001194700\nEUR123.45\n\n\nSpende fuer Wikipedia");
  CreditTransfer t;
  t.Name = "A";
  t.Iban = "AT611904300234573201";
  t.Amount = "007.5";
  t.Reference = "RF18539007547034";
  EXPECT_EQ(SepaPayload(t),
            "BCD\n002\n1\nSCT\n\nA\nAT611904300234573201\nEUR7.5\n\nRF18539007547034");
  t.Version = 1;
  t.Bic = "BKAUATWW";
  t.Amount = "";
  t.Reference = "";
  EXPECT_EQ(SepaPayload(t), "BCD\n001\n1\nSCT\nBKAUATWW\nA\nAT611904300234573201");
}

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
  link = {};
  link.Domain = "https://example.com/dl/";
  link.Gtin = "96385074";
  EXPECT_EQ(Gs1DigitalLinkPayload(link), "https://example.com/dl/01/00000096385074");
}

TEST(ContentPayload, Gs1ElementStrings) {
  const std::vector<Gs1Element> bracketed =
      ParseGs1Elements("(01)09501101530003(17)270101(10)ABC123(8008)2701011230");
  ASSERT_EQ(bracketed.size(), 4u);
  EXPECT_EQ(bracketed[3].Ai, "8008");
  EXPECT_EQ(bracketed[3].Value, "2701011230");
  const std::vector<Gs1Element> separated = ParseGs1Elements(
      "0109501101530003"
      "10ABC\x1D"
      "17270101"
      "3103000195");
  ASSERT_EQ(separated.size(), 4u);
  EXPECT_EQ(separated[1].Value, "ABC");
  EXPECT_EQ(separated[2].Ai, "17");
  EXPECT_EQ(separated[3].Ai, "3103");
}

// One input a builder refuses: the field it must name and a part of its
// message with the numbers.
struct TBadInput {
  const char* label;
  std::function<void()> build;
  const char* field;
  const char* says;
};

template <typename T, typename Change>
std::function<void()> With(T base, Change change, std::string (*build)(const T&)) {
  return [=] {
    T value = base;
    change(value);
    build(value);
  };
}

WifiNetwork Home() {
  WifiNetwork n;
  n.Ssid = "Home";
  n.Password = "correct horse";
  return n;
}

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

std::string VCard3(const Contact& c) {
  return VCardPayload(c, VCardVersion::V3);
}

std::string Elements(const std::string& text) {
  ParseGs1Elements(text);
  return text;
}

const std::vector<TBadInput>& BadInputs() {
  using W = WifiNetwork;
  using C = Contact;
  using E = Event;
  using T = CreditTransfer;
  using L = Gs1DigitalLink;
  static const std::vector<TBadInput> rows = {
      {"wifi: 33-byte SSID",
       With(
           Home(), [](W& n) { n.Ssid = std::string(33, 's'); }, WifiPayload),
       "Ssid", "33 bytes"},
      {"wifi: 17 e-acute, 34 bytes",
       With(
           Home(),
           [](W& n) {
             n.Ssid = "";
             for (int i = 0; i < 17; ++i) n.Ssid += "\xC3\xA9";
           },
           WifiPayload),
       "Ssid", "34 bytes"},
      {"wifi: empty SSID",
       With(
           Home(), [](W& n) { n.Ssid.clear(); }, WifiPayload),
       "Ssid", "0 bytes"},
      {"wifi: SSID not UTF-8",
       With(
           Home(), [](W& n) { n.Ssid = "Caf\xE9"; }, WifiPayload),
       "Ssid", "byte 4 is not UTF-8"},
      {"wifi: WPA passphrase of 7",
       With(
           Home(), [](W& n) { n.Password = "1234567"; }, WifiPayload),
       "Password", "7 characters"},
      {"wifi: WPA passphrase of 64 non-hex",
       With(
           Home(), [](W& n) { n.Password = std::string(64, 'g'); }, WifiPayload),
       "Password", "64 characters"},
      {"wifi: WEP key of 6",
       With(
           Home(),
           [](W& n) {
             n.Security = WifiSecurity::WEP;
             n.Password = "123456";
           },
           WifiPayload),
       "Password", "WEP takes 5 or 13"},
      {"wifi: open network with a password",
       With(
           Home(), [](W& n) { n.Security = WifiSecurity::None; }, WifiPayload),
       "Password", "open network"},
      {"wifi: password with a tab",
       With(
           Home(), [](W& n) { n.Password = "correct\thorse"; }, WifiPayload),
       "Password", "character 8"},
      {"mecard: title",
       With(
           Ada(),
           [](C& c) {
             c.Location.reset();
             c.Phones[0].Types.clear();
             c.Addresses[0].Types.clear();
             c.Title = "Countess";
           },
           MeCardPayload),
       "Title", "no place"},
      {"mecard: phone type",
       With(
           Ada(),
           [](C& c) {
             c.Location.reset();
             c.Addresses[0].Types.clear();
           },
           MeCardPayload),
       "Phones[1].Types[1]", "no types"},
      {"mecard: two addresses",
       With(
           Ada(),
           [](C& c) {
             c.Location.reset();
             c.Phones[0].Types.clear();
             c.Addresses[0].Types.clear();
             c.Addresses.push_back(c.Addresses[0]);
           },
           MeCardPayload),
       "Addresses", "2 addresses"},
      {"vcard: no name",
       With(
           C{}, [](C& c) { c.Emails = {"a@example.org"}; }, VCard3),
       "FormattedName", "needs a name"},
      {"vcard: unknown phone type",
       With(
           Ada(), [](C& c) { c.Phones[0].Types = {"mobile"}; }, VCard3),
       "Phones[1].Types[1]", "'mobile' is not one of"},
      {"vcard 3.0: text is a 4.0 type",
       With(
           Ada(), [](C& c) { c.Phones[0].Types = {"text"}; }, VCard3),
       "Phones[1].Types[1]", "'text'"},
      {"vcard: letters in a number",
       With(
           Ada(),
           [](C& c) {
             c.Phones.push_back({"+44 20 CALL ME", {}});
           },
           VCard3),
       "Phones[2].Number", "character 8"},
      {"vcard: two digits",
       With(
           Ada(), [](C& c) { c.Phones[0].Number = "+4"; }, VCard3),
       "Phones[1].Number", "1 digits"},
      {"vcard: sixteen digits",
       With(
           Ada(), [](C& c) { c.Phones[0].Number = "+1234567890123456"; }, VCard3),
       "Phones[1].Number", "16 digits"},
      {"vcard: address without @",
       With(
           Ada(), [](C& c) { c.Emails = {"ada.example.org"}; }, VCard3),
       "Emails[1]", "local@domain"},
      {"vcard: address with a space",
       With(
           Ada(), [](C& c) { c.Emails = {"ada lovelace@example.org"}; }, VCard3),
       "Emails[1]", "character 4"},
      {"vcard: domain label ending in -",
       With(
           Ada(), [](C& c) { c.Emails = {"ada@example-.org"}; }, VCard3),
       "Emails[1]", "empty label"},
      {"vcard: birthday 1815-02-30",
       With(
           Ada(), [](C& c) { c.Birthday = "1815-02-30"; }, VCard3),
       "Birthday", "day 30"},
      {"vcard: birthday 10.12.1815",
       With(
           Ada(), [](C& c) { c.Birthday = "10.12.1815"; }, VCard3),
       "Birthday", "YYYY-MM-DD"},
      {"vcard: latitude 91",
       With(
           Ada(), [](C& c) { c.Location->Latitude = 91; }, VCard3),
       "Location.Latitude", "91 is not -90 to 90"},
      {"vcard: URL without scheme",
       With(
           Ada(), [](C& c) { c.Urls = {"example.org"}; }, VCard3),
       "Urls[1]", "absolute URI"},
      {"vcard: line break in the name",
       With(
           Ada(), [](C& c) { c.GivenName = "Ada\nAugusta"; }, VCard3),
       "GivenName", "a line break"},
      {"vcard 3.0: altitude",
       With(
           Ada(), [](C& c) { c.Location->Altitude = 10.0; }, VCard3),
       "Location", "latitude and longitude only"},
      {"vcard: empty address",
       With(
           Ada(), [](C& c) { c.Addresses = {Address{}}; }, VCard3),
       "Addresses[1]", "every part"},
      {"geo: longitude -180.5",
       [] {
         GeoPayload({0, -180.5, {}, {}});
       },
       "Point.Longitude", "-180.5 is not -180 to 180"},
      {"geo: negative uncertainty",
       [] {
         GeoPayload({0, 0, {}, -1.0});
       },
       "Point.Uncertainty", "-1 is not 0"},
      {"mailto: no recipient", [] { MailtoPayload({}); }, "To", "at least one"},
      {"mailto: bad cc",
       [] {
         Email e;
         e.To = {"a@example.org"};
         e.Cc = {"b@@example.org"};
         MailtoPayload(e);
       },
       "Cc[1]", "character 2"},
      {"mailto: line break in the subject",
       [] {
         Email e;
         e.To = {"a@example.org"};
         e.Subject = "a\r\nBcc: x@example.org";
         MailtoPayload(e);
       },
       "Subject", "a line break"},
      {"tel: letters", [] { TelPayload("0800-FLOWERS"); }, "Number", "character 6"},
      {"tel: + in the middle", [] { TelPayload("0044+20"); }, "Number", "character 5"},
      {"sms: no number",
       [] {
         SmsPayload({"", "hi", SmsForm::Smsto});
       },
       "Number", "0 digits"},
      {"event: no summary",
       With(
           Launch(), [](E& e) { e.Summary.clear(); }, EventPayload),
       "Summary", "required"},
      {"event: no start",
       With(
           Launch(), [](E& e) { e.Start.clear(); }, EventPayload),
       "Start", "required"},
      {"event: 24:00",
       With(
           Launch(), [](E& e) { e.Start = "2027-03-14T24:00"; }, EventPayload),
       "Start", "not 00:00:00 to 23:59:59"},
      {"event: 2027-02-29",
       With(
           Launch(), [](E& e) { e.Start = "2027-02-29T10:00"; }, EventPayload),
       "Start", "day 29"},
      {"event: end before start",
       With(
           Launch(), [](E& e) { e.End = "2027-03-14T19:00"; }, EventPayload),
       "End", "not after Start"},
      {"event: end a day, start a time",
       With(
           Launch(), [](E& e) { e.End = "2027-03-15"; }, EventPayload),
       "End", "not of the form"},
      {"event: zone with UTC times",
       With(
           Launch(),
           [](E& e) {
             e.Start = "2027-03-14T19:30Z";
             e.TimeZone = "Europe/Berlin";
           },
           EventPayload),
       "TimeZone", "end in Z"},
      {"event: zone with a space",
       With(
           Launch(), [](E& e) { e.TimeZone = "Europe/Berlin Mitte"; }, EventPayload),
       "TimeZone", "not a time zone name"},
      {"event: local stamp",
       With(
           Launch(), [](E& e) { e.Stamp = "2027-01-04T09:00"; }, EventPayload),
       "Stamp", "not a UTC time"},
      {"sepa: wrong IBAN check digits",
       With(
           Payment(), [](T& t) { t.Iban = "DE34 1002 0500 0001 1947 00"; }, SepaPayload),
       "Iban", "check digits 34 do not hold"},
      {"sepa: IBAN one digit short",
       With(
           Payment(), [](T& t) { t.Iban = "DE33 1002 0500 0001 1947 0"; }, SepaPayload),
       "Iban", "21 characters; an IBAN of DE has 22"},
      {"sepa: IBAN outside SEPA",
       With(
           Payment(), [](T& t) { t.Iban = "BR1800360305000010009795493C1"; }, SepaPayload),
       "Iban", "'BR' is not a country"},
      {"sepa: IBAN in lower case",
       With(
           Payment(), [](T& t) { t.Iban = "de33100205000001194700"; }, SepaPayload),
       "Iban", "character 1"},
      {"sepa: BIC of 9",
       With(
           Payment(), [](T& t) { t.Bic = "BFSWDE33B"; }, SepaPayload),
       "Bic", "8 or 11"},
      {"sepa: no BIC in version 1",
       With(
           Payment(),
           [](T& t) {
             t.Version = 1;
             t.Bic.clear();
           },
           SepaPayload),
       "Bic", "required in version 1"},
      {"sepa: version 3",
       With(
           Payment(), [](T& t) { t.Version = 3; }, SepaPayload),
       "Version", "3 is not 1 or 2"},
      {"sepa: no name",
       With(
           Payment(), [](T& t) { t.Name.clear(); }, SepaPayload),
       "Name", "required"},
      {"sepa: name of 71",
       With(
           Payment(), [](T& t) { t.Name = std::string(71, 'n'); }, SepaPayload),
       "Name", "71 characters; it holds at most 70"},
      {"sepa: amount with a comma",
       With(
           Payment(), [](T& t) { t.Amount = "12,50"; }, SepaPayload),
       "Amount", "not an amount"},
      {"sepa: three decimals",
       With(
           Payment(), [](T& t) { t.Amount = "1.005"; }, SepaPayload),
       "Amount", "at most 2 decimals"},
      {"sepa: a billion euros",
       With(
           Payment(), [](T& t) { t.Amount = "1000000000.00"; }, SepaPayload),
       "Amount", "0.01 to 999999999.99"},
      {"sepa: zero euros",
       With(
           Payment(), [](T& t) { t.Amount = "0.00"; }, SepaPayload),
       "Amount", "0.01 to"},
      {"sepa: purpose in lower case",
       With(
           Payment(), [](T& t) { t.Purpose = "gdds"; }, SepaPayload),
       "Purpose", "4 capitals"},
      {"sepa: remittance of 141",
       With(
           Payment(), [](T& t) { t.Text = std::string(141, 'r'); }, SepaPayload),
       "Text", "141 characters; it holds at most 140"},
      {"sepa: reference and text",
       With(
           Payment(), [](T& t) { t.Reference = "RF18539007547034"; }, SepaPayload),
       "Text", "not both"},
      {"sepa: RF reference check",
       With(
           Payment(),
           [](T& t) {
             t.Text.clear();
             t.Reference = "RF19539007547034";
           },
           SepaPayload),
       "Reference", "check digits 19"},
      {"sepa: information of 71",
       With(
           Payment(), [](T& t) { t.Information = std::string(71, 'i'); }, SepaPayload),
       "Information", "71 characters"},
      {"sepa: 332 bytes",
       With(
           Payment(),
           [](T& t) {
             t.Name = std::string(70, 'n');
             t.Text = std::string(140, 't');
             t.Information = std::string(70, 'i');
             t.Purpose = "GDDS";
           },
           SepaPayload),
       "Payload", "bytes; EPC069-12 allows 331"},
      {"gs1-link: GTIN check digit",
       With(
           Item(), [](L& l) { l.Gtin = "09506000134353"; }, Gs1DigitalLinkPayload),
       "Gtin", "check digit of 09506000134353 is 3, not 2"},
      {"gs1-link: GTIN of 11",
       With(
           Item(), [](L& l) { l.Gtin = "95060001343"; }, Gs1DigitalLinkPayload),
       "Gtin", "8, 12, 13 or 14"},
      {"gs1-link: expiry 991332",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"17", "991332"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "month 13"},
      {"gs1-link: expiry 270230",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"17", "270230"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "day 30 of the date 270230 is not 00 to 28"},
      {"gs1-link: production 270100",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"11", "270100"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "not 01 to 31"},
      {"gs1-link: net weight of 5 digits",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"3103", "00195"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "5 characters; it takes 6"},
      {"gs1-link: 3106 (6 decimals)",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"3106", "000195"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "'3106' is not"},
      {"gs1-link: lot of 21",
       With(
           Item(), [](L& l) { l.Lot = std::string(21, 'L'); }, Gs1DigitalLinkPayload),
       "Lot", "21 characters; it takes 1 to 20"},
      {"gs1-link: lot with a space",
       With(
           Item(), [](L& l) { l.Lot = "AB 1"; }, Gs1DigitalLinkPayload),
       "Lot", "not of GS1 set 82"},
      {"gs1-link: lot as an attribute",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"10", "ABC"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "qualifier"},
      {"gs1-link: SSCC as an attribute",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"00", "106141412345678908"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[1]", "primary key"},
      {"gs1-link: expiry twice",
       With(
           Item(),
           [](L& l) {
             l.Attributes = {{"17", "270101"}, {"17", "270102"}};
           },
           Gs1DigitalLinkPayload),
       "Attributes[2]", "given twice"},
      {"gs1-link: ftp domain",
       With(
           Item(), [](L& l) { l.Domain = "ftp://id.gs1.org"; }, Gs1DigitalLinkPayload),
       "Domain", "not http:// or https://"},
      {"gs1-link: domain with a query",
       With(
           Item(), [](L& l) { l.Domain = "https://example.com/?x=1"; }, Gs1DigitalLinkPayload),
       "Domain", "character 21"},
      {"gs1: bracketed value of wrong length", [] { Elements("(01)0950110153000(17)270101"); },
       "(01)", "13 characters; it takes 14"},
      {"gs1: unknown identifier", [] { Elements("(01)09501101530003(89)1"); }, "Ai", "'89' is not"},
      {"gs1: separated, no identifier",
       [] {
         Elements(
             "0109501101530003"
             "88ABC");
       },
       "Text", "character 17"},
      {"gs1: SSCC check digit", [] { Elements("(00)106141412345678907"); }, "(00)", "is 7, not 8"},
      {"gs1: GLN check digit", [] { Elements("(414)5412345000014"); }, "(414)", "is 4, not 3"},
      {"gs1: time 2460", [] { Elements("(7003)2701012460"); }, "(7003)", "not a time of day"},
      {"gs1: letter in a count", [] { Elements("(30)12A"); }, "(30)", "('A') is not a digit"},
  };
  return rows;
}

TEST(ContentRefusal, EveryBadInputIsRefusedNamingItsField) {
  for (const TBadInput& row : BadInputs()) {
    SCOPED_TRACE(row.label);
    try {
      row.build();
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
      EXPECT_EQ(error.Code(), ErrorCode::InvalidContent);
      EXPECT_EQ(error.Field(), row.field) << error.what();
      EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(row.field), std::string::npos) << error.what();
    }
  }
}

// The edges just inside the limits the table's rows break.
TEST(ContentRefusal, TheLimitsThemselvesAreAccepted) {
  WifiNetwork n = Home();
  n.Ssid = std::string(32, 's');
  n.Password = std::string(63, 'p');
  EXPECT_NO_THROW(WifiPayload(n));
  n.Password = std::string(64, 'a');
  EXPECT_NO_THROW(WifiPayload(n));
  CreditTransfer t = Payment();
  t.Amount = "999999999.99";
  t.Name = std::string(70, 'n');
  t.Text = std::string(140, 't');
  EXPECT_NO_THROW(SepaPayload(t));
  t.Amount = "0.01";
  EXPECT_NO_THROW(SepaPayload(t));
  Gs1DigitalLink link = Item();
  link.Attributes = {{"17", "280229"}, {"15", "270200"}};
  EXPECT_NO_THROW(Gs1DigitalLinkPayload(link));
  EXPECT_NO_THROW(TelPayload("+123456789012345"));
}

}  // namespace
}  // namespace liveqr
