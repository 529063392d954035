"""The Windows installer under Wine, in a prefix of its own: a silent install puts
the program, its notices, its Start-menu entry and its uninstall entry in place,
the installed program shows its first picture (the headless host's frame), and a
silent removal takes all of it away again; an upgrade keeps the folder that the
first install was given, or moves the program to one given on its command line,
leaving nothing behind; the summary information reads, through the Windows
Installer, in Japanese. And the installer is built again, in another folder and
time zone, to the same bytes.

Usage: msi_test.py WINE_RUN EXE ICO MSI VERSION SHOTS XCLOSE READ_SUMMARY"""
import calendar
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import session
import win32_test

EXE = ICO = MSI = VERSION = SHOTS = XCLOSE = READ_SUMMARY = None
BUILD_MSI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                         "build-msi")

NAME = "相似な図形"
PUBLISHER = "similar-figures 開発者"
INSTALLED = ("similar-figures.exe", "LICENSE.txt", "fonts-notice.txt")
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# The Start menu's programs, for all users (where a per-machine install puts its
# entries) and for one user.
COMMON_PROGRAMS = "ProgramData/Microsoft/Windows/Start Menu/Programs"
USER_PROGRAMS = "users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"


def msi_properties(msi):
    out = subprocess.run(["msiinfo", "export", msi, "Property"], check=True,
                         capture_output=True, text=True).stdout
    return dict(line.split("\t", 1) for line in out.splitlines()[3:] if "\t" in line)


def msi_created(msi):
    """The time of creation that the summary information gives, in seconds."""
    # Its strings in Shift-JIS, the summary's codepage.
    out = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True,
                         env=dict(os.environ, TZ="UTC")).stdout.decode("cp932")
    created = re.search(r"^Created: (.*)$", out, re.M).group(1)
    return calendar.timegm(time.strptime(created, "%a %b %d %H:%M:%S %Y"))


