/*
 * Draws and runs the parts of a dialog: labels, images, shapes and speed buttons without a window
 * of their own, and the containers, edits and buttons that have one. A TDialogContainer points to
 * its graphic children without owning them, paints them over its background and passes mouse
 * clicks to them. Its size changes go through Resized, which moves anchored children and then
 * stacks the aligned graphic ones. Windowed controls find their TDialogForm by climbing the
 * parents and ask it about the focus, and their key handlers return true when they have used the
 * key.
 */
#include "platform/ui/dialog_controls.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/graphics/text/font_engine.h"
#include "platform/ui/dialog_form.h"
#include "platform/ui/system_colours.h"

namespace liveqr {
namespace {

TRect Inset(const TRect& r, std::int32_t by) {
  return TRect{r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

// Every other pixel of the rectangle's outline: the focus rectangle.
void DottedFrame(TCanvas& canvas, const TRect& r, TColor colour) {
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(colour);
  // Right and Bottom are exclusive, hence the -1 for the far edges. With Left 4 and Right 9 the
  // dots fall on x = 4, 6 and 8.
  for (std::int32_t x = r.Left; x < r.Right; x += 2) {
    canvas.FillRect(TRect{x, r.Top, x + 1, r.Top + 1});
    canvas.FillRect(TRect{x, r.Bottom - 1, x + 1, r.Bottom});
  }
  for (std::int32_t y = r.Top; y < r.Bottom; y += 2) {
    canvas.FillRect(TRect{r.Left, y, r.Left + 1, y + 1});
    canvas.FillRect(TRect{r.Right - 1, y, r.Right, y + 1});
  }
}

}  // namespace

// The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
// bottomRight colour. For (0, 0, 10, 10) the top line covers x = 0 to 8 and the right line fills
// column 9. A light topLeft with a dark bottomRight looks raised, the reverse sunken. The brush is
// left solid in bottomRight.
void DrawEdge(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(topLeft);
  canvas.FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1});
  canvas.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1});
  canvas.GetBrush().SetColor(bottomRight);
  canvas.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
  canvas.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
}

// ---------------------------------------------------------------- captions

std::string StripAccel(const std::string& caption) {
  // The '&' is dropped and the character after it kept, whatever it is: "&Save" gives "Save" and
  // "A && B" gives "A & B". A single '&' at the very end marks nothing and stays.
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

// Returns the first marked character as written, without changing its case, or 0 when there is
// none. Both halves of "&&" are skipped so that the second is not taken for a mark: "R&&D &x"
// gives 'x'.
char AccelKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    ++i;
  }
  return 0;
}

void DrawAccelText(TCanvas& canvas, std::int32_t x, std::int32_t y, const std::string& caption) {
  canvas.SetBkMode(TRANSPARENT);
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  const std::string text = StripAccel(caption);
  canvas.TextOut(x, y, text);
  // The underline of the access key sits one pixel under the baseline.
  std::string before;
  // The visible text left of the marked letter gathers in before, and its width tells where the
  // underline starts: for "E&xit" that is the width of "E". Only the first marked letter is
  // underlined, the same one AccelKey returns.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] == '&' && caption[i + 1] != '&') {
      const std::int32_t left = x + canvas.TextWidth(before);
      const std::int32_t width = canvas.TextWidth(std::string(1, caption[i + 1]));
      const std::int32_t base = y + GetFontMetrics(canvas.GetFont().GetHandle()).tmAscent + 1;
      TCanvasStateGuard guard(canvas);
      canvas.GetBrush().SetStyle(bsSolid);
      canvas.GetBrush().SetColor(canvas.GetFont().GetColor());
      canvas.FillRect(TRect{left, base, left + width, base + 1});
      return;
    }
    if (caption[i] == '&') ++i;
    before += caption[i];
  }
}

// ---------------------------------------------------------------- graphic

TGraphicControl::TGraphicControl(TComponent* owner) : TComponent(owner) {}

