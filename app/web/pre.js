// Linked in front of the game: the saves folder lives in IndexedDB, and is
// read back before main() so the first frame already has the progress.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saves");
  FS.syncfs(true, function (err) {
    if (err) console.error("timbertoss: the saves could not be read from the browser's storage: " + err);
    removeRunDependency("saves");
  });
});
// The page's hooks for tools and tests.
Module["onRuntimeInitialized"] = function () {
  var call = function (name, arg) {
    return arg === undefined ? ccall(name, "string", [], []) : ccall(name, "string", ["string"], [arg]);
  };
  window["timbertoss"] = {
    "dumpObject": function (path) { return JSON.parse(call("tt_dump_object", path)); },
    "prefs": function () { return JSON.parse(call("tt_dump_prefs")); },
    "press": function (name) { return call("tt_press", name); },
    "call": function (path, method, arg) {
      return ccall("tt_call", "string", ["string", "string", "string"], [path, method, arg === undefined ? "" : String(arg)]);
    },
    "dataFile": function (name) { return call("tt_data_file", name); },
    "flush": function () { ccall("tt_flush", null, [], []); },
    "syncing": function () { return ccall("tt_syncing", "number", [], []) !== 0; },
  };
};
