// The record of the user in front of the screen, which both back ends keep
// for whoever plays the user (a host simulator, a test): the message boxes
// shown, the answers queued for modal dialogs, the answers refused, the
// dialogs that ran out of answers, and the hook that sees inputs first.
// test_hooks.h reads and fills it; each back end says whose record it is:
// the stand-in's is the process's (stand_in/user.cpp), on Windows it is the
// test program's, which plays the user from outside the plug-in
// (win32/scripted_user.h).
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
};

// The back end's record of the user now.
TScriptedUser& CurrentUser();

}  // namespace liveqr
