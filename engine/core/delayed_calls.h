#pragma once
// Calls by method name after a delay of scaled time, optionally repeating.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"

namespace tt {

class Component;
struct MethodInfo;

class DelayedCalls {
 public:
  // False when the component's type has no method of that name without argument.
  static bool Invoke(Component* target, std::string_view method, float delay, float repeatRate = -1);
  static void Cancel(const Component* target, std::string_view method);
  static void CancelAll(const Component* target);
  static bool IsInvoking(const Component* target, std::string_view method);
  static bool IsInvoking(const Component* target);

  static void Step();
  static void Clear();

 private:
  struct Call {
    Handle<Component> target;
    const Component* raw;
    const MethodInfo* method;
    float remaining;
    float repeatRate;
    bool cancelled = false;
  };
  static inline std::vector<Call> calls_;
  static inline std::vector<Call> adding_;
  static inline bool stepping_ = false;
};

}  // namespace tt