TGraphicControl::~TGraphicControl() {
  // The container holds a bare pointer to this control, so the control must leave its list before
  // it is gone.
  SetParent(nullptr);
}

void TGraphicControl::SetParent(TDialogContainer* parent) {
  if (parent == FParent) return;
  if (FParent != nullptr) {
    auto& list = FParent->FGraphics;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // FPressed is a bare pointer as well and must not outlast the control's place in the list.
    if (FParent->FPressed == this) FParent->FPressed = nullptr;
    FParent->Invalidate();
  }
  FParent = parent;
  if (parent != nullptr) {
    parent->FGraphics.push_back(this);
    parent->AlignGraphics();
    parent->Invalidate();
  }
}

void TGraphicControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) {
  FLeft = left;
  FTop = top;
  FWidth = std::max(0, width);
  FHeight = std::max(0, height);
  // For a control aligned to the top or bottom, AlignGraphics now replaces left, top and width, so
  // only the height given here lasts.
  if (FParent != nullptr && FAlign != alNone) FParent->AlignGraphics();
  Invalidate();
}

void TGraphicControl::SetAlign(TAlign value) {
  FAlign = value;
  if (FParent != nullptr) FParent->AlignGraphics();
}

void TGraphicControl::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Invalidate();
}

void TGraphicControl::Click() {
  // Handlers get nullptr as the sender, so they cannot tell from it which graphic control was
  // clicked.
  if (FOnClick) FOnClick(nullptr);
}

// There is no window of its own to mark, so the container is painted again with everything on it.
void TGraphicControl::Invalidate() {
  if (FParent != nullptr) FParent->Invalidate();
}

void TLabel::SetCaption(const std::string& value) {
  FCaption = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  FWordWrap = value;
  AdjustSize();
}

void TLabel::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustSize();
}

void TLabel::AdjustSize() {
  // With word wrap on, the width decides the line breaks, so it is not derived from the text.
  if (!FAutoSize || FWordWrap) return;
  const TTextSize size = GetTextSize(GetFont().GetHandle(), StripAccel(FCaption));
  SetBounds(GetLeft(), GetTop(), size.Width, size.Height);
}

// Fills each line greedily and breaks at spaces only, so a word wider than the label gets a line
// to itself. With room for seven characters of equal width, "one two three" becomes "one two" and
// "three". Widths are measured without the access key marks, but the returned lines still contain
// them.
std::vector<std::string> TLabel::Lines() const {
  if (!FWordWrap) return {FCaption};
  const TLogFont font = GetFont().GetHandle();
  const auto width = [&](const std::string& text) {
    return GetTextSize(font, StripAccel(text)).Width;
  };
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < FCaption.size()) {
    // When no space is left, find returns npos and min turns it into the caption's end; i then
    // moves past the end and the loop stops.
    const std::size_t end = std::min(FCaption.find(' ', i), FCaption.size());
    const std::string word = FCaption.substr(i, end - i);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(longer) > GetWidth()) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    i = end + 1;
  }
  // An empty caption still gives one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

void TLabel::Paint(TCanvas& canvas, TPixelBuffer& surface) {
  (void)surface;
  const TRect r = GetBoundsRect();
  if (!FTransparent) {
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.GetBrush().SetColor(FColor != clNone ? FColor : GetParent()->BackgroundColor());
    canvas.FillRect(r);
  }
  canvas.SetFont(GetFont());
  // One sample height serves all lines, so the spacing does not depend on the letters in them.
  const std::int32_t lineHeight = canvas.TextHeight("Ag");
  std::int32_t y = r.Top;
  for (const std::string& line : Lines()) {
    // Lines starting at or below the bottom are left out; one that starts above it is still drawn.
    if (y >= r.Bottom) break;
    const std::int32_t width = canvas.TextWidth(StripAccel(line));
    std::int32_t x = r.Left;
    if (FAlignment == taCenter) x = r.Left + (GetWidth() - width) / 2;
    if (FAlignment == taRightJustify) x = r.Right - width;
    DrawAccelText(canvas, x, y, line);
    y += lineHeight;
  }
}

