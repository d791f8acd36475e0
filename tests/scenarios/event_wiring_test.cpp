// Checks the wiring in the real scene file against the event catalogue: every
// required answer whose component and method exist is wired to its event,
// and the answers whose order matters come in that order.
//
// To extend: when a component with an answer below arrives, wire it in
// assets/scenes/game.json; this test then requires it. A new event of the
// catalogue gets a row in kCatalogue (an empty list when its answers are
// free).
#include <map>
#include <set>

#include "engine/asset/asset_db.h"
#include "engine/reflect/type_info.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/ui/ui_manager.h"
#include "game/wheel/coins_reward.h"
#include "game/wheel/fortune_wheel_controller.h"
#include "game/wheel/powerup_reward.h"
#include "game/wheel/skin_reward.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

struct Entry {
  const char* event;
  std::vector<const char*> answers;  // "Type.Method"
};

const Entry kCatalogue[] = {
    // level flow
    {"gameLoadedEvent",
     {"TreeController.OnGameLoaded", "Difficulty.OnLevelDataUpdated", "ZoningController.OnGameLoaded",
      "MainMenuScreenData.OnDataRecieved", "SecondChancePower.OnGameLoaded"}},
    // Play begins when the level does: input and thrower thaw with it, and
    // freeze for a tree's move, the level's end and the run's end.
    {"levelLoadedEvent",
     {"PlayerController.OnLevelLoaded", "AnimalController.OnLevelLoaded", "UIManager.OnLeveLoaded",
      "GameplayUIData.OnLevelLoaded", "AnalyticsHelper.OnLevelLoaded", "PlayerController.ToggleFreeze",
      "InputController.ToggleFreeze"}},
    // The difficulty first: a boss tree's animals are drawn as it is built.
    {"nextTreeEvent",
     {"Difficulty.OnNextTree", "TreeController.SetupNewPositionForTree", "UIManager.OnNextTreeShown", "PlayerController.ToggleFreeze",
      "InputController.ToggleFreeze"}},
    {"levelDataUpdateEvent", {"GameplayUIData.OnLevelDataUpdated", "Difficulty.OnLevelDataUpdated"}},
    // Blades still in flight when a tree, the level or the run ends go with
    // their hit sparks (the launcher's pool), and any other thrown thing too.
    {"preLevelCompleteEvent",
     {"LevelCompleteScreenController.OnPreLevelComplete", "UIManager.OnPrelevelCompleteData",
      "PlayerController.ToggleFreeze", "InputController.ToggleFreeze", "ProjectileController.DisableAllProjectiles",
      "LevelManager.ClearLevel"}},
    {"levelCompleteEvent",
     {"Difficulty.OnLevelComplete", "ZoningController.OnLevelCompleted", "AnalyticsHelper.OnLevelComplete"}},
    // The header keeps the run's score behind the card that shows it.
    {"gameOverEvent",
     {"GameOverScreenData.OnDataRecieved", "AnalyticsHelper.OnGameOver", "Stats.OnLevelFailed",
      "ScoreText.UpdateText", "PlayerController.ToggleFreeze", "InputController.ToggleFreeze",
      "ProjectileController.DisableAllProjectiles", "LevelManager.ClearLevel"}},
    {"difficultyUpdatedEvent", {"AnimalController.OnDifficultyUpdate", "LevelManager.OnDifficultyUpdate"}},
    {"statsUpdateEvent", {"ScoreText.UpdateText", "CoinsText.UpdateText"}},
    {"coinCountUpdateEvent",
     {"IntText.UpdateText", "SkinShop.OnCoinsCountUpdate", "AnalyticsHelper.OnCoinsResourceUpdate"}},
    // The play screen's coin counter pulses as each flying coin reaches it.
    {"coinLandedEvent", {"UIScaleAnimation.Animate"}},
    // play
    {"tapEvent", {"PlayerController.OnInputReceived", "FirstRunHints.OnTap"}},
    {"tapHoldEvent", {}},
    {"tapReleasedEvent", {}},
    {"preGameOverEvent", {"LevelManager.OnPreGameOver"}},
    {"projectileCollidedEvent", {"ProjectileController.OnProjectileCollided"}},
    {"feverModeStateChangedEvent",
     {"PlayerController.OnFeverModeStateChanged", "TimeScaleChanger.OnFeverModeStateChanged",
      "CameraController.OnFeverModeStateChanged", "AnimalController.OnFeverModeStateChanged",
      "TreeFXController.OnFeverModeStateChanged", "UIManager.OnFeverModeStateChanged"}},
    {"feverModeAmountUpdateEvent", {"FeverModeUI.UpdateUI"}},
    // tree
    // The camera shake's rest is our choice of answers: the camera's place at
    // the start and after every move.
    {"zoneSelectedEvent",
     {"TreeController.OnZoneSelected", "TreeFXController.OnZoneSelected", "CameraShake.UpdateData"}},
    {"treeMoveStartEvent", {}},
    {"treeMoveEvent",
     {"PlayerController.OnTreeMoving", "RelativePlacement.OnTreeMoved", "TrunkHitAnimation.OnTreeMovedToNewLocation"}},
    {"treeMovedEvent", {"InputController.OnTreeMoved", "PlayerController.OnTreeMoved", "CameraShake.UpdateData"}},
    // The first run's chest hint.
    {"topTrunkVisibleEvent", {"FirstRunHints.OnChestVisible"}},
    {"damagedEvent", {"TreeController.OnTrunkDamaged", "PlayerController.OnTrunkDamaged"}},
    // The burst of pieces where a trunk breaks is our choice.
    {"destroyedEvent",
     {"TreeController.OnTrunkDestroyed", "PlayerController.OnTrunkDestroyed", "ExplosionEffect.OnTrunkDestroyed"}},
    // The chest has its own: its burst also ends the throwing at this tree.
    {"chestDestroyedEvent",
     {"TreeController.OnTrunkDestroyed", "PlayerController.OnTrunkDestroyed", "ExplosionEffect.OnTrunkDestroyed",
      "InputController.ToggleFreeze", "ProjectileController.DisableAllProjectiles"}},
    // Taps throw nothing from a tree's rise until it has moved in; the zone
    // dresses a layers model the pool has just grown.
    {"treeRiseStartEvent", {"InputController.OnTreeRiseStart", "ZoningController.OnTreeRiseStart"}},
    {"treeDestroyedEvent", {"LevelManager.OnTreeDestroyed", "PlayerController.OnTreeDestroyed"}},
    // animals
    {"preHitEvent", {"AnimalController.OnAnimalHitPre"}},
    {"onHitEvent", {"PlayerController.OnAnimalHit"}},
    {"animalSpawnedEvent", {"SlowEnemyPower.OnNewAnimalsSpawned"}},
    // power-ups: each has its own events
    {"powerActivatedEvent.doubleDamage",
     {"PlayerController.OnDoubleDamageActivated", "ProjectileController.OnPowerActivated",
      "TreeController.OnDoubleDamageActivated", "TrunkHitAnimation.OnDoubleDamageActivated"}},
    {"powerDeactivatedEvent.doubleDamage",
     {"PlayerController.OnDoubleDamageDeactivated", "ProjectileController.OnPowerDeactivated",
      "TreeController.OnDoubleDamageDeactivated", "TrunkHitAnimation.OnDoubleDamageDeactvated"}},
    {"powerActivatedEvent.slowAnimals", {"TreeController.OnSlowSpeedActivated"}},
    {"powerDeactivatedEvent.slowAnimals", {"TreeController.OnSlowSpeedDeactivated"}},
    {"powerActivatedEvent.secondChance", {}},
    {"powerDeactivatedEvent.secondChance", {}},
    {"countUpdateEvent.doubleDamage", {"IntText.UpdateText", "ActivePowerup.OnPowerupCountUpdate"}},
    {"countUpdateEvent.slowAnimals", {"IntText.UpdateText", "ActivePowerup.OnPowerupCountUpdate"}},
    {"countUpdateEvent.secondChance", {"IntText.UpdateText"}},
    {"resourceUpdateEvent.doubleDamage", {"AnalyticsHelper.OnResourceUpdate"}},
    {"resourceUpdateEvent.slowAnimals", {"AnalyticsHelper.OnResourceUpdate"}},
    {"resourceUpdateEvent.secondChance", {"AnalyticsHelper.OnResourceUpdate"}},
    {"secondChanceGivenEvent", {"AnimalController.OnSecondChanceGiven"}},
    {"deactivatedEvent", {"SecondChancePower.Deactivate"}},
    // shop, skins and wheel
    {"purchaseAttemptEvent.coinsBundle", {"Shop.OnPurchaseAttempt"}},
    {"purchaseAttemptEvent.powerUp", {"Shop.OnPurchaseAttempt"}},
    {"purchaseAttemptEvent.skin", {"SkinShop.OnPuchaseAttempt"}},
    {"resourceUpdateEvent.shop", {"AnalyticsHelper.OnResourceUpdate"}},
    {"resourceUpdateEvent.skinShop", {"AnalyticsHelper.OnResourceUpdate"}},
    {"newSkinUnlockedEvent", {}},
    {"newSkinSelectedEvent", {"SkinsController.OnNewSkinSelected"}},
    {"wheelSpinnedOnceEvent", {"LevelManager.OnFortuneWheelSpinned"}},
    {"rewardGivenEvent.coins", {"AnalyticsHelper.OnWheelRewardGiven"}},
    {"rewardGivenEvent.powerup", {"AnalyticsHelper.OnWheelRewardGiven"}},
    {"rewardGivenEvent.skin", {"AnalyticsHelper.OnWheelRewardGiven"}},
    // screens and tools
    // The main menu gives way to the header; pause shows and hides its screen.
    {"playButtonPressedEvent", {"LevelManager.OnPlay", "Transform.SetActive"}},
    {"pauseButtonPressedEvent", {"Transform.SetActive"}},
    {"resumeButtonPressedEvent", {"Transform.SetActive"}},
    {"resolutionFixedEvent", {"PlayerController.OnResolutionChanged", "RelativePlacement.OnResolutionChanged"}},
    {"dataChangedEvent", {"DebugFieldListener.OnDebugDataUpdated"}},
};

