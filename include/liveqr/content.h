// LiveQR content: the texts phones act on, built and checked.
//
//   #include <liveqr/content.h>
//
//   liveqr::WifiNetwork home;
//   home.Ssid = "Home";
//   home.Password = "correct horse battery staple";
//   liveqr::Symbol symbol = liveqr::Encode(liveqr::WifiPayload(home));
//
// Each builder returns the payload as UTF-8 text, ready for liveqr::Encode,
// or raises liveqr::ContentError (a liveqr::Error with Code()
// ErrorCode::InvalidContent) naming the first field it refuses. Nothing is
// silently dropped, cut or changed: a value a kind cannot carry is refused.
// Texts are UTF-8 everywhere; invalid UTF-8 and control characters are
// refused unless a field says it takes line breaks.
//
// The builders need nothing but the C++ standard library; they are part of
// liveqr-qr (LiveQR::qr).
#pragma once

#include <liveqr/qr.h>

#include <optional>
#include <string>
#include <vector>

namespace liveqr {

// A field a builder refused. what() is "<kind> <Field>: <why>", with the
// numbers ("SEPA Iban: the check digits do not hold (mod 97 gives 12, not
// 1)"); Field() the member's name as it is spelled here ("Iban",
// "Phones[2].Number"); Value() the refused value; Index() the 1-based
// position of the refused character where there is one (else 0); Par1() and
// Par2() the limits of a length or range that was broken.
class LIVEQR_API ContentError : public Error {
 public:
  ContentError(std::string field, const std::string& message, std::string value, int index = 0,
               int par1 = 0, int par2 = 0);
  const std::string& Field() const { return FField; }

