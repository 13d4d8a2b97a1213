/*
 * Turns commands such as "wifi" or "vcard" with their field options into the payload text of one
 * symbol. A static table gives each kind its fields, the setter of each field and the builder of
 * the text; the help, the argument parser and the error messages all read that table.
 * ParseContentCommand lets ReadFields take the fields out of the arguments, hands the remainder to
 * ParseOptions, then builds the text from the filled TFields and stores it as if it had been given
 * as TEXT. Refusals by setters and builders come out as TUsageError naming the command and, where
 * one matches, the option.
 */
#include "cli/content_command.h"

#include <liveqr/content.h>

#include <optional>
#include <vector>

#include "content/rules.h"

namespace liveqr {
namespace cli {

namespace {

// What the field options fill, one member per kind.
struct TFields {
  WifiNetwork Wifi;
  // Filled by the mecard and the vcard fields alike.
  Contact Card;
  // Kept beside the card because only the vCard builder takes a version.
  VCardVersion CardVersion = VCardVersion::V3;
  GeoPoint Point;
  Email Mail;
  std::string Number;
  TextMessage Sms;
  Event Calendar;
  CreditTransfer Transfer;
  Gs1DigitalLink Link;
};

// One field option: its long name, the name of its value in --help
// (nullptr for a flag), its help, the builder's members it fills (for the
// builder's refusals, separated by spaces) and what it does.
struct TFieldRow {
  const char* Long;
  // Also decides the parsing: with nullptr the option takes no value and "--name=value" is
  // refused.
  const char* Value;
  const char* Help;
  // RowOfMember compares these as whole words. An empty string means that no builder refusal is
  // traced back to this row.
  const char* Members;
  // A plain function pointer, so the lambdas in the table cannot capture anything. A flag gets an
  // empty value; a setter refuses a bad value by throwing, and ReadFields adds the command and
  // option to the message.
  void (*Set)(TFields& f, const std::string& value);
};

// One kind: its command, what it makes, its fields, its builder and the
// level its standard asks for (else liveqr's default).
struct TKind {
  const char* Name;
  const char* Summary;
  std::vector<TFieldRow> Fields;
  std::string (*Build)(const TFields& f);
  // Applied by ParseContentCommand only when the user gave no level.
  std::optional<TQrEccLevel> Level = std::nullopt;
};

// "cell,work:+44 20 7946 0000": the types before the first ":" when they are
// lower-case words separated by commas, and the rest.
std::vector<std::string> SplitTypes(std::string& value) {
  // Without a colon, or with one in first place, there are no types and value stays as it is. The
  // same holds when the head has anything but lower-case letters and commas, so a number or street
  // with a colon further on is usually left whole.
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  const std::string head = value.substr(0, colon);
  for (const char c : head)
    if (!(c >= 'a' && c <= 'z') && c != ',') return {};
  std::vector<std::string> types;
  std::size_t start = 0;
  // The bound includes head.size() so that the last word is taken too: for "cell,work" start goes
  // 0, 5, 10 and the loop ends after two types.
  while (start <= head.size()) {
    const std::size_t comma = std::min(head.find(',', start), head.size());
    types.push_back(head.substr(start, comma - start));
    start = comma + 1;
  }
  // Only now is value changed, once the head is known to be types; "cell,work:+44 20" leaves "+44
  // 20".
  value.erase(0, colon + 1);
  return types;
}

// "a;b;c" as at most count parts; more is a usage error.
std::vector<std::string> Parts(const std::string& value, std::size_t count, const char* what) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t semicolon = value.find(';', start);
    // At the last part semicolon is npos, and substr cuts the huge length down to what is left.
    parts.push_back(value.substr(start, semicolon - start));
    if (semicolon == std::string::npos) break;
    start = semicolon + 1;
  }
  if (parts.size() > count)
    throw TUsageError("'" + value + "' has " + std::to_string(parts.size()) +
                      " parts separated by ';'; " + what);
  // Pads with empty strings, so callers may index all count parts: "Doe;Jane" with 5 gives "Doe",
  // "Jane" and three empty ones.
  parts.resize(count);
  return parts;
}

// Splits at the first comma, so "52.5,13.4" is latitude 52.5 and longitude 13.4; a second comma
// stays in the longitude's text for ReadDecimal to judge.
GeoPoint ReadPoint(const std::string& value) {
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos) throw TUsageError("'" + value + "' is not LATITUDE,LONGITUDE");
  GeoPoint point;
  point.Latitude =
      content::ReadDecimal({"vCard", "Location.Latitude"}, value.substr(0, comma), -90, 90);
  point.Longitude =
      content::ReadDecimal({"vCard", "Location.Longitude"}, value.substr(comma + 1), -180, 180);
  return point;
}

