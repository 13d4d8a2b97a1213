// The record of the user in front of the screen, which both back ends keep
// for whoever plays the user (a host simulator, a test): the message boxes
// shown, the answers queued for modal dialogs, the answers refused, the
// dialogs that ran out of answers, and the hooks that see inputs and
// messages first. test_hooks.h reads and fills it; each back end says whose
// record it is (stand_in/user.cpp, win32/user.cpp).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/os/test_hooks.h"

namespace liveqr {

struct TScriptedUser {
  std::vector<TMessageBoxRecord> Boxes;
  std::deque<std::vector<std::string>> Inputs;
  std::vector<std::string> Refused;
  std::vector<std::string> Unanswered;  // class names of dialogs that ran out of input
  TUserInputHook InputHook = nullptr;
  void* InputHookData = nullptr;
  TMessageHook MessageHook = nullptr;
  void* MessageHookData = nullptr;
};

// The back end's record of the user now.
TScriptedUser& CurrentUser();

// The dialog's modal loop as the user plays it: each queued input in turn,
// first to the input hook and then to the dialog as WM_SCRIPTED_INPUT, until
// the dialog is done or gone; with no input left the user closes the
// dialog's close box. beforeInput (when not null) runs before each round.
void PlayUserInputs(TScriptedUser& user, HWND dialog, const bool* done,
                    void (*beforeInput)() = nullptr);

}  // namespace liveqr
