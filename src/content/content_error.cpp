// The one error of the content builders: a liveqr::Error that names its field.
#include <liveqr/content.h>

#include <utility>

namespace liveqr {

ContentError::ContentError(std::string field, const std::string& message, std::string value,
                           int index, int par1, int par2)
    : Error(ErrorCode::InvalidContent, message, index, '\0', par1, par2, std::move(value)),
      FField(std::move(field)) {}

}  // namespace liveqr
