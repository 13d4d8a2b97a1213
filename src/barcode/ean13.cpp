/*
 * Computes the EAN-13 check digit and builds the module pattern from a single digit table.
 * EncodeEan13 verifies length and check digit, then joins guards and digit codes; two helpers
 * derive the right-half and even-parity codes from the odd-parity ones. The caller must already
 * have made sure that the text holds digits only.
 */
#include "barcode/ean13.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "barcode/component.h"

namespace liveqr {

namespace {

// Left-half digits in odd parity (set A), seven modules each. The right-half
// codes are their complements, the even-parity codes the right-half codes
// reversed.
constexpr std::array<const char*, 10> kOddParity = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};

// Parity of the six left-half digits for each first digit, "O" odd, "E" even.
constexpr std::array<const char*, 10> kFirstDigitParity = {
    "OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
    "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO",
};

constexpr const char* kSideGuard = "101";
constexpr const char* kCentreGuard = "01010";

// For 0, 0001101 becomes 1110010; EvenParityCode reverses that to 0100111.
std::string RightHalfCode(int digit) {
  std::string code = kOddParity[digit];
  for (char& module : code) module = module == '1' ? '0' : '1';
  return code;
}

std::string EvenParityCode(int digit) {
  const std::string right = RightHalfCode(digit);
  return std::string(right.rbegin(), right.rend());
}

}  // namespace

char Ean13CheckDigit(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  // The outer remainder turns 10 into 0 when sum is already a multiple of ten. A sum of 69, as for
  // 977121010700, gives 1.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string EncodeEan13(TBarcodeComponent& component, const std::string& text) {
  assert(text.find_first_not_of("0123456789") == std::string::npos);
  if (text.size() != 12 && text.size() != 13) {
    component.RaiseError(erBarcodeLengthInvalid, static_cast<std::int32_t>(text.size()), "12,13",
                         0);
  }
  // Reads twelve characters, so the length test must come first.
  const char check = Ean13CheckDigit(text);
  if (text.size() == 13 && text[12] != check) {
    component.RaiseError(erMustBe, 13, std::string(1, check), 0);
  }
  const std::string digits = text.substr(0, 12) + check;

  // The first digit gets no modules of its own. For 9771210107001 it selects OEEOEO, so the first
  // 7 is written as 0111011 and the second as 0010001.
  const char* parity = kFirstDigitParity[digits[0] - '0'];
  std::string pattern = kSideGuard;
  for (std::size_t i = 1; i <= 6; ++i) {
    const int digit = digits[i] - '0';
    pattern += parity[i - 1] == 'O' ? std::string(kOddParity[digit]) : EvenParityCode(digit);
  }
  pattern += kCentreGuard;
  for (std::size_t i = 7; i <= 12; ++i) pattern += RightHalfCode(digits[i] - '0');
  pattern += kSideGuard;
  return pattern;
}

}  // namespace liveqr
