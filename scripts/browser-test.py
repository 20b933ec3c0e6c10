#!/usr/bin/python3
"""The browser build played in Debian's headless Chromium, driven over its debugging protocol.

    browser-test.py PAGE_DIR --desktop-result LINE [--seed S] [--level N] [--shots DIR]

Serves PAGE_DIR (build/web/app/web) on 127.0.0.1 and checks, in one fresh browser profile:
  1. a seeded headless autoplay match from the address's parameters prints the desktop's
     result line for the same seed and level, world hash included;
  2. the menu's first frame shows soon after the page loads (the time is printed);
  3. the save the match wrote comes back after a reload;
  4. a real mouse click on PLAY starts a level;
  5. a second tab on the page plays but says it will not save;
  6. a browser without WebGL 2 is told so.
With --shots it also saves pictures of the menu, a match and the results screen there.
Run by scripts/browser-test.sh, which builds what it needs.
"""

import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

WIDTH, HEIGHT = 1280, 720


class Failure(Exception):
    pass


def serve(folder):
    """A quiet file server for the page on a free port; its address."""

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return "http://127.0.0.1:%d/" % server.server_address[1]


class Browser:
    """Headless Chromium with a fresh profile; one debugging connection per tab."""

    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="throng-chromium-")
        flags = [
            "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
            "--window-size=%d,%d" % (WIDTH, HEIGHT),
            # WebGL on the software rasteriser, as a machine without a GPU has it.
            "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        flags += list(extra_flags)
        self.process = subprocess.Popen(["chromium"] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.process.poll() is not None:
                raise Failure("chromium did not start its debugging port")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])

    def targets(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as reply:
            return [t for t in json.load(reply) if t["type"] == "page"]

    def first_tab(self):
        return Tab(self.targets()[0]["webSocketDebuggerUrl"])

    def new_tab(self):
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port,
                                         method="PUT")
        with urllib.request.urlopen(request) as reply:
            return Tab(json.load(reply)["webSocketDebuggerUrl"])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Tab:
    """One page over the debugging protocol: its console lines, scripts, input, pictures."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=300, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=False)

    def _take(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise Failure("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._take(message)

    def pump(self, seconds):
        """Reads events for up to `seconds`."""
        self.socket.settimeout(max(seconds, 0.01))
        try:
            self._take(json.loads(self.socket.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.socket.settimeout(300)

    def wait_for(self, pattern, seconds, start=0):
        """The first console line from index `start` matching `pattern`; fails after `seconds`."""
        deadline = time.time() + seconds
        regex = re.compile(pattern)
        while True:
            for line in self.console[start:]:
                if regex.search(line):
                    return line
            if time.time() > deadline:
                tail = "\n    ".join(self.console[-15:])
                raise Failure("no console line like /%s/ within %d s; the last lines:\n    %s"
                              % (pattern, seconds, tail))
            self.pump(min(1.0, max(deadline - time.time(), 0.01)))

    def go(self, url):
        self.console = []
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def click(self, x, y):
        """A hand's click: the pointer comes over, presses and lets go a tenth of a second later
        (the game reads its input once a frame, so press and release land in frames apart)."""
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=buttons, clickCount=1)
            time.sleep(0.1)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        print("browser: picture %s" % path)

    def close(self):
        self.socket.close()


SAVE_FILE = "/save/throng/data.qv"
READ_SAVE = ("new Promise(r => { const f = () => (Module.throngSave && !Module.throngSave.flushing)"
             " ? r(Module.FS.analyzePath('%s').exists ? Module.FS.readFile('%s', {encoding:"
             " 'utf8'}) : null) : setTimeout(f, 50); f(); })" % (SAVE_FILE, SAVE_FILE))


def check_match(tab, page, seed, level, desktop_line):
    """Plays the seeded match headless in the page; it must reach the desktop's world."""
    tab.go("%s?headless=1&autoplay=1&seed=%d&level=%d" % (page, seed, level))
    began = time.time()
    line = tab.wait_for(r"^result=", 600)
    print("browser: %s (%.0f s)" % (line, time.time() - began))
    print("desktop: %s" % desktop_line)
    tab.wait_for(r"the run ended with status 0", 60)
    if line != desktop_line:
        raise Failure("the browser's match ended otherwise than the desktop's")
    print("browser: the match ended as the desktop's did, in the same world (hash)")
    return tab.evaluate(READ_SAVE)


