/*
 * Holds the one state object, built on first use.
 */
#include "plugin/plugin_state.h"

namespace liveqr {

TPlugInState& PlugIn() {
  static TPlugInState state;
  return state;
}

}  // namespace liveqr
