// How much text a request can hold at most, so that reading a text stops
// there instead of at the end of a file that may have none (/dev/zero).
#pragma once

#include <cstddef>
#include <string>

#include "cli/options.h"

namespace liveqr {
namespace cli {

struct TInputBound {
  std::size_t Bytes;  // no text the request can hold is longer
  // "16 symbols of version 40-M hold at most 89536 digits; try -l L"
  std::string Holds;
};

// The most that 16 symbols (the longest sequence) of the version -S splits
// over, or else of version 40, at the level can hold, in the densest characters of the
// mode asked for (digits in automatic mode), as bytes of the text given:
// two for a Shift JIS Kanji character, up to three in GS1 texts with
// parentheses, percent or tilde escapes. Micro QR texts are bounded as QR
// Code ones.
TInputBound InputBound(const TOptions& options);

// Raises, with the bound's numbers, when text is longer than the bound.
void CheckInputBound(const TOptions& options, const std::string& text);

}  // namespace cli
}  // namespace liveqr
