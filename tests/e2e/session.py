"""A virtual X display with the real program in it, driven by xdotool and read
back with xwd."""
import math
import os
import select
import subprocess
import tempfile
import time
from fractions import Fraction

import xwd


class ProgramEnded(RuntimeError):
    """The program ended before it showed its window."""

    def __init__(self, code, stderr):
        super().__init__("the program ended with code %r: %r" % (code, stderr))
        self.code, self.stderr = code, stderr


def environment(lang="C.UTF-8", **extra):
    """The environment the programs run in: this one, in the language of `lang`
    alone (the texts outside the screen follow LC_ALL, LC_MESSAGES and LANG), so
    that a test reads the texts it expects whatever the machine's locale."""
    env = dict(os.environ, LANG=lang, **extra)
    env.pop("LC_ALL", None)
    env.pop("LC_MESSAGES", None)
    return env


def cannot_run_here(test, why):
    """A test that this machine cannot run: skipped in a developer's run, a failure
    in a run that must hold every test (SF_ALL_TESTS=1, as scripts/test sets)."""
    if os.environ.get("SF_ALL_TESTS") == "1":
        test.fail("cannot run here: " + why)
    test.skipTest(why)


def japanese_user(test, folder):
    """The environment of a Japanese user for Wine, which takes the user's language
    and code page from the locale: a new system may lack it, so it is made from
    Debian's source into `folder`. LC_ALL, not LANG alone: a Python started without
    a locale sets LC_CTYPE (C.UTF-8) for its children."""
    locales = os.path.join(folder, "locales")
    os.makedirs(locales, exist_ok=True)
    made = subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                           os.path.join(locales, "ja_JP.UTF-8")], capture_output=True, text=True)
    if made.returncode != 0:
        cannot_run_here(test, "localedef ja_JP.UTF-8: " + made.stderr.strip())
    return {"LOCPATH": locales, "LC_ALL": "ja_JP.UTF-8"}


class Display:
    """An Xvfb of its own, on a number that Xvfb itself picked as free (-displayfd),
    so that no other server can answer for it; the harness talks only to that number.
    -noreset: by default the server resets when its last client leaves, and a
    program connecting during that reset is refused.

    `cleanup`, when given (a test's addCleanup or addClassCleanup), is handed the
    close at once, so that the server is ended whatever fails afterwards."""

    def __init__(self, width=1400, height=1000, depth=24, cleanup=None):
        self.wm = None
        self.proc = None
        read_end, write_end = os.pipe()
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx%d" % (width, height, depth), "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if cleanup:
                cleanup(self.close)
            os.close(write_end)
            write_end = -1
            number = b""
            deadline = time.monotonic() + 30
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        self.number = int(number)
        self.name = ":%d" % self.number
        self.env = environment(DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)

    def start_window_manager(self):
        """Fullscreen is the window manager's to grant: a plain X server has none.
        Openbox runs its start-up command once it manages windows; a mark on the
        root window set before then (_NET_SUPPORTING_WM_CHECK) comes too early on a
        cold font cache."""
        ready = tempfile.mktemp(prefix="sf-wm-ready-")
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + ready],
                                   env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not os.path.exists(ready):
            if self.wm.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the window manager did not start")
            time.sleep(0.05)
        os.unlink(ready)

    def image(self):
        """The whole screen, as xwd reads it."""
        data = subprocess.run(["xwd", "-silent", "-root"], env=self.env, check=True,
                              capture_output=True).stdout
        return xwd.read_xwd(data)

    def size(self):
        out = subprocess.run(["xdpyinfo"], env=self.env, capture_output=True, text=True).stdout
        for line in out.splitlines():
            if "dimensions:" in line:
                w, h = line.split()[1].split("x")
                return int(w), int(h)
        raise RuntimeError("no screen size")

    def kill(self):
        """Ends the server at once, as a crash would, then clears what it leaves
        behind (its lock and socket), which a killed server cannot."""
        self.proc.kill()
        self.proc.wait()
        self._remove_leftovers()

    def _remove_leftovers(self):
        for path in ("/tmp/.X%d-lock" % self.number, "/tmp/.X11-unix/X%d" % self.number):
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass

    def close(self):
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            try:
                self.wm.wait(10)
            except subprocess.TimeoutExpired:
                self.wm.kill()
                self.wm.wait()
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
                self._remove_leftovers()


