#!/usr/bin/env python3
"""Checks that the include lines under src/ follow the layer order.

Project includes are written in quotes from src/ (no "../", no angle brackets around a project
folder), so every one of them is seen. Stand-in layers (platform < engine < toolkit) include no game folder and only their own or a lower
stand-in layer, in headers and sources alike. Game headers include only folders of their own layer
or a lower one; game sources may include any folder, since calls across subsystems are allowed,
except where KEPT_APART says otherwise.

The screens of a later subsystem (a `screens/` folder inside modes/, social/, shop/ or events/)
are leaves: only screens of those subsystems include them, never a manager or a lower layer. Their
files outside a screens/ folder, and battle/, include no file of src/screens/ either.
The folders that use the game from outside (tests/, bench/ and apps/ beside src/) follow the same
spelling of project includes (in quotes, without "../").

Usage: check_layers.py [SRC_DIR]   (default: the src/ beside this script's parent folder)
Exits 1 and lists every offending line when the order is broken.
"""
import pathlib
import re
import sys

# Lower number = lower layer. Folders sharing a number form one layer.
STAND_IN_LAYERS = {"platform": 0, "engine": 1, "toolkit": 2}
GAME_LAYERS = {
    "data": 1,
    "player": 2,
    "net": 3,
    "app": 4,
    "ui": 4,
    "battle": 5,
    "screens": 8,
    "modes": 12,
    "social": 14,
    "shop": 16,
    "events": 17,
}

# Files (a folder, or one file) that include none of the listed folders, in headers and sources
# alike, with the reason. The web client learns what its replies mean for the game from the reply
# policy and the reply-key registry, which the later subsystems fill; the battle knows the game modes
# only through the interface it declares, which modes/ answers.
KEPT_APART = [
    ("net/", {"events", "social", "screens"}, "the web client reaches later subsystems through its registries"),
    ("net/NetManager.cpp", {"app", "ui"}, "what a request's course means for the game is the reply policy's"),
    ("battle/", {"modes"}, "the battle asks and tells the game modes through battle/flow/BattleModes.h"),
    ("ui/", {"screens"}, "screens register their own layouts, and the tutorial answers ui/Tutorial.h"),
]

# The later subsystems whose screens/ folders are leaves.
LEAF_SCREEN_OWNERS = ("modes", "social", "shop", "events")
# The folders whose files outside a screens/ folder (managers, data, battle answers) include no file
# of src/screens/: they tell a screen through a callback it leaves or an interface it answers, as the
# tutorial answers ui/Tutorial.h.
SCREEN_FREE_OUTSIDE_SCREENS = ("battle",) + LEAF_SCREEN_OWNERS
# The folders beside src/ whose include lines are read for their spelling.
OUTSIDE_FOLDERS = ("tests", "bench", "apps")

# (including file, included file) pairs tolerated for now. Each needs a reason and an owner.
ALLOWED: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
HEADER_SUFFIXES = {".h", ".hpp"}


def top_folder(rel):
    parts = pathlib.PurePosixPath(rel).parts
    return parts[0] if len(parts) > 1 else None


def in_leaf_screens(rel):
    """True for a path inside a screens/ folder of a later subsystem."""
    parts = pathlib.PurePosixPath(rel).parts
    return len(parts) > 2 and parts[0] in LEAF_SCREEN_OWNERS and "screens" in parts[1:-1]


def check_spelling(root, folder, known, problems):
    """Project includes of a folder beside src/: in quotes, without "../"."""
    base = root / folder
    if not base.is_dir():
        return
    for path in sorted(base.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        for lineno, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2)
            if quoted and ".." in pathlib.PurePosixPath(target).parts:
                problems.append(f"{rel}:{lineno}: includes \"{target}\": write project includes from their "
                                "include folder, without \"../\"")
            elif not quoted and top_folder(target) in known:
                problems.append(f"{rel}:{lineno}: includes <{target}>: write project includes in quotes")


def check(src_dir):
    src_dir = pathlib.Path(src_dir)
    problems = []
    known = set(STAND_IN_LAYERS) | set(GAME_LAYERS)
    for path in sorted(src_dir.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        rel = path.relative_to(src_dir).as_posix()
        own = top_folder(rel)
        if own is None:
            continue
        if own not in known:
            problems.append(f"{rel}: folder '{own}' has no layer; add it to the layer table")
            continue
        is_header = path.suffix in HEADER_SUFFIXES
        for lineno, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2)
            dest = top_folder(target)
            if quoted and ".." in pathlib.PurePosixPath(target).parts:
                problems.append(f"{rel}:{lineno}: includes \"{target}\": write project includes from src/, "
                                "without \"../\"")
                continue
            if not quoted:
                if dest in known:
                    problems.append(f"{rel}:{lineno}: includes <{target}>: write project includes in quotes")
                continue
            if quoted and in_leaf_screens(target) and not in_leaf_screens(rel) and (rel, target) not in ALLOWED:
                problems.append(f"{rel}:{lineno}: includes \"{target}\": a screen of '{dest}' is a leaf: only "
                                "the later subsystems' screens include it (open it through the screen manager)")
                continue
            if dest is None or dest == own or dest not in known:
                continue  # same folder, or a third-party / build-local header
            if (rel, target) in ALLOWED:
                continue
            where = f"{rel}:{lineno}: includes \"{target}\""
            if dest == "screens" and own in SCREEN_FREE_OUTSIDE_SCREENS and not in_leaf_screens(rel):
                problems.append(f"{where}: {own}/ outside a screens/ folder includes no screen: tell it through "
                                "a callback it leaves or an interface it answers")
            for prefix, folders, reason in KEPT_APART:
                if rel.startswith(prefix) and dest in folders:
                    problems.append(f"{where}: {prefix} includes no '{dest}': {reason}")
            if own in STAND_IN_LAYERS:
                if dest in GAME_LAYERS:
                    problems.append(f"{where}: a stand-in layer includes game folder '{dest}'")
                elif STAND_IN_LAYERS[dest] > STAND_IN_LAYERS[own]:
                    problems.append(f"{where}: stand-in '{own}' includes higher stand-in '{dest}'")
            elif is_header and dest in GAME_LAYERS and GAME_LAYERS[dest] > GAME_LAYERS[own]:
                problems.append(
                    f"{where}: header of '{own}' (layer {GAME_LAYERS[own]}) includes "
                    f"later layer '{dest}' (layer {GAME_LAYERS[dest]})")
    for folder in OUTSIDE_FOLDERS:
        check_spelling(src_dir.parent, folder, known, problems)
    return problems


def main(argv):
    src_dir = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not pathlib.Path(src_dir).is_dir():
        print(f"check_layers: no such folder: {src_dir}", file=sys.stderr)
        return 2
    problems = check(src_dir)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) break the layer order", file=sys.stderr)
        return 1
    print("check_layers: include order follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
