/*
 * Turns script text into checked commands, or into one error and no commands. ReadScript fetches
 * the file and hands its text to ParseScript, which takes it line by line: Tokenise splits a line,
 * then Check tests the name and arguments. Both report failure as a non-empty text, to which
 * ParseScript adds the line number. Arguments stay strings, so numbers are parsed here only to
 * test them.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>

#include "engine/base/outside_input.h"
#include "engine/math/decimal.h"

namespace tt {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up: "12x" parses as 12 but stops before the x, so it is refused. A
  // value too large for T is refused through ec.
  return ec == std::errc{} && end == text.data() + text.size();
}

// Floating point has no from_chars in every standard library we build with.
bool ParseNumber(std::string_view text, double& out) { return ParseDecimal(text, out); }

// Counting '\r' as space lets lines that end in "\r\n" parse like the others, since ParseScript
// cuts only at '\n'.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits one line into tokens; returns an error text or "".
std::string Tokenise(std::string_view line, std::vector<std::string>& tokens) {
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string token;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash escapes only a quote or another backslash; before anything else it stays in
        // the token, so "a\b" keeps all three characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        token += c;
      }
      if (!closed) return "unterminated quote";
      // Stops "a"b from silently becoming two tokens.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') return "a closing quote must end the token";
    } else {
      // A '#' ends a bare token even without a space before it: press a#b gives press and a, and
      // the rest is a comment. Quotes keep the '#'.
      while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') return "a quote inside a token; quote the whole token";
        token += line[i++];
      }
    }
    // A quoted "" arrives here as an empty token and is kept; Check decides whether it is allowed.
    tokens.push_back(std::move(token));
  }
  return {};
}

std::string Expect(std::string_view usage) { return "expected '" + std::string(usage) + "'"; }

bool IsViewportCoordinate(std::string_view text) {
  double v = 0;
  // NaN fails both comparisons, so it is refused too.
  return ParseNumber(text, v) && v >= 0.0 && v <= 1.0;
}

// Checks a command's arguments; returns an error text or "".
std::string Check(const std::string& name, const std::vector<std::string>& args) {
  const size_t n = args.size();
  // Only call's constant may be an empty text; an empty name or path is a slip.
  for (size_t i = 0; i < n; ++i)
    if (args[i].empty() && !(name == "call" && i == 2)) return name + ": empty argument";
  if (name == "frames") {
    long frames = 0;
    if (n != 1) return Expect("frames N");
    if (!ParseNumber(args[0], frames) || frames < 0 || frames > kMaxScriptFrames)
      return "frames: '" + Excerpt(args[0]) + "' is not a whole number from 0 to " + std::to_string(kMaxScriptFrames);
  } else if (name == "wait") {
    double seconds = 0;
    if (n != 1) return Expect("wait SECONDS");
    if (!ParseNumber(args[0], seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxScriptWaitSeconds)
      return "wait: '" + Excerpt(args[0]) + "' is not a number of seconds from 0 to " +
             std::to_string(int(kMaxScriptWaitSeconds));
  } else if (name == "tap" || name == "down" || name == "up") {
    if (n != 2) return Expect(name + " X Y");
    for (const std::string& a : args)
      if (!IsViewportCoordinate(a)) return name + ": '" + Excerpt(a) + "' is not a number in 0..1";
  } else if (name == "press" || name == "key") {
    if (n != 1) return Expect(name + " NAME");
  } else if (name == "dump") {
    const bool prefs = n == 1 && args[0] == "prefs";
    const bool named = n == 2 && (args[0] == "object" || args[0] == "event");
    if (!prefs && !named)
      return Expect("dump prefs") + ", " + Expect("dump object PATH") + " or " + Expect("dump event NAME");
  } else if (name == "call") {
    if (n != 2 && n != 3) return Expect("call PATH TYPE.METHOD [ARG]");
    const size_t dot = args[1].find('.');
    // Only the first dot is looked at: ".Run" and "Door." are refused, while "A.B.C" passes.
    if (dot == std::string::npos || dot == 0 || dot + 1 == args[1].size())
      return "call: '" + Excerpt(args[1]) + "' is not TYPE.METHOD";
    // The count is tested first because the third argument is optional and args[2] may not exist.
    if (n == 3 && FindTooDeepJson(args[2]))
      return "call: the argument nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } else if (name == "screenshot") {
    if (n != 1) return Expect("screenshot FILE");
  } else if (name == "quit") {
    if (n != 0) return Expect("quit");
  } else {
    return "unknown command '" + Excerpt(name) + "'";
  }
  return {};
}

}  // namespace

ScriptParse ParseScript(std::string_view text) {
  ScriptParse out;
  int lineNumber = 0;
  std::vector<std::string> tokens;
  // The second condition gives an empty text one pass, which yields no commands and no error. A
  // final newline adds no extra line.
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    tokens.clear();
    std::string error = Tokenise(line, tokens);
    if (error.empty() && tokens.empty()) continue;
    if (error.empty()) {
      // The name is moved out of the first token and the arguments out of the rest; the moved-from
      // strings are dropped by the clear on the next pass.
      ScriptCommand command{lineNumber, std::move(tokens.front()), {}};
      command.args.assign(std::make_move_iterator(tokens.begin() + 1), std::make_move_iterator(tokens.end()));
      error = Check(command.name, command.args);
      if (error.empty()) {
        out.commands.push_back(std::move(command));
        continue;
      }
    }
    // Drops the good commands before the bad line, so a caller can't run half a script.
    out.commands.clear();
    out.error = "line " + std::to_string(lineNumber) + ": " + error;
    return out;
  }
  return out;
}

ScriptParse ReadScript(const std::filesystem::path& file) {
  const InputFile in = ReadInputFile(file);
  if (in.status != InputFile::Status::Read) {
    ScriptParse out;
    out.error = in.status == InputFile::Status::Missing ? std::string("no such file") : in.why;
    // Set only here, which lets GameApp::Start return 2 for a file it can't read and 3 for a
    // refused line.
    out.unreadable = true;
    return out;
  }
  return ParseScript(in.text);
}

}  // namespace tt
