#include "app/auto_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/level/level.h"
#include "game/level/level_manager.h"
#include "game/level/stats.h"
#include "game/player/input_controller.h"
#include "game/player/player_controller.h"
#include "game/player/projectile_controller.h"
#include "game/player/projectile_pool.h"
#include "game/powerups/fever_controller.h"
#include "game/tree/tree_controller.h"
#include "game/tree/trunk.h"

namespace tt {

namespace {

// The screens' buttons a player presses, most urgent first: carry on after
// a pause, then whatever ends a screen and leads back into play. The rest
// of a screen (shop, skins, sound) a player can leave alone.
constexpr const char* kButtonsToPress[] = {"ResumeButton",   "PlayNextButton",     "RestartButton",
                                           "PlayButton",     "WheelSpinButton",    "PrizeCollectButton",
                                           "FreeSpinButton", "WheelContinueButton"};
// The play HUD's power-ups: slower animals first, it is the one that saves
// a run; double damage only shortens a tree.
constexpr const char* kPowerButtons[] = {"SlowAnimalsButton", "DoubleDamageButton"};
// Seconds of play without a trunk or chest hit, or a tree down, that count
// as a stalled run.
constexpr float kStall = 60.0f;
constexpr float kReadScreen = 0.6f;  // seconds to take in a new screen
constexpr float kPeakFades = 0.2f;   // radians a second, per second
constexpr float kPassing = 0.05f;    // seconds a blade takes to pass an animal
constexpr float kDeviation = Projectile::kDeviation;
// Real seconds a blade may still be on its way, and the animals coming back
// down, when fever ends.
constexpr float kFeverEnding = 0.6f;
// Radians in one frame that no running animal covers: a jump, not a run.
constexpr float kLeap = 1.0f;
// World units the animals' centre may shift in a frame (a hit's shake) and
// still be the same tree in the same place.
constexpr float kTreeMoved = 0.25f;
// Half the width of a trunk as the eye sees it from the thrower.
constexpr float kStackHalfWidth = 0.85f;

// Where the viewport point (0..1 from the bottom left) is in pixels.
Vec2 Pixels(float x, float y) { return Vec2{x * float(Screen::width()), y * float(Screen::height())}; }

float WrapAngle(float a) {
  while (a > Mathf::PI) a -= 2.0f * Mathf::PI;
  while (a < -Mathf::PI) a += 2.0f * Mathf::PI;
  return a;
}

// Every button of one name: screens share names (the level-complete and the
// bonus-complete screens both have a PlayNextButton), and only one of them
// shows at a time.
void FindButtons(GameObject* o, const char* name, std::vector<Handle<Button>>& found) {
  if (o->IsDestroyed()) return;
  if (o->name == name)
    if (Button* b = o->GetComponent<Button>()) found.push_back(Handle<Button>(b));
  for (GameObject* child : o->children()) FindButtons(child, name, found);
}

}  // namespace

AutoPlayer::Skill AutoPlayer::Skill::At(float skill) {
  const float s = Mathf::Clamp01(skill), n = 1.0f - s;
  Skill k{};
  k.reaction = 0.30f * n;
  k.noise = 0.14f * n;
  k.anticipation = std::min(1.0f, 0.75f + 0.5f * s);
  k.margin = 0.05f + 0.25f * s;
  k.caution = 0.5f + 1.5f * s;
  // Wariness grows fast and then levels off: a middling player already
  // allows for an animal turning back now and then, and even a perfect one
  // does not wait for every animal that might; one that waits for all of
  // them runs out of patience first.
  k.wariness = s * (0.9f - 0.55f * s);
  // A person's patience is short whatever their skill: the skilled wait
  // for a gap a little longer, but not for ever.
  k.relaxAfter = 2.0f + 1.0f * s;
  k.giveUpAfter = 5.0f + 1.5f * s;
  k.impulse = 0.07f * n * n;
  k.sightError = 0.06f * n;
  k.paceError = 0.12f * n;
  k.cooldownFeel = 0.2f * n;
  k.powerUse = 0.25f + 0.75f * s;
  return k;
}

AutoPlayer::AutoPlayer(float skill, uint64_t seed, int untilLevel)
    : skill_(Skill::At(skill)), rng_(seed), untilLevel_(untilLevel) {
  watched_.reserve(64);
  buttons_.reserve(16);
}

bool AutoPlayer::FindScene() {
  if (level_ && player_ && input_) return true;
  Scene& scene = SceneManager::Active();
  level_ = Handle<LevelManager>(scene.FindObjectOfType<LevelManager>(true));
  GameObject* p = scene.Find("Player");
  player_ = Handle<PlayerController>(p ? p->GetComponent<PlayerController>() : nullptr);
  input_ = Handle<InputController>(p ? p->GetComponent<InputController>() : nullptr);
  launcher_ = Handle<ProjectileController>(player_ ? player_->projectileController.get() : nullptr);
  blades_ = Handle<ProjectilePool>(launcher_ ? launcher_->pool.get() : nullptr);
  GameObject* a = scene.Find("Animals");
  animals_ = Handle<AnimalController>(a ? a->GetComponent<AnimalController>() : nullptr);
  GameObject* t = scene.Find("Tree");
  tree_ = Handle<TreeController>(t ? t->GetComponent<TreeController>() : nullptr);
  buttons_.clear();
  for (const char* name : kButtonsToPress)
    for (GameObject* root : scene.roots()) FindButtons(root, name, buttons_);
  powers_.clear();
  for (const char* name : kPowerButtons)
    for (GameObject* root : scene.roots()) FindButtons(root, name, powers_);
  watched_.clear();
  waitingSince_ = -1.0;
  checkThrow_ = false;
  powerTree_ = -1;
  traceBegun_ = traceEnded_ = traceStalled_ = false;
  traceFrozen_ = true;
  traceTrees_ = traceProgress_ = -1;
  nextDecision_ = clock_;
  tapAt_ = -1.0;
  buttonSeenAt_ = -1.0;
  buttonSeen_ = -1;
  treesSeen_ = -1;
  // Every level starts with a fresh scene: the moment to see how far we got.
  if (untilLevel_ > 0 && Level::LevelNumber() > untilLevel_) done_ = true;
  return level_ && player_ && input_;
}

void AutoPlayer::BeforeFrame() {
  const float dt = Time::UnscaledDeltaTime();
  clock_ += dt;
  // A hit-stop holds the world still for a few frames, the cooldown too:
  // what was planned for the world's time moves on by the time held.
  float worldDt = Time::TimeScale() > 0.0f ? Time::DeltaTime() / Time::TimeScale() : dt;
  // The tail of a hold leaves a sliver of a frame: too short to read a
  // speed from, so it is seen with the next one.
  if (worldDt < 0.25f * dt) worldDt = 0.0f;
  if (const float held = dt - worldDt; held > 1e-6f) {
    nextDecision_ += held;
    if (tapAt_ >= 0.0) tapAt_ += held;
  }
  // A tap is one frame down, then up.
  if (pointerDown_) {
    Input::FeedPointer(pointerAt_, false);
    pointerDown_ = false;
    // A script's tap also releases a frame later and reads on from there.
    recordedUntil_ = Time::GameTime();
    return;
  }
  if (!FindScene() || done_) return;
  // A hit-stop holds the world still for a few frames: the animals' speed
  // is what they moved over the time that passed for them.
  Watch(worldDt);
  if (record_ != nullptr) NoteTreesLeft();
  if (trace_ != nullptr) Trace();

  if (PlayFrozen()) {
    tapAt_ = -1.0;
    checkThrow_ = false;
    waitingSince_ = -1.0;
    PressScreenButton();
    return;
  }
  buttonSeen_ = -1;
  if (PressScreenButton()) return;  // a pause screen over the play, say
  if (Time::TimeScale() <= 0.0f) return;
  // The frames after a hit-stop's first show the same game time; a script
  // replays a tap at the first of them, so the finger waits for the world
  // to move on and a recording replays the same.
  if (Time::DeltaTime() <= 0.0f) return;
  PlayFrame();
}

void AutoPlayer::PlayFrame() {
  if (checkThrow_) {
    checkThrow_ = false;
    // No blade left: the cooldown had not run out. The finger goes again as
    // soon as it notices, a careful player looking at the lane first.
    if (player_->timeElapsed >= cooldownBefore_ && player_->timeElapsed > 0.0f) {
      tapAt_ = clock_ + std::max(0.05f, skill_.reaction + 0.5f * std::fabs(Gauss()) * skill_.noise);
      if (skill_.anticipation >= 1.0f && !LaneClearAfter(tapAt_ - clock_)) tapAt_ = -1.0;
      return;
    }
  }
  if (tapAt_ >= 0.0) {
    if (clock_ + 1e-6 < tapAt_) return;
    tapAt_ = -1.0;
    Throw();
    return;
  }
  if (clock_ < nextDecision_) return;
  if (!TargetStanding()) return;
  if (UsePowerUp()) return;
  // In fever the animals float clear and a hit costs nothing: tap away,
  // unless the draining gauge says it ends before this blade gets there.
  const bool fever = player_->mode == PlayerMode::Fever && FeverLastsBeyond(skill_.reaction + kFeverEnding);
  if (loseFrom_ > 0 && Level::LevelNumber() >= loseFrom_) {
    // Only into an animal on the near side: the stack stops every blade
    // before the far one.
    if (fever || LaneClearAfter(skill_.reaction, 1.0f, true)) return;
  } else if (!fever) {
    // Patience: after a while of waiting it asks for less room, and in the
    // end throws whatever the lane holds; now and then it taps on impulse.
    if (waitingSince_ < 0.0) waitingSince_ = clock_;
    const float waited = float(clock_ - waitingSince_);
    const float span = std::max(0.1f, skill_.giveUpAfter - skill_.relaxAfter);
    const float room = 1.0f - Mathf::Clamp01((waited - skill_.relaxAfter) / span);
    const bool impulse = rng_.NextFloat01() < skill_.impulse * Time::UnscaledDeltaTime();
    if (waited < skill_.giveUpAfter && !impulse && !LaneClearAfter(skill_.reaction, room)) return;
  }
  waitingSince_ = -1.0;
  // Box-Muller: how far off the intended moment this tap lands.
  tapAt_ = clock_ + std::max(0.0f, skill_.reaction + skill_.noise * Gauss());
  if (tapAt_ <= clock_ + 1e-6) {
    tapAt_ = -1.0;
    Throw();
  }
}

bool AutoPlayer::Throw() {
  const float before = player_->timeElapsed;
  if (!TapAtViewport(0.5f, 0.3f) && !TapAtViewport(0.3f, 0.3f) && !TapAtViewport(0.7f, 0.3f)) return false;
  ++throws_;
  checkThrow_ = player_->mode != PlayerMode::Fever;
  cooldownBefore_ = before;
  // The next look comes when the cooldown feels over: a beginner's feel of
  // it is loose, so its next tap may come too soon and be lost.
  const float cooldown = player_->shootCoolDown / Time::TimeScale();
  const float felt = cooldown * std::max(0.5f, 1.0f + skill_.cooldownFeel * Gauss());
  nextDecision_ = clock_ + felt - skill_.reaction + 0.02;
  return true;
}

float AutoPlayer::Gauss() {
  const float u1 = std::max(rng_.NextFloat01(), 1e-6f), u2 = rng_.NextFloat01();
  return std::sqrt(-2.0f * std::log(u1)) * std::cos(2.0f * Mathf::PI * u2);
}

bool AutoPlayer::UsePowerUp() {
  if (level_->treesToDestroy <= 0 || Level::BonusLevel()) return false;
  const int tree = Level::MaxTrees() - level_->treesToDestroy;
  const bool boss = level_->treesToDestroy == 1;
  const bool impatient = waitingSince_ >= 0.0 && clock_ - waitingSince_ > skill_.relaxAfter;
  if (!boss && !impatient) return false;
  // One thought a tree: it is used now or not on this tree.
  if (powerTree_ == tree) return false;
  powerTree_ = tree;
  if (rng_.NextFloat01() >= skill_.powerUse) return false;
  for (const Handle<Button>& h : powers_) {
    Button* b = h.get();
    if (b == nullptr || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) continue;
    Vec2 centre;
    std::string covered;
    if (!FingerPoint(*b, centre, covered)) continue;
    TapAtPixels(centre, b->gameObject().name);
    ++presses_;
    return true;
  }
  return false;
}

void AutoPlayer::TraceLine(const char* what, int tree) {
  char line[128];
  if (tree > 0)
    std::snprintf(line, sizeof line, "%s %d at %.3f\n", what, tree, clock_);
  else
    std::snprintf(line, sizeof line, "%s at %.3f\n", what, clock_);
  *trace_ << line;
}

void AutoPlayer::Trace() {
  if (traceEnded_ || level_->treesToDestroy < 0) return;
  const int trees = Level::MaxTrees();
  const int current = trees - level_->treesToDestroy + 1;  // the tree in play, 1-based
  const bool frozen = PlayFrozen();
  if (!traceBegun_) {
    if (frozen) return;
    traceBegun_ = true;
    char line[128];
    const Stats* stats = Stats::Instance();
    std::snprintf(line, sizeof line, "level %d bonus %d trees %d coins %d at %.3f\n", Level::LevelNumber(),
                  Level::BonusLevel() ? 1 : 0, trees, stats ? stats->Coins() : 0, clock_);
    *trace_ << line;
    traceTrees_ = level_->treesToDestroy;
    progressAt_ = clock_;
  }
  if (traceFrozen_ && !frozen) TraceLine("ready", current);
  traceFrozen_ = frozen;
  // Progress: a tree down, a trunk gone, the chest hit.
  const TreeController* tree = tree_.get();
  const TopTrunk* chest = tree ? tree->treeTop.get() : nullptr;
  const int progress = (tree ? tree->treeSize * 1000 : 0) + (chest ? int(chest->health * 10.0f) : 0);
  if (level_->treesToDestroy < traceTrees_) {
    for (int t = trees - traceTrees_ + 1; t < current; ++t) TraceLine("down", t);
    traceTrees_ = level_->treesToDestroy;
    progressAt_ = clock_;
    if (traceTrees_ <= 0) {
      TraceLine("clear");
      traceEnded_ = true;
      return;
    }
  }
  if (progress != traceProgress_) {
    traceProgress_ = progress;
    progressAt_ = clock_;
  }
  if (player_->runOver) {
    TraceLine("fail", current);
    traceEnded_ = true;
    return;
  }
  if (!traceStalled_ && !frozen && clock_ - progressAt_ > kStall) {
    traceStalled_ = true;
    TraceLine("stall", current);
  }
}

void AutoPlayer::NoteTreesLeft() {
  // The header's dots say how many trees are left; a script cut after the
  // first tree needs to know where that was.
  const int left = level_->treesToDestroy;
  if (treesSeen_ >= 0 && left < treesSeen_) *record_ << "# trees left: " << left << "\n";
  treesSeen_ = left;
}

bool AutoPlayer::FeverLastsBeyond(float seconds) const {
  const FeverController* gauge = player_->feverModeController.get();
  if (gauge == nullptr || gauge->modeTime <= 0.0f || Time::TimeScale() <= 0.0f) return true;
  // The gauge drains from full to empty over the fever's time.
  const float left = gauge->currentAmount / 100.0f * gauge->modeTime / Time::TimeScale();
  return left > seconds;
}

bool AutoPlayer::PlayFrozen() const { return input_->freeze || input_->treeSettling || player_->freeze; }

void AutoPlayer::Watch(float dt) {
  AnimalController* animals = animals_.get();
  Transform* centre = animals ? animals->center.get() : nullptr;
  // Forget the animals that are gone.
  watched_.erase(std::remove_if(watched_.begin(), watched_.end(), [](const Watched& w) { return !w.animal; }),
                 watched_.end());
  if (centre == nullptr || dt <= 0.0f) return;
  const Vec3 c = centre->position();
  // A tree that moves carries its animals along: what they did before is
  // no guide to what they do around the new tree.
  if ((c - centreSeen_).SqrMagnitude() > kTreeMoved * kTreeMoved) watched_.clear();
  centreSeen_ = c;
  for (const Handle<Animal>& h : animals->animalsUsed) {
    Animal* animal = h.get();
    if (animal == nullptr || !animal->gameObject().activeInHierarchy()) continue;
    const Vec3 p = animal->transform().position();
    auto it =
        std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.animal.get() == animal; });
    const bool behind = Behind(p, c);
    if (behind) {
      // Out of sight: one seen before is guessed on at its seen pace; one
      // never seen is not there for the player.
      if (it != watched_.end() && !it->fresh) {
        it->angle = WrapAngle(it->angle + it->omega * dt);
        it->hidden = true;
      }
      continue;
    }
    const float angle = std::atan2(p.z - c.z, p.x - c.x);
    if (it == watched_.end()) {
      if (watched_.size() == watched_.capacity()) continue;
      Watched w{h, angle, 0.0f, 0.0f, true};
      w.bias = skill_.sightError * Gauss();
      w.pace = std::max(0.3f, 1.0f + skill_.paceError * Gauss());
      w.angle = angle + w.bias;
      watched_.push_back(w);
      continue;
    }
    const float seenAngle = angle + it->bias;
    if (it->hidden) {
      // Back in sight: the guess is corrected at once, the pace kept.
      it->hidden = false;
      it->angle = seenAngle;
      continue;
    }
    const float step = WrapAngle(seenAngle - it->angle);
    if (std::fabs(step) > kLeap) {
      // Put somewhere else (a pool reusing it), not running: start afresh.
      const float bias = it->bias, pace = it->pace;
      *it = Watched{h, seenAngle, 0.0f, 0.0f, true};
      it->bias = bias;
      it->pace = pace;
      continue;
    }
    const float seen = step / dt * it->pace;
    // The eye settles on a speed over a few frames.
    it->omega = it->fresh ? seen : it->omega + (seen - it->omega) * 0.5f;
    // The fastest it has been lately: what it may do again any moment.
    it->peak = std::max(std::fabs(it->omega), it->peak - kPeakFades * dt);
    it->fresh = false;
    it->angle = seenAngle;
  }
}

