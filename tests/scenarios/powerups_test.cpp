// The power-ups in the real scene: their buttons, saved charges and events,
// double damage, slower animals restored exactly, and the second chance.
#include "game/powerups/powerups.h"

#include <algorithm>

#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerup_vfx.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// The part after the dot names the power, and Order picks events by it. The last two ids have no
// dot, so a suffix such as ".doubleDamage" passes them over and only an empty suffix or the full
// id finds them.
const char* const kRecorded[] = {"countUpdateEvent.doubleDamage",    "resourceUpdateEvent.doubleDamage",
                                 "powerActivatedEvent.doubleDamage", "powerDeactivatedEvent.doubleDamage",
                                 "countUpdateEvent.slowAnimals",     "resourceUpdateEvent.slowAnimals",
                                 "powerActivatedEvent.slowAnimals",  "powerDeactivatedEvent.slowAnimals",
                                 "countUpdateEvent.secondChance",    "resourceUpdateEvent.secondChance",
                                 "secondChanceGivenEvent",           "deactivatedEvent"};

// The scene is not loaded by the fixture. Each test calls LoadScene itself, so that it can first
// write the saved counts the powers read when they are created.
class Powerups : public Scenario {
 protected:
  // Recording starts before any scene is loaded, so events sent while the powers are being created
  // are heard too. The fresh-store and free-gift tests count those.
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
  }

  // Returns the names of the matching events in the order heard, cut at the first dot:
  // "countUpdateEvent.doubleDamage" gives "countUpdateEvent". Without a dot, find returns npos and
  // substr keeps the whole id. An empty suffix matches every recorded event.
  static std::vector<std::string> Order(const std::string& suffix) {
    std::vector<std::string> out;
    for (const Heard& h : HeardEvents())
      if (h.event.ends_with(suffix)) out.push_back(h.event.substr(0, h.event.find('.')));
    return out;
  }
  // Matches the full id, unlike Order, and keeps the payloads in the order heard, so back() is the
  // latest one.
  static std::vector<Payload> HeardOf(const std::string& id) {
    std::vector<Payload> out;
    for (const Heard& h : HeardEvents())
      if (h.event == id) out.push_back(h.data);
    return out;
  }
  static Button* ButtonOf(const std::string& name) { return Get<Button>("PowerHUD/PowerupButtons/" + name); }
  static std::string BadgeOf(const std::string& name) {
    return Get<Text>("PowerHUD/PowerupButtons/" + name + "/Badge/Count")->text;
  }
  // Skips handles that no longer hold an animal. The slow-down test takes this list once and pairs
  // it by index with the speeds it saved, so it must not be gathered again halfway through.
  static std::vector<MovementPatternController*> Movers() {
    std::vector<MovementPatternController*> out;
    for (const Handle<Animal>& a : Get<AnimalController>("Animals")->animalsUsed)
      if (a) out.push_back(a->GetComponentInChildren<MovementPatternController>(true));
    return out;
  }
};

TEST_F(Powerups, AFreshStoreHoldsThreeOfEachAndTheButtonsShowThem) {
  LoadScene();
  for (const char* id : {"powerDoubleDamage", "powerSlowAnimals", "powerSecondChance"}) {
    const PowerupInfo* info = AssetDb::Get<PowerupInfo>(id);
    ASSERT_NE(info, nullptr) << id;
    EXPECT_EQ(info->Count(), 3) << id;
    // The fallback of -99 cannot pass for 3, so this holds only if the count was really written to
    // the store and not just kept in memory.
    EXPECT_EQ(Prefs::GetInt("power-" + std::to_string(info->index) + "-count", -99), 3) << id;
  }
  EXPECT_EQ(BadgeOf("DoubleDamageButton"), "3");
  EXPECT_EQ(BadgeOf("SlowAnimalsButton"), "3");
  EXPECT_TRUE(ButtonOf("DoubleDamageButton")->IsInteractable());
  // Publishing the count at creation is an update by 0: no resource event.
  EXPECT_TRUE(HeardOf("resourceUpdateEvent.doubleDamage").empty());
  ASSERT_EQ(HeardOf("countUpdateEvent.doubleDamage").size(), 1u);
}

// The count must be saved before the load, because creating the power is what corrects it. The
// stored number is checked as well as the badge: -2 becomes 0 in both.
TEST_F(Powerups, ASavedNegativeCountIsRaisedToZeroWhenThePowerupIsCreated) {
  Prefs::SetInt("power-1-count", -2);
  LoadScene();
  EXPECT_EQ(Prefs::GetInt("power-1-count"), 0);
  EXPECT_EQ(BadgeOf("SlowAnimalsButton"), "0");
  EXPECT_FALSE(ButtonOf("SlowAnimalsButton")->IsInteractable());
}

