#pragma once

namespace tt {

// Declares every engine and game type that data files may name.
void RegisterTypes();

}  // namespace tt
