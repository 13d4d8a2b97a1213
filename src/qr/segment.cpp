#include "qr/segment.h"

#include <array>
#include <cassert>
#include <string_view>

#include "qr/bit_string.h"
#include "qr/version.h"

namespace liveqr {

namespace {

constexpr char kGS = 29;
// The table value of "%", which stands for the separator kGS when FNC1 is active; a literal "%" is
// then written twice to tell them apart.
constexpr std::int32_t kPercentValue = 38;

// ISO/IEC 18004: "0"-"9" = 0-9, "A"-"Z" = 10-35, then space $ % * + - . / :
// = 36-44; -1 for every other character.
constexpr std::array<std::int8_t, 256> MakeAlphanumericValues() {
  std::array<std::int8_t, 256> values{};
  for (auto& v : values) v = -1;
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'Z'; ++c) values[c] = static_cast<std::int8_t>(c - 'A' + 10);
  const char symbols[] = " $%*+-./:";
  for (int i = 0; symbols[i] != '\0'; ++i) {
    // The position in the list decides the value: "%" is at index 2 and gets 38, the number
    // kPercentValue repeats.
    values[static_cast<unsigned char>(symbols[i])] = static_cast<std::int8_t>(36 + i);
  }
  return values;
}

constexpr std::array<std::int8_t, 256> kAlphanumericValues = MakeAlphanumericValues();

// Mode indicators by mode (numeric to Kanji): those of QR Code, whatever the
// version, and those of M1 to M4; "" where the symbol lacks the mode (M1
// numeric has a zero-width indicator).
constexpr std::array<std::string_view, 4> kModeIndicators = {"0001", "0010", "0100", "1000"};
constexpr std::array<std::array<std::string_view, 4>, kMaxMicroQRVersion> kMicroModeIndicators = {{
    {"", "", "", ""},              // M1
    {"0", "1", "", ""},            // M2
    {"00", "01", "10", "11"},      // M3
    {"000", "001", "010", "011"},  // M4
}};

// ISO/IEC 18004, Table 3: character count widths by mode (numeric to Kanji),
// for three ranges of QR Code versions and for M1 to M4.
constexpr std::array<std::array<int, 4>, 3> kCountBits = {{
    {10, 9, 8, 8},     // versions 1 to 9
    {12, 11, 16, 10},  // versions 10 to 26
    {14, 13, 16, 12},  // versions 27 to 40
}};
// A width of 0 marks a mode the version lacks; VersionHasMode relies on it.
constexpr std::array<std::array<int, 4>, kMaxMicroQRVersion> kMicroCountBits = {{
    {3, 0, 0, 0},  // M1
    {4, 3, 0, 0},  // M2
    {5, 4, 4, 3},  // M3
    {6, 5, 5, 4},  // M4
}};

// rMQR: the mode indicators of every version, and the character count
// widths by mode (numeric to Kanji) of versions 1 to 32, from the tables of
// mode indicators and of count indicator widths of ISO/IEC 23941.
constexpr std::array<std::string_view, 4> kRMQRModeIndicators = {"001", "010", "011", "100"};
constexpr std::array<std::array<int, 4>, kMaxRMQRVersion> kRMQRCountBits = {{
    {4, 3, 3, 2}, {5, 5, 4, 3}, {6, 5, 5, 4}, {7, 6, 5, 5}, {7, 6, 6, 5},                // R7
    {5, 5, 4, 3}, {6, 5, 5, 4}, {7, 6, 5, 5}, {7, 6, 6, 5}, {8, 7, 6, 6},                // R9
    {4, 4, 3, 2}, {6, 5, 5, 4}, {7, 6, 5, 5}, {7, 6, 6, 5}, {8, 7, 6, 6}, {8, 7, 7, 6},  // R11
    {5, 5, 4, 3}, {6, 6, 5, 5}, {7, 6, 6, 5}, {7, 7, 6, 6}, {8, 7, 7, 6}, {8, 8, 7, 7},  // R13
    {7, 6, 6, 5}, {7, 7, 6, 5}, {8, 7, 7, 6}, {8, 7, 7, 6}, {9, 8, 7, 7},                // R15
    {7, 6, 6, 5}, {8, 7, 6, 6}, {8, 7, 7, 6}, {8, 8, 7, 6}, {9, 8, 8, 7},                // R17
}};

// The last QR Code version of each row of kCountBits.
constexpr std::array<std::int32_t, 3> kCountBitsRangeEnds = {9, 26, kMaxQRVersion};

// The row of kCountBits for a QR Code version.
std::size_t CountBitsRange(std::int32_t version) {
  // Version 27 lies beyond both 9 and 26 and gets row 2. The last row also takes whatever lies
  // above its end, so the index stays in range.
  std::size_t row = 0;
  while (row + 1 < kCountBitsRangeEnds.size() && version > kCountBitsRangeEnds[row]) ++row;
  return row;
}

// Keeps mode - 1 within the four columns of the tables; QrAutomatic, being 0, would fall before
// the first.
bool IsDataMode(TQrMode mode) {
  return mode >= QrNumeric && mode <= QrKanji;
}

// The 13-bit Kanji value of a Shift JIS pair, or -1 when Kanji mode cannot
// hold it. Trail bytes outside 0x40-0xFC would collide with other values.
std::int32_t KanjiValue(unsigned char lead, unsigned char trail) {
  const std::int32_t c = (lead << 8) | trail;
  if (trail < 0x40 || trail > 0xFC) return -1;
  std::int32_t offset;
  if (c >= 0x8140 && c <= 0x9FFC) {
    offset = c - 0x8140;
  } else if (c >= 0xE040 && c <= 0xEBBF) {
    // The larger subtrahend closes the gap between the two lead byte ranges: 0x9FFC ends the first
    // at 5948, and 0xE040 starts the second at 0x1F00, that is 31 * 192 = 5952.
    offset = c - 0xC140;
  } else {
    return -1;
  }
  // Each lead byte has 0xC0 values, enough because the trail check leaves a low byte of at most
  // 0xBC. The highest pair, 0xEBBF, gives 42 * 192 + 127 = 8191, the largest 13-bit number.
  return (offset >> 8) * 0xC0 + (offset & 0xFF);
}

// The data bits of each mode, written into a string sized beforehand.
class TDataWriter {
 public:
  // FPos takes the old length before the body resizes the string, so writing starts right after
  // the bits already there.
  TDataWriter(std::string& bits, std::size_t length) : FBits(bits), FPos(bits.size()) {
    bits.resize(FPos + length);
  }
  // Catches a length from SegmentDataBits that differs from what the writer put.
  ~TDataWriter() { assert(FPos == FBits.size()); }
  void Put(std::uint32_t value, int width) {
    WriteBits(&FBits[FPos], value, width);
    FPos += static_cast<std::size_t>(width);
  }

