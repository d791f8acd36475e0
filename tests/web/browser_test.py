#!/usr/bin/env python3
"""The browser test: the built page in headless Chromium at a phone's size.

Loads the page with touch emulation, starts play the way a player (or a
script) would, throws with touch events, checks that a trunk was hit and the
score grew, takes a screenshot that must not be blank, reloads the page and
checks that the progress is still there; then that touch plays on a
multisampled context where the renderer is a GPU, that a browser without
WebGL gets the page's message, that leaving (a hidden page, a blur, a phone
turned sideways) pauses, that the safe-area insets reach the game, and that
the web app's icons and manifest load and the page plays offline.

  browser_test.py PAGE_DIR [--size 390x844] [--dpr 3] [--screenshot FILE]
                  [--fps SECONDS] [--startups N]
Exit status: 0 passed, 1 failed, 77 skipped (no Chromium, or no page built).
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import cdp  # noqa: E402
import saves_rows  # noqa: E402
import serve_web  # noqa: E402

SKIP = 77


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def png_pixels(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"PNG depth {depth} colour type {colour}"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prev = row
    return width, height, channels, rows


def distinct_colours(png, step=7):
    width, height, channels, rows = png_pixels(png)
    seen = set()
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            seen.add(row[x * channels:x * channels + 3])
    return width, height, len(seen)


class PageTest:
    def __init__(self, args):
        self.args = args
        self.notes = []
        self.failures = []

    def check(self, ok, what):
        (self.notes if ok else self.failures).append(("ok: " if ok else "FAILED: ") + what)
        print(("  ok   " if ok else "  FAIL ") + what, flush=True)
        return ok

    def open(self, url):
        b = self.browser
        b.send("Page.navigate", {"url": url})
        b.wait_for("window.timbertossFirstFrameMs || window.timbertossNoWebGL || "
                   "(document.getElementById('status') && document.getElementById('status').classList.contains('failed'))",
                   timeout=90, what="the first frame")
        failed = b.evaluate("document.getElementById('status').classList.contains('failed') ? "
                            "document.getElementById('message').textContent : ''")
        if failed:
            raise cdp.CdpError("the page says: " + failed + "\n" + "\n".join(b.console_lines()[-20:]))
        return b.evaluate("window.timbertossFirstFrameMs")

    def prefs(self):
        return json.loads(self.browser.evaluate("JSON.stringify(timbertoss.prefs())"))

    def tap(self, x, y, hold=0.06):
        b = self.browser
        point = [{"x": x, "y": y, "id": 1}]
        b.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(hold)
        b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def settle(self, seconds):
        time.sleep(seconds)

    def flush(self):
        self.browser.evaluate("timbertoss.flush()")
        self.browser.wait_for("!timbertoss.syncing()", timeout=20, what="the saves reaching IndexedDB")

    def run(self):
        a = self.args
        width, height = a.size
        self.browser = b = cdp.Browser(a.chromium)
        try:
            b.attach_page()
            b.send("Emulation.setDeviceMetricsOverride",
                   {"width": width, "height": height, "deviceScaleFactor": a.dpr, "mobile": True})
            b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            # Every pulse the game asks of the phone's motor (headless
            # Chromium has no motor, and may lack the call).
            b.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
                window.ttPulses = [];
                const motor = navigator.vibrate ? navigator.vibrate.bind(navigator) : () => true;
                navigator.vibrate = pattern => { ttPulses.push(pattern); return motor(pattern); };"""})
            url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html?seed=7"
            first = self.open(url)
            self.check(first is not None, f"the page shows its first frame ({first:.0f} ms after opening)")
            canvas = b.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
            sharp = canvas[0] > width and canvas[1] > height if a.dpr > 1 else canvas == [width, height]
            self.check(sharp,
                       f"the canvas has device pixels: {canvas[0]}x{canvas[1]} for {width}x{height} at DPR {a.dpr}")
            first_ratio = canvas[0] / width
            self.check(b.evaluate("document.scrollingElement.scrollHeight <= innerHeight + 1"), "the page does not scroll")

            before = self.prefs()
            # Start play as a player does: the main menu's play button.
            pressed = b.evaluate("timbertoss.press('PlayButton')")
            self.check(pressed == "", "pressed the main menu's PlayButton " + (pressed or ""))
            self.settle(1.0)

            score0 = before.get("ints", {}).get("Score", 0)
            # Blind taps may also find an animal, and a lost run sets the
            # score back to 0: the best score seen after a tap is the proof.
            score = score0
            for _ in range(12):
                self.tap(width / 2, height * 0.75)
                self.settle(0.45)
                score = max(score, self.prefs_after_flush().get("ints", {}).get("Score", 0))
            self.check(score > score0, f"touch throws hit trunks: the score went from {score0} to {score}")
            # Frames that run long (a software renderer at a phone's DPR 3)
            # draw on fewer pixels, down to 1.5 device pixels a CSS pixel so
            # text stays sharp; frames on time keep the full ratio.
            fps = self.frame_rate(2.0)
            ratio = b.evaluate("document.getElementById('canvas').width") / width
            if a.dpr > 1.5:
                self.check(ratio >= 1.5 - 0.01, f"the canvas keeps text sharp: {ratio:.2f} device pixels a CSS pixel")
            if fps < 50 and a.dpr > 1.5:
                self.check(ratio < first_ratio * 0.95,
                           f"at {fps:.0f} fps the canvas draws on fewer pixels than at the start: "
                           f"{ratio:.2f} device pixels a CSS pixel, {first_ratio:.2f} at the first frame")
            else:
                print(f"  note: {fps:.0f} fps at {ratio:.2f} device pixels a CSS pixel (DPR {a.dpr})")
            pulses = b.evaluate("ttPulses.length")
            self.check(pulses > 0, f"the hits vibrated: navigator.vibrate called {pulses} times")
            analytics = [l for l in b.console_lines() if l.startswith("analytics {")]
            self.check(len(analytics) > 0, f"analytics lines in the console: {len(analytics)}, e.g. "
                       + (analytics[-1][:80] if analytics else "none"))

            shot = base64.b64decode(b.send("Page.captureScreenshot", {"format": "png"})["data"])
            if a.screenshot:
                with open(a.screenshot, "wb") as f:
                    f.write(shot)
            w, h, colours = distinct_colours(shot)
            self.check(colours >= 24, f"the screenshot ({w}x{h}) is not blank: {colours} colours sampled")

            # Progress through the game's own code: coins, saved and flushed.
            coins0 = self.prefs().get("ints", {}).get("Coins", 0)
            why = b.evaluate("timbertoss.call('Stats', 'Stats.AwardCoins', '25')")
            self.check(why == "", "Stats.AwardCoins 25 " + (why or "ran"))
            saved = self.prefs_after_flush()
            self.check(saved.get("ints", {}).get("Coins", 0) == coins0 + 25, f"coins {coins0} -> {coins0 + 25}")

            journals = {name: b.evaluate(f"timbertoss.dataFile('{name}')") for name in ("analytics.jsonl", "log.txt")}
            self.open(url)  # a reload: the tab's memory is gone, IndexedDB is not
            reloaded = self.prefs()
            for name, before in journals.items():
                after = b.evaluate(f"timbertoss.dataFile('{name}')")
                self.check(before.count("\n") > 2 and after.startswith(before),
                           f"after a reload {name} still holds its {before.count(chr(10))} lines")
            for key in ("Coins", "Score", "HighScore", "LevelNumber"):
                if key in saved.get("ints", {}):
                    self.check(reloaded.get("ints", {}).get(key) == saved["ints"][key],
                               f"after a reload {key} is still {saved['ints'][key]}")

            if a.fps:
                # The real game scene in play: the built-in player presses
                # the buttons and throws; frames are counted after it starts.
                self.open(url + "&autoplay")
                # The render scale settles within a few seconds of play.
                self.settle(5.0)
                fps = self.frame_rate(a.fps)
                score = self.prefs().get("ints", {}).get("Score", 0)
                canvas = b.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
                print(f"  fps  {fps:.1f} frames per second over {a.fps} s of play at {width}x{height} DPR {a.dpr} "
                      f"(canvas {canvas[0]}x{canvas[1]}, score {score})")
            for n in range(a.startups):
                ms = self.open(url)
                print(f"  startup run {n + 1}: first frame {ms:.0f} ms after opening")
        finally:
            errors = [l for l in b.console_lines() if "ERROR" in l or "abort" in l.lower()]
            for line in errors[:10]:
                print("  console: " + line)
            b.close()

    def frame_rate(self, seconds):
        """Frames the page shows a second, counted over `seconds`."""
        return self.browser.evaluate(f"""new Promise(done => {{
            let frames = 0; const t0 = performance.now();
            const step = () => {{ frames++; if (performance.now() - t0 < {seconds * 1000}) requestAnimationFrame(step);
                                  else done(frames * 1000 / (performance.now() - t0)); }};
            requestAnimationFrame(step); }})""", timeout=seconds + 30)

    def as_on_a_gpu(self):
        """Where the renderer is a GPU the game asks for a multisampled
        context; touch must reach the game there as well. The sound starts
        with the first tap."""
        width, height = self.args.size
        # As a phone's browser does: sound waits for a gesture.
        main, self.browser = self.browser, cdp.Browser(self.args.chromium,
                                                        ["--autoplay-policy=document-user-activation-required"])
        b = self.browser
        try:
            b.attach_page()
            b.send("Emulation.setDeviceMetricsOverride",
                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
            b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            # The renderer's name is all the page goes by.
            b.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
                const real = WebGLRenderingContext.prototype.getParameter;
                WebGLRenderingContext.prototype.getParameter = function (p) {
                  return p === 0x9246 || p === this.RENDERER ? "Test GPU" : real.call(this, p); };"""})
            self.open(f"http://127.0.0.1:{self.server.server_address[1]}/index.html?seed=7")
            multisampled = b.evaluate("document.getElementById('canvas').getContext('webgl').getContextAttributes().antialias")
            self.check(multisampled, "on a GPU the game's context is multisampled")
            self.settle(0.5)
            before = b.evaluate("timbertossSoundStates().join()")
            self.check(before == "suspended", f"before the first tap the sound is held: {before or 'no context'}")
            self.check(b.evaluate("timbertoss.press('PlayButton')") == "", "on a GPU: pressed PlayButton")
            self.settle(1.0)
            # As many blind taps as above: the first may still meet the menu
            # fading out, and an animal may stand in the lane for a while.
            score = 0
            for _ in range(12):
                self.tap(width / 2, height * 0.75)
                self.settle(0.45)
                score = max(score, self.prefs_after_flush().get("ints", {}).get("Score", 0))
            after = b.evaluate("timbertossSoundStates().join()")
            self.check(after == "running", f"after the first tap the sound runs: {after}")
            # Blind taps on a real-time clock may all meet an animal: a blade
            # that struck one proves the touch reached the game as well as a
            # trunk's score does.
            struck = [l for l in b.console_lines() if "Activate Second Chance" in l or '"level_fail"' in l]
            self.check(score > 0 or struck,
                       f"on a GPU touch throws blades that strike: score {score}, animal hits {len(struck)}")
        finally:
            b.close()
            self.browser = main

    def without_webgl(self):
        """A browser with WebGL switched off gets the page's message, not a
        stop code, and the game stops without a frame."""
        b = cdp.Browser(self.args.chromium, extra_flags=["--disable-3d-apis"])
        try:
            b.attach_page()
            b.send("Page.navigate", {"url": f"http://127.0.0.1:{self.server.server_address[1]}/index.html"})
            b.wait_for("window.Module && Module.ttGpuState === 2", timeout=60, what="the page finding no WebGL")
            b.wait_for("document.getElementById('status').classList.contains('failed')", timeout=30,
                       what="the message that WebGL is missing")
            time.sleep(1.0)  # the game's own stop follows on its next frame
            text = b.evaluate("document.getElementById('message').textContent")
            self.check("needs WebGL" in text, "without WebGL the page says: " + text)
            stopped = any("cannot open the window: this browser has no WebGL" in l for l in b.console_lines())
            self.check(stopped, "without WebGL the game stops with its reason in the console")
        finally:
            b.close()

    def phone(self, width=390, height=844, dpr=2, flags=()):
        """A fresh browser as a phone with touch."""
        b = cdp.Browser(self.args.chromium, list(flags))
        b.attach_page()
        b.send("Emulation.setDeviceMetricsOverride",
               {"width": width, "height": height, "deviceScaleFactor": dpr, "mobile": True})
        b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        return b

    def showing(self, path):
        return bool(self.browser.evaluate(f"timbertoss.dumpObject('{path}').activeInHierarchy"))

    def leaving_and_turning(self):
        """Leaving mid-run opens the pause screen and play waits there: the
        page hidden (a phone's app switch, another tab), the window blurred,
        the phone turned to landscape (with the page's note over the game)."""
        main, self.browser = self.browser, self.phone()
        b = self.browser
        try:
            self.open(f"http://127.0.0.1:{self.server.server_address[1]}/index.html?seed=7")
            leaves = {
                "the page hidden": """Object.defineProperty(document, 'hidden', {value: true, configurable: true});
                    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                    document.dispatchEvent(new Event('visibilitychange'));""",
                "the window blurred": "window.dispatchEvent(new FocusEvent('blur'));",
            }
            back = {
                "the page hidden": """delete document.hidden; delete document.visibilityState;
                    document.dispatchEvent(new Event('visibilitychange'));""",
                "the window blurred": "window.dispatchEvent(new FocusEvent('focus'));",
            }
            self.check(b.evaluate("timbertoss.press('PlayButton')") == "", "leaving: pressed PlayButton")
            self.settle(2.5)
            for how, script in leaves.items():
                b.evaluate(script)
                self.settle(0.3)
                self.check(self.showing("Pause"), f"{how} mid-run: the pause screen shows")
                b.evaluate(back[how])
                self.settle(1.0)
                self.check(self.showing("Pause"), f"back after {how}: still paused, play waits for RESUME")
                self.check(b.evaluate("timbertoss.press('ResumeButton')") == "", "RESUME " + how)
                b.wait_for("!timbertoss.dumpObject('Pause').activeInHierarchy", timeout=10, what="play again")
                self.settle(0.5)
            b.send("Emulation.setDeviceMetricsOverride", {"width": 844, "height": 390, "deviceScaleFactor": 2,
                                                          "mobile": True})
            b.wait_for("document.getElementById('turn').classList.contains('shown')", timeout=10,
                       what="the turn-your-phone note")
            self.settle(0.5)
            self.check(self.showing("Pause"), "a phone turned to landscape: the note shows over a paused game")
            if self.args.shots:
                shot = base64.b64decode(b.send("Page.captureScreenshot", {"format": "png"})["data"])
                with open(os.path.join(self.args.shots, "turned-phone.png"), "wb") as f:
                    f.write(shot)
            b.send("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 2,
                                                          "mobile": True})
            b.wait_for("!document.getElementById('turn').classList.contains('shown')", timeout=10,
                       what="the note going away")
            self.settle(0.5)
            self.check(self.showing("Pause"), "turned upright again: the note goes, the game stays paused")
        finally:
            b.close()
            self.browser = main

    def insets(self):
        """The page's safe-area insets reach the game's safe area, at load
        and on a change."""
        main, self.browser = self.browser, self.phone()
        b = self.browser
        try:
            b.send("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 59, "bottom": 34}})
            self.open(f"http://127.0.0.1:{self.server.server_address[1]}/index.html?seed=7")
            insets = b.evaluate("Module.ttInsets")
            self.check(insets == [59, 0, 34, 0], f"the page reads its insets: {insets} (top, right, bottom, left)")
            rect = next(c for c in b.evaluate("timbertoss.dumpObject('MainMenu/Safe')")["components"]
                        if c["type"] == "RectTransform")
            low, high = rect["anchorMin"][1], rect["anchorMax"][1]
            self.check(abs(low - 34 / 844) < 0.004 and abs(high - (1 - 59 / 844)) < 0.004,
                       f"the main menu fits inside them: anchors {low:.4f} .. {high:.4f} of the height")
            layout = b.evaluate("Module.ttLayout")
            b.send("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 20, "bottom": 10}})
            b.evaluate("window.dispatchEvent(new Event('resize'))")
            b.wait_for(f"Module.ttLayout > {layout}", timeout=5, what="the page's layout change")
            insets = b.evaluate("Module.ttInsets")
            self.check(insets == [20, 0, 10, 0], f"on a resize the game is given the new insets: {insets}")
        finally:
            b.close()
            self.browser = main

    def web_app(self):
        """As served by ./play --web: icons and manifest load with no 404,
        files come precompressed, and after the first visit the page plays
        offline; a new build's worker replaces the old cache."""
        folder = tempfile.mkdtemp(prefix="tt-page-")
        shutil.copytree(self.args.page, folder, dirs_exist_ok=True)
        server = serve_web.make_server(folder, "127.0.0.1", 0)
        port = server.server_address[1]
        threading.Thread(target=server.serve_forever, daemon=True).start()
        main, self.browser = self.browser, self.phone()
        b = self.browser
        url = f"http://127.0.0.1:{port}/index.html?seed=7"
        try:
            b.send("Network.enable")
            self.open(url)
            b.wait_for("navigator.serviceWorker.ready.then(() => caches.keys()).then(k => k.length > 0)", timeout=30,
                       what="the service worker")
            manifest = b.evaluate("fetch('manifest.webmanifest').then(r => r.json())")
            self.check(manifest.get("display") == "standalone" and manifest.get("orientation") == "portrait"
                       and manifest.get("theme_color", "").startswith("#"),
                       f"the manifest: {manifest.get('display')}, {manifest.get('orientation')}, "
                       f"theme {manifest.get('theme_color')}")
            icons = [i["src"] for i in manifest.get("icons", [])] + ["favicon.ico", "icon-180.png", "icon-32.png"]
            kinds = b.evaluate("Promise.all(%s.map(src => fetch(src, {cache: 'no-store'}).then(r => "
                               "r.status + ' ' + r.headers.get('content-type'))))" % json.dumps(icons))
            self.check(all(k.startswith("200 image/") for k in kinds), f"the icons load: {dict(zip(icons, kinds))}")
            responses = [e["params"]["response"] for e in b.events if e.get("method") == "Network.responseReceived"]
            missing = [r["url"] for r in responses if r.get("status", 0) >= 400]
            self.check(not missing, f"no file of the page is missing: {missing or len(responses)} responses")
            wasm = next((r for r in responses if r["url"].endswith("timbertoss.wasm")), None)
            coding = {k.lower(): v for k, v in (wasm or {}).get("headers", {}).items()}.get("content-encoding")
            self.check(coding in ("br", "gzip"), f"the wasm comes precompressed: Content-Encoding {coding}")
            console = [l for l in b.console_lines() if "404" in l or "Failed to load" in l]
            self.check(not console, f"no 404 in the console {console[:2]}")
            b.wait_for("caches.keys().then(k => k.some(n => n.startsWith('timbertoss-')))", timeout=30,
                       what="the page's files cached")
            b.wait_for("caches.keys().then(k => caches.open(k[0])).then(c => c.keys()).then(r => r.length >= 13)",
                       timeout=30, what="every file in the cache")
            server.shutdown()
            server.server_close()
            self.open(url)
            self.check(b.evaluate("!!window.timbertossFirstFrameMs"), "offline, a reload shows the game again")
            self.check(b.evaluate("timbertoss.press('PlayButton')") == "", "offline: PlayButton plays")
            old = b.evaluate("caches.keys()")
            # A new build: another version in sw.js, served from the same place.
            with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
                worker = f.read()
            with open(os.path.join(folder, "sw.js"), "w", encoding="utf-8") as f:
                f.write(worker.replace('var BUILD = "', 'var BUILD = "next-'))
            os.remove(os.path.join(folder, "sw.js.gz"))
            if os.path.exists(os.path.join(folder, "sw.js.br")):
                os.remove(os.path.join(folder, "sw.js.br"))
            server = serve_web.make_server(folder, "127.0.0.1", port)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            b.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
            caches = b.wait_for("caches.keys().then(k => k.length == 1 && k[0].startsWith('timbertoss-next-') && k)",
                                timeout=30, what="the new build's cache replacing the old")
            self.check(bool(caches), f"a new build replaces the cache: {old} -> {caches}")
        finally:
            b.close()
            self.browser = main
            server.shutdown()
            shutil.rmtree(folder, ignore_errors=True)

    def prefs_after_flush(self):
        self.flush()
        return self.prefs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--size", default="390x844", type=lambda s: tuple(int(v) for v in s.split("x")))
    parser.add_argument("--dpr", default=3.0, type=float)
    parser.add_argument("--screenshot")
    parser.add_argument("--shots", help="a folder for the screenshots of the checks that take one")
    parser.add_argument("--fps", type=float, default=0, help="also measure frames per second over this many seconds of play")
    parser.add_argument("--startups", type=int, default=0, help="also time this many more page loads")
    args = parser.parse_args()
    args.chromium = cdp.find_chromium()
    if not args.chromium:
        print("browser test: skipped, no Chromium (scripts/deps.sh installs it)")
        return SKIP
    if not os.path.isfile(os.path.join(args.page, "timbertoss.wasm")):
        print(f"browser test: skipped, no page built in {args.page} (cmake --build --preset web)")
        return SKIP
    test = PageTest(args)
    test.server = serve(args.page)
    print(f"browser test: {args.page} at {args.size[0]}x{args.size[1]}, DPR {args.dpr}")
    try:
        test.run()
        test.browser = cdp.Browser(test.args.chromium)
        try:
            test.browser.attach_page()
            saves_rows.run(test)
        finally:
            test.browser.close()
        test.as_on_a_gpu()
        test.without_webgl()
        test.leaving_and_turning()
        test.insets()
        test.web_app()
    except (cdp.CdpError, AssertionError, StopIteration) as e:
        test.failures.append(str(e))
        print("  FAIL " + str(e))
    finally:
        test.server.shutdown()
    print(f"browser test: {len(test.failures)} failed, {len(test.notes)} passed")
    return 1 if test.failures else 0


if __name__ == "__main__":
    sys.exit(main())