TEST_F(Powerups, DoubleDamageSpendsACharge_RunsItsTime_AndCannotBePressedMeanwhile) {
  LoadScene();
  auto* power = Get<DoubleDamagePower>("Powerups/DoubleDamage");
  Button* button = ButtonOf("DoubleDamageButton");
  auto* fill = Get<Image>("PowerHUD/PowerupButtons/DoubleDamageButton/Progress");
  GameObject* header = Object("PowerHUD/Headers/DoubleDamageHeader");
  // Drops the count update sent at creation, which would otherwise stand first in the order
  // checked below.
  HeardEvents().clear();

  button->Click();
  EXPECT_TRUE(power->Active());
  EXPECT_EQ(Prefs::GetInt("power-0-count"), 2);
  EXPECT_EQ(BadgeOf("DoubleDamageButton"), "2");
  // Count, then resource, then activation.
  EXPECT_EQ(Order(".doubleDamage"),
            (std::vector<std::string>{"countUpdateEvent", "resourceUpdateEvent", "powerActivatedEvent"}));
  // at throws on an empty list, so a missing event fails the test here instead of reading past the
  // end. The payload is copied because the list is a temporary.
  const Payload use = HeardOf("resourceUpdateEvent.doubleDamage").at(0);
  // True marks a charge being spent; the free second chance sends false in the same place.
  EXPECT_TRUE(use.Bool(0));
  EXPECT_EQ(use.Text(1), "Powers");
  EXPECT_FLOAT_EQ(use.Float(2), 1.0f);
  EXPECT_EQ(use.Text(3), "Powerup");
  EXPECT_EQ(use.Text(4), "Double Damage");
  // Two charges are left, so it is the running power that locks the button, not an empty store.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(header->activeSelf());
  EXPECT_EQ(Get<Text>("PowerHUD/Headers/DoubleDamageHeader")->text, "DOUBLE\nDAMAGE");
  // The size is tested first because back() on an empty list is undefined.
  EXPECT_TRUE(Haptics::Recorded().size() > 0 && Haptics::Recorded().back() == "light");

  // A second press while it runs does nothing.
  button->Click();
  EXPECT_EQ(Prefs::GetInt("power-0-count"), 2);

  Seconds(power->timeLimit / 2);
  EXPECT_TRUE(fill->gameObject().activeSelf());
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.05f);
  // Together with the first half this comes to the full time plus 0.1 seconds, enough to step past
  // the end.
  Seconds(power->timeLimit / 2 + 0.1f);
  EXPECT_FALSE(power->Active());
  EXPECT_EQ(HeardOf("powerDeactivatedEvent.doubleDamage").size(), 1u);
  EXPECT_FALSE(fill->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  EXPECT_TRUE(button->IsInteractable());
  // The header has faded away by then.
  EXPECT_FALSE(header->activeSelf());
}

// The button is locked during any run, so the wait goes half a second past the limit to show that
// the empty store keeps it locked. The click after that must leave the count at 0, not -1, and
// start no second run.
TEST_F(Powerups, TheLastChargeLeavesTheButtonGreyedAfterItsRun) {
  Prefs::SetInt("power-0-count", 1);
  LoadScene();
  Button* button = ButtonOf("DoubleDamageButton");
  ASSERT_TRUE(button->IsInteractable());
  button->Click();
  EXPECT_EQ(BadgeOf("DoubleDamageButton"), "0");
  Seconds(Get<DoubleDamagePower>("Powerups/DoubleDamage")->timeLimit + 0.5f);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(Object("PowerHUD/PowerupButtons/DoubleDamageButton/Shine")->activeSelf());
  // The whole button greys, its icon too.
  EXPECT_LT(Get<Image>("PowerHUD/PowerupButtons/DoubleDamageButton/Icon")->tint.a, 1.0f);
  button->Click();
  EXPECT_EQ(Prefs::GetInt("power-0-count"), 0);
  EXPECT_EQ(HeardOf("powerActivatedEvent.doubleDamage").size(), 1u);
}

TEST_F(Powerups, SlowerAnimalsHalveEveryAnimalAndRestoreThemExactly) {
  LoadScene();
  Frames(2);
  const auto movers = Movers();
  // With no movers, every loop below would pass without checking anything.
  ASSERT_FALSE(movers.empty());
  std::vector<float> before;
  for (auto* m : movers) before.push_back(m->angularSpeed);

  auto* power = Get<SlowEnemyPower>("Powerups/SlowAnimals");
  ButtonOf("SlowAnimalsButton")->Click();
  ASSERT_TRUE(power->Active());
  EXPECT_EQ(Get<Text>("PowerHUD/Headers/SlowAnimalsHeader")->text, "SLOWER\nANIMALS");
  // A speed of 40 must read 20 here. Slowing it again on the spawn call below would give 10.
  for (size_t i = 0; i < movers.size(); ++i) EXPECT_FLOAT_EQ(movers[i]->angularSpeed, before[i] * 0.5f) << i;
  // Animals placed while it runs are slowed once, not twice.
  power->OnNewAnimalsSpawned();
  for (size_t i = 0; i < movers.size(); ++i) EXPECT_FLOAT_EQ(movers[i]->angularSpeed, before[i] * 0.5f) << i;

  Seconds(power->timeLimit + 0.2f);
  EXPECT_FALSE(power->Active());
  // Compared with the speeds saved before the click, so each animal must get back its own value.
  for (size_t i = 0; i < movers.size(); ++i) EXPECT_FLOAT_EQ(movers[i]->angularSpeed, before[i]) << i;
  // Inactive: a new spawn changes nothing.
  power->OnNewAnimalsSpawned();
  for (size_t i = 0; i < movers.size(); ++i) EXPECT_FLOAT_EQ(movers[i]->angularSpeed, before[i]) << i;
  // One charge paid for the run, 3 down to 2; the two spawn calls cost nothing.
  EXPECT_EQ(Prefs::GetInt("power-1-count"), 2);
}

