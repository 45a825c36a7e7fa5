#!/usr/bin/env python3
"""Keeps the man page of resver (docs/resver.1.in) in step with `resver --help`.

Every usage line of the help must be a line of the man page's SYNOPSIS, token for token; the commands of the
help's "commands:" list, with their operands, must be exactly the entries of COMMANDS, its options exactly
the entries of OPTIONS, and its exit statuses exactly the entries of EXIT STATUS. A command, option or status added to resver (or
taken away) without its entry in the man page fails here. With groff present the page must also format
without a warning.

Usage: check_man_page.py MAN_PAGE RESVER [EMULATOR]
"""
import re
import shutil
import subprocess
import sys

TOKEN = re.compile(r"\[|\]|\.\.\.|[^\s\[\]]+?(?=\.\.\.|[\s\[\]]|$)")


def tokens(line):
    """A synopsis line as words, brackets and ellipses, so that spacing does not matter."""
    return TOKEN.findall(line.strip())


def help_sections(text):
    """The usage lines and the first column of each list in the help ("commands:", "options:", ...)."""
    paragraphs = [p.splitlines() for p in re.split(r"\n\s*\n", text.strip())]
    usage = [re.sub(r"^usage:\s*", "", line).strip() for line in paragraphs[0]]
    lists = {}
    for lines in paragraphs[1:]:
        heading = lines[0].rstrip(":")
        # An entry begins two blanks in; what it says runs on after two or more blanks, or on the next lines.
        entries = [re.split(r"\s{2,}", line.strip())[0] for line in lines[1:] if re.match(r"  \S", line)]
        lists[heading.split(" (")[0]] = entries
    return usage, lists


def man_text(source):
    """The man page's lines without comments, with escapes and font changes made plain."""
    lines = []
    for line in source.splitlines():
        if line.startswith('.\\"'):
            continue
        line = re.sub(r"\\f[BIRP]", "", line).replace("\\-", "-").replace("\\e", "\\")
        lines.append(line)
    return lines


def plain(request):
    """The text a font request (.B, .BI, .RB, ...) or a text line prints, quotes dropped."""
    if re.match(r"\.[BIR]{1,2} ", request):
        words = re.findall(r'"((?:[^"]|"")*)"|(\S+)', request.split(" ", 1)[1])
        if len(request.split(" ", 1)[0]) == 2:  # .B or .I: the words with blanks between
            return " ".join(quoted.replace('""', '"') or bare for quoted, bare in words)
        return "".join(quoted.replace('""', '"') or bare for quoted, bare in words)  # alternating fonts
    return request


def man_sections(lines):
    sections, name = {}, None
    for line in lines:
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"')
            sections[name] = []
        elif name is not None:
            sections[name].append(line)
    return sections


def synopsis_lines(section):
    result, current = [], []
    for line in section + [".br"]:
        if line.startswith(".br"):
            if current:
                result.append(" ".join(current))
            current = []
        else:
            current.append(plain(line))
    return result


def tags(section):
    """The tag of each .TP entry: the line after .TP, made plain."""
    return [plain(section[i + 1]) for i, line in enumerate(section[:-1]) if line.startswith(".TP")]


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    man_page, resver = sys.argv[1], sys.argv[2]
    command = ([sys.argv[3]] if len(sys.argv) == 4 and sys.argv[3] else []) + [resver, "--help"]
    help_text = subprocess.run(command, check=True, capture_output=True, text=True).stdout.replace("\r\n", "\n")
    with open(man_page, encoding="utf-8") as f:
        source = f.read()

    usage, lists = help_sections(help_text)
    sections = man_sections(man_text(source))
    problems = []

    def compare(what, from_help, from_man):
        missing = [item for item in from_help if item not in from_man]
        extra = [item for item in from_man if item not in from_help]
        if missing:
            problems.append(f"{what} in `resver --help` but not in {man_page}: {missing}")
        if extra:
            problems.append(f"{what} in {man_page} but not in `resver --help`: {extra}")

    for heading in ("SYNOPSIS", "COMMANDS", "OPTIONS", "EXIT STATUS"):
        if heading not in sections:
            problems.append(f"{man_page} has no {heading} section")
    if not problems:
        compare("usage lines", [tokens(line) for line in usage],
                [tokens(line) for line in synopsis_lines(sections["SYNOPSIS"])])
        compare("commands", [tokens(entry) for entry in lists.get("commands", [])],
                [tokens(tag) for tag in tags(sections["COMMANDS"])])
        split_options = lambda entries: [option for entry in entries for option in entry.split(", ")]
        compare("options", split_options(lists.get("options", [])), split_options(tags(sections["OPTIONS"])))
        compare("exit statuses", lists.get("exit status", []), tags(sections["EXIT STATUS"]))
        for heading, entries in (("commands", "commands"), ("options", "options"), ("exit status", "statuses")):
            if not lists.get(heading):
                problems.append(f"`resver --help` has no '{heading}:' list to check the man page's {entries} by")

    groff = shutil.which("groff")
    if groff:
        formatted = subprocess.run([groff, "-man", "-ww", "-z"], input=source, capture_output=True, text=True)
        if formatted.returncode != 0 or formatted.stderr:
            problems.append(f"groff warns about {man_page}:\n{formatted.stderr}")

    for problem in problems:
        print(f"check_man_page: FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"check_man_page: ok: {man_page} has every usage line, command, option and exit status of the help")
    return 0


if __name__ == "__main__":
    sys.exit(main())
