/*
 * Plays the host program for one plug-in library: it registers callbacks with the plug-in, runs
 * its actions and edit dialogs, and draws and clicks the page the plug-in's windows sit on. The
 * callbacks carry no context pointer, so they find the simulator through gActive. Start comes
 * before any action, message or dialog, and Stop sends the shutdown message and frees what the
 * host took over. Texts cross in slots holding global blocks: StoreInSlot fills them, ReadSlot
 * copies them out and TakeOver keeps the blocks until Stop. The plug-in's breaches are collected
 * by ProtocolError, while wrong requests to the host throw HostError.
 */
#include "host/host_simulator.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <filesystem>
#include <new>

#include "host/dialog_player.h"
#include "host/host_own_calls.h"
#include "host/page.h"
#include "platform/os/global_memory.h"

namespace liveqr::host {
namespace {

// Set by the constructor and cleared at the end of the destructor. A callback that arrives outside
// that span is answered with false.
HostSimulator* gActive = nullptr;

constexpr char kPageClass[] = "HostPage";
constexpr char kRectangleClass[] = "HostRectangle";
constexpr std::int32_t kPageWidth = 1024;
constexpr std::int32_t kPageHeight = 768;
// Objects are laid out from the top-left corner, left to right, this far apart.
constexpr std::int32_t kObjectGap = 16;
// Variables rather than constants, because the windows are created with their addresses as the
// data of PaperProc and RectangleProc.
TColor gPaper = kPaperColour;
TColor gRectangle = kRectangleColour;

// Zero is accepted; only negative sizes are refused.
void CheckRectangleSize(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0) {
    throw HostError("invalid rectangle size " + std::to_string(width) + " x " +
                    std::to_string(height));
  }
}

// A rectangle's window whose surface the memory cannot hold.
HostError NoMemoryForWindow(std::int32_t width, std::int32_t height) {
  return HostError("no memory for a window of " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels");
}

// ASCII-only case folding: the host compares object names this way.
bool SameObjectName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Takes 'a' (97) to 'A' (65). Other bytes, accented letters among them, must match exactly.
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::string QuoteOptional(const std::optional<std::string>& text) {
  return text ? Quote(*text) : std::string("null");
}

std::string QuoteList(const std::vector<std::string>& items) {
  std::string list = "[";
  for (std::size_t i = 0; i < items.size(); ++i) list += (i ? ", " : "") + items[i];
  return list + "]";
}

const char* TruthText(bool value) {
  return value ? "true" : "false";
}

}  // namespace

// The C functions the plug-in calls. Each forwards to the active simulator and
// keeps every exception on the host's side of the boundary.
struct HostSimulator::Callbacks {
  template <typename Body>
  static bool Guarded(std::string_view which, Body body) {
    // A late call finds no simulator and has nowhere to report to, so it just fails.
    if (gActive == nullptr) return false;
    // Held for the whole callback: the plug-in's call leads into the host's own work here, which a
    // fault plan must not fail.
    const HostOwnCalls own;
    try {
      return body(*gActive);
    } catch (const std::exception& e) {
      // The plug-in sees a plain false, and the cause is kept with the protocol errors.
      gActive->ProtocolError(std::string(which) + ": host failed: " + e.what());
      return false;
    }
  }

