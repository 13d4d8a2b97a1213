// Why a request cannot be encoded, in the words of the liveqr command and the
// public library: the one table of their messages. Each cause has a number
// that stays (liveqr::ErrorCode has the same values), a message that names
// the numbers and a way out that works, and the component's own text, which
// the plug-in shows and which stays exactly as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qr/qr_errors.h"
#include "qr/qr_input.h"

namespace liveqr {

// The causes, numbered for good: 1 to 11 are the encoder's record codes.
enum TRequestCause : std::uint8_t {
  rcCharOutOfSet = 1,         // a character the mode asked for cannot hold
  rcOutOfCapacity = 2,        // the text does not fit the fixed version
  rcNoVersionFits = 3,        // no version of the symbol kind holds the text
  rcNoGenerator = 4,          // no Reed-Solomon generator (never for a valid symbol)
  rcGs1Syntax = 5,            // GS1 text that is not "(AI)value..."
  rcGs1AiNotInteger = 6,      // an application identifier that is not digits
  rcGs1AiUnknown = 7,         // an application identifier GS1 does not define
  rcGs1ValueLength = 8,       // a GS1 value too short or too long
  rcGs1ValueNotInteger = 9,   // a GS1 value of digits that holds something else
  rcAppendNeedsVersion = 10,  // splitting asked of an automatic or Micro QR version
  rcTooManySymbols = 11,      // a split needs more than 16 symbols
  rcInvalidOption = 12,       // an option out of its range, or one the symbol cannot carry
  rcInvalidContent = 13,      // a content builder refused a field
  rcEmptyText = 14,           // nothing to encode
  rcNotShiftJis = 15,         // Kanji mode asked for a text that is not Shift JIS Kanji
  rcModeNotInVersion = 16,    // the fixed Micro QR version has no such mode
  rcOutOfMemory = 17,         // the system refused the memory a request needs
  rcEmptySymbol = 18,         // a picture asked of a symbol of side 0
  rcNoStructuredAppend = 19,  // a sequence asked of rMQR, which has no structured append
};

static_assert(static_cast<int>(rcCharOutOfSet) == qeCharOutOfSet &&
              static_cast<int>(rcGs1ValueNotInteger) == qeGS1_ValueMustBeInteger &&
              static_cast<int>(rcTooManySymbols) == qeTooManySymbols);

struct TRequestError {
  TRequestCause Cause = rcNoVersionFits;
  // "the text needs 3000 bytes; version 40-M holds 2331; try -S -v 40 (2 symbols)"
  std::string Message;
  // What the plug-in's component says for it ("Max. QR code capacity exceded.").
  std::string ComponentText;
};

// What the front end offers as ways out besides its settings.
struct TAdvice {
  // -S (the library's EncodeSequence) may split the text: not for a batch
  // line, nor for a text that is being split already.
  bool OfferSplit = true;
};

// The error of an encoder record for input, the request as encoded.
TRequestError DescribeRecord(const TQRErrorRecord& record, const TQRInput& input,
                             const TAdvice& advice);

// The error of a split (SplitTextForSymbols) of input.
TRequestError DescribeSplitRecord(const TQRErrorRecord& record, const TQRInput& input);

// What stops input before the encoder sees it: an empty text, or a Kanji-mode
// text that is not Shift JIS Kanji; nothing for any other.
std::optional<TRequestError> CheckRequestText(const TQRInput& input);

// Out of memory while encoding or drawing: "the request needs more memory
// than the system gives (a picture of 2021 x 2021 pixels)"; what names the
// request ("a symbol of version 40"), or nothing.
TRequestError OutOfMemoryError(const std::string& what);

// bytes with every byte outside printable ASCII written \xNN, for messages.
std::string PrintableBytes(const std::string& bytes);

}  // namespace liveqr
