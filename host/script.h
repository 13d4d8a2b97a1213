// Host scripts: what the author's publication does, one command per line.
//
//   # a comment: '#' where a word could start (not inside a word or a quote)
//   rectangle Rect1 200 150
//   action LiveQRCreate "Rect1" "[QRChanged]"
//   expect [Rect1.LiveQRLastError] "000 Ok"
//
// A line is a command name followed by arguments separated by blanks. An
// argument is a word (a run of non-blank characters without quotes: names,
// numbers, [Variable] references, keywords) or a "quoted text", in which
// \" \\ \n \r \t and \xHH (two hex digits, any byte) are the escapes.
//
// Argument kinds of the commands below:
//   NAME    a word or a quoted text (object and action names)
//   N, W, H a decimal number, optionally signed, in the 32-bit range
//   [VAR]   a word in brackets: a host variable, brackets included
//   VALUE   [VAR] (its value; unset reads as empty) or a quoted text
//   TEXT    a quoted text
//   SLOT    a quoted text, or the word null for a null slot
//
// The commands, their meaning and what each does are the rows of
// ScriptCommands(); `liveqr-host --help` prints them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace liveqr::host {

// A failure at a script line; what() is "file:line: message".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, const std::string& message);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

struct Token {
  std::string text;  // unescaped for quoted texts
  bool quoted = false;
  friend bool operator==(const Token& a, const Token& b) {
    return a.text == b.text && a.quoted == b.quoted;
  }
};

struct ScriptState;

// The kinds of argument a command takes (see the list at the top).
enum class Arg { Name, Number, Variable, Value, Text, Slot, Mode };

// One command of the language: how it is written, what --help says of it and
// what running it does.
struct CommandRow {
  const char* name;
  std::vector<Arg> args;  // fixed arguments
  bool repeat;            // more of the last kind may follow (at least one when it is Value)
  const char* usage;
  const char* help;
  // The forms a command with verbs takes beyond its argument kinds (editor
  // ok|cancel|set S V|snapshot F); null when the kinds say all.
  bool (*accepts)(const std::vector<Token>& args);
  // Runs the command; throws std::exception (its what() the message) when it fails.
  void (*run)(ScriptState& state, const std::vector<Token>& args);
};

// Every command, in the order --help lists them (host/script_commands.cpp:
// a new command is one row there with its handler).
const std::vector<CommandRow>& ScriptCommands();

// True when the token is an argument of the kind.
bool FitsArg(Arg kind, const Token& token);

// One command whose arguments have the kinds the command takes.
struct Command {
  int line = 0;
  const CommandRow* row = nullptr;
  std::string name;  // as written
  std::vector<Token> args;
};

struct Script {
  std::string file;  // for messages: the path, or "<stdin>"
  std::vector<Command> commands;
};

// Splits one line into tokens, dropping the comment. Throws ScriptError for an
// unterminated quote, an unknown escape, or a quote inside a word.
std::vector<Token> TokenizeLine(std::string_view line, const std::string& file, int lineNumber);

// Reads a whole script and checks every command's name and arguments, so a
// mistake anywhere stops the script before anything runs.
Script ParseScript(std::string_view text, const std::string& file);

// A decimal 32-bit number as scripts write it; false for anything else.
bool ParseScriptNumber(std::string_view text, std::int32_t& value);
// True for "[...]" with at least one character between the brackets.
bool IsVariableReference(std::string_view text);

// The grammar and the command list, as `liveqr-host --help` shows them.
std::string ScriptHelp();

}  // namespace liveqr::host
