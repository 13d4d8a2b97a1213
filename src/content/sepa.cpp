// SEPA credit transfers as EPC069-12 lays them out ("EPC QR code", also
// known as GiroCode): twelve lines joined by LF, in UTF-8.
#include <cstring>

#include "content/rules.h"

namespace liveqr {

namespace {

using content::TField;

constexpr const char* kKind = "SEPA";

// The countries of the SEPA schemes (EPC409-09, the list of SEPA countries
// and territories with IBANs of their own) and the length of their IBANs
// (the SWIFT IBAN Registry).
struct TIbanCountry {
  // Two letters and the ending NUL, so that a code can be compared and joined as a C string.
  char Code[3];
  int Length;
};
constexpr TIbanCountry kIbanCountries[] = {
    {"AD", 24}, {"AL", 28}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28},
    {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27},
    {"GB", 22}, {"GI", 23}, {"GR", 27}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26},
    {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MD", 24},
    {"ME", 22}, {"MK", 19}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25},
    {"RO", 24}, {"RS", 22}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22},
};

// The remainder mod 97 of the number that text spells with A = 10 ... Z = 35
// (ISO 7064 MOD 97-10, as IBANs and ISO 11649 references check it).
int Mod97(const std::string& text) {
  // Reducing at each step keeps the number small however long the text is: at most 96 * 100 + 35.
  // The text may hold only digits and capitals, which the callers check beforehand.
  int remainder = 0;
  for (const char c : text) {
    const int value = content::IsDigit(c) ? c - '0' : c - 'A' + 10;
    // A letter stands for two decimal digits, so it shifts the number by 100 instead of 10. For
    // "A1" the remainder goes from 10 to 101 % 97 = 4.
    remainder = (remainder * (value < 10 ? 10 : 100) + value) % 97;
  }
  return remainder;
}

// The check of an IBAN or an RF reference: its first four characters moved
// to the end.
void CheckMod97(const TField& field, const std::string& text, const std::string& given) {
  // text needs at least four characters, or substr(4) throws. For example "RF741" is read as
  // "1RF74", the number 1271574, whose remainder is 1, so it holds.
  const int remainder = Mod97(text.substr(4) + text.substr(0, 4));
  if (remainder != 1)
    content::Refuse(field,
                    "the check digits " + text.substr(2, 2) + " do not hold (mod 97 gives " +
                        std::to_string(remainder) + ", not 1)",
                    given, 3);
}

void CheckBic(const TField& field, const std::string& bic) {
  // Reads bic without a bounds check; the length test below stands to the left of the call and
  // keeps it in range.
  const auto letters = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      if (!content::IsUpper(bic[i])) return false;
    return true;
  };
  if ((bic.size() != 8 && bic.size() != 11) || !letters(0, 6) ||
      !content::AllOf(bic.substr(6),
                      [](char c) { return content::IsUpper(c) || content::IsDigit(c); }))
    content::Refuse(
        field,
        "'" + bic +
            "' is not a BIC: 4 letters of the bank, 2 of the country, 2 letters "
            "or digits of the place, and maybe 3 of the branch (8 or 11 in all, capitals)",
        bic, 0, 8, 11);
}

// Digits with at most two after a ".", 0.01 to 999999999.99; written
// without leading zeros.
std::string AmountText(const TField& field, const std::string& amount) {
  // Without a point dot is npos, and substr(0, dot) then takes the whole text.
  const std::size_t dot = amount.find('.');
  std::string whole = amount.substr(0, dot);
  const std::string cents = dot == std::string::npos ? "" : amount.substr(dot + 1);
  // AllOf accepts an empty text, so both parts are tested for it here: ".50" and "12." are
  // refused.
  const bool shaped = !whole.empty() && content::AllOf(whole, content::IsDigit) &&
                      (dot == std::string::npos || (!cents.empty() && cents.size() <= 2 &&
                                                    content::AllOf(cents, content::IsDigit)));
  if (!shaped)
    content::Refuse(
        field,
        "'" + amount + "' is not an amount in euros such as 12.50 (a point, at most 2 decimals)",
        amount);
  while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  // Relies on the leading zeros being gone, so that "000" has become "0". "0.00" is then zero,
  // while "0.01" passes.
  const bool zero = whole == "0" && cents.find_first_not_of('0') == std::string::npos;
  // Nine digits with at most two decimals cannot exceed 999999999.99, so the length is enough and
  // no number has to be computed. Leading zeros no longer count here.
  if (whole.size() > 9 || zero)
    content::Refuse(field, "EUR " + amount + " is not 0.01 to 999999999.99", amount);
  // The decimals stay as given: "007.5" becomes "7.5", not "7.50".
  return whole + (dot == std::string::npos ? "" : "." + cents);
}

// ISO 11649: "RF", two check digits, 1 to 21 letters or digits.
void CheckCreditorReference(const TField& field, const std::string& reference) {
  // The min keeps substr from throwing on a reference shorter than four characters, which the
  // length test below then refuses. The caller has already seen the "RF".
  const std::string tail = reference.substr(std::min<std::size_t>(4, reference.size()));
  if (reference.size() < 5 || reference.size() > 25 || !content::IsDigit(reference[2]) ||
      !content::IsDigit(reference[3]) ||
      !content::AllOf(tail, [](char c) { return content::IsUpper(c) || content::IsDigit(c); }))
    content::Refuse(field,
                    "'" + reference +
                        "' is not an RF creditor reference: RF, 2 check digits and 1 "
                        "to 21 capitals or digits",
                    reference, 0, 5, 25);
  CheckMod97(field, reference, reference);
}

}  // namespace

