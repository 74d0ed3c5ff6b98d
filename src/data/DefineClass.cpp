/*
 * Gives the game's adjustable numbers their storage and starting values, holds the fixed battle
 * tables beside them, and answers two small queries: a draw price and a data folder path. One
 * macro list is expanded twice, first to define the members and again inside ResetDefaults to
 * assign the same values. Loaders may overwrite the adjustable numbers later, and get_SPC_SK_PRICE
 * reads them at the moment of the call, so its answer follows the latest load. The fixed tables
 * are const and take no part in a reset. The adjustable members are shared by the whole process
 * without a lock.
 */
#include "data/DefineClass.h"

#include <string>

#include "data/CsMath.h"
#include "data/context/GameContext.h"
#include "data/wire/JsonKey.h"
#include "platform/Files.h"
#include "platform/Log.h"

// Every tunable with its built-in default, listed once: the list both defines the members and
// restores them in ResetDefaults, so the two can never disagree.
#define DEFINECLASS_TUNABLES(X)                                              \
    X(MAX_BATTLETIME, 90)                                                    \
    X(MAX_RaidBATTLETIME, 90)                                                \
    X(MAX_GUILDBATTLETIME, 300)                                              \
    X(MAX_RANKBATTLE15TIME, 120)                                             \
    X(MAX_COLOSSEUM_BATTLETIME, 120)                                         \
    X(MAX_CHALLENGE_TOWER_BATTLE_TIME, 60, 120, 180, 180, 180)               \
    X(MAX_REALRAIDBATTLETIME, 180)                                           \
    X(MAX_SERVER_WORLD_BOSS_BATTLETIME, 180)                                 \
    X(MAX_ThreeBattleTime, 180.0f)                                           \
    X(MAX_ThreeBattleAddTime, 60.0f)                                         \
    X(NEXT_ThreeBattleUnitTime, 20)                                          \
    X(ThreeBattleRevival_COOL, 20)                                           \
    X(GUILDBATTLE_BUFF_CNT, 4)                                               \
    X(GUILDBATTLE_BUFF_PER, 20)                                              \
    X(GUILDBATTLE_BUFF_TIME, 60)                                             \
    X(SERVER_WORLD_BOSS_BUFF_NCT, 5)                                         \
    X(SERVER_WORLD_BOSS_PER, 50)                                             \
    X(SERVER_WORLD_BOSS_TIME, 30)                                            \
    X(MAX_ELITENUM, 3)                                                       \
    X(MAX_TRIBEENTERNUM, 3)                                                  \
    X(MAX_CAPTURECNT, 10)                                                    \
    X(MAX_BossRaidNUM, 1)                                                    \
    X(Max_DayUserBattleCnt, 5)                                               \
    X(Max_DayUserBattle15Cnt, 5)                                             \
    X(gMax_GuildBattleCount, 15)                                             \
    X(MAX_BROCOUNT, 10)                                                      \
    X(MAX_GUILD_USERNUM, 15)                                                 \
    X(MAX_ACM_BAG_SIZE_UP, 100)                                              \
    X(PVP15_LEVEL, 38)                                                       \
    X(MAX_REBIRTHSTAGE, 7)                                                   \
    X(FreeCompanyBossFreeResetCount, 2)                                      \
    X(MAX_WORLDNUM, 15)                                                      \
    X(MAX_CTWORLDNUM, 1)                                                     \
    X(MAX_TRIBEWORLDNUM, 1)                                                  \
    X(gWTTIME_MINITE, 3)                                                     \
    X(gRankBattle_MINITE, 0)                                                 \
    X(GuildBattleStartHour, 9)                                               \
    X(GuildBattleEndHour, 23)                                                \
    X(GUILDRAID_STARTTIME, 2)                                                \
    X(GUILDRAID_ENDTIME, 14)                                                 \
    X(GUILDRAID_REWARDWAITMIN, 5)                                            \
    X(REQ_POSSIBLE_LV, 10)                                                   \
    X(REQ_REMAIN_HOUR, 24)                                                   \
    X(REQ_NOCANCEL_MIN, 60)                                                  \
    X(FIX_POLISHING_PRICE, 100)                                              \
    X(SPC_SK_RAND_PRICE, 1000, 1000, 1000, 1000, 1000)                       \
    X(SPC_SK_RAND_SALE_PER)                                                  \
    X(ACM_BAG_UP_PRICE)                                                      \
    X(ACM_PWD_DRAW_PRICE, 1, 1, 1, 1)                                        \
    X(UNIT_PIECE_SELL_PRICE_SVBELL, 30)                                      \
    X(UNIT_PRICE_BUY_GOLD_PRICE, 10000)                                      \
    X(UNIT_PIECE_BUY_DIA_PRICE, 40)                                          \
    X(UNIT_PIECE_BUY_OTHER_PRICE, 50)                                        \
    X(RankCoolTimeGoBell, 50)                                                \
    X(FreeCompanyBossResetDia, 20)                                           \
    X(AD_REWARD, 20)                                                         \
    X(ENCOURAGE_GOLD, 3000)                                                  \
    X(ENCOURAGE_GOBELL, 30)                                                  \
    X(ENCOURAGE_GOLD_WTBELL, 20)                                             \
    X(ENCOURAGE_GOBELL_WTBELL, 50)                                           \
    X(ENCOURAGE_GOLD_GET_WTBELL, 20)                                         \
    X(ENCOURAGE_GOBELL_GET_WTBELL, 50)                                       \
    X(MissionVIPPoint, 10, 50, 200)                                          \
    X(PRM_DRAWITEM_PRICE, 580)                                               \
    X(GACHA_GOLD, 10000)                                                     \
    X(GACHA_GOLD_MULTI, 90000)                                               \
    X(GACHA_DIA, 320)                                                        \
    X(GACHA_DIA_MULTI, 2880)                                                 \
    X(GACHA_MAXGAGECOUNT, 10)                                                \
    X(GuildBlackCoinDivValue, 10000.0f)                                      \
    X(GuildBlackCoin28DivValue, 40.0f)                                       \
    X(GuildBlackCoin37DivValue, 40.0f)                                       \
    X(GuildBlackCoin45DivValue, 30.0f)                                       \
    X(GuildBlackCoin60DivValue, 26.0f)                                       \
    X(GuildBlackCoin75DivValue, 24.0f)                                       \
    X(GuildBlackCoin99DivValue, 22.0f)                                       \
    X(GUILDRAID_10BONUS, 20)                                                 \
    X(GUILDRAID_15BONUS, 50)                                                 \
    X(JIN_BONOUS, 2)                                                         \
    X(MAX_UNITLEVEL, 90)                                                     \
    X(MAX_USERLEVEL, 200)                                                    \
    X(MAX_UNIT_EVOLUTION_NUM, 7)                                             \
    X(MAX_UNIT_UPGRADE_NUM, 8)                                               \
    X(MAX_EQUIP_UPGRADE_NUM, 6)                                              \
    X(UnLock_EquipUPGRADE, 1, 2, 4, 6, 9, 12)                                \
    X(EquipUpgradeShiftValue, 8)                                             \
    X(EquipUpgradeAndValue, 255)                                             \
    X(SUnitPolishingStar, 2)                                                 \
    X(UnitPolishingStatNum, 2)                                               \
    X(SKILL_OPEN_LV, 0, 15, 30, 50, 198, 199, 200)                           \
    X(MaxSkillLevel, 100, 85, 70, 50, 2, 1, 1)                               \
    X(MAX_SKILL_Lv, 100)                                                     \
    X(SPSKILL_OPEN_LV, 35, 55, 75, 95, 115)                                  \
    X(LAST_CHANCESKILL, 50002)                                               \
    X(ZEDO_BOOM_ID, 205)                                                     \
    X(ZEDO_BOOM_MAINSKILL_ID, 3281)                                          \
    X(NoOverlapBuff, 833, 1107)                                              \
    X(TRIBE_TYPE_ADD_DMG, 0.3f)                                              \
    X(TRIBE_TYPE_MIN_DMG, 0.2f)                                              \
    X(UnitKillCoolTime, 12.0f)                                               \
    X(CRI_DAMAGE, 1.5f)                                                      \
    X(UnitHitCoolTime, 1.0f)                                                 \
    X(RaidBossHp, 1100000000)                                                \
    X(SCREEN_HEI, 640)                                                       \
    X(gDropStartPos, 0.0f, 20.0f, 0.0f)                                      \
    X(gDropEndPos, 25.0f, 0.0f, 0.0f)                                        \
    X(gDropTime, 0.7f)                                                       \
    X(gGuildBattleHeroPos, 0.0f, -20.0f, 190.0f)                             \
    X(gGuildBattleMonPos, 0.0f, -20.0f, -190.0f)                             \
    X(gDamageUpPos, 0.0f, 7.0f, 0.0f)                                        \
    X(gDoubleVector, 2.0f, 2.0f, 2.0f)                                       \
    X(gJJumOVector, 1.5f, 1.5f, 1.5f)                                        \
    X(gGroundPos, 0.0f, 0.1f, 0.0f)                                          \
    X(gUIZFrontPos, 0.0f, 0.0f, -1.0f)                                       \
    X(gCircleAreaScale, 0.3f, 0.3f, 1.0f)                                    \
    X(gRectAreaScale, 0.3f, 0.18f, 1.0f)                                     \
    X(g0_1Vector, 0.1f, 0.1f, 1.0f)                                          \
    X(g0_5Vector, 0.5f, 0.5f, 1.0f)                                          \
    X(g0_7Vector, 0.7f, 0.7f, 1.0f)                                          \
    X(g0_75Vector, 0.75f, 0.75f, 1.0f)                                       \
    X(g0_8Vectro, 0.8f, 0.8f, 1.0f)                                          \
    X(g0_9Vectro, 0.9f, 0.9f, 0.9f)                                          \
    X(gUnitIconCirCleScale, 0.38f, 0.38f, 1.0f)                              \
    X(gUnder10_Scale, 0.6f, 0.6f, 0.6f)                                      \
    X(gUnder100_Scale, 0.8f, 0.8f, 0.8f)                                     \
    X(gCri_Scale, 1.2f, 1.2f, 1.2f)                                          \
    X(gFreeCompanyCri, 2.0f, 2.0f, 2.0f)                                     \
    X(gFreeCompnayNormal, 1.0f, 1.0f, 1.0f)                                  \
    X(Rotate90, 0.7f, 0.0f, 0.0f, 0.7f)                                      \
    X(Rotate180, 0.0f, 1.0f, 0.0f, 0.0f)                                     \
    X(Rotate270, 0.0f, 0.7f, 0.0f, -0.7f)                                    \
    X(RotateReverse, 0.0f, 0.0f, -1.0f, 0.0f)                                \
    X(gHeroStateColor, 0.22f, 1.0f, 0.0f)                                    \
    X(gNormalDamageColor, 1.0f, 0.392f, 0.01f)                               \
    X(gHealColor, 0.0f, 1.0f, 0.0f)                                          \
    X(gTeamSkillOffColor, 0.4f, 0.4f, 0.4f)                                  \
    X(DisableColor, 0.3529412f, 0.3529412f, 0.3529412f)                      \
    X(DisableDungeonColor, 0.7058824f, 0.7058824f, 0.7058824f)               \
    X(MyBoardColor, 0.9f, 0.48f, 0.48f)