  static bool LIVEQR_HOST_CALL AddAction(std::int32_t id, const char* name, const char* hint,
                                         const std::uint8_t* typeCodes, std::int32_t typeCodesHigh,
                                         std::int32_t paramCount) {
    return Guarded("HostAddActionCallback", [&](HostSimulator& host) {
      return host.OnAddAction(id, name, hint, typeCodes, typeCodesHigh, paramCount);
    });
  }
  static bool LIVEQR_HOST_CALL SetVariable(const char* name, const char* value) {
    return Guarded("HostSetVariableCallback",
                   [&](HostSimulator& host) { return host.OnSetVariable(name, value); });
  }
  static bool LIVEQR_HOST_CALL GetVariable(const char* name, char** slot) {
    return Guarded("HostGetVariableCallback",
                   [&](HostSimulator& host) { return host.OnGetVariable(name, slot); });
  }
  static bool LIVEQR_HOST_CALL InterfaceAccess(std::int32_t code, char** slot) {
    return Guarded("HostInterfaceAccessCallback",
                   [&](HostSimulator& host) { return host.OnInterfaceAccess(code, slot); });
  }
  // Each name makes a function of its own, so the plug-in gets a different pointer for each
  // callback and the trace can tell which one it called.
  template <const char* kName>
  static void LIVEQR_HOST_CALL Opaque() {
    Guarded(kName, [](HostSimulator& host) {
      host.OnOpaqueCallback(kName);
      return true;
    });
  }
};

namespace {
// Arrays of static storage, since a string literal cannot be a template argument.
constexpr char kExtraCallback[] = "HostExtraCallback";
constexpr char kScriptProcessorCallback[] = "HostScriptProcessorCallback";
constexpr char kStreamAccessCallback[] = "HostStreamAccessCallback";
}  // namespace

HostSimulator::HostSimulator(const std::string& plugInPath, HostOptions options)
    : options_(options),
      trace_(options.trace),
      library_(std::make_unique<PlugInLibrary>(plugInPath)) {
  assert(gActive == nullptr && "one host simulator at a time");
  gActive = this;
  // The counts are taken after the library has loaded, so that blocks, failed frees and message
  // boxes from before this point are not charged to the session.
  baselineBlocks_ = GlobalLiveBlockCount();
  baselineFailedFrees_ = GlobalFailedFreeCount();
  baselineMessageBoxes_ = tracedMessageBoxes_ = RecordedMessageBoxes().size();
  const HostOwnCalls own;
  page_ = CreateWindowStandIn(HWND_DESKTOP, kPageClass, Rect(0, 0, kPageWidth, kPageHeight),
                              &PaperProc, &gPaper);
  ShowWindow(page_, SW_SHOW);
  InvalidateRect(page_);
  SetActiveWindow(page_);
  // The destructor removes the hook under the same condition. Without a trace the messages need no
  // listener.
  if (trace_.Enabled()) SetMessageHook(&HostSimulator::OnWindowMessage, this);
  SetUserInputHook(&HostSimulator::OnUserInput, this);
  StartDialogPlayer();
}

HostSimulator::~HostSimulator() {
  // The shutdown message must go out while the page, the hooks and gActive are in place, because
  // the plug-in may call back while handling it.
  Stop();
  ReleaseClipboard();
  // Windows the plug-in may still have embedded go with the page, while the
  // plug-in's window procedures are still loaded.
  DestroyWindow(page_);
  if (trace_.Enabled()) SetMessageHook(nullptr, nullptr);
  SetUserInputHook(nullptr, nullptr);
  StopDialogPlayer();
  // Cleared after the windows are gone, so callbacks made during their destruction still reach
  // this object. The library is a member and is released after this body.
  gActive = nullptr;
}

void HostSimulator::Start() {
  if (started_) throw HostError("the plug-in is started already");
  const PlugInExports& e = library_->Exports();
  // Set before the first call, so that after a Start that fails midway Stop still sends the
  // shutdown message, and a second Start is refused.
  started_ = true;

  trace_.Enter(
      "plRegisterPlugIn(HostAddActionCallback, HostExtraCallback, HostGetVariableCallback, "
      "HostSetVariableCallback)");
  e.plRegisterPlugIn(&Callbacks::AddAction, &Callbacks::Opaque<kExtraCallback>,
                     &Callbacks::GetVariable, &Callbacks::SetVariable);
  trace_.Leave();

  char* slots[3] = {nullptr, nullptr, nullptr};
  // With this option the slots arrive holding blocks instead of null. A slot the plug-in leaves
  // alone is then read back with the host's text, so an untouched title reads "(host title)".
  if (options_.prefillIdentitySlots) {
    const char* texts[3] = {"(host title)", "(host author)", "(host hint)"};
    for (int i = 0; i < 3; ++i) StoreInSlot(&slots[i], texts[i], "plInitPlugIn");
  }
  trace_.Enter("plInitPlugIn(" + std::to_string(page_) + ", " + QuoteSlot(slots[0]) + ", " +
               QuoteSlot(slots[1]) + ", " + QuoteSlot(slots[2]) + ")");
  e.plInitPlugIn(page_, &slots[0], &slots[1], &slots[2]);
  identity_.title = ReadSlot(slots[0], "plInitPlugIn title slot");
  identity_.author = ReadSlot(slots[1], "plInitPlugIn author slot");
  identity_.hint = ReadSlot(slots[2], "plInitPlugIn hint slot");
  trace_.Leave(QuoteSlot(identity_.title) + ", " + QuoteSlot(identity_.author) + ", " +
               QuoteSlot(identity_.hint));
  // Whatever blocks the slots hold now belong to the host, whichever side allocated them. They
  // stay alive until Stop.
  for (char* block : slots) TakeOver(block);

  trace_.Enter("plRegisterScriptProcessor(HostScriptProcessorCallback)");
  e.plRegisterScriptProcessor(&Callbacks::Opaque<kScriptProcessorCallback>);
  trace_.Leave();
  RegisterInterfaceAccess();
  trace_.Enter("plRegisterStreamAccess(HostStreamAccessCallback)");
  e.plRegisterStreamAccess(&Callbacks::Opaque<kStreamAccessCallback>);
  trace_.Leave();
}

void HostSimulator::Stop() {
  if (!started_) return;
  // Sent while started_ is still true, since Message refuses to run otherwise, and before the host
  // frees the blocks it took over.
  Message(kMessageShutdown);
  for (void* block : held_) {
    // GlobalFree returns null on success. TakeOver accepted live blocks only, so a failure means
    // that the block was freed in the meantime.
    if (GlobalFree(block) != nullptr)
      ProtocolError("the plug-in released a block it had handed to the host");
  }
  held_.clear();
  started_ = false;
  if (trace_.Enabled()) {
    // With held_ emptied and its blocks freed, the count covers what is left on the plug-in's
    // side.
    trace_.Note("session end: " + std::to_string(PlugInHeldBlocks()) +
                " global blocks held by the plug-in, " + std::to_string(FailedFrees()) +
                " failed frees");
  }
}

void HostSimulator::RegisterInterfaceAccess() {
  const bool off = options_.interfaceAccess == InterfaceAccess::Off;
  trace_.Enter(off ? "plRegisterInterfaceAccess(null)"
                   : "plRegisterInterfaceAccess(HostInterfaceAccessCallback)");
  library_->Exports().plRegisterInterfaceAccess(off ? nullptr : &Callbacks::InterfaceAccess);
  trace_.Leave();
}

void HostSimulator::SetInterfaceAccess(InterfaceAccess mode) {
  const bool wasOff = options_.interfaceAccess == InterfaceAccess::Off;
  options_.interfaceAccess = mode;
  // Only a change to or from Off alters the registered pointer. The other modes are looked up by
  // OnInterfaceAccess at each request, and before Start the mode is simply kept for the first
  // registration.
  if (started_ && wasOff != (mode == InterfaceAccess::Off)) RegisterInterfaceAccess();
}

// --- Page objects

HWND HostSimulator::AddRectangle(const std::string& name, std::int32_t width, std::int32_t height) {
  // Names are compared without regard to ASCII case, so "qr" is refused when "QR" exists.
  if (FindObject(name) != nullptr) throw HostError("an object named " + name + " exists already");
  CheckRectangleSize(width, height);
  // Starts at 16 on an empty page. After an object 200 wide at 16, which ends at 216, the next one
  // starts at 232. The maximum over all objects is used because a resized one may reach further
  // right than the last one added.
  std::int32_t left = kObjectGap;
  for (const PageObject& object : objects_) {
    TRect bounds;
    GetWindowBounds(object.window, &bounds);
    left = std::max(left, bounds.Right + kObjectGap);
  }
  HWND window = 0;
  const HostOwnCalls own;
  try {
    window = CreateWindowStandIn(page_, kRectangleClass,
                                 Rect(left, kObjectGap, left + width, kObjectGap + height),
                                 &RectangleProc, &gRectangle);
  } catch (const std::bad_alloc&) {
    throw NoMemoryForWindow(width, height);
  }
  ShowWindow(window, SW_SHOW);
  // Recorded only after the window exists, so a failed creation leaves the list of objects as it
  // was.
  objects_.push_back(PageObject{name, window});
  return window;
}

// Returns a pointer into objects_, not a copy, or null when no name matches. RequireObject turns
// that null into an error.
const HostSimulator::PageObject* HostSimulator::FindObject(const std::string& name) const {
  for (const PageObject& object : objects_) {
    if (SameObjectName(object.name, name)) return &object;
  }
  return nullptr;
}

const HostSimulator::PageObject& HostSimulator::RequireObject(const std::string& name) const {
  if (const PageObject* object = FindObject(name)) return *object;
  throw HostError("there is no object named " + name);
}

HWND HostSimulator::ObjectWindow(const std::string& name) const {
  const PageObject* object = FindObject(name);
  // Zero stands for an unknown name; the window request of OnInterfaceAccess passes it on as the
  // text "0".
  return object != nullptr ? object->window : 0;
}

std::vector<std::string> HostSimulator::ObjectNames() const {
  std::vector<std::string> names;
  for (const PageObject& object : objects_) names.push_back(object.name);
  return names;
}

void HostSimulator::ResizeRectangle(const std::string& name, std::int32_t width,
                                    std::int32_t height) {
  const PageObject& object = RequireObject(name);
  CheckRectangleSize(width, height);
  TRect before;
  // Client coordinates start at 0, so Right and Bottom are the old width and height, needed if the
  // new size fails.
  GetClientRect(object.window, &before);
  try {
    SetWindowPos(object.window, HWND_TOP, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  } catch (const std::bad_alloc&) {
    // The window keeps the size it had, and its children hear nothing.
    SetWindowPos(object.window, HWND_TOP, 0, 0, before.Right, before.Bottom,
                 SWP_NOMOVE | SWP_NOZORDER);
    throw NoMemoryForWindow(width, height);
  }
  // Sent after the resize, so that the children find the new size when they measure the rectangle.
  NotifyChildren(name, kFitToRectangleParam);
}

void HostSimulator::NotifyChildren(const std::string& name, std::intptr_t lParam) {
  const PageObject& object = RequireObject(name);
  // Reaches the direct children of the rectangle; windows nested deeper are left to their parents.
  for (const HWND child : GetChildWindows(object.window)) {
    trace_.Enter("SendMessage(" + std::to_string(child) + ", 0x04FA, 0, " + std::to_string(lParam) +
                 ")");
    const std::intptr_t result = SendMessage(child, kMessageFitToRectangle, 0, lParam);
    trace_.Leave(std::to_string(result));
  }
}

// --- What a person sees and does

bool HostSimulator::IsHostWindow(HWND window) const {
  if (window == page_) return true;
  for (const PageObject& object : objects_) {
    if (object.window == window) return true;
  }
  return false;
}

void HostSimulator::OnWindowMessage(HWND window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam, void* data) {
  auto& host = *static_cast<HostSimulator*>(data);
  // The page and the rectangles are the host's own, so their messages stay out of the trace.
  if (host.IsHostWindow(window)) return;
  std::string line =
      MessageName(message) + " to " + std::to_string(window) + " (" + GetClassName(window) + ")";
  // Sizes and mouse positions are packed as two 16-bit halves. The signed cast keeps positions
  // left of or above the window negative: 0x0064FFFF reads as -1, 100.
  const auto low = static_cast<std::int16_t>(lParam & 0xFFFF);
  const auto high = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  switch (message) {
    case WM_SCRIPTED_INPUT:
      // Here lParam is the address of the word list, so the words are copied into the line while
      // the message is being handled.
      for (const std::string& word : *reinterpret_cast<const std::vector<std::string>*>(lParam)) {
        line += " " + Quote(word);
      }
      break;
    case WM_SIZE:
      line += ": " + std::to_string(low) + " x " + std::to_string(high);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      line += " at " + std::to_string(low) + ", " + std::to_string(high);
      break;
    case WM_PAINT:
    case WM_DESTROY:
    case WM_CLOSE:
    // Hint passes an address in wParam, which would make the trace differ from run to run.
    case WM_STANDIN_GETHINT:
      break;
    default:
      line += ", " + std::to_string(wParam) + ", " + std::to_string(lParam);
  }
  host.trace_.Message(line);
}

void HostSimulator::Idle() {
  DispatchPendingPaints();
  const std::vector<TMessageBoxRecord> boxes = RecordedMessageBoxes();
  // The counter outlives the call, so each box is noted once however often Idle runs. It starts at
  // the count found by the constructor.
  for (; tracedMessageBoxes_ < boxes.size(); ++tracedMessageBoxes_) {
    trace_.Note("message box " + Quote(boxes[tracedMessageBoxes_].text) + " answered OK");
  }
}

TPixelBuffer HostSimulator::PagePicture() {
  // Pending paints are carried out first, otherwise the capture would show the state before them.
  Idle();
  std::int32_t right = 0, bottom = 0;
  for (const PageObject& object : objects_) {
    TRect bounds;
    GetWindowBounds(object.window, &bounds);
    // The picture ends one gap beyond the outermost edges: a single object of 200 x 100 at 16, 16
    // gives 232 x 132.
    right = std::max(right, bounds.Right + kObjectGap);
    bottom = std::max(bottom, bounds.Bottom + kObjectGap);
  }
  const TPixelBuffer page = CaptureWindow(page_);
  // Without objects both edges are still 0, so the full page is returned instead of an empty crop.
  if (objects_.empty()) return page;
  return CropPicture(page, right, bottom);
}

namespace {

void WritePictureFile(const TPixelBuffer& picture, const std::string& path) {
  MakeFolderOf(path);
  WritePicture(picture, path);
}

}  // namespace

void HostSimulator::Snapshot(const std::string& path) {
  const HostOwnCalls own;
  WritePictureFile(PagePicture(), path);
}

void HostSimulator::SnapshotWindow(HWND window, const std::string& path) {
  const HostOwnCalls own;
  // Only paints are dispatched here, unlike in PagePicture: message boxes not yet noted wait for
  // the next Idle.
  DispatchPendingPaints();
  WritePictureFile(CaptureWindow(window), path);
}

int HostSimulator::OnUserInput(HWND dialog, const std::vector<std::string>& words,
                               std::string* reason, void* data) {
  // 0 means that the words are not for this hook, 1 that the snapshot was written, and -1 that it
  // failed, with the cause in reason.
  if (words.size() != 2 || words[0] != "snapshot") return 0;
  try {
    static_cast<HostSimulator*>(data)->SnapshotWindow(dialog, words[1]);
    return 1;
  } catch (const std::exception& e) {
    *reason = e.what();
    return -1;
  }
}

void HostSimulator::DoubleClick(const std::string& name) {
  const PageObject& object = RequireObject(name);
  TRect bounds;
  GetWindowBounds(object.window, &bounds);
  TPoint local;
  // The click goes to whatever window lies at the middle of the rectangle, so an embedded plug-in
  // window gets it rather than the rectangle beneath. For bounds from 16, 16 to 216, 116 the point
  // is 116, 66 on the page; local is the same point in the target's own coordinates.
  const HWND target = WindowAt(
      page_, TPoint{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2}, &local);
  const std::intptr_t point = MAKELPARAM(local.X, local.Y);
  trace_.Enter("double click on " + name + " at " + std::to_string(local.X) + ", " +
               std::to_string(local.Y) + " of window " + std::to_string(target));
  for (const std::uint32_t message :
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    // The plug-in may destroy the window while it handles an earlier message of the sequence.
    if (!IsWindow(target)) break;
    SendMessage(target, message, 0, point);
  }
  trace_.Leave();
}

std::optional<std::string> HostSimulator::Hint(const std::string& name) {
  const PageObject& object = RequireObject(name);
  TRect bounds;
  GetWindowBounds(object.window, &bounds);
  const HWND target = WindowAt(
      page_, TPoint{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2}, nullptr);
  std::string hint;
  // The window writes its hint through the pointer in wParam and confirms with 1. Another result
  // means no hint at all, which differs from a confirmed but empty one.
  if (SendMessage(target, WM_STANDIN_GETHINT, reinterpret_cast<std::uintptr_t>(&hint), 0) != 1) {
    return std::nullopt;
  }
  return hint;
}

std::size_t HostSimulator::PaintsInside(const std::string& name) const {
  std::size_t paints = 0;
  // Starts with the children, so paints of the rectangle itself do not count. The list serves as a
  // stack, which reaches windows at every depth without recursion.
  std::vector<HWND> pending = GetChildWindows(RequireObject(name).window);
  while (!pending.empty()) {
    const HWND window = pending.back();
    pending.pop_back();
    paints += WindowPaintCount(window);
    for (const HWND child : GetChildWindows(window)) pending.push_back(child);
  }
  return paints;
}

std::vector<TMessageBoxRecord> HostSimulator::MessageBoxes() const {
  std::vector<TMessageBoxRecord> boxes = RecordedMessageBoxes();
  // Drops the boxes recorded before this simulator existed. The minimum keeps the range valid if
  // the record has become shorter than that.
  boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(baselineMessageBoxes_, boxes.size())));
  return boxes;
}

