// Splitting a text over a structured-append sequence: symbols of one version
// and level, each holding the longest piece of the rest that fits, pieces
// cut between characters and each cut into its own shortest segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qr/mixed_message.h"

namespace liveqr {

// The most symbols a sequence can have: the header counts them in 4 bits.
constexpr std::size_t kMaxAppendSymbols = 16;

// Bits of the structured-append header: indicator, position and total, parity.
constexpr std::size_t kAppendHeaderBits = 4 + 8 + 8;

// The pieces of text, in order, for QR Code symbols of the version whose
// data capacity is capacity bits; request.HeaderBits holds the headers each
// symbol repeats besides the structured-append one (FNC1, a caller's ECI).
// Cuts fall between UTF-8 characters when request.Encoding says UTF-8 and
// the text is valid, between bytes otherwise. As few pieces as the version
// allows, even more than kMaxAppendSymbols (the caller refuses those); empty
// when a single character does not fit, or for an empty text.
std::vector<std::string_view> SplitForStructuredAppend(std::string_view text,
                                                       const TMixedRequest& request,
                                                       std::int32_t version, std::size_t capacity);

// The parity byte of a sequence: the exclusive or of every byte of the whole
// text, as given.
std::uint8_t StructuredAppendParity(std::string_view text);

}  // namespace liveqr
