#pragma once
// The game's tunable numbers and shared fixed values. Never instantiated: every member is a
// process-wide value.
//
// Two kinds of member:
//  - constexpr values, compiled in;
//  - tunables with a built-in default. During login the server's constants table (table 39,
//    TableDataManager::load_DefineData) overwrites many of them; the table 1 and table 9 loaders and
//    the user record write a few others. A restart of the game keeps whatever was last loaded.
// All reads and writes happen on the main thread.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

class DefineClass {
public:
    DefineClass() = delete;

    // ---- Battle time limits (seconds per round) ----
    static int32_t MAX_BATTLETIME;
    static int32_t MAX_RaidBATTLETIME;
    static int32_t MAX_GUILDBATTLETIME;
    static int32_t MAX_RANKBATTLE15TIME;
    static int32_t MAX_COLOSSEUM_BATTLETIME;
    static std::array<int32_t, 5> MAX_CHALLENGE_TOWER_BATTLE_TIME;   // by tower mode - 1
    static int32_t MAX_REALRAIDBATTLETIME;
    static int32_t MAX_SERVER_WORLD_BOSS_BATTLETIME;
    static float MAX_ThreeBattleTime;
    static float MAX_ThreeBattleAddTime;
    static int32_t NEXT_ThreeBattleUnitTime;
    static int32_t ThreeBattleRevival_COOL;

    // ---- Time buffs of the guild battle and the world boss ----
    static int32_t GUILDBATTLE_BUFF_CNT;
    static int32_t GUILDBATTLE_BUFF_PER;
    static int32_t GUILDBATTLE_BUFF_TIME;
    static int32_t SERVER_WORLD_BOSS_BUFF_NCT;
    static int32_t SERVER_WORLD_BOSS_PER;
    static int32_t SERVER_WORLD_BOSS_TIME;

    // ---- Entry counts and capacity limits ----
    static int32_t MAX_ELITENUM;
    static int32_t MAX_TRIBEENTERNUM;
    static int32_t MAX_CAPTURECNT;
    static int32_t MAX_BossRaidNUM;
    static int32_t Max_DayUserBattleCnt;
    static int32_t Max_DayUserBattle15Cnt;
    static int32_t gMax_GuildBattleCount;
    static int32_t MAX_BROCOUNT;
    static int32_t MAX_GUILD_USERNUM;
    static int32_t MAX_ACM_BAG_SIZE_UP;
    static int32_t PVP15_LEVEL;
    static int32_t MAX_REBIRTHSTAGE;
    static int32_t FreeCompanyBossFreeResetCount;
    static int32_t MAX_WORLDNUM;
    static int32_t MAX_CTWORLDNUM;
    static int32_t MAX_TRIBEWORLDNUM;

    // ---- Schedules ----
    static uint8_t gWTTIME_MINITE;   // minutes per regenerated WtBell point
    static int32_t gRankBattle_MINITE;
    static int32_t GuildBattleStartHour;
    static int32_t GuildBattleEndHour;
    static int32_t GUILDRAID_STARTTIME;
    static int32_t GUILDRAID_ENDTIME;
    static int32_t GUILDRAID_REWARDWAITMIN;
    static int32_t REQ_POSSIBLE_LV;
    static int32_t REQ_REMAIN_HOUR;
    static int32_t REQ_NOCANCEL_MIN;

    // ---- Prices, costs and rewards ----
    static int32_t FIX_POLISHING_PRICE;
    static std::array<int32_t, 5> SPC_SK_RAND_PRICE;
    static std::map<int32_t, int32_t> SPC_SK_RAND_SALE_PER;   // slot (0-based) -> percent charged
    // A formula in which "UpCnt" stands for the extension number; evaluate it with
    // EvaluateArithmetic (data/Arithmetic.h), never as code.
    static std::string ACM_BAG_UP_PRICE;
    static std::array<int32_t, 4> ACM_PWD_DRAW_PRICE;
    static int32_t UNIT_PIECE_SELL_PRICE_SVBELL;
    static int32_t UNIT_PRICE_BUY_GOLD_PRICE;
    static int32_t UNIT_PIECE_BUY_DIA_PRICE;
    static int32_t UNIT_PIECE_BUY_OTHER_PRICE;
    static int32_t RankCoolTimeGoBell;
    static int32_t FreeCompanyBossResetDia;
    static int32_t AD_REWARD;
    static int32_t ENCOURAGE_GOLD;
    static int32_t ENCOURAGE_GOBELL;
    static int32_t ENCOURAGE_GOLD_WTBELL;
    static int32_t ENCOURAGE_GOBELL_WTBELL;
    static int32_t ENCOURAGE_GOLD_GET_WTBELL;
    static int32_t ENCOURAGE_GOBELL_GET_WTBELL;
    static std::array<int32_t, 3> MissionVIPPoint;   // by mission screen tab
    static int32_t PRM_DRAWITEM_PRICE;
    static int32_t GACHA_GOLD;
    static int32_t GACHA_GOLD_MULTI;
    static int32_t GACHA_DIA;
    static int32_t GACHA_DIA_MULTI;
    static int32_t GACHA_MAXGAGECOUNT;

