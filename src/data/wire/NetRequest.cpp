/*
 * Turns a request number into its name, its category and its server address, and a name back into
 * its number. One compile-time table holds a row for each request, built from the enum members
 * themselves, so number, name and category cannot drift apart. Lookup by number is a binary search
 * that a compile-time check of the order protects; lookup by name walks the rows. The address is
 * put together from the name and category lookups. All data here is constant, so the functions
 * share no changing state and need no call order.
 */
#include "data/wire/NetRequest.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by category number, so the order is fixed: "Game" is at 6 because 602 / 100 = 6. Slot 0
// is empty for BaseURL and other numbers below 100. One name too many does not compile, but one
// too few leaves an empty last name without an error.
constexpr std::array<std::string_view, NetCategoryCount> kCategoryNames = {
    "", "DRF", "Info", "Member", "User", "Inven", "Game", "Shop", "Payment", "Rank",
    "Guild", "Elba", "Alba", "Tap", "Bro", "Board", "Rank15", "WorldBoss", "Bloods",
};

// Number, text and category all come from the one member name: StgEnd gives 602, "StgEnd" and 602
// / 100 = 6. The text is a string literal, so the view kept in the row stays valid for the whole
// run. Because that text goes into the address, renaming an enum member changes the address that
// is built.
#define NET_REQUEST(name) NetRequestInfo{NetRequest::name, #name, static_cast<int32_t>(NetRequest::name) / 100}

