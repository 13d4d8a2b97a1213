// On Windows the forms are the system's own windows: a person, or the test
// host's dialog player, works their controls, and no scripted words reach a
// form (the stand-in's forms take them, ui/stand_in/scripted_input.cpp).
#include "platform/ui/dialog_form.h"

namespace liveqr {

bool TCustomForm::UserInput(const std::vector<std::string>&, std::string*) {
  return false;
}

bool TDialogForm::UserInput(const std::vector<std::string>&, std::string*) {
  return false;
}

}  // namespace liveqr
