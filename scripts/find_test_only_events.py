#!/usr/bin/env python3
"""Lists the game's events that something listens to but only tests raise.

An event is a member or accessor of type engine::Event<...> or a BindableEvent; it is listed when
game code (not *_test.cpp, not testing/ folders) adds a listener to it but only test code raises
or invokes it. A name shared by several classes is counted together, so read the list as leads.
Run from anywhere:  scripts/find_test_only_events.py
"""

import re
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
FOLDERS = ["engine", "core", "platform", "backend", "storage", "gamedata", "services", "app", "powerplay",
           "match", "cards", "progression", "multiplayer", "economy", "menus", "devtools", "main"]
DECLARED = re.compile(r"(?:engine::)?(?:Event|BindableEvent)<[^;{]*?>\s*&?\s*(\w+)\s*(?:\(\)|;|\{|=)")


def sources():
    for folder in FOLDERS:
        for path in (REPO / folder).rglob("*"):
            if path.suffix in (".h", ".cpp"):
                yield path, path.name.endswith("_test.cpp") or "testing" in path.parts


def main():
    texts = [(path, is_test, path.read_text(errors="replace")) for path, is_test in sources()]
    names = set()
    for _, is_test, text in texts:
        if not is_test:
            names.update(DECLARED.findall(text))
    found = []
    for name in sorted(names):
        raise_pattern = re.compile(r"\b" + name + r"(?:\(\))?\s*(?:\.|->)\s*(?:Raise|Invoke)\s*\(")
        listen_pattern = re.compile(r"\b" + name + r"(?:\(\))?\s*(?:\.|->)\s*(?:Add|AddListener)\s*\(")
        raised_in_game = any(raise_pattern.search(t) for _, is_test, t in texts if not is_test)
        raised_in_tests = any(raise_pattern.search(t) for _, is_test, t in texts if is_test)
        listened = any(listen_pattern.search(t) for _, is_test, t in texts if not is_test)
        if listened and raised_in_tests and not raised_in_game:
            found.append(name)
    for name in found:
        print(name)
    print(f"{len(found)} events listened to in the game but raised only by tests")


if __name__ == "__main__":
    main()
