#pragma once
// What a field reader needs while a file is being turned into objects and
// assets: where in the file it is (for errors), and how to find what a
// reference names. References to objects are resolved once every object of
// the file exists, so a field may name an object that comes later.
#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/json_fwd.h"

namespace tt {

class Tracked;
class DataAsset;
class TypeInfo;

// One clear message: file, JSON pointer, what was expected, what was found,
// each cut to a short excerpt.
struct LoadError : std::runtime_error {
  LoadError(const std::string& file, const std::string& pointer, const std::string& expected, const std::string& found);
  std::string file, pointer, expected, found;

 private:
  struct Parts {
    std::string file, pointer, expected, found;
  };
  explicit LoadError(Parts parts);
};

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  virtual ~LoadContext() = default;

  const std::string& File() const { return file_; }
  std::string Pointer() const;

  class Scope {
   public:
    explicit Scope(LoadContext& c) : c_(c) {}
    ~Scope() { c_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& c_;
  };
  [[nodiscard]] Scope Enter(std::string_view key);
  [[nodiscard]] Scope Enter(size_t index);

  template <class J>
  requires std::same_as<J, Json>
  [[noreturn]] void Fail(std::string_view expected, const J& found) const { FailJson(expected, found); }
  [[noreturn]] void Fail(std::string_view expected, std::string_view found) const;
  [[noreturn]] void FailJson(std::string_view expected, const Json& found) const;

  // A data asset by id, or null.
  virtual DataAsset* FindAsset(std::string_view id) = 0;

  // The object (componentType empty) or component at `path` of the tree being
  // loaded; "@prefabs/x.json" paths name a template's root. Returns null and
  // fills `why` when nothing fits.
  virtual Tracked* ResolveObject(std::string_view path, std::string_view componentType, std::string& why) = 0;

  // Runs `fixup` once every object of the file exists (at once when that is
  // already so). The pointer at the time of the call is restored around it, so
  // its errors point at the field that named the reference.
  void Defer(std::function<void()> fixup);
  void RunDeferred();
  bool Resolving() const { return resolving_; }

 private:
  std::string file_;
  std::vector<std::string> path_;
  struct Pending {
    std::vector<std::string> path;
    std::function<void()> fixup;
  };
  std::vector<Pending> pending_;
  bool resolving_ = false;
};

// Reads "Path/To/Object" or "Path/To/Object:TypeName" (or "@prefab.json" and
// "@prefab.json:TypeName") into its parts.
struct ReferenceText {
  std::string path;
  std::string type;
};
ReferenceText SplitReference(std::string_view text);

}  // namespace tt
