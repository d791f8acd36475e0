/*
 * Keeps data assets, prefab templates and scene templates in one process-wide State, keyed by id
 * or by normalised path. A request for a prefab or scene looks in its cache first. On a miss, the
 * text goes through ReadJsonFile and LoadTreesFile to LoadObjectTrees, which builds the objects in
 * the shared template scene. Data assets are loaded in bulk by LoadDataAssets, and their fields
 * may pull in prefabs on the way. Set the root before anything is read, since paths resolve
 * against it.
 */
#include "engine/asset/asset_db.h"

#include <algorithm>
#include <set>

#include "engine/asset/object_loader.h"
#include "engine/base/outside_input.h"
#include "engine/core/scene.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/type_info.h"

namespace tt {

// The assets are owned here through their map. The prefab and scene maps hold bare pointers into
// the template scene, so their entries are good only as long as that scene and the objects in it
// live.
struct AssetDb::State {
  std::filesystem::path root;
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
  std::map<std::string, GameObject*, std::less<>> prefabs;
  std::map<std::string, std::vector<GameObject*>, std::less<>> scenes;
  std::set<std::string, std::less<>> loadingPrefabs;
  // Declared last and so destroyed first: the template objects go while the assets they may point
  // to still exist.
  std::unique_ptr<Scene> templates;
};

AssetDb::State& AssetDb::state() {
  static State s;
  return s;
}

void AssetDb::SetRoot(const std::filesystem::path& root) { state().root = root; }
const std::filesystem::path& AssetDb::Root() { return state().root; }

// Made on first use, and made anew after Clear, so hold no reference to it across a Clear.
Scene& AssetDb::Templates() {
  auto& s = state();
  if (!s.templates) s.templates = std::make_unique<Scene>("templates", false);
  return *s.templates;
}

// Works on the text of the path alone and doesn't look at the disk, so success does not mean that
// the file exists. On failure `out` is left as it was.
bool AssetDb::ResolvePath(std::string_view relativePath, std::filesystem::path& out, std::string& why) {
  std::filesystem::path rel(relativePath);
  if (rel.empty() || rel.is_absolute() || rel.has_root_name()) {
    why = "a path inside the asset folder, not \"" + std::string(relativePath) + "\"";
    return false;
  }
  // Normalising first brings hidden climbs to the front: "data/../../x" becomes "../x" and is
  // refused, while "prefabs/../data/a.json" becomes "data/a.json" and passes.
  std::filesystem::path normal = rel.lexically_normal();
  // The asset folder is the whole world of a data file: no way out of it.
  if (!normal.empty() && *normal.begin() == "..") {
    why = "a path inside the asset folder, not \"" + std::string(relativePath) + "\"";
    return false;
  }
  out = state().root / normal;
  return true;
}

// Each way to fail becomes a LoadError that carries the relative path, so callers need not know
// the parser's own exceptions for bad syntax or numbers.
Json AssetDb::ReadJsonFile(std::string_view relativePath) {
  std::filesystem::path full;
  std::string why;
  if (!ResolvePath(relativePath, full, why)) throw LoadError(std::string(relativePath), "", why, "a path outside it");
  const std::string file(relativePath);
  InputFile in = ReadInputFile(full);
  // A missing file gets its own exception type, so that a caller can tell "not there" from "there
  // but unreadable".
  switch (in.status) {
    case InputFile::Status::Read: break;
    case InputFile::Status::Missing: throw MissingAssetFile(file, "", "a readable file", "nothing at " + full.string());
    default: throw LoadError(file, "", "a readable file", in.why);
  }
  // Nesting is measured on the raw text before parsing, so a file that is too deep never becomes a
  // Json tree for recursive readers to walk.
  if (auto where = FindTooDeepJson(in.text))
    throw LoadError(file, "", "JSON nested at most " + std::to_string(kMaxJsonDepth) + " levels deep",
                    "deeper nesting at " + *where);
  try {
    return Json::parse(in.text);
  } catch (const Json::parse_error& e) {
    throw LoadError(file, "", "valid JSON", std::string("a syntax error: ") + e.what());
  } catch (const Json::out_of_range& e) {
    // The parser's own refusal of a number no double holds, such as 1e400.
    throw LoadError(file, "", "numbers in double range", e.what());
  }
}

namespace {
// The context for data files. They have no objects of their own, so a reference to an object must
// start with '@' and leads to a prefab's template root or to a component on it.
class AssetFileContext : public LoadContext {
 public:
  using LoadContext::LoadContext;
  DataAsset* FindAsset(std::string_view id) override { return AssetDb::Find(id); }
  Tracked* ResolveObject(std::string_view path, std::string_view componentType, std::string& why) override {
    if (path.empty() || path[0] != '@') {
      why = "\"" + std::string(path) + "\" (a data asset can only name prefabs, as \"@prefabs/name.json\")";
      return nullptr;
    }
    GameObject* root = nullptr;
    try {
      root = AssetDb::Prefab(path.substr(1));
    } catch (const MissingAssetFile&) {
      // Only a missing file turns into a `why` for the place that names it. A prefab that exists
      // but fails to load throws on through, with its own file and place in the error.
      why = "no prefab file \"" + Excerpt(path.substr(1)) + "\"";
      return nullptr;
    }
    // Without a component type the reference means the object itself.
    if (componentType.empty()) return root;
    const TypeInfo* type = Registry::Find(componentType);
    if (type == nullptr) {
      why = "the unknown type \"" + std::string(componentType) + "\"";
      return nullptr;
    }
    Component* c = root->GetComponent(*type);
    if (c == nullptr) why = "the prefab \"" + std::string(path) + "\" with no " + std::string(componentType);
    return c;
  }
};
}  // namespace

// Runs in two passes over the same documents: the first creates and registers empty assets, the
// second fills them. A prefab loaded during the second pass may therefore point to an asset whose
// fields are still to be read. A missing data folder simply loads nothing.
void AssetDb::LoadDataAssets() {
  auto& s = state();
  std::vector<std::string> files;
  std::filesystem::path dir = s.root / "data";
  if (std::filesystem::is_directory(dir))
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back("data/" + entry.path().filename().string());
  // Directory order is unspecified. Sorting makes the load order, and with it the file blamed for
  // a duplicate id, the same on each run.
  std::sort(files.begin(), files.end());

  // What pass 2 needs to find an asset's description again: the file's position in `files` and
  // `documents`, and the entry's position in its list. The asset pointer stays good because the
  // map owns the object on the heap.
  struct Pending {
    size_t document;
    size_t index;
    DataAsset* asset;
    const TypeInfo* type;
  };
  std::vector<Pending> pending;
  std::vector<Json> documents;
  documents.reserve(files.size());
  // What this load adds goes again as a whole when any file fails, so a
  // broken file never leaves some of its assets (or prefabs naming them).
  std::vector<std::string> added;
  // Remembers which prefabs were there before, since reading fields can add more through
  // AssetDb::Prefab. Only the new ones are taken out again on failure.
  std::set<std::string, std::less<>> prefabsBefore;
  for (const auto& [key, root] : s.prefabs) prefabsBefore.insert(key);
  try {
    // Pass 1: make every asset, so that pass 2 may name any of them.
    for (const std::string& file : files) {
      documents.push_back(ReadJsonFile(file));
      // Files are read in order, one document each, so this number also indexes `files`.
      const size_t document = documents.size() - 1;
      const Json& doc = documents.back();
      AssetFileContext ctx(file);
      if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array())
        ctx.Fail("an object with a list \"assets\"", doc);
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "assets") {
          auto k = ctx.Enter(it.key());
          ctx.Fail("only the list \"assets\"", "the unknown field \"" + it.key() + "\"");
        }
      auto sa = ctx.Enter("assets");
      const Json& list = doc["assets"];
      for (size_t i = 0; i < list.size(); ++i) {
        auto si = ctx.Enter(i);
        const Json& a = list[i];
        if (!a.is_object()) ctx.Fail("an asset description", a);
        if (!a.contains("id") || !a["id"].is_string()) ctx.Fail("an \"id\" text", a.contains("id") ? a["id"] : Json());
        if (!a.contains("type") || !a["type"].is_string()) {
          auto st = ctx.Enter("type");
          ctx.Fail("the name of an asset type", a.contains("type") ? a["type"] : Json());
        }
        std::string id = a["id"].get<std::string>();
        const TypeInfo* type = Registry::Find(a["type"].get<std::string>());
        if (type == nullptr || type->kind != TypeKind::Asset || !type->createAsset) {
          auto st = ctx.Enter("type");
          ctx.Fail("the name of an asset type", a["type"]);
        }
        // This checks against everything registered, not just this load. Loading the same files
        // twice without Clear in between fails on the first asset, and the existing one stays, as
        // its id never got into `added`.
        if (s.assets.count(id) != 0) {
          auto st = ctx.Enter("id");
          ctx.Fail("an id not used by another asset", a["id"]);
        }
        std::unique_ptr<DataAsset> asset = type->createAsset();
        asset->id_ = id;
        asset->type_ = type;
        // The raw pointer is taken here, before the next line moves ownership into the map.
        pending.push_back(Pending{document, i, asset.get(), type});
        s.assets.emplace(id, std::move(asset));
        added.push_back(std::move(id));
      }
    }
    // Pass 2: fill the fields.
    for (const Pending& p : pending) {
      AssetFileContext ctx(files[p.document]);
      auto sa = ctx.Enter("assets");
      auto si = ctx.Enter(p.index);
      // "id" and "type" are handed over as extra keys because pass 1 has used them already and
      // they are not fields of the asset's type.
      ReadFields(*p.type, p.asset, documents[p.document]["assets"][p.index], ctx, {"id", "type"});
      ctx.RunDeferred();
    }
  } catch (...) {
    // Prefabs go before the assets, since their components may point to assets of this load. The
    // iterator is taken from erase, as the erased one is no longer valid.
    for (auto it = s.prefabs.begin(); it != s.prefabs.end();) {
      if (prefabsBefore.count(it->first) == 0) {
        Scene::Destroy(it->second);
        it = s.prefabs.erase(it);
      } else {
        ++it;
      }
    }
    // The template scene may not exist yet if the failure came before any prefab was loaded.
    if (s.templates) s.templates->CollectGarbage();
    for (const std::string& id : added) s.assets.erase(id);
    throw;
  }
}

