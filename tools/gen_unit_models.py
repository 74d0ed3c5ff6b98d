#!/usr/bin/env python3
"""Writes the battle unit models of the fixture expansion file: testdata/expansion/unitdata/<asset>.json.

One bundle per model asset (the unit table's assetID = unit id x 10), its first asset the model
template, its second the model's texture. A model carries what the battle reads of it: capsule,
navigation agent, animation clips with lengths, blob shadow, the view script and its anchors
("Damage_Eff", HP bar, centre, ground, damage text), and the attack records (normal attack and
one per skill). Models made: every hero of the fixture account (1-8, 10-12; hero 9, whom it has never met; hero 3's bare model
is also what the asset tests load) the skins it wears (hero 2's skin 1: asset 21) and those of heroes 1 and 9 (11, 12, 91), the
monsters 128-143 and the stage bosses 256-263 of the fixture stages, the raid bosses 640 and 896, the world boss 1024, the counter-attack boss 1280, tower 768 with its
breaker (a trigger tagged "Breaker" carrying the breaker component), the heroes, monsters
and tower of the crowd-control stage, those of the delivery stage (heroes 80-84, monsters
160-162, boss 270, tower 781 with a breaker), whose records name their own deliveries, and the
heroes, monsters and boss of the shield stage, and those of the status stage (heroes 110-114,
monsters 180-182, boss 290, tower 782 with a breaker), and those of the displacement stage (heroes
120-124, whose attacks carry every kind of special move, monsters 190-193), and those of the summon
stage (hero 125, boss 292).

The committed JSON is the source; this script only makes it again. Usage:
  tools/gen_unit_models.py          rewrite the files
  tools/gen_unit_models.py --check  exit 1 when the files differ from what it would write
"""
import json
import pathlib
import sys

from fixture_files import write_or_check

OUT = pathlib.Path(__file__).resolve().parent.parent / "testdata" / "expansion" / "unitdata"

HEROES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]  # 13: the skills screens' hero (a variant account)
# The new player's heroes and first-pick candidates that only its own tables hold.
NEW_PLAYER_HEROES = [21, 26, 56, 60]
# (hero, skin number) of the skins the fixture account and the socket's scripted lobby players
# wear, and the skins the model popups and the skin shop show (hero 1's two, hero 5's and hero 9's one): a skin is its own model asset.
SKINS = [(1, 1), (1, 2), (2, 1), (3, 1), (5, 1), (9, 1)]
# Hero assets that load without a model (a bundle holding only a texture): a scripted lobby
# player stands on one, so the lobby meets a hero it cannot show.
NO_MODEL = [99]
MONSTERS = list(range(128, 144))
BOSSES = list(range(256, 264))
# The guild raid boss 640, which the comic variant of stage 1-5 meets, and the real-time raid boss
# 896, which the raid peer's rooms name.
RAID_BOSSES = [640, 896]
# The world boss 1024 (group 8), which the world boss's enter reply names.
WORLD_BOSSES = [1024]
# The counter-attack boss 1280 (group 10), which counter-attack stage 41028 ends on.
CT_BOSSES = [1280]
# Tower models (group 6): a test gives a tower row this model's asset.
TOWERS = [768]
# The crowd-control stage (stage 2-40): its heroes with their attack kind, monsters and tower.
CC_HEROES = [(48, "melee"), (49, "melee"), (52, "melee"), (53, "ranged"), (69, "melee")]
CC_MONSTERS = [150, 151, 152, 153]
CC_TOWER = 780
# The three-tower PvP towers besides 780: the player's main and side towers and the opponent's main tower.
PVP_TOWERS = [777, 778, 779]
# The delivery stage (stage 2-41): per unit, the delivery of its normal attack (none: a plain blow)
# and of each skill. Heroes 80-84 shoot straight "Bolt"s; the tower carries a breaker of radius 5.
DL_UNITS = {
    80: ("Hero", "Bolt", ["MendChain"]),
    81: ("Hero", "Bolt", ["Bombard"]),
    82: ("Hero", "Bolt", ["Quake"]),
    83: ("Hero", "Bolt", []),
    84: ("Hero", "Bolt", []),
    160: ("Mon", None, []),
    161: ("Mon", None, []),
    162: ("Mon", None, []),
    270: ("Boss", None, ["BossBeam", "BossBlows"]),
    781: ("Tower", None, []),
}
# Where a delivery starts: (spawn kind, anchor). Shots leave the caster's centre; the bombardment
# and the quake stand on the target's feet; the beam sweeps from the boss's feet.
DL_SPAWN = {"Bolt": (0, "Center"), "MendChain": (0, "Center"), "Bombard": (1, "Ground"), "Quake": (1, "Ground"),
            "BossBeam": (0, "Ground"), "BossBlows": (0, "Center")}
