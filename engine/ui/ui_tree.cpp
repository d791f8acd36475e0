/*
 * Flattens the active canvases into two lists, one entry per object and one node per graphic, with
 * parents before children. Rebuild walks the hierarchy only where it changed; Update then passes
 * over the entries in order to bring layout, alpha and clipping up to date. Collect does both, and
 * Refresh calls it unless the last collection still serves. Raycast reads the nodes as last
 * collected, so one of these must run first.
 */
#include "engine/ui/ui_tree.h"

#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace tt {

namespace {

// Layouts are compared as bytes; they must be floats only.
static_assert(sizeof(UiLayout) == 9 * sizeof(float));

// Compares bits, so 0 and -0 count as different, which costs one needless layout, while an
// unchanged NaN counts as the same.
bool Same(const UiLayout& a, const UiLayout& b) { return std::memcmp(&a, &b, sizeof(UiLayout)) == 0; }

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = Mathf::Max(a.x, b.x), y0 = Mathf::Max(a.y, b.y);
  const float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
  return Rect{x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0)};
}

}  // namespace

UiTree& UiTree::Frame() {
  static UiTree tree;
  return tree;
}

void UiTree::Refresh() {
  bool stale = !fresh_ || version_ != Scene::WatchedVersion();
  // Skipped when the version has moved on, so the canvas pointers kept in the segments are not
  // followed then.
  for (size_t i = 0; i < segments_.size() && !stale; ++i) stale = SegmentChanged(i);
  if (stale) Collect();
  // A collection is accepted by one Refresh only; the next one collects again unless Collect has
  // run in between.
  fresh_ = false;
}

void UiTree::Collect() {
  fresh_ = true;
  Canvas::ActiveRoots(canvases_);
  // A sorting order can change without a hierarchy change.
  const bool all = !built_ || version_ != Scene::WatchedVersion() || canvases_ != seenCanvases_;
  bool some = all;
  for (size_t i = 0; i < segments_.size() && !some; ++i) some = SegmentChanged(i);
  if (some) Rebuild(all);
  // Runs even when nothing was rebuilt, since positions, alpha and masks can change without the
  // hierarchy changing.
  Update(all);
}

bool UiTree::SegmentChanged(size_t i) const {
  return segments_[i].changes != segments_[i].canvas->gameObject().WatchedChanges();
}

void UiTree::CollectForQuery() {
  // A query must not pass for the frame's own collection, or the next Refresh could skip its work
  // and miss later moves.
  const bool fresh = fresh_;
  Collect();
  fresh_ = fresh;
}

// A popup shown inside one canvas walks that canvas again, not the whole UI:
// the other canvases' runs are copied with their layouts, which still hold.
void UiTree::Rebuild(bool all) {
  built_ = true;
  version_ = Scene::WatchedVersion();
  seenCanvases_ = canvases_;
  // The last lists become the source to copy from, and the older buffers are cleared and filled
  // again, keeping their capacity.
  std::swap(entries_, oldEntries_);
  std::swap(nodes_, oldNodes_);
  std::swap(segments_, oldSegments_);
  entries_.clear();
  nodes_.clear();
  segments_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    const Canvas* c = canvases_[i];
    Segment s{c, c->gameObject().WatchedChanges(),     static_cast<uint32_t>(entries_.size()),
              0, static_cast<uint32_t>(nodes_.size()), 0};
    // Matching by index works because without `all` the canvases are the same ones in the same
    // order.
    const Segment* old = !all && i < oldSegments_.size() ? &oldSegments_[i] : nullptr;
    if (old != nullptr && old->canvas == c && old->changes == s.changes) {
      const int entryShift = static_cast<int>(s.firstEntry) - static_cast<int>(old->firstEntry);
      const int nodeShift = static_cast<int>(s.firstNode) - static_cast<int>(old->firstNode);
      for (uint32_t k = old->firstEntry; k < old->firstEntry + old->entryCount; ++k) {
        Entry e = oldEntries_[k];
        // Parents are indices into the whole list, so they shift with the run. If the canvas
        // before grows from 5 entries to 7, a parent of 5 becomes 7; the root's -1 stays.
        if (e.parent >= 0) e.parent += entryShift;
        e.firstNode = static_cast<uint32_t>(static_cast<int>(e.firstNode) + nodeShift);
        entries_.push_back(e);
      }
      nodes_.insert(nodes_.end(), oldNodes_.begin() + old->firstNode,
                    oldNodes_.begin() + old->firstNode + old->nodeCount);
    } else {
      Visit(c->gameObject(), -1, c);
    }
    s.entryCount = static_cast<uint32_t>(entries_.size()) - s.firstEntry;
    s.nodeCount = static_cast<uint32_t>(nodes_.size()) - s.firstNode;
    segments_.push_back(s);
  }
}

