#pragma once
#include <string>

namespace tt {

class TypeInfo;

// Configured data that lives for the whole process (presets, events, items):
// loaded once from assets/data/, never reloaded with the scene.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  const std::string& Id() const { return id_; }
  const TypeInfo* Type() const { return type_; }

 private:
  friend class AssetDb;
  std::string id_;
  const TypeInfo* type_ = nullptr;
};

}  // namespace tt
