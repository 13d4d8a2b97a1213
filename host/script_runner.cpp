#include "host/script_runner.h"

#include "platform/os/test_hooks.h"
#include "platform/os/window_system.h"

namespace liveqr::host {
namespace {

// A failed expectation or bad argument; Run adds the file and line.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::int32_t Number(const Token& token) {
  std::int32_t value = 0;
  ParseScriptNumber(token.text, value);  // the parser checked the form
  return value;
}

std::vector<std::string> Texts(const std::vector<Token>& args, std::size_t from) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < args.size(); ++i) texts.push_back(args[i].text);
  return texts;
}

std::vector<std::optional<std::string>> Slots(const std::vector<Token>& args, std::size_t from) {
  std::vector<std::optional<std::string>> slots;
  for (std::size_t i = from; i < args.size(); ++i) {
    if (args[i].quoted) {
      slots.emplace_back(args[i].text);
    } else {
      slots.emplace_back(std::nullopt);  // the word null
    }
  }
  return slots;
}

std::string ShowSlot(const std::optional<std::string>& slot) {
  return slot ? Quote(*slot) : std::string("null");
}

}  // namespace

ScriptRunner::ScriptRunner(HostSimulator& host, std::ostream& out) : host_(host), out_(out) {}

void ScriptRunner::Run(const Script& script) {
  for (const Command& command : script.commands) {
    const std::size_t errorsBefore = host_.ProtocolErrors().size();
    const std::size_t refusedBefore = RefusedUserInputs().size();
    const std::size_t unansweredBefore = UnansweredDialogs().size();
    try {
      Execute(command);
      // Between two steps of the publication the host's message loop runs.
      host_.Idle();
    } catch (const std::exception& e) {  // Failure, HostError
      throw ScriptError(script.file, command.line, e.what());
    }
    if (host_.ProtocolErrors().size() != errorsBefore) {
      throw ScriptError(script.file, command.line,
                        "protocol error: " + host_.ProtocolErrors()[errorsBefore]);
    }
    const std::vector<std::string> refused = RefusedUserInputs();
    if (refused.size() != refusedBefore) {
      throw ScriptError(script.file, command.line,
                        "the dialog refused the answer " + refused[refusedBefore]);
    }
    const std::vector<std::string> unanswered = UnansweredDialogs();
    if (unanswered.size() != unansweredBefore) {
      throw ScriptError(script.file, command.line,
                        "the dialog " + unanswered[unansweredBefore] +
                            " opened with no answer left to take; queue its answers (dialog "
                            "ok|cancel|esc|close, about ok|close, editor ok|cancel) before the "
                            "command that opens it");
    }
  }
  if (const std::size_t left = PendingUserInputs()) {
    ClearUserInputs();
    const int line = script.commands.empty() ? 0 : script.commands.back().line;
    throw ScriptError(script.file, line,
                      std::to_string(left) + " dialog answer" + (left == 1 ? " was" : "s were") +
                          " queued but no dialog took " + (left == 1 ? "it" : "them"));
  }
}

std::string ScriptRunner::ValueOf(const Token& token) const {
  if (token.quoted) return token.text;
  return host_.Variable(token.text).value_or("");
}

std::string ScriptRunner::Show(const Token& token) const {
  if (token.quoted) return token.text;
  const std::optional<std::string> value = host_.Variable(token.text);
  return token.text + " = " + (value ? Quote(*value) : std::string("(unset)"));
}

void ScriptRunner::ExpectNumber(const char* what, std::int64_t actual,
                                std::int32_t expected) const {
  if (actual != expected) {
    throw Failure(std::string("expected ") + std::to_string(expected) + " " + what + ", got " +
                  std::to_string(actual));
  }
}

