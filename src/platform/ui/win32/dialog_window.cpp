#include "platform/ui/win32/dialog_window.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "platform/os/win32/system_dialog.h"
#include "platform/os/win32/window_surface.h"
#include "platform/ui/system_colours.h"

#include <commctrl.h>
#include "platform/base/win32/fault_refusal.h"

namespace liveqr {
namespace {

constexpr int kFirstControlId = 1000;
// Each mirrored control carries its component's name, which a test host
// finds it by.
constexpr char kNameProperty[] = "LiveQR.Name";

struct TMirrored {
  TComponent* component = nullptr;
  ::HWND window = nullptr;
  std::string name;
  std::string hint;
};

constexpr std::size_t kNoPicture = static_cast<std::size_t>(-1);

struct TPainted {
  TRect bounds;                      // in the client area
  std::size_t picture = kNoPicture;  // an index into the pictures
  TColor fill = clNone;
};

class TFonts {
 public:
  ~TFonts() {
    for (auto& entry : FFonts) ::DeleteObject(entry.second);
  }
  ::HFONT Get(const TFont& font) {
    const bool bold = font.GetStyle().Contains(fsBold);
    const auto key = std::make_tuple(font.GetName(), font.GetHeight(), bold);
    auto found = FFonts.find(key);
    if (found != FFonts.end()) return found->second;
    if (FailsOnPurpose({"CreateFont (form)", TFaultKind::Font})) return nullptr;
    const ::HFONT handle =
        ::CreateFontA(font.GetHeight(), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, font.GetName().c_str());
    FFonts.emplace(key, handle);
    return handle;
  }