// --- Actions

void HostSimulator::RequireStarted(std::string_view what) const {
  if (!started_) throw HostError(std::string(what) + " before the plug-in was started");
}

const ActionEntry& HostSimulator::FindAction(const std::string& name) const {
  // Searched from the newest entry back, so a later registration of the same name replaces an
  // earlier one. Unlike object names, action names must match in case.
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    if (it->name != name) continue;
    // An id of 0 marks a category. One registered after an action of the same name hides that
    // action, since the search ends here.
    if (it->id == 0) throw HostError("'" + name + "' is a category, not an action");
    return *it;
  }
  throw HostError("unknown action '" + name + "'");
}

void HostSimulator::CheckParamCount(const ActionEntry& action, std::size_t given) const {
  // A negative registered count turns into a huge number in the cast and so matches no list of
  // parameters.
  if (given == static_cast<std::size_t>(action.paramCount)) return;
  throw HostError(action.name + " takes " + std::to_string(action.paramCount) +
                  (action.paramCount == 1 ? " parameter, " : " parameters, ") +
                  std::to_string(given) + " given");
}

std::size_t HostSimulator::LargestParamCount() const {
  std::size_t largest = 0;
  for (const ActionEntry& action : actions_) {
    // Negative counts are raised to 0 before the cast, which would otherwise make them the largest
    // of all.
    largest = std::max(largest, static_cast<std::size_t>(std::max(action.paramCount, 0)));
  }
  return largest;
}