bool AutoPlayer::Behind(Vec3 p, Vec3 centre) const {
  // Only a standing stack hides anything.
  const TreeController* tree = tree_.get();
  if (tree == nullptr || tree->treeSize <= 0) return false;
  const Camera* cam = Camera::main();
  if (cam == nullptr) return false;
  const Vec3 eye = cam->transform().position();
  // In the ground plane: is the animal farther than the tree, and does the
  // line of sight to it pass within the trunks' half width of the axis?
  const float ex = p.x - eye.x, ez = p.z - eye.z;
  const float cx = centre.x - eye.x, cz = centre.z - eye.z;
  const float len2 = ex * ex + ez * ez;
  if (len2 < 1e-6f || len2 <= cx * cx + cz * cz) return false;
  const float along = (cx * ex + cz * ez) / len2;
  const float dx = cx - ex * along, dz = cz - ez * along;
  return dx * dx + dz * dz < kStackHalfWidth * kStackHalfWidth;
}

bool AutoPlayer::TargetStanding() const {
  const TreeController* tree = tree_.get();
  if (tree == nullptr) return true;
  if (tree->treeSize > 0) return true;
  const TopTrunk* chest = tree->treeTop.get();
  return chest != nullptr && chest->health > 0.0f && chest->gameObject().activeInHierarchy();
}

