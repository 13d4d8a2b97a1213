/*
 * Writes, measures or splits a text whose segments may differ in mode. All three entry points rely
 * on PlanRoad for the headers and for the planner's request, which knows the headers only by their
 * length. ChooseMixedMessage lets the version search question the planner and lays out the message
 * that fits; MeasureMixedMessage compares the forms without a capacity limit; SplitForSymbols cuts
 * the text with a test that plans each candidate piece as a symbol of its own.
 */
#include "qr/mixed_data.h"

#include "qr/byte_charset_table.h"
#include "qr/capacity.h"
#include "qr/message.h"
#include "qr/mixed_message.h"
#include "qr/segment.h"
#include "qr/structured_append.h"
#include "qr/utf8.h"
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
  // ECI 3 counts as fixed too, although BuildMessageHeader writes no header for it: the caller's
  // choice of set still holds, at a cost of 0 bits.
  const bool fixedECI =
      !code.MicroQR && input != nullptr && input->ECI >= 0 && input->ECI <= 999999;
  // A form's own ECI is one of 3 to 26, all written in 12 bits.
  const std::size_t formECIBits = ECIHeader(code, kUtf8ECI).size();
  road.Request.Encoding = input != nullptr ? input->Segments.Encoding : TTextEncoding::Bytes;
  road.Request.ECI = fixedECI                                           ? TECIChoice::Fixed
                     : input != nullptr && input->Segments.AutomaticECI ? TECIChoice::Automatic
                                                                        : TECIChoice::None;
  if (fixedECI) road.Request.FixedECI = input->ECI;
  // A caller's 8-bit set has to hold every character of a UTF-8 text.
  const TByteCharset* set = fixedECI ? CharsetOfECI(input->ECI) : nullptr;
  const std::string_view body = std::string_view(text).substr(road.Header.TextStart);
  if (set != nullptr && road.Request.Encoding == TTextEncoding::Utf8 && IsValidUtf8(body)) {
    const std::size_t outside = FirstCharOutside(body, *set);
    if (outside != std::string_view::npos) {
      std::size_t pos = 0, length = 0;
      // outside counts characters, so the loop decodes that many to reach the byte offset. For
      // "aé€" and a set that lacks only "€", outside is 2, pos goes 0, 1, 3, and the error names
      // character 3 with the first byte of "€".
      for (std::size_t i = 0; i < outside; ++i, pos += length) DecodeUtf8(body, pos, length);
      TQRErrorRecord record;
      record.Code = qeCharOutOfSet;
      record.Idx = static_cast<std::int32_t>(outside + 1);
      record.ErrorChar = body[pos];
      RaiseQRErrorRecord(code, record);
    }
  }
  road.Request.MicroQR = code.MicroQR;
  road.Request.RMQR = code.RMQR;
  road.Request.FNC1 = FNC1Active(code);
  road.Request.HeaderBits = road.Header.Leading.size() + road.Header.ECI.size();
  // Taken from the header as it would be written, not from the default of 12: 4 + 1 + 7 bits for
  // QR Code, 3 + 1 + 7 = 11 for rMQR, 0 for Micro QR.
  road.Request.FormECIBits = formECIBits;
  return road;
}

void AppendMixedMessage(const TQRCode& code, const TMixedRoad& road, const TMixedMessage& message,
                        std::string& bits) {
  bits += road.Header.Leading;
  // A form's own ECI is written in place of the caller's, while the planner adds its bits to
  // HeaderBits, which already hold the caller's. Planned and written lengths therefore agree only
  // as long as no form brings an ECI when the caller's header is not empty.
  bits += message.Form->ECI >= 0 ? ECIHeader(code, message.Form->ECI) : road.Header.ECI;
  AppendSegments(*message.Form, message.Segments, code.Kind(), bits);
}

}  // namespace

std::string ChooseMixedMessage(TQRCode& code, const std::string& text) {
  const TMixedRoad road = PlanRoad(code, text);
  TMixedPlanner planner(std::string_view(text).substr(road.Header.TextStart), road.Request);
  TMixedMessage message;
  // Version and capacity are read from code at each call, because the search changes them. A
  // failed Fit leaves message alone; a successful one points message.Form into the planner, which
  // must live until the bits are written.
  ChooseVersionBy(code, [&] {
    return planner.Fit(code.Version, static_cast<std::size_t>(DataCapacityBits(code)), message);
  });
  std::string bits;
  bits.reserve(static_cast<std::size_t>(DataCapacityBits(code)));
  AppendMixedMessage(code, road, message, bits);
  code.Mode = message.Segments.size() == 1 ? message.Segments[0].Mode : QrAutomatic;
  return bits;
}