void TPicture::Draw(TPixelBuffer& surface, std::int32_t x, std::int32_t y, const TRect& clip,
                    bool transparent) const {
  if (Empty()) return;
  // With transparent set, each pixel that has exactly this pixel's colour is skipped, wherever it
  // is in the picture.
  const std::uint8_t* key = Pixels.Row(Pixels.Height - 1);  // the bottom-left pixel
  // The area to copy is the overlap of clip, picture and surface. If the clip does not cut
  // further, a picture 16 wide at x = -4 starts at surface column 0 and reads from its own column
  // 4. With no overlap the loops do not run.
  const std::int32_t left = std::max({clip.Left, x, 0});
  const std::int32_t right = std::min({clip.Right, x + Pixels.Width, surface.Width});
  const std::int32_t top = std::max({clip.Top, y, 0});
  const std::int32_t bottom = std::min({clip.Bottom, y + Pixels.Height, surface.Height});
  for (std::int32_t row = top; row < bottom; ++row) {
    const std::uint8_t* from = Pixels.Row(row - y);
    std::uint8_t* to = surface.Row(row);
    for (std::int32_t col = left; col < right; ++col) {
      const std::uint8_t* pixel = from + static_cast<std::size_t>(col - x) * 3;
      if (transparent && std::memcmp(pixel, key, 3) == 0) continue;
      std::memcpy(to + static_cast<std::size_t>(col) * 3, pixel, 3);
    }
  }
}

// The first row sets the width. Callers must give rows of equal length and a palette entry for
// each character used; if a character is listed twice, the first entry counts.
TPicture PictureFromRows(const std::vector<std::string>& rows,
                         const std::vector<std::pair<char, TColor>>& palette) {
  TPicture picture;
  TPixelBuffer& p = picture.Pixels;
  p.Height = static_cast<std::int32_t>(rows.size());
  p.Width = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
  p.Bytes.assign(static_cast<std::size_t>(p.Width) * p.Height * 3, 0);
  for (std::int32_t y = 0; y < p.Height; ++y) {
    assert(static_cast<std::int32_t>(rows[y].size()) == p.Width);
    for (std::int32_t x = 0; x < p.Width; ++x) {
      const auto it = std::find_if(palette.begin(), palette.end(),
                                   [&](const auto& entry) { return entry.first == rows[y][x]; });
      assert(it != palette.end());
      std::uint8_t* pixel = p.Row(y) + static_cast<std::size_t>(x) * 3;
      // Pixels are stored as blue, green, red: a colour with red 255, green 128 and blue 0 becomes
      // the bytes 0, 128, 255.
      pixel[0] = GetBValue(it->second);
      pixel[1] = GetGValue(it->second);
      pixel[2] = GetRValue(it->second);
    }
  }
  return picture;
}

void TImage::SetPicture(TPicture value) {
  FPicture = std::move(value);
  // Passes the flag its own value, just to fit the bounds to the new picture when auto-size is on.
  SetAutoSize(FAutoSize);
  Invalidate();
}

void TImage::SetAutoSize(bool value) {
  FAutoSize = value;
  // An empty picture leaves the bounds alone, and so does switching auto-size off.
  if (value && !FPicture.Empty()) {
    SetBounds(GetLeft(), GetTop(), FPicture.Pixels.Width, FPicture.Pixels.Height);
  }
}

void TImage::Paint(TCanvas& canvas, TPixelBuffer& surface) {
  (void)canvas;
  const TRect r = GetBoundsRect();
  std::int32_t x = r.Left, y = r.Top;
  if (FCenter) {
    // A picture larger than the image gets a negative offset and is cut on both sides by the clip
    // r: 40 pixels in a width of 30 start at -5.
    x += (GetWidth() - FPicture.Pixels.Width) / 2;
    y += (GetHeight() - FPicture.Pixels.Height) / 2;
  }
  FPicture.Draw(surface, x, y, r, FTransparent);
}

