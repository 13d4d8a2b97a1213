/*
 * Picks what to copy by the source's runtime type, and passes a changed line count on through the
 * pen's notification.
 */
#include "barcode/horz_lines.h"

#include "barcode/settings.h"

namespace liveqr {

void THorzLines::Assign(const TPen& source) {
  if (const auto* lines = dynamic_cast<const THorzLines*>(&source)) {
    FLinesCount = lines->FLinesCount;
  } else {
    TPen::Assign(source);
  }
}

void THorzLines::SetLinesCount(std::int32_t value) {
  if (ChangeSetting(FLinesCount, value)) Changed();
}

}  // namespace liveqr
