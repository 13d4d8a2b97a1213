// The public encoder: options checked and turned into the encoder's request,
// the matrix into a symbol value, error records into liveqr::Error.
#include <liveqr/qr.h>

#include <new>
#include <utility>

#include "qr/matrix.h"
#include "qr/request_errors.h"
#include "qr/segment.h"
#include "qr/structured_append.h"
#include "qr/symbol.h"
#include "qr/version.h"

namespace liveqr {

namespace {

// The public enumerations are the encoder's, value for value.
static_assert(static_cast<int>(Ecc::L) == QrEccLevelL && static_cast<int>(Ecc::M) == QrEccLevelM &&
              static_cast<int>(Ecc::Q) == QrEccLevelQ && static_cast<int>(Ecc::H) == QrEccLevelH);
// RequestOf and BuildSymbol turn these enumerations into each other by a plain static_cast, so a
// value renumbered on one side has to stop the build here instead of silently choosing another
// mode.
static_assert(static_cast<int>(Mode::Automatic) == QrAutomatic &&
              static_cast<int>(Mode::Numeric) == QrNumeric &&
              static_cast<int>(Mode::Alphanumeric) == QrAlphanumeric &&
              static_cast<int>(Mode::Bytes) == QrBytes && static_cast<int>(Mode::Kanji) == QrKanji);
static_assert(static_cast<int>(Fnc1::None) == fnc1None &&
              static_cast<int>(Fnc1::FirstPosition) == fnc1FirstPosition &&
              static_cast<int>(Fnc1::SecondPosition) == fnc1SecondPosition &&
              static_cast<int>(Fnc1::GS1) == fnc1GS1);
static_assert(static_cast<int>(Gs1Syntax::Separators) == gs1Separators &&
              static_cast<int>(Gs1Syntax::Percent) == gs1Percent &&
              static_cast<int>(Gs1Syntax::Classic) == gs1Classic &&
              static_cast<int>(Gs1Syntax::Tilde) == gs1Tilde);
static_assert(static_cast<int>(Segmentation::Single) == static_cast<int>(TSegmentation::Single) &&
              static_cast<int>(Segmentation::Optimal) == static_cast<int>(TSegmentation::Optimal));
static_assert(static_cast<int>(TextEncoding::Bytes) == static_cast<int>(TTextEncoding::Bytes) &&
              static_cast<int>(TextEncoding::Utf8) == static_cast<int>(TTextEncoding::Utf8));
// ErrorCode is the message table's causes, number for number; the first
// eleven are the encoder's record codes.
constexpr bool ErrorCodesInStep() {
  // A code added to ErrorCode is checked only once it has a pair in this list; Raise casts a cause
  // straight to ErrorCode and depends on the two numberings agreeing.
  const std::pair<ErrorCode, TRequestCause> pairs[] = {
      {ErrorCode::CharOutOfSet, rcCharOutOfSet},
      {ErrorCode::OutOfCapacity, rcOutOfCapacity},
      {ErrorCode::NoVersionFits, rcNoVersionFits},
      {ErrorCode::NoGenerator, rcNoGenerator},
      {ErrorCode::Gs1Syntax, rcGs1Syntax},
      {ErrorCode::Gs1AiNotInteger, rcGs1AiNotInteger},
      {ErrorCode::Gs1AiUnknown, rcGs1AiUnknown},
      {ErrorCode::Gs1ValueLength, rcGs1ValueLength},
      {ErrorCode::Gs1ValueNotInteger, rcGs1ValueNotInteger},
      {ErrorCode::AppendNeedsVersion, rcAppendNeedsVersion},
      {ErrorCode::TooManySymbols, rcTooManySymbols},
      {ErrorCode::InvalidOption, rcInvalidOption},
      {ErrorCode::InvalidContent, rcInvalidContent},
      {ErrorCode::EmptyText, rcEmptyText},
      {ErrorCode::NotShiftJis, rcNotShiftJis},
      {ErrorCode::ModeNotInVersion, rcModeNotInVersion},
      {ErrorCode::OutOfMemory, rcOutOfMemory},
      {ErrorCode::EmptySymbol, rcEmptySymbol},
  };
  for (const auto& [code, cause] : pairs)
    if (static_cast<int>(code) != static_cast<int>(cause)) return false;
  return true;
}
static_assert(ErrorCodesInStep());

[[noreturn]] void RaiseOption(const std::string& what) {
  throw Error(ErrorCode::InvalidOption, what);
}

// rMQR: levels M and H, one mask, no structured append, a size it has.
void CheckRMQROptions(const Options& o) {
  if (o.MicroQR) RaiseOption("give either MicroQR or RMQR, not both");
  // This range test must come before the size table is read further down, where Version - 1 is the
  // index: 1 reads entry 0 and 32 reads entry 31.
  if (o.Version < 0 || o.Version > kMaxRMQRVersion)
    RaiseOption("Version must be 0 (automatic) or 1 to 32 for rMQR");
  if (o.Level == Ecc::L || o.Level == Ecc::Q)
    RaiseOption("rMQR has levels M and H only: give Level M or H");
  if (o.Mask != -1) RaiseOption("rMQR has one fixed mask: give Mask -1");
  if (o.AppendCount > 1) RaiseOption("rMQR cannot carry structured append: give AppendCount 1");
  // Height and width are first tested one by one, with 0 standing for a free choice; whether the
  // two exist together is tested last.
  if (o.RMQRHeight != 0 && !IsRMQRHeight(o.RMQRHeight))
    RaiseOption("RMQRHeight must be 0 (any), 7, 9, 11, 13, 15 or 17");
  if (o.RMQRWidth != 0 && !IsRMQRWidth(o.RMQRWidth))
    RaiseOption("RMQRWidth must be 0 (any), 27, 43, 59, 77, 99 or 139");
  // A given version already fixes the size, so a height or width given beside it may only repeat
  // that size. A dimension left at 0 agrees with any version.
  if (o.Version > 0) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(o.Version - 1)];
    if ((o.RMQRHeight != 0 && o.RMQRHeight != size.Height) ||
        (o.RMQRWidth != 0 && o.RMQRWidth != size.Width))
      RaiseOption("RMQRHeight and RMQRWidth must be 0 or the size of rMQR Version " +
                  std::to_string(o.Version));
  }
  // Two dimensions that each pass alone may still have no symbol in common: 7 and 27 are both
  // listed, but there is no 7 x 27 symbol. RMQRVersionOf answers 0 for such a pair.
  if (o.RMQRHeight != 0 && o.RMQRWidth != 0 && RMQRVersionOf(o.RMQRHeight, o.RMQRWidth) == 0)
    RaiseOption("rMQR has no symbol of RMQRHeight x RMQRWidth");
}

