"""F12 where the picture or its line cannot go: stdout closed, a reader that went
away, a full disk, a folder that cannot be written (then the user's pictures
folder). Usage: streams_test.py BINARY"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import session
from session import count, note_lines

BINARY = None


class Streams(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = session.Display(cleanup=cls.addClassCleanup)

    def test_help_in_the_users_language(self):
        for lang, usage, keys in (("ja_JP.UTF-8", "使い方：similar-figures", "教材のキー：\n"),
                                  ("C", "usage: similar-figures", "The lesson's keys:\n")):
            r = subprocess.run([BINARY, "--help"], env=session.environment(lang),
                               capture_output=True, text=True, timeout=10)
            self.assertEqual((r.returncode, r.stderr), (0, ""), lang)
            self.assertTrue(r.stdout.startswith(usage + " [--fullscreen]"), (lang, r.stdout))
            self.assertIn(keys, r.stdout, lang)

    def f12_twice(self, folder, stdout, pictures=None):
        """Starts the program in `folder`, presses F12 twice, checks that it still
        answers, ends it with SIGTERM; returns (exit code, stderr). The user's
        pictures folder is `pictures`, or `folder` again."""
        p = session.Program(self.display, BINARY, cleanup=self.addCleanup, stdout=stdout,
                            cwd=folder, env=self.pictures_in(pictures or folder))
        p.find_window()
        p.wait_screen(lambda s: count(s, 11) > 500)
        p.key("F12")
        p.key("F12")
        time.sleep(0.5)
        self.assertIsNone(p.proc.poll(), "the program ended")
        p.wait_screen(lambda s: count(s, 11) > 500)  # still drawing
        p.proc.terminate()
        return p.wait(5), p.stderr

    def pictures_in(self, folder):
        """The environment of a user whose pictures folder is `folder`, as
        xdg-user-dir reads it."""
        home = tempfile.mkdtemp()
        os.makedirs(os.path.join(home, ".config"))
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_PICTURES_DIR="%s"\n' % folder)
        return {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}

    def read_only_folder(self):
        """A folder that cannot be written, whoever runs the test (root writes in
        any folder that is not mounted read-only)."""
        folder = tempfile.mkdtemp()
        if os.geteuid() != 0:
            os.chmod(folder, 0o555)
            return folder
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", folder],
                           capture_output=True, text=True)
        if r.returncode != 0:
            session.cannot_run_here(self, "cannot mount a read-only tmpfs: " + r.stderr.strip())
        self.addCleanup(subprocess.run, ["umount", folder])
        return folder

    def test_a_folder_that_cannot_be_written(self):
        """The picture goes to the pictures folder, and the window names it; where
        neither can be written the window says why, in the user's language."""
        folder, pictures = self.read_only_folder(), tempfile.mkdtemp()
        # Where nothing can be written: why, for each folder tried, and what to do.
        for where, lines in ((pictures, 2), (self.read_only_folder(), 4)):
            p = session.Program(self.display, BINARY, ["--scale", "1"], cleanup=self.addCleanup,
                                cwd=folder, env=dict(self.pictures_in(where), LANG="ja_JP.UTF-8"))
            p.find_window()
            p.wait_screen(lambda s: count(s, 11) > 500)
            self.assertEqual(note_lines(p.screen()), 0)
            p.key("F12")
            p.wait_screen(lambda s: note_lines(s) == lines,
                          what="a note of %d lines" % lines, seen=note_lines)
            p.proc.terminate()
            said = p.proc.stdout.read().decode()
            self.assertEqual(p.wait(5), 0, p.stderr)
            if where == pictures:
                self.assertEqual(os.listdir(pictures), ["similar-figures-001.png"])
                self.assertEqual(said, "similar-figures: %s/similar-figures-001.png を保存しました。\n"
                                 % pictures)
                self.assertEqual(p.stderr, "")
            else:
                self.assertEqual(p.stderr, "similar-figures: 画面を保存できませんでした。"
                                 "%s に書き込む許可がありません。%s に書き込む許可がありません。"
                                 "別のフォルダーから起動するか、ディスクの空きを作るか、"
                                 "管理者に相談してください。\n"
                                 % (folder, where))
        self.assertEqual(os.listdir(folder), [])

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
        self.assertEqual(err, ("similar-figures: The screen could not be saved. "
                               "The disk of %s is full. Start the program from another "
                               "folder, free some disk space, or ask your administrator.\n"
                               % folder) * 2)
        self.assertEqual(os.listdir(folder), ["filler"], "no part of a picture is left")


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
