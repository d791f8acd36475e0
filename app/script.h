// Automation scripts: one command a line, '#' to the end of a line is a
// comment, tokens split on whitespace, "double quotes" keep spaces in one
// token (\" and \\ inside them). Parsing checks every command and its
// arguments up front, so a bad line stops the script before anything runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

// Counts that could never finish in a test run are refused up front: at 60
// frames a second these are about four and a half and about two and three
// quarter hours of game time.
inline constexpr long kMaxScriptFrames = 1000000;
inline constexpr double kMaxScriptWaitSeconds = 10000;

struct ScriptCommand {
  int line;  // 1-based, for error messages while running
  std::string name;
  std::vector<std::string> args;
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;  // empty when there is an error
  std::optional<std::string> error;     // "line N: reason", or why the file cannot be read
  bool unreadable = false;              // the file itself is missing, not a regular file, too big
};

ScriptParse ParseScript(std::string_view text);
// Reads a regular file of a bounded size, then parses it.
ScriptParse ReadScript(const std::filesystem::path& file);

}  // namespace tt
