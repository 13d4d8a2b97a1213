// MeCard: "MECARD:N:Lovelace,Ada;TEL:...;EMAIL:...;;", the compact contact
// of Japanese phones that ZXing reads too.
#include "content/contact.h"

namespace liveqr {

namespace {

using content::TField;

constexpr const char* kKind = "MeCard";
// The characters the form escapes with "\"; "," also parts N and ADR.
constexpr const char* kSpecial = "\\;:,";

// The backslash is itself in kSpecial, so a literal one is doubled and cannot be mistaken for an
// escape. A bare ";" inside a value would end its field early: "a;b" has to become "a\;b".
std::string Value(const std::string& text) {
  return content::Escaped(text, kSpecial);
}

// What a MeCard has no place for.
void RefuseWhatItCannotHold(const Contact& c) {
  // Fields that would be lost are refused rather than dropped in silence. The loop reports the
  // first one that is not empty, in this order.
  const std::pair<const char*, const std::string*> unheld[] = {
      {"AdditionalNames", &c.AdditionalNames},
      {"Prefixes", &c.Prefixes},
      {"Suffixes", &c.Suffixes},
      {"Title", &c.Title}};
  for (const auto& field : unheld)
    if (!field.second->empty())
      content::Refuse({kKind, field.first}, "a MeCard has no place for it: make a vCard",
                      *field.second);
  if (!c.FormattedName.empty() && !(c.FamilyName.empty() && c.GivenName.empty()))
    content::Refuse({kKind, "FormattedName"},
                    "a MeCard holds one name: give FormattedName or FamilyName and GivenName",
                    c.FormattedName);
  if (c.Addresses.size() > 1)
    content::Refuse({kKind, "Addresses"},
                    std::to_string(c.Addresses.size()) + " addresses; a MeCard holds one", "", 0, 0,
                    1);
  if (c.Location)
    content::Refuse({kKind, "Location"}, "a MeCard has no place for it: make a vCard", "");
}

}  // namespace

std::string MeCardPayload(const Contact& c) {
  content::CheckContact(kKind, c, nullptr, nullptr);
  RefuseWhatItCannotHold(c);
  std::string text = "MECARD:N:";
  if (c.FamilyName.empty() && c.GivenName.empty()) {
    // A comma in the whole name is escaped here, so "Lovelace, Ada" gives "N:Lovelace\, Ada;" and
    // is not taken for family and given name.
    text += Value(c.FormattedName);
  } else {
    text += Value(c.FamilyName);
    // This comma is added after the escaping and stays bare, because it parts the two names.
    // Without a family name the result is "N:,Ada;".
    if (!c.GivenName.empty()) text += "," + Value(c.GivenName);
  }
  text += ";";
  if (!c.Organization.empty()) text += "ORG:" + Value(c.Organization) + ";";
  for (const Phone& phone : c.Phones) text += "TEL:" + Value(phone.Number) + ";";
  for (const std::string& email : c.Emails) text += "EMAIL:" + Value(email) + ";";
  if (!c.Addresses.empty()) {
    const Address& a = c.Addresses[0];
    text += "ADR:";
    // The position tells the parts apart, so empty ones still leave their comma. An address with
    // only Street and Locality gives "ADR:,,1 Main St,London,,,;".
    for (const std::string* part :
         {&a.PoBox, &a.Extended, &a.Street, &a.Locality, &a.Region, &a.PostalCode})
      text += Value(*part) + ",";
    text += Value(a.Country) + ";";
  }
  for (const std::string& url : c.Urls) text += "URL:" + Value(url) + ";";
  if (!c.Note.empty()) text += "NOTE:" + Value(c.Note) + ";";
  // The slices rely on the form YYYY-MM-DD: "1815-12-10" becomes "18151210". On a much shorter
  // text substr would throw.
  if (!c.Birthday.empty())
    text +=
        "BDAY:" + c.Birthday.substr(0, 4) + c.Birthday.substr(5, 2) + c.Birthday.substr(8, 2) + ";";
  // The last field has already written its own ";", so this one makes the closing ";;".
  return text + ";";
}

}  // namespace liveqr