// decltype takes each type from the class declaration, so a list entry carries only a name and
// values, and a new tunable needs one line in the header and one in the list. The braces matter.
// NoOverlapBuff{833, 1107} is a vector of two ids, where parentheses would make 833 copies of
// 1107. They also reject narrowing, so a default of 0.5f for an int32_t member fails to compile.
// An entry with a name alone expands to {}, which gives an empty map or string.
#define DEFINECLASS_DEFINE(name, ...) decltype(DefineClass::name) DefineClass::name{__VA_ARGS__};
// These definitions stand ahead of g_state because objects in one source file are initialized from
// top to bottom. The map, string and vector among them therefore already exist when g_state's
// constructor receives the address of ResetDefaults.
DEFINECLASS_TUNABLES(DEFINECLASS_DEFINE)
#undef DEFINECLASS_DEFINE

namespace {
// The constants are loaded values the restart keeps; only a fresh start puts back the defaults.
GameContext::State g_state("DefineClass", &DefineClass::ResetDefaults);
}  // namespace

// Overwrites every member in the list, including values loaded from the server, and leaves the
// const tables further down alone. It must stay static: it is handed to g_state as a plain
// function, and the class has no instances to call it on.
void DefineClass::ResetDefaults() {
// Builds a fresh value and assigns it over the old one, so containers are replaced and not merged:
// sale entries loaded into SPC_SK_RAND_SALE_PER are gone afterwards, and a longer NoOverlapBuff
// shrinks back to two ids. Iterators or element pointers taken from those containers before the
// reset must not be used after it.
#define DEFINECLASS_RESET(name, ...) name = decltype(DefineClass::name){__VA_ARGS__};
    // Last expansion of the list, which is undefined just after this function. Any further use of
    // it has to be placed above that point.
    DEFINECLASS_TUNABLES(DEFINECLASS_RESET)
#undef DEFINECLASS_RESET
}

