#pragma once
// Builds template trees from the JSON of a prefab or scene file.
#include <string>
#include <vector>

#include "engine/reflect/json_fwd.h"
#include "engine/reflect/load_context.h"

namespace tt {

class GameObject;
class Scene;

// Reads `objects` (JSON object descriptions) as roots into `into`, resolving
// references among them once all exist. Throws LoadError; on error nothing
// of the file stays in `into`.
std::vector<GameObject*> LoadObjectTrees(const std::string& file, const Json& objects, Scene& into,
                                         const std::string& pointerPrefix);

}  // namespace tt
