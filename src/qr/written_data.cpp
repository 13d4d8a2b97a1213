#include "qr/written_data.h"

#include "qr/segment.h"
#include "qr/utf8.h"

namespace liveqr {

namespace {

class TBitReader {
 public:
  explicit TBitReader(std::string_view bits) : FBits(bits) {}
  std::size_t Left() const { return FBits.size() - FPos; }
  // The next n bits as a number; the bits past the end read as 0.
  std::uint32_t Read(std::size_t n) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < n; ++i, ++FPos)
      value = value << 1 | (FPos < FBits.size() && FBits[FPos] == '1' ? 1u : 0u);
    return value;
  }
  bool ZerosAhead(std::size_t n) const {
    for (std::size_t i = FPos; i < FPos + n && i < FBits.size(); ++i)
      if (FBits[i] != '0') return false;
    return true;
  }
  void Skip(std::size_t n) { FPos += n; }

 private:
  std::string_view FBits;
  std::size_t FPos = 0;
};

// The data bits of n characters of a mode.
std::size_t DataBits(TQrMode mode, std::size_t n) {
  switch (mode) {
    case QrNumeric:
      return n / 3 * 10 + (n % 3 == 0 ? 0 : n % 3 == 1 ? 4 : 7);
    case QrAlphanumeric:
      return n / 2 * 11 + n % 2 * 6;
    case QrKanji:
      return n * 13;
    default:
      return n * 8;
  }
}

// Micro QR mode indicators are 0 to 3 bits long (M1 to M4), numbering
// numeric, alphanumeric, byte and Kanji 0 to 3.
TQrMode MicroQRMode(std::uint32_t indicator) {
  return static_cast<TQrMode>(indicator + 1);
}

}  // namespace

std::string ECICharset(std::int32_t eci) {
  static const char* const kNames[] = {
      "CP437",       "ISO-8859-1",   "CP437",        "ISO-8859-1",   "ISO-8859-2",
      "ISO-8859-3",  "ISO-8859-4",   "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",
      "ISO-8859-8",  "ISO-8859-9",   "ISO-8859-10",  "ISO-8859-11",  "",
      "ISO-8859-13", "ISO-8859-14",  "ISO-8859-15",  "ISO-8859-16",  "",
      "Shift_JIS",   "windows-1250", "windows-1251", "windows-1252", "windows-1256",
      "UTF-16BE",    "UTF-8",        "US-ASCII",     "Big5",         "GB18030",
      "EUC-KR"};
  if (eci >= 0 && eci < static_cast<std::int32_t>(sizeof kNames / sizeof kNames[0]) &&
      kNames[eci][0] != '\0')
    return kNames[eci];
  return "ECI " + std::to_string(eci);
}

TWrittenData ReadWrittenData(std::string_view bits, bool microQR, std::int32_t version,
                             const TQRInput& input) {
  TWrittenData data;
  TBitReader reader(bits);
  const std::size_t indicatorBits = microQR ? static_cast<std::size_t>(version - 1) : 4;
  // Micro QR's terminator is as long as a numeric segment's indicator and
  // count, which a count of 0 never has.
  const std::size_t terminatorBits = microQR ? 2 * static_cast<std::size_t>(version) + 1 : 4;
  std::vector<std::string> byteSegments;
  bool hasBytes = false;
  while (reader.Left() > 0 && !reader.ZerosAhead(terminatorBits)) {
    if (!microQR && reader.Left() < 4) break;
    const std::uint32_t indicator = reader.Read(indicatorBits);
    TQrMode mode = QrAutomatic;
    if (microQR) {
      mode = MicroQRMode(indicator);
    } else {
      switch (indicator) {
        case 0x1:
          mode = QrNumeric;
          break;
        case 0x2:
          mode = QrAlphanumeric;
          break;
        case 0x4:
          mode = QrBytes;
          break;
        case 0x8:
          mode = QrKanji;
          break;
        case 0x7: {  // ECI: 8, 16 or 24 bits by the leading ones
          std::uint32_t value = reader.Read(8);
          if ((value & 0x80) == 0) {
          } else if ((value & 0xC0) == 0x80) {
            value = (value & 0x3F) << 8 | reader.Read(8);
          } else {
            value = (value & 0x1F) << 16 | reader.Read(16);
          }
          if (data.ECI < 0) data.ECI = static_cast<std::int32_t>(value);
          continue;
        }
        case 0x3:
          reader.Skip(16);
          continue;  // structured append
        case 0x5:
          continue;  // FNC1 in the first position
        case 0x9:
          reader.Skip(8);
          continue;  // FNC1 in the second position
        default:
          return data;  // nothing the encoder writes
      }
    }
    const int countBits = CountIndicatorBits(mode, microQR, version);
    if (countBits == 0) break;
    const auto length = static_cast<std::int32_t>(reader.Read(static_cast<std::size_t>(countBits)));
    if (mode == QrBytes) {
      hasBytes = true;
      // The bytes themselves tell the set only of UTF-8 text without an ECI.
      if (data.ECI < 0 && input.Segments.Encoding == TTextEncoding::Utf8) {
        std::string& bytes = byteSegments.emplace_back();
        bytes.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) bytes += static_cast<char>(reader.Read(8));
      } else {
        reader.Skip(DataBits(mode, static_cast<std::size_t>(length)));
      }
    } else {
      reader.Skip(DataBits(mode, static_cast<std::size_t>(length)));
    }
    data.Segments.push_back({mode, length});
  }
  if (!hasBytes) return data;
  if (data.ECI >= 0) {
    data.ByteCharset = ECICharset(data.ECI);
    return data;
  }
  // Without an ECI: the UTF-8 of a UTF-8 request kept as it is (each byte
  // segment a piece of the text), or else ISO-8859-1, the symbol's default
  // set: ASCII, bytes as given, the Latin-1 form of a Micro QR text.
  bool ascii = true, utf8 = !byteSegments.empty();
  for (const std::string& bytes : byteSegments) {
    ascii = ascii && IsAscii(bytes);
    utf8 = utf8 && IsValidUtf8(bytes) && input.Text.find(bytes) != std::string::npos;
  }
  data.ByteCharset = !ascii && utf8 ? "UTF-8" : "ISO-8859-1";
  return data;
}

}  // namespace liveqr
