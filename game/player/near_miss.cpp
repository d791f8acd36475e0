#include "game/player/near_miss.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/audio/sound_manager.h"
#include "game/player/projectile_pool.h"

namespace tt {

namespace {
// The distance must grow again by this much before the pass counts as over:
// the blade is on its way out, not still closing in.
constexpr float kLeaving = 0.05f;
}  // namespace

void NearMiss::Awake() { passes_.reserve(32); }

void NearMiss::Update() {
  ProjectilePool* blades = pool.get();
  AnimalController* herd = animals.get();
  if (blades == nullptr || herd == nullptr) return;
  const auto& list = blades->GetList();
  if (passes_.size() < list.size()) passes_.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    Pass& pass = passes_[i];
    const Projectile* blade = list[i].get();
    if (blade == nullptr || !blade->Flying() || !blade->gameObject().activeSelf()) {
      pass = Pass{};  // back in the pool: the next flight starts afresh
      continue;
    }
    if (pass.done) continue;
    const Vec3 at = blade->transform().position();
    float nearest = 1e9f;
    bool frozen = false;
    for (const Handle<Animal>& h : herd->animalsUsed) {
      const Animal* animal = h.get();
      if (animal == nullptr || !animal->gameObject().activeInHierarchy()) continue;
      frozen = frozen || animal->freeze;
      nearest = std::min(nearest, (animal->transform().position() - at).Magnitude());
    }
    // A hit has frozen the animals: that was no miss.
    if (frozen) {
      pass.done = true;
      continue;
    }
    pass.near = pass.near || nearest < closeDistance;
    if (pass.near && nearest > pass.closest + kLeaving) {
      pass.done = true;
      ++answered;
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(SFX::NearMiss);
      Haptics::Peek();
    }
    pass.closest = std::min(pass.closest, nearest);
  }
}

void NearMiss::Reflect(TypeBuilder<NearMiss>& b) {
  b.Name("NearMiss");
  b.Field("pool", &NearMiss::pool)
      .Field("animals", &NearMiss::animals)
      .Field("closeDistance", &NearMiss::closeDistance)
      .Field("answered", &NearMiss::answered);
}

}  // namespace tt
