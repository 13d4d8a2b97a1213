// The message of the exception an action raises, for tests that compare
// error texts.
#pragma once

#include <string>
#include <utility>

#include "platform/base/exceptions.h"

namespace liveqr::test {

// The message of the E (by default any of the system's exceptions) that
// action raises, or "" when it raises none. Any other exception passes on and
// fails the test.
template <typename E = Exception, typename Action>
std::string RaisedMessage(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

}  // namespace liveqr::test
