"""The Windows program under Wine in a real window under Xvfb, driven by xdotool and
read back with xwd: at each moment the window shows the headless host's frame for
the same keys, palette number for palette number.

One display, one window manager and one Wine prefix for the whole run: a prefix
takes seconds to make, and a Wine server keeps the display of the program that
started it, so it is made here with the display already there.

Usage: win32_test.py WINE_RUN PROGRAM.exe FAULTY.exe READ_BOX.exe SHOTS XCLOSE [TEST...]"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import session
import xwd
from session import note_lines
from png_file import read_palette_png

WINE_RUN = PROGRAM = FAULTY = READ_BOX = SHOTS = XCLOSE = None

TITLE = "相似な図形"
PALETTE_CYAN = xwd.PALETTE[11]  # the figure's colour
# Wine takes the interface language from the locale, C.UTF-8 here: English.
PAUSED_TITLE = "相似な図形 (paused)"
MESSAGE = "続行不可能なエラーが発生しました bas_main.cpp [24行]\n"  # a fault at line 24

# The moments compared, as a key script of the headless host. The Enters of the
# table fall in the middle of steps 3, 6 and 11 (the steps take a second each).
SESSION = ("line start-key; shot start; key space; wait 100ms; shot step0; line question; "
           "shot question; key n; "
           "line table-key; shot table; key space; wait 2.5s; key enter; wait 3s; key enter; "
           "wait 5s; key enter; line menu; shot menu; key 5; line menu; shot guides; key 9; "
           "line start-key; shot again; key x; line question; shot question-again; key n; "
           "line table-key; shot table-again; key space; "
           "line menu; shot menu-no-rows")
TABLE_ENTERS = (2.5, 5.5, 10.5)  # seconds after the key that starts the steps


def note_text(test, screen, reference, width):
    """The rows of the text of a note `width` pixels wide over the bottom-right corner
    of a window at scale 1, after checking that everything else is the program's
    frame and that the note is white on black with its margin of 4 pixels."""
    x0, y0 = xwd.SCREEN_W - width, xwd.SCREEN_H - 24
    outside = lambda s: [v for y, row in enumerate(s) for x, v in enumerate(row)
                         if x < x0 or y < y0]
    test.assertTrue(outside(screen) == outside(reference), "the picture around the note")
    note = [row[x0:] for row in screen[y0:]]
    test.assertEqual({v for row in note for v in row}, {0, 15}, "white on black")
    text = [row[4:-4] for row in note[4:-4]]
    test.assertEqual(sum(row[:4].count(0) + row[-4:].count(0) for row in note) +
                     sum(note[y][4:-4].count(0) for y in (0, 1, 2, 3, 20, 21, 22, 23)),
                     24 * 8 + 8 * (width - 8), "the margin")
    return text


def cells(text, width):
    """The text's character cells of `width` pixels, each as a tuple of its rows."""
    return [tuple(tuple(row[i:i + width]) for row in text) for i in range(0, len(text[0]), width)]


def differing(a, b):
    return sum(1 for ra, rb in zip(a, b) for x, y in zip(ra, rb) if x != y)


