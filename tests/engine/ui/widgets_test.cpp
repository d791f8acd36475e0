// Toggles and input fields, driven by the pointer and keyboard as a player
// would, and wired from data as a scene file would.
#include "tests/engine/core/engine_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {

class Widgets : public UiTest {};

TEST_F(Widgets, AToggleFlipsOnClickAndReportsEachChange) {
  RectTransform* r = Rect("Mute", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  r->gameObject().AddComponent<Image>();
  Image* check = Rect("Check", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &r->gameObject())->gameObject().AddComponent<Image>();
  auto* toggle = r->gameObject().AddComponent<Toggle>();
  toggle->graphic = check;
  // Starts the toggle on, so the first tap must turn it off.
  toggle->SetIsOnWithoutNotify(true);
  std::vector<bool> heard;
  auto* probe = r->gameObject().AddComponent<UiProbe>();
  // The callback is bound by hand the way loaded data would be. FindMethods needs UiProbe to be
  // registered, which the fixture's SetUp does, and the probe lists one method named Flag, so the
  // first match is the right one.
  toggle->onValueChanged.push_back(
      ValueCallback<bool>{MethodBinding::Make(probe, Registry::Of<UiProbe>().FindMethods("Flag")[0]), true});

  Tap(kCentre);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  Tap(kCentre);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(true);  // no change, no report
  // Off without a report, so a tap that still got through would show both in isOn and as a third
  // entry in heard.
  toggle->SetIsOnWithoutNotify(false);
  toggle->interactable = false;
  Tap(kCentre);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"off", "on"}));
}

// A 400 x 100 input field in the middle of the screen with a label, a hint and a probe on
// onEndEdit. Type and Key feed input and run a frame, so their effect can be checked as soon as
// they return.
class TypedField : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    RectTransform* r = Rect("Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    r->gameObject().AddComponent<Image>();
    label = Rect("Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &r->gameObject())->gameObject().AddComponent<Text>();
    hint = Rect("Hint", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &r->gameObject())->gameObject().AddComponent<Text>();
    field = r->gameObject().AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    probe = r->gameObject().AddComponent<UiProbe>();
    field->onEndEdit.push_back(
        ValueCallback<std::string>{MethodBinding::Make(probe, Registry::Of<UiProbe>().FindMethods("Edit")[0]), true});
    Frames();
  }
  void Type(const std::string& chars) {
    UiInput::FeedText(chars);
    Frames();
  }
  void Key(const char* name) {
    Input::FeedKey(name, true);
    Frames();
    // No frame runs after the release; it is left for whatever steps the loop next.
    Input::FeedKey(name, false);
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  UiProbe* probe = nullptr;
};

// From "-2a.5.x" the letters and the second point are dropped, leaving "-2.5". Backspace makes it
// "-2.", and the 7 makes it "-2.7". The bar at the end of the label marks the focused field; it is
// never part of the field's text and goes when Enter ends the edit.
TEST_F(TypedField, TypingAfterAClickEndsWithEnterAndReportsTheText) {
  field->contentType = InputContentType::DecimalNumber;
  Type("9");  // not focused yet: ignored
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(hint->enabled());
  Tap(kCentre);
  EXPECT_TRUE(field->isFocused());
  Type("-2a.5.x");
  EXPECT_EQ(field->text, "-2.5");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(label->text, "-2.5|");
  Key("Backspace");
  Type("7");
  Key("Enter");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(label->text, "-2.7");
  EXPECT_EQ(probe->heard, std::vector<std::string>{"edit -2.7"});
}

// For integers the point and the later minus are dropped, so "-12.5-3" keeps "-1253". A limit of 0
// means no limit, and a limit of 3 cuts "abcdef" to "abc".
TEST_F(TypedField, ContentTypesFilterWhatIsTyped) {
  struct Case {
    InputContentType type;
    int limit;
    const char* typed;
    const char* kept;
  };
  for (const Case c : {Case{InputContentType::IntegerNumber, 0, "-12.5-3", "-1253"},
                       Case{InputContentType::DecimalNumber, 0, "1.2.3", "1.23"},
                       Case{InputContentType::Standard, 0, "Hi <b>!", "Hi <b>!"},
                       Case{InputContentType::Standard, 3, "abcdef", "abc"}}) {
    // The field is shared by the cases, so text left from the last one would be added to and would
    // count towards the limit.
    field->SetText("");
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text, c.kept) << c.typed;
    field->DeactivateInputField();
  }
}

TEST_F(TypedField, APressElsewhereEndsTheEditAndCodeSetsTextSilently) {
  field->SetText("3");
  Frames();
  EXPECT_EQ(label->text, "3");
  EXPECT_TRUE(probe->heard.empty());
  Tap(kCentre);
  // Typing adds to the end of the text already there, so "3" becomes "31".
  Type("1");
  Tap({50, 50});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(probe->heard, std::vector<std::string>{"edit 31"});
}

// The same widgets wired in a scene file: a binding without "arg" to a
// method taking the widget's value receives the value.
class WidgetData : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scene data names components by type, so these types must be registered before a test
    // calls LoadScene.
    RegisterUiTypes();
    Registry::Add<UiProbe>();
  }
};

// Bindings run in the order they are listed. Turning the toggle on therefore gives "on" from the
// binding that takes the value and then "off" from the one with the constant false, whatever the
// toggle's state.
TEST_F(WidgetData, BindingsFromDataPassTheValueOrTheirConstant) {
  LoadScene(R"({"objects": [
    {"name": "Probe", "components": [{"type": "UiProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Probe:UiProbe", "method": "Hit"},
                                       {"target": "Probe:UiProbe", "method": "Count", "arg": 7}]}]},
      {"name": "Mute", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": "Probe:UiProbe", "method": "Flag"},
                                                             {"target": "Probe:UiProbe", "method": "Flag", "arg": false}]}]},
      {"name": "Field", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "InputField", "contentType": "IntegerNumber",
         "onEndEdit": [{"target": "Probe:UiProbe", "method": "Edit"}]}]}
    ]}]})");
  auto* probe = Get<UiProbe>("Probe");
  Get<Button>("Canvas/Play")->Click();
  Get<Toggle>("Canvas/Mute")->SetIsOn(true);
  auto* field = Get<InputField>("Canvas/Field");
  // Typed text is ignored without focus, so the field is activated first.
  field->ActivateInputField();
  // The newline ends the edit just as Enter does and is not kept in the text. Process handles the
  // fed text directly, with no frame step.
  UiInput::FeedText("42\n");
  UiInput::Process();
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"hit", "count 7", "on", "off", "edit 42"}));
}

// Toggle passes a bool while Edit takes a string. The mismatch must stop the load itself, with the
// method named in the error, and not wait for the first click.
TEST_F(WidgetData, AValueBindingToAMethodOfAnotherKindIsRefused) {
  try {
    LoadScene(R"({"objects": [
      {"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Mute", "components": [{"type": "Toggle", "onValueChanged": [{"target": "Probe:UiProbe", "method": "Edit"}]}]}
    ]})");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("Edit"), std::string::npos) << e.what();
  }
}

}  // namespace tt::testing