bool AutoPlayer::LaneClearAfter(float launchIn, float room, bool nearSideOnly) const {
  ProjectileController* launcher = launcher_.get();
  ProjectilePool* pool = blades_.get();
  AnimalController* animals = animals_.get();
  if (launcher == nullptr || pool == nullptr || animals == nullptr || !animals->center) return true;
  const Projectile* blade = nullptr;
  for (const Handle<Projectile>& h : pool->GetList())
    if ((blade = h.get()) != nullptr) break;
  if (blade == nullptr || blade->speed <= 0.0f) return true;
  float bladeRadius = 0.25f;
  if (const auto* s = blade->gameObject().GetComponent<SphereCollider>()) bladeRadius = s->radius;

  const Vec3 from = launcher->transform().position();
  const Vec3 forward = player_->transform().forward().Normalized();
  const Vec3 centre = animals->center->position();
  const float speed = blade->speed * Time::TimeScale();
  // The lane and the ring meet where the blade crosses the animal's path;
  // in the ground plane: |from + forward s - centre| = r.
  const float fx = forward.x, fz = forward.z;
  const float ox = from.x - centre.x, oz = from.z - centre.z;
  const float qa = fx * fx + fz * fz;
  if (qa < 1e-6f) return true;  // throwing straight up or down: no ring in the way
  for (const Watched& w : watched_) {
    const Animal* animal = w.animal.get();
    if (animal == nullptr || !animal->gameObject().activeInHierarchy()) continue;
    if (w.fresh) return false;  // not seen moving yet: no telling where it goes
    const Collider* body = animal->gameObject().GetComponent<Collider>();
    if (body == nullptr) continue;
    const Vec3 p = animal->transform().position();
    const float r = std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.z - centre.z) * (p.z - centre.z));
    const float qb = 2.0f * (ox * fx + oz * fz), qc = ox * ox + oz * oz - r * r;
    const float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f || r < 1e-3f) continue;  // the lane passes outside this ring
    // How wide the animal is along its ring.
    const Vec3 tangent{-std::sin(w.angle), 0.0f, std::cos(w.angle)};
    const WorldShape shape = body->Shape();
    float half = shape.radius;
    if (shape.core == WorldShape::Core::Segment) {
      half += 0.5f * std::fabs(Vec3::Dot(shape.b - shape.a, tangent));
    } else if (shape.core == WorldShape::Core::Box) {
      half += std::fabs(Vec3::Dot(shape.rotation * Vec3::Right(), tangent)) * shape.halfExtents.x +
              std::fabs(Vec3::Dot(shape.rotation * Vec3::Up(), tangent)) * shape.halfExtents.y +
              std::fabs(Vec3::Dot(shape.rotation * Vec3::Forward(), tangent)) * shape.halfExtents.z;
    }
    // The near side of the ring, and the far side too: a blade can pass the
    // tree where a trunk just broke and the stack is still sinking.
    for (const float side : {-1.0f, 1.0f}) {
      if (nearSideOnly && side > 0.0f) continue;
      const float cross = (-qb + side * std::sqrt(disc)) / (2.0f * qa);
      if (cross < 0.0f) continue;  // behind the thrower
      const float crossAngle = std::atan2(oz + fz * cross, ox + fx * cross);
      const float flight = cross / speed;  // real seconds from launch to the ring
      const float ahead = launchIn + flight;
      const float expected = w.angle + w.omega * ahead * skill_.anticipation;
      const float gap = std::fabs(WrapAngle(expected - crossAngle)) * r;
      // Room for: the launch push aside, the player's own margin, an animal
      // that speeds up or turns back while the blade is on its way, the tap
      // landing early or late, and the moment the blade takes to pass it.
      const float drift = kDeviation * (cross / blade->speed);
      const float unsure = r * skill_.wariness * w.peak * ahead;
      const float unsteady = r * std::fabs(w.omega) * (skill_.caution * skill_.noise + kPassing);
      if (gap < half + bladeRadius + room * (drift + skill_.margin + unsure + unsteady)) return false;
    }
  }
  return true;
}

