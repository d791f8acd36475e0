#pragma once
// The composition root: registers the types, loads the data and fills the
// scene manager; shared by the program and the scenario tests.
#include <filesystem>
#include <string>
#include <vector>

namespace tt {

// The scenes by index.
const std::vector<std::string>& SceneFiles();

// Loads every data asset and parses every scene (so a broken file stops the
// start, not a later reload). Throws LoadError.
void SetUpGame(const std::filesystem::path& assetsDir);

// Forgets the loaded game and puts every engine service back (tests).
void TearDownGame();

}  // namespace tt