// The field name passed here is the one the matching row of the geo command lists among its
// members.
double Decimal(const char* field, const std::string& value, double low, double high) {
  return content::ReadDecimal({"geo", field}, value, low, high);
}

// Compares exactly, letter case included. The names passed over are collected on the way, so a
// miss can list them all: "'wpa' is not WPA|WEP|none".
template <typename T>
T Choice(const std::string& value, std::initializer_list<std::pair<const char*, T>> choices) {
  std::string names;
  for (const auto& choice : choices) {
    if (value == choice.first) return choice.second;
    names += std::string(names.empty() ? "" : "|") + choice.first;
  }
  throw TUsageError("'" + value + "' is not " + names);
}

// Checks the element while the option is being read, so that a refusal names --expiry or
// --best-before. Left to the builder, it would be traced through "Attributes" to --ai, the row
// that lists that member.
void Attribute(TFields& f, const char* ai, const std::string& value) {
  CheckGs1Element({ai, value});
  f.Link.Attributes.push_back({ai, value});
}

// The fields MeCard and vCard share.
std::vector<TFieldRow> ContactFields() {
  // Returned by value, so each kind owns its rows and VCardFields can add to its copy. Setters
  // that assign keep the last value when an option is repeated; those that push_back, such as
  // --tel, collect every one.
  return {
      {"name", "FAMILY[;GIVEN[;MORE;PREFIX;SUFFIX]]", "the name in parts, as vCard's N",
       "FamilyName GivenName AdditionalNames Prefixes Suffixes",
       [](TFields& f, const std::string& v) {
         // Parts returns exactly five strings, so the indexes below are valid even when only the
         // family name is given.
         const std::vector<std::string> p =
             Parts(v, 5, "a name has family, given, more names, prefixes and suffixes");
         f.Card.FamilyName = p[0];
         f.Card.GivenName = p[1];
         f.Card.AdditionalNames = p[2];
         f.Card.Prefixes = p[3];
         f.Card.Suffixes = p[4];
       }},
      {"fn", "NAME", "the name as shown (default: the parts of --name)", "FormattedName",
       [](TFields& f, const std::string& v) { f.Card.FormattedName = v; }},
      {"org", "COMPANY[;UNIT]", "the organisation", "Organization",
       [](TFields& f, const std::string& v) { f.Card.Organization = v; }},
      {"title", "TITLE", "the job title", "Title",
       [](TFields& f, const std::string& v) { f.Card.Title = v; }},
      {"tel", "[TYPES:]NUMBER", "a phone number, again for more; types such as cell,work", "Phones",
       [](TFields& f, const std::string& v) {
         Phone phone;
         phone.Number = v;
         // SplitTypes works in place: it takes the types off phone.Number and leaves the bare
         // number there.
         phone.Types = SplitTypes(phone.Number);
         f.Card.Phones.push_back(phone);
       }},
      {"email", "ADDRESS", "an e-mail address, again for more", "Emails",
       [](TFields& f, const std::string& v) { f.Card.Emails.push_back(v); }},
      {"adr", "[TYPES:]STREET;CITY;REGION;CODE;COUNTRY", "a postal address, again for more",
       "Addresses",
       [](TFields& f, const std::string& v) {
         std::string value = v;
         Address address;
         // The types have to come off before the split at ";", or they would end up in the street.
         address.Types = SplitTypes(value);
         const std::vector<std::string> p =
             Parts(value, 5, "an address has street, city, region, code and country");
         address.Street = p[0];
         address.Locality = p[1];
         address.Region = p[2];
         address.PostalCode = p[3];
         address.Country = p[4];
         f.Card.Addresses.push_back(address);
       }},
      {"url", "URL", "a web address, again for more", "Urls",
       [](TFields& f, const std::string& v) { f.Card.Urls.push_back(v); }},
      {"note", "TEXT", "a note", "Note", [](TFields& f, const std::string& v) { f.Card.Note = v; }},
      {"birthday", "YYYY-MM-DD", "the birthday", "Birthday",
       [](TFields& f, const std::string& v) { f.Card.Birthday = v; }},
      {"geo", "LAT,LON", "where, in degrees", "Location",
       [](TFields& f, const std::string& v) { f.Card.Location = ReadPoint(v); }},
  };
}

