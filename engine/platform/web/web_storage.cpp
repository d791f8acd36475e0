/*
 * Copies the in-memory files to the browser's storage, one run at a time, tracked by two flags
 * kept on the Module object.
 */
#include "engine/platform/web/web_storage.h"

#include <emscripten/emscripten.h>

#include "engine/log/log.h"

namespace tt {

void WebStorage::Sync() {
  Log::Flush();  // the log's buffered lines go too
  EM_ASM({
    var s = Module["ttStorage"] || (Module["ttStorage"] = {running : false, again : false});
    if (s.running) {
      // However many requests arrive during a run, they collapse into one further run.
      s.again = true;
      return;
    }
    var run = function() {
      s.running = true;
      // Cleared before the copy starts, so a request made during it is kept.
      s.again = false;
      FS.syncfs(
          false, function(err) {
            if (err) console.error("timbertoss: saving to the browser's storage failed: " + err);
            s.running = false;
            if (s.again) run();
          });
    };
    run();
  });
}

bool WebStorage::Syncing() {
  return EM_ASM_INT({
           var s = Module["ttStorage"];
           return s && (s.running || s.again) ? 1 : 0;
         }) != 0;
}

}  // namespace tt