// Adds an object's own graphics before its children's, which makes the node order back to front.
// An inactive object leaves out its whole subtree.
void UiTree::Visit(const GameObject& o, int parent, const Canvas* root) {
  if (o.IsDestroyed() || !o.activeInHierarchy()) return;
  Entry e;
  e.parent = parent;
  e.canvas = root;
  // A root canvas is the screen whether or not it carries a RectTransform.
  if (root == nullptr) e.rect = o.GetComponent<RectTransform>();
  if (const auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) e.group = g;
  // Kept even while disabled, because Update checks the mask's enabled flag on each pass.
  e.mask = o.GetComponent<Mask>();
  e.firstNode = static_cast<uint32_t>(nodes_.size());
  for (const auto& c : o.components())
    if (auto* graphic = ComponentCast<Graphic>(c.get());
        graphic != nullptr && !graphic->IsDestroyed() && graphic->isActiveAndEnabled())
      nodes_.push_back(UiNode{graphic, {}, 1.0f, true, false, {}});
  e.nodeCount = static_cast<uint32_t>(nodes_.size()) - e.firstNode;
  entries_.push_back(e);
  // An index, not a pointer: the visits below grow the list and may move it.
  const int self = static_cast<int>(entries_.size()) - 1;
  for (const GameObject* child : o.children()) Visit(*child, self, nullptr);
}

// The values whose change makes Update lay a rect out again, packed for one memcmp. A layout field
// missing here could change without the rect following.
UiTree::RectInputs UiTree::InputsOf(const RectTransform& r) {
  const Transform& t = r.transform();
  return RectInputs{{r.anchorMin.x, r.anchorMin.y, r.anchorMax.x, r.anchorMax.y, r.pivot.x, r.pivot.y,
                     r.anchoredPosition.x, r.anchoredPosition.y, r.sizeDelta.x, r.sizeDelta.y, r.pressScale,
                     t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w, t.localScale.x,
                     t.localScale.y}};
}

// Parents come before their children, so one pass in order sees each
// parent's layout, alpha and "moved" of this collection.
void UiTree::Update(bool all) {
  const Vec2 screen{float(Screen::width()), float(Screen::height())};
  for (Entry& e : entries_) {
    const Entry* p = e.parent >= 0 ? &entries_[e.parent] : nullptr;
    float alpha = p != nullptr ? p->alpha : 1.0f;
    bool blocks = p == nullptr || p->blocks;
    if (const CanvasGroup* g = e.group) {
      // Under a parent alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its
      // parents.
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    e.alpha = alpha;
    e.blocks = blocks;

    bool moved = all || e.fresh;
    // Forces a layout once; from then on only real changes do.
    e.fresh = false;
    if (e.canvas != nullptr) {
      const UiLayout root = RectTransform::CanvasRoot(e.canvas->scaleFactor(), screen);
      moved = moved || !Same(root, e.layout);
      e.layout = root;
    } else if (e.rect != nullptr) {
      const RectInputs inputs = InputsOf(*e.rect);
      // Only a root canvas has no parent, so `p` is set here. A moved parent moves the child even
      // if its own inputs are unchanged.
      moved = moved || p->moved || std::memcmp(&inputs, &e.inputs, sizeof(RectInputs)) != 0;
      if (moved) {
        e.inputs = inputs;
        e.layout = RectTransform::LayoutIn(p->layout, *e.rect);
      }
    } else {
      moved = moved || p->moved;
      // An object without a rect passes its parent's frame on to its children.
      if (moved) e.layout = p->layout;
    }
    e.moved = moved;

    // Its own graphics take the clip from above; a mask on it narrows the
    // clip only for its children.
    const bool clipped = p != nullptr && p->clipsChildren;
    const Rect clip = clipped ? p->childClip : Rect{};
    e.clipsChildren = clipped;
    e.childClip = clip;
    if (e.mask != nullptr && e.mask->enabled()) {
      // Clips are upright rects, so a rotated mask clips to its bounds, corners included.
      const Rect own = e.layout.ScreenBounds();
      e.childClip = clipped ? Intersect(clip, own) : own;
      e.clipsChildren = true;
    }

    for (uint32_t i = e.firstNode; i < e.firstNode + e.nodeCount; ++i) {
      UiNode& n = nodes_[i];
      if (moved) n.layout = e.layout;
      n.alpha = alpha;
      n.blocksRaycasts = blocks;
      n.clipped = clipped;
      n.clip = clip;
    }
  }
}

Graphic* UiTree::Raycast(Vec2 p) const {
  // Backwards, so the graphic drawn last, on top, is hit first. Alpha is not looked at: a fully
  // transparent graphic still takes the hit if it is a raycast target.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->blocksRaycasts && it->graphic->raycastTarget && it->layout.Contains(p) &&
        (!it->clipped || it->clip.Contains(p)))
      return it->graphic;
  return nullptr;
}

}  // namespace tt