// Answers that must come before others in one listener list.
struct Order {
  const char* event;
  const char* first;
  const char* then;
};

const Order kOrders[] = {
    // The first tree's animals need the preset stored in the animal controller.
    {"difficultyUpdatedEvent", "AnimalController.OnDifficultyUpdate", "LevelManager.OnDifficultyUpdate"},
    // The first tree takes its height from the bonus flag and its animals
    // from the count range, both set before the zone builds it.
    {"gameLoadedEvent", "TreeController.OnGameLoaded", "ZoningController.OnGameLoaded"},
    {"gameLoadedEvent", "Difficulty.OnLevelDataUpdated", "ZoningController.OnGameLoaded"},
    // The menu's wheel mark reads the count the spin has just reset.
    {"wheelSpinnedOnceEvent", "LevelManager.OnFortuneWheelSpinned", "WheelDueBadge.Refresh"},
    // The header shows the run's score again after the reset.
    {"gameOverEvent", "Stats.OnLevelFailed", "ScoreText.UpdateText"},
};

// Raisers that live in templates rather than in the scene: each must hold
// the catalogue's event, or its answers never hear it.
struct TemplateRaiser {
  const char* what;
  const char* event;
  GameEvent* (*held)(const Animal&);
};

const TemplateRaiser kTemplateRaisers[] = {
    {"Animal.preHitEvent", "preHitEvent", [](const Animal& a) { return a.preHitEvent; }},
    {"Animal.onHitEvent", "onHitEvent", [](const Animal& a) { return a.onHitEvent; }},
};