#undef DEFINECLASS_TUNABLES

// Rows shorter than ten are filled up with 0 by the language, and 0 is also a real position, so
// only the first (row + 1) columns of a row mean anything. A party of two uses row 1 and gets
// positions 3 and 4; reading column 2 there would give 0, which nobody was assigned. Parties of
// one to three have layouts of their own, and from four members on each row repeats the one before
// and appends one position. No position occurs twice within the used part of a row, so two members
// do not share a spot.
const std::array<std::array<int32_t, 10>, 10> DefineClass::gUnitMapPosIndex = {{
    {0},
    {3, 4},
    {3, 0, 4},
    {3, 1, 0, 2},
    {3, 1, 0, 2, 4},
    {3, 1, 0, 2, 4, 5},
    {3, 1, 0, 2, 4, 5, 6},
    {3, 1, 0, 2, 4, 5, 6, 7},
    {3, 1, 0, 2, 4, 5, 6, 7, 8},
    {3, 1, 0, 2, 4, 5, 6, 7, 8, 9},
}};

namespace {

// Turns the short list of types into one flag per type, so that a check is a single index and not
// a search. For instance 47 is listed and 46 is not, so entry 47 becomes 1 and entry 46 stays 0.
// The order of the list is irrelevant and a repeated type would only set its flag again. The
// highest type listed is 137; one of 143 or above would need a larger array here, in the
// definition and in the header.
std::array<uint8_t, 143> MakeSkillTypeHitCheck() {
    // Crowd control and other effects a target can resist, by SkillCommandType value.
    constexpr int kChecked[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 42, 44, 45, 47, 52,
                                55, 59, 74, 75, 80, 82, 90, 100, 103, 107, 113, 116, 118, 126, 128, 129,
                                137};
    // The empty braces set every entry to 0. Without them the entries of unlisted types would hold
    // indeterminate values.
    std::array<uint8_t, 143> table{};
    // operator[] does not check its index, so every listed type has to lie within 0 to 142.
    for (int type : kChecked) table[static_cast<size_t>(type)] = 1;
    return table;
}

}  // namespace