std::vector<TFieldRow> VCardFields() {
  std::vector<TFieldRow> rows = ContactFields();
  // The row sits in this list only, so mecard does not know --card-version as a field.
  rows.push_back({"card-version", "3.0|4.0", "vCard 3.0 (default, every phone) or 4.0", "Version",
                  [](TFields& f, const std::string& v) {
                    f.CardVersion = Choice<VCardVersion>(v, {{"3.0", VCardVersion::V3},
                                                             {"3", VCardVersion::V3},
                                                             {"4.0", VCardVersion::V4},
                                                             {"4", VCardVersion::V4}});
                  }});
  return rows;
}

// clang-format off
const std::vector<TKind>& Kinds() {
  // Built on the first call and kept until the program ends, so the pointers and references to
  // kinds and rows that the functions below hand out stay valid. The order here is the order of
  // the lists in the help.
  static const std::vector<TKind> kinds = {
      {"wifi", "a Wi-Fi login (WIFI:T:WPA;S:...;P:...;;)",
       {{"ssid", "NAME", "the network's name, 1 to 32 bytes", "Ssid",
         [](TFields& f, const std::string& v) { f.Wifi.Ssid = v; }},
        {"password", "KEY", "WPA: 8 to 63 characters or 64 hex digits; WEP: 5 or 13 "
         "characters or 10 or 26 hex digits",
         "Password", [](TFields& f, const std::string& v) { f.Wifi.Password = v; }},
        {"security", "WPA|WEP|none", "WPA (default; WPA2 and WPA3 too), WEP or none (open)",
         "Security",
         [](TFields& f, const std::string& v) {
           f.Wifi.Security = Choice<WifiSecurity>(v, {{"WPA", WifiSecurity::WPA},
                                                      {"WEP", WifiSecurity::WEP},
                                                      {"none", WifiSecurity::None}});
         }},
        {"hidden", nullptr, "the network does not announce its name", "Hidden",
         [](TFields& f, const std::string&) { f.Wifi.Hidden = true; }}},
       [](const TFields& f) { return WifiPayload(f.Wifi); }},
      {"mecard", "a contact in the compact MECARD: form", ContactFields(),
       [](const TFields& f) { return MeCardPayload(f.Card); }},
      {"vcard", "a contact as a vCard 3.0 or 4.0", VCardFields(),
       [](const TFields& f) { return VCardPayload(f.Card, f.CardVersion); }},
      {"geo", "a place (geo:LAT,LON)",
       {{"lat", "DEGREES", "latitude, -90 to 90", "Point.Latitude",
         [](TFields& f, const std::string& v) { f.Point.Latitude = Decimal("Point.Latitude", v, -90, 90); }},
        {"lon", "DEGREES", "longitude, -180 to 180", "Point.Longitude",
         [](TFields& f, const std::string& v) { f.Point.Longitude = Decimal("Point.Longitude", v, -180, 180); }},
        {"alt", "METRES", "altitude", "Point.Altitude",
         [](TFields& f, const std::string& v) { f.Point.Altitude = Decimal("Point.Altitude", v, -1e7, 1e9); }},
        {"uncertainty", "METRES", "how far off it may be", "Point.Uncertainty",
         [](TFields& f, const std::string& v) { f.Point.Uncertainty = Decimal("Point.Uncertainty", v, 0, 1e9); }}},
       [](const TFields& f) { return GeoPayload(f.Point); }},
      {"mailto", "an e-mail to write (mailto:...)",
       {{"to", "ADDRESS", "a recipient, again for more", "To",
         [](TFields& f, const std::string& v) { f.Mail.To.push_back(v); }},
        {"cc", "ADDRESS", "a copy to, again for more", "Cc",
         [](TFields& f, const std::string& v) { f.Mail.Cc.push_back(v); }},
        {"bcc", "ADDRESS", "a blind copy to, again for more", "Bcc",
         [](TFields& f, const std::string& v) { f.Mail.Bcc.push_back(v); }},
        {"subject", "TEXT", "the subject", "Subject",
         [](TFields& f, const std::string& v) { f.Mail.Subject = v; }},
        {"body", "TEXT", "the text", "Body", [](TFields& f, const std::string& v) { f.Mail.Body = v; }}},
       [](const TFields& f) { return MailtoPayload(f.Mail); }},
      {"tel", "a number to call (tel:+...)",
       {{"number", "NUMBER", "digits, a leading + for the country, separators -.() allowed", "Number",
         [](TFields& f, const std::string& v) { f.Number = v; }}},
       [](const TFields& f) { return TelPayload(f.Number); }},
      {"sms", "a text message to send (SMSTO: or sms:)",
       {{"number", "NUMBER", "the number to send it to", "Number",
         [](TFields& f, const std::string& v) { f.Sms.Number = v; }},
        {"message", "TEXT", "the message", "Message",
         [](TFields& f, const std::string& v) { f.Sms.Message = v; }},
        {"form", "smsto|uri", "SMSTO:NUMBER:TEXT (default) or sms:NUMBER?body=TEXT", "Form",
         [](TFields& f, const std::string& v) {
           f.Sms.Form = Choice<SmsForm>(v, {{"smsto", SmsForm::Smsto}, {"uri", SmsForm::Uri}});
         }}},
       [](const TFields& f) { return SmsPayload(f.Sms); }},
      {"event", "a calendar event (iCalendar VEVENT)",
       {{"summary", "TEXT", "what", "Summary", [](TFields& f, const std::string& v) { f.Calendar.Summary = v; }},
        {"start", "WHEN", "YYYY-MM-DD (all day) or YYYY-MM-DDTHH:MM[:SS][Z]", "Start",
         [](TFields& f, const std::string& v) { f.Calendar.Start = v; }},
        {"end", "WHEN", "the end, of the form of --start", "End",
         [](TFields& f, const std::string& v) { f.Calendar.End = v; }},
        {"tz", "ZONE", "the local times' zone, such as Europe/Berlin", "TimeZone",
         [](TFields& f, const std::string& v) { f.Calendar.TimeZone = v; }},
        {"location", "TEXT", "where", "Location",
         [](TFields& f, const std::string& v) { f.Calendar.Location = v; }},
        {"description", "TEXT", "more about it", "Description",
         [](TFields& f, const std::string& v) { f.Calendar.Description = v; }},
        {"uid", "ID", "its unique id (default: a hash of the event)", "Uid",
         [](TFields& f, const std::string& v) { f.Calendar.Uid = v; }},
        {"stamp", "YYYY-MM-DDTHH:MM:SSZ", "when it was made (default: now)", "Stamp",
         [](TFields& f, const std::string& v) { f.Calendar.Stamp = v; }}},
       [](const TFields& f) { return EventPayload(f.Calendar); }},
      {"sepa", "a SEPA credit transfer (EPC069-12), level M",
       {{"name", "NAME", "the beneficiary, up to 70 characters", "Name",
         [](TFields& f, const std::string& v) { f.Transfer.Name = v; }},
        {"iban", "IBAN", "the beneficiary's account, spaces allowed", "Iban",
         [](TFields& f, const std::string& v) { f.Transfer.Iban = v; }},
        {"bic", "BIC", "the beneficiary's bank, 8 or 11 characters", "Bic",
         [](TFields& f, const std::string& v) { f.Transfer.Bic = v; }},
        {"amount", "EUROS", "0.01 to 999999999.99, such as 12.50", "Amount",
         [](TFields& f, const std::string& v) { f.Transfer.Amount = v; }},
        {"purpose", "CODE", "a purpose code of 4 capitals, such as GDDS", "Purpose",
         [](TFields& f, const std::string& v) { f.Transfer.Purpose = v; }},
        {"reference", "REF", "a structured creditor reference (RF...), up to 35", "Reference",
         [](TFields& f, const std::string& v) { f.Transfer.Reference = v; }},
        {"text", "TEXT", "or a remittance text, up to 140 characters", "Text",
         [](TFields& f, const std::string& v) { f.Transfer.Text = v; }},
        {"note", "TEXT", "a note to the payer, up to 70 characters", "Information",
         [](TFields& f, const std::string& v) { f.Transfer.Information = v; }},
        {"epc-version", "1|2", "the layout's version: 2 (default; BIC optional) or 1", "Version",
         [](TFields& f, const std::string& v) { f.Transfer.Version = Choice<int>(v, {{"1", 1}, {"2", 2}}); }}},
       [](const TFields& f) { return SepaPayload(f.Transfer); }, QrEccLevelM},
      {"gs1-link", "a GS1 Digital Link URI of a trade item",
       {{"gtin", "DIGITS", "the GTIN, 8, 12, 13 or 14 digits with the check digit", "Gtin",
         [](TFields& f, const std::string& v) { f.Link.Gtin = v; }},
        {"variant", "TEXT", "(22) consumer product variant", "Variant",
         [](TFields& f, const std::string& v) { f.Link.Variant = v; }},
        {"lot", "TEXT", "(10) batch or lot", "Lot", [](TFields& f, const std::string& v) { f.Link.Lot = v; }},
        {"serial", "TEXT", "(21) serial number", "Serial",
         [](TFields& f, const std::string& v) { f.Link.Serial = v; }},
        {"expiry", "YYMMDD", "(17) use by or expiry date", "",
         [](TFields& f, const std::string& v) { Attribute(f, "17", v); }},
        {"best-before", "YYMMDD", "(15) best before date", "",
         [](TFields& f, const std::string& v) { Attribute(f, "15", v); }},
        {"ai", "AI=VALUE", "any other data attribute, such as 3103=000195 (net 0.195 kg)", "Attributes",
         [](TFields& f, const std::string& v) {
           // Only the first "=" separates, so the value may contain more of them: "3103=000195"
           // gives "3103" and "000195". The element is not checked here, unlike in Attribute; when
           // the builder refuses it, its field leads back to this row.
           const std::size_t equals = v.find('=');
           if (equals == std::string::npos) throw TUsageError("'" + v + "' is not AI=VALUE");
           f.Link.Attributes.push_back({v.substr(0, equals), v.substr(equals + 1)});
         }},
        {"domain", "URL", "the resolver (default https://id.gs1.org)", "Domain",
         [](TFields& f, const std::string& v) { f.Link.Domain = v; }}},
       [](const TFields& f) { return Gs1DigitalLinkPayload(f.Link); }},
  };
  return kinds;
}
// clang-format on

