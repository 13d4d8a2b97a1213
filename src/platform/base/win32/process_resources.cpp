#include "platform/base/process_resources.h"

#include <thread>

#include "platform/base/win32/windows_api.h"

namespace liveqr {

std::size_t UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    std::size_t count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

void KeepFreedMemory(std::size_t) {
  // The system's heap keeps freed blocks for reuse by itself.
}

}  // namespace liveqr
