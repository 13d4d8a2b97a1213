// The action table the plug-in registers with the host: nine actions and four
// category entries (id 0) that group them in the host's action list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/host_interface.h"

namespace liveqr {

enum TActionId : std::int32_t {
  kActionCategory = 0,
  kActionCreate = 1,  // id 2 is never registered
  kActionValue = 3,
  kActionBGColor = 4,
  kActionCopyToClipboard = 5,
  kActionCopyToClipboardEMF = 6,
  kActionSaveBMP = 7,
  kActionSaveJPG = 8,
  kActionSaveEMF = 9,
  kActionSaveWMF = 10,
};

struct TActionEntry {
  std::int32_t Id;
  const char* Name;  // exactly as registered, trailing blanks included
  const char* Hint;
  const std::uint8_t* TypeCodes;  // one code per parameter; categories pass {0}
  std::int32_t TypeCodeCount;     // elements of TypeCodes
  std::int32_t ParamCount;
};

// The thirteen entries in registration order.
const TActionEntry* ActionTable();
constexpr std::size_t kActionTableSize = 13;

// Calls the host's add-action callback once per entry, in table order.
void RegisterActions(THostAddActionCallback addAction);

}  // namespace liveqr
