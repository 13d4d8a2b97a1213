// The content builders of <liveqr/content.h> as liveqr._liveqr sees them:
// plain strings, numbers, lists and tuples, one argument a member. The
// package's liveqr.content takes Python's own types (datetime, Decimal,
// mappings) and keywords, and passes these.
#include "content.h"

#include <liveqr/content.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

using Strings = std::vector<std::string>;
// latitude, longitude, altitude, uncertainty
using Point = std::tuple<double, double, std::optional<double>, std::optional<double>>;
using PhoneRow = std::pair<std::string, Strings>;  // number, types
// PO box, extended, street, locality, region, postal code, country, types
using AddressRow = std::tuple<std::string, std::string, std::string, std::string, std::string,
                              std::string, std::string, Strings>;

// The tuple goes into GeoPoint by position, so Point and the members of GeoPoint must keep the
// same order. An altitude or uncertainty that Python gives as None arrives as an empty optional.
// Both geo_payload and the location of a contact come through here.
liveqr::GeoPoint PointOf(const Point& p) {
  return {std::get<0>(p), std::get<1>(p), std::get<2>(p), std::get<3>(p)};
}

// A contact from the keywords liveqr.content passes, spelled as Python
// spells the members (family_name for FamilyName).
liveqr::Contact ContactOf(const py::dict& fields) {
  // Starts from the library's defaults; a key absent from the dict leaves its member as it was.
  liveqr::Contact c;
  // Writes straight into the member it is handed. A key that is present must hold a string: None
  // does not count as absent here and fails the cast.
  const auto text = [&](const char* name, std::string& member) {
    if (fields.contains(name)) member = fields[name].cast<std::string>();
  };
  text("family_name", c.FamilyName);
  text("given_name", c.GivenName);
  text("additional_names", c.AdditionalNames);
  text("prefixes", c.Prefixes);
  text("suffixes", c.Suffixes);
  text("formatted_name", c.FormattedName);
  text("organization", c.Organization);
  text("title", c.Title);
  text("note", c.Note);
  text("birthday", c.Birthday);
  // The cast copies the Python rows into C++ strings, so moving out of them leaves the caller's
  // objects alone. A row ("123", ["cell", "work"]) becomes one phone with two types.
  if (fields.contains("phones"))
    for (auto& [number, types] : fields["phones"].cast<std::vector<PhoneRow>>())
      c.Phones.push_back({std::move(number), std::move(types)});
  if (fields.contains("emails")) c.Emails = fields["emails"].cast<Strings>();
  if (fields.contains("urls")) c.Urls = fields["urls"].cast<Strings>();
  if (fields.contains("addresses"))
    for (auto& row : fields["addresses"].cast<std::vector<AddressRow>>()) {
      liveqr::Address a;
      // The order of this tie is that of AddressRow. Seven of the eight fields are plain strings,
      // so swapping two would still compile and put, say, the region into the locality.
      std::tie(a.PoBox, a.Extended, a.Street, a.Locality, a.Region, a.PostalCode, a.Country,
               a.Types) = std::move(row);
      c.Addresses.push_back(std::move(a));
    }
  // Unlike the other keys, location may be present as None and then counts as not given; without
  // the test the cast to a tuple would fail.
  if (fields.contains("location") && !fields["location"].is_none())
    c.Location = PointOf(fields["location"].cast<Point>());
  return c;
}

}  // namespace

