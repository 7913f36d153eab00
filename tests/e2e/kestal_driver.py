"""Plays the real game binary from outside, the way a player would: it starts
the game in a window on the current X display, reads where things are from
the game's layout probe (--layout-probe), moves the pointer and presses keys
with xdotool, and takes pictures of the window with ImageMagick's import."""

import json
import os
import re
import shutil
import signal
import subprocess
import time
from pathlib import Path


class Failure(Exception):
    pass


class Layout:
    """One reading of the probe file: the loaded scenes and, by object path,
    the centre, size and whether it takes clicks."""

    def __init__(self, text):
        lines = text.splitlines()
        self.scenes = lines[0].split()[1:] if lines and lines[0].startswith("scenes") else []
        self.things = []
        for line in lines[1:]:
            parts = line.rsplit(" ", 5)
            if len(parts) != 6:
                continue
            path, x, y, w, h, on = parts
            self.things.append((path, float(x), float(y), float(w), float(h), on == "on"))

    def find(self, pattern, enabled=True):
        """Things whose path matches the pattern (a regular expression
        searched in the path), on screen with a size, taking clicks when
        asked for."""
        regex = re.compile(pattern)
        return [t for t in self.things if regex.search(t[0]) and t[3] > 0 and t[4] > 0 and (t[5] or not enabled)]

    def one(self, pattern, enabled=True):
        found = self.find(pattern, enabled)
        return found[0] if found else None

    def names(self, pattern):
        return sorted(t[0].rsplit("/", 1)[-1] for t in self.find(pattern, False))


