// rMQR symbols for the tests: a request, the module rows the encoder makes of
// it, and a name for messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qr/matrix.h"
#include "qr/symbol.h"
#include "qr/version.h"
#include "symbol_test_util.h"

namespace liveqr {
namespace testing_util {

// An rMQR request: version 1 to 32, or 0 for the automatic choice.
inline TQRInput RMQRInput(const std::string& text, std::int32_t version, TQrEccLevel level,
                          TQrMode mode = QrAutomatic) {
  TQRInput input;
  input.Text = text;
  input.RMQR = true;
  input.Version = version;
  input.EccLevel = level;
  input.Mode = mode;
  return input;
}

// The symbol as rows of "1" dark and "0" light, top row first; used, when
// given, receives the settings it was built with.
inline std::vector<std::string> RMQRRows(const TQRInput& input, TQRUsedSettings* used = nullptr) {
  TMatrix matrix;
  const TQRUsedSettings settings = EncodeSymbol(input, matrix);
  if (used != nullptr) *used = settings;
  return DarkRows(matrix);
}

// "R13x77" for version 20.
inline std::string RMQRName(std::int32_t version) {
  const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(version - 1)];
  return "R" + std::to_string(size.Height) + "x" + std::to_string(size.Width);
}

// Where two symbols' rows differ first; "" when they are equal.
inline std::string FirstRowDifference(const std::vector<std::string>& ours,
                                      const std::vector<std::string>& theirs) {
  if (ours.size() != theirs.size())
    return std::to_string(ours.size()) + " rows against " + std::to_string(theirs.size());
  for (std::size_t y = 0; y < ours.size(); ++y) {
    if (ours[y].size() != theirs[y].size())
      return "row " + std::to_string(y) + " is " + std::to_string(ours[y].size()) +
             " modules against " + std::to_string(theirs[y].size());
    for (std::size_t x = 0; x < ours[y].size(); ++x)
      if (ours[y][x] != theirs[y][x])
        return "first differing module (" + std::to_string(x) + ", " + std::to_string(y) +
               "): ours " + (ours[y][x] == '1' ? "dark" : "light");
  }
  return "";
}

}  // namespace testing_util
}  // namespace liveqr
