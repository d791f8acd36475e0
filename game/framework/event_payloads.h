/*
 * Names and types the positions of each event's payload, so handlers read
 * data[events::Damaged::topTrunk] instead of a bare index. Each struct stands for one event, or
 * for several that share a layout, and its slots count up from 0. The same slots are listed again
 * in kSlots together with their event names, which lets a test compare them with the loaded data.
 * Senders and handlers have to agree on the order here, because a value is found by its position.
 */
#pragma once
// Made by scripts/event-payloads from assets/data/events.json; run it again
// after changing a payload there. The event wiring test holds every slot
// against the loaded events, and strict reads check a slot's name against
// the event being answered.
#include <cstdint>
#include <string>

#include "engine/reflect/value.h"

namespace tt::events {

// gameLoadedEvent
struct GameLoaded {
  // Here trees comes before level, while LevelLoaded has them the other way round. Both are
  // int32_t, so the type alone would not reveal a mix-up.
  static constexpr PayloadSlot<int32_t> trees{0, "trees"};
  static constexpr PayloadSlot<int32_t> level{1, "level"};
  // The bonus flag sits at index 2 here, in LevelLoaded and in LevelDataUpdate, but at index 4 in
  // PreLevelComplete.
  static constexpr PayloadSlot<bool> bonus{2, "bonus"};
};

// levelLoadedEvent
struct LevelLoaded {
  // For a payload of {4, 12, false} this struct reads level 4 and trees 12; GameLoaded would read
  // trees 4 and level 12.
  static constexpr PayloadSlot<int32_t> level{0, "level"};
  static constexpr PayloadSlot<int32_t> trees{1, "trees"};
  static constexpr PayloadSlot<bool> bonus{2, "bonus"};
};

// nextTreeEvent
struct NextTree {
  static constexpr PayloadSlot<bool> boss{0, "boss"};
};

// levelDataUpdateEvent
struct LevelDataUpdate {
  // The tree number leads and the level follows, as in GameLoaded, though this slot is named
  // treesLeft.
  static constexpr PayloadSlot<int32_t> treesLeft{0, "treesLeft"};
  static constexpr PayloadSlot<int32_t> level{1, "level"};
  static constexpr PayloadSlot<bool> bonus{2, "bonus"};
};

// preLevelCompleteEvent
struct PreLevelComplete {
  // Three int32_t slots follow one another here, so only their order and names tell them apart.
  static constexpr PayloadSlot<int32_t> level{0, "level"};
  static constexpr PayloadSlot<int32_t> levelsCleared{1, "levelsCleared"};
  static constexpr PayloadSlot<int32_t> wheelRequirement{2, "wheelRequirement"};
  static constexpr PayloadSlot<bool> wheelReady{3, "wheelReady"};
  static constexpr PayloadSlot<bool> bonus{4, "bonus"};
  // Index 5 is the highest in use in these structs: a complete payload for this event has six
  // elements.
  static constexpr PayloadSlot<int32_t> coins{5, "coins"};
};

// levelCompleteEvent
struct LevelComplete {
  // The slot is named nextLevel, unlike the level slot of PreLevelComplete, so the two should not
  // be read as the same number.
  static constexpr PayloadSlot<int32_t> nextLevel{0, "nextLevel"};
};

// gameOverEvent
struct GameOver {
  static constexpr PayloadSlot<int32_t> score{0, "score"};
  static constexpr PayloadSlot<int32_t> best{1, "best"};
  // newBest is at index 2 here but at index 1 in PreGameOver, where this event has the int32_t
  // best.
  static constexpr PayloadSlot<bool> newBest{2, "newBest"};
  static constexpr PayloadSlot<int32_t> level{3, "level"};
  static constexpr PayloadSlot<std::string> failedAt{4, "failedAt"};
};

// difficultyUpdatedEvent
struct DifficultyUpdated {
  // The element is a pointer to the asset, not a copy of its contents. The slot type says only
  // DataAsset, so it does not tell a handler which kind of asset arrives.
  static constexpr PayloadSlot<DataAsset*> difficulty{0, "difficulty"};
};

// statsUpdateEvent
struct StatsUpdate {
  static constexpr PayloadSlot<int32_t> score{0, "score"};
  static constexpr PayloadSlot<int32_t> coins{1, "coins"};
};

// coinCountUpdateEvent
struct CoinCountUpdate {
  // Same name, type and index as CountUpdate::count, but kept apart because it belongs to a
  // different event.
  static constexpr PayloadSlot<int32_t> count{0, "count"};
};

// tapEvent
struct Tap {
  // Tap, TapHold and TapReleased share this layout of a single side number. A handler therefore
  // learns which of the three happened from the event it is bound to, not from the payload.
  static constexpr PayloadSlot<int32_t> side{0, "side"};
};

// tapHoldEvent
struct TapHold {
  static constexpr PayloadSlot<int32_t> side{0, "side"};
};

// tapReleasedEvent
struct TapReleased {
  static constexpr PayloadSlot<int32_t> side{0, "side"};
};

// preGameOverEvent
struct PreGameOver {
  // A shorter payload than GameOver's: score keeps index 0, and newBest moves up to index 1.
  static constexpr PayloadSlot<int32_t> score{0, "score"};
  static constexpr PayloadSlot<bool> newBest{1, "newBest"};
};

// projectileCollidedEvent
struct ProjectileCollided {
  static constexpr PayloadSlot<Vec3> point{0, "point"};
  // Carried as a pointer, so the payload refers to the other object and does not hold a copy of
  // it.
  static constexpr PayloadSlot<Tracked*> other{1, "other"};
};

// feverModeStateChangedEvent
struct FeverModeStateChanged {
  static constexpr PayloadSlot<bool> active{0, "active"};
};

// feverModeAmountUpdateEvent
struct FeverModeAmountUpdate {
  // Both slots are floats, so swapping amount and ratio would pass a check of types alone.
  static constexpr PayloadSlot<float> amount{0, "amount"};
  static constexpr PayloadSlot<float> ratio{1, "ratio"};
};

// zoneSelectedEvent
struct ZoneSelected {
  static constexpr PayloadSlot<DataAsset*> zone{0, "zone"};
};

// treeMoveEvent
struct TreeMove {
  // TreeMove and TreeMoved differ by one letter but have no slot in common: this one carries a
  // float and a Vec3, the other a bool and a Tracked pointer.
  static constexpr PayloadSlot<float> progress{0, "progress"};
  static constexpr PayloadSlot<Vec3> location{1, "location"};
};

// treeMovedEvent
struct TreeMoved {
  static constexpr PayloadSlot<bool> initialStep{0, "initialStep"};
  static constexpr PayloadSlot<Tracked*> model{1, "model"};
};

// damagedEvent
struct Damaged {
  static constexpr PayloadSlot<float> healthBefore{0, "healthBefore"};
  // HitStop::OnTrunkDamaged reads this slot and returns at once when it is true, so neither the
  // stop nor the punch follows.
  static constexpr PayloadSlot<bool> topTrunk{1, "topTrunk"};
};

// destroyedEvent
struct Destroyed {
  // ChestDestroyed repeats this layout slot for slot, so a handler written for one reads the same
  // positions in the other.
  static constexpr PayloadSlot<Tracked*> trunk{0, "trunk"};
  static constexpr PayloadSlot<bool> ignore{1, "ignore"};
};

// chestDestroyedEvent
struct ChestDestroyed {
  static constexpr PayloadSlot<Tracked*> trunk{0, "trunk"};
  static constexpr PayloadSlot<bool> ignore{1, "ignore"};
};

// countUpdateEvent.doubleDamage, countUpdateEvent.slowAnimals, countUpdateEvent.secondChance
struct CountUpdate {
  // One struct serves three events. The payload holds just the number, so which power-up it counts
  // has to come from the event itself.
  static constexpr PayloadSlot<int32_t> count{0, "count"};
};

// resourceUpdateEvent.doubleDamage, resourceUpdateEvent.slowAnimals, resourceUpdateEvent.secondChance,
// resourceUpdateEvent.shop, resourceUpdateEvent.skinShop
struct ResourceUpdate {
  // Five events share these five slots, which gives 25 rows in kSlots. A change to the layout
  // affects all five.
  static constexpr PayloadSlot<bool> spent{0, "spent"};
  static constexpr PayloadSlot<std::string> currency{1, "currency"};
  // A float here, whereas RewardGiven::amount is an int32_t; the shared name does not mean a
  // shared type.
  static constexpr PayloadSlot<float> amount{2, "amount"};
  static constexpr PayloadSlot<std::string> itemType{3, "itemType"};
  static constexpr PayloadSlot<std::string> item{4, "item"};
};

// purchaseAttemptEvent.coinsBundle, purchaseAttemptEvent.powerUp
struct PurchaseAttempt {
  // Everything but the first two flags depends on order within a type: itemType at 3 and item at 4
  // are both strings, in the same places as in ResourceUpdate.
  static constexpr PayloadSlot<bool> success{0, "success"};
  static constexpr PayloadSlot<bool> withCoins{1, "withCoins"};
  static constexpr PayloadSlot<float> price{2, "price"};
  static constexpr PayloadSlot<std::string> itemType{3, "itemType"};
  static constexpr PayloadSlot<std::string> item{4, "item"};
};

// purchaseAttemptEvent.skin
struct PurchaseAttemptSkin {
  static constexpr PayloadSlot<bool> canBuy{0, "canBuy"};
  // Index 1 is an asset pointer here but the withCoins flag in PurchaseAttempt, so a handler for
  // the skin event needs this struct although the events share a prefix.
  static constexpr PayloadSlot<DataAsset*> item{1, "item"};
};

// newSkinUnlockedEvent
struct NewSkinUnlocked {
  // Slot for slot the same as PurchaseAttempt in name, type and index, but tied to its own event.
  static constexpr PayloadSlot<bool> success{0, "success"};
  static constexpr PayloadSlot<bool> withCoins{1, "withCoins"};
  static constexpr PayloadSlot<float> price{2, "price"};
  static constexpr PayloadSlot<std::string> itemType{3, "itemType"};
  static constexpr PayloadSlot<std::string> item{4, "item"};
};

// newSkinSelectedEvent
struct NewSkinSelected {
  static constexpr PayloadSlot<DataAsset*> skin{0, "skin"};
};

// rewardGivenEvent.coins, rewardGivenEvent.powerup, rewardGivenEvent.skin
struct RewardGiven {
  // The reward is given as text and not as an asset pointer, unlike the skin in NewSkinSelected.
  static constexpr PayloadSlot<std::string> reward{0, "reward"};
  static constexpr PayloadSlot<int32_t> amount{1, "amount"};
};

// resolutionFixedEvent
struct ResolutionFixed {
  static constexpr PayloadSlot<int32_t> shape{0, "shape"};
};

// dataChangedEvent
struct DataChanged {
  // DebugField::Send fills this slot with a one-entry map. Reading it yields a pointer, which
  // DebugFieldListener tests for null before use.
  static constexpr PayloadSlot<ValueMap> fields{0, "fields"};
};

// Every slot above with the event it reads, for the test that holds them
// against the data.
struct SlotRecord {
  // Holds the full event name, including a suffix such as ".skin" where several events share a
  // prefix. Both texts are plain pointers that the record does not own; the event names in kSlots
  // are string literals, which last for the whole run.
  const char* event;
  const char* name;
  uint8_t index;
  // The slot's type as a run-time value, which lets slots of different types sit in one array.
  ValueKind kind;
};

// T is deduced from the slot, so the recorded kind cannot differ from the declaration.
// Record("damagedEvent", Damaged::topTrunk) gives the event name, "topTrunk", index 1 and the kind
// for bool.
template <class T>
constexpr SlotRecord Record(const char* event, PayloadSlot<T> s) {
  return {event, s.name, s.index, SlotKind<T>()};
}

// One row per pair of event and slot, so a struct shared by three events appears three times. A
// slot without a row here would not be seen by a test that walks this array. Being inline and
// constexpr, it is a single array for the whole program, built at compile time.
inline constexpr SlotRecord kSlots[] = {
    Record("gameLoadedEvent", GameLoaded::trees),
    Record("gameLoadedEvent", GameLoaded::level),
    Record("gameLoadedEvent", GameLoaded::bonus),
    Record("levelLoadedEvent", LevelLoaded::level),
    Record("levelLoadedEvent", LevelLoaded::trees),
    Record("levelLoadedEvent", LevelLoaded::bonus),
    Record("nextTreeEvent", NextTree::boss),
    Record("levelDataUpdateEvent", LevelDataUpdate::treesLeft),
    Record("levelDataUpdateEvent", LevelDataUpdate::level),
    Record("levelDataUpdateEvent", LevelDataUpdate::bonus),
    Record("preLevelCompleteEvent", PreLevelComplete::level),
    Record("preLevelCompleteEvent", PreLevelComplete::levelsCleared),
    Record("preLevelCompleteEvent", PreLevelComplete::wheelRequirement),
    Record("preLevelCompleteEvent", PreLevelComplete::wheelReady),
    Record("preLevelCompleteEvent", PreLevelComplete::bonus),
    Record("preLevelCompleteEvent", PreLevelComplete::coins),
    Record("levelCompleteEvent", LevelComplete::nextLevel),
    Record("gameOverEvent", GameOver::score),
    Record("gameOverEvent", GameOver::best),
    Record("gameOverEvent", GameOver::newBest),
    Record("gameOverEvent", GameOver::level),
    Record("gameOverEvent", GameOver::failedAt),
    Record("difficultyUpdatedEvent", DifficultyUpdated::difficulty),
    Record("statsUpdateEvent", StatsUpdate::score),
    Record("statsUpdateEvent", StatsUpdate::coins),
    Record("coinCountUpdateEvent", CoinCountUpdate::count),
    Record("tapEvent", Tap::side),
    Record("tapHoldEvent", TapHold::side),
    Record("tapReleasedEvent", TapReleased::side),
    Record("preGameOverEvent", PreGameOver::score),
    Record("preGameOverEvent", PreGameOver::newBest),
    Record("projectileCollidedEvent", ProjectileCollided::point),
    Record("projectileCollidedEvent", ProjectileCollided::other),
    Record("feverModeStateChangedEvent", FeverModeStateChanged::active),
    Record("feverModeAmountUpdateEvent", FeverModeAmountUpdate::amount),
    Record("feverModeAmountUpdateEvent", FeverModeAmountUpdate::ratio),
    Record("zoneSelectedEvent", ZoneSelected::zone),
    Record("treeMoveEvent", TreeMove::progress),
    Record("treeMoveEvent", TreeMove::location),
    Record("treeMovedEvent", TreeMoved::initialStep),
    Record("treeMovedEvent", TreeMoved::model),
    Record("damagedEvent", Damaged::healthBefore),
    Record("damagedEvent", Damaged::topTrunk),
    Record("destroyedEvent", Destroyed::trunk),
    Record("destroyedEvent", Destroyed::ignore),
    Record("chestDestroyedEvent", ChestDestroyed::trunk),
    Record("chestDestroyedEvent", ChestDestroyed::ignore),
    Record("countUpdateEvent.doubleDamage", CountUpdate::count),
    Record("countUpdateEvent.slowAnimals", CountUpdate::count),
    Record("countUpdateEvent.secondChance", CountUpdate::count),
    Record("resourceUpdateEvent.doubleDamage", ResourceUpdate::spent),
    Record("resourceUpdateEvent.doubleDamage", ResourceUpdate::currency),
    Record("resourceUpdateEvent.doubleDamage", ResourceUpdate::amount),
    Record("resourceUpdateEvent.doubleDamage", ResourceUpdate::itemType),
    Record("resourceUpdateEvent.doubleDamage", ResourceUpdate::item),
    Record("resourceUpdateEvent.slowAnimals", ResourceUpdate::spent),
    Record("resourceUpdateEvent.slowAnimals", ResourceUpdate::currency),
    Record("resourceUpdateEvent.slowAnimals", ResourceUpdate::amount),
    Record("resourceUpdateEvent.slowAnimals", ResourceUpdate::itemType),
    Record("resourceUpdateEvent.slowAnimals", ResourceUpdate::item),
    Record("resourceUpdateEvent.secondChance", ResourceUpdate::spent),
    Record("resourceUpdateEvent.secondChance", ResourceUpdate::currency),
    Record("resourceUpdateEvent.secondChance", ResourceUpdate::amount),
    Record("resourceUpdateEvent.secondChance", ResourceUpdate::itemType),
    Record("resourceUpdateEvent.secondChance", ResourceUpdate::item),
    Record("resourceUpdateEvent.shop", ResourceUpdate::spent),
    Record("resourceUpdateEvent.shop", ResourceUpdate::currency),
    Record("resourceUpdateEvent.shop", ResourceUpdate::amount),
    Record("resourceUpdateEvent.shop", ResourceUpdate::itemType),
    Record("resourceUpdateEvent.shop", ResourceUpdate::item),
    Record("resourceUpdateEvent.skinShop", ResourceUpdate::spent),
    Record("resourceUpdateEvent.skinShop", ResourceUpdate::currency),
    Record("resourceUpdateEvent.skinShop", ResourceUpdate::amount),
    Record("resourceUpdateEvent.skinShop", ResourceUpdate::itemType),
    Record("resourceUpdateEvent.skinShop", ResourceUpdate::item),
    Record("purchaseAttemptEvent.coinsBundle", PurchaseAttempt::success),
    Record("purchaseAttemptEvent.coinsBundle", PurchaseAttempt::withCoins),
    Record("purchaseAttemptEvent.coinsBundle", PurchaseAttempt::price),
    Record("purchaseAttemptEvent.coinsBundle", PurchaseAttempt::itemType),
    Record("purchaseAttemptEvent.coinsBundle", PurchaseAttempt::item),
    Record("purchaseAttemptEvent.powerUp", PurchaseAttempt::success),
    Record("purchaseAttemptEvent.powerUp", PurchaseAttempt::withCoins),
    Record("purchaseAttemptEvent.powerUp", PurchaseAttempt::price),
    Record("purchaseAttemptEvent.powerUp", PurchaseAttempt::itemType),
    Record("purchaseAttemptEvent.powerUp", PurchaseAttempt::item),
    Record("purchaseAttemptEvent.skin", PurchaseAttemptSkin::canBuy),
    Record("purchaseAttemptEvent.skin", PurchaseAttemptSkin::item),
    Record("newSkinUnlockedEvent", NewSkinUnlocked::success),
    Record("newSkinUnlockedEvent", NewSkinUnlocked::withCoins),
    Record("newSkinUnlockedEvent", NewSkinUnlocked::price),
    Record("newSkinUnlockedEvent", NewSkinUnlocked::itemType),
    Record("newSkinUnlockedEvent", NewSkinUnlocked::item),
    Record("newSkinSelectedEvent", NewSkinSelected::skin),
    Record("rewardGivenEvent.coins", RewardGiven::reward),
    Record("rewardGivenEvent.coins", RewardGiven::amount),
    Record("rewardGivenEvent.powerup", RewardGiven::reward),
    Record("rewardGivenEvent.powerup", RewardGiven::amount),
    Record("rewardGivenEvent.skin", RewardGiven::reward),
    Record("rewardGivenEvent.skin", RewardGiven::amount),
    Record("resolutionFixedEvent", ResolutionFixed::shape),
    Record("dataChangedEvent", DataChanged::fields),
};

}  // namespace tt::events