TMessageSize MeasureMixedMessage(TQRCode& code, const std::string& text) {
  const TMixedRoad road = PlanRoad(code, text);
  const std::string_view body = std::string_view(text).substr(road.Header.TextStart);
  const TMixedRequest& request = road.Request;
  TMessageSize size;
  for (const TSegmentText& form : SegmentTextForms(
           body, request.Encoding, request.ECI, request.MicroQR, request.FNC1, request.FixedECI)) {
    std::size_t segmentBits = kNoFit;
    const TSegmentList segments = UnlimitedSegments(form, code.Kind(), segmentBits);
    if (segmentBits == kNoFit) continue;
    const std::size_t headers = request.HeaderBits + (form.ECI >= 0 ? request.FormECIBits : 0);
    // size.Bits starts at the largest value, so the first form that can be segmented is taken;
    // after that only a strictly shorter one replaces it.
    if (headers + segmentBits >= size.Bits) continue;
    size.Bits = headers + segmentBits;
    // Count and overhead describe a single segment. In a mix each segment has its own indicators,
    // so both stay 0 and only Bits is meaningful.
    const bool one = segments.size() == 1;
    size.Mode = one ? segments[0].Mode : QrAutomatic;
    size.Characters = one ? SegmentCount(form, segments[0]) : 0;
    size.OverheadBits =
        one ? headers + ModeIndicator(size.Mode, code.Kind()).size() +
                  static_cast<std::size_t>(CountIndicatorBits(size.Mode, code.Kind()))
            : 0;
  }
  return size;
}

std::vector<std::string> SplitForSymbols(TQRCode& code, const std::string& text) {
  if (code.RMQR) RaiseQRError(code, qeNoStructuredAppend, 0);
  if (code.MicroQR || !IsValidVersion(false, code.Version))
    RaiseQRError(code, qeAppendNeedsVersion, code.Version);
  // Every piece is encoded as one symbol of a sequence: the request's
  // settings with a structured-append header, whose length does not depend
  // on the symbol's place.
  TQRInput sequence = code.Input != nullptr ? *code.Input : TQRInput{};
  sequence.Version = code.Version;
  sequence.SegmentIndex = 1;
  // A count below 2 would give no header at all. With 1 of 2 its 4 + 8 + 8 = 20 bits are reserved
  // in every fit test.
  sequence.SegmentCount = 2;
  TQRCode symbol = StartQRCode(sequence);
  symbol.Mode = code.Mode;
  const std::size_t capacity = static_cast<std::size_t>(DataCapacityBits(code));

  const TMixedRoad road = PlanRoad(symbol, text);
  const std::string indicator = text.substr(0, road.Header.TextStart);
  const std::string_view body = std::string_view(text).substr(road.Header.TextStart);
  std::vector<std::string_view> pieces;
  if (sequence.Segments.Segmentation == TSegmentation::Optimal && code.Mode == QrAutomatic) {
    const bool utf8 = road.Request.Encoding == TTextEncoding::Utf8 && IsValidUtf8(body);
    pieces = SplitForStructuredAppend(body, utf8 ? TPieceCut::Utf8Characters : TPieceCut::Bytes,
                                      [&](std::string_view piece) {
                                        TMixedPlanner planner(piece, road.Request);
                                        TMixedMessage message;
                                        return planner.Fit(code.Version, capacity, message);
                                      });
  } else {
    // One mode for each symbol, as the single-mode road writes it; a
    // character outside a fixed mode is refused for the whole text first.
    TQRCode whole = symbol;
    // Run on a copy because PlanMessage settles Mode in the object it gets. symbol keeps an
    // automatic Mode, so each probe below detects the mode of its own piece.
    PlanMessage(whole, text);
    const TPieceCut cut = code.Mode == QrKanji ? TPieceCut::ShiftJisPairs
                          : IsValidUtf8(body)  ? TPieceCut::Utf8Characters
                                               : TPieceCut::Bytes;
    pieces = SplitForStructuredAppend(body, cut, [&](std::string_view piece) {
      TQRCode probe = symbol;
      // The indicator goes in front again, since BuildMessageHeader expects it at the start of
      // each text when FNC1 is in the second position.
      const TMessagePlan plan = PlanMessage(probe, indicator + std::string(piece));
      const std::size_t length = MessageLength(probe, plan);
      return length > 0 && length <= capacity;
    });
  }
  if (pieces.empty() && !body.empty())
    RaiseQRError(code, qeOutOfMaxCapacity, DataCodewords(code.Kind(), code.EccLevel));
  if (pieces.size() > kMaxAppendSymbols)
    RaiseQRError(code, qeTooManySymbols, static_cast<std::int32_t>(pieces.size()));
  std::vector<std::string> parts;
  for (std::string_view piece : pieces) parts.push_back(indicator + std::string(piece));
  // Only an empty body gets here without pieces; the text, at most an indicator, is then the
  // single part.
  if (parts.empty()) parts.push_back(text);
  return parts;
}

}  // namespace liveqr