def read_shortcut(path):
    """Target, working folder and icon of a .lnk: the local path of its link
    information, and the strings that follow it."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:  # an item id list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # link information
        size, _, info_flags, _, base = struct.unpack_from("<5I", data, at)
        if info_flags & 0x1:
            # In the system's codepage: the install folder's name is ASCII.
            target = data[at + base:data.index(b"\0", at + base)].decode("ascii")
        at += size
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "workdir"), (0x20, "args"),
                      (0x40, "icon")):
        if flags & bit:
            n = struct.unpack_from("<H", data, at)[0]
            width = 2 if flags & 0x80 else 1
            raw = data[at + 2:at + 2 + n * width]
            # Wine counts the terminating null in, Windows does not.
            strings[name] = raw.decode("utf-16-le" if width == 2 else "ascii").rstrip("\0")
            at += 2 + n * width
    return target, strings.get("workdir"), strings.get("icon")


def read_reg_file(path):
    """The values of a key exported by reg.exe (UTF-16): name to string."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-16")
    unescape = lambda s: s.replace('\\"', '"').replace("\\\\", "\\")
    return {unescape(m.group(1)): unescape(m.group(2))
            for m in re.finditer(r'^"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"\r?$', text, re.M)}


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="sf-msi-")
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        cls.first_picture = win32_test.reference_frames(
            SHOTS, cls.work, "line start-key; shot start")["start"]
        win32_test.start_wine_desktop(cls, cls.work)
        cls.drive_c = os.path.join(cls.prefix, "drive_c")

    @classmethod
    def wine(cls, *args, check=True, env=None):
        return subprocess.run([win32_test.WINE_RUN, cls.prefix, *args],
                              env=dict(cls.display.env, **(env or {})), check=check,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=300)

    def uninstall_entry(self, product_code):
        """The values of the product's uninstall entry, or None when there is none."""
        exported = os.path.join(self.drive_c, "uninstall.reg")
        if os.path.exists(exported):
            os.unlink(exported)
        key = "%s\\%s" % (UNINSTALL, product_code)
        if self.wine("reg", "export", key, "C:\\uninstall.reg", "/y", check=False).returncode:
            return None
        return read_reg_file(exported)

    def shortcuts(self):
        return (glob.glob(os.path.join(self.drive_c, COMMON_PROGRAMS, NAME + ".lnk")),
                glob.glob(os.path.join(self.drive_c, USER_PROGRAMS, NAME + ".lnk")))

    def test_silent_install_start_and_silent_removal(self):
        props = msi_properties(MSI)
        self.assertEqual((props["ProductName"], props["ProductVersion"], props["ALLUSERS"]),
                         (NAME, VERSION, "1"))
        code = props["ProductCode"]
        folder = os.path.join(self.drive_c, "Program Files", "similar-figures")
        self.assertIsNone(self.uninstall_entry(code))

        self.wine("msiexec", "/i", MSI, "/qn")
        self.assertEqual(sorted(os.listdir(folder)), sorted(INSTALLED))
        with open(os.path.join(folder, "LICENSE.txt"), "rb") as f:
            self.assertIn(b"MIT License", f.read())
        entry = self.uninstall_entry(code)
        self.assertIsNotNone(entry, "no uninstall entry")
        self.assertEqual((entry["DisplayName"], entry["DisplayVersion"], entry["Publisher"]),
                         (NAME, VERSION, PUBLISHER))
        self.assertEqual(entry.get("InstallLocation", "").rstrip("\\"),
                         r"C:\Program Files\similar-figures")
        self.assert_estimated_size(code, folder)

        common, user = self.shortcuts()
        if not common and len(user) == 1:
            # Wine's msi takes ProgramMenuFolder from the user's profile whatever
            # ALLUSERS says; Windows puts a per-machine install's entry for all users.
            print("Wine: the Start-menu entry is in the user's profile", file=sys.stderr)
            common = user
        self.assertEqual(len(common), 1, "the Start-menu entry: %r" % (self.shortcuts(),))
        target, workdir, icon = read_shortcut(common[0])
        self.assertEqual(target, r"C:\Program Files\similar-figures\similar-figures.exe")
        self.assertEqual(workdir.rstrip("\\"), r"C:\Program Files\similar-figures")
        # The icon that the shortcut names is the program's, kept by Windows Installer.
        self.assertTrue(icon.lower().startswith(r"c:\windows\installer" "\\" + code.lower()),
                        icon)
        with open(os.path.join(self.drive_c, *icon[3:].split("\\")), "rb") as got, \
                open(ICO, "rb") as want:
            self.assertEqual(got.read(), want.read())

        p = win32_test.WineProgram(self.display, self.prefix, target, cwd=self.work,
                                   cleanup=self.addCleanup)
        p.find_window(timeout=30)
        self.assertEqual(p.title(), NAME)
        p.wait_frame(self.first_picture, "the installed program's first picture")
        subprocess.run([XCLOSE, p.window], env=self.display.env, check=True)
        self.assertEqual(p.wait(5), 0, p.stderr)

        self.wine("msiexec", "/x", MSI, "/qn")
        self.assertFalse(os.path.exists(folder), "left behind: %r" % (
            os.listdir(folder) if os.path.isdir(folder) else folder))
        self.assertEqual(self.shortcuts(), ([], []))
        self.assertIsNone(self.uninstall_entry(code))
        self.assertFalse(os.path.exists(os.path.join(self.drive_c, "windows", "Installer", code)))


    def assert_estimated_size(self, code, folder):
        """The uninstall entry's size (a DWORD, in KB): the installer's ARPSIZE, the
        installed files' size, which Windows Installer writes there. Wine's msi writes
        0 whatever ARPSIZE says: exactly that case is logged."""
        installed = sum(os.path.getsize(os.path.join(folder, n)) for n in INSTALLED)
        self.assertEqual(int(msi_properties(MSI)["ARPSIZE"]), (installed + 1023) // 1024)
        exported = os.path.join(self.drive_c, "uninstall.reg")
        self.wine("reg", "export", "%s\\%s" % (UNINSTALL, code), "C:\\uninstall.reg", "/y")
        with open(exported, "rb") as f:
            text = f.read().decode("utf-16")
        m = re.search(r'^"EstimatedSize"=dword:([0-9a-f]{8})\r?$', text, re.M)
        self.assertIsNotNone(m, "no EstimatedSize in the uninstall entry")
        if int(m.group(1), 16) == 0:
            print("Wine: the uninstall entry's EstimatedSize is 0, not ARPSIZE", file=sys.stderr)
            return
        self.assertEqual(int(m.group(1), 16), int(msi_properties(MSI)["ARPSIZE"]))

    def later_msi(self, step):
        """The installer of a version `step` later than this one, built for the test."""
        later = os.path.join(self.work, "later-%d" % step)
        os.makedirs(later)
        major_minor, patch = VERSION.rsplit(".", 1)
        version = "%s.%d" % (major_minor, int(patch) + step)
        return version, subprocess.run([BUILD_MSI, EXE, ICO, later, version], check=True,
                                       capture_output=True, text=True).stdout.strip()

    def test_an_upgrade_keeps_the_folder_of_the_first_install_or_moves_to_a_new_one(self):
        later, later_msi = self.later_msi(1)
        latest, latest_msi = self.later_msi(2)
        custom = os.path.join(self.drive_c, "Lessons", "similar-figures")
        moved = os.path.join(self.drive_c, "Apps", "similar-figures")
        default = os.path.join(self.drive_c, "Program Files", "similar-figures")
        self.wine("msiexec", "/i", MSI, r"INSTALLDIR=C:\Lessons\similar-figures", "/qn")
        self.assertEqual(sorted(os.listdir(custom)), sorted(INSTALLED))
        try:
            # Without INSTALLDIR, the folder of the install before.
            self.wine("msiexec", "/i", later_msi, "/qn")
            self.assert_installed(later_msi, later, custom, earlier=MSI)
            self.assertFalse(os.path.exists(default), "moved to Program Files")
            # With one, that folder: the program moves, and nothing stays behind.
            self.wine("msiexec", "/i", latest_msi, r"INSTALLDIR=C:\Apps\similar-figures", "/qn")
            self.assert_installed(latest_msi, latest, moved, earlier=later_msi)
            self.assertFalse(os.path.exists(custom), "left behind: %r" % (
                os.listdir(custom) if os.path.isdir(custom) else custom))
        finally:
            for msi in (latest_msi, later_msi, MSI):  # whichever is still installed
                self.wine("msiexec", "/x", msi, "/qn", check=False)
        self.assertFalse(os.path.exists(moved))

    def assert_installed(self, msi, version, folder, earlier):
        """`msi` installed in `folder`, in place of `earlier`."""
        self.assertEqual(sorted(os.listdir(folder)), sorted(INSTALLED))
        self.assertIsNone(self.uninstall_entry(msi_properties(earlier)["ProductCode"]),
                          "the earlier version is still installed")
        entry = self.uninstall_entry(msi_properties(msi)["ProductCode"])
        self.assertEqual((entry["DisplayVersion"], entry.get("InstallLocation", "").rstrip("\\")),
                         (version, "C:\\" + os.path.relpath(folder, self.drive_c).replace("/", "\\")))

    def test_the_summary_information_reads_in_japanese(self):
        """Through the Windows Installer of a Japanese user, as an IT person's tools
        read it, with a Japanese user's locale."""
        out = self.wine(READ_SUMMARY, MSI, env=session.japanese_user(self, self.work)
                        ).stdout.decode("utf-8")
        said = dict(line.split("=", 1) for line in out.splitlines())
        self.assertEqual(said, {"2": NAME + " インストーラー", "3": "%s %s" % (NAME, VERSION),
                                "4": PUBLISHER,
                                "6": NAME + "を見せる授業用の教材（MIT ライセンス）",
                                "7": "x64;1041"})


class SameBytes(unittest.TestCase):
    def test_built_again_elsewhere_later_the_same_bytes(self):
        """With the date that the built installer carries (its SOURCE_DATE_EPOCH), from
        another folder, in another time zone and locale, seconds or more after it was
        built: wixl's own time and random package code must not show."""
        work = tempfile.mkdtemp(prefix="sf-msi-again-")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        again = os.path.join(work, os.path.basename(MSI))
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(msi_created(MSI)), TZ="Asia/Tokyo",
                   LANG="C", LC_ALL="C")
        subprocess.run([BUILD_MSI, EXE, ICO, again], check=True, cwd=work, env=env,
                       capture_output=True)
        with open(MSI, "rb") as a, open(again, "rb") as b:
            first, second = a.read(), b.read()
        differ = [i for i, (x, y) in enumerate(zip(first, second)) if x != y]
        self.assertEqual((len(first), differ[:8]), (len(second), []))


if __name__ == "__main__":
    win32_test.WINE_RUN, EXE, ICO, MSI, VERSION, SHOTS, XCLOSE, READ_SUMMARY = sys.argv[1:9]
    win32_test.WINE_RUN, EXE, ICO, MSI, SHOTS, XCLOSE, READ_SUMMARY = map(
        os.path.abspath, (win32_test.WINE_RUN, EXE, ICO, MSI, SHOTS, XCLOSE, READ_SUMMARY))
    unittest.main(argv=sys.argv[:1] + sys.argv[9:], verbosity=2)
