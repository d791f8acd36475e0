#include "app/script_runner.h"

#include <algorithm>
#include <cstdio>

#include "engine/asset/asset_db.h"
#include "engine/base/outside_input.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/type_info.h"
#include "game/framework/game_event.h"

namespace tt {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out)
    : commands_(std::move(commands)), out_(out) {}

namespace {
// Script positions are fractions of the screen: 0.5 and 0.25 on a 540 x 960 screen give pixel 270,
// 240.
Vec2 ToPixels(float x, float y) { return Vec2{x * float(Screen::width()), y * float(Screen::height())}; }
}  // namespace

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  if (!error_.empty()) return Status::Failed;
  releasedNow_ = releasePointer_;
  if (releasePointer_) {
    Input::FeedPointer(pointer_, false);
    releasePointer_ = false;
    // A press ends once its click has landed: the frame that routes the
    // lift runs before the next command looks.
    if (settle_) {
      settle_ = false;
      return Status::Running;
    }
  }
  if (!releaseKey_.empty()) {
    Input::FeedKey(releaseKey_, false);
    releaseKey_.clear();
  }
  if (framesLeft_ > 0) {
    --framesLeft_;
    return Status::Running;
  }
  if (waitUntil_ >= 0) {
    if (Time::GameTime() + 1e-6 < waitUntil_) return StillWaiting();
    waitUntil_ = -1;
  }
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    std::string why;
    bool yield = false;
    bool ok = false;
    // A command that fails inside the engine (a method that throws, a dump
    // that cannot be written) is this line's failure, not a crash.
    try {
      ok = Run(c, why, yield);
    } catch (const std::exception& e) {
      why = Excerpt(e.what(), 200);
    }
    if (!ok) {
      error_ = "line " + std::to_string(c.line) + ": " + c.name + ": " + Excerpt(why, 300);
      return Status::Failed;
    }
    if (c.name == "quit") return Status::Finished;
    if (yield) return Status::Running;
  }
  return Status::Finished;
}

// Game time stands still while the game is paused (time scale 0), so a
// wait then would never end. Once the game time has stood still for as long
// as the wait asked for (in real time, and at least a second, so a pause a
// screen lifts by itself is waited out), the wait fails instead.
ScriptRunner::Status ScriptRunner::StillWaiting() {
  if (Time::GameTime() > stillSince_) {
    stillSince_ = Time::GameTime();
    stillFor_ = 0;
    return Status::Running;
  }
  stillFor_ += Time::UnscaledDeltaTime();
  if (stillFor_ < std::max(waitAsked_, kLongestStandstill)) return Status::Running;
  char text[256];
  std::snprintf(text, sizeof text,
                "line %d: wait: game time stands still (time scale %g), so the %g s asked for "
                "cannot pass; use frames to let frames pass while the game is paused",
                waitLine_, double(Time::TimeScale()), waitAsked_);
  error_ = text;
  waitUntil_ = -1;
  return Status::Failed;
}

bool ScriptRunner::Run(const ScriptCommand& c, std::string& why, bool& yield) {
  const auto& a = c.args;
  if (c.name == "frames") {
    long n = std::stol(a[0]);
    if (n > 0) {
      framesLeft_ = n - 1;  // this frame is the first of them
      yield = true;
    }
    return true;
  }
  if (c.name == "wait") {
    waitAsked_ = std::stod(a[0]);
    waitUntil_ = Time::GameTime() + waitAsked_;
    waitLine_ = c.line;
    stillSince_ = Time::GameTime();
    stillFor_ = 0;
    yield = true;
    return true;
  }
  const bool finger = c.name == "tap" || c.name == "down" || c.name == "press";
  if (finger && releasedNow_) {
    // The finger lifted in this frame: going down again at once would lose
    // the lift (and the click it makes), so this command waits a frame.
    --next_;
    yield = true;
    return true;
  }
  if (c.name == "tap" || c.name == "down" || c.name == "up") {
    pointer_ = ToPixels(std::stof(a[0]), std::stof(a[1]));
    Input::FeedPointer(pointer_, c.name != "up");
    if (c.name == "tap") {
      releasePointer_ = true;
      yield = true;
    }
    return true;
  }
  if (c.name == "key") {
    Input::FeedKey(a[0], true);
    releaseKey_ = a[0];
    yield = true;
    return true;
  }
  if (c.name == "press") {
    if (!press) {
      why = "no user interface to press \"" + Excerpt(a[0]) + "\" on";
      return false;
    }
    // A finger at the button's visible centre: down for a frame, then up,
    // exactly as `tap` there would, and one frame more for the click.
    if (!press(a[0], pointer_, why)) return false;
    Input::FeedPointer(pointer_, true);
    releasePointer_ = true;
    settle_ = true;
    yield = true;
    return true;
  }
  if (c.name == "dump") {
    if (a[0] == "prefs") {
      out_ << Prefs::Dump();
      out_.flush();
      return true;
    }
    std::string text = a[0] == "event" ? DumpEvent(a[1], why) : DumpObject(a[1], why);
    if (text.empty()) return false;
    out_ << text << "\n";
    out_.flush();
    return true;
  }
  if (c.name == "call") return CallMethod(a[0], a[1], a.size() > 2 ? &a[2] : nullptr, why);
  if (c.name == "screenshot") {
    if (!screenshot) {
      why = "no picture to take without a window";
      return false;
    }
    return screenshot(a[0], why);
  }
  if (c.name == "quit") return true;
  why = "unknown command";
  return false;
}

