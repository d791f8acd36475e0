// Masks and the drag-scrolled list: what is clipped away is neither drawn
// nor pressed, and a drag moves the content within its edges instead of
// clicking the button it started on.
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {

class ScrollView : public UiTest {
 protected:
  // A 400 x 400 viewport at the centre of a 1080 x 1920 screen (one canvas
  // unit a pixel) over a column of `rows` buttons 200 tall, the first at the
  // top.
  void Build(int rows) {
    viewport = Rect("View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    viewport->gameObject().AddComponent<Image>();
    viewport->gameObject().AddComponent<Mask>();
    scroll = viewport->gameObject().AddComponent<ScrollRect>();
    content = Rect("Content", {0, 1}, {1, 1}, {0, 0}, {0, 200.0f * rows}, &viewport->gameObject(), {0.5f, 1});
    scroll->content = content;
    for (int i = 0; i < rows; ++i) {
      const std::string name = "Row" + std::to_string(i);
      RectTransform* r = Rect(name, {0, 1}, {1, 1}, {0, -200.0f * i}, {0, 200}, &content->gameObject(), {0.5f, 1});
      r->gameObject().AddComponent<Image>();
      r->gameObject().AddComponent<Button>()->AddListener([this, name] { clicks.push_back(name); });
    }
    Frames();
  }
  static void Drag(Vec2 from, Vec2 to, int steps) {
    PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
      Input::FeedPointerMove(Vec2::Lerp(from, to, float(i) / float(steps)));
      Frames();
    }
  }
  float ContentTop() const { return content->ScreenRect().yMax(); }

  static constexpr float kViewTop = 1160, kViewBottom = 760;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ScrollView, AMaskClipsItsChildrenOnScreenAndAgainstThePointer) {
  Build(6);
  FrameDesc frame;
  UiRenderer renderer;
  renderer.Append(frame);
  // The viewport's own image, the clip, the six rows, the end of the clip.
  ASSERT_EQ(frame.ui.size(), 9u);
  EXPECT_TRUE(std::holds_alternative<UiSprite>(frame.ui[0]));
  const auto& clip = std::get<UiClip>(frame.ui[1]);
  ASSERT_TRUE(clip.rect.has_value());
  EXPECT_EQ(*clip.rect, (tt::Rect{340, kViewBottom, 400, 400}));
  EXPECT_FALSE(std::get<UiClip>(frame.ui.back()).rect.has_value());

  // Row 1 shows in the lower half; row 3 lies below the viewport, where a
  // tap reaches nothing of the list.
  Tap({540, 900});
  Tap({540, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"Row1"});
  EXPECT_FALSE(UiInput::IsPointerOverUI());

  // A mask inside a mask leaves only their overlap; none, nothing drawn.
  RectTransform* inner = Rect("Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {400, 100}, &viewport->gameObject());
  inner->gameObject().AddComponent<Mask>();
  Rect("Inside", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &inner->gameObject())->gameObject().AddComponent<Image>();
  RectTransform* away = Rect("Away", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 0}, {100, 100}, &viewport->gameObject());
  away->gameObject().AddComponent<Mask>();
  Rect("Lost", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &away->gameObject())->gameObject().AddComponent<Image>();
  frame.Clear();
  renderer.Append(frame);
  int clips = 0;
  for (const UiCommand& c : frame.ui)
    if (const auto* u = std::get_if<UiClip>(&c); u != nullptr && u->rect && *u->rect == (tt::Rect{640, 910, 100, 100}))
      ++clips;
  EXPECT_EQ(clips, 1);
  EXPECT_EQ(frame.ui.size(), 11u);  // Inner's clip and child added; Away's child never sent
}

TEST_F(ScrollView, ADragMovesTheContentWithinItsEdgesAndTakesNoClick) {
  Build(6);
  const float top = ContentTop();
  EXPECT_EQ(top, kViewTop);

  // Under the threshold the press is still a press: no move, a click.
  Drag({540, 1100}, {540, 1106}, 2);
  EXPECT_EQ(ContentTop(), top);
  PointerUp({540, 1106});
  EXPECT_EQ(clicks, std::vector<std::string>{"Row0"});

  // Past it the content follows the finger exactly and the row is let go.
  clicks.clear();
  Drag({540, 1100}, {540, 1250}, 5);
  EXPECT_FLOAT_EQ(ContentTop(), top + 150);
  EXPECT_TRUE(scroll->IsDragging());
  PointerUp({540, 1250});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(scroll->IsDragging());

  // The list stops at its bottom edge, then at its top edge.
  scroll->inertia = false;
  Drag({540, 800}, {540, 1900}, 4);
  PointerUp({540, 1900});
  EXPECT_FLOAT_EQ(content->ScreenRect().yMin(), kViewBottom);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
  Drag({540, 1100}, {540, 0}, 4);
  PointerUp({540, 0});
  EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);

  // A vertical list ignores sideways moves.
  Drag({540, 1000}, {900, 1000}, 4);
  PointerUp({900, 1000});
  EXPECT_FLOAT_EQ(content->ScreenRect().xMin(), 340);
}

TEST_F(ScrollView, AFlickGlidesOnSlowingDownAndAShortListDoesNotMove) {
  Build(6);
  Drag({540, 800}, {540, 900}, 4);  // 25 pixels a frame
  PointerUp({540, 900});
  const float released = ContentTop();
  EXPECT_GT(scroll->velocity.y, 0.0f);
  Frames();
  const float firstStep = ContentTop() - released;
  EXPECT_GT(firstStep, 0.0f);
  Frames(30);
  const float before = ContentTop();
  Frames();
  EXPECT_LT(ContentTop() - before, firstStep);
  Frames(600);
  EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));

  // A list shorter than its viewport stays at the top whatever the finger does.
  TearDown();
  SetUp();
  Build(1);
  Drag({540, 1100}, {540, 1500}, 4);
  PointerUp({540, 1500});
  Frames(10);
  EXPECT_FLOAT_EQ(ContentTop(), kViewTop);
}

}  // namespace tt::testing
