// The host simulator: plays the authoring host for one plug-in file. It
// records the action table the plug-in registers, keeps the host variables,
// owns a page with Rectangle objects (windows of the shared window system),
// answers the interface requests and calls the exports as the host does.
//
//   HostSimulator host(DefaultPlugInPath());
//   host.Start();                                  // register, init, hand over callbacks
//   host.AddRectangle("Rect1", 200, 150);
//   host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"});
//   host.Variable("[Rect1.LiveQRLastError]");      // "000 Ok", or nullopt when unset
//   host.Stop();                                   // plMessage(2), release the host's blocks
//
// The plug-in reaches the host through plain C callbacks without user data, so
// they go to the one simulator that exists at a time (asserted).
//
// Memory: every text the host puts into a string slot is a GlobalAlloc block,
// and before replacing a slot's block it releases that block with GlobalFree.
// Blocks the plug-in leaves in slots handed to the host (identity strings,
// edited parameters) are held by the host until Stop. Misuse seen at the
// boundary (a slot holding something that is no live global block, a callback
// the plug-in should never call, null texts) is collected in ProtocolErrors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/plugin_library.h"
#include "host/trace.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/os/test_hooks.h"
#include "platform/os/window_system.h"

namespace liveqr::host {

// A caller mistake: unknown action or object, wrong parameter count, a call
// before Start. The message says what and carries the numbers.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One HostAddActionCallback call as the plug-in made it.
struct ActionEntry {
  std::int32_t id = 0;
  std::string name;
  std::string hint;
  std::vector<std::uint8_t> typeCodes;  // copied from the open array
  std::int32_t paramCount = 0;
};

// One HostSetVariableCallback call.
struct VariableWrite {
  std::string name;  // brackets included
  std::string value;
  friend bool operator==(const VariableWrite& a, const VariableWrite& b) {
    return a.name == b.name && a.value == b.value;
  }
};

// One HostInterfaceAccessCallback call; nullopt stands for a null slot.
struct InterfaceRequest {
  std::int32_t code = 0;
  std::optional<std::string> slotBefore;
  std::optional<std::string> slotAfter;
  bool result = false;
};

// How the host offers interface access, to play older hosts too.
enum class InterfaceAccess {
  On,      // the callback is registered and answers requests 6, 7 and 8
  Off,     // plRegisterInterfaceAccess(nullptr): no callback at all
  Silent,  // registered, but request 6 leaves its slot null (no object access)
};

struct HostOptions {
  std::ostream* trace = nullptr;      // protocol trace, off when null
  bool prefillIdentitySlots = false;  // plInitPlugIn gets slots already holding host blocks
  InterfaceAccess interfaceAccess = InterfaceAccess::On;
};

// What the clipboard holds, as a program that pastes sees it.
struct ClipboardPicture {
  enum Kind { Empty, Bitmap, Metafile };
  Kind kind = Empty;
  // Pixels of the bitmap, or of the metafile's frame at the screen's resolution.
  std::int32_t width = 0;
  std::int32_t height = 0;
  TPixelBuffer pixels;                 // the bitmap's
  std::vector<std::uint8_t> metafile;  // the enhanced metafile's bytes
};

// "a bitmap of 200 x 150", "an enhanced metafile of 200 x 150", "nothing".
std::string DescribeClipboard(const ClipboardPicture& picture);

// The identity strings plInitPlugIn left in its slots (nullopt: null).
struct PlugInIdentity {
  std::optional<std::string> title;
  std::optional<std::string> author;
  std::optional<std::string> hint;
};

// What plEditAction returned and left in the parameter slots.
struct EditResult {
  std::int32_t result = 0;
  std::vector<std::optional<std::string>> slots;
};

// The text the host answers to request 6: any non-null text offers object access.
inline constexpr std::string_view kObjectAccessAnswer = "liveqr-host 4.0.9";

class HostSimulator {
 public:
  // Loads the plug-in file (PlugInLoadError when it cannot be loaded or lacks
  // an export) and creates the page window. Nothing is called in the plug-in yet.
  explicit HostSimulator(const std::string& plugInPath, HostOptions options = {});
  // Stops the session if it is running, destroys the page and unloads the file.
  ~HostSimulator();
  HostSimulator(const HostSimulator&) = delete;
  HostSimulator& operator=(const HostSimulator&) = delete;

  const PlugInLibrary& Library() const { return *library_; }

