// What the metafile tests share: little-endian loads written apart from the
// library's own reader, the record lists of both formats and a font that
// fills every record field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "support/files.h"

namespace liveqr::test {

inline std::uint16_t U16At(const TBytes& b, std::size_t at) {
  if (at + 2 > b.size()) throw std::out_of_range("U16 at " + std::to_string(at));
  return static_cast<std::uint16_t>(b[at] + 256 * b[at + 1]);
}
inline std::uint32_t U32At(const TBytes& b, std::size_t at) {
  return U16At(b, at) + 65536u * U16At(b, at + 2);
}
inline std::int16_t I16At(const TBytes& b, std::size_t at) {
  return static_cast<std::int16_t>(U16At(b, at));
}
inline std::int32_t I32At(const TBytes& b, std::size_t at) {
  return static_cast<std::int32_t>(U32At(b, at));
}

struct TRecordView {
  std::uint32_t Type;  // EMR_… or the META_… function
  std::size_t Offset;  // of the record in the bytes
  std::size_t Size;    // in bytes
};

// Enhanced metafile: every record from the header on, by its byte size.
inline std::vector<TRecordView> EmfRecords(const TBytes& emf) {
  std::vector<TRecordView> records;
  for (std::size_t at = 0; at < emf.size();) {
    const std::uint32_t size = U32At(emf, at + 4);
    if (size < 8 || at + size > emf.size()) throw std::runtime_error("bad record size");
    records.push_back({U32At(emf, at), at, size});
    at += size;
  }
  return records;
}

// Windows metafile bits: the records after the 18-byte header, by their
// size in 16-bit words.
inline std::vector<TRecordView> WmfRecords(const TBytes& wmf) {
  std::vector<TRecordView> records;
  for (std::size_t at = 18; at < wmf.size();) {
    const std::size_t size = 2 * std::size_t{U32At(wmf, at)};
    if (size < 6 || at + size > wmf.size()) throw std::runtime_error("bad record size");
    records.push_back({U16At(wmf, at + 4), at, size});
    at += size;
  }
  return records;
}

inline std::vector<std::uint32_t> TypesOf(const std::vector<TRecordView>& records) {
  std::vector<std::uint32_t> types;
  for (const TRecordView& r : records) types.push_back(r.Type);
  return types;
}

// A font that sets every field a record carries: 14 pixels, bold italic
// Arial turned by 90 degrees, TrueType proof quality.
inline TLogFont TurnedBoldItalicArial() {
  TLogFont font;
  font.lfHeight = -14;
  font.lfEscapement = 900;
  font.lfWeight = 700;
  font.lfItalic = true;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH;
  font.lfFaceName = "Arial";
  return font;
}

}  // namespace liveqr::test
