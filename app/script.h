// Automation scripts: one command a line, '#' to the end of a line is a
// comment, tokens split on whitespace, "double quotes" keep spaces in one
// token (\" and \\ inside them). Parsing checks every command and its
// arguments up front, so a bad line stops the script before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

struct ScriptCommand {
    int line;  // 1-based, for error messages while running
    std::string name;
    std::vector<std::string> args;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;  // empty when there is an error
    std::optional<std::string> error;     // "line N: reason"
};

ScriptParse ParseScript(std::string_view text);

}  // namespace tt
