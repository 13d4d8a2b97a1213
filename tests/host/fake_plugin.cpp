// A small plug-in for the host simulator's tests. It plays by the host's
// rules like the real one (slots through GlobalAlloc and GlobalFree), with
// actions that exercise every callback, plus a few that break the rules on
// purpose. Built a second time without plExecAction and plAbout
// (FAKE_PLUGIN_INCOMPLETE) to check that the host names missing exports.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/global_memory.h"
#include "platform/os/window_system.h"
#include "plugin/host_interface.h"

using namespace liveqr;

namespace {

THostAddActionCallback gAddAction = nullptr;
THostOpaqueCallback gExtra = nullptr;
THostGetVariableCallback gGetVariable = nullptr;
THostSetVariableCallback gSetVariable = nullptr;
// Stays null until the host registers interface access, and may become null again later, so the
// Window action tests it before use.
THostInterfaceAccessCallback gInterfaceAccess = nullptr;
std::vector<HWND> gEmbedded;
std::vector<void*> gHeld;
char* gTitle = nullptr;  // handed to the host; "Revoke" releases it against the rules

// Replaces the text in a host slot. The old block is released first, so text must not refer to it;
// plEditAction passes a std::string copy for that reason. The extra byte carries the terminating
// zero.
void SetHostString(char** slot, const std::string& text) {
  if (*slot != nullptr) GlobalFree(*slot);
  *slot = static_cast<char*>(GlobalAlloc(GMEM_FIXED, text.size() + 1));
  std::memcpy(*slot, text.c_str(), text.size() + 1);
}

void FreeHostString(char** slot) {
  if (*slot != nullptr) GlobalFree(*slot);
  *slot = nullptr;
}

// Sends an interface request with text in the slot; gives back the answer.
bool Request(std::int32_t code, const char* text, std::string& answer) {
  // The host may swap the block in the slot during the call, so whatever is there afterwards is
  // copied into answer and then released. A null slot is reported as the text "(null)", which lets
  // callers tell it from an empty one.
  char* slot = nullptr;
  if (text != nullptr) SetHostString(&slot, text);
  const bool result = gInterfaceAccess(code, &slot);
  answer = slot != nullptr ? slot : "(null)";
  FreeHostString(&slot);
  return result;
}

// An embedded control: fits itself to its parent on 0x04FA with LParam 4.
std::intptr_t EmbeddedProc(HWND window, std::uint32_t message, std::uintptr_t, std::intptr_t lParam,
                           void*) {
  if (message != kMessageFitToRectangle) return 0;
  if (lParam != kFitToRectangleParam) {
    gSetVariable("[Ignored]", std::to_string(lParam).c_str());
    return 0;
  }
  // The size comes from the parent and not from the control itself, since the parent is what the
  // host has resized. A parent of 320 by 240 leaves "320x240" in [Fitted].
  TRect client;
  GetClientRect(GetParent(window), &client);
  SetWindowPos(window, HWND_TOP, 0, 0, client.Right, client.Bottom, SWP_SHOWWINDOW);
  gSetVariable("[Fitted]",
               (std::to_string(client.Right) + "x" + std::to_string(client.Bottom)).c_str());
  return 1;
}

// Marked as possibly unused because its one caller, plExecAction, is compiled out of the
// incomplete build.
[[maybe_unused]] std::int32_t Embed(const char* name) {
  std::string answer;
  Request(kRequestObjectWindow, name, answer);
  // The handle arrives as decimal text. Both "0" for an unknown object and "(null)" convert to 0,
  // so nothing is created and the action returns 0.
  const HWND parent = static_cast<HWND>(std::strtoul(answer.c_str(), nullptr, 10));
  if (parent == 0) return 0;
  TRect client;
  GetClientRect(parent, &client);
  gEmbedded.push_back(CreateWindowStandIn(parent, "FakeControl", client, EmbeddedProc, nullptr));
  return 1;
}

}  // namespace

LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterPlugIn(THostAddActionCallback addAction,
                                                     THostOpaqueCallback extra,
                                                     THostGetVariableCallback getVariable,
                                                     THostSetVariableCallback setVariable) {
  gAddAction = addAction;
  gExtra = extra;
  gGetVariable = getVariable;
  gSetVariable = setVariable;
  // An action without parameters still passes a one-element array holding 0; its parameter count
  // of 0 is what says there are none. The arrays are static, so they outlive the registration
  // call.
  static const std::uint8_t kNone[] = {0};
  static const std::uint8_t kEcho[] = {kParamText, kParamVariableName};
  static const std::uint8_t kOne[] = {kParamText};
  static const std::uint8_t kVariable[] = {kParamVariableName};
  gAddAction(0, "Fake ", "Fake Functions", kNone, 0, 0);
  gAddAction(1, "Echo", "Echo: text, variable", kEcho, 1, 2);
  gAddAction(2, "Window", "Window handle of an object", kOne, 0, 1);
  gAddAction(3, "Pick", "Object picker", kOne, 0, 1);
  gAddAction(4, "Embed", "Embed a control", kOne, 0, 1);
  gAddAction(5, "Hold", "Keep a global block", kNone, 0, 0);
  gAddAction(6, "Read", "Read a host variable", kVariable, 0, 1);
  gAddAction(7, "Ping", "Call the extra callback", kNone, 0, 0);
  gAddAction(8, "Revoke", "Release the title block the host owns", kNone, 0, 0);
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plInitPlugIn(std::uint32_t, char** title, char** author,
                                                 char** hint) {
  SetHostString(title, "Fake Plug-In");
  // Keeps the address of the very block the host receives, not a copy, so that action 8 can
  // release that block later.
  gTitle = *title;
  SetHostString(author, "LiveQR tests");
  SetHostString(hint, "A plug-in for testing the host.");
}

#ifndef FAKE_PLUGIN_INCOMPLETE
LIVEQR_EXPORT std::int32_t LIVEQR_HOST_CALL plExecAction(std::int32_t id,
                                                         const char* const* params) {
  std::string answer;
  switch (id) {
    case 1:
      // The parameters come in the order of kEcho: the text first, then the name of the variable
      // to write.
      gSetVariable(params[1], params[0]);
      return 1;
    case 2:
      // Asks for object access before asking for a window. The null test must come first, as
      // Request calls through the pointer. A callback that leaves the slot null counts as no
      // access too.
      if (gInterfaceAccess == nullptr || !Request(kRequestObjectAccess, nullptr, answer) ||
          answer == "(null)") {
        gSetVariable("[LastError]", "no object access");
        return 0;
      }
      Request(kRequestObjectWindow, params[0], answer);
      gSetVariable("[Window]", answer.c_str());
      return 1;
    case 3: {
      const bool picked = Request(kRequestPickObject, params[0], answer);
      gSetVariable("[Picked]", ((picked ? "yes " : "no ") + answer).c_str());
      return picked ? 1 : 0;
    }
    case 4:
      return Embed(params[0]);
    case 5:
      // The block is kept until the shutdown message, which lets a test see a block the plug-in
      // still holds between actions.
      gHeld.push_back(GlobalAlloc(GMEM_FIXED, 16));
      return 1;
    case 6: {
      char* slot = nullptr;
      const bool found = gGetVariable(params[0], &slot);
      // The slot is read only when the variable was found. The block in it then belongs to the
      // plug-in, so it is released after its text has been passed on.
      gSetVariable("[Read]", found ? slot : "(none)");
      FreeHostString(&slot);
      return 1;
    }
    case 7:
      gExtra();
      return 1;
    case 8:
      GlobalFree(gTitle);
      return 1;
    default:
      return 0;
  }
}
#endif

// Id 1 appends "!" to every slot; id 2 releases slot 1 and leaves the stale
// pointer in it, which the host must notice without touching it.
LIVEQR_EXPORT std::int32_t LIVEQR_HOST_CALL plEditAction(std::int32_t id, char** slots) {
  if (id == 1) {
    for (int i = 0; i < 2; ++i)
      SetHostString(&slots[i], std::string(slots[i] ? slots[i] : "") + "!");
    return 1;
  }
  if (id == 2) {
    GlobalFree(slots[0]);
    return 1;
  }
  return 0;
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plMessage(std::int32_t code) {
  if (code != kMessageShutdown) return;
  // Emptying both lists after the release means that a second shutdown message finds nothing to
  // destroy or free again.
  for (HWND window : gEmbedded) DestroyWindow(window);
  gEmbedded.clear();
  for (void* block : gHeld) GlobalFree(block);
  gHeld.clear();
}

#ifndef FAKE_PLUGIN_INCOMPLETE
LIVEQR_EXPORT void LIVEQR_HOST_CALL plAbout() {
  gSetVariable("[About]", "shown");
}
#endif

LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterScriptProcessor(THostOpaqueCallback) {}
LIVEQR_EXPORT void LIVEQR_HOST_CALL
plRegisterInterfaceAccess(THostInterfaceAccessCallback callback) {
  // A null callback is stored like any other and turns interface access off.
  gInterfaceAccess = callback;
}
LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterStreamAccess(THostOpaqueCallback) {}
