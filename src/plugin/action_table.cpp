/*
 * Holds the constant list of actions and categories and hands it to the host. Entry builds each
 * row at compile time from a shared array of type codes, and RegisterActions walks the rows in
 * order, passing each to the host's callback. The host receives the names and hints as written
 * here, while the ids are what ExecAction and EditAction later switch on, so a new action needs a
 * row here and a case in both.
 */
#include "plugin/action_table.h"

namespace liveqr {
namespace {

// A category has no parameters but still passes one code, so its last index is 0 and not -1.
constexpr std::uint8_t kCategoryCodes[] = {0};
constexpr std::uint8_t kCreateCodes[] = {kParamText, kParamVariableName};
constexpr std::uint8_t kTwoTextCodes[] = {kParamText, kParamText};
constexpr std::uint8_t kOneTextCode[] = {kParamText};
constexpr std::uint8_t kSaveCodes[] = {kParamText, kParamText, kParamText, kParamText};

// N is deduced from the array, so the code count cannot drift from the codes. paramCount is
// separate because a category has one code and no parameters. The entry keeps a pointer to codes,
// so the array must have static storage.
template <std::size_t N>
constexpr TActionEntry Entry(std::int32_t id, const char* name, const char* hint,
                             const std::uint8_t (&codes)[N], std::int32_t paramCount) {
  return TActionEntry{id, name, hint, codes, static_cast<std::int32_t>(N), paramCount};
}

// Each category stands before the actions it groups, so moving a row can change its group. A row
// beyond kActionTableSize fails to compile, but a missing one would leave an entry of null
// pointers at the end: change the constant with the table.
constexpr TActionEntry kTable[kActionTableSize] = {
    Entry(kActionCategory, "Basic ", "Basic Functions", kCategoryCodes, 0),
    Entry(
        kActionCreate, "LiveQRCreate",
        "Attach a plugin to an existing host Rectangle object. Parameters: Rectangle, Variable to "
        "receive onchange event",
        kCreateCodes, 2),
    Entry(kActionCategory, "QR Code  ", "QR Code Functions", kCategoryCodes, 0),
    Entry(kActionValue, "LiveQRValue", "Set QR Code value: Rectangle, value ", kTwoTextCodes, 2),
    Entry(kActionCategory, "QR Code Export ", "QR Code Functions", kCategoryCodes, 0),
    Entry(kActionCopyToClipboard, "LiveQRCopyToClipboard",
          "Set QR Code Copy to clipboard: Rectangle ", kOneTextCode, 1),
    Entry(kActionCopyToClipboardEMF, "LiveQRCopyToClipboardEMF",
          "Set QR Code Copy to clipboard EMF: Rectangle ", kOneTextCode, 1),
    Entry(kActionSaveBMP, "LiveQRSaveBMP",
          "Save QR Code to BMP: Rectangle, FullPathName, Width, Height ", kSaveCodes, 4),
    Entry(kActionSaveJPG, "LiveQRSaveJPG",
          "Save QR Code to JPG: Rectangle, FullPathName, Width, Height ", kSaveCodes, 4),
    Entry(kActionSaveEMF, "LiveQRSaveEMF",
          "Save QR Code to EMF: Rectangle, FullPathName, Width, Height ", kSaveCodes, 4),
    Entry(kActionSaveWMF, "LiveQRSaveWMF",
          "Save QR Code to WMF: Rectangle, FullPathName, Width, Height ", kSaveCodes, 4),
    Entry(kActionCategory, "QR Code Configuration ", "QR Code Configuration", kCategoryCodes, 0),
    // The hint names the groups RRRBBBGGG; the digits are read as red, green, blue.
    Entry(kActionBGColor, "LiveQRBGColor", "Set QR Code BG Color: Rectangle, COLOR RRRBBBGGG ",
          kTwoTextCodes, 2),
};

}  // namespace

// No end marker follows the last entry; callers must stop at kActionTableSize.
const TActionEntry* ActionTable() {
  return kTable;
}

void RegisterActions(THostAddActionCallback addAction) {
  if (addAction == nullptr) return;
  for (const TActionEntry& e : kTable) {
    // Open-array form: address of the first code and index of the last one.
    CallHostAddAction(addAction, e.Id, e.Name, e.Hint, e.TypeCodes, e.TypeCodeCount - 1,
                      e.ParamCount);
  }
}

}  // namespace liveqr
