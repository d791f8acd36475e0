// Data folders and scenes as the loader meets them: each case writes a few
// files, loads them and says what must be there afterwards, or the one
// message the load fails with and that nothing of it stayed.
#include <deque>
#include <functional>
#include <set>
#include <utility>

#include "engine/register_engine_types.h"
#include "engine/reflect/json.h"
#include "engine/render/mesh_asset.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {
namespace {

struct LoaderCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // data files, prefabs
  const char* scene;                                       // null: data only
  // For a load that fails: where and what the message says.
  const char* file = nullptr;
  const char* pointer = nullptr;
  const char* expected = nullptr;
  const char* found = nullptr;
  std::vector<const char*> absent = {};  // asset ids that must not be loaded
  std::function<void(EngineTest&)> check = {};
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

class Loader : public EngineTest, public ::testing::WithParamInterface<LoaderCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterRenderTypes();
  }
  void Load(const LoaderCase& c) {
    for (const auto& [path, text] : c.files) assets.Write(path, text);
    AssetDb::SetRoot(assets.root());
    if (c.scene != nullptr) {
      LoadScene(c.scene);
    } else {
      AssetDb::LoadDataAssets();
    }
  }
};

TEST_P(Loader, LoadsWholeOrFailsWithOneMessageLeavingNothing) {
  const LoaderCase& c = GetParam();
  if (c.pointer == nullptr) {
    ASSERT_NO_THROW(Load(c));
    if (c.check) c.check(*this);
  } else {
    try {
      Load(c);
      FAIL() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file, c.file);
      EXPECT_EQ(e.pointer, c.pointer);
      EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(e.found.find(c.found), std::string::npos) << e.what();
    }
    // Nothing of the failing file stays; prefabs it placed may stay cached.
    std::set<GameObject*> prefabs;
    for (const auto& [path, text] : c.files)
      if (std::string_view(path).starts_with("prefabs/")) prefabs.insert(AssetDb::Prefab(path));
    for (GameObject* root : AssetDb::Templates().roots())
      EXPECT_TRUE(prefabs.count(root)) << root->name << " stayed behind";
  }
  for (const char* id : c.absent) EXPECT_EQ(AssetDb::Find(id), nullptr) << id << " stayed loaded";
}

// A prefab with a component on its root and one on a child.
constexpr const char* kBoxPrefab = R"({"objects": [{"name": "Box",
  "components": [{"type": "Recorder", "label": "plain", "numbers": [1]}],
  "children": [{"name": "Lid", "components": [{"type": "Recorder", "label": "lid"}]}]}]})";

// A scene placing the box prefab with a "set" that the load refuses.
LoaderCase BadPlacement(const char* name, const char* set, const char* pointer, const char* expected,
                        const char* found) {
  static std::deque<std::string> scenes;  // the cases point into these; a deque never moves them
  scenes.push_back(std::string(R"({"objects": [{"prefab": "prefabs/box.json", "set": )") + set + "}]}");
  return LoaderCase{name, {{"prefabs/box.json", kBoxPrefab}}, scenes.back().c_str(), "scenes/s.json", pointer, expected,
                    found};
}

Recorder* RecorderAt(const char* path) {
  GameObject* o = SceneManager::Active().Find(path);
  return o != nullptr ? o->GetComponent<Recorder>() : nullptr;
}

constexpr const char* kEvents = R"({"assets": [{"id": "picked", "type": "GameEvent", "payload": ["int", "text"]}]})";

