/*
 * Drives game events end to end: a scene's GameEventTrigger wires listeners to an event asset, a
 * test raises the event, and the journal shows which listeners ran, in which order and with what
 * data. The fixture writes the events and registers the test components first, then each test
 * loads its own scene and clears the journal, so that only the raises under test are compared.
 * Later tests declare payload layouts and check the errors for wrong kinds, counts and names.
 * Strictness is a static switch on Payload: strict raises throw PayloadError, the others log and
 * carry on.
 */
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {

namespace {
// A listener that raises the event it answers, once.
class Echo : public Component {
 public:
  GameEvent* again = nullptr;
  int depth = 0;
  // Depth goes up before the nested Invoke runs, which is what ends the recursion: the first call
  // sees 0 and raises again, the nested one sees 1 and only writes to the journal. Nothing sets
  // depth back, so one component echoes a single time in its life.
  void Answer() {
    Journal().push_back("Echo " + std::to_string(depth));
    if (depth++ == 0) again->Invoke();
  }
  static void Reflect(TypeBuilder<Echo>& b) {
    b.Name("Echo");
    b.Field("again", &Echo::again).Method("Answer", &Echo::Answer);
  }
};

// Reads the count of trees the way a listener of a layout with the level
// first does, or of one with the trees first.
class TreeReader : public Component {
 public:
  // A slot pairs an index with the name the reader expects there. For a payload of level 3 and
  // trees 6 this one reads index 1 and gets 6; kTreesFirst would read index 0, which holds the
  // level.
  static constexpr PayloadSlot<int32_t> kLevelFirst{1, "trees"};
  static constexpr PayloadSlot<int32_t> kTreesFirst{0, "trees"};
  void ReadLevelFirst(const Payload& data) { Journal().push_back("trees " + std::to_string(data[kLevelFirst])); }
  void ReadTreesFirst(const Payload& data) { Journal().push_back("trees " + std::to_string(data[kTreesFirst])); }
  // A payload of its own, built while answering, has no event's names.
  void ReadOwn(const Payload&) {
    // Reading slot 0 as "trees" gives 4 here even while a named event is being answered, because
    // the names belong to the raised payload and not to whatever is read during the raise.
    const Payload own{Box(4), Box(5)};
    Journal().push_back("own " + std::to_string(own[kTreesFirst]));
  }
  static void Reflect(TypeBuilder<TreeReader>& b) {
    b.Name("TreeReader");
    b.Method("ReadLevelFirst", &TreeReader::ReadLevelFirst)
        .Method("ReadTreesFirst", &TreeReader::ReadTreesFirst)
        .Method("ReadOwn", &TreeReader::ReadOwn);
  }
};
}  // namespace

// Gives each test two events, "e" and "f", that declare no payload layout, so tests may raise them
// with any values. Both component types are registered here because the scenes name them by their
// type text.
class EventBusTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Registry::Add<Echo>();
    Registry::Add<TreeReader>();
    assets.Write("data/events.json",
                 R"({"assets": [{"id": "e", "type": "GameEvent"}, {"id": "f", "type": "GameEvent"}]})");
  }
  static const GameEvent* Event(const char* id) { return AssetDb::Get<GameEvent>(id); }
};

TEST_F(EventBusTest, ListenersAnswerInOrderInEachOfTheThreeForms) {
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"name": "e", "gameEvent": "e", "response": [
        {"target": "A:Recorder", "method": "Take"},
        {"target": "A:Recorder", "method": "Ping"},
        {"target": "A:Recorder", "method": "Flag", "arg": true},
        {"target": "A:Recorder", "method": "Count", "arg": 7}]}]}]}]})");
  Journal().clear();
  // Take gets the payload itself and records that it holds 2 values. Ping gets nothing, while Flag
  // and Count get the arguments stored in the scene, so the raised 3 and 2.5 do not show up in
  // their entries.
  Event("e")->Invoke(Payload{Box(3), Box(2.5f)});
  EXPECT_EQ(Steps(), "Take a 2, Ping a, Flag a true, Count a 7");
}

TEST_F(EventBusTest, TheLastWiringOfAnEventWins) {
  // Two triggers list the same event; within one, the same event twice.
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "First", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "e", "response": [{"target": "A:Recorder", "method": "Ping"}]}]}]},
    {"name": "Second", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "e", "response": [{"target": "A:Recorder", "method": "Count", "arg": 1}]},
      {"gameEvent": "e", "response": [{"target": "A:Recorder", "method": "Count", "arg": 2}]},
      {"name": "no event here", "response": [{"target": "A:Recorder", "method": "Ping"}]},
      {"gameEvent": "f", "response": []}]}]}]})");
  Journal().clear();
  // Three entries are wired to "e" in turn: Ping, Count 1, Count 2. Each replaces the one before
  // instead of adding to it, so a single answer is heard. The entry without a gameEvent, though it
  // comes later, does not disturb that.
  Event("e")->Invoke();
  Event("f")->Invoke();  // an empty list does nothing
  EXPECT_EQ(Steps(), "Count a 2");
}

