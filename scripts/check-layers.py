#!/usr/bin/env python3
"""Fails when a file includes one of a higher layer.

Layers, bottom up: engine < core < ui < battle < services < meta < screens < app.
A file includes only its own layer and those below. Tests under tests/<layer>/ follow
the same rule, and may also use the test support of their own or a lower test folder;
files directly under tests/ are support shared by every test and sit with the engine.
The benchmarks sit with app. Code never includes tests/ or bench/.

Each include is resolved the way the compiler would (beside the including file, then
tests/ for test files, then the root); includes that resolve to no file of the project
(system and package headers) are not checked.

Usage: check-layers.py [ROOT]   (ROOT defaults to the folder above this script)
"""
import os
import re
import sys

LAYERS = ["engine", "core", "ui", "battle", "services", "meta", "screens", "app"]
RANK = {name: i for i, name in enumerate(LAYERS)}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def classify(rel):
    """(kind, rank) of a project path: kind is 'code', 'test' or 'bench'; None outside them."""
    parts = rel.split("/")
    top = parts[0]
    if top in RANK:
        return "code", RANK[top]
    if top == "tests":
        if len(parts) > 2 and parts[1] in RANK:
            return "test", RANK[parts[1]]
        if len(parts) == 2:
            return "test", RANK["engine"]
        return None
    if top == "bench":
        return "bench", RANK["app"]
    return None


def describe(kind, rank):
    if kind == "code":
        return LAYERS[rank]
    if kind == "bench":
        return "bench"
    return "tests/" + LAYERS[rank]


def allowed(src, dst):
    """Why the include src -> dst breaks the layers, or None when it is allowed."""
    src_kind, src_rank = src
    dst_kind, dst_rank = dst
    if dst_kind == "bench" and src_kind != "bench":
        return "only the benchmarks include bench/"
    if dst_kind == "test" and src_kind != "test":
        return "code includes no test support"
    if dst_rank > src_rank:
        return f"{describe(*src)} may not include {describe(*dst)}: it is a higher layer"
    return None


def resolve(root, rel, target):
    here = os.path.dirname(rel)
    candidates = [os.path.join(here, target)]
    if rel.startswith("tests/"):
        candidates.append(os.path.join("tests", target))
    candidates.append(target)
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def scan(root):
    problems = []
    for top in LAYERS + ["tests", "bench"]:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                src = classify(rel)
                if src is None:
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, rel, match.group(1))
                        dst = classify(target) if target else None
                        if dst is None:
                            continue
                        why = allowed(src, dst)
                        if why:
                            problems.append(f"{rel}:{number}: includes {target}: {why}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.abspath(root)
    problems = scan(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the order " + " < ".join(LAYERS))
        return 1
    print("layer check: every include keeps the order " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
