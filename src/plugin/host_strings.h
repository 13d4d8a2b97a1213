// String slots shared with the host. A slot holds null or a block from
// GlobalAlloc; the plug-in fills and empties slots only through these two
// operations, so every block it replaces is released exactly once.
#pragma once

#include <string>

namespace liveqr {

// Releases the block the slot holds (if any), then stores a new fixed block
// with a copy of the text and its terminating zero. An empty text gives a
// one-byte block. A null slot address does nothing.
void SetHostString(char** slot, const std::string& text);

// Releases the block the slot holds (if any) and sets the slot to null.
void FreeHostString(char** slot);

// Copies a text the host passed in; null reads as the empty text.
inline std::string HostText(const char* text) {
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace liveqr
