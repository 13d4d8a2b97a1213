#include "qr/mixed_data.h"

#include "qr/capacity.h"
#include "qr/message.h"
#include "qr/mixed_message.h"
#include "qr/segment.h"
#include "qr/structured_append.h"
#include "qr/version_select.h"

namespace liveqr {

namespace {

struct TMixedRoad {
  TMessageHeader Header;
  TMixedRequest Request;
};

TMixedRoad PlanRoad(TQRCode& code, const std::string& text) {
  TMixedRoad road;
  road.Header = BuildMessageHeader(code, text);
  const TQRInput* input = code.Input;
  const bool fixedECI =
      !code.MicroQR && input != nullptr && input->ECI >= 0 && input->ECI <= 999999;
  // A form's own ECI is one of 3 to 26, all written in 12 bits.
  const std::size_t formECIBits = ECIHeader(code, kUtf8ECI).size();
  road.Request.Encoding = input != nullptr ? input->Segments.Encoding : TTextEncoding::Bytes;
  road.Request.ECI = fixedECI                                           ? TECIChoice::Fixed
                     : input != nullptr && input->Segments.AutomaticECI ? TECIChoice::Automatic
                                                                        : TECIChoice::None;
  road.Request.MicroQR = code.MicroQR;
  road.Request.FNC1 = FNC1Active(code);
  road.Request.HeaderBits = road.Header.Leading.size() + road.Header.ECI.size();
  road.Request.FormECIBits = formECIBits;
  return road;
}

void AppendMixedMessage(const TQRCode& code, const TMixedRoad& road, const TMixedMessage& message,
                        std::string& bits) {
  bits += road.Header.Leading;
  bits += message.Form->ECI >= 0 ? ECIHeader(code, message.Form->ECI) : road.Header.ECI;
  AppendSegments(*message.Form, message.Segments, code.MicroQR, code.Version, bits);
}

}  // namespace

std::string ChooseMixedMessage(TQRCode& code, const std::string& text) {
  const TMixedRoad road = PlanRoad(code, text);
  TMixedPlanner planner(std::string_view(text).substr(road.Header.TextStart), road.Request);
  TMixedMessage message;
  ChooseVersionBy(code, [&] {
    return planner.Fit(code.Version, static_cast<std::size_t>(DataCapacityBits(code)), message);
  });
  std::string bits;
  bits.reserve(static_cast<std::size_t>(DataCapacityBits(code)));
  AppendMixedMessage(code, road, message, bits);
  code.Mode = message.Segments.size() == 1 ? message.Segments[0].Mode : QrAutomatic;
  return bits;
}

std::vector<std::string> SplitForSymbols(TQRCode& code, const std::string& text) {
  if (code.MicroQR || !IsValidVersion(false, code.Version))
    RaiseQRError(code, qeAppendNeedsVersion, code.Version);
  TMixedRoad road = PlanRoad(code, text);
  // The request's own structured-append header is the one each piece gets.
  const bool appended = code.Input != nullptr && code.Input->SegmentCount > 1;
  road.Request.HeaderBits -= appended ? kAppendHeaderBits : 0;
  const std::string_view body = std::string_view(text).substr(road.Header.TextStart);
  const std::vector<std::string_view> pieces = SplitForStructuredAppend(
      body, road.Request, code.Version, static_cast<std::size_t>(DataCapacityBits(code)));
  if (pieces.empty() && !body.empty())
    RaiseQRError(code, qeOutOfMaxCapacity,
                 DataCodewords(code.Version, code.MicroQR, code.EccLevel));
  if (pieces.size() > kMaxAppendSymbols)
    RaiseQRError(code, qeTooManySymbols, static_cast<std::int32_t>(pieces.size()));
  const std::string indicator = text.substr(0, road.Header.TextStart);
  std::vector<std::string> parts;
  for (std::string_view piece : pieces) parts.push_back(indicator + std::string(piece));
  if (parts.empty()) parts.push_back(text);
  return parts;
}

}  // namespace liveqr
