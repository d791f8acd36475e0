#pragma once
// The built-in player behind --autoplay. It plays as a person would, from
// what is on screen: it watches the animals circle the tree, judges where
// they will be when a blade would reach their ring, and taps when the throw
// lane will be clear then; on the screens it taps the button a player would.
// Its taps go through the same pointer input as a finger's; it never
// changes the game's state.
//
// Skill is one number from 0 (a beginner) to 1 (perfect):
//   reaction delay  0.30 s x (1 - skill)   (150 ms at the default 0.5)
//   timing noise    0.14 s x (1 - skill)   (standard deviation of when the
//                                           tap lands after the decision)
//   anticipation    0.75 + 0.5 x skill, at most 1 (share of the animals'
//                                           motion the player allows for)
//   safety margin   0.05 + 0.25 x skill    (extra room asked around a blade)
//   caution         0.5 + 1.5 x skill      (deviations of its own timing
//                                           noise it leaves room for)
//   wariness        skill x (0.9 - 0.55 x skill) (share of an animal's top
//                                           speed by which it may speed up,
//                                           stop or turn back before the blade
//                                           passes: 0 / 0.31 / 0.35)
//   patience        2 + 1 x skill s before it asks for less room, and
//                   5 + 1.5 x skill s before it throws anyway
//   impulse         0.07 x (1 - skill)^2 taps a second, while it waits, that
//                   do not look at the lane
//   perception      0.06 rad x (1 - skill) off in where it sees each animal,
//                   0.12 x (1 - skill) off in how fast
//   cooldown feel   0.2 x (1 - skill) of the cooldown off, so a beginner's
//                   tap is sometimes lost to it (and tapped again)
//   power-ups       a held one is used on a boss tree, or when patience runs
//                   low, with a chance of 0.25 + 0.75 x skill a tree
// It cannot see an animal behind the stack: one that went behind is guessed
// on from its last seen pace, one never seen is not allowed for.
// A perfect player taps at the frame it decides, allows for every animal's
// motion and waits long for a clear lane; a beginner reacts late, taps a
// little early or late, misjudges the animals and throws on impulse.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/random.h"
#include "engine/math/vec.h"

namespace tt {

class Animal;
class AnimalController;
class TreeController;
class Button;
class GameObject;
class InputController;
class LevelManager;
class PlayerController;
class ProjectileController;
class ProjectilePool;

class AutoPlayer {
 public:
  static constexpr float kDefaultSkill = 0.5f;

  struct Skill {
    float reaction;      // seconds from seeing to the tap
    float noise;         // standard deviation of the tap's timing, seconds
    float anticipation;  // 0..1
    float margin;        // world units
    float caution;       // timing-noise deviations of the animals' motion allowed for
    float wariness;      // share of an animal's top speed it may change by, unseen
    float relaxAfter;    // seconds of waiting before it asks for less room
    float giveUpAfter;   // seconds of waiting before it throws anyway
    float impulse;       // taps a second, while waiting, without a look
    float sightError;    // radians off in where it sees an animal (sd)
    float paceError;     // share off in how fast it sees an animal go (sd)
    float cooldownFeel;  // share of the cooldown it misjudges (sd)
    float powerUse;      // chance a tree that it uses a held power-up
    static Skill At(float skill);
  };

  // `untilLevel` > 0: Done() once that level has been cleared.
  AutoPlayer(float skill, uint64_t seed, int untilLevel = 0);

  // Before every frame: look, decide, and press or release the pointer.
  void BeforeFrame();

  // Writes every tap it makes from now on as an automation script (wait and
  // tap lines, a button's name as a comment), so that the script replays
  // the run by touch alone; null stops. The stream must outlive the player.
  void RecordTo(std::ostream* out) { record_ = out; }
  // From this level on (0: never) it throws while an animal blocks the lane
  // instead of past it: a run lost on purpose, to reach the game over.
  void LoseFrom(int level) { loseFrom_ = level; }
  // Writes one line for each moment of the play a curve is made of (a level
  // begun, a tree ready, a tree down, a level cleared or failed, a stall),
  // with the real seconds since the run began; null stops.
  void TraceTo(std::ostream* out) { trace_ = out; }