// Runs before any option is converted, so RequestOf can cast and index without testing again. The
// tests that depend on the symbol family come first, then the ones all families share, then the
// features Micro QR lacks.
void CheckOptions(const Options& o) {
  if (o.RMQR) {
    CheckRMQROptions(o);
  } else {
    if (o.RMQRHeight != 0 || o.RMQRWidth != 0) RaiseOption("RMQRHeight and RMQRWidth go with RMQR");
    if (o.Version != 0 && !IsValidVersion(o.MicroQR, o.Version))
      RaiseOption(o.MicroQR ? "Version must be 0 (automatic) or 1 to 4 for Micro QR"
                            : "Version must be 0 (automatic) or 1 to 40");
    // The upper bound of 3 also guards the lookup in RequestOf, which uses a Micro QR mask as an
    // index into kMicroQRMasks.
    if (o.Mask < -1 || o.Mask > (o.MicroQR ? 3 : 7))
      RaiseOption(o.MicroQR ? "Mask must be -1 (automatic) or 0 to 3 for Micro QR"
                            : "Mask must be -1 (automatic) or 0 to 7");
  }
  if (o.Eci < -1 || o.Eci > 999999) RaiseOption("Eci must be -1 or 0 to 999999");
  // An enumeration variable can hold a number that was cast into it, so each is compared with its
  // last named value before RequestOf casts it on to the encoder's type.
  if (static_cast<int>(o.Level) > 3 || static_cast<int>(o.DataMode) > 4 ||
      static_cast<int>(o.Fnc1Mode) > 3 || static_cast<int>(o.Gs1Input) > 3 ||
      static_cast<int>(o.Segments) > 1 || static_cast<int>(o.Encoding) > 1)
    RaiseOption("an enumeration holds a value it does not name");
  if (o.AppendCount < 1 || o.AppendCount > 16) RaiseOption("AppendCount must be 1 to 16");
  // AppendIndex counts from 1 and matters only in a real sequence. With AppendCount 1 it is not
  // looked at, and RequestOf passes 0 in its place.
  if (o.AppendCount > 1 && (o.AppendIndex < 1 || o.AppendIndex > o.AppendCount))
    RaiseOption("AppendIndex must be 1 to AppendCount");
  if (o.AppendParity < 0 || o.AppendParity > 255) RaiseOption("AppendParity must be 0 to 255");
  // Micro QR has no ECI, FNC1 or structured-append header: a request for one
  // is refused, never dropped, as the command refuses it.
  if (o.MicroQR && o.Eci >= 0) RaiseOption("Micro QR cannot carry an ECI: give Eci -1");
  if (o.MicroQR && o.Fnc1Mode != Fnc1::None)
    RaiseOption("Micro QR cannot carry FNC1: give Fnc1Mode None");
  if (o.MicroQR && o.AppendCount > 1)
    RaiseOption("Micro QR cannot carry structured append: give AppendCount 1");
  if (o.MicroQR && o.Level == Ecc::H)
    RaiseOption("Micro QR has no level H: give Level L, M or Q (Q in M4 only)");
}

