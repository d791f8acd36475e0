// The shop and the skin shop in the real scene: what a purchase gives and
// takes, what it reports, and what the screens show.
#include "game/shop/shop.h"

#include <set>

#include "engine/asset/asset_db.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/haptics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/devtools/developer_mode.h"
#include "game/framework/saved_keys.h"
#include "game/level/stats.h"
#include "game/player/projectile.h"
#include "game/player/projectile_controller.h"
#include "game/player/projectile_pool.h"
#include "game/powerups/powerup_info.h"
#include "game/shop/item.h"
#include "game/shop/item_power_up.h"
#include "game/shop/item_skin.h"
#include "game/shop/item_ui.h"
#include "game/shop/skin_preset.h"
#include "game/shop/skin_shop.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class ShopScene : public Scenario {
 protected:
  // The balance is written before the load, so the scene starts with it. Whatever the load and the
  // first two frames report is then cleared, so the tests count only what their own actions cause.
  // Other saved values a test needs must be set before this call.
  void StartWith(int coins) {
    Prefs::SetInt(SavedKeys::Coins, coins);
    LoadScene();
    Frames(2);
    AnalyticsSdk::ClearRecorded();
    Haptics::ClearRecorded();
  }
  // Activates the screen directly, without its menu button, and runs a frame before the test looks
  // at it.
  void Open(const char* screen) {
    Object(screen)->SetActive(true);
    Frames(1);
  }
  static int Coins() { return Prefs::GetInt(SavedKeys::Coins, 0); }
  // The pointers lead into the SDK's own list of records. Call this again after each action and do
  // not keep an older result.
  static std::vector<const AnalyticsRecord*> Events(const std::string& name) {
    std::vector<const AnalyticsRecord*> out;
    for (const AnalyticsRecord& r : AnalyticsSdk::Recorded())
      if (r.event == name) out.push_back(&r);
    return out;
  }
  static SkinShop* Skins() { return Get<SkinShop>("SkinShop"); }
  static ItemSkin* SkinItem(const char* id) { return AssetDb::Get<ItemSkin>(id); }
  // Collects the IDs whose saved flag is 1; a flag never saved reads as -1 and is left out.
  // Comparing the result with a set of one ID proves both that this skin was saved as selected and
  // that the flag of the one before was taken back.
  static std::set<int> SavedSelections() {
    std::set<int> ids;
    for (ItemSkin* s : Skins()->skins)
      if (Prefs::GetInt(SavedKeys::SkinSelected(std::to_string(s->Skin()->ID)), -1) == 1) ids.insert(s->Skin()->ID);
    return ids;
  }
  // The cast relies on a skin item having a skin view, and that view must already exist, so open
  // the skin shop first.
  static Color PriceColour(ItemSkin* item) { return static_cast<ItemUISkin*>(item->itemUI.get())->priceText->color; }
};

TEST_F(ShopScene, OpeningTheShopReportsClickShopAndShowsThePowerUpsTab) {
  StartWith(0);
  // Nothing may be reported before the shop opens, or the count of one below would prove little.
  EXPECT_TRUE(Events("click_shop").empty());
  Open("Shop");
  EXPECT_EQ(Events("click_shop").size(), 1u);
  EXPECT_TRUE(LogHas("click_shop"));
  EXPECT_EQ(Get<Shop>("Shop")->currentShop, ShopType::Powers);
  for (const char* id : {"CoinBundle100", "CoinBundle500", "CoinBundle1500"})
    EXPECT_FALSE(Object(std::string("Shop/Panel/Items/") + id)->activeSelf()) << id;
}

