/*
 * Keeps one process-wide override of the reference screen, copied from the caller's struct; while
 * none is set, or once null clears it, every query asks the system afresh.
 */
#include "platform/graphics/screen.h"

namespace liveqr {
namespace {

struct TChosenScreen {
  bool Chosen = false;
  TScreenDevice Screen = ScreenDevice;
};

TChosenScreen& Chosen() {
  static TChosenScreen chosen;
  return chosen;
}

}  // namespace

TScreenDevice ReferenceScreen() {
  const TChosenScreen& chosen = Chosen();
  return chosen.Chosen ? chosen.Screen : SystemScreen();
}

void SetReferenceScreen(const TScreenDevice* screen) {
  Chosen().Chosen = screen != nullptr;
  if (screen != nullptr) Chosen().Screen = *screen;
}

}  // namespace liveqr
