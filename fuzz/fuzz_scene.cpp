// Scene and prefab files: any file either loads into template trees that copy
// cleanly, or is refused with a LoadError. Anything else escaping (a JSON type
// error, an out-of-memory, a signal) is a crash here.
//
// The real game data is loaded once, from a copy of the asset folder, so the
// input may name real prefabs and data assets; the input itself is read as
// fuzz/input.json of that copy and loaded into a scene of its own, which is
// thrown away afterwards (the prefab cache never holds it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/asset/object_loader.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInput = "fuzz/input.json";

fs::path Root() { return tt::fuzz::ScratchDir() / "assets"; }

// The envelope every scene and prefab file has, as the asset store checks it.
const tt::Json* Objects(const tt::Json& doc, tt::LoadContext& ctx) {
  if (!doc.is_object() || !doc.contains("objects")) ctx.Fail("an object with a list \"objects\"", doc);
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") {
      auto k = ctx.Enter(it.key());
      ctx.Fail("only the list \"objects\"", "the unknown field \"" + it.key() + "\"");
    }
  return &doc["objects"];
}

struct NoRefs : tt::LoadContext {
  using LoadContext::LoadContext;
  tt::DataAsset* FindAsset(std::string_view) override { return nullptr; }
  tt::Tracked* ResolveObject(std::string_view, std::string_view, std::string&) override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tt::Log::SetEcho(false);
  fs::copy(TT_SOURCE_ASSETS, Root(), fs::copy_options::recursive);
  fs::create_directories(Root() / "fuzz");
  tt::SetUpGame(Root());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tt::fuzz::WriteBytes(Root() / kInput, data, size);
  try {
    const tt::Json doc = tt::AssetDb::ReadJsonFile(kInput);
    NoRefs ctx(kInput);
    const tt::Json* objects = Objects(doc, ctx);
    tt::Scene templates("fuzz templates", false);
    std::vector<tt::GameObject*> roots = tt::LoadObjectTrees(kInput, *objects, templates, "objects");
    // A scene load copies the templates; the copy redirects references.
    tt::Scene copy("fuzz copy", false);
    tt::CopyMap map;
    tt::CopyTrees(roots, copy, nullptr, map);
  } catch (const tt::LoadError&) {
  }
  return 0;
}