  // The start sequence: plRegisterPlugIn, plInitPlugIn (page window, title,
  // author and hint slots), plRegisterScriptProcessor, plRegisterInterfaceAccess
  // (null when the options say Off), plRegisterStreamAccess.
  void Start();
  // plMessage(2), then the release of every block the plug-in handed over.
  // Does nothing when not started; Start may follow again.
  void Stop();
  bool Started() const { return started_; }

  // --- Page objects. Names are unique and found regardless of the case of
  // the letters a to z, as an author types them.

  HWND PageWindow() const { return page_; }
  // A Rectangle object whose window (a visible child of the page) has a client
  // area of width x height. HostError when the name is taken or a size is negative.
  HWND AddRectangle(const std::string& name, std::int32_t width, std::int32_t height);
  // Sizes the rectangle's window, then sends 0x04FA with LParam 4 to each of
  // its child windows, as the host does after a change of layout.
  void ResizeRectangle(const std::string& name, std::int32_t width, std::int32_t height);
  // Sends 0x04FA with the given LParam to each child window of the object.
  void NotifyChildren(const std::string& name, std::intptr_t lParam);
  // The object's window, 0 when there is no such object.
  HWND ObjectWindow(const std::string& name) const;
  // The objects' names as added.
  std::vector<std::string> ObjectNames() const;

  // --- What a person sees and does on the page.

  // The host's message loop between two steps of the publication: every
  // window waiting for a paint gets it.
  void Idle();
  // The page as a screen shows it (after Idle), from its top-left corner to
  // 16 pixels beyond the farthest object (the whole page without objects).
  TPixelBuffer PagePicture();
  // Writes PagePicture as PNG, or BMP for a name ending in ".bmp". The
  // folder is made when it does not exist.
  void Snapshot(const std::string& path);
  // The same for a picture of one window (a dialog) with its children.
  void SnapshotWindow(HWND window, const std::string& path);
  // A double click at the centre of the object: the deepest window there
  // receives the button messages a real double click sends. A dialog it
  // opens takes the answers queued with QueueUserInput; the answer
  // {"snapshot", FILE} writes a picture of the dialog instead.
  void DoubleClick(const std::string& name);
  // The hint text of the window at the centre of the object, as a tooltip
  // would show it; nullopt when that window belongs to no control.
  std::optional<std::string> Hint(const std::string& name);
  // Paints of the windows inside the object (its window not counted).
  std::size_t PaintsInside(const std::string& name) const;
  // Message boxes shown since this simulator exists, in order.
  std::vector<TMessageBoxRecord> MessageBoxes() const;

  // --- The clipboard, as the host (or another program) uses it.

  // Opens the clipboard for the page window and reads it; a bitmap goes
  // before a metafile when it holds both. HostError while another program
  // holds the clipboard open.
  ClipboardPicture ReadClipboard() const;
  // Writes what the clipboard holds: a bitmap as PNG, or BMP for a name
  // ending in ".bmp", an enhanced metafile to a name ending in ".emf". The
  // folder is made when it does not exist. HostError for an empty clipboard
  // or a name that does not fit what it holds.
  void SaveClipboard(const std::string& path) const;
  // Another program opens the clipboard and keeps it open until
  // ReleaseClipboard (or the end of this simulator); HostError when it is
  // held already or someone else has it open.
  void HoldClipboard();
  void ReleaseClipboard();
  // Another program empties the clipboard, which releases what it held;
  // HostError while the clipboard is held open.
  void EmptyClipboardAsOther();
  bool ClipboardHeld() const { return clipboardHolder_ != 0; }

  // Windows of the host: the page, its objects and the window of the program
  // that holds the clipboard.
  std::size_t HostWindowCount() const;

  // --- The action table, every HostAddActionCallback call in call order.

  const std::vector<ActionEntry>& Actions() const { return actions_; }
  // The last registered action of that exact name; HostError when there is
  // none or the name is a category entry (id 0).
  const ActionEntry& FindAction(const std::string& name) const;

  // plExecAction with a raw id and the texts as given (no checks, no
  // substitution), padded with nulls to the largest registered parameter
  // count; the parameter array ends with an extra null entry.
  std::int32_t ExecAction(std::int32_t id, const std::vector<std::string>& params);
  // An action as the host runs it: by its registered name, with exactly the
  // registered number of parameters (HostError otherwise); parameters of type
  // code 1 get their [Variable] references replaced (SubstituteVariables),
  // every other type code passes its text verbatim.
  std::int32_t RunAction(const std::string& name, const std::vector<std::string>& params);
  // plEditAction with slots holding GlobalAlloc copies of the texts (null for
  // nullopt). The blocks left in the slots are the host's afterwards.
  EditResult EditAction(std::int32_t id, const std::vector<std::optional<std::string>>& slots);
  // The same by registered name, with the parameter count checked.
  EditResult EditAction(const std::string& name,
                        const std::vector<std::optional<std::string>>& slots);
  void Message(std::int32_t code);
  void About();

