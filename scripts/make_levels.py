#!/usr/bin/env python3
"""Writes data/LevelRepository.json, the built-in level pack, from the level list below.

Each level is a road (straight or sine), the runner at the start, the objects along the road
and the level end (the briefcase rows) at the finish line. Edit the lists and run
    python3 scripts/make_levels.py
See docs/level-format.md for what each object does and how the numbers were chosen.
"""
import json
import os

# Lanes: the runner moves between x -1.75 and +1.75; two gates side by side fill the road.
L, C, R = -1.2, 0.0, 1.2

# Gate kinds and barricade looks, as stored in level data.
FIRE_RATE, RANGE, MONEY, EVO_YEARS, EVO_MONTHS, EVO_DAYS = range(6)
PLANKS, SAFE, BRICKS = range(3)

# The level end's rows reach 136 units past the finish line; the road runs a little beyond.
LEVEL_END_LENGTH = 150


def gate(x, z, kind, value, hit=1, barricade=None, hp=0):
    d = {"GateType": kind, "Value": value, "ValueChangeOnHit": hit}
    if barricade is not None:
        d["m_BarricadeHitPointsMax"] = hp
        d["m_BarricadeType"] = barricade
    return {"T": "Gate", "P": {"X": x, "Y": z}, "C": [{"T": "GateData", "D": d}]}


def band(x, z, effect, length=6, width=4.6):
    return {"T": "Band", "P": {"X": x, "Y": z},
            "C": [{"T": "BandData", "D": {"SpeedEffect": effect, "Length": length, "Width": width}}]}


def obstacle(kind, x, z):
    return {"T": kind, "P": {"X": x, "Y": z}}


# The conveyor carries sent collectors along +z to the next multi-gate; it stands at the start.
def conveyor(speed=10):
    return {"T": "Conveyor", "P": {"X": 0, "Y": 0}, "C": [{"T": "ConveyorData", "D": {"ConveyorSpeed": speed}}]}


def collector(x, z): return obstacle("ProjectileCollector", x, z)
def multigate(z): return obstacle("EvoMultiGate", C, z)


def axe(z, x=C): return obstacle("AxeObstacle", x, z)
def slider(z, x=C): return obstacle("SlidingObstacle", x, z)
# The spinner's hub never leaves its centre: stand it in a lane, never in the middle, so that
# the bar only sweeps the middle from time to time.
def spinner(z, x=L): return obstacle("SpinnerObstacle", x, z)


def level(number, distance, objects, sine=None):
    """sine: (amplitude, period) for a sine road, None for a straight one."""
    road_length = distance + LEVEL_END_LENGTH
    if sine:
        amplitude, period = sine
        # Wide enough that the runner's lanes stay on the road through the whole swing.
        road = {"T": "SinRoad", "N": "line", "P": {"X": 0, "Y": 0},
                "C": [{"T": "SinCurveProvider", "D": {"Amplitude": amplitude, "Frequency": period}},
                      {"T": "Road", "D": {"Distance": road_length, "Width": 5 + 2 * amplitude, "VertexSpacing": 2}}]}
    else:
        road = {"T": "LineRoad", "N": "line", "P": {"X": 0, "Y": 0},
                "C": [{"T": "Road", "D": {"Distance": road_length, "Width": 5, "VertexSpacing": 20}}]}
    for o in objects:
        z = o["P"]["Y"]
        low = 0 if o["T"] == "Conveyor" else 10
        assert low <= z <= distance - 8, f"level {number}: object at z {z} outside {low}..{distance - 8}"
    return {
        "Id": f"level-{number:02d}",
        "Distance": distance,
        "CurveObject": "line",
        "PlayerObject": "player",
        "Objects": [road, {"T": "Player", "N": "player", "P": {"X": 0, "Y": 0}}]
                   + sorted(objects, key=lambda o: o["P"]["Y"])
                   + [{"T": "LevelEnd", "N": "levelEnd", "P": {"X": 0, "Y": distance}}],
    }


