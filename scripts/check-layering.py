#!/usr/bin/env python3
"""Fails when a source under src/ includes across a boundary the build files do not declare.

The boundaries come from the sr_module(...) calls in CMakeLists.txt:
- an engine module (src/platform/<area>) includes only itself and its DEPS, and what those
  build on in turn;
- nothing in src/platform includes the game or the app;
- the game's folders (DIRS of the game module, listed from the bottom up) include only
  folders listed before them, apart from the links named under CROSS as "from:to";
- src/app, the programs' own code, may include anything.

  check-layering.py              checks the source tree
  check-layering.py --self-test  checks that a wrong include in a scratch copy is caught
"""
import os
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
MODULE_CALL = re.compile(r"^\s*sr_module\(([^)]*)\)", re.MULTILINE)
KEYWORDS = ("DIRS", "DEPS", "LIBS", "CROSS")


def read_modules(cmake_text):
    """Each sr_module call as {path: {keyword: [values]}}."""
    modules = {}
    for call in MODULE_CALL.finditer(re.sub(r"#.*", "", cmake_text)):
        words = call.group(1).split()
        args = {k: [] for k in KEYWORDS}
        current = None
        for word in words[1:]:
            if word in KEYWORDS:
                current = word
            elif current:
                args[current].append(word)
        modules[words[0]] = args
    return modules


class Layering:
    def __init__(self, modules):
        self.engine = {p: a for p, a in modules.items() if p.startswith("platform/")}
        game = [a for p, a in modules.items() if not p.startswith("platform/")]
        self.game_order = game[0]["DIRS"] if game else []
        self.cross = set()
        for g in game:
            for link in g["CROSS"]:
                source, _, target = link.partition(":")
                self.cross.add((source, target))

    def reachable(self, module):
        seen, todo = set(), [module]
        while todo:
            m = todo.pop()
            if m in seen or m not in self.engine:
                continue
            seen.add(m)
            todo.extend(self.engine[m]["DEPS"])
        return seen

    def area_of(self, path):
        """The boundary a path under src/ belongs to: an engine module, a game folder, app."""
        parts = path.split("/")
        if parts[0] == "platform" and len(parts) > 2:
            return "platform/" + parts[1]
        return parts[0]

    def problem(self, source, included):
        here, there = self.area_of(source), self.area_of(included)
        if here == there or here == "app":
            return None
        if here.startswith("platform/"):
            if not there.startswith("platform/"):
                return "the engine layer does not include the game or the app"
            if there not in self.reachable(here):
                return "%s does not declare %s among its DEPS" % (here, there)
            return None
        if there.startswith("platform/"):
            return None
        if there == "app":
            return "the game does not include the app"
        if here not in self.game_order or there not in self.game_order:
            return "%s or %s is not a folder of the game module" % (here, there)
        if self.game_order.index(there) < self.game_order.index(here) or (here, there) in self.cross:
            return None
        return "game folder %s is listed below %s (includes go only downwards)" % (here, there)


def check(root):
    with open(os.path.join(root, "CMakeLists.txt")) as f:
        layering = Layering(read_modules(f.read()))
    src = os.path.join(root, "src")
    problems = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            source = os.path.relpath(full, src)
            with open(full, errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                included = match.group(1)
                if not os.path.exists(os.path.join(src, included)):
                    continue  # not one of ours (a system or generated header)
                why = layering.problem(source, included)
                if why:
                    line = text.count("\n", 0, match.start()) + 1
                    problems.append("src/%s:%d: includes %s: %s" % (source, line, included, why))
    return problems


def self_test(root):
    """A scratch copy of the build file and the sources, with one wrong include added."""
    ok = True
    cases = [
        ("platform/core/LayeringProbe.h", '#include "platform/render/Mesh.h"\n', True),
        ("platform/anim/LayeringProbe.h", '#include "platform/ui/UiRect.h"\n', True),
        ("platform/math/LayeringProbe.h", '#include "game/GameManager.h"\n', True),
        ("save/LayeringProbe.h", '#include "ui/UIManager.h"\n', True),
        ("ui/LayeringProbe.h", '#include "save/SaveManager.h"\n', False),
    ]
    for path, line, should_fail in cases:
        with tempfile.TemporaryDirectory() as scratch:
            shutil.copy(os.path.join(root, "CMakeLists.txt"), scratch)
            shutil.copytree(os.path.join(root, "src"), os.path.join(scratch, "src"))
            with open(os.path.join(scratch, "src", path), "w") as f:
                f.write("#pragma once\n" + line)
            found = [p for p in check(scratch) if "LayeringProbe" in p]
            if bool(found) != should_fail:
                print("self-test: %s with %s: %s" % (path, line.strip(), found or "not reported"))
                ok = False
    return ok


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if sys.argv[1:] == ["--self-test"]:
        if not self_test(root):
            return 1
        print("layering self-test passed")
        return 0
    if sys.argv[1:]:
        print(__doc__)
        return 2
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print("%d include(s) cross an undeclared boundary" % len(problems))
        return 1
    print("layering: every include stays within its declared boundaries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
