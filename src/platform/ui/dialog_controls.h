// The controls dialogs are made of. Two kinds, as in the framework:
//
// - Graphic controls (TLabel, TSpeedButton, TImage, TShape) have no window:
//   their container paints them on its own canvas, bottom first, after its
//   background, so a transparent label shows whatever lies under it.
// - Windowed dialog controls (TEdit, TButton, TPanel) are TDialogControls: a
//   window of their own, a place in the tab order and the keyboard focus.
//
// Containers (TDialogContainer: a dialog's client area, a panel) hold both
// kinds and keep anchored children at their distances from the edges when
// they are resized. Every control paints through its canvas only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/alignment.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace liveqr {

class TDialogContainer;
class TDialogForm;

// The edges of its parent a control keeps its distance to when the parent is
// resized; left and right (or top and bottom) together stretch it.
enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;
constexpr TAnchors kDefaultAnchors = akLeft | akTop;

// Key codes a dialog takes, with their Windows values.
constexpr std::uint32_t VK_BACK = 0x08;
constexpr std::uint32_t VK_TAB = 0x09;
constexpr std::uint32_t VK_RETURN = 0x0D;
constexpr std::uint32_t VK_ESCAPE = 0x1B;
constexpr std::uint32_t VK_END = 0x23;
constexpr std::uint32_t VK_HOME = 0x24;
constexpr std::uint32_t VK_LEFT = 0x25;
constexpr std::uint32_t VK_RIGHT = 0x27;
constexpr std::uint32_t VK_DELETE = 0x2E;

// One-pixel lines along the top and left edge of r in one colour, along the
// bottom and right edge in another: a raised or sunken 3D edge.
void DrawEdge(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight);

// Draws a caption that may hold an access key: "&" underlines the next
// character, "&&" stands for one "&". (x, y) is the top-left corner of the
// text; the canvas's font and colour draw it.
void DrawAccelText(TCanvas& canvas, std::int32_t x, std::int32_t y, const std::string& caption);
// The caption without its access-key marks, and its access key (0: none).
std::string StripAccel(const std::string& caption);
char AccelKey(const std::string& caption);

// ---------------------------------------------------------------- graphic

class TGraphicControl : public TComponent {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  std::string ClassName() const override { return "TGraphicControl"; }

  TDialogContainer* GetParent() const { return FParent; }
  void SetParent(TDialogContainer* parent);

  std::int32_t GetLeft() const { return FLeft; }
  std::int32_t GetTop() const { return FTop; }
  std::int32_t GetWidth() const { return FWidth; }
  std::int32_t GetHeight() const { return FHeight; }
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  TRect GetBoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors value) { FAnchors = value; }
  // alTop and alBottom make a strip along that edge of the parent; the other
  // alignments are taken as alNone.
  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign value);

  bool GetVisible() const { return FVisible; }
  void SetVisible(bool value);
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }
  TFont& GetFont() { return FFont; }
  const TFont& GetFont() const { return FFont; }
  void SetFont(const TFont& value) { FFont.Assign(value); }

  const TNotifyEventHandler& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEventHandler handler) { FOnClick = std::move(handler); }
  // A press and release of the left button on the control.
  virtual void Click();

  // Asks the parent to paint again.
  void Invalidate();

  // Draws the control at its bounds on the parent's canvas; surface is the
  // parent's window surface, for pictures.
  virtual void Paint(TCanvas& canvas, TPixelBuffer& surface) = 0;

 private:
  friend class TDialogContainer;
  TDialogContainer* FParent = nullptr;
  std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAnchors FAnchors = kDefaultAnchors;
  TAlign FAlign = alNone;
  bool FVisible = true;
  std::string FHint;
  bool FShowHint = false;
  TFont FFont;
  TNotifyEventHandler FOnClick;
};

