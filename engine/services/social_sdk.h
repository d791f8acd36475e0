#pragma once
// The social SDK's app-events service, as a local stand-in. Its initialise
// and app activations go to the analytics journal (analytics.jsonl) tagged
// "sdk": "social":
//   {"time": 0, "sdk": "social", "event": "initialize"}
//   {"time": 0, "sdk": "social", "event": "activate_app"}
// Initialisation completes at once; SetFailInit makes it fail, so tests can
// walk the path a phone without the SDK takes.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/services/analytics_sdk.h"

namespace tt {

class SocialSdk {
 public:
  static bool IsInitialized();
  // Calls onInitComplete before returning, whether the start worked or not;
  // the callback asks IsInitialized to tell which.
  static void Init(std::function<void()> onInitComplete);
  static void ActivateApp();
  static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt,
                          const AnalyticsParams& params = {});

  static void SetFailInit(bool fail);
  // Uninitialised and willing again (tests, shutdown).
  static void Reset();
};

}  // namespace tt