TEST_F(EventBusTest, ANestedRaiseRunsTheWholeListBeforeTheOuterOneGoesOn) {
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Echo", "again": "e"}, {"type": "Recorder", "label": "a"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "e", "response": [{"target": "A:Echo", "method": "Answer"}, {"target": "A:Recorder", "method": "Ping"}]}]}]}]})");
  Journal().clear();
  // The outer raise logs Echo 0 and raises "e" again; the nested raise runs Echo 1 and its Ping to
  // the end, then the outer one reaches its own Ping. A queued raise would give Echo 0, Ping, Echo
  // 1, Ping instead.
  Event("e")->Invoke();
  EXPECT_EQ(Steps(), "Echo 0, Echo 1, Ping a, Ping a");
}

TEST_F(EventBusTest, ListenersThatAreGoneAreSkippedAndAnUnwiredEventIsSilent) {
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "e", "response": [{"target": "A:Recorder", "method": "Ping"}, {"target": "B:Recorder", "method": "Ping"}]}]}]}]})");
  // A goes after the wiring is done, so the list still holds a binding to it when the event is
  // raised. Skipping that entry must not stop the walk, or B would stay silent.
  Scene::Destroy(Active().Find("A"));
  Journal().clear();
  Event("e")->Invoke();
  Event("f")->Invoke();
  EXPECT_EQ(Steps(), "Ping b");

  // After the scene goes, its wiring is no longer heard.
  SceneManager::Reset();
  // The event asset outlives the scene, so it can still be looked up and raised; only its response
  // has gone with the trigger.
  Event("e")->Invoke();
  EXPECT_FALSE(Event("e")->HasResponse());
}

TEST_F(EventBusTest, RaisingWithoutDataPassesTheSharedEmptyPayload) {
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "e", "response": [{"target": "A:Recorder", "method": "Take"}]}]}]}]})");
  Journal().clear();
  Raise(Event("e"));
  Raise(nullptr);  // an event field left empty is skipped
  EXPECT_EQ(Steps(), "Take a 0");
  // Comparing addresses shows that one object is handed out on both calls, not two equal ones.
  EXPECT_EQ(&Payload::Empty(), &Payload::Empty());
}

TEST_F(EventBusTest, APayloadThatDoesNotFitItsLayoutNamesTheEventAndTheIndex) {
  // Without a minimum, "moved" needs exactly its two values. With payloadMinimum 1, "bought" takes
  // one to three, and the values that are present must still match their kinds.
  assets.Write("data/laid.json", R"({"assets": [
    {"id": "moved", "type": "GameEvent", "payload": ["float", "vec3"]},
    {"id": "bought", "type": "GameEvent", "payload": ["bool", "bool", "float"], "payloadMinimum": 1}]})");
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "moved", "response": [{"target": "A:Recorder", "method": "Ping"}]}]}]}]})");
  const GameEvent* moved = Event("moved");
  const GameEvent* bought = Event("bought");
  Journal().clear();
  // Only "moved" has a listener in this scene, so its Ping is the sole journal entry; the two
  // raises of "bought" exercise the layout check alone.
  moved->Invoke(Payload{Box(0.5f), Box(Vec3{1, 0, 2})});
  bought->Invoke(Payload{Box(false)});  // may end early after its first value
  bought->Invoke(Payload{Box(true), Box(true), Box(3.0f)});
  EXPECT_EQ(Steps(), "Ping a");

  struct Case {
    const GameEvent* event;
    Payload data;
    const char* says;
  };
  // Each row breaks one rule: a wrong kind in second place, a wrong kind in first place, too few
  // values, too many, and fewer than the minimum. For a wrong count the index is the first place
  // where payload and layout part: one value against two gives index 1, three against two gives
  // index 2.
  const Case cases[] = {
      {moved, Payload{Box(0.5f), Box(3)},
       "\"moved\" raised with a payload its layout does not allow: index 1 holds int, the layout says vec3"},
      {moved, Payload{Box(1), Box(Vec3{})}, "index 0 holds int, the layout says float"},
      {moved, Payload{Box(0.5f)}, "index 1: 1 values, the layout says 2"},
      {moved, Payload{Box(0.5f), Box(Vec3{}), Box(true)}, "index 2: 3 values, the layout says 2"},
      {bought, Payload::Empty(), "index 0: 0 values, the layout says 1 to 3"},
  };
  for (const Case& c : cases) {
    try {
      c.event->Invoke(c.data);
      ADD_FAILURE() << "no error for " << c.says;
    } catch (const PayloadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // Undeclared layouts check nothing.
  EXPECT_NO_THROW(Event("e")->Invoke(Payload{Box(1)}));

  // In the game: one error line per event, and the answers still run.
  Payload::SetStrict(false);
  Log::ClearRecent();
  Journal().clear();
  // Both raises put an int where the layout wants a float. The listener answers twice, yet the log
  // holds one line, so a bad raise repeated each frame would not flood it.
  moved->Invoke(Payload{Box(1)});
  moved->Invoke(Payload{Box(1)});
  EXPECT_EQ(Steps(), "Ping a, Ping a");
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("\"moved\""), std::string::npos);
}