// Text on the dialog. With WordWrap the caption breaks between words to fit
// the width, line under line; without it, it is one line, and an AutoSize
// label takes the size of its text. Transparent labels leave the background
// as their parent painted it.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner) : TGraphicControl(owner) {}
  std::string ClassName() const override { return "TLabel"; }

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  // Sizes an AutoSize label to its text again (after a change of font).
  void AdjustSize();
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment value) { FAlignment = value; }
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  // The background of an opaque label; clNone: the parent's colour.
  TColor GetColor() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }
  // The control the label's access key moves the focus to.
  TWinControl* GetFocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value) { FFocusControl = value; }

  // The lines the caption is drawn in (access-key marks kept).
  std::vector<std::string> Lines() const;
  void Paint(TCanvas& canvas, TPixelBuffer& surface) override;

 private:
  std::string FCaption;
  bool FWordWrap = false;
  bool FAutoSize = true;
  TAlignment FAlignment = taLeftJustify;
  bool FTransparent = false;
  TColor FColor = clNone;
  TWinControl* FFocusControl = nullptr;
};

// A 24-bit picture with the colour of its bottom-left pixel as the
// transparent colour, the framework's rule for transparent bitmaps.
struct TPicture {
  TPixelBuffer Pixels;
  bool Empty() const { return Pixels.Width == 0 || Pixels.Height == 0; }
  // Draws the picture with its top-left corner at (x, y), clipped to clip;
  // transparent pixels are left alone when transparent is set.
  void Draw(TPixelBuffer& surface, std::int32_t x, std::int32_t y, const TRect& clip,
            bool transparent) const;
};

// Builds a picture from rows of characters, one per pixel, each mapped to a
// colour by the palette ("char colour" pairs); an unlisted character is an
// error of the caller (asserted).
TPicture PictureFromRows(const std::vector<std::string>& rows,
                         const std::vector<std::pair<char, TColor>>& palette);

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner) : TGraphicControl(owner) {}
  std::string ClassName() const override { return "TImage"; }

  const TPicture& GetPicture() const { return FPicture; }
  void SetPicture(TPicture value);
  bool GetCenter() const { return FCenter; }
  void SetCenter(bool value) { FCenter = value; }
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value) { FTransparent = value; }
  // The control takes its picture's size (now and on each new picture).
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

  void Paint(TCanvas& canvas, TPixelBuffer& surface) override;

 private:
  TPicture FPicture;
  bool FCenter = false;
  bool FTransparent = false;
  bool FAutoSize = false;
};

// A filled rectangle: the brush fills it, the pen (unless clear) frames it.
class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* owner) : TGraphicControl(owner) {}
  std::string ClassName() const override { return "TShape"; }
  TBrush& GetBrush() { return FBrush; }
  TPen& GetPen() { return FPen; }
  void Paint(TCanvas& canvas, TPixelBuffer& surface) override;

 private:
  TBrush FBrush;
  TPen FPen;
};

// A button without a window and without a place in the tab order; a flat one
// shows no frame, only its picture (the glyph, centred, transparent).
class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner) : TGraphicControl(owner) {}
  std::string ClassName() const override { return "TSpeedButton"; }
  const TPicture& GetGlyph() const { return FGlyph; }
  void SetGlyph(TPicture value);
  bool GetFlat() const { return FFlat; }
  void SetFlat(bool value) { FFlat = value; }
  void Paint(TCanvas& canvas, TPixelBuffer& surface) override;

 private:
  TPicture FGlyph;
  bool FFlat = false;
};

// ---------------------------------------------------------------- windowed

// A windowed control of a dialog: a tab stop in its parent's tab order, the
// keyboard focus, keys.
class TDialogControl : public TCustomControl {
 public:
  explicit TDialogControl(TComponent* owner);
  std::string ClassName() const override { return "TDialogControl"; }

  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors value) { FAnchors = value; }
  // Place among the parent's windowed children in the tab order (from 0).
  std::int32_t GetTabOrder() const { return FTabOrder; }
  void SetTabOrder(std::int32_t value) { FTabOrder = value; }
  // Whether Tab stops at the control (containers pass it to their children).
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool value) { FTabStop = value; }
  TColor GetColor() const { return FColor; }
  void SetColor(TColor value);

  // The form the control sits in, null when it sits in none.
  TDialogForm* Form() const;
  bool Focused() const;
  // Gives the control the keyboard focus (when it is in a form).
  void SetFocus();

  // A key the control takes while it has the focus: true when it used it.
  virtual bool KeyDown(std::uint32_t key, TShiftState shift);
  // A typed character; true when the control used it.
  virtual bool KeyPress(char c);
  // The focus arrives (by Tab when byTab) or leaves.
  virtual void DoEnter(bool byTab) { (void)byTab; }
  virtual void DoExit() {}

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y) override;

 private:
  TAnchors FAnchors = kDefaultAnchors;
  std::int32_t FTabOrder = 0;
  bool FTabStop = false;
  TColor FColor = clNone;
};

