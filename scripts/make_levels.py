#!/usr/bin/env python3
"""Writes data/LevelRepository.json, the built-in level pack, from the level list below.

Each level is a road (straight or sine), the runner at the start, the objects along the road
and the level end (the briefcase rows) at the finish line. Edit the lists and run
    python3 scripts/make_levels.py
See docs/level-format.md for what each object does and how the numbers were chosen.
"""
import json
import math
import os

# Lanes across the road (road space: offset from the road's centre line). The runner moves between
# world x -1.75 and +1.75; two gates side by side fill the road.
L, C, R = -1.2, 0.0, 1.2
# Collectors stand a little further out: 1.5 wide at +-1.25 they leave the middle free for the
# runner (0.8 wide), so a run straight down the middle never knocks one onto the belt empty.
CL, CR = -1.25, 1.25

# Gate kinds and barricade looks, as stored in level data.
FIRE_RATE, RANGE, MONEY, EVO_YEARS, EVO_MONTHS, EVO_DAYS = range(6)
PLANKS, SAFE, BRICKS = range(3)

# The level end's rows reach 136 units past the finish line; the road runs a little beyond.
LEVEL_END_LENGTH = 150

# Game defaults the layouts rely on (GameSettings, ProjectileCollector): what a collector holds
# and what the multi-gate's sub-gates ask for.
COLLECTOR_CAPACITY = 7
MULTI_GATE_REQUIREMENTS = (15, 30, 45)
# Half the width that a moving obstacle sweeps around its x (kObstacleSweepHalfWidth), and where
# it stands: at +-1.5 it sweeps one side, clear of a runner in the middle (0.4 either side of x 0)
# and of one on the other side.
OBSTACLE_SWEEP = 1.0
OBSTACLE_SIDE = 1.5
# A sine road swings at most this far, so that every lane stays within the runner's reach
# (lane x + swing <= 1.75) and the runner's band stays on the tarmac.
MAX_SWING = 0.5
# The least distance along z between two rows of objects (a gate pair, an obstacle, a band),
# so that the next choice can be seen, steered to and shot up.
ROW_SPACING = 12
MOVING_OBSTACLES = ("AxeObstacle", "SlidingObstacle", "SpinnerObstacle")
YEAR_GATES = (EVO_YEARS, EVO_MONTHS, EVO_DAYS)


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


def collectors(z, count=8, step=8, first=CL):
    """A run of collectors taking turns left and right, step apart: at the start fire rate each
    is nearly full when the runner reaches it, so eight of them reach the third sub-gate."""
    return [collector(first if i % 2 == 0 else -first, z + i * step) for i in range(count)]


# Moving obstacles stand on one side of the road (side L or R: x -1.5 or +1.5) and sweep it. On a
# sine road leave the side out: the obstacle then stands on the side the road swings to there,
# so the swing carries it away from the middle.
def moving(kind, z, side):
    return {"T": kind, "P": {"X": None if side is None else math.copysign(OBSTACLE_SIDE, side), "Y": z}}


def axe(z, side=None): return moving("AxeObstacle", z, side)
def slider(z, side=None): return moving("SlidingObstacle", z, side)
def spinner(z, side=None): return moving("SpinnerObstacle", z, side)


def road_centre(sine, z):
    """World x of the road's centre line at z (the game's SinCurve: A * sin(2 pi z / period))."""
    if not sine:
        return 0.0
    amplitude, period = sine
    return amplitude * math.sin(2 * math.pi * z / period)


