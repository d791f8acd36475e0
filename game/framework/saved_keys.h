#pragma once
// The keys of the saved progress in the preferences store, with their
// encodings. Flags are stored as 1 and 0 and read as true only for 1.
#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"

namespace tt::SavedKeys {

inline constexpr std::string_view LevelNumber = "LevelNumber";
inline constexpr std::string_view MaxTrees = "MaxTrees";
inline constexpr std::string_view BonusLevel = "BonusLevel";
inline constexpr std::string_view HasData = "HasData";
inline constexpr std::string_view LevelsCleared = "LevelsCleared";
inline constexpr std::string_view Reloading = "Reloading";
inline constexpr std::string_view DifficultyIndex = "DifficultyIndex";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Score = "Score";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view ZoneIndex = "ZoneIndex";
// The level number that last moved the zone on: a bonus level and the level
// after it carry the same number, and the zone moves once per number.
inline constexpr std::string_view ZoneLevel = "ZoneLevel";
inline constexpr std::string_view MuteSFX = "MuteSFX";
// The player's settings (game/framework/player_settings.h).
inline constexpr std::string_view EffectsVolume = "EffectsVolume";  // float, 0..1, default 1
inline constexpr std::string_view Vibration = "Vibration";          // flag, default on
inline constexpr std::string_view ReducedMotion = "ReducedMotion";  // flag, default off
inline constexpr std::string_view AdsFail = "AdsFail";
inline constexpr std::string_view DailyRewardTotal = "MY_REWARD_KEY";

inline std::string PowerCount(int index) { return "power-" + std::to_string(index) + "-count"; }
inline std::string SkinUnlocked(std::string_view id) { return "Skin-Unlocked-" + std::string(id); }
inline std::string SkinSelected(std::string_view id) { return "Skin-Selected-" + std::string(id); }
inline std::string SavedSkin(std::string_view id) { return "SavedSkin-" + std::string(id); }

// True only for a stored 1; `fallback` is what an absent key reads as.
inline bool ReadFlag(std::string_view key, bool fallback = false) { return Prefs::GetInt(key, fallback ? 1 : 0) == 1; }
inline void WriteFlag(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

}  // namespace tt::SavedKeys
