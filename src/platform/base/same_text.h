// The framework's SameText: two texts are the same when they have the same
// length and the same bytes after the letters a to z are mapped to A to Z. No
// other character is folded.
#pragma once

#include <cstddef>
#include <string_view>

namespace liveqr {

constexpr char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace liveqr
