/*
 * Hands out blocks from the C heap and records each live one with its size. GlobalFree and
 * GlobalSize consult that record before they trust a pointer, so a double or foreign release is
 * refused and counted. One lock guards the record and the counter, as calls may come from several
 * threads.
 */
#include "platform/os/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/os/stand_in/system_fault.h"

namespace liveqr {
namespace {

struct Heap {
  std::mutex lock;
  std::unordered_map<void*, std::size_t> live;  // block -> size
  std::size_t failedFrees = 0;
};

Heap& TheHeap() {
  static Heap* heap = new Heap;  // never destroyed: blocks may be freed during exit
  return *heap;
}

}  // namespace

HGLOBAL GlobalAlloc(std::uint32_t flags, std::size_t bytes) {
  if ((flags & ~GMEM_ZEROINIT) != GMEM_FIXED) return nullptr;
  // The raised size is what gets recorded, so GlobalSize reports 1 for a request of 0.
  if (bytes == 0) bytes = 1;
  if (SystemFault({"GlobalAlloc", TFaultKind::GlobalMemory}) != 0) return nullptr;
  void* block = (flags & GMEM_ZEROINIT) ? std::calloc(1, bytes) : std::malloc(bytes);
  if (block == nullptr) return nullptr;
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  heap.live.emplace(block, bytes);
  return block;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  // Null counts as a success and not as a failed release.
  if (block == nullptr) return nullptr;
  Heap& heap = TheHeap();
  {
    std::lock_guard<std::mutex> guard(heap.lock);
    auto it = heap.live.find(block);
    if (it == heap.live.end()) {
      ++heap.failedFrees;
      return block;
    }
    // Removed before the memory is freed: otherwise another thread could be given the same address
    // while the old entry still stood, and its emplace would add nothing.
    heap.live.erase(it);
  }
  std::free(block);
  return nullptr;
}

std::size_t GlobalSize(HGLOBAL block) {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  auto it = heap.live.find(block);
  return it == heap.live.end() ? 0 : it->second;
}

std::size_t GlobalLiveBlockCount() {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  return heap.live.size();
}

std::size_t GlobalFailedFreeCount() {
  Heap& heap = TheHeap();
  std::lock_guard<std::mutex> guard(heap.lock);
  return heap.failedFrees;
}

}  // namespace liveqr
