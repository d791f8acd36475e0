#include "engine/loop/engine_reset.h"

#include "engine/asset/asset_db.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/time.h"
#include "engine/physics/physics.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/value.h"
#include "engine/render/render_context.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/calendar_date.h"
#include "engine/services/haptics.h"
#include "engine/services/services.h"
#include "engine/ui/ui_input.h"

namespace tt {

namespace {

// Every piece of process-wide state, in the order it is put back: the one
// list. A service that keeps state in a static gets its line here (the
// determinism test finds one that is missing: two seeded runs in one process
// part ways).
struct ProcessState {
  const char* name;
  void (*reset)();
};

constexpr ProcessState kProcessState[] = {
    {"frame loop phases", [] {
       FrameLoop::pollInput = nullptr;
       FrameLoop::draw = nullptr;
     }},
    // The scene goes first: its components still hold assets, clips and voices.
    {"scene", [] { SceneManager::Reset(); }},
    {"physics world", [] { Physics::Reset(); }},
    {"data assets", [] { AssetDb::Clear(); }},
    {"audio", [] { Audio::Reset(); }},
    {"outside SDKs", [] { CloseServices(); }},
    {"haptics", [] {
       Haptics::ClearRecorded();
       Haptics::SetLogPulses(false);
       Haptics::SetMotor(nullptr);
       Haptics::SetEnabled(true);
     }},
    {"calendar clock", [] { CalendarClock::Reset(); }},
    {"analytics echo", [] { AnalyticsSdk::SetEcho(nullptr); }},
    {"preferences", [] { Prefs::Close(); }},
    {"data folder lock", [] { DataFolder::Release(); }},
    {"input", [] { Input::Reset(); }},
    {"UI pointer", [] { UiInput::Reset(); }},
    {"application", [] { Application::Reset(); }},
    {"time", [] { Time::Reset(); }},
    {"screen", [] { Screen::Reset(); }},
    {"render device", [] { RenderContext::SetDevice(nullptr); }},
    {"payload strictness", [] { Payload::SetStrict(false); }},
    {"developer log lines", [] { Log::SetDeveloper(false); }},
    {"recent log lines", [] { Log::ClearRecent(); }},
};

}  // namespace

void ResetEngine() {
  for (const ProcessState& state : kProcessState) state.reset();
}

}  // namespace tt
