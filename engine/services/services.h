#pragma once
// The outside services the game talks to (analytics, social SDK, haptics),
// opened once per run beside the preferences store.
#include <filesystem>

namespace tt {

void OpenServices(const std::filesystem::path& dataDir);
void CloseServices();

}  // namespace tt
