// Calendar events: one VEVENT in a VCALENDAR (RFC 5545), folded lines in
// CR LF, text values escaped.
#include <cstdint>
#include <ctime>

#include "content/rules.h"

namespace liveqr {

namespace {

using content::TField;

// Turns an event's fields into calendar text: it checks them, rewrites dates and times in their
// basic form, and lists the property lines in order before they are folded. EventPayload drives
// the work. ReadWhen reads Start, Stamp and End, and the flags it sets decide whether a time zone
// may stand and whether End can be compared with Start. An empty Uid is filled from HashUid and an
// empty Stamp from Now. A bad field ends the call through Refuse, so no partial text is returned.
constexpr const char* kKind = "event";

// A start, end or stamp as the standard writes it: "20270314" for a day,
// "20270314T193000" (and "Z" for UTC) for a time.
struct TWhen {
  // Two values of the same form have the same width, so comparing them as text compares them in
  // time.
  std::string Basic;
  // Day and Utc are not set together: ReadWhen returns on a day before it looks for a Z.
  bool Day = false;
  bool Utc = false;
};

// value in decimal, zero-padded to width digits (value 0 or more).
std::string Digits(std::int64_t value, std::size_t width) {
  // Longer text is kept whole; the size test also keeps the unsigned subtraction from wrapping.
  std::string text = std::to_string(value);
  return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

// The characters must already be known to be digits and to lie within the text.
int Number(const std::string& text, std::size_t at, std::size_t length) {
  int value = 0;
  for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS][Z]".
TWhen ReadWhen(const TField& field, const std::string& text) {
  // The substr(10) further down relies on ReadDate having refused a text shorter than ten
  // characters.
  const content::TDate date = content::ReadDate(field, text.substr(0, 10));
  TWhen when;
  when.Basic = Digits(date.Year, 4) + Digits(date.Month, 2) + Digits(date.Day, 2);
  if (text.size() == 10) {
    when.Day = true;
    return when;
  }
  // For "2027-03-14T19:30Z" this is "T19:30Z". With the Z noted and removed, 6 characters remain
  // (9 with seconds), and Basic becomes "20270314T193000Z".
  std::string time = text.substr(10);
  when.Utc = !time.empty() && time.back() == 'Z';
  if (when.Utc) time.pop_back();
  // The size tests come first, so the indexes below stay inside the text.
  const bool shaped =
      (time.size() == 6 || time.size() == 9) && time[0] == 'T' && time[3] == ':' &&
      (time.size() == 6 || time[6] == ':') && content::IsDigit(time[1]) &&
      content::IsDigit(time[2]) && content::IsDigit(time[4]) && content::IsDigit(time[5]) &&
      (time.size() == 6 || (content::IsDigit(time[7]) && content::IsDigit(time[8])));
  if (!shaped)
    content::Refuse(field, "'" + text + "' is not YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS][Z]", text);
  // Left-out seconds count as 00. A leap second, 60, is refused.
  const int hour = Number(time, 1, 2), minute = Number(time, 4, 2),
            second = time.size() == 9 ? Number(time, 7, 2) : 0;
  if (hour > 23 || minute > 59 || second > 59)
    content::Refuse(field, "the time of day in '" + text + "' is not 00:00:00 to 23:59:59", text,
                    12);
  when.Basic += "T" + Digits(hour, 2) + Digits(minute, 2) + Digits(second, 2);
  if (when.Utc) when.Basic += 'Z';
  return when;
}

// "Europe/Berlin", "America/Argentina/Buenos_Aires", "Etc/GMT+1", "UTC".
void CheckTimeZone(const TField& field, const std::string& zone) {
  // True where a part of the name begins: the character there must be a letter. A slash needs a
  // part before it and a character after it, so "/Berlin", "Europe//Berlin" and "Europe/" are
  // refused.
  bool fresh = true;
  for (std::size_t i = 0; i < zone.size(); ++i) {
    const char c = zone[i];
    if (c == '/' && !fresh && i + 1 < zone.size()) {
      fresh = true;
      continue;
    }
    const bool ok = fresh ? content::IsAlnum(c) && !content::IsDigit(c)
                          : content::IsAlnum(c) || c == '_' || c == '-' || c == '+';
    if (!ok)
      content::Refuse(field, "'" + zone + "' is not a time zone name such as Europe/Berlin", zone,
                      static_cast<int>(i + 1));
    fresh = false;
  }
}

// The current UTC time, from the days since 1970 (H. Hinnant's civil_from_days).
std::string Now() {
  const std::int64_t seconds = static_cast<std::int64_t>(std::time(nullptr));
  std::int64_t days = seconds / 86400;
  const std::int64_t rest = seconds % 86400;
  // Moves day 0 from 1970-01-01 to 1 March of year 0. Years that begin in March have the leap day
  // at their end, so month lengths do not depend on it.
  days += 719468;
  // The calendar repeats every 400 years, which are 146097 days.
  const std::int64_t era = days / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months counted from March as 0. For 1970-01-01 dayOfYear is 306, so mp is 10, day is 1 and
  // month is 1.
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, hence the added 1.
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return Digits(year, 4) + Digits(month, 2) + Digits(day, 2) + "T" + Digits(rest / 3600, 2) +
         Digits(rest / 60 % 60, 2) + Digits(rest % 60, 2) + "Z";
}

// 64-bit FNV-1a of the event's fields, each ended by a zero byte.
std::string HashUid(const Event& e) {
  std::uint64_t hash = 14695981039346656037ull;
  // The zero byte keeps "ab" and "c" apart from "a" and "bc". Stamp is left out, so the same event
  // keeps its UID whenever it is built. Changing this list or its order changes the UIDs.
  for (const std::string* field :
       {&e.Summary, &e.Start, &e.End, &e.TimeZone, &e.Location, &e.Description}) {
    for (const char c : *field + '\0') {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  }
  std::string hex(16, '0');
  // The lowest four bits go to the last digit, so the number reads from the left with its leading
  // zeros.
  for (std::size_t i = 0; i < 16; ++i) hex[15 - i] = "0123456789abcdef"[(hash >> (4 * i)) & 15];
  return hex + "@liveqr";
}

std::string Property(const char* name, const TWhen& when, const std::string& zone) {
  std::string line = name;
  if (when.Day) line += ";VALUE=DATE";
  if (!zone.empty() && !when.Day) line += ";TZID=" + zone;
  return line + ":" + when.Basic;
}

}  // namespace

std::string EventPayload(const Event& e) {
  content::CheckText({kKind, "Summary"}, e.Summary);
  if (e.Summary.empty()) content::Refuse({kKind, "Summary"}, "required", "");
  content::CheckText({kKind, "Location"}, e.Location);
  content::CheckText({kKind, "Description"}, e.Description, true);
  content::CheckText({kKind, "Uid"}, e.Uid);
  if (e.Start.empty()) content::Refuse({kKind, "Start"}, "required", "");
  const TWhen start = ReadWhen({kKind, "Start"}, e.Start);
  if (!e.TimeZone.empty()) {
    CheckTimeZone({kKind, "TimeZone"}, e.TimeZone);
    if (start.Day || start.Utc)
      content::Refuse({kKind, "TimeZone"},
                      start.Day ? "a whole-day event has no time zone"
                                : "the times end in Z (UTC): leave out the time zone",
                      e.TimeZone);
  }
  // The hashed UID is hex digits and a fixed ending, so only a given Uid goes through TextValue.
  std::vector<std::string> lines = {
      "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//LiveQR//LiveQR//EN", "BEGIN:VEVENT",
      "UID:" + (e.Uid.empty() ? HashUid(e) : content::TextValue(e.Uid))};
  // Without a Stamp the payload changes with the clock; give one where the same bytes are needed
  // each time.
  if (e.Stamp.empty()) {
    lines.push_back("DTSTAMP:" + Now());
  } else {
    const TWhen stamp = ReadWhen({kKind, "Stamp"}, e.Stamp);
    if (stamp.Day || !stamp.Utc)
      content::Refuse({kKind, "Stamp"},
                      "'" + e.Stamp + "' is not a UTC time YYYY-MM-DDTHH:MM[:SS]Z", e.Stamp);
    lines.push_back("DTSTAMP:" + stamp.Basic);
  }
  lines.push_back(Property("DTSTART", start, e.TimeZone));
  if (!e.End.empty()) {
    const TWhen end = ReadWhen({kKind, "End"}, e.End);
    if (end.Day != start.Day || end.Utc != start.Utc)
      content::Refuse({kKind, "End"},
                      "'" + e.End + "' is not of the form of Start '" + e.Start +
                          "' (both days, both UTC times or both local times)",
                      e.End);
    // Text comparison is right only after the form check above. An equal End is refused too: the
    // end of a whole-day event is exclusive, so one for 14 March ends on 15 March or has no End.
    if (end.Basic <= start.Basic)
      content::Refuse({kKind, "End"}, "'" + e.End + "' is not after Start '" + e.Start + "'",
                      e.End);
    lines.push_back(Property("DTEND", end, e.TimeZone));
  }
  lines.push_back("SUMMARY:" + content::TextValue(e.Summary));
  if (!e.Location.empty()) lines.push_back("LOCATION:" + content::TextValue(e.Location));
  if (!e.Description.empty()) lines.push_back("DESCRIPTION:" + content::TextValue(e.Description));
  lines.push_back("END:VEVENT");
  lines.push_back("END:VCALENDAR");
  return content::FoldedLines(lines);
}

}  // namespace liveqr