DL_BREAKER = 5
# The shield stage (stage 2-42): its heroes, monsters and boss, every one striking in melee.
SH_HEROES = [90, 91, 92, 93, 94]
SH_MONSTERS = [170, 171, 172, 173]
SH_BOSS = 280
# The status stage (stage 1-5's variant party): its heroes with their attack kind and skill count
# (ids table id x 16 + n), monsters, boss and a tower with a breaker. The melee heroes' skills land
# at once ("Instant"); the magic hero's fly as magic bolts, its magic charge's release among them.
ST_HEROES = [(110, "melee", 1), (111, "melee", 1), (112, "melee", 1), (113, "magic", 2), (114, "melee", 2)]
ST_MONSTERS = [180, 181, 182]
ST_BOSS = 290
ST_TOWER = 782

# The displacement stage (stage 1-5's third variant party): its heroes with their skill count, and
# the special move of each attack record, normal attack first: (kind, start, end, loop, length,
# return) in frames at 30 a second. Every kind of move is met once. The monsters strike plainly; the
# swamp monster's latch lands at once.
MV_HEROES = [(120, 4), (121, 4), (122, 4), (123, 3), (124, 1)]
SPA = {"Dash": 1, "BackDash": 2, "Teleport": 3, "Bounds": 4, "TelStartPos": 5, "TargetDash": 6, "AngelaDash": 7,
       "DashReturn": 8, "DashWaitReturn": 9, "TargetCenterDash": 10}
MV_MOVES = {
    120: [("Dash", 2, 10, 0, 12, 0), ("BackDash", 20, 28, 0, 10, 0)],
    121: [("TargetDash", 2, 10, 0, 15, 0), ("DashReturn", 4, 14, 0, 15, 30)],
    122: [("Teleport", 4, 8, 0, 10, 0), ("TelStartPos", 24, 30, 0, 0, 0)],
    123: [("AngelaDash", 2, 14, 0, 5, 0), ("DashWaitReturn", 4, 14, 0, 15, 30)],
    124: [("Bounds", 2, 10, 0, 15, 0), ("TargetCenterDash", 2, 12, 0, 10, 0)],
}
MV_MONSTERS = [190, 191, 192, 193]
# The summon stage (stage 1-7's variant): its reviving hero and its boss, whose casts land at once
# at the target's feet ("Instant", so a summon at the skill's point stands where its target does).
SM_HERO = 125
SM_BOSS = 292

# Grow types of the fixture tables cycle (tanker, tanker, dealer short, dealer long, dealer magic,
# healer); the attack range decides whether the normal attack is a direct hit or a delivery.
GROW_CYCLE = ["melee", "melee", "melee", "ranged", "magic", "magic"]

# name, length (s), loops
CLIPS = [("Idle", 1.5, True), ("Appearance", 1.2, False), ("Atk1", 1.0, False), ("Hit", 0.4, False),
         ("Die", 1.2, False), ("Run", 0.8, True), ("Victory", 2.0, False), ("KnockDown", 1.0, False),
         ("Atk2", 1.0, False), ("Move", 0.8, True), ("Skill1", 2.0, False), ("Atk_Skill1", 1.4, False),
         ("Atk_Skill2", 1.4, False), ("Atk_Skill3", 1.4, False), ("Atk_Skill4", 1.4, False),
         ("NAtkWide", 1.2, False), ("DieIng", 1.0, False), ("Revival", 1.0, False), ("Attach", 1.0, False),
         ("NoTouchDie", 0.6, False)]


