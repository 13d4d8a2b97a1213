/*
 * Copies texts into GlobalAlloc blocks held by host slots; storing starts by freeing, so the
 * replaced block is not leaked.
 */
#include "plugin/host_strings.h"

#include <cstring>

#include "platform/base/exceptions.h"
#include "platform/os/global_memory.h"

namespace liveqr {

void SetHostString(char** slot, const std::string& text) {
  if (slot == nullptr) return;
  FreeHostString(slot);
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, text.size() + 1));
  // The slot is already null here, so a failed allocation leaves no dangling pointer.
  if (block == nullptr) throw Exception("Out of global memory for a text to the host");
  std::memcpy(block, text.c_str(), text.size() + 1);
  *slot = block;
}

void FreeHostString(char** slot) {
  if (slot == nullptr) return;
  if (*slot != nullptr) GlobalFree(*slot);
  *slot = nullptr;
}

}  // namespace liveqr
