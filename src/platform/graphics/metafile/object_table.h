// The object table of a metafile player: a created object takes the lowest
// free slot, a deleted one frees its slot. Both metafile formats number their
// objects this way, so the recorder and the converter keep one each.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace liveqr {

class TObjectTable {
 public:
  // reserved: slots from 0 that are never handed out.
  explicit TObjectTable(std::size_t reserved = 0) : FUsed(reserved, true) {}

  std::size_t Take() {
    const auto free = std::find(FUsed.begin(), FUsed.end(), false);
    const auto slot = static_cast<std::size_t>(free - FUsed.begin());
    if (free == FUsed.end()) {
      FUsed.push_back(true);
    } else {
      *free = true;
    }
    return slot;
  }
  void Free(std::size_t slot) {
    assert(InUse(slot));
    FUsed[slot] = false;
  }
  bool InUse(std::size_t slot) const { return slot < FUsed.size() && FUsed[slot]; }
  // The largest number of slots in use at once, reserved ones included.
  std::size_t Size() const { return FUsed.size(); }

 private:
  std::vector<bool> FUsed;
};

}  // namespace liveqr