 private:
  std::string FField;
};

// ---- Wi-Fi: "WIFI:T:WPA;S:Home;P:secret;;" --------------------------------
// The network login phone cameras offer to join. "\", ";", ",", ":" and '"'
// are escaped with "\". Enforced: Ssid 1 to 32 bytes; WPA (WPA, WPA2 and
// WPA3 personal) a passphrase of 8 to 63 printable ASCII characters or a key
// of 64 hexadecimal digits; WEP 5 or 13 ASCII characters or 10 or 26
// hexadecimal digits; None no password.
enum class WifiSecurity : std::uint8_t { None, WEP, WPA };

struct WifiNetwork {
  std::string Ssid;
  std::string Password;
  WifiSecurity Security = WifiSecurity::WPA;
  bool Hidden = false;  // writes H:true: the network does not announce itself
};

LIVEQR_API std::string WifiPayload(const WifiNetwork& network);

// ---- Contacts: MeCard and vCard ------------------------------------------
// A point on the earth (WGS 84): Latitude -90 to 90, Longitude -180 to 180
// degrees, Altitude in metres, Uncertainty in metres (0 or more). Written
// with the fewest digits that read back as the same double.
struct GeoPoint {
  double Latitude = 0;
  double Longitude = 0;
  std::optional<double> Altitude;
  std::optional<double> Uncertainty;
};

// A telephone number: digits with an optional leading "+" and the
// separators " ", "-", ".", "(", ")" (written as given), 3 to 15 digits.
// Types, lower case, from the vCard version's table: cell, home, work,
// voice, fax, pager, video in both; msg, pref, bbs, modem, car, isdn, pcs in
// 3.0; text, textphone in 4.0. A MeCard takes none.
struct Phone {
  std::string Number;
  std::vector<std::string> Types;
};

// A postal address; Types home or work (and pref in vCard 3.0).
struct Address {
  std::string PoBox, Extended, Street, Locality, Region, PostalCode, Country;
  std::vector<std::string> Types;
};

// A person or an organisation. At least FormattedName or one part of the
// name; FormattedName defaults to the name's parts joined by spaces.
struct Contact {
  std::string FamilyName, GivenName, AdditionalNames, Prefixes, Suffixes;
  std::string FormattedName;
  std::string Organization;  // "Company" or "Company;Unit"
  std::string Title;
  std::vector<Phone> Phones;
  std::vector<std::string> Emails;  // local@domain, without display names
  std::vector<Address> Addresses;
  std::vector<std::string> Urls;  // absolute: "scheme:..."
  std::string Note;               // may hold line breaks
  std::string Birthday;           // YYYY-MM-DD, a real date
  std::optional<GeoPoint> Location;
};

// "MECARD:N:Lovelace,Ada;TEL:+44 20 7946 0000;...;;", the compact form
// Japanese phones began and ZXing reads. Carries the name (as
// "Family,Given"), Phones (without types), Emails, one Address, Urls, Note,
// Birthday and Organization; refuses AdditionalNames, Prefixes, Suffixes,
// Title, phone and address types, a second Address and Location, which it
// cannot hold.
LIVEQR_API std::string MeCardPayload(const Contact& contact);

// vCard 3.0 (RFC 2426) or 4.0 (RFC 6350): BEGIN:VCARD ... END:VCARD, lines
// ending in CRLF and folded after 75 octets without splitting a UTF-8
// character; ",", ";", "\" and line breaks escaped in text values.
enum class VCardVersion : std::uint8_t { V3, V4 };

LIVEQR_API std::string VCardPayload(const Contact& contact,
                                    VCardVersion version = VCardVersion::V3);

// ---- URIs ------------------------------------------------------------------
// "geo:48.8584,2.2945[,alt][;u=unc]" (RFC 5870).
LIVEQR_API std::string GeoPayload(const GeoPoint& point);

// "mailto:ada@example.org?subject=...&body=..." (RFC 6068). At least one To;
// every address checked; subject and body percent-encoded as UTF-8, line
// breaks in the body as %0D%0A.
struct Email {
  std::vector<std::string> To, Cc, Bcc;
  std::string Subject;
  std::string Body;
};

LIVEQR_API std::string MailtoPayload(const Email& email);

// "tel:+442079460000" (RFC 3966): the number without its separators. A
// number without "+" is a local one, as phones dial it.
LIVEQR_API std::string TelPayload(const std::string& number);

// A text message: "SMSTO:+4420...:text" (the form ZXing and most cameras
// read; the text as it is), or "sms:+4420...?body=text" (RFC 5724, the body
// percent-encoded).
enum class SmsForm : std::uint8_t { Smsto, Uri };

struct TextMessage {
  std::string Number;
  std::string Message;  // may hold line breaks
  SmsForm Form = SmsForm::Smsto;
};

LIVEQR_API std::string SmsPayload(const TextMessage& message);

// ---- iCalendar event -------------------------------------------------------
// BEGIN:VCALENDAR, VERSION:2.0, PRODID, one VEVENT, END:VCALENDAR (RFC
// 5545), lines in CRLF folded after 75 octets, text escaped.
//   Start, End   "YYYY-MM-DD" (a whole day) or "YYYY-MM-DDTHH:MM[:SS]",
//                ending in "Z" for UTC; both of one form; End after Start
//                (for days the day after the last one, as the standard
//                counts). End empty: none.
//   TimeZone     an IANA name ("Europe/Berlin") for local times, written as
//                TZID (phones know the names; no VTIMEZONE is written);
//                empty: UTC times with "Z", or times floating in the
//                reader's zone. Not with "Z" times or days.
//   Uid          empty: "<16 hex digits>@liveqr", a hash of the event, so
//                the same event has the same UID every time it is made.
//   Stamp        DTSTAMP, "YYYY-MM-DDTHH:MM[:SS]Z"; empty: the current time.
struct Event {
  std::string Summary;  // required
  std::string Start;    // required
  std::string End;
  std::string TimeZone;
  std::string Location;
  std::string Description;  // may hold line breaks
  std::string Uid;
  std::string Stamp;
};

LIVEQR_API std::string EventPayload(const Event& event);

// ---- SEPA credit transfer (EPC069-12, "EPC QR code") -----------------------
// Twelve lines joined by LF, trailing empty ones left out: BCD, the version,
// character set 1 (UTF-8), SCT, BIC, name, IBAN, amount, purpose, structured
// or unstructured remittance, information. Enforced: Version 1 or 2; Bic 8
// or 11 characters (4 letters, 2 letters, 2 and 3 letters or digits),
// required in version 1; Name 1 to 70 characters; Iban of a SEPA country
// with that country's length and mod-97 check digits (spaces allowed, left
// out); Amount empty or 0.01 to 999999999.99 euros, digits with at most two
// after a ".", written as given without leading zeros; Purpose empty or 4
// capital letters; Reference (an ISO 11649 "RF" reference with its mod-97
// check when it starts with RF) up to 35 characters, or Text up to 140, not
// both; Information up to 70; the whole at most 331 bytes. The standard asks
// for level M: Encode's default.
struct CreditTransfer {
  int Version = 2;
  std::string Bic;
  std::string Name;
  std::string Iban;
  std::string Amount;  // euros, "12.50"
  std::string Purpose;
  std::string Reference;
  std::string Text;
  std::string Information;
};

LIVEQR_API std::string SepaPayload(const CreditTransfer& transfer);

// The IBAN with its spaces left out, checked as SepaPayload checks it.
LIVEQR_API std::string CheckedIban(const std::string& iban);

// ---- GS1 ------------------------------------------------------------------
// One element string: an application identifier and its value.
struct Gs1Element {
  std::string Ai;
  std::string Value;
};

// Checks one element against the identifier table (GS1 General
// Specifications): the value's length, character set (digits; the 82
// characters of set 82; the 39 of set 39), check digit, dates YYMMDD (day
// 00 where the identifier allows it), hours and times of day. Country and
// currency codes are checked as digits only.
LIVEQR_API void CheckGs1Element(const Gs1Element& element);

// Splits GS1 element strings and checks each element: "(01)09501101530003
// (17)270101(10)ABC" with bracketed identifiers, or the identifiers and
// values as encoded, a GS (0x1D) after each variable-length value that is
// not the last.
LIVEQR_API std::vector<Gs1Element> ParseGs1Elements(const std::string& text);

// https://id.gs1.org/01/09506000134352/22/2A/10/ABC123/21/12345?17=270101
// (GS1 Digital Link 1.2): the GTIN (8, 12, 13 or 14 digits with their check
// digit, written as 14) and its qualifiers in the path, the data attributes
// in the query, every value checked as CheckGs1Element checks it and
// percent-encoded. Domain: "http://" or "https://", a host and an optional
// path, without query or fragment. Attributes: identifiers that are neither
// primary keys nor the path's qualifiers, each at most once.
struct Gs1DigitalLink {
  std::string Domain = "https://id.gs1.org";
  std::string Gtin;
  std::string Variant;  // 22, consumer product variant
  std::string Lot;      // 10, batch or lot
  std::string Serial;   // 21
  std::vector<Gs1Element> Attributes;
};

LIVEQR_API std::string Gs1DigitalLinkPayload(const Gs1DigitalLink& link);

}  // namespace liveqr
