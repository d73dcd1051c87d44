#!/usr/bin/env python3
"""Writes remote-configuration files that serve hostile level packs under "v1.0_levels", and
the largest packs the game takes, for measuring the start-up with bench/hostile_packs/measure.sh.

    python3 bench/hostile_packs/make_hostile_packs.py OUT_DIR

Each pack starts from the built-in pack (data/LevelRepository.json) and changes what its name
says. The pack goes in as raw JSON (--text puts it in as a JSON string instead)."""
import copy
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILT_IN = json.load(open(os.path.join(ROOT, "data", "LevelRepository.json")))

# Bounds the game takes (game/levels/level_pack.h, LevelPackLimits).
MAX_LEVELS = 1000
MAX_OBJECTS_PER_LEVEL = 1000
MAX_OBJECTS_PER_PACK = 50000


def pack():
    return copy.deepcopy(BUILT_IN)


def gate(x, z):
    return {"T": "Gate", "N": "", "P": {"X": x, "Y": z}, "C": [{"T": "GateData", "D": {"GateType": 3, "Value": 1}}]}


def level1_with(objects):
    p = pack()
    p["Levels"][0]["Objects"].extend(objects)
    return p


def objects_of(p, level, t):
    return [o for o in p["Levels"][level]["Objects"] if o["T"] == t]


def band_level(effect):
    p = pack()
    # Level 1 gets a band across the whole road just after the start.
    p["Levels"][0]["Objects"].insert(2, {"T": "Band", "N": "", "P": {"X": 0, "Y": 20},
                                         "C": [{"T": "BandData", "D": {"SpeedEffect": effect, "Length": 6, "Width": 4.6}}]})
    return p


def far_finish():
    p = pack()
    level = p["Levels"][0]
    level["Distance"] = 3.4e38
    for o in objects_of(p, 0, "LevelEnd"):
        o["P"]["Y"] = 3.4e38
    return p


def no_player():
    p = pack()
    p["Levels"][0]["PlayerObject"] = "nobody"
    return p


def no_level_end():
    p = pack()
    p["Levels"][0]["Objects"] = [o for o in p["Levels"][0]["Objects"] if o["T"] != "LevelEnd"]
    return p


def many_levels(n):
    p = pack()
    p["Levels"] = [copy.deepcopy(p["Levels"][i % len(BUILT_IN["Levels"])]) for i in range(n)]
    return p


def largest_accepted():
    # As many levels as taken, filled with gates up to the pack's object bound.
    p = many_levels(MAX_LEVELS)
    per_level = MAX_OBJECTS_PER_PACK // MAX_LEVELS
    for level in p["Levels"]:
        extra = per_level - len(level["Objects"])
        level["Objects"].extend(gate(-1.2 + 2.4 * (i % 2), 12 + i) for i in range(extra))
    return p


def largest_level():
    # Level 1 holding as many objects as a level may, all gates at one spot (the worst case
    # for the physics: every pair of them overlaps).
    p = pack()
    extra = MAX_OBJECTS_PER_LEVEL - len(p["Levels"][0]["Objects"])
    p["Levels"][0]["Objects"].extend(gate(0, 30) for _ in range(extra))
    return p


PACKS = {
    "normal": pack,
    "gates_100k_one_spot": lambda: level1_with([gate(0, 30) for _ in range(100_000)]),
    "gates_1M": lambda: level1_with([gate(0, 30) for _ in range(1_000_000)]),
    "unknown_1M": lambda: level1_with([{"T": "NoSuchType", "P": {"X": 0, "Y": 30}} for _ in range(1_000_000)]),
    "levels_100k": lambda: many_levels(100_000),
    "finish_3.4e38": far_finish,
    "band_1e30": lambda: band_level(1e30),
    "band_minus_1": lambda: band_level(-1),
    "band_minus_3": lambda: band_level(-3),
    "no_player": no_player,
    "no_level_end": no_level_end,
    "largest_level": largest_level,
    "largest_pack": largest_accepted,
}


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    as_text = "--text" in sys.argv
    out = args[0] if args else "."
    only = set(args[1:])
    os.makedirs(out, exist_ok=True)
    for name, make in PACKS.items():
        if only and name not in only:
            continue
        p = make()
        value = json.dumps(p, separators=(",", ":")) if as_text else p
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump({"v1.0_levels": value}, f, separators=(",", ":"))
        print(name, os.path.getsize(os.path.join(out, name + ".json")))


if __name__ == "__main__":
    main()
