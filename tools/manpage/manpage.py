#!/usr/bin/env python3
"""Writes the manual page quillmere.6 from the game's own --help, so the two cannot drift apart.

Usage: manpage.py QUILLMERE_EXECUTABLE OUTPUT.6
The usage lines become the synopsis and every "  --flag ARG  text" entry an option; the rest of the
page (what the game is, where its files live) is written here.
"""
import re
import subprocess
import sys


def parse_help(text):
    """Returns (usage lines, [(flag and its argument, description)]) from the --help text."""
    usage, options = [], []
    for line in text.splitlines():
        m = re.match(r"^(Usage:|      ) (quillmere.*)$", line)
        if m:
            usage.append(m.group(2).strip())
            continue
        # A flag, its argument in capitals (bracketed when optional), then the text.
        m = re.match(r"^  (--[a-z][a-z-]*(?: (?:\[[A-Z]+\]|[A-Z]+))?)\s+(\S.*)$", line)
        if m:
            options.append([m.group(1), m.group(2).strip()])
            continue
        m = re.match(r"^\s{6,}(\S.*)$", line)
        if m and options:
            options[-1][1] += " " + m.group(1).strip()
    if not usage or not options:
        raise SystemExit("manpage.py: --help did not show its usage and options as expected")
    return usage, options


def roff(text):
    # Backslashes and leading dots or quotes would be read as requests; hyphens in flags stay minus signs.
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text[:1] in (".", "'"):
        text = "\\&" + text
    return text


def flag_entry(usage):
    parts = usage.split(" ", 1)
    out = "\\fB" + roff(parts[0]) + "\\fR"
    if len(parts) > 1:
        out += " \\fI" + roff(parts[1]) + "\\fR"
    return out


def page(version, usage, options):
    lines = [
        f'.TH QUILLMERE 6 "" "Quillmere {version}" "Games"',
        ".SH NAME",
        "quillmere \\- a single\\-player mystery adventure",
        ".SH SYNOPSIS",
    ]
    for u in usage:
        lines += [".nf", roff(u), ".fi"]
    lines += [
        ".SH DESCRIPTION",
        "During a club's stay in an old house someone died, and you caused it. For five days you must keep",
        "the others from finding out: by day you explore the house room by room, find and hide evidence and",
        "set events in motion; each night the group questions you against a stopwatch while a suspicion",
        "meter climbs. The story is written in Chinese.",
        ".PP",
        "Click or tap to press buttons and advance dialogue; drag to scroll logs and lists. Space or Enter",
        "advances dialogue, Esc closes an advertisement or answers the top popup with its close button,",
        "F11 or Alt+Enter toggles full screen. Tab, Shift+Tab and the arrow keys move a focus ring over the",
        "controls that take taps, which Space or Enter then press. A gamepad plays too: A as Enter, B as",
        "Esc, Start pauses, the d\\-pad moves the ring and the shoulder buttons turn the log. V reads the",
        "game aloud in a Mandarin voice (espeak\\-ng), or stops; Shift+C copies what it would read to the",
        "clipboard.",
        ".SH OPTIONS",
    ]
    for usage, desc in options:
        lines += [".TP", flag_entry(usage), roff(desc)]
    lines += [
        ".SH FILES",
        ".TP",
        "\\fI$XDG_DATA_HOME/quillmere/\\fR (usually \\fI~/.local/share/quillmere/\\fR)",
        "The saved game, kept in two files replaced atomically, and the lock of a running game.",
        ".TP",
        "\\fI$XDG_CONFIG_HOME/quillmere/quillmere.conf\\fR",
        "Settings as \\fBkey = value\\fR lines: the server host names \\fBdomain\\fR and",
        "\\fBpush_domain\\fR, both empty by default, when the game sends no request at all.",
        ".SH ENVIRONMENT",
        ".TP",
        "\\fBQUILLMERE_AUTOPLAY_TRACE=1\\fR",
        "The autoplay prints each decision on standard error.",
        ".TP",
        "\\fBQUILLMERE_PRESENT=gl\\fR",
        "The window presents through GL instead of drawing into its own surface.",
        ".SH EXIT STATUS",
        "0 on success; non\\-zero with one line on standard error when the command line, a script step,",
        "the story file or the assets cannot be used, or when the autoplay gets stuck.",
    ]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    exe, out = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([exe, "--help"], check=True, capture_output=True, text=True).stdout
    version_line = subprocess.run([exe, "--version"], check=True, capture_output=True, text=True).stdout.strip()
    version = version_line.split()[-1]
    usage, options = parse_help(help_text)
    with open(out, "w") as f:
        f.write(page(version, usage, options))


if __name__ == "__main__":
    main()
