/*
 * Throws a burst of paper pieces and simulates them by hand, with no physics engine. Awake builds
 * the pieces as hidden child objects, Burst gives each one a random start state and shows it, and
 * Update moves, turns and fades them until the time limit, when Hide puts them away for the next
 * burst. The sign of elapsed_ is the shared state: below zero Update does nothing.
 */
#include "game/ui/ui_confetti_animation.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/player_settings.h"

namespace tt {

void UIConfettiAnimation::Awake() {
  pieces_.clear();
  // A negative count cast to size_t would ask for a huge reservation; it is taken as 0, and the
  // loop below then makes no pieces.
  pieces_.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    GameObject* o = gameObject().scene().CreateObject("Piece" + std::to_string(i), &gameObject());
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = pieceSize;
    auto* image = o->AddComponent<Image>();
    image->sprite.cornerRadius = 3.0f;
    image->raycastTarget = false;
    // The index wraps round the palette: with three colours, piece 4 gets colour 1. An empty
    // palette would make the modulo divide by zero, hence the test.
    if (!colors.empty()) image->color = colors[static_cast<size_t>(i) % colors.size()];
    o->SetActive(false);
    pieces_.push_back(Piece{Handle<RectTransform>(rect), Handle<Image>(image), {}, {}});
  }
}

void UIConfettiAnimation::Burst() {
  if (PlayerSettings::ReducedMotion()) return;
  gameObject().SetActive(true);
  elapsed_ = 0.0f;
  // The game's generator stays out of it: see the header.
  std::swap(Random::Generator(), random_);
  for (Piece& p : pieces_) {
    const float a = Random::Range(-spread, spread) * Mathf::Deg2Rad;
    const float v = Random::Range(speed.x, speed.y);
    p.position = Vec2{Random::Range(-20.0f, 20.0f), Random::Range(-10.0f, 10.0f)};
    // The angle is measured from straight up, so sine gives x and cosine gives y: 30 degrees at
    // speed 1000 is about (500, 866).
    p.velocity = Vec2{std::sin(a) * v, std::cos(a) * v};
    p.angle = Random::Range(0.0f, 360.0f);
    p.spin = Random::Range(-540.0f, 540.0f);
    p.flip = Random::Range(0.0f, 2.0f * Mathf::PI);
    p.flipSpeed = Random::Range(6.0f, 14.0f);
    if (RectTransform* r = p.rect.get()) r->gameObject().SetActive(true);
  }
  // The second swap must be reached on every path after the first, or the game would go on drawing
  // from the confetti's generator.
  std::swap(Random::Generator(), random_);
}

void UIConfettiAnimation::Update() {
  if (elapsed_ < 0.0f) return;
  const float dt = Time::UnscaledDeltaTime();
  elapsed_ += dt;
  if (elapsed_ >= timeLimit) {
    Hide();
    return;
  }
  // With a limit of 2.4 the fade starts at 1.6, and at 2.0 alpha is 0.5.
  const float fadeFrom = timeLimit * (2.0f / 3.0f);
  const float alpha = elapsed_ <= fadeFrom ? 1.0f : 1.0f - (elapsed_ - fadeFrom) / (timeLimit - fadeFrom);
  // At drag 1.2 a step of 0.02 s keeps 0.976 of the velocity. The floor at 0 matters on a very
  // long frame, where a negative factor would throw the pieces backwards.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Piece& p : pieces_) {
    RectTransform* r = p.rect.get();
    if (r == nullptr) continue;
    p.velocity = p.velocity * keep;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
    p.flip += p.flipSpeed * dt;
    r->anchoredPosition = p.position;
    Transform& t = r->transform();
    t.localRotation = Quat::Euler(0, 0, p.angle);
    // A paper turning over: its width swings through nothing and back.
    t.localScale = Vec3{std::cos(p.flip), 1.0f, 1.0f};
    if (Image* image = p.image.get()) image->color.a = alpha;
  }
}

void UIConfettiAnimation::Hide() {
  elapsed_ = -1.0f;
  for (Piece& p : pieces_)
    if (RectTransform* r = p.rect.get()) r->gameObject().SetActive(false);
}

void UIConfettiAnimation::Reflect(TypeBuilder<UIConfettiAnimation>& b) {
  b.Name("UIConfettiAnimation");
  b.Field("count", &UIConfettiAnimation::count)
      .Field("colors", &UIConfettiAnimation::colors)
      .Field("pieceSize", &UIConfettiAnimation::pieceSize)
      .Field("timeLimit", &UIConfettiAnimation::timeLimit)
      .Field("speed", &UIConfettiAnimation::speed)
      .Field("spread", &UIConfettiAnimation::spread)
      .Field("gravity", &UIConfettiAnimation::gravity)
      .Field("drag", &UIConfettiAnimation::drag)
      .Method("Burst", &UIConfettiAnimation::Burst);
}

}  // namespace tt
