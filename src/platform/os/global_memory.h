// Global memory: the blocks in which the host and the plug-in hand strings to
// each other. Whoever puts a new block into a string slot releases the block
// it replaces, so both sides must allocate from the same heap; this stand-in
// lives in the shared system library for that reason.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/os/system_api.h"

namespace liveqr {

using HGLOBAL = void*;

constexpr std::uint32_t GMEM_FIXED = 0x0000;
constexpr std::uint32_t GMEM_ZEROINIT = 0x0040;

// Allocates a fixed block of at least one byte; returns null when the flags ask
// for movable memory (which this stand-in does not offer) or memory runs out.
LIVEQR_SYSTEM_API HGLOBAL GlobalAlloc(std::uint32_t flags, std::size_t bytes);

// Releases a block. Returns null on success and the block itself when it is
// not a live block of this heap (never allocated, or already released); such a
// call changes nothing and is counted as a failed release.
LIVEQR_SYSTEM_API HGLOBAL GlobalFree(HGLOBAL block);

// Size in bytes of a live block, 0 for anything else.
LIVEQR_SYSTEM_API std::size_t GlobalSize(HGLOBAL block);

// Bookkeeping for tests: blocks allocated and not yet released, and releases
// that were refused (double or foreign frees).
LIVEQR_SYSTEM_API std::size_t GlobalLiveBlockCount();
LIVEQR_SYSTEM_API std::size_t GlobalFailedFreeCount();

}  // namespace liveqr
