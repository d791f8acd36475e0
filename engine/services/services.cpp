#include "engine/services/services.h"

#include "engine/prefs/prefs.h"
#include "engine/services/ad_sdk.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/haptics.h"
#include "engine/services/social_sdk.h"

namespace tt {

void OpenServices(const std::filesystem::path& dataDir) {
  AnalyticsSdk::Open(dataDir);
  Haptics::Init();
  // A tester's switch kept with the save: every banner request fails.
  AdSdk::SetFailLoads(Prefs::GetInt(AdSdk::kSettingKey, 0) == 1);
}

void CloseServices() {
  AnalyticsSdk::Close();
  // The game initialises the social SDK itself at its first scene; a later
  // run in the same process must find it as a fresh start would.
  SocialSdk::Reset();
  AdSdk::Reset();
}

}  // namespace tt
