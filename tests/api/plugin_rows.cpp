/*
 * Copies a request into the component's QR input, applies it, encodes the text and writes the
 * matrix out as text rows; a refusal by the encoder comes back as a string rather than an
 * exception.
 */
#include "api/plugin_rows.h"

#include "barcode/component.h"
#include "barcode/errors.h"
#include "qr/version.h"
#include "support/component_setup.h"

namespace liveqr::test {

std::string PluginRows(const TPluginRequest& r) {
  TQRInput input;
  input.Text = r.Text;
  input.MicroQR = r.MicroQR;
  input.Version = r.Version;
  input.EccLevel = static_cast<TQrEccLevel>(r.Level);
  input.Mode = static_cast<TQrMode>(r.Mode);
  // For Micro QR a mask of 0 or more is an index into kMicroQRMasks. A negative one such as -1
  // skips the lookup, which would otherwise read before the table.
  input.Mask = r.MicroQR && r.Mask >= 0 ? kMicroQRMasks[r.Mask] : r.Mask;
  input.ECI = r.Eci;
  input.FNC1Type = static_cast<TFNC1Type>(r.Fnc1);
  input.FNC1InputType = static_cast<TFNC1InputType>(r.Gs1Input);
  input.SegmentIndex = r.AppendIndex;
  input.SegmentCount = r.AppendCount;
  input.Parity = r.Parity;
  TBarcodeComponent component;
  ApplyQRInput(input, component);
  try {
    component.Encode(r.Text);
  } catch (const BarcodeException& error) {
    return std::string("error: ") + error.what();
  }
  const TMatrix& m = component.GetMatrix();
  std::string rows;
  for (std::int32_t y = 0; y < m.Height; ++y) {
    for (std::int32_t x = 0; x < m.Width; ++x) rows += m.IsDark(x, y) ? '1' : '0';
    rows += '\n';
  }
  return rows;
}

}  // namespace liveqr::test
