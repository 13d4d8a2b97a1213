/*
 * Finds the bytes of a font file by letting GDI pick a face and reading its file back.
 * LoadSystemFont tries the requested family and then the stock ones through Load, which selects
 * each font into a memory device context, since GDI answers for metrics, face name and file data
 * only about the selected font. The first attempt that reads a complete file ends the search.
 */
#include "platform/graphics/win32/system_fonts.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

constexpr DWORD kCollectionTag = 0x66637474;  // 'ttcf', read as a little-endian word

bool Load(const std::string& family, bool bold, bool italic, TSystemFont* font) {
  LOGFONTA log{};
  // A negative height asks for the character height instead of the cell height.
  log.lfHeight = -64;
  log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = italic ? TRUE : FALSE;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  // Copies at most 31 characters and a terminator, so a longer family name is cut.
  lstrcpynA(log.lfFaceName, family.c_str(), LF_FACESIZE);
  if (FailsOnPurpose({"CreateFontIndirect", TFaultKind::Font})) return false;
  HFONT handle = ::CreateFontIndirectA(&log);
  if (handle == nullptr) return false;
  HDC dc = FailsOnPurpose({"CreateCompatibleDC (font)", TFaultKind::DeviceContext})
               ? nullptr
               : ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) {
    ::DeleteObject(handle);
    return false;
  }
  HGDIOBJ old = FailsOnPurpose({"SelectObject (font)", TFaultKind::SelectObject})
                    ? nullptr
                    : ::SelectObject(dc, handle);
  bool loaded = false;
  TEXTMETRICA tm{};
  if (old != nullptr && ::GetTextMetricsA(dc, &tm) && (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0) {
    DWORD table = 0;
    // The collection tag yields the whole collection file and fails for a single font, whose file
    // is then read as table 0.
    DWORD size = ::GetFontData(dc, kCollectionTag, 0, nullptr, 0);
    if (size != GDI_ERROR && size > 0) {
      table = kCollectionTag;
    } else {
      size = ::GetFontData(dc, 0, 0, nullptr, 0);
    }
    if (size != GDI_ERROR && size > 0) {
      font->Data.resize(size);
      loaded = ::GetFontData(dc, table, 0, font->Data.data(), size) == size;
      font->Collection = table == kCollectionTag;
    }
    char name[LF_FACESIZE] = "";
    ::GetTextFaceA(dc, LF_FACESIZE, name);
    font->Name = name;
    font->Weight = tm.tmWeight;
    font->Italic = tm.tmItalic != 0;
  }
  // A font must not be deleted while it is selected, so the old one goes back first.
  if (old != nullptr) ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(handle);
  return loaded;
}

}  // namespace

bool LoadSystemFont(const std::string& family, bool bold, bool italic, TSystemFont* font) {
  for (const char* fallback : {"", "Arial", "Tahoma"}) {
    const std::string name = *fallback == '\0' ? family : std::string(fallback);
    if (Load(name, bold, italic, font)) return true;
  }
  return false;
}

}  // namespace liveqr
