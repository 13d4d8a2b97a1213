// The message: the optional structured-append, FNC1 and ECI headers, then the
// text as one segment. Planned once per run, then laid out for each version
// the search tries, since only the mode indicator and the count width depend
// on the version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qr/qr_code.h"

namespace liveqr {

// "" for Micro QR and for a value outside 0 to 999999.
std::string ECIHeader(const TQRCode& code, std::int32_t value);
// "" for Micro QR and rMQR, a count outside 2 to 16 or an index outside 1 to count;
// index is 1-based, parity is taken mod 256 (negative gives 0).
std::string StructuredAppendHeader(const TQRCode& code, std::int32_t index, std::int32_t count,
                                   std::int32_t parity);

// The headers ahead of the segments, as the request asks for them (nothing
// for Micro QR). Raises qeGS1 for a missing application indicator with FNC1
// in the second position, qeNoStructuredAppend for an rMQR request with a
// structured-append count above 1.
struct TMessageHeader {
  std::string Leading;        // structured append, then the FNC1 indicator
  std::string ECI;            // the request's ECI; "" for none and for ECI 3
  std::size_t TextStart = 0;  // characters taken by the application indicator
};
TMessageHeader BuildMessageHeader(TQRCode& code, const std::string& text);

// Every part of the message except the mode indicator and the count, which
// depend on the version, and the compacted data, which AppendMessage writes
// from the text.
struct TMessagePlan {
  std::string Header;          // structured append, FNC1, ECI
  std::size_t TextStart = 0;   // characters taken by the application indicator
  std::int32_t CharCount = 0;  // the value of the count indicator
  std::size_t DataBits = 0;    // the length of the compacted data
};

// Settles and checks the mode and measures the data. Raises qeCharOutOfSet for
// a character outside a fixed mode, qeGS1 for a missing application indicator
// with FNC1 in the second position.
TMessagePlan PlanMessage(TQRCode& code, const std::string& text);
// Whether the object's version has the settled mode; raises qeCharOutOfSet
// at the first character the version cannot hold when the version is fixed.
bool CheckVersionHasMode(TQRCode& code, const std::string& text, const TMessagePlan& plan);
// The length of the message for the object's version (0 for an empty segment).
std::size_t MessageLength(const TQRCode& code, const TMessagePlan& plan);
// The length of a message for a version, also of one longer than the
// version holds: what a capacity error can name.
struct TMessageSize {
  std::size_t Bits =
      static_cast<std::size_t>(-1);  // headers included; -1: no mode holds a character
  // A message of one segment: its mode, the value of its count and the bits
  // ahead of its data (headers, mode indicator, count). QrAutomatic for a mix.
  TQrMode Mode = QrAutomatic;
  std::int32_t Characters = 0;
  std::size_t OverheadBits = 0;
};

// The size of the planned message for the object's version.
TMessageSize MessageSize(const TQRCode& code, const TMessagePlan& plan);

// Appends the message of the planned text for the object's version to bits.
void AppendMessage(const TQRCode& code, const TMessagePlan& plan, const std::string& text,
                   std::string& bits);

}  // namespace liveqr
