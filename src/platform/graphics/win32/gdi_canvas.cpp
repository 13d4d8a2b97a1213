/*
 * Draws the canvas's shapes and text through GDI on a device context, and offers three ways to get
 * the result as a bitmap. Each drawing method builds GDI objects from the canvas's current brush,
 * pen or font, selects them for that one call and puts the context back as it was. The bitmap
 * functions all end in DrawOnDib: one paints straight onto it, one records an enhanced metafile
 * first and plays that, and one plays a metafile from disk.
 */
#include "platform/graphics/win32/gdi_canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/exceptions.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

HDC Dc(void* dc) {
  return static_cast<HDC>(dc);
}

// A GDI object selected into the device context for one call, then put back
// and deleted.
class TSelection {
 public:
  // SelectObject returns the object that was selected before, which the destructor needs. `owned`
  // is false for stock objects, which are not this class's to delete.
  TSelection(HDC dc, HGDIOBJ object, bool owned)
      : FDC(dc), FObject(object), FOwned(owned), FOld(::SelectObject(dc, object)) {}
  // A copy would restore and delete twice. The Select functions can still return a selection by
  // value, because it is constructed directly in the caller's variable.
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;
  // The old object goes back first, since GDI does not delete a pen or brush that is still
  // selected.
  ~TSelection() {
    ::SelectObject(FDC, FOld);
    if (FOwned) ::DeleteObject(FObject);
  }

 private:
  HDC FDC;
  HGDIOBJ FObject;
  bool FOwned;
  HGDIOBJ FOld;
};

bool Paints(TColor colour) {
  return colour != clNone;
}

// The brush as a GDI brush; the stock null brush when it fills nothing.
TSelection SelectBrush(HDC dc, const TBrush& brush) {
  // A null brush is selected instead of leaving the context alone, because Rectangle and Polygon
  // would otherwise fill with whatever brush was there.
  if (brush.GetStyle() == bsClear || !Paints(brush.GetColor())) {
    return TSelection(dc, ::GetStockObject(NULL_BRUSH), false);
  }
  // The mask keeps the three colour bytes of a COLORREF and clears the high byte.
  const COLORREF colour = brush.GetColor() & 0xFFFFFF;
  HBRUSH made = brush.GetStyle() == bsDiagCross ? ::CreateHatchBrush(HS_DIAGCROSS, colour)
                                                : ::CreateSolidBrush(colour);
  return TSelection(dc, made, true);
}

TSelection SelectPen(HDC dc, const TPen& pen) {
  if (pen.GetStyle() == psClear || !Paints(pen.GetColor())) {
    return TSelection(dc, ::GetStockObject(NULL_PEN), false);
  }
  // The width is at least 1, so a pen of width 0 still draws a one-unit line.
  return TSelection(
      dc,
      ::CreatePen(PS_SOLID, std::max<std::int32_t>(1, pen.GetWidth()), pen.GetColor() & 0xFFFFFF),
      true);
}

// Hatched brushes leave their gaps alone, as the canvas promises.
class TTransparentHatch {
 public:
  // GDI paints the gaps of a hatch in the background colour unless the background mode is
  // transparent. FOld stays 0 for other brushes, which tells the destructor that there is nothing
  // to restore.
  TTransparentHatch(HDC dc, const TBrush& brush)
      : FDC(dc), FOld(brush.GetStyle() == bsDiagCross ? ::SetBkMode(dc, 1) : 0) {}
  TTransparentHatch(const TTransparentHatch&) = delete;
  TTransparentHatch& operator=(const TTransparentHatch&) = delete;
  ~TTransparentHatch() {
    if (FOld != 0) ::SetBkMode(FDC, FOld);
  }

 private:
  HDC FDC;
  int FOld;
};

// The caller owns the returned font and must delete it; DoTextOut leaves that to its TSelection.
// The face name is cut to LF_FACESIZE - 1 characters to leave room for the terminating zero.
HFONT MakeFont(const TLogFont& font) {
  LOGFONTA log{};
  log.lfHeight = font.lfHeight;
  log.lfWidth = font.lfWidth;
  log.lfEscapement = font.lfEscapement;
  log.lfOrientation = font.lfOrientation;
  log.lfWeight = font.lfWeight;
  log.lfItalic = font.lfItalic;
  log.lfUnderline = font.lfUnderline;
  log.lfStrikeOut = font.lfStrikeOut;
  log.lfCharSet = font.lfCharSet;
  log.lfOutPrecision = font.lfOutPrecision;
  log.lfClipPrecision = font.lfClipPrecision;
  log.lfQuality = font.lfQuality;
  log.lfPitchAndFamily = font.lfPitchAndFamily;
  ::lstrcpynA(log.lfFaceName, font.lfFaceName.c_str(), LF_FACESIZE);
  return ::CreateFontIndirectA(&log);
}

}  // namespace

