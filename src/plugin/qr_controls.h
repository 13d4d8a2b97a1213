// The QR controls embedded in host Rectangles and the registry that maps
// rectangle names to them. The registry does not exist until the first
// control is made and is discarded when the host shuts the plug-in down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "plugin/qr_form.h"

namespace liveqr {

// Index of the first control whose rectangle name equals `name` with the
// letters a to z folded to A to Z (no other character is folded); -1 when
// there is none or no registry.
std::int32_t FindQRControl(const std::string& name);
TQRCodeH* QRControlAt(std::int32_t index);
std::size_t QRControlCount();

// Destroys the control registered under the name, if any, after clearing its
// change variable. Errors go to "[LastError]"; the caller goes on.
void ReleaseQRControl(const std::string& name);

// Destroys every control, first to last, and discards the registry. No
// variable is written.
void ReleaseAllQRControls();

// LiveQRCreate: checks the host, replaces an earlier control of the same
// name, finds the rectangle's window and embeds a new control in it, sized to
// its client area. Result 1 when a control was created. Failures are
// reported in "[LastError]".
std::int32_t CreateQRControl(const std::string& rectangle, const std::string& variable);

// Appends a control to the registry, creating the registry when absent.
void RegisterQRControl(std::unique_ptr<TQRCodeH> control);

}  // namespace liveqr