TEST_F(ShopScene, TabsShowOnlyTheirItemsAndASwitchCreatesNothing) {
  StartWith(0);
  Open("Shop");
  Shop* shop = Get<Shop>("Shop");
  GameObject* root = Object("Shop/Panel/Items");
  // Counted before the first switch. Tabs have to show and hide the existing views, so the number
  // must be the same after five switches.
  const size_t views = root->children().size();
  struct Case {
    int index;
    ShopType shown;
  };
  // Index 0 is the coins tab and 1 the power-ups tab. Numbers outside that range go to the nearest
  // tab: -1 to coins, 2 and 9 to power-ups.
  for (const Case c : {Case{0, ShopType::Coins}, Case{1, ShopType::Powers}, Case{2, ShopType::Powers},
                       Case{-1, ShopType::Coins}, Case{9, ShopType::Powers}}) {
    shop->SwitchShop(c.index);
    EXPECT_EQ(shop->currentShop, c.shown) << c.index;
    for (Item* item : shop->items)
      EXPECT_EQ(item->itemUI->gameObject().activeSelf(), item->type == c.shown) << c.index << " " << item->Id();
    // The enum value doubles as the index of the tab's image. There are two tabs, so 1 minus it is
    // the other one.
    const int yellow = static_cast<int>(c.shown);
    EXPECT_EQ(shop->tabImages[yellow]->color, Color::Yellow()) << c.index;
    EXPECT_EQ(shop->tabImages[1 - yellow]->color, Color::White()) << c.index;
  }
  EXPECT_EQ(root->children().size(), views);
}

TEST_F(ShopScene, ACoinBundleInAPlayersRunSaysThereIsNoStoreAndGrantsNothing) {
  if (DeveloperMode::kBuild) GTEST_SKIP() << "a developer build is never a player's run";
  // Set before the scene loads, so the shop comes up in a player's run from the start.
  DeveloperMode::Set(false);
  StartWith(40);
  Open("Shop");
  Press("CoinsTabButton");
  EXPECT_EQ(Get<Text>("Shop/Panel/Items/CoinBundle500/CoinBundle500Button/Label")->text, "NO STORE");
  Press("CoinBundle500Button");
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(Get<Text>("Shop/Panel/Wallet/Coins")->text, "40");
  // Nothing was bought, so nothing is reported as bought.
  EXPECT_TRUE(Events("item_buy").empty());
  // The refusal has nothing to do with the balance, so the panel about missing coins must stay
  // away.
  EXPECT_FALSE(Object("Shop/NoCoins")->activeSelf());
}

TEST_F(ShopScene, ACoinBundleForADeveloperIsAGiftThatAddsItsAmountAndReportsItemBuy) {
  DeveloperMode::Set(true);
  StartWith(40);
  Open("Shop");
  Press("CoinsTabButton");
  EXPECT_EQ(Get<Text>("Shop/Panel/Items/CoinBundle500/CoinBundle500Button/Label")->text, "FREE");
  EXPECT_EQ(Get<Text>("Shop/Panel/Items/CoinBundle500/Name")->text, "<sprite=0>500");
  Press("CoinBundle500Button");
  // The flag is global and not part of the scene. It is put back before the checks, so that a
  // failed assertion cannot carry it into the next test.
  DeveloperMode::Set(false);
  // 40 coins plus the bundle's 500.
  EXPECT_EQ(Coins(), 540);
  EXPECT_EQ(Get<Text>("Shop/Panel/Wallet/Coins")->text, "540");
  const auto buys = Events("item_buy");
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(std::get<std::string>(buys[0]->params.at("item")), "Bundle_500");
  // Reading by type also checks the type: std::get throws if the price was recorded as anything
  // but a double.
  EXPECT_EQ(std::get<double>(buys[0]->params.at("price")), 500.0);
  EXPECT_EQ(Haptics::Recorded(), std::vector<std::string>{"medium"});
  EXPECT_FALSE(Object("Shop/NoCoins")->activeSelf());
}