DataAsset* AssetDb::Find(std::string_view id) {
  auto& s = state();
  auto it = s.assets.find(id);
  return it == s.assets.end() ? nullptr : it->second.get();
}

// The map is ordered, so the result is sorted by id. The pointers stay owned by the database.
std::vector<DataAsset*> AssetDb::All() {
  std::vector<DataAsset*> out;
  for (auto& [id, a] : state().assets) out.push_back(a.get());
  return out;
}

// Unlike LoadDataAssets, this replaces an asset with the same id and destroys the old one, so
// pointers to that one dangle. `asset` must not be null.
void AssetDb::Add(std::string id, std::unique_ptr<DataAsset> asset, const TypeInfo* type) {
  asset->id_ = id;
  asset->type_ = type;
  state().assets[id] = std::move(asset);
}

namespace {
// Checks the outer shape of a prefab or scene file, then leaves the objects to LoadObjectTrees.
// With `single`, exactly one root is required; a scene may have several or none.
std::vector<GameObject*> LoadTreesFile(std::string_view relativePath, bool single) {
  Json doc = AssetDb::ReadJsonFile(relativePath);
  std::string file(relativePath);
  // Serves only to report errors in the outer shape. References are resolved by the context that
  // LoadObjectTrees makes, so both lookups here can return null.
  struct Ctx : LoadContext {
    using LoadContext::LoadContext;
    DataAsset* FindAsset(std::string_view) override { return nullptr; }
    Tracked* ResolveObject(std::string_view, std::string_view, std::string&) override { return nullptr; }
  } ctx(file);
  if (!doc.is_object() || !doc.contains("objects")) ctx.Fail("an object with a list \"objects\"", doc);
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") {
      auto k = ctx.Enter(it.key());
      ctx.Fail("only the list \"objects\"", "the unknown field \"" + it.key() + "\"");
    }
  if (single && (!doc["objects"].is_array() || doc["objects"].size() != 1)) {
    auto k = ctx.Enter("objects");
    ctx.Fail("a prefab with exactly one root object", doc["objects"]);
  }
  return LoadObjectTrees(file, doc["objects"], AssetDb::Templates(), "objects");
}
}  // namespace

