/*
 * Keeps a tree of controls in step with a tree of windows that are made late and may go before
 * their controls do. SetParent and RemoveControl change the parent's child list and the child's
 * parent pointer together, and FHandle is 0 while a control has no window. Window messages enter
 * through WindowProcedure, which drops stale ones and hands the rest to the virtual WndProc, where
 * they become bounds updates, paints or handler calls. A size change reaches Realign by way of
 * WM_SIZE while there is a window, and directly otherwise.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/base/exceptions.h"
#include "platform/os/message_box.h"
#include "platform/os/test_hooks.h"

namespace liveqr {

TWinControl::TWinControl(TComponent* owner) : TComponent(owner) {}

TWinControl::~TWinControl() {
  // Set first, so that messages arriving during the teardown no longer reach WndProc: the derived
  // parts of the object are already gone.
  FDestroying = true;
  while (!FControls.empty()) delete FControls.back();  // leaves the list in its destructor
  // Leaving the list here is also what ends the parent's deletion loop, which deletes its last
  // child until none is left.
  if (FParent != nullptr) FParent->RemoveControl(this);
  DestroyHandle();
}

// Changes the two links only; the child's window is left for the caller to move or destroy.
void TWinControl::RemoveControl(TWinControl* child) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), child), FControls.end());
  child->FParent = nullptr;
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // Walks up from the new parent and throws before any link has changed. With A holding B,
  // A.SetParent(B) visits B, then A, and stops there.
  for (TWinControl* p = parent; p != nullptr; p = p->FParent) {
    if (p == this) throw Exception("A control cannot be its own parent");
  }
  if (FParent != nullptr) FParent->RemoveControl(this);
  FParent = parent;
  if (parent == nullptr) {
    DestroyHandle();
    return;
  }
  parent->FControls.push_back(this);
  if (FHandle != 0) {
    // GetHandle makes the parent's window first if it has none. The qualified name is needed
    // because the member SetParent hides the free function.
    liveqr::SetParent(FHandle, parent->GetHandle());
  } else if (parent->HandleAllocated()) {
    CreateHandle();
  }
  parent->Realign();
}

void TWinControl::SetParentWindow(HWND window) {
  if (window == FParentWindow) return;
  FParentWindow = window;
  // A parent control takes precedence, so the foreign window is only remembered until the control
  // has no parent.
  if (FParent != nullptr) return;
  if (FHandle == 0) {
    if (window != 0 && FVisible) CreateHandle();
  } else if (window == 0) {
    DestroyHandle();
  } else {
    liveqr::SetParent(FHandle, window);
  }
}

HWND TWinControl::ParentHandle() {
  if (FParent != nullptr) return FParent->GetHandle();
  return FParentWindow;
}

HWND TWinControl::GetHandle() {
  if (FHandle == 0) CreateHandle();
  return FHandle;
}

void TWinControl::CreateHandle() {
  const HWND parent = ParentHandle();
  // Making the parent's window makes its children's windows too.
  if (FHandle != 0) return;
  if (parent == 0 && !CanStandAlone()) {
    throw Exception("Control '" + GetName() + "' has no parent window");
  }
  FHandle = CreateWindowStandIn(parent, WindowClassName(),
                                TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight},
                                &TWinControl::WindowProcedure, this);
  // A parent handle that no longer names a window is reported like a missing one, which keeps the
  // error below for a live parent or the desktop.
  if (FHandle == 0 && parent != HWND_DESKTOP && !IsWindow(parent)) {
    throw Exception("Control '" + GetName() + "' has no parent window");
  }
  // The system refused the window (out of window handles, or of memory).
  if (FHandle == 0) throw Exception("Cannot create a window for control '" + GetName() + "'");
  if (FVisible) ShowWindow(FHandle, SW_SHOW);
  for (TWinControl* child : FControls) {
    if (child->FHandle == 0) child->CreateHandle();
  }
}

void TWinControl::DestroyHandle() {
  if (FHandle == 0) return;
  // The handles are cleared before DestroyWindow, so any message it sends for these windows fails
  // the handle test in WindowProcedure; the local copy keeps the value to destroy.
  const HWND handle = FHandle;
  // Child windows go with this one; their controls stay and make new windows
  // when they are next needed.
  for (TWinControl* child : FControls) child->FHandle = 0;
  FHandle = 0;
  DestroyWindow(handle);
}

std::intptr_t TWinControl::WindowProcedure(HWND window, std::uint32_t message,
                                           std::uintptr_t wParam, std::intptr_t lParam,
                                           void* data) {
  auto* control = static_cast<TWinControl*>(data);
  if (control == nullptr || control->FHandle != window) return 0;
  if (message == WM_DESTROY) {
    // The window goes without the control (its parent window was destroyed).
    control->FHandle = 0;
    return 0;
  }
  if (control->FDestroying) return 0;
  TMessage m{message, wParam, lParam, 0};
  // Errors stop at the window procedure, as the framework's message loop
  // handles them: a message box with the error's text, nothing for the
  // silent abort.
  try {
    control->WndProc(m);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    MessageBox(GetActiveWindow(), e.what(), "", MB_OK | MB_ICONERROR);
  }
  // After an exception this is whatever WndProc had set so far, 0 by default.
  return m.Result;
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE: {
      TRect bounds;
      // The window decides here: its real bounds overwrite the fields, so a resize that did not
      // start in SetBounds is picked up too.
      if (FHandle != 0 && GetWindowBounds(FHandle, &bounds)) {
        FLeft = bounds.Left;
        FTop = bounds.Top;
        FWidth = bounds.Right - bounds.Left;
        FHeight = bounds.Bottom - bounds.Top;
      }
      Realign();
      break;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (BeginPaint(FHandle, &paint) != nullptr) {
        // EndPaint also when the paint fails.
        struct Ender {
          HWND window;
          PAINTSTRUCT* paint;
          ~Ender() { EndPaint(window, paint); }
        } ender{FHandle, &paint};
        PaintWindow(paint);
      }
      break;
    }
    case WM_STANDIN_GETHINT:
      if (auto* hint = reinterpret_cast<std::string*>(message.WParam)) {
        *hint = FHint;
        message.Result = 1;
      }
      break;
    case WM_LBUTTONUP:
      // A click is a press and a release on the control; the release that
      // ends a double click is none.
      if (FClicked) {
        // Cleared before the call, so a handler that runs further messages cannot have the same
        // press counted twice.
        FClicked = false;
        Click();
      }
      break;
    case WM_LBUTTONDOWN:
      FClicked = true;
      // LParam packs x in the low 16 bits and y in the next 16. The signed casts keep negative
      // positions: a low half of 0xFFFB gives x = -5.
      MouseDown(mbLeft, 0, static_cast<std::int16_t>(message.LParam & 0xFFFF),
                static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF));
      break;
    case WM_LBUTTONDBLCLK:
      DblClick();
      MouseDown(mbLeft, ssDouble, static_cast<std::int16_t>(message.LParam & 0xFFFF),
                static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF));
      break;
    default:
      break;
  }
}

void TWinControl::PaintWindow(PAINTSTRUCT& paint) {
  (void)paint;
}

void TWinControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TWinControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, std::int32_t x,
                            std::int32_t y) {
  if (FOnMouseDown) FOnMouseDown(this, button, shift, x, y);
}

void TWinControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                            std::int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // This exit also ends the recursion between parent and child: Realign calls SetBounds on an
  // aligned child, which asks the parent to realign, until the bounds repeat.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const bool resized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (FHandle != 0) {
    // A change of size comes back as WM_SIZE, which realigns the children.
    SetWindowPos(FHandle, HWND_TOP, left, top, width, height, SWP_NOZORDER);
  } else if (resized) {
    Realign();
  }
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

void TWinControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  FAlign = value;
  if (FParent != nullptr) FParent->Realign();
}

// Each placed child cuts its strip from room. In a 200 x 100 parent, an alTop child 20 high takes
// the full width, an alLeft child 50 wide then gets (0, 20, 50, 100), and alClient is left with
// (50, 20, 200, 100). Children with the same alignment go in list order, and hidden ones take room
// too.
void TWinControl::Realign() {
  TRect room = GetClientRect();
  // Edges first, in the framework's order, then the client area that is left.
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TWinControl* child : FControls) {
      if (child->FAlign != align) continue;
      const std::int32_t w = room.Right - room.Left, h = room.Bottom - room.Top;
      switch (align) {
        case alTop:
          child->SetBounds(room.Left, room.Top, w, child->FHeight);
          room.Top += child->FHeight;
          break;
        case alBottom:
          child->SetBounds(room.Left, room.Bottom - child->FHeight, w, child->FHeight);
          room.Bottom -= child->FHeight;
          break;
        case alLeft:
          child->SetBounds(room.Left, room.Top, child->FWidth, h);
          room.Left += child->FWidth;
          break;
        case alRight:
          child->SetBounds(room.Right - child->FWidth, room.Top, child->FWidth, h);
          room.Right -= child->FWidth;
          break;
        default:
          child->SetBounds(room.Left, room.Top, w, h);
          break;
      }
    }
  }
}

// Hiding keeps the window and its handle. Without a window the flag is just stored, and
// CreateHandle reads it later.
void TWinControl::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  if (FHandle != 0) {
    ShowWindow(FHandle, value ? SW_SHOW : SW_HIDE);
  } else if (value && (FParent != nullptr ? FParent->HandleAllocated()
                                          : FParentWindow != 0 || CanStandAlone())) {
    // Showing a control that has somewhere to be makes its window.
    CreateHandle();
  }
}

void TWinControl::Invalidate() {
  if (FHandle != 0) InvalidateRect(FHandle);
}

void TWinControl::Update() {
  if (FHandle != 0) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

std::intptr_t TWinControl::Perform(std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
  // Calls WndProc directly rather than through WindowProcedure, so an exception reaches the caller
  // instead of ending in a message box.
  TMessage m{message, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintWindow(PAINTSTRUCT& paint) {
  FCanvas.BeginDraw(*paint.surface);
  struct Ender {
    TControlCanvas& canvas;
    // Runs even when Paint throws, so the canvas does not keep the surface past its paint.
    ~Ender() { canvas.EndDraw(); }
  } ender{FCanvas};
  Paint();
}

}  // namespace liveqr