void TShape::Paint(TCanvas& canvas, TPixelBuffer& surface) {
  (void)surface;
  canvas.SetBrush(FBrush);
  canvas.SetPen(FPen);
  // With a clear pen the brush alone fills the bounds, without an outline.
  if (FPen.GetStyle() == psClear) {
    canvas.FillRect(GetBoundsRect());
  } else {
    canvas.Rectangle(GetBoundsRect());
  }
}

void TSpeedButton::SetGlyph(TPicture value) {
  FGlyph = std::move(value);
  Invalidate();
}

void TSpeedButton::Paint(TCanvas& canvas, TPixelBuffer& surface) {
  const TRect r = GetBoundsRect();
  if (!FFlat) {
    DrawEdge(canvas, r, clBtnHighlight, cl3DDkShadow);
    DrawEdge(canvas, Inset(r, 1), cl3DLight, clBtnShadow);
  }
  const std::int32_t x = r.Left + (GetWidth() - FGlyph.Pixels.Width) / 2;
  const std::int32_t y = r.Top + (GetHeight() - FGlyph.Pixels.Height) / 2;
  // The last argument makes the colour of the glyph's bottom-left pixel see-through, so that
  // corner has to belong to the glyph's background.
  FGlyph.Draw(surface, x, y, r, true);
}

// ---------------------------------------------------------------- windowed

TDialogControl::TDialogControl(TComponent* owner) : TCustomControl(owner) {}

void TDialogControl::SetColor(TColor value) {
  FColor = value;
  Invalidate();
}

TDialogForm* TDialogControl::Form() const {
  // The search starts at the parent and gives the nearest form above. Outside a form the result is
  // nullptr, which callers have to allow for.
  for (TWinControl* p = GetParent(); p != nullptr; p = p->GetParent()) {
    if (auto* form = dynamic_cast<TDialogForm*>(p)) return form;
  }
  return nullptr;
}

bool TDialogControl::Focused() const {
  const TDialogForm* form = Form();
  return form != nullptr && form->GetActiveControl() == this;
}

void TDialogControl::SetFocus() {
  if (TDialogForm* form = Form()) form->SetActiveControl(this);
}

bool TDialogControl::KeyDown(std::uint32_t key, TShiftState shift) {
  (void)key;
  (void)shift;
  return false;
}

bool TDialogControl::KeyPress(char c) {
  (void)c;
  return false;
}

