#!/usr/bin/env python3
"""Lists the features of a GeoJSON file, read by Python's own json module:
one line per feature, "type shape stroke name", where shape is the number
of positions of each line ("3x2" for two lines of 3 and 2 positions) or of
the multipoint. With a feature index as second argument, prints that
feature's positions instead, one per line with six decimals."""
import json
import sys

with open(sys.argv[1]) as file:
    document = json.load(file)
features = document["features"]
if len(sys.argv) > 2:
    coordinates = features[int(sys.argv[2])]["geometry"]["coordinates"]
    lines = coordinates if isinstance(coordinates[0][0], list) else [coordinates]
    for number, line in enumerate(lines):
        if number:
            print("--")
        for position in line:
            print(",".join("%.6f" % value for value in position))
else:
    for feature in features:
        geometry = feature["geometry"]
        coordinates = geometry["coordinates"]
        if geometry["type"] == "MultiLineString":
            shape = "x".join(str(len(line)) for line in coordinates)
        elif geometry["type"] == "MultiPoint":
            shape = str(len(coordinates))
        else:
            shape = "1"
        properties = feature.get("properties", {})
        print(geometry["type"], shape, properties.get("stroke"), properties.get("name", ""))
