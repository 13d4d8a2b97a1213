// LiveQR: a QR Code, Micro QR and rectangular Micro QR (rMQR) encoder.
//
//   #include <liveqr/qr.h>
//
//   liveqr::Symbol symbol = liveqr::Encode("Hello, world");
//   for (int y = 0; y < symbol.Height(); ++y)
//     for (int x = 0; x < symbol.Width(); ++x)
//       if (symbol.IsDark(x, y)) ...;
//
// Encode takes the text as bytes: UTF-8 by default (Kanji mode for the
// characters Shift JIS holds, an ECI where the text needs one), or 8-bit
// characters as given with TextEncoding::Bytes. Every automatic choice is
// settled in the symbol's Used() settings, and Used() reports what was
// written: the ECI, the character set of the bytes and the segments. A
// request that cannot be encoded raises liveqr::Error, whose what() is the
// message the liveqr command shows for it and whose Code() is a number that
// stays.
//
// Threads: every function of the library (here and in <liveqr/render.h>) may
// run on any number of threads at once; none keeps state between calls. A
// Symbol is a plain value: any number of threads may read one, and one that
// is being assigned must not be read meanwhile.
//
// This library needs nothing but the C++ standard library (link LiveQR::qr,
// or `pkg-config --libs liveqr-qr`). Pictures of a symbol are in
// <liveqr/render.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// What the shared libraries export; everything else in them stays hidden.
#if defined(__GNUC__)
#define LIVEQR_API __attribute__((visibility("default")))
#else
#define LIVEQR_API
#endif