const TKind* FindKind(const std::string& name) {
  for (const TKind& kind : Kinds())
    if (name == kind.Name) return &kind;
  return nullptr;
}

// The row whose members hold the builder's field ("Phones[2].Number" is in
// "Phones").
const TFieldRow* RowOfMember(const TKind& kind, const std::string& field) {
  for (const TFieldRow& row : kind.Fields) {
    // The blanks around the list and around the candidate make the search match whole names only,
    // so "Name" is not found inside "FamilyName".
    const std::string members = std::string(" ") + row.Members + " ";
    // Tries each leading piece of the field that ends before "[" or "." or at its end, the
    // shortest first. "Phones[2].Number" matches at "Phones"; "Point.Latitude" fails as "Point"
    // and matches as a whole.
    for (std::size_t end = 1; end <= field.size(); ++end) {
      if (end < field.size() && field[end] != '[' && field[end] != '.') continue;
      if (members.find(" " + field.substr(0, end) + " ") != std::string::npos) return &row;
    }
  }
  // With no row found, Refused shows the builder's own field name instead of an option.
  return nullptr;
}

// The builder's refusal as the command's: the option, then why.
[[noreturn]] void Refused(const TKind& kind, const TFieldRow* row, const ContentError& error) {
  const std::string what = error.what();
  // Relies on the message having the form "prefix: reason"; the prefix is dropped because the
  // command and option take its place.
  const std::string why = what.substr(what.find(": ") + 2);
  std::string where = row != nullptr ? std::string("--") + row->Long : error.Field();
  // An indexed field is added in brackets, since an option that may be repeated does not tell
  // which of its values failed: "--tel (Phones[1].Number)" is the second number.
  if (row != nullptr && error.Field() != row->Members &&
      error.Field().find('[') != std::string::npos)
    where += " (" + error.Field() + ")";
  throw TUsageError(std::string(kind.Name) + " " + where + ": " + why);
}

