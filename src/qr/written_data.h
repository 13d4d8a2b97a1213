// What a symbol's data stream holds, read back from its bits: the ECI
// written, the segments with their modes and counts, and the character set
// their bytes are in. The report of what was used, whatever chose it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qr/qr_input.h"
#include "qr/qr_types.h"

namespace liveqr {

struct TWrittenSegment {
  TQrMode Mode = QrBytes;
  // The count indicator: digits, characters, bytes or Kanji characters.
  std::int32_t Length = 0;
};

struct TWrittenData {
  std::int32_t ECI = -1;  // the first ECI designator written, -1 none
  std::vector<TWrittenSegment> Segments;
  // The character set of the byte segments' bytes ("UTF-8", "ISO-8859-1",
  // "Shift_JIS", ...); empty without byte segments.
  std::string ByteCharset;
};

// Reads the data bits (before interleaving) of a symbol of the kind and
// version, encoded from input, up to the terminator or the end.
TWrittenData ReadWrittenData(std::string_view bits, bool microQR, std::int32_t version,
                             const TQRInput& input);

// The character set an ECI designates ("UTF-8" for 26), or "ECI n" for one
// without a name here.
std::string ECICharset(std::int32_t eci);

}  // namespace liveqr
