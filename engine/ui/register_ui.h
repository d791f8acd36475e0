#pragma once

namespace tt {

// Declares the UI toolkit's types to the registry and joins UI pointer
// routing to the frame loop.
void RegisterUiTypes();

}  // namespace tt