void TDialogControl::MouseDown(TMouseButton button, TShiftState shift, std::int32_t x,
                               std::int32_t y) {
  // The focus is requested before the handler runs, so a handler that moves it elsewhere has the
  // last word.
  if (FTabStop) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

TDialogContainer::TDialogContainer(TComponent* owner) : TDialogControl(owner) {}

TDialogContainer::~TDialogContainer() {
  // The graphic children go with their owner; they only leave this list.
  for (TGraphicControl* child : FGraphics) child->FParent = nullptr;
}

// Begins with the container itself and climbs to the first dialog control with a colour other than
// clNone, so a nested container without a colour matches what lies behind it. Parents of other
// types are passed over.
TColor TDialogContainer::BackgroundColor() const {
  for (const TWinControl* c = this; c != nullptr; c = c->GetParent()) {
    if (const auto* dialog = dynamic_cast<const TDialogControl*>(c)) {
      if (dialog->GetColor() != clNone) return dialog->GetColor();
    }
  }
  return clBtnFace;
}

void TDialogContainer::PaintWindow(PAINTSTRUCT& paint) {
  // The base call ends in Paint, which has no parameter for the surface; FSurface carries it to
  // the graphic children, some of which write pixels directly.
  FSurface = paint.surface;
  TDialogControl::PaintWindow(paint);
  FSurface = nullptr;
}

void TDialogContainer::Paint() {
  TCanvas& canvas = GetCanvas();
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(BackgroundColor());
  canvas.FillRect(GetClientRect());
  if (FSurface == nullptr) return;
  for (TGraphicControl* child : FGraphics) {
    if (!child->GetVisible()) continue;
    TCanvasStateGuard guard(canvas);
    child->Paint(canvas, *FSurface);
  }
}

// Stacks alTop children down from 0 and alBottom children up from the height, in list order. In a
// container 100 high, alTop children 20 and 10 high land at 0 and 20, and an alBottom child 15
// high lands at 85. The fields are written directly because SetBounds on an aligned child calls
// this method again without testing for unchanged bounds, which would not end. Other alignments
// are left as placed.
void TDialogContainer::AlignGraphics() {
  std::int32_t top = 0, bottom = GetHeight();
  for (TGraphicControl* child : FGraphics) {
    if (child->GetAlign() == alTop) {
      child->FLeft = 0;
      child->FTop = top;
      child->FWidth = GetWidth();
      top += child->FHeight;
    } else if (child->GetAlign() == alBottom) {
      child->FLeft = 0;
      child->FWidth = GetWidth();
      bottom -= child->FHeight;
      child->FTop = bottom;
    }
  }
}

void TDialogContainer::Resized(std::int32_t oldWidth, std::int32_t oldHeight) {
  const std::int32_t dx = GetWidth() - oldWidth, dy = GetHeight() - oldHeight;
  if (dx == 0 && dy == 0) return;
  // How an anchored edge pair follows: the offset and the growth.
  const auto follow = [](TAnchors anchors, TAnchorKind low, TAnchorKind high, std::int32_t delta,
                         std::int32_t* move, std::int32_t* grow) {
    *move = 0;
    *grow = 0;
    // Low stands for the left or top edge, high for the right or bottom one. If the container
    // grows 30 wider, a child anchored only on the right moves by 30, one anchored left and right
    // becomes 30 wider, and one without the right anchor stays as it is.
    if ((anchors & high) == 0) return;
    if ((anchors & low) != 0) {
      *grow = delta;
    } else {
      *move = delta;
    }
  };
  std::int32_t mx, gx, my, gy;
  for (TWinControl* child : Controls()) {
    auto* dialog = dynamic_cast<TDialogControl*>(child);
    // Aligned children already get their place from Realign, and controls that are not
    // TDialogControls have no anchors to read.
    if (dialog == nullptr || child->GetAlign() != alNone) continue;
    follow(dialog->GetAnchors(), akLeft, akRight, dx, &mx, &gx);
    follow(dialog->GetAnchors(), akTop, akBottom, dy, &my, &gy);
    if (mx || gx || my || gy) {
      child->SetBounds(child->GetLeft() + mx, child->GetTop() + my, child->GetWidth() + gx,
                       child->GetHeight() + gy);
    }
  }
  for (TGraphicControl* child : FGraphics) {
    if (child->GetAlign() != alNone) continue;
    follow(child->GetAnchors(), akLeft, akRight, dx, &mx, &gx);
    follow(child->GetAnchors(), akTop, akBottom, dy, &my, &gy);
    // Written directly, since the single Invalidate after the loop serves all graphic children.
    child->FLeft += mx;
    child->FTop += my;
    child->FWidth += gx;
    child->FHeight += gy;
  }
  AlignGraphics();
  Invalidate();
}

void TDialogContainer::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                                 std::int32_t height) {
  // The old size has to be read before the base call overwrites it. If that call brings a WM_SIZE,
  // the fields already hold the new size, so as long as the window took the size asked for, the
  // Resized in WndProc sees no change and the anchors are applied once, here.
  const std::int32_t oldWidth = GetWidth(), oldHeight = GetHeight();
  TDialogControl::SetBounds(left, top, width, height);
  Resized(oldWidth, oldHeight);
}

