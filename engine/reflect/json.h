#pragma once
// The whole JSON library, for the files that read or write JSON. Headers
// include engine/reflect/json_fwd.h.
#include <nlohmann/json.hpp>

#include "engine/reflect/json_fwd.h"
