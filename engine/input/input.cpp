/*
 * Turns fed events into state that can be polled at any point in a frame. The Feed methods keep a
 * held flag and set a down or up edge when it changes, the getters only read, and EndFrame clears
 * the edges while held flags last. The primary pointer and the touch list are separate: feeding
 * one does not alter the other.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace tt {

bool Input::GetMouseButtonDown(int button) { return button == 0 && down_; }
bool Input::GetMouseButton(int button) { return button == 0 && held_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && up_; }
Vec2 Input::MousePosition() { return pointer_; }

int Input::TouchCount() { return static_cast<int>(touches_.size()); }
// An index out of range gives a default Touch, whose phase is Began, so check TouchCount first.
Touch Input::GetTouch(int index) { return index >= 0 && index < TouchCount() ? touches_[index] : Touch{}; }

// Names match exactly, case included. The pointer is good only until another key is added, since
// the vector may move its elements. Getters pass create as false, so asking about a key never fed
// adds no entry.
Input::KeyState* Input::Key(std::string_view name, bool create) {
  for (KeyState& k : keys_)
    if (k.name == name) return &k;
  if (!create) return nullptr;
  keys_.push_back(KeyState{std::string(name)});
  return &keys_.back();
}

bool Input::GetKeyDown(std::string_view key) {
  KeyState* k = Key(key, false);
  return k && k->down;
}
bool Input::GetKey(std::string_view key) {
  KeyState* k = Key(key, false);
  return k && k->held;
}
bool Input::GetKeyUp(std::string_view key) {
  KeyState* k = Key(key, false);
  return k && k->up;
}

void Input::FeedPointer(Vec2 pixels, bool down) {
  pointer_ = pixels;
  // Only a change makes an edge, so repeated down events count as one press. A press and release
  // within one frame leave both edges set and held_ false, so a short tap is still seen.
  if (down && !held_) {
    held_ = true;
    down_ = true;
  } else if (!down && held_) {
    held_ = false;
    up_ = true;
  }
}

void Input::FeedPointerMove(Vec2 pixels) { pointer_ = pixels; }

// There is one entry per finger, so the last phase fed in a frame is the one read. An unknown
// finger is added whatever its phase.
void Input::FeedTouch(int fingerId, Vec2 pixels, TouchPhase phase) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) {
      t.position = pixels;
      t.phase = phase;
      return;
    }
  touches_.push_back(Touch{fingerId, pixels, phase});
}

void Input::FeedKey(std::string_view key, bool down) {
  KeyState* k = Key(key, true);
  if (down && !k->held) {
    k->held = true;
    k->down = true;
  } else if (!down && k->held) {
    k->held = false;
    k->up = true;
  }
}

void Input::EndFrame() {
  down_ = up_ = false;
  // Entries stay in the list with their held flag, so a key kept down across frames gives no
  // second down edge.
  for (KeyState& k : keys_) k.down = k.up = false;
  // Touches that ended last frame go; the rest are stationary until moved.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

void Input::Reset() {
  pointer_ = {};
  held_ = down_ = up_ = false;
  touches_.clear();
  keys_.clear();
}

}  // namespace tt