TGraphicControl* TDialogContainer::GraphicAt(std::int32_t x, std::int32_t y) const {
  // Searched from the end because later children are painted over earlier ones, so the first hit
  // is the one on top. Right and Bottom are exclusive, which keeps two touching children from
  // sharing a pixel.
  for (auto it = FGraphics.rbegin(); it != FGraphics.rend(); ++it) {
    const TRect r = (*it)->GetBoundsRect();
    if ((*it)->GetVisible() && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) {
      return *it;
    }
  }
  return nullptr;
}

void TDialogContainer::WndProc(TMessage& message) {
  const std::int32_t x = static_cast<std::int16_t>(message.LParam & 0xFFFF);
  const std::int32_t y = static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF);
  switch (message.Msg) {
    case WM_SIZE: {
      // Serves size changes that begin with the window: the base handler copies the window's
      // bounds into the fields, and the difference from the old size drives the anchors.
      const std::int32_t oldWidth = GetWidth(), oldHeight = GetHeight();
      TDialogControl::WndProc(message);
      Resized(oldWidth, oldHeight);
      return;
    }
    case WM_LBUTTONDOWN:
      FPressed = GraphicAt(x, y);
      break;
    case WM_LBUTTONUP:
      // A click on a graphic child needs the press and the release on the same one. FPressed is
      // cleared before Click because the handler may run further messages or delete the child, and
      // the return keeps the container's own Click from running for this release.
      if (FPressed != nullptr && FPressed == GraphicAt(x, y)) {
        TGraphicControl* pressed = FPressed;
        FPressed = nullptr;
        pressed->Click();
        return;
      }
      FPressed = nullptr;
      break;
    default:
      break;
  }
  TDialogControl::WndProc(message);
}

void TPanel::Paint() {
  // The bevel is drawn after the background and the graphic children, so none of them covers it.
  TDialogContainer::Paint();
  if (FBevelOuter == bvNone) return;
  TCanvas& canvas = GetCanvas();
  const TRect r = GetClientRect();
  if (FBevelOuter == bvRaised) {
    DrawEdge(canvas, r, clBtnHighlight, clBtnShadow);
  } else {
    DrawEdge(canvas, r, clBtnShadow, clBtnHighlight);
  }
}

// ---------------------------------------------------------------- edit

TEdit::TEdit(TComponent* owner) : TDialogControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TEdit::SetText(const std::string& value) {
  FText = value;
  // The old selection and scroll could lie beyond the end of a shorter text.
  FSelStart = 0;
  FSelLength = 0;
  FScroll = 0;
  Invalidate();
}

void TEdit::SetSelStart(std::int32_t value) {
  FSelStart = std::clamp(value, 0, Length());
  // This drops the selection, so code that sets both must set the start first and the length
  // second.
  FSelLength = 0;
  Invalidate();
}

void TEdit::SetSelLength(std::int32_t value) {
  // The length is signed: the caret stands at FSelStart + FSelLength, and a negative length puts
  // it before the start. The clamp keeps the caret inside the text, so with 10 characters and
  // start 4 the length may run from -4 to 6.
  FSelLength = std::clamp(value, -FSelStart, Length() - FSelStart);
  Invalidate();
}

void TEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = Length();
  Invalidate();
}

std::string TEdit::GetSelText() const {
  // Takes the lower end whichever way the selection runs: start 5 with length -3 gives from = 2
  // and the three characters at 2, 3 and 4.
  const std::int32_t from = std::min(FSelStart, FSelStart + FSelLength);
  return FText.substr(static_cast<std::size_t>(from),
                      static_cast<std::size_t>(std::abs(FSelLength)));
}

