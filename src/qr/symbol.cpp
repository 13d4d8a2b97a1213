/*
 * Carries a request from text to finished symbol. One TQRCode holds the state on the way:
 * StartQRCode makes it from the input, EncodeData settles it and leaves the interleaved codewords
 * in BitString, and BuildMatrix draws from it last. MeasureMessage and SplitTextForSymbols begin
 * with the same object and converted text but build no matrix.
 */
#include "qr/symbol.h"

#include <cassert>
#include <utility>

#include "qr/build_matrix.h"
#include "qr/capacity.h"
#include "qr/gs1.h"
#include "qr/interleave.h"
#include "qr/message.h"
#include "qr/mixed_data.h"
#include "qr/padding.h"
#include "qr/version_select.h"

namespace liveqr {

std::string PrepareGS1Text(const TQRInput& input) {
  TQRErrorRecord record;
  std::string text = ConvertGS1Text(input.Text, input.FNC1Type, input.FNC1InputType, record);
  if (record.Code != qeOK) throw QRException(record);
  return text;
}

bool EncodeData(TQRCode& code, const std::string& text, std::string* dataBits) {
  code.BitString.clear();
  std::string bits;
  if (code.Input != nullptr && code.Input->Segments.Segmentation == TSegmentation::Optimal &&
      code.Mode == QrAutomatic) {
    bits = ChooseMixedMessage(code, text);
  } else {
    const TMessagePlan plan = PlanMessage(code, text);
    // The plan comes before the version, since ChooseVersion needs it to pick one; AppendMessage
    // can only follow, when the version is settled.
    ChooseVersion(code, text, plan);
    // Room for the whole finished bit string, which one block keeps in place.
    bits.reserve(SymbolBitCount(code));
    AppendMessage(code, plan, text, bits);
  }
  // The call stays outside the assert because it changes bits and must also run in builds where
  // NDEBUG removes the assert.
  const bool complete = CompleteDataBits(code, bits);
  assert(complete && bits.size() == static_cast<std::size_t>(DataCapacityBits(code)));
  (void)complete;
  // The copy has to be taken here: the next call rearranges bits in place, after which the data
  // can no longer be read in message order.
  if (dataBits != nullptr) *dataBits = bits;

  InterleaveBlocksInPlace(code, bits);
  AppendRemainderBits(code, bits);
  code.BitString = std::move(bits);
  return true;
}

TQRUsedSettings EncodeSymbol(const TQRInput& input, TMatrix& matrix, TWrittenData* written) {
  TQRCode code = StartQRCode(input);
  std::string dataBits;
  std::string* keep = written != nullptr ? &dataBits : nullptr;
  // Without FNC1 the text is encoded as it is, where converting it copies it
  // first. Measured by qr_symbol_bench, BM_LiveQR_EncodeSymbol.
  if (input.FNC1Type == fnc1None) {
    EncodeData(code, input.Text, keep);
  } else {
    EncodeData(code, PrepareGS1Text(input), keep);
  }
  BuildMatrix(code, matrix);
  if (written != nullptr) *written = ReadWrittenData(dataBits, code.MicroQR, code.Version, input);
  return {code.UsedMicroQR, code.Version, code.EccLevel, code.Mode, code.Mask, code.RMQR};
}

TMessageMeasure MeasureMessage(const TQRInput& input, std::int32_t version) {
  TQRCode code = StartQRCode(input);
  // Replaces the request's own version, and must come before the capacity and the plan, which both
  // read it from code.
  code.Version = version;
  const std::string text = PrepareGS1Text(input);
  TMessageMeasure measure;
  measure.CapacityBits = static_cast<std::size_t>(DataCapacityBits(code));
  if (input.Segments.Segmentation == TSegmentation::Optimal && code.Mode == QrAutomatic) {
    measure.Message = MeasureMixedMessage(code, text);
  } else {
    measure.Message = MessageSize(code, PlanMessage(code, text));
  }
  return measure;
}

std::vector<std::string> SplitTextForSymbols(const TQRInput& input) {
  TQRCode code = StartQRCode(input);
  return SplitForSymbols(code, PrepareGS1Text(input));
}

}  // namespace liveqr