std::string CheckedIban(const std::string& given) {
  const TField field{kKind, "Iban"};
  std::string iban;
  // Drops the spaces of the printed form but reports positions in given, the text the user typed.
  for (std::size_t i = 0; i < given.size(); ++i) {
    const char c = given[i];
    if (c == ' ') continue;
    if (!content::IsUpper(c) && !content::IsDigit(c))
      content::Refuse(field,
                      "character " + std::to_string(i + 1) + " of '" + given +
                          "' is not a capital letter or a digit",
                      given, static_cast<int>(i + 1));
    iban += c;
  }
  // The length test comes first and protects the four indexes; it also gives CheckMod97 the
  // characters it needs.
  if (iban.size() < 5 || !content::IsUpper(iban[0]) || !content::IsUpper(iban[1]) ||
      !content::IsDigit(iban[2]) || !content::IsDigit(iban[3]))
    content::Refuse(
        field, "'" + given + "' is not an IBAN: a country code, 2 check digits and the account",
        given);
  const TIbanCountry* country = nullptr;
  // The loop goes on after a match, which changes nothing because each code stands in the table
  // once.
  for (const TIbanCountry& row : kIbanCountries)
    if (iban.compare(0, 2, row.Code) == 0) country = &row;
  if (country == nullptr)
    content::Refuse(field, "'" + iban.substr(0, 2) + "' is not a country of the SEPA schemes",
                    given, 1);
  // Tested before the check digits, so that a missing or extra character is reported as a wrong
  // length and not as a failed remainder.
  if (static_cast<int>(iban.size()) != country->Length)
    content::Refuse(field,
                    std::to_string(iban.size()) + " characters; an IBAN of " + country->Code +
                        " has " + std::to_string(country->Length),
                    given, 0, country->Length, country->Length);
  CheckMod97(field, iban, given);
  return iban;
}

std::string SepaPayload(const CreditTransfer& t) {
  if (t.Version != 1 && t.Version != 2)
    content::Refuse({kKind, "Version"}, std::to_string(t.Version) + " is not 1 or 2",
                    std::to_string(t.Version), 0, 1, 2);
  // Version 2 may leave the BIC out, but one that is given is checked in both versions.
  if (!t.Bic.empty() || t.Version == 1) {
    if (t.Bic.empty())
      content::Refuse({kKind, "Bic"}, "required in version 1 (give Version 2 to leave it out)", "");
    CheckBic({kKind, "Bic"}, t.Bic);
  }
  content::CheckRequired({kKind, "Name"}, t.Name, 70);
  const std::string iban = CheckedIban(t.Iban);
  const std::string amount =
      t.Amount.empty() ? "" : "EUR" + AmountText({kKind, "Amount"}, t.Amount);
  if (!t.Purpose.empty() && (t.Purpose.size() != 4 || !content::AllOf(t.Purpose, content::IsUpper)))
    content::Refuse({kKind, "Purpose"},
                    "'" + t.Purpose + "' is not a purpose code of 4 capitals such as GDDS",
                    t.Purpose);
  if (!t.Reference.empty() && !t.Text.empty())
    content::Refuse({kKind, "Text"}, "give a structured Reference or a Text, not both", t.Text);
  content::CheckAtMost({kKind, "Reference"}, t.Reference, 35);
  // Only a reference that starts with "RF" is held to ISO 11649; another one just has to fit the
  // 35 characters. An empty reference does not match.
  if (t.Reference.compare(0, 2, "RF") == 0)
    CheckCreditorReference({kKind, "Reference"}, t.Reference);
  // Line breaks are refused here, as in the other free fields, because one would push the lines
  // after it out of place.
  content::CheckAtMost({kKind, "Text"}, t.Text, 140);
  content::CheckAtMost({kKind, "Information"}, t.Information, 70);

  // A field is known only by its line number, so an empty one in the middle has to stay as an
  // empty line.
  const std::string lines[] = {"BCD",     t.Version == 1 ? "001" : "002",
                               "1",       "SCT",
                               t.Bic,     t.Name,
                               iban,      amount,
                               t.Purpose, t.Reference,
                               t.Text,    t.Information};
  // Counts back over empty lines at the end. It stops at the IBAN at the latest, which is never
  // empty; with an amount and nothing after it, 8 lines remain.
  std::size_t used = std::size(lines);
  while (lines[used - 1].empty()) --used;
  std::string text;
  for (std::size_t i = 0; i < used; ++i) text += (i > 0 ? "\n" : "") + lines[i];
  constexpr std::size_t kMaxBytes = 331;
  // Needed although the fields were checked: those limits count characters, this one bytes. A Text
  // of 140 "é" takes 280 bytes, and with a Name of 70 letters that is already 350.
  if (text.size() > kMaxBytes)
    content::Refuse({kKind, "Payload"},
                    "the payment takes " + std::to_string(text.size()) +
                        " bytes; EPC069-12 allows " + std::to_string(kMaxBytes) +
                        ": shorten Name, Text or Information",
                    text, 0, 0, static_cast<int>(kMaxBytes));
  return text;
}

}  // namespace liveqr
