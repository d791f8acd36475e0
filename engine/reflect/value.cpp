/*
 * Stores up to eight boxed values and hands them back by index and kind. The typed readers go
 * through Check, which logs a mismatch or, in strict mode, throws; after a logged mismatch the
 * reader gives a zero, null or empty value. Strict slot reads also pass CheckName, which compares
 * the slot's name with the innermost Answering scope. The strict flag and that scope are static,
 * shared by every payload.
 */
#include "engine/reflect/value.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace tt {

namespace {
bool g_strict = false;
// In the order of Value's alternatives, the empty one first, since the lookup is by variant index;
// a new alternative needs its name at the same place.
const char* const kKindNames[] = {"nothing", "int", "float", "bool", "vector", "text", "reference", "asset", "map"};
}  // namespace

const char* ValueKindName(const Value& v) { return kKindNames[v.index()]; }

Payload::Payload(std::initializer_list<Value> values) {
  for (const Value& v : values) Push(v);
}

const Payload& Payload::Empty() {
  static const Payload empty;
  return empty;
}

void Payload::Push(Value v) {
  // A ninth value throws in both modes, unlike a bad read.
  if (size_ >= kCapacity) throw std::length_error("payload holds at most 8 values");
  items_[size_++] = std::move(v);
}

void Payload::SetStrict(bool strict) { g_strict = strict; }
bool Payload::Strict() { return g_strict; }

// `kindIndex` is a variant index: 0 is the empty value, so int is 1. The numbers the readers pass
// must follow Value's order.
const Value* Payload::Check(size_t i, size_t kindIndex, const char* expected) const {
  const char* problem = nullptr;
  std::string found;
  if (i >= size_) {
    found = "a payload of " + std::to_string(size_) + " values";
    problem = "missing index";
  } else if (items_[i].index() != kindIndex) {
    found = ValueKindName(items_[i]);
    problem = "wrong kind";
  } else {
    return &items_[i];
  }
  std::string message =
      std::string("payload ") + problem + " " + std::to_string(i) + ": expected " + expected + ", found " + found;
  if (g_strict) throw PayloadError(message);
  Log::Error(message);
  return nullptr;
}

// Keeps only pointers and a view, so the payload, event name and names must outlive the scope.
Payload::Answering::Answering(const Payload& payload, std::string_view event, const std::string* names, size_t count)
    : payload_(&payload), event_(event), names_(names), count_(count), outer_(answering_) {
  answering_ = this;
}

Payload::Answering::~Answering() { answering_ = outer_; }

void Payload::CheckName(size_t i, const char* name) const {
  if (!g_strict) return;
  const Answering& a = *answering_;
  // An index without a name (a small test event's) checks its kind only.
  if (i < a.count_ && (a.names_[i].empty() || a.names_[i] == name)) return;
  // An event with no names at all has no layout to hold the read to.
  if (a.count_ == 0) return;
  throw PayloadError("a listener of event \"" + std::string(a.event_) + "\" read index " + std::to_string(i) +
                     " as \"" + name + "\", the event's layout calls it " +
                     (i < a.count_ ? "\"" + a.names_[i] + "\""
                                   : std::string("nothing (it has ") + std::to_string(a.count_) + " values)"));
}

int32_t Payload::Int(size_t i) const {
  const Value* v = Check(i, 1, "int");
  return v ? std::get<int32_t>(*v) : 0;
}
float Payload::Float(size_t i) const {
  const Value* v = Check(i, 2, "float");
  return v ? std::get<float>(*v) : 0.0f;
}
bool Payload::Bool(size_t i) const {
  const Value* v = Check(i, 3, "bool");
  return v ? std::get<bool>(*v) : false;
}
Vec3 Payload::Vector(size_t i) const {
  const Value* v = Check(i, 4, "vector");
  return v ? std::get<Vec3>(*v) : Vec3{};
}
const std::string& Payload::Text(size_t i) const {
  // Static, because a failed read returns a reference that must outlive the call.
  static const std::string none;
  const Value* v = Check(i, 5, "text");
  return v ? std::get<std::string>(*v) : none;
}
Tracked* Payload::Ref(size_t i) const {
  const Value* v = Check(i, 6, "reference");
  return v ? std::get<Handle<Tracked>>(*v).get() : nullptr;
}
DataAsset* Payload::Asset(size_t i) const {
  const Value* v = Check(i, 7, "asset");
  return v ? std::get<DataAsset*>(*v) : nullptr;
}
const ValueMap* Payload::Map(size_t i) const {
  const Value* v = Check(i, 8, "map");
  return v ? std::get<std::shared_ptr<const ValueMap>>(*v).get() : nullptr;
}

}  // namespace tt
