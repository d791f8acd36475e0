/*
 * Feeds script text to ParseScript and checks what comes back, without starting a game. The result
 * carries either a list of commands, each with its line number, name and arguments, or one error.
 * The tests cover both sides: a script that uses the whole syntax, texts that hold no command, and
 * a table of bad lines. In that table the bad line sits between two good ones, which shows that a
 * single error leaves no commands at all. The parser needs no set-up and the tests share no state,
 * so they can run in any order.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tt {
namespace {

using Args = std::vector<std::string>;

TEST(Script, ParsesEveryCommandWithLineNumbers) {
  // The text mixes in the awkward forms on purpose: a trailing comment, a CRLF ending, a leading
  // tab, quoted arguments, and a last line without a newline.
  const ScriptParse parse = ParseScript(
      "# warm up\n"
      "\n"
      "frames 60   # one second\n"
      "wait 0.5\r\n"
      "tap 0.5 0.25\n"
      "\tdown 0 1\n"
      "up 1 0\n"
      "press PlayButton\n"
      "key P\n"
      "dump prefs\n"
      "dump object \"Tree/Trunk 3\"\n"
      "dump event tapEvent\n"
      "call Tree TreeController.OnGameLoaded\n"
      "call Player Player.SetName \"a \\\"b\\\" #c\"\n"
      "call Player Player.SetName \"\"\n"
      "screenshot out/shot.png\n"
      "quit");
  // A stop and not just a failure, as the commands mean nothing once there is an error.
  ASSERT_FALSE(parse.error) << *parse.error;

  struct Want {
    int line;
    const char* name;
    Args args;
  };
  const Want want[] = {
      {3, "frames", {"60"}},
      {4, "wait", {"0.5"}},
      {5, "tap", {"0.5", "0.25"}},
      {6, "down", {"0", "1"}},
      {7, "up", {"1", "0"}},
      {8, "press", {"PlayButton"}},
      {9, "key", {"P"}},
      {10, "dump", {"prefs"}},
      {11, "dump", {"object", "Tree/Trunk 3"}},
      {12, "dump", {"event", "tapEvent"}},
      {13, "call", {"Tree", "TreeController.OnGameLoaded"}},
      {14, "call", {"Player", "Player.SetName", "a \"b\" #c"}},
      {15, "call", {"Player", "Player.SetName", ""}},
      {16, "screenshot", {"out/shot.png"}},
      {17, "quit", {}},
  };
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(parse.commands.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(parse.commands[i].line, want[i].line);
    EXPECT_EQ(parse.commands[i].name, want[i].name);
    EXPECT_EQ(parse.commands[i].args, want[i].args) << "line " << want[i].line;
  }
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  for (const char* text : {"", "\n\n", "# nothing\n   # here\n"}) {
    const ScriptParse parse = ParseScript(text);
    EXPECT_FALSE(parse.error);
    EXPECT_TRUE(parse.commands.empty());
  }
}

TEST(Script, BadLinesReportTheirNumberAndReason) {
  // Both members are bare pointers, so the text they point to must outlive the table. Literals do;
  // the long lines built further down are kept in named strings for that reason.
  struct Case {
    const char* line;
    const char* reason;  // part of the message after "line 2: "
  };
  // Several entries sit just past a limit: 1000001 frames, 10000.5 seconds, a tap at 1.5. Others
  // show that names are case-sensitive and that a trailing space is not part of the argument.
  const Case cases[] = {
      {"jump", "unknown command 'jump'"},
      {"Quit", "unknown command 'Quit'"},
      {"frames", "frames N"},
      {"frames -1", "'-1'"},
      {"frames 1.5", "'1.5'"},
      {"frames 99999999999", "'99999999999'"},
      {"frames 10 20", "frames N"},
      {"wait -0.1", "'-0.1'"},
      {"wait soon", "'soon'"},
      {"wait inf", "'inf'"},
      {"tap 0.5", "tap X Y"},
      {"tap 1.5 0.5", "'1.5'"},
      {"down 0.5 -0.01", "'-0.01'"},
      {"up x 0.5", "'x'"},
      {"press", "press NAME"},
      {"press A B", "press NAME"},
      {"press \"\"", "empty argument"},
      {"key", "key NAME"},
      {"dump", "dump prefs"},
      {"dump object", "dump object PATH"},
      {"dump prefs extra", "dump prefs"},
      {"dump stats", "dump prefs"},
      {"dump event", "dump event NAME"},
      {"call Tree", "call PATH TYPE.METHOD"},
      {"call Tree Method", "'Method' is not TYPE.METHOD"},
      {"call Tree .Method", "'.Method'"},
      {"call Tree Type. ", "'Type.'"},
      {"call Tree T.M 1 2", "call PATH TYPE.METHOD"},
      {"screenshot", "screenshot FILE"},
      {"quit now", "quit"},
      {"press \"Play", "unterminated quote"},
      {"press \"Play\"Button", "closing quote"},
      {"press Pl\"ay", "quote inside a token"},
      // Counts that could never finish in a run.
      {"frames 2147483647", "from 0 to 1000000"},
      {"frames 1000001", "'1000001'"},
      {"wait 1e300", "'1e300' is not a number of seconds from 0 to 10000"},
      {"wait 10000.5", "'10000.5'"},
      {"wait nan", "'nan'"},
  };
  // A constant nested 100,000 deep once crashed the call; a 10 MB name was
  // echoed whole.
  const std::string deep = "call Tree T.M " + std::string(100000, '[') + std::string(100000, ']');
  // 10 << 20 is 10,485,760 characters. The line also has one argument too many, so the expected
  // answer is the usage text.
  const std::string huge = "press " + std::string(10 << 20, 'n') + " extra";
  // Here the unknown name itself is the huge part. The message has to quote it in a shortened form
  // to stay within the size checked below.
  const std::string hugeName = "jump" + std::string(10 << 20, 'x');
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({deep.c_str(), "the argument nests deeper than 64 levels"});
  all.push_back({huge.c_str(), "press NAME"});
  all.push_back({hugeName.c_str(), "bytes)'"});
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.line).substr(0, 60));
    const ScriptParse parse = ParseScript(std::string("frames 1\n") + c.line + "\nquit\n");
    ASSERT_TRUE(parse.error) << c.line;
    EXPECT_TRUE(parse.error->starts_with("line 2: ")) << *parse.error;
    EXPECT_NE(parse.error->find(c.reason), std::string::npos) << c.line << " -> " << *parse.error;
    EXPECT_TRUE(parse.commands.empty()) << "a broken script must not half-run";
    EXPECT_LT(parse.error->size(), 200u);
  }
}

}  // namespace
}  // namespace tt
