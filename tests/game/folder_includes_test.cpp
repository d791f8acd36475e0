// The game's folders build on each other in one direction: a folder never
// includes, through any chain of other folders, a header of a folder that
// includes it. The engine never includes the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

// folder -> folder it includes -> one file that does it
using Graph = std::map<std::string, std::map<std::string, std::string>>;

Graph IncludesBetweenFolders(const fs::path& source) {
  Graph out;
  const std::regex include(R"(^\s*#\s*include\s+"((engine|game)/[^"]+)/[^"/]+")");
  for (const char* top : {"engine", "game"})
    for (const auto& entry : fs::recursive_directory_iterator(source / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string file = fs::relative(entry.path(), source).generic_string();
      const std::string folder = fs::path(file).parent_path().generic_string();
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include) && m[1] != folder) out[folder].emplace(m[1], file);
    }
  return out;
}

TEST(FolderIncludes, GameFoldersIncludeEachOtherInOneDirectionAndTheEngineNeverIncludesTheGame) {
  const fs::path source = fs::path(TT_TEST_ASSETS).parent_path();
  const Graph graph = IncludesBetweenFolders(source);

  for (const auto& [from, to] : graph)
    if (from.starts_with("engine"))
      for (const auto& [folder, file] : to) EXPECT_FALSE(folder.starts_with("game")) << file << " includes the game";

  // A depth-first walk over the game's folders; meeting a folder still on
  // the path is a circle. The game's root (its register list) sits above all.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    auto it = graph.find(folder);
    if (it != graph.end())
      for (const auto& [next, file] : it->second) {
        if (!next.starts_with("game/")) continue;
        if (state[next] == 1) {
          std::string circle;
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) circle += *p + " -> ";
          ADD_FAILURE() << "folders include each other in a circle: " << circle << next << " (" << file << ")";
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, to] : graph)
    if (folder.starts_with("game/") && state[folder] == 0) visit(folder);
}

}  // namespace
}  // namespace tt::testing
