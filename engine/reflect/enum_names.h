/*
 * Maps enum values to names and back through one array per enum, filled in by TT_ENUM_NAMES. The
 * array index is the enum value, so the names must follow the declaration order without gaps.
 */
#pragma once
// Names of an enumeration's members, for data files and log lines. Members are
// assumed to run 0, 1, 2 ... in declaration order.
#include <cstddef>
#include <string>
#include <string_view>

namespace tt {

template <class E>
struct EnumNames;  // specialised through TT_ENUM_NAMES

// A negative value turns into a huge size_t, so the single bounds check covers both ends and such
// values give "?".
template <class E>
std::string_view EnumName(E value) {
  auto i = static_cast<size_t>(value);
  return i < EnumNames<E>::Count() ? EnumNames<E>::names[i] : std::string_view("?");
}

}  // namespace tt

// Use it outside any other namespace, as it specialises a template of tt. For WrapMode,
// Find("Loop") gives 1, Find("loop") gives -1 and List() gives "Clamp, Loop, PingPong".
#define TT_ENUM_NAMES(E, ...)                                                              \
  template <>                                                                              \
  struct tt::EnumNames<E> {                                                                \
    static constexpr std::string_view names[] = {__VA_ARGS__};                             \
    static constexpr size_t Count() { return sizeof(names) / sizeof(names[0]); }           \
    static int Find(std::string_view n) {                                                  \
      for (size_t i = 0; i < Count(); ++i)                                                 \
        if (names[i] == n) return static_cast<int>(i);                                     \
      return -1;                                                                           \
    }                                                                                      \
    static std::string List() {                                                            \
      std::string out;                                                                     \
      for (size_t i = 0; i < Count(); ++i) out += (i ? ", " : "") + std::string(names[i]); \
      return out;                                                                          \
    }                                                                                      \
  };
