"""The browser test's rows on saves: one tab per origin with generations, a
link that cannot change what is saved, and the daily gift after a clock that
ran far ahead. Each takes the running PageTest (its browser, server and
checks) and leaves its first tab with the game running on the page."""
import json
import time

GENERATION_JS = """new Promise(done => {
  const r = indexedDB.open("/data");
  r.onsuccess = () => {
    const g = r.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA").get("tt:generation");
    g.onsuccess = () => { done(JSON.stringify(g.result || null)); r.result.close(); };
  };
  r.onerror = () => done("none");
})"""

PANEL_SHOWS = ("document.getElementById('tt-elsewhere') && "
               "getComputedStyle(document.getElementById('tt-elsewhere')).display !== 'none'")


def base_url(test):
    return f"http://127.0.0.1:{test.server.server_address[1]}/index.html?seed=7"


def coins(test):
    return test.prefs().get("ints", {}).get("Coins", 0)


def tap_element(test, element_id):
    """A finger on the middle of a page element (the panel's button)."""
    rect = test.browser.evaluate(f"(r => [r.left + r.width / 2, r.top + r.height / 2])"
                                 f"(document.getElementById('{element_id}').getBoundingClientRect())")
    test.tap(rect[0], rect[1])


def switch(test, session):
    """Works in that tab, in front: a tab behind gets no animation frames."""
    test.browser.session = session
    test.browser.send("Page.bringToFront")


def new_tab(test):
    b = test.browser
    target = b.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
    session = b.send("Target.attachToTarget", {"targetId": target, "flatten": True}, session=False)["sessionId"]
    first, b.session = b.session, session
    for domain in ("Page", "Runtime"):
        b.send(domain + ".enable")
    width, height = test.args.size
    b.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    b.session = first
    return target, session


def second_tab_never_writes(test):
    """A second tab of the address shows that the game is open elsewhere and
    writes nothing, however long it stays; the first tab's progress survives
    a reload; PLAY HERE takes the game over, and the first tab saves what it
    had (an award not yet flushed included) before it stops."""
    b = test.browser
    url = base_url(test)
    test.open(url)
    first = b.session
    start = coins(test)
    test.check(b.evaluate("timbertoss.call('Stats', 'Stats.AwardCoins', '500')") == "", "first tab: 500 coins awarded")
    test.flush()
    generation = b.evaluate(GENERATION_JS)

    target, second = new_tab(test)
    switch(test, second)
    b.send("Page.navigate", {"url": url})
    b.wait_for(PANEL_SHOWS, timeout=60, what="the second tab's panel")
    text = b.evaluate("document.getElementById('tt-elsewhere-text').textContent")
    test.check(text == "Timber Toss is open in another tab.", f"a second tab says: {text}")
    time.sleep(2.0)
    b.evaluate("document.dispatchEvent(new Event('visibilitychange'))")  # as if hidden: it has nothing to save
    test.check(not b.evaluate("window.timbertossFirstFrameMs"), "the second tab runs no game")
    # The first tab goes on writing its journals; the second never takes a
    # generation of its own.
    after = b.evaluate(GENERATION_JS)
    epoch = lambda g: json.loads(g)["epoch"] if g not in (None, "none", "null") else None
    test.check(epoch(after) == epoch(generation),
               f"the second tab wrote nothing: generation {generation} -> {after}")

    switch(test, first)
    test.check(b.evaluate("timbertoss.call('Stats', 'Stats.AwardCoins', '25')") == "", "first tab: 25 more")
    test.flush()
    test.open(url)  # a reload of the first tab
    test.check(coins(test) == start + 525, f"after a reload the first tab holds {start + 525} coins: {coins(test)}")

    # Take over: the first tab's last award is not flushed yet.
    test.check(b.evaluate("timbertoss.call('Stats', 'Stats.AwardCoins', '7')") == "", "first tab: 7 more, unsaved")
    switch(test, second)
    tap_element(test, "tt-take-over")
    b.wait_for("window.timbertossFirstFrameMs", timeout=60, what="the second tab's game after taking over")
    test.check(coins(test) == start + 532, f"the second tab took over with {start + 532} coins: {coins(test)}")
    switch(test, first)
    b.wait_for(PANEL_SHOWS, timeout=20, what="the first tab's panel after the take-over")
    text = b.evaluate("document.getElementById('tt-elsewhere-text').textContent")
    test.check("went on in another tab" in text, f"the first tab says: {text}")
    b.send("Target.closeTarget", {"targetId": target}, session=False)
    test.open(url)
    test.check(coins(test) == start + 532, f"back in the first tab: {coins(test)} coins")