// Called once from the module's init in module.cpp. No argument has a default, so Python must pass
// each one. The calls keep the interpreter lock, and a liveqr::Error thrown in them reaches Python
// through the translator registered there.
void BindContent(py::module_& m) {
  m.def(
      "wifi_payload",
      [](std::string ssid, std::string password, int security, bool hidden) {
        // The number must be the WifiSecurity enumerator's own value, as the cast does no lookup.
        // The braces fill the struct by position.
        return liveqr::WifiPayload({std::move(ssid), std::move(password),
                                    static_cast<liveqr::WifiSecurity>(security), hidden});
      },
      py::arg("ssid"), py::arg("password"), py::arg("security"), py::arg("hidden"));
  m.def(
      "mecard_payload",
      [](const py::dict& contact) { return liveqr::MeCardPayload(ContactOf(contact)); },
      py::arg("contact"));
  m.def(
      "vcard_payload",
      [](const py::dict& contact, int version) {
        // Only 4 selects V4; another number, 3 or 5 alike, gives V3.
        return liveqr::VCardPayload(
            ContactOf(contact), version == 4 ? liveqr::VCardVersion::V4 : liveqr::VCardVersion::V3);
      },
      py::arg("contact"), py::arg("version"));
  m.def(
      "geo_payload", [](const Point& point) { return liveqr::GeoPayload(PointOf(point)); },
      py::arg("point"));
  m.def(
      "mailto_payload",
      [](Strings to, Strings cc, Strings bcc, std::string subject, std::string body) {
        // The three lists have one type, so the compiler would not notice a changed order, which
        // could show the bcc addresses as cc.
        return liveqr::MailtoPayload(
            {std::move(to), std::move(cc), std::move(bcc), std::move(subject), std::move(body)});
      },
      py::arg("to"), py::arg("cc"), py::arg("bcc"), py::arg("subject"), py::arg("body"));
  // Bound without a lambda: pybind11 takes the argument and result types from the function's
  // signature.
  m.def("tel_payload", &liveqr::TelPayload, py::arg("number"));
  m.def(
      "sms_payload",
      [](std::string number, std::string message, int form) {
        // As with the Wi-Fi security, form is the number of the SmsForm enumerator.
        return liveqr::SmsPayload(
            {std::move(number), std::move(message), static_cast<liveqr::SmsForm>(form)});
      },
      py::arg("number"), py::arg("message"), py::arg("form"));
  m.def(
      "event_payload",
      [](std::string summary, std::string start, std::string end, std::string timeZone,
         std::string location, std::string description, std::string uid, std::string stamp) {
        // Eight strings in a row, matched by position alone: time zone comes before location, and
        // uid before stamp. Start, end and stamp are already text when they arrive.
        return liveqr::EventPayload({std::move(summary), std::move(start), std::move(end),
                                     std::move(timeZone), std::move(location),
                                     std::move(description), std::move(uid), std::move(stamp)});
      },
      py::arg("summary"), py::arg("start"), py::arg("end"), py::arg("time_zone"),
      py::arg("location"), py::arg("description"), py::arg("uid"), py::arg("stamp"));
  m.def(
      "sepa_payload",
      [](int version, std::string bic, std::string name, std::string iban, std::string amount,
         std::string purpose, std::string reference, std::string text, std::string information) {
        // The amount travels as text, so it never passes through a binary floating-point number
        // that could change its cents.
        return liveqr::SepaPayload({version, std::move(bic), std::move(name), std::move(iban),
                                    std::move(amount), std::move(purpose), std::move(reference),
                                    std::move(text), std::move(information)});
      },
      py::arg("version"), py::arg("bic"), py::arg("name"), py::arg("iban"), py::arg("amount"),
      py::arg("purpose"), py::arg("reference"), py::arg("text"), py::arg("information"));
  m.def("checked_iban", &liveqr::CheckedIban, py::arg("iban"));
  m.def(
      "check_gs1_element",
      [](std::string ai, std::string value) {
        // Returns None whatever the outcome; a refusal can reach Python only as an exception.
        liveqr::CheckGs1Element({std::move(ai), std::move(value)});
      },
      py::arg("ai"), py::arg("value"));
  m.def(
      "parse_gs1_elements",
      [](const std::string& text) {
        // Pairs are used because pybind11 turns them into a list of tuples by itself, while
        // Gs1Element is not registered as a Python type.
        std::vector<std::pair<std::string, std::string>> elements;
        // The parsed order is kept, and an identifier that occurs twice stays as two entries,
        // which a mapping would merge.
        for (liveqr::Gs1Element& e : liveqr::ParseGs1Elements(text))
          elements.emplace_back(std::move(e.Ai), std::move(e.Value));
        return elements;
      },
      py::arg("text"));
  m.def(
      "gs1_digital_link_payload",
      [](std::string domain, std::string gtin, std::string variant, std::string lot,
         std::string serial, const std::vector<std::pair<std::string, std::string>>& attributes) {
        // Set member by member, so this does not depend on the order in which the struct declares
        // them.
        liveqr::Gs1DigitalLink link;
        link.Domain = std::move(domain);
        link.Gtin = std::move(gtin);
        link.Variant = std::move(variant);
        link.Lot = std::move(lot);
        link.Serial = std::move(serial);
        // The pairs are copied, as the list is const here, and appended in the caller's order with
        // duplicates kept.
        for (const auto& [ai, value] : attributes) link.Attributes.push_back({ai, value});
        return liveqr::Gs1DigitalLinkPayload(link);
      },
      py::arg("domain"), py::arg("gtin"), py::arg("variant"), py::arg("lot"), py::arg("serial"),
      py::arg("attributes"));
}
