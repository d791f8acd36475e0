// The page around the game: the loading indicator, the message where WebGL
// is missing, no long-press menu or gestures, sound resumed on the first tap,
// and the command line from the query string. Runs before timbertoss.js.
"use strict";
(function () {
  var status = document.getElementById("status");
  var message = document.getElementById("message");
  var canvas = document.getElementById("canvas");

  function fail(text) {
    status.classList.remove("gone");
    status.classList.add("failed");
    message.textContent = text;
  }

  // Null without WebGL, else whether it draws in software (SwiftShader,
  // llvmpipe), where the game turns multisampling off. On a canvas of its
  // own: the game's canvas has listeners and its context is yet to come with
  // the attributes this answer decides.
  function probeWebGL() {
    try {
      var probe = document.createElement("canvas");
      var gl = window.WebGLRenderingContext && (probe.getContext("webgl") || probe.getContext("experimental-webgl"));
      if (!gl) return null;
      var info = gl.getExtension("WEBGL_debug_renderer_info");
      var renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return {software: /swiftshader|llvmpipe|softpipe|software/i.test(renderer)};
    } catch (e) {
      return null;
    }
  }

  ["contextmenu", "gesturestart", "dblclick", "selectstart"].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); }, {passive: false});
  });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, {passive: false});

  // Browsers keep audio suspended until a gesture; touchstart is not one,
  // the end of the tap is.
  var audioContexts = [];
  var RealAudioContext = window.AudioContext || window.webkitAudioContext;
  if (RealAudioContext) {
    var Tracked = function (options) {
      var context = new RealAudioContext(options);
      audioContexts.push(context);
      return context;
    };
    Tracked.prototype = RealAudioContext.prototype;
    window.AudioContext = Tracked;
    window.webkitAudioContext = Tracked;
  }
  function resumeAudio() {
    audioContexts.forEach(function (c) { if (c.state === "suspended") c.resume(); });
  }
  // For tests: the state of each sound context the game made.
  window.timbertossSoundStates = function () { return audioContexts.map(function (c) { return c.state; }); };
  ["touchend", "pointerup", "mouseup", "keydown", "click"].forEach(function (name) {
    window.addEventListener(name, resumeAudio, {capture: true, passive: true});
  });

  // "?seed=5&autoplay" -> --seed 5 --autoplay
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });

  // The layout the game reads when Module.ttLayout changes: the safe-area
  // insets over the canvas (CSS pixels: top, right, bottom, left) and
  // whether a phone is on its side, which shows the note and pauses the game.
  var safe = document.getElementById("safe");
  var turn = document.getElementById("turn");
  function layout() {
    var s = getComputedStyle(safe), r = canvas.getBoundingClientRect();
    var top = parseFloat(s.paddingTop) || 0, right = parseFloat(s.paddingRight) || 0;
    var bottom = parseFloat(s.paddingBottom) || 0, left = parseFloat(s.paddingLeft) || 0;
    Module.ttInsets = [Math.max(0, top - r.top), Math.max(0, right - (innerWidth - r.right)),
                       Math.max(0, bottom - (innerHeight - r.bottom)), Math.max(0, left - r.left)];
    // A touch screen too short to stand a portrait game up: a phone turned.
    var turned = navigator.maxTouchPoints > 0 && innerWidth > innerHeight && innerHeight < 600;
    Module.ttTurned = turned;
    turn.classList.toggle("shown", turned);
    Module.ttLayout = (Module.ttLayout | 0) + 1;
  }
  ["resize", "orientationchange"].forEach(function (name) { window.addEventListener(name, layout); });
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);

  // Offline after the first visit: the service worker keeps this build's
  // files (sw.js carries the build's version, so a new build replaces them).
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.log("timbertoss: no offline copy: " + e);
      });
    });
  }

  var started = performance.now();
  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    // The game's log arrives as standard error, a line at a time.
    print: function (text) { console.log(text); },
    printErr: function (text) {
      Module.ttJournalWritten = true;
      if (/^(ERROR: |timbertoss: )/.test(text)) console.error(text); else console.log(text);
    },
    ttJournal: function (text) {
      Module.ttJournalWritten = true;
      console.log(text);
    },
    ttFirstFrame: function () {
      window.timbertossFirstFrameMs = performance.now();
      status.classList.add("gone");
    },
    // The WebGL message stays: the game's own stop follows from it.
    ttFailed: function (text) { if (!window.timbertossNoWebGL) fail(text); },
    onAbort: function () { fail("The game stopped unexpectedly. Reload the page to play again."); },
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) message.textContent = "Loading… " + Math.round(100 * m[1] / m[3]) + "%";
    },
  };
  // The game makes its WebGL context once ttGpuState leaves 0 (1: WebGL, 2:
  // none). The browser's first context takes half a second (a GPU process, a
  // software renderer) and holds the page all that time; made in a worker
  // first, it holds only the worker, the wasm and the data load meanwhile,
  // and the probe's and the game's contexts then come at once.
  Module.ttGpuState = 0;
  function gpuUp() {
    if (Module.ttGpuState !== 0) return;
    var webgl = probeWebGL();
    Module.ttSoftwareGL = !!(webgl && webgl.software);
    Module.ttGpuState = webgl ? 1 : 2;
    if (!webgl) {
      window.timbertossNoWebGL = true;
      fail("Timber Toss needs WebGL, which this browser has switched off or lacks. Try another browser, or turn on hardware acceleration.");
    }
  }
  var warmer = null;
  try {
    if (window.Worker && window.OffscreenCanvas && window.Blob && window.URL) {
      var source = "try { postMessage(!!new OffscreenCanvas(1, 1).getContext('webgl')); } catch (e) { postMessage(false); }";
      warmer = new Worker(URL.createObjectURL(new Blob([source], {type: "text/javascript"})));
      var done = function () {
        gpuUp();
        if (warmer) warmer.terminate();
        warmer = null;
      };
      warmer.onmessage = done;
      warmer.onerror = done;
      // A worker that never answers must not keep the game waiting.
      setTimeout(done, 4000);
    }
  } catch (e) {
    warmer = null;
  }
  // Without a worker: probe once timbertoss.js has sent for the wasm and
  // the data, so that at least their download overlaps the wait.
  if (!warmer) Module.preInit = gpuUp;
  layout();
  window.timbertossStartedMs = started;
})();
