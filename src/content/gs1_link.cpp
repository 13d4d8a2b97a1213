// GS1 Digital Link URIs for trade items: the GTIN and its qualifiers in the
// path, data attributes in the query.
#include "content/gs1_ai.h"
#include "content/rules.h"

namespace liveqr {

namespace {

using content::TField;

// Builds a web address from a domain, a GTIN, up to three qualifiers and a list of data
// attributes, refusing the first field that does not fit. Gs1DigitalLinkPayload works from left to
// right: CheckedDomain and CheckedGtin give the start of the path, then qualifiers and attributes
// are checked by CheckElement and percent-encoded. CheckElement uses the same table as the element
// strings but reports errors under this builder's own field names.
constexpr const char* kKind = "GS1 Digital Link";

// "https://host[:port][/path]", without query or fragment; a final "/" is
// left out.
std::string CheckedDomain(const std::string& domain) {
  const TField field{kKind, "Domain"};
  content::CheckText(field, domain);
  // The length of the matched scheme, so also where the host begins; 0 means neither matched, as
  // for an empty domain.
  const std::size_t scheme = domain.compare(0, 8, "https://") == 0  ? 8
                             : domain.compare(0, 7, "http://") == 0 ? 7
                                                                    : 0;
  if (scheme == 0 || domain.size() == scheme || domain[scheme] == '/')
    content::Refuse(field, "'" + domain + "' is not http:// or https:// and a host", domain);
  // "?" and "#" are not in the list, so the query added later is the only one.
  for (std::size_t i = scheme; i < domain.size(); ++i) {
    const char c = domain[i];
    if (!content::IsAlnum(c) && std::string("-._~:/%").find(c) == std::string::npos)
      content::Refuse(field,
                      "character " + std::to_string(i + 1) + " of '" + domain + "' ('" + c +
                          "') cannot stand in a domain and path (no query or fragment)",
                      domain, static_cast<int>(i + 1));
  }
  return domain.back() == '/' ? domain.substr(0, domain.size() - 1) : domain;
}

// GTIN-8, -12, -13 or -14, written as 14 digits.
std::string CheckedGtin(const std::string& gtin) {
  const TField field{kKind, "Gtin"};
  if (!content::AllOf(gtin, content::IsDigit) ||
      (gtin.size() != 8 && gtin.size() != 12 && gtin.size() != 13 && gtin.size() != 14))
    content::Refuse(field, "'" + gtin + "' is not a GTIN of 8, 12, 13 or 14 digits", gtin, 0, 8,
                    14);
  // The size test above keeps the count of zeros from going negative. "96385074" becomes
  // "00000096385074", and its check digit 4 stays valid because the weights count from the right.
  const std::string padded = std::string(14 - gtin.size(), '0') + gtin;
  const int expected = content::Gs1CheckDigit(padded.substr(0, 13));
  if (padded.back() - '0' != expected)
    content::Refuse(
        field,
        "the check digit of " + gtin + " is " + gtin.back() + ", not " + std::to_string(expected),
        gtin, static_cast<int>(gtin.size()));
  return padded;
}

// The element checked, renamed to the builder's field when it fails.
void CheckElement(const std::string& field, const Gs1Element& element) {
  try {
    CheckGs1Element(element);
  } catch (const ContentError& error) {
    // Refuse is given a new kind and field, so the old lead-in up to the first ": " is cut off.
    // Value, position and parameters are passed on unchanged.
    const std::string why = error.what();
    content::Refuse({kKind, field}, why.substr(why.find(": ") + 2), error.Value(), error.Index(),
                    error.Par1(), error.Par2());
  }
}

}  // namespace

std::string Gs1DigitalLinkPayload(const Gs1DigitalLink& link) {
  std::string uri = CheckedDomain(link.Domain) + "/01/" + CheckedGtin(link.Gtin);
  // The order is part of the result: the standard puts variant, lot and serial in this sequence in
  // the path.
  const std::pair<const char*, const std::pair<const char*, const std::string*>> path[] = {
      {"Variant", {"22", &link.Variant}},
      {"Lot", {"10", &link.Lot}},
      {"Serial", {"21", &link.Serial}}};
  for (const auto& qualifier : path) {
    const std::string& value = *qualifier.second.second;
    if (value.empty()) continue;
    CheckElement(qualifier.first, {qualifier.second.first, value});
    // Encoded only after the check, so lengths and positions refer to the caller's text.
    uri += std::string("/") + qualifier.second.first + "/" + content::PercentEncoded(value);
  }
  std::string query;
  for (std::size_t i = 0; i < link.Attributes.size(); ++i) {
    const Gs1Element& element = link.Attributes[i];
    const std::string field = content::Nth("Attributes", i);
    CheckElement(field, element);
    // Not null here: CheckElement has already refused an unknown identifier.
    const content::TAiRow* row = content::FindAi(element.Ai);
    if (row->Role != content::TAiRole::Attribute)
      content::Refuse({kKind, field},
                      "(" + element.Ai + ") " + row->Title + " is " +
                          (row->Role == content::TAiRole::PrimaryKey
                               ? "a primary key, not a data attribute"
                               : "a qualifier of the path: give it as Variant, Lot or Serial"),
                      element.Ai);
    // Compares with the earlier attributes only, so the second of two equal identifiers is the one
    // reported.
    for (std::size_t k = 0; k < i; ++k)
      if (link.Attributes[k].Ai == element.Ai)
        content::Refuse({kKind, field}, "(" + element.Ai + ") is given twice", element.Ai);
    // Attributes keep the caller's order; with none, query stays empty and no "?" is written.
    query +=
        (query.empty() ? "?" : "&") + element.Ai + "=" + content::PercentEncoded(element.Value);
  }
  return uri + query;
}

}  // namespace liveqr
