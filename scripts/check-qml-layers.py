#!/usr/bin/env python3
"""Checks the folder layers of the QML interface.

The resources serve every QML and JavaScript file by its bare name, so any
file could use any other; this check keeps the folders of qml/ in the order
that qml/layers.txt gives. It rebuilds the folder graph from the files (the
type names a file uses, the "Name.qml" and "Name.js" strings it names, which
covers Loader sources, dialog pages and script imports) and fails when

  - a folder uses a folder that the table does not allow it to use,
  - the folders form a cycle,
  - a folder holds QML but has no row in the table,
  - a file of the kit names a member of a context object (or an id of the
    scene root) that the table's "kit-may-name" list does not hold.

Usage: check-qml-layers.py [--graph] [source folder]
  --graph prints the measured folder edges with the files behind each.
"""
import os
import re
import sys

CONTEXT_OBJECTS = ("MainWindow", "WebcamGlobal", "FramesModel", "CurvesModel", "SubWindow")
ROOT_IDS = ("appWindow", "keyHandler")


def regex_may_start(code):
    """Whether a slash after this code opens a regular expression rather than
    dividing."""
    before = "".join(code).rstrip()[-1:]
    return before == "" or before in "(,=:[!&|?{};"


def split_code(text):
    """Returns the text with comments removed and string literals emptied,
    and the list of the string literals' contents."""
    code = []
    strings = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            code.append(" ")
        elif c == "/" and regex_may_start(code):
            # A regular expression literal: skip it, classes and escapes included.
            j = i + 1
            in_class = False
            while j < n and text[j] != "\n" and (in_class or text[j] != "/"):
                if text[j] == "\\":
                    j += 1
                elif text[j] == "[":
                    in_class = True
                elif text[j] == "]":
                    in_class = False
                j += 1
            code.append('""')
            i = j + 1
        elif c in "\"'`":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            strings.append(text[i + 1:j])
            code.append(c + c)
            i = j + 1
        else:
            code.append(c)
            i += 1
    return "".join(code), strings


