// The message of the exception an action raises, or "" when it raises none.
#pragma once

#include <functional>
#include <string>

#include "platform/exceptions.h"

namespace liveqr {

inline std::string Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace liveqr