    // ---- Guild coin factors and raid bonuses ----
    static float GuildBlackCoinDivValue;
    static float GuildBlackCoin28DivValue;
    static float GuildBlackCoin37DivValue;
    static float GuildBlackCoin45DivValue;
    static float GuildBlackCoin60DivValue;
    static float GuildBlackCoin75DivValue;
    static float GuildBlackCoin99DivValue;
    static int32_t GUILDRAID_10BONUS;
    static int32_t GUILDRAID_15BONUS;
    static int32_t JIN_BONOUS;

    // ---- Hero growth and skills ----
    static int32_t MAX_UNITLEVEL;
    static int32_t MAX_USERLEVEL;
    static int32_t MAX_UNIT_EVOLUTION_NUM;
    static int32_t MAX_UNIT_UPGRADE_NUM;
    static int32_t MAX_EQUIP_UPGRADE_NUM;
    static std::array<int32_t, 6> UnLock_EquipUPGRADE;   // by equipment slot type
    static int32_t EquipUpgradeShiftValue;
    static int32_t EquipUpgradeAndValue;
    static int32_t SUnitPolishingStar;
    static int32_t UnitPolishingStatNum;
    static std::array<int32_t, 7> SKILL_OPEN_LV;     // by skill slot
    static std::array<int32_t, 7> MaxSkillLevel;     // by skill slot
    static int32_t MAX_SKILL_Lv;
    static std::array<int32_t, 5> SPSKILL_OPEN_LV;   // by special-skill slot
    static int32_t LAST_CHANCESKILL;
    static int32_t ZEDO_BOOM_ID;
    static int32_t ZEDO_BOOM_MAINSKILL_ID;
    static std::vector<int32_t> NoOverlapBuff;
    static float TRIBE_TYPE_ADD_DMG;
    static float TRIBE_TYPE_MIN_DMG;
    static float UnitKillCoolTime;
    // Critical-hit multiplier, and seconds of main-skill charge a unit gains per hit taken.
    static float CRI_DAMAGE;
    static float UnitHitCoolTime;
    static int32_t RaidBossHp;

    // ---- Battle tables (read-only) ----
    // Spawn position index: row = party size - 1, column = place in the party.
    static const std::array<std::array<int32_t, 10>, 10> gUnitMapPosIndex;
    // By SkillCommandType value: 1 = the effect goes through the hit check. Types beyond the
    // array always land.
    static const std::array<uint8_t, 143> gSkillTypeHitCheck;
    // (largest level gap, hit chance in percent), ascending by gap.
    static const std::array<std::array<uint8_t, 2>, 19> gSkillHitRate;
    // By co-op boss reward box grade: the five misc-item ids shown as its contents.
    static const std::array<std::array<int32_t, 5>, 6> BoxGradeItemIndex;
    // Reply keys of a wave monster's drop; the position of the first one above 0 is the drop type.
    static const std::array<const char*, 5> CheckDropList;