// Shared by Encode and EncodeSequence, so both refuse the same options with the same messages. The
// text itself is not judged here; CheckText does that on the finished request.
TQRInput RequestOf(const std::string& text, const Options& o) {
  CheckOptions(o);
  TQRSettings settings;
  settings.MicroQR = o.MicroQR;
  settings.RMQR = o.RMQR;
  settings.RMQRHeight = o.RMQRHeight;
  settings.RMQRWidth = o.RMQRWidth;
  settings.Version = o.Version;
  settings.EccLevel = static_cast<TQrEccLevel>(o.Level);
  settings.Mode = static_cast<TQrMode>(o.DataMode);
  // The encoder names Micro QR's four masks by the QR Code patterns they are.
  settings.Mask = o.MicroQR && o.Mask >= 0 ? kMicroQRMasks[o.Mask] : o.Mask;
  settings.ECI = o.Eci;
  settings.FNC1Type = static_cast<TFNC1Type>(o.Fnc1Mode);
  settings.FNC1InputType = static_cast<TFNC1InputType>(o.Gs1Input);
  // Index 0 marks a symbol that stands alone. AppendCount 3 with AppendIndex 2 gives 2, while
  // AppendCount 1 gives 0 whatever AppendIndex holds.
  settings.SegmentIndex = o.AppendCount > 1 ? o.AppendIndex : 0;
  settings.SegmentCount = o.AppendCount;
  settings.Parity = o.AppendParity;
  settings.Segments = {static_cast<TSegmentation>(o.Segments),
                       static_cast<TTextEncoding>(o.Encoding), o.AutomaticEci};
  return MakeQRInput(text, settings);
}

// The cast of the cause relies on ErrorCodesInStep. Callers with no encoder record leave r out,
// and the error then carries the default record's position and parameters.
[[noreturn]] void Raise(const TRequestError& error, const TQRErrorRecord& r = {}) {
  throw Error(static_cast<ErrorCode>(error.Cause), error.Message, r.Idx, r.ErrorChar, r.Par1,
              r.Par2, r.Text, error.ComponentText);
}

