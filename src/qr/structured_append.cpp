#include "qr/structured_append.h"

#include "qr/utf8.h"

namespace liveqr {

namespace {

// Byte offsets where a piece may end: after each character.
std::vector<std::size_t> CharacterEnds(std::string_view text, bool utf8) {
  std::vector<std::size_t> ends;
  ends.reserve(text.size());
  for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length) {
    if (utf8) DecodeUtf8(text, pos, length);
    ends.push_back(pos + length);
  }
  return ends;
}

}  // namespace

std::vector<std::string_view> SplitForStructuredAppend(std::string_view text,
                                                       const TMixedRequest& request,
                                                       std::int32_t version, std::size_t capacity) {
  TMixedRequest piece = request;
  piece.MicroQR = false;
  piece.HeaderBits += kAppendHeaderBits;
  const bool utf8 = request.Encoding == TTextEncoding::Utf8 && IsValidUtf8(text);
  const std::vector<std::size_t> ends = CharacterEnds(text, utf8);

  auto fits = [&](std::size_t begin, std::size_t end) {
    TMixedPlanner planner(text.substr(begin, end - begin), piece);
    TMixedMessage message;
    return planner.Fit(version, capacity, message);
  };
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  std::size_t first = 0;  // index into ends of the first character of the piece
  while (first < ends.size()) {
    // The longest piece that fits: a shorter piece never takes more bits,
    // so the search can halve the range.
    std::size_t lo = first, hi = ends.size();  // ends[lo..hi) candidates
    if (!fits(begin, ends[first])) return {};
    while (hi - lo > 1) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (fits(begin, ends[mid])) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    pieces.push_back(text.substr(begin, ends[lo] - begin));
    begin = ends[lo];
    first = lo + 1;
  }
  return pieces;
}

std::uint8_t StructuredAppendParity(std::string_view text) {
  std::uint8_t parity = 0;
  for (char c : text) parity ^= static_cast<std::uint8_t>(c);
  return parity;
}

}  // namespace liveqr