  // Taps it made: throws and button presses (tests, the report).
  long Throws() const { return throws_; }
  long Presses() const { return presses_; }
  const Skill& skill() const { return skill_; }
  bool Done() const { return done_; }

 private:
  struct Watched {
    Handle<Animal> animal;
    float angle = 0.0f;  // radians about the tree, in the ground plane
    float omega = 0.0f;  // radians a real second, smoothed
    float peak = 0.0f;   // the fastest it went lately, radians a second
    bool fresh = true;
    bool hidden = false;  // behind the stack now: angle and pace are guesses
    float bias = 0.0f;    // how far off the player sees it, radians
    float pace = 1.0f;    // how much faster than it is the player thinks it goes
  };

  bool FindScene();
  void Watch(float dt);
  bool Behind(Vec3 p, Vec3 centre) const;
  void Trace();
  void TraceLine(const char* what, int tree = 0);
  void PlayFrame();
  bool Throw();
  bool UsePowerUp();
  float Gauss();
  bool PlayFrozen() const;
  bool FeverLastsBeyond(float seconds) const;
  void NoteTreesLeft();
  // `room` 0..1: the share of the extra room (margin, wariness, its own
  // noise) still asked for; patience running out lowers it.
  // With `nearSideOnly`, only the animals between the thrower and the tree
  // count: the ones a blade meets before the trunk in play stops it.
  bool LaneClearAfter(float launchIn, float room = 1.0f, bool nearSideOnly = false) const;
  // A trunk or the chest is there to be hit: between a chest's burst and the
  // next tree a blade would fly through the empty spot into the far ring.
  bool TargetStanding() const;
  bool TapAtViewport(float x, float y);
  void TapAtPixels(Vec2 pixels, const std::string& button = {});
  bool PressScreenButton();

  Skill skill_;
  Rng rng_;
  int untilLevel_ = 0;
  bool done_ = false;
  // The scene being played; empty handles after a reload.
  Handle<LevelManager> level_;
  Handle<PlayerController> player_;
  Handle<InputController> input_;
  Handle<ProjectileController> launcher_;
  Handle<ProjectilePool> blades_;
  Handle<AnimalController> animals_;
  Handle<TreeController> tree_;
  std::vector<Handle<Button>> buttons_;  // in the order a player looks at them
  std::vector<Handle<Button>> powers_;   // the power-up buttons of the play HUD

  std::vector<Watched> watched_;
  Vec3 centreSeen_{};           // where the animals' centre was last frame
  double clock_ = 0.0;          // real seconds since this scene began
  double nextDecision_ = 0.0;   // not before: the cooldown as the player feels it
  double tapAt_ = -1.0;         // a tap decided on, landing then
  double buttonSeenAt_ = -1.0;  // when the current screen button came up
  int buttonSeen_ = -1;         // index in buttons_ of the button being read
  bool pointerDown_ = false;
  Vec2 pointerAt_{};
  std::ostream* record_ = nullptr;
  double recordedUntil_ = 0.0;  // game time the recorded script has reached
  int treesSeen_ = -1;
  int loseFrom_ = 0;
  // Waiting for a clear lane since then (-1: not waiting).
  double waitingSince_ = -1.0;
  // A tap that should have thrown: checked a frame later, tapped again if
  // the cooldown swallowed it.
  bool checkThrow_ = false;
  float cooldownBefore_ = 0.0f;
  int powerTree_ = -1;  // the tree it last thought about a power-up for
  // The trace: what has been written for the scene being played.
  std::ostream* trace_ = nullptr;
  bool traceBegun_ = false;
  bool traceFrozen_ = true;
  bool traceEnded_ = false;
  bool traceStalled_ = false;
  int traceTrees_ = -1;
  int traceProgress_ = -1;
  double progressAt_ = 0.0;
  long throws_ = 0;
  long presses_ = 0;
};

}  // namespace tt