std::int32_t HostSimulator::ExecAction(std::int32_t id, const std::vector<std::string>& params) {
  RequireStarted("plExecAction");
  std::vector<const char*> array;
  std::vector<std::string> quoted;
  for (const std::string& param : params) {
    // The array borrows the characters of params, which outlive the call to the plug-in.
    array.push_back(param.c_str());
    quoted.push_back(Quote(param));
  }
  // A real host always passes the registered count; short of that, nulls up
  // to the largest count any action takes, so no action reads past the array.
  array.resize(std::max(array.size(), LargestParamCount()), nullptr);
  // One null more ends the array, so there is an element to point at even without parameters. With
  // one parameter given and a largest count of 4, the plug-in gets five entries, the last four
  // null.
  array.push_back(nullptr);
  trace_.Enter("plExecAction(" + std::to_string(id) + ", " + QuoteList(quoted) + ")");
  const std::int32_t result = library_->Exports().plExecAction(id, array.data());
  trace_.Leave(std::to_string(result));
  return result;
}

std::int32_t HostSimulator::RunAction(const std::string& name,
                                      const std::vector<std::string>& params) {
  const ActionEntry& action = FindAction(name);
  CheckParamCount(action, params.size());
  std::vector<std::string> passed;
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Parameters beyond the type codes count as plain text.
    const bool text = i >= action.typeCodes.size() || action.typeCodes[i] == kParamText;
    // Variable references are replaced in text parameters only; those of other types reach the
    // plug-in with their brackets as written.
    passed.push_back(text ? SubstituteVariables(params[i]) : params[i]);
  }
  return ExecAction(action.id, passed);
}

