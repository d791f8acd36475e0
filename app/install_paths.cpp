/*
 * Derives the data folder from the running program's own path, whatever the working directory.
 */
#include "app/install_paths.h"

#include <system_error>

namespace tt {

std::filesystem::path InstalledDataDir() {
  std::error_code ec;
  // Passing ec makes a failed read, as where /proc is absent, an empty result instead of an
  // exception.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return {};
  const std::filesystem::path data = program.parent_path().parent_path() / "share" / "timbertoss";
  if (!std::filesystem::is_directory(data / "assets", ec)) return {};
  return data;
}

}  // namespace tt
