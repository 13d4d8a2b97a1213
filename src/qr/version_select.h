// Version selection: the smallest version of the kind that holds the message,
// or the requested one when it does.
#pragma once

#include <functional>
#include <string>

#include "qr/message.h"
#include "qr/qr_code.h"

namespace liveqr {

// Settles Version: with the requested version 0 or less the smallest one that
// has the mode and holds the message, otherwise the requested one. Raises
// QRException qeNoVersionFits when no version holds it, qeOutOfMaxCapacity
// (with the version's data codewords) for a fixed version that does not, and
// qeCharOutOfSet for a fixed version without the mode.
void ChooseVersion(TQRCode& code, const std::string& text, const TMessagePlan& plan);

// The same search for any message: fits() tells whether the object's Version
// holds it. Raises qeNoVersionFits and qeOutOfMaxCapacity as above.
void ChooseVersionBy(TQRCode& code, const std::function<bool()>& fits);

}  // namespace liveqr
