// A random symbol painted into an enhanced metafile, which converts to a
// Windows metafile, and into an SVG document: every record the painter
// makes converts or is refused by name, and the document is well-formed
// UTF-8 XML text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/component.h"
#include "export/svg_canvas.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/random_component.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"

using namespace liveqr;

namespace {

// Valid UTF-8, no control character but the line end, and every "&" starts
// one of the entities the writer uses.
bool IsCleanXml(const std::string& document) {
  for (std::size_t i = 0; i < document.size();) {
    const auto c = static_cast<unsigned char>(document[i]);
    if (c == '&') {
      bool known = false;
      for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;"}) {
        known = known || document.compare(i, std::char_traits<char>::length(entity), entity) == 0;
      }
      if (!known) return false;
    }
    if (c < 0x20 && c != '\n') return false;
    std::size_t length = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
    if (length == 0 || i + length > document.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(document[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput in(data, size);
  const std::int32_t width = in.InRange(1, 400);
  const std::int32_t height = in.InRange(1, 400);
  const TRect rect = fuzz::RandomRect(in, 400);
  TBarcodeComponent component;
  fuzz::ConfigureComponent(in, component);

  TMetafile metafile;
  metafile.SetWidth(width);
  metafile.SetHeight(height);
  try {
    {
      TMetafileCanvas canvas(metafile);
      component.PaintBarcode(canvas, rect);
    }
    const std::vector<std::uint8_t> wmf = metafile.GetWindowsBits();
    LIVEQR_FUZZ_CHECK(wmf.size() >= 18 + 6 && wmf.size() % 2 == 0);
  } catch (const Exception&) {
  }

  try {
    TSvgCanvas canvas(width, height);
    component.PaintBarcode(canvas, rect);
    const std::string document = canvas.Document();
    LIVEQR_FUZZ_CHECK(IsCleanXml(document));
    LIVEQR_FUZZ_CHECK(document.size() >= 6 &&
                      document.compare(document.size() - 7, 7, "</svg>\n") == 0);
  } catch (const Exception&) {
  }
  return 0;
}
