#include "platform/ui/component.h"

#include <algorithm>

#include "platform/base/exceptions.h"

namespace liveqr {

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  if (owner != nullptr) owner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // Each delete shortens this list, so the loop looks up the last entry anew every time.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    delete last;  // leaves the list in its own destructor
  }
  if (FOwner != nullptr) {
    auto& siblings = FOwner->FComponents;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TComponent::Assign(const TComponent& source) {
  throw EConvertError("Cannot assign a " + source.ClassName() + " to a " + ClassName() + ".");
}

}  // namespace liveqr
