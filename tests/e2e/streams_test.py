"""F12 where the picture or its line cannot go: stdout closed, a reader that went
away, a full disk. Usage: streams_test.py BINARY"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import session
from session import count

BINARY = None


class Streams(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display(cleanup=cls.addClassCleanup)

    def test_help_in_the_users_language(self):
        for lang, usage, keys in (("ja_JP.UTF-8", "使い方: similar-figures", "キー: "),
                                  ("C", "usage: similar-figures", "Keys: ")):
            r = subprocess.run([BINARY, "--help"], env=session.environment(lang),
                               capture_output=True, text=True, timeout=10)
            self.assertEqual((r.returncode, r.stderr), (0, ""), lang)
            self.assertTrue(r.stdout.startswith(usage + " [--fullscreen]"), (lang, r.stdout))
            self.assertIn(keys, r.stdout, lang)

    def f12_twice(self, folder, stdout):
        """Starts the program in `folder`, presses F12 twice, checks that it still
        answers, ends it with SIGTERM; returns (exit code, stderr)."""
        p = session.Program(self.display, BINARY, cleanup=self.addCleanup, stdout=stdout,
                            cwd=folder)
        p.find_window()
        p.wait_screen(lambda s: count(s, 11) > 500)
        p.key("F12")
        p.key("F12")
        time.sleep(0.5)
        self.assertIsNone(p.proc.poll(), "the program ended")
        p.wait_screen(lambda s: count(s, 11) > 500)  # still drawing
        p.proc.terminate()
        return p.wait(5), p.stderr

    def test_stdout_closed(self):
        folder = tempfile.mkdtemp()
        code, err = self.f12_twice(folder, None)
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "")
        self.assertEqual(sorted(os.listdir(folder)),
                         ["similar-figures-001.png", "similar-figures-002.png"])

    def test_stdout_a_pipe_nobody_reads(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            code, err = self.f12_twice(tempfile.mkdtemp(), write_end)
        finally:
            os.close(write_end)
        self.assertEqual(code, 0, err)  # not 141, SIGPIPE
        self.assertEqual(err, "")

    def test_a_full_disk_is_named(self):
        folder = tempfile.mkdtemp()
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", folder],
                           capture_output=True, text=True)
        if r.returncode != 0:
            session.cannot_run_here(self, "cannot mount a small tmpfs: " + r.stderr.strip())
        self.addCleanup(subprocess.run, ["umount", folder])
        fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        os.close(fd)
        code, err = self.f12_twice(folder, subprocess.DEVNULL)
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "similar-figures: cannot save the screen in this folder: "
                              "No space left on device\n" * 2)
        self.assertEqual(os.listdir(folder), ["filler"], "no part of a picture is left")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
