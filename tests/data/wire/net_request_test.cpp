/*
 * Holds the request table, its lookups, the address builder and the payload keys to lists written
 * out by hand. A request's number carries its category: dividing by 100 gives the category, and
 * the remainder gives the place within it. Each listed row is put through the lookups in both
 * directions, and then markers and undefined numbers show what the table leaves out. Payload keys
 * follow another rule: a key's number is simply its position in the list, so order alone fixes it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/wire/NetJsonKey.h"
#include "data/wire/NetRequest.h"

namespace {

// The category is kept as the name that appears in the address. Its number needs no field, since
// it follows from the id: 1806 / 100 is 18, which is "Bloods".
struct Expected {
    int32_t id;
    const char* name;
    const char* category;
};

// The server's request list: number, name, category name.
const Expected kExpected[] = {
    {101, "GetAgree", "DRF"},
    {201, "GetVersion", "Info"},
    {202, "GetNotice2", "Info"},
    {203, "GetReferenceDB", "Info"},
    {204, "GetReferenceDBTime", "Info"},
    {205, "GetSerTm", "Info"},
    {206, "GetNoticeData", "Info"},
    {207, "ErrLog", "Info"},
    {301, "SetMemberJoin", "Member"},
    {302, "SetMemberLogin", "Member"},
    {303, "SetMemberQuit", "Member"},
    {304, "SetMemberCheck", "Member"},
    {305, "ChgNkNm", "Member"},
    {306, "SetMemberMon", "Member"},
    {307, "ChgLgnChn", "Member"},
    {308, "RemoveMember", "Member"},
    {401, "GetUserInfo", "User"},
    {402, "GetPostLst", "User"},
    {403, "GetPostRecv", "User"},
    {404, "GetMsnLst", "User"},
    {405, "GetAllMsnLst", "User"},
    {406, "GetMissionReward", "User"},
    {407, "GetMsnComRwd", "User"},
    {408, "GetTbnLst", "User"},
    {409, "SetUserInfo", "User"},
    {410, "GetChat", "User"},
    {411, "SetChat", "User"},
    {412, "GetChatBlc", "User"},
    {413, "SetChatBlc", "User"},
    {414, "GetAllMsnEvLst", "User"},
    {415, "GetMsnTitInfo", "User"},
    {416, "GetLgnEvLst", "User"},
    {417, "GetLgnEvRwd", "User"},
    {418, "GetMsnEvInfo", "User"},
    {419, "GetMsnEvRwd", "User"},
    {420, "GetMsnEvLst", "User"},
    {421, "SetGwEvt", "User"},
    {422, "GetCooponReward", "User"},
    {423, "GetAchiLst", "User"},
    {424, "GetAchiReward", "User"},
    {425, "HeartBeat", "User"},
    {426, "TestOut", "User"},
    {427, "GetUIRwd", "User"},
    {428, "GetPkgEvLst", "User"},
    {429, "GetAtdEvRwd", "User"},
    {430, "SetTeamSkill", "User"},
    {431, "RwdAdvt", "User"},
    {501, "GetMonLst", "Inven"},
    {502, "GetPmtMtrList", "Inven"},
    {503, "GetEtcItLst", "Inven"},
    {504, "GetUpMtrList", "Inven"},
    {505, "MonEv", "Inven"},
    {506, "PmtMtrWr", "Inven"},
    {507, "MonPmt", "Inven"},
    {508, "EquiUp", "Inven"},
    {509, "EquiRef", "Inven"},
    {510, "PmtMtrSnts", "Inven"},
    {511, "MonSkLvUp", "Inven"},
    {512, "SaleItem", "Inven"},
    {513, "ChgSvBell", "Inven"},
    {514, "UseEtcIt", "Inven"},
    {515, "SetParties", "Inven"},
    {516, "GetMonParties", "Inven"},
    {517, "MonPolsSetRand", "Inven"},
    {518, "MonPolsComit", "Inven"},
    {519, "MonRdSpcIdx", "Inven"},
    {520, "MonCmtSpcIdx", "Inven"},
    {521, "GetMonPowerCheck", "Inven"},
    {522, "GetAlchemys", "Inven"},
    {523, "AlchemysDis", "Inven"},
    {524, "AlchemysBagUp", "Inven"},
    {525, "AlchemysWr", "Inven"},
    {526, "AlchemysStrip", "Inven"},
    {527, "GetTrdStnBreakSoStn", "Inven"},
    {528, "SetMonTrans", "Inven"},
    {529, "ReinMon", "Inven"},
    {601, "StgStart", "Game"},
    {602, "StgEnd", "Game"},
    {603, "ComStgRwd", "Game"},
    {604, "ClrTk", "Game"},
    {605, "Adv", "Game"},
    {606, "RdCho", "Game"},
    {607, "RsDgnCnt", "Game"},
    {608, "GetDgnLst", "Game"},
    {609, "RsSpcDgnCnt", "Game"},
    {610, "CbrStart", "Game"},
    {611, "CbrEnd", "Game"},
    {612, "GetStgBns", "Game"},
    {613, "GetOcptGud", "Game"},
    {614, "OcptRkLst", "Game"},
    {615, "RsOcptCnt", "Game"},
    {616, "GetOcptGudMem", "Game"},
    {617, "ChlTwGetLst", "Game"},
    {618, "ChlTwReset", "Game"},
    {619, "ChlTwCombatStart", "Game"},
    {620, "ChlTwCombatEnd", "Game"},
    {621, "RwdRein", "Game"},
    {701, "DrawItem", "Shop"},
    {702, "SelDrawItem", "Shop"},
    {703, "ItemLst", "Shop"},
    {704, "RsShop", "Shop"},
    {705, "BuyItem", "Shop"},
    {706, "BuyWtBell", "Shop"},
    {707, "GoGs", "Shop"},
    {708, "BuySkP", "Shop"},
    {709, "CashBuyItem", "Shop"},
    {710, "CashBuyItem_Store", "Shop"},
    {711, "CashBuyItem_dev", "Shop"},
    {712, "FirstBuyRwdLst", "Shop"},
    {713, "ShopNumEvtLst", "Shop"},
    {714, "ChgItemLst", "Shop"},
    {715, "BuyChgItem", "Shop"},
    {716, "VIPItemLst", "Shop"},
    {717, "BuyVIPItem", "Shop"},
    {718, "DrawItemNotice", "Shop"},
    {719, "BuySkn", "Shop"},
    {720, "ChgSkn", "Shop"},
    {721, "DrawItemEventLst", "Shop"},
    {722, "AlchemysDrawItem", "Shop"},
    {723, "ChlTwShopBuyLst", "Shop"},
    {724, "ChlTwShopBuyItem", "Shop"},
    {801, "Payment", "Payment"},
    {901, "Enter", "Rank"},
    {902, "RkFight", "Rank"},
    {903, "MatchPtn", "Rank"},
    {904, "RnRkLiveLst", "Rank"},
    {905, "RnRkLst", "Rank"},
    {906, "RkEnd", "Rank"},
    {907, "MonFPPkLst", "Rank"},
    {908, "PTMonFPPkLst", "Rank"},
    {909, "RkHIs", "Rank"},
    {910, "RsRkCnt", "Rank"},
    {911, "RsRkCTm", "Rank"},
    {1001, "CreateBldAlc", "Guild"},
    {1002, "FindBldAlcLst", "Guild"},
    {1003, "FindBldAlc", "Guild"},
    {1004, "BldAlcLobby", "Guild"},
    {1005, "BldAlcDetail", "Guild"},
    {1006, "BldAlcJoin", "Guild"},
    {1007, "BldAlcJoinLst", "Guild"},
    {1008, "BldAlcApprvl", "Guild"},
    {1009, "BldAlcRjctn", "Guild"},
    {1010, "MonDsp", "Guild"},
    {1011, "GetAccmltGo", "Guild"},
    {1012, "BldAlcUserEncg", "Guild"},
    {1013, "BldAlcGetEncg", "Guild"},
    {1014, "BldAlcEncgHis", "Guild"},
    {1015, "BldAlcOut", "Guild"},
    {1016, "BldAlcChgOpt", "Guild"},
    {1017, "ChgBldAlcHead", "Guild"},
    {1018, "ChgSubHeadUser", "Guild"},
    {1019, "BldAlcMatchPtn", "Guild"},
    {1020, "BldAlcMatchReset", "Guild"},
    {1021, "BldAlcRank", "Guild"},
    {1022, "BldAlcFPRk", "Guild"},
    {1023, "BldAlcFightHis", "Guild"},
    {1024, "BldAlcFightStart", "Guild"},
    {1025, "BldAlcFightEnd", "Guild"},
    {1026, "BldAlcVanguard", "Guild"},
    {1027, "RsGudRkCnt", "Guild"},
    {1028, "BldAlcRaid", "Guild"},
    {1029, "BldAlcRaidStart", "Guild"},
    {1030, "BldAlcRaidResult", "Guild"},
    {1031, "BldAlcSetRaidStg", "Guild"},
    {1032, "BldAlcRaidRwdRk", "Guild"},
    {1033, "BldAlcRaidJoinInfo", "Guild"},
    {1034, "BldAlcRaidWeekRkLst", "Guild"},
    {1035, "BldAclLvContributionLst", "Guild"},
    {1036, "BldAclLvContributionView", "Guild"},
    {1100, "ElbaEnter", "Elba"},
    {1101, "ElbaEnd", "Elba"},
    {1102, "ElbaReward", "Elba"},
    {1103, "ElbaSntmBuf", "Elba"},
    {1200, "AlbaEnter", "Alba"},
    {1201, "AlbaStart", "Alba"},
    {1202, "AlbaReward", "Alba"},
    {1203, "PlunderLst", "Alba"},
    {1204, "PlunderStart", "Alba"},
    {1205, "PlunderLog", "Alba"},
    {1206, "FreCmyEnter", "Alba"},
    {1207, "FreCmyStart", "Alba"},
    {1208, "FreCmyRwd", "Alba"},
    {1209, "FreCmyBossReset", "Alba"},
    {1300, "TapRfnmnt", "Tap"},
    {1301, "SetTabUI", "Tap"},
    {1400, "BroLstRecm", "Bro"},
    {1401, "BroNickFind", "Bro"},
    {1402, "BroInvite", "Bro"},
    {1403, "BroCut", "Bro"},
    {1404, "MyBroLst", "Bro"},
    {1405, "BroRewardView", "Bro"},
    {1406, "BroRewardRecv", "Bro"},
    {1407, "BroHis", "Bro"},
    {1408, "BroActPwGift", "Bro"},
    {1500, "BrdLst", "Board"},
    {1501, "SetBrd", "Board"},
    {1502, "DelBrd", "Board"},
    {1503, "ChkBrd", "Board"},
    {1504, "ChkMon", "Board"},
    {1505, "SetReqBrd", "Board"},
    {1506, "ReqBrdLst", "Board"},
    {1507, "ChgReqBrd", "Board"},
    {1508, "ChkReqBrdStat", "Board"},
    {1509, "ClrReqBrd", "Board"},
    {1510, "NewReqBrdLst", "Board"},
    {1600, "Rk15_Enter", "Rank15"},
    {1601, "Rk15Fight", "Rank15"},
    {1602, "Rk15End", "Rank15"},
    {1603, "Rk15His", "Rank15"},
    {1604, "RnRk15Lst", "Rank15"},
    {1605, "Rk15MatchPtn", "Rank15"},
    {1606, "RnRk15LiveLst", "Rank15"},
    {1607, "RsRk15Cnt", "Rank15"},
    {1608, "RsRk15CTm", "Rank15"},
    {1700, "WorldBossEnter", "WorldBoss"},
    {1701, "WorldBossRkLst", "WorldBoss"},
    {1702, "WorldBossLstRkLst", "WorldBoss"},
    {1703, "WorldBossTodayReward", "WorldBoss"},
    {1704, "WorldBossCombatStart", "WorldBoss"},
    {1705, "WorldBossCombatEnd", "WorldBoss"},
    {1800, "BloodsEnter", "Bloods"},
    {1801, "BloodsGetPartner", "Bloods"},
    {1802, "BloodsCombatStart", "Bloods"},
    {1803, "BloodsCombatEnd", "Bloods"},
    {1804, "BloodsCombatRecords", "Bloods"},
    {1805, "BloodsCombatTicketReset", "Bloods"},
    {1806, "BloodsChallengersLst", "Bloods"},
};

// The position of a word is the number of its key: ErrCode is 0, TableId 1, TableLst 2. A key put
// in the middle shifts the number of each one after it, so list and enum have to change together.
// As above, the blank closing each piece keeps the words apart where the pieces join.
const char* const kExpectedPayloadKeys =
    "ErrCode TableId TableLst PNID NickName UserID Token KakaoID Version UserURL OS Market MktUrl "
    "TermsUrl LggCd CtyCd LgnChn DiffMin Info Data SessionID Seq MonIdx PmtMtrSlotIdx PmtMtrIdx "
    "EquiIdx EquiSlotIdx MonSkIdx UseSkPo SpcSkIdx RandKind Price ItTp ItIdx ItNum PmtRare "
    "EtcItClssfctn EtcItIdx EtcItCnt TarIdx UpMtrLst PmtMtrLst EtcItLst SoStn AnySoStnFlg PlusFlg "
    "PtnID PtnSerIdx PtnUserID MonPtTp PtnRkIdx PtnMonFP ChoMonLst TapLst TutoBit GbPstIdx Month "
    "AchiIdx StgIdx MonLst StgMd ClkCnt ClrTk StgClr TabTp RdChoCnt BlueORRed WinFlg SetPtFlg "
    "WinLst WrdIdx ReinStgIdx MsnTp MsnIdx RwdMsnTp GoBell Result Signature ShopTp ShopIdx MultiUse "
    "GiftUser SknIdx DrawCnt FreeFlg ConFlg MonCft JobTp Reset ElbaIdx ElbaClr MonStatus "
    "ElbaMonStatus Revival AlbaKind AlbaIdx AlbaHour PlunderLst Target LstIdx Reward TapDmg Commit "
    "InUserLv CbrIdx DgnTp Tuto CpNum EvIdx MsnEvIdx GudNm GudDec GudNoti GudIdx CallCnt MainPtnFP "
    "ApprvlUserID RjctnUserID GetFlg EncgUserIDLst EncgKind OutUserID RaidDmg NowJoinFlg MinUserLv "
    "HeadUserID SetStgIdx NowStgIdx GudMemIdx SubUserLst Ofs PtnNum NoChg WinGudIdx KillMonCnt "
    "GudMemLst SBUserID ConIdx RwdUserLv In_Date BrdIdx BrdTxt ItrNum BrdFlg CalcFlg IdxCd ChgFlg "
    "ReqIdx ReqUserID MemIdx DmgLst AcmIdxLst AcmIdx WrSlIdx protocol send receive AtdEvIdx StgNum "
    "TeamSkillLst";

}  // namespace

// The rows must come in the order of the list, which runs by rising number. Each row is then
// looked up by number and by name, so the lookups are held to the same 227 entries as the table.
TEST(NetRequest, TableHoldsEveryRequestWithItsNumberNameAndCategory) {
    const auto table = NetRequestTable();
    ASSERT_EQ(std::size(kExpected), 227u);
    // Fatal, because the loop reads both sides with the same index.
    ASSERT_EQ(table.size(), std::size(kExpected));
    std::set<std::string_view> names;
    for (size_t i = 0; i < table.size(); ++i) {
        const Expected& e = kExpected[i];
        const NetRequestInfo& info = table[i];
        EXPECT_EQ(static_cast<int32_t>(info.request), e.id) << e.name;
        EXPECT_EQ(info.name, e.name) << e.id;
        // Integer division drops the place within the category: 403 / 100 is 4 and 1036 / 100 is
        // 10.
        EXPECT_EQ(info.category, e.id / 100) << e.name;
        EXPECT_EQ(NetCategoryName(info.category), e.category) << e.name;
        EXPECT_EQ(NetRequestName(info.request), e.name);
        EXPECT_EQ(NetRequestCategoryName(info.request), e.category);
        EXPECT_EQ(NetRequestFromName(e.name), info.request);
        // Compares addresses, so the lookup has to return the very row of this table. A table
        // handed out as a copy would fail here even with equal contents.
        EXPECT_EQ(FindNetRequest(info.request), &info);
        names.insert(info.name);
    }
    // Names have to be unique across categories, because NetRequestFromName is given no category
    // to choose by.
    EXPECT_EQ(names.size(), table.size());

    // Requests per category: 1 to 10 count from 1, 11 to 18 from 0.
    std::map<int32_t, std::vector<int32_t>> byCategory;
    // Rows are added in table order, so the front of each list is the first request of its
    // category. The remainder is its place: 1806 gives 6.
    for (const auto& info : table) byCategory[info.category].push_back(static_cast<int32_t>(info.request) % 100);
    const std::map<int32_t, size_t> counts = {{1, 1},   {2, 7},   {3, 8},   {4, 31},  {5, 29},  {6, 21},
                                              {7, 24},  {8, 1},   {9, 11},  {10, 36}, {11, 4},  {12, 10},
                                              {13, 2},  {14, 9},  {15, 11}, {16, 9},  {17, 6},  {18, 7}};
    // The size check has to come first and be fatal. Indexing the map with a category that has no
    // rows creates an empty list, and front() on that is undefined.
    for (const auto& [category, count] : counts) {
        ASSERT_EQ(byCategory[category].size(), count) << category;
        // The hundreds up to 1000 are taken by markers, so category 10 starts at 1001, while 1100
        // is itself the request ElbaEnter.
        EXPECT_EQ(byCategory[category].front(), category <= 10 ? 1 : 0) << category;
    }
}

// Names enumerators directly, which ties the identifiers used in code to their numbers; the table
// test meets them only as values read from rows.
TEST(NetRequest, SpotChecksAndMarkers) {
    EXPECT_EQ(static_cast<int32_t>(NetRequest::GetPostRecv), 403);
    EXPECT_EQ(static_cast<int32_t>(NetRequest::ElbaEnter), 1100);
    EXPECT_EQ(NetRequestCategoryName(NetRequest::ElbaEnter), "Elba");
    EXPECT_EQ(static_cast<int32_t>(NetRequest::BloodsEnter), 1800);
    EXPECT_EQ(NetRequestCategoryName(NetRequest::BloodsEnter), "Bloods");
    EXPECT_EQ(static_cast<int32_t>(NetRequest::CashBuyItem_Store), 710);
    EXPECT_EQ(NetRequestCategoryName(NetRequest::CashBuyItem_Store), "Shop");
    EXPECT_EQ(static_cast<int32_t>(NetRequest::GetReferenceDB), 203);
    EXPECT_EQ(static_cast<int32_t>(NetRequest::GetReferenceDBTime), 204);
    EXPECT_EQ(static_cast<int32_t>(NetRequest::SetUserInfo), 409);

    // Markers and BaseURL are members, not requests.
    const std::pair<NetRequest, const char*> markers[] = {
        {NetRequest::BaseURL, "BaseURL"},           {NetRequest::Category_DRF, "Category_DRF"},
        {NetRequest::Category_Info, "Category_Info"}, {NetRequest::Category_Member, "Category_Member"},
        {NetRequest::Category_User, "Category_User"}, {NetRequest::Category_Inven, "Category_Inven"},
        {NetRequest::Category_Game, "Category_Game"}, {NetRequest::Category_Shop, "Category_Shop"},
        {NetRequest::Category_Payment, "Category_Payment"}, {NetRequest::Category_Rank, "Category_Rank"},
        {NetRequest::Category_Guild, "Category_Guild"},
    };
    // The index doubles as the category number, so the array must stay in order: BaseURL at 0 is
    // value 0, and Category_User at 4 is value 400.
    for (size_t i = 0; i < std::size(markers); ++i) {
        EXPECT_EQ(static_cast<int32_t>(markers[i].first), static_cast<int32_t>(i) * 100);
        EXPECT_EQ(NetRequestName(markers[i].first), markers[i].second);
        // A marker has a name but no row, so a caller can't take a name from NetRequestName as
        // proof that the value is a request.
        EXPECT_EQ(FindNetRequest(markers[i].first), nullptr);
    }
    // The last request of the User category is 431, so 432 is a value without an enumerator. Its
    // name falls back to the decimal digits, which still tells a reader of a message which number
    // it was.
    EXPECT_EQ(NetRequestName(static_cast<NetRequest>(432)), "432");
    EXPECT_EQ(FindNetRequest(static_cast<NetRequest>(432)), nullptr);
    // The name lookup knows requests only, so the text of a marker doesn't lead back to its value.
    EXPECT_EQ(NetRequestFromName("Category_User"), std::nullopt);
    // Valid categories run from 1 to 18. Just below, just above and negative all give empty text,
    // so the number must be range-checked before it serves as an index.
    EXPECT_EQ(NetCategoryName(0), "");
    EXPECT_EQ(NetCategoryName(19), "");
    EXPECT_EQ(NetCategoryName(-1), "");
}

// The address is server, category name and request name joined by slashes, with one more slash at
// the end. The server part is taken as it stands, port included, and needs no scheme, as "srv"
// shows. It should come without a closing slash, since one is added after it.
TEST(NetRequest, AddressJoinsServerCategoryAndName) {
    EXPECT_EQ(NetRequestAddress("https://game.example", NetRequest::GetPostRecv), "https://game.example/User/GetPostRecv/");
    EXPECT_EQ(NetRequestAddress("http://127.0.0.1:8080", NetRequest::ElbaEnter), "http://127.0.0.1:8080/Elba/ElbaEnter/");
    EXPECT_EQ(NetRequestAddress("srv", NetRequest::Rk15_Enter), "srv/Rank15/Rk15_Enter/");
    // Category and request share a name here, and both still appear.
    EXPECT_EQ(NetRequestAddress("srv", NetRequest::Payment), "srv/Payment/Payment/");
    // Braces in the address are text, not format items.
    EXPECT_EQ(NetRequestAddress("x{0}", NetRequest::GetAgree), "x{0}/DRF/GetAgree/");
}

// Each name is checked from number to text and back. Unlike the reply keys, no payload key has a
// wire text that differs from its name.
TEST(NetJsonKey, EveryPayloadKeyInDeclarationOrderNamedAsOnTheWire) {
    std::istringstream in(kExpectedPayloadKeys);
    std::vector<std::string> expected;
    for (std::string w; in >> w;) expected.push_back(w);
    // Fatal for the sake of the loop below; the separate count constant on the next line has to
    // keep step with the names.
    ASSERT_EQ(NetJsonKeyNames().size(), expected.size());
    EXPECT_EQ(NetJsonKeyCount, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The enum has no gaps, so each position from 0 up is a valid key.
        const auto key = static_cast<NetJsonKey>(static_cast<int32_t>(i));
        EXPECT_EQ(NetJsonKeyName(key), expected[i]) << i;
        EXPECT_EQ(NetJsonKeyFromName(expected[i]), key);
    }
    // The loop works from numbers alone and wouldn't notice an enumerator standing at the wrong
    // place. Naming the first key, the last and one in between ties the identifiers to the texts.
    EXPECT_EQ(NetJsonKeyName(NetJsonKey::ErrCode), "ErrCode");
    EXPECT_EQ(NetJsonKeyName(NetJsonKey::TeamSkillLst), "TeamSkillLst");
    EXPECT_EQ(NetJsonKeyName(NetJsonKey::SessionID), "SessionID");
    // A value outside the list gives empty text, so a caller has to treat an empty name as no key.
    EXPECT_EQ(NetJsonKeyName(static_cast<NetJsonKey>(-1)), "");
    // Case counts: "errcode" is not "ErrCode", and an unknown name gives no value instead of a
    // default key.
    EXPECT_EQ(NetJsonKeyFromName("errcode"), std::nullopt);
}