LEVELS = [
    # 1: two easy choices and a free upgrade; nothing can hurt.
    level(1, 70, [
        gate(L, 20, FIRE_RATE, 5), gate(R, 20, RANGE, 5),
        gate(C, 38, EVO_YEARS, 4),
        gate(L, 55, MONEY, 10), gate(R, 55, FIRE_RATE, 3),
    ]),
    # 2: a red gate to shoot up or avoid, a first fast band.
    level(2, 85, [
        gate(L, 18, FIRE_RATE, 6), gate(R, 18, FIRE_RATE, -4, hit=2),
        band(C, 32, 0.6),
        gate(L, 48, EVO_MONTHS, 30), gate(R, 48, RANGE, 8),
        gate(L, 68, MONEY, 15), gate(R, 68, EVO_YEARS, 3),
    ]),
    # 3: the first sine road, a planked gate and a spinning bar.
    level(3, 100, [
        gate(C, 20, FIRE_RATE, 10, barricade=PLANKS, hp=4),
        gate(L, 38, EVO_DAYS, 400, hit=20), gate(R, 38, RANGE, 6),
        spinner(55),
        band(C, 68, -0.4),
        gate(L, 82, EVO_YEARS, 4), gate(R, 82, MONEY, 20),
    ], sine=(1.0, 90)),
    # 4: collectors: filled ones ride the conveyor to the multi-gate, which adds years.
    level(4, 130, [
        conveyor(10),
        collector(L, 20), collector(R, 20),
        gate(C, 35, EVO_YEARS, 2, hit=0.5),
        collector(L, 50), collector(R, 50),
        collector(C, 70),
        multigate(105),
    ]),
    # 5: a swinging axe and a brick wall on a sine road.
    level(5, 135, [
        gate(L, 18, EVO_YEARS, 5), gate(R, 18, FIRE_RATE, 8),
        axe(35),
        gate(C, 50, FIRE_RATE, 12, barricade=BRICKS, hp=8),
        band(C, 66, 0.6),
        gate(L, 82, MONEY, 30), gate(R, 82, RANGE, 10),
        spinner(98, R),
        gate(L, 114, EVO_DAYS, 500, hit=25), gate(R, 114, EVO_YEARS, -3),
    ], sine=(1.2, 120)),
    # 6: every barricade in one run.
    level(6, 145, [
        gate(L, 18, FIRE_RATE, 6, barricade=PLANKS, hp=3), gate(R, 18, RANGE, 12),
        slider(34),
        gate(C, 50, EVO_YEARS, 6, barricade=SAFE, hp=8),
        band(C, 64, -0.4),
        gate(L, 78, MONEY, 40, hit=2, barricade=BRICKS, hp=6), gate(R, 78, FIRE_RATE, 10),
        axe(95),
        gate(L, 112, EVO_MONTHS, 36), gate(R, 112, FIRE_RATE, -8, hit=3),
        band(C, 126, 0.6),
    ]),
    # 7: long sine road, obstacles close together.
    level(7, 160, [
        gate(L, 18, FIRE_RATE, 10), gate(R, 18, EVO_YEARS, 4),
        spinner(34), slider(48),
        gate(L, 64, RANGE, 15), gate(R, 64, MONEY, 35),
        band(L, 80, -0.5, width=2.2), band(R, 80, 0.7, width=2.2),
        gate(C, 96, EVO_YEARS, 5, barricade=PLANKS, hp=6),
        axe(112),
        gate(L, 128, FIRE_RATE, 12, barricade=BRICKS, hp=8), gate(R, 128, EVO_DAYS, 600, hit=30),
        gate(L, 146, MONEY, 50, hit=3), gate(R, 146, FIRE_RATE, -10, hit=3),
    ], sine=(1.2, 80)),
    # 8: choices that cost: red gates beside the good ones.
    level(8, 170, [
        gate(L, 18, FIRE_RATE, -5, hit=2), gate(R, 18, EVO_YEARS, -2, hit=1),
        band(C, 32, 0.6),
        gate(L, 46, RANGE, 12, barricade=SAFE, hp=6), gate(R, 46, FIRE_RATE, 10),
        axe(62, L), spinner(78, R),
        gate(L, 94, EVO_YEARS, 6), gate(R, 94, MONEY, 45),
        slider(110),
        gate(C, 126, FIRE_RATE, 15, barricade=BRICKS, hp=12),
        band(C, 140, -0.5),
        gate(L, 154, EVO_MONTHS, 48), gate(R, 154, MONEY, 60, hit=2),
    ]),
    # 9: fast sine road with bands in a row.
    level(9, 185, [
        gate(L, 18, FIRE_RATE, 10), gate(R, 18, RANGE, 10),
        band(C, 30, 0.7), spinner(44),
        gate(L, 58, EVO_YEARS, 5, barricade=PLANKS, hp=5), gate(R, 58, MONEY, 40, barricade=SAFE, hp=8),
        band(L, 74, 0.7, width=2.2), band(R, 74, -0.5, width=2.2),
        slider(88), axe(104),
        gate(L, 120, FIRE_RATE, -8, hit=3), gate(R, 120, EVO_DAYS, 800, hit=40),
        gate(C, 138, FIRE_RATE, 16, barricade=BRICKS, hp=14),
        spinner(154, R),
        gate(L, 170, EVO_YEARS, 7), gate(R, 170, MONEY, 70),
    ], sine=(1.5, 100)),
    # 10: the long run: everything, tighter.
    level(10, 200, [
        gate(L, 16, FIRE_RATE, 8), gate(R, 16, EVO_YEARS, 3),
        axe(30), slider(42),
        gate(C, 56, RANGE, 15, barricade=PLANKS, hp=6),
        band(C, 68, -0.5),
        gate(L, 80, MONEY, 50, hit=2, barricade=SAFE, hp=10), gate(R, 80, FIRE_RATE, 12),
        spinner(94), axe(106, R),
        gate(L, 120, EVO_YEARS, 8, barricade=BRICKS, hp=12), gate(R, 120, EVO_MONTHS, 60),
        band(L, 134, 0.7, width=2.2), band(R, 134, -0.5, width=2.2),
        gate(L, 148, FIRE_RATE, -10, hit=4), gate(R, 148, RANGE, -8, hit=4),
        slider(162), spinner(174, R),
        gate(L, 188, EVO_DAYS, 900, hit=45), gate(R, 188, MONEY, 90, hit=3),
    ]),
    # 11: a wide sine road to close the pack; numbers after it repeat the last five.
    level(11, 215, [
        gate(L, 16, FIRE_RATE, 12, barricade=PLANKS, hp=4), gate(R, 16, EVO_YEARS, 4, barricade=PLANKS, hp=4),
        spinner(30), band(C, 42, 0.7),
        gate(L, 56, RANGE, 15), gate(R, 56, MONEY, 60, hit=2),
        slider(70), axe(84),
        gate(C, 98, EVO_YEARS, 8, barricade=SAFE, hp=14),
        band(C, 112, -0.5),
        gate(L, 126, FIRE_RATE, 15, barricade=BRICKS, hp=10), gate(R, 126, EVO_MONTHS, 72),
        spinner(140, R), slider(152),
        gate(L, 166, FIRE_RATE, -12, hit=4), gate(R, 166, EVO_DAYS, 1000, hit=50),
        axe(180, L),
        gate(L, 196, MONEY, 100, hit=4), gate(R, 196, EVO_YEARS, 6),
    ], sine=(1.5, 140)),
]


def main():
    pack = {
        "Comment": "Built-in levels, written by scripts/make_levels.py (see docs/level-format.md).",
        "ScoreFactor": 1,
        "Levels": LEVELS,
    }
    lines = ["{", f'  "Comment": {json.dumps(pack["Comment"])},', '  "ScoreFactor": 1,', '  "Levels": [']
    for i, lv in enumerate(LEVELS):
        head = {k: v for k, v in lv.items() if k != "Objects"}
        lines.append("    {")
        for k, v in head.items():
            lines.append(f"      {json.dumps(k)}: {json.dumps(v)},")
        lines.append('      "Objects": [')
        objs = [f"        {json.dumps(o)}" for o in lv["Objects"]]
        lines.append(",\n".join(objs))
        lines.append("      ]")
        lines.append("    }" + ("," if i + 1 < len(LEVELS) else ""))
    lines += ["  ]", "}", ""]
    text = "\n".join(lines)
    assert json.loads(text) == pack
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "LevelRepository.json")
    with open(out, "w") as f:
        f.write(text)
    print(f"{len(LEVELS)} levels written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
