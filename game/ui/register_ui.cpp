/*
 * Adds the game's UI component types to the reflection registry in one function, grouped into
 * general, HUD, screen and animation types. No name is passed here.
 */
#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/ui/save_kept_notice.h"
#include "game/ui/angular_movement_animation.h"
#include "game/ui/animal_hit_ui_animation.h"
#include "game/ui/banner_queue.h"
#include "game/ui/animated_coin.h"
#include "game/ui/billboard.h"
#include "game/ui/coins_animation.h"
#include "game/ui/custom_text.h"
#include "game/ui/dots_manager.h"
#include "game/ui/fader.h"
#include "game/ui/hidden_under.h"
#include "game/ui/landscape_placement.h"
#include "game/ui/notch_fix.h"
#include "game/ui/pause_on_leave.h"
#include "game/ui/relative_placement.h"
#include "game/ui/screen_data.h"
#include "game/ui/settings_screen.h"
#include "game/ui/shine_animation_time_helper.h"
#include "game/ui/transfom_angular_movement.h"
#include "game/ui/ui_animation.h"
#include "game/ui/ui_confetti_animation.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_spring_animation.h"
#include "game/ui/ui_stamp_animation.h"
#include "game/ui/wallet_count.h"

namespace tt {

void RegisterGameUiTypes() {
  Registry::Add<UIManager>();
  Registry::Add<BannerQueue>();
  Registry::Add<Fader>();
  Registry::Add<SaveKeptNotice>();
  Registry::Add<PauseOnLeave>();
  Registry::Add<SettingsScreen>();
  // HUD
  Registry::Add<CustomText>();
  Registry::Add<ScoreText>();
  Registry::Add<CoinsText>();
  Registry::Add<IntText>();
  Registry::Add<WalletCount>();
  Registry::Add<GameplayDot>();
  Registry::Add<DotsManager>();
  Registry::Add<ShineAnimationTimeHelper>();
  Registry::Add<NotchFix>();
  // Writes the anchors of its own object's RectTransform, as NotchFix does. On an object with
  // both, the order of their Awake calls decides which anchors are copied as the portrait ones.
  Registry::Add<LandscapePlacement>();
  Registry::Add<HiddenUnder>();
  // Screens
  Registry::Add<UIScreenData>();
  // This type and the next three derive from UIScreenData and name it as Base in their Reflect.
  Registry::Add<MainMenuScreenData>();
  Registry::Add<GameOverScreenData>();
  Registry::Add<LevelCompleteScreenData>();
  Registry::Add<BonusLevelCompleteScreenData>();
  // Not a UIScreenData itself: it holds handles to them, picks one by the payload's bonus flag and
  // passes the payload on.
  Registry::Add<LevelCompleteScreenController>();
  Registry::Add<GameplayUIData>();
  Registry::Add<RelativePlacement>();
  // Raises a screen-class index of 0 or 1; RelativePlacement above takes such an index to choose
  // its offset.
  Registry::Add<ResFixController>();
  // Animations
  Registry::Add<CoinsAnimation>();
  Registry::Add<AnimatedCoin>();
  Registry::Add<TransfomAngularMovement>();
  Registry::Add<AngularMovementAnimation>();
  Registry::Add<UIAnimation>();
  Registry::Add<UIFadeAnimation>();
  Registry::Add<UIScaleAnimation>();
  Registry::Add<UISlideAnimation>();
  Registry::Add<UIRotationAnimation>();
  Registry::Add<UISpringAnimation>();
  Registry::Add<UIConfettiAnimation>();
  Registry::Add<UIStampAnimation>();
  Registry::Add<AnimalHitUIAnimation>();
  Registry::Add<Billboard>();
}

}  // namespace tt
