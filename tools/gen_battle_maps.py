#!/usr/bin/env python3
"""Writes the battle maps of the fixture expansion file: testdata/expansion/mapdata/map_<id>.json.

One bundle per map, its one asset the map's scene: a root "Map_<id>" carrying the descriptor
MapInfo (camera clips "Move1" ... "Stage3" on the child "CameraAni", camera anchors, blocking and
effect objects, the position lists, round areas as box colliders, a raid-boss anchor where a boss
may stand) and its walkable floor (MapWalkArea). Maps made: every map the fixture stages name
(111 to 130) and the fixed maps of the other modes: 501 the skill preview (one camera anchor), 502 the tap-boss field (one camera anchor behind the
heroes), 503 Elba, 504 rank battle (one camera anchor),
505 guild battle (its own field between the two guilds' ends, split-screen cameras), 509 three-lane PvP (tower anchors), 511 fifteen-unit rank
battle, 512 colosseum, 606 world boss, 607 real-time raid (the boss on its anchor), 608 challenge tower (its 13 x 13 grid corners), 609 rebirth.
Map 112 carries two traps (one on a fixture skill, one on a skill the tables lack); map 117 (stage
1-7, the trap stage) two in round 1 among the heroes, one with a warning area.

Map 1 is the lobby: its floor lies at y = -300 (where the players' avatars stand), the two ground
objects "Dimension_Ter_Pre" and "Dimension_Ter_winter_Pre" (box colliders) side by side, twelve
building anchors in a ring, each with one child where the building's plate hangs and a box
collider on the anchor for the touch picking, an effect per building, one camera anchor looking at the ring's
centre (the lobby camera sits on it unturned), the camera clips and one tappable scenery object of
the lobby place ("ClickObj_Lobby", 60 before the centre, its bubble anchor "TalkBoxTr" above it).

The stage maps are one flat arena: three round areas 300 apart along +z, each 200 x 200; heroes
stand 40 before an area's centre in rows of five 15 apart, the enemy area lies behind the centre
(corners (-30, 0, 40) and (30, 0, 85) from it); round 2's enemy area is turned a quarter about the
vertical axis around its centre.

The committed JSON is the source; this script only makes it again. Usage:
  tools/gen_battle_maps.py          rewrite the files
  tools/gen_battle_maps.py --check  exit 1 when the files differ from what it would write
"""
import json
import math
import pathlib
import sys

from fixture_files import write_or_check

OUT = pathlib.Path(__file__).resolve().parent.parent / "testdata" / "expansion" / "mapdata"

STAGE_MAPS = list(range(111, 131))
FIXED_MAPS = [501, 502, 503, 504, 505, 509, 511, 512, 606, 607, 608, 609]

ROUND_GAP = 300
HALF = 100
CLIPS = [("Move1", 2.0), ("Stage1", 1.0), ("Move2", 2.0), ("Stage2", 1.0), ("Move3", 2.0), ("Stage3", 1.0)]


def num(v):
    v = round(v, 4)
    return "%g" % (0 if v == 0 else v)


def vec(p):
    return ",".join(num(c) for c in p)


def vecs(points):
    return ";".join(vec(p) for p in points)


def quat_y(deg):
    h = math.radians(deg) / 2
    return (0.0, math.sin(h), 0.0, math.cos(h))