// Records which skin is lit from frame to frame, then compares that order with the skins locked at
// the start. The last one lit has to be the one bought, saved, reported and thrown.
TEST_F(ShopScene, TheRandomUnlockHighlightsEachLockedSkinOnceThenBuysTheLast) {
  StartWith(1000);
  Open("SkinShop");
  SkinShop* shop = Skins();
  std::vector<ItemSkin*> lockedAtStart;
  for (ItemSkin* s : shop->skins)
    if (!s->Unlocked()) lockedAtStart.push_back(s);
  // With one locked skin there would be no order to check.
  ASSERT_GE(lockedAtStart.size(), 2u);
  Press("UnlockRandomButton");
  EXPECT_TRUE(LogHas("Buying skins"));
  // The button is off while the highlight runs, so a second tap cannot start another purchase.
  EXPECT_FALSE(Get<CanvasGroup>("SkinShop/Panel/UnlockRandomButton")->interactable);

  // Watch the highlight frame by frame until the animation has run.
  std::vector<ItemSkin*> order;
  // The ten extra frames leave room for the end of the animation: one of 2 seconds would give 130
  // frames. The loop normally stops earlier, when the shop says it is done.
  const int frames = static_cast<int>(shop->randomAnimationTime * 60.0f) + 10;
  for (int f = 0; f < frames; ++f) {
    int lit = 0;
    for (ItemSkin* s : shop->skins) {
      // The selected skin is left out, as its price may be yellow without being part of the
      // highlight.
      if (PriceColour(s) != Color::Yellow() || s->Selected()) continue;
      ++lit;
      // A skin stays lit for several frames and is added only when the highlight moves. One that
      // is lit again later is added twice, which makes the list too long for the size check below.
      if (order.empty() || order.back() != s) order.push_back(s);
    }
    EXPECT_LE(lit, 1) << "frame " << f;
    EXPECT_EQ(Coins(), 1000) << "nothing is taken while the highlight runs";
    // The step comes after the checks, so the balance is not compared in the frame that completes
    // the purchase, where it rightly drops.
    Frames(1);
    if (!shop->Unlocking()) break;
  }
  // Equal size and equal sets together mean that each locked skin was lit exactly once.
  ASSERT_EQ(order.size(), lockedAtStart.size());
  EXPECT_EQ(std::set<ItemSkin*>(order.begin(), order.end()),
            std::set<ItemSkin*>(lockedAtStart.begin(), lockedAtStart.end()));

  ItemSkin* bought = order.back();
  EXPECT_TRUE(bought->Unlocked());
  // 1000 coins less the price of 300.
  EXPECT_EQ(Coins(), 700);
  EXPECT_EQ(SavedSelections(), std::set<int>{bought->Skin()->ID});
  EXPECT_EQ(Prefs::GetInt(SavedKeys::SkinUnlocked(std::to_string(bought->Skin()->ID))), 1);
  EXPECT_EQ(shop->AvailableSkinCount(), static_cast<int>(lockedAtStart.size()) - 1);
  EXPECT_TRUE(Object("SkinShop/Unlocked")->activeSelf());
  EXPECT_EQ(Get<Text>("SkinShop/Unlocked/Card/Name")->text, bought->Name());

  const auto buys = Events("item_buy");
  // One purchase gives two records under the skin's name, the first with the price of 300 and the
  // second with a price of 1.
  ASSERT_EQ(buys.size(), 2u);
  EXPECT_EQ(std::get<double>(buys[0]->params.at("price")), 300.0);
  EXPECT_EQ(std::get<double>(buys[1]->params.at("price")), 1.0);
  for (const AnalyticsRecord* r : buys) EXPECT_EQ(std::get<std::string>(r->params.at("item")), bought->Name());
  Press("UnlockPanelCloseButton");
  EXPECT_FALSE(Object("SkinShop/Unlocked")->activeSelf());

  // The thrower holds the new blade, and throws it.
  EXPECT_EQ(Get<MeshRenderer>("Player/Launcher/Knife")->mesh, bought->Skin()->mesh);
  // Shoot is called directly and no frame follows, so the blade is examined as it leaves the hand.
  Get<ProjectileController>("Player/Launcher")->Shoot(Vec3::Forward(), false, false);
  int thrown = 0;
  for (const Handle<Projectile>& h : Get<ProjectilePool>("Blades")->GetList()) {
    // The pool also holds idle blades, which say nothing about the skin just thrown.
    if (!h || !h->gameObject().activeInHierarchy()) continue;
    ++thrown;
    EXPECT_EQ(h->GetComponentInChildren<MeshRenderer>()->mesh, bought->Skin()->mesh);
    EXPECT_EQ(h->GetComponentInChildren<MeshRenderer>()->materials, bought->Skin()->materials);
  }
  // Without this the loop could pass by finding no active blade at all.
  EXPECT_EQ(thrown, 1);
}

