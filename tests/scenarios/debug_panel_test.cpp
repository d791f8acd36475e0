// The developer panel in the real scene: its values reach the fever gauge's
// tagged steps at once and again after a restart, a bad number is refused,
// and a player's normal run never sees the panel nor its saved overrides.
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/devtools/debug_field.h"
#include "game/devtools/developer_mode.h"
#include "game/devtools/developer_panel.h"
#include "game/powerups/fever_controller.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// The tests change values through the panel's own fields, buttons and toggle, then check three
// places that must agree: the text shown, the saved preference and the step held by the fever
// controller. Developer mode is switched on before a scene is loaded, since the scene decides at
// load whether the panel and its saved values apply. Loading the scene again stands for a restart,
// with the preferences as the only carrier of the values.
class DebugPanel : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    DeveloperMode::Set(true);
  }
  void TearDown() override {
    // The mode is a static switch that outlives the scene, so it is turned off here to keep it
    // from reaching the next test.
    DeveloperMode::Set(false);
    Scenario::TearDown();
  }

  static FeverController* Fever() { return Get<FeverController>("Fever"); }
  static InputField* FieldOf(const std::string& row) { return Get<InputField>("DevTools/Panel/" + row + "/Field"); }
  // Types `text` into the row's field and ends the edit, as a tester would.
  static void Enter(const std::string& row, const std::string& text) {
    InputField* field = FieldOf(row);
    // Emptied first, so the typed text replaces the old number and is not added to it.
    field->SetText("");
    field->ActivateInputField();
    field->ProcessTyping(text, false, true);
  }
};

TEST_F(DebugPanel, AnEnteredNumberReachesTheTaggedStepAtOnceAndAfterARestart) {
  LoadScene();
  ASSERT_TRUE(Object("DevTools/Panel")->activeSelf());
  const float configured = Fever()->incrementStep;
  EXPECT_EQ(FieldOf("Increment")->text, DebugInputField::FormatNumber(configured));

  Enter("Increment", "2.5");
  EXPECT_FLOAT_EQ(Fever()->incrementStep, 2.5f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("FeverIncrement"), 2.5f);
  // Editing one row must leave the other row's step at its default.
  EXPECT_FLOAT_EQ(Fever()->decrementStep, Get<DebugInputField>("DevTools/Panel/Decrement")->defaultValue);

  LoadScene();
  EXPECT_FLOAT_EQ(Fever()->incrementStep, 2.5f);
  EXPECT_EQ(FieldOf("Increment")->text, "2.5");
  Fever()->IncreaseGauge();
  // One increase from an empty gauge gives exactly the step, which proves that the restored value
  // is used and not just stored.
  EXPECT_FLOAT_EQ(Fever()->currentAmount, 2.5f);
}

TEST_F(DebugPanel, ABadNumberIsRefusedWithALogLineAndTheOldValueKept) {
  LoadScene();
  Enter("Decrement", "3");
  ASSERT_FLOAT_EQ(Fever()->decrementStep, 3.0f);
  // The cases differ in kind: no digits at all, a number too large for a float, a word that some
  // parsers accept as a value, a valid start followed by rubbish, and nothing.
  for (const char* bad : {".", "-", "1e999", "nan", "3..5", ""}) {
    // Cleared on each pass, otherwise the line from an earlier bad text would satisfy the check.
    Log::ClearRecent();
    // Calls the handler directly, so the text arrives as written whatever the field would let a
    // user type.
    Get<DebugInputField>("DevTools/Panel/Decrement")->OnFieldInteraction(std::string(bad));
    EXPECT_TRUE(LogHas("not a number; keeping 3")) << bad;
    EXPECT_FLOAT_EQ(Fever()->decrementStep, 3.0f) << bad;
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FeverDecrement"), 3.0f) << bad;
    EXPECT_EQ(FieldOf("Decrement")->text, "3") << bad;
  }
}

TEST_F(DebugPanel, StepButtonsShowStoreAndSendTheNewValue) {
  // Saved before the load, so the row starts at 2.5; one press of Plus adds 1 and gives 3.5, and
  // Minus takes it back.
  Prefs::SetFloat("FeverIncrement", 2.5f);
  LoadScene();
  Button* plus = Get<Button>("DevTools/Panel/Increment/Plus");
  ASSERT_NE(plus, nullptr);
  plus->Click();
  EXPECT_EQ(FieldOf("Increment")->text, "3.5");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("FeverIncrement"), 3.5f);
  EXPECT_FLOAT_EQ(Fever()->incrementStep, 3.5f);
  Get<Button>("DevTools/Panel/Increment/Minus")->Click();
  EXPECT_FLOAT_EQ(Fever()->incrementStep, 2.5f);
}

TEST_F(DebugPanel, TheNoObstaclesToggleIsSavedAndSendsABoolNoMemberTakes) {
  LoadScene();
  const float increment = Fever()->incrementStep, decrement = Fever()->decrementStep;
  Toggle* toggle = Get<Toggle>("DevTools/Panel/NoObstacles/Toggle");
  ASSERT_FALSE(toggle->isOn);
  Log::ClearRecent();
  toggle->SetIsOn(true);
  EXPECT_EQ(Prefs::GetInt("NoObstacles"), 1);
  toggle->SetIsOn(false);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("NoObstacles", -1), 0);
  // The bool is sent as well, but both float steps must stay untouched and no error may be logged.
  EXPECT_FLOAT_EQ(Fever()->incrementStep, increment);
  EXPECT_FLOAT_EQ(Fever()->decrementStep, decrement);
  EXPECT_FALSE(LogHas("ERROR"));
  // Left on for the reload, since an off toggle would look the same as one that was never saved.
  toggle->SetIsOn(true);
  LoadScene();
  EXPECT_TRUE(Get<Toggle>("DevTools/Panel/NoObstacles/Toggle")->isOn);
}

TEST_F(DebugPanel, F1OpensAndClosesThePanel) {
  LoadScene();
  auto* panel = Get<DeveloperPanel>("DevTools");
  auto* group = Get<CanvasGroup>("DevTools/Panel");
  EXPECT_TRUE(Object("DevTools/DebugPanelButton")->activeSelf());
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  Input::FeedKey("F1", true);
  // The key is held for one frame so that the scene's update sees it go down before it is
  // released.
  Frames(1);
  Input::FeedKey("F1", false);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  // The button flips the same shown state as the key, so it closes what F1 opened.
  Get<Button>("DevTools/DebugPanelButton")->Click();
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(DebugPanel, APlayersRunNeverShowsThePanelNorUsesItsSavedValues) {
  DeveloperMode::Set(false);
  if (DeveloperMode::kBuild) GTEST_SKIP() << "a developer build always allows the panel";
  // An override left behind by a developer run, which this run must ignore.
  Prefs::SetFloat("FeverIncrement", 2.5f);
  LoadScene();
  EXPECT_FALSE(Object("DevTools/Panel")->activeSelf());
  EXPECT_FALSE(Object("DevTools/DebugPanelButton")->activeSelf());
  EXPECT_FLOAT_EQ(Fever()->incrementStep, Get<DebugInputField>("DevTools/Panel/Increment")->defaultValue);
  Input::FeedKey("F1", true);
  Frames(1);
  Input::FeedKey("F1", false);
  EXPECT_FALSE(Object("DevTools/Panel")->activeSelf());
  // The saved number is ignored but not erased, so it is still there for the next developer run.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("FeverIncrement"), 2.5f);
}

}  // namespace
}  // namespace tt::testing