def block_end(code, start):
    """Returns the index after the brace that closes the one at start."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def context_names(code):
    """The context-object members and root ids that code names: "Object.member",
    or the bare name where the object itself is used. A Connections block whose
    target is a context object names the signals its handlers take."""
    names = set()
    pattern = r"(?<![\w.])(%s)\b(?:\s*\.\s*(\w+))?" % "|".join(CONTEXT_OBJECTS + ROOT_IDS)
    for block in re.finditer(r"(?<![\w.])Connections\s*\{", code):
        end = block_end(code, block.end() - 1)
        body = code[block.end():end]
        target = re.search(r"\btarget\s*:\s*(\w+)\s*(?:[;\n}])", body)
        if target and target.group(1) in CONTEXT_OBJECTS:
            for handler in re.findall(r"\bfunction\s+on([A-Z]\w*)\s*\(", body):
                signal = handler[0].lower() + handler[1:]
                # A property's change handler names the property.
                if signal.endswith("Changed") and len(signal) > len("Changed"):
                    signal = signal[: -len("Changed")]
                names.add(f"{target.group(1)}.{signal}")
            code = code[:block.start()] + code[block.start():end].replace(target.group(0), " " * len(target.group(0)), 1) + code[end:]
    for obj, member in re.findall(pattern, code):
        names.add(f"{obj}.{member}" if member else obj)
    return names


def read_table(path):
    """Reads the layer table: the layers from the bottom, the uses allowed
    inside a layer, and the context members the kit may name."""
    layers = []
    inner = set()
    kit_names = set()
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            key, _, rest = line.partition(":")
            words = rest.split()
            if key == "layer":
                layers.append(words)
            elif key == "inner":
                if len(words) != 3 or words[1] != "->":
                    sys.exit(f"{path}:{number}: an inner use reads 'inner: <folder> -> <folder>'")
                inner.add((words[0], words[2]))
            elif key == "kit-may-name":
                kit_names.update(words)
            else:
                sys.exit(f"{path}:{number}: unknown row '{key}'")
    return layers, inner, kit_names


def find_cycle(nodes, edges):
    """Returns one cycle of the directed graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for succ in sorted(edges.get(node, ())):
            if state.get(succ) == 1:
                return stack[stack.index(succ):] + [succ]
            if succ not in state:
                found = visit(succ)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(nodes):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main(argv):
    show_graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    source = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    qml = os.path.join(source, "qml")
    table_path = os.path.join(qml, "layers.txt")
    layers, inner, kit_names = read_table(table_path)
    errors = []
    rank = {}
    for index, layer in enumerate(layers):
        for folder in layer:
            if folder in rank:
                errors.append(f"qml/layers.txt: '{folder}' sits in two layers")
            rank.setdefault(folder, index)
    for lower, upper in sorted(inner):
        if rank.get(lower, -1) != rank.get(upper, -2):
            errors.append(f"qml/layers.txt: the inner use {lower} -> {upper} is not inside one layer")

    # Every QML and JavaScript file by its resource name, which is unique.
    files = {}
    for folder, _, names in sorted(os.walk(qml)):
        for name in sorted(names):
            if name.endswith((".qml", ".js")):
                path = os.path.relpath(os.path.join(folder, name), qml)
                if name in files:
                    errors.append(f"qml/{path}: qml/{files[name]} has the same resource name")
                files.setdefault(name, path)
    folder_of = {name: os.path.dirname(path) or "." for name, path in files.items()}
    types = {name[:-4]: name for name in files if name.endswith(".qml")}

    edges = {}
    for name, path in sorted(files.items()):
        folder = folder_of[name]
        if folder not in rank:
            errors.append(f"qml/{path}: the folder '{folder}' has no row in qml/layers.txt")
        with open(os.path.join(qml, path), encoding="utf-8") as f:
            code, strings = split_code(f.read())
        code = re.sub(r"(?m)^\s*import\s.*$", "", code)
        used = {}
        for word in re.findall(r"(?<![\w.$])([A-Z]\w*)\b", code):
            if word in types:
                used.setdefault(types[word], word)
        for text in strings:
            for target in re.findall(r"(?<![\w.])(\w+\.(?:qml|js))\b", text):
                if target in files:
                    used.setdefault(target, f'"{target}"')
        for target, how in sorted(used.items()):
            other = folder_of[target]
            if target == name or other == folder:
                continue
            edges.setdefault(folder, {}).setdefault(other, []).append(f"qml/{path} uses {how}")

        if folder == "kit":
            for named in sorted(context_names(code)):
                if named not in kit_names:
                    errors.append(f"qml/{path}: the kit names {named}, which qml/layers.txt does not let it name")

    for folder, targets in sorted(edges.items()):
        for other, uses in sorted(targets.items()):
            if folder not in rank or other not in rank:
                continue
            allowed = rank[other] < rank[folder] or (folder, other) in inner
            if not allowed:
                how = "a higher layer" if rank[other] > rank[folder] else "a use the table does not list"
                for use in uses:
                    errors.append(f"{use}: '{folder}' may not use '{other}' ({how})")

    cycle = find_cycle(set(edges) | {o for t in edges.values() for o in t}, edges)
    if cycle:
        errors.append("the QML folders form a cycle: " + " -> ".join(cycle))
    table_cycle = find_cycle({f for pair in inner for f in pair}, {a: {b for (x, b) in inner if x == a} for (a, _) in inner})
    if table_cycle:
        errors.append("qml/layers.txt allows a cycle: " + " -> ".join(table_cycle))

    if show_graph:
        for folder, targets in sorted(edges.items()):
            for other, uses in sorted(targets.items()):
                print(f"{folder} -> {other} ({len(uses)})")
                for use in uses:
                    print(f"    {use}")

    for error in errors:
        print(error)
    if errors:
        return 1
    print(f"qmllayers: {len(files)} files in {len(set(folder_of.values()))} folders keep the layers of qml/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