EditResult HostSimulator::EditAction(std::int32_t id,
                                     const std::vector<std::optional<std::string>>& slots) {
  RequireStarted("plEditAction");
  // As for actions: a real host passes the registered count of slots; short of
  // that, empty slots up to the largest count, so no dialog reads past the
  // array. What the plug-in writes into those is taken over like the rest.
  const std::size_t count = std::max(slots.size(), LargestParamCount());
  // The extra entry keeps a null behind the last slot, as in ExecAction.
  std::vector<char*> array(count + 1, nullptr);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // A slot without a value stays null, whereas an empty text becomes a block of one byte, so the
    // plug-in can tell the two apart.
    if (slots[i]) StoreInSlot(&array[i], *slots[i], "plEditAction");
    shown.push_back(QuoteSlot(array[i]));
  }
  trace_.Enter("plEditAction(" + std::to_string(id) + ", " + QuoteList(shown) + ")");
  EditResult edit;
  edit.result = library_->Exports().plEditAction(id, array.data());
  shown.clear();
  // The pointers are read again from the array, because the plug-in may have freed a block and put
  // another in its place.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    edit.slots.push_back(ReadSlot(array[i], "plEditAction slot " + std::to_string(i + 1)));
    shown.push_back(QuoteSlot(edit.slots.back()));
  }
  trace_.Leave(std::to_string(edit.result) + ", " + QuoteList(shown));
  for (std::size_t i = slots.size(); i < count; ++i)
    ReadSlot(array[i], "plEditAction slot " + std::to_string(i + 1));
  // Done after all slots have been read; from here the blocks are counted as the host's and freed
  // by Stop.
  for (std::size_t i = 0; i < count; ++i) TakeOver(array[i]);
  return edit;
}