// Refuses an empty text and a Kanji-mode text that is not Shift JIS, as the
// command does.
void CheckText(const TQRInput& input) {
  if (const auto refused = CheckRequestText(input)) {
    TQRErrorRecord record;
    // Of the refusals handled here, this is the one given a position: the place FindNonKanji
    // reports in the text. Others keep the record's default index.
    if (refused->Cause == rcNotShiftJis) record.Idx = FindNonKanji(input.Text);
    Raise(*refused, record);
  }
}

// The symbol of input; raises the encoder's QRException.
Symbol BuildSymbol(const TQRInput& input) {
  TMatrix matrix;
  TWrittenData written;
  // What the encoder settled on comes back in used and written. The public settings are filled
  // from these and not from input, where version and mask may still be automatic; Encode needs the
  // real version for its level boost.
  const TQRUsedSettings used = EncodeSymbol(input, matrix, &written);
  std::vector<std::uint8_t> modules(matrix.Cells.size());
  // A finished matrix holds "0" to "9" only, dark when odd; "0" is even, so
  // the low bit tells, a test the compiler makes many cells at a time.
  const char* cells = matrix.Cells.data();
  // The characters' codes are used directly: "1" is 0x31 and gives 1, "0" is 0x30 and gives 0, "7"
  // is 0x37 and gives 1.
  for (std::size_t i = 0; i < modules.size(); ++i)
    modules[i] = static_cast<std::uint8_t>(cells[i] & 1);
  Settings settings;
  settings.MicroQR = used.MicroQR;
  settings.Version = used.Version;
  settings.Level = static_cast<Ecc>(used.EccLevel);
  settings.DataMode = static_cast<Mode>(used.Mode);
  settings.RMQR = used.RMQR;
  // Undoes the mask translation of RequestOf, so a Micro QR caller reads back a number from the
  // same 0 to 3 range the option takes.
  settings.Mask = used.MicroQR ? static_cast<int>(MicroQRMaskCode(used.Mask)) : used.Mask;
  settings.Eci = written.ECI;
  settings.ByteCharset = std::move(written.ByteCharset);
  for (const TWrittenSegment& segment : written.Segments)
    settings.Segments.push_back({static_cast<Mode>(segment.Mode), segment.Length});
  return Symbol(matrix.Width, matrix.Height, std::move(modules), settings);
}

// The same, raising Error in the command's words.
Symbol SymbolOf(const TQRInput& input, const TAdvice& advice) {
  // Both failures leave as liveqr::Error. Encode's boost loop calls BuildSymbol directly instead,
  // because there a QRException is an expected answer and not an error to report.
  try {
    return BuildSymbol(input);
  } catch (const QRException& error) {
    // The record serves twice: DescribeRecord words the message from it, and Raise copies its
    // position and parameters into the error.
    Raise(DescribeRecord(error.Record(), input, advice), error.Record());
  } catch (const std::bad_alloc&) {
    Raise(OutOfMemoryError("a symbol of " + std::to_string(input.Text.size()) + " bytes of text"));
  }
}

}  // namespace

Symbol::Symbol(int side, std::vector<std::uint8_t> modules, const Settings& used)
    : Symbol(side, side, std::move(modules), used) {}