class Game:
    def __init__(self, binary, data_dir, resources, artefacts, log):
        self.binary = binary
        self.data_dir = Path(data_dir)
        self.resources = resources
        self.artefacts = Path(artefacts)
        self.log = log
        self.probe = self.data_dir / "layout.txt"
        self.process = None
        self.window = None
        self.pictures = []

    # --- life -------------------------------------------------------------

    def start(self, size=None, name="run"):
        self.data_dir.mkdir(parents=True, exist_ok=True)
        if self.probe.exists():
            self.probe.unlink()
        self.output = open(self.artefacts / f"{name}.out.txt", "w")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [self.binary, "--data-dir", str(self.data_dir), "--resources", str(self.resources),
             "--layout-probe", str(self.probe)],
            stdout=self.output, stderr=subprocess.STDOUT, env=env)
        self.window = self._window_of(self.process.pid)
        if size:
            self.resize(*size)
        self.log(f"started {name} (pid {self.process.pid}, window {self.window})")

    def _window_of(self, pid, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[-1]
            if self.process.poll() is not None:
                raise Failure(f"the game ended with {self.process.returncode} before its window opened")
            time.sleep(0.2)
        raise Failure("the game's window did not open")

    def resize(self, width, height):
        subprocess.run(["xdotool", "windowmove", self.window, "0", "0"], check=True)
        subprocess.run(["xdotool", "windowsize", self.window, str(width), str(height)], check=True)

    def stop(self, timeout=20):
        """Asks the game to close as the window manager would and waits for
        it; the exit code must be 0."""
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the game did not close within %d s of being asked" % timeout)
        self.output.close()
        if code != 0:
            raise Failure(f"the game closed with exit code {code}")

    def wait_exit(self, timeout=20):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the game did not quit")
        self.output.close()
        return code

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # --- looking ----------------------------------------------------------

    def layout(self):
        try:
            return Layout(self.probe.read_text())
        except (FileNotFoundError, UnicodeDecodeError):
            return Layout("")

    def wait_for(self, what, condition, timeout=30):
        """Waits until condition(layout) gives something true, and returns it."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise Failure(f"the game ended with {self.process.returncode} while waiting for {what}")
            layout = self.layout()
            result = condition(layout)
            if result:
                return result
            time.sleep(0.1)
        self.picture("timeout")
        raise Failure(f"waited {timeout} s for {what}; scenes {self.layout().scenes}")

    def wait_scene(self, scene, timeout=30):
        return self.wait_for(f"scene {scene}", lambda l: l if scene in l.scenes else None, timeout)

    def wait_thing(self, pattern, timeout=30, enabled=True):
        return self.wait_for(pattern, lambda l: l.one(pattern, enabled), timeout)

    def picture(self, name):
        path = self.artefacts / f"{len(self.pictures) + 1:02d}-{name}.png"
        subprocess.run(["import", "-window", self.window, str(path)], check=False,
                       capture_output=True)
        self.pictures.append(path)
        return path

    # --- touching ---------------------------------------------------------

    def _xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True)

    def click(self, thing):
        if self.process.poll() is not None:
            return
        _, x, y, _, _, _ = thing
        self._xdo("mousemove", "--window", self.window, int(x), int(y))
        time.sleep(0.1)
        self._xdo("click", 1)
        time.sleep(0.2)

    def press_until(self, pattern, what, done, tries=5, wait=2.0):
        """Clicks the thing until done(layout) holds: a screen fading in
        ignores clicks until it takes input, and a player clicks again."""
        for _ in range(tries):
            thing = self.wait_thing(pattern)
            self.click(thing)
            deadline = time.time() + wait
            while time.time() < deadline:
                if self.process.poll() is not None or done(self.layout()):
                    return
                time.sleep(0.1)
        self.picture("timeout")
        raise Failure(f"{tries} clicks on {pattern} did not lead to {what}")

    def drag(self, source, target, steps=12):
        _, x0, y0, _, _, _ = source
        _, x1, y1, _, _, _ = target
        self._xdo("mousemove", "--window", self.window, int(x0), int(y0))
        time.sleep(0.1)
        self._xdo("mousedown", 1)
        for i in range(1, steps + 1):
            t = i / steps
            self._xdo("mousemove", "--window", self.window, int(x0 + (x1 - x0) * t), int(y0 + (y1 - y0) * t))
            time.sleep(0.03)
        time.sleep(0.15)
        self._xdo("mouseup", 1)
        time.sleep(0.3)

    def key(self, name):
        self._xdo("key", "--window", self.window, name)
        time.sleep(0.2)


def quick_resources(real, quick_content, folder):
    """The game's own resources with the recipes of quick_content laid
    before its own (they match first), assembled of links in folder."""
    folder = Path(folder)
    if folder.exists():
        shutil.rmtree(folder)
    real = Path(real)
    for entry in real.iterdir():
        if entry.name != "jsonFiles":
            (folder / entry.name).parent.mkdir(parents=True, exist_ok=True)
            (folder / entry.name).symlink_to(entry)
    content = folder / "jsonFiles" / "content"
    content.mkdir(parents=True)
    (folder / "jsonFiles" / "platform").symlink_to(real / "jsonFiles" / "platform")
    for entry in (real / "jsonFiles" / "content").iterdir():
        if entry.name != "core":
            (content / entry.name).symlink_to(entry)
    core = content / "core"
    for kind in (real / "jsonFiles" / "content" / "core").iterdir():
        ours = Path(quick_content) / kind.name
        if not ours.is_dir():
            (core / kind.name).parent.mkdir(parents=True, exist_ok=True)
            (core / kind.name).symlink_to(kind)
            continue
        (core / kind.name).mkdir(parents=True)
        for file in kind.iterdir():
            (core / kind.name / file.name).symlink_to(file)
        for file in ours.iterdir():
            shutil.copy(file, core / kind.name / file.name)
    return folder


def write_settings(data_dir, values):
    """Stored settings as the game keeps them, typed."""
    data_dir = Path(data_dir)
    data_dir.mkdir(parents=True, exist_ok=True)
    typed = {}
    for key, value in values.items():
        kind = "string" if isinstance(value, str) else "int" if isinstance(value, int) else "float"
        typed[key] = {kind: value}
    (data_dir / "settings.json").write_text(json.dumps(typed, indent=2))
