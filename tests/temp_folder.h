#pragma once
// A folder of one test's own under the system's temporary directory, named
// after the purpose, the process and the test (several checkouts run the
// suite at the same time), and removed with everything in it when the
// helper goes. It starts empty and exists unless asked not to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace tt {

class TempFolder {
 public:
  enum class Start { Made, Absent };

  explicit TempFolder(std::string_view purpose, Start start = Start::Made) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tt-" + std::string(purpose) + "-" + std::to_string(::getpid());
    if (test != nullptr) name += std::string("-") + test->test_suite_name() + "." + test->name();
    // Parameterised names carry slashes.
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    if (start == Start::Made) std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }
  operator const std::filesystem::path&() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tt
