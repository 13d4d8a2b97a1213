/*
 * Checks single field values and rewrites them into the forms that payloads need. A failed check
 * ends in Refuse, which throws, so the code after a check can rely on what it established; several
 * steps here index or convert without further tests for that reason. The email and URI checks run
 * CheckText first and then look only at their own syntax. The writing helpers (escaping,
 * percent-encoding, line breaks, folding) refuse nothing and return a new string. No state is kept
 * between calls.
 */
#include "content/rules.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace liveqr {
namespace content {

// Callers in these checks pass index as a position counted from 1, or leave it 0 when no single
// place is at fault. par1 and par2 carry the limits that were broken, such as 1 and 12 for a
// month.
void Refuse(const TField& field, const std::string& why, const std::string& value, int index,
            int par1, int par2) {
  throw ContentError(field.Name, std::string(field.Kind) + " " + field.Name + ": " + why, value,
                     index, par1, par2);
}

std::string Nth(const char* name, std::size_t index) {
  return std::string(name) + "[" + std::to_string(index + 1) + "]";
}

namespace {

// The length of the UTF-8 sequence starting at text[i], 0 when none starts
// there (overlong forms, surrogates and code points beyond U+10FFFF too).
std::size_t SequenceLength(const std::string& text, std::size_t i, std::uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // The ranges leave out lead bytes that can never be valid: 0xC0 and 0xC1 would start only
  // overlong forms, 0x80 to 0xBF are continuation bytes, and those above 0xF4 lead beyond
  // U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which reads length - 1 further bytes; a sequence cut off by the end
  // of the text counts as invalid.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds its low six bits. For C3 A9 the lead gives 3, and 3 << 6 | 0x29
    // is 0xE9, the letter "é".
    code = code << 6 | (byte(i + k) & 0x3Fu);
  }
  // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to 0,
  // below 0x800, and is refused as overlong.
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::size_t CheckText(const TField& field, const std::string& value, bool lineBreaks) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size();) {
    std::uint32_t code = 0;
    const std::size_t length = SequenceLength(value, i, code);
    // Counts bytes from 1, not characters, so it points to the right place in value even after
    // multi-byte characters.
    const int position = static_cast<int>(i + 1);
    if (length == 0)
      Refuse(field, "byte " + std::to_string(position) + " is not UTF-8", value, position);
    const bool lineBreak = code == '\n' || code == '\r';
    // Covers the ASCII controls (a tab too), DEL and the controls U+0080 to U+009F. Only CR and LF
    // can be let through, and only when lineBreaks is set.
    if ((code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) &&
        !(lineBreak && lineBreaks))
      Refuse(field,
             std::string(lineBreak ? "a line break" : "a control character") + " at byte " +
                 std::to_string(position) + (lineBreak ? " (this field is one line)" : ""),
             value, position);
    i += length;
    ++characters;
  }
  return characters;
}

void CheckRequired(const TField& field, const std::string& value, std::size_t max) {
  if (value.empty()) Refuse(field, "required", value, 0, 1, static_cast<int>(max));
  CheckAtMost(field, value, max);
}

void CheckAtMost(const TField& field, const std::string& value, std::size_t max, bool lineBreaks) {
  const std::size_t characters = CheckText(field, value, lineBreaks);
  // The limit is in characters, not bytes: "é" counts as 1 although it takes 2 bytes. A caller
  // with a limit in bytes has to test that itself.
  if (characters > max)
    Refuse(field,
           std::to_string(characters) + " characters; it holds at most " + std::to_string(max),
           value, 0, 0, static_cast<int>(max));
}

// Plain range comparisons do not depend on the locale, and the bytes of multi-byte UTF-8
// characters fail them.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