INSTANTIATE_TEST_SUITE_P(
    Files, Loader,
    ::testing::Values(
        // An empty list once shifted every later file onto the wrong document.
        LoaderCase{"EmptyDataFile",
                   {{"data/0_empty.json", R"({"assets": []})"}, {"data/1_events.json", kEvents}},
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {},
                   [](EngineTest&) {
                     auto* e = AssetDb::Get<GameEvent>("picked");
                     ASSERT_NE(e, nullptr);
                     EXPECT_EQ(e->payload.kinds, (std::vector<ValueKind>{ValueKind::Int, ValueKind::Text}));
                   }},
        LoaderCase{"HalfValidFileLeavesNothing",
                   {{"data/0_events.json", kEvents}, {"data/1_half.json", R"({"assets": [
                       {"id": "fine", "type": "GameEvent", "payload": []},
                       {"id": "broken", "type": "GameEvent", "payload": ["number"]}]})"}},
                   nullptr,
                   "data/1_half.json",
                   "/assets/1/payload/0",
                   "one of int",
                   "number",
                   {"fine", "broken", "picked"}},
        LoaderCase{"HalfValidFileFailingBeforeItsFieldsLeavesNothing",
                   {{"data/0_half.json", R"({"assets": [
                       {"id": "fine", "type": "GameEvent"}, {"id": "odd", "type": "Nope"}]})"}},
                   nullptr,
                   "data/0_half.json",
                   "/assets/1/type",
                   "asset type",
                   "Nope",
                   {"fine", "odd"}},
        LoaderCase{"UnusedMeshParameter",
                   {{"data/0_meshes.json", R"({"assets": [
                       {"id": "log", "type": "Mesh", "kind": "Cylinder", "radius": 2},
                       {"radius": 3, "id": "box", "type": "Mesh", "kind": "Box"}]})"}},
                   nullptr,
                   "data/0_meshes.json",
                   "/assets/1/radius",
                   "a field of BoxMesh",
                   "radius",
                   {"log", "box"}},
        LoaderCase{"EachMeshKindReadsItsOwnParameters",
                   {{"data/0_meshes.json", R"({"assets": [
                       {"id": "log", "type": "Mesh", "kind": "Cylinder", "radius": 2, "height": 3},
                       {"id": "lid", "type": "Mesh", "kind": "ChestLid", "size": [2, 1, 1], "lidFraction": 0.5},
                       {"id": "cube", "type": "Mesh", "size": [4, 4, 4]}]})"}},
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {},
                   [](EngineTest&) {
                     Mesh* log = AssetDb::Get<Mesh>("log");
                     EXPECT_NEAR(log->Bounds().Size().x, 4.0f, 1e-3f);
                     EXPECT_NEAR(log->Bounds().Size().y, 3.0f, 1e-3f);
                     EXPECT_NEAR(AssetDb::Get<Mesh>("lid")->Bounds().Size().x, 2.0f, 0.1f);  // its trim overhangs
                     EXPECT_EQ(AssetDb::Get<Mesh>("cube")->kind, MeshKind::Box);             // the default kind
                     EXPECT_NEAR(AssetDb::Get<Mesh>("cube")->Bounds().Size().z, 4.0f, 1e-3f);
                     const Json dump = WriteFields(*AssetDb::Get<Mesh>("log")->Type(), AssetDb::Get<Mesh>("log"));
                     EXPECT_EQ(dump["kind"], "Cylinder");
                     EXPECT_EQ(dump["radius"], 2.0);
                   }},
        // A placement sets fields of its copy's components, by type on the
        // root or by path and type on a child, and may name the scene's objects.
        LoaderCase{"PlacementOverridesFieldsAndNamesSceneObjects",
                   {{"prefabs/box.json", kBoxPrefab}},
                   R"({"objects": [{"name": "Target"},
                     {"prefab": "prefabs/box.json", "name": "Placed", "set": {
                       "Recorder": {"label": "placed", "target": "Target"},
                       "Lid:Recorder": {"numbers": [7], "other": "Placed"}}}]})",
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {},
                   [](EngineTest&) {
                     Recorder* root = RecorderAt("Placed");
                     Recorder* lid = RecorderAt("Placed/Lid");
                     ASSERT_NE(root, nullptr);
                     ASSERT_NE(lid, nullptr);
                     EXPECT_EQ(root->label, "placed");
                     EXPECT_EQ(root->numbers, std::vector<int>{1});  // what it does not set stays
                     EXPECT_EQ(root->target.get(), SceneManager::Active().Find("Target"));
                     EXPECT_EQ(lid->label, "lid");
                     EXPECT_EQ(lid->numbers, std::vector<int>{7});
                     EXPECT_EQ(lid->other.get(), root);
                     // The prefab itself is untouched.
                     EXPECT_EQ(AssetDb::Prefab("prefabs/box.json")->GetComponent<Recorder>()->label, "plain");
                   }},
        // Inside a prefab, a placement names that prefab's own objects; the
        // scene's copy of it then points into the copy.
        LoaderCase{"PlacementInsideAPrefab",
                   {{"prefabs/box.json", kBoxPrefab},
                    {"prefabs/crate.json", R"({"objects": [{"name": "Crate", "children": [{"name": "Label"},
                       {"prefab": "prefabs/box.json", "name": "Inner",
                        "set": {"Recorder": {"label": "inner", "target": "Crate/Label"}}}]}]})"}},
                   R"({"objects": [{"prefab": "prefabs/crate.json"}]})",
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {},
                   [](EngineTest&) {
                     Recorder* inner = RecorderAt("Crate/Inner");
                     ASSERT_NE(inner, nullptr);
                     EXPECT_EQ(inner->label, "inner");
                     EXPECT_EQ(inner->target.get(), SceneManager::Active().Find("Crate/Label"));
                   }},
        BadPlacement("PlacementWithAWrongFieldName", R"({"Recorder": {"lable": "x"}})", "/objects/0/set/Recorder/lable",
                     "a field of Recorder", "lable"),
        BadPlacement("PlacementWithAFieldOfTheWrongType", R"({"Lid:Recorder": {"numbers": "many"}})",
                     "/objects/0/set/Lid:Recorder/numbers", "a list", "many"),
        BadPlacement("PlacementOfAComponentTheCopyHasNot", R"({"Hinge:Recorder": {"label": "x"}})",
                     "/objects/0/set/Hinge:Recorder", "a component of the placed copy", "Hinge"),
        BadPlacement("PlacementNamingASceneObjectThatIsNotThere", R"({"Recorder": {"target": "Nowhere"}})",
                     "/objects/0/set/Recorder/target", "a reference", "no object at \"Nowhere\"")),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tt::testing
