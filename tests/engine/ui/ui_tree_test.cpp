// The frame's UI tree keeps its walk and its layouts between frames; what it
// holds after any change must be what a walk from scratch finds.
#include "engine/ui/ui_tree.h"

#include <cstring>
#include <functional>

#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {

// Compares a tree that lives across frames with one built from nothing. Any difference means that
// something kept from an earlier collection was out of date.
class UiTreeReuse : public UiTest {
 protected:
  // A new tree has no earlier walk to reuse, which makes it the reference. The nodes are returned
  // as a copy because the tree ends with this call.
  static std::vector<UiNode> Fresh() {
    UiTree tree;
    tree.Collect();
    return tree.nodes();
  }
  static bool Same(const std::vector<UiNode>& a, const std::vector<UiNode>& b) {
    // Sizes come first, since the loop indexes both lists by the length of a. Layouts are then
    // compared bit for bit, with no tolerance: a kept layout must equal a recomputed one exactly.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].graphic != b[i].graphic || std::memcmp(&a[i].layout, &b[i].layout, sizeof(UiLayout)) != 0 ||
          a[i].alpha != b[i].alpha || a[i].blocksRaycasts != b[i].blocksRaycasts)
        return false;
    return true;
  }
};

TEST_F(UiTreeReuse, EveryChangeBetweenFramesIsSeenByTheNextCollection) {
  RectTransform* panel = Rect("Panel", {0, 0}, {1, 1}, {0, 0}, {-100, -100});
  panel->gameObject().AddComponent<Image>();
  // Has no graphic at first, yet Icon's layout depends on it, so a change here must still reach
  // Icon and Plain below.
  RectTransform* bare = Rect("Bare", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &panel->gameObject());
  RectTransform* icon = Rect("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 50}, &bare->gameObject());
  icon->gameObject().AddComponent<Image>();
  // A plain object (no rect) takes its parent's layout.
  GameObject* plain = Active().CreateObject("Plain", &icon->gameObject());
  plain->AddComponent<Image>();
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  GameObject* other = Active().CreateObject("Other");
  Canvas* second = other->AddComponent<Canvas>();
  RectTransform* cover = Rect("Cover", {0, 0}, {1, 1}, {0, 0}, {0, 0}, other);
  cover->gameObject().AddComponent<Image>();

  // The changes pile up: each is applied on top of those before it and none is undone, so moving
  // or inserting an entry alters what the later ones start from.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"a parent's position",
       [&] {
         panel->anchoredPosition = {30, -40};
       }},
      {"a parent's size",
       [&] {
         panel->sizeDelta = {-300, -10};
       }},
      {"an anchor",
       [&] {
         // This pulls the anchors apart, so Icon now stretches with its parent. Bare is 780 x 1910
         // by now, which makes Icon 0.3 x 780 + 50 = 284 wide.
         icon->anchorMin = {0.2f, 0.1f};
       }},
      {"a pivot",
       [&] {
         icon->pivot = {0, 1};
       }},
      {"a bare rect between",
       [&] {
         // Shrinks Bare to the lower left quarter of Panel.
         bare->anchorMax = {0.5f, 0.5f};
       }},
      {"a Transform's scale",
       [&] {
         icon->transform().localScale = {2, 1, 1};
       }},
      {"a Transform's rotation",
       [&] {
         bare->transform().SetLocalEulerAngles({0, 0, 45});
       }},
      {"a press", [&] { icon->pressScale = 0.9f; }},
      {"a group's alpha", [&] { group->alpha = 0.25f; }},
      {"a group's raycast block", [&] { group->blocksRaycasts = false; }},
      {"the screen", [&] { Screen::Set(768, 1024); }},
      {"a canvas's sorting order", [&] { second->sortingOrder = -1; }},
      {"a hidden object", [&] { plain->SetActive(false); }},
      // A change inside one canvas walks that canvas again and keeps the
      // other's run as it was.
      {"a graphic added", [&] { bare->gameObject().AddComponent<Image>(); }},
      {"an object hidden in the other canvas", [&] { cover->gameObject().SetActive(false); }},
      {"an object moved to the other canvas", [&] { icon->gameObject().SetParent(other, false); }},
  };
  // The long-lived tree is taken by reference, so every collection below starts from what the last
  // one left.
  UiTree& tree = UiTree::Frame();
  tree.Collect();
  ASSERT_TRUE(Same(tree.nodes(), Fresh()));
  for (const auto& c : changes) {
    // A copy, because the next Collect rewrites the tree's own list.
    const std::vector<UiNode> before = tree.nodes();
    c.apply();
    tree.Collect();
    // Guards the check after it: if a change had no effect, a tree that never updated would pass
    // too.
    EXPECT_FALSE(Same(tree.nodes(), before)) << c.change << " changed nothing";
    EXPECT_TRUE(Same(tree.nodes(), Fresh())) << "after " << c.change;
  }
}

}  // namespace tt::testing
