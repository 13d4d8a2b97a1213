/*
 * Keeps the embedded controls in one list that owns them, and runs their creation and release.
 * Creation asks the host for the rectangle's window, builds the control inside it and registers it
 * last; release looks the name up, takes the control off the list and destroys it. Both turn
 * standard exceptions into a text in a host variable.
 */
#include "plugin/qr_controls.h"

#include <exception>
#include <vector>

#include "platform/base/integer_text.h"
#include "platform/base/same_text.h"
#include "plugin/host_calls.h"
#include "plugin/host_interface.h"

namespace liveqr {
namespace {

using TQRControlList = std::vector<std::unique_ptr<TQRCodeH>>;

// A null list means no registry yet, or one already discarded, so callers test it before use.
std::unique_ptr<TQRControlList>& QRControlList() {
  static std::unique_ptr<TQRControlList> list;
  return list;
}

}  // namespace

std::int32_t FindQRControl(const std::string& name) {
  const auto& list = QRControlList();
  if (!list) return -1;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (SameText((*list)[i]->FRectangleName, name)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The registry keeps ownership: the pointer dies with the control, and an index shifts when an
// earlier entry is erased.
TQRCodeH* QRControlAt(std::int32_t index) {
  const auto& list = QRControlList();
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(index)].get();
}

std::size_t QRControlCount() {
  const auto& list = QRControlList();
  return list ? list->size() : 0;
}

void RegisterQRControl(std::unique_ptr<TQRCodeH> control) {
  auto& list = QRControlList();
  if (!list) list = std::make_unique<TQRControlList>();
  list->push_back(std::move(control));
}

void ReleaseQRControl(const std::string& name) {
  try {
    const std::int32_t index = FindQRControl(name);
    if (index < 0) return;
    auto& list = *QRControlList();
    const auto position = list.begin() + index;
    if (!(*position)->FChangeVariable.empty()) SetHostVariable((*position)->FChangeVariable, "");
    // Moved out and erased before it is destroyed, so a lookup during its destruction no longer
    // finds it.
    std::unique_ptr<TQRCodeH> control = std::move(*position);
    list.erase(position);
    control.reset();
  } catch (const std::exception& e) {
    SetHostVariable(kLastErrorVariable, e.what());
  }
}

void ReleaseAllQRControls() {
  auto& list = QRControlList();
  if (!list) return;
  // Explicit resets fix the order first to last, which a vector's own destruction does not
  // promise.
  for (auto& control : *list) control.reset();
  list.reset();
}

std::int32_t CreateQRControl(const std::string& rectangle, const std::string& variable) {
  try {
    if (!HasInterfaceAccess() || !RequestInterface(kRequestObjectAccess, nullptr).hasText) {
      SetHostVariable(kLastErrorVariable, "This function requires host version 4.0.9 or higher.");
      return 0;
    }
    // An earlier control on this rectangle goes before it is known whether
    // the new one can be made.
    ReleaseQRControl(rectangle);
    const HostAnswer window = RequestInterface(kRequestObjectWindow, &rectangle);
    const auto handle = static_cast<HWND>(StrToInt(window.text));
    if (handle == 0) {
      SetHostVariable(kLastErrorVariable, "An object named " + rectangle + " does not exist.");
      return 0;
    }
    auto control = std::make_unique<TQRCodeH>(rectangle, variable);
    control->SetParentWindow(handle);
    control->Show();
    control->FitToParentWindow();
    // Registered only once fitted: an exception above destroys the new control and leaves no entry
    // behind.
    RegisterQRControl(std::move(control));
    return 1;
  } catch (const std::exception& e) {
    SetHostVariable(kLastErrorVariable, e.what());
    return 0;
  }
}

}  // namespace liveqr
