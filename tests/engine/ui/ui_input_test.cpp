#include "engine/ui/ui_input.h"

#include "engine/render/render_device.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {

class UiRouting : public UiTest {
 protected:
  // Counts clicks per button by name.
  Button* Counted(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
    Button* b = MakeButton(name, position, parent);
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks;
};

TEST_F(UiRouting, AClickIsAReleaseOverTheButtonThatWasPressed) {
  Counted("A", {0, 0});
  const Vec2 off{100, 100};
  struct Case {
    Vec2 down, up;
    size_t clicks;
  };
  for (const Case c : {Case{kCentre, kCentre, 1}, Case{kCentre, off, 0}, Case{off, kCentre, 0}}) {
    clicks.clear();
    PointerDown(c.down);
    PointerUp(c.up);
    EXPECT_EQ(clicks.size(), c.clicks) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
  }
  // Down and up fed within one frame still click.
  clicks.clear();
  Input::FeedPointer(kCentre, true);
  Input::FeedPointer(kCentre, false);
  Frames();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiRouting, TheTopmostTargetTakesThePressAndCoversWhatIsBelow) {
  Counted("Below", {0, 0});
  Counted("Above", {50, 0});   // later in the tree, so drawn over Below
  Tap(kCentre + Vec2{20, 0});  // where both overlap
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"});

  // A canvas sorted higher covers the first one, wherever it is in the scene.
  clicks.clear();
  GameObject* overlay = Active().CreateObject("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 10;
  Counted("OnTop", {0, 0}, overlay);
  canvas->sortingOrder = 5;
  Tap(kCentre + Vec2{20, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"OnTop"});

  // A graphic that takes no hits lets the press through.
  clicks.clear();
  overlay->Find("OnTop")->GetComponent<Image>()->raycastTarget = false;
  Tap(kCentre + Vec2{20, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"});
}

// With a draw, as in the game, the next frame's input reads the tree that
// draw built; a change to the hierarchy in between (a button hidden or
// destroyed) is seen all the same, and nothing destroyed is touched.
TEST_F(UiRouting, InputAfterADrawSeesTheHierarchyAsItIsNow) {
  FrameDesc frame;
  UiRenderer ui;
  FrameLoop::draw = [&] {
    frame.Clear();
    ui.Append(frame);
  };
  Counted("Below", {0, 0});
  Button* top = Counted("Top", {0, 0});
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});

  for (bool destroy : {false, true}) {
    clicks.clear();
    if (destroy) {
      top->gameObject().SetActive(true);
      Frames();
      Scene::Destroy(&top->gameObject());
    } else {
      top->gameObject().SetActive(false);
    }
    Tap(kCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"}) << (destroy ? "destroyed" : "hidden");
  }
  FrameLoop::draw = nullptr;
}

TEST_F(UiRouting, CanvasGroupsDecideWhetherPressesAreBlockedOrSwallowed) {
  Counted("Below", {0, 0});
  RectTransform* panel = Rect("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel->gameObject().AddComponent<Image>();  // a full-screen backdrop
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  Counted("Inside", {0, 0}, &panel->gameObject());
  const Vec2 empty{100, 100};

  struct Case {
    bool blocks, interactable;
    std::vector<std::string> clicks;
    bool overButton, overEmpty;
  };
  const Case cases[] = {
      {true, true, {"Inside"}, true, true},
      // Not interactable: the press lands on the panel and is swallowed.
      {true, false, {}, true, true},
      // Not blocking: the panel is not there for pointers; Below gets it.
      {false, true, {"Below"}, true, false},
  };
  for (const Case& c : cases) {
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    clicks.clear();
    PointerDown(kCentre);
    EXPECT_EQ(UiInput::IsPointerOverUI(), c.overButton);
    PointerUp(kCentre);
    EXPECT_EQ(clicks, c.clicks) << c.blocks << c.interactable;
    Input::FeedPointerMove(empty);
    Frames();
    EXPECT_EQ(UiInput::IsPointerOverUI(), c.overEmpty) << c.blocks << c.interactable;
    // `press` finds the button exactly when a finger reaches it, and says
    // which group keeps it off otherwise.
    std::string why;
    Vec2 at;
    const bool reached = c.clicks == std::vector<std::string>{"Inside"};
    EXPECT_EQ(FingerPoint("Inside", at, why), reached) << why;
    if (!reached) EXPECT_NE(why.find("\"Canvas/Panel\""), std::string::npos) << why;
  }
  // A group that ignores its parents starts afresh, for a tap and a press.
  group->blocksRaycasts = false;
  auto* own = Active().Find("Canvas/Panel/Inside")->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  clicks.clear();
  Tap(kCentre);
  std::string why;
  Vec2 at;
  EXPECT_TRUE(FingerPoint("Inside", at, why)) << why;
  EXPECT_EQ(clicks, (std::vector<std::string>{"Inside"}));
}

TEST_F(UiRouting, PointerOverUIByFingerAndOnlyForActiveTargets) {
  Button* b = Counted("A", {0, 0});
  Input::FeedTouch(3, kCentre, TouchPhase::Began);
  Input::FeedTouch(4, {50, 50}, TouchPhase::Began);
  Frames();
  EXPECT_TRUE(UiInput::IsPointerOverUI(3));
  EXPECT_FALSE(UiInput::IsPointerOverUI(4));
  EXPECT_TRUE(UiInput::IsPointerOverUI());  // the first touch
  Input::FeedTouch(3, kCentre, TouchPhase::Ended);
  Input::FeedTouch(4, {50, 50}, TouchPhase::Ended);
  Frames();
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(UiInput::IsPointerOverUI(3));  // still true in the frame it lifts

  b->gameObject().SetActive(false);
  Input::FeedPointerMove(kCentre);
  Frames();
  EXPECT_FALSE(UiInput::IsPointerOverUI());
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiRouting, ButtonsTintTheirImageByState) {
  Button* b = Counted("A", {0, 0});
  Image* image = b->GetComponent<Image>();
  image->color = Color::Red();
  Frames();
  EXPECT_EQ(image->tint, b->colors.normalColor);
  const tt::Rect rest = b->GetComponent<RectTransform>()->ScreenRect();
  PointerDown(kCentre);
  EXPECT_EQ(image->tint, b->colors.pressedColor);
  // Held, it also sinks about its pivot.
  const tt::Rect held = b->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(held.width, rest.width * b->pressedScale, 1e-3f);
  EXPECT_NEAR(held.center().y, rest.center().y, 1e-3f);
  PointerUp(kCentre);
  EXPECT_EQ(image->tint, b->colors.normalColor);
  EXPECT_EQ(b->GetComponent<RectTransform>()->ScreenRect(), rest);
  b->interactable = false;
  Frames();
  EXPECT_EQ(image->tint, b->colors.disabledColor);
  EXPECT_EQ(image->color, Color::Red());  // the authored colour is never touched
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
}

// `press` is a finger: the point it taps is the centre of what can be seen
// of the button, and a button a finger cannot reach there is refused with
// what would take the tap.
TEST_F(UiRouting, FingerPointIsTheVisibleCentreOfAButtonAFingerReaches) {
  Button* hidden = Counted("PlayButton", {0, 0});
  hidden->gameObject().SetActive(false);
  Counted("PlayButton", {0, 300});
  std::string why;
  Vec2 at;
  ASSERT_TRUE(FingerPoint("PlayButton", at, why)) << why;  // the active one of the two
  EXPECT_EQ(at, (Vec2{540, 1260}));
  Tap(at);
  EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});

  // Half off the right edge: the middle of the half on screen.
  Counted("Edge", {540, -600});
  ASSERT_TRUE(FingerPoint("Edge", at, why)) << why;
  EXPECT_EQ(at, (Vec2{1030, 360}));
  // Half under a mask: the middle of the half inside it.
  RectTransform* list = Rect("List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {400, 100});
  list->gameObject().AddComponent<Mask>();
  Counted("Row", {100, 50}, &list->gameObject());
  ASSERT_TRUE(FingerPoint("Row", at, why)) << why;
  EXPECT_EQ(at, (Vec2{640, 685}));

  Button* locked = Counted("ShopButton", {0, -600});
  locked->interactable = false;
  Counted("Gone", {2000, 0});
  Counted("Scrolled", {0, 200}, &list->gameObject());
  Counted("Under", {0, 600});
  Counted("Cover", {50, 600});  // later in the tree: drawn over Under
  Rect("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case c : {Case{"Nothing", "no object named"}, Case{"Label", "has no Button"},
                       Case{"ShopButton", "\"Canvas/ShopButton\" is not interactable"},
                       Case{"Gone", "\"Canvas/Gone\" is off screen"},
                       Case{"Scrolled", "hidden by the mask on \"Canvas/List\""},
                       Case{"Under", "a tap at (540, 1560) on \"Canvas/Under\" would hit \"Canvas/Cover\""}}) {
    why.clear();
    EXPECT_FALSE(FingerPoint(c.name, at, why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  Active().Find("Canvas/PlayButton")->SetActive(false);  // the first of the two
  Active().roots().front()->children()[1]->SetActive(false);
  why.clear();
  EXPECT_FALSE(FingerPoint("PlayButton", at, why));
  EXPECT_NE(why.find("not active"), std::string::npos) << why;
}

}  // namespace tt::testing
