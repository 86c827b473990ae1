#!/usr/bin/env python3
"""Runs each source of the compile database through the compiler with syntax checking only.

usage: check-sources.py BUILD_DIR JOBS
The sources are the project's own (not what the build generates); a source that does not compile
on its own is printed with the compiler's message, and the run ends with status 1.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def check(entry):
    args = shlex.split(entry["command"])
    if "-o" in args:
        i = args.index("-o")
        del args[i:i + 2]
    args = ["-fsyntax-only" if a == "-c" else a for a in args]
    done = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], done.returncode, done.stderr


def main():
    build, jobs = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    mine = [e for e in entries
            if os.path.abspath(e["file"]).startswith(source + os.sep)
            and not os.path.abspath(e["file"]).startswith(build + os.sep)
            and not e["file"].endswith("cmake/velquor_pch.cpp")]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, code, err in pool.map(check, mine):
            if code != 0:
                failed += 1
                print(f"{os.path.relpath(name, source)} does not compile on its own:\n{err}", flush=True)
    print(f"{len(mine) - failed} sources compile on their own, {failed} do not")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