 private:
  std::map<std::tuple<std::string, std::int32_t, bool>, ::HFONT> FFonts;
};

::HBITMAP BitmapOf(const TPixelBuffer& pixels) {
  if (pixels.Width <= 0 || pixels.Height <= 0) return nullptr;
  const std::vector<std::uint8_t> rows = DibRows(pixels);
  BITMAPINFO info = TopDownInfo(pixels.Width, pixels.Height);
  if (FailsOnPurpose({"GetDC (glyph)", TFaultKind::DeviceContext})) return nullptr;
  ::HDC screen = ::GetDC(nullptr);
  if (FailsOnPurpose({"CreateDIBitmap (glyph)", TFaultKind::Bitmap})) {
    ::ReleaseDC(nullptr, screen);
    return nullptr;
  }
  ::HBITMAP bitmap =
      ::CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, rows.data(), &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  return bitmap;
}

// The picture with its transparent pixels (those of the bottom-left
// pixel's colour) in the colour they stand on.
TPixelBuffer Opaque(const TPixelBuffer& pixels, TColor under) {
  TPixelBuffer opaque = pixels;
  if (pixels.Width <= 0 || pixels.Height <= 0) return opaque;
  const std::uint8_t* key = pixels.Row(pixels.Height - 1);
  const std::uint8_t b = key[0], g = key[1], r = key[2];
  for (std::size_t i = 0; i + 2 < opaque.Bytes.size(); i += 3) {
    if (opaque.Bytes[i] == b && opaque.Bytes[i + 1] == g && opaque.Bytes[i + 2] == r) {
      opaque.Bytes[i] = static_cast<std::uint8_t>((under >> 16) & 0xFF);
      opaque.Bytes[i + 1] = static_cast<std::uint8_t>((under >> 8) & 0xFF);
      opaque.Bytes[i + 2] = static_cast<std::uint8_t>(under & 0xFF);
    }
  }
  return opaque;
}

// The width a caption takes in the font, access-key marks aside.
int TextWidth(::HFONT font, const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  if (FailsOnPurpose({"GetDC (text width)", TFaultKind::DeviceContext})) return 0;
  ::HDC screen = ::GetDC(nullptr);
  if (FailsOnPurpose({"SelectObject (text width)", TFaultKind::SelectObject})) {
    ::ReleaseDC(nullptr, screen);
    return 0;
  }
  const ::HGDIOBJ old = ::SelectObject(screen, font);
  SIZE size{};
  ::GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return size.cx;
}

// The system's tooltip window of the dialog, made at the first hint.
::HWND Tooltips(::HWND dialog) {
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    return ::InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
  if (FailsOnPurpose({"CreateWindowEx (tooltips)", TFaultKind::Window})) return nullptr;
  return ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
}

// Shows hint when the mouse rests on control.
void AddTooltip(::HWND tooltips, ::HWND dialog, ::HWND control, const std::string& hint) {
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<char*>(hint.c_str());
  ::SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string WindowText(::HWND window) {
  std::vector<char> text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1);
  const int length = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

TRect Offset(const TRect& r, std::int32_t dx, std::int32_t dy) {
  return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

::HWND OwnerOf(HWND owner) {
  const ::HWND window = reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(owner));
  return owner != 0 && ::IsWindow(window) ? window : ::GetActiveWindow();
}

// Places in the client area: a panel's children stand at the panel's offset.
std::map<std::string, TRect> ClientPlaces(const std::vector<TDialogElement>& elements) {
  std::map<std::string, TRect> places;
  for (const TDialogElement& element : elements) {
    TRect place = element.Bounds;
    if (!element.Parent.empty()) {
      const auto parent = places.find(element.Parent);
      if (parent != places.end()) place = Offset(place, parent->second.Left, parent->second.Top);
    }
    places[element.Name] = place;
  }
  return places;
}

// A form shown as a dialog window of the system: the system's control for
// each element at its place, the tab order, what is painted beneath the
// controls, and the modal loop, with the texts carried both ways around
// every press.
class TFormDialog {
 public:
  explicit TFormDialog(TDialogForm& form)
      : FForm(form),
        FDialog(OwnerOf(form.GetOwnerWindow()), form.GetCaption(), form.GetClientWidth(),
                form.GetClientHeight(), form.ClassName()),
        FBackground(form.GetColor() == clNone ? clBtnFace : form.GetColor()) {
    FDialog.SetBackground(static_cast<COLORREF>(FBackground));
  }
  TFormDialog(const TFormDialog&) = delete;
  TFormDialog& operator=(const TFormDialog&) = delete;
  // Releases the names, the tooltips, the glyphs and the brushes; the
  // dialog window goes after them.
  ~TFormDialog() {
    for (const TMirrored& m : FMirrored) {
      ::RemovePropA(m.window, kNameProperty);
    }
    if (FTooltips != nullptr) ::DestroyWindow(FTooltips);
    for (const ::HBITMAP bitmap : FBitmaps) ::DeleteObject(bitmap);
    for (const auto& shape : FShapes) ::DeleteObject(shape.second);
  }

  // Each visible element becomes the system's control at its place, or a
  // picture or a shape painted beneath the controls; each control carries
  // its element's name, and a speed button's hint shows as a tooltip.
  void AddControls(const std::vector<TDialogElement>& elements,
                   const std::map<std::string, TRect>& places) {
    for (const TDialogElement& element : elements) {
      if (!element.Visible) continue;
      TComponent* component = FForm.FindComponent(element.Name);
      const TRect r = places.at(element.Name);
      std::string hint;
      const ::HWND window = AddControl(component, r, &hint);
      if (window != nullptr) {
        FMirrored.push_back(TMirrored{component, window, element.Name, hint});
      }
    }
    for (TMirrored& m : FMirrored) {
      ::SetPropA(m.window, kNameProperty, reinterpret_cast<HANDLE>(&m.name));
      if (m.hint.empty()) continue;
      if (FTooltips == nullptr) FTooltips = Tooltips(FDialog.Handle());
      AddTooltip(FTooltips, FDialog.Handle(), m.window, m.hint);
    }
  }

  // The tab order is the framework's: each stop after the label that names it.
  void SetTabOrder() {
    std::vector<::HWND> order;
    for (TDialogControl* stop : FForm.TabOrder()) {
      for (const TMirrored& m : FMirrored) {
        const auto* label = dynamic_cast<TLabel*>(m.component);
        if (label != nullptr && label->GetFocusControl() == stop) order.push_back(m.window);
      }
      for (const TMirrored& m : FMirrored) {
        if (m.component == stop) order.push_back(m.window);
      }
    }
    for (const ::HWND window : order) {
      ::SetWindowPos(window, reinterpret_cast<::HWND>(1) /* the bottom */, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }

  // Pictures and shapes beneath the controls; a label on a strip stands on
  // the strip's colour.
  void PaintBeneath() {
    FDialog.SetPainter([this](::HDC dc) {
      for (const TPainted& p : FPainted) {
        if (p.picture != kNoPicture) {
          DrawPixels(dc, p.bounds.Left, p.bounds.Top, FPictures[p.picture]);
        } else if (p.fill != clNone) {
          const RECT rect{p.bounds.Left, p.bounds.Top, p.bounds.Right, p.bounds.Bottom};
          if (FailsOnPurpose({"CreateSolidBrush (shape)", TFaultKind::Bitmap})) continue;
          ::HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(p.fill));
          ::FillRect(dc, &rect, brush);
          ::DeleteObject(brush);
        }
      }
    });
    FDialog.SetStaticBrush([this](::HWND window) -> ::HBRUSH {
      RECT bounds{};
      ::GetWindowRect(window, &bounds);
      ::MapWindowPoints(nullptr, FDialog.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
      const TRect r{bounds.left, bounds.top, bounds.right, bounds.bottom};
      for (auto it = FShapes.rbegin(); it != FShapes.rend(); ++it) {
        if (Inside(r, it->first)) return it->second;
      }
      return nullptr;
    });
  }

  // The system's modal loop until a press sets the form's modal result or
  // the dialog closes (a close without one cancels); gives the result.
  TModalResult Run() {
    FForm.SetModalResult(mrNone);
    FDialog.SetCommandHandler([this](int id) { return Press(id); });
    const int ended = FDialog.ShowModal();
    if (ended == IDCANCEL && FForm.GetModalResult() == mrNone) FForm.SetModalResult(mrCancel);
    return FForm.GetModalResult();
  }

 private:
  // The system's control for component at r, null for what is painted
  // instead (an image, a shape) or for nothing the dialog shows.
  ::HWND AddControl(TComponent* component, const TRect& r, std::string* hint) {
    const int x = r.Left, y = r.Top, w = r.Right - r.Left, h = r.Bottom - r.Top;
    ::HWND window = nullptr;
    if (auto* label = dynamic_cast<TLabel*>(component)) {
      window = AddLabel(*label, r);
    } else if (auto* edit = dynamic_cast<TEdit*>(component)) {
      window = FDialog.AddEdit(FNextId++, edit->GetText(), x, y, w, h);
      SetFont(window, edit->GetFont());
    } else if (auto* button = dynamic_cast<TButton*>(component)) {
      window = FDialog.AddButton(FNextId++, button->GetCaption(), x, y, w, h, button->GetDefault());
      SetFont(window, button->GetFont());
    } else if (auto* speed = dynamic_cast<TSpeedButton*>(component)) {
      window =
          FDialog.AddControl("BUTTON", BS_PUSHBUTTON | BS_BITMAP | (speed->GetFlat() ? BS_FLAT : 0),
                             0, FNextId++, "", x, y, w, h);
      if (::HBITMAP glyph = BitmapOf(Opaque(speed->GetGlyph().Pixels, clBtnFace))) {
        FBitmaps.push_back(glyph);
        ::SendMessageA(window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph));
      }
      *hint = speed->GetHint();
    } else if (auto* image = dynamic_cast<TImage*>(component)) {
      FPictures.push_back(image->GetTransparent() ? Opaque(image->GetPicture().Pixels, FBackground)
                                                  : image->GetPicture().Pixels);
      FPainted.push_back(TPainted{r, FPictures.size() - 1, clNone});
    } else if (auto* shape = dynamic_cast<TShape*>(component)) {
      const TColor fill = shape->GetBrush().GetColor();
      FPainted.push_back(TPainted{r, kNoPicture, fill});
      FShapes.emplace_back(r, ::CreateSolidBrush(static_cast<COLORREF>(fill)));
    }
    return window;
  }

  ::HWND AddLabel(const TLabel& label, const TRect& r) {
    const int x = r.Left, y = r.Top, w = r.Right - r.Left, h = r.Bottom - r.Top;
    const DWORD align = label.GetAlignment() == taCenter         ? SS_CENTER
                        : label.GetAlignment() == taRightJustify ? SS_RIGHT
                                                                 : SS_LEFT;
    const DWORD style = align == SS_LEFT && !label.GetWordWrap() ? SS_LEFTNOWORDWRAP : align;
    const ::HFONT font = FFonts.Get(label.GetFont());
    // A left-aligned line of text takes the width it needs in the
    // system's face of the font, which may be wider than ours.
    int width = w;
    if (!label.GetWordWrap() && align == SS_LEFT) {
      width = std::max(w, TextWidth(font, label.GetCaption()));
    }
    const ::HWND window =
        FDialog.AddControl("STATIC", style, 0, -1, label.GetCaption(), x, y, width, h);
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return window;
  }

  void SetFont(::HWND window, const TFont& font) {
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(FFonts.Get(font)), 0);
  }

  // A press of a button (IDCANCEL for Esc, kCloseBox for the close box):
  // the framework's handlers see what the user typed and the fields show
  // what the handlers wrote. True when the press ends the dialog.
  bool Press(int id) {
    TextsToForm();
    if (id == TSystemDialog::kCloseBox) {
      FForm.SetModalResult(mrCancel);
      return true;
    }
    TComponent* pressed = nullptr;
    if (id == IDCANCEL) {
      for (const TMirrored& m : FMirrored) {
        const auto* button = dynamic_cast<TButton*>(m.component);
        if (button != nullptr && button->GetCancel()) pressed = m.component;
      }
    } else {
      for (const TMirrored& m : FMirrored) {
        if (::GetDlgCtrlID(m.window) == id) pressed = m.component;
      }
    }
    if (auto* button = dynamic_cast<TButton*>(pressed)) {
      button->Click();
    } else if (auto* speed = dynamic_cast<TSpeedButton*>(pressed)) {
      speed->Click();
    }
    if (FForm.GetModalResult() != mrNone) return true;
    TextsToWindows();
    return false;
  }

  // What the user typed into the edit fields, into the form's edits.
  void TextsToForm() const {
    for (const TMirrored& m : FMirrored) {
      if (auto* edit = dynamic_cast<TEdit*>(m.component)) {
        const std::string text = WindowText(m.window);
        if (text != edit->GetText()) edit->SetText(text);
      }
    }
  }

  // What the form's edits hold, into the edit fields.
  void TextsToWindows() const {
    for (const TMirrored& m : FMirrored) {
      if (auto* edit = dynamic_cast<TEdit*>(m.component)) {
        if (WindowText(m.window) != edit->GetText()) {
          ::SetWindowTextA(m.window, edit->GetText().c_str());
        }
      }
    }
  }

  TDialogForm& FForm;
  TSystemDialog FDialog;
  const TColor FBackground;
  TFonts FFonts;
  std::vector<TMirrored> FMirrored;
  std::vector<TPainted> FPainted;
  std::deque<TPixelBuffer> FPictures;
  std::vector<std::pair<TRect, ::HBRUSH>> FShapes;  // the strips labels may stand on
  std::vector<::HBITMAP> FBitmaps;
  ::HWND FTooltips = nullptr;
  int FNextId = kFirstControlId;
};

// The form's client area for the time it is shown as a system window: the
// form's outer size less what the system's frame takes, its anchored
// controls following; the form's own size again afterwards.
class TSystemClientArea {
 public:
  explicit TSystemClientArea(TDialogForm& form)
      : FForm(form),
        FBounds{form.GetLeft(), form.GetTop(), form.GetLeft() + form.GetWidth(),
                form.GetTop() + form.GetHeight()} {
    const SIZE frame = TSystemDialog::FrameSize();
    form.SetClientSize(std::max<std::int32_t>(0, form.GetWidth() - frame.cx),
                       std::max<std::int32_t>(0, form.GetHeight() - frame.cy));
  }
  TSystemClientArea(const TSystemClientArea&) = delete;
  TSystemClientArea& operator=(const TSystemClientArea&) = delete;
  ~TSystemClientArea() {
    FForm.SetBounds(FBounds.Left, FBounds.Top, FBounds.Right - FBounds.Left,
                    FBounds.Bottom - FBounds.Top);
  }

 private:
  TDialogForm& FForm;
  const TRect FBounds;
};

}  // namespace

TModalResult ShowDialogInSystemWindow(TDialogForm& form) {
  // The layout gives the dialog's outer size, as on the stand-in screen;
  // the system's frame, whatever its metrics, takes its share of it.
  const TSystemClientArea client(form);
  const std::vector<TDialogElement> elements = form.Elements();
  TFormDialog dialog(form);
  dialog.AddControls(elements, ClientPlaces(elements));
  dialog.SetTabOrder();
  dialog.PaintBeneath();
  return dialog.Run();
}

// On Windows the dialog is a window of the system with its own controls.
TModalResult TDialogForm::ShowModal() {
  return ShowDialogInSystemWindow(*this);
}

}  // namespace liveqr
