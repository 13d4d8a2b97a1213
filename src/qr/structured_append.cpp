#include "qr/structured_append.h"

#include "qr/utf8.h"

namespace liveqr {

namespace {

// Byte offsets where a piece may end.
std::vector<std::size_t> CutPositions(std::string_view text, TPieceCut cut) {
  std::vector<std::size_t> ends;
  ends.reserve(text.size());
  for (std::size_t pos = 0, length = 1; pos < text.size(); pos += length) {
    if (cut == TPieceCut::Utf8Characters) DecodeUtf8(text, pos, length);
    if (cut == TPieceCut::ShiftJisPairs) length = pos + 1 < text.size() ? 2 : 1;
    ends.push_back(pos + length);
  }
  return ends;
}

}  // namespace

std::vector<std::string_view> SplitForStructuredAppend(
    std::string_view text, TPieceCut cut, const std::function<bool(std::string_view)>& fits) {
  const std::vector<std::size_t> ends = CutPositions(text, cut);
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  std::size_t first = 0;  // index into ends of the first character of the piece
  while (first < ends.size()) {
    if (!fits(text.substr(begin, ends[first] - begin))) return {};
    // The longest piece that fits, a shorter piece never taking more bits:
    // steps doubling from the first character until one does not fit, then
    // halving between the last two. Every probe is at most twice the piece
    // found, so splitting is linear in the text's length (times a log).
    std::size_t lo = first, hi = ends.size();  // ends[lo] fits; ends[hi..] unknown or not
    for (std::size_t step = 1; lo + step < ends.size(); step *= 2) {
      if (!fits(text.substr(begin, ends[lo + step] - begin))) {
        hi = lo + step;
        break;
      }
      lo += step;
    }
    while (hi - lo > 1) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (fits(text.substr(begin, ends[mid] - begin))) {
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
