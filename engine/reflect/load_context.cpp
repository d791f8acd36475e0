/*
 * Keeps track of the place in a file while it is read, and turns failures into errors that name
 * it. Enter pushes a path segment and the Scope it returns pops it, so path_ spells the current
 * position whenever Fail throws. Fixups handed to Defer wait with a copy of that path until
 * RunDeferred, which puts the path back before running each one.
 */
#include "engine/reflect/load_context.h"

#include <sstream>

#include "engine/base/outside_input.h"
#include "engine/reflect/json.h"

namespace tt {

std::string DescribeJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
      std::string s = j.get<std::string>();
      // A text of 41 bytes or more becomes its first 37 plus three dots, 40 in all.
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return "the text \"" + s + "\"";
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + j.dump();
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array of " + std::to_string(j.size());
    default: return "an unreadable value";
  }
}

namespace {
// Every part of the message is cut short: a broken file may hold a key or a
// value of megabytes, and the message must stay one readable line.
constexpr size_t kMessagePartBytes = 200;
}  // namespace

LoadError::LoadError(const std::string& file_, const std::string& pointer_, const std::string& expected_,
                     const std::string& found_)
    : LoadError(Parts{Excerpt(file_, kMessagePartBytes), Excerpt(pointer_, kMessagePartBytes),
                      Excerpt(expected_, kMessagePartBytes), Excerpt(found_, kMessagePartBytes)}) {}

// The base class is built before the members, so the message copies the parts before they are
// moved into the fields.
LoadError::LoadError(Parts p)
    : std::runtime_error(p.file + ": at " + (p.pointer.empty() ? std::string("/") : p.pointer) + ": expected " +
                         p.expected + ", found " + p.found),
      file(std::move(p.file)),
      pointer(std::move(p.pointer)),
      expected(std::move(p.expected)),
      found(std::move(p.found)) {}

std::string LoadContext::Pointer() const {
  std::string out;
  for (const std::string& seg : path_) {
    out += '/';
    // JSON pointer escaping: ~ then /.
    for (char c : seg) {
      // A key "a/b~c" comes out as "a~1b~0c", so a slash inside a key can't be taken for a
      // separator.
      if (c == '~')
        out += "~0";
      else if (c == '/')
        out += "~1";
      else
        out += c;
    }
  }
  return out;
}

LoadContext::Scope LoadContext::Enter(std::string_view key) {
  path_.push_back(Excerpt(key));
  return Scope(*this);
}

LoadContext::Scope LoadContext::Enter(size_t index) {
  path_.push_back(std::to_string(index));
  return Scope(*this);
}

void LoadContext::FailJson(std::string_view expected, const Json& found) const {
  throw LoadError(file_, Pointer(), std::string(expected), DescribeJson(found));
}

void LoadContext::Fail(std::string_view expected, std::string_view found) const {
  throw LoadError(file_, Pointer(), std::string(expected), std::string(found));
}

void LoadContext::Defer(std::function<void()> fixup) {
  // Running at once here also keeps pending_ from growing under RunDeferred's loop.
  if (resolving_) {
    fixup();
    return;
  }
  pending_.push_back(Pending{path_, std::move(fixup)});
}

void LoadContext::RunDeferred() {
  resolving_ = true;
  std::vector<std::string> saved = path_;
  // A fixup may defer further work (it then runs at once), so index the list.
  for (size_t i = 0; i < pending_.size(); ++i) {
    path_ = pending_[i].path;
    auto fixup = std::move(pending_[i].fixup);
    fixup();
  }
  pending_.clear();
  // Scopes the caller still holds will pop from path_, so the segments they pushed must be back.
  path_ = saved;
  resolving_ = false;
}

ReferenceText SplitReference(std::string_view text) {
  ReferenceText out;
  // The last colon splits: "A:B:C" gives path "A:B" and type "C". Without a colon the type stays
  // empty.
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    out.path = std::string(text);
  } else {
    out.path = std::string(text.substr(0, colon));
    out.type = std::string(text.substr(colon + 1));
  }
  return out;
}

}  // namespace tt