// Rows must stand in ascending number, and their count must equal NetRequestCount. A row too many
// does not compile. A row too few leaves a zeroed last row, whose number 0 follows 1806 and so
// fails the order check below. An enum member without a row compiles, but FindNetRequest then
// returns nullptr for it and NetRequestName gives its digits.
constexpr std::array<NetRequestInfo, NetRequestCount> kRequests = {
    NET_REQUEST(GetAgree),
    NET_REQUEST(GetVersion),
    NET_REQUEST(GetNotice2),
    NET_REQUEST(GetReferenceDB),
    NET_REQUEST(GetReferenceDBTime),
    NET_REQUEST(GetSerTm),
    NET_REQUEST(GetNoticeData),
    NET_REQUEST(ErrLog),
    NET_REQUEST(SetMemberJoin),
    NET_REQUEST(SetMemberLogin),
    NET_REQUEST(SetMemberQuit),
    NET_REQUEST(SetMemberCheck),
    NET_REQUEST(ChgNkNm),
    NET_REQUEST(SetMemberMon),
    NET_REQUEST(ChgLgnChn),
    NET_REQUEST(RemoveMember),
    NET_REQUEST(GetUserInfo),
    NET_REQUEST(GetPostLst),
    NET_REQUEST(GetPostRecv),
    NET_REQUEST(GetMsnLst),
    NET_REQUEST(GetAllMsnLst),
    NET_REQUEST(GetMissionReward),
    NET_REQUEST(GetMsnComRwd),
    NET_REQUEST(GetTbnLst),
    NET_REQUEST(SetUserInfo),
    NET_REQUEST(GetChat),
    NET_REQUEST(SetChat),
    NET_REQUEST(GetChatBlc),
    NET_REQUEST(SetChatBlc),
    NET_REQUEST(GetAllMsnEvLst),
    NET_REQUEST(GetMsnTitInfo),
    NET_REQUEST(GetLgnEvLst),
    NET_REQUEST(GetLgnEvRwd),
    NET_REQUEST(GetMsnEvInfo),
    NET_REQUEST(GetMsnEvRwd),
    NET_REQUEST(GetMsnEvLst),
    NET_REQUEST(SetGwEvt),
    NET_REQUEST(GetCooponReward),
    NET_REQUEST(GetAchiLst),
    NET_REQUEST(GetAchiReward),
    NET_REQUEST(HeartBeat),
    NET_REQUEST(TestOut),
    NET_REQUEST(GetUIRwd),
    NET_REQUEST(GetPkgEvLst),
    NET_REQUEST(GetAtdEvRwd),
    NET_REQUEST(SetTeamSkill),
    NET_REQUEST(RwdAdvt),
    NET_REQUEST(GetMonLst),
    NET_REQUEST(GetPmtMtrList),
    NET_REQUEST(GetEtcItLst),
    NET_REQUEST(GetUpMtrList),
    NET_REQUEST(MonEv),
    NET_REQUEST(PmtMtrWr),
    NET_REQUEST(MonPmt),
    NET_REQUEST(EquiUp),
    NET_REQUEST(EquiRef),
    NET_REQUEST(PmtMtrSnts),
    NET_REQUEST(MonSkLvUp),
    NET_REQUEST(SaleItem),
    NET_REQUEST(ChgSvBell),
    NET_REQUEST(UseEtcIt),
    NET_REQUEST(SetParties),
    NET_REQUEST(GetMonParties),
    NET_REQUEST(MonPolsSetRand),
    NET_REQUEST(MonPolsComit),
    NET_REQUEST(MonRdSpcIdx),
    NET_REQUEST(MonCmtSpcIdx),
    NET_REQUEST(GetMonPowerCheck),
    NET_REQUEST(GetAlchemys),
    NET_REQUEST(AlchemysDis),
    NET_REQUEST(AlchemysBagUp),
    NET_REQUEST(AlchemysWr),
    NET_REQUEST(AlchemysStrip),
    NET_REQUEST(GetTrdStnBreakSoStn),
    NET_REQUEST(SetMonTrans),
    NET_REQUEST(ReinMon),
    NET_REQUEST(StgStart),
    NET_REQUEST(StgEnd),
    NET_REQUEST(ComStgRwd),
    NET_REQUEST(ClrTk),
    NET_REQUEST(Adv),
    NET_REQUEST(RdCho),
    NET_REQUEST(RsDgnCnt),
    NET_REQUEST(GetDgnLst),
    NET_REQUEST(RsSpcDgnCnt),
    NET_REQUEST(CbrStart),
    NET_REQUEST(CbrEnd),
    NET_REQUEST(GetStgBns),
    NET_REQUEST(GetOcptGud),
    NET_REQUEST(OcptRkLst),
    NET_REQUEST(RsOcptCnt),
    NET_REQUEST(GetOcptGudMem),
    NET_REQUEST(ChlTwGetLst),
    NET_REQUEST(ChlTwReset),
    NET_REQUEST(ChlTwCombatStart),
    NET_REQUEST(ChlTwCombatEnd),
    NET_REQUEST(RwdRein),
    NET_REQUEST(DrawItem),
    NET_REQUEST(SelDrawItem),
    NET_REQUEST(ItemLst),
    NET_REQUEST(RsShop),
    NET_REQUEST(BuyItem),
    NET_REQUEST(BuyWtBell),
    NET_REQUEST(GoGs),
    NET_REQUEST(BuySkP),
    NET_REQUEST(CashBuyItem),
    NET_REQUEST(CashBuyItem_Store),
    NET_REQUEST(CashBuyItem_dev),
    NET_REQUEST(FirstBuyRwdLst),
    NET_REQUEST(ShopNumEvtLst),
    NET_REQUEST(ChgItemLst),
    NET_REQUEST(BuyChgItem),
    NET_REQUEST(VIPItemLst),
    NET_REQUEST(BuyVIPItem),
    NET_REQUEST(DrawItemNotice),
    NET_REQUEST(BuySkn),
    NET_REQUEST(ChgSkn),
    NET_REQUEST(DrawItemEventLst),
    NET_REQUEST(AlchemysDrawItem),
    NET_REQUEST(ChlTwShopBuyLst),
    NET_REQUEST(ChlTwShopBuyItem),
    NET_REQUEST(Payment),
    NET_REQUEST(Enter),
    NET_REQUEST(RkFight),
    NET_REQUEST(MatchPtn),
    NET_REQUEST(RnRkLiveLst),
    NET_REQUEST(RnRkLst),
    NET_REQUEST(RkEnd),
    NET_REQUEST(MonFPPkLst),
    NET_REQUEST(PTMonFPPkLst),
    NET_REQUEST(RkHIs),
    NET_REQUEST(RsRkCnt),
    NET_REQUEST(RsRkCTm),
    NET_REQUEST(CreateBldAlc),
    NET_REQUEST(FindBldAlcLst),
    NET_REQUEST(FindBldAlc),
    NET_REQUEST(BldAlcLobby),
    NET_REQUEST(BldAlcDetail),
    NET_REQUEST(BldAlcJoin),
    NET_REQUEST(BldAlcJoinLst),
    NET_REQUEST(BldAlcApprvl),
    NET_REQUEST(BldAlcRjctn),
    NET_REQUEST(MonDsp),
    NET_REQUEST(GetAccmltGo),
    NET_REQUEST(BldAlcUserEncg),
    NET_REQUEST(BldAlcGetEncg),
    NET_REQUEST(BldAlcEncgHis),
    NET_REQUEST(BldAlcOut),
    NET_REQUEST(BldAlcChgOpt),
    NET_REQUEST(ChgBldAlcHead),
    NET_REQUEST(ChgSubHeadUser),
    NET_REQUEST(BldAlcMatchPtn),
    NET_REQUEST(BldAlcMatchReset),
    NET_REQUEST(BldAlcRank),
    NET_REQUEST(BldAlcFPRk),
    NET_REQUEST(BldAlcFightHis),
    NET_REQUEST(BldAlcFightStart),
    NET_REQUEST(BldAlcFightEnd),
    NET_REQUEST(BldAlcVanguard),
    NET_REQUEST(RsGudRkCnt),
    NET_REQUEST(BldAlcRaid),
    NET_REQUEST(BldAlcRaidStart),
    NET_REQUEST(BldAlcRaidResult),
    NET_REQUEST(BldAlcSetRaidStg),
    NET_REQUEST(BldAlcRaidRwdRk),
    NET_REQUEST(BldAlcRaidJoinInfo),
    NET_REQUEST(BldAlcRaidWeekRkLst),
    NET_REQUEST(BldAclLvContributionLst),
    NET_REQUEST(BldAclLvContributionView),
    NET_REQUEST(ElbaEnter),
    NET_REQUEST(ElbaEnd),
    NET_REQUEST(ElbaReward),
    NET_REQUEST(ElbaSntmBuf),
    NET_REQUEST(AlbaEnter),
    NET_REQUEST(AlbaStart),
    NET_REQUEST(AlbaReward),
    NET_REQUEST(PlunderLst),
    NET_REQUEST(PlunderStart),
    NET_REQUEST(PlunderLog),
    NET_REQUEST(FreCmyEnter),
    NET_REQUEST(FreCmyStart),
    NET_REQUEST(FreCmyRwd),
    NET_REQUEST(FreCmyBossReset),
    NET_REQUEST(TapRfnmnt),
    NET_REQUEST(SetTabUI),
    NET_REQUEST(BroLstRecm),
    NET_REQUEST(BroNickFind),
    NET_REQUEST(BroInvite),
    NET_REQUEST(BroCut),
    NET_REQUEST(MyBroLst),
    NET_REQUEST(BroRewardView),
    NET_REQUEST(BroRewardRecv),
    NET_REQUEST(BroHis),
    NET_REQUEST(BroActPwGift),
    NET_REQUEST(BrdLst),
    NET_REQUEST(SetBrd),
    NET_REQUEST(DelBrd),
    NET_REQUEST(ChkBrd),
    NET_REQUEST(ChkMon),
    NET_REQUEST(SetReqBrd),
    NET_REQUEST(ReqBrdLst),
    NET_REQUEST(ChgReqBrd),
    NET_REQUEST(ChkReqBrdStat),
    NET_REQUEST(ClrReqBrd),
    NET_REQUEST(NewReqBrdLst),
    NET_REQUEST(Rk15_Enter),
    NET_REQUEST(Rk15Fight),
    NET_REQUEST(Rk15End),
    NET_REQUEST(Rk15His),
    NET_REQUEST(RnRk15Lst),
    NET_REQUEST(Rk15MatchPtn),
    NET_REQUEST(RnRk15LiveLst),
    NET_REQUEST(RsRk15Cnt),
    NET_REQUEST(RsRk15CTm),
    NET_REQUEST(WorldBossEnter),
    NET_REQUEST(WorldBossRkLst),
    NET_REQUEST(WorldBossLstRkLst),
    NET_REQUEST(WorldBossTodayReward),
    NET_REQUEST(WorldBossCombatStart),
    NET_REQUEST(WorldBossCombatEnd),
    NET_REQUEST(BloodsEnter),
    NET_REQUEST(BloodsGetPartner),
    NET_REQUEST(BloodsCombatStart),
    NET_REQUEST(BloodsCombatEnd),
    NET_REQUEST(BloodsCombatRecords),
    NET_REQUEST(BloodsCombatTicketReset),
    NET_REQUEST(BloodsChallengersLst),
};

