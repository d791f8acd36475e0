#pragma once
// Casts a component to a class by its registered type instead of by
// dynamic_cast, which walks the class hierarchy comparing type names as
// strings on every call (lookups run hundreds of times a frame). The first
// cast of a (type, class) pair asks dynamic_cast once and keeps the answer
// in a table by type index, so every later one is an array read. The answer
// depends only on the component's class, which its exact type names.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/reflect/type_info.h"

namespace tt {

namespace detail {

enum class CastAnswer : uint8_t { Unknown, Yes, No };

template <class T>
std::vector<CastAnswer>& CastAnswers() {
  static std::vector<CastAnswer> answers;
  return answers;
}

}  // namespace detail

// `C` is Component (or a class derived from it, maybe const); a template
// parameter so that the body is checked where it is used, once Component is
// complete. A cast to a class that is not a component (an interface) is a
// side cast and stays a dynamic_cast.
template <class T, class C>
T* ComponentCast(C* component) {
  if (component == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<T, C>) {
    return component;
  } else if constexpr (!std::is_base_of_v<C, T>) {
    return dynamic_cast<T*>(component);
  } else {
    const TypeInfo* type = component->ExactType();
    if (type == nullptr) return dynamic_cast<T*>(component);
    std::vector<detail::CastAnswer>& answers = detail::CastAnswers<std::remove_cv_t<T>>();
    if (type->index >= answers.size()) answers.resize(type->index + 1, detail::CastAnswer::Unknown);
    detail::CastAnswer& answer = answers[type->index];
    if (answer == detail::CastAnswer::Unknown)
      answer = dynamic_cast<T*>(component) != nullptr ? detail::CastAnswer::Yes : detail::CastAnswer::No;
    return answer == detail::CastAnswer::Yes ? static_cast<T*>(component) : nullptr;
  }
}

}  // namespace tt