def check_menu_and_save(tab, page, saved, fresh):
    tab.go(page)
    tab.wait_for(r"first frame shown", 60)
    shown = tab.evaluate("Module.throngFirstFrameMs")
    print("browser: the menu's first frame showed %.0f ms after the page began loading" % shown)
    # What draws the page and the detail picked for it (a software rasteriser draws lighter).
    print("browser: " + tab.wait_for(r"^window \d+x\d+", 10))
    if shown > 3000:
        print("browser: (slower than the 3 s goal on this machine)")
    back = tab.evaluate(READ_SAVE)
    # Save line 0 holds the coins the match earned; the menu itself may count on other lines.
    coins = lambda save: (save or "").split("\n")[0]
    if saved is None or coins(saved) == coins(fresh):
        raise Failure("the match left no coins in the save: %r" % saved)
    if coins(back) != coins(saved):
        raise Failure("the save's coins did not come back after the reload: %r, then %r"
                      % (saved, back))
    print("browser: the coins the match saved came back after the reload")


def check_play_click(tab, shots):
    if shots:
        tab.screenshot(os.path.join(shots, "web-menu.png"))
    start = len(tab.console)
    # PLAY: the menu's big button, below the middle of the screen (content/ui's menu layout).
    tab.click(WIDTH * 0.5, HEIGHT * 0.79)
    tab.wait_for(r"scene Level\d loaded", 60, start)
    print("browser: a click on PLAY started a level")
    if shots:
        tab.pump(6)
        time.sleep(6)
        tab.screenshot(os.path.join(shots, "web-match.png"))


def check_second_tab(browser, tab, page):
    other = browser.new_tab()
    try:
        other.go(page)
        other.wait_for(r"this copy's progress will not be saved", 60)
        other.wait_for(r"first frame shown", 60)
        print("browser: a second tab plays and says it will not save")
    finally:
        other.close()
        # The first tab was hidden behind the second (its game paused meanwhile).
        tab.call("Page.bringToFront")


def check_without_webgl(page):
    browser = Browser(["--disable-3d-apis"])
    try:
        tab = browser.first_tab()
        tab.go(page)
        tab.wait_for(r"no WebGL 2", 30)
        said = tab.evaluate("document.getElementById('status').textContent")
        if "needs WebGL 2" not in said:
            raise Failure("without WebGL 2 the page says %r" % said)
        print("browser: without WebGL 2 the page says so")
    finally:
        browser.close()


def take_results_picture(tab, page, seed, level, shots):
    # No ads load (--ad-fill 0), so no full-page one covers the results.
    tab.go("%s?autoplay=1&ad-fill=0&seed=%d&level=%d" % (page, seed, level))
    tab.wait_for(r"^result=", 600)
    time.sleep(1.0)
    tab.screenshot(os.path.join(shots, "web-results.png"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("--desktop-result", required=True)
    parser.add_argument("--fresh-save", required=True, help="a save file as a new game writes it")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--level", type=int, default=9)
    parser.add_argument("--shots")
    args = parser.parse_args()
    with open(args.fresh_save) as f:
        fresh = f.read()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    page = serve(args.page_dir)
    browser = Browser()
    try:
        tab = browser.first_tab()
        saved = check_match(tab, page, args.seed, args.level, args.desktop_result)
        check_menu_and_save(tab, page, saved, fresh)
        check_play_click(tab, args.shots)
        # After the click: a tab that was hidden comes back paused, its pause panel over PLAY.
        check_second_tab(browser, tab, page)
        check_without_webgl(page)
        if args.shots:
            take_results_picture(tab, page, args.seed, args.level, args.shots)
    except Failure as failure:
        print("browser test failed: %s" % failure, file=sys.stderr)
        return 1
    finally:
        browser.close()
    print("browser test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
