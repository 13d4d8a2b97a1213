// Mixed-mode segmentation: the shortest sequence of numeric, alphanumeric,
// byte and Kanji segments for a text in one symbol version, by dynamic
// programming over the characters and the state of the open segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qr/qr_types.h"
#include "qr/segment_text.h"
#include "qr/version.h"

namespace liveqr {

// Characters [Begin, End) of a TSegmentText in one mode.
struct TSegment {
  TQrMode Mode = QrNumeric;
  std::uint32_t Begin = 0;
  std::uint32_t End = 0;
};

using TSegmentList = std::vector<TSegment>;

// Stands for "no segmentation fits": a character no mode of the version
// holds, a stream longer than the version holds at level L, or a count
// beyond its indicator's width.
constexpr std::size_t kNoFit = std::numeric_limits<std::size_t>::max();

// The shortest segmentation of the form for a symbol kind, with the modes
// that version has; its length in bits (indicators, counts and data, no
// header) in bits, or kNoFit when even the shortest is longer than the
// version holds at level L (at M for rMQR, which has no L; within that
// capacity no count outgrows its indicator).
// An empty text gives one empty numeric segment, as single mode does. The
// forms with microQR and version name a QR Code or Micro QR version.
TSegmentList OptimalSegments(const TSegmentText& form, const TSymbolKind& kind, std::size_t& bits);
TSegmentList OptimalSegments(const TSegmentText& form, bool microQR, std::int32_t version,
                             std::size_t& bits);

// The shortest segmentation however long it is, and its length in bits
// (counts may outgrow their indicators there): how much a text needs beyond
// what a version holds. kNoFit bits when a character has no mode in the
// version.
TSegmentList UnlimitedSegments(const TSegmentText& form, const TSymbolKind& kind,
                               std::size_t& bits);
TSegmentList UnlimitedSegments(const TSegmentText& form, bool microQR, std::int32_t version,
                               std::size_t& bits);

// The value of a segment's count indicator: bytes, characters (a "%" written
// "%%" counts twice) or Kanji characters.
std::int32_t SegmentCount(const TSegmentText& form, const TSegment& segment);

// Bits of the segments in the version, kNoFit when a count overflows its
// indicator or the version lacks a mode.
std::size_t SegmentsLength(const TSegmentText& form, const TSegmentList& segments,
                           const TSymbolKind& kind);
std::size_t SegmentsLength(const TSegmentText& form, const TSegmentList& segments, bool microQR,
                           std::int32_t version);

// Appends the segments' indicators, counts and data to bits.
void AppendSegments(const TSegmentText& form, const TSegmentList& segments, const TSymbolKind& kind,
                    std::string& bits);
void AppendSegments(const TSegmentText& form, const TSegmentList& segments, bool microQR,
                    std::int32_t version, std::string& bits);

}  // namespace liveqr
