// An in-process host for the plug-in's own code: records what the plug-in
// tells it and answers interface requests from a small table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plugin/host_interface.h"

namespace liveqr::testing {

struct RecordedAction {
  std::int32_t id;
  std::string name;
  std::string hint;
  std::vector<std::uint8_t> typeCodes;
  std::int32_t paramCount;
};

struct FakeHost {
  std::vector<RecordedAction> actions;
  std::vector<std::pair<std::string, std::string>> writes;  // set-variable calls in order
  std::vector<std::int32_t> requests;                       // interface request codes
  bool offersObjectAccess = true;                           // request 6 answers a text
  std::map<std::string, std::string> windows;               // request 7: name -> answer
  bool answerNull = false;                                  // request 7 leaves the slot null

  // Resets the plug-in's state, then connects this host's callbacks to it.
  void Connect(bool withInterfaceAccess = true);
  static FakeHost* current;
};

}  // namespace liveqr::testing
