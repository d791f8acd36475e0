/*
 * Loads scenes from JSON text through the EngineTest fixture and checks when a load takes effect,
 * how references resolve, and how a bad file is reported. The tests that load successfully find
 * components by object name and compare the shared journal, references or dumped fields. The
 * failing loads share one test body run over a table of BadCase rows. There LoadScene must throw a
 * LoadError that names the file, the JSON pointer, what was expected and what was found.
 */
#include "tests/engine/core/engine_fixture.h"

#include "engine/reflect/json.h"

namespace tt::testing {

TEST_F(EngineTest, ASceneLoadAskedForHappensAtTheEndOfTheFrame) {
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "A"}]}]})");
  Frame();
  // A handle rather than a raw pointer, because it is tested after its component is destroyed: it
  // turns false where a pointer would dangle.
  Handle<Recorder> old(Get<Recorder>("A"));
  SceneManager::LoadScene(0);
  EXPECT_TRUE(old);  // nothing happens before the frame ends
  // Drops the entries of the first load and frame, so the journal holds just the frame in which
  // the scenes change.
  Journal().clear();
  Frame();
  EXPECT_FALSE(old);
  EXPECT_NE(Get<Recorder>("A"), nullptr);
  // The old scene still gets its whole frame, and is torn down before the new one wakes. The new A
  // has no Update yet: its first comes with the next frame.
  EXPECT_EQ(Steps(), "Update A, LateUpdate A, OnDisable A, OnDestroy A, Awake A, OnEnable A");
}

TEST_F(EngineTest, CopiesOfATemplatePointIntoThemselves) {
  // References run both ways, root to leaf and leaf to root, and to a component as well as to an
  // object, so each kind has to be redirected in a copy.
  assets.Write("prefabs/pair.json", R"({"objects": [{"name": "Pair",
    "components": [{"type": "Recorder", "label": "root", "other": "Pair/Leaf", "target": "Pair/Leaf"}],
    "children": [{"name": "Leaf", "components": [{"type": "Recorder", "label": "leaf", "other": "Pair"}]}]}]})");
  // The "@" makes the target a prefab file's template object instead of an object in the scene.
  LoadScene(
      R"({"objects": [{"name": "Holder", "components": [{"type": "Recorder", "label": "h", "target": "@prefabs/pair.json"}]}]})");
  GameObject* templ = Get<Recorder>("Holder")->target.get();
  ASSERT_NE(templ, nullptr);

  // Two copies live at once under the same names, so a reference resolved by name across the scene
  // could land in the wrong copy.
  GameObject* a = Instantiate(templ);
  GameObject* b = Instantiate(templ, Vec3{5, 0, 0}, Quat::Identity());
  auto* ra = a->GetComponent<Recorder>();
  auto* rb = b->GetComponent<Recorder>();
  EXPECT_EQ(ra->other.get(), a->Find("Leaf")->GetComponent<Recorder>());
  EXPECT_EQ(rb->other.get(), b->Find("Leaf")->GetComponent<Recorder>());
  EXPECT_EQ(rb->target.get(), b->Find("Leaf"));
  EXPECT_EQ(b->Find("Leaf")->GetComponent<Recorder>()->other.get(), rb);
  EXPECT_EQ(b->transform().position(), (Vec3{5, 0, 0}));
  // The template itself never runs.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Awake root"), 2);
}

struct BadCase {
  const char* name;
  const char* scene;
  const char* pointer;
  const char* expected;  // a piece of the expected text
  const char* found;     // a piece of the found text
};

// GoogleTest calls this to print a parameter; without it, the struct would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Files that once crashed or flooded the log: nested 100,000 deep, and a
// field name of 10 MB.
const char* DeepScene() {
  // Static because BadCase keeps only the pointer, so the text has to outlive this call. The
  // brackets balance, which leaves depth as the only thing wrong with the file.
  static const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
  return text.c_str();
}
// The pointer expected for HugeFieldName: the name is cut to 60 letters and followed by its full
// size, 10 << 20 = 10485760 bytes. The two functions must change together.
const char* HugeFieldPointer() {
  static const std::string text = "/objects/0/components/0/" + std::string(60, 'k') + "... (10485760 bytes)";
  return text.c_str();
}
const char* HugeFieldName() {
  static const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "Recorder", ")" +
                                  std::string(10 << 20, 'k') + R"(": 1}]}]})";
  return text.c_str();
}

