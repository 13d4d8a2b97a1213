/*
 * Finds, for one version and capacity, the form of the text to write and its segments. The
 * constructor builds the forms once and maps those that segment alike to one cache row; Fit then
 * asks Segmentation for each form's cut, computed on first need, and adds the headers before
 * comparing.
 */
#include "qr/mixed_message.h"

#include "qr/segment.h"

namespace liveqr {

namespace {

// ECI and Fallback are left out on purpose: they do not change the cut, and Fit reads them from
// each form itself.
bool SegmentAlike(const TSegmentText& a, const TSegmentText& b) {
  if (a.Bytes != b.Bytes || a.Chars.size() != b.Chars.size()) return false;
  for (std::size_t i = 0; i < a.Chars.size(); ++i) {
    const TSegmentChar& x = a.Chars[i];
    const TSegmentChar& y = b.Chars[i];
    if (x.Begin != y.Begin || x.Kanji != y.Kanji || x.InBytes != y.InBytes) return false;
  }
  return true;
}

}  // namespace

TMixedPlanner::TMixedPlanner(std::string_view text, const TMixedRequest& request)
    : FRequest(request),
      FForms(SegmentTextForms(text, request.Encoding, request.ECI, request.MicroQR, request.FNC1,
                              request.FixedECI)),
      FCache(FForms.size()),
      FSameAs(FForms.size()) {
  for (std::size_t f = 0; f < FForms.size(); ++f) {
    FSameAs[f] = f;
    for (std::size_t g = 0; g < f; ++g) {
      if (SegmentAlike(FForms[f], FForms[g])) {
        FSameAs[f] = g;
        break;
      }
    }
  }
}

const TMixedPlanner::TCached& TMixedPlanner::Segmentation(std::size_t form, std::int32_t version) {
  const TSymbolKind kind{FRequest.MicroQR, version, FRequest.RMQR};
  const std::size_t group = CountWidthsGroup(kind);
  TCached& cached = FCache[FSameAs[form]][group % 4];
  // Group is checked as well as Done because rMQR groups 1 and 5, for example, share slot 1 and
  // overwrite each other. The returned reference is thus good only until the next call, and Fit
  // copies the segments.
  if (!cached.Done || cached.Group != group) {
    // The group's last version serves the whole group: only a stream too
    // long for that one is refused.
    TSymbolKind last = kind;
    last.Version = CountWidthsLastVersion(kind);
    cached.Segments = OptimalSegments(FForms[form], last, cached.Bits);
    cached.Done = true;
    cached.Group = group;
  }
  return cached;
}

bool TMixedPlanner::Fit(std::int32_t version, std::size_t capacity, TMixedMessage& message) {
  std::size_t best = kNoFit;
  for (bool fallback : {false, true}) {
    for (std::size_t f = 0; f < FForms.size(); ++f) {
      if (FForms[f].Fallback != fallback) continue;
      const TCached& cached = Segmentation(f, version);
      if (cached.Bits == kNoFit) continue;
      const std::size_t bits =
          FRequest.HeaderBits + cached.Bits + (FForms[f].ECI >= 0 ? FRequest.FormECIBits : 0);
      if (bits > capacity || bits >= best) continue;
      best = bits;
      // Points to form f itself, not to the one it shares the cache with, so that the right ECI is
      // written. On equal length the earlier form stays.
      message.Form = &FForms[f];
      message.Segments = cached.Segments;
      message.Bits = bits;
    }
    if (best != kNoFit) return true;
  }
  return false;
}

}  // namespace liveqr
