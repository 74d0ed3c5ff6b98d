/*
 * Defines the numbers of all server requests and the lookups that lead from a number to its name,
 * category and address. The enum is the source: the table behind NetRequestTable repeats each
 * request once, and the lookups read that table or divide the number by 100. Adding a request
 * therefore takes three steps that belong together: the enum member, its table row in number
 * order, and a higher NetRequestCount.
 */
#pragma once
// The server requests: number, category and name. A request's number is category × 100 + n and its
// address is "<server>/<category name>/<request name>/". BaseURL and the Category_* members mark
// the start of a category and are no requests.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The member names are data as well as identifiers, because the table turns them into text for the
// address. The fixed underlying type lets any int32_t be cast to this enum, so the lookups also
// have to cope with values that name no member. Within a category n can go up to 99; one more
// would land in the next category, as 699 + 1 is 700.
enum class NetRequest : int32_t {
    BaseURL = 0,

    // 1 "DRF"
    Category_DRF = 100,
    GetAgree = 101,

    // 2 "Info"
    Category_Info = 200,
    GetVersion = 201,
    GetNotice2 = 202,
    GetReferenceDB = 203,
    GetReferenceDBTime = 204,
    GetSerTm = 205,
    GetNoticeData = 206,
    ErrLog = 207,

    // 3 "Member"
    Category_Member = 300,
    SetMemberJoin = 301,
    SetMemberLogin = 302,
    SetMemberQuit = 303,
    SetMemberCheck = 304,
    ChgNkNm = 305,
    SetMemberMon = 306,
    ChgLgnChn = 307,
    RemoveMember = 308,

    // 4 "User"
    Category_User = 400,
    GetUserInfo = 401,
    GetPostLst = 402,
    GetPostRecv = 403,
    GetMsnLst = 404,
    GetAllMsnLst = 405,
    GetMissionReward = 406,
    GetMsnComRwd = 407,
    GetTbnLst = 408,
    SetUserInfo = 409,
    GetChat = 410,
    SetChat = 411,
    GetChatBlc = 412,
    SetChatBlc = 413,
    GetAllMsnEvLst = 414,
    GetMsnTitInfo = 415,
    GetLgnEvLst = 416,
    GetLgnEvRwd = 417,
    GetMsnEvInfo = 418,
    GetMsnEvRwd = 419,
    GetMsnEvLst = 420,
    SetGwEvt = 421,
    GetCooponReward = 422,
    GetAchiLst = 423,
    GetAchiReward = 424,
    HeartBeat = 425,
    TestOut = 426,
    GetUIRwd = 427,
    GetPkgEvLst = 428,
    GetAtdEvRwd = 429,
    SetTeamSkill = 430,
    RwdAdvt = 431,

    // 5 "Inven"
    Category_Inven = 500,
    GetMonLst = 501,
    GetPmtMtrList = 502,
    GetEtcItLst = 503,
    GetUpMtrList = 504,
    MonEv = 505,
    PmtMtrWr = 506,
    MonPmt = 507,
    EquiUp = 508,
    EquiRef = 509,
    PmtMtrSnts = 510,
    MonSkLvUp = 511,
    SaleItem = 512,
    ChgSvBell = 513,
    UseEtcIt = 514,
    SetParties = 515,
    GetMonParties = 516,
    MonPolsSetRand = 517,
    MonPolsComit = 518,
    MonRdSpcIdx = 519,
    MonCmtSpcIdx = 520,
    GetMonPowerCheck = 521,
    GetAlchemys = 522,
    AlchemysDis = 523,
    AlchemysBagUp = 524,
    AlchemysWr = 525,
    AlchemysStrip = 526,
    GetTrdStnBreakSoStn = 527,
    SetMonTrans = 528,
    ReinMon = 529,

