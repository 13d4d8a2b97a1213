// The encoder's front door: a request in, a finished symbol out. Everything
// else in this folder is a stage of the road between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qr/matrix.h"
#include "qr/message.h"
#include "qr/qr_code.h"
#include "qr/qr_input.h"
#include "qr/qr_types.h"
#include "qr/written_data.h"

namespace liveqr {

// The settings a symbol was built with: the request with every automatic
// choice settled.
struct TQRUsedSettings {
  bool MicroQR = false;
  std::int32_t Version = 0;
  TQrEccLevel EccLevel = QrEccLevelM;
  TQrMode Mode = QrAutomatic;
  std::int32_t Mask = 0;
  bool RMQR = false;  // Version is then an rMQR version, 1 to 32
};

// The road from the text to the symbol, one step per file:
//   PrepareGS1Text     GS1 conversion (gs1.cpp)
//   EncodeData         the data bit string:
//     PlanMessage        headers, mode, compacted data (message.cpp, segment.cpp)
//     ChooseVersion      the smallest version that holds it (version_select.cpp)
//     AppendMessage      the message for that version (message.cpp)
//     CompleteDataBits   terminator and padding (padding.cpp)
//     InterleaveBlocks   error correction and interleaving (interleave.cpp)
//     AppendRemainderBits  the zero bits after the last codeword (interleave.cpp)
//   BuildMatrix        the symbol (build_matrix.cpp)
// With optimal segmentation and an automatic mode, ChooseMixedMessage
// (mixed_data.cpp) plans, chooses the version and lays out the message in one.

// The text of the request converted by its GS1 settings; raises QRException
// with the GS1 error records.
std::string PrepareGS1Text(const TQRInput& input);

// Settles Version and Mode of the encoder object and builds its BitString:
// interleaved data and error-correction codewords, then the remainder bits.
// Returns true or raises QRException: qeNoVersionFits when no version holds
// the text, qeOutOfMaxCapacity for a fixed version that does not, and the
// errors of the message. With dataBits, also the data codewords' bits there,
// before interleaving.
bool EncodeData(TQRCode& code, const std::string& text, std::string* dataBits = nullptr);

// Builds the symbol of input in matrix (resized to it) and returns the
// settings used; with written, what its data stream holds there too. Every
// failure raises QRException before the matrix is touched.
TQRUsedSettings EncodeSymbol(const TQRInput& input, TMatrix& matrix,
                             TWrittenData* written = nullptr);

// The shortest message of the request's text (converted by its GS1
// settings) for a version of the request's kind, also one longer than that
// version holds, as the request's segment options and mode encode it; and
// the data bits the version holds at the request's level. What a capacity
// error names. Raises QRException with the errors of the message.
struct TMessageMeasure {
  TMessageSize Message;
  std::size_t CapacityBits = 0;
};
TMessageMeasure MeasureMessage(const TQRInput& input, std::int32_t version);

// The request's text (converted by its GS1 settings) cut into the fewest
// pieces that each fill one symbol of the request's fixed QR Code version
// and level as one of a structured-append sequence (at most 16), each cut
// into its own segments by the request's segment options; the cuts fall
// between characters. Encode piece i as symbol i + 1 of the count with
// Parity = StructuredAppendParity of the whole converted text, and with
// FNC1InputType gs1Separators, since the pieces are converted already.
// Raises QRException: qeAppendNeedsVersion for an automatic or Micro QR
// version, qeOutOfMaxCapacity when one character does not fit,
// qeTooManySymbols (Idx: how many) beyond 16, and the GS1 errors.
std::vector<std::string> SplitTextForSymbols(const TQRInput& input);

}  // namespace liveqr
