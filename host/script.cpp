/*
 * Turns script text into a list of checked commands and prints the language's help. ParseScript
 * cuts the text into lines, TokenizeLine splits a line into tokens, and the row found in
 * ScriptCommands() decides which number, kinds and forms of arguments pass. Mistakes are thrown as
 * ScriptError with file and line, so a caller gets either the whole checked script or nothing.
 * ScriptHelp formats the same rows, which keeps the help and the parser on one list of commands.
 */
#include "host/script.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace liveqr::host {
namespace {

// The words finish the sentence "argument N must be ..." in ParseScript's error.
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

// Returns -1 for a character that is no hex digit; the \x escape tests for that sign before using
// the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '\r' counts as blank so that lines ending in CR LF parse like the others; '\n' is absent because
// ParseScript has already split on it.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(file),
      line_(line),
      message_(message) {}

// The quoted flag matters as much as the text: "12" in quotes is no number and "[A]" in quotes is
// no variable reference.
bool FitsArg(Arg kind, const Token& token) {
  switch (kind) {
    case Arg::Name:
      // Quoted or not, a name passes; what this refuses is the empty quoted text.
      return !token.text.empty();
    case Arg::Number: {
      std::int32_t value = 0;
      return !token.quoted && ParseScriptNumber(token.text, value);
    }
    case Arg::Variable:
      return !token.quoted && IsVariableReference(token.text);
    case Arg::Value:
      return token.quoted || IsVariableReference(token.text);
    case Arg::Text:
      return token.quoted;
    case Arg::Slot:
      // Quoted "null" is a text of four letters, the bare word null is a null slot; the flag stays
      // in the token so that the handler can tell them apart.
      return token.quoted || token.text == "null";
    case Arg::Mode:
      return !token.quoted && (token.text == "on" || token.text == "off" || token.text == "silent");
  }
  return false;
}

// std::from_chars takes a minus but no plus, hence the plus is removed first. It may stop early,
// so "12x" fails on ptr != end although value already holds 12; 2147483648 fails with a range
// error.
bool ParseScriptNumber(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && ptr == end;
}

bool IsVariableReference(std::string_view text) {
  return text.size() > 2 && text.front() == '[' && text.back() == ']';
}

std::vector<Token> TokenizeLine(std::string_view line, const std::string& file, int lineNumber) {
  auto fail = [&](const std::string& message) { throw ScriptError(file, lineNumber, message); };
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // '#' is tested only where a token would start, so a#b stays one word.
    if (i == line.size() || line[i] == '#') break;
    Token token;
    if (line[i] != '"') {
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) {
        if (line[i] == '"')
          fail("a quote inside the word " + std::string(line.substr(start, i - start + 1)));
        ++i;
      }
      token.text = std::string(line.substr(start, i - start));
      tokens.push_back(std::move(token));
      continue;
    }
    token.quoted = true;
    ++i;
    while (true) {
      if (i == line.size()) fail("unterminated quoted text");
      const char c = line[i++];
      if (c == '"') break;
      if (c != '\\') {
        token.text += c;
        continue;
      }
      // A backslash as the last character has nothing to escape, and reading on would pass the end
      // of the line.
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
          // Both positions are checked against the end before they are read, and i moves on only
          // after both digits are known good. \x41 gives 4 * 16 + 1 = 65, the letter A.
          const int high = i < line.size() ? HexDigit(line[i]) : -1;
          const int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
          if (high < 0 || low < 0) fail("\\x needs two hex digits");
          token.text += static_cast<char>(high * 16 + low);
          i += 2;
          break;
        }
        default:
          fail(std::string("unknown escape \\") + e);
      }
    }
    // Without this, "a""b" would silently become two arguments.
    if (i < line.size() && !IsBlank(line[i])) fail("a blank must follow the closing quote");
    tokens.push_back(std::move(token));
  }
  return tokens;
}