void TGdiCanvas::DoFillRect(const TRect& rect) {
  const TBrush& brush = GetBrush();
  if (brush.GetStyle() == bsClear || !Paints(brush.GetColor())) return;
  const HDC dc = Dc(FDC);
  // FillRect wants a brush handle and ignores the selected brush. The selection serves here to own
  // the brush, and GetCurrentObject hands its handle back.
  TSelection selected = SelectBrush(dc, brush);
  TTransparentHatch hatch(dc, brush);
  const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  ::FillRect(dc, &r, static_cast<HBRUSH>(::GetCurrentObject(dc, OBJ_BRUSH)));
}

void TGdiCanvas::DoRectangle(const TRect& rect) {
  const HDC dc = Dc(FDC);
  // Rectangle fills with the brush and outlines with the pen in one call, so a null brush or null
  // pen drops just that part. The locals are undone in reverse order when the method ends.
  TSelection brush = SelectBrush(dc, GetBrush());
  TSelection pen = SelectPen(dc, GetPen());
  TTransparentHatch hatch(dc, GetBrush());
  ::Rectangle(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TGdiCanvas::DoPolygon(const std::vector<TPoint>& points) {
  // Polygon needs at least two vertices.
  if (points.size() < 2) return;
  const HDC dc = Dc(FDC);
  TSelection brush = SelectBrush(dc, GetBrush());
  TSelection pen = SelectPen(dc, GetPen());
  TTransparentHatch hatch(dc, GetBrush());
  std::vector<POINT> gdi;
  gdi.reserve(points.size());
  for (const TPoint& p : points) gdi.push_back(POINT{p.X, p.Y});
  // With ALTERNATE, an area enclosed twice by the outline stays unfilled, whichever way the points
  // run.
  const int oldMode = ::SetPolyFillMode(dc, ALTERNATE);
  ::Polygon(dc, gdi.data(), static_cast<int>(gdi.size()));
  ::SetPolyFillMode(dc, oldMode);
}

void TGdiCanvas::DoMoveTo(const TPoint& to) {
  ::MoveToEx(Dc(FDC), to.X, to.Y, nullptr);
}

void TGdiCanvas::DoLineTo(const TPoint& to) {
  const HDC dc = Dc(FDC);
  TSelection pen = SelectPen(dc, GetPen());
  // The line starts at the canvas's own pen position, not the context's, so the context is moved
  // there first. LineTo leaves out the end point: from (0, 0) to (5, 0) a one-pixel pen paints x 0
  // to 4.
  const TPoint from = GetPenPos();
  ::MoveToEx(dc, from.X, from.Y, nullptr);
  ::LineTo(dc, to.X, to.Y);
}

void TGdiCanvas::DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                           const TRect* clip) {
  const HDC dc = Dc(FDC);
  const TFont& font = GetFont();
  if (!Paints(font.GetColor())) return;
  TSelection selected(dc, MakeFont(font.GetHandle()), true);
  TColor background = clNone;
  // When the text has no opaque background, the mode is TRANSPARENT and the background colour set
  // below does not show behind it.
  const bool opaque = OpaqueTextBackground(&background);
  const int oldMode = ::SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
  const COLORREF oldBk = ::SetBkColor(dc, background & 0xFFFFFF);
  const COLORREF oldText = ::SetTextColor(dc, font.GetColor() & 0xFFFFFF);
  // The alignment decides which point of the text (x, y) stands for.
  const UINT oldAlign = ::SetTextAlign(dc, GetTextAlign());
  if (clip == nullptr) {
    ::TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
  } else {
    const RECT r{clip->Left, clip->Top, clip->Right, clip->Bottom};
    TColor fill = clNone;
    // `fill` is read from the brush only when its style is solid; with any other style the text is
    // clipped but its rectangle is not filled.
    const bool filled = GetBrush().GetStyle() == bsSolid && Paints(fill = GetBrush().GetColor());
    // ETO_OPAQUE fills the rectangle with the background colour, not with the brush, so the
    // brush's colour takes that place. oldBk was saved before both changes and still restores the
    // original.
    if (filled) ::SetBkColor(dc, fill & 0xFFFFFF);
    ::ExtTextOutA(dc, x, y, ETO_CLIPPED | (filled ? ETO_OPAQUE : 0), &r, text.data(),
                  static_cast<UINT>(text.size()), nullptr);
  }
  ::SetTextAlign(dc, oldAlign);
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBk);
  ::SetBkMode(dc, oldMode);
}