// EngineTest already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class LoadErrors : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoadErrors, NameFilePointerExpectedAndFoundAndLeaveNothingBehind) {
  const BadCase& c = GetParam();
  // The trigger rows name event "e". It has to exist, or they would fail at gameEvent before
  // reaching the method they are about.
  assets.Write("data/events.json", R"({"assets": [{"id": "e", "type": "GameEvent"}]})");
  try {
    LoadScene(c.scene);
    // Reached only when nothing was thrown. Exceptions of other types are not caught below, so
    // they fail the test too.
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file, "scenes/s.json");
    // The pointer must match exactly, while the two texts need only contain the row's piece, so
    // their wording can grow without touching the table.
    EXPECT_EQ(e.pointer, c.pointer);
    EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.what();
    EXPECT_NE(e.found.find(c.found), std::string::npos) << e.what();
    EXPECT_LT(std::string(e.what()).size(), 600u);  // one readable line
  }
  EXPECT_TRUE(AssetDb::Templates().roots().empty());
}

// A pointer is empty where the text is refused before there are fields to point at. The two number
// rows show the difference: 1e39 fits a double but not a float (about 3.4e38 at most), so it is
// refused at /objects/0/position/1; 1e400 is past a double (about 1.8e308), so parsing itself
// fails. In the trigger rows components/1 is the trigger, since indexes count from 0. Row names
// become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Scene, LoadErrors,
    ::testing::Values(
        BadCase{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})",
                "/objects/0/components/0/lable", "a field of Recorder", "lable"},
        BadCase{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
                "/objects/0/components/0/label", "a text", "the number 3"},
        BadCase{"MissingReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "Nowhere"}]}]})",
                "/objects/0/components/0/other", "a reference to a Recorder", "no object at \"Nowhere\""},
        BadCase{"MissingAsset",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "raiseOnAwake": "nope"}]}]})",
                "/objects/0/components/0/raiseOnAwake", "GameEvent", "nope"},
        BadCase{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "component type", "Nope"},
        BadCase{"MethodWithoutItsConstant",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"},
                    {"type": "GameEventTrigger", "events": [{"gameEvent": "e", "response": [
                      {"target": "A:Recorder", "method": "Flag"}]}]}]}]})",
                "/objects/0/components/1/events/0/response/0/method", "Flag with an \"arg\"", "none"},
        BadCase{"ConstantOfTheWrongKind",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"},
                    {"type": "GameEventTrigger", "events": [{"gameEvent": "e", "response": [
                      {"target": "A:Recorder", "method": "Flag", "arg": "yes"}]}]}]}]})",
                "/objects/0/components/1/events/0/response/0/method", "a bool", "yes"},
        BadCase{"UnknownMethod",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"},
                    {"type": "GameEventTrigger", "events": [{"gameEvent": "e", "response": [
                      {"target": "A:Recorder", "method": "Pong"}]}]}]}]})",
                "/objects/0/components/1/events/0/response/0/method", "a method declared on Recorder", "Pong"},
        BadCase{"PrefabOutsideTheAssets", R"({"objects": [{"name": "A", "prefab": "../../etc/passwd"}]})",
                "/objects/0/prefab", "inside the asset folder", "outside"},
        BadCase{"NestedTooDeep", DeepScene(), "", "JSON nested at most 64 levels deep", "line 1, column"},
        BadCase{"HugeFieldName", HugeFieldName(), HugeFieldPointer(), "a field of Recorder", "bytes)"},
        BadCase{"FloatOutOfRange", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", "/objects/0/position/1",
                "within float range", "1e+39"},
        // No double holds it: the parser's own refusal once escaped as a crash.
        BadCase{"NumberPastDoubleRange", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "",
                "numbers in double range", "1e400"},
        BadCase{"MissingPrefab", R"({"objects": [{"name": "A", "prefab": "prefabs/nope.json"}]})", "/objects/0/prefab",
                "prefab file", "prefabs/nope.json"},
        BadCase{"MissingPrefabReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "@prefabs/nope.json"}]}]})",
                "/objects/0/components/0/target", "a reference to an object", "prefabs/nope.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, DumpsWriteEveryDeclaredField) {
  LoadScene(
      R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "x", "numbers": [1, 2], "other": "A"}]}]})");
  // The component supplies its own type, and the fields written follow that type's declaration:
  // raiseOnAwake, which the scene never set, still appears as null.
  Json fields = WriteFields(*Get<Recorder>("A")->Type(), Get<Recorder>("A"));
  EXPECT_EQ(fields["label"], "x");
  EXPECT_EQ(fields["numbers"], Json::array({1, 2}));
  // The scene gave the short form "A"; the dump writes the object together with the component
  // type.
  EXPECT_EQ(fields["other"], "A:Recorder");
  EXPECT_TRUE(fields["raiseOnAwake"].is_null());
}

}  // namespace tt::testing
