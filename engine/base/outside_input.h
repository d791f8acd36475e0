// Limits shared by every reader of outside input (saves, asset files, scripts,
// script arguments), so a hostile or broken file costs one error line and
// never a crash, a hang or a screenful of echo.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

// Our own files nest about a dozen levels; readers that walk a document
// recurse once per level, so this also bounds their stack.
inline constexpr int kMaxJsonDepth = 64;
// Our largest file is a few tens of kilobytes.
inline constexpr size_t kMaxInputFileBytes = size_t(16) << 20;
// Values and names quoted back in messages are cut to this many bytes.
inline constexpr size_t kExcerptBytes = 60;

// Whether a number read as a double stores as a finite float. Everything up
// to halfway past the largest float rounds down to it; the shortest text of
// that largest float (3.4028235e38) is itself a little above it.
inline bool FitsFloat(double d) {
  // 2^128 - 2^103: the halfway point, which already rounds up to infinity.
  constexpr double kFirstOverflow = 340282356779733661637539395458142568448.0;
  return d > -kFirstOverflow && d < kFirstOverflow;
}

struct InputFile {
  enum class Status { Read, Missing, Unreadable, NotRegular, TooBig };
  Status status = Status::Missing;
  std::string text;  // the whole file when Read
  std::string why;   // a short reason otherwise ("permission denied", "a FIFO", ...)
};

// Reads a whole regular file of at most `maxBytes`. FIFOs, devices and
// directories (also behind a symbolic link) are refused without blocking.
InputFile ReadInputFile(const std::filesystem::path& file, size_t maxBytes = kMaxInputFileBytes);

// Where `text` nests deeper than `maxDepth` arrays and objects, as
// "line L, column C", or nothing. Strings are skipped exactly as JSON reads
// them, so for any text the parser accepts the depth found is the real one.
std::optional<std::string> FindTooDeepJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// The text itself when short, else its first bytes (never a cut UTF-8
// sequence) and "... (N bytes)".
std::string Excerpt(std::string_view text, size_t maxBytes = kExcerptBytes);

}  // namespace tt