namespace {

// A white DIB of the screen's depth, drawn on by draw through a memory
// device context, read back as our bitmap.
template <typename Draw>
TBitmap DrawOnDib(std::int32_t width, std::int32_t height, Draw draw) {
  TBitmap result(width, height);
  if (width <= 0 || height <= 0) return result;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so its row 0 is the top row and the copy below needs
  // no flip.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) {
    ::DeleteDC(dc);
    throw Exception("Cannot create a device-independent bitmap of " + std::to_string(width) +
                    " x " + std::to_string(height));
  }
  // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a
  // width of 4 takes exactly 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::memset(bits, 0xFF, stride * height);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  // GDI may batch its calls, so they are flushed after drawing and before the pixels are read
  // directly from memory.
  draw(dc);
  ::GdiFlush();
  TPixelBuffer pixels;
  pixels.Width = width;
  pixels.Height = height;
  pixels.Bytes.resize(static_cast<std::size_t>(width) * height * 3);
  // Each row is copied without its padding. This has to happen before the bitmap is deleted,
  // because that frees the memory behind `bits`.
  for (std::int32_t row = 0; row < height; ++row) {
    std::memcpy(pixels.Row(row), static_cast<const std::uint8_t*>(bits) + stride * row,
                static_cast<std::size_t>(width) * 3);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return TBitmap(std::move(pixels));
}

bool EndsWithEmf(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".emf";
}

// Both branches give an enhanced metafile, which the caller must release with DeleteEnhMetaFile,
// or nullptr on failure.
HENHMETAFILE ReadMetafile(const std::string& path) {
  if (EndsWithEmf(path)) return ::GetEnhMetaFileA(path.c_str());
  // A placeable metafile: a 22-byte header before the Windows metafile.
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  std::vector<std::uint8_t> bytes(::GetFileSize(file, nullptr));
  DWORD read = 0;
  // The file must be read completely and hold something after the header; the reads at fixed
  // offsets below rely on this.
  const bool ok =
      ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
      read == bytes.size() && bytes.size() > 22;
  ::CloseHandle(file);
  if (!ok) return nullptr;
  // The picture's size comes from the placeable header's box and units per
  // inch, in hundredths of a millimetre, as a reader of such files takes it;
  // without it the system would size the picture by what is drawn.
  auto word = [&](std::size_t at) {
    // Little-endian and signed, because the box's corners can be negative: bytes 0x60 0x09 give
    // 2400, 0xFF 0xFF give -1.
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
  };
  // Units per inch are read as unsigned, so values above 32767 stay positive.
  const int inch = static_cast<std::uint16_t>(word(14));
  if (inch == 0) return nullptr;
  // An inch is 2540 hundredths of a millimetre: a box 720 units wide at 1440 per inch gives 1270.
  METAFILEPICT picture{MM_ANISOTROPIC, ::MulDiv(word(10) - word(6), 2540, inch),
                       ::MulDiv(word(12) - word(8), 2540, inch), nullptr};
  return ::SetWinMetaFileBits(static_cast<UINT>(bytes.size() - 22), bytes.data() + 22, nullptr,
                              &picture);
}

}  // namespace

TBitmap PaintWithGdi(std::int32_t width, std::int32_t height, void (*paint)(TCanvas&, void*),
                     void* data) {
  // The canvas lives only inside the drawing step and is gone before the pixels are read back.
  return DrawOnDib(width, height, [&](HDC dc) {
    TGdiCanvas canvas(dc);
    paint(canvas, data);
  });
}

TBitmap RecordAndPlayWithGdi(std::int32_t width, std::int32_t height,
                             void (*paint)(TCanvas&, void*), void* data) {
  HDC screen = ::GetDC(nullptr);
  // The frame is in hundredths of a millimetre, converted from pixels by the screen's reported
  // size: on a screen 500 mm and 2000 pixels wide, 200 pixels become 5000.
  const RECT frame{
      0, 0,
      ::MulDiv(width, ::GetDeviceCaps(screen, HORZSIZE) * 100, ::GetDeviceCaps(screen, HORZRES)),
      ::MulDiv(height, ::GetDeviceCaps(screen, VERTSIZE) * 100, ::GetDeviceCaps(screen, VERTRES))};
  HDC recorder = ::CreateEnhMetaFileA(screen, nullptr, &frame, nullptr);
  ::ReleaseDC(nullptr, screen);
  if (recorder == nullptr) throw Exception("The system cannot record an enhanced metafile");
  {
    // The canvas must end before the recording is closed, as CloseEnhMetaFile invalidates the
    // device context it draws on.
    TGdiCanvas canvas(recorder);
    paint(canvas, data);
  }
  HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder);
  if (metafile == nullptr) throw Exception("The system cannot finish an enhanced metafile");
  TBitmap played = DrawOnDib(width, height, [&](HDC dc) {
    // Playing scales the recorded frame to this rectangle, which brings the picture back to width
    // by height pixels.
    const RECT target{0, 0, width, height};
    ::PlayEnhMetaFile(dc, metafile, &target);
  });
  ::DeleteEnhMetaFile(metafile);
  return played;
}

TBitmap PlayMetafileWithGdi(const std::string& path, std::int32_t width, std::int32_t height) {
  HENHMETAFILE metafile = ReadMetafile(path);
  if (metafile == nullptr) throw Exception("The system cannot read the metafile \"" + path + "\"");
  TBitmap played = DrawOnDib(width, height, [&](HDC dc) {
    // The picture is stretched to the size asked for, whatever proportions the file gives it.
    const RECT frame{0, 0, width, height};
    ::PlayEnhMetaFile(dc, metafile, &frame);
  });
  ::DeleteEnhMetaFile(metafile);
  return played;
}

}  // namespace liveqr
