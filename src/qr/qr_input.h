// What the encoder is asked for: the text and every setting that shapes its
// symbol, as a plain value.
#pragma once

#include <cstdint>
#include <string>

#include "qr/qr_types.h"

namespace liveqr {

// How the encoder reads the text and cuts it into segments: options of the
// standalone encoder. The defaults are the component's way.
struct TSegmentOptions {
  // Optimal cuts the text into the shortest mix of numeric, alphanumeric,
  // byte and Kanji segments when Mode is automatic; Single writes one mode
  // for the whole text.
  TSegmentation Segmentation = TSegmentation::Single;
  // How the optimal road reads the text: UTF-8 brings Kanji mode for the
  // characters Shift JIS holds.
  TTextEncoding Encoding = TTextEncoding::Bytes;
  // With ECI -1 the optimal road writes the ECI a UTF-8 text beyond ASCII
  // needs (26 for UTF-8, or an ISO-8859 one where that saves a version);
  // false keeps the symbol without ECI.
  bool AutomaticECI = false;

  bool operator==(const TSegmentOptions& o) const {
    return Segmentation == o.Segmentation && Encoding == o.Encoding &&
           AutomaticECI == o.AutomaticECI;
  }
  bool operator!=(const TSegmentOptions& o) const { return !(*this == o); }
};

// The options the command's automatic mode and the library use: optimal
// segments of UTF-8 text with automatic ECI.
inline constexpr TSegmentOptions kOptimalUtf8{TSegmentation::Optimal, TTextEncoding::Utf8, true};

// A symbol's settings, without its text: what the component's settings, the
// library's options and the command's options each come down to. Masks are
// numbered as the encoder numbers them (Micro QR's four are 1, 4, 6 and 7).
struct TQRSettings {
  bool MicroQR = false;
  // Rectangular Micro QR (rMQR, versions 1 to 32 = R7x43 to R17x139, levels
  // M and H only); wins over MicroQR.
  bool RMQR = false;
  // 0 (or below) = the smallest that holds the text; for rMQR the smallest
  // by area, among the versions of RMQRHeight and RMQRWidth where they are
  // given.
  std::int32_t Version = 0;
  std::int32_t RMQRHeight = 0;  // 0 = any, else 7, 9, 11, 13, 15 or 17
  std::int32_t RMQRWidth = 0;   // 0 = any, else 27, 43, 59, 77, 99 or 139
  TQrEccLevel EccLevel = QrEccLevelM;
  TQrMode Mode = QrAutomatic;
  // -1 = automatic; a mask the symbol kind lacks is chosen automatically too.
  std::int32_t Mask = 0;
  // 0 to 999999; -1 and 3 (the default interpretation) write no ECI header.
  std::int32_t ECI = -1;
  // With fnc1SecondPosition the text starts with its application indicator:
  // two digits, or one letter.
  TFNC1Type FNC1Type = fnc1None;
  TFNC1InputType FNC1InputType = gs1Separators;
  // Structured append: symbol SegmentIndex (1-based) of SegmentCount, with
  // the parity data of the whole message; a count of 1 writes no header.
  std::int32_t SegmentIndex = 0;
  std::int32_t SegmentCount = 1;
  std::int32_t Parity = 0;
  // Encoding as asked for: MakeQRInput reads a text that is not UTF-8 as bytes.
  TSegmentOptions Segments;
};

// What the encoder is asked for: the settings and the text.
struct TQRInput : TQRSettings {
  std::string Text;  // the bytes to encode, before GS1 conversion
};

// The encoder's request for text with the settings: the one place where a
// front end's settings become a request. A text that is not valid UTF-8 is
// read as bytes, whatever encoding the settings ask for.
TQRInput MakeQRInput(const std::string& text, const TQRSettings& settings);

}  // namespace liveqr
