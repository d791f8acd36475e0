#pragma once
// Everything loaded from the asset folder: data assets by id (for the whole
// process), prefab templates and parsed scenes (kept as template trees that
// never run, so a scene load copies from memory instead of parsing again).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/data_asset.h"
#include "engine/reflect/json_fwd.h"
#include "engine/reflect/load_context.h"

namespace tt {

class GameObject;
class Scene;

// A file that is not there at all. Whoever names the file catches it and
// reports the place that names it, which is where the fix goes.
struct MissingAssetFile : LoadError {
  using LoadError::LoadError;
};

class AssetDb {
 public:
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // Loads every data asset file under data/ (two passes, so assets may name
  // each other in any order). Throws LoadError.
  static void LoadDataAssets();
  static DataAsset* Find(std::string_view id);
  template <class T>
  static T* Get(std::string_view id) {
    return dynamic_cast<T*>(Find(id));
  }
  static std::vector<DataAsset*> All();

  // A prefab's template root, loaded on first use. Throws LoadError.
  static GameObject* Prefab(std::string_view relativePath);
  // The roots of a scene file's template trees, parsed on first use.
  static const std::vector<GameObject*>& SceneTemplate(std::string_view relativePath);

  static Scene& Templates();

  // An asset path inside the asset folder, or an error text in `why`.
  static bool ResolvePath(std::string_view relativePath, std::filesystem::path& out, std::string& why);
  // Throws MissingAssetFile when nothing is there, LoadError for the rest.
  static Json ReadJsonFile(std::string_view relativePath);

  // Forgets everything (tests).
  static void Clear();

  // Adds an asset made in code (tests).
  static void Add(std::string id, std::unique_ptr<DataAsset> asset, const class TypeInfo* type);

 private:
  struct State;
  static State& state();
};

}  // namespace tt