def link_changes_nothing_saved(test):
    """A link that names the save as its screenshot, a date and the
    developer panel: each flag is refused with a console line, the save
    still reads, and nothing in it moved."""
    b = test.browser
    url = base_url(test)
    test.open(url)
    test.flush()
    before = json.loads(b.evaluate("timbertoss.dataFile('prefs.json')"))
    test.open(url + "&frames=90&screenshot=/data/prefs.json&date=2030-01-01&dev&data-dir=/tmp")
    time.sleep(3.0)  # past the 90 frames: a screenshot would have been written
    lines = b.console_lines()
    for flag in ("--screenshot", "--date", "--dev", "--data-dir"):
        test.check(any(f"may not set {flag}" in l for l in lines), f"the link's {flag} is refused in the console")
    text = b.evaluate("timbertoss.dataFile('prefs.json')")
    try:
        after = json.loads(text)
    except ValueError:
        after = None
    test.check(after is not None, "after the link prefs.json still reads: " + text[:40])
    test.check(b.evaluate("timbertoss.press('DebugPanelButton')") != "", "the link opened no developer panel")
    test.open(url)
    again = test.prefs()
    for key in ("Coins", "DailyCalendar.Claimed", "DailyCalendar.LastClaimDay"):
        test.check(again.get("ints", {}).get(key) == before.get("ints", {}).get(key),
                   f"the link left {key} as it was: {before.get('ints', {}).get(key)}")


def shifted_clock(days):
    return f"""(() => {{
      const Real = Date, shift = {days} * 86400000;
      class Shifted extends Real {{
        constructor(...a) {{ if (a.length === 0) super(Real.now() + shift); else super(...a); }}
        static now() {{ return Real.now() + shift; }}
      }}
      window.Date = Shifted;
    }})();"""


def claim(test):
    """Opens the daily gifts, claims if it can, closes; the claims so far."""
    b = test.browser
    test.check(b.evaluate("timbertoss.press('DailyRewardsButton')") == "", "opened the daily gifts")
    test.settle(0.8)
    b.evaluate("timbertoss.press('DailyClaimButton')")
    test.settle(0.8)
    b.evaluate("timbertoss.press('DailyRewardsCloseButton')")
    test.settle(0.5)
    test.flush()
    return test.prefs().get("ints", {}).get("DailyCalendar.Claimed", 0)


def gift_after_a_far_date(test):
    """A run on a clock ten years ahead claims a gift; back on today's date
    that claim counts as today's, and the next day's gift can be claimed."""
    b = test.browser
    url = base_url(test)
    ahead = b.send("Page.addScriptToEvaluateOnNewDocument", {"source": shifted_clock(3650)})["identifier"]
    test.open(url)
    far = claim(test)
    b.send("Page.removeScriptToEvaluateOnNewDocument", {"identifier": ahead})
    test.open(url)
    today = claim(test)
    test.check(today == far, f"today, after a claim ten years ahead, no second gift: {far} -> {today}")
    tomorrow_clock = b.send("Page.addScriptToEvaluateOnNewDocument", {"source": shifted_clock(1)})["identifier"]
    test.open(url)
    tomorrow = claim(test)
    test.check(tomorrow == today + 1, f"the next day's gift is claimed: {today} -> {tomorrow}")
    b.send("Page.removeScriptToEvaluateOnNewDocument", {"identifier": tomorrow_clock})
    test.open(url)


def run(test):
    b = test.browser
    width, height = test.args.size
    b.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    b.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    second_tab_never_writes(test)
    link_changes_nothing_saved(test)
    gift_after_a_far_date(test)
