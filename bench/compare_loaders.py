#!/usr/bin/env python3
"""Whole-process comparison of `resver version` with pugixml, tinyxml2, libxml2, expat and a plain read of the file.

Every program reads the same generated packages. The programs are run in turns (the order rotating from one
round to the next, so a burst of load from elsewhere hits them all alike), several rounds, and each cell is a
median. Wall time is taken around the whole process; peak memory is the "Maximum resident set size" that
/usr/bin/time -v reports. The result is a Markdown table, and the ratios resver's targets are stated in, each
marked met or missed.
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
# tinyxml2 and libxml2 need 3 to 7 times the file in memory and seconds per 100 MB, and no target names them
# beyond 64 MiB, so they sit out the larger files.
TREE_LOADER_LARGEST_BYTES = 256_000_000


class Program:
    def __init__(self, label, binary, arguments, forms, largest_bytes=None):
        self.label = label
        self.binary = binary
        self.arguments = arguments
        self.forms = forms  # the package forms it can be asked to read
        self.largest_bytes = largest_bytes  # the largest file it is run on, None for any

    def command(self, bin_dir, package):
        return [str(bin_dir / self.binary), *self.arguments, str(package.path)]

    def reads(self, package):
        return package.form in self.forms and (self.largest_bytes is None or package.bytes <= self.largest_bytes)


PROGRAMS = (
    Program("resver", "resver", ["version"], XML_FORMS + ("binary",)),
    Program("pugixml", "pugixml_version", [], XML_FORMS),
    Program("tinyxml2", "tinyxml2_version", [], XML_FORMS, TREE_LOADER_LARGEST_BYTES),
    Program("libxml2", "libxml2_version", [], XML_FORMS, TREE_LOADER_LARGEST_BYTES),
    Program("expat", "expat_version", [], XML_FORMS),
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
            if not program.reads(package):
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


def median_rss_bytes(cells, package, label):
    cell = cells.get((package.name, label))
    if cell is None or cell.failure or not cell.rss_kib:
        return None
    return statistics.median(cell.rss_kib) * 1024


BASELINES = ("pugixml", "expat", "read")  # the programs every row is also given as a multiple of


def results_table(packages, cells):
    rows = ["| file | MB | program | median ms | MB/s | peak RSS MiB | RSS ÷ file | "
            + " | ".join(f"× {label}" for label in BASELINES) + " |",
            "|---|---:|---|---:|---:|---:|---:|" + "---:|" * len(BASELINES)]
    for package in packages:
        megabytes = package.bytes / 1e6
        baselines = [median_seconds(cells, package, label) for label in BASELINES]
        for program in PROGRAMS:
            cell = cells.get((package.name, program.label))
            if cell is None:
                continue
            if cell.failure:
                rows.append(f"| {package.name} | {megabytes:.2f} | {program.label} | fails: {cell.failure} "
                            "|" + " |" * (4 + len(BASELINES)))
                continue
            seconds = statistics.median(cell.seconds)
            rss = median_rss_bytes(cells, package, program.label)
            versus = " | ".join(f"{seconds / baseline:.2f}" if baseline else "—" for baseline in baselines)
            rows.append(f"| {package.name} | {megabytes:.2f} | {program.label} | {seconds * 1e3:.1f} | "
                        f"{megabytes / seconds:.0f} | {rss / 2**20:.1f} | {rss / package.bytes:.2f} | {versus} |")
    return rows


def targets_table(packages, cells):
    """resver's goals: a streaming read, measured on the 64 MiB packages and the 1 GiB UTF-8 one, and the
    earlier goals that those do not already imply."""
    by_name = {package.name: package for package in packages}
    rows = ["| target | file | measured | |", "|---|---|---:|---|"]

    def add(target, file, value, limit, unit="×", strict=False):
        if value is None:
            rows.append(f"| {target} | {file} | not measured | |")
            return
        met = value < limit if strict else value <= limit
        rows.append(f"| {target} | {file} | {value:.2f} {unit} | {'met' if met else 'MISSED'} |")

    def time_ratio(name, label, other):
        package = by_name.get(name)
        if package is None:
            return None
        mine, theirs = median_seconds(cells, package, label), median_seconds(cells, package, other)
        return mine / theirs if mine and theirs else None

    def growth(form, larger, smaller):
        large, small = by_name.get(f"{larger} {form}"), by_name.get(f"{smaller} {form}")
        if large is None or small is None:
            return None
        large_time, small_time = median_seconds(cells, large, "resver"), median_seconds(cells, small, "resver")
        return large_time / small_time if large_time and small_time else None

    def peak_mib(name):
        package = by_name.get(name)
        rss = median_rss_bytes(cells, package, "resver") if package else None
        return rss / 2**20 if rss is not None else None

    for form in ("utf8", "utf8-bom"):
        name = f"64MiB {form}"
        add("UTF-8 time ≤ 0.5 × pugixml", name, time_ratio(name, "resver", "pugixml"), 0.5)
        add("UTF-8 time < expat", name, time_ratio(name, "resver", "expat"), 1.0, strict=True)
    add("UTF-16LE time ≤ 0.3 × pugixml", "64MiB utf16le", time_ratio("64MiB utf16le", "resver", "pugixml"), 0.3)
    add("binary time ≤ 0.05 × plain read", "64MiB binary", time_ratio("64MiB binary", "resver", "read"), 0.05)
    for name in [f"64MiB {form}" for form in XML_FORMS + ("binary",)] + ["1GiB utf8"]:
        add("peak RSS ≤ 16 MiB", name, peak_mib(name), 16, unit="MiB")
    add("1 GiB time ≤ 18 × 64 MiB time", "utf8", growth("utf8", "1GiB", "64MiB"), 18)
    for form in ("utf8", "utf8-bom"):
        name = f"64MiB {form}"
        add("UTF-8 time < tinyxml2", name, time_ratio(name, "resver", "tinyxml2"), 1.0, strict=True)
        add("UTF-8 time < libxml2", name, time_ratio(name, "resver", "libxml2"), 1.0, strict=True)
    for form in XML_FORMS + ("binary",):
        add("64 MiB time ≤ 17 × 4 MiB time", form, growth(form, "64MiB", "4MiB"), 17)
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
    "- expat builds no tree: the file goes to `XML_Parse` in 128 KiB chunks and a start-element handler takes "
    "the root's Version; the whole file is still parsed. It detects UTF-8 and UTF-16 from the byte-order mark.",
    f"- tinyxml2 and libxml2 are not run on files over {TREE_LOADER_LARGEST_BYTES // 1_000_000} MB: they would "
    "need several GiB each, and no target names them there.",
    "- resver reads a BOM-less text package in the locale's code page (here UTF-8 through the C library); "
    "behind a byte-order mark it uses its own UTF-8 decoder.",
    "- Every program prints the root's Version (2.1.13) and is checked for it before the timed rounds.",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=Path("build/bench-release"),
                        help="the bench build folder (default: build/bench-release)")
    parser.add_argument("--runs", type=int, default=7, help="timed rounds (default: 7)")
    parser.add_argument("--sizes", default="64KiB,4MiB,64MiB",
                        help="package sizes, of 64KiB, 4MiB, 64MiB and 1GiB (UTF-8 only); "
                             "default: 64KiB,4MiB,64MiB")
    parser.add_argument("--output", type=Path, help="also write the Markdown here (default: BUILD/compare.md)")
    options = parser.parse_args()

    bin_dir = options.build / "bin"
    work_dir = options.build / "compare"
    packages, report = generate(bin_dir, work_dir / "packages", options.sizes.split(","))
    print(report, file=sys.stderr, end="")
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    cells, loads = measure(bin_dir, packages, options.runs, environment, work_dir)

    lines = machine_lines(loads, options.runs)
    lines += ["", *results_table(packages, cells), "", "Targets (resver `version`):", "",
              *targets_table(packages, cells),
              "", *NOTES]
    text = "\n".join(lines) + "\n"
    output = options.output or options.build / "compare.md"
    output.write_text(text)
    print(text)


if __name__ == "__main__":
    main()