Symbol::Symbol(int width, int height, std::vector<std::uint8_t> modules, const Settings& used)
    : FWidth(width), FHeight(height), FModules(std::move(modules)), FUsed(used) {
  // The body measures FModules because the modules parameter has already been moved from. Negative
  // sides are refused before the casts, which would turn them into huge sizes. Both sides 0 with
  // no modules is accepted as the empty symbol, 0 x 5 is not, and 21 x 21 needs exactly 441
  // modules.
  if (width < 0 || height < 0 || (width == 0) != (height == 0) ||
      FModules.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("liveqr::Symbol: modules must be width x height");
}

std::vector<std::string> Symbol::Rows() const {
  // Rows start all light, so the loop writes just the dark modules. An empty symbol gives an empty
  // list.
  std::vector<std::string> rows(static_cast<std::size_t>(FHeight),
                                std::string(static_cast<std::size_t>(FWidth), '0'));
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x)
      if (IsDark(x, y)) rows[y][x] = '1';
  return rows;
}

int RMQRVersion(int height, int width) {
  // A height and width that no rMQR symbol has give 0, the answer CheckRMQROptions tests for.
  return RMQRVersionOf(height, width);
}

// The first symbol is made at the requested level, and a failure there is raised. The boost
// afterwards can only replace that symbol with one of a higher level, so it never turns a success
// into an encoding error.
Symbol Encode(const std::string& text, const Options& options) {
  TQRInput input = RequestOf(text, options);
  CheckText(input);
  Symbol symbol = SymbolOf(input, TAdvice{});
  if (!options.BoostLevel) return symbol;
  // Each higher level at the version found, while the version holds the
  // text: a level that does not fit leaves every higher one out too.
  input.Version = symbol.Used().Version;
  // The version is fixed before the loop, otherwise an automatic version could grow to make room
  // for the higher level. Starting from M (1), the loop tries Q (2) and then H (3).
  for (int level = static_cast<int>(symbol.Used().Level) + 1; level <= QrEccLevelH; ++level) {
    if (input.RMQR && level == QrEccLevelQ) continue;  // rMQR has M and H
    input.EccLevel = static_cast<TQrEccLevel>(level);
    try {
      // The assignment happens only after BuildSymbol has returned, so when it throws, symbol
      // still holds the last level that fitted.
      symbol = BuildSymbol(input);
    } catch (const QRException&) {
      break;
    }
  }
  return symbol;
}

Symbol Encode(const std::string& text, Ecc level) {
  Options options;
  options.Level = level;
  return Encode(text, options);
}

std::vector<Symbol> EncodeSequence(const std::string& text, const Options& options) {
  TQRInput input = RequestOf(text, options);
  CheckText(input);
  std::vector<std::string> pieces;
  std::string whole;
  try {
    // Both calls need the text and the GS1 input form as the caller gave them, so they come before
    // input is changed below.
    pieces = SplitTextForSymbols(input);
    whole = PrepareGS1Text(input);
  } catch (const QRException& error) {
    Raise(DescribeSplitRecord(error.Record(), input), error.Record());
  }
  input.SegmentCount = static_cast<std::int32_t>(pieces.size());
  // The parity covers the whole prepared text and is the same in each symbol, which is how a
  // reader knows the pieces belong together. It replaces the AppendParity option, and the number
  // of pieces replaces AppendCount.
  input.Parity = StructuredAppendParity(whole);
  // From here on the pieces are read in the separator form, whatever Gs1Input said; setting this
  // earlier would make the split read the caller's text in the wrong form.
  input.FNC1InputType = gs1Separators;
  std::vector<Symbol> symbols;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    input.Text = pieces[i];
    // Three pieces are numbered 1, 2 and 3; a single piece gets 0 and is an ordinary symbol with
    // no sequence position.
    input.SegmentIndex = input.SegmentCount > 1 ? static_cast<std::int32_t>(i) + 1 : 0;
    // A piece that fails raises out of the loop, so the caller receives the full sequence or none
    // of it.
    symbols.push_back(SymbolOf(input, TAdvice{false}));
  }
  return symbols;
}

int SequenceParity(const std::string& text) {
  // The text is taken as given, with no GS1 preparation, whereas EncodeSequence computes its
  // parity over the prepared text.
  return StructuredAppendParity(text);
}

const char* Version() {
  return LIVEQR_VERSION;
}

}  // namespace liveqr
