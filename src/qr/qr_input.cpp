/*
 * Joins settings and text into one request value.
 */
#include "qr/qr_input.h"

#include "qr/utf8.h"

namespace liveqr {

TQRInput MakeQRInput(const std::string& text, const TQRSettings& settings) {
  TQRInput input;
  static_cast<TQRSettings&>(input) = settings;
  input.Text = text;
  // Only the request's copy changes; the caller's settings keep Utf8.
  if (input.Segments.Encoding == TTextEncoding::Utf8 && !IsValidUtf8(text))
    input.Segments.Encoding = TTextEncoding::Bytes;
  return input;
}

}  // namespace liveqr