bool IsAlnum(char c) {
  return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z');
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// True for an empty text, so a caller that needs at least one character has to test for that
// separately.
bool AllOf(const std::string& text, bool (*accept)(char)) {
  for (char c : text)
    if (!accept(c)) return false;
  return true;
}

int DaysInMonth(int year, int month) {
  // The table is indexed with month - 1, so month must already be 1 to 12. Century years are leap
  // only when 400 divides them: February has 29 days in 2000 and 28 in 1900.
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

TDate ReadDate(const TField& field, const std::string& text) {
  // The length is tested first, which keeps the indexes and substr calls in range. Only digits are
  // accepted in the three parts, so "2024-+1-05" is refused although atoi would read "+1".
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                      AllOf(text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2), IsDigit);
  if (!shaped) Refuse(field, "'" + text + "' is not a date YYYY-MM-DD", text);
  TDate date{std::atoi(text.substr(0, 4).c_str()), std::atoi(text.substr(5, 2).c_str()),
             std::atoi(text.substr(8, 2).c_str())};
  if (date.Year < 1) Refuse(field, "year 0000 does not exist", text, 1);
  if (date.Month < 1 || date.Month > 12)
    Refuse(field, "month " + std::to_string(date.Month) + " of " + text + " is not 1 to 12", text,
           6, 1, 12);
  // Safe to ask only after the month has passed its range check, since DaysInMonth does not test
  // it.
  const int days = DaysInMonth(date.Year, date.Month);
  if (date.Day < 1 || date.Day > days)
    Refuse(
        field,
        "day " + std::to_string(date.Day) + " of " + text + " is not 1 to " + std::to_string(days),
        text, 9, 1, days);
  return date;
}

double ReadDecimal(const TField& field, const std::string& text, double low, double high) {
  // Starts behind an optional sign. The scan then wants digits on both sides of a point, so ".5"
  // and "5." are refused, and "1e3" fails because the scan stops at "e" before the end.
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const std::size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  bool shaped = i > digits;
  if (shaped && i < text.size() && text[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    shaped = i > fraction;
  }
  if (!shaped || i != text.size())
    Refuse(field, "'" + text + "' is not a decimal number such as -48.8584", text);
  const double value = std::strtod(text.c_str(), nullptr);
  CheckRange(field, value, low, high);
  return value;
}

std::string NumberText(double value) {
  char buffer[64];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end.ptr);
  // A negative zero is printed as "-0", which would give two spellings of the same number.
  return text == "-0" ? "0" : text;
}

void CheckRange(const TField& field, double value, double low, double high) {
  // Written as a negated "inside" test because comparisons with NaN are false; "value < low ||
  // value > high" would let NaN pass.
  if (!(value >= low && value <= high))
    Refuse(field, NumberText(value) + " is not " + NumberText(low) + " to " + NumberText(high),
           NumberText(value));
}

void CheckEmailAddress(const TField& field, const std::string& address) {
  CheckText(field, address);
  // Splits at the last "@". An earlier one lands in the local part and is refused there: "a@b@c"
  // fails at character 2.
  const std::size_t at = address.rfind('@');
  if (at == std::string::npos || at == 0 || at + 1 == address.size())
    Refuse(field, "'" + address + "' is not an address local@domain", address);
  const std::string local = address.substr(0, at), domain = address.substr(at + 1);
  for (std::size_t i = 0; i < local.size(); ++i) {
    const char c = local[i];
    const bool dot = c == '.';
    // strchr also matches a terminating NUL, but CheckText has already refused control characters.
    // A dot needs a neighbour on both sides and no dot after it, so "a..b" fails at the first dot.
    const bool ok = IsAlnum(c) || std::strchr("!#$%&'*+/=?^_`{|}~-", c) != nullptr ||
                    static_cast<unsigned char>(c) >= 0x80 ||
                    (dot && i > 0 && i + 1 < local.size() && local[i + 1] != '.');
    if (!ok)
      Refuse(field,
             "character " + std::to_string(i + 1) + " of '" + address + "' ('" + c +
                 "') cannot stand in the part before @",
             address, static_cast<int>(i + 1));
  }
  std::size_t label = 0;
  // Runs one step past the end so that the last label is closed like the others. label is the
  // index where the current label starts.
  for (std::size_t i = 0; i <= domain.size(); ++i) {
    // Counts from 1 in the whole address: domain[0] sits at index at + 1, hence position at + 2.
    const int position = static_cast<int>(at + 2 + i);
    if (i == domain.size() || domain[i] == '.') {
      // The test for an empty label comes first and keeps domain[i - 1] from being read at i = 0.
      // In "a@b..c" the second dot finds i equal to label, and position 5 is reported.
      if (i == label || domain[label] == '-' || domain[i - 1] == '-')
        Refuse(field,
               "the domain of '" + address +
                   "' has an empty label or one that starts or ends with '-'",
               address, position);
      label = i + 1;
      continue;
    }
    const char c = domain[i];
    if (!IsAlnum(c) && c != '-' && static_cast<unsigned char>(c) < 0x80)
      Refuse(field,
             "character " + std::to_string(position) + " of '" + address + "' ('" + c +
                 "') cannot stand in a domain",
             address, position);
  }
}

std::string PhoneDigits(const TField& field, const std::string& number) {
  std::string digits;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    if (IsDigit(c) || (c == '+' && i == 0)) {
      // strchr finds the terminating NUL of its list too, so a NUL in the number has to be ruled
      // out by name.
      digits += c;
    } else if (std::strchr(" -.()", c) == nullptr || c == '\0') {
      Refuse(field,
             "character " + std::to_string(i + 1) + " of '" + number + "' ('" + c +
                 "') is not a digit, a leading + or one of  -.()",
             number, static_cast<int>(i + 1));
    }
  }
  // A leading "+" is kept in the result but not counted: "+44 20 7946 0000" leaves 13 characters
  // and 12 digits.
  const int count = static_cast<int>(digits.size()) - (digits.empty() || digits[0] != '+' ? 0 : 1);
  if (count < 3 || count > 15)
    Refuse(field, "'" + number + "' has " + std::to_string(count) + " digits; a number has 3 to 15",
           number, 0, 3, 15);
  return digits;
}

