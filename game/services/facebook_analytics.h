#pragma once
// Starts the social SDK when the scene is created and reports an app
// activation each time the app comes back from the background. A start that
// fails is tried again at the next return.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class FacebookAnalytics : public Component {
 public:
  static constexpr const char* kInitFailedLine = "Debug | FB: Can't initialize Facebook SDK";

  FacebookAnalytics() = default;
  // A copy listens for itself once created; it never shares the original's
  // subscription.
  FacebookAnalytics(const FacebookAnalytics& other) : Component(other) {}

  static inline Handle<FacebookAnalytics> instance;
  // The kept instance, or the scene's first active one (kept from then on).
  static FacebookAnalytics* Instance();

  // Logs `eventName` as an app event with the one parameter given. Three
  // arguments, so code calls it, never data.
  void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramDescription);

  static void Reflect(TypeBuilder<FacebookAnalytics>& b) { b.Name("FacebookAnalytics"); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void StartSdk();
  static void OnInitComplete();
  void OnApplicationPause(bool paused);

  int pauseToken_ = 0;
};

}  // namespace tt
