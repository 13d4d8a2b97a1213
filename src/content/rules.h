// What the content builders share: refusing a field with its numbers, the
// checks of text, dates, numbers, addresses and phone numbers, and the two
// ways of writing text into a payload (escaping and percent-encoding), and
// the folded lines of vCard and iCalendar.
#pragma once

#include <liveqr/content.h>

#include <cstddef>
#include <string>
#include <vector>

namespace liveqr {
namespace content {

// The field a check is about: the kind's name for messages ("Wi-Fi") and
// the member's name ("Ssid", "Phones[2].Number").
struct TField {
  const char* Kind;
  std::string Name;
};

// Raises ContentError "<kind> <name>: <why>".
[[noreturn]] void Refuse(const TField& field, const std::string& why, const std::string& value,
                         int index = 0, int par1 = 0, int par2 = 0);

// "Phones" and 2 give "Phones[2]" (1-based, as people count).
std::string Nth(const char* name, std::size_t index);

// The number of characters of valid UTF-8 text; refuses invalid UTF-8 and
// control characters (line breaks too, unless lineBreaks).
std::size_t CheckText(const TField& field, const std::string& value, bool lineBreaks = false);
// CheckText and 1 to max characters ("" refused: the field is required).
void CheckRequired(const TField& field, const std::string& value, std::size_t max);
// CheckText and at most max characters.
void CheckAtMost(const TField& field, const std::string& value, std::size_t max,
                 bool lineBreaks = false);

bool IsDigit(char c);
bool IsUpper(char c);
bool IsAlnum(char c);
bool IsHexDigit(char c);
bool AllOf(const std::string& text, bool (*accept)(char));

struct TDate {
  int Year = 0, Month = 0, Day = 0;
};
int DaysInMonth(int year, int month);
// "YYYY-MM-DD", a real date of the years 1 to 9999.
TDate ReadDate(const TField& field, const std::string& text);

// A decimal number as people write it ("-48.8584", "12", "1e3" refused) in
// [low, high].
double ReadDecimal(const TField& field, const std::string& text, double low, double high);
// The fewest digits that read back as value ("48.8584", "2", "-0.5").
std::string NumberText(double value);
// Refuses a value outside [low, high] (and NaN).
void CheckRange(const TField& field, double value, double low, double high);

// local@domain: a local part of letters, digits and !#$%&'*+/=?^_`{|}~.-
// (no dot first, last or twice), a domain of labels of letters, digits and
// "-" (or UTF-8) joined by dots.
void CheckEmailAddress(const TField& field, const std::string& address);
// Digits with an optional leading "+" and the separators " -.()", 3 to 15
// digits; returns the number without separators ("+442079460000").
std::string PhoneDigits(const TField& field, const std::string& number);
// "scheme:rest" with an RFC 3986 scheme and no spaces or control characters.
void CheckUri(const TField& field, const std::string& uri);

// text with a "\" before each of the characters in special.
std::string Escaped(const std::string& text, const char* special);
// Every byte but A-Z a-z 0-9 - . _ ~ and those in keep as %XX.
std::string PercentEncoded(const std::string& text, const char* keep = "");
// A TEXT value of vCard and iCalendar: "\", ",", ";" escaped with "\",
// line breaks as "\n".
std::string TextValue(const std::string& text);
// Line breaks (LF, CR LF or CR) as CR LF.
std::string CrLf(const std::string& text);

// Content lines joined by CR LF, each folded after 75 octets (a CR LF and a
// space, never inside a UTF-8 character), the last one ended too.
std::string FoldedLines(const std::vector<std::string>& lines);

}  // namespace content
}  // namespace liveqr
