// The EMF to WMF converter on mutated enhanced metafiles: it converts or
// raises its own error, and what it writes is a Windows metafile whose
// header and records agree with its size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/metafile/wmf_converter.h"
#include "platform/graphics/screen.h"

using namespace liveqr;

namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The header's size in words matches the bytes, and the records, each at
// least three words long, end exactly with a META_EOF.
bool IsWellFormedWmf(const std::vector<std::uint8_t>& wmf) {
  if (wmf.size() < 18 + 6 || wmf.size() % 2 != 0) return false;
  if (U32At(wmf, 6) * 2ull != wmf.size()) return false;
  std::size_t at = 18;
  while (at + 6 <= wmf.size()) {
    const std::uint64_t bytes = U32At(wmf, at) * 2ull;
    if (bytes < 6 || at + bytes > wmf.size()) return false;
    const bool eof = wmf[at + 4] == 0 && wmf[at + 5] == 0;
    at += bytes;
    if (eof) return at == wmf.size();
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> emf(data, data + size);
  try {
    const std::vector<std::uint8_t> wmf = GetWinMetaFileBits(emf, ScreenDevice);
    LIVEQR_FUZZ_CHECK(IsWellFormedWmf(wmf));
  } catch (const Exception&) {
  }
  return 0;
}
