#!/usr/bin/env python3
"""Splits one Qt translation source into one file per context."""
import os
import sys
import xml.etree.ElementTree as ET

source, folder = sys.argv[1], sys.argv[2]
root = ET.parse(source).getroot()
known = {f[: -len(".ru_RU.ts")] for f in os.listdir(folder) if f.endswith(".ru_RU.ts")}
for context in root.findall("context"):
    name = context.findtext("name")
    if name not in known:
        print(f"warning: context {name} is not installed at start-up; add it to the context list", file=sys.stderr)
    ts = ET.Element("TS", {"version": "2.1", "language": "ru_RU"})
    ts.append(context)
    ET.indent(ts)
    with open(os.path.join(folder, f"{name}.ru_RU.ts"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(ET.tostring(ts, encoding="unicode"))
        out.write("\n")