#undef NET_REQUEST

constexpr bool SortedById() {
    for (size_t i = 1; i < kRequests.size(); ++i) {
        // Equal neighbours fail as well, so the check rejects a request entered twice in addition
        // to one out of place.
        if (static_cast<int32_t>(kRequests[i - 1].request) >= static_cast<int32_t>(kRequests[i].request)) return false;
    }
    return true;
}
static_assert(SortedById(), "the request table is looked up by binary search");

}  // namespace

std::span<const NetRequestInfo> NetRequestTable() { return kRequests; }

const NetRequestInfo* FindNetRequest(NetRequest request) {
    // Finds the first row whose number is not below the wanted one, which need not be a match: 432
    // lands on GetMonLst (501) and the marker 100 on GetAgree (101). The equality test after it
    // turns such near hits into nullptr.
    const auto it = std::lower_bound(kRequests.begin(), kRequests.end(), request,
                                     [](const NetRequestInfo& info, NetRequest r) {
                                         return static_cast<int32_t>(info.request) < static_cast<int32_t>(r);
                                     });
    // The end test has to come first, since a number above the last row, such as 1807, gives an
    // iterator that must not be read.
    if (it == kRequests.end() || it->request != request) return nullptr;
    // Points into the constant table, so the caller does not own it and it stays valid for the
    // whole run.
    return &*it;
}