def vec(x, y, z):
    return "%g,%g,%g" % (x, y, z)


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


def anchor(name, y):
    return node(name, [{"type": "Transform", "position": vec(0, y, 0)}])


# The delivery resources (testdata/res/Effect/UnitSkill/<name>.json) of the attacks by kind; a melee
# normal attack is a short fast strike, its skills have no delivery.
EFFECTS = {"melee": "Slash", "ranged": "Arrow", "magic": "MagicBolt"}


def attack(name, skill_id, ani_state, frame, kind, fx_frames, normal=False):
    rec = {"type": "AttackData", "skillID": skill_id, "aniState": ani_state, "attackFrame": frame,
           "FxFrame": ";".join("%g" % f for f in fx_frames), "damageEffect": {"melee": "Hit", "ranged": "Bow", "magic": "Magic"}[kind]}
    if kind != "melee" or normal:
        rec["attackEffectName"] = EFFECTS[kind]
        rec["atk_spawnPosType"] = 0 if kind == "melee" else 1
        rec["atk_spwanPos"] = "Center"
    return node(name, [rec])


def model(unit_id, prefix, radius, height, kind, normal_id, skill_ids, hero, skin=0, breaker=0):
    asset = unit_id * 10 + skin
    name = "%s_%d" % (prefix, asset)
    attacks = [attack("Atk_0", normal_id, 3, 12, kind, [6], normal=True)]
    for k, sid in enumerate(skill_ids):
        ani = 12 if hero and k == 0 else 13 + k  # a hero's first skill is its main skill
        a = attack("Atk_%d" % (k + 1), sid, ani, 18, kind, [4, 18])
        if k == 1:
            a["components"][0]["readyEffectName"] = "Cast_%d" % asset
            a["components"][0]["readyEffectType"] = 2
            a["components"][0]["readyEffectFrame"] = 3
            a["components"][0]["readyEffectPos"] = "Center"
        if k == 2:
            a["components"][0]["nnumFrames"] = "8;14;20"
        attacks.append(a)
    components = [
        {"type": "CharacterController", "radius": radius, "height": height, "center": vec(0, height / 2, 0)},
        {"type": "NavMeshAgent", "radius": radius, "height": height, "speed": 20, "acceleration": 1000},
        {"type": "Animation", "clip": "Idle",
         "clips": ";".join("%s:%g%s" % (c, l, ":loop" if loop else "") for c, l, loop in CLIPS)},
        {"type": "BlobShadow"},
        {"type": "UnitEventHandler", "hpBar": "HpBar", "center": "Center", "ground": "Ground",
         "damageText": "DamageText"},
        {"type": "UnitAttackData", "attacks": ";".join("AttackData/Atk_%d" % i for i in range(len(attacks)))},
    ]
    children = [
        node("Model", [{"type": "SkinnedMeshRenderer", "quality": 4, "size": vec(radius * 2, height, radius * 2)}]),
        anchor("Damage_Eff", round(height * 0.6, 2)),
        anchor("HpBar", height + 3),
        anchor("Center", height / 2),
        anchor("Ground", 0),
        anchor("DamageText", height + 1),
        anchor("Bip01 L Hand", round(height * 0.5, 2)),
        anchor("Bip01 R Hand", round(height * 0.5, 2)),
        node("AttackData", children=attacks),
    ]
    if hero:
        children.insert(1, node("Wing", active=False))
    if breaker:
        # A tower's breaker: a trigger around the tower that stops enemy deliveries while it stands.
        children.append(node("Breaker", [
            {"type": "SphereCollider", "radius": breaker, "center": vec(0, height / 2, 0), "isTrigger": True},
            {"type": "BreakerControl"}], tag="Breaker"))
    root = node(name, components, children)
    return asset, {"assets": [
        {"name": name, "kind": "prefab", "root": root},
        {"name": name.lower() + "_tex", "kind": "texture", "width": 256, "height": 256},
    ]}


