// What the process may use of the machine, for programs that size their work
// to it.
#pragma once

#include <cstddef>

namespace liveqr {

// The processors the system lets this process use: fewer than the machine
// has under taskset, a container's CPU set or a job scheduler's (Slurm's)
// binding, which all limit the process's affinity. At least 1.
std::size_t UsableProcessors();

// Lets the allocator keep up to bytes of freed memory for the next
// allocations instead of giving it back to the system at once, for a program
// that makes and frees the same large buffers over and over (a batch's
// compressor state, a few hundred KB a picture). Nothing where the allocator
// has no such setting.
void KeepFreedMemory(std::size_t bytes);

}  // namespace liveqr
