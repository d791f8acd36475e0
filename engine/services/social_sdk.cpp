#include "engine/services/social_sdk.h"

#include <string>
#include <utility>

#include "engine/log/log.h"

namespace tt {
namespace {

constexpr std::string_view kSdk = "social";

bool initialized = false;
bool failInit = false;

void Record(std::string_view event, std::optional<float> valueToSum = std::nullopt, AnalyticsParams params = {}) {
  AnalyticsRecord record;
  record.sdk = std::string(kSdk);
  record.event = std::string(event);
  if (valueToSum) record.valueToSum = static_cast<double>(*valueToSum);
  record.params = std::move(params);
  AnalyticsSdk::Append(std::move(record));
}

// The real SDK drops app events sent before it is up; so does this one, but
// says so, since that is always a mistake in the caller.
bool Ready(std::string_view what) {
  if (initialized) return true;
  Log::Error(Log::FormatText("social: {} before the SDK was initialised; dropped", what));
  return false;
}

}  // namespace

bool SocialSdk::IsInitialized() { return initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete) {
  if (!initialized) {
    if (failInit) {
      Record("initialize_failed");
    } else {
      initialized = true;
      Record("initialize");
    }
  }
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  if (Ready("activate_app")) Record("activate_app");
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum, const AnalyticsParams& params) {
  if (Ready(name)) Record(name, valueToSum, params);
}

void SocialSdk::SetFailInit(bool fail) { failInit = fail; }

void SocialSdk::Reset() {
  initialized = false;
  failInit = false;
}

}  // namespace tt