struct Answer {
  std::string type;
  std::string method;
};

Answer Split(const std::string& answer) {
  const size_t dot = answer.find('.');
  return {answer.substr(0, dot), answer.substr(dot + 1)};
}

// The answer exists when its type is registered and declares the method.
bool Exists(const Answer& a) {
  const TypeInfo* type = Registry::Find(a.type);
  return type != nullptr && type->registered && !type->FindMethods(a.method).empty();
}

class EventWiring : public Scenario {
 protected:
  // The listener list each event ends up with: triggers wire in scene order,
  // and a later entry for the same event replaces an earlier one.
  std::map<std::string, const EventCallback*> Wiring() {
    std::map<std::string, const EventCallback*> out;
    std::vector<GameEventTrigger*> triggers;
    for (GameObject* root : AssetDb::SceneTemplate(SceneFiles()[0])) root->GetComponentsInChildren(triggers, true);
    for (GameEventTrigger* t : triggers)
      for (const EventData& e : t->events)
        if (e.gameEvent != nullptr) out[e.gameEvent->Id()] = &e.response;
    return out;
  }

  // Position of the first listener answering `a`, or -1.
  static int Position(const EventCallback* list, const Answer& a) {
    if (list == nullptr) return -1;
    const TypeInfo* type = Registry::Find(a.type);
    for (size_t i = 0; i < list->listeners.size(); ++i) {
      const MethodBinding& b = list->listeners[i];
      const Component* target = b.target.get();
      if (target != nullptr && target->Type()->IsA(type) && b.method != nullptr && b.method->name == a.method)
        return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(EventWiring, TheCatalogueAndTheEventAssetsAgree) {
  std::set<std::string> catalogued;
  for (const Entry& e : kCatalogue) {
    EXPECT_TRUE(catalogued.insert(e.event).second) << "listed twice: " << e.event;
    EXPECT_NE(AssetDb::Get<GameEvent>(e.event), nullptr) << "no event asset " << e.event;
  }
  for (DataAsset* a : AssetDb::All())
    if (dynamic_cast<GameEvent*>(a) != nullptr) EXPECT_TRUE(catalogued.count(a->Id())) << "not catalogued: " << a->Id();
}

// A value of `kind`, and one of any other kind.
Value Sample(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: return Box(1);
    case ValueKind::Float: return Box(1.0f);
    case ValueKind::Bool: return Box(true);
    case ValueKind::Vec3: return Box(Vec3{1, 2, 3});
    case ValueKind::Text: return Box("x");
    case ValueKind::Ref: return Value(Handle<Tracked>());
    case ValueKind::Asset: return Box(static_cast<DataAsset*>(nullptr));
    case ValueKind::Map: return Box(std::make_shared<const ValueMap>());
  }
  return {};
}
Value Other(ValueKind kind) { return kind == ValueKind::Int ? Box(true) : Box(7); }

TEST_F(EventWiring, EveryEventDeclaresItsLayoutAndAPayloadOfTheWrongKindFails) {
  int events = 0;
  for (DataAsset* a : AssetDb::All()) {
    auto* e = dynamic_cast<GameEvent*>(a);
    if (e == nullptr) continue;
    ++events;
    SCOPED_TRACE(e->Id());
    ASSERT_TRUE(e->payload.declared);
    const std::vector<ValueKind>& kinds = e->payload.kinds;
    Payload right;
    for (ValueKind k : kinds) right.Push(Sample(k));
    EXPECT_TRUE(e->payload.Fits(right, e->payloadMinimum));

    // The last index holds a wrong kind (an empty layout gets one value too many).
    Payload wrong;
    for (size_t i = 0; i + 1 < kinds.size(); ++i) wrong.Push(Sample(kinds[i]));
    wrong.Push(kinds.empty() ? Box(1) : Other(kinds.back()));
    const std::string index = "index " + std::to_string(kinds.empty() ? 0 : kinds.size() - 1);
    try {
      e->Invoke(wrong);
      ADD_FAILURE() << "raised without an error";
    } catch (const PayloadError& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + e->Id() + "\""), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(index), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(events, static_cast<int>(std::size(kCatalogue)));
}

// Listeners read by the slots of event_payloads.h: each slot must hold the
// index, kind and name its event's layout gives, and every index has one, so
// a payload changed in events.json without the header fails here.
TEST_F(EventWiring, EverySlotReadsWhatItsEventsLayoutHolds) {
  std::map<std::string, std::vector<const events::SlotRecord*>> slots;
  for (const events::SlotRecord& r : events::kSlots) slots[r.event].push_back(&r);
  for (DataAsset* a : AssetDb::All()) {
    auto* e = dynamic_cast<GameEvent*>(a);
    if (e == nullptr) continue;
    SCOPED_TRACE(e->Id());
    const PayloadLayout& layout = e->payload;
    auto it = slots.find(e->Id());
    const std::vector<const events::SlotRecord*> none;
    const auto& mine = it == slots.end() ? none : it->second;
    EXPECT_EQ(mine.size(), layout.kinds.size()) << "a slot for every index";
    for (const events::SlotRecord* r : mine) {
      ASSERT_LT(r->index, layout.kinds.size()) << r->name;
      EXPECT_EQ(layout.kinds[r->index], r->kind) << r->name;
      EXPECT_EQ(layout.names[r->index], r->name) << "index " << int(r->index);
    }
    if (it != slots.end()) slots.erase(it);
  }
  for (const auto& [event, unused] : slots) ADD_FAILURE() << "slots of an event that does not exist: " << event;
}

TEST_F(EventWiring, EveryAnswerThatExistsIsWired) {
  const auto wiring = Wiring();
  int checked = 0;
  for (const Entry& e : kCatalogue)
    for (const char* text : e.answers) {
      const Answer a = Split(text);
      if (!Exists(a)) continue;
      ++checked;
      auto it = wiring.find(e.event);
      EXPECT_GE(Position(it == wiring.end() ? nullptr : it->second, a), 0) << e.event << " is not answered by " << text;
    }
  // The level flow's own answers at least are there to check.
  EXPECT_GT(checked, 0);
}

// A second entry for an event replaces the first one's answers without a
// word, so each event is wired in one place.
TEST_F(EventWiring, NoEventIsWiredTwice) {
  std::vector<GameEventTrigger*> triggers;
  for (GameObject* root : AssetDb::SceneTemplate(SceneFiles()[0])) root->GetComponentsInChildren(triggers, true);
  std::map<std::string, std::string> wiredIn;
  for (GameEventTrigger* t : triggers)
    for (const EventData& e : t->events) {
      if (e.gameEvent == nullptr) continue;
      const auto [it, fresh] = wiredIn.emplace(e.gameEvent->Id(), e.name);
      EXPECT_TRUE(fresh) << e.gameEvent->Id() << " is wired in \"" << it->second << "\" and again in \"" << e.name
                         << "\"";
    }
}

TEST_F(EventWiring, AnswersComeInTheirRequiredOrder) {
  const auto wiring = Wiring();
  for (const Order& o : kOrders) {
    const Answer first = Split(o.first), then = Split(o.then);
    if (!Exists(first) || !Exists(then)) continue;
    auto it = wiring.find(o.event);
    ASSERT_NE(it, wiring.end()) << o.event;
    const int a = Position(it->second, first), b = Position(it->second, then);
    ASSERT_GE(a, 0) << o.event << ": " << o.first;
    ASSERT_GE(b, 0) << o.event << ": " << o.then;
    EXPECT_LT(a, b) << o.event << ": " << o.first << " must answer before " << o.then;
  }
}

TEST_F(EventWiring, EveryAnimalTemplateRaisesTheCataloguedHitEvents) {
  std::vector<AnimalController*> controllers;
  for (GameObject* root : AssetDb::SceneTemplate(SceneFiles()[0])) root->GetComponentsInChildren(controllers, true);
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0]->animalSpawnedEvent, AssetDb::Get<GameEvent>("animalSpawnedEvent"));
  ASSERT_FALSE(controllers[0]->animals.empty());
  for (const Handle<Animal>& t : controllers[0]->animals) {
    ASSERT_TRUE(t);
    for (const TemplateRaiser& r : kTemplateRaisers)
      EXPECT_EQ(r.held(*t), AssetDb::Get<GameEvent>(r.event)) << t->gameObject().name << ": " << r.what;
  }
}

// The wheel's raisers live in a prefab and in data assets: each must hold
// the catalogue's event, and the screens must open the wheel they hold.
TEST_F(EventWiring, TheWheelAndItsPrizesRaiseTheCataloguedEvents) {
  std::vector<FortuneWheelController*> wheels;
  std::vector<UIManager*> managers;
  for (GameObject* root : AssetDb::SceneTemplate(SceneFiles()[0])) {
    root->GetComponentsInChildren(wheels, true);
    root->GetComponentsInChildren(managers, true);
  }
  ASSERT_EQ(wheels.size(), 1u);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_EQ(wheels[0]->wheelSpinnedOnceEvent, AssetDb::Get<GameEvent>("wheelSpinnedOnceEvent"));
  ASSERT_TRUE(managers[0]->wheelPanel);
  EXPECT_EQ(managers[0]->wheelPanel.get(), wheels[0]->panel.get());
  EXPECT_NE(managers[0]->wheelPanel->GetComponentInChildren<FortuneWheelController>(true), nullptr);

  int prizes = 0;
  for (DataAsset* a : AssetDb::All()) {
    auto* reward = dynamic_cast<WheelReward*>(a);
    if (reward == nullptr) continue;
    ++prizes;
    const char* event = dynamic_cast<CoinsReward*>(a)     ? "rewardGivenEvent.coins"
                        : dynamic_cast<PowerupReward*>(a) ? "rewardGivenEvent.powerup"
                        : dynamic_cast<SkinReward*>(a)    ? "rewardGivenEvent.skin"
                                                          : "";
    EXPECT_EQ(reward->rewardGivenEvent, AssetDb::Get<GameEvent>(event)) << a->Id();
  }
  EXPECT_GE(prizes, 8);
}

}  // namespace
}  // namespace tt::testing
