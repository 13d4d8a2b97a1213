/*
 * Turns script text into a list of checked commands, and prints the help from the same table that
 * drives the checks. ParseScript splits the text into lines, has each one cut into tokens, finds
 * the command's row and tests number and kind of the arguments against it; a few commands with
 * subcommands get a further test of their own. The first mistake ends parsing with a ScriptError
 * that carries file and line. Nothing is executed here, so whether a named object exists is not
 * checked.
 */
#include "host/script.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace liveqr::host {
namespace {

// What an argument may look like. Fits tests a token against a kind and ArgName words it for the
// error message, so a new kind needs a case in both.
enum class Arg { Name, Number, Variable, Value, Text, Slot, Mode };

// One row of the command table. ParseScript uses name, args and repeat to accept a line and quotes
// usage when it refuses one; ScriptHelp prints usage and help. A row with repeat set needs at
// least one entry in args, because the last entry gives the kind of the further arguments.
struct CommandForm {
  const char* name;
  CommandKind kind;
  std::vector<Arg> args;  // fixed arguments
  bool repeat;            // more of the last kind may follow (at least one when it is Value)
  const char* usage;
  const char* help;
};

// Built at the first call and kept until the program ends, so pointers to its rows stay valid. The
// order of the rows is the order in the help text. Commands whose argument count depends on their
// first word are declared loosely here, as a repeated Name, and ParseScript checks them more
// closely.
const std::vector<CommandForm>& Commands() {
  static const std::vector<CommandForm> commands = {
      {"rectangle",
       CommandKind::Rectangle,
       {Arg::Name, Arg::Number, Arg::Number},
       false,
       "rectangle NAME W H",
       "add a Rectangle object whose window has a client area of width W and height H"},
      {"resize",
       CommandKind::Resize,
       {Arg::Name, Arg::Number, Arg::Number},
       false,
       "resize NAME W H",
       "size the object's window, then send 0x04FA (LParam 4) to its children"},
      {"notify",
       CommandKind::Notify,
       {Arg::Name, Arg::Number},
       false,
       "notify NAME LPARAM",
       "send 0x04FA with LPARAM to each child window of the object"},
      {"action",
       CommandKind::Action,
       {Arg::Name, Arg::Text},
       true,
       "action NAME TEXT...",
       "run a registered action (parameter count checked); [VAR] references in parameters "
       "of type code 1 are replaced by the values of existing variables"},
      {"action-id",
       CommandKind::ActionId,
       {Arg::Number, Arg::Text},
       true,
       "action-id N TEXT...",
       "call plExecAction with the id N and the texts verbatim, unchecked"},
      {"edit",
       CommandKind::Edit,
       {Arg::Name, Arg::Slot},
       true,
       "edit NAME SLOT...",
       "call plEditAction with the parameters in slots; prints the result and the slots"},
      {"edit-id",
       CommandKind::EditId,
       {Arg::Number, Arg::Slot},
       true,
       "edit-id N SLOT...",
       "the same with the id N, unchecked"},
      {"message", CommandKind::Message, {Arg::Number}, false, "message N", "call plMessage(N)"},
      {"about",
       CommandKind::About,
       {Arg::Name},
       true,
       "about | about ok|close",
       "about alone calls plAbout(); about ok and about close queue the user's answer to the "
       "About box, before the call: press its OK button, or its close box"},
      {"picker",
       CommandKind::Picker,
       {Arg::Name},
       false,
       "picker NAME | picker none",
       "the object a user picks on interface request 8, or none: the user cancels"},
      {"interface-access",
       CommandKind::InterfaceAccess,
       {Arg::Mode},
       false,
       "interface-access on|off|silent",
       "off: register no interface callback (older hosts); silent: request 6 leaves its "
       "slot null"},
      {"set",
       CommandKind::Set,
       {Arg::Variable, Arg::Value},
       false,
       "set [VAR] VALUE",
       "set a host variable"},
      {"print",
       CommandKind::Print,
       {Arg::Value},
       true,
       "print VALUE...",
       "print the values on one line: [VAR] = \"text\" or [VAR] = (unset); texts as they are"},
      {"expect",
       CommandKind::Expect,
       {Arg::Value, Arg::Value},
       false,
       "expect VALUE VALUE",
       "fail unless both are equal (an unset variable reads as empty)"},
      {"expect-unset",
       CommandKind::ExpectUnset,
       {Arg::Variable},
       false,
       "expect-unset [VAR]",
       "fail when the variable is set"},
      {"expect-result",
       CommandKind::ExpectResult,
       {Arg::Number},
       false,
       "expect-result N",
       "fail unless the last action or edit returned N"},
      {"expect-writes",
       CommandKind::ExpectWrites,
       {Arg::Number},
       false,
       "expect-writes N",
       "fail unless the last command that called the plug-in made it set N variables"},
      {"expect-slot",
       CommandKind::ExpectSlot,
       {Arg::Number, Arg::Slot},
       false,
       "expect-slot N SLOT",
       "fail unless slot N (from 1) of the last edit holds SLOT"},
      {"expect-blocks",
       CommandKind::ExpectBlocks,
       {Arg::Number},
       false,
       "expect-blocks N",
       "fail unless the plug-in holds N live global blocks (all live blocks but the host's)"},
      {"expect-failed-frees",
       CommandKind::ExpectFailedFrees,
       {Arg::Number},
       false,
       "expect-failed-frees N",
       "fail unless N releases of global blocks were refused"},
      {"expect-children",
       CommandKind::ExpectChildren,
       {Arg::Name, Arg::Number},
       false,
       "expect-children NAME N",
       "fail unless the object's window has N child windows"},
      {"expect-child-size",
       CommandKind::ExpectChildSize,
       {Arg::Name, Arg::Number, Arg::Number},
       false,
       "expect-child-size NAME W H",
       "fail unless the object's window has child windows, each with a client area of width W and "
       "height H"},
      {"snapshot",
       CommandKind::Snapshot,
       {Arg::Name},
       false,
       "snapshot FILE",
       "write the page as a screen shows it, objects and plug-in windows included, to FILE: a PNG "
       "file, or BMP for a name ending in .bmp"},
      {"dblclick",
       CommandKind::DoubleClick,
       {Arg::Name},
       false,
       "dblclick NAME",
       "double-click the centre of the object (the window there receives the button messages)"},
      {"editor",
       CommandKind::Editor,
       {Arg::Name},
       true,
       "editor set S V|snapshot F|ok|cancel",
       "queue the user's next answer to a modal dialog (the barcode settings editor that a "
       "dblclick opens), before the dblclick: set SETTING VALUE changes a setting, snapshot FILE "
       "writes a picture of the dialog (PNG, or BMP), ok and cancel press the buttons"},
      {"dialog",
       CommandKind::Dialog,
       {Arg::Name},
       true,
       "dialog ANSWER",
       "queue the user's next answer to a modal dialog (an action's property dialog that edit "
       "opens), before the edit: ok, cancel, esc, enter, tab or close (the close box), key K "
       "(Tab, Shift+Tab, Enter, Esc, Backspace, Delete, Home, End, Left, Right, Alt+LETTER), type "
       "FIELD TEXT (focus the field as Tab does, which selects its text, and type), click NAME "
       "(a button or the picker button SpeedButton1), expect NAME TEXT (fail unless the control "
       "NAME reads TEXT: a field its text, a label or button its caption, SpeedButton1 its "
       "tooltip, Caption the dialog's caption)"},
      {"snapshot-dialog",
       CommandKind::SnapshotDialog,
       {Arg::Name},
       false,
       "snapshot-dialog FILE",
       "queue a picture of the next modal dialog as it stands after the answers queued before "
       "this one, frame and caption included: PNG, or BMP for a name ending in .bmp"},
      {"expect-message-box",
       CommandKind::ExpectMessageBox,
       {Arg::Text},
       false,
       "expect-message-box TEXT",
       "fail unless the last command that called the plug-in showed a message box with TEXT"},
      {"expect-repaints",
       CommandKind::ExpectRepaints,
       {Arg::Name, Arg::Number},
       false,
       "expect-repaints NAME N",
       "fail unless the windows inside the object painted N times during the last command that "
       "called the plug-in"},
      {"print-hint",
       CommandKind::PrintHint,
       {Arg::Name},
       false,
       "print-hint NAME",
       "print the hint text of the control at the centre of the object"},
      {"clipboard-save",
       CommandKind::ClipboardSave,
       {Arg::Name},
       false,
       "clipboard-save FILE",
       "write what the clipboard holds to FILE: a bitmap as PNG, or BMP for a name ending in "
       ".bmp; an enhanced metafile to a name ending in .emf"},
      {"clipboard-hold",
       CommandKind::ClipboardHold,
       {},
       false,
       "clipboard-hold",
       "another program opens the clipboard and keeps it open"},
      {"clipboard-release",
       CommandKind::ClipboardRelease,
       {},
       false,
       "clipboard-release",
       "the other program closes the clipboard again"},
      {"expect-clipboard",
       CommandKind::ExpectClipboard,
       {Arg::Name},
       true,
       "expect-clipboard KIND [W H]",
       "fail unless the clipboard holds what KIND says: bitmap W H, a bitmap of W x H pixels; emf "
       "W H, an enhanced metafile whose frame is W x H pixels of the screen; empty, nothing"},
      {"expect-windows",
       CommandKind::ExpectWindows,
       {Arg::Number},
       false,
       "expect-windows N",
       "fail unless N windows exist besides the host's own (the page, its objects, the program "
       "holding the clipboard)"},
      {"expect-graphics-objects",
       CommandKind::ExpectGraphicsObjects,
       {Arg::Number},
       false,
       "expect-graphics-objects N",
       "fail unless N bitmaps and enhanced metafiles of the system exist, the clipboard's "
       "included"},
  };
  return commands;
}

// The result completes the phrase "argument 2 must be ...", hence the article in each text.
const char* ArgName(Arg kind) {
  switch (kind) {
    case Arg::Name:
      return "a name";
    case Arg::Number:
      return "a number";
    case Arg::Variable:
      return "a [Variable]";
    case Arg::Value:
      return "a [Variable] or a \"quoted\" text";
    case Arg::Text:
      return "a \"quoted\" text";
    case Arg::Slot:
      return "a \"quoted\" text or null";
    case Arg::Mode:
      return "on, off or silent";
  }
  return "";
}

// Looks at the form only. Whether a token was quoted is part of the form: 5 is a number and "5" is
// not.
bool Fits(Arg kind, const Token& token) {
  switch (kind) {
    case Arg::Name:
      // A name may be quoted, which allows blanks in it, but "" is refused.
      return !token.text.empty();
    case Arg::Number: {
      std::int32_t value = 0;
      return !token.quoted && ParseScriptNumber(token.text, value);
    }
    case Arg::Variable:
      return !token.quoted && IsVariableReference(token.text);
    case Arg::Value:
      // A bare [X] is a variable while a quoted "[X]" is plain text. Both pass, so whoever uses
      // the token has to look at its quoted flag to tell them apart.
      return token.quoted || IsVariableReference(token.text);
    case Arg::Text:
      return token.quoted;
    case Arg::Slot:
      // The bare word null means no text at all; a quoted "null" is a text of four letters.
      return token.quoted || token.text == "null";
    case Arg::Mode:
      return !token.quoted && (token.text == "on" || token.text == "off" || token.text == "silent");
  }
  return false;
}

// The value 0 to 15, or -1 for a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) {
  // The carriage return counts as a blank, so scripts with CR LF line ends parse like others and
  // no word ends in a stray CR.
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// what() gives the full line, such as "demo.txt:7: unknown command ...", while the parts are also
// kept separately.
ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(file),
      line_(line),
      message_(message) {}

// Accepts a decimal number that fills the whole text and fits 32 bits: "12px" and 2147483648 are
// refused. For "12px" value has already been set to 12, so callers must go by the result and not
// by value.
bool ParseScriptNumber(std::string_view text, std::int32_t& value) {
  // from_chars does not take a leading plus sign, so it is removed first. A lone "+" then leaves
  // an empty text, which is refused below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && ptr == end;
}

bool IsVariableReference(std::string_view text) {
  // At least one character must stand between the brackets, so "[]" is no reference.
  return text.size() > 2 && text.front() == '[' && text.back() == ']';
}

// Cuts one line into bare words and quoted texts. A blank always ends a bare word, so [My Var]
// becomes two words. The tokens own copies of their text and do not depend on the line.
std::vector<Token> TokenizeLine(std::string_view line, const std::string& file, int lineNumber) {
  // Throws every time. The code after each call relies on that, for instance when it reads the
  // next character after a length test.
  auto fail = [&](const std::string& message) { throw ScriptError(file, lineNumber, message); };
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Tested only where a token could start: in a#b the sign belongs to the word, and inside
    // quotes it is ordinary text.
    if (i == line.size() || line[i] == '#') break;
    Token token;
    if (line[i] != '"') {
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) {
        // Catches a missing blank, as in ab"c", which could otherwise be read in two ways.
        if (line[i] == '"')
          fail("a quote inside the word " + std::string(line.substr(start, i - start + 1)));
        ++i;
      }
      token.text = std::string(line.substr(start, i - start));
      tokens.push_back(std::move(token));
      continue;
    }
    // Set before any character is read, so that "" yields a token with empty text and is not lost.
    token.quoted = true;
    ++i;
    while (true) {
      if (i == line.size()) fail("unterminated quoted text");
      const char c = line[i++];
      if (c == '"') break;
      // Everything but a backslash is taken over byte by byte, so UTF-8 text passes unchanged.
      if (c != '\\') {
        token.text += c;
        continue;
      }
      // A backslash as the last character has nothing to escape, and reading on would leave the
      // line.
      if (i == line.size()) fail("unterminated quoted text");
      const char e = line[i++];
      switch (e) {
        case '"':
          token.text += '"';
          break;
        case '\\':
          token.text += '\\';
          break;
        case 'n':
          token.text += '\n';
          break;
        case 'r':
          token.text += '\r';
          break;
        case 't':
          token.text += '\t';
          break;
        case 'x': {
          // A digit beyond the end of the line counts as invalid, so \x4 at the very end is
          // reported and never read past.
          const int high = i < line.size() ? HexDigit(line[i]) : -1;
          const int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
          if (high < 0 || low < 0) fail("\\x needs two hex digits");
          // \x41 gives 4 * 16 + 1 = 65, the letter A. Values up to 255 are single bytes, not code
          // points.
          token.text += static_cast<char>(high * 16 + low);
          // Exactly two digits belong to the escape: \x414 is the letter A followed by the digit
          // 4.
          i += 2;
          break;
        }
        default:
          fail(std::string("unknown escape \\") + e);
      }
    }
    // Refuses "a"b and "a""b", where it would be unclear whether one or two arguments are meant. A
    // comment also needs a blank before it here.
    if (i < line.size() && !IsBlank(line[i])) fail("a blank must follow the closing quote");
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// An empty text, or one with only comments, gives a script without commands and is no error.
Script ParseScript(std::string_view text, const std::string& file) {
  Script script;
  script.file = file;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // The last line may lack its newline. pos then becomes one more than the size, which ends the
    // loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before empty lines are skipped, so that the numbers in messages agree with a text
    // editor's.
    ++lineNumber;

    std::vector<Token> tokens = TokenizeLine(line, file, lineNumber);
    if (tokens.empty()) continue;
    auto fail = [&](const std::string& message) { throw ScriptError(file, lineNumber, message); };
    const Token& head = tokens.front();
    const CommandForm* form = nullptr;
    for (const CommandForm& candidate : Commands()) {
      // The command word must be bare and match exactly, letter case included. Names in the table
      // differ, so at most one row fits.
      if (!head.quoted && head.text == candidate.name) form = &candidate;
    }
    // Must come before the row is used: the throw guarantees that form is not null from here on.
    if (form == nullptr) fail("unknown command " + head.text + " (liveqr-host --help lists them)");

    Command command;
    command.line = lineNumber;
    command.kind = form->kind;
    command.name = head.text;
    // The command word itself is left out, so args[0] is the first argument.
    command.args.assign(tokens.begin() + 1, tokens.end());
    const std::size_t fixed = form->args.size();
    // A repeated Text or Slot may also be absent: actions without parameters.
    const std::size_t least = form->repeat && form->args.back() != Arg::Value ? fixed - 1 : fixed;
    // action has two entries and repeats a Text, so one argument is enough; print repeats a Value
    // and needs one; resize repeats nothing and takes exactly three. The row's last entry is
    // looked at only for repeating commands, since others may have none.
    if (command.args.size() < least || (!form->repeat && command.args.size() > fixed)) {
      fail(std::string("usage: ") + form->usage);
    }
    for (std::size_t i = 0; i < command.args.size(); ++i) {
      // Arguments beyond the row's entries take the kind of the last one: for action with a name
      // and three texts the kinds are Name, Text, Text, Text. A command without entries has no
      // arguments by now, so fixed - 1 is not evaluated at 0.
      const Arg kind = form->args[std::min(i, fixed - 1)];
      if (!Fits(kind, command.args[i])) {
        fail(command.name + ": argument " + std::to_string(i + 1) + " must be " + ArgName(kind) +
             " (usage: " + form->usage + ")");
      }
    }
    // The row only says one or more names, so the count is tied to the verb here: ok and cancel
    // stand alone, snapshot takes a file, set takes a setting and its value. A line without a verb
    // gets the empty one and is refused.
    if (command.kind == CommandKind::Editor) {
      const std::string verb = command.args.empty() ? std::string() : command.args[0].text;
      const bool button = (verb == "ok" || verb == "cancel") && command.args.size() == 1;
      const bool picture = verb == "snapshot" && command.args.size() == 2;
      if (!button && !picture && !(verb == "set" && command.args.size() == 3)) {
        fail(std::string("usage: ") + form->usage);
      }
    }
    // The same for dialog answers: a single word, key or click with one more argument, type or
    // expect with two. Whether a key or control of that name exists is not checked here.
    if (command.kind == CommandKind::Dialog) {
      const std::size_t n = command.args.size();
      const std::string verb = n == 0 ? std::string() : command.args[0].text;
      const bool single = n == 1 && (verb == "ok" || verb == "cancel" || verb == "esc" ||
                                     verb == "enter" || verb == "tab" || verb == "close");
      const bool named = n == 2 && (verb == "key" || verb == "click");
      if (!single && !named && !((verb == "type" || verb == "expect") && n == 3))
        fail(std::string("usage: ") + form->usage);
    }
    // No argument is valid too, as about alone makes the call; one argument must be ok or close.
    if (command.kind == CommandKind::About) {
      const std::size_t n = command.args.size();
      if (n > 1 || (n == 1 && command.args[0].text != "ok" && command.args[0].text != "close")) {
        fail(std::string("usage: ") + form->usage);
      }
    }
    // The row accepts any names, so the two sizes are tested as numbers here: "bitmap 120 80"
    // passes, "bitmap 120" and "empty 0 0" do not.
    if (command.kind == CommandKind::ExpectClipboard) {
      const std::string kind = command.args.empty() ? std::string() : command.args[0].text;
      const bool sized = (kind == "bitmap" || kind == "emf") && command.args.size() == 3 &&
                         Fits(Arg::Number, command.args[1]) && Fits(Arg::Number, command.args[2]);
      if (!sized && !(kind == "empty" && command.args.size() == 1)) {
        fail(std::string("usage: ") + form->usage);
      }
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

// Lays out the table in two columns: usage on the left, the description wrapped on the right from
// column 36, within a width of 100.
std::string ScriptHelp() {
  std::string help =
      "A script has one command per line. Arguments are words (names, numbers,\n"
      "[Variable] references, keywords) or \"quoted texts\" with the escapes\n"
      "\\\" \\\\ \\n \\r \\t \\xHH; '#' where a word could start begins a comment.\n"
      "NAME is a word or a quoted text, N, W, H are decimal numbers, VALUE is a\n"
      "[VAR] or a quoted TEXT, SLOT is a quoted text or null. Object names ignore\n"
      "the case of the letters a to z; variable names are compared exactly.\n\nCommands:\n";
  constexpr std::size_t kColumn = 36, kWidth = 100;
  for (const CommandForm& form : Commands()) {
    std::string line = "  " + std::string(form.usage);
    // A usage too long for its column still gets one blank behind it. The editor row is 37
    // characters with its indent, so its description starts after 38.
    line.resize(std::max(line.size() + 1, kColumn), ' ');
    // Word-wrapped description, continuation lines under the first.
    std::string_view words = form.help;
    while (!words.empty()) {
      // Usually 100 - 36 = 64 characters. The inner limit of 80 keeps room at 20 or more even
      // after a very long usage.
      const std::size_t room = kWidth - std::min(line.size(), kWidth - 20);  // >= 20
      // A blank exactly at position room still counts, because the text before it fills the line
      // and no more.
      std::size_t cut = words.size() <= room ? words.size() : words.rfind(' ', room);
      // A word longer than the line is cut in the middle. Without this, a cut of 0 would take
      // nothing away and the loop would not end.
      if (cut == std::string_view::npos || cut == 0) cut = std::min(words.size(), room);
      line += words.substr(0, cut);
      words.remove_prefix(cut);
      while (!words.empty() && words.front() == ' ') words.remove_prefix(1);
      help += line + "\n";
      // Continuation lines start with 36 blanks, under the column of the descriptions.
      line.assign(kColumn, ' ');
    }
  }
  return help;
}

}  // namespace liveqr::host