std::string KindHelp(const TKind& kind) {
  std::string text = std::string("Usage: liveqr ") + kind.Name + " [fields] [options]\nMakes " +
                     kind.Summary + ".\n\nFields:\n";
  for (const TFieldRow& row : kind.Fields) {
    std::string head =
        std::string("  --") + row.Long + (row.Value ? std::string(" ") + row.Value : "");
    // The help from column 31, wrapped at word boundaries to 79 columns.
    if (head.size() + 2 > 31) {
      text += head + "\n";
      head.clear();
    }
    std::string line = head + std::string(31 - head.size(), ' ');
    const std::string help = row.Help;
    for (std::size_t i = 0; i < help.size();) {
      const std::size_t end = std::min(help.find(' ', i), help.size());
      const std::string word = help.substr(i, end - i);
      // A line breaks only when it already holds a word, so a word too long for the width is
      // printed whole rather than after an empty line.
      if (line.size() > 31 && line.size() + 1 + word.size() > 79) {
        text += line + "\n";
        line = std::string(31, ' ');
      }
      line += (line.size() > 31 ? " " : "") + word;
      i = end + 1;
    }
    text += line + "\n";
  }
  text +=
      "  --print-text                 print the payload instead of a symbol\n"
      "\nEvery option of liveqr --help applies (-o, -t, -l, -s, -m, -d, -v, ...),\n"
      "except TEXT, -r and --batch: the fields make the text.\n";
  return text;
}