EditResult HostSimulator::EditAction(const std::string& name,
                                     const std::vector<std::optional<std::string>>& slots) {
  // Unlike RunAction, this leaves variable references in the texts, so the dialog gets them as
  // they were written.
  const ActionEntry& action = FindAction(name);
  CheckParamCount(action, slots.size());
  return EditAction(action.id, slots);
}

void HostSimulator::Message(std::int32_t code) {
  RequireStarted("plMessage");
  trace_.Enter("plMessage(" + std::to_string(code) + ")");
  library_->Exports().plMessage(code);
  trace_.Leave();
}

void HostSimulator::About() {
  RequireStarted("plAbout");
  trace_.Enter("plAbout()");
  library_->Exports().plAbout();
  trace_.Leave();
}

// --- Variables

std::optional<std::string> HostSimulator::Variable(const std::string& name) const {
  const auto it = variables_.find(name);
  if (it == variables_.end()) return std::nullopt;
  return it->second;
}

void HostSimulator::SetVariable(const std::string& name, const std::string& value) {
  // Set from the host's side, so it does not appear in writes_, which records what the plug-in
  // sets.
  variables_[name] = value;
}

// Variables are stored under names that include their brackets. With [Name] set to Ann, "a[b
// [Name]" first looks up "[b [Name]", finds nothing and keeps "a["; the search then goes on behind
// that bracket, finds [Name] and gives "a[b Ann". An inserted value is not searched again, so a
// value containing brackets cannot cause a loop.
std::string HostSimulator::SubstituteVariables(std::string_view text) const {
  std::string result;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('[', pos);
    // Without a complete pair of brackets nothing more can be replaced; the rest is appended after
    // the loop.
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos) break;
    const auto it = variables_.find(std::string(text.substr(open, close - open + 1)));
    if (it == variables_.end()) {
      // Not a variable: keep the bracket, a reference may start after it.
      result.append(text.substr(pos, open + 1 - pos));
      pos = open + 1;
    } else {
      result.append(text.substr(pos, open - pos));
      result += it->second;
      pos = close + 1;
    }
  }
  result.append(text.substr(pos));
  return result;
}

