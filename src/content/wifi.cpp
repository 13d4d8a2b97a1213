// Wi-Fi logins: "WIFI:T:WPA;S:<ssid>;P:<password>;H:true;;", the form phone
// cameras offer to join.
#include "content/rules.h"

namespace liveqr {

namespace {

using content::TField;

constexpr const char* kKind = "Wi-Fi";
// The characters the form escapes with "\".
constexpr const char* kSpecial = "\\;,:\"";

bool IsPrintableAscii(char c) {
  return c >= 0x20 && c <= 0x7E;
}

// The lengths a key may have: printable ASCII passphrases and hexadecimal
// keys. WPA: a passphrase of 8 to 63 characters or a 256-bit key; WEP: 40 or
// 104 bits, as 5 or 13 characters or 10 or 26 hexadecimal digits.
void CheckPassword(const WifiNetwork& network) {
  const TField field{kKind, "Password"};
  const std::string& p = network.Password;
  if (network.Security == WifiSecurity::None) {
    if (!p.empty()) content::Refuse(field, "an open network (Security None) has no password", p);
    return;
  }
  if (p.empty()) content::Refuse(field, "required unless Security is None", p);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (!IsPrintableAscii(p[i]))
      content::Refuse(
          field,
          "character " + std::to_string(i + 1) + " is not printable ASCII, which keys are made of",
          p, static_cast<int>(i + 1));
  const bool hex = content::AllOf(p, content::IsHexDigit);
  const std::size_t n = p.size();
  if (network.Security == WifiSecurity::WPA) {
    if ((n >= 8 && n <= 63) || (n == 64 && hex)) return;
    content::Refuse(field,
                    std::to_string(n) +
                        " characters; WPA takes a passphrase of 8 to 63 or a key of 64 "
                        "hexadecimal digits",
                    p, 0, 8, 64);
  }
  if (n == 5 || n == 13 || (hex && (n == 10 || n == 26))) return;
  content::Refuse(field,
                  std::to_string(n) +
                      " characters; WEP takes 5 or 13 characters, or 10 or 26 hexadecimal digits",
                  p, 0, 5, 26);
}

}  // namespace

std::string WifiPayload(const WifiNetwork& network) {
  if (network.Security > WifiSecurity::WPA)
    content::Refuse({kKind, "Security"}, "not None, WEP or WPA", "");
  const TField ssid{kKind, "Ssid"};
  content::CheckText(ssid, network.Ssid);
  if (network.Ssid.empty() || network.Ssid.size() > 32)
    content::Refuse(ssid, std::to_string(network.Ssid.size()) + " bytes; an SSID holds 1 to 32",
                    network.Ssid, 0, 1, 32);
  CheckPassword(network);
  constexpr const char* kSecurity[] = {"nopass", "WEP", "WPA"};
  std::string text = "WIFI:T:";
  text += kSecurity[static_cast<int>(network.Security)];
  text += ";S:" + content::Escaped(network.Ssid, kSpecial) + ";";
  if (network.Security != WifiSecurity::None)
    text += "P:" + content::Escaped(network.Password, kSpecial) + ";";
  if (network.Hidden) text += "H:true;";
  return text + ";";
}

}  // namespace liveqr
