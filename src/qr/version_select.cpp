#include "qr/version_select.h"

#include <cstddef>
#include <cstdint>

#include "qr/capacity.h"
#include "qr/qr_errors.h"
#include "qr/version.h"

namespace liveqr {

void ChooseVersion(TQRCode& code, const std::string& text, const TMessagePlan& plan) {
  // Fast path: terminator and padding never make a message too long that
  // fits the capacity by itself, so each version is tried by the message
  // length, where building every version's data bit string would copy the
  // whole message once per version (the codeword check test still does, to
  // compare). Measured by qr_data_bench, BM_EncodeData.
  ChooseVersionBy(code, [&] {
    if (!CheckVersionHasMode(code, text, plan)) return false;
    const std::size_t length = MessageLength(code, plan);
    return length > 0 && length <= static_cast<std::size_t>(DataCapacityBits(code));
  });
}

bool RMQRSizeAllowed(const TQRInput* input, std::int32_t version) {
  if (input == nullptr) return true;
  const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(version - 1)];
  return (input->RMQRHeight <= 0 || input->RMQRHeight == size.Height) &&
         (input->RMQRWidth <= 0 || input->RMQRWidth == size.Width);
}

void RaiseNoVersionFits(TQRCode& code) {
  const bool fixed = code.Input != nullptr && code.Input->Version > 0;
  if (fixed) {
    RaiseQRError(code, qeOutOfMaxCapacity, DataCodewords(code.Kind(), code.EccLevel));
  }
  RaiseQRError(code, qeNoVersionFits, 0);
}

}  // namespace liveqr
