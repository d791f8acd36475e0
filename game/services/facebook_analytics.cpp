#include "game/services/facebook_analytics.h"

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/services/social_sdk.h"

namespace tt {

FacebookAnalytics* FacebookAnalytics::Instance() {
  if (FacebookAnalytics* kept = instance.get()) return kept;
  FacebookAnalytics* found = SceneManager::Active().FindObjectOfType<FacebookAnalytics>();
  instance = Handle<FacebookAnalytics>(found);
  return found;
}

void FacebookAnalytics::LogEvent(const std::string& eventName, const std::string& paramName,
                                 const std::string& paramDescription) {
  SocialSdk::LogAppEvent(eventName, std::nullopt, {{paramName, paramDescription}});
}

void FacebookAnalytics::Awake() {
  StartSdk();
  // The pause notification belongs to the program and may outlive this
  // component; the handle reads empty once it is gone.
  Handle<FacebookAnalytics> self(this);
  pauseToken_ = Application::AddPauseListener([self](bool paused) {
    if (FacebookAnalytics* me = self.get()) me->OnApplicationPause(paused);
  });
}

void FacebookAnalytics::OnDestroy() {
  if (pauseToken_ != 0) Application::RemovePauseListener(pauseToken_);
  pauseToken_ = 0;
}

void FacebookAnalytics::StartSdk() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  SocialSdk::Init(&FacebookAnalytics::OnInitComplete);
}

void FacebookAnalytics::OnInitComplete() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    Log::Info(kInitFailedLine);
  }
}

void FacebookAnalytics::OnApplicationPause(bool paused) {
  // Going into the background needs nothing; coming back counts as a new
  // activation, and is the next chance for a start that failed.
  if (!paused) StartSdk();
}

}  // namespace tt