// --- Memory

std::ptrdiff_t HostSimulator::PlugInHeldBlocks() const {
  // With 10 live blocks, 3 from before the session and 5 held by the host, 2 are the plug-in's. A
  // block handed out by a callback counts as the plug-in's at once, since StoreInSlot does not
  // enter it in held_. The result is signed because freeing blocks from before the session can
  // take it below zero.
  return static_cast<std::ptrdiff_t>(GlobalLiveBlockCount()) -
         static_cast<std::ptrdiff_t>(baselineBlocks_) - static_cast<std::ptrdiff_t>(held_.size());
}

std::size_t HostSimulator::FailedFrees() const {
  return GlobalFailedFreeCount() - baselineFailedFrees_;
}

std::optional<std::string> HostSimulator::ReadSlot(const char* block, std::string_view where) {
  if (block == nullptr) return std::nullopt;
  // A size of 0 shows that the pointer is not a live block, so it must not be read.
  const std::size_t size = GlobalSize(const_cast<char*>(block));
  if (size == 0) {
    ProtocolError(std::string(where) + " holds a pointer that is no live global block");
    return std::nullopt;
  }
  // The block's size bounds the search for the terminator, so a text without one ends with the
  // block.
  return std::string(block, strnlen(block, size));
}

// Replaces the slot's content: the old block is freed and a new one allocated, so the slot has to
// hold null or a pointer on entry. A false result leaves it null.
bool HostSimulator::StoreInSlot(char** slot, std::string_view text, std::string_view where) {
  const HostOwnCalls own;
  if (*slot != nullptr && GlobalFree(*slot) != nullptr) {
    ProtocolError(std::string(where) + ": the slot held a pointer that is no live global block");
  }
  *slot = static_cast<char*>(GlobalAlloc(GMEM_FIXED, text.size() + 1));
  if (*slot == nullptr) return false;
  std::memcpy(*slot, text.data(), text.size());
  (*slot)[text.size()] = '\0';
  return true;
}

void HostSimulator::TakeOver(char* block) {
  // Dead pointers are left out: ReadSlot has reported them already, and in held_ they would raise
  // a second error at Stop and falsify the block count.
  if (block != nullptr && GlobalSize(block) != 0) held_.push_back(block);
}

void HostSimulator::ProtocolError(std::string message) {
  trace_.Note("protocol error: " + message);
  protocolErrors_.push_back(std::move(message));
}

// --- Callback bodies

