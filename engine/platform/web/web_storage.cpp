#include "engine/platform/web/web_storage.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/log/log.h"

namespace tt {
namespace {

std::function<void()> startGame, stopGame;

}  // namespace

// The page's storage code, in one place. Record fields are quoted: the page's
// JavaScript is minified, and what one build stores the next must read.
// clang-format off
EM_JS(void, tt_storage_claim, (), {
  var NAME = "timbertoss-game";
  var GENERATION = "tt:generation";
  var s = Module["ttStorage"] = Module["ttStorage"] || {};
  s.running = false; s.again = false; s.owner = false; s.closing = false;
  s.epoch = 0; s.seq = 0; s.stored = {}; s.release = function () {};
  var channel = window["BroadcastChannel"] ? new BroadcastChannel(NAME) : null;

  function panel(text, button, onClick) {
    var p = document.getElementById("tt-elsewhere");
    if (!p) {
      p = document.createElement("div");
      p.id = "tt-elsewhere";
      p.setAttribute("role", "dialog");
      p.style.cssText = "position:fixed;left:0;top:0;right:0;bottom:0;z-index:20;display:flex;flex-direction:column;" +
          "align-items:center;justify-content:center;gap:28px;padding:32px;text-align:center;" +
          "background:rgba(24,58,44,0.94);color:#fff;font:700 22px/1.35 Comfortaa,system-ui,sans-serif";
      document.body.appendChild(p);
    }
    p.textContent = "";
    var line = document.createElement("p");
    line.id = "tt-elsewhere-text";
    line.style.margin = "0";
    line.textContent = text;
    p.appendChild(line);
    if (button) {
      var b = document.createElement("button");
      b.id = "tt-take-over";
      b.textContent = button;
      b.style.cssText = "font:700 22px Comfortaa,system-ui,sans-serif;padding:16px 40px;border:0;border-radius:32px;" +
          "background:#ffc21a;color:#4a2c00;box-shadow:0 5px 0 #c98a00";
      b.onclick = onClick;
      p.appendChild(b);
    }
    p.style.display = "flex";
  }
  function hidePanel() {
    var p = document.getElementById("tt-elsewhere");
    if (p) p.style.display = "none";
  }
  function database(then) {
    IDBFS.getDB("/data", function (err, db) {
      if (err) console.error("timbertoss: the browser's storage cannot be opened: " + err);
      then(err ? null : db);
    });
  }
  function noteStored() {
    s.stored = {};
    FS.readdir("/data").forEach(function (name) {
      var path = "/data/" + name;
      var st = FS.stat(path);
      if (FS.isFile(st.mode)) s.stored[path] = st.mtime.getTime() + ":" + st.size;
    });
  }

  /* The game is this tab's: a new generation, the saves read as the last */
  /* tab left them, then the game starts. */
  function begin() {
    database(function (db) {
      var started = false;
      var go = function () {
        if (started) return;
        started = true;
        FS.syncfs(true, function (err) {
          if (err) console.error("timbertoss: the saves could not be read from the browser's storage: " + err);
          noteStored();
          s.owner = true;
          hidePanel();
          ccall("tt_storage_start", null, [], []);
        });
      };
      if (!db) return go();
      var tx = db.transaction(["FILE_DATA"], "readwrite");
      var store = tx.objectStore("FILE_DATA");
      store.get(GENERATION).onsuccess = function (e) {
        var m = e.target.result;
        s.epoch = (m ? m["epoch"] | 0 : 0) + 1;
        s.seq = 0;
        store.put({"epoch": s.epoch, "seq": 0}, GENERATION);
      };
      tx.oncomplete = go;
      tx.onerror = function (e) {
        e.preventDefault();
        go();
      };
    });
  }
  function hold() {
    return new Promise(function (release) {
      s.release = release;
      begin();
    });
  }
  /* This tab's run ends: what it saved goes to the storage, then the game is */
  /* handed over. */
  function handOver(text) {
    if (!s.owner) return;
    s.closing = true;
    ccall("tt_storage_stop", null, [], []);
    var wait = function () {
      if (s.running || s.again) return setTimeout(wait, 30);
      s.owner = false;
      s.closing = false;
      s.release();
      panel(text, "PLAY HERE", function () {
        window["sessionStorage"]["setItem"]("ttTakeOver", "1");
        location.reload();
      });
    };
    wait();
  }
  var overtaken = "Timber Toss went on in another tab. Your progress there is saved.";
  s.lost = function () {
    console.error("timbertoss: another tab has taken the game; this tab stops and writes nothing more");
    handOver(overtaken);
  };
  if (channel) channel.onmessage = function (e) {
    if (e.data === "take-over") handOver(overtaken);
  };

  var locks = navigator["locks"];
  if (!locks) return begin();  /* generations alone keep the newest save */
  var takeOver = function () {
    panel("Taking the game over from the other tab…", null, null);
    var got = false;
    var mine = function () {
      if (got) return null;
      got = true;
      return hold();
    };
    locks["request"](NAME, mine);
    if (channel) channel.postMessage("take-over");
    /* A tab that never answers (frozen, or a build without this) is */
    /* overruled: its late writes carry an older generation and are refused. */
    setTimeout(function () {
      if (!got) locks["request"](NAME, {"steal": true}, mine);
    }, 5000);
  };
  if (window["sessionStorage"]["getItem"]("ttTakeOver")) {
    window["sessionStorage"]["removeItem"]("ttTakeOver");
    return takeOver();
  }
  /* A reload of the game's own tab finds the lock of the page it replaces */
  /* still held for a moment: asked again for a few seconds before the */
  /* panel shows. Never queued: a waiting tab would take the game whenever */
  /* the playing one reloads. */
  var tries = 0;
  var ask = function () {
    locks["request"](NAME, {"ifAvailable": true}, function (lock) {
      if (lock) return hold();
      if (++tries < 20) {
        setTimeout(ask, 150);
        return null;
      }
      console.log("timbertoss: the game is open in another tab; this one waits and writes nothing");
      panel("Timber Toss is open in another tab.", "PLAY HERE", takeOver);
      return null;
    });
  };
  ask();
});

EM_JS(void, tt_storage_sync, (), {
  var GENERATION = "tt:generation";
  var s = Module["ttStorage"];
  if (!s || !(s.owner || s.closing)) return;  /* not this tab's game: nothing of it is written */
  if (s.running) {
    s.again = true;
    return;
  }
  var done = function (err, refused) {
    s.running = false;
    if (refused) {
      s.again = false;
      return s.lost();
    }
    if (err) console.error("timbertoss: saving to the browser's storage failed: " + err);
    if (s.again) run();
  };
  var run = function () {
    s.running = true;
    s.again = false;
    IDBFS.getDB("/data", function (err, db) {
      if (err) return done(err, false);
      var tx;
      try {
        tx = db.transaction(["FILE_DATA"], "readwrite");
      } catch (e) {
        return done(e, false);
      }
      var store = tx.objectStore("FILE_DATA");
      var next = s.seq + 1, written = {}, refused = false;
      store.get(GENERATION).onsuccess = function (e) {
        var m = e.target.result || {"epoch": 0, "seq": 0};
        if (m["epoch"] > s.epoch || (m["epoch"] === s.epoch && m["seq"] >= next)) {
          refused = true;
          tx.abort();
          return;
        }
        /* Only what changed since the last copy; files gone here go there. */
        var here = {};
        FS.readdir("/data").forEach(function (name) {
          var path = "/data/" + name;
          var st = FS.stat(path);
          if (!FS.isFile(st.mode)) return;
          here[path] = true;
          var stamp = st.mtime.getTime() + ":" + st.size;
          if (s.stored[path] === stamp) return;
          var node = FS.lookupPath(path).node;
          store.put({"timestamp": st.mtime, "mode": st.mode, "contents": MEMFS.getFileDataAsTypedArray(node)}, path);
          written[path] = stamp;
        });
        for (var path in s.stored) if (!here[path]) store.delete(path);
        store.put({"epoch": s.epoch, "seq": next}, GENERATION);
      };
      tx.oncomplete = function () {
        s.seq = next;
        for (var path in written) s.stored[path] = written[path];
        for (var old in s.stored) if (!FS.analyzePath(old).exists) delete s.stored[old];
        done(null, false);
      };
      tx.onabort = function () {
        done(refused ? null : tx.error || "aborted", refused);
      };
    });
  };
  run();
});
// clang-format on

void WebStorage::Claim(std::function<void()> start, std::function<void()> stop) {
  startGame = std::move(start);
  stopGame = std::move(stop);
  tt_storage_claim();
}

void WebStorage::Sync() {
  Log::Flush();
  tt_storage_sync();
}

bool WebStorage::Syncing() {
  return EM_ASM_INT({
           var s = Module["ttStorage"];
           return s && (s.running || s.again) ? 1 : 0;
         }) != 0;
}

}  // namespace tt

extern "C" {

EMSCRIPTEN_KEEPALIVE void tt_storage_start() {
  if (auto start = std::exchange(tt::startGame, nullptr)) start();
}

EMSCRIPTEN_KEEPALIVE void tt_storage_stop() {
  if (auto stop = std::exchange(tt::stopGame, nullptr)) stop();
  tt::WebStorage::Sync();
}

}  // extern "C"
