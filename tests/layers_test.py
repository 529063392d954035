#!/usr/bin/env python3
"""The folders' layers, read from the includes: each folder includes only from the
folders below it, so no two folders include each other, round any loop; the
runtime and the demonstration include no platform's header, only the standard
library's, and only those that runtime/forbidden_calls.h reads before its poison;
nothing but the tests includes from the tests. Every folder of the tree is read: a
source in a folder without a row fails until its row says what it may include.

    layers_test.py SOURCE_DIR
"""
import os
import re
import sys

# What each folder may include from, besides itself. A host's folder is one unit.
MAY_INCLUDE = {
    "locale": set(),
    "runtime": {"locale"},
    "fonts": {"runtime", "locale"},
    "demo": {"runtime"},
    "app": {"demo", "runtime", "locale"},
    "hosts/kit": {"runtime", "locale"},
    "hosts/headless": {"hosts/kit", "runtime", "locale"},
    "hosts/linux": {"hosts/kit", "runtime", "locale"},
    "hosts/sdl": {"hosts/linux", "hosts/kit", "app", "runtime", "locale"},
    "hosts/win32": {"hosts/kit", "app", "demo", "runtime", "locale"},
    "hosts/web": {"hosts/kit", "app", "runtime", "locale"},
}
# The programs around the product: anything of it, never each other or the tests.
PRODUCT = set(MAY_INCLUDE)
for outer in ("tools", "bench", "fuzz"):
    MAY_INCLUDE[outer] = PRODUCT
# The tests: the product and the tools they drive.
MAY_INCLUDE["tests"] = PRODUCT | {"tools"}
# Only the standard library's headers above the hosts.
STANDARD_ONLY = {"runtime", "demo"}

FORBIDDEN_CALLS = "runtime/forbidden_calls.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def unit_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "hosts" else parts[0]


def is_left_out(folder, name, top):
    """npm's packages, hidden folders, and the builds' folders (build*/ at the top, any
    that CMake configured), whose sources the builds wrote."""
    return (name == "node_modules" or name.startswith(".") or (top and name.startswith("build"))
            or os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))


def sources(root):
    """Every C and C++ source of the tree."""
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not is_left_out(folder, d, folder == root))
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".c")):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, root), full


def read_first(root):
    """The standard headers that the forbidden calls' header reads before its poison."""
    with open(os.path.join(root, FORBIDDEN_CALLS), encoding="utf-8") as f:
        text = f.read()
    return {name for kind, name in INCLUDE.findall(text.split("#pragma GCC poison")[0])
            if kind == "<"}


def faults(root):
    found, seen = [], 0
    first = read_first(root)
    for path, full in sources(root):
        seen += 1
        unit = unit_of(path)
        if unit not in MAY_INCLUDE:
            found.append(f"{path}: a folder that has no place in the layers")
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                if path == FORBIDDEN_CALLS:
                    continue  # the C library's own headers too, read before the poison
                if unit in STANDARD_ONLY and not re.fullmatch(r"[a-z_]+", name):
                    found.append(f"{path}: includes <{name}>, not the standard library's")
                elif unit in STANDARD_ONLY and name not in first:
                    found.append(f"{path}: includes <{name}>, which {FORBIDDEN_CALLS} "
                                 "does not read before its poison")
                continue
            if "/" not in name:
                continue  # beside itself
            target = unit_of(name)
            if target == unit:
                continue
            if target == "tests":
                found.append(f"{path}: includes {name} from the tests")
            elif target not in MAY_INCLUDE[unit]:
                found.append(f"{path}: includes {name}, but {unit} is not above {target}")
    if seen == 0:
        found.append(f"no sources found under {root}")
    return found


def loop_in_table():
    """A loop that the table itself would allow, or None."""
    def visit(unit, path):
        if unit in path:
            return path[path.index(unit):] + [unit]
        for below in sorted(MAY_INCLUDE.get(unit, ())):
            loop = visit(below, path + [unit])
            if loop:
                return loop
        return None
    for unit in sorted(MAY_INCLUDE):
        loop = visit(unit, [])
        if loop:
            return loop
    return None


def main():
    loop = loop_in_table()
    found = [f"the layers allow a loop: {' -> '.join(loop)}"] if loop else []
    found += faults(sys.argv[1])
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