class Program:
    """The program on a display. `cleanup` as for Display: the program is killed
    whatever fails, unless it has ended."""

    def __init__(self, display, binary, args=(), env=None, cleanup=None, stdout=subprocess.PIPE,
                 cwd=None):
        """`stdout`: as for Popen, or None to start the program with its stdout closed
        (through a shell: Popen itself cannot)."""
        self.display = display
        self.started = time.monotonic()
        command = [binary, *args]
        self.whole_only = "--integer" in args  # how the picture is to be read
        if stdout is None:
            command = ["/bin/sh", "-c", 'exec "$0" "$@" >&-', *command]
        self.proc = subprocess.Popen(command, env=dict(display.env, **(env or {})), cwd=cwd,
                                     stderr=subprocess.PIPE, stdout=stdout)
        if cleanup:
            cleanup(self.close)
        self.window = None

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for stream in (self.proc.stderr, self.proc.stdout):
            if stream and not stream.closed:
                stream.close()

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
                raise ProgramEnded(self.proc.returncode, self.proc.stderr.read())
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
        if ends:
            # xdotool types into the focused window through XTEST, which presses the
            # key on the server itself; when the window is gone before the release,
            # the key would stay down for every later program on this display (SDL
            # then reads its next press as a repeat).
            subprocess.run(["xdotool", "keyup", name], env=self.display.env,
                           capture_output=True)
        elif r.returncode != 0:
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
        return xwd.logical_screen(self.image(), self.whole_only)[1]

    def wait_screen(self, ok, timeout=10, what="the screen did not show what was awaited",
                    seen=None):
        """Screenshots until ok(screen) holds; returns that screen. On time-out fails
        with `what` and what seen(screen) says of the last one."""
        deadline = time.monotonic() + timeout
        while True:
            # A window between two sizes may hold a picture that cannot be read pixel
            # for pixel yet: that is not what was awaited, until the time is up.
            try:
                s, unread = self.screen(), None
            except ValueError as e:
                s, unread = None, e
            if s is not None and ok(s):
                return s
            if time.monotonic() > deadline:
                if unread or seen:
                    what += ": %s" % (unread or seen(s))
                raise AssertionError(what)
            time.sleep(0.1)

    def wait(self, timeout=10):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise
        self.stderr = self.proc.stderr.read().decode(errors="replace")
        self.proc.stderr.close()
        if self.proc.stdout:
            self.proc.stdout.close()
        return code


def count(screen, colour, box=(0, 0, xwd.SCREEN_W, xwd.SCREEN_H)):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if screen[y][x] == colour)


def note_lines(screen):
    """How many lines of white text stand over the picture's lower half, where the
    start screen has none: a note's lines, at any scale."""
    lines, inked = 0, False
    for row in screen[240:]:
        now = 15 in row
        lines += now and not inked
        inked = now
    return lines


