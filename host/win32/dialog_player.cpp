/*
 * Plays a scripted user in the dialogs that the thread calling StartDialogPlayer opens. A hook
 * notes each captioned top-level window as it is created and starts a timer; each tick gives one
 * queued answer to the newest dialog that can take input. Refused answers are recorded with a
 * reason, and a dialog that finds the queue empty is recorded and asked to close. Ticks arrive
 * while the thread dispatches messages, which a modal dialog's own loop does too.
 */
#include "host/dialog_player.h"

#include <string>
#include <vector>

#include "platform/base/same_text.h"
#include "platform/os/test_hooks.h"
#include "platform/os/win32/scripted_user.h"

#include "platform/base/win32/windows_api.h"

#include <commctrl.h>

namespace liveqr {
namespace {

// One answer is taken per tick, so five answers need about 100 ms at the least.
constexpr UINT kTickMilliseconds = 20;

struct TPlayer {
  HHOOK hook = nullptr;
  // Zero while no timer runs; OnWindowEvent starts one only then.
  UINT_PTR timer = 0;
  std::vector<::HWND> dialogs;  // opened and not yet seen gone, newest last
};

TPlayer& Player() {
  static TPlayer player;
  return player;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Holds up to 511 characters and cuts a longer text. An empty text and a failed call both give an
// empty string.
std::string TextOf(::HWND window) {
  char text[512] = "";
  const int length = ::GetWindowTextA(window, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string ClassOf(::HWND window) {
  char name[64] = "";
  const int length = ::GetClassNameA(window, name, sizeof name);
  return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// A label's text as a person reads it: without the access-key marks.
std::string Readable(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the mark and copies what follows it, so "&Save" reads "Save" and "A && B" reads "A &
    // B". A mark at the very end is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

BOOL CALLBACK AddControl(::HWND child, LPARAM list) {
  reinterpret_cast<std::vector<::HWND>*>(list)->push_back(child);
  return TRUE;
}

// The dialog's controls, in their order on the dialog.
std::vector<::HWND> Controls(::HWND dialog) {
  // EnumChildWindows also goes down into children of children, so controls inside a panel are
  // found too.
  std::vector<::HWND> controls;
  ::EnumChildWindows(dialog, &AddControl, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

::HWND Button(::HWND dialog, const std::string& caption) {
  for (const ::HWND control : Controls(dialog)) {
    // Hidden buttons are passed over, so the search goes on to a visible one with the same
    // caption.
    if (SameText(ClassOf(control), "Button") && SameText(Readable(TextOf(control)), caption) &&
        ::IsWindowVisible(control)) {
      return control;
    }
  }
  return nullptr;
}

// The edit field a label names: the next field after the label.
::HWND Field(::HWND dialog, const std::string& name) {
  const std::vector<::HWND> controls = Controls(dialog);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!SameText(ClassOf(controls[i]), "Static")) continue;
    std::string label = Readable(TextOf(controls[i]));
    // The colon goes after the access-key marks: "&Name:" becomes "Name:" and then "Name".
    if (!label.empty() && label.back() == ':') label.pop_back();
    if (!SameText(label, name)) continue;
    // Other controls between the label and its field are skipped. If no field follows, the outer
    // loop tries the next label.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (SameText(ClassOf(controls[j]), "Edit")) return controls[j];
    }
  }
  return nullptr;
}

// A control of a framework dialog by its component's name.
::HWND Named(::HWND dialog, const std::string& name) {
  for (const ::HWND control : Controls(dialog)) {
    // The property is read as a pointer to a std::string, so whoever sets it must keep that string
    // alive while the control carries it. Controls without the property are skipped.
    const auto* own = static_cast<const std::string*>(::GetPropA(control, "LiveQR.Name"));
    if (own != nullptr && SameText(*own, name)) return control;
  }
  return nullptr;
}

BOOL CALLBACK AddTooltipWindow(::HWND window, LPARAM list) {
  if (SameText(ClassOf(window), TOOLTIPS_CLASSA)) {
    reinterpret_cast<std::vector<::HWND>*>(list)->push_back(window);
  }
  return TRUE;
}

// The tooltip the system shows when the mouse rests on the control, if any.
bool Tooltip(::HWND dialog, ::HWND control, std::string* text) {
  std::vector<::HWND> tooltips;
  ::EnumThreadWindows(::GetCurrentThreadId(), &AddTooltipWindow,
                      reinterpret_cast<LPARAM>(&tooltips));
  for (const ::HWND tooltip : tooltips) {
    if (::GetWindow(tooltip, GW_OWNER) != dialog) continue;
    char buffer[512] = "";
    TOOLINFOA tool{};
    // The size of the structure without its last, reserved member, which older and newer versions
    // of the common controls both accept.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = dialog;
    // Finds tools registered with the control's window handle as their id and the dialog as their
    // window.
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = buffer;
    ::SendMessageA(tooltip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&tool));
    // The buffer starts out empty, so text in it is the sign that this tooltip window knows the
    // control.
    if (buffer[0] != '\0') {
      *text = buffer;
      return true;
    }
  }
  return false;
}

// What a person reads on a control: its tooltip when it has one (a speed
// button shows a picture), else its text.
std::string Reads(::HWND dialog, ::HWND control) {
  std::string text;
  if (Tooltip(dialog, control, &text)) return text;
  return TextOf(control);
}

// The keys are posted, not sent, so they pass through the dialog's message loop, where Enter and
// Esc get their dialog meaning. The caller goes on before they are handled. In the key-up message,
// bits 30 and 31 say that the key was down and is now released.
void PressKey(::HWND dialog, WPARAM key) {
  ::HWND target = ::GetFocus();
  // A focus outside this dialog must not receive the key, so the dialog itself gets it instead.
  if (target == nullptr || (target != dialog && !::IsChild(dialog, target))) target = dialog;
  ::PostMessageA(target, WM_KEYDOWN, key, 1);
  ::PostMessageA(target, WM_KEYUP, key, 1 | (3u << 30));
}

// The keys a script names: Tab, Shift+Tab, Enter, Esc, Backspace, Delete,
// Home, End, Left, Right and Alt+LETTER.
bool PressKeyNamed(::HWND dialog, const std::string& name, std::string* reason) {
  struct TKey {
    const char* name;
    WPARAM key;
  };
  static const TKey kKeys[] = {{"Enter", VK_RETURN},  {"Esc", VK_ESCAPE}, {"Backspace", VK_BACK},
                               {"Delete", VK_DELETE}, {"Home", VK_HOME},  {"End", VK_END},
                               {"Left", VK_LEFT},     {"Right", VK_RIGHT}};
  // With FALSE as its last argument the message moves the focus by one step: 0 goes to the next
  // control, 1 to the previous one.
  if (SameText(name, "Tab") || SameText(name, "Shift+Tab")) {
    ::SendMessageA(dialog, WM_NEXTDLGCTL, SameText(name, "Shift+Tab") ? 1 : 0, FALSE);
    return true;
  }
  // Exactly one character may follow "Alt+": in "Alt+F" it is name[4], the F.
  if (name.size() == 5 && SameText(name.substr(0, 4), "Alt+")) {
    // The access key, as the system's dialog manager takes it.
    MSG msg{};
    msg.hwnd = ::GetFocus() != nullptr ? ::GetFocus() : dialog;
    msg.message = WM_SYSCHAR;
    msg.wParam = static_cast<WPARAM>(static_cast<unsigned char>(name[4]));
    // A repeat count of 1, and bit 29, which says that Alt is held down.
    msg.lParam = 1 | (1 << 29);
    ::IsDialogMessageA(dialog, &msg);
    return true;
  }
  for (const TKey& key : kKeys) {
    if (SameText(name, key.name)) {
      PressKey(dialog, key.key);
      return true;
    }
  }
  *reason = "no key " + name;
  return false;
}

// Gives one answer to the dialog; false with the reason when it refuses it.
bool Answer(::HWND dialog, const std::vector<std::string>& words, std::string* reason) {
  // Needs at least one word; Tick drops an empty answer before it gets here.
  const std::string& verb = words[0];
  if (verb == "set" && words.size() == 3) {
    // The focus enters the field before the text is set and leaves it afterwards, so code that
    // runs when the field loses the focus finds the new text.
    const ::HWND field = Field(dialog, words[1]);
    if (field == nullptr) {
      *reason = "the dialog has no field labelled " + words[1];
      return false;
    }
    ::SetFocus(field);
    ::SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(words[2].c_str()));
    // Done typing, the user goes on to the next control.
    ::SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
    return true;
  }
  if ((verb == "ok" || verb == "cancel") && words.size() == 1) {
    const ::HWND button = Button(dialog, verb == "ok" ? "OK" : "Cancel");
    if (button == nullptr) {
      *reason = "the dialog has no button " + std::string(verb == "ok" ? "OK" : "Cancel");
      return false;
    }
    const std::vector<TMessageBoxRecord>& boxes = CurrentUser().Boxes;
    // The click is sent, so its handler has finished when the count is compared. If OK leaves the
    // dialog up and the count went from 1 to 2, the new box's text is the reason for the refusal.
    // The dialog may be destroyed by the click, hence the IsWindow test.
    const std::size_t before = boxes.size();
    ::SendMessageA(button, BM_CLICK, 0, 0);
    if (verb == "ok" && ::IsWindow(dialog) && ::IsWindowVisible(dialog) && boxes.size() != before) {
      *reason = boxes.back().text;
      return false;
    }
    return true;
  }
  if ((verb == "enter" || verb == "esc") && words.size() == 1) {
    // Unlike ok and cancel, this looks for no button: the key goes to the focused control, and the
    // answer counts as taken whatever the key then does.
    PressKey(dialog, verb == "enter" ? VK_RETURN : VK_ESCAPE);
    return true;
  }
  if (verb == "tab" && words.size() == 1) {
    ::SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
    return true;
  }
  if (verb == "key" && words.size() == 2) return PressKeyNamed(dialog, words[1], reason);
  if ((verb == "type" && words.size() == 3) || (verb == "click" && words.size() == 2)) {
    const ::HWND control = Named(dialog, words[1]);
    if (control == nullptr || !::IsWindowVisible(control)) {
      *reason = "the dialog has no control " + words[1];
      return false;
    }
    // Message boxes that this click brings up are not taken as a refusal, as they are for ok.
    if (verb == "click") {
      ::SendMessageA(control, BM_CLICK, 0, 0);
      return true;
    }
    if (!SameText(ClassOf(control), "Edit")) {
      *reason = words[1] + " takes no typing";
      return false;
    }
    // The focus comes as Tab brings it, the text selected, and typing replaces it.
    ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    ::SendMessageA(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(words[2].c_str()));
    return true;
  }
  if (verb == "expect" && words.size() == 3) {
    std::string shown;
    if (SameText(words[1], "Caption")) {
      shown = TextOf(dialog);
    } else if (const ::HWND control = Named(dialog, words[1])) {
      shown = Reads(dialog, control);
    } else {
      *reason = "the dialog has no control " + words[1];
      return false;
    }
    // An exact comparison, with access-key marks left in: a button without a tooltip whose text is
    // "&Save" must be expected as "&Save".
    if (shown != words[2]) {
      *reason = words[1] + " reads '" + shown + "'";
      return false;
    }
    return true;
  }
  if (verb == "close" && words.size() == 1) {
    ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  *reason = "the dialog does not take this input";
  return false;
}

// The dialog the user faces: the newest that is still up and takes input.
::HWND FacingDialog() {
  // Only closed dialogs at the end are dropped here. One further down stays in the list, and the
  // loop below passes over it.
  TPlayer& player = Player();
  while (!player.dialogs.empty() && !::IsWindow(player.dialogs.back())) player.dialogs.pop_back();
  for (auto it = player.dialogs.rbegin(); it != player.dialogs.rend(); ++it) {
    // An owner is disabled while its modal dialog is up, so it is skipped until that dialog has
    // gone.
    if (::IsWindow(*it) && ::IsWindowVisible(*it) && ::IsWindowEnabled(*it)) return *it;
  }
  return nullptr;
}

void CALLBACK Tick(::HWND, UINT, UINT_PTR, DWORD) {
  TPlayer& player = Player();
  const ::HWND dialog = FacingDialog();
  if (dialog == nullptr) {
    // A dialog that is still hidden or disabled keeps the timer running for another try. With none
    // left the timer stops, and the zero lets the next dialog start a new one.
    if (player.dialogs.empty() && player.timer != 0) {
      ::KillTimer(nullptr, player.timer);
      player.timer = 0;
    }
    return;
  }
  TScriptedUser& user = CurrentUser();
  if (user.Inputs.empty()) {
    // Nothing more from the user: the dialog's close box.
    const auto* name = static_cast<const std::string*>(::GetPropA(dialog, "LiveQR.Name"));
    // A dialog that stays open is recorded and asked to close again at the next tick.
    user.Unanswered.push_back(name != nullptr ? *name : ClassOf(dialog));
    ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return;
  }
  // Taken off the queue before it is given: a click can open another dialog, whose message loop
  // calls Tick again before Answer returns, and that tick must find the next answer.
  const std::vector<std::string> words = std::move(user.Inputs.front());
  user.Inputs.pop_front();
  if (words.empty()) return;
  std::string reason = "the dialog does not take this input";
  const HWND ours = static_cast<HWND>(reinterpret_cast<std::uintptr_t>(dialog));
  const int taken =
      user.InputHook != nullptr ? user.InputHook(ours, words, &reason, user.InputHookData) : 0;
  // The hook goes first: 1 means it took the answer, -1 that it refused it. Other values, such as
  // the 0 used without a hook, leave the answer to Answer.
  if (taken == 1) return;
  if (taken == -1 || !Answer(dialog, words, &reason)) {
    user.Refused.push_back("'" + Join(words) + "': " + reason);
  }
}

LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
  TPlayer& player = Player();
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    // WS_CAPTION consists of two bits, so both are compared; a window with just a border has one
    // of them and does not count.
    const bool dialog =
        (create->style & WS_CHILD) == 0 && (create->style & WS_CAPTION) == WS_CAPTION;
    if (dialog) {
      player.dialogs.push_back(reinterpret_cast<::HWND>(wParam));
      // A timer without a window gets its id from the system, and KillTimer needs that id later.
      // The window is not visible yet, so the first ticks may find nothing to answer.
      if (player.timer == 0) player.timer = ::SetTimer(nullptr, 0, kTickMilliseconds, &Tick);
    }
  }
  // The result is passed on because a nonzero value would keep the window from being created.
  return ::CallNextHookEx(player.hook, code, wParam, lParam);
}

}  // namespace

void StartDialogPlayer() {
  TPlayer& player = Player();
  // A second start keeps the hook in place; another one would list each dialog twice.
  if (player.hook != nullptr) return;
  player.hook = ::SetWindowsHookExA(WH_CBT, &OnWindowEvent, nullptr, ::GetCurrentThreadId());
}

void StopDialogPlayer() {
  TPlayer& player = Player();
  if (player.timer != 0) ::KillTimer(nullptr, player.timer);
  if (player.hook != nullptr) ::UnhookWindowsHookEx(player.hook);
  // Forgets the dialogs and clears the hook, so StartDialogPlayer can install it again. Answers
  // still queued are left alone.
  player = TPlayer{};
}

}  // namespace liveqr
