#include "platform/ui/dialog_form.h"

#include <algorithm>

#include "platform/base/same_text.h"
#include "platform/ui/system_colours.h"

namespace liveqr {
namespace {

constexpr std::int32_t kCloseBoxWidth = 16;
constexpr std::int32_t kCloseBoxHeight = 14;

// Walks the tree depth first and appends to stops, so a container's children land between the
// container's own neighbours. Children that are not TDialogControl are passed over together with
// whatever they hold.
void CollectTabStops(const TWinControl& container, std::vector<TDialogControl*>* stops) {
  std::vector<TDialogControl*> children;
  for (TWinControl* child : container.Controls()) {
    if (auto* control = dynamic_cast<TDialogControl*>(child)) children.push_back(control);
  }
  // The sort is stable, so controls with equal tab order keep the sequence in which Controls()
  // lists them.
  std::stable_sort(children.begin(), children.end(), [](TDialogControl* a, TDialogControl* b) {
    return a->GetTabOrder() < b->GetTabOrder();
  });
  for (TDialogControl* child : children) {
    // Skipping here, before the recursion, leaves out everything inside a hidden container as
    // well.
    if (!child->GetVisible()) continue;
    if (child->GetTabStop()) stops->push_back(child);
    if (dynamic_cast<TDialogContainer*>(child) != nullptr) CollectTabStops(*child, stops);
  }
}

}  // namespace

// FClient must exist before SetClientSize runs, because SetBounds lays it out only when it is not
// null. The client size of 0 x 0 leaves a form of 6 x 29, just the frame and caption.
TDialogForm::TDialogForm(TComponent* owner, HWND ownerWindow)
    : TForm(owner), FOwnerWindow(ownerWindow) {
  FClient = new TDialogContainer(this);
  FClient->SetColor(clBtnFace);
  FClient->SetParent(this);
  SetClientSize(0, 0);
}

// Adds the frame that SetBounds takes off again: a client area of 200 x 100 makes a form of 206 x
// 129 (3 + 3 across, 3 + 3 + 23 down).
void TDialogForm::SetClientSize(std::int32_t width, std::int32_t height) {
  SetBounds(GetLeft(), GetTop(), width + 2 * kDialogBorder,
            height + 2 * kDialogBorder + kDialogCaption);
}

void TDialogForm::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                            std::int32_t height) {
  TForm::SetBounds(left, top, width, height);
  // Guards calls made before the constructor has created the container. The size is read back from
  // the form, so the container follows what the base class kept.
  if (FClient != nullptr) {
    FClient->SetBounds(kDialogBorder, kDialogBorder + kDialogCaption,
                       GetWidth() - 2 * kDialogBorder,
                       GetHeight() - 2 * kDialogBorder - kDialogCaption);
  }
}

// FActiveControl changes before DoExit and DoEnter run, so code they call already sees the new
// control as the focused one. Setting the same control again does nothing, not even DoEnter.
void TDialogForm::SetActiveControl(TDialogControl* control, bool byTab) {
  if (control == FActiveControl) return;
  TDialogControl* previous = FActiveControl;
  FActiveControl = control;
  if (previous != nullptr) previous->DoExit();
  if (control != nullptr) control->DoEnter(byTab);
  // Buttons show whether Enter would press them, which the focus decides.
  for (TDialogControl* stop : TabOrder()) stop->Invalidate();
}

std::vector<TDialogControl*> TDialogForm::TabOrder() const {
  std::vector<TDialogControl*> stops;
  CollectTabStops(*FClient, &stops);
  return stops;
}