bool AutoPlayer::TapAtViewport(float x, float y) {
  const Vec2 at = Pixels(x, y);
  // A finger on the interface would press it, not throw.
  if (UiInput::Raycast(at) != nullptr) return false;
  TapAtPixels(at);
  return true;
}

void AutoPlayer::TapAtPixels(Vec2 pixels, const std::string& button) {
  if (record_ != nullptr) {
    // The script waits in game time; a wait a hair short lands on the same
    // frame, a hair long would miss it by one.
    char line[96];
    const double wait = std::floor((Time::GameTime() - recordedUntil_) * 1e4) / 1e4;
    if (wait > 0.0) {
      std::snprintf(line, sizeof line, "wait %.4f\n", wait);
      *record_ << line;
    }
    std::snprintf(line, sizeof line, "tap %.4f %.4f", pixels.x / float(Screen::width()),
                  pixels.y / float(Screen::height()));
    *record_ << line << (button.empty() ? "" : "  # " + button) << "\n";
    record_->flush();
  }
  Input::FeedPointer(pixels, true);
  pointerAt_ = pixels;
  pointerDown_ = true;
}

bool AutoPlayer::PressScreenButton() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Button* b = buttons_[i].get();
    if (b == nullptr || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) continue;
    // Only what can be seen and reached, where `press` would tap it: nothing
    // over it, nothing fading in.
    Vec2 centre;
    std::string covered;
    if (!FingerPoint(*b, centre, covered)) continue;
    if (buttonSeen_ != static_cast<int>(i)) {
      buttonSeen_ = static_cast<int>(i);
      buttonSeenAt_ = clock_;
    }
    if (clock_ - buttonSeenAt_ < kReadScreen + skill_.reaction) return true;
    TapAtPixels(centre, b->gameObject().name);
    ++presses_;
    buttonSeen_ = -1;
    return true;
  }
  return false;
}

}  // namespace tt