void ScriptRunner::Execute(const Command& command) {
  const std::vector<Token>& a = command.args;
  // Runs a command that calls the plug-in, counting the variables it sets.
  auto call = [&](auto body) {
    writesBefore_ = host_.VariableWrites().size();
    boxesBefore_ = host_.MessageBoxes().size();
    paintsBefore_.clear();
    for (const std::string& name : host_.ObjectNames())
      paintsBefore_[name] = host_.PaintsInside(name);
    body();
    host_.Idle();
    writesAfter_ = host_.VariableWrites().size();
    lastBoxes_ = host_.MessageBoxes();
    lastBoxes_.erase(lastBoxes_.begin(),
                     lastBoxes_.begin() + static_cast<std::ptrdiff_t>(boxesBefore_));
    paintsAfter_.clear();
    for (const std::string& name : host_.ObjectNames())
      paintsAfter_[name] = host_.PaintsInside(name);
  };
  auto edited = [&](const EditResult& edit) {
    lastResult_ = edit.result;
    lastSlots_ = edit.slots;
    out_ << "edit " << a[0].text << " = " << edit.result << " [";
    for (std::size_t i = 0; i < edit.slots.size(); ++i) {
      out_ << (i ? ", " : "") << ShowSlot(edit.slots[i]);
    }
    out_ << "]\n";
  };

  switch (command.kind) {
    case CommandKind::Rectangle:
      host_.AddRectangle(a[0].text, Number(a[1]), Number(a[2]));
      break;
    case CommandKind::Resize:
      call([&] { host_.ResizeRectangle(a[0].text, Number(a[1]), Number(a[2])); });
      break;
    case CommandKind::Notify:
      call([&] { host_.NotifyChildren(a[0].text, Number(a[1])); });
      break;
    case CommandKind::Action:
      call([&] { lastResult_ = host_.RunAction(a[0].text, Texts(a, 1)); });
      break;
    case CommandKind::ActionId:
      call([&] { lastResult_ = host_.ExecAction(Number(a[0]), Texts(a, 1)); });
      break;
    case CommandKind::Edit:
      call([&] { edited(host_.EditAction(a[0].text, Slots(a, 1))); });
      break;
    case CommandKind::EditId:
      call([&] { edited(host_.EditAction(Number(a[0]), Slots(a, 1))); });
      break;
    case CommandKind::Message:
      call([&] { host_.Message(Number(a[0])); });
      break;
    case CommandKind::About:
      if (a.empty()) {
        call([&] { host_.About(); });
      } else {
        QueueUserInput(Texts(a, 0));
      }
      break;
    case CommandKind::Picker:
      if (!a[0].quoted && a[0].text == "none") {
        host_.SetPickerAnswer(std::nullopt);
      } else {
        host_.SetPickerAnswer(a[0].text);
      }
      break;
    case CommandKind::InterfaceAccess:
      call([&] {
        host_.SetInterfaceAccess(a[0].text == "on"    ? InterfaceAccess::On
                                 : a[0].text == "off" ? InterfaceAccess::Off
                                                      : InterfaceAccess::Silent);
      });
      break;
    case CommandKind::Set:
      host_.SetVariable(a[0].text, ValueOf(a[1]));
      break;
    case CommandKind::Print:
      for (std::size_t i = 0; i < a.size(); ++i) out_ << (i ? " " : "") << Show(a[i]);
      out_ << '\n';
      break;
    case CommandKind::Expect:
      if (ValueOf(a[0]) != ValueOf(a[1])) {
        const std::optional<std::string> left =
            a[0].quoted ? std::optional<std::string>(a[0].text) : host_.Variable(a[0].text);
        throw Failure("expected " + (a[0].quoted ? Quote(a[0].text) : a[0].text) + " to be " +
                      Quote(ValueOf(a[1])) + ", got " +
                      (left ? Quote(*left) : std::string("(unset)")));
      }
      break;
    case CommandKind::ExpectUnset:
      if (const std::optional<std::string> value = host_.Variable(a[0].text)) {
        throw Failure("expected " + a[0].text + " to be unset, got " + Quote(*value));
      }
      break;
    case CommandKind::ExpectResult:
      if (!lastResult_) throw Failure("expect-result before any action or edit");
      ExpectNumber("as the result", *lastResult_, Number(a[0]));
      break;
    case CommandKind::ExpectWrites:
      ExpectNumber("variable writes", static_cast<std::int64_t>(writesAfter_ - writesBefore_),
                   Number(a[0]));
      break;
    case CommandKind::ExpectSlot: {
      const std::int32_t n = Number(a[0]);
      if (n < 1 || static_cast<std::size_t>(n) > lastSlots_.size()) {
        throw Failure("the last edit has " + std::to_string(lastSlots_.size()) +
                      " slots, there is no slot " + std::to_string(n));
      }
      const std::optional<std::string> expected = Slots(a, 1).front();
      const std::optional<std::string>& actual = lastSlots_[static_cast<std::size_t>(n) - 1];
      if (actual != expected) {
        throw Failure("expected slot " + std::to_string(n) + " to hold " + ShowSlot(expected) +
                      ", got " + ShowSlot(actual));
      }
      break;
    }
    case CommandKind::ExpectBlocks:
      ExpectNumber("global blocks held by the plug-in", host_.PlugInHeldBlocks(), Number(a[0]));
      break;
    case CommandKind::ExpectFailedFrees:
      ExpectNumber("failed frees", static_cast<std::int64_t>(host_.FailedFrees()), Number(a[0]));
      break;
    case CommandKind::ExpectChildren: {
      const HWND window = host_.ObjectWindow(a[0].text);
      if (window == 0) throw Failure("there is no object named " + a[0].text);
      ExpectNumber("child windows", static_cast<std::int64_t>(GetChildWindows(window).size()),
                   Number(a[1]));
      break;
    }
    case CommandKind::Snapshot:
      host_.Snapshot(a[0].text);
      break;
    case CommandKind::DoubleClick:
      call([&] { host_.DoubleClick(a[0].text); });
      break;
    case CommandKind::Editor:
    case CommandKind::Dialog:
      QueueUserInput(Texts(a, 0));
      break;
    case CommandKind::SnapshotDialog:
      QueueUserInput({"snapshot", a[0].text});
      break;
    case CommandKind::ExpectMessageBox: {
      for (const TMessageBoxRecord& box : lastBoxes_) {
        if (box.text == a[0].text) return;
      }
      std::string shown;
      for (const TMessageBoxRecord& box : lastBoxes_)
        shown += (shown.empty() ? "" : ", ") + Quote(box.text);
      throw Failure("expected a message box " + Quote(a[0].text) + ", the last command showed " +
                    (shown.empty() ? std::string("none") : shown));
    }
    case CommandKind::ExpectRepaints: {
      const HWND window = host_.ObjectWindow(a[0].text);
      if (window == 0) throw Failure("there is no object named " + a[0].text);
      std::string key;
      for (const auto& [name, count] : paintsAfter_) {
        if (host_.ObjectWindow(name) == window) key = name;
      }
      const std::int64_t before =
          paintsBefore_.count(key) ? static_cast<std::int64_t>(paintsBefore_[key]) : 0;
      const std::int64_t after =
          paintsAfter_.count(key) ? static_cast<std::int64_t>(paintsAfter_[key]) : 0;
      ExpectNumber("repaints", after - before, Number(a[1]));
      break;
    }
    case CommandKind::PrintHint: {
      const std::optional<std::string> hint = host_.Hint(a[0].text);
      out_ << "hint " << a[0].text << " = " << (hint ? Quote(*hint) : std::string("(no control)"))
           << '\n';
      break;
    }
    case CommandKind::ClipboardSave:
      host_.SaveClipboard(a[0].text);
      break;
    case CommandKind::ClipboardHold:
      host_.HoldClipboard();
      break;
    case CommandKind::ClipboardRelease:
      if (!host_.ClipboardHeld()) throw Failure("no other program holds the clipboard");
      host_.ReleaseClipboard();
      break;
    case CommandKind::ExpectClipboard: {
      ClipboardPicture expected;
      if (a[0].text != "empty") {
        expected.kind =
            a[0].text == "bitmap" ? ClipboardPicture::Bitmap : ClipboardPicture::Metafile;
        expected.width = Number(a[1]);
        expected.height = Number(a[2]);
      }
      const ClipboardPicture actual = host_.ReadClipboard();
      if (actual.kind != expected.kind || actual.width != expected.width ||
          actual.height != expected.height) {
        throw Failure("expected the clipboard to hold " + DescribeClipboard(expected) +
                      ", it holds " + DescribeClipboard(actual));
      }
      break;
    }
    case CommandKind::ExpectWindows:
      ExpectNumber("windows besides the host's",
                   static_cast<std::int64_t>(WindowCount() - host_.HostWindowCount()),
                   Number(a[0]));
      break;
    case CommandKind::ExpectGraphicsObjects:
      ExpectNumber("graphics objects", static_cast<std::int64_t>(GraphicsObjectCount()),
                   Number(a[0]));
      break;
    case CommandKind::ExpectChildSize: {
      const HWND window = host_.ObjectWindow(a[0].text);
      if (window == 0) throw Failure("there is no object named " + a[0].text);
      const std::vector<HWND> children = GetChildWindows(window);
      if (children.empty()) throw Failure("the window of " + a[0].text + " has no child windows");
      for (const HWND child : children) {
        TRect client;
        GetClientRect(child, &client);
        if (client.Right != Number(a[1]) || client.Bottom != Number(a[2])) {
          throw Failure("expected child window " + std::to_string(child) + " to be " + a[1].text +
                        " x " + a[2].text + ", it is " + std::to_string(client.Right) + " x " +
                        std::to_string(client.Bottom));
        }
      }
      break;
    }
  }
}

}  // namespace liveqr::host
