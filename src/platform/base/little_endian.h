// Byte buffers with explicit little-endian stores and loads, the byte order of
// every field of the BMP and metafile formats whatever the machine's own order.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/exceptions.h"

namespace liveqr {

// Appends fields to a growing byte vector; Put… at an offset patches a field
// written earlier (sizes and counts known only at the end).
class TByteWriter {
 public:
  // Room for capacity bytes, so a writer of known size grows once.
  void Reserve(std::size_t capacity) { FBytes.reserve(capacity); }
  std::size_t Size() const { return FBytes.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  std::vector<std::uint8_t> Take() { return std::move(FBytes); }

  void U8(std::uint8_t value) { FBytes.push_back(value); }
  void U16(std::uint16_t value) {
    FBytes.push_back(static_cast<std::uint8_t>(value));
    FBytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void Zeros(std::size_t count) { FBytes.insert(FBytes.end(), count, 0); }
  void Raw(const std::uint8_t* data, std::size_t count) {
    FBytes.insert(FBytes.end(), data, data + count);
  }
  // count more bytes, zero, for the caller to store into at once (valid
  // until the next append).
  std::uint8_t* Grow(std::size_t count) {
    FBytes.resize(FBytes.size() + count);
    return FBytes.data() + FBytes.size() - count;
  }
  // Zero bytes up to the next multiple of alignment.
  void PadTo(std::size_t alignment) { Zeros((alignment - FBytes.size() % alignment) % alignment); }

  void PutU16(std::size_t offset, std::uint16_t value) {
    assert(offset + 2 <= FBytes.size());
    FBytes[offset] = static_cast<std::uint8_t>(value);
    FBytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  void PutU32(std::size_t offset, std::uint32_t value) {
    PutU16(offset, static_cast<std::uint16_t>(value));
    PutU16(offset + 2, static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::vector<std::uint8_t> FBytes;
};

// Stores a 16-bit field at p, low byte first.
inline void StoreU16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void StoreU32(std::uint8_t* p, std::uint32_t value) {
  StoreU16(p, static_cast<std::uint16_t>(value));
  StoreU16(p + 2, static_cast<std::uint16_t>(value >> 16));
}

// Reads fields of a byte range; a read past the end throws, naming what was
// being read, so a truncated record is reported instead of read beyond.
class TByteReader {
 public:
  // what names the range in messages ("Enhanced-metafile record").
  TByteReader(const std::uint8_t* data, std::size_t size, const char* what)
      : FData(data), FSize(size), FWhat(what) {}

  std::size_t Size() const { return FSize; }

  std::uint8_t U8(std::size_t offset) const {
    Check(offset, 1);
    return FData[offset];
  }
  std::uint16_t U16(std::size_t offset) const {
    Check(offset, 2);
    return static_cast<std::uint16_t>(FData[offset] | FData[offset + 1] << 8);
  }
  std::uint32_t U32(std::size_t offset) const {
    Check(offset, 4);
    return static_cast<std::uint32_t>(FData[offset]) |
           static_cast<std::uint32_t>(FData[offset + 1]) << 8 |
           static_cast<std::uint32_t>(FData[offset + 2]) << 16 |
           static_cast<std::uint32_t>(FData[offset + 3]) << 24;
  }
  std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  // count bytes from offset, checked once.
  const std::uint8_t* Bytes(std::size_t offset, std::size_t count) const {
    Check(offset, count);
    return FData + offset;
  }
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  // The test is all a read costs; the message is built off the read's path.
  void Check(std::size_t offset, std::size_t count) const {
    if (offset > FSize || count > FSize - offset) Truncated(offset + count);
  }
  [[noreturn]] void Truncated(std::size_t needed) const {
    throw Exception(std::string(FWhat) + " is truncated: " + std::to_string(needed) +
                    " bytes needed, " + std::to_string(FSize) + " present");
  }

  const std::uint8_t* FData;
  std::size_t FSize;
  const char* FWhat;
};

}  // namespace liveqr
