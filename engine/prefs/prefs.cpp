#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace tt {
namespace {

constexpr int kFileVersion = 1;

// Lets find() take a string_view, so a read of an existing key allocates nothing.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

template <class V>
using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

struct PrefsState {
    KeyMap<int> ints;
    KeyMap<float> floats;
    KeyMap<std::string> strings;
    std::filesystem::path file;  // empty: memory only
    bool dirty = false;
    float dirtySeconds = 0.0f;
    bool lastWriteFailed = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void MarkDirty(PrefsState& s) {
    // The interval runs from the first unsaved change, so a key that changes
    // every frame still reaches the disk once a second.
    if (!s.dirty) s.dirtySeconds = 0.0f;
    s.dirty = true;
}

template <class V, class In>
void Put(PrefsState& s, KeyMap<V>& map, std::string_view key, const In& value) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(std::string(key), V(value));
    } else if (it->second == value) {
        return;
    } else {
        it->second = V(value);
    }
    MarkDirty(s);
}

// ---- reading the file --------------------------------------------------

// What is wrong with the document, or nothing when it loaded into `s`.
std::optional<std::string> Load(const nlohmann::json& doc, PrefsState& s) {
    if (!doc.is_object()) return "the top level is not an object";
    auto version = doc.find("version");
    if (version == doc.end()) return "\"version\" is missing";
    if (!version->is_number_integer() || version->get<int64_t>() != kFileVersion)
        return "\"version\" is " + version->dump() + ", expected 1";

    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    for (const char* name : {"ints", "floats", "strings"}) {
        const nlohmann::json* map = section(name);
        if (map && !map->is_object())
            return std::string("\"") + name + "\" is not an object";
    }

    if (const nlohmann::json* ints = section("ints")) {
        for (const auto& [key, value] : ints->items()) {
            const bool whole = value.is_number_integer();
            if (!whole) return "ints/" + key + " is " + value.dump() + ", not a whole number";
            // Unsigned JSON numbers above INT64_MAX do not fit get<int64_t>.
            if (value.is_number_unsigned() &&
                value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
                return "ints/" + key + " is " + value.dump() + ", outside 32-bit range";
            const int64_t v = value.get<int64_t>();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return "ints/" + key + " is " + value.dump() + ", outside 32-bit range";
            s.ints.emplace(key, int(v));
        }
    }
    if (const nlohmann::json* floats = section("floats")) {
        for (const auto& [key, value] : floats->items()) {
            if (!value.is_number()) return "floats/" + key + " is " + value.dump() + ", not a number";
            const float v = value.get<float>();
            if (!std::isfinite(v)) return "floats/" + key + " is " + value.dump() + ", outside float range";
            s.floats.emplace(key, v);
        }
    }
    if (const nlohmann::json* strings = section("strings")) {
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) return "strings/" + key + " is " + value.dump() + ", not a string";
            s.strings.emplace(key, value.get<std::string>());
        }
    }
    return std::nullopt;
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file;
    aside += std::string(".corrupt-") + stamp;
    // Two broken files within a second must not overwrite the first one kept.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

void MoveAside(const std::filesystem::path& file, const std::string& what) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("prefs: " + file.string() + " is broken (" + what + "); could not move it to " +
                   aside.string() + " (" + ec.message() + "); starting with empty preferences");
    } else {
        Log::Error("prefs: " + file.string() + " is broken (" + what + "); moved it to " +
                   aside.string() + " and starting with empty preferences");
    }
}

