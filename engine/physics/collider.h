#pragma once
// Trigger colliders on scene objects. A collider joins the physics world's
// list while it is active and enabled; the world never searches the scene.
// A collider on an object that has a Rigidbody (on it or an ancestor)
// moves with that body and is tested along the whole segment it moved since
// the last step; the others are what it can touch.
//   {"type": "SphereCollider", "radius": 0.3, "center": [0, 0.5, 0]}
//   {"type": "BoxCollider", "size": [1.4, 1, 1], "center": [0, 0.5, 0]}
//   {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "direction": 1}
//   {"type": "MeshCollider", "sharedMesh": "chestBase"}
// A mesh collider answers rays only (with the triangle hit); it takes no
// part in trigger contacts.
#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/physics/shape.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Collider;
class Mesh;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0.0f;
  int triangleIndex = -1;  // on a mesh collider; -1 on the others
};

class Collider : public Component {
 public:
  bool isTrigger = true;
  Vec3 center{};  // in the object's own space

  Rigidbody* attachedRigidbody() const;
  // Where the shape is now, in world space.
  virtual WorldShape Shape() const = 0;
  virtual bool TakesContacts() const { return true; }
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

  // After a jump (a pooled object put somewhere new): this step's sweep
  // starts where the collider is now instead of where it was.
  void ResetSweep();

  static void Reflect(TypeBuilder<Collider>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  Handle<Rigidbody> body_;
  int index_ = -1;    // in the world's list; -1 while out of it
  Vec3 sweepFrom_{};  // the shape's bound centre at the last step
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape Shape() const override;
  static void Reflect(TypeBuilder<SphereCollider>& b);
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  WorldShape Shape() const override;
  static void Reflect(TypeBuilder<BoxCollider>& b);
};

// Round ends; `height` is end to end, along the object's x (0), y (1) or z
// (2) axis. A height of at most twice the radius is a sphere.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  WorldShape Shape() const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& b);
};

class MeshCollider : public Collider {
 public:
  Mesh* sharedMesh = nullptr;
  // Its mesh's bounds, for anyone who asks for a shape.
  WorldShape Shape() const override;
  bool TakesContacts() const override { return false; }
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  static void Reflect(TypeBuilder<MeshCollider>& b);
};

// Where a touch happened: `point` in world space, and how far the
// receiver's own object has moved since (subtract it to be back there).
struct TriggerContact {
  Vec3 point{};
  Vec3 rewind{};
};

// Components that hear the contacts of the colliders on their object (and
// of the colliders a Rigidbody on their object carries) implement this.
class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  // Once when the touch begins; not again while the two keep touching.
  virtual void OnTriggerEnter(Collider& other, const TriggerContact& contact) = 0;
};

}  // namespace tt
