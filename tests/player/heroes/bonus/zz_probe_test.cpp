/*
 * Prints skill opening levels, unlock grades, polishing and level limits, then the computed stats
 * of one level 10 hero over the HeroWorldTest tables. Nothing is asserted, so its value lies in
 * the printed numbers.
 */
#include "player/heroes/bonus/HeroWorld.h"
#include <cstdio>
TEST_F(HeroWorldTest, Probe) {
    auto& d = DefineClass::SKILL_OPEN_LV; for (int v : d) printf("%d ", v); printf("| unlock ");
    for (int v : DefineClass::UnLock_EquipUPGRADE) printf("%d ", v);
    printf("| pol %d %d maxev %d maxup %d maxlv %d\n", DefineClass::SUnitPolishingStar, DefineClass::UnitPolishingStatNum, DefineClass::MAX_UNIT_EVOLUTION_NUM, DefineClass::MAX_UNIT_UPGRADE_NUM, DefineClass::MAX_UNITLEVEL);
    // The equipment and material values are zero, so the printed stats show a hero without
    // upgrades.
    UnitData u = hero_world::FromServer(R"({"MonIdx":1,"MonLv":10,"EvIdx":1,"PmtRare":1,"SkLv":[1,1,1,1],"EquiGrds":0,"EquiRefs":0,"PmtMtrGrds":0,"ApySknNum":0})");
    printf("CON %d STR %d DEX %d INT %d HP %d AD %d AP %d ADD %d APD %d cri %g avoid %g %g red %d %d spd %g mv %g haveSk %d power %d\n", u.CON(), u.STR(), u.DEX(), u.INT(), u.maxHp(), u.AD(), u.AP(), u.AdDefence(), u.ApDefence(), u.cri(), u.adAvoid(), u.apAvoid(), u.reduceAdDefence(), u.reduceApDefence(), u.attackSpeed(), u.moveSpeed(), u.haveSkillNum, u.power());
}
