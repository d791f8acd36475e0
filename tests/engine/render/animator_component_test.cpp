/*
 * Steps an Animator frame by frame through short clips loaded from JSON, and checks its states,
 * triggers, events and the values its curves write. Clip events reach an AnimProbe that records
 * them in notes, so their order and number can be compared. The fixture registers the probe type,
 * loads the clips and then builds a chest, a model and a lid, in that order. Frame counts in the
 * tests rest on steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_component_fixture.h"

namespace tt::testing {
namespace {

// What the clips' events and field curves reach.
class AnimProbe : public Component {
 public:
  // A text cannot follow a curve; the last test relies on this field being refused as a curve
  // target.
  std::string label;
  float glow = 0.0f;
  std::vector<std::string> notes;

  void Note(std::string text) { notes.push_back(text); }
  void Opened() { notes.push_back("opened"); }
  // Switches the state from inside an event, while the animator is still working through that
  // step. The animator sits on a child of the probe's object, hence the search downwards.
  void Close() { GetComponentInChildren<Animator>()->Play("Closed"); }

  // The clips refer to these names as text, so renaming one here without changing the JSON stops
  // the clips from loading.
  static void Reflect(TypeBuilder<AnimProbe>& b) {
    b.Name("AnimProbe");
    b.Field("label", &AnimProbe::label)
        .Field("glow", &AnimProbe::glow)
        .Method("Note", &AnimProbe::Note)
        .Method("Opened", &AnimProbe::Opened)
        .Method("Close", &AnimProbe::Close);
  }
};

// In keys of four numbers, the last two equal the slope of the straight line between the keys:
// -100 over 0.5 s is -200 per second, and 2 over 0.25 s is 8.
constexpr const char* kClips = R"({"assets": [
  {"id": "glowMat", "type": "Material", "_AmbientPower": 0},
  {"id": "closed", "type": "AnimationClip", "length": 0.5,
   "curves": [{"path": "Lid", "property": "localEulerAngles.x", "curve": {"keys": [[0, 0], [0.5, 0]]}}]},
  {"id": "open", "type": "AnimationClip", "length": 0.5,
   "curves": [{"path": "Lid", "property": "localEulerAngles.x",
               "curve": {"keys": [[0, 0, -200, -200], [0.5, -100, -200, -200]]}},
              {"path": "", "property": "localScale.y", "curve": {"keys": [[0, 1, 1, 1], [0.5, 1.5, 1, 1]]}}],
   "events": [{"time": 0, "component": "AnimProbe", "method": "Note", "arg": "start"},
              {"time": 0.25, "component": "AnimProbe", "method": "Opened"},
              {"time": 0.5, "component": "AnimProbe", "method": "Note", "arg": "end"}]},
  {"id": "pulse", "type": "AnimationClip", "length": 0.25, "loop": true,
   "curves": [{"path": "", "property": "material._AmbientPower", "curve": {"keys": [[0, 0, 8, 8], [0.25, 2, 8, 8]]}},
              {"path": "Lid", "property": "AnimProbe.glow", "curve": {"keys": [[0, 5], [0.25, 5]]}}],
   "events": [{"time": 0, "component": "AnimProbe", "method": "Note", "arg": "beat"}]},
  {"id": "interrupted", "type": "AnimationClip", "length": 0.5,
   "events": [{"time": 0.1, "component": "AnimProbe", "method": "Close"},
              {"time": 0.2, "component": "AnimProbe", "method": "Note", "arg": "never"}]}
]})";

class AnimatorTest : public RenderComponentTest {
 protected:
  void SetUp() override {
    RenderComponentTest::SetUp();
    // Has to come before LoadData, because loading a clip checks that the components, fields and
    // methods it names exist.
    Registry::Add<AnimProbe>();
    LoadData(kClips);
    // The probe sits on the chest, the animator on its model: events climb
    // to the nearest parent that has the named component.
    GameObject* chest = Make("Chest");
    probe = chest->AddComponent<AnimProbe>();
    model = Make("Model", chest);
    lid = Make("Lid", model);
    renderer = model->AddComponent<MeshRenderer>();
    renderer->materials = {Asset<Material>("glowMat")};
    anim = model->AddComponent<Animator>();
    // Hit shares its clip with Open but runs at speed 2 and goes on to Closed when it ends.
    anim->states = {{"Closed", Asset<AnimationClip>("closed"), 1, ""},
                    {"Open", Asset<AnimationClip>("open"), 1, ""},
                    {"Hit", Asset<AnimationClip>("open"), 2, "Closed"},
                    {"Pulse", Asset<AnimationClip>("pulse"), 1, ""},
                    {"Interrupted", Asset<AnimationClip>("interrupted"), 1, ""}};
    // Trigger leads from Closed to Open, so it finds no use while Open is current. Pulse is left
    // out on purpose of the tests: it is entered by its state name.
    anim->transitions = {{"Trigger", "Closed", "Open"}, {"Reset", "", "Closed"}};
  }

  AnimProbe* probe = nullptr;
  GameObject* model = nullptr;
  GameObject* lid = nullptr;
  MeshRenderer* renderer = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggersWaitForATransitionFromTheCurrentState) {
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");
  anim->SetTrigger("Trigger");
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");  // taken at the next step
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Open");
  EXPECT_FALSE(anim->IsTriggerSet("Trigger"));

  // No transition leaves Open on "Trigger": it stays set until one can.
  anim->SetTrigger("Trigger");
  Frames(5);
  EXPECT_EQ(anim->GetCurrentStateName(), "Open");
  EXPECT_TRUE(anim->IsTriggerSet("Trigger"));
  anim->SetTrigger("Reset");
  // Both triggers are set now, yet the step takes a single transition and stops in Closed. The
  // waiting one needs another step.
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Open");  // the waiting trigger fits now

  anim->SetTrigger("Reset");
  // Withdrawn before any step has seen it, so the transition is not taken.
  anim->ResetTrigger("Reset");
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Open");
}

TEST_F(AnimatorTest, ATriggerNoTransitionNamesEntersTheStateOfThatName) {
  anim->SetTrigger("Pulse");
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Pulse");
  // Matches neither a transition nor a state, so it could never be used up. It is dropped with a
  // log line and does not wait as Trigger does.
  anim->SetTrigger("Nothing");
  EXPECT_FALSE(anim->IsTriggerSet("Nothing"));
  EXPECT_TRUE(LogHas("no trigger Nothing"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirMomentFromStartToEnd) {
  anim->Play("Open");
  Frames(1);
  EXPECT_EQ(probe->notes, (std::vector<std::string>{"start"}));
  // 16 frames since Play make about 0.267 s, just past the event at 0.25 s.
  Frames(15);
  EXPECT_EQ(probe->notes, (std::vector<std::string>{"start", "opened"}));
  // By now 46 frames have passed, well beyond the 0.5 s length. The event placed exactly at the
  // end must still fire, and only once.
  Frames(30);
  EXPECT_EQ(probe->notes, (std::vector<std::string>{"start", "opened", "end"}));
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
  // The last pose holds.
  EXPECT_EQ(lid->transform().localRotation, Quat::Euler(-100, 0, 0));
  EXPECT_NEAR(model->transform().localScale.y, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, AClipThatEndsMovesOnToTheNextState) {
  anim->Play("Hit");  // the open clip at twice the speed
  // At speed 2 the 0.5 s clip lasts 0.25 s, or 15 frames: after 14 it is still running, after 16
  // it has moved on.
  Frames(14);
  EXPECT_EQ(anim->GetCurrentStateName(), "Hit");
  Frames(2);
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");
  // The event at the clip's last moment fires even though the state changes there; the closed clip
  // has no events that could follow it.
  EXPECT_EQ(probe->notes.back(), "end");
}

TEST_F(AnimatorTest, ALoopingClipFiresOnEveryPassAndDrivesMaterialAndFields) {
  // The glow curve has the path Lid and writes to this probe. The beat events climb from the model
  // to the chest and so never reach it.
  auto* lidProbe = lid->AddComponent<AnimProbe>();
  anim->Play("Pulse");
  Frames(62);  // just past four passes of 0.25 s
  // 62 frames are about 1.033 s, and passes begin at 0, 0.25, 0.5, 0.75 and 1.0 s, which makes
  // five beats.
  EXPECT_EQ(std::count(probe->notes.begin(), probe->notes.end(), "beat"), 5);
  EXPECT_TRUE(anim->IsPlaying());
  // The value keeps counting over the passes and is not wrapped to 0..1: here it is about 4.13.
  EXPECT_NEAR(anim->normalizedTime(), 62.0f / 60.0f / 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(lidProbe->glow, 5.0f);
  // The curve writes this renderer's own material, never the shared asset.
  const float expected = Asset<AnimationClip>("pulse")->curves[0].curve.Evaluate(anim->stateTime());
  EXPECT_FLOAT_EQ(renderer->GetFloat("_AmbientPower"), expected);
  EXPECT_GT(expected, 0.0f);
  EXPECT_FLOAT_EQ(Asset<Material>("glowMat")->ambientPower, 0.0f);
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheStateEndsThatStepsEvents) {
  anim->Play("Interrupted");
  // 20 frames reach about 0.33 s, past the second event at 0.2 s. It must not fire, since its clip
  // was left at 0.1 s.
  Frames(20);
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");
  EXPECT_TRUE(probe->notes.empty());
}

TEST_F(AnimatorTest, ActivationStartsOverFromTheDefaultState) {
  anim->defaultState = "Open";
  Frames(1);
  anim->SetTrigger("Reset");
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");
  anim->SetTrigger("Pulse");
  model->SetActive(false);
  model->SetActive(true);
  // Checked before another step runs, so the trigger was dropped by switching the object off and
  // on and not used up by a transition.
  EXPECT_FALSE(anim->IsTriggerSet("Pulse"));
  Frames(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Open");
}

TEST_F(AnimatorTest, AnAngleCurvedPastUprightComesBackWhole) {
  // A lid opened past 90 degrees, hidden before it closed, then shown again:
  // the closed pose sets x alone and must not leave it turned half round.
  anim->Play("Open");
  Frames(60);  // the lid holds at -100 degrees
  ASSERT_EQ(lid->transform().localRotation, Quat::Euler({-100, 0, 0}));
  model->SetActive(false);
  model->SetActive(true);
  // Setting this after reactivation is early enough, because the default state is entered in the
  // next step.
  anim->defaultState = "Closed";
  Frames(2);
  // A turn of -100 about x equals x at -80 with y and z at 180. Setting x to 0 on angles read back
  // in that form would leave both 180s standing, so the curve cannot rely on angles recovered from
  // the quaternion.
  EXPECT_EQ(lid->transform().localRotation, Quat::Identity());

  // A rotation set by someone else since is read back as it stands.
  lid->transform().localRotation = Quat::Euler({0, 30, 0});
  anim->Play("Closed");
  Frames(2);
  EXPECT_EQ(lid->transform().localRotation, Quat::Euler({0, 30, 0}));
}

TEST_F(AnimatorTest, ClipsThatNameNothingDoNotLoad) {
  // In turn: a position has no w, no component is called Nope, label is a text, the probe has no
  // field missing, and material lacks the name of a property.
  const char* badCurves[] = {"localPosition.w", "Nope.x", "AnimProbe.label", "AnimProbe.missing", "material"};
  for (const char* property : badCurves) {
    SCOPED_TRACE(property);
    // Drops the assets from SetUp and from the previous round, so the error can only come from the
    // one bad clip.
    AssetDb::Clear();
    TempAssets bad;
    bad.Write("data/bad.json", std::string(R"({"assets": [{"id": "c", "type": "AnimationClip", "curves": [
        {"property": ")") + property +
                                   R"(", "curve": {"keys": [[0, 1]]}}]}]})");
    AssetDb::SetRoot(bad.root());
    EXPECT_THROW(AssetDb::LoadDataAssets(), LoadError);
  }
  // Events are checked when the clip loads, both by name and by argument, so a mistake shows up at
  // once and not when the moment is reached in play.
  const char* badEvents[] = {
      R"({"time": 0, "component": "AnimProbe", "method": "Missing"})",
      R"({"time": 0, "component": "NoSuchType", "method": "Note"})",
      R"({"time": 0, "component": "AnimProbe", "method": "Note"})",              // wants its text
      R"({"time": 0, "component": "AnimProbe", "method": "Note", "arg": 3})",    // not a text
      R"({"time": 0, "component": "AnimProbe", "method": "Opened", "arg": 1})",  // takes none
  };
  for (const char* event : badEvents) {
    SCOPED_TRACE(event);
    AssetDb::Clear();
    TempAssets bad;
    bad.Write("data/bad.json",
              std::string(R"({"assets": [{"id": "c", "type": "AnimationClip", "events": [)") + event + "]}]}");
    AssetDb::SetRoot(bad.root());
    EXPECT_THROW(AssetDb::LoadDataAssets(), LoadError);
  }
}

}  // namespace
}  // namespace tt::testing
