/*
 * Turns a stream of fuzzer bytes into a configured barcode component and a layout rectangle.
 * Values are drawn in a fixed order, so the same input gives the same component, and a refused
 * value is dropped while the setup goes on. The text takes whatever remains, so callers must draw
 * their own values, the rectangle included, before configuring the component.
 */
#include "fuzz/random_component.h"

#include <string>
#include <vector>

#include "barcode/qr_control_design.h"

namespace liveqr::fuzz {
namespace {

// The setters raise for values out of their range; those are refusals,
// not findings, and the component keeps its last good value.
template <typename Setter>
void Try(Setter set) {
  try {
    set();
  } catch (const Exception&) {
  }
}

std::vector<std::string> Lines(TFuzzInput& in) {
  std::vector<std::string> lines;
  for (int count = in.InRange(0, 3); count > 0; --count) lines.push_back(in.Text(40));
  return lines;
}

}  // namespace

// Quiet-zone sizes are percentages of the layout and caption fonts a few
// hundred pixels at most: far beyond that, the layout's 32-bit coordinates
// overflow, which no design or command reaches.
void ConfigureComponent(TFuzzInput& in, TBarcodeComponent& component) {
  // Applied first, so that the settings drawn below override it.
  ApplyQRControlDesign(component);
  TQRParams& qr = component.GetParams().GetQRCode();
  // The value is drawn inside the guarded call before the setter can raise, so a refusal still
  // consumes its bytes.
  Try([&] { qr.SetEccLevel(static_cast<TQrEccLevel>(in.InRange(0, 3))); });
  Try([&] { qr.SetMode(static_cast<TQrMode>(in.InRange(0, 4))); });
  Try([&] { qr.SetMicroQR(in.Bool()); });
  Try([&] { qr.SetVersion(in.Around(0, 40)); });
  Try([&] { qr.SetMask(in.Around(-1, 8)); });
  TParams& params = component.GetParams();
  Try([&] { params.SetECI(in.Byte() < 200 ? 0 : in.Around(0, 999999)); });
  // Only 40 of 256 byte values touch the segments, which leaves most symbols standing alone.
  if (in.Byte() < 40) {
    Try([&] { params.SetSegmentCount(in.Around(0, 16)); });
    Try([&] { params.SetSegmentIndex(in.Around(0, 16)); });
  }
  TGS1& gs1 = params.GetGS1();
  Try([&] { gs1.SetFNC1Type(static_cast<TFNC1Type>(in.InRange(0, 3))); });
  Try([&] { gs1.SetFNC1InputType(static_cast<TFNC1InputType>(in.InRange(0, 3))); });

  // Three quarters of the byte values give a right angle, the rest an angle around the range of
  // two turns either way.
  Try([&] { component.SetAngle(in.Byte() < 192 ? 90 * in.InRange(0, 3) : in.Around(-720, 720)); });
  // The mask keeps one bit for each existing option: a count of 3 would give 7.
  component.SetOptions(TBarcodeOptions(in.U32() & ((1u << kBarcodeOptionCount) - 1)));
  component.SetBackgroundColor(static_cast<TColor>(in.U32() & 0x1FFFFFFF));
  component.SetLinesColor(static_cast<TColor>(in.U32() & 0x1FFFFFFF));
  component.GetErrorInfo().SetMode(static_cast<TBarcodeErrorMode>(in.InRange(0, 7)));

  TQuietZone& zone = component.GetQuietZone();
  Try([&] { zone.SetVisible(in.Bool()); });
  Try([&] { zone.SetStyle(static_cast<TQuietZoneIndicatorStyle>(in.InRange(0, 3))); });
  Try([&] { zone.SetIndicatorSize(in.InRange(-10, 110)); });
  // Relies on the sides being consecutive enumerators from left to bottom.
  for (int side = qzLeft; side <= qzBottom; ++side) {
    Try([&] { zone.SetMargin(static_cast<TQuietZoneSide>(side), in.InRange(-10, 110)); });
  }

  for (TBarcodeCaption* caption : {&component.GetCaptionUpper(), &component.GetCaptionBottom()}) {
    caption->SetText(Lines(in));
    caption->SetAutoSize(in.Bool());
    caption->SetAlignment(static_cast<TAlignment>(in.InRange(0, 2)));
    Try([&] { caption->SetMaxHeight(in.Around(0, 100)); });
    Try([&] { caption->SetLineSpacing(in.InRange(-100, 400)); });
    Try([&] { caption->GetFont().SetHeight(in.InRange(-100, 100)); });
  }
  component.SetBarCode(in.Rest());
}

TRect RandomRect(TFuzzInput& in, std::int32_t max) {
  const std::int32_t left = in.InRange(-8, 16);
  const std::int32_t top = in.InRange(-8, 16);
  // Extents start at -4, so right can fall left of left: 5 with -3 gives 2. Braces evaluate in
  // order, so the width is always drawn before the height.
  return TRect{left, top, left + in.InRange(-4, max), top + in.InRange(-4, max)};
}

}  // namespace liveqr::fuzz