 private:
  std::string& FBits;
  std::size_t FPos;
};

// "12345" becomes 123 in 10 bits and 45 in 7. Leading zeros vanish from the value, but the fixed
// group widths and the character count preserve them.
void AppendNumeric(std::string_view text, std::string& bits) {
  TDataWriter out(bits, SegmentDataBits(text, QrNumeric, false));
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, text.size() - i);
    std::uint32_t value = 0;
    for (std::size_t j = 0; j < n; ++j)
      value = value * 10 + static_cast<std::uint32_t>(text[i + j] - '0');
    out.Put(value, n == 3 ? 10 : n == 2 ? 7 : 4);
  }
}

// With FNC1, "A%" gives the values 10, 38, 38: the first two as 10 * 45 + 38 = 488 in 11 bits, the
// last alone in 6. Characters outside the set must not get here, as their -1 would read as no
// pending value.
void AppendAlphanumeric(std::string_view text, bool fnc1, std::string& bits) {
  TDataWriter out(bits, SegmentDataBits(text, QrAlphanumeric, fnc1));
  std::int32_t pending = -1;  // first value of an incomplete pair
  auto put = [&](std::int32_t value) {
    if (pending < 0) {
      pending = value;
    } else {
      out.Put(static_cast<std::uint32_t>(pending * 45 + value), 11);
      pending = -1;
    }
  };
  for (char c : text) {
    if (fnc1 && c == kGS) {
      put(kPercentValue);
    } else if (fnc1 && c == '%') {
      put(kPercentValue);
      put(kPercentValue);
    } else {
      put(kAlphanumericValues[static_cast<unsigned char>(c)]);
    }
  }
  if (pending >= 0) out.Put(static_cast<std::uint32_t>(pending), 6);
}

