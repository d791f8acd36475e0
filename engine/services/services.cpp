#include "engine/services/services.h"

#include "engine/services/analytics_sdk.h"
#include "engine/services/haptics.h"
#include "engine/services/social_sdk.h"

namespace tt {

void OpenServices(const std::filesystem::path& dataDir) {
  AnalyticsSdk::Open(dataDir);
  Haptics::Init();
}

void CloseServices() {
  AnalyticsSdk::Close();
  // The game initialises the social SDK itself at its first scene; a later
  // run in the same process must find it as a fresh start would.
  SocialSdk::Reset();
}

}  // namespace tt