void TEdit::SetSelText(const std::string& text) {
  const std::int32_t from = std::min(FSelStart, FSelStart + FSelLength);
  // With nothing selected this is an insertion, and with an empty text a deletion. Typing,
  // Backspace and Delete all come through here, and the caret ends up behind the new text.
  FText.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(std::abs(FSelLength)),
                text);
  FSelStart = from + static_cast<std::int32_t>(text.size());
  FSelLength = 0;
  Invalidate();
}

bool TEdit::KeyDown(std::uint32_t key, TShiftState shift) {
  const std::int32_t caret = FSelStart + FSelLength;
  const bool extend = (shift & ssShift) != 0;
  const auto moveTo = [&](std::int32_t to) {
    to = std::clamp(to, 0, Length());
    // With Shift, FSelStart stays as the anchor and only the length follows the caret: from start
    // 3, Shift+Left twice gives length -2 and the caret at 1.
    if (extend) {
      FSelLength = to - FSelStart;
    } else {
      FSelStart = to;
      FSelLength = 0;
    }
    Invalidate();
  };
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow first collapses a selection to the end on its own side: with 2 to
      // 5 selected, Left puts the caret at 2 and Right puts it at 5.
      moveTo(FSelLength != 0 && !extend ? std::min(FSelStart, caret) : caret - 1);
      return true;
    case VK_RIGHT:
      moveTo(FSelLength != 0 && !extend ? std::max(FSelStart, caret) : caret + 1);
      return true;
    case VK_HOME:
      moveTo(0);
      return true;
    case VK_END:
      moveTo(Length());
      return true;
    case VK_BACK:
    case VK_DELETE:
      if (FSelLength == 0) {
        if (key == VK_BACK && FSelStart == 0) return true;
        if (key == VK_DELETE && FSelStart == Length()) return true;
        // Selects the one character before or after the caret for SetSelText to remove. The two
        // tests above keep this inside the text, and at either end the key still counts as used.
        FSelLength = key == VK_BACK ? -1 : 1;
      }
      SetSelText("");
      return true;
    default:
      return false;
  }
}

bool TEdit::KeyPress(char c) {
  // Control characters such as Tab and Escape are refused. The cast matters where char is signed:
  // without it, bytes from 0x80 up would compare as negative and be refused too.
  if (static_cast<unsigned char>(c) < 0x20) return false;
  SetSelText(std::string(1, c));
  return true;
}

void TEdit::DoEnter(bool byTab) {
  // Tabbing in selects the whole text so that typing replaces it; entering in another way keeps
  // the selection.
  if (byTab) SelectAll();
  Invalidate();
}

void TEdit::Paint() {
  TCanvas& canvas = GetCanvas();
  const TRect r = GetClientRect();
  // A sunken field: a 2-pixel border, the text inside with a pixel to spare.
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(GetColor());
  canvas.FillRect(r);
  DrawEdge(canvas, r, clBtnShadow, clBtnHighlight);
  DrawEdge(canvas, Inset(r, 1), cl3DDkShadow, cl3DLight);
  const TRect inner = Inset(r, 2);
  canvas.SetFont(GetFont());
  canvas.SetBkMode(TRANSPARENT);
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  const std::int32_t textHeight = canvas.TextHeight("Ag");
  const std::int32_t y = inner.Top + 1;
  // The caret stays in view: the text scrolls left when it runs past the end.
  const std::int32_t room = inner.Right - inner.Left - 2;
  const std::int32_t caret = FSelStart + FSelLength;
  const std::int32_t caretX = canvas.TextWidth(FText.substr(0, static_cast<std::size_t>(caret)));
  // FScroll changes as little as it can. With room 100, a caret at 130 moves it from 0 to 30; it
  // then stays at 30 until the caret goes left of 30, and a caret at 20 sets it to 20.
  if (caretX - FScroll > room) FScroll = caretX - room;
  if (caretX < FScroll) FScroll = caretX;
  const std::int32_t x = inner.Left + 1 - FScroll;
  // Clipped text over the field's colour, which is already there.
  canvas.GetBrush().SetStyle(bsClear);
  canvas.TextRect(inner, x, y, FText);
  const bool focused = Focused();
  // The selection is highlighted only while the edit has the focus; otherwise the plain text drawn
  // above stands.
  if (focused && FSelLength != 0) {
    const std::int32_t from = std::min(FSelStart, caret), to = std::max(FSelStart, caret);
    const std::int32_t left = x + canvas.TextWidth(FText.substr(0, static_cast<std::size_t>(from)));
    const std::string selected =
        FText.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    const std::int32_t right = left + canvas.TextWidth(selected);
    // The band is cut to the field, but its text is still drawn from left, so a selection that
    // begins out of view lines up with the letters underneath.
    const TRect band{std::max(left, inner.Left), y, std::min(right, inner.Right), y + textHeight};
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.GetBrush().SetColor(clHighlight);
    canvas.FillRect(band);
    canvas.GetBrush().SetStyle(bsClear);
    canvas.GetFont().SetColor(clHighlightText);
    canvas.TextRect(band, left, y, selected);
  } else if (focused) {
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.GetBrush().SetColor(clWindowText);
    const std::int32_t cx = x + caretX;
    canvas.FillRect(TRect{cx, y, cx + 1, y + textHeight});
  }
}

