// WritePicture refusing names the system would cut short.
#include <gtest/gtest.h>
#include <liveqr/qr.h>
#include <liveqr/render.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace liveqr {
namespace {

// x<TAB>evil\0.svg once wrote "evil": a NUL ends the name for the system.
TEST(WritePicture, ANameWithANulIsABadOption) {
  const test::TTempDir dir("write-picture");
  const std::string name = dir.File("evil") + std::string(1, '\0') + ".svg";
  try {
    WritePicture(Encode("1"), name);
    ADD_FAILURE() << "written";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::InvalidOption);
    EXPECT_NE(std::string(error.what()).find("NUL"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace liveqr
