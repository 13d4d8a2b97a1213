// The framework's horizontal text alignment, shared by captions and labels.
#pragma once

#include <cstdint>

namespace liveqr {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

}  // namespace liveqr
