/*
 * Feeds hand-written argument lists to the command line parser and checks what comes back: filled
 * options for good arguments, or an error text and no options for bad ones. Good and bad flags sit
 * in two tables, so a new case is a new row. The default data directory depends on the
 * environment, which ScopedEnv changes for one block at a time. The last test covers the filter
 * that decides which of a page's arguments are passed on.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace tt {
namespace {

// Takes the list by value so that the program name can be put in front, where argv[0] is expected.
// The array has no closing null, so the parser has to go by the count.
ParseOutcome Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "timbertoss");
  return ParseCommandLine(int(args.size()), args.data());
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. A null `value` removes the variable. The name is kept as a pointer, so it must
  // outlive the object; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was absent is removed again, while one that was set but empty is put back as
  // empty; the optional tells the two apart.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(CommandLine, NoFlagsGivesTheWindowedDefaults) {
  const ParseOutcome out = Parse({});
  ASSERT_TRUE(out.options) << out.error;
  const Options& o = *out.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames || o.seconds || o.seed);
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  // Tells the default 540x960 from a size the user asked for.
  EXPECT_FALSE(o.sizeGiven);
  EXPECT_TRUE(o.assetsDir.empty());
  // Filled in even without --data-dir, from the environment or a fallback.
  EXPECT_FALSE(o.dataDir.empty());
}

TEST(CommandLine, GoodFlags) {
  struct Case {
    std::vector<const char*> args;
    std::function<bool(const Options&)> holds;
  };
  // Both spellings, "--flag value" and "--flag=value", are covered. The second can carry a value
  // that itself starts with dashes, as in --script=--odd. The rows also pin the limits: 4294967295
  // is the largest 32-bit seed, and a skill may be exactly 0 or 1. Any --autoplay- option here
  // switches autoplay on by itself, even with skill 0, and a repeated flag takes its last value,
  // so 5 then 9 gives 9.
  const Case cases[] = {
      {{"--headless", "--frames", "600"}, [](auto& o) { return o.headless && o.frames == 600L; }},
      {{"--frames=0"}, [](auto& o) { return o.frames == 0L; }},
      {{"--seconds", "2.5"}, [](auto& o) { return o.seconds == 2.5; }},
      {{"--seconds=0"}, [](auto& o) { return o.seconds == 0.0; }},
      {{"--seed", "4294967295"}, [](auto& o) { return o.seed == 4294967295u; }},
      {{"--seed=0"}, [](auto& o) { return o.seed == 0u; }},
      {{"--size", "1080x1920"}, [](auto& o) { return o.sizeGiven && o.width == 1080 && o.height == 1920; }},
      {{"--size=320X480"}, [](auto& o) { return o.width == 320 && o.height == 480; }},
      {{"--data-dir", "/tmp/d", "--assets=mods/a b"},
       [](auto& o) { return o.dataDir == "/tmp/d" && o.assetsDir == "mods/a b"; }},
      {{"--script", "s.txt", "--autoplay", "--screenshot", "out.png"},
       [](auto& o) { return o.script == "s.txt" && o.autoplay && o.screenshot == "out.png"; }},
      {{"--no-ads"}, [](auto& o) { return o.noAds && !o.autoplay; }},
      {{"--script=--odd"}, [](auto& o) { return o.script == "--odd"; }},
      {{"--autoplay"}, [](auto& o) { return o.autoplay && o.autoplaySkill == 0.5f && o.autoplayUntil == 0; }},
      {{"--autoplay-skill", "0", "--autoplay-until=10"},
       [](auto& o) { return o.autoplay && o.autoplaySkill == 0.0f && o.autoplayUntil == 10; }},
      {{"--autoplay-skill=1"}, [](auto& o) { return o.autoplay && o.autoplaySkill == 1.0f; }},
      {{"--dev"}, [](auto& o) { return o.dev && !o.autoplay; }},
      {{"--fixed-frames"}, [](auto& o) { return o.fixedFrames && !o.headless; }},
      {{"--fullscreen"}, [](auto& o) { return o.fullscreen && !o.fixedFrames; }},
      {{"--autoplay-lose-from", "2", "--autoplay-record=taps.txt"},
       [](auto& o) { return o.autoplay && o.autoplayLoseFrom == 2 && o.autoplayRecord == "taps.txt"; }},
      {{"--autoplay-trace", "trace.txt"}, [](auto& o) { return o.autoplay && o.autoplayTrace == "trace.txt"; }},
      {{"--headless"}, [](auto& o) { return !o.dev; }},
      {{"--help"}, [](auto& o) { return o.help && !o.version; }},
      {{"--version"}, [](auto& o) { return o.version; }},
      {{"--frames", "5", "--frames", "9"}, [](auto& o) { return o.frames == 9L; }},
  };
  for (const Case& c : cases) {
    const ParseOutcome out = Parse(c.args);
    SCOPED_TRACE(c.args.front());
    // An assertion rather than an expectation, because the options are dereferenced below.
    ASSERT_TRUE(out.options) << out.error;
    EXPECT_TRUE(out.error.empty());
    EXPECT_TRUE(c.holds(*out.options));
  }
}

TEST(CommandLine, BadFlagsNameTheFlagAndTheValue) {
  struct Case {
    std::vector<const char*> args;
    std::vector<const char*> mentions;
  };
  // Several rows catch a particular slip in number parsing. "12x" starts with a good number, so
  // the whole text must be consumed; 4294967296 is one past the largest seed and must not wrap to
  // 0; "nan" compares false with any bound, so it passes a check that only looks for values out of
  // range. In "--frames --headless" the next flag is not taken as the value. 8192x8192 comes to
  // 67,108,864 pixels and is refused for that product.
  const Case cases[] = {
      {{"--bogus"}, {"--bogus"}},
      {{"--bogus=3"}, {"--bogus=3"}},
      {{"stray"}, {"stray"}},
      {{"--frames", "abc"}, {"--frames", "abc"}},
      {{"--frames", "-1"}, {"--frames", "-1"}},
      {{"--frames=1.5"}, {"--frames", "1.5"}},
      {{"--frames", "12x"}, {"--frames", "12x"}},
      {{"--frames"}, {"--frames", "needs a value"}},
      {{"--frames", "--headless"}, {"--frames", "needs a value"}},
      {{"--seconds", "-0.5"}, {"--seconds", "-0.5"}},
      {{"--seconds", "nan"}, {"--seconds", "nan"}},
      {{"--seconds", "inf"}, {"--seconds", "inf"}},
      {{"--seed", "-1"}, {"--seed", "-1"}},
      {{"--seed", "4294967296"}, {"--seed", "4294967296"}},
      {{"--size", "540"}, {"--size", "540"}},
      {{"--size", "0x960"}, {"--size", "0x960"}},
      {{"--size", "540x"}, {"--size", "540x"}},
      {{"--size", "540x-960"}, {"--size", "540x-960"}},
      {{"--size", "99999x960"}, {"--size", "99999x960"}},
      {{"--size", "8192x8192"}, {"--size", "8192x8192"}},  // a side fits, the pixels do not
      {{"--data-dir="}, {"--data-dir"}},
      {{"--script"}, {"--script", "needs a value"}},
      {{"--headless=yes"}, {"--headless", "yes"}},
      {{"--autoplay-skill", "1.5"}, {"--autoplay-skill", "1.5"}},
      {{"--autoplay-skill", "-0.1"}, {"--autoplay-skill", "-0.1"}},
      {{"--autoplay-skill", "nan"}, {"--autoplay-skill", "nan"}},
      {{"--autoplay-until", "0"}, {"--autoplay-until", "0"}},
  };
  for (const Case& c : cases) {
    const ParseOutcome out = Parse(c.args);
    SCOPED_TRACE(c.args.front());
    EXPECT_FALSE(out.options);
    // Each text is looked for on its own, so the wording and order of the message may change as
    // long as it still names them.
    for (const char* m : c.mentions) EXPECT_NE(out.error.find(m), std::string::npos) << out.error;
  }
}

TEST(CommandLine, DataDirFollowsXdgThenHome) {
  {
    // XDG_DATA_HOME comes first, with the program's directory added to it; an explicit --data-dir
    // beats it and is used as given.
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(Parse({}).options->dataDir, "/xdg/timbertoss");
    EXPECT_EQ(Parse({"--data-dir", "mine"}).options->dataDir, "mine");
  }
  {
    // An empty XDG_DATA_HOME counts as not set, so the path is built from HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(DefaultDataDir(), "/home/p/.local/share/timbertoss");
  }
  {
    // With neither variable there is no base directory left, and the result is a relative path.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(DefaultDataDir(), "data");
  }
}

TEST(CommandLine, UsageListsEveryFlagAndScriptCommand) {
  const std::string usage = Usage();
  // These lists are written out by hand, so a new flag, key or script command is checked only once
  // it is added here.
  for (const char* flag :
       {"--headless", "--frames", "--seconds", "--seed", "--data-dir", "--assets", "--size", "--script", "--autoplay",
        "--autoplay-skill", "--autoplay-until", "--no-ads", "--dev", "--screenshot", "--help", "--version",
        "--fixed-frames", "--autoplay-lose-from", "--autoplay-record", "--autoplay-trace", "--fullscreen"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  for (const char* key : {"Space", "Esc, P", "Enter", "F11", "Ctrl+Q"})
    EXPECT_NE(usage.find(key), std::string::npos) << key;
  for (const char* command :
       {"frames N", "wait S", "tap X Y", "down X Y", "up X Y", "press NAME", "key NAME", "dump prefs",
        "dump object PATH", "dump event NAME", "call PATH TYPE.METHOD", "screenshot FILE", "quit"})
    EXPECT_NE(usage.find(command), std::string::npos) << command;
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

// A link is anyone's: of the page's query only play options reach the game.
TEST(PageArguments, KeepPlayOptionsAndDropTheRestWithALineEach) {
  // Mixes options that are kept with ones that are refused, in both spellings, and with values
  // standing as separate arguments.
  const std::vector<std::string> query = {"--seed",       "7",          "--screenshot", "/data/prefs.json",
                                          "--autoplay",   "--date",     "9999-12-31",   "--dev",
                                          "--data-dir=/", "--autoplay-skill=0.2", "--frames", "30"};
  std::vector<std::string> refused;
  const std::vector<std::string> kept = PageArguments(query, false, refused);
  // A refused flag takes its separate value with it: neither "/data/prefs.json" nor "9999-12-31"
  // is left behind as a stray argument. The kept ones stay in order.
  EXPECT_EQ(kept, (std::vector<std::string>{"--seed", "7", "--autoplay", "--autoplay-skill=0.2", "--frames", "30"}));
  // One line per refused option, not per argument: --screenshot, --date, --dev and --data-dir make
  // four, in query order, so --data-dir is at index 3.
  ASSERT_EQ(refused.size(), 4u);
  EXPECT_NE(refused[0].find("may not set --screenshot"), std::string::npos) << refused[0];
  EXPECT_NE(refused[3].find("--data-dir"), std::string::npos) << refused[3];

  // A developer's own page takes everything.
  refused.clear();
  // With `true` the query comes back unchanged, --dev and --data-dir included.
  EXPECT_EQ(PageArguments(query, true, refused), query);
  EXPECT_TRUE(refused.empty());
}

}  // namespace
}  // namespace tt
