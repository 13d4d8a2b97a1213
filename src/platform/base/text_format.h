// Message templates with %d (integer) and %s (text) placeholders, filled in
// order, and %% for a percent sign.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace liveqr {

class FormatArg {
 public:
  FormatArg(int value) : FIsText(false), FNumber(value) {}            // NOLINT: implicit on purpose
  FormatArg(std::int64_t value) : FIsText(false), FNumber(value) {}   // NOLINT
  FormatArg(const std::string& text) : FIsText(true), FText(text) {}  // NOLINT
  FormatArg(const char* text) : FIsText(true), FText(text) {}         // NOLINT

  // %d of a text and %s of a number write the value's natural form.
  std::string AsText() const { return FIsText ? FText : std::to_string(FNumber); }

 private:
  bool FIsText;
  std::int64_t FNumber = 0;
  std::string FText;
};

// Placeholders beyond the given arguments stay as written.
std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args);

}  // namespace liveqr
