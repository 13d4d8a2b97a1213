#include "plugin/dispatch.h"

#include <exception>
#include <string>

#include "plugin/action_table.h"
#include "plugin/edit_forms.h"
#include "plugin/host_calls.h"
#include "plugin/host_strings.h"
#include "plugin/qr_controls.h"

namespace liveqr {
namespace {

std::string Param(const char* const* params, int number) {
  return params == nullptr ? std::string() : HostText(params[number - 1]);
}

bool IsControlAction(std::int32_t id) {
  return id >= kActionValue && id <= kActionSaveWMF;
}

// Ids 3 to 10 act on the control attached to the rectangle named by
// parameter 1. The dispatcher reports in that rectangle's status variable,
// built from the name exactly as this call gave it.
std::int32_t RunControlAction(std::int32_t id, const char* const* params) {
  const std::string rectangle = Param(params, 1);
  try {
    TQRCodeH* control = QRControlAt(FindQRControl(rectangle));
    if (control == nullptr) {
      SetHostVariable(StatusVariableName(rectangle),
                      "There is no control attached to an object named " + rectangle + ".");
      return 0;
    }
    // The action bodies report their own outcome in the control's status
    // variable; the dispatcher answers 1 whatever they reported.
    switch (id) {
      case kActionValue:
        control->setvalue(Param(params, 2));
        break;
      case kActionBGColor:
        control->setbgcolor(Param(params, 2));
        break;
      case kActionCopyToClipboard:
        control->CopyClip();
        break;
      case kActionCopyToClipboardEMF:
        control->CopyClipEMF();
        break;
      case kActionSaveBMP:
        control->SaveBMP(Param(params, 2), Param(params, 3), Param(params, 4));
        break;
      case kActionSaveJPG:
        control->SaveJPG(Param(params, 2), Param(params, 3), Param(params, 4));
        break;
      case kActionSaveEMF:
        control->SaveEMF(Param(params, 2), Param(params, 3), Param(params, 4));
        break;
      case kActionSaveWMF:
        control->SaveWMF(Param(params, 2), Param(params, 3), Param(params, 4));
        break;
    }
    return 1;
  } catch (const std::exception& e) {
    SetHostVariable(StatusVariableName(rectangle), e.what());
  } catch (...) {
    SetHostVariable(StatusVariableName(rectangle), "Unknown error");
  }
  return 0;
}

}  // namespace

std::int32_t ExecAction(std::int32_t id, const char* const* params) {
  if (id == kActionCreate) return CreateQRControl(Param(params, 1), Param(params, 2));
  if (IsControlAction(id)) return RunControlAction(id, params);
  return 0;
}

std::int32_t EditAction(std::int32_t id, char** slots) {
  // Without slots there is nothing to edit, and nothing to show.
  if (slots == nullptr) return 0;
  switch (id) {
    case kActionCreate:
      return EditProperties2(&slots[0], &slots[1], "VariableName");
    case kActionValue:
      return EditProperties2(&slots[0], &slots[1], "Value");
    case kActionBGColor:
      return EditProperties2(&slots[0], &slots[1], "Color");
    case kActionCopyToClipboard:
    case kActionCopyToClipboardEMF:
      return EditProperties1(&slots[0]);
    case kActionSaveBMP:
    case kActionSaveJPG:
    case kActionSaveEMF:
    case kActionSaveWMF:
      return EditProperties4({&slots[0], &slots[1], &slots[2], &slots[3]},
                             {"FullPathName", "Width", "Height"});
    default:
      return 0;
  }
}

void HandleMessage(std::int32_t code) {
  if (code == kMessageShutdown) ReleaseAllQRControls();
}

}  // namespace liveqr
