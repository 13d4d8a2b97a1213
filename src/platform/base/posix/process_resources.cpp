#include "platform/base/process_resources.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <climits>
#include <thread>

namespace liveqr {

std::size_t UsableProcessors() {
  // A set of 1024 processors is the system's default; a machine with more
  // needs a larger one.
  for (int processors = 1024; processors <= 1 << 16; processors *= 4) {
    cpu_set_t* set = CPU_ALLOC(processors);
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(processors);
    CPU_ZERO_S(size, set);
    const bool known = ::sched_getaffinity(0, size, set) == 0;
    const int count = known ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (known) return count > 0 ? static_cast<std::size_t>(count) : 1;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

void KeepFreedMemory(std::size_t bytes) {
#ifdef M_TRIM_THRESHOLD
  // glibc gives the top of its heap back once more than 128 KB of it is free
  // (or twice its largest freed mapping), and takes it again for the next
  // picture: a system call each way. Setting the bound fixes the size from
  // which blocks are mapped on their own, too: a quarter of it, so that
  // buffers below that size come from the heap and are reused.
  const int keep = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX));
  ::mallopt(M_TRIM_THRESHOLD, keep);
  ::mallopt(M_MMAP_THRESHOLD, keep / 4);
#else
  static_cast<void>(bytes);
#endif
}

}  // namespace liveqr
