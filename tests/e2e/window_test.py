"""The real program in a real window under Xvfb: keys by xdotool, pixels by xwd.

Usage: window_test.py BINARY XCLOSE [OUTPUT-FOLDER]"""
import os
import subprocess
import sys
import time
import unittest

import session
import xwd
from session import count

BINARY = XCLOSE = OUT = None

PROMPT_BOX = (400, 350, 624, 366)       # "エンターキーを押して下さい。"
QUESTION_BOX = (400, 350, 640, 366)     # "もう一度みますか。（ＹｏｒＮ）"
MENU_BOX = (0, 0, 336, 16)              # the closing menu's prompt
ROW2_BOX = (400, 74, 500, 106)          # the first recorded pair


def intro_waiting(s):
    return (count(s, 11, (50, 150, 101, 151)) >= 45 and count(s, 11, PROMPT_BOX) > 100
            and count(s, 9) == 0)


def question_shown(s):
    return count(s, 11, QUESTION_BOX) > 100 and count(s, 5) > 150


def table_waiting(s):
    return count(s, 9) > 1000 and count(s, 11, (350, 0, 672, 40)) > 300


def menu_shown(s):
    return count(s, 15, MENU_BOX) > 100


def to_table_steps(p):
    """From the introduction's prompt to the table's steps, with no Enter yet."""
    p.wait_screen(intro_waiting)
    p.key("Return")
    p.wait_screen(question_shown)
    p.key("n")
    p.wait_screen(table_waiting)
    p.key("space")


