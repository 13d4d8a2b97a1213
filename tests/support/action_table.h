// The thirteen entries the plug-in registers with the host, in the order it
// sends them, as a host records them. Shared by the in-process registration
// test and the Windows build's DLL test, so both hold the plug-in to one table.
#pragma once

#include <cstdint>
#include <vector>

namespace liveqr::test {

struct TExpectedAction {
  std::int32_t Id;
  const char* Name;
  const char* Hint;
  std::vector<std::uint8_t> TypeCodes;
  std::int32_t ParamCount;
};

inline const std::vector<TExpectedAction>& ExpectedActionTable() {
  static const std::vector<TExpectedAction> table = {
      {0, "Basic ", "Basic Functions", {0}, 0},
      {1,
       "LiveQRCreate",
       "Attach a plugin to an existing host Rectangle object. Parameters: Rectangle, Variable to "
       "receive onchange event",
       {1, 6},
       2},
      {0, "QR Code  ", "QR Code Functions", {0}, 0},
      {3, "LiveQRValue", "Set QR Code value: Rectangle, value ", {1, 1}, 2},
      {0, "QR Code Export ", "QR Code Functions", {0}, 0},
      {5, "LiveQRCopyToClipboard", "Set QR Code Copy to clipboard: Rectangle ", {1}, 1},
      {6, "LiveQRCopyToClipboardEMF", "Set QR Code Copy to clipboard EMF: Rectangle ", {1}, 1},
      {7,
       "LiveQRSaveBMP",
       "Save QR Code to BMP: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {8,
       "LiveQRSaveJPG",
       "Save QR Code to JPG: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {9,
       "LiveQRSaveEMF",
       "Save QR Code to EMF: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {10,
       "LiveQRSaveWMF",
       "Save QR Code to WMF: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {0, "QR Code Configuration ", "QR Code Configuration", {0}, 0},
      {4, "LiveQRBGColor", "Set QR Code BG Color: Rectangle, COLOR RRRBBBGGG ", {1, 1}, 2},
  };
  return table;
}

}  // namespace liveqr::test