void AppendBytes(std::string_view text, std::string& bits) {
  TDataWriter out(bits, SegmentDataBits(text, QrBytes, false));
  for (char c : text) out.Put(static_cast<unsigned char>(c), 8);
}

// Expects a text in which FindNonKanji finds nothing. A single last byte would be passed over, in
// step with the n / 2 of SegmentDataBits.
void AppendKanji(std::string_view text, std::string& bits) {
  TDataWriter out(bits, SegmentDataBits(text, QrKanji, false));
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const std::int32_t value =
        KanjiValue(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
    assert(value >= 0);
    out.Put(static_cast<std::uint32_t>(value), 13);
  }
}

}  // namespace

// Micro QR symbols ignore the FNC1 setting, so their "%" is not doubled.
bool FNC1Active(const TQRCode& code) {
  return code.FNC1Type != fnc1None && !code.MicroQR;
}

// The separator is tested first because the table holds -1 for it. Results rise from numeric to
// byte in enumeration order, which FindOutOfMode uses to compare them.
TQrMode ClassifyChar(unsigned char ch, bool fnc1) {
  if (fnc1 && ch == kGS) return QrAlphanumeric;
  const std::int8_t value = kAlphanumericValues[ch];
  if (value < 0) return QrBytes;
  return value < 10 ? QrNumeric : QrAlphanumeric;
}

// Gives the narrowest of numeric, alphanumeric and byte that holds the whole text; an empty text
// counts as numeric. Kanji is never detected here.
TQrMode DetectMode(std::string_view text, bool fnc1) {
  TQrMode mode = QrNumeric;
  for (char c : text) {
    const TQrMode cls = ClassifyChar(static_cast<unsigned char>(c), fnc1);
    if (cls == QrBytes) return QrBytes;
    if (cls == QrAlphanumeric) mode = QrAlphanumeric;
  }
  return mode;
}

// Gives the 1-based position of the first character the mode cannot hold, or 0. Byte mode takes
// any character, and Kanji pairs are tested by FindNonKanji. The mode must be settled: under
// QrAutomatic the first character would already be reported.
std::int32_t FindOutOfMode(std::string_view text, TQrMode mode, bool fnc1) {
  if (mode >= QrBytes) return 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ClassifyChar(static_cast<unsigned char>(text[i]), fnc1) > mode) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