class WineProgram(session.Program):
    """The Windows program through scripts/wine-run, in a folder of the test's choice.
    wine-run and wine replace themselves by the program, so its window carries the
    process id started here."""

    def __init__(self, display, prefix, exe, args=(), env=None, cwd=None, cleanup=None):
        self.display = display
        self.whole_only = "--integer" in args
        self.launch = lambda: subprocess.Popen([WINE_RUN, prefix, exe, *args],
                                               env=dict(display.env, **(env or {})), cwd=cwd,
                                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.started = time.monotonic()
        self.proc = self.launch()
        if cleanup:
            cleanup(self.close)
        self.window = None

    def find_window(self, timeout=10):
        """The program's window. Now and then, with other Wine programs starting
        beside it (seen once in a whole run of the suites on 15 CPUs), Wine ends a
        program before it shows anything: no window and no output at all. The program
        itself always says why it ends (a message, a box), so exactly that case is
        logged with its exit code and the program started once more; any other end
        fails the test."""
        try:
            return super().find_window(timeout)
        except session.ProgramEnded as ended:
            if ended.stderr or self.proc.stdout.read():
                raise
            code = ended.code
        sys.stderr.write("Wine ended the program at once, with no output and no window "
                         "(exit code %d): starting it once more\n" % code)
        self.close()
        self.started = time.monotonic()
        self.proc = self.launch()
        return super().find_window(timeout)

    def wait_frame(self, reference, what, timeout=10):
        """Screenshots until the window shows `reference`."""
        self.wait_screen(lambda s: s == reference, timeout, what,
                         lambda s: "%d pixels differ from the headless frame"
                         % differing(s, reference))

    def wait_for(self, ok, what, timeout=5, seen=None):
        """Waits until ok(); else fails with `what` and, if given, what seen() says."""
        deadline = time.monotonic() + timeout
        while not ok():
            if time.monotonic() > deadline:
                raise AssertionError(what if seen is None else "%s: %s" % (what, seen()))
            time.sleep(0.05)


def reference_frames(shots_tool, work, script):
    """The headless host's frames for a shots script, by their shot names."""
    shots = os.path.join(work, "reference")
    os.makedirs(shots)
    subprocess.run([shots_tool, "--out", shots, script], check=True, capture_output=True)
    return {os.path.basename(f)[:-4]: read_palette_png(f).rows
            for f in glob.glob(os.path.join(shots, "*.png"))}


def end_marked_processes(mark, timeout=10):
    """Kills the processes whose environment holds `mark` (NAME=VALUE), and waits
    until they are gone."""
    def marked():
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if mark.encode() in f.read().split(b"\0"):
                        found.append(int(pid))
            except OSError:
                pass  # gone meanwhile
        return found
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        pids = marked()
        if not pids:
            return
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        time.sleep(0.1)
    raise AssertionError("processes marked %s still run" % mark)


def start_wine_desktop(cls, work):
    """Gives a test class a display with a window manager (without one, Wine waits
    about 2 s on each window it closes) and a prefix in `work` with one Wine server
    for the whole class, started before the prefix is made (once one runs,
    "wineserver -p" cannot make it stay): each start of a program then takes a
    fraction of a second."""
    cls.display = session.Display(cleanup=cls.addClassCleanup)
    cls.display.start_window_manager()
    cls.prefix = os.path.join(work, "prefix")
    os.makedirs(cls.prefix)
    env = dict(cls.display.env, WINEPREFIX=cls.prefix, WINEDEBUG="-all")
    subprocess.run(["wineserver", "-p"], env=env, check=True)
    cls.addClassCleanup(subprocess.run, ["wineserver", "-k"], env=env)
    subprocess.run([WINE_RUN, cls.prefix, "cmd", "/c", "exit"], env=cls.display.env,
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=120)


class Win32Window(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="sf-win32-")
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        cls.ref = reference_frames(SHOTS, cls.work, SESSION)
        start_wine_desktop(cls, cls.work)

    def start(self, exe=None, args=(), env=None, cwd=None):
        p = WineProgram(self.display, self.prefix, exe or PROGRAM, args, env, cwd or self.work,
                        cleanup=self.addCleanup)
        p.find_window(timeout=30)
        # Keys go where the focus is: make sure it is on the program's window.
        p.xdo("windowactivate", "--sync", p.window)
        return p

    def close_window(self, p):
        subprocess.run([XCLOSE, p.window], env=self.display.env, check=True)
        return p.wait(5)

    def test_a_whole_session_frame_for_frame(self):
        p = self.start()
        self.assertEqual(p.title(), TITLE)
        p.wait_frame(self.ref["start"], "the step-0 figure and its prompt")
        p.key("space")
        p.wait_frame(self.ref["question"], "after the growth: the question, the reference outline")
        p.key("n")
        p.wait_frame(self.ref["table"], "the table before its steps")
        p.key("space")
        started = time.monotonic()
        for at, key in zip(TABLE_ENTERS, ("Return", "KP_Enter", "Return")):
            time.sleep(max(0, started + at - time.monotonic()))
            p.key(key)
        p.wait_frame(self.ref["menu"], "the table with the Enters' rows, the menu", timeout=30)
        p.key("5")
        p.wait_frame(self.ref["guides"], "the guide lines")
        p.key("9")
        p.wait_frame(self.ref["again"], "the introduction again")
        p.key("x")
        p.wait_frame(self.ref["question-again"], "the question again")
        p.key("n")
        p.wait_frame(self.ref["table-again"], "an empty table")
        p.key("space")
        p.wait_frame(self.ref["menu-no-rows"], "no Enter this time: no rows", timeout=30)
        p.key("1", ends=True)
        self.assertEqual(p.wait(5), 0, p.stderr)

    def test_a_held_key_is_read_once(self):
        p = self.start()
        p.wait_frame(self.ref["start"], "the step-0 figure")
        # Held for a second, the key repeats: Wine marks the repeats as such.
        p.xdo("keydown", "space")
        time.sleep(1.0)
        p.xdo("keyup", "space")
        # One press started the growth; had a repeat been read, the question would
        # have been answered too.
        p.wait_frame(self.ref["question"], "the question, still waiting")
        time.sleep(0.5)
        self.assertEqual(p.screen(), self.ref["question"])
        self.assertEqual(self.close_window(p), 0)

    def test_closing_the_window_ends_with_code_0(self):
        p = self.start()
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("space")
        time.sleep(1.0)  # in the middle of the growth
        t0 = time.monotonic()
        self.assertEqual(self.close_window(p), 0, p.stderr)
        self.assertLess(time.monotonic() - t0, 2.0)

    def test_f11_and_alt_enter_fullscreen_and_back(self):
        p = self.start()
        p.wait_frame(self.ref["start"], "the step-0 figure")
        windowed = p.geometry()
        for key in ("F11", "alt+Return"):
            p.key(key)
            p.wait_for(lambda: p.geometry()[2:] == self.display.size(), key + ": fullscreen",
                       seen=p.geometry)
            p.wait_frame(self.ref["start"], key + ": the same frame, fullscreen")
            p.key(key)
            p.wait_for(lambda: p.geometry() == windowed, key + ": back", seen=p.geometry)
            p.wait_frame(self.ref["start"], key + ": the same frame, windowed")
        # The window's keys: the program still waits for its key.
        time.sleep(0.3)
        self.assertEqual(p.screen(), self.ref["start"])
        self.assertEqual(self.close_window(p), 0)

    def test_options_scale_and_fullscreen(self):
        for args, size in ((["--scale", "1"], (672, 480)),
                           (["--fullscreen"], self.display.size())):
            with self.subTest(args=args):
                p = self.start(args=args)
                p.wait_frame(self.ref["start"], "the step-0 figure")
                self.assertEqual(p.geometry()[2:], size)
                self.assertEqual(self.close_window(p), 0)

    def test_f12_saves_numbered_pngs_of_the_frame(self):
        folder = tempfile.mkdtemp(dir=self.work)
        p = self.start(cwd=folder)
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("F12")
        p.key("F12")
        names = lambda: sorted(os.path.basename(f) for f in glob.glob(folder + "/*.png"))
        p.wait_for(lambda: len(names()) == 2, "two files")
        self.assertEqual(names(), ["similar-figures-001.png", "similar-figures-002.png"])
        for n in names():
            w, h, rows, _ = read_palette_png(os.path.join(folder, n))
            self.assertEqual((w, h), (672, 480))
            self.assertEqual(rows, self.ref["start"])
        self.assertEqual(self.close_window(p), 0)

    def test_f12_where_the_folder_cannot_be_written_saves_in_pictures(self):
        folder = tempfile.mkdtemp(dir=self.work)
        self.immutable(folder)
        p = self.start(cwd=folder)
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("F12")
        p.wait_for(lambda: self.pictures(), "a file in Pictures")
        self.assertEqual(read_palette_png(self.pictures()[0]).rows, self.ref["start"])
        self.assertEqual(os.listdir(folder), [])
        # The note names the file and the folder.
        p.wait_screen(lambda s: note_lines(s) == 2, what="a note of two lines", seen=note_lines)
        self.assertEqual(self.close_window(p), 0)
        os.unlink(self.pictures()[0])

    def pictures(self):
        """The pictures saved in the user's Pictures."""
        return glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", "Pictures",
                                      "similar-figures-*.png"))

    def immutable(self, folder):
        # Root writes anywhere a mode allows: an immutable folder it cannot.
        if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
            session.cannot_run_here(self, "chattr +i is not allowed")
        self.addCleanup(subprocess.run, ["chattr", "-i", folder])

    def test_a_scale_larger_than_the_desktop_is_reduced_and_said(self):
        """To the largest picture that fits, as large as without --scale; of a whole
        scale with --integer, and then said on the window too, where a teacher who
        started it from the menu looks."""
        p = self.start()
        largest = p.geometry()[2:]
        self.assertEqual(self.close_window(p), 0)
        for args, said in ((["--scale", "3"], "so the picture is shown reduced."),
                           (["--scale", "3", "--integer"], "so the window is 2 times the screen.")):
            with self.subTest(args=args):
                p = self.start(args=args)
                x, y, w, h = p.geometry()
                if "--integer" in args:
                    self.assertEqual((w, h), (2 * 672, 2 * 480))
                    p.wait_screen(lambda s: note_lines(s) == 2, what="a note of two lines",
                                  seen=note_lines)
                else:
                    self.assertEqual((w, h), largest)
                self.assertEqual(self.close_window(p), 0)
                self.assertRegex(p.stderr, r"^similar-figures: --scale 3 does not fit the desktop "
                                           r"\(\d+ x \d+\), " + said.replace(".", r"\.") + r"\r?\n$")

    def test_f12_in_the_programs_own_folder_saves_in_pictures(self):
        """An install folder takes no picture (an uninstall would leave it behind)."""
        folder = tempfile.mkdtemp(dir=self.work)
        exe = shutil.copy(PROGRAM, folder)
        p = self.start(exe=exe, cwd=folder)
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("F12")
        p.wait_for(lambda: self.pictures(), "a file in Pictures")
        self.assertEqual(os.listdir(folder), [os.path.basename(exe)])
        self.assertEqual(self.close_window(p), 0)
        os.unlink(self.pictures()[0])

    def test_f12_of_a_program_in_a_drives_root_saves_in_its_working_folder(self):
        """A program at the root of a USB stick, started in a folder of that stick."""
        stick = tempfile.mkdtemp(dir=self.work)
        drive = os.path.join(self.prefix, "dosdevices", "s:")
        os.symlink(stick, drive)
        self.addCleanup(os.unlink, drive)
        shutil.copy(PROGRAM, os.path.join(stick, "similar-figures.exe"))
        folder = os.path.join(stick, "lessons")
        os.mkdir(folder)
        p = self.start(exe="S:\\similar-figures.exe", cwd=folder)
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("F12")
        p.wait_for(lambda: os.listdir(folder), "a file in the working folder",
                   seen=lambda: self.pictures())
        self.assertEqual(os.listdir(folder), ["similar-figures-001.png"])
        self.assertEqual(self.close_window(p), 0)

    def test_f12_where_nothing_can_be_written_says_why_on_the_window(self):
        folder = tempfile.mkdtemp(dir=self.work)
        self.immutable(folder)
        pictures = glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", "Pictures"))[0]
        self.immutable(os.path.realpath(pictures))
        p = self.start(cwd=folder)
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("F12")
        # That nothing was saved, why for each folder, and what to do (two lines in
        # English).
        p.wait_screen(lambda s: note_lines(s) == 5, what="a note of five lines", seen=note_lines)
        self.assertEqual(self.close_window(p), 0)
        said = p.stderr.splitlines()
        self.assertEqual(len(said), 1, p.stderr)
        self.assertTrue(said[0].startswith("similar-figures: The screen could not be saved. "
                                           "There is no permission to write in "), said[0])
        self.assertEqual(self.pictures(), [])

    def test_pause_stands_the_program_and_its_clock_still(self):
        p = self.start()
        p.wait_frame(self.ref["start"], "the step-0 figure")
        p.key("space")
        time.sleep(1.0)  # five of the twenty steps
        p.key("Pause")
        p.wait_for(lambda: p.title() == PAUSED_TITLE, "the paused title")
        still = p.screen()
        p.key("n")  # kept while paused: the picture stands still
        time.sleep(1.5)
        self.assertEqual(p.screen()[:440], still[:440], "only the note changed")
        p.key("Pause")
        p.wait_for(lambda: p.title() == TITLE, "the title again")
        resumed = time.monotonic()
        # The rest of the growth; the kept "n" answers the question, as a key pressed
        # during the growth does.
        p.wait_frame(self.ref["table"], "the rest of the growth, then the table")
        self.assertGreater(time.monotonic() - resumed, 2.0, "fifteen steps of 0.2 s")
        self.assertEqual(self.close_window(p), 0)

    def test_f1_shows_the_keys_and_f10_steps_while_paused(self):
        """F1's help stands over the picture until a key, which does nothing else;
        F10 reaches the window (not the system's menu) and steps while paused."""
        p = self.start(args=["--scale", "1"])
        start = self.ref["start"]
        p.wait_frame(start, "the step-0 figure")
        p.key("F1")
        p.wait_for(lambda: differing(p.screen(), start) > 2000, "the help",
                   seen=lambda: differing(p.screen(), start))
        if os.environ.get("SF_E2E_SHOTS"):
            xwd.write_png(os.path.join(os.environ["SF_E2E_SHOTS"], "win32-help.png"), p.image())
        p.key("space")  # the start key, had the program seen it
        p.wait_frame(start, "the picture without the help")
        time.sleep(0.6)
        self.assertEqual(p.screen(), start, "the key only closed the help")
        # The pause's note stands over the picture's bottom-right corner, below
        # everything the program draws.
        left = lambda s: s[:440]
        p.key("F9")
        p.wait_for(lambda: p.title() == PAUSED_TITLE, "the paused title")
        p.key("space")  # kept while paused, for the step to take
        p.key("F10")
        p.wait_for(lambda: left(p.screen()) == left(self.ref["step0"]), "the step's picture",
                   seen=lambda: differing(left(p.screen()), left(self.ref["step0"])))
        held = p.screen()
        time.sleep(0.6)  # three steps' time at the lesson's pace
        self.assertEqual(p.screen(), held, "held at the step")
        self.assertEqual(p.title(), PAUSED_TITLE)
        self.assertEqual(self.close_window(p), 0)

    def test_a_smaller_window_shows_the_whole_picture_reduced(self):
        p = self.start()
        p.wait_frame(self.ref["start"], "the step-0 figure")
        rows = self.ref["start"]
        # Smaller than the screen, of another shape.
        p.xdo("windowsize", p.window, "500", "420")
        p.wait_for(lambda: p.geometry()[2:] == (500, 420), "the window's size", seen=p.geometry)
        p.wait_for(lambda: session.reduced_picture_error(p.image(), rows) <= 1,
                   "the whole picture, reduced", timeout=10,
                   seen=lambda: session.reduced_picture_error(p.image(), rows))
        # Smaller than the least size, 336 x 240 inside the frame as the Linux window's.
        # Wine gives the X window no minimum size for a resizable window and leaves it
        # at the size the window manager set, while the window itself keeps the least
        # size: the X window shows the top-left part of the picture reduced to that.
        p.xdo("windowsize", p.window, "200", "150")
        p.wait_for(lambda: p.geometry()[2:] in ((336, 240), (200, 150)), "the window's size",
                   seen=p.geometry)
        if p.geometry()[2:] == (200, 150):
            print("Wine kept the X window at 200 x 150, below the least size", file=sys.stderr)
        error = lambda: session.reduced_picture_error(p.image(), rows, window=(336, 240))
        p.wait_for(lambda: error() <= 1, "the picture reduced to 336 x 240", timeout=10,
                   seen=error)
        # Large enough again: the whole scale, pixel for pixel, once the window has that
        # size (until then its image is still the small one, which is not read so).
        p.xdo("windowsize", p.window, "672", "480")
        p.wait_for(lambda: p.geometry()[2:] == (672, 480), "the window's size", seen=p.geometry)
        p.wait_frame(rows, "the picture at scale 1 again")
        self.assertEqual(self.close_window(p), 0)

    def test_the_picture_fills_the_screen_and_a_window_of_another_shape(self):
        # Neither size a whole multiple: 1400 x 1000 is 2.08 times the screen, the
        # picture in 1366 x 768 is 1075 x 768, 1.6 times it.
        rows = self.ref["start"]
        p = self.start(args=["--fullscreen"])
        p.wait_for(lambda: p.geometry()[2:] == self.display.size(), "fullscreen",
                   seen=p.geometry)
        faults = session.wait_picture(p.image, rows)[1]
        self.assertFalse(faults, "fullscreen:" + session.faults_text(faults))
        p.key("F11")
        p.wait_for(lambda: p.geometry()[2:] != self.display.size(), "windowed",
                   seen=p.geometry)
        p.xdo("windowsize", p.window, "1366", "768")
        p.wait_for(lambda: p.geometry()[2:] == (1366, 768), "the window's size",
                   seen=p.geometry)
        faults = session.wait_picture(p.image, rows)[1]
        self.assertFalse(faults, "1366 x 768:" + session.faults_text(faults))
        self.assertEqual(self.close_window(p), 0)

    def test_pause_and_a_saved_picture_are_noted_on_the_window(self):
        folder = tempfile.mkdtemp(dir=self.work)
        p = self.start(args=["--scale", "1"], cwd=folder)
        start = self.ref["start"]
        p.wait_frame(start, "the step-0 figure")
        # No bar at scale 1: the note stands over the picture's bottom-right corner,
        # the file's name in the 8-dot cells of the program's font.
        name = "Saved similar-figures-001.png"
        width = 8 * len(name) + 8
        p.key("F12")
        p.wait_for(lambda: p.screen() != start, "a note", seen=lambda: differing(p.screen(), start))
        glyphs = cells(note_text(self, p.screen(), start, width), 8)
        self.assertEqual(len(glyphs), len(name))
        for i, a in enumerate(name):
            for j, b in enumerate(name):
                self.assertEqual(glyphs[i] == glyphs[j], a == b, (a, b))
        self.assertEqual(read_palette_png(os.path.join(folder, name.split()[-1])).rows, start,
                         "the saved picture has no note")
        # The name goes after a moment.
        p.wait_frame(start, "the picture without the note", timeout=5)
        # Paused: "Paused" in six 8-dot cells, each of its own.
        p.key("Pause")
        p.wait_for(lambda: p.title() == PAUSED_TITLE, "the paused title")
        p.wait_for(lambda: p.screen() != start, "the pause's note")
        glyphs = cells(note_text(self, p.screen(), start, 6 * 8 + 8), 8)
        self.assertEqual(len(set(glyphs)), 6)
        self.assertTrue(all(any(15 in row for row in g) for g in glyphs))
        p.key("Pause")
        p.wait_frame(start, "the picture without the note")
        self.assertEqual(self.close_window(p), 0)

    def test_a_second_window_opens_where_windows_puts_it(self):
        first = self.start()
        first.wait_frame(self.ref["start"], "the first window")
        second = self.start()
        second.wait_frame(self.ref["start"], "the second window")
        a, b = first.geometry(), second.geometry()
        self.assertNotEqual(a[:2], b[:2], "not on top of each other")
        # The first one centred across the screen (Wine's frame is not openbox's, so
        # not in height).
        self.assertLessEqual(abs(a[0] + a[2] // 2 - self.display.size()[0] // 2), 2, a)
        for p in (second, first):
            self.assertEqual(self.close_window(p), 0)

    def test_a_click_is_enter_but_not_the_one_that_brings_the_window(self):
        """The click on a window behind another brings it forward and does nothing
        else; the next click on the picture is Enter; a double click is one."""
        first = self.start(args=["--scale", "1"])
        first.wait_frame(self.ref["start"], "the first window")
        second = self.start(args=["--scale", "1"])
        second.wait_frame(self.ref["start"], "the second window, in front")
        # Side by side, the second in front.
        first.xdo("windowmove", "--sync", first.window, "0", "0")
        second.xdo("windowmove", "--sync", second.window, "700", "500")
        second.xdo("windowactivate", "--sync", second.window)
        time.sleep(0.5)
        x, y, w, h = first.geometry()
        first.xdo("mousemove", str(x + w // 2), str(y + h // 2))
        first.xdo("click", "1")
        first.wait_for(lambda: first.xdo("getactivewindow") == first.window, "the first in front")
        time.sleep(1.0)
        self.assertEqual(first.screen(), self.ref["start"], "the click only brought the window")
        first.xdo("click", "--repeat", "2", "--delay", "100", "1")
        first.wait_frame(self.ref["question"], "the growth, then the question")
        time.sleep(1.0)
        self.assertEqual(first.screen(), self.ref["question"], "the double click's second waited")
        for p in (second, first):
            self.assertEqual(self.close_window(p), 0)

    def read_box(self):
        """The message box on the desktop (its caption, topmost and text), once it
        is there; its OK pressed."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            r = subprocess.run([WINE_RUN, self.prefix, READ_BOX], env=self.display.env,
                               capture_output=True, text=True)
            if r.returncode == 0:
                return dict(line.split("=", 1) for line in r.stdout.splitlines() if "=" in line)
            time.sleep(0.2)
        self.fail("no message box")

    def test_a_wrong_option_is_said_in_a_box_as_typed(self):
        """Started from the Explorer, with nowhere to write, the program says it in a
        box: to a Japanese user, a Japanese option comes back as it was typed, not as
        its bytes in the system's code page read as UTF-8."""
        # Through the shell, as the Explorer starts it: no standard output or error.
        p = subprocess.Popen([WINE_RUN, self.prefix, "start", "/wait", "/unix", PROGRAM,
                              "--スケール"], cwd=self.work,
                             env=dict(self.display.env, **session.japanese_user(self, self.work)),
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        self.addCleanup(p.kill)
        box = self.read_box()
        self.assertEqual(box["caption"], TITLE)
        self.assertEqual(box["text"].split("\\n")[0], "--スケール というオプションはありません。")
        self.assertEqual(p.wait(10), 2)

    def test_a_fault_shows_the_fatal_message_box_with_its_line(self):
        for kind in ("access", "calc"):
            with self.subTest(kind=kind):
                p = self.start(FAULTY, env={"SIMILAR_FIGURES_FAULT": "%s 24" % kind})
                p.wait_frame(self.ref["start"], "the step-0 figure")
                p.key("space")  # on to line 24, the growth's delay
                box = self.read_box()
                self.assertEqual(box["caption"], TITLE)
                self.assertEqual(box["topmost"], "1", "system modal")
                self.assertEqual(box["text"], MESSAGE.replace("\n", "\\n"))
                self.assertEqual(p.wait(5), 1)
                self.assertEqual(p.stderr.replace("\r\n", "\n"), MESSAGE)


class Win32MoveLoop(unittest.TestCase):
    """The system's move loop, in a desktop of Wine's own, in a prefix of its own: in
    the other tests' prefix, a program started after such a desktop was ended opened
    at that desktop's size."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="sf-win32-move-")
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        start_wine_desktop(cls, cls.work)

    def test_the_lesson_goes_on_while_the_title_bar_is_dragged(self):
        # Under openbox a drag is the window manager's; in a desktop of Wine's own,
        # Wine draws the frame and runs the system's move loop, as Windows does.
        name = "sf-move"
        # The desktop's processes carry a mark of their own, to be ended by it: the
        # desktop has no X window of the program's to close.
        mark = "SF_MOVE_TEST=%d" % os.getpid()
        # The runtime's record of its frames, on the program's own clock.
        probe = os.path.join(self.work, "move.probe")
        wine = subprocess.Popen([WINE_RUN, self.prefix, "explorer", "/desktop=%s,1000x760" % name,
                                 "Z:" + PROGRAM.replace("/", "\\")],
                                env=dict(self.display.env, SF_MOVE_TEST=str(os.getpid()),
                                         SIMILAR_FIGURES_PROBE="Z:" + probe.replace("/", "\\")),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(wine.wait, 10)
        self.addCleanup(end_marked_processes, mark)

        def xdo(*args):
            return subprocess.run(["xdotool", *args], env=self.display.env, capture_output=True,
                                  text=True).stdout

        desktop = None
        deadline = time.monotonic() + 30
        while not desktop and time.monotonic() < deadline:
            desktop = xdo("search", "--name", name + " - Wine desktop").split()
            time.sleep(0.1)
        self.assertTrue(desktop, "Wine's desktop")
        xdo("windowactivate", "--sync", desktop[0])
        at = dict(v.split("=") for v in xdo("getwindowgeometry", "--shell", desktop[0]).split())
        x0, y0 = int(at["X"]), int(at["Y"])
        cyan = PALETTE_CYAN

        def figure():
            """The figure's pixels in the desktop, and the whole desktop's picture."""
            img = self.display.image()
            return sum(row[x0:x0 + 1000].count(cyan) for row in img.rgb[y0:y0 + 760]), img

        # The picture's top edge: the first black row down the desktop's middle once
        # the figure shows; the caption just above it.
        top = None
        deadline = time.monotonic() + 30
        while top is None and time.monotonic() < deadline:
            count, img = figure()
            if count:
                top = next((y for y in range(y0, y0 + 200)
                            if img.at(x0 + 500, y) == 0 and img.at(x0 + 500, y + 1) == 0), None)
            time.sleep(0.1)
        self.assertIsNotNone(top, "the program's window in Wine's desktop")
        xdo("key", "space")  # the growth: twenty steps of 0.2 s
        time.sleep(0.2)
        xdo("mousemove", str(x0 + 500), str(top - 8))
        xdo("mousedown", "1")
        self.addCleanup(xdo, "mouseup", "1")
        xdo("mousemove", str(x0 + 530), str(top + 12))
        # Wine's QueryPerformanceCounter, the program's clock, is CLOCK_MONOTONIC_RAW.
        held_from = time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)
        seen = []
        for _ in range(5):
            time.sleep(0.4)
            seen.append(figure()[0])
        held_to = time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)
        xdo("mouseup", "1")
        self.assertGreaterEqual(len(set(seen)), 3, "the figure grows while the window is "
                                "held by its title bar: its pixels %s" % seen)
        # Closed as Windows closes a program, so that it writes its record.
        subprocess.run([WINE_RUN, self.prefix, "taskkill", "/im", os.path.basename(PROGRAM)],
                       env=self.display.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        deadline = time.monotonic() + 20
        while not os.path.exists(probe) and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.5)
        with open(probe) as f:
            records = [line.split() for line in f]
        key = next(int(t) for w, v, t, _ in records if w == "key" and v == "21")
        frames = [int(t) for w, _, t, _ in records if w == "frame" and int(t) >= key]
        # The growth's steps come at their pace while held: one each 0.2 s from the key.
        shown = sum(1 for t in frames if held_from <= t < held_to)
        due = sum(1 for k in range(1, 21) if held_from <= key + k * 200_000_000 < held_to)
        self.assertGreaterEqual(shown, 0.8 * due, "%d steps shown in %.2f s held by the title "
                                "bar, where %d were due" % (shown, (held_to - held_from) / 1e9,
                                                              due))


if __name__ == "__main__":
    WINE_RUN, PROGRAM, FAULTY, READ_BOX, SHOTS, XCLOSE = map(os.path.abspath, sys.argv[1:7])
    unittest.main(argv=sys.argv[:1] + sys.argv[7:], verbosity=2)  # then test names, if any
