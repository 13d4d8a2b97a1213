// The message of a text in mixed modes: for each version the encoder tries,
// the preferred character-set form of the text that fits, cut into its
// shortest segments. The headers ahead of the segments (structured append,
// FNC1, ECI) are the caller's; only their length is needed here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qr/segment_text.h"
#include "qr/segmentation.h"

namespace liveqr {

struct TMixedRequest {
  TTextEncoding Encoding = TTextEncoding::Bytes;
  TECIChoice ECI = TECIChoice::None;
  std::int32_t FixedECI = -1;  // the caller's ECI, with ECI Fixed
  bool MicroQR = false;
  bool RMQR = false;
  bool FNC1 = false;             // GS is alphanumeric, "%" is written "%%"
  std::size_t HeaderBits = 0;    // structured append, FNC1 and a caller's ECI
  std::size_t FormECIBits = 12;  // the header of a form's own ECI (3 to 26: 12 bits)
};

struct TMixedMessage {
  const TSegmentText* Form = nullptr;  // owned by the planner
  TSegmentList Segments;
  std::size_t Bits = 0;  // headers included
};

class TMixedPlanner {
 public:
  TMixedPlanner(std::string_view text, const TMixedRequest& request);

  // The message for a version of the request's kind that holds at most
  // capacity bits: the shortest form that fits, a fall-back form only when
  // no other fits. False when none fits.
  bool Fit(std::int32_t version, std::size_t capacity, TMixedMessage& message);

 private:
  // Versions with equal count widths share one segmentation.
  struct TCached {
    bool Done = false;
    std::size_t Group = 0;  // the group held: rMQR groups share the slots
    std::size_t Bits = kNoFit;
    TSegmentList Segments;
  };
  const TCached& Segmentation(std::size_t form, std::int32_t version);

  TMixedRequest FRequest;
  std::vector<TSegmentText> FForms;
  // By form, then group of equal count widths (group mod 4: QR Code has 3,
  // Micro QR 4, rMQR 32, which take turns).
  std::vector<std::array<TCached, 4>> FCache;
  // The first form that segments alike (the same bytes and Kanji values;
  // ISO-8859-1 with and without its ECI), which keeps the cache for both.
  std::vector<std::size_t> FSameAs;
};

}  // namespace liveqr