class Window(unittest.TestCase):
    def setUp(self):
        self.display = session.Display(cleanup=self.addCleanup)
        self.program = session.Program(self.display, BINARY, cleanup=self.addCleanup)
        self.program.find_window()

    def save(self, name):
        if OUT:
            xwd.write_png(os.path.join(OUT, name + ".png"), self.program.image())

    def close_window(self):
        subprocess.run([XCLOSE, self.program.window], env=self.display.env, check=True)
        return self.program.wait(5)

    def test_introduction_then_closing_the_window(self):
        p = self.program
        self.assertEqual(p.title(), "相似な図形")
        s = p.wait_screen(intro_waiting)
        self.assertEqual(count(s, 5), 0)
        self.assertEqual(count(s, -1), 0, "every pixel is a palette colour")
        self.save("intro-start")

        started = time.monotonic()
        p.key("space")
        s = p.wait_screen(question_shown)
        elapsed = time.monotonic() - started
        self.save("intro-end")
        self.assertGreater(elapsed, 3.5, "twenty steps of 0.2 s")
        # The reference outline's side AB at y = 150 (the later figures' removals took a
        # few of its pixels where they crossed it), the step-20 figure far below.
        self.assertGreater(count(s, 5, (52, 150, 99, 151)), 40)
        self.assertEqual(count(s, 11, (52, 150, 99, 151)), 0)
        self.assertGreater(count(s, 11, (60, 380, 280, 400)), 150)
        self.assertEqual(count(s, 11, (0, 140, 40, 160)), 0)

        self.assertEqual(self.close_window(), 0)

    def test_whole_session(self):
        p = self.program
        to_table_steps(p)
        for _ in range(4):
            time.sleep(1.0)
            p.key("Return")
        s = p.wait_screen(menu_shown, timeout=30)
        self.save("table-and-menu")
        self.assertGreater(count(s, 15, ROW2_BOX), 20, "the first pair is recorded")
        self.assertGreater(count(s, 15, (400, 170, 500, 202)), 20, "and the fourth")
        self.assertEqual(count(s, 13), 0)

        p.key("5")
        s = p.wait_screen(lambda s: count(s, 13) > 500)
        self.save("guide-lines")
        self.assertEqual(s[0][0], 13)

        p.key("9")
        s = p.wait_screen(intro_waiting)
        self.assertEqual(count(s, 13) + count(s, 15) + count(s, 5), 0)
        p.key("x")
        p.wait_screen(question_shown)
        p.key("n")
        p.wait_screen(table_waiting)
        p.key("space")
        s = p.wait_screen(menu_shown, timeout=30)
        self.assertEqual(count(s, 15, ROW2_BOX), 0, "no Enter this time: an empty table")
        p.key("1", ends=True)
        self.assertEqual(p.wait(5), 0)

    def test_a_presenter_remote_and_a_click_go_on_as_enter(self):
        """Page Down, the right arrow and a click on the picture each record a row of
        the table, as Enter does; Page Up and the left arrow do nothing."""
        p = self.program
        to_table_steps(p)
        x, y, w, h = p.geometry()

        def click():
            p.xdo("mousemove", "--window", p.window, str(w // 2), str(h // 2))
            p.xdo("click", "--window", p.window, "1")

        for row, (what, press) in enumerate((("Page Down", lambda: p.key("Next")),
                                             ("right arrow", lambda: p.key("Right")),
                                             ("click", click))):
            time.sleep(0.3)
            p.key("Prior")
            p.key("Left")
            box = (400, 74 + 32 * row, 500, 106 + 32 * row)
            press()
            p.wait_screen(lambda s: count(s, 15, box) > 20, timeout=10)
        s = p.wait_screen(menu_shown, timeout=30)
        self.assertEqual(count(s, 15, (400, 170, 500, 202)), 0, "three rows, no fourth")
        self.assertEqual(self.close_window(), 0)

    def test_a_click_is_enter_only_once_and_where_the_program_reads_keys(self):
        """A double click at the start is one press: it starts the growth, and its
        second click, made while the program reads no key, does not answer the
        question; in the table a double click fills one row, a click of its own the
        next."""
        p = self.program
        p.wait_screen(intro_waiting)
        x, y, w, h = p.geometry()
        p.xdo("mousemove", "--window", p.window, str(w // 2), str(h // 2))
        time.sleep(0.5)  # the press that gives the focus is no Enter
        double = ("click", "--repeat", "2", "--delay", "120", "--window", p.window, "1")
        p.xdo(*double)
        p.wait_screen(question_shown)
        time.sleep(1.5)
        self.assertTrue(question_shown(p.screen()), "the question waits for its own answer")
        p.xdo("click", "--window", p.window, "1")
        p.wait_screen(table_waiting)
        p.key("space")
        time.sleep(0.5)
        p.xdo(*double)
        p.wait_screen(lambda s: count(s, 15, ROW2_BOX) > 20, timeout=10)
        time.sleep(1.5)
        self.assertEqual(count(p.screen(), 15, (400, 106, 500, 138)), 0, "one row for a double click")
        p.xdo("click", "--window", p.window, "1")
        p.wait_screen(lambda s: count(s, 15, (400, 106, 500, 138)) > 20, timeout=10)
        self.assertEqual(self.close_window(), 0)

    def test_f1_shows_the_keys_until_the_next_key(self):
        """The help stands over the picture until a key, which does nothing else."""
        p = self.program
        before = p.wait_screen(intro_waiting)
        p.key("F1")
        middle = (100, 120, 572, 360)
        helped = p.wait_screen(lambda s: count(s, 15, middle) > 2000)
        self.save("help")
        self.assertGreater(count(helped, 0, middle), 20000, "on black")
        p.key("y")  # the start key, had the program seen it
        self.assertEqual(p.wait_screen(lambda s: count(s, 15, middle) < 2000), before)
        time.sleep(1.0)
        self.assertEqual(p.screen(), before, "the key only closed the help")
        p.key("y")
        p.wait_screen(lambda s: count(s, 5) > 100)
        self.assertEqual(self.close_window(), 0)

    def test_a_key_gives_what_it_types_on_the_layout(self):
        """The program reads the character a key types on the user's layout. Keys go
        by X key code, which setxkbmap's layout turns into characters: 10 is the top
        row's first key ("1", "!" with Shift on US; "&", "1" with Shift on AZERTY),
        14 its fifth ("5" on US), 18 its ninth ("\u00e7", "9" with Shift on AZERTY)."""
        p = self.program

        def layout(name):
            subprocess.run(["setxkbmap", "-display", self.display.name, name], check=True)

        def does_nothing(key, what):
            before = p.screen()
            p.key(key)
            time.sleep(0.5)
            self.assertIsNone(p.proc.poll(), "%s ended the program" % what)
            self.assertEqual(p.screen(), before, "%s did something" % what)

        to_table_steps(p)
        p.wait_screen(menu_shown, timeout=30)

        layout("us")
        does_nothing("shift+10", "US Shift+1 (\"!\")")
        p.key("14")
        s = p.wait_screen(lambda s: count(s, 13) > 500)
        self.save("layout-us-5")

        layout("fr")
        does_nothing("10", "AZERTY's \"&\"")
        does_nothing("18", "AZERTY's \"\u00e7\"")
        p.key("shift+18")
        p.wait_screen(intro_waiting)
        self.save("layout-fr-9")
        self.assertEqual(self.close_window(), 0)


class DesktopSettings:
    """An XSETTINGS manager of the display, as a desktop runs one: it owns the
    selection _XSETTINGS_S0 and publishes its integer settings on its window, for as
    long as its connection stays open (Xlib by ctypes: no helper program)."""

    def __init__(self, display_name, settings, cleanup):
        import ctypes
        import struct
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for f in ("XDefaultRootWindow", "XCreateSimpleWindow", "XInternAtom"):
            getattr(x, f).restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_char_p,
                                      ctypes.c_int]
        x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                         ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        d = x.XOpenDisplay(display_name.encode())
        if not d:
            raise RuntimeError("cannot open the display " + display_name)
        cleanup(lambda: x.XCloseDisplay(d))
        w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
        data = struct.pack("<B3xII", 0, 1, len(settings))
        for name, value in settings.items():
            n = name.encode()
            data += struct.pack("<BxH", 0, len(n)) + n + b"\0" * (-len(n) % 4)
            data += struct.pack("<Ii", 0, value)
        atom = x.XInternAtom(d, b"_XSETTINGS_SETTINGS", 0)
        x.XChangeProperty(d, w, atom, atom, 8, 0, data, len(data))  # PropModeReplace
        x.XSetSelectionOwner(d, x.XInternAtom(d, b"_XSETTINGS_S0", 0), w, 0)  # CurrentTime
        x.XSync(d, 0)


class DesktopDoubleClick(unittest.TestCase):
    def test_the_desktops_double_click_time(self):
        """Where the desktop says a double click is 150 ms, two clicks 300 ms apart in
        the table are two presses and fill two rows (without it, within 500 ms, the
        second would be a double's)."""
        display = session.Display(cleanup=self.addCleanup)
        DesktopSettings(display.name, {"Net/DoubleClickTime": 150}, self.addCleanup)
        p = session.Program(display, BINARY, cleanup=self.addCleanup)
        p.find_window()
        to_table_steps(p)
        x, y, w, h = p.geometry()
        p.xdo("mousemove", "--window", p.window, str(w // 2), str(h // 2))
        time.sleep(0.5)
        p.xdo("click", "--repeat", "2", "--delay", "300", "--window", p.window, "1")
        p.wait_screen(lambda s: count(s, 15, (400, 106, 500, 138)) > 20, timeout=10,
                      what="a second row")
        subprocess.run([XCLOSE, p.window], env=display.env, check=True)
        self.assertEqual(p.wait(10), 0)


if __name__ == "__main__":
    BINARY, XCLOSE = sys.argv[1], sys.argv[2]
    OUT = sys.argv[3] if len(sys.argv) > 3 else None
    if OUT:
        os.makedirs(OUT, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