void ReadFile(PrefsState& s) {
    std::error_code ec;
    if (!std::filesystem::exists(s.file, ec)) return;  // first run

    std::ifstream in(s.file, std::ios::binary);
    if (!in) {
        Log::Error("prefs: cannot read " + s.file.string() + "; starting with empty preferences");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::string what;
    try {
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        if (auto problem = Load(doc, s)) what = *problem;
    } catch (const nlohmann::json::exception& e) {
        what = e.what();
    }
    if (what.empty()) return;

    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    MoveAside(s.file, what);
}

// ---- writing the file --------------------------------------------------

// The shortest decimal that reads back as the same float, so the file says
// 0.1 rather than 0.10000000149011612.
double ShortestDouble(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    if (ec == std::errc{}) std::from_chars(buffer, end, out);
    return out;
}

std::string Serialise(const PrefsState& s) {
    nlohmann::json doc = {{"version", kFileVersion},
                          {"ints", nlohmann::json::object()},
                          {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : s.ints) doc["ints"][key] = value;
    for (const auto& [key, value] : s.floats) doc["floats"][key] = ShortestDouble(value);
    for (const auto& [key, value] : s.strings) doc["strings"][key] = value;
    return doc.dump(2) + "\n";
}

// Write beside, flush to the disk, then rename over: a crash at any point
// leaves either the old file or the new one, never a half-written one.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp.string() + ": " + std::strerror(errno);
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            return "cannot write " + tmp.string() + ": " + why;
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return "cannot flush " + tmp.string() + ": " + std::strerror(errno);

    std::filesystem::rename(tmp, file, ec);
    if (ec) return "cannot rename " + tmp.string() + " to " + file.string() + ": " + ec.message();

    // The rename itself lives in the folder; sync it too so it survives power loss.
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
    Close();
    PrefsState& s = State();
    s.file = dataDir / "prefs.json";
    ReadFile(s);
}

void Prefs::Close() {
    PrefsState& s = State();
    if (s.dirty) Save();
    s = PrefsState{};
}

int Prefs::GetInt(std::string_view key, int def) {
    const auto& map = State().ints;
    auto it = map.find(key);
    return it == map.end() ? def : it->second;
}

float Prefs::GetFloat(std::string_view key, float def) {
    const auto& map = State().floats;
    auto it = map.find(key);
    return it == map.end() ? def : it->second;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    const auto& map = State().strings;
    auto it = map.find(key);
    return it == map.end() ? std::string(def) : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    PrefsState& s = State();
    Put(s, s.ints, key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error(Log::FormatText("prefs: refused {} for float key '{}'", value, key));
        return;
    }
    PrefsState& s = State();
    Put(s, s.floats, key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    PrefsState& s = State();
    Put(s, s.strings, key, value);
}

bool Prefs::HasKey(std::string_view key) {
    const PrefsState& s = State();
    return s.ints.find(key) != s.ints.end() || s.floats.find(key) != s.floats.end() ||
           s.strings.find(key) != s.strings.end();
}

void Prefs::DeleteKey(std::string_view key) {
    PrefsState& s = State();
    bool removed = false;
    if (auto it = s.ints.find(key); it != s.ints.end()) s.ints.erase(it), removed = true;
    if (auto it = s.floats.find(key); it != s.floats.end()) s.floats.erase(it), removed = true;
    if (auto it = s.strings.find(key); it != s.strings.end()) s.strings.erase(it), removed = true;
    if (removed) MarkDirty(s);
}

void Prefs::DeleteAll() {
    PrefsState& s = State();
    if (s.ints.empty() && s.floats.empty() && s.strings.empty()) return;
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    MarkDirty(s);
}

std::string Prefs::Dump() { return Serialise(State()); }

bool Prefs::Save() {
    PrefsState& s = State();
    // A store that was never written still gets its file, so a fresh data
    // folder always shows the saved state.
    std::error_code ec;
    if (!s.dirty && (s.file.empty() || std::filesystem::exists(s.file, ec))) return true;
    if (s.file.empty()) {
        s.dirty = false;
        return true;
    }
    if (auto problem = WriteAtomically(s.file, Serialise(s))) {
        // Tick retries every interval; one line per failing streak is enough.
        if (!s.lastWriteFailed) Log::Error("prefs: " + *problem);
        s.lastWriteFailed = true;
        s.dirtySeconds = 0.0f;
        return false;
    }
    s.lastWriteFailed = false;
    s.dirty = false;
    return true;
}

void Prefs::Tick(float unscaledDeltaSeconds) {
    PrefsState& s = State();
    if (!s.dirty) return;
    s.dirtySeconds += unscaledDeltaSeconds;
    if (s.dirtySeconds >= kFlushIntervalSeconds) Save();
}

bool Prefs::IsDirty() { return State().dirty; }

std::filesystem::path Prefs::FilePath() { return State().file; }

}  // namespace tt