TEST_F(ShopScene, SelectingAnUnlockedSkinSavesExactlyOneSelection) {
  // IDs 3 and 7 are the cleaver and the carrot pressed below. They are unlocked in the save before
  // the load, so no purchase is involved.
  Prefs::SetInt(SavedKeys::SkinUnlocked("3"), 1);
  Prefs::SetInt(SavedKeys::SkinUnlocked("7"), 1);
  StartWith(0);
  Open("SkinShop");
  // With no selection in the save the classic skin is the selected one.
  EXPECT_EQ(Get<Text>("SkinShop/Panel/Skins/SkinClassicButton/Selection/Price")->text, "SELECTED");
  Press("SkinCleaverButton");
  EXPECT_EQ(SavedSelections(), std::set<int>{3});
  EXPECT_EQ(Get<Text>("SkinShop/Panel/Skins/SkinCleaverButton/Selection/Price")->text, "SELECTED");
  EXPECT_EQ(Get<Text>("SkinShop/Panel/Skins/SkinClassicButton/Selection/Price")->text, "SELECT");
  Press("SkinCarrotButton");
  EXPECT_EQ(SavedSelections(), std::set<int>{7});
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Object("SkinShop/NoCoins")->activeSelf());
}

TEST_F(ShopScene, TooFewCoinsDisableTheUnlockAndALockedSkinShowsTheNoCoinsPanel) {
  // One coin short of the price of 300.
  StartWith(299);
  Open("SkinShop");
  auto* button = Get<CanvasGroup>("SkinShop/Panel/UnlockRandomButton");
  EXPECT_FALSE(button->interactable);
  EXPECT_FLOAT_EQ(button->alpha, 0.5f);
  // Called directly, past the disabled button, so the purchase itself has to refuse. The 200
  // frames after it, more than three seconds, would let a wrongly started highlight run on to a
  // purchase.
  Skins()->Buy();
  Frames(200);
  EXPECT_EQ(Coins(), 299);
  EXPECT_EQ(Skins()->AvailableSkinCount(), 9);

  auto* locked = Get<CanvasGroup>("SkinShop/Panel/Skins/SkinAxeButton/Selection");
  EXPECT_FALSE(locked->interactable);
  EXPECT_FLOAT_EQ(locked->alpha, 0.5f);
  EXPECT_EQ(PriceColour(SkinItem("SkinAxe")), Color::White());
  // Only the inner selection group is disabled. The button around it still takes the tap, and that
  // is what brings up the panel.
  Press("SkinAxeButton");
  EXPECT_TRUE(Object("SkinShop/NoCoins")->activeSelf());
  EXPECT_FALSE(SkinItem("SkinAxe")->Unlocked());
  EXPECT_EQ(Coins(), 299);
  Press("SkinShopNoCoinsOkButton");
  EXPECT_FALSE(Object("SkinShop/NoCoins")->activeSelf());
}

TEST_F(ShopScene, ATapOnASkinPricedBelowTheGeneralPriceNeverOverdrawsTheBalance) {
  ItemSkin* axe = SkinItem("SkinAxe");
  const float price = axe->price;
  axe->price = 100;  // the assets live for the process: put it back below
  // 200 coins cover the lowered price of 100 but not the general price of 300. The purchase has to
  // be refused, as taking 300 would leave -100.
  StartWith(200);
  Open("SkinShop");
  Press("SkinAxeButton");
  // Put back straight after the tap and before the checks, so the asset is whole again whatever
  // they find.
  axe->price = price;
  EXPECT_EQ(Coins(), 200);
  EXPECT_FALSE(axe->Unlocked());
  EXPECT_TRUE(Object("SkinShop/NoCoins")->activeSelf());
}

TEST_F(ShopScene, ClosingTheSkinShopMidHighlightBuysNothing) {
  StartWith(1000);
  Open("SkinShop");
  Press("UnlockRandomButton");
  // Half a second in, the highlight is still under way.
  Frames(30);
  Object("SkinShop")->SetActive(false);
  // Time enough for a highlight that wrongly went on to reach its end and buy.
  Frames(200);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Skins()->AvailableSkinCount(), 9);
  // The skin that was lit when the shop closed must have its normal colour back.
  for (ItemSkin* s : Skins()->skins)
    if (!s->Unlocked()) EXPECT_EQ(PriceColour(s), Color::White()) << s->Id();
}