TEST_F(EventBusTest, ALayoutEntryIsAKnownKindAndANewName) {
  struct Case {
    const char* entries;
    const char* pointer;
    const char* expected;
  };
  // The first entry of each row is valid and the second is at fault, hence the pointer ending in
  // 1. The rows cover an unknown kind, a name starting with a digit, a name with a space in it, a
  // name used twice even though the kinds differ, and an entry that is not text.
  const Case cases[] = {
      {R"(["int", "number"])", "/assets/0/payload/1", "int, float, bool, vec3, text, ref, asset, map"},
      {R"(["int level", "bool 2nd"])", "/assets/0/payload/1", "a space and a name"},
      {R"(["int level", "int tree count"])", "/assets/0/payload/1", "a space and a name"},
      {R"(["int level", "float level"])", "/assets/0/payload/1", "a name not used before"},
      {R"(["int level", 3])", "/assets/0/payload/1", "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    // The entries are spliced in as the payload array, and each round overwrites the same file, so
    // one faulty layout is loaded at a time.
    assets.Write("data/laid.json",
                 std::string(R"({"assets": [{"id": "odd", "type": "GameEvent", "payload": )") + c.entries + "}]}");
    AssetDb::SetRoot(assets.root());
    try {
      AssetDb::LoadDataAssets();
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.pointer, c.pointer);
      EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Two layouts hold the same kinds at different places; a listener reading
// with the other layout's slot would get the level for the tree count.
TEST_F(EventBusTest, AListenerReadingBySlotMustUseItsEventsNames) {
  assets.Write("data/laid.json", R"({"assets": [
    {"id": "loaded", "type": "GameEvent", "payload": ["int level", "int trees"]}]})");
  LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "TreeReader"}]},
    {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
      {"gameEvent": "loaded", "response": [{"target": "A:TreeReader", "method": "ReadLevelFirst"},
                                           {"target": "A:TreeReader", "method": "ReadOwn"}]},
      {"gameEvent": "e", "response": [{"target": "A:TreeReader", "method": "ReadTreesFirst"}]}]}]}]})");
  Journal().clear();
  // The layout says level then trees, so the listener's slot 1 finds 6 under the name it expects.
  Event("loaded")->Invoke(Payload{Box(3), Box(6)});
  Event("e")->Invoke(Payload{Box(6), Box(3)});  // no names: kinds only
  EXPECT_EQ(Steps(), "trees 6, own 4, trees 6");

  GameEventTrigger* trigger = Active().Find("Events")->GetComponent<GameEventTrigger>();
  // Puts the listener of "e" into the list of "loaded". It reads index 0 as "trees" where this
  // layout says "level"; both are ints, so the kind check alone would let the 3 through as a tree
  // count. The edit takes effect on the next raise without wiring the scene again.
  trigger->events[0].response.listeners[0] = trigger->events[1].response.listeners[0];
  try {
    Event("loaded")->Invoke(Payload{Box(3), Box(6)});
    ADD_FAILURE() << "read the level as the tree count";
  } catch (const PayloadError& e) {
    EXPECT_STREQ(e.what(),
                 "a listener of event \"loaded\" read index 0 as \"trees\", the event's layout calls it \"level\"");
  }
}

TEST(PayloadTest, TypedReadsOfTheWrongKindFailLoudly) {
  Payload p{Box(1), Box(true), Box("x"), Box(Vec3{1, 2, 3})};
  // Set explicitly because the switch is static and an earlier test may have left it off.
  Payload::SetStrict(true);
  EXPECT_EQ(p.Int(0), 1);
  EXPECT_TRUE(p.Bool(1));
  EXPECT_EQ(p.Text(2), "x");
  EXPECT_EQ(p.Vector(3), (Vec3{1, 2, 3}));
  // An int is not converted to a float on reading, and an index past the four values is refused as
  // well.
  EXPECT_THROW(p.Float(0), PayloadError);
  EXPECT_THROW(p.Int(9), PayloadError);
  Payload::SetStrict(false);
  Log::SetEcho(false);
  Log::ClearRecent();
  // With strict off the same read yields zero and leaves one log line, so callers get a usable
  // value instead of an exception.
  EXPECT_EQ(p.Float(0), 0.0f);
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("expected float, found int"), std::string::npos);
}

}  // namespace tt::testing
