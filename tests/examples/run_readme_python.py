"""Runs the Python example of README.md's "Python" section, so that the lines a reader copies keep working.

Usage: run_readme_python.py README.md   (run from the folder the example's paths are relative to, with the
library where the loader finds it)
"""
import re
import sys


def python_example(readme_text):
    section = re.search(r"^### Python\n(.*?)(?=^##|\Z)", readme_text, re.S | re.M)
    if section is None:
        sys.exit("run_readme_python: README.md has no '### Python' section")
    block = re.search(r"^```python\n(.*?)^```", section.group(1), re.S | re.M)
    if block is None:
        sys.exit("run_readme_python: the Python section has no python code block")
    return block.group(1)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as readme:
        code = python_example(readme.read())
    exec(compile(code, "README.md (Python)", "exec"), {"__name__": "__main__"})


if __name__ == "__main__":
    main()
