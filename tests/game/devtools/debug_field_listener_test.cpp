// The listener finds the members a type tagged with a debug key through the
// registry, bases included, and assigns only values of the member's type.
#include "game/devtools/debug_field_listener.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/builder.h"
#include "game/devtools/debug_key.h"

namespace tt::testing {
namespace {

// Carries the FeverDecrement tag on a base class. Tunable declares no field with that key, so a
// value sent for it arrives only if the lookup also goes through the base's registered fields.
class TunableBase : public Component {
 public:
  float drain = 1.0f;
  static void Reflect(TypeBuilder<TunableBase>& b) {
    b.Name("TestTunableBase")
        .Field("drain", &TunableBase::drain, {DebugToolFieldAttribute{DebugKey::FeverDecrement}.Tag()});
  }
};

class Tunable : public TunableBase {
 public:
  float step = 1.0f;
  float untagged = 1.0f;
  bool flag = false;
  static void Reflect(TypeBuilder<Tunable>& b) {
    // The step field lists a plain "other" tag ahead of its debug tag, so the match has to
    // consider every tag of a field and not just the first.
    b.Name("TestTunable")
        .Base<TunableBase>()
        .Field("step", &Tunable::step, {"other", DebugToolFieldAttribute{DebugKey::FeverIncrement}.Tag()})
        .Field("untagged", &Tunable::untagged)
        .Field("flag", &Tunable::flag, {DebugToolFieldAttribute{DebugKey::NoObstacles}.Tag()});
  }
};

// Puts the entries into slot 0 of the payload as one shared, constant map, the form in which the
// listener takes its data.
Payload MapOf(std::initializer_list<std::pair<const std::string, MapEntry>> entries) {
  return Payload{Box(std::make_shared<const ValueMap>(entries))};
}

class Listener : public ::testing::Test {
 protected:
  // The types are registered before any component is added, and the log is emptied so LogHas sees
  // only lines from the current test. One target shares the listener's object and the other sits
  // on a separate one.
  void SetUp() override {
    RegisterTypes();
    Registry::Add<TunableBase>();
    Registry::Add<Tunable>();
    Log::SetEcho(false);
    Log::ClearRecent();
    SceneManager::Reset();
    GameObject* o = SceneManager::Active().CreateObject("Tuned");
    a = o->AddComponent<Tunable>();
    b = SceneManager::Active().CreateObject("Other")->AddComponent<Tunable>();
    listener = o->AddComponent<DebugFieldListener>();
    listener->targets = {Handle<Component>(a), Handle<Component>(b)};
  }
  void TearDown() override { SceneManager::Reset(); }

  static bool LogHas(const std::string& text) {
    for (const std::string& line : Log::Recent())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  Tunable* a = nullptr;
  Tunable* b = nullptr;
  DebugFieldListener* listener = nullptr;
};

TEST_F(Listener, TaggedMembersOfEveryTargetTakeTheirKeysValue) {
  listener->OnDebugDataUpdated(MapOf({{"FeverIncrement", 2.5f}}));
  EXPECT_FLOAT_EQ(a->step, 2.5f);
  EXPECT_FLOAT_EQ(b->step, 2.5f);
  // The drain field answers to another key, so a map without that key leaves it at 1.
  EXPECT_FLOAT_EQ(a->drain, 1.0f);
  EXPECT_FLOAT_EQ(a->untagged, 1.0f);
  // A base's tagged member is found too.
  listener->OnDebugDataUpdated(MapOf({{"FeverDecrement", 0.25f}}));
  EXPECT_FLOAT_EQ(a->drain, 0.25f);
  // Still 2.5 from the first call, because the second map says nothing about FeverIncrement.
  EXPECT_FLOAT_EQ(a->step, 2.5f);
  listener->OnDebugDataUpdated(MapOf({{"NoObstacles", true}}));
  EXPECT_TRUE(a->flag);
  EXPECT_FALSE(LogHas("ERROR"));
}

TEST_F(Listener, AValueOfTheWrongTypeIsRefusedWithAnErrorLine) {
  listener->OnDebugDataUpdated(MapOf({{"FeverIncrement", true}}));
  EXPECT_FLOAT_EQ(a->step, 1.0f);
  // A true turned into a float would also read 1, so the value above can't tell a refusal from a
  // conversion. This line does, and it fixes the message's wording.
  EXPECT_TRUE(LogHas("TestTunable.step is a number, but its key sends bool"));
  listener->OnDebugDataUpdated(MapOf({{"NoObstacles", 1.0f}}));
  EXPECT_FALSE(a->flag);
  // A gone target and a key no member has are skipped quietly.
  Log::ClearRecent();
  // An empty handle stands for the gone target and is walked together with the two live ones.
  listener->targets.push_back(Handle<Component>());
  listener->OnDebugDataUpdated(MapOf({{"Unknown", 3.0f}}));
  EXPECT_FALSE(LogHas("ERROR"));
}

}  // namespace
}  // namespace tt::testing