def check(number, distance, objects, sine):
    """Refuses a layout that breaks a promise of docs/level-format.md."""
    where = f"level {number}"
    if sine:
        assert 0 < sine[0] <= MAX_SWING, f"{where}: a sine road swings at most {MAX_SWING}"
    rows = sorted({o["P"]["Y"] for o in objects if o["T"] not in ("Conveyor", "ProjectileCollector")})
    for a, b in zip(rows, rows[1:]):
        assert b - a >= ROW_SPACING, f"{where}: rows at z {a} and {b} closer than {ROW_SPACING}"
    for o in objects:
        x, z = o["P"]["X"], o["P"]["Y"]
        low = 0 if o["T"] == "Conveyor" else 10
        assert low <= z <= distance - 8, f"{where}: object at z {z} outside {low}..{distance - 8}"
        if o["T"] in MOVING_OBSTACLES:
            # Where it sweeps on the road as placed (world x): a runner straight down the middle
            # (0.4 either side of x 0) stays clear, and so does one on the other side.
            at = x + road_centre(sine, z)
            assert abs(at) - OBSTACLE_SWEEP >= 0.45, f"{where}: {o['T']} at z {z} sweeps the middle"
            # The road's edges are its half width either side of its centre there (road space).
            assert abs(x) + OBSTACLE_SWEEP <= 2.5 + (sine[0] if sine else 0.0) + 0.01, \
                f"{where}: {o['T']} at z {z} sweeps off the road"
        if o["T"] == "ProjectileCollector":
            assert abs(x) >= abs(CL), f"{where}: collector at z {z} stands in the middle"
    gates = sorted((o for o in objects if o["T"] == "EvoMultiGate"), key=lambda o: o["P"]["Y"])
    assert not gates or any(o["T"] == "Conveyor" for o in objects), f"{where}: a multi-gate needs a conveyor"
    since = 0
    for g in gates:
        z = g["P"]["Y"]
        section = [o for o in objects if o["T"] == "ProjectileCollector" and since < o["P"]["Y"] < z]
        assert section, f"{where}: no collector before the multi-gate at z {z}"
        assert len(section) * COLLECTOR_CAPACITY >= MULTI_GATE_REQUIREMENTS[-1], \
            f"{where}: the collectors before z {z} cannot unlock the last sub-gate"
        first = min(o["P"]["Y"] for o in section)
        assert z - max(o["P"]["Y"] for o in section) >= 20, f"{where}: the last collector is too close to the multi-gate"
        for o in objects:
            if o["T"] == "Gate" and first <= o["P"]["Y"] <= z:
                kind = o["C"][0]["D"]["GateType"]
                assert kind not in YEAR_GATES, f"{where}: a year gate among the collectors sends them half full"
        since = z
    assert not [o for o in objects if o["T"] == "ProjectileCollector" and o["P"]["Y"] > since], \
        f"{where}: collectors after the last multi-gate deliver nowhere"
    if any(o["T"] == "ProjectileCollector" for o in objects) and sine:
        # A straight run down the middle must pass between the collectors.
        for o in objects:
            if o["T"] == "ProjectileCollector":
                assert abs(road_centre(sine, o["P"]["Y"])) < 0.05, f"{where}: collector at z {o['P']['Y']} on the swing"


def on_road(o, sine):
    """The object placed on the road at its distance: its x offset by the road's centre there."""
    if o["T"] == "Conveyor" or not sine:
        return o
    placed = dict(o)
    x, z = o["P"]["X"], o["P"]["Y"]
    placed["P"] = {"X": round(x + road_centre(sine, z), 3), "Y": z}
    return placed


def level(number, distance, objects, sine=None):
    """sine: (amplitude, period) for a sine road, None for a straight one. Objects are given in
    road space (x across the road from its centre line, z along it)."""
    for o in objects:
        if o["P"]["X"] is None:  # a moving obstacle on the side the road swings to (left when straight)
            o["P"]["X"] = math.copysign(OBSTACLE_SIDE, road_centre(sine, o["P"]["Y"]) or -1.0)
    check(number, distance, objects, sine)
    road_length = distance + LEVEL_END_LENGTH
    if sine:
        amplitude, period = sine
        # Wide enough that the runner's band (world x +-2.15) stays on the road through the swing.
        road = {"T": "SinRoad", "N": "line", "P": {"X": 0, "Y": 0},
                "C": [{"T": "SinCurveProvider", "D": {"Amplitude": amplitude, "Frequency": period}},
                      {"T": "Road", "D": {"Distance": road_length, "Width": 5 + 2 * amplitude, "VertexSpacing": 2}}]}
    else:
        road = {"T": "LineRoad", "N": "line", "P": {"X": 0, "Y": 0},
                "C": [{"T": "Road", "D": {"Distance": road_length, "Width": 5, "VertexSpacing": 20}}]}
    end = {"T": "LevelEnd", "N": "levelEnd", "P": {"X": C, "Y": distance}}
    return {
        "Id": f"level-{number:02d}",
        "Distance": distance,
        "CurveObject": "line",
        "PlayerObject": "player",
        "Objects": [road, {"T": "Player", "N": "player", "P": {"X": 0, "Y": 0}}]
                   + [on_road(o, sine) for o in sorted(objects, key=lambda o: o["P"]["Y"])]
                   + [on_road(end, sine)],
    }


