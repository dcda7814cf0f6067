#!/usr/bin/env python3
"""Print the rows of a CSV file, read by Python's csv module, as JSON.

The file must start with the UTF-8 byte-order mark and use "\n" line ends.
"""
import csv
import json
import sys

with open(sys.argv[1], "rb") as f:
    raw = f.read()
if not raw.startswith(b"\xef\xbb\xbf") or b"\r" in raw:
    sys.exit("no byte-order mark, or CR line ends")
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    print(json.dumps(list(csv.reader(f, strict=True))))
