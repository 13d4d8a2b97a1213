// The colours of the user interface's elements, as the classic Windows
// scheme paints them. Our dialogs take every colour of a face, a frame or a
// caption from here, so a different scheme is one edit.
#pragma once

#include "platform/base/colour.h"

namespace liveqr {

constexpr TColor clBtnFace = RGB(0xD4, 0xD0, 0xC8);       // dialogs, buttons, panels
constexpr TColor clBtnHighlight = RGB(0xFF, 0xFF, 0xFF);  // lit edge of a raised frame
constexpr TColor clBtnShadow = RGB(0x80, 0x80, 0x80);     // shaded edge
constexpr TColor cl3DDkShadow = RGB(0x40, 0x40, 0x40);    // outer shaded edge
constexpr TColor cl3DLight = RGB(0xD4, 0xD0, 0xC8);       // inner lit edge
constexpr TColor clWindow = RGB(0xFF, 0xFF, 0xFF);        // edit fields
constexpr TColor clWindowText = RGB(0x00, 0x00, 0x00);
constexpr TColor clHighlight = RGB(0x0A, 0x24, 0x6A);  // selected text
constexpr TColor clHighlightText = RGB(0xFF, 0xFF, 0xFF);
constexpr TColor clActiveCaption = RGB(0x0A, 0x24, 0x6A);          // caption bar, left end
constexpr TColor clGradientActiveCaption = RGB(0xA6, 0xCA, 0xF0);  // caption bar, right end
constexpr TColor clCaptionText = RGB(0xFF, 0xFF, 0xFF);

}  // namespace liveqr