// The building function is not constexpr, so this table may be filled at program start and not at
// compile time. A static initializer in another source file could run earlier and find only zeros.
const std::array<uint8_t, 143> DefineClass::gSkillTypeHitCheck = MakeSkillTypeHitCheck();

// Gaps 0 to 10 have a row each, and after that one row covers five levels: a gap of 12 is past
// {10, 78} and belongs to {15, 73}. Keep the rows ascending, so that the first row whose gap is
// large enough is also the closest one. The chance falls with every row and reaches 0 at gap 50;
// no row covers a larger gap. Both numbers are stored in a byte and cannot exceed 255.
const std::array<std::array<uint8_t, 2>, 19> DefineClass::gSkillHitRate = {{
    {0, 100}, {1, 97},  {2, 95},  {3, 92},  {4, 90},  {5, 88},  {6, 86},
    {7, 84},  {8, 82},  {9, 80},  {10, 78}, {15, 73}, {20, 60}, {25, 50},
    {30, 40}, {35, 30}, {40, 20}, {45, 10}, {50, 0},
}};

// Counting rows from 0, the last three ids of row r are r + 1, r + 33 and r + 17, so row 3 ends in
// 4, 36, 20. The second id is 65 throughout, while the first changes only at rows 3 and 4.
const std::array<std::array<int32_t, 5>, 6> DefineClass::BoxGradeItemIndex = {{
    {49, 65, 1, 33, 17},
    {49, 65, 2, 34, 18},
    {49, 65, 3, 35, 19},
    {50, 65, 4, 36, 20},
    {51, 65, 5, 37, 21},
    {51, 65, 6, 38, 22},
}};

