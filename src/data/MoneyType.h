#pragma once
// Kinds of currency, ticket, item and reward. The values travel in server replies and reward rows,
// so they are fixed; gaps in the numbering have no member.
#include <cstdint>
#include <string>

enum class MoneyType : int32_t {
    None = 0,
    Cash = 1,
    GoBell = 2,
    Gold = 3,
    ActPw = 4,
    SvBell = 5,
    BlkCo = 6,
    RedCo = 7,
    WtBell = 8,
    SpclDTk = 9,
    AllMsDTk = 10,
    GoDTk = 11,
    ExpDTk = 12,
    GmDTk = 13,
    RsWkDgnCnt = 14,
    RsEquiDgnCnt = 15,
    ChgNkNmCnt = 16,
    GrowPay = 19,
    PvPTk = 20,
    RelyDgnTK = 21,
    GudDgnTk = 22,
    DwTk = 23,
    DiaDwTk = 24,
    GageTk = 25,
    ClrTk = 26,
    Mon = 27,
    SoStn = 28,
    PmtMtr = 29,
    UpMtr = 30,
    MTRPMTMTR = 31,
    PackageCash = 32,
    Jw = 33,
    SkPo = 34,
    EtcIt = 35,
    TTLFLG = 36,
    MonthPay = 37,
    VIP_Point = 44,
    PdCnt = 54,
    RsTmTwrCnt = 60,
    LevelPackage = 65,
    FixedGatchaTicket = 66,
    AnySoStn = 67,
    AnySoulStnMonthPay = 68,
    HnrCo = 72,
    OvlPkg = 75,
    PremiumMonthPay = 76,
    Alchemy = 78,
    AlchemyPowder = 79,
    AlchemyBagSize = 80,
    BloodTicket = 81,
    TranscendStone = 82,
    ChallegeStone = 84,
    ChallegePortalReset = 85,
    EternityStone = 86,
    Equip = 100,
    SkTex = 101,
    WorldMapTex = 102,
    Post = 103,
    Loading = 104,
    CartoonTex = 105,
    LevelPackageTex = 106,
    Unit_1 = 107,
    Unit_2 = 108,
    PrmSelCnt = 109,
    Birthday1st = 110,
    RebirthTicket = 111,
    Max = 112,
};

// True when the value has a member (server values outside the list are still carried as-is).
bool IsMoneyTypeDefined(int32_t value);

// The member's name ("GoBell"); a value without a member gives its decimal text, as the game's
// enum-to-text conversion does.
std::string MoneyTypeName(MoneyType type);

// Where the account's held count of a kind comes from.
enum class MoneyCountSource : uint8_t {
    None,          // no count: 0
    Balance,       // the account's balance of the kind
    UnitPiece,     // the hero's soul stones, by hero id
    UpgradeMat,    // promotion materials, by id
    EquipmentMat,  // equipment materials, by id
    EtcItem,       // other items, by id
    One,           // a single record (an alchemy stone)
};

// What the client treats alike across kinds. Each column is one question the game asks of a kind
// in one place; the columns do not follow from each other (the table's comment names where they part).
struct MoneyTypeTraits {
    // A reward record names it by the kind's point text and counts it as the account's balance,
    // whatever its item id.
    bool countedAsBalance = false;
    // The item tooltip opens for it.
    bool shownInTooltip = false;
    // The account's held count of it.
    MoneyCountSource countSource = MoneyCountSource::None;
};

// The kind's row; a kind without one, and any value outside the list, gives the row of all noes.
const MoneyTypeTraits& MoneyTypeTraitsOf(MoneyType type);