// Activate only starts the count-down; the chance is given and its charge paid when that ends.
// Saving a count of 1 before the load also keeps the free gift, made at a count of 0, out of this
// test.
TEST_F(Powerups, ASecondChanceIsGivenAfterItsCountdownAndSpentOnce) {
  Prefs::SetInt("power-2-count", 1);
  LoadScene();
  auto* chance = Get<SecondChancePower>("Powerups/SecondChance");
  GameObject* countdown = Object("AnimalHitUI/Counter");
  HeardEvents().clear();

  ASSERT_TRUE(chance->CanActivate());
  chance->Activate();
  EXPECT_TRUE(LogHas("Activate Second Chance"));
  EXPECT_TRUE(LogHas("Yes Activate"));
  // Nothing is given or paid before the count-down has run.
  EXPECT_TRUE(countdown->activeSelf());
  EXPECT_TRUE(HeardOf("secondChanceGivenEvent").empty());
  EXPECT_EQ(Prefs::GetInt("power-2-count"), 1);
  EXPECT_FALSE(chance->Active());

  Seconds(SecondChanceVFX::kPreActivationTime + 0.05f);
  EXPECT_EQ(HeardOf("secondChanceGivenEvent").size(), 1u);
  EXPECT_EQ(Prefs::GetInt("power-2-count"), 0);
  EXPECT_TRUE(chance->Active());
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_TRUE(Object("MainCamera/SecondChanceBurst")->activeSelf());
  // The given chance comes before its charge is paid.
  EXPECT_EQ(Order(""), (std::vector<std::string>{"secondChanceGivenEvent", "countUpdateEvent", "resourceUpdateEvent"}));

  // Its cooldown runs on real time and then ends it through the wiring.
  Seconds(chance->cooldownTime + 0.1f);
  EXPECT_EQ(HeardOf("deactivatedEvent").size(), 1u);
  EXPECT_FALSE(chance->Active());
  EXPECT_FALSE(Object("MainCamera/SecondChanceBurst")->activeSelf());

  // Spent: the next hit gets nothing.
  Log::ClearRecent();
  EXPECT_FALSE(chance->CanActivate());
  chance->Activate();
  EXPECT_TRUE(LogHas("Activate Second Chance"));
  // The log was cleared after the first chance, so a match could only come from this second call.
  EXPECT_FALSE(LogHas("Yes Activate"));
  Seconds(1.0f);
  EXPECT_EQ(HeardOf("secondChanceGivenEvent").size(), 1u);
}

TEST_F(Powerups, APlayerWithoutASecondChanceGetsAFreeOneAtGameLoad) {
  Prefs::SetInt("power-2-count", 0);
  LoadScene();
  EXPECT_EQ(Prefs::GetInt("power-2-count"), 1);
  EXPECT_TRUE(LogHas("Free life given"));
  const auto gifts = HeardOf("resourceUpdateEvent.secondChance");
  // Stops the test before gifts[0] is read from an empty list.
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_FALSE(gifts[0].Bool(0));
  EXPECT_EQ(gifts[0].Text(4), "Second Chancefree");
  // The tag is for that update only.
  AssetDb::Get<PowerupInfo>("powerSecondChance")->UpdateCount(1);
  EXPECT_EQ(HeardOf("resourceUpdateEvent.secondChance").back().Text(4), "Second Chance");

  // One held: a load leaves it alone.
  HeardEvents().clear();
  LoadScene();
  // One free chance plus the one added above makes 2, and the reload adds no third.
  EXPECT_EQ(Prefs::GetInt("power-2-count"), 2);
  EXPECT_TRUE(HeardOf("resourceUpdateEvent.secondChance").empty());
}

// The powers use indexes 0 to 2, so 7 is out of range: the call must log that and return without
// spending a charge.
TEST_F(Powerups, TheControllerIgnoresAPowerThatIsNotThere) {
  LoadScene();
  Get<PowerupController>("Powerups")->ActivatePower(7);
  EXPECT_TRUE(LogHas("no power-up at 7"));
  EXPECT_EQ(Prefs::GetInt("power-0-count", 3), 3);
}

}  // namespace
}  // namespace tt::testing