TEST_F(ShopScene, APowerUpPackAddsOneChargeAndTakesItsTruncatedPrice) {
  ItemPowerUp* pack = AssetDb::Get<ItemPowerUp>("DoubleDamagePack");
  ASSERT_NE(pack, nullptr);
  const float price = pack->price;
  pack->price = 99.5f;  // the assets live for the process: put it back below
  StartWith(100);
  Open("Shop");
  // The expected count is taken relative to what the player starts with, so the test does not
  // depend on the starting charges.
  const int charges = pack->itemInfo->Count();
  EXPECT_EQ(Get<Text>("Shop/Panel/Items/DoubleDamagePack/DoubleDamagePackButton/Label")->text, "<sprite=0>99.5");
  Press("DoubleDamagePackButton");
  pack->price = price;
  EXPECT_EQ(pack->itemInfo->Count(), charges + 1);
  // The price of 99.5 is cut to 99 and leaves 1 of 100 coins; rounding up would leave 0. The label
  // and the report keep the full 99.5.
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(Get<Text>("Shop/Panel/Items/DoubleDamagePack/Count/DoubleDamageCount")->text, std::to_string(charges + 1));
  bool reported = false;
  // Looks for a matching record and does not count them, so further item_buy records from the same
  // purchase are allowed.
  for (const AnalyticsRecord* r : Events("item_buy"))
    if (std::get<std::string>(r->params.at("item")) == pack->Name() && std::get<double>(r->params.at("price")) == 99.5)
      reported = true;
  EXPECT_TRUE(reported);
  EXPECT_FALSE(Object("Shop/NoCoins")->activeSelf());
}

TEST_F(ShopScene, APowerUpPackWithTooFewCoinsShowsTheNoCoinsPanelAndChangesNothing) {
  ItemPowerUp* pack = AssetDb::Get<ItemPowerUp>("SecondChancePack");
  // Taken from the asset, so the player stays one coin short even if the pack's price changes.
  StartWith(static_cast<int>(pack->price) - 1);
  Open("Shop");
  const int charges = pack->itemInfo->Count();
  Press("SecondChancePackButton");
  EXPECT_EQ(pack->itemInfo->Count(), charges);
  EXPECT_EQ(Coins(), static_cast<int>(pack->price) - 1);
  EXPECT_TRUE(Object("Shop/NoCoins")->activeSelf());
  EXPECT_TRUE(Events("item_buy").empty());
  Press("ShopNoCoinsOkButton");
  EXPECT_FALSE(Object("Shop/NoCoins")->activeSelf());
}

// The whole road through the menus, by button names only.
TEST_F(ShopScene, FromTheMenuThroughBothShopsToALevelThrowingTheNewBlade) {
  StartWith(1000);
  // The order matters: each press has to bring up the screen or tab that holds the next button,
  // and Press fails if a finger cannot reach it.
  for (const char* button : {"ShopButton", "PowersTabButton", "SlowAnimalsPackButton", "ShopBackButton",
                             "SkinShopButton", "UnlockRandomButton"})
    Press(button);
  // The unlock buys only when its highlight ends, and the close button pressed next is on the
  // panel shown after that.
  Seconds(Skins()->randomAnimationTime + 0.2f);
  for (const char* button : {"UnlockPanelCloseButton", "SkinShopBackButton", "PlayButton"}) Press(button);
  EXPECT_FALSE(Object("Shop")->activeSelf());
  EXPECT_FALSE(Object("SkinShop")->activeSelf());
  const int pack = static_cast<int>(AssetDb::Get<ItemPowerUp>("SlowAnimalsPack")->price);
  // Both purchases came out of one balance: the pack at its truncated price and the skin at 300.
  EXPECT_EQ(Coins(), 1000 - pack - 300);
  const SkinPreset* chosen = nullptr;
  for (ItemSkin* s : Skins()->skins)
    if (s->Selected()) chosen = s->Skin();
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(chosen->ID, 0);
  // The selection made in the shop must have reached the thrower by the time play starts.
  EXPECT_EQ(Get<MeshRenderer>("Player/Launcher/Knife")->mesh, chosen->mesh);
}

}  // namespace
}  // namespace tt::testing