// The order carries meaning, because the position is the drop type. If a drop has both its first
// and its third key above 0, the type is 0. Moving or inserting a key renumbers the types after
// it. The table holds pointers and not copies, so the key texts must live as long as it does.
const std::array<const char*, 5> DefineClass::CheckDropList = {
    JsonKey::DrGo, JsonKey::PmtMtrIdx, JsonKey::UpMtrIdx, JsonKey::SoStn, JsonKey::ClrTk,
};

// The stored percentage is what the player pays, not what is taken off: a base of 1000 with 70
// gives 70000 / 100 = 700. The division drops any fraction, so a base of 55 at 50 percent costs
// 27.
int32_t DefineClass::get_SPC_SK_PRICE(int32_t index) {
    // The bound comes from the array itself and follows a change of its size. With five slots, 0
    // to 4 pass, while -1 and 5 are refused.
    if (index < 0 || static_cast<size_t>(index) >= SPC_SK_RAND_PRICE.size()) {
        platform::Log::Error("get_SPC_SK_PRICE Index == " + std::to_string(index));
        // This 0 is not a distinct error value, since a sale of 0 percent gives the same result. A
        // caller that must tell the two apart has to check the index itself.
        return 0;
    }
    const int32_t base = SPC_SK_RAND_PRICE[static_cast<size_t>(index)];
    // find leaves the map unchanged. Using operator[] would insert a missing slot with 0 percent,
    // and that slot would then cost nothing on every later call.
    auto sale = SPC_SK_RAND_SALE_PER.find(index);
    // A slot without an entry is not on sale and costs the full base price, the same as an entry
    // of 100 as long as the product fits in 32 bits. At 100 percent that holds for bases up to
    // 21474836.
    if (sale == SPC_SK_RAND_SALE_PER.end()) return base;
    // The server's ints wrap on overflow; the product is formed in 32 bits the same way.
    return cs::WrapMul(base, sale->second) / 100;
}

// Returns a local folder path without a trailing slash, so callers add their own separator before
// a file name.
const std::string& DefineClass::FileDownUrl() {
    // The initializer runs once, on the first call, so the data folder root has to be ready by
    // then. A later change of the root is not picked up. Callers receive a reference to this one
    // string, not a fresh copy.
    static const std::string url = platform::DataFolder::Root().string() + "/ResData";
    return url;
}
