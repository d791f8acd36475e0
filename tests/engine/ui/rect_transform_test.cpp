/*
 * Places rectangles by anchor, pivot, offset and size and compares their pixel rectangles with
 * hand-worked ones. Canvas units become pixels through the canvas scale, which depends on the
 * screen size. Layout, parent transforms and that scale all meet in ScreenRect, so most
 * expectations go through it. The origin is at the bottom left with y up.
 */
#include "engine/ui/rect_transform.h"

#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {

namespace {

struct Screenful {
  int w, h;
};

// Allows a thousandth of a pixel for float rounding. The label tells which rect and screen failed.
void ExpectRect(const tt::Rect& got, const tt::Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsAndPivotsPlaceRectsOnTwoScreenSizes) {
  RectTransform* centred = Rect("Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  // With stretched anchors the size is added to the parent's: 1080 - 40 = 1040 wide, centred,
  // which leaves 20 on each side.
  RectTransform* margins = Rect("Margins", {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  // The pivot is the rect's own top right corner, at (1060, 1900). Taking off 100 x 50 gives (960,
  // 1850).
  RectTransform* corner = Rect("Corner", {1, 1}, {1, 1}, {-20, -20}, {100, 50}, nullptr, {1, 1});
  RectTransform* panel = Rect("Panel", {0, 0}, {0, 0}, {100, 200}, {400, 300}, nullptr, {0, 0});
  // The panel's top centre is (300, 500). Ten down puts this rect's top at 490, so it starts at
  // (250, 440).
  RectTransform* inner = Rect("Inner", {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 50}, &panel->gameObject(), {0.5f, 1});

  struct Case {
    RectTransform* rect;
    tt::Rect reference;  // pixels on the 1080 x 1920 reference screen
  };
  const Case cases[] = {
      {centred, {440, 910, 200, 100}},
      {margins, {20, 20, 1040, 1880}},
      {corner, {960, 1850, 100, 50}},
      {inner, {250, 440, 100, 50}},
  };
  for (const Screenful s : {Screenful{1080, 1920}, Screenful{540, 960}}) {
    Screen::Set(s.w, s.h);
    // Both screens are 9:16, so one factor serves both axes: 1 and then 0.5.
    const float k = s.w / 1080.0f;
    for (const Case& c : cases) {
      const tt::Rect& r = c.reference;
      ExpectRect(c.rect->ScreenRect(), {r.x * k, r.y * k, r.width * k, r.height * k},
                 c.rect->gameObject().name + " at " + std::to_string(s.w));
    }
  }
  // Local rects hang off the pivot in canvas units, whatever the screen.
  ExpectRect(centred->rect(), {-100, -50, 200, 100}, "centred local");
  // The screen is still 540 x 960 here, yet the size stays 100 x 50 rather than halving.
  ExpectRect(corner->rect(), {-100, -50, 100, 50}, "corner local");
}

TEST_F(RectLayout, ATallerScreenGivesStretchedAndEdgeAnchoredRectsTheExtraRoom) {
  // Width limits the scale to 1, so the 420 extra pixels become canvas height: 2340 - 40 = 2300,
  // and the corner's y is 2340 - 20 - 50 = 2270.
  Screen::Set(1080, 2340);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  ExpectRect(Rect("Margins", {0, 0}, {1, 1}, {0, 0}, {-40, -40})->ScreenRect(), {20, 20, 1040, 2300}, "margins");
  ExpectRect(Rect("Corner", {1, 1}, {1, 1}, {-20, -20}, {100, 50}, nullptr, {1, 1})->ScreenRect(), {960, 2270, 100, 50},
             "corner");
}

TEST_F(RectLayout, TransformScaleAndRotationActAboutThePivot) {
  RectTransform* r = Rect("Spun", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  r->transform().localScale = {2, 2, 1};
  ExpectRect(r->ScreenRect(), {340, 860, 400, 200}, "scaled");
  // It sits 100 right of the parent's pivot. Doubled, that puts its centre at (740, 960) with size
  // 20.
  RectTransform* child = Rect("Child", {1, 0.5f}, {1, 0.5f}, {0, 0}, {10, 10}, &r->gameObject());
  // The child's offset from the pivot doubles with its parent.
  ExpectRect(child->ScreenRect(), {730, 950, 20, 20}, "child of scaled");

  r->transform().localScale = {1, 1, 1};
  r->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(r->ScreenRect(), {490, 860, 100, 200}, "rotated");
  // The quarter turn swings the offset from 100 right to 100 up, so the centre is (540, 1060).
  ExpectRect(child->ScreenRect(), {535, 1055, 10, 10}, "child of rotated");
}

TEST(CanvasScale, FitsTheReferenceFrameInsideTheScreen) {
  struct Case {
    float w, h, scale;
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 these are 1.78 and
  // 0.5625, so height decides.
  for (const Case c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{1080, 2340, 1}, Case{1440, 1920, 1},
                       Case{720, 1920, 2.0f / 3.0f}, Case{1920, 1080, 0.5625f}})
    EXPECT_NEAR(Canvas::ScaleFor(Canvas::kReferenceResolution, {c.w, c.h}), c.scale, 1e-5f) << c.w << "x" << c.h;
}

}  // namespace tt::testing
