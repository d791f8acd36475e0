#pragma once
// One pass over the live UI: every enabled graphic under an active root
// canvas, laid out, in drawing order (back to front), with what the canvas
// groups above it allow. Its buffers keep their capacity.
//
// The frame's tree (Frame()) is built once a frame, by the draw: pointer
// input at the start of the next frame reads that same tree (the player taps
// what the frame showed) unless something in or around a canvas's subtree
// changed since (Scene::WatchedVersion), which also keeps it from holding a
// pointer to anything destroyed. A trunk or a blade shown or hidden is no
// such change.
//
// Most of a screen stands still from one frame to the next, so the walk is
// kept between collections: which objects are visible, with their rect,
// group and graphics, is found again only when the UI's hierarchy changed, and an
// object is laid out again only when what its layout is worked out from
// changed (its rect fields, its Transform's rotation and scale, or its
// parent's layout). Rect fields are plain fields written by many callers, so
// they are compared rather than flagged.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_space.h"

namespace tt {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Mask;
class RectTransform;

struct UiNode {
  Graphic* graphic = nullptr;
  UiLayout layout;
  float alpha = 1.0f;  // product of the canvas groups above
  bool blocksRaycasts = true;
  // Screen pixels the masks above it leave visible, when any.
  bool clipped = false;
  Rect clip;
};

class UiTree {
 public:
  void Collect();
  // Collects for a question between frames (a hit test for `press`) without
  // standing in for the draw's collection: what changes before the next
  // frame is still seen by its input.
  void CollectForQuery();
  // Collects unless this tree was collected since the last Refresh and the
  // UI's hierarchy did not change since.
  void Refresh();
  static UiTree& Frame();
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The topmost graphic at a screen point that takes pointer hits, or null.
  Graphic* Raycast(Vec2 screenPoint) const;

 private:
  // Everything a RectTransform's layout is worked out from besides its
  // parent's layout; compared bit for bit, so equal inputs give the same
  // layout.
  struct RectInputs {
    float fields[17];
  };

  // A visible object of the walk, in walk order (parents first).
  struct Entry {
    int parent = -1;                      // entry index; -1 for a root canvas
    const Canvas* canvas = nullptr;       // root canvases only
    const RectTransform* rect = nullptr;  // null: laid out as its parent
    const CanvasGroup* group = nullptr;   // an enabled group on it, or null
    const Mask* mask = nullptr;           // a mask on it, or null
    uint32_t firstNode = 0;               // its graphics in nodes_
    uint32_t nodeCount = 0;
    RectInputs inputs{};
    UiLayout layout;
    float alpha = 1.0f;
    bool blocks = true;
    bool moved = true;  // laid out anew in this collection
    bool fresh = true;  // found by this collection's walk: nothing laid out yet
    // The clip of the masks above and on it, handed to its children.
    bool clipsChildren = false;
    Rect childClip;
  };

  // One root canvas's run of entries and nodes, and the changes below it
  // they were found at.
  struct Segment {
    const Canvas* canvas = nullptr;
    uint64_t changes = 0;
    uint32_t firstEntry = 0, entryCount = 0, firstNode = 0, nodeCount = 0;
  };

  bool SegmentChanged(size_t i) const;
  void Rebuild(bool all);
  void Visit(const GameObject& object, int parent, const Canvas* root);
  void Update(bool all);
  static RectInputs InputsOf(const RectTransform& rect);

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> seenCanvases_;  // the roots the walk was found for
  std::vector<Entry> entries_;
  std::vector<UiNode> nodes_;
  std::vector<Segment> segments_;
  // The previous collection's, while the next one copies what still holds.
  std::vector<Entry> oldEntries_;
  std::vector<UiNode> oldNodes_;
  std::vector<Segment> oldSegments_;
  uint64_t version_ = 0;
  bool built_ = false;
  bool fresh_ = false;
};

}  // namespace tt
