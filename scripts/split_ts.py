#!/usr/bin/env python3
"""Splits one Qt translation source into one file per context.

Each context's text is copied as lupdate wrote it. A file whose texts and
translations are unchanged is left as it is, whatever its indentation, so a
run on a clean checkout changes nothing. A context the program does not load at start-up
(Startup::translationContexts in shell/startup.cpp) stops the script before it
writes anything: its texts would never be translated, and such a context
usually means lupdate could not resolve a tr() call's class.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

source, folder, startup = sys.argv[1], sys.argv[2], sys.argv[3]
with open(source, encoding="utf-8") as f:
    text = f.read()
with open(startup, encoding="utf-8") as f:
    startup_text = f.read()

listed = re.search(r"translationContexts\(\)(.*?)return contexts;", startup_text, re.S)
if not listed:
    sys.exit(f"error: no translation context list found in {startup}")
loaded = set(re.findall(r'QStringLiteral\("([^"]+)"\)', listed.group(1)))



def same_texts(a, b):
    """True when two translation sources differ at most in layout."""

    def normal(xml):
        root = ET.fromstring(xml)
        for element in root.iter():
            if element.text is not None and not element.text.strip():
                element.text = None
            element.tail = None
        return ET.tostring(root, encoding="unicode")

    try:
        return normal(a) == normal(b)
    except ET.ParseError:
        return False


header = text[: text.index("<context>")] if "<context>" in text else None
contexts = re.findall(r"^<context>\n.*?^</context>\n", text, re.S | re.M)
named = []
for block in contexts:
    name = re.search(r"<name>(.*?)</name>", block).group(1)
    named.append((name, block))

unknown = [name for name, _ in named if name not in loaded]
if unknown:
    for name in unknown:
        print(f"error: texts in context '{name}' would never be translated: give their tr() calls the class "
              f"the program loads, or add '{name}' to Startup::translationContexts", file=sys.stderr)
    sys.exit(1)

for name, block in named:
    path = os.path.join(folder, f"{name}.ru_RU.ts")
    content = header + block + "</TS>\n"
    try:
        with open(path, encoding="utf-8") as f:
            if same_texts(f.read().encode("utf-8"), content.encode("utf-8")):
                continue
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(content)