std::string DumpObject(const std::string& path, std::string& why) {
  GameObject* o = SceneManager::Active().Find(path);
  if (o == nullptr) {
    why = "no object at \"" + Excerpt(path) + "\"";
    return "";
  }
  Json out = Json::object();
  out["name"] = o->name;
  out["path"] = o->Path();
  out["active"] = o->activeSelf();
  out["activeInHierarchy"] = o->activeInHierarchy();
  out["tag"] = o->tag;
  Json components = Json::array();
  for (const auto& c : o->components()) {
    if (c->IsDestroyed()) continue;
    Json cj = Json::object();
    cj["type"] = c->Type() ? c->Type()->name : "?";
    if (c->Type() != nullptr) {
      Json fields = WriteFields(*c->Type(), c.get());
      for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
    }
    components.push_back(cj);
  }
  out["components"] = components;
  // Invalid UTF-8 in names or fields is replaced, where the default handler would throw.
  return out.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string DumpEvent(const std::string& name, std::string& why) {
  const GameEvent* e = AssetDb::Get<GameEvent>(name);
  if (e == nullptr) {
    why = "no event \"" + Excerpt(name) + "\"";
    return "";
  }
  Json out = Json::object();
  out["event"] = e->Id();
  out["payload"] = e->payload.declared ? ToJson(e->payload) : Json(nullptr);
  if (e->payloadMinimum >= 0) out["payloadMinimum"] = e->payloadMinimum;
  Json answers = Json::array();
  if (const EventCallback* response = e->Response())
    for (const MethodBinding& b : response->listeners) answers.push_back(ToJson(b));
  out["answers"] = answers;
  return out.dump(2);
}

namespace {
// Lets a `call` argument name objects and components of the active scene; data assets resolve to
// null here.
class SceneContext : public LoadContext {
 public:
  SceneContext() : LoadContext("script") {}
  DataAsset* FindAsset(std::string_view) override { return nullptr; }
  Tracked* ResolveObject(std::string_view path, std::string_view type, std::string& why) override {
    GameObject* o = SceneManager::Active().Find(path);
    if (o == nullptr) {
      why = "no object at \"" + Excerpt(path) + "\"";
      return nullptr;
    }
    // An empty type asks for the object itself, not for one of its components.
    if (type.empty()) return o;
    const TypeInfo* t = Registry::Find(type);
    Component* c = t ? o->GetComponent(*t) : nullptr;
    if (c == nullptr) why = "no " + std::string(type) + " on \"" + std::string(path) + "\"";
    return c;
  }
};
}  // namespace

bool CallMethod(const std::string& path, const std::string& typeDotMethod, const std::string* arg, std::string& why) {
  size_t dot = typeDotMethod.find('.');
  if (dot == std::string::npos) {
    why = "expected TYPE.METHOD, found \"" + Excerpt(typeDotMethod) + "\"";
    return false;
  }
  std::string typeName = typeDotMethod.substr(0, dot);
  std::string methodName = typeDotMethod.substr(dot + 1);
  GameObject* o = SceneManager::Active().Find(path);
  if (o == nullptr) {
    why = "no object at \"" + Excerpt(path) + "\"";
    return false;
  }
  const TypeInfo* type = Registry::Find(typeName);
  Component* c = type ? o->GetComponent(*type) : nullptr;
  if (c == nullptr) {
    why = "no " + Excerpt(typeName) + " on \"" + Excerpt(path) + "\"";
    return false;
  }
  std::vector<const MethodInfo*> methods = c->Type()->FindMethods(methodName);
  if (methods.empty()) {
    why = Excerpt(typeName) + " has no method " + Excerpt(methodName);
    return false;
  }
  if (arg == nullptr) {
    for (const MethodInfo* m : methods)
      if (m->arg == ArgKind::None || m->arg == ArgKind::Payload) {
        m->Call(*c, Payload::Empty(), Value());
        return true;
      }
    why = methodName + " needs an argument";
    return false;
  }
  // Walking the value recurses once per level, so its depth is bounded first.
  if (FindTooDeepJson(*arg)) {
    why = "the argument nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  Json value = Json::parse(*arg, nullptr, false);
  if (value.is_discarded()) value = *arg;  // a bare word is a text
  for (const MethodInfo* m : methods) {
    if (!m->readConstant) continue;
    SceneContext ctx;
    Value constant;
    try {
      m->readConstant(constant, value, ctx);
      ctx.RunDeferred();
    } catch (const LoadError&) {
      continue;  // not this form
    }
    m->Call(*c, Payload::Empty(), constant);
    return true;
  }
  why = Excerpt(methodName) + " takes no argument like " + Excerpt(*arg);
  return false;
}

}  // namespace tt
