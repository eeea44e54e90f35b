#!/usr/bin/env python3
"""The game's --help, the README's options and the manual page name the same flags.

Usage: options_agree.py QUILLMERE README.md quillmere.6
"""
import re
import subprocess
import sys

FLAG = re.compile(r"(?<![\w-])--[a-z][a-z-]*")


def help_flags(exe):
    text = subprocess.run([exe, "--help"], check=True, capture_output=True, text=True).stdout
    return {m.group(1) for m in re.finditer(r"^  (--[a-z][a-z-]*)", text, re.M)}


def readme_flags(path):
    text = open(path, encoding="utf-8").read()
    m = re.search(r"^## Options\n(.*?)^## ", text, re.S | re.M)
    if not m:
        raise SystemExit(f"{path}: no '## Options' section")
    block = re.search(r"^```\n(.*?)^```", m.group(1), re.S | re.M)
    if not block:
        raise SystemExit(f"{path}: the Options section opens with no synopsis block")
    return set(FLAG.findall(block.group(1)))


def man_flags(path):
    text = open(path, encoding="utf-8").read()
    tagged = re.findall(r"^\.TP\n\\fB((?:\\-)+[a-z][a-z\\-]*)\\fR", text, re.M)
    return {t.replace("\\-", "-") for t in tagged if t.startswith("\\-\\-")}


def main():
    exe, readme, man = sys.argv[1:4]
    sources = {"--help": help_flags(exe), "the README's synopsis": readme_flags(readme), "the man page": man_flags(man)}
    every = set().union(*sources.values())
    bad = False
    for name, flags in sources.items():
        missing = sorted(every - flags)
        if missing:
            print(f"{name} lacks {' '.join(missing)}")
            bad = True
    if bad:
        sys.exit(1)
    print(f"--help, the README and the man page agree on {len(every)} flags")


if __name__ == "__main__":
    main()