// Wraps at both ends. With a single stop that already has the focus, the target is that same stop
// and SetActiveControl returns early.
void TDialogForm::SelectNext(bool forward) {
  const std::vector<TDialogControl*> stops = TabOrder();
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), FActiveControl);
  std::size_t next = 0;
  // The focused control is not among the stops when it is null or has since been hidden; forward
  // then starts at the first stop and backward at the last.
  if (at == stops.end()) {
    next = forward ? 0 : stops.size() - 1;
  } else {
    const std::size_t i = static_cast<std::size_t>(at - stops.begin());
    // The size is added before 1 is taken off because i is unsigned and 0 - 1 would wrap to a huge
    // number. With three stops, going back from index 0 gives (0 + 3 - 1) % 3 = 2.
    next = forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
  }
  SetActiveControl(stops[next], true);
}

// The result tells whether the key was used. The focused control is asked first and can keep Tab,
// Enter or Esc for itself by returning true from KeyDown.
bool TDialogForm::DialogKey(std::uint32_t key, TShiftState shift) {
  if (FActiveControl != nullptr && FActiveControl->KeyDown(key, shift)) return true;
  switch (key) {
    case VK_TAB:
      SelectNext((shift & ssShift) == 0);
      return true;
    case VK_RETURN:
    case VK_ESCAPE:
      // A dialog without such a button lets the key pass unused.
      for (TComponent* component : Components()) {
        auto* button = dynamic_cast<TButton*>(component);
        if (button == nullptr || !button->GetVisible()) continue;
        // Only the flags count here, unlike in FindButton: a button merely captioned OK is not
        // pressed by Enter, though the scripted ok finds it.
        if (key == VK_RETURN ? button->GetDefault() : button->GetCancel()) {
          button->Click();
          // Leaves the loop right after the click, so the component list is not walked further
          // once the button's handler has run.
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

std::vector<TDialogElement> TDialogForm::Elements() const {
  std::vector<TDialogElement> elements;
  // The container is an inner detail: a control directly on it reports an empty parent name, and
  // the loop below leaves out the container itself.
  const auto parentName = [this](const TWinControl* parent) {
    return parent == nullptr || parent == FClient ? std::string() : parent->GetName();
  };
  for (TComponent* component : Components()) {
    if (component == FClient) continue;
    if (const auto* graphic = dynamic_cast<const TGraphicControl*>(component)) {
      elements.push_back({graphic->GetName(), graphic->ClassName(),
                          parentName(graphic->GetParent()), graphic->GetBoundsRect(),
                          graphic->GetVisible()});
    } else if (const auto* control = dynamic_cast<const TWinControl*>(component)) {
      elements.push_back(
          {control->GetName(), control->ClassName(), parentName(control->GetParent()),
           TRect{control->GetLeft(), control->GetTop(), control->GetLeft() + control->GetWidth(),
                 control->GetTop() + control->GetHeight()},
           control->GetVisible()});
    }
  }
  return elements;
}

TComponent* TDialogForm::FindComponent(const std::string& name) const {
  // The first match in component order wins when names repeat.
  for (TComponent* component : Components()) {
    if (SameText(component->GetName(), name)) return component;
  }
  return nullptr;
}

// Paint and WndProc both take the rectangle from here, so the drawn box and the clickable area
// agree. In a form 206 wide it spans 185 to 201 across and, with top = 3 + (23 - 1 - 14) / 2 = 7,
// 7 to 21 down.
TRect TDialogForm::CloseBox() const {
  const std::int32_t right = GetWidth() - kDialogBorder - 2;
  const std::int32_t top = kDialogBorder + (kDialogCaption - 1 - kCloseBoxHeight) / 2;
  return TRect{right - kCloseBoxWidth, top, right, top + kCloseBoxHeight};
}

void TDialogForm::Paint() {
  TCanvas& canvas = GetCanvas();
  const std::int32_t width = GetWidth(), height = GetHeight();
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(clBtnFace);
  canvas.FillRect(TRect{0, 0, width, height});
  // The raised dialog frame: two edges, then a ring of the face colour.
  DrawEdge(canvas, TRect{0, 0, width, height}, cl3DLight, cl3DDkShadow);
  DrawEdge(canvas, TRect{1, 1, width - 1, height - 1}, clBtnHighlight, clBtnShadow);

  // The caption bar fades from the caption colour to its light end.
  const TRect bar{kDialogBorder, kDialogBorder, width - kDialogBorder,
                  kDialogBorder + kDialogCaption - 1};
  // One less than the bar's width, so the last column gets exactly the end colour; at least 1, so
  // a very narrow bar does not divide by zero. In a 200-pixel bar, red at offset 100 is 10 + 156 *
  // 100 / 199 = 88.
  const std::int32_t span = std::max(1, bar.Right - bar.Left - 1);
  for (std::int32_t x = bar.Left; x < bar.Right; ++x) {
    const auto mix = [&](std::uint8_t from, std::uint8_t to) {
      return static_cast<std::uint8_t>(from + (to - from) * (x - bar.Left) / span);
    };
    canvas.GetBrush().SetColor(
        RGB(mix(GetRValue(clActiveCaption), GetRValue(clGradientActiveCaption)),
            mix(GetGValue(clActiveCaption), GetGValue(clGradientActiveCaption)),
            mix(GetBValue(clActiveCaption), GetBValue(clGradientActiveCaption))));
    canvas.FillRect(TRect{x, bar.Top, x + 1, bar.Bottom});
  }
  // Works on a copy, so bold and the caption colour do not stick to the form's own font.
  TFont captionFont;
  captionFont.Assign(GetFont());
  captionFont.SetStyle(TFontStyles{fsBold});
  captionFont.SetColor(clCaptionText);
  canvas.SetFont(captionFont);
  canvas.SetBkMode(TRANSPARENT);
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  const TRect box = CloseBox();
  canvas.GetBrush().SetStyle(bsClear);  // the text keeps the bar's shades behind it
  // The text's area ends 2 pixels before the close box. The height of the fixed "Ag" centres it,
  // so the baseline does not depend on the caption's letters.
  canvas.TextRect(TRect{bar.Left, bar.Top, box.Left - 2, bar.Bottom}, bar.Left + 4,
                  bar.Top + (bar.Bottom - bar.Top - canvas.TextHeight("Ag")) / 2, GetCaption());

  // The close box: a small raised button with a cross.
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.GetBrush().SetColor(clBtnFace);
  canvas.FillRect(box);
  DrawEdge(canvas, box, clBtnHighlight, cl3DDkShadow);
  DrawEdge(canvas, TRect{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, clBtnFace,
           clBtnShadow);
  canvas.GetPen().SetStyle(psSolid);
  canvas.GetPen().SetColor(clBlack);
  const std::int32_t cx = box.Left + 4, cy = box.Top + 3, size = 7;
  // Two passes one pixel apart make each stroke of the cross two pixels wide.
  for (std::int32_t dx = 0; dx < 2; ++dx) {
    canvas.MoveTo(cx + dx, cy);
    canvas.LineTo(cx + dx + size, cy + size);
    canvas.MoveTo(cx + dx + size - 1, cy);
    canvas.LineTo(cx + dx - 1, cy + size);
  }
}

void TDialogForm::WndProc(TMessage& message) {
  if (message.Msg == WM_LBUTTONUP) {
    // The halves of LParam are signed 16-bit numbers: 0xFFFF must become -1, not 65535, for a
    // point left of or above the window.
    const std::int32_t x = static_cast<std::int16_t>(message.LParam & 0xFFFF);
    const std::int32_t y = static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF);
    const TRect box = CloseBox();
    if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) {
      SendMessage(GetHandle(), WM_CLOSE, 0, 0);
      // The release that closes the dialog is not passed on to the base class.
      return;
    }
  }
  TForm::WndProc(message);
  // Lays the container out again when the size arrives by message. This comes after the base class
  // has handled it, because the size is read back from the form.
  if (message.Msg == WM_SIZE) SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

}  // namespace liveqr
