/*
 * Translates game event payloads into named analytics events, one handler per event and with no
 * state between calls. Values are picked through the typed slots of the events namespace, so a
 * change in a payload's layout has to be made there. Two handlers accept their event and log
 * nothing.
 */
#include "game/services/analytics_helper.h"

#include "engine/reflect/builder.h"
#include "engine/services/analytics_sdk.h"
#include "game/framework/event_payloads.h"

namespace tt {

void AnalyticsHelper::OnLevelLoaded(const Payload& data) {
  AnalyticsSdk::LogEvent("level_start", {{"level", data[events::LevelLoaded::level]}});
}

// Finishing level 7 moves the state on to 8, so the payload holds 8 and 8 - 1 = 7 is logged.
void AnalyticsHelper::OnLevelComplete(const Payload& data) {
  // The event comes after the level state advanced, so it carries the next
  // level's number (after a bonus level, which does not advance, one less
  // than the bonus level's own number).
  AnalyticsSdk::LogEvent("level_complete", {{"level", data[events::LevelComplete::nextLevel] - 1}});
}

// Here "level" is the failure label, whereas the start and complete events send a number.
void AnalyticsHelper::OnGameOver(const Payload& data) {
  AnalyticsSdk::LogEvent("level_fail", {{"level", data[events::GameOver::failedAt]}});
}

// The amount is passed on without a change of sign, only converted to double for the price
// parameter.
void AnalyticsHelper::OnResourceUpdate(const Payload& data) {
  AnalyticsSdk::LogEvent("item_buy", {{"item", data[events::ResourceUpdate::item]},
                                      {"price", static_cast<double>(data[events::ResourceUpdate::amount])}});
}

void AnalyticsHelper::OnClickShop() { AnalyticsSdk::LogEvent("click_shop"); }

void AnalyticsHelper::OnCoinsResourceUpdate(const Payload& data) {
  static_cast<void>(data[events::CoinCountUpdate::count]);
}

void AnalyticsHelper::OnWheelRewardGiven(const Payload&) {}

void AnalyticsHelper::Reflect(TypeBuilder<AnalyticsHelper>& b) {
  b.Name("AnalyticsHelper");
  b.Method("OnLevelLoaded", &AnalyticsHelper::OnLevelLoaded)
      .Method("OnLevelComplete", &AnalyticsHelper::OnLevelComplete)
      .Method("OnGameOver", &AnalyticsHelper::OnGameOver)
      .Method("OnResourceUpdate", &AnalyticsHelper::OnResourceUpdate)
      .Method("OnClickShop", &AnalyticsHelper::OnClickShop)
      .Method("OnCoinsResourceUpdate", &AnalyticsHelper::OnCoinsResourceUpdate)
      .Method("OnWheelRewardGiven", &AnalyticsHelper::OnWheelRewardGiven);
}

}  // namespace tt
