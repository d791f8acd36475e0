#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace tt {

using Json = nlohmann::ordered_json;

// A short description of a JSON value for error messages: "a string \"abc\"",
// "the number 3", "an object", "null".
std::string DescribeJson(const Json& j);

}  // namespace tt
