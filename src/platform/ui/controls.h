// The framework's windowed controls. A TWinControl is a component with a
// window of the window system: bounds in its parent's client area, a parent
// control (or a foreign parent window), alignment inside the parent, a hint,
// visibility, and mouse notifications. Its window is made when it is first
// needed and destroyed with the control. TCustomControl adds a canvas and the
// paint request: the window's WM_PAINT gives Paint a canvas on the window's
// surface, clipped to its client area.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/graphics/bitmap_canvas.h"
#include "platform/graphics/graphics.h"
#include "platform/os/window_system.h"
#include "platform/ui/component.h"

namespace liveqr {

class TWinControl;

// Where a control sits in its parent: as placed, or filling an edge or the
// whole client area left by the others (top, bottom, left, right, client).
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
// The shift state of a mouse notification; ssDouble marks the second press of
// a double click.
enum TShiftStateBits : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssDouble = 8 };
using TShiftState = std::uint8_t;

using TNotifyEventHandler = std::function<void(TWinControl* sender)>;
using TMouseEventHandler = std::function<void(TWinControl* sender, TMouseButton button,
                                              TShiftState shift, std::int32_t x, std::int32_t y)>;

// One window message as the control's WndProc sees it.
struct TMessage {
  std::uint32_t Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

class TWinControl : public TComponent {
 public:
  explicit TWinControl(TComponent* owner);
  // Frees the child controls, then the window.
  ~TWinControl() override;

  std::string ClassName() const override { return "TWinControl"; }

  // --- Parent. A control's window is a child of its parent control's window,
  // or of a foreign window given as ParentWindow.
  TWinControl* GetParent() const { return FParent; }
  void SetParent(TWinControl* parent);
  const std::vector<TWinControl*>& Controls() const { return FControls; }
  HWND GetParentWindow() const { return FParentWindow; }
  // Embeds the control in a window it does not own (0: none). The window is
  // made again under the new parent when it exists.
  void SetParentWindow(HWND window);

  // --- Window.
  bool HandleAllocated() const { return FHandle != 0; }
  // The window, made now when there is none yet. Raises Exception "Control
  // '<name>' has no parent window" when there is nothing to make it in, and
  // "Cannot create a window for control '<name>'" when the system refuses it.
  HWND GetHandle();
  void HandleNeeded() { GetHandle(); }

  // --- Bounds, relative to the parent's client area.
  std::int32_t GetLeft() const { return FLeft; }
  std::int32_t GetTop() const { return FTop; }
  std::int32_t GetWidth() const { return FWidth; }
  std::int32_t GetHeight() const { return FHeight; }
  void SetLeft(std::int32_t value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(std::int32_t value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(std::int32_t value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(std::int32_t value) { SetBounds(FLeft, FTop, FWidth, value); }
  // Moves and sizes the control and its window; aligned children follow.
  virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height);
  // (0, 0, Width, Height).
  TRect GetClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign value);

  bool GetVisible() const { return FVisible; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  // --- Hint text, shown by whoever shows tooltips.
  const std::string& GetHint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }

  // --- Font of the control.
  TFont& GetFont() { return FFont; }
  const TFont& GetFont() const { return FFont; }
  void SetFont(const TFont& value) { FFont.Assign(value); }

  // --- Painting: Invalidate marks the window for a paint, Update paints it
  // now when it is marked, Repaint does both.
  void Invalidate();
  void Update();
  void Repaint();

  // --- Events.
  const TNotifyEventHandler& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEventHandler handler) { FOnClick = std::move(handler); }
  const TNotifyEventHandler& GetOnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEventHandler handler) { FOnDblClick = std::move(handler); }
  const TMouseEventHandler& GetOnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEventHandler handler) { FOnMouseDown = std::move(handler); }

  // Sends a message to the control's window procedure (made when needed).
  std::intptr_t Perform(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

 protected:
  // Every message of the window comes here first; the default handling keeps
  // the bounds in step with the window, realigns children on a resize, paints
  // on WM_PAINT and turns mouse messages into notifications.
  virtual void WndProc(TMessage& message);
  // The window's paint request; the default takes the paint and draws nothing.
  virtual void PaintWindow(PAINTSTRUCT& paint);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
  // The window's class name: the control's class name.
  virtual std::string WindowClassName() const { return ClassName(); }
  // Places the aligned children in the client area.
  void Realign();
  // True for controls whose window may stand on the desktop (forms).
  virtual bool CanStandAlone() const { return false; }

 private:
  static std::intptr_t WindowProcedure(HWND window, std::uint32_t message, std::uintptr_t wParam,
                                       std::intptr_t lParam, void* control);
  void CreateHandle();
  void DestroyHandle();
  HWND ParentHandle();
  void RemoveControl(TWinControl* child);

  TWinControl* FParent = nullptr;
  HWND FParentWindow = 0;
  std::vector<TWinControl*> FControls;
  HWND FHandle = 0;
  bool FDestroying = false;
  bool FClicked = false;  // the left button went down on the control
  std::int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  std::string FHint;
  bool FShowHint = false;
  TFont FFont;
  TNotifyEventHandler FOnClick;
  TNotifyEventHandler FOnDblClick;
  TMouseEventHandler FOnMouseDown;
};

// The canvas of a window: between BeginPaint and EndPaint it draws into the
// window's surface, at any other time into nothing.
class TControlCanvas : public TBitmapCanvas {
 public:
  TControlCanvas() : TBitmapCanvas(FNothing) {}
  void BeginDraw(TPixelBuffer& surface) { SetPixels(surface); }
  void EndDraw() { SetPixels(FNothing); }

 private:
  TPixelBuffer FNothing;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  std::string ClassName() const override { return "TCustomControl"; }

  TCanvas& GetCanvas() { return FCanvas; }

 protected:
  // Draws the control on its canvas; the framework calls it for each paint
  // request of the window.
  virtual void Paint() {}
  void PaintWindow(PAINTSTRUCT& paint) override;

 private:
  TControlCanvas FCanvas;
};

}  // namespace liveqr
