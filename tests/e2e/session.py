"""A virtual X display with the real program in it, driven by xdotool and read
back with xwd."""
import os
import random
import subprocess
import time

import xwd


class Display:
    """An Xvfb of its own. Its number is claimed through the X lock file
    (/tmp/.X<n>-lock), which Xvfb creates atomically (-displayfd takes none).
    -noreset: by default the server resets when its last client leaves, and a
    program connecting during that reset is refused, so the first start after a
    lone xdpyinfo or xdotool would fail now and then."""

    def __init__(self, width=1400, height=1000):
        numbers = list(range(100, 1000))
        random.shuffle(numbers)
        for n in numbers[:50]:
            proc = subprocess.Popen(
                ["Xvfb", ":%d" % n, "-screen", "0", "%dx%dx24" % (width, height),
                 "-nolisten", "tcp", "-noreset"], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            env = dict(os.environ, DISPLAY=":%d" % n)
            deadline = time.monotonic() + 10
            while proc.poll() is None and time.monotonic() < deadline:
                if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0:
                    self.proc, self.name, self.env = proc, ":%d" % n, env
                    break
                time.sleep(0.05)
            else:
                proc.kill()
                proc.wait()
                continue  # that number is taken (or the server failed): another
            break
        else:
            raise RuntimeError("Xvfb did not start")
        self.wm = None

    def start_window_manager(self):
        """Fullscreen is the window manager's to grant: a plain X server has none."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True)
            if "window id" in r.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("the window manager did not start")

    def size(self):
        out = subprocess.run(["xdpyinfo"], env=self.env, capture_output=True, text=True).stdout
        for line in out.splitlines():
            if "dimensions:" in line:
                w, h = line.split()[1].split("x")
                return int(w), int(h)
        raise RuntimeError("no screen size")

    def close(self):
        if self.wm:
            self.wm.terminate()
            self.wm.wait(10)
        self.proc.terminate()
        self.proc.wait(10)


class Program:
    def __init__(self, display, binary, args=(), env=None):
        self.display = display
        self.started = time.monotonic()
        self.proc = subprocess.Popen([binary, *args], env=dict(display.env, **(env or {})),
                                     stderr=subprocess.PIPE, stdout=subprocess.PIPE)
        self.window = None

    def find_window(self, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                  str(self.proc.pid)], env=self.display.env,
                                 capture_output=True, text=True).stdout.split()
            if out:
                self.window = out[-1]
                return self.window
            if self.proc.poll() is not None:
                raise RuntimeError("the program ended: %r" % self.proc.stderr.read())
            time.sleep(0.05)
        raise RuntimeError("no window")

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env=self.display.env, check=True,
                              capture_output=True, text=True).stdout.strip()

    def key(self, name, ends=False):
        """Presses and releases a key. A key that ends the program may leave no window
        for its release to go to: then xdotool's complaint is expected."""
        r = subprocess.run(["xdotool", "key", "--window", self.window, name],
                           env=self.display.env, capture_output=True, text=True)
        if r.returncode != 0 and not ends:
            raise RuntimeError("xdotool key %s: %s" % (name, r.stderr))

    def geometry(self):
        """(x, y, width, height) of the window."""
        out = self.xdo("getwindowgeometry", "--shell", self.window)
        v = dict(line.split("=") for line in out.splitlines())
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def title(self):
        return self.xdo("getwindowname", self.window)

    def image(self):
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.display.env,
                              check=True, capture_output=True).stdout
        return xwd.read_xwd(data)

    def screen(self):
        """The window's picture as 672 x 480 palette numbers (-1: not a palette colour)."""
        return xwd.logical_screen(self.image())[1]

    def wait_screen(self, ok, timeout=10):
        """Screenshots until ok(screen) holds; returns that screen."""
        deadline = time.monotonic() + timeout
        while True:
            s = self.screen()
            if ok(s):
                return s
            if time.monotonic() > deadline:
                raise AssertionError("the screen did not show what was awaited")
            time.sleep(0.1)

    def wait(self, timeout=10):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise
        self.stderr = self.proc.stderr.read().decode(errors="replace")
        self.proc.stderr.close()
        self.proc.stdout.close()
        return code


def count(screen, colour, box=(0, 0, xwd.SCREEN_W, xwd.SCREEN_H)):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if screen[y][x] == colour)
