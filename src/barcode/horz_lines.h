// Horizontal bearer lines of linear symbologies: a pen and a line count. The
// owning component binds the pen's change event to its own notification, so
// any change of the pen or of the count notifies it. Matrix symbols do not
// draw them.
#pragma once

#include <cstdint>

#include "platform/graphics/graphics.h"

namespace liveqr {

class THorzLines : public TPen {
 public:
  THorzLines() = default;
  THorzLines(const THorzLines&) = delete;
  THorzLines& operator=(const THorzLines&) = delete;

  // From other horizontal lines only the count is copied, silently; from any
  // other pen the pen settings.
  void Assign(const TPen& source);

  std::int32_t GetLinesCount() const { return FLinesCount; }
  void SetLinesCount(std::int32_t value);

 private:
  std::int32_t FLinesCount = 0;
};

}  // namespace liveqr