    // ---- Presentation values ----
    static int32_t SCREEN_HEI;
    static eng::Vector3 gDropStartPos;
    static eng::Vector3 gDropEndPos;
    static float gDropTime;
    static eng::Vector3 gGuildBattleHeroPos;
    static eng::Vector3 gGuildBattleMonPos;
    static eng::Vector3 gDamageUpPos;
    static eng::Vector3 gDoubleVector;
    static eng::Vector3 gJJumOVector;
    static eng::Vector3 gGroundPos;
    static eng::Vector3 gUIZFrontPos;
    static eng::Vector3 gCircleAreaScale;
    static eng::Vector3 gRectAreaScale;
    static eng::Vector3 g0_1Vector;
    static eng::Vector3 g0_5Vector;
    static eng::Vector3 g0_7Vector;
    static eng::Vector3 g0_75Vector;
    static eng::Vector3 g0_8Vectro;
    static eng::Vector3 g0_9Vectro;
    static eng::Vector3 gUnitIconCirCleScale;
    static eng::Vector3 gUnder10_Scale;
    static eng::Vector3 gUnder100_Scale;
    static eng::Vector3 gCri_Scale;
    static eng::Vector3 gFreeCompanyCri;
    static eng::Vector3 gFreeCompnayNormal;
    static eng::Quaternion Rotate90;
    static eng::Quaternion Rotate180;
    static eng::Quaternion Rotate270;
    static eng::Quaternion RotateReverse;
    static eng::Color gHeroStateColor;
    static eng::Color gNormalDamageColor;
    static eng::Color gHealColor;
    static eng::Color gTeamSkillOffColor;
    static eng::Color DisableColor;
    static eng::Color DisableDungeonColor;
    static eng::Color MyBoardColor;

