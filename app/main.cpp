/*
 * Turns the command line into an exit status. Bad flags print the usage on standard error and give
 * 2, help wins over version, and an exception that escapes RunGame becomes 1.
 */
#include <iostream>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  tt::ParseOutcome parsed = tt::ParseCommandLine(argc, argv);
  if (!parsed.options) {
    std::cerr << "timbertoss: " << parsed.error << "\n\n" << tt::Usage();
    return 2;
  }
  const tt::Options& options = *parsed.options;
  if (options.help) {
    std::cout << tt::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "timbertoss " << TT_VERSION << "\n";
    return 0;
  }
  try {
    return tt::RunGame(options);
  } catch (const std::exception& e) {
    std::cerr << "timbertoss: " << e.what() << "\n";
    return 1;
  }
}