    // 6 "Game"
    Category_Game = 600,
    StgStart = 601,
    StgEnd = 602,
    ComStgRwd = 603,
    ClrTk = 604,
    Adv = 605,
    RdCho = 606,
    RsDgnCnt = 607,
    GetDgnLst = 608,
    RsSpcDgnCnt = 609,
    CbrStart = 610,
    CbrEnd = 611,
    GetStgBns = 612,
    GetOcptGud = 613,
    OcptRkLst = 614,
    RsOcptCnt = 615,
    GetOcptGudMem = 616,
    ChlTwGetLst = 617,
    ChlTwReset = 618,
    ChlTwCombatStart = 619,
    ChlTwCombatEnd = 620,
    RwdRein = 621,

    // 7 "Shop"
    Category_Shop = 700,
    DrawItem = 701,
    SelDrawItem = 702,
    ItemLst = 703,
    RsShop = 704,
    BuyItem = 705,
    BuyWtBell = 706,
    GoGs = 707,
    BuySkP = 708,
    CashBuyItem = 709,
    // The underscore and the rest are sent as spelled here: the address ends in
    // "/Shop/CashBuyItem_Store/".
    CashBuyItem_Store = 710,
    CashBuyItem_dev = 711,
    FirstBuyRwdLst = 712,
    ShopNumEvtLst = 713,
    ChgItemLst = 714,
    BuyChgItem = 715,
    VIPItemLst = 716,
    BuyVIPItem = 717,
    DrawItemNotice = 718,
    BuySkn = 719,
    ChgSkn = 720,
    DrawItemEventLst = 721,
    AlchemysDrawItem = 722,
    ChlTwShopBuyLst = 723,
    ChlTwShopBuyItem = 724,

    // 8 "Payment"
    Category_Payment = 800,
    // Request and category share one name, so this address ends in "/Payment/Payment/".
    Payment = 801,

    // 9 "Rank"
    Category_Rank = 900,
    // Such a short name must still be unique in the whole enum, not just in its category, since
    // NetRequestFromName searches by name alone.
    Enter = 901,
    RkFight = 902,
    MatchPtn = 903,
    RnRkLiveLst = 904,
    RnRkLst = 905,
    RkEnd = 906,
    MonFPPkLst = 907,
    PTMonFPPkLst = 908,
    RkHIs = 909,
    RsRkCnt = 910,
    RsRkCTm = 911,

    // 10 "Guild"
    Category_Guild = 1000,
    CreateBldAlc = 1001,
    FindBldAlcLst = 1002,
    FindBldAlc = 1003,
    BldAlcLobby = 1004,
    BldAlcDetail = 1005,
    BldAlcJoin = 1006,
    BldAlcJoinLst = 1007,
    BldAlcApprvl = 1008,
    BldAlcRjctn = 1009,
    MonDsp = 1010,
    GetAccmltGo = 1011,
    BldAlcUserEncg = 1012,
    BldAlcGetEncg = 1013,
    BldAlcEncgHis = 1014,
    BldAlcOut = 1015,
    BldAlcChgOpt = 1016,
    ChgBldAlcHead = 1017,
    ChgSubHeadUser = 1018,
    BldAlcMatchPtn = 1019,
    BldAlcMatchReset = 1020,
    BldAlcRank = 1021,
    BldAlcFPRk = 1022,
    BldAlcFightHis = 1023,
    BldAlcFightStart = 1024,
    BldAlcFightEnd = 1025,
    BldAlcVanguard = 1026,
    RsGudRkCnt = 1027,
    BldAlcRaid = 1028,
    BldAlcRaidStart = 1029,
    BldAlcRaidResult = 1030,
    BldAlcSetRaidStg = 1031,
    BldAlcRaidRwdRk = 1032,
    BldAlcRaidJoinInfo = 1033,
    BldAlcRaidWeekRkLst = 1034,
    BldAclLvContributionLst = 1035,
    BldAclLvContributionView = 1036,

    // 11 "Elba"
    ElbaEnter = 1100,
    // From this category on there is no Category_ marker and n starts at 0, so the number ending
    // in 00 is the first request. Code that treats each multiple of 100 as a marker would lose
    // ElbaEnter (1100) and its like.
    ElbaEnd = 1101,
    ElbaReward = 1102,
    ElbaSntmBuf = 1103,