void CheckUri(const TField& field, const std::string& uri) {
  CheckText(field, uri);
  const std::size_t colon = uri.find(':');
  // The order of the tests matters: uri[0] is read only when a colon stands behind at least one
  // character. With no colon scheme is false and the loop below does not run.
  bool scheme = colon != std::string::npos && colon > 0 &&
                (IsUpper(uri[0]) || (uri[0] >= 'a' && uri[0] <= 'z'));
  for (std::size_t i = 1; scheme && i < colon; ++i)
    scheme = IsAlnum(uri[i]) || uri[i] == '+' || uri[i] == '-' || uri[i] == '.';
  if (!scheme || colon + 1 == uri.size())
    Refuse(field, "'" + uri + "' is not an absolute URI such as https://example.org", uri);
  // Tabs and line breaks have already been refused by CheckText, which lets a space pass.
  const std::size_t space = uri.find(' ');
  if (space != std::string::npos)
    Refuse(field, "a space at character " + std::to_string(space + 1) + " (write %20)", uri,
           static_cast<int>(space + 1));
}

std::string Escaped(const std::string& text, const char* special) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (std::strchr(special, c) != nullptr && c != '\0') out += '\\';
    out += c;
  }
  return out;
}

std::string PercentEncoded(const std::string& text, const char* keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Works byte by byte, so a multi-byte character becomes several groups: "é" gives "%C3%A9", each
  // digit taken from one half of the byte.
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsAlnum(c) || std::strchr("-._~", c) != nullptr ||
        (c != '\0' && std::strchr(keep, c) != nullptr)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string TextValue(const std::string& text) {
  std::string out;
  // CrLf first turns the three kinds of line break into CR LF. Dropping CR and writing "\n" for LF
  // then gives exactly one escape per break.
  for (const char c : CrLf(text)) {
    if (c == '\r') continue;
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

std::string CrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the CR of a pair; the LF that follows writes both, so CR LF is not doubled.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string FoldedLines(const std::vector<std::string>& lines) {
  constexpr std::size_t kOctets = 75;
  std::string out;
  for (const std::string& line : lines) {
    std::size_t room = kOctets;  // the octets left on the physical line
    for (std::size_t i = 0; i < line.size();) {
      std::size_t length = 1;
      // Takes in the continuation bytes (binary 10xxxxxx), so that a whole character is moved at
      // once and a fold cannot split it.
      while (i + length < line.size() &&
             (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
        ++length;
      // The space that opens a continuation line counts towards the 75 octets, which leaves 74. A
      // line of 200 ASCII characters is split into 75, 74 and 51; a 2-byte character with 1 octet
      // of room goes to the next line whole.
      if (length > room) {
        out += "\r\n ";
        room = kOctets - 1;
      }
      out.append(line, i, length);
      room -= length;
      i += length;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace content
}  // namespace liveqr
