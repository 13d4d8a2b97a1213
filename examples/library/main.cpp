// Writes hello.png and hello.svg: the symbol of a text, 8 pixels a module.
//   liveqr-example [TEXT]
#include <liveqr/render.h>

#include <cstdio>

int main(int argc, char** argv) {
  try {
    const liveqr::Symbol symbol = liveqr::Encode(argc > 1 ? argv[1] : "Hello from LiveQR");
    liveqr::RenderOptions look;
    look.ModulePixels = 8;
    liveqr::WritePicture(symbol, "hello.png", look);
    liveqr::WritePicture(symbol, "hello.svg", look);
    std::printf("version %d, %d x %d modules\n", symbol.Used().Version, symbol.Width(),
                symbol.Height());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "liveqr-example: %s\n", error.what());
    return 1;
  }
}
