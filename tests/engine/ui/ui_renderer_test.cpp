/*
 * Builds small UI trees, has the renderer append them to a frame description, and checks the
 * commands that come out: their order, shape, place, colour and text. No device is involved; the
 * frame's ui list is the whole result. The fixture keeps one frame and one renderer for the length
 * of a test, so a second Draw also shows whether the renderer picks up changes.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/reflect/json.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {

class UiDrawing : public UiTest {
 protected:
  // Throws when the index is past the end or the command is of another kind, so a wrong list fails
  // the test instead of being misread.
  const UiSprite& SpriteAt(size_t i) const { return std::get<UiSprite>(frame.ui.at(i)); }
  const UiText& TextAt(size_t i) const { return std::get<UiText>(frame.ui.at(i)); }
  void Draw() {
    // Append adds to what is there, so without this a second Draw would count the first one's
    // commands too. The viewport size set by the framebuffer test has to outlast this call.
    frame.Clear();
    renderer.Append(frame);
  }
  FrameDesc frame;
  UiRenderer renderer;
};

TEST_F(UiDrawing, CanvasesDrawInSortingOrderAndTreesBackToFront) {
  GameObject* top = Active().CreateObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 2;
  // The star is built before the panel and the coin yet must come out last, because its canvas
  // sorts at 2. Within the other canvas the parent comes before its child.
  Rect("Cover", {0, 0}, {1, 1}, {0, 0}, {0, 0}, top)->gameObject().AddComponent<Image>()->sprite.shape =
      SpriteShape::Star;
  RectTransform* panel = Rect("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel->gameObject().AddComponent<Image>()->sprite.shape = SpriteShape::RoundedRect;
  Rect("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, &panel->gameObject())
      ->gameObject()
      .AddComponent<Image>()
      ->sprite.shape = SpriteShape::Coin;
  Rect("Hidden", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &panel->gameObject())->gameObject().SetActive(false);

  Draw();
  ASSERT_EQ(frame.ui.size(), 3u);
  EXPECT_EQ(SpriteAt(0).shape, SpriteShape::RoundedRect);
  EXPECT_EQ(SpriteAt(1).shape, SpriteShape::Coin);
  EXPECT_EQ(SpriteAt(2).shape, SpriteShape::Star);
}

// A context with no assets or objects behind it, which is enough for reading a sprite from a bare
// shape name.
struct SpriteContext : LoadContext {
  SpriteContext() : LoadContext("sprite") {}
  DataAsset* FindAsset(std::string_view) override { return nullptr; }
  Tracked* ResolveObject(std::string_view, std::string_view, std::string&) override { return nullptr; }
};

// Data names the shapes and the device's shaders number them, so each name
// must land on the shape of that name, whatever order the list is in.
TEST_F(UiDrawing, EachShapeNameInDataDrawsThatShape) {
  const std::pair<const char*, SpriteShape> names[] = {
      {"RoundedRect", SpriteShape::RoundedRect},
      {"Circle", SpriteShape::Circle},
      {"Coin", SpriteShape::Coin},
      {"Play", SpriteShape::Play},
      {"Pause", SpriteShape::Pause},
      {"Star", SpriteShape::Star},
      {"Heart", SpriteShape::Heart},
      {"Lock", SpriteShape::Lock},
      {"Gear", SpriteShape::Gear},
      {"SoundOn", SpriteShape::SoundOn},
      {"SoundOff", SpriteShape::SoundOff},
      {"Blade", SpriteShape::Blade},
      {"Ring", SpriteShape::Ring},
      {"Chest", SpriteShape::Chest},
      {"Restart", SpriteShape::Restart},
      {"Gift", SpriteShape::Gift},
      {"Wheel", SpriteShape::Wheel},
      {"ShopBag", SpriteShape::ShopBag},
  };
  // One image serves all names; each read replaces the shape left by the one before.
  auto* image = Rect("Icon", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject().AddComponent<Image>();
  for (const auto& [name, shape] : names) {
    SpriteContext ctx;
    Codec<Sprite>::Read(image->sprite, Json(name), ctx);
    Draw();
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_EQ(SpriteAt(0).shape, shape) << name;
    // Writing the sprite back must give the same name, so the table is checked in both directions.
    EXPECT_EQ(ToJson(image->sprite)["shape"], name);
  }
}

TEST_F(UiDrawing, SpritesArePlacedInFramebufferPixelsAndFadeWithTheirGroups) {
  // The window is half the canvas's 1080 x 1920 units and the framebuffer twice the window, so the
  // two scales cancel out: 200 units are 100 window pixels and 200 framebuffer pixels.
  Screen::Set(540, 960);
  frame.viewportWidth = 1080;  // a framebuffer twice the window's size
  frame.viewportHeight = 1920;
  RectTransform* r = Rect("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* image = r->gameObject().AddComponent<Image>();
  image->color = {1, 0, 0, 0.5f};
  image->sprite = Sprite{SpriteShape::RoundedRect, 20};
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillAmount = 0.25f;
  r->transform().SetLocalEulerAngles({0, 0, 30});
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;

  Draw();
  ASSERT_EQ(frame.ui.size(), 1u);
  const UiSprite& s = SpriteAt(0);
  // The centre is (540, 960) in the framebuffer, so the corner lies at 540 - 100 = 440 and 960 -
  // 50 = 910. The rect is the box before turning; the 30 degrees travel separately.
  EXPECT_NEAR(s.rect.x, 440, 1e-3f);
  EXPECT_NEAR(s.rect.y, 910, 1e-3f);
  EXPECT_NEAR(s.rect.width, 200, 1e-3f);
  EXPECT_NEAR(s.cornerRadius, 20, 1e-3f);
  EXPECT_NEAR(s.rotation, 30, 1e-3f);
  EXPECT_EQ(s.fill, FillMethod::Radial);
  EXPECT_FLOAT_EQ(s.fillAmount, 0.25f);
  // The image's alpha of 0.5 times the group's 0.5 gives 0.25; red stays at full strength.
  EXPECT_EQ(s.color, (Color{1, 0, 0, 0.25f}));

  group->alpha = 0;  // nothing to see, nothing sent
  Draw();
  EXPECT_TRUE(frame.ui.empty());
}

TEST_F(UiDrawing, LabelsSendPlainTextWithTheirColourSpans) {
  RectTransform* r = Rect("Best", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
  auto* text = r->gameObject().AddComponent<Text>();
  text->text = "<color=orange>New Best</color> 250<sprite=0>";
  text->color = Color::White();
  text->fontSize = 60;
  text->alignment = TextAnchor::UpperRight;
  canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Screen::Set(540, 960);

  Draw();
  ASSERT_EQ(frame.ui.size(), 1u);
  const UiText& t = TextAt(0);
  EXPECT_EQ(frame.TextOf(t), "New Best 250" + std::string(kInlineCoin));
  // No viewport size is set here, so the size is in window pixels: 60 x 540 / 1080 = 30.
  EXPECT_FLOAT_EQ(t.pixelSize, 30);
  EXPECT_EQ(t.align, TextAlign::Right);
  EXPECT_EQ(t.verticalAlign, TextVAlign::Top);
  EXPECT_EQ(t.color, (Color{1, 1, 1, 0.5f}));
  auto spans = frame.SpansOf(t);
  ASSERT_EQ(spans.size(), 2u);
  // The group's fade has to reach the span colours as well, or tagged words would stay opaque
  // while the rest of the label fades.
  EXPECT_EQ(spans[0].color, Color::FromName("orange")->WithAlpha(0.5f));
  // "New Best" is 8 characters long, so the second span starts at the space after it and returns
  // to the label's own colour.
  EXPECT_EQ(spans[1].begin, 8u);
  EXPECT_EQ(spans[1].color, t.color);

  // A changed label is parsed again.
  text->SetText("plain");
  Draw();
  EXPECT_EQ(frame.TextOf(TextAt(0)), "plain");
  // Text without tags sends no spans, and none may be left over from the old label.
  EXPECT_TRUE(frame.SpansOf(TextAt(0)).empty());
}

}  // namespace tt::testing
