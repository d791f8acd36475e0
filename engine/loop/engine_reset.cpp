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

void ResetEngine() {
  FrameLoop::pollInput = nullptr;
  FrameLoop::draw = nullptr;
  // The scene goes first: its components still hold assets, clips and voices.
  SceneManager::Reset();
  AssetDb::Clear();
  Audio::Reset();
  CloseServices();
  Haptics::ClearRecorded();
  CalendarClock::Reset();
  Haptics::SetLogPulses(false);
  Log::SetDeveloper(false);
  Haptics::SetMotor(nullptr);
  AnalyticsSdk::SetEcho(nullptr);
  Prefs::Close();
  DataFolder::Release();
  Input::Reset();
  UiInput::Reset();
  Application::Reset();
  Time::Reset();
  Screen::Reset();
  RenderContext::SetDevice(nullptr);
  Payload::SetStrict(false);
  Log::ClearRecent();
}

}  // namespace tt