// The normalised path is the key, so "prefabs/./a.json" and "prefabs/a.json" share one template.
// The result is that template itself, not a copy.
GameObject* AssetDb::Prefab(std::string_view relativePath) {
  auto& s = state();
  std::string key = std::filesystem::path(relativePath).lexically_normal().generic_string();
  auto it = s.prefabs.find(key);
  if (it != s.prefabs.end()) return it->second;
  // If a.json places b.json and b.json places a.json, the second request for a.json arrives while
  // its key is still in the set, and ends here instead of recursing forever.
  if (s.loadingPrefabs.count(key) != 0)
    throw LoadError(key, "", "a prefab that does not contain itself", "a prefab that refers to itself while it loads");
  s.loadingPrefabs.insert(key);
  std::vector<GameObject*> roots;
  try {
    roots = LoadTreesFile(key, true);
  } catch (...) {
    // Without this a later attempt would be reported as a prefab containing itself. Nothing is
    // cached on failure, so the next request reads the file again.
    s.loadingPrefabs.erase(key);
    throw;
  }
  s.loadingPrefabs.erase(key);
  s.prefabs.emplace(key, roots.front());
  return roots.front();
}

const std::vector<GameObject*>& AssetDb::SceneTemplate(std::string_view relativePath) {
  auto& s = state();
  std::string key = std::filesystem::path(relativePath).lexically_normal().generic_string();
  auto it = s.scenes.find(key);
  if (it != s.scenes.end()) return it->second;
  // The file loads before emplace runs, so a failed load leaves no entry. Later insertions into
  // the map don't move the vector, and the returned reference holds until Clear.
  return s.scenes.emplace(key, LoadTreesFile(key, false)).first->second;
}

// Pointers into the template scene are dropped before the scene, and the assets go last because
// template objects may refer to them.
void AssetDb::Clear() {
  auto& s = state();
  s.prefabs.clear();
  s.scenes.clear();
  s.loadingPrefabs.clear();
  s.templates.reset();
  s.assets.clear();
}

}  // namespace tt
