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
// settled in the symbol's Used() settings. A request that cannot be encoded
// raises liveqr::Error, whose what() is the message the LiveQR command and
// plug-in show for it.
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
  // header (3, the default interpretation, writes none). Micro QR carries
  // none: with MicroQR, Encode raises Error for any Eci but -1, as it does for
  // a Fnc1Mode but None and an AppendCount above 1.
  int Eci = -1;
  // With Eci -1 and UTF-8 text beyond ASCII, write the ECI the text needs
  // (26 for UTF-8, or an ISO-8859 part where that is smaller). Needs
  // Segmentation::Optimal.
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

// The rMQR version of a size (RMQRVersion(7, 43) is 1, RMQRVersion(17, 139)
// 32); 0 for a size rMQR does not have.
LIVEQR_API int RMQRVersion(int height, int width);

// The settings a symbol was built with: the options with every automatic
// choice settled. DataMode is Automatic when the symbol mixes modes.
struct Settings {
  bool MicroQR = false;
  int Version = 0;  // 1 to 40, 1 to 4 for Micro QR, 1 to 32 for rMQR
  Ecc Level = Ecc::M;
  Mode DataMode = Mode::Automatic;
  int Mask = 0;  // 0 to 7, 0 to 3 for Micro QR; rMQR's one mask is pattern 4
  bool RMQR = false;
};

// A finished symbol of Width() x Height() modules, without its quiet zone
// (4 modules for QR Code, 2 for Micro QR and rMQR, added by the renderers).
// QR Code and Micro QR are square; rMQR is 7 to 17 modules high and 27 to
// 139 wide.
class LIVEQR_API Symbol {
 public:
  Symbol() = default;
  // Side: 11 to 17 for Micro QR, 21 to 177 for QR Code (0 for an empty
  // symbol); modules row after row, nonzero for dark.
  Symbol(int side, std::vector<std::uint8_t> modules, const Settings& used);
  // The same for a symbol of width x height modules.
  Symbol(int width, int height, std::vector<std::uint8_t> modules, const Settings& used);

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
  std::vector<std::string> Rows() const;
  const Settings& Used() const { return FUsed; }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint8_t> FModules;
  Settings FUsed;
};

// Why a request cannot be encoded.
enum class ErrorCode : std::uint8_t {
  CharOutOfSet,     // Index: 1-based position, Character: the character
  OutOfCapacity,    // a fixed version too small; Index: its data codewords
  NoVersionFits,    // no version of the symbol kind holds the text
  NoGenerator,      // Index: error-correction codewords without a generator
  Gs1Syntax,        // Index, Character: where the GS1 syntax breaks
  Gs1AiNotInteger,  // Index, Character: the "(" of the identifier
  Gs1AiUnknown,     // Index: the "(" after the identifier
  Gs1ValueLength,   // Index: the value; Par1, Par2: its length limits
  Gs1ValueNotInteger,
  AppendNeedsVersion,  // splitting asked of an automatic or Micro QR version
  TooManySymbols,      // a split needs more than 16 symbols; Index: how many
  InvalidOption,       // an option out of its range; what() names it
  InvalidContent,      // a content builder refused a field (<liveqr/content.h>)
  NoStructuredAppend,  // a sequence asked of rMQR, which has no structured append
};

// The one exception the library raises for a request; what() is the message
// ("Max. QR code capacity exceded.", "Unvailable char for this barcode
// symbology (3.char - a)", ...).
class LIVEQR_API Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message, int index = 0, char character = '\0',
        int par1 = 0, int par2 = 0, std::string value = {});
  ErrorCode Code() const { return FCode; }
  int Index() const { return FIndex; }
  char Character() const { return FCharacter; }
  int Par1() const { return FPar1; }
  int Par2() const { return FPar2; }
  const std::string& Value() const { return FValue; }  // the offending GS1 or field value

 private:
  ErrorCode FCode;
  int FIndex, FPar1, FPar2;
  char FCharacter;
  std::string FValue;
};

// Encodes text (any bytes, up to 7089 digits for version 40-L) as options
// ask. Raises Error; an empty text gives an empty symbol of side 0.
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