// Gives the 1-based position of the first byte of a bad pair, or 0. An odd last byte counts as
// bad, and testing for it first avoids reading past the end.
std::int32_t FindNonKanji(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (i + 1 == text.size() || KanjiValue(static_cast<unsigned char>(text[i]),
                                           static_cast<unsigned char>(text[i + 1])) < 0) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

// An empty result is ambiguous: it can mean a mode the symbol lacks or the zero-width indicator of
// M1 numeric. VersionHasMode tells these apart.
std::string_view ModeIndicator(TQrMode mode, bool microQR, std::int32_t version) {
  if (!IsDataMode(mode)) return "";
  if (!microQR) return kModeIndicators[mode - 1];
  const TSymbolKind kind{true, version};
  return kind.IsValid() ? kMicroModeIndicators[kind.TableRow()][mode - 1] : "";
}

int CountIndicatorBits(TQrMode mode, bool microQR, std::int32_t version) {
  const TSymbolKind kind{microQR, version};
  if (!IsDataMode(mode) || !kind.IsValid()) return 0;
  return microQR ? kMicroCountBits[kind.TableRow()][mode - 1]
                 : kCountBits[CountBitsRange(version)][mode - 1];
}

// Versions of one group share their count widths, so a segment's length holds for the whole group.
// Group numbers are comparable only within the same symbol family.
std::size_t CountWidthsGroup(bool microQR, std::int32_t version) {
  return microQR ? TSymbolKind{true, version}.TableRow() : CountBitsRange(version);
}

// Version 12 gives 26; each Micro QR version is a range of its own.
std::int32_t CountWidthsLastVersion(bool microQR, std::int32_t version) {
  return microQR ? version : kCountBitsRangeEnds[CountBitsRange(version)];
}

// Asks for the count width, since the empty indicator of M1 numeric would look like a missing
// mode. A Micro QR version outside the valid range rules out no mode.
bool VersionHasMode(TQrMode mode, bool microQR, std::int32_t version) {
  return !microQR || !IsValidVersion(true, version) || CountIndicatorBits(mode, true, version) > 0;
}

std::string_view RMQRModeIndicator(TQrMode mode) {
  return IsDataMode(mode) ? kRMQRModeIndicators[mode - 1] : "";
}

int RMQRCountIndicatorBits(TQrMode mode, std::int32_t version) {
  const TSymbolKind kind = TSymbolKind::RMQRVersion(version);
  if (!IsDataMode(mode) || !kind.IsValid()) return 0;
  return kRMQRCountBits[kind.TableRow()][mode - 1];
}

// Counts what the symbol holds, not the bytes of the text: a Kanji character is two bytes, and
// with FNC1 "A%" counts as 3.
std::int32_t SegmentCharCount(std::string_view text, TQrMode mode, bool fnc1) {
  auto count = static_cast<std::int32_t>(text.size());
  if (mode == QrKanji) return count / 2;
  if (mode == QrAlphanumeric && fnc1) {
    for (char c : text) count += c == '%' ? 1 : 0;  // written as "%%"
  }
  return count;
}

std::size_t SegmentDataBits(std::string_view text, TQrMode mode, bool fnc1) {
  const std::size_t n = text.size();
  switch (mode) {
    case QrNumeric:
      // Groups of three digits take 10 bits, a last two 7 and a last one 4.
      return n / 3 * 10 + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
    case QrAlphanumeric: {
      // Pairs take 11 bits, a last one 6.
      const auto count = static_cast<std::size_t>(SegmentCharCount(text, mode, fnc1));
      return count / 2 * 11 + count % 2 * 6;
    }
    case QrBytes:
      return n * 8;
    case QrKanji:
      return n / 2 * 13;
    case QrAutomatic:
      break;
  }
  return 0;
}

std::int64_t SegmentCharsIn(TQrMode mode, std::int64_t bits) {
  if (bits <= 0) return 0;
  switch (mode) {
    case QrNumeric:
      // Groups of three digits in 10 bits, a last two in 7, a last one in 4.
      return bits / 10 * 3 + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
    case QrAlphanumeric:
      return bits / 11 * 2 + (bits % 11 >= 6 ? 1 : 0);
    case QrKanji:
      return bits / 13;
    default:
      return bits / 8;
  }
}

// Writes the data alone, without indicator or count; QrAutomatic adds nothing.
void AppendSegmentData(std::string_view text, TQrMode mode, bool fnc1, std::string& bits) {
  switch (mode) {
    case QrNumeric:
      AppendNumeric(text, bits);
      break;
    case QrAlphanumeric:
      AppendAlphanumeric(text, fnc1, bits);
      break;
    case QrBytes:
      AppendBytes(text, bits);
      break;
    case QrKanji:
      AppendKanji(text, bits);
      break;
    case QrAutomatic:
      break;
  }
}

}  // namespace liveqr