def all_models():
    out = {}
    for uid in HEROES + NEW_PLAYER_HEROES:
        kind = GROW_CYCLE[(uid - 1) // 2 % len(GROW_CYCLE)]
        asset, m = model(uid, "Hero", 3, 12, kind, uid * 10, [uid * 10 + k for k in range(1, 5)], True)
        out[asset] = m
    for uid, skin in SKINS:
        kind = GROW_CYCLE[(uid - 1) // 2 % len(GROW_CYCLE)]
        asset, m = model(uid, "Hero", 3, 12, kind, uid * 10, [uid * 10 + k for k in range(1, 5)], True, skin)
        out[asset] = m
    for i, uid in enumerate(MONSTERS):
        kind = GROW_CYCLE[i % len(GROW_CYCLE)]
        base = 500 + (uid % 32) * 2
        asset, m = model(uid, "Mon", 3, 10, kind, base, [base + 1], False)
        out[asset] = m
    for uid in TOWERS:
        base = 500 + (uid % 32) * 2
        asset, m = model(uid, "Tower", 4, 16, "magic", base, [base + 1], False, breaker=8)
        out[asset] = m
    for i, uid in enumerate(BOSSES):
        kind = GROW_CYCLE[(i + 2) % len(GROW_CYCLE)]
        base = 500 + (uid % 32) * 2
        asset, m = model(uid, "Boss", 6, 24, kind, base, [base + 1], False)
        out[asset] = m
    for uid in RAID_BOSSES + WORLD_BOSSES + CT_BOSSES:
        base = 500 + (uid % 32) * 2
        asset, m = model(uid, "Boss", 8, 30, "melee", base, [base + 1], False)
        out[asset] = m
    # The crowd-control stage's units: plain normal attacks (skill id 0, a direct hit), skill ids
    # table id x 16 + n.
    for uid, kind in CC_HEROES:
        asset, m = model(uid, "Hero", 3, 12, kind, 0, [uid * 16 + k for k in range(1, 4)], True)
        out[asset] = m
    for uid in CC_MONSTERS:
        asset, m = model(uid, "Mon", 3, 10, "melee", 0, [], False)
        out[asset] = m
    asset, m = model(CC_TOWER, "Tower", 4, 20, "ranged", 0, [CC_TOWER * 16 + 1], False)
    out[asset] = m
    for uid in PVP_TOWERS:
        asset, m = model(uid, "Tower", 4, 20, "ranged", 0, [], False)
        out[asset] = m
    for uid, (prefix, normal_fx, skill_fx) in DL_UNITS.items():
        out.update([delivery_model(uid, prefix, normal_fx, skill_fx)])
    # The shield stage's units: plain normal attacks, one round-start skill each (table id x 16 + 1).
    for uid in SH_HEROES:
        asset, m = model(uid, "Hero", 3, 12, "melee", 0, [uid * 16 + 1], True)
        out[asset] = m
    for uid in SH_MONSTERS:
        asset, m = model(uid, "Mon", 3, 10, "melee", 0, [uid * 16 + 1] if uid == 170 else [], False)
        out[asset] = m
    asset, m = model(SH_BOSS, "Boss", 6, 24, "melee", 0, [SH_BOSS * 16 + 1], False)
    out[asset] = m
    # The status stage's units: plain normal attacks, skill ids table id x 16 + n.
    for uid, kind, skills in ST_HEROES:
        asset, m = model(uid, "Hero", 3, 12, kind, 0, [uid * 16 + k for k in range(1, skills + 1)], True)
        if kind == "melee":
            # A melee skill lands at once on what its lines name ("Instant").
            attacks = next(c for c in m["assets"][0]["root"]["children"] if c["name"] == "AttackData")["children"]
            for rec_node in attacks[1:]:
                rec_node["components"][0].update(attackEffectName="Instant", atk_spawnPosType=0, atk_spwanPos="Center")
        out[asset] = m
    for uid in ST_MONSTERS:
        asset, m = model(uid, "Mon", 3, 10, "melee", 0, [], False)
        out[asset] = m
    asset, m = model(ST_BOSS, "Boss", 6, 24, "melee", 0, [ST_BOSS * 16 + 1], False)
    out[asset] = m
    asset, m = model(ST_TOWER, "Tower", 4, 16, "melee", 0, [], False, breaker=DL_BREAKER)
    out[asset] = m
    # The displacement stage's units: melee heroes whose skills land at once, the first records
    # carrying the special moves.
    for uid, skills in MV_HEROES:
        asset, m = model(uid, "Hero", 3, 12, "melee", 0, [uid * 16 + k for k in range(1, skills + 1)], True)
        attacks = next(c for c in m["assets"][0]["root"]["children"] if c["name"] == "AttackData")["children"]
        for rec_node in attacks[1:]:
            rec_node["components"][0].update(attackEffectName="Instant", atk_spawnPosType=0, atk_spwanPos="Center")
        for rec_node, (kind, start, end, loop, length, back) in zip(attacks, MV_MOVES[uid]):
            rec_node["components"].append({"type": "SpaData", "spaType": SPA[kind], "spaStartFrame": start,
                                           "spaEndFrame": end, "spaLoopFrame": loop, "spaMoveLen": length,
                                           "spaReturnFrame": back})
        out[asset] = m
    for uid in MV_MONSTERS:
        asset, m = model(uid, "Mon", 3, 10, "melee", 0, [uid * 16 + 1] if uid == 193 else [], False)
        attacks = next(c for c in m["assets"][0]["root"]["children"] if c["name"] == "AttackData")["children"]
        for rec_node in attacks[1:]:
            rec_node["components"][0].update(attackEffectName="Instant", atk_spawnPosType=0, atk_spwanPos="Center")
        out[asset] = m
    # The summon stage's units.
    for uid, prefix, size, skills, spawn in ((SM_HERO, "Hero", (3, 12), 2, 0), (SM_BOSS, "Boss", (6, 24), 5, 1)):
        asset, m = model(uid, prefix, size[0], size[1], "melee", 0, [uid * 16 + k for k in range(1, skills + 1)],
                         prefix == "Hero")
        attacks = next(c for c in m["assets"][0]["root"]["children"] if c["name"] == "AttackData")["children"]
        for rec_node in attacks[1:]:
            rec_node["components"][0].update(attackEffectName="Instant", atk_spawnPosType=spawn,
                                             atk_spwanPos="Center")
        out[asset] = m
    return out


def delivery_model(uid, prefix, normal_fx, skill_fx):
    """A delivery-stage model: skill ids uid x 16 + n, each record naming its own delivery."""
    size = {"Hero": (3, 12), "Mon": (3, 10), "Boss": (6, 24), "Tower": (4, 16)}[prefix]
    asset, m = model(uid, prefix, size[0], size[1], "melee", uid * 16 if normal_fx else 0,
                     [uid * 16 + k + 1 for k in range(len(skill_fx))], prefix == "Hero",
                     breaker=DL_BREAKER if prefix == "Tower" else 0)
    attacks = next(c for c in m["assets"][0]["root"]["children"] if c["name"] == "AttackData")["children"]
    for rec_node, fx in zip(attacks, [normal_fx] + skill_fx):
        rec = rec_node["components"][0]
        for key in ("attackEffectName", "atk_spawnPosType", "atk_spwanPos", "readyEffectName", "readyEffectType",
                    "readyEffectFrame", "readyEffectPos", "nnumFrames"):
            rec.pop(key, None)
        if fx:
            rec["attackEffectName"] = fx
            rec["atk_spawnPosType"], rec["atk_spwanPos"] = DL_SPAWN[fx]
    return asset, m


def no_model(asset):
    return {"assets": [{"name": "nomodel_%d_tex" % asset, "kind": "texture", "width": 16, "height": 16}]}


def text_of(m):
    lines = ['{"assets": [']
    lines.append(",\n".join("  " + json.dumps(a) for a in m["assets"]))
    lines.append("]}")
    return "\n".join(lines) + "\n"


def main():
    models = all_models()
    for asset in NO_MODEL:
        models[asset] = no_model(asset)
    return write_or_check(((OUT / ("%d.json" % key), text_of(m)) for key, m in sorted(models.items())), "unit models")


if __name__ == "__main__":
    sys.exit(main())
