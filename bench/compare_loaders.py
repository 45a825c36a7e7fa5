#!/usr/bin/env python3
"""Whole-process comparison of `resver version` with pugixml, tinyxml2, libxml2 and a plain read of the file.

Every program reads the same generated packages. The programs are run in turns (the order rotating from one
round to the next, so a burst of load from elsewhere hits them all alike), several rounds, and each cell is a
median. Wall time is taken around the whole process; peak memory is the "Maximum resident set size" that
/usr/bin/time -v reports. The result is a Markdown table, with the targets marked met or missed.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

VERSION = "2.1.13"
XML_FORMS = ("utf8", "utf8-bom", "utf16le")
SMALL_FILE_BYTES = 1_000_000
SMALL_FILE_ROUNDS_FACTOR = 3


class Program:
    def __init__(self, label, binary, arguments, forms):
        self.label = label
        self.binary = binary
        self.arguments = arguments
        self.forms = forms  # the package forms it can be asked to read

    def command(self, bin_dir, package):
        return [str(bin_dir / self.binary), *self.arguments, str(package.path)]


PROGRAMS = (
    Program("resver", "resver", ["version"], XML_FORMS + ("binary",)),
    Program("pugixml", "pugixml_version", [], XML_FORMS),
    Program("tinyxml2", "tinyxml2_version", [], XML_FORMS),
    Program("libxml2", "libxml2_version", [], XML_FORMS),
    Program("read", "read_file_only", [], XML_FORMS + ("binary",)),
)


class Package:
    def __init__(self, size, form, path):
        self.size = size
        self.form = form
        self.path = path
        self.bytes = path.stat().st_size

    @property
    def name(self):
        return f"{self.size} {self.form}"


def generate(bin_dir, folder, sizes):
    """Runs generate_packages and reads back what it wrote from its report."""
    folder.mkdir(parents=True, exist_ok=True)
    report = subprocess.run([str(bin_dir / "generate_packages"), str(folder), *sizes], check=True,
                            capture_output=True, text=True).stdout
    packages, size = [], None
    for line in report.splitlines():
        heading = re.match(r"^(\S+): ", line)
        entry = re.match(r"^\s+(\S+) (\S+) \d+ bytes$", line)
        if heading:
            size = heading.group(1)
        elif entry:
            packages.append(Package(size, entry.group(1), folder / entry.group(2)))
    return packages, report


class Measurement:
    def __init__(self):
        self.seconds = []
        self.rss_kib = []
        self.failure = None


def run_once(command, environment, time_report):
    started = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v", "-o", str(time_report), *command], env=environment,
                          capture_output=True, text=True)
    elapsed = time.perf_counter() - started
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", time_report.read_text())
    return elapsed, int(found.group(1)) if found else 0, done


def expected_output(program, package):
    return str(package.bytes) if program.label == "read" else VERSION


def first_line(text):
    lines = [line for line in text.splitlines() if line.strip()]
    return lines[0] if lines else "no output"


def measure(bin_dir, packages, runs, environment, work_dir):
    """One checking round (it also warms the page cache), then `runs` timed rounds in rotating order."""
    time_report = work_dir / "time-report.txt"
    cells = {}
    for package in packages:
        for program in PROGRAMS:
            if package.form not in program.forms:
                continue
            cell = cells[(package.name, program.label)] = Measurement()
            _, _, done = run_once(program.command(bin_dir, package), environment, time_report)
            if done.returncode != 0 or done.stdout.strip() != expected_output(program, package):
                cell.failure = first_line(done.stderr or done.stdout).replace(str(package.path), package.path.name)
    # Files under a megabyte take a few milliseconds, mostly process start-up, and get three times the rounds.
    loads = []
    rounds = runs * SMALL_FILE_ROUNDS_FACTOR
    for round_index in range(rounds):
        loads.append(os.getloadavg()[0])
        order = PROGRAMS[round_index % len(PROGRAMS):] + PROGRAMS[:round_index % len(PROGRAMS)]
        for package in packages:
            if round_index >= runs and package.bytes >= SMALL_FILE_BYTES:
                continue
            for program in order:
                cell = cells.get((package.name, program.label))
                if cell is None or cell.failure:
                    continue
                seconds, rss, done = run_once(program.command(bin_dir, package), environment, time_report)
                if done.returncode != 0:
                    cell.failure = first_line(done.stderr)
                    continue
                cell.seconds.append(seconds)
                cell.rss_kib.append(rss)
        print(f"round {round_index + 1}/{rounds} done", file=sys.stderr)
    loads.append(os.getloadavg()[0])
    return cells, loads


def median_seconds(cells, package, label):
    cell = cells.get((package.name, label))
    if cell is None or cell.failure or not cell.seconds:
        return None
    return statistics.median(cell.seconds)


def results_table(packages, cells):
    rows = ["| file | MB | program | median ms | MB/s | peak RSS MiB | RSS ÷ file | × pugixml | × read |",
            "|---|---:|---|---:|---:|---:|---:|---:|---:|"]
    for package in packages:
        megabytes = package.bytes / 1e6
        pugixml = median_seconds(cells, package, "pugixml")
        read = median_seconds(cells, package, "read")
        for program in PROGRAMS:
            cell = cells.get((package.name, program.label))
            if cell is None:
                continue
            if cell.failure:
                rows.append(f"| {package.name} | {megabytes:.2f} | {program.label} | fails: {cell.failure} "
                            "| | | | | |")
                continue
            seconds = statistics.median(cell.seconds)
            rss = statistics.median(cell.rss_kib) * 1024
            versus_pugixml = f"{seconds / pugixml:.2f}" if pugixml else "—"
            versus_read = f"{seconds / read:.2f}" if read else "—"
            rows.append(f"| {package.name} | {megabytes:.2f} | {program.label} | {seconds * 1e3:.1f} | "
                        f"{megabytes / seconds:.0f} | {rss / 2**20:.1f} | {rss / package.bytes:.2f} | "
                        f"{versus_pugixml} | {versus_read} |")
    return rows


def targets_table(packages, cells):
    """The goals resver is measured against, on the 64 MiB packages (and 4 MiB for the growth check)."""
    by_name = {package.name: package for package in packages}
    rows = ["| target | file | measured | |", "|---|---|---:|---|"]

    def add(target, file, value, limit, strict=False):
        if value is None:
            rows.append(f"| {target} | {file} | not measured | |")
            return
        met = value < limit if strict else value <= limit
        rows.append(f"| {target} | {file} | {value:.2f}× | {'met' if met else 'MISSED'} |")

    def ratio(name, label, other):
        package = by_name.get(name)
        if package is None:
            return None
        mine, theirs = median_seconds(cells, package, label), median_seconds(cells, package, other)
        return mine / theirs if mine and theirs else None

    def memory(name):
        package = by_name.get(name)
        cell = cells.get((name, "resver"))
        if package is None or cell is None or cell.failure:
            return None
        return statistics.median(cell.rss_kib) * 1024 / package.bytes

    for form in ("utf8", "utf8-bom"):
        name = f"64MiB {form}"
        add("UTF-8 time ≤ 1.5 × pugixml", name, ratio(name, "resver", "pugixml"), 1.5)
        add("UTF-8 time < tinyxml2", name, ratio(name, "resver", "tinyxml2"), 1.0, strict=True)
        add("UTF-8 time < libxml2", name, ratio(name, "resver", "libxml2"), 1.0, strict=True)
    add("UTF-16LE time ≤ pugixml", "64MiB utf16le", ratio("64MiB utf16le", "resver", "pugixml"), 1.0)
    add("binary time ≤ 2 × plain read", "64MiB binary", ratio("64MiB binary", "resver", "read"), 2.0)
    for form, limit in (("utf8", 4), ("utf8-bom", 4), ("utf16le", 3), ("binary", 2)):
        add(f"peak RSS ≤ {limit} × file size", f"64MiB {form}", memory(f"64MiB {form}"), limit)
    for form in XML_FORMS + ("binary",):
        large, small = by_name.get(f"64MiB {form}"), by_name.get(f"4MiB {form}")
        growth = None
        if large and small:
            large_time = median_seconds(cells, large, "resver")
            small_time = median_seconds(cells, small, "resver")
            growth = large_time / small_time if large_time and small_time else None
        add("64 MiB time ≤ 17 × 4 MiB time", form, growth, 17)
    return rows


def machine_lines(loads, runs):
    model = "unknown"
    for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
        if line.startswith("Model name:"):
            model = line.split(":", 1)[1].strip()
    cores = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
    return [f"Machine: {cores} cores (`nproc`), {model}; 1-minute load average {min(loads):.1f} to "
            f"{max(loads):.1f} while measuring; medians of {runs} runs ({runs * SMALL_FILE_ROUNDS_FACTOR} for files "
            "under 1 MB); LC_ALL=C.UTF-8."]


NOTES = [
    "- Wall time covers the whole process (start-up, load, teardown) and the start of /usr/bin/time; the "
    "64 KiB rows are mostly process start-up.",
    "- pugixml: `load_file` with its defaults; it detects the encoding from the byte-order mark and converts "
    "UTF-16LE to its internal UTF-8. tinyxml2 reads UTF-8 only. libxml2: `xmlReadFile` with no options.",
    "- resver reads a BOM-less text package in the locale's code page (here UTF-8 through the C library); "
    "behind a byte-order mark it uses its own UTF-8 decoder.",
    "- Every program prints the root's Version (2.1.13) and is checked for it before the timed rounds.",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=Path("build/bench-release"),
                        help="the bench build folder (default: build/bench-release)")
    parser.add_argument("--runs", type=int, default=7, help="timed rounds (default: 7)")
    parser.add_argument("--sizes", default="64KiB,4MiB,64MiB", help="package sizes (default: all three)")
    parser.add_argument("--output", type=Path, help="also write the Markdown here (default: BUILD/compare.md)")
    options = parser.parse_args()

    bin_dir = options.build / "bin"
    work_dir = options.build / "compare"
    packages, report = generate(bin_dir, work_dir / "packages", options.sizes.split(","))
    print(report, file=sys.stderr, end="")
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    cells, loads = measure(bin_dir, packages, options.runs, environment, work_dir)

    lines = machine_lines(loads, options.runs)
    lines += ["", *results_table(packages, cells), "", "Targets (resver):", "", *targets_table(packages, cells),
              "", *NOTES]
    text = "\n".join(lines) + "\n"
    output = options.output or options.build / "compare.md"
    output.write_text(text)
    print(text)


if __name__ == "__main__":
    main()
