// The framework's component: a named object in an owner chain. An owner frees
// the components it owns when it goes, the last one first; a component that
// goes earlier leaves its owner's list.
#pragma once

#include <string>
#include <vector>

namespace liveqr {

class TComponent {
 public:
  // Joins owner's components (none for null).
  explicit TComponent(TComponent* owner);
  // Frees every owned component, then leaves the owner.
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // The class name as the framework's run-time type information gives it.
  virtual std::string ClassName() const { return "TComponent"; }

  TComponent* GetOwner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  std::size_t ComponentCount() const { return FComponents.size(); }
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& name) { FName = name; }

  // The framework's default assignment, for sources the class does not know:
  // raises EConvertError "Cannot assign a <source class> to a <this class>.".
  virtual void Assign(const TComponent& source);

 private:
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::string FName;
};

}  // namespace liveqr