def node(name, components=(), children=(), active=True, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def at(name, p, children=(), components=()):
    return node(name, [{"type": "Transform", "position": vec(p)}] + list(components), children)


def center(r):
    return (0, 0, r * ROUND_GAP)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def hero_slots(r, count):
    c = center(r)
    return [add(c, ((s % 5 - 2) * 15, 0, -40 - (s // 5) * 15)) for s in range(count)]


def timed_points(r):
    c = center(r)
    return [add(c, ((i % 5 - 2) * 12, 0, 45 + (i // 5) * 10)) for i in range(25)]


def arena_positions(name, grid=None):
    pos = {
        "mapName": name,
        "StartPos": vecs(hero_slots(0, 15)),
        "Battle1Pos": vecs(hero_slots(0, 15)),
        "Battle2Pos": vecs(hero_slots(1, 15)),
        "Battle3Pos": vecs(hero_slots(2, 15)),
        "EnemyBattlePivot": vecs([center(0), center(1), center(2)]),
        "EnemyBattleRot": ";".join(",".join(num(c) for c in q) for q in [quat_y(0), quat_y(90), quat_y(0)]),
        "EnemyBattle1TimePos": vecs(timed_points(0)),
        "EnemyBattle2TimePos": vecs(timed_points(1)),
        "EnemyBattle3TimePos": vecs(timed_points(2)),
    }
    for r in range(3):
        c = center(r)
        pos["EnemyBattle%dPos" % (r + 1)] = vecs([add(c, (-30, 0, 40)), add(c, (30, 0, 85))])
    if grid:
        pos["EnemyBattle1Pos"] = vecs(grid)
    return pos


def camera_anchor(name, p):
    """An anchor whose camera, turned the half turn the battle camera adds, looks at round 1's centre."""
    d = (-p[0], -p[1], -p[2])
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return node(name, [{"type": "Transform", "position": vec(p), "euler": vec((-pitch, yaw + 180, 0))}])


def ground(centre=(0, -0.5, ROUND_GAP), size=(2 * HALF, 1, 2 * ROUND_GAP + 2 * HALF)):
    """The walkable floor's collider, tagged for the touch picking: its top face is the floor."""
    return node("Ground", [{"type": "Transform", "position": vec(centre)},
                           {"type": "BoxCollider", "size": vec(size), "center": "0,0,0"}], tag="ground")


def battle_map(map_id, cameras=3, raid_boss=False, traps=(), extra_components=(), extra_children=(), grid=None,
               camera_points=None, walk=None, floor=None):
    name = "Map_%d" % map_id
    points = camera_points or [(i * 40 - 40, 60, -120) for i in range(cameras)]
    cameras = len(points)
    camera_nodes = [camera_anchor("Cam%d" % i, p) for i, p in enumerate(points)]
    rounds = [at("Round%d" % (r + 1), center(r), components=[
        {"type": "BoxCollider", "size": vec((2 * HALF, 100, 2 * HALF)), "center": "0,0,0", "enabled": False}])
        for r in range(3)]
    children = [
        node("CameraAni", [{"type": "Animation", "clips": ";".join("%s:%g" % c for c in CLIPS)}]),
        node("Cameras", children=camera_nodes),
        node("BlockObj"),
        node("MapEffect", children=[node("Fog_fx")]),
        node("Rounds", children=rounds),
        ground(*floor) if floor else ground(),
    ]
    info = {"type": "MapInfo", "cameraAnimation": "CameraAni",
            "cameras": ";".join("Cameras/Cam%d" % i for i in range(cameras)),
            "blockObj": "BlockObj", "effectObj": "MapEffect",
            "roundColliders": "Rounds/Round1;Rounds/Round2;Rounds/Round3"}
    if raid_boss:
        children.append(at("RaidBossPos", add(center(0), (0, 0, 70))))
        info["raidBoss"] = "RaidBossPos"
    info.update(arena_positions(name, grid))
    walk = walk or [[(-HALF, 0, -HALF), (-HALF, 0, 2 * ROUND_GAP + HALF), (HALF, 0, 2 * ROUND_GAP + HALF), (HALF, 0, -HALF)]]
    components = [{"type": "MapWalkArea", "polygons": "|".join(vecs(poly) for poly in walk)}]
    if traps:
        trap_nodes = []
        for i, t in enumerate(traps):
            trap_nodes.append(at("Trap%d" % (i + 1), t["pos"], components=[dict(
                {"type": "TrapData", "round": t["round"], "skill": t["skill"], "startTime": t["start"],
                 "loopTime": t["loop"], "effect": t["effect"], "readyEffect": t.get("ready", ""), "shape": 1})]))
        children.append(node("Traps", children=trap_nodes))
        components.append({"type": "MapTrapInfo",
                           "traps": ";".join("Traps/Trap%d" % (i + 1) for i in range(len(traps)))})
    children.extend(extra_children)
    components.extend(extra_components)
    components.append(info)
    root = node(name, components, children)
    return {"assets": [{"name": name, "kind": "scene", "root": root}]}


# The guild battle's field: each guild's line at an end (z -190 and 190, height -20, as the battle's
# constants place them), the ground rising from both ends to the flat middle where the front lines
# meet (height 1.574439 from z -63 to 63). The touch picking's ground stays at height 0, as on every map.
GUILD_END_Z = 190
GUILD_END_Y = -20
GUILD_FRONT_Z = 63
GUILD_FRONT_Y = 1.574439
GUILD_HALF_X = 160


def guild_battle_map():
    """Map 505: the field above; the battle camera's three anchors behind the player's line, and the
    split-screen opening's upper camera behind the enemy's, looking back at the middle, drawing the
    upper half of the screen over the main camera's lower half."""
    x, end, front = GUILD_HALF_X, GUILD_END_Z + 40, GUILD_FRONT_Z
    steps = [(-end, GUILD_END_Y), (-GUILD_END_Z, GUILD_END_Y), (-front, GUILD_FRONT_Y), (front, GUILD_FRONT_Y),
             (GUILD_END_Z, GUILD_END_Y), (end, GUILD_END_Y)]
    walk = [[(-x, y0, z0), (-x, y1, z1), (x, y1, z1), (x, y0, z0)] for (z0, y0), (z1, y1) in zip(steps, steps[1:])]
    up = (0, 80, 330)
    d = tuple(-c for c in up)
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    upper = node("EnemyCamera", [{"type": "Camera", "rect": "0,0.5,1,0.5", "depth": "1", "fieldOfView": "52"}])
    guild_cam = node("GuildCameras", children=[
        node("EnemyCameraTr", [{"type": "Transform", "position": vec(up), "euler": vec((pitch, yaw, 0))}], [upper]),
        at("MyCameraTr", (0, 80, -330))])
    return battle_map(505, camera_points=[(i * 60 - 60, 80, -330) for i in range(3)], walk=walk,
                      floor=((0, -0.5, 0), (2 * x, 1, 2 * end)), extra_children=[guild_cam],
                      extra_components=[{"type": "GuildBattleMapInfo", "enemyCamera": "GuildCameras/EnemyCameraTr",
                                         "myCamera": "GuildCameras/MyCameraTr"}])


LOBBY_Y = -300
LOBBY_CENTRE = (20, LOBBY_Y, 80)


def lobby_map():
    name = "Map_1"
    anchors, effects = [], []
    for i in range(12):
        a = math.radians(i * 30)
        p = (LOBBY_CENTRE[0] + 110 * math.sin(a), LOBBY_Y, LOBBY_CENTRE[2] + 110 * math.cos(a))
        anchors.append(node("Building%d" % i, [
            {"type": "Transform", "position": vec(p)},
            {"type": "BoxCollider", "size": "16,20,16", "center": "0,10,0"}],
            [at("Plate", (0, 24, 0))]))
        effects.append(node("Effect%d" % i))
    ground = [node(n, [{"type": "Transform", "position": vec((x, LOBBY_Y - 0.5, LOBBY_CENTRE[2]))},
                       {"type": "BoxCollider", "size": "150,1,300", "center": "0,0,0"}])
              for n, x in (("Dimension_Ter_Pre", -55), ("Dimension_Ter_winter_Pre", 95))]
    # Far enough back that the narrower view of the content map (30 degrees) still holds every building.
    cam = (LOBBY_CENTRE[0], LOBBY_Y + 256, LOBBY_CENTRE[2] - 352)
    d = tuple(c - k for c, k in zip(LOBBY_CENTRE, cam))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    children = [
        node("CameraAni", [{"type": "Animation", "clips": ";".join("%s:%g" % c for c in CLIPS)}]),
        node("Cameras", children=[node("Cam0", [{"type": "Transform", "position": vec(cam),
                                                 "euler": vec((pitch, yaw, 0))}])]),
        node("Buildings", children=anchors),
        node("Effects", children=effects),
        # Tappable scenery of the lobby place (1), its bubble on the anchor above it.
        node("ClickObj_Lobby", [{"type": "Transform", "position": vec((LOBBY_CENTRE[0], LOBBY_Y, LOBBY_CENTRE[2] - 60))},
                                {"type": "BoxCollider", "size": "16,20,16", "center": "0,10,0"},
                                {"type": "UIClickObj", "place": "1", "talkBox": "TalkBoxTr"}],
             [at("TalkBoxTr", (0, 34, 0))]),
    ] + ground
    half_x, half_z = 130, 150
    components = [
        {"type": "MapWalkArea", "polygons": vecs([
            (LOBBY_CENTRE[0] - half_x, LOBBY_Y, LOBBY_CENTRE[2] - half_z),
            (LOBBY_CENTRE[0] - half_x, LOBBY_Y, LOBBY_CENTRE[2] + half_z),
            (LOBBY_CENTRE[0] + half_x, LOBBY_Y, LOBBY_CENTRE[2] + half_z),
            (LOBBY_CENTRE[0] + half_x, LOBBY_Y, LOBBY_CENTRE[2] - half_z)])},
        {"type": "DungeonMapPosData", "anchors": ";".join("Buildings/Building%d" % i for i in range(12)),
         "effects": ";".join("Effects/Effect%d" % i for i in range(12))},
        {"type": "MapInfo", "cameraAnimation": "CameraAni", "cameras": "Cameras/Cam0", "mapName": name},
    ]
    return {"assets": [{"name": name, "kind": "scene", "root": node(name, components, children)}]}


def all_maps():
    out = {1: lobby_map()}
    for m in STAGE_MAPS:
        traps = ()
        if m == 112:
            traps = ({"round": 1, "skill": 10, "start": 7, "loop": 9, "effect": "Trap_Fire", "ready": "Trap_Ready",
                      "pos": (0, 0, 60)},
                     {"round": 2, "skill": 999999, "start": 4, "loop": 6, "effect": "Trap_Ice", "pos": (0, 0, 360)})
        if m == 117:
            # Stage 1-7's round 1, among the heroes: one trap without a warning, one firing every
            # second behind its warning area (their times come from their skills' values).
            traps = ({"round": 1, "skill": 40001, "start": 6, "loop": 9, "effect": "Instant", "pos": (-15, 0, -40)},
                     {"round": 1, "skill": 40002, "start": 3, "loop": 1, "effect": "Instant", "ready": "Trap_Ready",
                      "pos": (15, 0, -40)})
        out[m] = battle_map(m, raid_boss=True, traps=traps)
    out[501] = battle_map(501, cameras=1)
    # The tap-boss field: the boss at the centre, the heroes in an arc before it, the camera
    # behind the heroes.
    out[502] = battle_map(502, camera_points=[(0, 70, 150)])
    out[503] = battle_map(503)
    out[504] = battle_map(504, cameras=1)
    out[505] = guild_battle_map()
    towers = node("Towers", children=[at("My%d" % i, ((i - 1) * 60, 0, -80)) for i in range(3)] +
                  [at("Enemy%d" % i, ((i - 1) * 60, 0, 80)) for i in range(3)])
    out[509] = battle_map(509, extra_children=[towers], extra_components=[
        {"type": "ThreeOnThreePosData", "myTeam": ";".join("Towers/My%d" % i for i in range(3)),
         "enemyTeam": ";".join("Towers/Enemy%d" % i for i in range(3))}])
    out[511] = battle_map(511)
    out[512] = battle_map(512)
    out[606] = battle_map(606, raid_boss=True)
    out[607] = battle_map(607, raid_boss=True)
    # The challenge tower's grid: 13 steps of 10 from corner A towards corner B.
    out[608] = battle_map(608, grid=[(-60, 0, -60), (70, 0, 70)])
    out[609] = battle_map(609)
    return out


def text_of(m):
    return json.dumps(m, indent=1, sort_keys=False) + "\n"


def main():
    return write_or_check(((OUT / ("map_%d.json" % key), text_of(m)) for key, m in sorted(all_maps().items())), "battle maps")


if __name__ == "__main__":
    sys.exit(main())