// The first test covers "-r" alone and with its value attached, as in "-rFILE"; "--reversed" does
// not match, as its second character is "-".
bool ReadsInput(const std::string& arg) {
  return arg.compare(0, 2, "-r") == 0 || arg == "--read-from" || arg == "--input" ||
         arg.compare(0, 12, "--read-from=") == 0 || arg.compare(0, 8, "--input=") == 0;
}

}  // namespace

// argv[0] is the command word itself, not the program's name. This has to be true before
// ParseContentCommand may be called with the same arguments.
bool IsContentCommand(int argc, const char* const* argv) {
  return argc > 0 && FindKind(argv[0]) != nullptr;
}

namespace {

// Reads the kind's fields into fields and --print-text; returns the other
// arguments, liveqr's own.
std::vector<const char*> ReadFields(const TKind& kind, int argc, const char* const* argv,
                                    TFields& fields, bool& printText) {
  // Holds the caller's pointers, not copies, in their original order, so an option of liveqr and
  // its separate value stay next to each other.
  std::vector<const char*> rest;
  bool ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Worked out before ended is updated; the "--" itself is no option and goes to the other
    // arguments, and after it nothing is read as a field.
    const bool option = !ended && arg.compare(0, 2, "--") == 0 && arg != "--";
    ended = ended || arg == "--";
    const std::size_t equals = arg.find('=');
    // For "--tz=UTC" equals is 4 and the name is the 2 characters from position 2. Without "=" the
    // length is huge and substr stops at the end.
    const std::string name = option ? arg.substr(2, equals - std::min(equals, std::size_t{2})) : "";
    const TFieldRow* row = nullptr;
    for (const TFieldRow& candidate : kind.Fields)
      if (option && name == candidate.Long) row = &candidate;
    // Only the bare form is taken here; with "=" it is no field either and goes on to
    // ParseOptions.
    if (option && name == "print-text" && equals == std::string::npos) {
      printText = true;
      continue;
    }
    // Fields are looked up first, so a field wins over an option of liveqr with the same name.
    // What is no field is passed on unjudged, except options that would read the text from
    // elsewhere.
    if (row == nullptr) {
      if (!ended && ReadsInput(arg))
        throw TUsageError(std::string(kind.Name) + " makes its text from its fields: give no " +
                          arg);
      rest.push_back(argv[i]);
      continue;
    }
    std::string value;
    if (row->Value == nullptr) {
      if (equals != std::string::npos) throw TUsageError("option '--" + name + "' takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < argc) {
      // Takes the next argument whatever it looks like, so that "--lon -0.12" works.
      value = argv[++i];
    } else {
      throw TUsageError(std::string(kind.Name) + " --" + name + " needs a value (" + row->Value +
                        ")");
    }
    try {
      row->Set(fields, value);
    } catch (const ContentError& error) {
      Refused(kind, row, error);
    } catch (const TUsageError& error) {
      throw TUsageError(std::string(kind.Name) + " --" + name + ": " + error.what());
    }
  }
  return rest;
}

}  // namespace