  // --- Interface access.

  // Changes the offer; switching between Off and the others registers the
  // callback again (or null) with plRegisterInterfaceAccess.
  void SetInterfaceAccess(InterfaceAccess mode);
  InterfaceAccess GetInterfaceAccess() const { return options_.interfaceAccess; }
  // The object the user picks when the plug-in sends request 8 (result true),
  // or nullopt for a user who cancels the picker (result false).
  void SetPickerAnswer(std::optional<std::string> objectName) { picker_ = std::move(objectName); }
  const std::vector<InterfaceRequest>& InterfaceRequests() const { return requests_; }

  // --- Host variables. Names include their brackets and are compared exactly.

  std::optional<std::string> Variable(const std::string& name) const;
  // Sets a variable from the host's side (not logged as a plug-in write).
  void SetVariable(const std::string& name, const std::string& value);
  // Replaces every "[Name]" whose variable exists by its value, in one pass
  // from left to right; references to unset variables stay as written.
  std::string SubstituteVariables(std::string_view text) const;
  // Every HostSetVariableCallback call, in order.
  const std::vector<VariableWrite>& VariableWrites() const { return writes_; }

  // --- Identity and memory.

  const PlugInIdentity& Identity() const { return identity_; }
  // Global blocks the host holds: blocks handed over by the plug-in.
  std::size_t HostHeldBlocks() const { return held_.size(); }
  // Live global blocks that are neither the host's nor were alive before this
  // simulator existed: what the plug-in holds (0 after Stop unless it leaks).
  std::ptrdiff_t PlugInHeldBlocks() const;
  // Releases of global blocks refused since this simulator exists (double or
  // foreign frees, by either side).
  std::size_t FailedFrees() const;
  const std::vector<std::string>& ProtocolErrors() const { return protocolErrors_; }

 private:
  struct Callbacks;  // the C functions handed to the plug-in
  struct PageObject {
    std::string name;
    HWND window = 0;
  };

  void RequireStarted(std::string_view what) const;
  const PageObject* FindObject(const std::string& name) const;
  const PageObject& RequireObject(const std::string& name) const;
  void CheckParamCount(const ActionEntry& action, std::size_t given) const;
  std::size_t LargestParamCount() const;
  void RegisterInterfaceAccess();

  // Reads a slot the plug-in filled; nullopt for null or for something that is
  // no live global block (a protocol error, then the pointer is not touched).
  std::optional<std::string> ReadSlot(const char* block, std::string_view where);
  // Puts a copy of text into the slot, releasing the block it held.
  bool StoreInSlot(char** slot, std::string_view text, std::string_view where);
  // Takes over the block the plug-in left in a slot handed to the host.
  void TakeOver(char* block);
  void ProtocolError(std::string message);

  // Callback bodies.
  bool OnAddAction(std::int32_t id, const char* name, const char* hint,
                   const std::uint8_t* typeCodes, std::int32_t typeCodesHigh,
                   std::int32_t paramCount);
  bool OnSetVariable(const char* name, const char* value);
  bool OnGetVariable(const char* name, char** slot);
  bool OnInterfaceAccess(std::int32_t code, char** slot);
  void OnOpaqueCallback(std::string_view which);
  static int OnUserInput(HWND dialog, const std::vector<std::string>& words, std::string* reason,
                         void* host);
  static void OnWindowMessage(HWND window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam, void* host);
  bool IsHostWindow(HWND window) const;

  HostOptions options_;
  Trace trace_;
  std::unique_ptr<PlugInLibrary> library_;  // before all state below: unloaded last
  std::size_t baselineBlocks_ = 0;          // live before this simulator existed
  std::size_t baselineFailedFrees_ = 0;
  bool started_ = false;
  HWND page_ = 0;
  HWND clipboardHolder_ = 0;  // another program's window, while it holds the clipboard
  std::vector<PageObject> objects_;
  std::size_t baselineMessageBoxes_ = 0;
  std::size_t tracedMessageBoxes_ = 0;
  std::vector<ActionEntry> actions_;
  std::map<std::string, std::string> variables_;
  std::vector<VariableWrite> writes_;
  std::vector<InterfaceRequest> requests_;
  std::optional<std::string> picker_;
  PlugInIdentity identity_;
  std::vector<void*> held_;
  std::vector<std::string> protocolErrors_;
};

}  // namespace liveqr::host
