/*
 * Loads small scenes whose Recorder components write each lifecycle call to the journal, then
 * compares the journal with the exact sequence expected. Between them the tests fix when creation,
 * start, update, disable and destroy steps run, and in what order across the hierarchy. The last
 * two cover lookups and transforms and read results directly.
 */
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {

// Creation goes depth first, a child before its parent's next sibling, and each component gets
// Awake and OnEnable together. The frame instead runs phase by phase: every Start, then every
// Update, then every LateUpdate.
TEST_F(EngineTest, SceneLoadRunsCreationInSceneOrderThenStartsBeforeTheFirstFrame) {
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "A"}],
     "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "A1"}]}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "B"}]}]})");
  EXPECT_EQ(Steps(), "Awake A, OnEnable A, Awake A1, OnEnable A1, Awake B, OnEnable B");
  Journal().clear();
  Frame();
  EXPECT_EQ(Steps(),
            "Start A, Start A1, Start B, Update A, Update A1, Update B, LateUpdate A, LateUpdate A1, LateUpdate B");
}

TEST_F(EngineTest, AnInactiveObjectIsCreatedWhenFirstActivated) {
  LoadScene(R"({"objects": [{"name": "P", "active": false, "children": [
    {"name": "C", "components": [{"type": "Recorder", "label": "C"}]}]}]})");
  GameObject* parent = Active().Find("P");
  GameObject* child = Active().Find("P/C");
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Frame();
  EXPECT_EQ(Steps(), "");

  parent->SetActive(true);
  Frame();
  // No frame passes between the two calls, yet both steps are journaled. Awake and Start do not
  // come again, as they run once in a component's life.
  parent->SetActive(false);
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(Steps(),
            "Awake C, OnEnable C, Start C, Update C, LateUpdate C, OnDisable C, OnEnable C, Update C, LateUpdate C");
}

TEST_F(EngineTest, DestroyedObjectsReadEmptyAtOnceAndGoAtTheEndOfTheFrame) {
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "A"}],
    "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "A1"}]}]}]})");
  Frame();
  Handle<Recorder> a(Get<Recorder>("A"));
  Handle<Recorder> a1(Get<Recorder>("A/A1"));
  Handle<GameObject> object(Active().Find("A"));
  size_t before = Active().ObjectCount();
  Journal().clear();

  // The steps run inside this call, parent first, and each component is disabled before it is
  // destroyed. Handles turn false at once although the objects' memory is still held.
  Scene::Destroy(object.get());
  EXPECT_FALSE(a);
  EXPECT_FALSE(a1);
  EXPECT_FALSE(object);
  EXPECT_EQ(Steps(), "OnDisable A, OnDestroy A, OnDisable A1, OnDestroy A1");
  EXPECT_EQ(Active().ObjectCount(), before);  // still held until the frame ends
  EXPECT_EQ(Active().Find("A"), nullptr);

  Frame();
  // Two fewer, for A and its child A1.
  EXPECT_EQ(Active().ObjectCount(), before - 2);
  EXPECT_EQ(Steps(), "OnDisable A, OnDestroy A, OnDisable A1, OnDestroy A1");  // no more steps
}

TEST_F(EngineTest, DisablingAComponentKeepsItsObjectActive) {
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "A"}]}]})");
  Frame();
  Journal().clear();
  // The frame run while disabled leaves no entry, and enabling again does not repeat Start.
  Get<Recorder>("A")->SetEnabled(false);
  Frame();
  Get<Recorder>("A")->SetEnabled(true);
  Frame();
  EXPECT_EQ(Steps(), "OnDisable A, OnEnable A, Update A, LateUpdate A");
}

TEST_F(EngineTest, ComponentsAddedAtRunTimeStartOnTheNextFrame) {
  LoadScene(R"({"objects": [{"name": "A"}]})");
  Frame();
  auto* r = Active().Find("A")->AddComponent<Recorder>();
  r->label = "late";  // set after Awake, as code does
  // Awake and OnEnable run inside AddComponent, before the label is set, so both entries end in an
  // empty label.
  EXPECT_EQ(Steps(), "Awake , OnEnable ");
  Journal().clear();
  Frame();
  EXPECT_EQ(Steps(), "Start late, Update late, LateUpdate late");
}