    // ---- Fixed constants ----
    static constexpr int32_t SCREEN_WID = 1024;
    static constexpr int32_t MAX_SOULSTONECOUNT = 10000;
    static constexpr int32_t MAX_ITEMCOUNT = 9999;
    static constexpr uint8_t gMAX_COLOSSEUM_OF_BLOOD_PARTYNUM = 7;
    static constexpr uint8_t gMAX_COLOSSEUM_OF_BLOOD_POS_MAX = 15;
    static constexpr int32_t COLOSSEUM_TICKET_CHARGE_TIME = 30;
    static constexpr int32_t CHALLENGE_TOWER_MODE_MAX = 5;
    static constexpr int32_t CHALLENGE_TOWER_CHALLENGE_STONE_MAX = 3;
    static constexpr int32_t CHALLENGE_TOWER_RESET_TICKET_MAX = 3;
    static constexpr int32_t CHALLENGE_TOWER_HERO_PARTY_MAX = 3;
    static constexpr int32_t CHALLENGE_TOWER_POS_LINE_MAX = 13;
    static constexpr int32_t CHALLENGE_TOWER_MODE_AVOID_LASER_SKL_IDX = 14361;
    static constexpr int32_t MAX_TRANSCEND_COUNT = 5;
    static constexpr int32_t TRANSCEND_UP_LEVEL = 5;
    static constexpr int32_t MAX_REALRAID_CHATTINGGCOUNT = 30;
    static constexpr int32_t ALLREADY_TIMEOUT = 10;
    static constexpr int32_t MINIMUM_REALRAIDPLAYERNUM = 1;
    static constexpr int32_t MAX_REALRAIDFREETICKET_NUM = 5;
    static constexpr int32_t MAX_REALPVPFREETICKET_NUM = 5;
    static constexpr int32_t RAIDSKILL_LENGTH = 5;
    static constexpr int32_t MAX_MULTILASERNUM = 10;
    static constexpr int32_t MULTILASER_GAP = 24;
    static constexpr int32_t ELBARESET_TIME = 24;
    static constexpr int32_t RANKBATTLERESET_TIME = 24;
    static constexpr int32_t RANKBATTLE15RESET_DAY = 7;
    static constexpr int32_t MAX_TOWNNUM = 3;
    static constexpr int32_t MAX_TEAMSKILL_DIV = 2;
    static constexpr int32_t MAX_ELBANUM = 13;
    static constexpr int32_t DEFAULT_UNIT_TABLEID = 1;
    static constexpr uint8_t gSPTIME_MINITE = 10;
    static constexpr int32_t gPDTIME_MINITE = 60;
    static constexpr int32_t GuildDivideStartMin = 30;
    static constexpr int32_t GuildDivideEndMin = 1080;
    static constexpr int32_t AddKillTapGauge = 5;
    static constexpr int32_t AddMaxTapGauge = 2;
    static constexpr float RoundClearHpPer = 0.05f;
    static constexpr float RoundClearCool = 10.0f;
    static constexpr uint8_t BroGiftWtCnt = 20;
    static constexpr int32_t CHARGE_WTBELL = 120;
    static constexpr int32_t MAX_CHARGE_WTBELL = 1000;
    static constexpr int32_t GUILDNAME_CHANGE_GOBELL = 50;
    static constexpr int32_t SKILL_UP_LEVEL = 5;
    static constexpr int32_t PVP_LEVEL = 12;
    static constexpr int32_t DAILYDUNGEON_LEVEL = 13;
    static constexpr int32_t EQUIPDUNGEON_LEVEL = 15;
    static constexpr int32_t ELBA_LEVEL = 25;
    static constexpr int32_t GUILD_LEVEL = 20;
    static constexpr int32_t WORLD_BOSS_LIMIT_LEVEL = 35;
    static constexpr int32_t FREECOMPANY_LEVEL = 9;
    static constexpr int32_t NETWORKDUNGEON_LEVEL = 28;
    static constexpr int32_t TOWN_LEVEL = 30;
    static constexpr int32_t FORGE_VIP_LEVEL = 7;
    static constexpr int32_t TIMETOWER_LEVEL = 17;
    static constexpr int32_t DIASWEEP_VIP_LEVEL = 9999;
    static constexpr int32_t CHATTING_LEVEL = 10;
    static constexpr int32_t CHATTING_NEED_GOBELL = 5;
    static constexpr int32_t ReviewTeamLv = 16;
    static constexpr int32_t COUNTER_ATTACK_LEVEL = 40;
    static constexpr uint8_t gMAX_PARTYUNITNUM = 5;
    static constexpr uint8_t gMAX_BACKUP_PARTYNUM = 10;
    static constexpr uint8_t gMAX_GUILDBATTLE_PARTYNUM = 15;
    static constexpr uint8_t gMAX_THREEBATTLE_PARTYNUM = 3;
    static constexpr uint8_t gMAX_BATTLE15_ROUNDNUM = 3;
    static constexpr uint8_t gMAX_SERVER_WORLDBOSS_PARTYNUM = 10;
    static constexpr int32_t gMaxGuildNameLength = 9;
    static constexpr int32_t gMaxGuildIntroLength = 13;
    static constexpr int32_t gMaxGuildNoticeLength = 140;
    static constexpr int32_t MAX_REALRAIDPARTYNUM = 5;
    static constexpr int32_t MAX_SKILL_NUM = 7;
    static constexpr int32_t MAX_RaidBossSKILL_NUM = 6;
    static constexpr int32_t MAX_EQUIPMENT_NUM = 6;
    static constexpr int32_t MAX_EQUIPMENT_OPTION_NUM = 5;
    static constexpr int32_t MAX_EQUIPMENT_MAT_NUM = 3;
    static constexpr int32_t MAX_PARTYCOMBIE_NUM = 3;
    static constexpr int32_t MAX_UNIT_UPGRADE_MAT_NUM = 6;
    static constexpr int32_t MAX_CHATLIST_NUM = 25;

    // ---- Ceilings on server-set values ----
    // Values the server sets that drive a loop, an allocation or a record length are checked
    // against these before they are taken; a value above is refused with a log line and the old
    // value stays. Each ceiling sits well above any real value.
    // The star count travels in one byte, and both ends of a hero byte record must agree on it.
    static constexpr int32_t MAX_UNIT_EVOLUTION_NUM_CEILING = 255;
    // Levels a single level-up report may step through one by one.
    static constexpr int32_t PLAYER_LEVEL_CEILING = 10000;

    // ---- Operations ----
    // Price of a random draw for special-skill slot `index` (0..4): the base price, or base ×
    // percent / 100 (32-bit integer arithmetic, multiplied first) while the slot is on sale.
    // An index outside the slots gives 0 and an error log line.
    static int32_t get_SPC_SK_PRICE(int32_t index);

    // The local data folder: the persistent data path followed by "/ResData". Computed on first
    // use and kept for the process.
    static const std::string& FileDownUrl();

    // The low 8 bits.
    static uint8_t get_IntToByte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

    // Puts every tunable back to its built-in default. The game never calls it (loaded values
    // survive restarts); it gives tests and tools a known starting point.
    static void ResetDefaults();
};