bool HostSimulator::OnAddAction(std::int32_t id, const char* name, const char* hint,
                                const std::uint8_t* typeCodes, std::int32_t typeCodesHigh,
                                std::int32_t paramCount) {
  ActionEntry entry;
  entry.id = id;
  entry.name = name != nullptr ? name : "";
  entry.hint = hint != nullptr ? hint : "";
  if (typeCodes != nullptr && typeCodesHigh >= 0) {
    // The plug-in passes the highest index, not the count: 2 means three codes and -1 none.
    entry.typeCodes.assign(typeCodes, typeCodes + typeCodesHigh + 1);
  }
  entry.paramCount = paramCount;
  // The action is still registered, with an empty text in place of the null.
  if (name == nullptr || hint == nullptr) ProtocolError("HostAddActionCallback with a null text");

  std::vector<std::string> codes;
  for (const std::uint8_t code : entry.typeCodes) codes.push_back(std::to_string(code));
  trace_.Callback("HostAddActionCallback(" + std::to_string(id) + ", " + Quote(entry.name) + ", " +
                  Quote(entry.hint) + ", " + QuoteList(codes) + ", " + std::to_string(paramCount) +
                  ") = true");
  actions_.push_back(std::move(entry));
  return true;
}

bool HostSimulator::OnSetVariable(const char* name, const char* value) {
  if (name == nullptr || value == nullptr) {
    ProtocolError("HostSetVariableCallback with a null text");
    return false;
  }
  // writes_ keeps every write in order, while variables_ keeps just the latest value of each name.
  writes_.push_back(VariableWrite{name, value});
  variables_[name] = value;
  trace_.Callback("HostSetVariableCallback(" + Quote(name) + ", " + Quote(value) + ") = true");
  return true;
}

bool HostSimulator::OnGetVariable(const char* name, char** slot) {
  if (name == nullptr || slot == nullptr) {
    ProtocolError("HostGetVariableCallback with a null name or slot");
    return false;
  }
  // Taken now, because StoreInSlot frees the old block.
  const std::string before = QuoteSlot(*slot);
  const auto it = variables_.find(name);
  // For an unknown variable the slot is left untouched and the answer is false.
  const bool found = it != variables_.end() && StoreInSlot(slot, it->second, "HostGetVariable");
  trace_.Callback("HostGetVariableCallback(" + Quote(name) + ", " + before + ") -> " +
                  (found ? QuoteSlot(*slot) : "unchanged") + " = " + TruthText(found));
  return found;
}

bool HostSimulator::OnInterfaceAccess(std::int32_t code, char** slot) {
  if (slot == nullptr) {
    ProtocolError("HostInterfaceAccessCallback(" + std::to_string(code) + ") without a slot");
    return false;
  }
  InterfaceRequest request;
  request.code = code;
  // This copy is also the request's argument, the object name for a window request. It must be
  // made before an answer frees the block it came from.
  request.slotBefore = ReadSlot(*slot, "the interface request's slot");
  const std::string where = "interface request " + std::to_string(code);
  switch (code) {
    case kRequestObjectAccess:
      // In Silent mode the plug-in may ask, but it gets false and its slot back unchanged.
      if (options_.interfaceAccess != InterfaceAccess::Silent) {
        request.result = StoreInSlot(slot, kObjectAccessAnswer, where);
      }
      break;
    case kRequestObjectWindow:
      // An unknown object is still answered, with "0", so true here does not mean that the object
      // exists.
      request.result =
          StoreInSlot(slot, std::to_string(ObjectWindow(request.slotBefore.value_or(""))), where);
      break;
    case kRequestPickObject:
      if (picker_) request.result = StoreInSlot(slot, *picker_, where);
      break;
    default:
      break;  // a request this host does not know: no answer
  }
  request.slotAfter = ReadSlot(*slot, "the interface request's slot");
  // An answer with the same text as before counts as a change too. The comparison catches the case
  // where storing failed after the old block was freed, which leaves the slot null.
  const bool changed = request.result || request.slotAfter != request.slotBefore;
  trace_.Callback("HostInterfaceAccessCallback(" + std::to_string(code) + ", " +
                  QuoteOptional(request.slotBefore) + ") -> " +
                  (changed ? QuoteOptional(request.slotAfter) : "unchanged") + " = " +
                  TruthText(request.result));
  requests_.push_back(std::move(request));
  // Read from the stored entry, since request has been moved from.
  return requests_.back().result;
}

void HostSimulator::OnOpaqueCallback(std::string_view which) {
  trace_.Callback(std::string(which) + "()");
  // Calling one of these is recorded as a breach, but the call itself returns normally and the
  // session goes on.
  ProtocolError("the plug-in called " + std::string(which) + ", which it should only store");
}

}  // namespace liveqr::host
