#pragma once
// The browser way to run: WebGL 1 through the GLES2 device, OpenAL on
// WebAudio, touches and the mouse from the page, real frame time from the
// animation frames, saves in the browser's storage.
#include <memory>

#include "app/platform_loop.h"

namespace tt {

std::unique_ptr<PlatformLoop> MakeWebLoop();

}  // namespace tt
