// Barcode errors: the exception every barcode error is raised as, the message
// table, and the component's error information, which stores the last error
// with its parameters and raises it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "barcode/error_codes.h"
#include "platform/base/exceptions.h"

namespace liveqr {

class TBarcodeComponent;

// Carries only its message; the paint routines are the only ones that catch it.
class BarcodeException : public Exception {
 public:
  using Exception::Exception;
};

// What the paint does with a caught error. Stored in one byte, values 0 to 7.
enum TBarcodeErrorMode : std::uint8_t {
  emStandardRaise,
  emDrawErrorString,
  emPaintRedCross,
  emPaintRedBrush,
  emSilent,
  emExtendedRaise,
  emHideIfEmpty,
  emHideOnError,
};

// Which values of the error fill a template's placeholders, in order.
enum TErrorArguments : std::uint8_t {
  eaNone,
  eaFeature,   // %s: ErrorChar, or the component's symbology name when empty
  eaIdx,       // %d: Idx
  eaChar,      // %s: ErrorChar
  eaIdxChar,   // %d: Idx, %s: ErrorChar
  eaCharIdx,   // %s: ErrorChar, %d: Idx
  eaPar1Par2,  // %d: Par1, %d: Par2
};

struct TBarcodeErrorInfo {
  TBarcodeErrorCode Code;
  const char* Message;  // template with %d / %s placeholders
  TErrorArguments Arguments;
};

// One row per error code, indexed by the code's ordinal.
extern const std::array<TBarcodeErrorInfo, kBarcodeErrorCodeCount> ErrorMessages;

// The error information of a barcode component: the last error since the last
// Clear, and the one setting Mode that decides what a paint does with it.
class TBarcodeError {
 public:
  // component may be null for a free-standing error information; it is then
  // told about no change.
  explicit TBarcodeError(TBarcodeComponent* component);
  virtual ~TBarcodeError() = default;
  TBarcodeError(const TBarcodeError&) = delete;
  TBarcodeError& operator=(const TBarcodeError&) = delete;

  // Code erOK, Idx -1, Par1 = Par2 = 1, no character, HelpIndex 0.
  virtual void Clear();
  // Copies Mode, the only setting; the last error is not copied.
  void Assign(const TBarcodeError& source);

  TBarcodeErrorMode GetMode() const { return FMode; }
  // Notifies the component even when the value is unchanged.
  void SetMode(TBarcodeErrorMode value);

  TBarcodeComponent* GetBarcodeComponent() const { return FBarcodeComponent; }
  TBarcodeErrorCode GetCode() const { return FCode; }
  std::int32_t GetIdx() const { return FIdx; }
  std::int32_t GetPar1() const { return FPar1; }
  std::int32_t GetPar2() const { return FPar2; }
  const std::string& GetErrorChar() const { return FErrorChar; }
  std::int32_t GetHelpIndex() const { return FHelpIndex; }

  // Store the error and raise it as BarcodeException. SetError keeps Par1 and
  // Par2; SetErrorRecord keeps HelpIndex.
  [[noreturn]] void SetError(TBarcodeErrorCode code, std::int32_t idx, const std::string& errorChar,
                             std::int32_t helpIndex);
  [[noreturn]] void SetErrorRecord(const TErrRecord& record);
  [[noreturn]] void RaiseLastError() const;

  // The template of the stored code filled with the stored values.
  std::string GetErrorMessage() const;

 private:
  TBarcodeComponent* FBarcodeComponent;
  TBarcodeErrorMode FMode = emDrawErrorString;
  TBarcodeErrorCode FCode = erOK;
  std::int32_t FIdx = -1;
  std::int32_t FPar1 = 1;
  std::int32_t FPar2 = 1;
  std::string FErrorChar;
  std::int32_t FHelpIndex = 0;
};

}  // namespace liveqr
