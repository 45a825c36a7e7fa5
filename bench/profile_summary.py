#!/usr/bin/env python3
"""Summarises the profiles bench/profile.sh leaves: per package form, instructions by phase and by function,
allocation calls, and what the heap holds at its peak, by phase.

Input, per FORM: callgrind.FORM.out with callgrind.FORM.self.txt and callgrind.FORM.inclusive.txt (from
callgrind_annotate), and massif.FORM.out.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

# Instructions spent in and below these functions (callgrind's inclusive cost), in the order of a load.
PHASES = (
    ("conversion to UTF-16", "platform::MultiByteToUtf16"),
    ("parse into the element tree", "KelXmlDoc::FillFromConsumableXmlText"),
    ("  of which decoding", "DecodeXmlSliceInto"),
    ("  of which line census", "CountXmlLines"),
    ("  of which new children", "KelXmlDoc::CElement::AddChild"),
    ("  of which new attributes", "KelXmlDoc::CElement::AddAttribute"),
    ("binary records into the element tree", "KelXmlDoc::CElement::ReadFromStream"),
    ("  of which ReadString", "CFileDataStreamReader::ReadString"),
    ("  of which pool Alloc", "CAllocMemoryPool::Alloc"),
    ("  of which pool Free", "CAllocMemoryPool::Free"),
    ("element tree release", "KelXmlDoc::CDocument::~CDocument"),
)
ALLOCATORS = ("malloc", "calloc", "realloc", "free")
# The heap at its peak, by the innermost of these functions an allocation was made under.
HEAP_PHASES = (
    ("converted UTF-16 text", "ConvertBody"),
    ("element tree", "FillFromConsumableXmlText"),
    ("element tree", "ReadFromStream"),
    ("stream reader buffer and pool", "CFileDataStreamReader"),
    ("file bytes (the text itself for UTF-16LE, kept with the tree)", "ReadTextDocument"),
)


def function_name(entry):
    """'file.cpp:Name(args) [binary]' -> 'Name'."""
    entry = re.sub(r" \[[^\]]*\]$", "", entry).replace("(anonymous namespace)::", "")
    entry = entry.split(":", 1)[1] if re.match(r"^[^:(]*\.[a-zA-Z]+:|^\?\?\?:", entry) else entry
    return entry.split("(", 1)[0].strip()


def annotate_costs(path, inclusive):
    """Costs per function from callgrind_annotate. Code inlined from another source file is listed as an entry
    of its own: exclusive costs add up across those entries, while the function's main entry already holds
    the inclusive cost of all of them."""
    costs, total = defaultdict(int), 0
    for line in path.read_text().splitlines():
        found = re.match(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+(.*)$", line)
        if not found:
            continue
        cost = int(found.group(1).replace(",", ""))
        if found.group(2).strip() == "PROGRAM TOTALS":
            total = cost
            continue
        name = function_name(found.group(2))
        costs[name] = max(costs[name], cost) if inclusive else costs[name] + cost
    return costs, total


def call_counts(path):
    """Calls per callee, from the callgrind file itself (annotate does not show them)."""
    names, counts, callee = {}, defaultdict(int), None
    for line in path.read_text(errors="replace").splitlines():
        named = re.match(r"^c?fn=\((\d+)\)(?: (.*))?$", line)
        if named:
            if named.group(2):
                names[named.group(1)] = named.group(2)
            if line.startswith("cfn="):
                callee = names.get(named.group(1))
            continue
        calls = re.match(r"^calls=(\d+) ", line)
        if calls and callee:
            counts[callee] += int(calls.group(1))
    return counts


def massif_peak(path):
    """The peak snapshot's tree as (depth, bytes, label) rows, with the heap's useful and extra bytes."""
    lines = path.read_text().splitlines()
    peak_index = next(index for index, line in enumerate(lines) if line == "heap_tree=peak")
    header = "\n".join(lines[max(0, peak_index - 6):peak_index])
    useful = int(re.search(r"mem_heap_B=(\d+)", header).group(1))
    extra = int(re.search(r"mem_heap_extra_B=(\d+)", header).group(1))
    rows = []
    for line in lines[peak_index + 1:]:
        found = re.match(r"^( *)n(\d+): (\d+) (.*)$", line)
        if not found:
            break
        rows.append((len(found.group(1)), int(found.group(3)), found.group(4)))
    return rows, useful, extra


def heap_by_phase(rows):
    """Walks the peak tree from each allocation site outwards; the first phase function met takes the bytes."""
    shares = defaultdict(int)

    def walk(index):
        depth, size, label = rows[index]
        for phase, marker in HEAP_PHASES:
            if marker in label:
                shares[phase] += size
                return
        children = [child for child in range(index + 1, len(rows)) if rows[child][0] == depth + 1 and
                    all(rows[between][0] > depth for between in range(index + 1, child))]
        if not children:
            shares["other (runtime, below threshold)"] += size
            return
        for child in children:
            walk(child)

    for top in [index for index, row in enumerate(rows) if row[0] == 1]:
        walk(top)
    return shares


def megabytes(count):
    return f"{count / 2**20:.1f} MiB"


def summarise(folder, form):
    inclusive, total = annotate_costs(folder / f"callgrind.{form}.inclusive.txt", inclusive=True)
    exclusive, _ = annotate_costs(folder / f"callgrind.{form}.self.txt", inclusive=False)
    calls = call_counts(folder / f"callgrind.{form}.out")
    lines = [f"## {form}", "", f"{total:,} instructions; " +
             ", ".join(f"{calls.get(name, 0):,} {name}" for name in ALLOCATORS) + " calls.", "",
             "| phase | instructions | share |", "|---|---:|---:|"]
    for label, name in PHASES:
        cost = inclusive.get(name, 0)
        if cost:
            lines.append(f"| {label} | {cost:,} | {100 * cost / total:.1f}% |")
    allocator_cost = sum(cost for name, cost in exclusive.items()
                         if name in ("malloc", "free", "calloc", "realloc", "_int_malloc", "_int_free",
                                     "malloc_consolidate", "unlink_chunk.constprop.0", "operator new",
                                     "operator delete", "cfree", "_int_realloc"))
    lines.append(f"| heap allocator itself (malloc, free and their helpers, exclusive) | {allocator_cost:,} | "
                 f"{100 * allocator_cost / total:.1f}% |")
    lines += ["", "| function (exclusive) | instructions | share |", "|---|---:|---:|"]
    for name, cost in sorted(exclusive.items(), key=lambda item: -item[1])[:12]:
        lines.append(f"| {name} | {cost:,} | {100 * cost / total:.1f}% |")
    rows, useful, extra = massif_peak(folder / f"massif.{form}.out")
    lines += ["", f"Heap at its peak: {megabytes(useful + extra)} ({megabytes(useful)} asked for, "
              f"{megabytes(extra)} allocator overhead).", "", "| held at the peak by | bytes |", "|---|---:|"]
    for phase, size in sorted(heap_by_phase(rows).items(), key=lambda item: -item[1]):
        lines.append(f"| {phase} | {megabytes(size)} |")
    lines.append(f"| allocator overhead (headers, rounding) | {megabytes(extra)} |")
    return lines + [""]


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/bench-release/profile")
    forms = sorted(path.name.split(".")[1] for path in folder.glob("callgrind.*.out"))
    order = {"utf8": 0, "utf8-bom": 1, "utf16le": 2, "binary": 3}
    for form in sorted(forms, key=lambda form: order.get(form, 9)):
        print("\n".join(summarise(folder, form)))


if __name__ == "__main__":
    main()
