/*
 * Formats the lines of the protocol trace and the quoted texts in them. Enter and Leave share a
 * depth that indents what is written between them by two spaces a level, so the two must come in
 * pairs. Without a stream nothing is written, but the depth is still counted.
 */
#include "host/trace.h"

#include <cassert>

namespace liveqr::host {

std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and byte >> 4 no valid index.
    // 0xE9 gives 14 and 9, hence \xE9.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          quoted += c;
        } else {
          quoted += "\\x";
          quoted += kHex[byte >> 4];
          quoted += kHex[byte & 0xF];
        }
    }
  }
  quoted += '"';
  return quoted;
}

std::string QuoteSlot(const char* slot) {
  return slot == nullptr ? std::string("&null") : "&" + Quote(slot);
}

std::string QuoteSlot(const std::optional<std::string>& text) {
  return text ? "&" + Quote(*text) : std::string("&null");
}

void Trace::Enter(std::string_view call) {
  Line("-> ", call);
  ++depth_;
}

void Trace::Leave(std::string_view result) {
  assert(depth_ > 0);
  // Lowered before printing, so the result lines up with the line Enter wrote.
  --depth_;
  if (!result.empty()) Line("= ", result);
}

void Trace::Callback(std::string_view line) {
  Line("<- ", line);
}

void Trace::Message(std::string_view line) {
  Line("~> ", line);
}

void Trace::Note(std::string_view line) {
  Line("-- ", line);
}

void Trace::Line(std::string_view prefix, std::string_view text) {
  if (out_ == nullptr) return;
  *out_ << std::string(2 * static_cast<std::size_t>(depth_), ' ') << prefix << text << '\n';
}

}  // namespace liveqr::host
