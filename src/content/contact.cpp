/*
 * Checks a contact field by field before it is used and derives its display name. CheckContact
 * walks the texts, phones, addresses and other parts, and gives each check a field path, so that a
 * refusal names the exact entry. The permitted phone and address types come from the caller as
 * null-terminated tables, which lets different kinds of content share the same walk.
 */
#include "content/contact.h"

#include <cstring>

namespace liveqr {
namespace content {

namespace {

// A null table counts as an empty list. The comparison is exact, so "HOME" does not match an entry
// "home".
bool Listed(const char* const* table, const std::string& type) {
  for (; table != nullptr && *table != nullptr; ++table)
    if (type == *table) return true;
  return false;
}

std::string ListOf(const char* const* table) {
  std::string names;
  for (; table != nullptr && *table != nullptr; ++table)
    names += std::string(names.empty() ? "" : ", ") + *table;
  return names;
}

// An entry without types passes whatever the table holds. When the table is null or empty, any
// type is refused with a message of its own, because there would be no choices to list.
void CheckTypes(const TField& field, const std::vector<std::string>& types,
                const char* const* allowed) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (Listed(allowed, types[i])) continue;
    const TField type{field.Kind, field.Name + ".Types" + Nth("", i)};
    if (allowed == nullptr || *allowed == nullptr)
      Refuse(type, std::string("a ") + field.Kind + " has no types here", types[i]);
    Refuse(type, "'" + types[i] + "' is not one of " + ListOf(allowed), types[i]);
  }
}

}  // namespace

void CheckGeoPoint(const char* kind, const std::string& field, const GeoPoint& point) {
  CheckRange({kind, field + ".Latitude"}, point.Latitude, -90, 90);
  CheckRange({kind, field + ".Longitude"}, point.Longitude, -180, 180);
  // Altitude and Uncertainty are optional, so each is tested before it is dereferenced.
  if (point.Altitude) CheckRange({kind, field + ".Altitude"}, *point.Altitude, -1e7, 1e9);
  if (point.Uncertainty) CheckRange({kind, field + ".Uncertainty"}, *point.Uncertainty, 0, 1e9);
}

// Latitude comes first, and no range is checked here; CheckGeoPoint does that.
std::string LatitudeLongitude(const GeoPoint& point, char separator) {
  return NumberText(point.Latitude) + separator + NumberText(point.Longitude);
}

// A given FormattedName wins unchanged. Otherwise the non-empty parts are joined by single spaces:
// "Dr", "Ann", no additional name and "Lee" give "Dr Ann Lee".
std::string FormattedNameOf(const Contact& c) {
  if (!c.FormattedName.empty()) return c.FormattedName;
  std::string name;
  for (const std::string* part :
       {&c.Prefixes, &c.GivenName, &c.AdditionalNames, &c.FamilyName, &c.Suffixes})
    if (!part->empty()) name += (name.empty() ? "" : " ") + *part;
  return name;
}

void CheckContact(const char* kind, const Contact& c, const char* const* phoneTypes,
                  const char* const* addressTypes) {
  const std::pair<const char*, const std::string*> texts[] = {
      {"FamilyName", &c.FamilyName},
      {"GivenName", &c.GivenName},
      {"AdditionalNames", &c.AdditionalNames},
      {"Prefixes", &c.Prefixes},
      {"Suffixes", &c.Suffixes},
      {"FormattedName", &c.FormattedName},
      {"Organization", &c.Organization},
      {"Title", &c.Title}};
  for (const auto& text : texts) CheckText({kind, text.first}, *text.second);
  CheckText({kind, "Note"}, c.Note, true);
  // Uses the derived name, so a family name alone is enough.
  if (FormattedNameOf(c).empty())
    Refuse({kind, "FormattedName"}, "a contact needs a name: FormattedName or a part of the name",
           "");
  for (std::size_t i = 0; i < c.Phones.size(); ++i) {
    const TField phone{kind, Nth("Phones", i)};
    // Called only for its check; the result is not used.
    PhoneDigits({kind, phone.Name + ".Number"}, c.Phones[i].Number);
    CheckTypes(phone, c.Phones[i].Types, phoneTypes);
  }
  for (std::size_t i = 0; i < c.Emails.size(); ++i)
    CheckEmailAddress({kind, Nth("Emails", i)}, c.Emails[i]);
  for (std::size_t i = 0; i < c.Addresses.size(); ++i) {
    const Address& a = c.Addresses[i];
    const TField address{kind, Nth("Addresses", i)};
    const std::pair<const char*, const std::string*> parts[] = {
        {".PoBox", &a.PoBox},       {".Extended", &a.Extended}, {".Street", &a.Street},
        {".Locality", &a.Locality}, {".Region", &a.Region},     {".PostalCode", &a.PostalCode},
        {".Country", &a.Country}};
    // Collects the parts only to learn whether at least one holds text. Types do not count, so an
    // address with nothing but types is refused.
    std::string all;
    for (const auto& part : parts) {
      CheckText({kind, address.Name + part.first}, *part.second);
      all += *part.second;
    }
    if (all.empty()) Refuse(address, "every part of the address is empty", "");
    CheckTypes(address, a.Types, addressTypes);
  }
  for (std::size_t i = 0; i < c.Urls.size(); ++i) CheckUri({kind, Nth("Urls", i)}, c.Urls[i]);
  // An empty birthday means none was given, so it is not parsed.
  if (!c.Birthday.empty()) ReadDate({kind, "Birthday"}, c.Birthday);
  if (c.Location) CheckGeoPoint(kind, "Location", *c.Location);
}

}  // namespace content
}  // namespace liveqr