// Shown after the frame's updates (a trigger contact, a routine), an object
// starts and updates from the next frame on, though nothing in the
// hierarchy changes between.
TEST_F(EngineTest, AnObjectShownLateInAFrameUpdatesFromTheNextFrame) {
  LoadScene(R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Recorder", "label": "A"}]}]})");
  Frame();
  FrameLoop::triggerContacts = [] {
    Active().Find("A")->SetActive(true);
    // Clears itself so that the hook acts in one frame only.
    FrameLoop::triggerContacts = nullptr;
  };
  Frame();
  EXPECT_EQ(Steps(), "Awake A, OnEnable A");
  Journal().clear();
  Frame(2);
  EXPECT_EQ(Steps(), "Start A, Update A, LateUpdate A, Update A, LateUpdate A");
}

TEST_F(EngineTest, EventWiringRunsBeforeAnyOtherCreationStep) {
  assets.Write("data/events.json", R"({"assets": [{"id": "early", "type": "GameEvent"}]})");
  // The raiser comes first in scene order and raises in its creation step;
  // the trigger that wires the event comes later, yet it is heard.
  LoadScene(R"({"objects": [
    {"name": "Raiser", "components": [{"type": "Recorder", "label": "raiser", "raiseOnAwake": "early"}]},
    {"name": "Listener", "components": [{"type": "Recorder", "label": "listener"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"name": "e", "gameEvent": "early", "response": [{"target": "Listener:Recorder", "method": "Take"}]}]}]}]})");
  // The event's response reaches the listener before the listener's own Awake, so a wired method
  // cannot count on Awake having run.
  EXPECT_EQ(Steps(), "Awake raiser, Take listener 1, OnEnable raiser, Awake listener, OnEnable listener");
}

TEST_F(EngineTest, LookupsFollowSceneOrderAndSkipInactiveObjects) {
  LoadScene(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Recorder", "label": "off"}]},
    {"name": "A", "tag": "Trunk", "children": [{"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]},
    {"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]})");
  EXPECT_EQ(Active().FindObjectOfType<Recorder>()->label, "b");
  EXPECT_EQ(Active().FindObjectOfType<Recorder>(true)->label, "off");
  EXPECT_EQ(Active().FindWithTag("Trunk"), Active().Find("A"));
  // The search starts at the object itself: B's own transform is returned, not that of its parent
  // A.
  EXPECT_EQ(Get<Recorder>("A/B")->GetComponentInParent<Transform>(), &Active().Find("A/B")->transform());
  std::vector<Recorder*> all;
  Active().FindObjectsOfType(all);
  // Two, for "b" and "c"; the inactive "off" is left out.
  EXPECT_EQ(all.size(), 2u);
}

TEST_F(EngineTest, TransformsComposeWithTheirParents) {
  LoadScene(R"({"objects": [{"name": "P", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "children": [{"name": "C", "position": [0, 0, 1]}]}]})");
  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the
  // parent's (1, 0, 0), which gives (3, 0, 0).
  Transform& c = Active().Find("P/C")->transform();
  // Rotating the forward offset 90 degrees about up points it right; scale doubles it.
  EXPECT_EQ(c.position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(c.forward(), Vec3::Right());
  // Setting a world position works backwards through the parent: (1, 0, 4) less (1, 0, 0) is (0,
  // 0, 4), turned back it is (-4, 0, 0), and halved it is (-2, 0, 0).
  c.SetPosition(Vec3{1, 0, 4});
  EXPECT_EQ(c.position(), (Vec3{1, 0, 4}));
  EXPECT_EQ(c.localPosition, (Vec3{-2, 0, 0}));

  GameObject* p = Active().Find("P");
  c.gameObject().SetParent(nullptr);  // the world place stays
  EXPECT_EQ(c.position(), (Vec3{1, 0, 4}));
  EXPECT_EQ(p->children().size(), 0u);
}

}  // namespace tt::testing