Script ParseScript(std::string_view text, const std::string& file) {
  Script script;
  script.file = file;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    // Steps over the line feed. For a last line without one, pos becomes size + 1, which ends the
    // loop too.
    pos = end + 1;
    ++lineNumber;

    std::vector<Token> tokens = TokenizeLine(line, file, lineNumber);
    if (tokens.empty()) continue;
    auto fail = [&](const std::string& message) { throw ScriptError(file, lineNumber, message); };
    const Token& head = tokens.front();
    // Points into the static table of ScriptCommands(), so the row kept in the command stays valid
    // after parsing.
    const CommandRow* form = nullptr;
    for (const CommandRow& candidate : ScriptCommands()) {
      if (!head.quoted && head.text == candidate.name) form = &candidate;
    }
    if (form == nullptr) fail("unknown command " + head.text + " (liveqr-host --help lists them)");

    Command command;
    command.line = lineNumber;
    command.row = form;
    command.name = head.text;
    command.args.assign(tokens.begin() + 1, tokens.end());
    // For action (NAME TEXT..., repeating) fixed is 2 and least is 1; for print (VALUE...) both
    // are 1. args.back() is read just for repeating rows, which therefore need at least one kind.
    const std::size_t fixed = form->args.size();
    // A repeated Text or Slot may also be absent: actions without parameters.
    const std::size_t least = form->repeat && form->args.back() != Arg::Value ? fixed - 1 : fixed;
    if (command.args.size() < least || (!form->repeat && command.args.size() > fixed)) {
      fail(std::string("usage: ") + form->usage);
    }
    for (std::size_t i = 0; i < command.args.size(); ++i) {
      // Arguments beyond the listed kinds are checked as the last one. With no kinds listed the
      // count check has left no arguments, so fixed - 1 is not reached at zero.
      const Arg kind = form->args[std::min(i, fixed - 1)];
      if (!FitsArg(kind, command.args[i])) {
        fail(command.name + ": argument " + std::to_string(i + 1) + " must be " + ArgName(kind) +
             " (usage: " + form->usage + ")");
      }
    }
    // Runs after the kind checks, so accepts can rely on each argument having its kind.
    if (form->accepts != nullptr && !form->accepts(command.args)) {
      fail(std::string("usage: ") + form->usage);
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

std::string ScriptHelp() {
  std::string help =
      "A script has one command per line. Arguments are words (names, numbers,\n"
      "[Variable] references, keywords) or \"quoted texts\" with the escapes\n"
      "\\\" \\\\ \\n \\r \\t \\xHH; '#' where a word could start begins a comment.\n"
      "NAME is a word or a quoted text, N, W, H are decimal numbers, VALUE is a\n"
      "[VAR] or a quoted TEXT, SLOT is a quoted text or null. Object names ignore\n"
      "the case of the letters a to z; variable names are compared exactly.\n\nCommands:\n";
  constexpr std::size_t kColumn = 36, kWidth = 100;
  for (const CommandRow& form : ScriptCommands()) {
    std::string line = "  " + std::string(form.usage);
    // Leaves at least one blank after the usage: 2 + 40 characters become 43, and the description
    // starts there instead of at column 36.
    line.resize(std::max(line.size() + 1, kColumn), ' ');
    // Word-wrapped description, continuation lines under the first.
    std::string_view words = form.help;
    while (!words.empty()) {
      const std::size_t room = kWidth - std::min(line.size(), kWidth - 20);  // >= 20
      // Cuts at the last blank at or before index room, so a piece has at most room characters; a
      // continuation line has 100 - 36 = 64.
      std::size_t cut = words.size() <= room ? words.size() : words.rfind(' ', room);
      // A word longer than the room is cut hard; a cut of 0 would take nothing and loop forever.
      if (cut == std::string_view::npos || cut == 0) cut = std::min(words.size(), room);
      line += words.substr(0, cut);
      words.remove_prefix(cut);
      while (!words.empty() && words.front() == ' ') words.remove_prefix(1);
      help += line + "\n";
      line.assign(kColumn, ' ');
    }
  }
  return help;
}

}  // namespace liveqr::host
