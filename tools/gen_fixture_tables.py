#!/usr/bin/env python3
"""Writes the fixture world of reference tables to testdata/tables/ (and the new player's few
tables to testdata/server/newplayer/tables/).

One file per table id (table_01.json ... table_65.json), each exactly as the server sends a table:
{"TableId": n, "Value": [rows]}, one row per line. The committed JSON is what the tests read; this
script is how it was made and how to remake it after a deliberate change:

    python3 tools/gen_fixture_tables.py            # rewrites testdata/tables/
    python3 tools/gen_fixture_tables.py --check    # fails when the committed files differ

The failure variants under testdata/tables/bad/ are written too.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "testdata", "tables")


def arr(values):
    """An integer-array column as the server writes it: JSON-array text, or "0" when empty."""
    values = [v for v in values if v]
    return "[" + ",".join(str(v) for v in values) + "]" if values else "0"


# ---------------------------------------------------------------- packed ids

def grow_type(job, hero, attack):
    return job * 16 + hero * 8 + attack


def upgrade_grow_id(gt, upgrade):
    return (gt >> 4) * 256 + ((gt >> 3) & 1) * 128 + (gt & 7) * 16 + upgrade


def stage_index(dungeon, world, stage):
    return dungeon * 4096 + world * 64 + stage


def equipment_id(etype, detail, grade):
    return etype * 128 + detail * 16 + grade


def mission_index(mtype, main, sub):
    return mtype * 8192 + main * 128 + sub


def achieve_index(atype, world, step):
    return atype * 8192 + world * 128 + step


NORMAL, ELITE, DAILY, EQUIP, RAIDBOSS, CAPTURE, CTATK, TRIBE = 0, 1, 2, 3, 6, 8, 10, 13
JINRAIDBOSS = 7  # a raid boss's Jin version
TIMETOWER = 5

# ---------------------------------------------------------------- heroes

# Six grow types, two heroes each (job, hero type, attack type). Grow type 0 is avoided on purpose:
# the link passes skip id 0.
GROW_TYPES = [
    grow_type(0, 0, 1),  # 1   tanker, physical, deal-tanker
    grow_type(0, 1, 0),  # 8   tanker, magic, tanker
    grow_type(1, 0, 2),  # 18  dealer, physical, short range
    grow_type(1, 0, 4),  # 20  dealer, physical, long range
    grow_type(1, 1, 3),  # 27  dealer, magic, middle range
    grow_type(2, 1, 5),  # 45  supporter, magic, healer
]
REBIRTH_DEFAULT_GROW = 100

HERO_NAMES = ["Aria", "Borin", "Cass", "Dorn", "Elin", "Fenn", "Gale", "Hilde", "Ivo", "Juna", "Kael", "Lyra"]
HEROES = []  # (id, tribe, grow type, name)
for i, name in enumerate(HERO_NAMES):
    HEROES.append((i + 1, 1 + (i % 2), GROW_TYPES[i // 2], name))

# Party combinations among the fixture heroes: (idx, main-skill bonus, stat, value, units, name).
COMBOS = [
    (1, 0, 1, 10, (1, 2, 0), "Shield Wall"),
    (2, 0, 2, 15, (3, 5, 7), "Arcane Circle"),
    (3, 2, 0, 0, (4, 6, 0), "Twin Blades"),
    (4, 0, 12, 50, (9, 11, 12), "Second Wind"),
]


def combos_of(unit_id):
    ids = [c[0] for c in COMBOS if unit_id in c[4]]
    return (ids + [0, 0, 0])[:3]


def hero_skills(unit_id):
    """Normal attack id and the skill ids of slots 0-6 (four skills, three empty slots)."""
    base = unit_id * 10
    return base, [base + 1, base + 2, base + 3, base + 4, 0, 0, 0]


EQUIP_SLOTS = 6
EQUIP_GRADES = range(1, 7)


def starting_equipment():
    return [equipment_id(slot, 0, 1) for slot in range(EQUIP_SLOTS)]


# ---------------------------------------------------------------- monsters and bosses

# Monsters: group 1 (ids 128-255); stage bosses: group 2 (256-383); guild raid bosses: group 5
# (640-767); the real-time raid boss: group 7 (896-1023).
MONSTERS = []  # (id, grow type, ai code, name)
for i in range(16):
    ai = [0x00, 0x12, 0x29, 0x10][i % 4]
    MONSTERS.append((128 + i, GROW_TYPES[i % len(GROW_TYPES)], ai, "Goblin %d" % (i + 1)))
BOSSES = []
for i in range(8):
    BOSSES.append((256 + i, GROW_TYPES[(i + 2) % len(GROW_TYPES)], 0x20 + (i % 3), "Warlord %d" % (i + 1)))
RAID_BOSSES = [(640, GROW_TYPES[0], 0x30, "Ancient Golem"), (641, GROW_TYPES[4], 0x31, "Storm Wyrm")]
REAL_RAID_BOSS = [(896, GROW_TYPES[2], 0x20, "Night Queen")]
# The world boss: group 8 (1024-1151).
WORLD_BOSS = [(1024, GROW_TYPES[1], 0x30, "Colossus")]


def monster_skills(unit_id):
    return 500 + (unit_id % 32) * 2, [500 + (unit_id % 32) * 2 + 1, 0, 0, 0, 0, 0, 0]


def unit_row(uid, tribe, gt, ai, name, normal, skills, equipment, combos, stats, attack_speed=100):
    con, str_, dex, int_ = stats
    return ([uid, tribe, gt, con, str_, dex, int_, 3 + (gt & 7), attack_speed, 100 + (uid % 5) * 5, 12, normal]
            + skills + equipment + [0, uid, combos[0], combos[1], combos[2], ai, name])


# ---------------------------------------------------------------- tables

T = {}

# 1: promotion recipes per grow type and upgrade number (0-8; 8 = DefineClass default maximum).
MATS_BY_GRADE = {g: [g * 100 + k for k in range(1, 5)] for g in range(1, 7)}  # table 10 ids
T[1] = []
for gt in GROW_TYPES:
    for up in range(0, 9):
        grade = min(6, 1 + up // 2)
        mats = MATS_BY_GRADE[grade]
        slots = [mats[(gt + k) % 4] for k in range(6)]
        T[1].append([gt, up, *slots, 1000 * (up + 1)])

# 2: units. Attack speed is blows per 1000 s: the base heroes strike once a second, the base
# monsters and bosses once in 2.5 s, a pace at which the saved party of the fixture account clears
# stage 1-5 and loses stage 1-3. Units of the later sections keep the slow default (one in 10 s).
HERO_ATTACK_SPEED = 1000
MONSTER_ATTACK_SPEED = 400
T[2] = []
for uid, tribe, gt, name in HEROES:
    normal, skills = hero_skills(uid)
    T[2].append(unit_row(uid, tribe, gt, 0x10 * (uid % 5), name, normal, skills, starting_equipment(),
                         combos_of(uid), (20 + uid, 15 + uid, 10 + uid, 12 + uid), HERO_ATTACK_SPEED))
# Hero 13, the skills screens' hero: the base heroes' layout, but a Sub_Add skill (main type 33)
# in slot 2, which the skills tab lists no row for. Kept out of HEROES so that no stage, shop or
# mission picks it up.
SKILL_HERO = (13, 1, GROW_TYPES[5], "Mira")
SKILL_HERO_MAIN_TYPES = [0, 5, 33, 6]
T[2].append(unit_row(SKILL_HERO[0], SKILL_HERO[1], SKILL_HERO[2], 0x10, SKILL_HERO[3], *hero_skills(SKILL_HERO[0]),
                     starting_equipment(), [0, 0, 0], (33, 28, 23, 25), HERO_ATTACK_SPEED))
for uid, gt, ai, name in MONSTERS:
    normal, skills = monster_skills(uid)
    T[2].append(unit_row(uid, 3, gt, ai, name, normal, skills, [0] * 6, [0, 0, 0], (30, 20, 10, 10), MONSTER_ATTACK_SPEED))
for uid, gt, ai, name in BOSSES + RAID_BOSSES + REAL_RAID_BOSS + WORLD_BOSS:
    normal, skills = monster_skills(uid)
    T[2].append(unit_row(uid, 4, gt, ai, name, normal, skills, [0] * 6, [0, 0, 0], (300, 120, 60, 60), MONSTER_ATTACK_SPEED))

# 3: growth per level for every grow type in use.
T[3] = [[gt, 10 + (gt % 7), 8 + (gt % 5), 6 + (gt % 3), 5 + (gt % 4)] for gt in GROW_TYPES]

# 4: promotion growth, each group's steps together and ascending (made cumulative by the loader).
T[4] = []
for gt in GROW_TYPES:
    for up in range(0, 9):
        step = 0 if up == 0 else up
        T[4].append([upgrade_grow_id(gt, up), 4 * step, 3 * step, 2 * step, 2 * step])

# 5: levels 1-115 (the cap of 5 transcendences); cumulative experience ends, action point maximum
# grows with the level.
T[5] = []
unit_exp = team_exp = 0
for lv in range(1, 116):
    unit_exp += 100 * lv
    # The shared account stands just past level 14 with 2150.
    team_exp += 5 * lv + 130
    T[5].append([lv, 60 + lv // 2, unit_exp, team_exp])

# 6: skills of heroes and monsters (ids below 50000). 46: special skills (50000 and above).
T[6] = []
for uid, _tribe, _gt, name in HEROES:
    normal, skills = hero_skills(uid)
    # The normal attack: one damage line at the current target (it travels by the model's delivery).
    T[6].append([normal, 20, 0, 2, 1, 2, 1, 10, 0, 1, 100, 0, 0, 0, 0, 0,
                 "%s Strike" % name, "Deals %d%% damage.", "Damage +%d"])
    for slot, sid in enumerate(s for s in skills if s):
        main_type = [0, 5, 4, 6][slot]           # main, first skill, passive, low hp
        cmd = [2, 3, 1, 60][slot]
        lvup = [0, 1, 0, 4][slot]
        T[6].append([sid, main_type, 30 if main_type == 6 else 0, 2 if slot != 2 else 1, 1 + slot, 2 << (slot % 2),
                     cmd, 80 + 20 * slot, 0, 3 + slot, 150 + 25 * slot, 50, 20 + slot, 0, lvup, 5,
                     "%s Skill %d" % (name, slot + 1), "Deals %d damage and %v1 to %v2.",
                     "Power +%d per level"])
normal, skills = hero_skills(SKILL_HERO[0])
T[6].append([normal, 20, 0, 2, 1, 2, 1, 10, 0, 1, 100, 0, 0, 0, 0, 0,
             "%s Strike" % SKILL_HERO[3], "Deals %d%% damage.", "Damage +%d"])
for slot, sid in enumerate(s for s in skills if s):
    main_type = SKILL_HERO_MAIN_TYPES[slot]
    T[6].append([sid, main_type, 30 if main_type == 6 else 0, 2, 1 + slot, 2, [2, 3, 1, 60][slot], 80 + 20 * slot, 0,
                 3 + slot, 150 + 25 * slot, 50, 20 + slot, 0, [0, 1, 0, 4][slot], 5,
                 "%s Skill %d" % (SKILL_HERO[3], slot + 1), "Deals %d damage and %v1 to %v2.", "Power +%d per level"])
MONSTER_SKILL_IDS = sorted({s for m in MONSTERS + BOSSES + RAID_BOSSES + REAL_RAID_BOSS + WORLD_BOSS
                            for s in [monster_skills(m[0])[0]] + monster_skills(m[0])[1] if s})
for sid in MONSTER_SKILL_IDS:
    main_type = 20 if sid % 2 == 0 else 0
    cmd = 1 if main_type == 20 else 0  # the normal attack deals damage
    T[6].append([sid, main_type, 0, 2, 1, 2, cmd, 60, 0, 1, 80 + sid % 10, 0, 0, 0, 0, 0,
                 "Monster Skill %d" % sid, "Deals %d damage.", "Damage +%d"])

SP_SKILLS = [50001, 50002, 50003, 50004, 50005]
# Shown as they stand (a special skill's description takes no values).
SP_SKILL_INFO = ["Raises attack.", "Raises magic.", "Raises defence.", "Raises magic defence.", "Raises attack speed."]
T[46] = []
for k, sid in enumerate(SP_SKILLS):
    row = [sid, 4, 0, 1, 2, 0, 1, 0, 0, 0, 0, 10 + k, 0, 0, 1, 2, "Talent %d" % (k + 1), SP_SKILL_INFO[k]]
    if k % 2 == 0:
        row.append(100 * (k + 1))  # extra battle power, an optional column of special skills
    T[46].append(row)

# 7: promotion material grades 1-6.
T[7] = [[g, 10 * g, 500 * g, 100 * g] for g in range(1, 7)]

# 8: skill level-up price by level.
T[8] = [[lv, 100 * lv] for lv in range(1, 101)]

# 9: worlds: two normal worlds, one elite, daily, equipment, capture (guild buff), counter-attack,
# tribe and guild raid world; the last columns (help request price) on some rows only.
T[9] = [
    [stage_index(NORMAL, 1, 0), 0, 0, 1, 0, 0, "", "", "Green Fields", "Where it begins.", "world/1.png", 0, 0, 3, 500],
    [stage_index(NORMAL, 2, 0), 0, 0, 10, 0, 0, "", "", "Ash Hills", "Smoke on the horizon.", "world/2.png", 0, 0, 3, 800],
    [stage_index(ELITE, 1, 0), 0, 0, 15, 0, 0, "", "", "Green Fields (Elite)", "Harder foes.", "world/e1.png"],
    [stage_index(DAILY, 1, 0), 0, 16777215, 5, 0, 0, "", "", "Gold Mine", "Gold every day.", "world/d1.png"],
    # The daily group's other levels (worlds 2-5) and a second group (world 9), for the level select.
    *[[stage_index(DAILY, w, 0), 0, 16777215, 5, 0, 0, "", "", "Gold Mine %d" % w, "Gold every day.", "world/d1.png"]
      for w in (2, 3, 4, 5, 9)],
    [stage_index(EQUIP, 1, 0), 0, 16777215, 8, 42, 0, "", "", "Armoury", "Equipment materials.", "world/q1.png"],
    *[[stage_index(EQUIP, w, 0), 0, 16777215, 8, 42, 0, "", "", "Armoury %d" % w, "Equipment materials.",
       "world/q1.png"] for w in (2, 3)],
    [stage_index(RAIDBOSS, 1, 0), 0, 0, 20, 0, 0, "", "", "Golem Lair", "Guild raid.", "world/r1.png"],
    # The Jin bosses' world: no raid list shows it, its stages are reached by the upgrade alone.
    [stage_index(JINRAIDBOSS, 1, 0), 0, 0, 20, 0, 0, "", "", "Jin Golem Lair", "Guild raid.", "world/r1.png"],
    [stage_index(9, 1, 0), 0, 0, 35, 0, 0, "", "", "The Rift", "The world boss.", "world/w1.png"],
    [stage_index(CAPTURE, 1, 0), 0, 0, 20, 0, 0, "", "", "Border Fort", "Guild capture world.", "world/c1.png", 1, 1000],
    [stage_index(CTATK, 1, 0), 0, 0, 25, 0, 0, "", "", "Counter Strike", "Strike back.", "world/ct1.png"],
    [stage_index(TRIBE, 1, 0), 2, 0, 30, 0, 0, "", "", "Hall of Men", "Only men may enter.", "world/t1.png"],
]
# The six time-tower dungeons (worlds 1 + 8i): world 1 always open, world 9 on Saturdays only, the
# others by hours (bit h = hour h): 0-11, 12-23, 8-20 and 20-23.
TIME_TOWER_MASKS = [(1, 0, 0), (9, 64, 0), (17, 0, 0xFFF), (25, 0, 0xFFF000), (33, 0, 0x1FFF00), (41, 0, 0xF00000)]
for w, week, hours in TIME_TOWER_MASKS:
    T[9].append([stage_index(TIMETOWER, w, 0), 0, 0, 17, week, hours, "", "", "Time Tower %d" % w,
                 "Opens on its own days and hours.", "world/tt%d.png" % w])

# 10: promotion materials, four per grade; higher grades are crafted from the grade below.
T[10] = []
for g in range(1, 7):
    for k, mid in enumerate(MATS_BY_GRADE[g]):
        recipe = [0, 0, 0, 0, 0, 0]
        if g > 1:
            low = MATS_BY_GRADE[g - 1]
            recipe = [low[k], 2, low[(k + 1) % 4], 1, 0, 0]
        T[10].append([mid, g, 5 * g, g, g, 0, 0, *recipe, 500 * g, 5 * g, "Rune %d-%d" % (g, k + 1)])

# 11: cash store (item type, item id, count, bonus, VIP points, cash, product id[, price]); the key
# is item id + item type * 1024, so rows of one type differ in their item id.
T[11] = [
    [1, 1, 60, 0, 6, 99, "com.example.rpg.gem60", 99],
    [1, 2, 300, 30, 30, 499, "com.example.rpg.gem300", 499],
    [1, 3, 980, 150, 98, 1499, "com.example.rpg.gem980"],
    [37, 0, 30, 0, 30, 499, "com.example.rpg.monthly", 499],
    [68, 0, 1, 0, 30, 499, "com.example.rpg.soulmonthly", 499],
    [76, 0, 1, 0, 60, 999, "com.example.rpg.premiummonthly", 999],
    [2, 1, 100, 0, 0, 0, ""],
]

# 12: stages. Normal worlds 1-2 (10 stages, bosses on 5 and 10), elite world 1 (5 stages, bosses
# on 3 and 5), a daily and an equipment dungeon (3 stages, boss on 3), counter-attack and tribe
# stages.
ETC_ITEMS = [t * 16 + n for t in range(0, 5) for n in (1, 2)]  # table 14 ids
EQUIP_PIECES = [t * 16 + g for t in range(EQUIP_SLOTS) for g in (1, 2, 3)]  # table 19 pieces
CRYSTALS = [1024 + g for g in (1, 2, 3)]


def stage_row(dungeon, world, stage, boss_stage, trap=False):
    idx = stage_index(dungeon, world, stage)
    n = world * 10 + stage
    mons = [MONSTERS[(n + k) % len(MONSTERS)][0] for k in range(3)]
    boss = BOSSES[(n // 5) % len(BOSSES)][0] if boss_stage else 0
    kind = (1 if boss_stage else 0) | (4 if trap else 0)
    drops, mats, equip, pieces, etc = [], [], [], [], []
    if boss_stage:
        drops = [29, 30, 28, 35]
        mats = [MATS_BY_GRADE[1 + (n % 3)][n % 4]]
        equip = [EQUIP_PIECES[n % len(EQUIP_PIECES)]]
        pieces = [HEROES[n % len(HEROES)][0]]
        etc = [ETC_ITEMS[n % len(ETC_ITEMS)]]
    names = {NORMAL: "Stage", ELITE: "Elite", DAILY: "Daily", EQUIP: "Armoury", CTATK: "Strike", TRIBE: "Trial",
             CAPTURE: "Fort", RAIDBOSS: "Lair", TIMETOWER: "Tower"}
    return [idx, kind, 6 if dungeon == NORMAL else 8, 100 + n, 500 * n + 1000 * dungeon,
            "%s %d-%d" % (names[dungeon], world, stage), "Defeat every enemy.\nThen rest.",
            boss, arr(mons), arr(drops), arr(mats), arr(equip), arr(pieces), arr(etc)]


T[12] = []
for w in (1, 2):
    for s in range(1, 11):
        T[12].append(stage_row(NORMAL, w, s, s in (5, 10), trap=(s == 7)))
# The Elite, Capture and Tribe stages the world map shows sit on Normal world 1's boss slots (5
# and 10) and come first in their world's list, the map taking them in table order; the worlds'
# other rows stay for the tests that read them and are not shown on the map. Elite world 1's last
# row in list order is then 4164, which the world-clear checks read.
T[12].append(stage_row(ELITE, 1, 5, True))
T[12].append(stage_row(ELITE, 1, 10, True))
# Stage 1 of each time-tower dungeon.
for _w, _week, _hours in TIME_TOWER_MASKS:
    T[12].append(stage_row(TIMETOWER, _w, 1, False))
for s in range(1, 5):
    T[12].append(stage_row(ELITE, 1, s, s == 3))
# The first level of the dungeon worlds after the first (see table 9), in list order after it.
DUNGEON_LEVELS = {DAILY: ("Daily", ((2, 8500), (3, 9000), (4, 9500), (5, 10000), (9, 8000))),
                  EQUIP: ("Armoury", ((2, 9500), (3, 10000)))}
for d in (DAILY, EQUIP):
    for s in range(1, 4):
        T[12].append(stage_row(d, 1, s, s == 3))
    name, levels = DUNGEON_LEVELS[d]
    for w, gold in levels:
        T[12].append([stage_index(d, w, 1), 0, 8, 111, gold, "%s %d-1" % (name, w), "Defeat every enemy.\nThen rest.",
                      0, arr([139, 140, 141]), "0", "0", "0", "0", "0"])
for s in range(1, 4):
    T[12].append(stage_row(CTATK, 1, s, s == 3))
# The counter-attack list's long description (seven lines) on 41026, and a fourth stage, 41028,
# whose boss is the counter-attack boss (group 10, the table's last unit).
CT_BOSS = 1280
T[12][-2][6] = "\n".join(["Hold the pass.", "Break their line.", "Take the bridge.", "Burn the camp.",
                           "Free the scouts.", "Rout the riders.", "Then rest."])
T[12].append(stage_row(CTATK, 1, 4, True))
T[12][-1][7] = CT_BOSS
for s in (5, 10):
    T[12].append(stage_row(TRIBE, 1, s, True))
for s in range(1, 3):
    T[12].append(stage_row(TRIBE, 1, s, s == 2))
# Capture world 1: two stages; the second lists its boss among eight monster entries and drops gold
# among its extra drops, and its description is "0" (none).
for s in (5, 10):
    T[12].append(stage_row(CAPTURE, 1, s, True))
for s in range(1, 3):
    T[12].append(stage_row(CAPTURE, 1, s, s == 2))
_fort = T[12][-1]
_fort[6] = "0"
_fort[8] = arr([_fort[7]] + [MONSTERS[k][0] for k in range(7)])
_fort[9] = arr([3, 26, 29, 35])
# The guild raid world's boss stages, named for the ranking screen's guild boss tabs.
for s in range(1, 7):
    T[12].append(stage_row(RAIDBOSS, 1, s, True))
# The Jin versions of the six raid bosses (dungeon 7, no world row of their own): their upgrade
# price in GoBell is the stage's point cost, the first within the shared account's 480, the others
# beyond it.
JIN_PRICES = {s: 100 if s == 1 else 500 + 100 * s for s in range(1, 7)}
for s, price in JIN_PRICES.items():
    _jin = stage_row(RAIDBOSS, 1, s, True)
    _jin[0] = stage_index(JINRAIDBOSS, 1, s)
    _jin[2] = price
    _jin[5] = "Jin Lair 1-%d" % s
    T[12].append(_jin)
# The world boss's stage (dungeon 9), on the world boss map 606; its name is the boss's title (the
# boss comes from the enter reply's record, not from the stage).
WORLD_BOSS_STAGE = stage_index(9, 1, 1)
T[12].append([WORLD_BOSS_STAGE, 0, 0, 606, 0, "Colossus of the Rift", "The boss of every server.", 0,
              arr([MONSTERS[0][0]]), "0", "0", "0", "0", "0"])

# 13: missions (index, code, previous mission, goal, reward type, id, count, shown, VIP double).
T[13] = []
for main in (1, 2, 3):
    for sub in (1, 2):
        T[13].append([mission_index(0, main, sub), main, 0, 5 * sub, 3, 0, 1000 * main, 1, 0])
for main in (1, 2):
    T[13].append([mission_index(1, main, 1), main, 0, 20, 2, 0, 50, 1, 3])
# Dailies 3-7 of main group 0 for the lobby's to-do panel (its mission-list variant); 6 has a code
# the panel offers no shortcut for.
for sub, code, reward, count in ((3, 1, 3, 500), (4, 2, 2, 20), (5, 1, 3, 800), (6, 40, 3, 900), (7, 3, 3, 700)):
    T[13].append([mission_index(0, 0, sub), code, 0, 5, reward, 0, count, 1, 0])
for sub in range(1, 4):
    prev = mission_index(3, 1, sub - 1) if sub > 1 else 0
    T[13].append([mission_index(3, 1, sub), 4, prev, 10 * sub, 28, HEROES[sub][0], 10, 1, 0])
T[13].append([mission_index(4, 1, 1), 5, 0, 1, 2, 0, 20, 1, 0])
# The two monthly-pass rows whose reward counts the account shows (type 7, main 5 and 9, sub 1).
T[13].append([mission_index(7, 5, 1), 6, 0, 1, 2, 0, 120, 0, 0])   # 57985
T[13].append([mission_index(7, 9, 1), 6, 0, 1, 67, 0, 1, 0, 0])    # 58497
T[13].append([mission_index(7, 1, 1), 1, 0, 3, 3, 0, 5000, 1, 0])
T[13].append([mission_index(10, 1, 1), 7, 0, 1, 2, 0, 300, 1, 0])
# A login row outside the calendar's sets and a first seven-day challenge row: the shared account
# holds neither; the lobby's first-popup variant (server/variants/GetAllMsnLst_lobbypopups.json)
# holds the challenge row, cleared, with the calendar's first even-month day.
T[13].append([mission_index(6, 1, 1), 1, 0, 1, 2, 0, 100, 1, 0])   # 49281
T[13].append([mission_index(9, 1, 1), 1, 0, 1, 2, 0, 200, 1, 0])   # 73857
# A daily of one draw whose clear queues its tutorial, and the special chain's next mission after
# 82049: the shared account holds neither.
T[13].append([mission_index(0, 7, 1), 7, 0, 1, 3, 0, 500, 1, 0])    # 897
T[13].append([mission_index(10, 1, 2), 7, 82049, 2, 2, 0, 400, 1, 0])   # 82050
# The login calendar's two monthly sets, one row a day: main category 2 (even months) and 3 (odd
# months). Gold most days, diamonds every fifth, soul stones of hero 1 on the 10th; the 20th is
# over 99,999 and the 7th is doubled from VIP 2.
for main, base in ((2, 1000), (3, 2000)):
    for day in range(1, 32):
        kind, item, count, vip = 3, 0, base * day, 0
        if day % 5 == 0:
            kind, count = 2, 10 * day
        if day == 10:
            kind, item, count = 28, HEROES[0][0], 5
        if day == 20:
            kind, count = 3, 150000
        if day == 7:
            vip = 2
        T[13].append([mission_index(6, main, day), 1, 0, 1, kind, item, count, 1, vip])
# Seven-day days 2-7 (one row a day, the day as main category) and the seven come-back days: the
# counts the seven-day screen scales (150,000 and 2,000,000 gold), soul stones and a draw ticket.
for day, kind, item, count in ((2, 3, 0, 150000), (3, 28, HEROES[0][0], 10), (4, 3, 0, 2000000),
                               (5, 2, 0, 300), (6, 35, ETC_ITEMS[0], 3), (7, 66, 113, 1)):
    T[13].append([mission_index(9, day, 1), 1, 0, 1, kind, item, count, 1, 0])
for day in range(1, 8):
    T[13].append([mission_index(13, day, 1), 1, 0, 1, 3 if day % 2 else 2, 0, 5000 * day if day % 2 else 50 * day, 1, 0])

# 14: miscellaneous items (index = kind * 16 + number).
ETC_NAMES = ["Exp Potion", "Enchant Stone", "Gold Bar", "Clear Ticket", "Polishing Ticket"]
T[14] = [[idx, 1 + (idx & 15), 100 * (idx & 15), 1000, 10, 50, "%s %d" % (ETC_NAMES[idx >> 4], idx & 15),
          "A useful item."] for idx in sorted(ETC_ITEMS + [19])]  # 19: a third forge stone

# 15: evolution steps 1-7 (some rows without the optional stat columns).
T[15] = []
for ev in range(1, 8):
    row = [ev, 10 * ev, (ev - 1) % 6, 5000 * ev]
    if ev >= 3:
        row.append(50 + 10 * ev)
    if ev >= 5:
        row.append(100 + 20 * ev)
    T[15].append(row)

# 16: mission codes.
T[16] = [
    [1, "Clear %d stages"], [2, "Win %d arena battles"], [3, "Use %d skills"], [4, "Collect %d soul stones"],
    [5, "Log in"], [6, "Buy the monthly pass"], [7, "Reach %Idx"], [40, "Visit the town %d times"],
]

# 17: equipment evolution per grade.
T[17] = [[g, 6, min(3, g - 1), 100 * g, 1000 * g, 200 * g, 50 * g, 10000 * g, 100 * g] for g in EQUIP_GRADES]

# 18: equipment of every slot, detail 0, grades 1-6 (consecutive ids, so each links the next).
STAT_MASKS = [0b11, 0b1100, 0b10000001, 0b1000001, 0b1100000000, 0b10000000000]
T[18] = []
for slot in range(EQUIP_SLOTS):
    for g in EQUIP_GRADES:
        eid = equipment_id(slot, 0, g)
        piece = slot * 16 + min(3, g)
        mats = [piece, g, CRYSTALS[min(2, g - 1)], 1 if g >= 3 else 0, 0, 0]
        if g < 3:
            mats[2] = 0
        T[18].append([eid, 5 * (g - 1) + 1, STAT_MASKS[slot], 10 * g, 5 * g, 0, 0, 0, *mats,
                      0 if g < 5 else HEROES[slot][0] * 10 + 4, "%s +%d" % (["Sword", "Mail", "Ring", "Gloves", "Boots", "Amulet"][slot], g)])

# 19: equipment materials: pieces (ids below 1024) per slot and grade 1-3, crystals made of pieces.
T[19] = []
for pid in EQUIP_PIECES:
    T[19].append([pid, 0, 0, 0, 0, 0, 0, "Fragment %d" % pid])
for k, cid in enumerate(CRYSTALS):
    g = k + 1
    T[19].append([cid, g * 16 + g, 3, ((g + 2) % 6) * 16 + g, 2, 0, 0, "Crystal %d" % g])

# 20: mission level limits (packed index, experience, open level, close level); a row of two
# columns is skipped by the loader, as the server sometimes sends.
T[20] = [
    [mission_index(0, 1, 0), 50, 1, 99],
    [mission_index(0, 2, 0), 80, 5, 99],
    [mission_index(1, 1, 0), 0, 0, 0],
    [mission_index(3, 1, 0), 0, 10, 60],
    [mission_index(0, 3, 0), 0],
]

# 21: mail templates.
# The kinds from 11 on fill their texts from the mail's own columns: "%s" the sender column, "%v1" to
# "%v3" a guild reward's data and count, "{0}" and "{1}" composite slots; kind 23 is a friend
# invitation, kind 35 names a league by the sender column. Kind 12 has no row on purpose.
T[21] = [[1, "Welcome", "Guild Master", "Welcome to the realm."], [2, "Arena reward", "Arena", "Your weekly reward."],
         [3, "Maintenance", "Support", "Thank you for waiting."],
         [11, "Guild war reward", "Guild", "%v1 %v2 %v3"],
         [23, "Friend invitation", "%s", "%s would like to be your friend."],
         [28, "Guild ranking reward", "Guild", "%s, your guild finished %v1 and earned %v3."],
         [30, "Message", "%s", "A message from {0}."],
         [33, "Helper reward", "%s", "{0} cleared {1} for you."],
         [35, "League reward", "League", "Your reward as a player of the {0} league."],
         [36, "Arena season reward", "Arena", "Your arena season ended at rank {0}."],
         [37, "Event reward", "Events", "Thank you for joining, {0}!"]]

# 22: battle-power weights of the main stats.
T[22] = [[st, 0, 0, 100 + 10 * st, 5 * st] for st in range(1, 18)]

# 23: equipment upgrade steps 0-6 of every grade.
T[23] = []
for g in EQUIP_GRADES:
    for up in range(0, 7):
        T[23].append([g, up, ETC_ITEMS[2] if up == 6 else 0, 1 if up == 6 else 0, 500 * up, 100 * g * (up + 1),
                      10 * g, 5 * up])

# 24: 5-unit arena brackets (start ranks 1, 4, 11, 51).
T[24] = [[k + 1, rk, 10000 // (k + 1), 100 // (k + 1), 5, 200 - 30 * k, k + 1, name]
         for k, (rk, name) in enumerate([(1, "Champion"), (4, "Master"), (11, "Diamond"), (51, "Gold")])]

# 25: portraits (0-127), VIP portraits (128-255) and frames (256-383).
T[25] = [[0, "face_0"], [1, "face_1"], [2, "face_2"], [127, "face_127"], [128, "vip_0"], [129, "vip_1"], [130, "vip_2"],
         [256, "frame_0"], [257, "frame_1"], [383, "frame_127"]]

# 26: VIP levels 0-8 (all with the later bonus columns); the daily guild cheers (column 8) from 5.
T[26] = []
for lv in range(0, 9):
    T[26].append([lv, 100 * lv * lv, 5 + lv, lv, 1 + lv // 2, 1 + lv // 3, 1 + lv // 3, 1 + lv // 4, 5 + lv // 2,
                  1 + lv, 1 if lv >= 3 else 0, 10 + 2 * lv, 3 + lv, 1 if lv >= 5 else 0, 2 + lv // 2, 1 if lv >= 4 else 0,
                  1 if lv >= 6 else 0, 1 + lv // 3, "VIP %d" % lv, 1 + lv // 4, 500 * lv, 100 * lv, lv // 2])

# 27: shops and repeatable purchases (type, VIP, level, reset base time, term, reset currency,
# ten price steps, five heroes on offer).
T[27] = []
SHOPS = [(1, 0, 1), (4, 0, 20), (5, 0, 25), (6, 0, 15), (7, 4, 30), (8, 0, 1), (9, 0, 1), (10, 0, 1), (11, 1, 15),
         (12, 0, 15), (13, 5, 1), (14, 3, 1), (16, 0, 20), (17, 0, 20), (18, 0, 38), (19, 0, 20), (20, 0, 30)]
for k, (st, vip, lv) in enumerate(SHOPS):
    prices = [10 * (step + 1) for step in range(10)]
    heroes = [HEROES[(k + j) % len(HEROES)][0] for j in range(3)] + [0, 0] if st in (1, 4, 5, 6, 7) else [0] * 5
    if st == 7:
        heroes[3] = heroes[0]  # one hero twice: listed once in its shop list
    T[27].append([st, vip, lv, 5, 180, 2, *prices, *heroes])

# 28: Elba tower buffs.
T[28] = [[k + 1, k + 1, 10 * (k + 1), 0, "Blessing %d" % (k + 1)] for k in range(5)]

# 29: town limits (type, open slots, user level), each type's rows together.
T[29] = []
for tt in range(0, 4):
    for slot, lv in enumerate((10, 20, 30)):
        T[29].append([tt, slot + 1, lv + tt])
    # The tap-boss company (Mercenary) opens its last two slots at levels 40 and 50.
    if tt == 0:
        T[29] += [[0, 4, 40], [0, 5, 50]]

# 30: tap skills.
T[30] = [[k + 1, 10 * (k + 1), 100 * (k + 1), 5 * (k + 1), "Tap %d" % (k + 1), "Adds %d to the tap."] for k in range(4)]

# 31: town points per type (ten-thousandths).
T[31] = [[tt, 100 * (tt + 1), 50 * (tt + 1), 25 * (tt + 1), 75 * (tt + 1)] for tt in range(0, 4)]

# 32: stage-star achievements of the normal worlds and the elite world.
T[32] = []
for atype, w in ((0, 1), (0, 2), (1, 1)):
    for step, stars in enumerate((10, 20, 30), start=1):
        T[32].append([achieve_index(atype, w, step), stars, 2, 0, 50 * step])
# The counter-attack world's two steps (type 3, world 1): 3 and 6 of its 12 stars.
for step, stars in enumerate((3, 6), start=1):
    T[32].append([achieve_index(3, 1, step), stars, 2, 0, 50 * step])

# 33: party combinations.
T[33] = [[idx, bonus, stat, value, *units, name, "Together they are stronger."]
         for idx, bonus, stat, value, units, name in COMBOS]

# 34 and 35: guild raid stages (boss stats) and their damage-rank rewards.
# The rank-0 tier (outside the ranking) leads each stage's list, as the reward screen never shows
# the first row.
RAID_STAGES = [stage_index(RAIDBOSS, 1, 1), stage_index(RAIDBOSS, 1, 2)]
JIN_STAGES = [stage_index(JINRAIDBOSS, 1, s) for s in JIN_PRICES]
T[34] = []
for key in RAID_STAGES:
    for rk, coin in ((0, 50), (1, 300), (3, 200), (10, 100)):
        T[34].append([key, rk, coin, 10 * coin])
for key in JIN_STAGES[:2]:
    for rk, coin in ((0, 50), (1, 101), (3, 80), (10, 40)):
        T[34].append([key, rk, coin, 10 * coin])
# The guild raid world's six boss stages, one ranking board each; the first two also pay tier
# rewards. Only the first is within the shared guild's battle point of 2,400.
GUILD_RAID_STAGES = RAID_STAGES + [stage_index(RAIDBOSS, 1, s) for s in range(3, 7)]
T[35] = [[key, 100 + 50 * k, RAID_BOSSES[k % len(RAID_BOSSES)][0], 5000000 * (k + 1), 2000 if k == 0 else 20000 * (k + 1)]
         for k, key in enumerate(GUILD_RAID_STAGES)]
# A Jin boss asks the battle point of its normal boss.
T[35] += [[key, 200 + 50 * k, RAID_BOSSES[k % len(RAID_BOSSES)][0], 8000000 * (k + 1), T[35][k][4]]
          for k, key in enumerate(JIN_STAGES)]

# 36: stage extra rewards.
T[36] = [[stage_index(NORMAL, 1, 5), 1, 2, 0, 50], [stage_index(NORMAL, 1, 7), 4, 78, 0, 1],
         [stage_index(NORMAL, 1, 10), 4, 28, HEROES[0][0], 5], [stage_index(NORMAL, 2, 10), 3, 3, 0, 10000]]

# 37: special tap skills.
T[37] = [[k + 1, 2, 1 + k, 10 * (k + 1), 20, 200, 15, "Limit Tap %d" % (k + 1), "Adds %d to the limit."] for k in range(3)]

# 38: friend rewards by level.
T[38] = [[lv, 5 * lv] for lv in range(1, 11)]

# 39: the constants row, with the values the client has built in.
DEFINE = [90, 90, 300, 3, 1, 0, 15, 10000, 5, 10, 50, 200, 50, 10000, 90000, 320, 2880, 10, 6, 50, 40, 0,
          30, 10000, 8, 255, 0, 3000, 30, 20, 50, 20, 50, 20, 50, 2, 40, 40, 30, 26, 24, 22, 7, 2, 14, 9, 23,
          180, 100, 180, 38, [1000, 1000, 1000, 1000, 1000], 120, 4, 20, 60, 10, 10, {}, 580, 180, 100,
          "(UpCnt+1)*100", [1, 1, 1, 1], [60, 120, 180, 180, 180], 30, 20, 150, 10, 24, 60, 20]
assert len(DEFINE) == 72
T[39] = [DEFINE]

# 40: polishing per grow type and star number 2-7, two options each.
T[40] = []
for gt in GROW_TYPES:
    for star in range(2, 8):
        mask = [0b11, 0b101, 0b1000000001][gt % 3]
        T[40].append([gt, star, mask, 10 * star, 5 * star])

# 41: guild battle rewards.
T[41] = [[1, 50000, 500], [2, 30000, 300], [3, 20000, 200], [4, 15000, 150], [5, 12000, 120], [10, 10000, 100]]

# 42: hero skins (4-column rows and 6-column rows with an option).
T[42] = [
    [(1 << 4) | 1, 2, 500, "Aria Summer"],
    [(1 << 4) | 2, 2, 1000, 1, 1250, "Aria Winter"],
    [(2 << 4) | 1, 7, 300, 4, 20, "Borin Gold"],
    [(3 << 4) | 1, 2, 800, "Cass Night"],
    [(5 << 4) | 1, 2, 800, 6, 15, "Elin Festival"],
    [(9 << 4) | 1, 3, 100000, "Ivo Classic"],
]

# 43: real-time raids (type 1) and the real-time PvP row (type 2).
def real_raid(kind, level, world, week, hour, exp):
    rewards = [2, 0, 50 * world, 3, 0, 5000 * world, 28, HEROES[world][0], 3, 0, 0, 0, 0, 0, 0]
    return [kind, level, world, week, hour, exp, *rewards]


# 20 and 30 are always open; 25 and 45 open by their masks on the lobby's fixed clock (Friday
# 2026-12-25 10:00): 25 on Fridays from 8 to 12, 45 on weekdays from 10 to 22.
FRIDAY, WEEKDAYS = 32, 2 | 4 | 8 | 16 | 32
T[43] = [real_raid(1, 20, 1, 0, 0, 500), real_raid(1, 25, 3, FRIDAY, 0b11111 << 8, 600),
         real_raid(1, 30, 2, 127, 16777215, 800), real_raid(1, 45, 4, WEEKDAYS, 0b1111111111111 << 10, 1200),
         real_raid(2, 25, 0, 127, 4194048, 0)]

# 44: platform achievement ids by mission index.
T[44] = [[mission_index(3, 1, 1), "ach_first_steps"], [mission_index(3, 1, 2), "ach_growing"],
         [mission_index(3, 1, 3), "ach_veteran"]]

# 45: level packages (short rows and rows with the display tail).
def package_items(*triples):
    items = [c for t in triples for c in t]
    return items + [0] * (15 - len(items))


T[45] = [
    [901, 10, 19, *package_items((2, 0, 100), (3, 0, 50000)), 1],
    [902, 20, 29, *package_items((2, 0, 200), (28, 1, 20), (35, ETC_ITEMS[0], 5)), 2, 1, 11, "20260101", "0",
     "Level 20 pack", "img/pkg20.png"],
]

# 46 is above, with the skills.

# 47: 15-unit arena reward brackets; 49: world boss rank rewards.
def five_triples(*triples):
    items = [c for t in triples for c in t]
    return items + [0] * (15 - len(items))


T[47] = [[rk, *five_triples((2, 0, 300 // k), (7, 0, 1000 // k))] for k, rk in enumerate((1, 10, 100), start=1)]
T[48] = [[951, *five_triples((2, 0, 500), (66, 113, 1)), 3], [952, *five_triples((3, 0, 100000)), 1]]
# World boss: ranks 1 to 3, the bands from 4 and from 11, then the top 1 and top 5 percent (1000 + p).
T[49] = [[rk, *five_triples((2, 0, 1000 // k), (86, 0, 10 * (8 - k)))]
         for k, rk in enumerate((1, 2, 3, 4, 11, 1001, 1005), start=1)]

# 50: guild raid weekly rank rewards per raid stage.
T[50] = []
for key in RAID_STAGES:
    for rk in (1, 5, 20):
        T[50].append([key, rk, *five_triples((6, 0, 1000 // rk), (3, 0, 100000 // rk))])

# 51: guild levels.
# Level 4 raises the cheer rewards by 10 percent alone (the table holds hundredths), level 5 carries only the physical attack
# and the black coin income: the level pages list what a level has, from the top.
T[51] = [[lv, 1000 * lv * lv, 100 * lv, 100 * lv, 50 * lv, 200 * lv, 10 * lv, 25 * lv, 25 * lv] for lv in range(1, 11)]
T[51][3] = [4, 16000, 0, 0, 0, 1000, 0, 0, 0]
T[51][4] = [5, 25000, 500, 0, 0, 0, 50, 0, 0]

# 52: alchemy prices per grade and currency.
T[52] = []
for g in EQUIP_GRADES:
    T[52].append([g, 3, 10000 * g])
    T[52].append([g, 79, 10 * g])

# 53: alchemy option values (grade, option mask, min, max); grade-1 rows also form option groups.
T[53] = []
for g in EQUIP_GRADES:
    for mask in (0b111, 0b111000, 0b1111000000, 0b1110000000000):
        T[53].append([g, mask, 5 * g, 15 * g])

# 54: counter-attack drops per stage.
T[54] = []
for s in range(1, 5):
    idx = stage_index(CTATK, 1, s)
    T[54].append([idx, 1, 3, 0, 1000 * s])
    T[54].append([idx, 2, 30, EQUIP_PIECES[s], 1])

# 55 and 56: league monthly and weekly rewards (rank, then reward triples).
T[55] = [[1, 2, 0, 1000, 81, 0, 5], [2, 2, 0, 700, 81, 0, 3], [10, 2, 0, 300, 0, 0, 0]]
T[56] = [[1, 2, 0, 200], [3, 2, 0, 100, 3, 0, 10000], [10, 2, 0, 50]]

# 57: no loader; the server still sends the table.
T[57] = []

# 58: transcendence steps.
T[58] = [[k, 10 * k, 100000 * k, 5, 2 * k] for k in range(1, 6)]

# 59, 60, 61: challenge tower stages, their waves and the shop.
T[59] = []
T[60] = []
for k in range(1, 6):
    T[59].append([k, 1 + (k - 1) % 5, 1 + (k - 1) % 3, 1, 10000 * k, 1, 2, 3, 84, 0, 5 * k, "Tower %d" % k, "Keep moving."])
    for pos in range(1, 4):
        team = 1 if pos == 3 else 0
        mon = BOSSES[k % len(BOSSES)][0] if team == 1 else MONSTERS[(k + pos) % len(MONSTERS)][0]
        T[60].append([k, pos, team, mon, 10 * k, 0, 1 + k // 2, 0, 0, 0, 0, pos == 3, 1, 1, 1, 1, 0, 0, 0])
# Stage 6, a battle floor: a goblin, the boss (its main skill charged), a goblin that enters after
# 5 s and the stone pillar 1157 (untouchable, immobile, never counted). Stage 7, an escort floor:
# the escorted hero at the left, two goblins (one after 8 s) and the boss. A 13-column grid.
TOWER_PILLAR = 1157
T[2].append(unit_row(TOWER_PILLAR, 3, GROW_TYPES[0], 0x00, "Stone Pillar", *monster_skills(TOWER_PILLAR), [0] * 6,
                     [0, 0, 0], (80, 0, 10, 10), MONSTER_ATTACK_SPEED))
T[2][-1][26] = MONSTERS[0][0]  # a goblin's model: the pillar has none of its own
T[59].append([6, 3, 1, 1, 5000, 27, 40, 53, 0, 0, 10, "Goblin Camp", "Defeat every enemy."])
T[59].append([7, 5, 2, 2, 8000, 28, 41, 54, 0, 0, 15, "Caravan Road", "Keep the caravan alive."])
for row in ([6, 12, 0, MONSTERS[0][0], 10, 0], [6, 38, 1, BOSSES[0][0], 12, 0], [6, 51, 0, MONSTERS[1][0], 10, 5],
            [6, 32, 0, TOWER_PILLAR, 10, 0],
            [7, 29, 2, HEROES[1][0], 10, 0], [7, 13, 0, MONSTERS[2][0], 10, 0], [7, 39, 0, MONSTERS[3][0], 10, 8],
            [7, 26, 1, BOSSES[1][0], 12, 0]):
    target = row[0] == 7 and row[2] == 2
    charged = 1 if row[2] == 1 else 0
    T[60].append(row + [1, 0, 0, 0, 0, target, 1, 1, 1, 1, 0, 0, charged])
# Slot 1 is within the fixture player's stones after one tower win (8 + 10).
T[61] = [[1, 3, 0, 100000, 15], [2, 28, HEROES[0][0], 10, 100], [3, 66, 113, 1, 300]]

# 62: alchemy draw probabilities per grade (rows of objects).
T[62] = [[{"1": {"2": 0.6, "79": 0.4}, "2": {"2": 0.3, "79": 0.25}}], [{"3": {"2": 0.1, "79": 0.1}}],
         [{"4": {"2": 0.05, "79": 0.04}, "5": {"2": 0.01, "79": 0.01}}]]

# 63: team skills.
T[63] = [
    [1, 10, 1, 1, 500, 2, 1, 500, "Gold Rush", "Gold +5% from stages", "Quick Study", "Exp +5% from stages"],
    [2, 20, 5, 1, 3, 6, 1, 3, "Might", "Attack +3%", "Wisdom", "Magic +3%"],
    [3, 30, 7, 2, 5, 0, 0, 0, "Guard", "Defence +5%", "", ""],
]

# 64 and 65: rebirth stage rewards and the rebirth ladders (grow type 100 is the default ladder).
T[64] = [[s, 2 if s < 7 else 111, 0, 50 * s if s < 7 else 1] for s in range(1, 8)]


def rebirth_row(gt, stage):
    skill_lv = [10 * stage] * 4
    sp = [SP_SKILLS[k] if k < stage // 2 else 0 for k in range(5)]
    polishing = [5 * stage] * 6
    stones = []
    for k in range(12):
        stones += [min(6, stage), 1 + k % 13, 10 * stage, 1 + (k + 3) % 13, 5 * stage] if k < stage else [0] * 5
    return [gt, stage, 10 * stage + 20, min(7, stage + 1), min(8, stage), 0, 0, *skill_lv, *sp, *polishing, *stones]


T[65] = [rebirth_row(gt, s) for gt in (REBIRTH_DEFAULT_GROW, GROW_TYPES[0]) for s in range(1, 8)]
assert all(len(r) == 82 for r in T[65])


# ---------------------------------------------------------------- the crowd-control stage
# Heroes whose skills follow the game's id layout (table id x 16 + n) and strike with plain normal
# attacks: at every round start the tank taunts every enemy onto itself, another hero stuns every
# enemy and a third raises the party's attack (row 833, one of the ids whose entries are renewed,
# never stacked); hero 69 carries the attack bonus under control as a passive and row 1107 (the
# other renewed id) as its round start. Against them: four monsters with plain attacks, one of them
# proof against stuns, and a tower that slows every hero from the round start, on stage 2-40, whose
# only fight is round 1 (the start reply is testdata/server/StgStart_168.json).
CC_HEROES = [  # (id, grow type, name, stats)
    (48, GROW_TYPES[0], "Tarn", (900, 40, 20, 20)),
    (49, GROW_TYPES[2], "Vesk", (60, 300, 30, 20)),
    (52, GROW_TYPES[2], "Mira", (60, 300, 30, 20)),
    (53, GROW_TYPES[3], "Odo", (50, 300, 40, 20)),
    (69, GROW_TYPES[2], "Rhea", (60, 300, 30, 20)),
]
CC_MONSTERS = [  # (id, ai code, name): 0x02 is the stun-proof one
    (150, 0x02, "Ironhide"), (151, 0x00, "Raider 1"), (152, 0x00, "Raider 2"), (153, 0x00, "Raider 3"),
]
CC_TOWER = 780  # group 6: a tower
CC_ATTACK_SPEED = 700  # a short fight: units without a speed of their own attack at 100
CC_STAGE = stage_index(NORMAL, 2, 40)


def cc_skill(sid, main_type, target, condi, damage_type, cmd, values, name, cool=0):
    return [sid, main_type, 0, target, condi, damage_type, cmd, cool, 0, 0, 0, *values, 0, 0,
            name, "A round-start effect.", "No growth"]


MY_TEAM, ENEMY_TEAM, ALL_UNITS, AD_PER = 1, 2, 2, 2
ROUND_START_BUFF, PASSIVE = 13, 4
CC_SKILLS = {
    # tank: taunt every enemy for 15 s
    48: [cc_skill(48 * 16 + 1, ROUND_START_BUFF, ENEMY_TEAM, ALL_UNITS, AD_PER, 28, (150, 0, 0), "Challenge")],
    # stun every enemy for 5 s
    49: [cc_skill(49 * 16 + 1, ROUND_START_BUFF, ENEMY_TEAM, ALL_UNITS, AD_PER, 19, (50, 0, 0), "Thunderclap")],
    # the party's attack +80 % for 60 s
    52: [cc_skill(52 * 16 + 1, ROUND_START_BUFF, MY_TEAM, ALL_UNITS, AD_PER, 15, (600, 80, 0), "War Song")],
    53: [],
    # 1107: the party's attack speed +30 % for 60 s; 1105: +50 % attack for 5 s when controlled,
    # at most once in 5 s
    69: [cc_skill(69 * 16 + 3, ROUND_START_BUFF, MY_TEAM, ALL_UNITS, AD_PER, 8, (600, 30, 0), "Quickstep"),
         cc_skill(69 * 16 + 1, PASSIVE, MY_TEAM, 1, AD_PER, 122, (50, 50, 50), "Grit")],
}
# the tower: every hero's movement -40 % for 60 s
CC_TOWER_SKILL = cc_skill(CC_TOWER * 16 + 1, ROUND_START_BUFF, ENEMY_TEAM, ALL_UNITS, AD_PER, 13, (600, 40, 0), "Mire")



def cc_normal(uid, name):
    # The normal attack's row (table id x 16); the models' records strike directly all the same.
    return [uid * 16, 20, 0, 2, 1, 2, 0, 10, 0, 1, 100, 0, 0, 0, 0, 0, "%s Strike" % name, "Deals %d%% damage.",
            "Damage +%d"]


for uid, gt, name, stats in CC_HEROES:
    skills = [r[0] for r in CC_SKILLS[uid]]
    if uid == 69:
        skills = [69 * 16 + 1, 0, 69 * 16 + 3]  # the passive in slot 0, the round start in slot 2
    T[2].append(unit_row(uid, 1, gt, 0, name, uid * 16, (skills + [0] * 7)[:7], starting_equipment(), [0, 0, 0],
                         stats))
    T[6].append(cc_normal(uid, name))
    T[2][-1][8] = CC_ATTACK_SPEED
    T[6].extend(CC_SKILLS[uid])
for uid, ai, name in CC_MONSTERS:
    T[2].append(unit_row(uid, 3, GROW_TYPES[2], ai, name, uid * 16, [0] * 7, [0] * 6, [0, 0, 0], (60, 1200, 20, 10)))
    T[2][-1][8] = CC_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
_tower = unit_row(CC_TOWER, 4, GROW_TYPES[3], 0, "Mire Spire", CC_TOWER * 16, [CC_TOWER * 16 + 1] + [0] * 6, [0] * 6,
                  [0, 0, 0], (120, 20, 10, 10))
_tower[7] = 40  # it reaches far
_tower[8] = CC_ATTACK_SPEED
T[2].append(_tower)
T[6].append(cc_normal(CC_TOWER, "Mire Spire"))
T[6].append(CC_TOWER_SKILL)
_cc_stage = stage_row(NORMAL, 2, 40, False)
_cc_stage[3] = 111  # a fixture map with three round areas
_cc_stage[5] = "Stage 2-40"
_cc_stage[8] = arr([m[0] for m in CC_MONSTERS])  # the monsters the stage screen shows
T[12].append(_cc_stage)


# ---------------------------------------------------------------- the delivery stage
# (stage 2-41: heroes and a boss whose skills travel as projectiles, areas and beams)
# Five heroes whose normal attacks fly as straight shots (their models name the deliveries): a
# healer whose chain heal starts on itself and bounces twice, a bombardier whose arcing bombs burst
# as one-shot areas, one whose quake beats as an area on its target, and two plain shooters, one of
# which picks the enemy healer, who stands right behind the enemy tower, so its shots meet the
# tower's breaker until the tower falls. Against them: three monsters with plain blows, a boss with
# a sweeping beam and a strike timed by its animation frames, and the tower. Every unit stands
# where it is placed (each reaches across the field), on stage 2-41, whose only fight is round 1
# (the start reply is testdata/server/StgStart_169.json).
DL_STAGE = stage_index(NORMAL, 2, 41)
DL_ATTACK_SPEED = 1000
DL_REACH = 150  # nobody needs to walk
DL_HEROES = [  # (id, grow type, ai code, name, stats); party order 80-84 stands at x 15, -15, -30, 0, 30
    (80, GROW_TYPES[5], 0x00, "Sela", (120, 40, 20, 60)),    # chain heal
    (81, GROW_TYPES[3], 0x10, "Brann", (90, 120, 30, 20)),   # bombardment, on the enemy tank
    (82, GROW_TYPES[4], 0x20, "Quill", (90, 40, 30, 120)),   # quake, on the enemy dealer
    (83, GROW_TYPES[3], 0x30, "Tamsin", (90, 120, 30, 20)),  # on the enemy healer, behind the tower
    (84, GROW_TYPES[3], 0x00, "Orrin", (90, 120, 30, 20)),
]
DL_MONSTERS = [  # (id, grow type, name, stats)
    (160, GROW_TYPES[5], "Mender", (40, 60, 20, 20)),     # the only supporter
    (161, GROW_TYPES[1], "Bulwark", (60, 60, 20, 20)),   # the only one of attack type tanker
    (162, GROW_TYPES[2], "Reaver", (40, 90, 20, 20)),     # the only dealer
]
DL_BOSS = (270, GROW_TYPES[0], "Sunderer", (90, 90, 20, 20))
DL_TOWER = (781, GROW_TYPES[0], "Ward Spire", (60, 20, 10, 10))
NAtkPer, CoolTimed = 3, 17
MY_TARGET, DAMAGE_ZONE, DAMAGE, CHAIN_HEAL, AP_PER = 1, 4, 1, 76, 8


def dl_skill(sid, main_type, ref, target, condi, damage_type, cmd, cool, power, values, name):
    return [sid, main_type, ref, target, condi, damage_type, cmd, cool, 0, 0, power, *values, 0, 0,
            name, "Travels to its targets.", "No growth"]


def dl_normal(uid, name, cmd=DAMAGE):
    return dl_skill(uid * 16, 20, 0, ENEMY_TEAM, MY_TARGET, AD_PER, cmd, 10, 100, (0, 0, 0), "%s Strike" % name)


DL_SKILLS = {
    # every second attack: a heal of the caster's AP that bounces to two more of the party
    80: [dl_skill(80 * 16 + 1, NAtkPer, 2, MY_TEAM, MY_TARGET, AP_PER, CHAIN_HEAL, 0, 150, (3, 0, 0), "Mending Chain")],
    # every 3 s: two bombs among four spots around the target
    81: [dl_skill(81 * 16 + 1, CoolTimed, 0, ENEMY_TEAM, MY_TARGET, AD_PER, DAMAGE, 30, 120, (0, 0, 0), "Bombard")],
    # every 3 s: a zone beating every 0.5 s for 2 s (the time value, tenths)
    82: [dl_skill(82 * 16 + 1, CoolTimed, 0, ENEMY_TEAM, ALL_UNITS, AP_PER, DAMAGE_ZONE, 30, 60, (20, 0, 0), "Quake")],
    83: [],
    84: [],
}
DL_BOSS_SKILLS = [
    # every second attack: a beam sweeping 40 degrees over 1.5 s, gone at 2 s (values in tenths)
    dl_skill(270 * 16 + 1, NAtkPer, 2, ENEMY_TEAM, MY_TARGET, AD_PER, DAMAGE, 0, 100, (15, 20, 40), "Sundering Beam"),
    # every 4 s: three strikes at frames of the cast, sharing the damage
    dl_skill(270 * 16 + 2, CoolTimed, 0, ENEMY_TEAM, MY_TARGET, AD_PER, DAMAGE, 40, 300, (0, 0, 0), "Rending Blows"),
]


def dl_unit(uid, tribe, gt, ai, name, skills, stats, equipment=None):
    row = unit_row(uid, tribe, gt, ai, name, uid * 16, (skills + [0] * 7)[:7], equipment or [0] * 6, [0, 0, 0],
                   stats)
    row[7] = DL_REACH
    row[8] = DL_ATTACK_SPEED
    return row


for uid, gt, ai, name, stats in DL_HEROES:
    T[2].append(dl_unit(uid, 1, gt, ai, name, [r[0] for r in DL_SKILLS[uid]], stats, starting_equipment()))
    T[6].append(dl_normal(uid, name))
    T[6].extend(DL_SKILLS[uid])
for uid, gt, name, stats in DL_MONSTERS:
    T[2].append(dl_unit(uid, 3, gt, 0, name, [], stats))
    T[6].append(dl_normal(uid, name, cmd=0))
T[2].append(dl_unit(DL_BOSS[0], 4, DL_BOSS[1], 0, DL_BOSS[2], [r[0] for r in DL_BOSS_SKILLS], DL_BOSS[3]))
T[6].append(dl_normal(DL_BOSS[0], DL_BOSS[2], cmd=0))
T[6].extend(DL_BOSS_SKILLS)
T[2].append(dl_unit(DL_TOWER[0], 4, DL_TOWER[1], 0, DL_TOWER[2], [], DL_TOWER[3]))
T[6].append(dl_normal(DL_TOWER[0], DL_TOWER[2], cmd=0))
_dl_stage = stage_row(NORMAL, 2, 41, False)
_dl_stage[3] = 111  # the fixture arena
_dl_stage[5] = "Stage 2-41"
_dl_stage[8] = arr([m[0] for m in DL_MONSTERS] + [DL_BOSS[0]])
T[12].append(_dl_stage)


# ---------------------------------------------------------------- the shield stage
# (stage 2-42: heroes whose round-start skills shield the party against monsters that outgun it)
# Five heroes with plain normal attacks, each with one round-start skill (ids table id x 16 + n):
# 91 puts an all-damage shield on every ally, and on themselves the tank 90 turns unbeatable for
# 3 s, 92 shares what it takes with its teammates, 93 fills a blood shield from the damage it deals
# and 94 turns invisible. Against them, in round 1 only: four monsters whose plain attacks outgun
# the bare party, 170 sending a share of every hit back, and the boss 280 that avoids every hit for
# its first 3 s (the start reply is testdata/server/StgStart_170.json).
SH_HEROES = [  # (id, grow type, name, stats)
    (90, GROW_TYPES[0], "Brann", (900, 40, 20, 20)),
    (91, GROW_TYPES[2], "Sela", (60, 800, 30, 20)),
    (92, GROW_TYPES[2], "Korr", (60, 800, 30, 20)),
    (93, GROW_TYPES[2], "Yanis", (60, 800, 30, 20)),
    (94, GROW_TYPES[2], "Pell", (60, 800, 30, 20)),
]
SH_MONSTERS = [(170, "Reaver 1"), (171, "Reaver 2"), (172, "Reaver 3"), (173, "Reaver 4")]
SH_RETURNER = 170
SH_BOSS = 280
SH_ATTACK_SPEED = CC_ATTACK_SPEED
SH_STAGE = stage_index(NORMAL, 2, 42)
SELF = 1  # with MY_TEAM: the caster itself
SH_SKILLS = {
    # 3 s unbeatable
    90: cc_skill(90 * 16 + 1, ROUND_START_BUFF, MY_TEAM, SELF, AD_PER, 35, (30, 0, 0), "Bulwark"),
    # an all-damage shield of 4000 on every ally
    91: cc_skill(91 * 16 + 1, ROUND_START_BUFF, MY_TEAM, ALL_UNITS, AD_PER, 34, (4000, 0, 0), "Aegis"),
    # 50 % of every hit shared among the live teammates for 60 s
    92: cc_skill(92 * 16 + 1, ROUND_START_BUFF, MY_TEAM, SELF, AD_PER, 83, (600, 50, 0), "Burden"),
    # a blood shield: 50 % of the damage dealt, at most 3000
    93: cc_skill(93 * 16 + 1, ROUND_START_BUFF, MY_TEAM, SELF, AD_PER, 37, (50, 3000, 0), "Bloodward"),
    # invisible for 5 s, attack +30 %
    94: cc_skill(94 * 16 + 1, ROUND_START_BUFF, MY_TEAM, SELF, AD_PER, 62, (50, 30, 0), "Fade"),
}
# 170: 20 % of every hit it takes sent back for 60 s; the boss: every hit avoided for 3 s
SH_RETURN_SKILL = cc_skill(SH_RETURNER * 16 + 1, ROUND_START_BUFF, MY_TEAM, SELF, AD_PER, 67, (600, 20, 0), "Spikes")
SH_DODGE_SKILL = cc_skill(SH_BOSS * 16 + 1, ROUND_START_BUFF, MY_TEAM, SELF, AD_PER, 140, (30, 0, 0), "Blur")

for uid, gt, name, stats in SH_HEROES:
    T[2].append(unit_row(uid, 1, gt, 0, name, uid * 16, [SH_SKILLS[uid][0]] + [0] * 6, starting_equipment(),
                         [0, 0, 0], stats))
    T[2][-1][8] = SH_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
    T[6].append(SH_SKILLS[uid])
for uid, name in SH_MONSTERS:
    skills = [SH_RETURN_SKILL[0]] if uid == SH_RETURNER else []
    T[2].append(unit_row(uid, 3, GROW_TYPES[2], 0, name, uid * 16, (skills + [0] * 7)[:7], [0] * 6, [0, 0, 0],
                         (20, 2000, 20, 10)))
    T[2][-1][8] = SH_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
T[6].append(SH_RETURN_SKILL)
T[2].append(unit_row(SH_BOSS, 4, GROW_TYPES[2], 0, "Veil Warden", SH_BOSS * 16, [SH_DODGE_SKILL[0]] + [0] * 6, [0] * 6,
                     [0, 0, 0], (60, 2000, 20, 10)))
T[2][-1][8] = SH_ATTACK_SPEED
T[6].append(cc_normal(SH_BOSS, "Veil Warden"))
T[6].append(SH_DODGE_SKILL)
_sh_stage = stage_row(NORMAL, 2, 42, False)
_sh_stage[3] = 111
_sh_stage[5] = "Stage 2-42"
_sh_stage[8] = arr([m[0] for m in SH_MONSTERS])
T[12].append(_sh_stage)


# ---------------------------------------------------------------- the status stage
# (stage 1-5 played by another party: damage and healing over time, auras, special skills, the
# magic charge and soul orbs). Five heroes of level 60, all four skill slots and special slots 0
# and 1 open (slot 2 opens at 75): 111, 112 and 113 poison, bleed and burn every second attack,
# 114 heals the party over time by a share of each one's own maximum HP and lifts its attack by a
# range-0 aura, the tank 110 takes the hits of the heroes near it from the round start, and 113
# charges a magic blow from the damage the monsters take. Their special skills hold the seven
# checked kinds. Against them, in the variant start reply of stage 69
# (testdata/server/battle/StgStart_69_status.json): plain monsters, and in round 3 a stage boss that
# burns what stands near it from the round start, beside a tower.
ST_LEVEL = 60
ST_HEROES = [  # (id, grow type, name, stats)
    (110, GROW_TYPES[0], "Vane", (900, 60, 20, 20)),
    (111, GROW_TYPES[2], "Sable", (120, 300, 30, 20)),
    (112, GROW_TYPES[2], "Rook", (120, 300, 30, 20)),
    (113, GROW_TYPES[4], "Ember", (120, 40, 30, 300)),
    (114, GROW_TYPES[5], "Maren", (160, 120, 30, 120)),
]
ST_MONSTERS = [(180, "Husk 1"), (181, "Husk 2"), (182, "Husk 3")]
ST_BOSS = 290  # group 2: a stage boss
ST_TOWER = 782  # group 6: a tower
ST_ATTACK_SPEED = CC_ATTACK_SPEED
DOT_DAMAGE, DOT_HEAL, IMMOLATION, AURA, REPLACE_DAMAGE, CHARGE_MAGIC = 2, 39, 49, 127, 134, 142
POISON, BLEEDING, BURN = 0, 4, 5
BUFF_ATK = 15
TARGET_MAX_HP_PER = 1


def st_skill(sid, main_type, ref, target, condi, damage_type, cmd, cool, power, values, name, area=0):
    return [sid, main_type, ref, target, condi, damage_type, cmd, cool, 0, area, power, *values, 0, 0,
            name, "Works over time.", "No growth"]


ST_SKILLS = {
    # the hits of the heroes within 20 go to the tank for 60 s
    110: [st_skill(110 * 16 + 1, ROUND_START_BUFF, 0, MY_TEAM, SELF, AD_PER, REPLACE_DAMAGE, 0, 0, (600, 0, 20),
                   "Stand Guard")],
    # every second attack: 3 s of poison, of bleeding, of burning
    111: [st_skill(111 * 16 + 1, NAtkPer, 2, ENEMY_TEAM, MY_TARGET, AD_PER, DOT_DAMAGE, 0, 40, (30, POISON, 0),
                   "Venom")],
    112: [st_skill(112 * 16 + 1, NAtkPer, 2, ENEMY_TEAM, MY_TARGET, AD_PER, DOT_DAMAGE, 0, 40, (30, BLEEDING, 0),
                   "Rend")],
    # and a passive magic charge: 30 % of the damage the monsters take
    113: [st_skill(113 * 16 + 1, NAtkPer, 2, ENEMY_TEAM, MY_TARGET, AP_PER, DOT_DAMAGE, 0, 40, (30, BURN, 0), "Scorch"),
          st_skill(113 * 16 + 2, PASSIVE, 0, ENEMY_TEAM, MY_TARGET, AP_PER, CHARGE_MAGIC, 0, 100, (30, 0, 0),
                   "Gathering Storm")],
    # every 6 s: 5 % of each one's maximum HP a second for 5 s; the party's attack +20 % anywhere
    114: [st_skill(114 * 16 + 1, CoolTimed, 0, MY_TEAM, ALL_UNITS, TARGET_MAX_HP_PER, DOT_HEAL, 60, 5, (50, 0, 0),
                   "Renewal"),
          st_skill(114 * 16 + 2, PASSIVE, 0, MY_TEAM, ALL_UNITS, AD_PER, AURA, 0, 0, (BUFF_ATK, 20, 0), "Rally")],
}
# the boss: every enemy within 10 (13 for a stage boss) burnt every second for 60 s
ST_BOSS_SKILL = st_skill(ST_BOSS * 16 + 1, ROUND_START_BUFF, 0, MY_TEAM, SELF, AD_PER, IMMOLATION, 0, 30, (600, 0, 0),
                         "Pyre", area=10)

# Special skills (table 46), one of each kind a control checks: (id, main type, reference, cool
# time in tenths, command, target, condition, power, values, name).
ST_SP_SKILLS = [
    (50011, 2, 30, 0, 1, ENEMY_TEAM, MY_TARGET, 80, (0, 0, 0), "Opening"),          # on 30 % of the hits
    (50012, 6, 50, 100, BUFF_ATK, MY_TEAM, SELF, 0, (50, 30, 0), "Last Stand"),     # at half HP
    (50013, 10, 0, 0, BUFF_ATK, MY_TEAM, SELF, 0, (30, 10, 0), "Trophy"),           # per enemy death
    (50014, 11, 2, 50, 17, MY_TEAM, SELF, 0, (50, 30, 0), "Brace"),                 # two enemies on it
    (50015, 21, 5, 50, 8, MY_TEAM, SELF, 0, (50, 30, 0), "Untouched"),              # 5 s unhurt
    (50016, 22, 5, 50, BUFF_ATK, MY_TEAM, SELF, 0, (50, 30, 0), "Unseen"),          # 5 s unaimed at
    (50017, 23, 50, 30, 1, ENEMY_TEAM, MY_TARGET, 120, (0, 0, 0), "Finisher"),      # the target at half HP
]
for sid, main_type, ref, cool, cmd, target, condi, power, values, name in ST_SP_SKILLS:
    T[46].append([sid, main_type, ref, target, condi, AD_PER, cmd, cool, 0, 0, power, *values, 0, 0, name,
                  "A special skill."])
# Each hero's special slots 0-2; slot 2 stays shut at level 60.
ST_SP_SLOTS = {
    110: [50014, 50016, 50011],
    111: [50011, 50015, 50013],
    112: [50017, 50013, 50012],
    113: [50012, 50011, 50017],
    114: [50013, 50015, 50014],
}

for uid, gt, name, stats in ST_HEROES:
    T[2].append(unit_row(uid, 1, gt, 0, name, uid * 16, ([r[0] for r in ST_SKILLS[uid]] + [0] * 7)[:7],
                         starting_equipment(), [0, 0, 0], stats))
    T[2][-1][8] = ST_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
    T[6].extend(ST_SKILLS[uid])
for uid, name in ST_MONSTERS:
    T[2].append(unit_row(uid, 3, GROW_TYPES[2], 0, name, uid * 16, [0] * 7, [0] * 6, [0, 0, 0], (120, 300, 20, 10)))
    T[2][-1][8] = ST_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
T[2].append(unit_row(ST_BOSS, 4, GROW_TYPES[0], 0, "Cinder Lord", ST_BOSS * 16, [ST_BOSS_SKILL[0]] + [0] * 6, [0] * 6,
                     [0, 0, 0], (900, 300, 20, 10)))
T[2][-1][8] = ST_ATTACK_SPEED
T[6].append(cc_normal(ST_BOSS, "Cinder Lord"))
T[6].append(ST_BOSS_SKILL)
_st_tower = unit_row(ST_TOWER, 4, GROW_TYPES[3], 0, "Cinder Spire", ST_TOWER * 16, [0] * 7, [0] * 6, [0, 0, 0],
                     (300, 100, 10, 10))
_st_tower[7] = 40  # it reaches far
_st_tower[8] = ST_ATTACK_SPEED
T[2].append(_st_tower)
T[6].append(cc_normal(ST_TOWER, "Cinder Spire"))

# The three-tower PvP towers (group 6): the player's main and side towers 777 and 779 and the
# opponent's main tower 778 (its side tower is 780 above). They strike far with plain blows.
for _uid, _name in ((777, "Home Keep"), (778, "Rival Keep"), (779, "Home Bastion")):
    _pvp_tower = unit_row(_uid, 4, GROW_TYPES[3], 0, _name, _uid * 16, [0] * 7, [0] * 6, [0, 0, 0], (120, 20, 10, 10))
    _pvp_tower[7] = 40  # it reaches far
    _pvp_tower[8] = CC_ATTACK_SPEED
    T[2].append(_pvp_tower)
    T[6].append(cc_normal(_uid, _name))


# ---------------------------------------------------------------- the displacement stage
# (stage 1-5 played by a third party: forced moves, special attack moves, forms, copies and looks).
# Five heroes of level 60 with all four skill slots open: 120 knocks back, pushes (once with a stun
# at the end) and pulls an enemy behind itself before knocking it back; 121 pulls with each of the
# other four grab kinds; 122 swaps its target with the sturdiest hero, turns enemies into frogs and
# into Jangsi, and turns them to stone; 123 leaves two copies of itself, turns to gold (Zhonya) and
# overheats; 124 strikes plainly, now and then harder. Each model gives the attacks a special move of its own kind
# (tools/gen_unit_models.py). Against them, in the variant start reply of stage 69
# (testdata/server/battle/StgStart_69_moves.json): plain monsters, and from round 2 a swamp monster
# that latches onto its target.
MV_LEVEL = 60
MV_HEROES = [  # (id, grow type, name, stats)
    (120, GROW_TYPES[0], "Ram", (900, 90, 20, 20)),
    (121, GROW_TYPES[2], "Hook", (300, 200, 30, 20)),
    (122, GROW_TYPES[4], "Jest", (240, 60, 30, 220)),
    (123, GROW_TYPES[2], "Twin", (300, 220, 30, 20)),
    (124, GROW_TYPES[5], "Lark", (300, 220, 30, 20)),
]
MV_MONSTERS = [(190, "Shade 1"), (191, "Shade 2"), (192, "Shade 3")]
MV_SWAMP = 193
MV_ATTACK_SPEED = CC_ATTACK_SPEED
KNOCK_BACK, PUSH, PUSH_END_STUN, GRAB, GRAB_STUN, GRAB_BINDING, GRAB_SILENCE, GRAB_KNOCK_BACK = (
    25, 27, 42, 22, 45, 47, 113, 133)
CHANGE_POS, HAX, JANGSI, PETRIFYING, COPY, ZHONYA, OVERHEATING, SWAMP_ATTACH = 52, 31, 103, 44, 46, 50, 71, 108
HP_HIGH = 4


def mv_skill(uid, n, main_type, ref, cool, target, condi, cmd, power, values, name):
    return st_skill(uid * 16 + n, main_type, ref, target, condi, AD_PER, cmd, cool, power, values, name)


MV_SKILLS = {
    # a blow that throws the target back; a push of power 0.6, then one of 0.1 (pinned at 0.2)
    # that stuns 2 s where it ends; a pull behind itself and a throw away
    120: [mv_skill(120, 1, NAtkPer, 2, 0, ENEMY_TEAM, MY_TARGET, KNOCK_BACK, 60, (0, 0, 0), "Ram"),
          mv_skill(120, 2, CoolTimed, 0, 50, ENEMY_TEAM, MY_TARGET, PUSH, 60, (10, 60, 0), "Shove"),
          mv_skill(120, 3, CoolTimed, 0, 70, ENEMY_TEAM, MY_TARGET, PUSH_END_STUN, 60, (20, 10, 0), "Slam"),
          mv_skill(120, 4, CoolTimed, 0, 90, ENEMY_TEAM, MY_TARGET, GRAB_KNOCK_BACK, 60, (10, 0, 0), "Fling")],
    # the four other pulls, each holding the target 1.5 s in its own way
    121: [mv_skill(121, 1, NAtkPer, 3, 0, ENEMY_TEAM, MY_TARGET, GRAB, 60, (15, 0, 0), "Hook"),
          mv_skill(121, 2, CoolTimed, 0, 60, ENEMY_TEAM, MY_TARGET, GRAB_STUN, 60, (15, 0, 0), "Hook and Stun"),
          mv_skill(121, 3, CoolTimed, 0, 80, ENEMY_TEAM, MY_TARGET, GRAB_BINDING, 60, (15, 0, 0), "Hook and Bind"),
          mv_skill(121, 4, CoolTimed, 0, 100, ENEMY_TEAM, MY_TARGET, GRAB_SILENCE, 60, (15, 0, 0), "Hook and Hush")],
    # the target swapped with the hero of the most HP; 3 s a frog; 4 s a Jangsi; 2 s of stone
    122: [mv_skill(122, 1, CoolTimed, 0, 70, ENEMY_TEAM, MY_TARGET, CHANGE_POS, 60, (MY_TEAM, HP_HIGH, 0), "Switch"),
          mv_skill(122, 2, CoolTimed, 0, 60, ENEMY_TEAM, MY_TARGET, HAX, 40, (30, 0, 0), "Croak"),
          mv_skill(122, 3, CoolTimed, 0, 90, ENEMY_TEAM, MY_TARGET, JANGSI, 40, (40, 0, 0), "Stiff"),
          mv_skill(122, 4, CoolTimed, 0, 110, ENEMY_TEAM, MY_TARGET, PETRIFYING, 40, (20, 0, 0), "Gaze")],
    # two copies of half its strength for 8 s; 2 s of gold; 5 s overheated, attack +30 %
    123: [mv_skill(123, 1, CoolTimed, 0, 80, MY_TEAM, SELF, COPY, 0, (80, 50, 2), "Twin Image"),
          mv_skill(123, 2, CoolTimed, 0, 100, MY_TEAM, SELF, ZHONYA, 0, (20, 0, 0), "Gilded"),
          mv_skill(123, 3, CoolTimed, 0, 60, MY_TEAM, SELF, OVERHEATING, 0, (50, 30, 0), "Overheat")],
    # a plain blow every 4 s: its model's special move is the point
    124: [mv_skill(124, 1, CoolTimed, 0, 40, ENEMY_TEAM, MY_TARGET, DAMAGE, 150, (0, 0, 0), "Pounce")],
}
# the swamp monster: every third blow it latches onto its target at a distance of 4
MV_SWAMP_SKILL = mv_skill(MV_SWAMP, 1, NAtkPer, 3, 0, ENEMY_TEAM, MY_TARGET, SWAMP_ATTACH, 20, (40, 4, 0),
                          "Latch")

for uid, gt, name, stats in MV_HEROES:
    T[2].append(unit_row(uid, 1, gt, 0, name, uid * 16, ([r[0] for r in MV_SKILLS[uid]] + [0] * 7)[:7],
                         starting_equipment(), [0, 0, 0], stats))
    T[2][-1][8] = MV_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
    T[6].extend(MV_SKILLS[uid])
for uid, name in MV_MONSTERS + [(MV_SWAMP, "Bog Leech")]:
    skills = [MV_SWAMP_SKILL[0]] if uid == MV_SWAMP else []
    T[2].append(unit_row(uid, 3, GROW_TYPES[2], 0, name, uid * 16, (skills + [0] * 7)[:7], [0] * 6, [0, 0, 0],
                         (120, 300, 20, 10)))
    T[2][-1][8] = MV_ATTACK_SPEED
    T[6].append(cc_normal(uid, name))
T[6].append(MV_SWAMP_SKILL)

# ---------------------------------------------------------------- the summon stage
# (stage 1-7, the trap stage, played by the status party with hero 125 in place of 114): hero 125
# raises the first fallen hero with 30 % of its HP every 8 s. Against them, in the variant start
# reply of stage 71 (testdata/server/battle/StgStart_71_summon.json): in round 1 a stage boss that
# summons a husk at its target's point every 12 s, calls a husk that lives 15 s every 15 s, plants a 3 s time bomb on its
# target, and from the round start keeps a satellite striking its target and grows with each enemy
# that falls (three at most), beside plain husks; the map's two round-1 traps (40001 fires every 9 s
# from 6 s without a warning, 40002 every second from 3 s with one, tools/gen_battle_maps.py).
SM_LEVEL = 60
SM_HERO = (125, GROW_TYPES[5], "Wren", (400, 120, 30, 120))
SM_BOSS = 292  # group 2: a stage boss
SUMMON, SUMMON_TIME, DMG_AFTER_SEC, ROVUV_SATELLITE, ENEMY_KILL_AP_UP, REVIVAL = 61, 136, 82, 60, 85, 40
SUMMON_SKILL_POS, SUMMON_OWNER = 4, 3
DIE_CONDI = 11
TRAP_SKILLS = [(40001, (6, 9, 0), "Fire Vent"), (40002, (3, 1, 0), "Frost Vent")]
# Its main skill a plain strike; the revival its second skill, on its own cool time.
SM_HERO_SKILLS = [
    st_skill(SM_HERO[0] * 16 + 1, CoolTimed, 0, ENEMY_TEAM, MY_TARGET, AD_PER, DAMAGE, 60, 150, (0, 0, 0), "Peck"),
    st_skill(SM_HERO[0] * 16 + 2, CoolTimed, 0, MY_TEAM, DIE_CONDI, AD_PER, REVIVAL, 80, 0, (0, 30, 0), "Second Wind"),
]
SM_BOSS_SKILLS = [
    st_skill(SM_BOSS * 16 + 1, CoolTimed, 0, MY_TEAM, SELF, AD_PER, SUMMON, 120, 0,
             (ST_MONSTERS[0][0], 50, SUMMON_SKILL_POS), "Call Husk"),
    st_skill(SM_BOSS * 16 + 2, CoolTimed, 0, MY_TEAM, SELF, AD_PER, SUMMON_TIME, 150, 150,
             (ST_MONSTERS[1][0], 50, SUMMON_OWNER), "Brief Husk"),
    st_skill(SM_BOSS * 16 + 3, CoolTimed, 0, ENEMY_TEAM, MY_TARGET, AD_PER, DMG_AFTER_SEC, 70, 200, (30, 0, 0),
             "Fuse"),
    st_skill(SM_BOSS * 16 + 4, ROUND_START_BUFF, 0, MY_TEAM, SELF, AD_PER, ROVUV_SATELLITE, 0, 0, (0, 35, 0),
             "Moonlet"),
    st_skill(SM_BOSS * 16 + 5, ROUND_START_BUFF, 0, MY_TEAM, SELF, AP_PER, ENEMY_KILL_AP_UP, 0, 0, (0, 10, 3),
             "Gorge"),
]
_sm_uid, _sm_gt, _sm_name, _sm_stats = SM_HERO
T[2].append(unit_row(_sm_uid, 1, _sm_gt, 0, _sm_name, _sm_uid * 16, [r[0] for r in SM_HERO_SKILLS] + [0] * 5,
                     starting_equipment(), [0, 0, 0], _sm_stats))
T[2][-1][8] = ST_ATTACK_SPEED
T[6].append(cc_normal(_sm_uid, _sm_name))
T[6].extend(SM_HERO_SKILLS)
T[2].append(unit_row(SM_BOSS, 4, GROW_TYPES[0], 0, "Warden", SM_BOSS * 16, [r[0] for r in SM_BOSS_SKILLS] + [0] * 2,
                     [0] * 6, [0, 0, 0], (300, 900, 20, 10)))
T[2][-1][8] = ST_ATTACK_SPEED
T[6].append(cc_normal(SM_BOSS, "Warden"))
T[6].extend(SM_BOSS_SKILLS)
for _sid, _values, _name in TRAP_SKILLS:
    T[6].append(st_skill(_sid, 20, 0, ENEMY_TEAM, ALL_UNITS, AD_PER, DAMAGE, 0, 30, _values, _name))

# The real-time raid boss's casting skills (its room's slots, testdata/server/socket/raid.json): a
# meteor on every live hero after 2 s and a strike down all ten lanes after 3 s; each warning row is
# followed by the row that strikes (its id + 1).
METEOR, MULTI_LASER = 94, 95
RR_METEOR, RR_MULTI_LASER = REAL_RAID_BOSS[0][0] * 16 + 1, REAL_RAID_BOSS[0][0] * 16 + 3
T[6].extend([
    st_skill(RR_METEOR, 20, 0, ENEMY_TEAM, ALL_UNITS, AD_PER, METEOR, 0, 0, (20, 0, 0), "Starfall", area=15),
    st_skill(RR_METEOR + 1, 20, 0, ENEMY_TEAM, ALL_UNITS, AD_PER, DAMAGE, 0, 150, (0, 0, 0), "Starfall Strike"),
    st_skill(RR_MULTI_LASER, 20, 0, ENEMY_TEAM, ALL_UNITS, AD_PER, MULTI_LASER, 0, 0, (30, 10, 0), "Night Lances"),
    st_skill(RR_MULTI_LASER + 1, 20, 0, ENEMY_TEAM, ALL_UNITS, AD_PER, DAMAGE, 0, 120, (0, 0, 0), "Night Lances Strike"),
])

# The counter-attack boss (group 10), last in the table so that no unit row before it moves.
T[2].append(unit_row(CT_BOSS, 4, GROW_TYPES[3], 0x20, "Rift Tyrant", *monster_skills(CT_BOSS), [0] * 6, [0, 0, 0],
                     (300, 120, 60, 60), MONSTER_ATTACK_SPEED))


# ---------------------------------------------------------------- the new player's tables
# Served only to a new player's run (testdata/server/newplayer/tables/, tried before these): the
# shared tables 2, 6 and 12 whole, plus the heroes a new player starts with or is offered in the
# first hero pick that the shared account never meets (21, 26, 56, 60; 1, 12 and 52 are above), and
# the first boss stage 36993 (world boss dungeon 9, world 2, stage 1) on world 2's first map. Kept
# out of the shared tables so that no hero list, book, shop or stage screen of other runs changes.
WRDBOSS = 9
NEW_PLAYER_HEROES = [  # (id, tribe, grow type, name)
    (21, 1, GROW_TYPES[0], "Nox"),
    (26, 2, GROW_TYPES[3], "Orla"),
    (56, 1, GROW_TYPES[4], "Pike"),
    (60, 2, GROW_TYPES[5], "Quin"),
]
FIRST_BOSS_STAGE = stage_index(WRDBOSS, 2, 1)
assert FIRST_BOSS_STAGE == 36993
NP = {2: [list(r) for r in T[2]], 6: [list(r) for r in T[6]], 12: [list(r) for r in T[12]]}
for uid, tribe, gt, name in NEW_PLAYER_HEROES:
    normal, skills = hero_skills(uid)
    NP[2].append(unit_row(uid, tribe, gt, 0x10 * (uid % 5), name, normal, skills, starting_equipment(), [0, 0, 0],
                          (30 + uid % 10, 25 + uid % 10, 20, 22), HERO_ATTACK_SPEED))
    NP[6].append([normal, 20, 0, 2, 1, 2, 1, 10, 0, 1, 100, 0, 0, 0, 0, 0,
                  "%s Strike" % name, "Deals %d%% damage.", "Damage +%d"])
    for slot, sid in enumerate(x for x in skills if x):
        NP[6].append([sid, [0, 5, 4, 6][slot], 30 if slot == 3 else 0, 2 if slot != 2 else 1, 1 + slot, 2 << (slot % 2),
                      [2, 3, 1, 60][slot], 80 + 20 * slot, 0, 3 + slot, 150 + 25 * slot, 50, 20 + slot, 0,
                      [0, 1, 0, 4][slot], 5, "%s Skill %d" % (name, slot + 1), "Deals %d damage and %v1 to %v2.",
                      "Power +%d per level"])
# The first boss stage's opening round fields three boss units (256-258) that strike as often as
# the heroes, so the new party falls there, as the first boss battle is meant to end.
for _row in NP[2]:
    if _row[0] in (256, 257, 258):
        _row[8] = HERO_ATTACK_SPEED
_first_boss = stage_row(NORMAL, 2, 1, True)
_first_boss[0] = FIRST_BOSS_STAGE
_first_boss[5] = "The First Boss"
NP[12].append(_first_boss)
NEW_PLAYER_OUT = os.path.join(ROOT, "testdata", "server", "newplayer", "tables")


# ---------------------------------------------------------------- the package offers' tables
# Served only to runs that name testdata/server/variants/packages/ as the server's overlay: the
# shared cash store plus level-package products (item type 65) and the repeatable package (75, 2),
# and the shared level packages plus theirs. The shared account meets none of these rows.
LVPKG, OVLPKG = 65, 75
PKG = {
    11: [list(r) for r in T[11]] + [
        [LVPKG, 1, 1, 0, 200, 33, "com.example.rpg.lvpkg1", 33],
        [LVPKG, 2, 1, 0, 300, 55, "com.example.rpg.lvpkg2", 55],
        [LVPKG, 3, 1, 0, 500, 99, "com.example.rpg.lvpkg3", 99],
        [LVPKG, 4, 1, 0, 300, 55, "com.example.rpg.lvpkg4", 55],
        [LVPKG, 5, 1, 0, 300, 55, "com.example.rpg.lvpkg5", 55],
        [LVPKG, 14, 1, 0, 400, 77, "com.example.rpg.month14", 77],
        [LVPKG, 20, 1, 0, 600, 99, "com.example.rpg.month20", 99],
        [LVPKG, 70, 1, 0, 100, 11, "com.example.rpg.lvpkg70", 11],
        [OVLPKG, 2, 1, 0, 100, 22, "com.example.rpg.overlap2", 22],
    ],
    45: [list(r) for r in T[45]] + [
        [1, 10, 19, *package_items((3, 0, 100000), (2, 0, 300), (35, ETC_ITEMS[0], 5)), 3],
        # The second slot is empty: the third item takes the second line.
        [2, 10, 19, *package_items((3, 0, 20000), (0, 0, 0), (2, 0, 100)), 3],
        [3, 30, 40, *package_items((3, 0, 500000), (2, 0, 1000)), 3],
        [4, 50, 60, *package_items((2, 0, 400)), 3],
        [5, 10, 19, *package_items((2, 0, 500)), 3],
        [14, 1, 99, *package_items((2, 0, 800), (3, 0, 300000), (35, ETC_ITEMS[2], 10)), 3, 1, 14, "20270101", "20270131",
         "January pack", "${SELF}/files/pkg/month14.png"],
        [20, 1, 99, *package_items((2, 0, 1500), (66, 113, 1)), 4, 2, 20, "", "", "Winter pack", "0"],
        [70, 1, 99, *package_items((2, 0, 100)), 2],
    ],
}
PKG_OUT = os.path.join(ROOT, "testdata", "server", "variants", "packages", "tables")

# Served only to runs that name testdata/server/variants/offers/ as the server's overlay: the
# shared cash store plus the growth package (GrowPay 19, 1) and three sale packages (PackageCash 32,
# 1-3), and the shared missions plus a growth package's level rewards (DailyEvent 7, main group 20)
# at levels 10, 20, 30 and 60.
GROWPAY, PKGCASH, GROW_MAIN = 19, 32, 20
OFFERS = {
    11: [list(r) for r in T[11]] + [
        [GROWPAY, 1, 1000, 0, 500, 11000, "com.example.rpg.grow1", 11000],
        [PKGCASH, 1, 1, 0, 100, 5500, "com.example.rpg.sale1", 5500],
        [PKGCASH, 2, 1, 0, 200, 11000, "com.example.rpg.sale2", 11000],
        [PKGCASH, 3, 1, 0, 300, 33000, "com.example.rpg.sale3", 33000],
    ],
    13: [list(r) for r in T[13]] + [
        [mission_index(7, GROW_MAIN, sub), 6, 0, level, 2, 0, count, 0, 0]
        for sub, level, count in ((1, 10, 100), (2, 20, 200), (3, 30, 300), (4, 60, 500))
    ],
}
OFFERS_OUT = os.path.join(ROOT, "testdata", "server", "variants", "offers", "tables")


# ---------------------------------------------------------------- writing

def dump_row(row):
    return json.dumps(row, ensure_ascii=False, separators=(", ", ": "))


def table_text(table_id, rows):
    if not rows:
        return '{"TableId": %d, "Value": []}\n' % table_id
    body = ",\n".join(dump_row(r) for r in rows)
    return '{"TableId": %d, "Value": [\n%s\n]}\n' % (table_id, body)


def bad_variants():
    """Failure variants: (file name, table id, text)."""
    out = []
    # A unit id filed twice in table 2.
    units = list(T[2])
    units.insert(3, list(T[2][0]))
    out.append(("duplicate_unit.json", 2, table_text(2, units)))
    # A stage row that stops before its drop columns.
    stages = [list(r) for r in T[12]]
    stages[4] = stages[4][:9]
    out.append(("short_stage_row.json", 12, table_text(12, stages)))
    # A skill whose power is not a number.
    skills = [list(r) for r in T[6]]
    skills[2][10] = "strong"
    out.append(("skill_not_a_number.json", 6, table_text(6, skills)))
    # A table message without "Value".
    out.append(("no_value.json", 5, '{"TableId": 5, "Rows": []}\n'))
    # A mission level limit for a mission type that has no missions.
    limits = [list(r) for r in T[20]] + [[mission_index(12, 1, 0), 10, 1, 99]]
    out.append(("limit_without_missions.json", 20, table_text(20, limits)))
    # A three-column level limit row: the close level is read, so it fails.
    out.append(("limit_three_columns.json", 20, table_text(20, [list(r) for r in T[20]] + [[mission_index(0, 1, 0), 5, 1]])))
    # A VIP level twice.
    vip = [list(r) for r in T[26]] + [list(T[26][2])]
    out.append(("duplicate_vip.json", 26, table_text(26, vip)))
    # A probability row holding a number instead of an object.
    out.append(("probability_not_object.json", 62, table_text(62, [T[62][0], [5]])))
    return out


def outputs():
    files = {}
    for tid in range(1, 66):
        files["table_%02d.json" % tid] = table_text(tid, T[tid])
    for name, _tid, text in bad_variants():
        files[os.path.join("bad", name)] = text
    for tid, rows in NP.items():
        files[os.path.join(NEW_PLAYER_OUT, "table_%02d.json" % tid)] = table_text(tid, rows)
    for tid, rows in PKG.items():
        files[os.path.join(PKG_OUT, "table_%02d.json" % tid)] = table_text(tid, rows)
    for tid, rows in OFFERS.items():
        files[os.path.join(OFFERS_OUT, "table_%02d.json" % tid)] = table_text(tid, rows)
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, text in outputs().items():
        path = os.path.join(OUT, rel)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if check and stale:
        print("out of date: " + ", ".join(sorted(stale)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
