#!/usr/bin/env python3
"""Checks every include under src/ against the table of layers (tools/layers.txt).

Prints one line per broken rule, naming the file, the line, the include and the table line it breaks, and
exits 1 when there is one; a table that cannot be read is exit 2. Usage:
    check-layers.py [--table FILE] [SRC_DIR]
"""
import argparse
import fnmatch
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class TableError(Exception):
    pass


class Table:
    """The parsed table: layers of folders, peer and allow arrows, system header owners."""

    def __init__(self, path, src):
        self.path = path
        self.layers = []  # [(line number, text, [folder, ...])], top first
        self.layer_of = {}  # folder -> index into layers
        self.peers = {}  # (from folder, to folder) -> line number
        self.allows = []  # [(line number, from pattern, [to folder, ...], used flag holder)]
        self.systems = []  # [(line number, [prefix, ...], {folder, ...})]
        pending = []
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                text = raw.split("#", 1)[0].strip()
                if not text:
                    continue
                word, _, rest = text.partition(" ")
                if word == "layer":
                    folders = self._expand(rest.split(), src, number)
                    if not folders:
                        raise TableError(f"{path}:{number}: a layer names at least one folder")
                    for folder in folders:
                        if folder in self.layer_of:
                            raise TableError(f"{path}:{number}: {folder} is already in the layer of line "
                                             f"{self.layers[self.layer_of[folder]][0]}")
                        self.layer_of[folder] = len(self.layers)
                    self.layers.append((number, text, folders))
                elif word in ("peer", "allow", "system"):
                    pending.append((number, word, rest))
                else:
                    raise TableError(f"{path}:{number}: unknown rule '{word}' (layer, peer, allow or system)")
        for number, word, rest in pending:
            if word == "system":
                names, sep, folders = rest.partition(":")
                if not sep or not names.split() or not folders.split():
                    raise TableError(f"{path}:{number}: write 'system NAME... : FOLDER...'")
                self.systems.append((number, names.split(), set(self._folders(folders.split(), src, number))))
                continue
            left, sep, right = rest.partition("->")
            if not sep or len(left.split()) != 1 or not right.split():
                raise TableError(f"{path}:{number}: write '{word} FROM -> TO...'")
            targets = self._folders(right.split(), src, number)
            if word == "peer":
                for source in self._folders(left.split(), src, number):
                    for target in targets:
                        if self.layer_of[source] != self.layer_of[target]:
                            raise TableError(f"{path}:{number}: {source} and {target} are in different layers; "
                                             "a peer line joins folders of one layer")
                        self.peers.setdefault((source, target), number)
            else:
                self.allows.append([number, left.strip(), targets, False])

    def _expand(self, patterns, src, number):
        folders = []
        for pattern in patterns:
            if pattern.endswith("/*"):
                base = pattern[:-2]
                found = sorted(d for d in os.listdir(os.path.join(src, base))
                               if os.path.isdir(os.path.join(src, base, d))) if os.path.isdir(
                                   os.path.join(src, base)) else []
                if not found:
                    raise TableError(f"{self.path}:{number}: {pattern} matches no folder under {src}")
                folders += [f"{base}/{d}" for d in found]
            else:
                if not os.path.isdir(os.path.join(src, pattern)):
                    raise TableError(f"{self.path}:{number}: {pattern} is not a folder of {src}")
                folders.append(pattern)
        return folders

    def _folders(self, patterns, src, number):
        """Folders a rule names: each must be in a layer."""
        folders = []
        for pattern in patterns:
            matched = [f for f in self.layer_of if fnmatch.fnmatchcase(f, pattern)]
            if not matched:
                raise TableError(f"{self.path}:{number}: {pattern} is in no layer")
            folders += matched
        return folders

    def folder_of(self, path):
        """The table folder holding a path written from src/, or None."""
        best = None
        for folder in self.layer_of:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def verdict(self, rel, source, target):
        """None when a file of `source` may include `target`, else why not."""
        if source == target:
            return None
        for allow in self.allows:
            number, pattern, targets, _ = allow
            if target in targets and (fnmatch.fnmatchcase(rel, pattern) or rel.startswith(pattern.rstrip("/") + "/")):
                allow[3] = True
                return None
        mine, theirs = self.layer_of[source], self.layer_of[target]
        if theirs > mine or (source, target) in self.peers:
            return None
        table = self.path
        if theirs == mine:
            return (f"{source} and {target} share the layer of {table}:{self.layers[mine][0]} and no peer line "
                    f"lets {source} include {target}")
        return (f"{target} ({table}:{self.layers[theirs][0]}) is a layer above {source} "
                f"({table}:{self.layers[mine][0]}); dependencies point down")

    def system_verdict(self, name, source):
        for number, prefixes, folders in self.systems:
            if any(name.startswith(p) for p in prefixes) and source not in folders:
                return (f"only {' '.join(sorted(folders))} include {' '.join(prefixes)} headers "
                        f"({self.path}:{number})")
        return None


def sources(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(root, name)
                yield path, os.path.relpath(path, src).replace(os.sep, "/")


def check(table, src, out):
    """Writes one line per fault to out; returns how many."""
    faults = 0

    def fault(text):
        nonlocal faults
        faults += 1
        print(text, file=out)

    for path, rel in sources(src):
        source = table.folder_of(rel)
        if source is None:
            fault(f"{path}: in no folder of the table {table.path}")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, name = m.group(1) == '"', m.group(2)
                shown = f'"{name}"' if quoted else f"<{name}>"
                where = f"{path}:{number}: #include {shown}"
                if not quoted:
                    why = table.system_verdict(name, source)
                    if why:
                        fault(f"{where}: {why}")
                    continue
                target = table.folder_of(name)
                if target is None:
                    fault(f"{where}: names no folder of the table (includes are written from src/)")
                    continue
                why = table.verdict(rel, source, target)
                if why:
                    fault(f"{where}: {why}")
    for number, pattern, targets, used in table.allows:
        if not used:
            fault(f"{table.path}:{number}: allow {pattern} -> {' '.join(targets)} is used by no "
                  "include any more; remove the line")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default=os.path.join(HERE, "layers.txt"))
    parser.add_argument("src", nargs="?", default=os.path.join(HERE, "..", "src"))
    args = parser.parse_args(argv)
    src = os.path.normpath(args.src)
    try:
        table = Table(args.table, src)
    except (TableError, OSError) as e:
        print(f"layers table: {e}", file=sys.stderr)
        return 2
    faults = check(table, src, sys.stdout)
    if faults:
        print(f"{faults} include(s) break the layers of {args.table}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
