#pragma once
// Whether this run may show the developer panel: always in a developer build
// (TT_DEVELOPER_BUILD), otherwise only when the program was started with
// --dev. A player's normal run never sees the panel, and the panel's saved
// overrides then change nothing.
namespace tt {

class DeveloperMode {
 public:
  static bool Enabled() { return enabled_; }
  static void Set(bool enabled) { enabled_ = enabled || kBuild; }

#ifdef TT_DEVELOPER_BUILD
  static constexpr bool kBuild = true;
#else
  static constexpr bool kBuild = false;
#endif

 private:
  static inline bool enabled_ = kBuild;
};

}  // namespace tt
