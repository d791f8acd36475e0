// The page offline: after the first visit every file of this build is kept
// in a cache named after the build, and served from it. A new build has a
// new name here (the build writes it), so the browser installs this worker
// afresh, which fills the new cache and drops the old ones.
"use strict";
var BUILD = "@TT_BUILD@";
var CACHE = "timbertoss-" + BUILD;
var FILES = ["./", "index.html", "page.js", "timbertoss.js", "timbertoss.wasm", "timbertoss.data",
             "manifest.webmanifest", "favicon.ico", "icon-32.png", "icon-180.png", "icon-192.png", "icon-512.png",
             "icon-maskable-512.png"];

self.addEventListener("install", function (event) {
  // "no-cache": past the browser's own cache, so a new build never keeps an
  // old file.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: "no-cache"}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("timbertoss-") === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// This build's files from the cache; the query string is the game's command
// line, not another page. Anything else goes to the network.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