std::optional<NetRequest> NetRequestFromName(std::string_view name) {
    // A plain walk, because the rows are sorted by number and not by name. The match is exact,
    // including case. Markers have no row, so "BaseURL" and "Category_Game" give nullopt although
    // NetRequestName can return both.
    for (const NetRequestInfo& info : kRequests) {
        if (info.name == name) return info.request;
    }
    return std::nullopt;
}

std::string NetRequestName(NetRequest request) {
    // The table goes first because from category 11 on a multiple of 100 is a real request: 1100
    // is ElbaEnter and must not be taken for a marker.
    if (const NetRequestInfo* info = FindNetRequest(request)) return std::string(info->name);
    const int32_t number = static_cast<int32_t>(request);
    // Needs its own case, as 0 / 100 is 0 and fails the marker test below, which would leave "0"
    // as the name.
    if (number == 0) return "BaseURL";
    // Only categories 1 to 10 have a marker member: 700 gives "Category_Shop", while 1900 and -100
    // fall through to their digits.
    if (number % 100 == 0 && number / 100 >= 1 && number / 100 <= 10) {
        return "Category_" + std::string(kCategoryNames[static_cast<size_t>(number / 100)]);
    }
    return std::to_string(number);
}

// Plain integer division with no range check: 1806 gives 18, 99 gives 0 and 1950 gives 19, which
// NetCategoryName then answers with an empty name.
int32_t NetRequestCategory(NetRequest request) { return static_cast<int32_t>(request) / 100; }

std::string_view NetCategoryName(int32_t category) {
    // Must run before the cast, which would turn a negative category into a huge index. Category 0
    // passes and gives its empty entry, so an empty result does not tell 0 from an unknown
    // category.
    if (category < 0 || category >= NetCategoryCount) return {};
    return kCategoryNames[static_cast<size_t>(category)];
}

std::string_view NetRequestCategoryName(NetRequest request) { return NetCategoryName(NetRequestCategory(request)); }

std::string NetRequestAddress(std::string_view serverAddress, NetRequest request) {
    const std::string name = NetRequestName(request);
    const std::string_view category = NetRequestCategoryName(request);
    std::string out;
    // The 3 counts the slashes added below, so the text is built in one allocation at most. With
    // server "host" and StgEnd the result is "host/Game/StgEnd/".
    out.reserve(serverAddress.size() + category.size() + name.size() + 3);
    // The server address is copied as it stands and a slash is added after it, so it is expected
    // without one at its end.
    out.append(serverAddress).append("/").append(category).append("/").append(name).append("/");
    return out;
}
