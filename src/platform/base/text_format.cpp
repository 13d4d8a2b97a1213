/*
 * Fills a template in one pass from left to right; inserted text is not scanned again, so a %
 * within an argument stays.
 */
#include "platform/base/text_format.h"

namespace liveqr {

std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%' || i + 1 == pattern.size()) {
      out += c;
      continue;
    }
    const char conversion = pattern[i + 1];
    if (conversion == '%') {
      out += '%';
      ++i;
    } else if ((conversion == 'd' || conversion == 's') && next != args.end()) {
      out += next->AsText();
      ++next;
      ++i;
    } else {
      // Only the % is copied here; the next character takes its own turn, so "%x" stays "%x".
      out += c;
    }
  }
  return out;
}

}  // namespace liveqr