    // 12 "Alba"
    AlbaEnter = 1200,
    AlbaStart = 1201,
    AlbaReward = 1202,
    PlunderLst = 1203,
    PlunderStart = 1204,
    PlunderLog = 1205,
    FreCmyEnter = 1206,
    FreCmyStart = 1207,
    FreCmyRwd = 1208,
    FreCmyBossReset = 1209,

    // 13 "Tap"
    TapRfnmnt = 1300,
    SetTabUI = 1301,

    // 14 "Bro"
    BroLstRecm = 1400,
    BroNickFind = 1401,
    BroInvite = 1402,
    BroCut = 1403,
    MyBroLst = 1404,
    BroRewardView = 1405,
    BroRewardRecv = 1406,
    BroHis = 1407,
    BroActPwGift = 1408,

    // 15 "Board"
    BrdLst = 1500,
    SetBrd = 1501,
    DelBrd = 1502,
    ChkBrd = 1503,
    ChkMon = 1504,
    SetReqBrd = 1505,
    ReqBrdLst = 1506,
    ChgReqBrd = 1507,
    ChkReqBrdStat = 1508,
    ClrReqBrd = 1509,
    NewReqBrdLst = 1510,

    // 16 "Rank15"
    Rk15_Enter = 1600,
    Rk15Fight = 1601,
    Rk15End = 1602,
    Rk15His = 1603,
    RnRk15Lst = 1604,
    Rk15MatchPtn = 1605,
    RnRk15LiveLst = 1606,
    RsRk15Cnt = 1607,
    RsRk15CTm = 1608,

    // 17 "WorldBoss"
    WorldBossEnter = 1700,
    WorldBossRkLst = 1701,
    WorldBossLstRkLst = 1702,
    WorldBossTodayReward = 1703,
    WorldBossCombatStart = 1704,
    WorldBossCombatEnd = 1705,

    // 18 "Bloods"
    BloodsEnter = 1800,
    BloodsGetPartner = 1801,
    BloodsCombatStart = 1802,
    BloodsCombatEnd = 1803,
    BloodsCombatRecords = 1804,
    BloodsCombatTicketReset = 1805,
    // Last row of the table too; a request added after it with number 1807 goes at the table's
    // end.
    BloodsChallengersLst = 1806,
};

// Counts the requests without BaseURL and the markers, and sizes the table. It must grow with each
// added row: too small does not compile, and too large leaves a zeroed row that fails the order
// check.
inline constexpr std::size_t NetRequestCount = 227;
// One more than the highest category, because 0 counts too. It sizes the name list and is the
// upper bound in NetCategoryName, so a new category 19 needs 20 here and a name at the end of that
// list.
inline constexpr int32_t NetCategoryCount = 19;  // 0 (no category) to 18

// One table row. The rows are compile-time constants, so pointers and spans to them never go
// stale.
struct NetRequestInfo {
    NetRequest request;
    // A view of a string literal, spelled exactly like the enum member.
    std::string_view name;
    // Stored result of number / 100, the same value NetRequestCategory computes: 1036 gives 10.
    int32_t category;
};

// Every request (markers excluded), in ascending number.
std::span<const NetRequestInfo> NetRequestTable();
// The table row of a request; nullptr for BaseURL, the markers and numbers that name no request.
const NetRequestInfo* FindNetRequest(NetRequest request);
// Exact, case-sensitive match against the table; nullopt for an empty or unknown name, for a
// marker and for a number written as text.
std::optional<NetRequest> NetRequestFromName(std::string_view name);

// The member name; for a number that names no member, the number in decimal.
std::string NetRequestName(NetRequest request);

// Category number (request number / 100) and its name; an unknown category has the empty name.
int32_t NetRequestCategory(NetRequest request);
// The view points to constant text and needs no copy to be kept.
std::string_view NetCategoryName(int32_t category);
std::string_view NetRequestCategoryName(NetRequest request);

// "{0}/{1}/{2}/": the server address, the category name and the request name.
std::string NetRequestAddress(std::string_view serverAddress, NetRequest request);
