#!/usr/bin/env python3
"""Writes the country table (assets/Data/Country.json) from Debian's iso-codes
list of ISO 3166-1 countries: name, two- and three-letter codes and the flag
image name (the lower-case two-letter code, as the flag generator names the
images). Run it again when iso-codes gains or renames a country.

    tools/flags/country_table.py [ISO_3166_1_JSON] [OUT]
"""
import json
import sys

src = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/iso-codes/json/iso_3166-1.json"
out = sys.argv[2] if len(sys.argv) > 2 else "assets/Data/Country.json"

with open(src, encoding="utf-8") as f:
    countries = json.load(f)["3166-1"]

infos = []
for c in sorted(countries, key=lambda c: c["alpha_3"]):
    infos.append({
        # The everyday name where iso-codes has one ("Bolivia", not
        # "Bolivia, Plurinational State of").
        "cName": c.get("common_name", c["name"]),
        "cID_2": c["alpha_2"],
        "cID_3": c["alpha_3"],
        "flagName": c["alpha_2"].lower(),
    })

with open(out, "w", encoding="utf-8") as f:
    f.write('{\n  "Infos": [\n')
    f.write(",\n".join("    " + json.dumps(i, ensure_ascii=False) for i in infos))
    f.write("\n  ]\n}\n")
print(f"{out}: {len(infos)} countries")