TContentCommand ParseContentCommand(int argc, const char* const* argv) {
  // FindKind's result is used without a test: the caller must have had true from IsContentCommand.
  const TKind& kind = *FindKind(argv[0]);
  TContentCommand command;
  command.Help = KindHelp(kind);
  TFields fields;
  const std::vector<const char*> rest = ReadFields(kind, argc, argv, fields, command.PrintText);
  TOptions& o = command.Options;
  o = ParseOptions(static_cast<int>(rest.size()), rest.data());
  // Returns before anything is built, so "liveqr wifi --help" works without the required fields.
  // Options.Text is then not the payload.
  if (o.Help || o.ShowVersion) return command;
  if (o.HasText)
    throw TUsageError(std::string(kind.Name) + " makes its text from its fields: give no TEXT ('" +
                      o.Text + "')");
  if (!o.BatchFile.empty())
    throw TUsageError(std::string(kind.Name) + " makes one symbol: give no --batch");
  // The builder runs after all fields are read, so the order of the options does not matter to it.
  // Its refusal names a member, not an option, hence the search through RowOfMember.
  try {
    o.Text = kind.Build(fields);
  } catch (const ContentError& error) {
    Refused(kind, RowOfMember(kind, error.Field()), error);
  }
  // From here on the options look as if the payload had been given as TEXT, with no input file
  // beside it.
  o.HasText = true;
  o.InputFile.clear();
  // For sepa this sets level M, but a level the user gave stands.
  if (kind.Level && !o.LevelGiven) o.Level = *kind.Level;
  return command;
}

// Adds a line break only where the last byte is not one already, so a payload ending in a line
// break is not followed by an empty line; an empty payload prints as a single line break.
std::string PrintedPayload(const std::string& payload) {
  return payload.empty() || payload.back() != '\n' ? payload + "\n" : payload;
}

std::string ContentKindsText() {
  std::string text;
  for (const TKind& kind : Kinds()) {
    std::string head = std::string("  liveqr ") + kind.Name;
    // Summaries start at column 20: "  liveqr wifi" has 13 characters and gets 7 blanks. A head of
    // 20 or more gets one blank, as the unsigned subtraction would wrap round.
    text += head + std::string(head.size() < 20 ? 20 - head.size() : 1, ' ') + kind.Summary + "\n";
  }
  return text;
}

}  // namespace cli
}  // namespace liveqr
