// The plug-in's side of the public-API tests, apart from the public headers:
// the barcode component encodes a request as the plug-in's controls ask it.
#pragma once

#include <string>

namespace liveqr::test {

struct TPluginRequest {
  std::string Text;
  bool MicroQR = false;
  int Version = 0, Level = 1, Mode = 0, Mask = -1, Eci = -1;
  int Fnc1 = 0, Gs1Input = 0;
  int AppendIndex = 0, AppendCount = 1, Parity = 0;
};

// The component's matrix as rows of 0 and 1, each ended by "\n"; or, when
// the component refuses, "error: " and its message.
std::string PluginRows(const TPluginRequest& request);

}  // namespace liveqr::test
