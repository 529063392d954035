#!/usr/bin/env python3
"""The layers test on small trees: a folder without a row fails, whatever it includes;
a folder with its row, a build's folder and npm's packages do not.

    layers_fixture_test.py SOURCE_DIR
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers_test  # noqa: E402

# Files of a tree besides the forbidden calls' header; the faults it must give.
CASES = [
    ("a new folder, including nothing", {"term/main.cpp": "int main() {}\n"},
     ["term/main.cpp: a folder that has no place in the layers"]),
    ("a new folder, including the runtime", {"term/term_host.cpp": '#include "runtime/host.h"\n'},
     ["term/term_host.cpp: a folder that has no place in the layers"]),
    ("a new host", {"hosts/term/term_host.h": '#include "runtime/host.h"\n'},
     ["hosts/term/term_host.h: a folder that has no place in the layers"]),
    ("a source at the top", {"main.cpp": "int main() {}\n"},
     ["main.cpp: a folder that has no place in the layers"]),
    ("a folder with its row", {"app/run.cpp": '#include "demo/lines.h"\n'}, []),
    ("a build's folders and npm's packages",
     {"build-web/baked_glyphs.cpp": "", "out/CMakeCache.txt": "", "out/CMakeFiles/id.c": "",
      "tests/web/node_modules/x/y.c": "", "app/run.cpp": ""}, []),
]


def main():
    failures = []
    for name, files, want in CASES:
        root = tempfile.mkdtemp()
        try:
            os.makedirs(os.path.join(root, "runtime"))
            shutil.copy(os.path.join(sys.argv[1], layers_test.FORBIDDEN_CALLS),
                        os.path.join(root, "runtime"))
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            got = layers_test.faults(root)
        finally:
            shutil.rmtree(root)
        if got != want:
            failures.append(f"{name}: {got}, not {want}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
