// Memory the system refuses: this program's operator new throws for any
// block of 100 MB or more, as an exhausted system would, and the library says
// what it asked for instead of "std::bad_alloc".
#include <gtest/gtest.h>
#include <liveqr/render.h>

#include <cstdlib>
#include <new>
#include <string>

void* operator new(std::size_t size) {
  if (size >= (std::size_t{100} << 20)) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

// GCC at -Os takes the free of a replaced operator new's block for a
// mismatch; here malloc and free are the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace liveqr {
namespace {

TEST(OutOfMemory, RenderNamesThePictureItAskedFor) {
  Options o;
  o.Version = 40;
  const Symbol symbol = Encode("memory", o);
  RenderOptions look;
  look.ModulePixels = 43;  // 185 modules with the quiet zone: 7955 x 7955 pixels
  try {
    Render(symbol, ImageFormat::BMP, look);  // 190 MB of file
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::OutOfMemory);
    EXPECT_STREQ(error.what(),
                 "out of memory: the system refused the memory for a picture of 7955 x 7955 "
                 "pixels (242 MB)");
  }
  // A smaller one is made as ever.
  look.ModulePixels = 4;
  EXPECT_FALSE(Render(symbol, ImageFormat::BMP, look).empty());
}

}  // namespace
}  // namespace liveqr