namespace liveqr {

// Error-correction level: about 7, 15, 25 or 30 percent of the codewords may
// be lost. Micro QR M1 has only L; M2 and M3 have L and M; M4 has L, M and Q;
// rMQR has M and H.
enum class Ecc : std::uint8_t { L, M, Q, H };

// The mode of the data: Automatic picks the most compact (with optimal
// segmentation a mix of modes); a fixed mode must hold every character.
enum class Mode : std::uint8_t { Automatic, Numeric, Alphanumeric, Bytes, Kanji };

// FNC1: None; FirstPosition (GS1 data in the application identifier syntax
// of Gs1Syntax); SecondPosition (the text starts with its application
// indicator, two digits or one letter); GS1 (like FirstPosition).
enum class Fnc1 : std::uint8_t { None, FirstPosition, SecondPosition, GS1 };

// How GS1 text marks its element strings, for FNC1 FirstPosition and GS1:
//   Separators  identifiers and values as encoded, GS (0x1D) after each
//               variable-length value: "0109501101530003" "10ABC" "\x1D" ...
//   Percent     the same with "%" for GS
//   Classic     identifiers in parentheses: "(01)09501101530003(17)250101"
//   Tilde       the same as Separators with "~" for GS
enum class Gs1Syntax : std::uint8_t { Separators, Percent, Classic, Tilde };

// How the text is cut into segments when Mode is Automatic: Optimal gives the
// shortest mix of modes (often one version smaller), Single one mode for all.
enum class Segmentation : std::uint8_t { Single, Optimal };

// How the text's bytes are read: UTF-8 (a text that is not valid UTF-8 is
// read as bytes), or 8-bit characters (ISO-8859-1, or what the ECI names) as
// given.
enum class TextEncoding : std::uint8_t { Bytes, Utf8 };

// What to encode. The defaults make the smallest QR Code symbol of level M
// for UTF-8 text.
struct Options {
  // Micro QR has no level H: with MicroQR, Encode raises InvalidOption for it.
  Ecc Level = Ecc::M;
  // Raise the level as far as the symbol stays the size Level needs: the
  // highest level whose symbol of that version still holds the text (segno's
  // boost_error). Used().Level says which it became. Encode only.
  bool BoostLevel = false;
  bool MicroQR = false;
  // 0: the smallest that holds the text; 1 to 40 for QR Code, 1 to 4 for
  // Micro QR (M1 to M4), 1 to 32 for rMQR (R7x43 to R17x139, RMQRVersion).
  int Version = 0;
  // -1: the mask with the lowest penalty; 0 to 7 for QR Code, 0 to 3 for
  // Micro QR; rMQR has one fixed mask and takes only -1.
  int Mask = -1;
  Mode DataMode = Mode::Automatic;
  // -1: none, or automatic with AutomaticEci; 0 to 999999 writes that ECI
  // header (3, the default interpretation, writes none). With optimal
  // segments, an ECI of an ISO-8859 part (1, 3 to 18) or of Shift JIS (20)
  // writes UTF-8 text in that set. Micro QR carries none: with MicroQR,
  // Encode raises Error for any Eci but -1, as it does for a Fnc1Mode but
  // None and an AppendCount above 1.
  int Eci = -1;
  // With Eci -1 and UTF-8 text beyond ASCII, write only forms that readers
  // ignoring ECI read right too: ISO-8859-1 without ECI where that is
  // smaller, Kanji with ASCII as Shift JIS, everything else UTF-8 under
  // ECI 26. Needs Segmentation::Optimal.
  bool AutomaticEci = true;
  Segmentation Segments = Segmentation::Optimal;
  TextEncoding Encoding = TextEncoding::Utf8;
  Fnc1 Fnc1Mode = Fnc1::None;
  Gs1Syntax Gs1Input = Gs1Syntax::Separators;
  // Structured append: this symbol is AppendIndex (1 to 16) of AppendCount
  // (2 to 16), with AppendParity (0 to 255) the XOR of every byte of the whole
  // message (SequenceParity). AppendCount 1 writes no header.
  int AppendIndex = 0;
  int AppendCount = 1;
  int AppendParity = 0;
  // Rectangular Micro QR instead of QR Code (not with MicroQR): levels M and
  // H, Mask -1, no structured append; Eci and Fnc1Mode as QR Code. With an
  // automatic Version, the smallest by area whose height is RMQRHeight (7,
  // 9, 11, 13, 15 or 17) and width RMQRWidth (27, 43, 59, 77, 99 or 139)
  // where they are not 0.
  bool RMQR = false;
  int RMQRHeight = 0;
  int RMQRWidth = 0;
};

// One segment of a symbol's data: its mode and the value of its count
// indicator (digits, characters, bytes or Kanji characters).
struct Segment {
  Mode DataMode = Mode::Bytes;  // Numeric, Alphanumeric, Bytes or Kanji
  int Length = 0;
};

// The rMQR version of a size (RMQRVersion(7, 43) is 1, RMQRVersion(17, 139)
// 32); 0 for a size rMQR does not have.
LIVEQR_API int RMQRVersion(int height, int width);

// The settings a symbol was built with: the options with every automatic
// choice settled, and what its data stream holds, read back from the bits
// written. DataMode is Automatic when the symbol mixes modes.
struct Settings {
  bool MicroQR = false;
  int Version = 0;  // 1 to 40, 1 to 4 for Micro QR, 1 to 32 for rMQR
  Ecc Level = Ecc::M;
  Mode DataMode = Mode::Automatic;
  int Mask = 0;  // 0 to 7, 0 to 3 for Micro QR; rMQR's one mask is pattern 4
  // The ECI written ahead of the data (26 for UTF-8, 3 to 18 for ISO-8859
  // parts, or the caller's), -1 for none; what a reader's symbology
  // identifier ]Q2 announces.
  int Eci = -1;
  // The character set of the byte segments' bytes: the one the ECI names
  // ("UTF-8", "ISO-8859-7", "Shift_JIS", ...), or without an ECI "UTF-8"
  // for UTF-8 text kept as it is (readers have to guess it) and
  // "ISO-8859-1", the symbol's default, for anything else; empty when the
  // symbol has no byte segment.
  std::string ByteCharset;
  // The segments in the order written, after any ECI, FNC1 and
  // structured-append header.
  std::vector<Segment> Segments;
  bool RMQR = false;
};

// A finished symbol of Width() x Height() modules, without its quiet zone
// (4 modules for QR Code, 2 for Micro QR and rMQR, added by the renderers).
// QR Code and Micro QR are square; rMQR is 7 to 17 modules high and 27 to
// 139 wide. Its functions are exported one by one, not the class, so that
// the standard library's code for vectors of symbols stays inside the
// library.
class Symbol {
 public:
  Symbol() = default;
  // Side: 11 to 17 for Micro QR, 21 to 177 for QR Code (0 for the empty
  // symbol a Symbol() is, which Encode never returns); modules row after
  // row, nonzero for dark.
  LIVEQR_API Symbol(int side, std::vector<std::uint8_t> modules, const Settings& used);
  // The same for a symbol of width x height modules.
  LIVEQR_API Symbol(int width, int height, std::vector<std::uint8_t> modules, const Settings& used);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The side of a square symbol (QR Code, Micro QR); 0 for an rMQR symbol,
  // whose sides differ, and for an empty one.
  int Side() const { return FWidth == FHeight ? FWidth : 0; }
  // Whether module (x, y) is dark, x from 0 (left) to Width() - 1 and y from
  // 0 (top) to Height() - 1; false outside the symbol.
  bool IsDark(int x, int y) const {
    return x >= 0 && y >= 0 && x < FWidth && y < FHeight &&
           FModules[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
                    static_cast<std::size_t>(x)] != 0;
  }
  // One string per row, "1" for a dark module and "0" for a light one.
  LIVEQR_API std::vector<std::string> Rows() const;
  const Settings& Used() const { return FUsed; }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint8_t> FModules;
  Settings FUsed;
};

// Why a request cannot be encoded. The numbers stay from release to release
// (a cause that is no longer raised keeps its number unused); Index,
// Character, Par1, Par2 and Value of Error carry the details named here.
enum class ErrorCode : std::uint8_t {
  CharOutOfSet = 1,         // the fixed mode cannot hold a character; Index (1-based), Character
  OutOfCapacity = 2,        // the text does not fit the fixed version; Index: its data codewords
  NoVersionFits = 3,        // no version of the symbol kind holds the text at the level
  NoGenerator = 4,          // no Reed-Solomon generator for Index codewords (never for valid input)
  Gs1Syntax = 5,            // GS1 text not "(AI)value...": Index, Character where it breaks
  Gs1AiNotInteger = 6,      // an application identifier of other than digits: Index, Value
  Gs1AiUnknown = 7,         // an identifier GS1 does not define: Value
  Gs1ValueLength = 8,       // a value too short or long: Index, Value; Par1 to Par2 its lengths
  Gs1ValueNotInteger = 9,   // a value of digits with another character: Index, Character, Value
  AppendNeedsVersion = 10,  // EncodeSequence without a fixed QR Code version
  TooManySymbols = 11,      // a sequence would need Index symbols, more than 16
  InvalidOption = 12,       // an option out of its range, or one the symbol kind cannot carry
  InvalidContent = 13,      // a content builder refused a field (<liveqr/content.h>)
  EmptyText = 14,           // an empty text: no symbol holds nothing
  NotShiftJis = 15,         // Mode::Kanji, a text not Shift JIS Kanji; Index: the byte (1-based)
  ModeNotInVersion = 16,    // the fixed Micro QR version has no mode for the text
  OutOfMemory = 17,         // the system refused the memory (what() says for what)
  EmptySymbol = 18,         // a picture or text form of a symbol of side 0
  NoStructuredAppend = 19,  // a sequence asked of rMQR, which has no structured append
};

// The one exception the library raises for a request. what() is the
// message the liveqr command prints for the same cause, with the numbers
// and a way out that works, in the command's option names (-l for Level,
// -v for Version, -M for MicroQR, -S for EncodeSequence, --mode for
// DataMode, --eci for Eci; docs/library.md has the whole list):
//   "the text needs 3000 bytes; version 40-M holds 2331; try -S -v 40 (2 symbols)"
// ComponentText() is what the plug-in's component says for it
// ("Max. QR code capacity exceded."), for callers that show those texts;
// empty for the library's own causes (options, content, pictures).
class LIVEQR_API Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message, int index = 0, char character = '\0',
        int par1 = 0, int par2 = 0, std::string value = {}, std::string componentText = {});
  ErrorCode Code() const { return FCode; }
  int Index() const { return FIndex; }
  char Character() const { return FCharacter; }
  int Par1() const { return FPar1; }
  int Par2() const { return FPar2; }
  const std::string& Value() const { return FValue; }  // the offending GS1 or field value
  const std::string& ComponentText() const { return FComponentText; }

 private:
  ErrorCode FCode;
  int FIndex, FPar1, FPar2;
  char FCharacter;
  std::string FValue;
  std::string FComponentText;
};

// Encodes text (any bytes, 1 to 7089 digits for version 40-L) as options
// ask. Raises Error; an empty text raises EmptyText, as the command refuses
// one (no symbol holds nothing).
LIVEQR_API Symbol Encode(const std::string& text, const Options& options = {});
// The same with the default options at the error-correction level.
LIVEQR_API Symbol Encode(const std::string& text, Ecc level);

// Text too long for one symbol as a structured-append sequence: the fewest
// symbols (at most 16) of options.Version (1 to 40, fixed; QR Code only) and
// options.Level that hold it, cut between characters. Raises Error
// (AppendNeedsVersion; NoStructuredAppend with RMQR; TooManySymbols,
// OutOfCapacity, and those of Encode).
LIVEQR_API std::vector<Symbol> EncodeSequence(const std::string& text, const Options& options);

// The parity byte of a structured-append sequence: the XOR of text's bytes.
LIVEQR_API int SequenceParity(const std::string& text);

// The library's version, "2011.2".
LIVEQR_API const char* Version();

}  // namespace liveqr
