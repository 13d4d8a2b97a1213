// What the library's pictures are made of, for the calls beside Render that
// need the same module picture (Verify).
#pragma once

#include <liveqr/render.h>

#include "export/module_grid.h"
#include "export/module_picture.h"

namespace liveqr {

// The symbol's modules inside margin light modules (-1: its quiet zone), and
// that margin; raises Error (InvalidOption) for a margin out of range.
TModuleGrid GridOf(const Symbol& symbol, int margin);
int MarginModules(const Symbol& symbol, int margin);
// The module picture Render draws; raises Error (InvalidOption) for an
// option out of its range.
TModulePicture PictureOf(const Symbol& symbol, const RenderOptions& options);

}  // namespace liveqr
