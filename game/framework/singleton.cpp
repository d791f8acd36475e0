#include "game/framework/singleton.h"

#include <cstdlib>

#include "engine/log/log.h"

namespace tt {

void SingletonStandInFault(const std::string& type) {
  // The process ends here, so the line must reach stderr even where a test
  // or a quiet run turned the echo off.
  Log::SetEcho(true);
  Log::Error("Singleton<" + type + ">::Instance(): no " + type +
             " in the scene; a player's build would make a stand-in that hides the fault");
  std::abort();
}

}  // namespace tt
