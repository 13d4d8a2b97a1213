// Splitting a text over a structured-append sequence: symbols of one version
// and level, each holding the longest piece of the rest that fits, pieces
// cut between characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace liveqr {

// The most symbols a sequence can have: the header counts them in 4 bits.
constexpr std::size_t kMaxAppendSymbols = 16;

// Where a piece may end.
enum class TPieceCut : std::uint8_t {
  Bytes,           // after any byte
  Utf8Characters,  // after each UTF-8 character (the text must be valid UTF-8)
  ShiftJisPairs,   // after each two bytes (and at the end)
};

// The pieces of text, in order: each the longest rest up to a cut that
// fits(piece) accepts, where fits tells whether the piece, with every
// header of its symbol, fits one symbol of the sequence's version; a piece
// that fits must fit when cut shorter. As few pieces as that allows, even
// more than kMaxAppendSymbols (the caller refuses those); empty when a
// single character does not fit, or for an empty text.
std::vector<std::string_view> SplitForStructuredAppend(
    std::string_view text, TPieceCut cut, const std::function<bool(std::string_view)>& fits);

// The parity byte of a sequence: the exclusive or of every byte of the whole
// text, as given.
std::uint8_t StructuredAppendParity(std::string_view text);

}  // namespace liveqr