// A windowed control that holds others: graphic controls it paints itself and
// windowed ones in windows of their own. Its background is its colour (clNone:
// its parent's).
class TDialogContainer : public TDialogControl {
 public:
  explicit TDialogContainer(TComponent* owner);
  ~TDialogContainer() override;
  std::string ClassName() const override { return "TDialogContainer"; }

  const std::vector<TGraphicControl*>& GraphicControls() const { return FGraphics; }
  // The colour the background is painted in.
  TColor BackgroundColor() const;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;

 protected:
  void Paint() override;
  void PaintWindow(PAINTSTRUCT& paint) override;
  void WndProc(TMessage& message) override;

 private:
  friend class TGraphicControl;
  // Moves the anchored and aligned children after a change of size.
  void Resized(std::int32_t oldWidth, std::int32_t oldHeight);
  void AlignGraphics();
  TGraphicControl* GraphicAt(std::int32_t x, std::int32_t y) const;

  std::vector<TGraphicControl*> FGraphics;  // bottom first
  TPixelBuffer* FSurface = nullptr;         // during a paint
  TGraphicControl* FPressed = nullptr;
};

// A container with a bevel; bvNone draws no frame at all.
enum TPanelBevel : std::uint8_t { bvNone, bvRaised, bvLowered };
class TPanel : public TDialogContainer {
 public:
  explicit TPanel(TComponent* owner) : TDialogContainer(owner) {}
  std::string ClassName() const override { return "TPanel"; }
  TPanelBevel GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel value) { FBevelOuter = value; }

 protected:
  void Paint() override;

 private:
  TPanelBevel FBevelOuter = bvRaised;
};

// A one-line edit field: its text, a selection (SelStart characters in,
// SelLength long; the caret at its end) and typing, which replaces the
// selection. Taking the focus by Tab selects the whole text.
class TEdit : public TDialogControl {
 public:
  explicit TEdit(TComponent* owner);
  std::string ClassName() const override { return "TEdit"; }

  const std::string& GetText() const { return FText; }
  // Sets the text; the caret goes to its start, nothing selected.
  void SetText(const std::string& value);
  std::int32_t GetSelStart() const { return FSelStart; }
  std::int32_t GetSelLength() const { return FSelLength; }
  void SetSelStart(std::int32_t value);
  void SetSelLength(std::int32_t value);
  void SelectAll();
  std::string GetSelText() const;
  // Replaces the selection by text, as typing or pasting it does.
  void SetSelText(const std::string& text);

  bool KeyDown(std::uint32_t key, TShiftState shift) override;
  bool KeyPress(char c) override;
  void DoEnter(bool byTab) override;

 protected:
  void Paint() override;

 private:
  std::int32_t Length() const { return static_cast<std::int32_t>(FText.size()); }
  std::string FText;
  std::int32_t FSelStart = 0;
  std::int32_t FSelLength = 0;
  std::int32_t FScroll = 0;  // pixels of text scrolled out on the left
};

// A push button. Clicking it sets its form's modal result to its own (when
// that is not mrNone), after its OnClick. The default button is pressed by
// Enter, the cancel button by Esc.
class TButton : public TDialogControl {
 public:
  explicit TButton(TComponent* owner);
  std::string ClassName() const override { return "TButton"; }

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool GetDefault() const { return FDefault; }
  void SetDefault(bool value) { FDefault = value; }
  bool GetCancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  TModalResult GetModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }

  void Click() override;
  bool KeyDown(std::uint32_t key, TShiftState shift) override;
  bool KeyPress(char c) override;

 protected:
  void Paint() override;

 private:
  std::string FCaption;
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

}  // namespace liveqr
