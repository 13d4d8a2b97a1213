// vCard 3.0 (RFC 2426) and 4.0 (RFC 6350): one content line per field,
// folded, the text values escaped.
#include <cctype>

#include "content/contact.h"

namespace liveqr {

namespace {

using content::TField;

constexpr const char* kKind = "vCard";

// The TYPE values of TEL and ADR: RFC 2426 section 3.3.1 and 3.2.1 for 3.0,
// RFC 6350 section 6.4.1 and 5.6 for 4.0 (where "pref" became a parameter).
constexpr const char* kPhoneTypes3[] = {"cell",  "home",  "work", "voice", "fax",
                                        "pager", "video", "msg",  "pref",  "bbs",
                                        "modem", "car",   "isdn", "pcs",   nullptr};
// The closing nullptr marks the end, since the table is handed on as a bare pointer without its
// length.
constexpr const char* kPhoneTypes4[] = {"cell",  "home",  "work",      "voice", "fax",
                                        "pager", "video", "textphone", "text",  nullptr};
constexpr const char* kAddressTypes3[] = {"home", "work",   "pref",   "dom",
                                          "intl", "postal", "parcel", nullptr};
constexpr const char* kAddressTypes4[] = {"home", "work", nullptr};

// A text value: "\", ",", ";" and line breaks escaped.
// Components of a structured value joined by ";".
std::string Components(std::initializer_list<const std::string*> parts) {
  std::string out;
  for (const std::string* part : parts) {
    // Compares addresses, not texts, to find the first part. Each part must therefore be an object
    // of its own; passing the first one twice would lose a separator.
    if (part != *parts.begin()) out += ';';
    out += content::TextValue(*part);
  }
  return out;
}

// ";TYPE=cell,voice" (capitals in 3.0, as its examples write them).
std::string TypeParameter(const std::vector<std::string>& types, bool v4) {
  if (types.empty()) return "";
  std::string out = ";TYPE=";
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i > 0) out += ',';
    // The cast to unsigned char is required: toupper is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (char c : types[i])
      out += v4 ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::string VCardPayload(const Contact& c, VCardVersion version) {
  if (version != VCardVersion::V3 && version != VCardVersion::V4)
    content::Refuse({kKind, "Version"}, "not V3 or V4", "");
  const bool v4 = version == VCardVersion::V4;
  // Runs before any line is built, with the TYPE tables of the chosen version, so a type known
  // only to the other version is not in the list.
  content::CheckContact(kKind, c, v4 ? kPhoneTypes4 : kPhoneTypes3,
                        v4 ? kAddressTypes4 : kAddressTypes3);
  std::vector<std::string> lines = {"BEGIN:VCARD", v4 ? "VERSION:4.0" : "VERSION:3.0"};
  // Joining the five parts is a short way to ask whether at least one is filled. With a formatted
  // name alone, 3.0 still gets the line "N:;;;;".
  const bool named =
      !(c.FamilyName + c.GivenName + c.AdditionalNames + c.Prefixes + c.Suffixes).empty();
  // 3.0 requires N; 4.0 leaves it out when there is only a formatted name.
  if (named || !v4)
    lines.push_back("N:" + Components({&c.FamilyName, &c.GivenName, &c.AdditionalNames, &c.Prefixes,
                                       &c.Suffixes}));
  lines.push_back("FN:" + content::TextValue(content::FormattedNameOf(c)));
  if (!c.Organization.empty()) {
    // The first ";" parts the organization from its unit and is written bare. Later ones belong to
    // the unit and are escaped: "Acme;Lab;East" gives "ORG:Acme;Lab\;East".
    const std::size_t semicolon = c.Organization.find(';');
    const std::string name = c.Organization.substr(0, semicolon);
    const std::string unit =
        semicolon == std::string::npos ? "" : c.Organization.substr(semicolon + 1);
    // An empty unit, as in "Acme;", leaves no separator behind and gives "ORG:Acme".
    lines.push_back("ORG:" +
                    (unit.empty() ? content::TextValue(name) : Components({&name, &unit})));
  }
  if (!c.Title.empty()) lines.push_back("TITLE:" + content::TextValue(c.Title));
  for (const Phone& phone : c.Phones)
    lines.push_back("TEL" + TypeParameter(phone.Types, v4) + ":" +
                    content::TextValue(phone.Number));
  for (const std::string& email : c.Emails)
    lines.push_back((v4 ? "EMAIL:" : "EMAIL;TYPE=INTERNET:") + content::TextValue(email));
  for (const Address& a : c.Addresses)
    lines.push_back("ADR" + TypeParameter(a.Types, v4) + ":" +
                    Components({&a.PoBox, &a.Extended, &a.Street, &a.Locality, &a.Region,
                                &a.PostalCode, &a.Country}));
  // A URL is a URI and not a text value, so it skips TextValue, which would put a backslash before
  // its commas and semicolons.
  for (const std::string& url : c.Urls) lines.push_back("URL:" + url);
  if (!c.Note.empty()) lines.push_back("NOTE:" + content::TextValue(c.Note));
  // 4.0 gets the date without dashes, "1815-12-10" as "18151210"; 3.0 keeps it as given. The
  // slices rely on the form YYYY-MM-DD.
  if (!c.Birthday.empty())
    lines.push_back(
        "BDAY:" + (v4 ? c.Birthday.substr(0, 4) + c.Birthday.substr(5, 2) + c.Birthday.substr(8, 2)
                      : c.Birthday));
  if (c.Location && v4) lines.push_back("GEO:" + GeoPayload(*c.Location));
  if (c.Location && !v4) {
    // Refused rather than dropped, so that the reader of a 3.0 card does not get less than the
    // caller put in.
    if (c.Location->Altitude || c.Location->Uncertainty)
      content::Refuse({kKind, "Location"},
                      "vCard 3.0 holds latitude and longitude only: leave out Altitude and "
                      "Uncertainty, or make vCard 4.0",
                      "");
    lines.push_back("GEO:" + content::LatitudeLongitude(*c.Location, ';'));
  }
  lines.push_back("END:VCARD");
  // Folding comes last, on complete lines, because the 75 octets include the property name and its
  // parameters.
  return content::FoldedLines(lines);
}

}  // namespace liveqr
