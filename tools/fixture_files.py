"""Writes a generator's fixture files, or with --check reports the ones that differ from it."""
import sys


def write_or_check(files, what):
    """files: (path, text) pairs. Returns the process exit code."""
    check = "--check" in sys.argv[1:]
    differ = []
    for path, text in files:
        if check:
            if not path.exists() or path.read_text() != text:
                differ.append(path.name)
        else:
            path.write_text(text)
    if check and differ:
        print(what + " differ from the generator: " + ", ".join(differ))
        return 1
    return 0
