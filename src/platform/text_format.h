// Message templates with %d (integer) and %s (text) placeholders, filled in
// order, and %% for a percent sign.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace liveqr {

class FormatArg {
 public:
  FormatArg(int value) : isText_(false), number_(value) {}            // NOLINT: implicit on purpose
  FormatArg(std::int64_t value) : isText_(false), number_(value) {}   // NOLINT
  FormatArg(const std::string& text) : isText_(true), text_(text) {}  // NOLINT
  FormatArg(const char* text) : isText_(true), text_(text) {}         // NOLINT

  // %d of a text and %s of a number write the value's natural form.
  std::string AsText() const { return isText_ ? text_ : std::to_string(number_); }

 private:
  bool isText_;
  std::int64_t number_ = 0;
  std::string text_;
};

// Placeholders beyond the given arguments stay as written.
std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args);

}  // namespace liveqr
