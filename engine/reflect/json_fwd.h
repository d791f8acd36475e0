#pragma once
// The JSON type by name only, for headers: the whole library stays in the
// files that read or write JSON (engine/reflect/json.h).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tt {

using Json = nlohmann::ordered_json;

// A short description of a JSON value for error messages: "a string \"abc\"",
// "the number 3", "an object", "null".
std::string DescribeJson(const Json& j);

}  // namespace tt
