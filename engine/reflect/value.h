#pragma once
// Boxed values: what an event payload carries and what a data-bound method
// call stores as its constant.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/base/handle.h"
#include "engine/math/vec.h"
#include "engine/reflect/enum_names.h"

namespace tt {

class DataAsset;
class Component;
class GameObject;

// A small text-to-value map, carried by debug payloads. Entries keep their
// type (a number field sends a float, a toggle a bool) so the receiver can
// refuse a value that does not fit the member it is meant for.
using MapEntry = std::variant<float, bool>;
using ValueMap = std::map<std::string, MapEntry, std::less<>>;

using Value = std::variant<std::monostate, int32_t, float, bool, Vec3, std::string, Handle<Tracked>, DataAsset*,
                           std::shared_ptr<const ValueMap>>;

// The kind of a value, for error messages ("expected int, found float").
const char* ValueKindName(const Value& v);

// What one index of an event's payload holds, as the event catalogue names
// it; in the order of Value's alternatives after the empty one.
enum class ValueKind { Int, Float, Bool, Vec3, Text, Ref, Asset, Map };
inline bool HasKind(const Value& v, ValueKind kind) { return v.index() == static_cast<size_t>(kind) + 1; }

// Builders that keep call sites short: Box(3), Box(true), Box(someComponent).
inline Value Box(int32_t v) { return Value(v); }
inline Value Box(float v) { return Value(v); }
inline Value Box(bool v) { return Value(v); }
inline Value Box(Vec3 v) { return Value(v); }
inline Value Box(std::string v) { return Value(std::move(v)); }
inline Value Box(const char* v) { return Value(std::string(v)); }
inline Value Box(Tracked* v) { return Value(Handle<Tracked>(v)); }
inline Value Box(DataAsset* v) { return Value(v); }
inline Value Box(std::shared_ptr<const ValueMap> v) { return Value(std::move(v)); }

// One index of a payload under the name and C++ type its layout gives it
// (game/framework/event_payloads.h holds the game's). T is the type a read
// returns: int32_t, float, bool, Vec3, std::string, Tracked*, DataAsset* or
// ValueMap.
template <class T>
struct PayloadSlot {
  uint8_t index;
  const char* name;
};

template <class T>
constexpr ValueKind SlotKind() {
  if constexpr (std::is_same_v<T, int32_t>)
    return ValueKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<T, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<T, Vec3>)
    return ValueKind::Vec3;
  else if constexpr (std::is_same_v<T, std::string>)
    return ValueKind::Text;
  else if constexpr (std::is_same_v<T, Tracked*>)
    return ValueKind::Ref;
  else if constexpr (std::is_same_v<T, DataAsset*>)
    return ValueKind::Asset;
  else if constexpr (std::is_same_v<T, ValueMap>)
    return ValueKind::Map;
  else
    static_assert(sizeof(T) == 0, "a payload slot holds one of the value kinds");
}

// An event payload: an ordered, fixed-capacity array of boxed values, built on
// the stack for each raise. Typed reads of a wrong kind or a missing index log
// an error and give the kind's zero; under Payload::SetStrict (tests) they throw.
class Payload {
 public:
  static constexpr size_t kCapacity = 8;

  Payload() = default;
  Payload(std::initializer_list<Value> values);

  // The one payload every event without data is raised with.
  static const Payload& Empty();

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Value& operator[](size_t i) const { return items_[i]; }
  void Push(Value v);

  int32_t Int(size_t i) const;
  float Float(size_t i) const;
  bool Bool(size_t i) const;
  Vec3 Vector(size_t i) const;
  const std::string& Text(size_t i) const;
  const ValueMap* Map(size_t i) const;
  Tracked* Ref(size_t i) const;
  DataAsset* Asset(size_t i) const;

  // A read by slot. Under strict reads the slot's name must also be the one
  // the answered event gives that index: a listener reading with another
  // event's slots fails in tests even where the kinds happen to agree.
  template <class T>
  decltype(auto) operator[](PayloadSlot<T> s) const {
    if (answering_ != nullptr && answering_->payload_ == this) CheckName(s.index, s.name);
    if constexpr (std::is_same_v<T, int32_t>)
      return Int(s.index);
    else if constexpr (std::is_same_v<T, float>)
      return Float(s.index);
    else if constexpr (std::is_same_v<T, bool>)
      return Bool(s.index);
    else if constexpr (std::is_same_v<T, Vec3>)
      return Vector(s.index);
    else if constexpr (std::is_same_v<T, std::string>)
      return Text(s.index);
    else if constexpr (std::is_same_v<T, Tracked*>)
      return Ref(s.index);
    else if constexpr (std::is_same_v<T, DataAsset*>)
      return Asset(s.index);
    else if constexpr (std::is_same_v<T, ValueMap>)
      return Map(s.index);
  }

  // The reference or asset of a slot as the type T (dynamic check), or null.
  template <class T, class S>
  T* Get(PayloadSlot<S> s) const {
    static_assert(std::is_same_v<S, Tracked*> || std::is_same_v<S, DataAsset*>, "Get reads a ref or asset slot");
    return dynamic_cast<T*>((*this)[s]);
  }

  // A component or object reference of type T (dynamic check), or null.
  template <class T>
  T* Get(size_t i) const {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      return dynamic_cast<T*>(Asset(i));
    } else {
      return dynamic_cast<T*>(Ref(i));
    }
  }

  static void SetStrict(bool strict);
  static bool Strict();

  // While an event's listeners run: the names its layout gives `payload`'s
  // indices, checked by strict slot reads. Scopes nest as raises do.
  class Answering {
   public:
    Answering(const Payload& payload, std::string_view event, const std::string* names, size_t count);
    ~Answering();
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

   private:
    friend class Payload;
    const Payload* payload_;
    std::string_view event_;
    const std::string* names_;
    size_t count_;
    const Answering* outer_;
  };

 private:
  const Value* Check(size_t i, size_t kindIndex, const char* expected) const;
  void CheckName(size_t i, const char* name) const;

  static inline const Answering* answering_ = nullptr;

  std::array<Value, kCapacity> items_{};
  uint8_t size_ = 0;
};

// Thrown by typed payload reads in strict mode.
struct PayloadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tt

TT_ENUM_NAMES(tt::ValueKind, "int", "float", "bool", "vec3", "text", "ref", "asset", "map")
