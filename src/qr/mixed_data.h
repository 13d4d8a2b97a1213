// The message with mixed modes: the text cut into its shortest segments for
// each version tried, and the smallest version that holds them; and a text
// split over a structured-append sequence.
#pragma once

#include <string>
#include <vector>

#include "qr/message.h"
#include "qr/qr_code.h"

namespace liveqr {

// The message step for Segmentation = Optimal with an automatic Mode:
// settles Version like ChooseVersion, reports the mode in Mode (the
// segments' mode when there is one, QrAutomatic for a mix) and returns the
// message bits of that version. Raises like PlanMessage and ChooseVersion.
std::string ChooseMixedMessage(TQRCode& code, const std::string& text);

// The shortest message of the text in mixed modes for the object's Version,
// however long it is. Raises like PlanMessage.
TMessageSize MeasureMixedMessage(TQRCode& code, const std::string& text);

// The text cut into the fewest pieces that each fill one symbol of the
// object's fixed Version and level as a structured-append sequence, each
// encoded as the request's segment options and mode ask (optimal segments,
// or one mode for the whole piece); with FNC1 in the second position each
// piece starts with the text's application indicator. Raises QRException: qeAppendNeedsVersion
// for an automatic or Micro QR version, qeOutOfMaxCapacity when one
// character does not fit, qeTooManySymbols when the text needs more than 16
// symbols. The parity of the sequence is StructuredAppendParity of the whole
// text.
std::vector<std::string> SplitForSymbols(TQRCode& code, const std::string& text);

}  // namespace liveqr
