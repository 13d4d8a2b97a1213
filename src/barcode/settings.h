// The rule every setting follows: writing the current value does nothing.
#pragma once

namespace liveqr {

// Stores value in field when it differs; true when it did, so the caller
// notifies only effective changes.
template <typename T>
bool ChangeSetting(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace liveqr
