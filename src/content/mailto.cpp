// Mail: "mailto:ada@example.org,bob@example.org?cc=...&subject=...&body=..."
// (RFC 6068).
#include "content/rules.h"

namespace liveqr {

namespace {

using content::TField;

constexpr const char* kKind = "mailto";

// The addresses checked and joined by ","; "@" stays as it is, everything
// else outside the unreserved characters is percent-encoded.
std::string Addresses(const char* field, const std::vector<std::string>& addresses) {
  std::string out;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    content::CheckEmailAddress({kKind, content::Nth(field, i)}, addresses[i]);
    out += (i > 0 ? "," : "") + content::PercentEncoded(addresses[i], "@!$'*+");
  }
  return out;
}

}  // namespace

std::string MailtoPayload(const Email& email) {
  if (email.To.empty()) content::Refuse({kKind, "To"}, "at least one address is required", "");
  content::CheckText({kKind, "Subject"}, email.Subject);
  content::CheckText({kKind, "Body"}, email.Body, true);
  std::string text = "mailto:" + Addresses("To", email.To);
  // Holds only the fields that have content, so that whichever comes first gets the "?" and the
  // later ones "&". With a Body alone the result ends in "?body=...".
  std::vector<std::pair<const char*, std::string>> fields;
  if (!email.Cc.empty()) fields.emplace_back("cc", Addresses("Cc", email.Cc));
  if (!email.Bcc.empty()) fields.emplace_back("bcc", Addresses("Bcc", email.Bcc));
  if (!email.Subject.empty())
    fields.emplace_back("subject", content::PercentEncoded(email.Subject));
  // CrLf has to run before the encoding, while the breaks are still visible: "a\nb" becomes
  // "a%0D%0Ab".
  if (!email.Body.empty())
    fields.emplace_back("body", content::PercentEncoded(content::CrLf(email.Body)));
  for (std::size_t i = 0; i < fields.size(); ++i)
    text += (i == 0 ? "?" : "&") + std::string(fields[i].first) + "=" + fields[i].second;
  return text;
}

}  // namespace liveqr
