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
  // llvmpipe), where the game turns multisampling off.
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
  ["touchend", "pointerup", "mouseup", "keydown", "click"].forEach(function (name) {
    window.addEventListener(name, resumeAudio, {capture: true, passive: true});
  });

  // "?seed=5&autoplay" -> --seed 5 --autoplay
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });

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
    ttFailed: fail,
    onAbort: function () { fail("The game stopped unexpectedly. Reload the page to play again."); },
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) message.textContent = "Loading… " + Math.round(100 * m[1] / m[3]) + "%";
    },
  };
  // The first WebGL context can take half a second to come up (a GPU
  // process, a software renderer): probe once timbertoss.js has sent for the
  // wasm and the data, so that the wait overlaps their download.
  Module.preInit = function () {
    var webgl = probeWebGL();
    Module.ttSoftwareGL = !!(webgl && webgl.software);
    if (!webgl) {
      Module.noInitialRun = true;
      fail("Timber Toss needs WebGL, which this browser has switched off or lacks. Try another browser, or turn on hardware acceleration.");
      window.timbertossNoWebGL = true;
    }
  };
  window.timbertossStartedMs = started;
})();