// ---------------------------------------------------------------- button

TButton::TButton(TComponent* owner) : TDialogControl(owner) {
  SetTabStop(true);
}

void TButton::SetCaption(const std::string& value) {
  FCaption = value;
  Invalidate();
}

void TButton::Click() {
  TDialogControl::Click();
  // Read after the handler has run, so a handler can still change the button's modal result, and a
  // value other than mrNone replaces one the handler gave the form.
  if (FModalResult != mrNone) {
    if (TDialogForm* form = Form()) form->SetModalResult(FModalResult);
  }
}

bool TButton::KeyDown(std::uint32_t key, TShiftState shift) {
  (void)shift;
  // Enter arrives here as a key, while Space arrives in KeyPress as a character. Both go through
  // Click, so they have the same effect as the mouse.
  if (key != VK_RETURN) return false;
  Click();
  return true;
}

bool TButton::KeyPress(char c) {
  if (c != ' ') return false;
  Click();
  return true;
}

void TButton::Paint() {
  TCanvas& canvas = GetCanvas();
  TRect r = GetClientRect();
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(clBtnFace);
  canvas.FillRect(r);
  // The button Enter would press (the focused one, else the default) wears a
  // black frame.
  const TDialogForm* form = Form();
  const TDialogControl* active = form != nullptr ? form->GetActiveControl() : nullptr;
  const bool focused = Focused();
  // The default button gives up the frame while another button has the focus, since Enter would
  // press that one. With an edit active, or no active control at all, the cast gives null and the
  // default button keeps it.
  const bool pressedByEnter =
      focused || (FDefault && dynamic_cast<const TButton*>(active) == nullptr);
  if (pressedByEnter) {
    DrawEdge(canvas, r, clBlack, clBlack);
    // Only the bevel moves inwards; the caption and the focus rectangle are placed from the full
    // size, so they do not shift when the black frame comes and goes.
    r = Inset(r, 1);
  }
  DrawEdge(canvas, r, clBtnHighlight, cl3DDkShadow);
  DrawEdge(canvas, Inset(r, 1), cl3DLight, clBtnShadow);
  canvas.SetFont(GetFont());
  const std::string text = StripAccel(FCaption);
  const std::int32_t width = canvas.TextWidth(text), height = canvas.TextHeight(text);
  const std::int32_t x = (GetWidth() - width) / 2, y = (GetHeight() - height) / 2;
  DrawAccelText(canvas, x, y, FCaption);
  if (focused) DottedFrame(canvas, Inset(GetClientRect(), 4), clBlack);
}

}  // namespace liveqr