def reduced(rows, w, h):
    """The 672 x 480 palette picture at w x h, each pixel the mean of the screen
    pixels it covers (their shares in whole units, as the window does it)."""
    def spans(n, m):
        out = []
        for o in range(m):
            a, b = o * n, o * n + n
            i, cover = a // m, []
            while i * m < b:
                cover.append((i, min(b, (i + 1) * m) - max(a, i * m)))
                i += 1
            out.append(cover)
        return out
    xs, ys = spans(xwd.SCREEN_W, w), spans(xwd.SCREEN_H, h)
    pal = xwd.PALETTE
    out = []
    for oy in range(h):
        row = []
        for ox in range(w):
            r = g = b = t = 0
            for sy, wy in ys[oy]:
                src = rows[sy]
                for sx, wx in xs[ox]:
                    c, k = pal[src[sx]], wy * wx
                    r += (c >> 16 & 255) * k
                    g += (c >> 8 & 255) * k
                    b += (c & 255) * k
                    t += k
            row.append(((r + t // 2) // t) << 16 | ((g + t // 2) // t) << 8 | (b + t // 2) // t)
        out.append(row)
    return out


def reduced_picture_error(img, rows, window=None):
    """How far (the largest difference of a colour channel) the window's image `img`
    is from the program's picture `rows` whole, reduced to fit and centred in a
    window of the image's size, or of the size `window` (w, h) of which the image
    shows the top-left part."""
    w, h = window or (img.width, img.height)
    if w * 480 <= h * 672:
        pw, ph = w, w * 480 // 672
    else:
        pw, ph = h * 672 // 480, h
    ox, oy = (w - pw) // 2, (h - ph) // 2
    want = reduced(rows, pw, ph)
    # Away from the corner where the saved picture's name may stand.
    return max(max(abs((img.at(ox + i, oy + j) >> k & 255) - (want[j][i] >> k & 255))
                   for k in (16, 8, 0))
               for j in range(0, min(ph - 40, img.height - oy))
               for i in range(min(pw, img.width - ox)))


def assert_reduced_picture(test, img, rows):
    """The window's image `img` shows the program's picture `rows` whole, reduced."""
    test.assertLessEqual(reduced_picture_error(img, rows), 1, (img.width, img.height))


def sharp_axis(n, m):
    """One axis of n screen pixels enlarged sharply to m device pixels (m >= n): the
    screen as if repeated to the next whole multiple k, sampled between its two
    nearest pixels at each device pixel's centre. For each device pixel (a, b, t,
    inside): screen pixels a and b, b's share t (0 when a alone), and whether the
    device pixel lies wholly inside one screen pixel."""
    k = -(-m // n)
    out = []
    for o in range(m):
        u = (o + Fraction(1, 2)) * n * k / m - Fraction(1, 2)
        j = math.floor(u)
        a, b = j // k, min((j + 1) // k, n - 1)
        inside = o * n // m == ((o + 1) * n - 1) // m
        out.append((a, b, float(u - j) if a != b else 0.0, inside))
    return out


def picture_faults(img, rows, whole_only=False, row_step=1, most=10):
    """Where the window's or screen's image `img` differs from the program's picture
    `rows` (672 x 480 palette numbers) as it is to be shown at the image's size:
    outside the picture's rectangle black; inside within 2 of each channel of the
    picture enlarged sharply (sharp_axis) or reduced (reduced()), and each device
    pixel wholly inside one screen pixel exactly that pixel's colour. Every row
    outside the picture is read whole; inside, every `row_step`-th row and the last,
    all their columns. Returns the first `most` faults as (x, y, expected, found),
    the colours as 0xRRGGBB (expected: the exact mix, channel by channel)."""
    ox, oy, pw, ph = xwd.picture_rect(img.width, img.height, whole_only)
    faults = []
    black = [0] * img.width
    for y in range(img.height):
        row = img.rgb[y]
        if oy <= y < oy + ph:
            if row[:ox] == black[:ox] and row[ox + pw:] == black[ox + pw:]:
                continue
            xs = [x for x in range(img.width) if not ox <= x < ox + pw and row[x]]
        elif row == black:
            continue
        else:
            xs = [x for x in range(img.width) if row[x]]
        faults += [(x, y, 0, row[x]) for x in xs[:most]]
        if len(faults) >= most:
            return faults[:most]
    pal = [(c >> 16 & 255, c >> 8 & 255, c & 255) for c in xwd.PALETTE]
    to_int = lambda c: round(c[0]) << 16 | round(c[1]) << 8 | round(c[2])
    if pw < xwd.SCREEN_W:
        small = reduced(rows, pw, ph)
        exact_x = [False] * pw
        screen_row = lambda oy_: ([(c >> 16, c >> 8 & 255, c & 255) for c in small[oy_]],
                                  small[oy_], False)
    else:
        xs, ys = sharp_axis(xwd.SCREEN_W, pw), sharp_axis(xwd.SCREEN_H, ph)
        exact_x = [inside for _, _, _, inside in xs]
        across = {}

        def mixed_row(y):
            """Screen row y enlarged along x: its exact colours and those rounded."""
            if y not in across:
                src, got = rows[y], []
                for a, b, t, _ in xs:
                    ca, cb = pal[src[a]], pal[src[b]]
                    got.append(ca if t == 0 or ca == cb else
                               tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))
                across[y] = (got, [to_int(c) for c in got])
            return across[y]

        def screen_row(oy_):
            a, b, t, inside = ys[oy_]
            top = mixed_row(a)
            if t == 0:
                return top[0], top[1], inside
            bottom = mixed_row(b)[0]
            want = [tuple(p[i] + (q[i] - p[i]) * t for i in range(3))
                    for p, q in zip(top[0], bottom)]
            return want, [to_int(c) for c in want], False

    for y in sorted(set(range(0, ph, row_step)) | {ph - 1}):
        want, want_int, exact_y = screen_row(y)
        found = img.rgb[oy + y][ox:ox + pw]
        if found == want_int:
            continue
        for x in range(pw):
            f = found[x]
            if f == want_int[x]:
                continue
            w = want[x]
            near = all(abs((f >> s & 255) - c) <= 2 for s, c in zip((16, 8, 0), w))
            if not near or exact_y and exact_x[x]:
                faults.append((ox + x, oy + y, to_int(w), f))
                if len(faults) >= most:
                    return faults
    return faults


def wait_picture(take, rows, whole_only=False, timeout=15, row_step=3):
    """Screenshots by take() until the picture is all there (a look at every 24th
    row), then the last read closely: (the image, picture_faults of it)."""
    deadline = time.monotonic() + timeout
    while True:
        img = take()
        if not picture_faults(img, rows, whole_only, row_step=24, most=1) \
                or time.monotonic() > deadline:
            return img, picture_faults(img, rows, whole_only, row_step)
        time.sleep(0.1)


def faults_text(faults):
    """picture_faults' faults, one a line, for a failing test's message."""
    return "".join("\n  (%d, %d): expected #%06X, found #%06X" % f for f in faults)
