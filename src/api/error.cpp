// liveqr::Error on its own: the encoder, the content builders and the
// command raise it, on every platform.
#include <liveqr/qr.h>

#include <utility>

namespace liveqr {

Error::Error(ErrorCode code, const std::string& message, int index, char character, int par1,
             int par2, std::string value, std::string componentText)
    : std::runtime_error(message),
      FCode(code),
      FIndex(index),
      FPar1(par1),
      FPar2(par2),
      FCharacter(character),
      FValue(std::move(value)),
      FComponentText(std::move(componentText)) {}

}  // namespace liveqr