LEVELS = [
    # 1: two easy choices and a free upgrade; nothing can hurt.
    level(1, 70, [
        gate(L, 20, FIRE_RATE, 5), gate(R, 20, RANGE, 5),
        gate(C, 38, EVO_YEARS, 4),
        gate(L, 55, MONEY, 10), gate(R, 55, EVO_YEARS, 1),
    ]),
    # 2: every kind of gate, and a red one that shooting turns blue.
    level(2, 85, [
        gate(L, 18, FIRE_RATE, 6), gate(R, 18, FIRE_RATE, -4, hit=2),
        gate(L, 34, EVO_MONTHS, 30), gate(R, 34, RANGE, 8),
        gate(L, 50, EVO_DAYS, 300, hit=20), gate(R, 50, MONEY, 15),
        gate(L, 66, MONEY, 15), gate(R, 66, EVO_YEARS, 3),
    ]),
    # 3: barricades: planks to shoot away before the gate opens.
    level(3, 95, [
        gate(C, 20, FIRE_RATE, 10, barricade=PLANKS, hp=4),
        gate(L, 36, EVO_YEARS, 3), gate(R, 36, RANGE, 10, barricade=PLANKS, hp=3),
        gate(L, 52, MONEY, 20, barricade=PLANKS, hp=5), gate(R, 52, FIRE_RATE, 5),
        gate(C, 70, EVO_YEARS, 4, barricade=PLANKS, hp=6),
        gate(L, 84, EVO_MONTHS, 24), gate(R, 84, MONEY, 25),
    ]),
    # 4: speed bands: fast across the road, then a fast and a slow lane, then a slow one.
    level(4, 105, [
        gate(L, 18, FIRE_RATE, 8), gate(R, 18, RANGE, 8),
        band(C, 32, 0.6),
        gate(L, 48, EVO_YEARS, 3), gate(R, 48, MONEY, 20),
        band(L, 64, 0.7, width=2.2), band(R, 64, -0.5, width=2.2),
        band(C, 80, -0.4),
        gate(L, 94, EVO_MONTHS, 30), gate(R, 94, FIRE_RATE, 6),
    ]),
    # 5: the first sine road, gently swinging, with what the player knows so far.
    level(5, 115, [
        gate(L, 18, FIRE_RATE, 10), gate(R, 18, EVO_YEARS, 3),
        gate(C, 34, RANGE, 12, barricade=PLANKS, hp=4),
        band(C, 50, 0.6),
        gate(L, 66, MONEY, 25), gate(R, 66, EVO_DAYS, 400, hit=20),
        gate(L, 84, EVO_YEARS, 4), gate(R, 84, FIRE_RATE, -5, hit=2),
        gate(L, 100, MONEY, 30), gate(R, 100, RANGE, 10),
    ], sine=(0.5, 120)),
    # 6: the sliding block, in one lane at a time.
    level(6, 125, [
        gate(L, 18, FIRE_RATE, 8), gate(R, 18, EVO_YEARS, 3),
        slider(34, L),
        gate(L, 48, RANGE, 10), gate(R, 48, MONEY, 25),
        slider(62, R),
        gate(C, 76, EVO_YEARS, 4, barricade=PLANKS, hp=5),
        slider(90, L),
        gate(L, 104, MONEY, 30), gate(R, 104, FIRE_RATE, 6),
    ]),
    # 7: the swinging axe.
    level(7, 135, [
        gate(L, 18, FIRE_RATE, 10), gate(R, 18, RANGE, 10),
        axe(34, R),
        gate(L, 48, EVO_YEARS, 4), gate(R, 48, MONEY, 25),
        band(C, 62, 0.6),
        axe(76, L),
        gate(C, 90, FIRE_RATE, 10, barricade=PLANKS, hp=6),
        slider(104, R),
        gate(L, 118, EVO_MONTHS, 36), gate(R, 118, MONEY, 35),
    ]),
    # 8: the spinning bar, on a sine road.
    level(8, 145, [
        gate(L, 18, FIRE_RATE, 10), gate(R, 18, EVO_YEARS, 3),
        spinner(34),
        gate(L, 48, MONEY, 30), gate(R, 48, RANGE, 12),
        spinner(62),
        gate(L, 76, EVO_YEARS, 4, barricade=PLANKS, hp=4), gate(R, 76, FIRE_RATE, -6, hit=2),
        axe(92),
        band(C, 106, -0.4),
        gate(L, 122, EVO_DAYS, 500, hit=25), gate(R, 122, MONEY, 40),
    ], sine=(0.5, 140)),
    # 9: collectors: shot full they ride the conveyor to the multi-gate, whose sub-gates add years.
    level(9, 150, [
        conveyor(10),
        gate(L, 16, FIRE_RATE, 10), gate(R, 16, RANGE, 10),
        *collectors(36),
        multigate(118),
        gate(L, 134, MONEY, 30), gate(R, 134, EVO_YEARS, 3),
    ]),
    # 10: the safe and the brick wall, between obstacles.
    level(10, 160, [
        gate(L, 16, FIRE_RATE, 8), gate(R, 16, EVO_YEARS, 3),
        gate(C, 32, EVO_YEARS, 5, barricade=SAFE, hp=4),
        band(C, 46, 0.6),
        gate(L, 60, MONEY, 40, hit=2, barricade=BRICKS, hp=6), gate(R, 60, FIRE_RATE, 10),
        slider(74, L),
        gate(L, 88, RANGE, 12, barricade=SAFE, hp=6), gate(R, 88, EVO_MONTHS, 36),
        axe(102, R),
        gate(C, 116, FIRE_RATE, 12, barricade=BRICKS, hp=6),
        spinner(130, R),
        gate(L, 144, EVO_DAYS, 600, hit=30), gate(R, 144, MONEY, 45),
    ]),
    # 11: every obstacle on a sine road, lanes to choose between bands.
    level(11, 170, [
        gate(L, 16, FIRE_RATE, 10), gate(R, 16, EVO_YEARS, 4),
        spinner(30), slider(42),
        gate(L, 56, RANGE, 15), gate(R, 56, MONEY, 35),
        axe(70),
        band(L, 84, -0.5, width=2.2), band(R, 84, 0.7, width=2.2),
        gate(C, 98, EVO_YEARS, 5, barricade=PLANKS, hp=4),
        slider(112), spinner(124),
        gate(L, 138, FIRE_RATE, 12, barricade=BRICKS, hp=8), gate(R, 138, EVO_DAYS, 600, hit=30),
        gate(L, 154, MONEY, 50, hit=3), gate(R, 154, FIRE_RATE, -10, hit=3),
    ], sine=(0.5, 100)),
    # 12: collectors again, after bands and a barricade.
    level(12, 180, [
        conveyor(10),
        gate(L, 16, FIRE_RATE, 12), gate(R, 16, MONEY, 20),
        band(C, 30, 0.5),
        gate(C, 44, RANGE, 10, barricade=PLANKS, hp=4),
        *collectors(60, first=CR),
        multigate(140),
        band(L, 154, 0.7, width=2.2), band(R, 154, -0.5, width=2.2),
        gate(L, 168, EVO_YEARS, 5), gate(R, 168, MONEY, 40),
    ]),
    # 13: red choices, obstacles and bands on a long swing.
    level(13, 190, [
        gate(L, 16, FIRE_RATE, -6, hit=2), gate(R, 16, EVO_YEARS, -2),
        band(C, 30, 0.6),
        gate(L, 44, RANGE, 12, barricade=SAFE, hp=6), gate(R, 44, FIRE_RATE, 10),
        axe(58), spinner(72),
        gate(L, 86, EVO_YEARS, 6), gate(R, 86, MONEY, 45),
        slider(100),
        gate(C, 114, FIRE_RATE, 15, barricade=BRICKS, hp=12),
        band(C, 128, -0.5),
        gate(L, 142, EVO_MONTHS, 48), gate(R, 142, MONEY, 60, hit=2),
        axe(156),
        gate(L, 170, EVO_YEARS, 5), gate(R, 170, FIRE_RATE, 8),
    ], sine=(0.5, 160)),
    # 14: collectors with obstacles before and after them.
    level(14, 200, [
        conveyor(10),
        gate(L, 16, FIRE_RATE, 10), gate(R, 16, EVO_YEARS, 3),
        slider(30, L),
        gate(L, 44, FIRE_RATE, 8), gate(R, 44, RANGE, 10),
        *collectors(60),
        multigate(140),
        axe(154, R),
        spinner(168, L),
        gate(L, 182, MONEY, 50), gate(R, 182, EVO_MONTHS, 36),
    ]),
    # 15: barricades in pairs, obstacles in turns, red gates worth shooting up.
    level(15, 210, [
        gate(L, 16, FIRE_RATE, 12, barricade=PLANKS, hp=4), gate(R, 16, EVO_YEARS, 4, barricade=PLANKS, hp=4),
        spinner(30), band(C, 44, 0.7),
        gate(L, 58, RANGE, 15), gate(R, 58, MONEY, 60, hit=2),
        slider(72), axe(86),
        gate(C, 100, EVO_YEARS, 8, barricade=SAFE, hp=6),
        band(C, 114, -0.5),
        gate(L, 128, FIRE_RATE, 15, barricade=BRICKS, hp=10), gate(R, 128, EVO_MONTHS, 72),
        spinner(142), slider(156),
        gate(L, 170, EVO_DAYS, 1000, hit=50), gate(R, 170, FIRE_RATE, -12, hit=4),
        axe(184),
        gate(L, 198, MONEY, 100, hit=4), gate(R, 198, EVO_YEARS, 6),
    ], sine=(0.5, 120)),
    # 16: the long straight run: everything but the collectors, tighter.
    level(16, 220, [
        gate(L, 16, FIRE_RATE, 8), gate(R, 16, EVO_YEARS, 3),
        axe(30, L), slider(44, R),
        gate(C, 58, RANGE, 15, barricade=PLANKS, hp=6),
        band(C, 72, -0.5),
        gate(L, 86, MONEY, 50, hit=2, barricade=SAFE, hp=10), gate(R, 86, FIRE_RATE, 12),
        spinner(100, L), axe(114, R),
        gate(L, 128, EVO_YEARS, 8, barricade=BRICKS, hp=12), gate(R, 128, EVO_MONTHS, 60),
        band(L, 142, 0.7, width=2.2), band(R, 142, -0.5, width=2.2),
        gate(L, 156, FIRE_RATE, -10, hit=4), gate(R, 156, RANGE, -8, hit=4),
        slider(170, R), spinner(184, L),
        gate(L, 198, EVO_DAYS, 900, hit=45), gate(R, 198, MONEY, 90, hit=3),
    ]),
    # 17: collectors among everything else.
    level(17, 230, [
        conveyor(10),
        gate(L, 16, FIRE_RATE, 12), gate(R, 16, EVO_YEARS, 4),
        spinner(30, R),
        gate(C, 44, FIRE_RATE, 8, barricade=PLANKS, hp=4),
        *collectors(60, first=CR),
        multigate(140),
        slider(154, L),
        gate(L, 168, MONEY, 60, barricade=SAFE, hp=8), gate(R, 168, RANGE, 12),
        band(C, 182, 0.6),
        axe(196, L),
        gate(L, 210, EVO_YEARS, 6), gate(R, 210, MONEY, 70),
    ]),
    # 18 to 22 repeat after the pack ends: between them they hold every mechanic.
    # 18: every barricade, band and obstacle on a sine road.
    level(18, 240, [
        gate(L, 16, FIRE_RATE, 10, barricade=PLANKS, hp=4), gate(R, 16, EVO_YEARS, 4),
        spinner(30), band(C, 44, 0.6),
        gate(L, 58, RANGE, 15, barricade=SAFE, hp=6), gate(R, 58, MONEY, 60, hit=2),
        slider(72), axe(86),
        gate(C, 100, EVO_YEARS, 8, barricade=BRICKS, hp=12),
        band(L, 114, -0.5, width=2.2), band(R, 114, 0.7, width=2.2),
        gate(L, 128, FIRE_RATE, 15), gate(R, 128, EVO_MONTHS, 72),
        spinner(142), slider(156),
        gate(L, 170, FIRE_RATE, -12, hit=4), gate(R, 170, EVO_DAYS, 1000, hit=50),
        axe(184),
        band(C, 198, -0.4),
        gate(L, 212, MONEY, 100, hit=4), gate(R, 212, EVO_YEARS, 6),
    ], sine=(0.5, 150)),
    # 19: collectors between bands and obstacles.
    level(19, 250, [
        conveyor(10),
        gate(L, 16, FIRE_RATE, 12), gate(R, 16, RANGE, 12),
        band(C, 30, 0.6),
        slider(44, L),
        gate(L, 58, FIRE_RATE, 8), gate(R, 58, MONEY, 30),
        *collectors(74),
        multigate(154),
        band(L, 168, 0.7, width=2.2), band(R, 168, -0.5, width=2.2),
        spinner(182, L),
        gate(L, 196, MONEY, 80, hit=2, barricade=BRICKS, hp=8), gate(R, 196, EVO_MONTHS, 48),
        axe(210, R),
        gate(L, 226, EVO_YEARS, 6), gate(R, 226, MONEY, 90),
    ]),
    # 20: every gate kind on a sine road, obstacles in turns.
    level(20, 260, [
        gate(L, 16, FIRE_RATE, 12), gate(R, 16, EVO_DAYS, 400, hit=20),
        axe(30), band(C, 44, 0.7),
        gate(L, 58, RANGE, 15, barricade=SAFE, hp=8), gate(R, 58, MONEY, 60),
        spinner(72),
        gate(C, 86, EVO_YEARS, 8, barricade=PLANKS, hp=10),
        slider(100), axe(114),
        gate(L, 128, FIRE_RATE, -12, hit=4), gate(R, 128, EVO_MONTHS, 60),
        band(L, 142, -0.5, width=2.2), band(R, 142, 0.7, width=2.2),
        gate(L, 156, FIRE_RATE, 15, barricade=BRICKS, hp=12), gate(R, 156, MONEY, 80, hit=2),
        spinner(170), slider(184),
        gate(L, 198, EVO_YEARS, 7), gate(R, 198, RANGE, -10, hit=5),
        band(C, 212, -0.4),
        gate(L, 226, MONEY, 120, hit=4), gate(R, 226, EVO_YEARS, 6),
        axe(240),
    ], sine=(0.5, 130)),
    # 21: collectors behind barricades and obstacles.
    level(21, 270, [
        conveyor(10),
        gate(L, 16, FIRE_RATE, 12, barricade=PLANKS, hp=4), gate(R, 16, FIRE_RATE, 6),
        axe(30, L),
        gate(C, 44, RANGE, 12, barricade=SAFE, hp=6),
        spinner(58, R),
        gate(L, 72, FIRE_RATE, 8), gate(R, 72, MONEY, 40),
        *collectors(88, first=CR),
        multigate(168),
        slider(182, R),
        gate(L, 196, EVO_YEARS, 6, barricade=BRICKS, hp=10), gate(R, 196, MONEY, 80),
        band(C, 210, 0.6),
        axe(224, R),
        gate(L, 238, EVO_MONTHS, 72), gate(R, 238, MONEY, 100, hit=3),
        spinner(252, L),
    ]),
    # 22: the long swing to close the pack; numbers after it repeat levels 18 to 22.
    level(22, 280, [
        gate(L, 16, FIRE_RATE, 12), gate(R, 16, EVO_YEARS, 4),
        spinner(30), slider(44),
        gate(L, 58, RANGE, 15, barricade=PLANKS, hp=6), gate(R, 58, MONEY, 60, hit=2),
        band(C, 72, 0.7),
        axe(86),
        gate(C, 100, EVO_YEARS, 8, barricade=SAFE, hp=6),
        band(C, 114, -0.5),
        gate(L, 128, FIRE_RATE, 15, barricade=BRICKS, hp=10), gate(R, 128, EVO_MONTHS, 72),
        spinner(142), slider(156),
        gate(L, 170, FIRE_RATE, -12, hit=4), gate(R, 170, EVO_DAYS, 1000, hit=50),
        axe(184), spinner(198),
        band(L, 212, 0.7, width=2.2), band(R, 212, -0.5, width=2.2),
        gate(L, 226, MONEY, 120, hit=4), gate(R, 226, EVO_YEARS, 7),
        slider(240),
        gate(L, 254, FIRE_RATE, -8, hit=4), gate(R, 254, EVO_YEARS, 5),
    ], sine=(0.5, 160)),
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
