// Every request sender against its golden body: request id, form kind, payload members in order
// with their exact JSON text (so 1, 1.0, "1" and true differ), and which callbacks travel along.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "data/context/GameContext.h"
#include "data/rows/RowReader.h"
#include "data/tables/TableDataManager.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"
#include "modes/raid/RaidManager.h"
#include "net/NativeBinding.h"
#include "net/NetData.h"
#include "net/NetSenders.h"
#include "net/PlatformManager.h"
#include "net/URLData.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TutoFixture.h"
#include "social/guild/GuildManager.h"

namespace {

// Records what the senders queue instead of sending it.
class RecordingSenders : public NetRequestSink, public NetSenders {
public:
    // Passes itself to NetSenders as the sink, so a sender's request comes back to this object.
    // NetRequestSink stands first in the base list and is therefore constructed before NetSenders
    // gets the reference. The cast picks the constructor that takes a sink; a plain *this would
    // fit the copy constructor of NetSenders as well.
    RecordingSenders() : NetSenders(static_cast<NetRequestSink&>(*this)) {}
    // Holds the requests in the order they were queued. Nothing in this class takes them out
    // again, so a test that looks at one call has to clear the list before making it.
    std::vector<NetData> sent;

protected:
    // The point where a sender's work ends: by now the form is complete, with its sequence number.
    // No connection, queue or server is involved, so what is stored is what the sender handed
    // over, and its callbacks run only when a test calls them.
    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) override {
        // The last two arguments have the same type, so the compiler would accept them in the
        // wrong order. The rows with only a reply callback would notice, as they would find it in
        // the result slot.
        sent.emplace_back(type, std::move(form), std::move(del), std::move(resultDel));
    }
};

// Which members the form itself writes ahead of the payload: Plain has only "Seq", Base has "Seq",
// "UserID" and "SessionID".
enum class Form { Plain, Base };
// There is no value for a result callback alone, as no row of the catalogue has one. A call that
// leaves out an optional result callback counts as Reply.
enum class Cb { None, Reply, ReplyAndResult };

// One sender call and what it must queue. The rows are filled in member order, so a new field
// belongs at the end with a default value, as `tutorial` does, or else the existing rows have to
// change.
struct Golden {
    // Only a label for failure messages. It is not compared with a method, so it can say which
    // variant the row covers, as in "Send_UseTicket with result".
    const char* name;
    // Makes the call on the senders it is given. Both callbacks are offered to it, and the row
    // decides which of them it passes on; that choice is what `callbacks` describes.
    std::function<void(RecordingSenders&, const netReceiveDataDel& reply, const netReceiveDataDel& result)> send;
    // The id expected on the queued request, which can differ from the one in the call:
    // Send_RankList(RnRkLst, 3) has to go out as BldAlcRaidWeekRkLst, because it has a stage
    // argument.
    NetRequest request;
    // Chooses the opening members in Expected(). With the wrong kind here the text differs even if
    // the payload is right.
    Form form;
    Cb callbacks;
    // The members after the form's own ones, as JSON text without braces.
    std::string payload;
    // Whether a tutorial runs during the call. It matters for senders that write "Tuto":
    // SendUpgradeUnit has "Tuto":true in its row with this set, and Send_EquipMentUpgrade has
    // "Tuto":false without it.
    bool tutorial = false;
};

// A fixed point in time for the clock: 1 March 2026, 12:00:00. TryMake() hands the value back
// through its last argument, and the parts are constants that form a valid date.
eng::DateTime Noon() {
    eng::DateTime t;
    eng::DateTime::TryMake(2026, 3, 1, 12, 0, 0, t);
    return t;
}

// Beyond 32 bits too: cut to 32 bits it would become 410065409, so the Base bodies also prove that
// "UserID" is written in full width.
constexpr int64_t kUserId = 9000000001;
// Used where a call takes another user's id, among others. It differs from kUserId, so a sender
// that wrote the player's own id in its place would fail.
constexpr int64_t kBigId = 9876543210123;  // does not fit 32 bits

// Gives the senders a known game state, so that the values they read for themselves, not from
// arguments, are the ones written in the golden bodies. Changing a value in SetUp() means changing
// the rows that show it.
class SendersGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that nothing an earlier test left in the context gets into the bodies
        // and the values below are set on the new state.
        GameContext::current().Fresh();
        UserMain& user = UserMain::instance();
        // Has to be the constant that Expected() writes as "UserID", or all Base rows fail.
        user.UserID(kUserId);
        // 5 * 128 + 35 is 675. SendSetUserInfo sends both the whole index, as "RepMonIdx":675, and
        // the group, as "TbnTp":5, which is 675 divided by 128 without the remainder 35.
        user.RepMonIdx(5 * 128 + 35);  // hero group 5
        // Appears in the body as "BdIdx":7.
        user.FrmIdx(7);
        // The options at positions 1 and 2 are off, which sets the bits worth 2 and 4 and gives
        // "PFlg":6.
        user.NotificationOptionValue({true, false, false});
        // A static that Expected() repeats as literal text; the two have to be changed together.
        URLData::SessionID = "sess-1";
        PlatformManager& platform = PlatformManager::instance();
        // The senders that read the market themselves write 3. The getTableData rows pass 6
        // instead, so the two sources cannot be mixed up unnoticed.
        platform.MarketID = 3;
        // Sent as "KakaoID" by login, registerReq, getAccountInfo and setBinding. The text given
        // to login is not sent, as its row shows with the argument "ignored".
        platform.userID = "kakao-77";
        platform.LoginChID = 2;
        // What the bridge answers when it is asked for the device id, which goes out as "PNID".
        NativeBinding::s_cuid = "cuid-abc";
        // Given in upper case, while registerReq has to send it in lower case, as "CtyCd":"kr".
        NativeBinding::s_country = "KR";
        // This language is sent as "LggCd":1. SendSetUserInfo uses the setting when it gets
        // kCurrentLanguage, and otherwise the language it is given: the ja row sends 4.
        Main::instance().language = SupportLanguage::ko;
        // The offset of nine hours is where "DiffMin":540 in the registerReq row comes from: 9 *
        // 60 minutes.
        eng::Clock::instance().setFixed(Noon(), eng::TimeSpan(0, 9, 0, 0));
        eng::SystemInfo::systemLanguage = eng::SystemLanguage::Korean;

        // Real-raid row: world 3 at entry level 40.
        TableDataManager::releaseTableData();
        // The second cell is the entry level and the third the world: Send_CbrEnd has to send them
        // as "InUserLv":40 and "CbrIdx":3.
        JsonValue row = JsonValue::array({1, 40, 3, 0, 0, 0});
        // Fifteen zeros after the six cells above make a row of 21, which the table's constructor
        // reads through the reader.
        for (int i = 0; i < 15; ++i) row.push_back(0);
        RowReader reader(row, "RealRaidTableData");
        RealRaidTableData raid(reader);
        // Send_CbrEnd gets no stage argument; it finds the row through this index. The index is
        // read back from the row, so it matches the key used for the table entry below.
        RaidManager::instance().RaidStageIndex = raid.index();
        TableDataManager::instance().Dic_RealRaidTableData.set(raid.index(), raid);

        // The player's own guild. SendSetGuildName and SendSetGuildOption send all five guild
        // options at a time and fill those they are not given from here.
        auto guild = std::make_shared<GuildData>();
        // Not 0, as an index of 0 means that the player is in no guild, and the options are then
        // not sent.
        guild->guildIndex = 70;
        // Differs from the "New Name" in the SendSetGuildName row, so the two rows show which name
        // was used: the given one there, this one in SendSetGuildOption.
        guild->name = "Old Name";
        guild->info = "We raid";
        guild->notice = "Be kind";
        guild->joinType = 1;
        guild->limitLevel = 30;
        GuildManager::instance().myGuildData = guild;
    }

    // The context is renewed after the test as well, so that what the test left in it does not
    // reach tests that run later in the same process.
    void TearDown() override { GameContext::current().Fresh(); }

    // Builds the whole body as text. With sequence number 5, the getAgree row gives {"Seq":5}, and
    // the Send_SetTabUI row gives {"Seq":5,"UserID":9000000001,"SessionID":"sess-1","TutoBit":6}.
    // The number is a parameter, as the form takes it from a running count that the rows cannot
    // know in advance.
    static std::string Expected(const Golden& g, int32_t seq) {
        std::string text = "{\"Seq\":" + std::to_string(seq);
        // The order of the opening members is part of the check, since the bodies are compared as
        // text.
        if (g.form == Form::Base) text += ",\"UserID\":" + std::to_string(kUserId) + ",\"SessionID\":\"sess-1\"";
        // The comma belongs to the payload: a row with an empty one, such as GetUserInfo, would
        // otherwise end in ",}" and never match.
        if (!g.payload.empty()) text += "," + g.payload;
        return text + "}";
    }

    // New for each test, because the framework builds the fixture anew for each one, so the list
    // of sent requests starts empty.
    RecordingSenders senders;
};

// One table row's send: `s` the senders, `d` the reply callback, `r` the result callback.
#define SEND(call)                                                                    \
    [](RecordingSenders& s, const netReceiveDataDel& d, const netReceiveDataDel& r) { \
        (void)d;                                                                      \
        (void)r;                                                                      \
        call;                                                                         \
    }

using VV = std::vector<std::vector<int32_t>>;
using V = std::vector<int32_t>;

// Lists the sender calls to be checked, in blocks by game area. Nothing is sent here: SEND wraps
// the call in a lambda without captures, so the arguments are evaluated only when the test runs
// the row, with the fixture's state in place. Several senders have a row per branch, for instance
// Send_StageStart with and without saving the party: the first adds "SetPtFlg":0, the second
// leaves that member out altogether. A new sender needs a row here, with its members in the order
// the sender writes them.
std::vector<Golden> BuildCatalogue() {
    // The payloads record how arguments change on the way. Send_SkillLvUp, Send_RdSpcIdx and
    // SendAlchemysWr take slots counted from 0 and send them counted from 1, so slot 0 gives
    // "MonSkIdx":1, while Send_EquipMaterial sends its 4 unchanged. In send_UnitPolsRand a third
    // argument of 0 gives "EtcItIdx":64 and 3 gives 67. Send_GuildRaidEnd turns a damage of 0 into
    // 1. Win flags are 1 or 0 in some bodies and true or false in others, and Send_BroActPwGift
    // writes "ConIdx" as a number, a joined string or null.
    std::vector<Golden> rows = {
        // ---- account, title and system ----
        {"getAgree", SEND(s.getAgree(d)), NetRequest::GetAgree, Form::Plain, Cb::Reply, ""},
        {"getServerVersion", SEND(s.getServerVersion(d)), NetRequest::GetVersion, Form::Plain, Cb::Reply,
         R"("Market":3)"},
        {"getNotice", SEND(s.getNotice(4, d)), NetRequest::GetNotice2, Form::Plain, Cb::Reply,
         R"("PFIdx":3,"Version":50,"LggCd":4)"},
        {"getTableData list", SEND(s.getTableData(1, 6, V{1, 2, 3}, d)), NetRequest::GetReferenceDB, Form::Plain,
         Cb::Reply, R"("TableLst":"1,2,3","Market":6,"Version":50,"LggCd":1)"},
        {"getTableData empty list", SEND(s.getTableData(1, 6, V{}, d)), NetRequest::GetReferenceDB, Form::Plain,
         Cb::Reply, R"("TableLst":"","Market":6,"Version":50,"LggCd":1)"},
        {"getTableData one", SEND(s.getTableData(2, 6, 39, d)), NetRequest::GetReferenceDB, Form::Plain, Cb::Reply,
         R"("TableId":39,"Market":6,"Version":50,"LggCd":2)"},
        {"getTablePassLstData", SEND(s.getTablePassLstData(d)), NetRequest::GetReferenceDBTime, Form::Plain, Cb::Reply,
         ""},
        {"getServerTime", SEND(s.getServerTime(d)), NetRequest::GetSerTm, Form::Plain, Cb::Reply, ""},
        {"registerReq", SEND(s.registerReq("Hero Kim", d)), NetRequest::SetMemberJoin, Form::Plain, Cb::Reply,
         R"("KakaoID":"kakao-77","Market":3,"PNID":"cuid-abc","NickName":"Hero Kim","UserURL":"","LggCd":1,)"
         R"("CtyCd":"kr","LgnChn":2,"DiffMin":540)"},
        {"login", SEND(s.login("ignored", d)), NetRequest::SetMemberLogin, Form::Plain, Cb::Reply,
         R"("KakaoID":"kakao-77","Market":3,"PNID":"cuid-abc","UserURL":"","Version":50,"LgnChn":2)"},
        {"SendMemeberQuit", SEND(s.SendMemeberQuit(d)), NetRequest::SetMemberQuit, Form::Base, Cb::Reply, ""},
        {"getAccountInfo", SEND(s.getAccountInfo(d)), NetRequest::SetMemberCheck, Form::Plain, Cb::Reply,
         R"("KakaoID":"kakao-77","Market":3,"OS":2,"LgnChn":2)"},
        {"SendChangeNick", SEND(s.SendChangeNick("Neo", d)), NetRequest::ChgNkNm, Form::Base, Cb::Reply,
         R"("NickName":"Neo")"},
        {"Send_SetMemberMon", SEND(s.Send_SetMemberMon("129,257", d)), NetRequest::SetMemberMon, Form::Base, Cb::Reply,
         R"("ChoMonLst":"129,257")"},
        {"setBinding", SEND(s.setBinding(d)), NetRequest::ChgLgnChn, Form::Base, Cb::Reply,
         R"("KakaoID":"kakao-77","LgnChn":2)"},
        {"Send_RemoveMember", SEND(s.Send_RemoveMember(d)), NetRequest::RemoveMember, Form::Base, Cb::Reply, ""},
        {"GetUserInfo", SEND(s.GetUserInfo(d)), NetRequest::GetUserInfo, Form::Base, Cb::Reply, ""},
        {"GetThumbnailList", SEND(s.GetThumbnailList(d)), NetRequest::GetTbnLst, Form::Base, Cb::Reply, ""},
        {"SendSetUserInfo given language", SEND(s.SendSetUserInfo(SupportLanguage::ja, d)), NetRequest::SetUserInfo,
         Form::Base, Cb::Reply, R"("TbnTp":5,"RepMonIdx":675,"BdIdx":7,"PFlg":6,"LggCd":4)"},
        {"SendSetUserInfo current language",
         SEND(s.SendSetUserInfo(static_cast<SupportLanguage>(NetSenders::kCurrentLanguage), d)),
         NetRequest::SetUserInfo, Form::Base, Cb::Reply, R"("TbnTp":5,"RepMonIdx":675,"BdIdx":7,"PFlg":6,"LggCd":1)"},
        {"SendSessionUpdate", SEND(s.SendSessionUpdate()), NetRequest::HeartBeat, Form::Base, Cb::None, ""},
#ifdef RPG_DEVELOPER_BUILD
        {"TestOut", SEND(s.TestOut(d)), NetRequest::TestOut, Form::Base, Cb::Reply, ""},
#endif
        {"Send_GetUIRwd", SEND(s.Send_GetUIRwd(12, d)), NetRequest::GetUIRwd, Form::Base, Cb::Reply, R"("MemIdx":12)"},
        {"Send_SetTeamSkill", SEND(s.Send_SetTeamSkill(VV{{1, 2}, {3}}, d)), NetRequest::SetTeamSkill, Form::Base,
         Cb::Reply, R"("TeamSkillLst":[[1,2],[3]])"},
        {"Send_RwdAdvt", SEND(s.Send_RwdAdvt(d, r)), NetRequest::RwdAdvt, Form::Base, Cb::ReplyAndResult, ""},

        // ---- stages and dungeons ----
        {"Send_StageStart saving the party", SEND(s.Send_StageStart(1025, V{129, 257}, true, d)), NetRequest::StgStart,
         Form::Base, Cb::Reply, R"("StgIdx":1025,"MonLst":[129,257],"SetPtFlg":0)"},
        {"Send_StageStart", SEND(s.Send_StageStart(1025, V{129}, false, d)), NetRequest::StgStart, Form::Base,
         Cb::Reply, R"("StgIdx":1025,"MonLst":[129])"},
        {"Send_ReqStageStart saving the party", SEND(s.Send_ReqStageStart(1025, V{129}, true, kBigId, 77, d)),
         NetRequest::StgStart, Form::Base, Cb::Reply,
         R"("StgIdx":1025,"MonLst":[129],"ReqUserID":9876543210123,"ReqIdx":77,"SetPtFlg":0)"},
        {"Send_ReqStageStart", SEND(s.Send_ReqStageStart(1025, V{}, false, kBigId, 77, d)), NetRequest::StgStart,
         Form::Base, Cb::Reply, R"("StgIdx":1025,"MonLst":[],"ReqUserID":9876543210123,"ReqIdx":77)"},
        {"Send_StageEnd", SEND(s.Send_StageEnd(1025, 3, d, r)), NetRequest::StgEnd, Form::Base, Cb::ReplyAndResult,
         R"("StgIdx":1025,"StgClr":3)"},
        {"Send_ReqStageEnd", SEND(s.Send_ReqStageEnd(1025, 2, kBigId, 77, d, r)), NetRequest::StgEnd, Form::Base,
         Cb::ReplyAndResult, R"("StgIdx":1025,"StgClr":2,"ReqUserID":9876543210123,"ReqIdx":77)"},
        {"Send_UseTicket", SEND(s.Send_UseTicket(1030, DungeonType::Elite, 5, d)), NetRequest::ClrTk, Form::Base,
         Cb::Reply, R"("StgIdx":1030,"StgMd":1,"ClkCnt":5,"ClrTk":true)"},
        {"Send_UseTicket with result", SEND(s.Send_UseTicket(1030, DungeonType::Normal, 1, d, r)), NetRequest::ClrTk,
         Form::Base, Cb::ReplyAndResult, R"("StgIdx":1030,"StgMd":0,"ClkCnt":1,"ClrTk":true)"},
        {"Send_Adv", SEND(s.Send_Adv(d)), NetRequest::Adv, Form::Base, Cb::Reply, ""},
        {"Send_RdCho", SEND(s.Send_RdCho(1025, 2, "RB", d, r)), NetRequest::RdCho, Form::Base, Cb::ReplyAndResult,
         R"("StgIdx":1025,"RdChoCnt":2,"BlueORRed":"RB")"},
        {"SendEliteEnterReset", SEND(s.SendEliteEnterReset(1030, d)), NetRequest::RsDgnCnt, Form::Base, Cb::Reply,
         R"("StgIdx":1030)"},
        {"Send_GetDgnLst", SEND(s.Send_GetDgnLst(DungeonType::TribeDungeon, d)), NetRequest::GetDgnLst, Form::Base,
         Cb::Reply, R"("DgnTp":13)"},
        {"Send_ResetDungeonCnt", SEND(s.Send_ResetDungeonCnt(DungeonType::TribeDungeon, 9, d)), NetRequest::RsSpcDgnCnt,
         Form::Base, Cb::Reply, R"("DgnTp":13,"StgIdx":9)"},
        {"Send_CbrStart", SEND(s.Send_CbrStart(40, 3, d, r)), NetRequest::CbrStart, Form::Base, Cb::ReplyAndResult,
         R"("InUserLv":40,"CbrIdx":3)"},
        {"Send_CbrEnd won", SEND(s.Send_CbrEnd(true, d)), NetRequest::CbrEnd, Form::Base, Cb::Reply,
         R"("WinFlg":1,"InUserLv":40,"CbrIdx":3)"},
        {"Send_CbrEnd lost", SEND(s.Send_CbrEnd(false, d)), NetRequest::CbrEnd, Form::Base, Cb::Reply,
         R"("WinFlg":0,"InUserLv":40,"CbrIdx":3)"},
        {"Send_GetStgBns", SEND(s.Send_GetStgBns(1025, d)), NetRequest::GetStgBns, Form::Base, Cb::Reply,
         R"("StgIdx":1025)"},
        {"Send_GetOcptGud", SEND(s.Send_GetOcptGud(d)), NetRequest::GetOcptGud, Form::Base, Cb::Reply, ""},
        {"Send_OcptRkLst", SEND(s.Send_OcptRkLst(4, d, r)), NetRequest::OcptRkLst, Form::Base, Cb::ReplyAndResult,
         R"("WrdIdx":4)"},
        {"Send_RsOcptCnt", SEND(s.Send_RsOcptCnt(d)), NetRequest::RsOcptCnt, Form::Base, Cb::Reply, ""},
        {"Send_GetOcptGudMem", SEND(s.Send_GetOcptGudMem(4, d)), NetRequest::GetOcptGudMem, Form::Base, Cb::Reply,
         R"("WrdIdx":4)"},
        {"SendChlTwGetLst", SEND(s.SendChlTwGetLst(d)), NetRequest::ChlTwGetLst, Form::Base, Cb::Reply, ""},
        {"SendChlTwReset", SEND(s.SendChlTwReset(d)), NetRequest::ChlTwReset, Form::Base, Cb::Reply, ""},
        {"SendChlTwCombatStart", SEND(s.SendChlTwCombatStart(6, d)), NetRequest::ChlTwCombatStart, Form::Base,
         Cb::Reply, R"("StgNum":6)"},
        {"SendChlTwCombatEnd", SEND(s.SendChlTwCombatEnd(6, 60, true, d)), NetRequest::ChlTwCombatEnd, Form::Base,
         Cb::Reply, R"("StgNum":6,"StgIdx":60,"StgClr":true)"},
        {"Send_RwdRein", SEND(s.Send_RwdRein(129, 2049, d)), NetRequest::RwdRein, Form::Base, Cb::Reply,
         R"("MonIdx":129,"ReinStgIdx":2049)"},

        // ---- arenas, league, relay tower and world boss ----
        {"Send_PvpEnter", SEND(s.Send_PvpEnter(d)), NetRequest::Enter, Form::Base, Cb::Reply, ""},
        {"Send_PvpEnter with result", SEND(s.Send_PvpEnter(d, r)), NetRequest::Enter, Form::Base, Cb::ReplyAndResult,
         ""},
        {"Send_RankFight", SEND(s.Send_RankFight(kBigId, 12, 34567, d)), NetRequest::RkFight, Form::Base, Cb::Reply,
         R"("PtnUserID":9876543210123,"PtnRkIdx":12,"PtnMonFP":34567)"},
        {"Send_getRankMatchUsers", SEND(s.Send_getRankMatchUsers(d)), NetRequest::MatchPtn, Form::Base, Cb::Reply, ""},
        {"Send_getRankMatchUsers with result", SEND(s.Send_getRankMatchUsers(d, r)), NetRequest::MatchPtn, Form::Base,
         Cb::ReplyAndResult, ""},
        {"Send_RankList with a stage", SEND(s.Send_RankList(NetRequest::RnRkLst, 3, d)),
         NetRequest::BldAlcRaidWeekRkLst, Form::Base, Cb::Reply, R"("StgIdx":3)"},
        {"Send_RankFightEnd", SEND(s.Send_RankFightEnd(2, true, d, r)), NetRequest::RkEnd, Form::Base,
         Cb::ReplyAndResult, R"("PtnNum":2,"WinFlg":1)"},
        {"GetRankHis", SEND(s.GetRankHis(d)), NetRequest::RkHIs, Form::Base, Cb::Reply, ""},
        {"SendRankEnterReset", SEND(s.SendRankEnterReset(d)), NetRequest::RsRkCnt, Form::Base, Cb::Reply, ""},
        {"SendRankCoolReset", SEND(s.SendRankCoolReset(d)), NetRequest::RsRkCTm, Form::Base, Cb::Reply, ""},
        {"Send_ElbaEnter", SEND(s.Send_ElbaEnter(true, d)), NetRequest::ElbaEnter, Form::Base, Cb::Reply,
         R"("Reset":true)"},
        {"Send_ElbaEnd",
         SEND(s.Send_ElbaEnd(7, false, VV{{10000, 0, 0, 0, 0, 0, 0, 5000, 129}}, VV{{0, 0, 0, 0, 0, 0, 0, 10000}}, d)),
         NetRequest::ElbaEnd, Form::Base, Cb::Reply,
         R"("ElbaIdx":7,"ElbaClr":false,"MonStatus":[[10000,0,0,0,0,0,0,5000,129]],)"
         R"("ElbaMonStatus":[[0,0,0,0,0,0,0,10000]])"},
        {"Send_ElbaReward", SEND(s.Send_ElbaReward(7, d)), NetRequest::ElbaReward, Form::Base, Cb::Reply,
         R"("ElbaIdx":7)"},
        {"Send_ElbaSntmBuf", SEND(s.Send_ElbaSntmBuf(8, d)), NetRequest::ElbaSntmBuf, Form::Base, Cb::Reply,
         R"("ElbaIdx":8)"},
        {"Send_RankBattle15Enter", SEND(s.Send_RankBattle15Enter(d)), NetRequest::Rk15_Enter, Form::Base, Cb::Reply,
         ""},
        {"Send_RankBattle15Start", SEND(s.Send_RankBattle15Start(kBigId, 50000, d)), NetRequest::Rk15Fight, Form::Base,
         Cb::Reply, R"("PtnID":9876543210123,"PtnMonFP":50000)"},
        {"Send_RankBattleEnd", SEND(s.Send_RankBattleEnd(kBigId, std::vector<bool>{true, false, true}, d, r)),
         NetRequest::Rk15End, Form::Base, Cb::ReplyAndResult, R"("PtnID":9876543210123,"WinLst":"1,0,1")"},
        {"Send_RankBattleEnd one battle", SEND(s.Send_RankBattleEnd(5, std::vector<bool>{false}, d, r)),
         NetRequest::Rk15End, Form::Base, Cb::ReplyAndResult, R"("PtnID":5,"WinLst":"0")"},
        {"GetRankBattle15His", SEND(s.GetRankBattle15His(d)), NetRequest::Rk15His, Form::Base, Cb::Reply, ""},
        {"Send_getRankMatchUsers15", SEND(s.Send_getRankMatchUsers15(d)), NetRequest::Rk15MatchPtn, Form::Base,
         Cb::Reply, ""},
        {"Send_getRankMatchUsers15 with result", SEND(s.Send_getRankMatchUsers15(d, r)), NetRequest::Rk15MatchPtn,
         Form::Base, Cb::ReplyAndResult, ""},
        {"SendRankBattle15EnterReset", SEND(s.SendRankBattle15EnterReset(d)), NetRequest::RsRk15Cnt, Form::Base,
         Cb::Reply, ""},
        {"SendRankBattle15CoolReset", SEND(s.SendRankBattle15CoolReset(d)), NetRequest::RsRk15CTm, Form::Base,
         Cb::Reply, ""},
        {"Send_WorldBossEnter", SEND(s.Send_WorldBossEnter(d, r)), NetRequest::WorldBossEnter, Form::Base,
         Cb::ReplyAndResult, ""},
        {"Send_WorldBossTodayReward", SEND(s.Send_WorldBossTodayReward(d)), NetRequest::WorldBossTodayReward,
         Form::Base, Cb::Reply, ""},
        {"Send_WorldBossCombatStar", SEND(s.Send_WorldBossCombatStar(V{129, 130, 131}, d)),
         NetRequest::WorldBossCombatStart, Form::Base, Cb::Reply, R"("MonLst":[129,130,131])"},
        {"Send_WorldBossCombatEnd", SEND(s.Send_WorldBossCombatEnd(VV{{129, 5000}, {130, 0}}, d)),
         NetRequest::WorldBossCombatEnd, Form::Base, Cb::Reply, R"("DmgLst":[[129,5000],[130,0]])"},
        {"SendBloodsEnter", SEND(s.SendBloodsEnter(d)), NetRequest::BloodsEnter, Form::Base, Cb::Reply, ""},
        {"SendBloodsGetPartner", SEND(s.SendBloodsGetPartner(d, r)), NetRequest::BloodsGetPartner, Form::Base,
         Cb::ReplyAndResult, ""},
        {"SendBloodsCombatStart", SEND(s.SendBloodsCombatStart(kBigId, 4, d)), NetRequest::BloodsCombatStart,
         Form::Base, Cb::Reply, R"("PtnID":9876543210123,"PtnSerIdx":4)"},
        {"SendBloodsCombatEnd", SEND(s.SendBloodsCombatEnd(kBigId, 4, true, d)), NetRequest::BloodsCombatEnd,
         Form::Base, Cb::Reply, R"("PtnSerIdx":4,"PtnID":9876543210123,"WinFlg":true)"},
        {"SendBloodsRecords", SEND(s.SendBloodsRecords(d)), NetRequest::BloodsCombatRecords, Form::Base, Cb::Reply, ""},
        {"SendBloodsCombatTicketReset", SEND(s.SendBloodsCombatTicketReset(d)), NetRequest::BloodsCombatTicketReset,
         Form::Base, Cb::Reply, ""},
        {"SendBloodsChallengersList", SEND(s.SendBloodsChallengersList(d, r)), NetRequest::BloodsChallengersLst,
         Form::Base, Cb::ReplyAndResult, ""},

        // ---- heroes, inventory, equipment and alchemy ----
        {"GetUserInfoMonList", SEND(s.GetUserInfoMonList(d)), NetRequest::GetMonLst, Form::Base, Cb::Reply, ""},
        {"GetUserInfoPmtMtrList", SEND(s.GetUserInfoPmtMtrList(d)), NetRequest::GetPmtMtrList, Form::Base, Cb::Reply,
         ""},
        {"GetUserInfoEtcItemList", SEND(s.GetUserInfoEtcItemList(d)), NetRequest::GetEtcItLst, Form::Base, Cb::Reply,
         ""},
        {"GetUserInfoUpMtrList", SEND(s.GetUserInfoUpMtrList(d)), NetRequest::GetUpMtrList, Form::Base, Cb::Reply, ""},
        {"SendEvolutionUnit", SEND(s.SendEvolutionUnit(129, false, d)), NetRequest::MonEv, Form::Base, Cb::Reply,
         R"("MonIdx":129,"Tuto":false)"},
        {"SendEvolutionUnit any stone in a tutorial", SEND(s.SendEvolutionUnit(129, true, d)), NetRequest::MonEv,
         Form::Base, Cb::Reply, R"("MonIdx":129,"Tuto":true,"AnySoStnFlg":true)", true},
        {"Send_EquipMaterial", SEND(s.Send_EquipMaterial(129, 4, d)), NetRequest::PmtMtrWr, Form::Base, Cb::Reply,
         R"("MonIdx":129,"PmtMtrSlotIdx":4)"},
        {"SendUpgradeUnit", SEND(s.SendUpgradeUnit(129, d)), NetRequest::MonPmt, Form::Base, Cb::Reply,
         R"("Tuto":true,"MonIdx":129)", true},
        {"Send_EquipMentUpgrade", SEND(s.Send_EquipMentUpgrade(129, 2, d)), NetRequest::EquiUp, Form::Base, Cb::Reply,
         R"("MonIdx":129,"EquiSlotIdx":2,"Tuto":false)"},
        {"SendEquipmentReinforce",
         SEND(s.SendEquipmentReinforce(129, 3, VV{{11, 2}}, VV{}, VV{{64, 1}, {65, 2}}, 500, d)), NetRequest::EquiRef,
         Form::Base, Cb::Reply,
         R"("MonIdx":129,"TarIdx":3,"UpMtrLst":[[11,2]],"PmtMtrLst":[],"EtcItLst":[[64,1],[65,2]],"GoBell":500,)"
         R"("Tuto":false)"},
        {"Send_combinePmtMtr", SEND(s.Send_combinePmtMtr(77, d)), NetRequest::PmtMtrSnts, Form::Base, Cb::Reply,
         R"("PmtMtrIdx":77)"},
        {"Send_SkillLvUp slot 0", SEND(s.Send_SkillLvUp(129, 0, 3, d)), NetRequest::MonSkLvUp, Form::Base, Cb::Reply,
         R"("MonIdx":129,"MonSkIdx":1,"UseSkPo":3)"},
        {"Send_ItemSale", SEND(s.Send_ItemSale(static_cast<MoneyType>(11), 64, kBigId, d)), NetRequest::SaleItem,
         Form::Base, Cb::Reply, R"("ItTp":11,"ItIdx":64,"ItNum":9876543210123)"},
        {"Send_SoStnSale", SEND(s.Send_SoStnSale(129, 5000000000, d)), NetRequest::ChgSvBell, Form::Base, Cb::Reply,
         R"("MonIdx":129,"SoStn":5000000000)"},
        {"Send_UseEtcIt", SEND(s.Send_UseEtcIt(2, 70, 3, 129, 1, d)), NetRequest::UseEtcIt, Form::Base, Cb::Reply,
         R"("EtcItClssfctn":2,"EtcItIdx":70,"EtcItCnt":3,"MonIdx":129,"TarIdx":1,"Tuto":false)"},
        {"send_SetParties one team", SEND(s.send_SetParties(1, V{129, 130}, d)), NetRequest::SetParties, Form::Base,
         Cb::Reply, R"("MonPtTp":1,"MonLst":[[129,130]])"},
        {"send_SetParties three teams", SEND(s.send_SetParties(2, V{1}, V{2, 3}, V{}, d)), NetRequest::SetParties,
         Form::Base, Cb::Reply, R"("MonPtTp":2,"MonLst":[[1],[2,3],[]])"},
        {"GetPartyInfo", SEND(s.GetPartyInfo(kBigId, 1, d)), NetRequest::GetMonParties, Form::Base, Cb::Reply,
         R"("PtnID":9876543210123,"MonPtTp":1)"},
        {"GetPartyBloodInfo", SEND(s.GetPartyBloodInfo(kBigId, 4, 3, d)), NetRequest::GetMonParties, Form::Base,
         Cb::Reply, R"("PtnID":9876543210123,"PtnSerIdx":4,"MonPtTp":3)"},
        {"send_UnitPolsRand", SEND(s.send_UnitPolsRand(129, 5, 3, 1, false, d)), NetRequest::MonPolsSetRand, Form::Base,
         Cb::Reply, R"("MonIdx":129,"EvIdx":5,"EtcItIdx":67,"EtcItCnt":1,"Tuto":false)"},
        {"send_UnitPolsRand plus", SEND(s.send_UnitPolsRand(129, 5, 0, 2, true, d)), NetRequest::MonPolsSetRand,
         Form::Base, Cb::Reply, R"("MonIdx":129,"EvIdx":5,"EtcItIdx":64,"EtcItCnt":2,"PlusFlg":true,"Tuto":false)"},
        {"send_UnitPolsCommit", SEND(s.send_UnitPolsCommit(129, 5, d)), NetRequest::MonPolsComit, Form::Base, Cb::Reply,
         R"("MonIdx":129,"EvIdx":5)"},
        {"Send_RdSpcIdx free", SEND(s.Send_RdSpcIdx(129, 0, 0, d)), NetRequest::MonRdSpcIdx, Form::Base, Cb::Reply,
         R"("MonIdx":129,"SpcSkIdx":1,"RandKind":0,"Price":0.0)"},
        {"Send_RdSpcIdx full", SEND(s.Send_RdSpcIdx(129, 1, 1, d)), NetRequest::MonRdSpcIdx, Form::Base, Cb::Reply,
         R"("MonIdx":129,"SpcSkIdx":2,"RandKind":1,"Price":1000.0)"},
        {"Send_RdSpcIdx discounted", SEND(s.Send_RdSpcIdx(129, 4, 2, d)), NetRequest::MonRdSpcIdx, Form::Base,
         Cb::Reply, R"("MonIdx":129,"SpcSkIdx":5,"RandKind":2,"Price":900.0)"},
        {"Send_CmtSpcIdx", SEND(s.Send_CmtSpcIdx(129, 2, d)), NetRequest::MonCmtSpcIdx, Form::Base, Cb::Reply,
         R"("MonIdx":129,"SpcSkIdx":3)"},
        {"GetUserInfoMonPower", SEND(s.GetUserInfoMonPower(129, d)), NetRequest::GetMonPowerCheck, Form::Base,
         Cb::Reply, R"("MonIdx":129,"MonLst":[])"},
        {"GetAlchemysList", SEND(s.GetAlchemysList(d)), NetRequest::GetAlchemys, Form::Base, Cb::Reply, ""},
        {"SendAlchemysDis", SEND(s.SendAlchemysDis(static_cast<MoneyType>(79), V{5, 6}, d)), NetRequest::AlchemysDis,
         Form::Base, Cb::Reply, R"("ItTp":79,"AcmIdxLst":[5,6])"},
        {"SendAlchemysBagUp", SEND(s.SendAlchemysBagUp(300, d)), NetRequest::AlchemysBagUp, Form::Base, Cb::Reply,
         R"("Price":300)"},
        {"SendAlchemysWr", SEND(s.SendAlchemysWr(129, 55, 0, 2, d)), NetRequest::AlchemysWr, Form::Base, Cb::Reply,
         R"("MonIdx":129,"AcmIdx":55,"TarIdx":1,"WrSlIdx":3)"},
        {"SendAlchemysStrip", SEND(s.SendAlchemysStrip(129, 1, 0, d)), NetRequest::AlchemysStrip, Form::Base, Cb::Reply,
         R"("MonIdx":129,"TarIdx":2,"WrSlIdx":1)"},
        {"SendGetTrdStnBreakSoStn", SEND(s.SendGetTrdStnBreakSoStn(129, 40, d)), NetRequest::GetTrdStnBreakSoStn,
         Form::Base, Cb::Reply, R"("MonIdx":129,"SoStn":40)"},
        {"SendSetMonTrans", SEND(s.SendSetMonTrans(129, d)), NetRequest::SetMonTrans, Form::Base, Cb::Reply,
         R"("MonIdx":129)"},
        {"Send_ReinMon", SEND(s.Send_ReinMon(129, d)), NetRequest::ReinMon, Form::Base, Cb::Reply, R"("MonIdx":129)"},

        // ---- shop, gacha, cash and events ----
        {"SendGetAllEventList", SEND(s.SendGetAllEventList(d)), NetRequest::GetAllMsnEvLst, Form::Base, Cb::Reply, ""},
        {"SendGetEventTitleInfo", SEND(s.SendGetEventTitleInfo(d)), NetRequest::GetMsnTitInfo, Form::Base, Cb::Reply,
         ""},
        {"SendGetLoginEventList", SEND(s.SendGetLoginEventList(d)), NetRequest::GetLgnEvLst, Form::Base, Cb::Reply, ""},
        {"SendGetLoginEventReward", SEND(s.SendGetLoginEventReward(8, d)), NetRequest::GetLgnEvRwd, Form::Base,
         Cb::Reply, R"("EvIdx":8)"},
        {"SendGetEventMissionInfo", SEND(s.SendGetEventMissionInfo(d)), NetRequest::GetMsnEvInfo, Form::Base, Cb::Reply,
         ""},
        {"SendGetEventMissionReward", SEND(s.SendGetEventMissionReward(21, d)), NetRequest::GetMsnEvRwd, Form::Base,
         Cb::Reply, R"("MsnEvIdx":21)"},
        {"SendGetEventMissionList", SEND(s.SendGetEventMissionList(d)), NetRequest::GetMsnEvLst, Form::Base, Cb::Reply,
         ""},
        {"SendBuyLevelEvent", SEND(s.SendBuyLevelEvent(d)), NetRequest::SetGwEvt, Form::Base, Cb::Reply, ""},
        {"SendGetCouponReward", SEND(s.SendGetCouponReward("AbC-12x", d)), NetRequest::GetCooponReward, Form::Base,
         Cb::Reply, R"("CpNum":"AbC-12x")"},
        {"SendGetPackageEventList", SEND(s.SendGetPackageEventList(d)), NetRequest::GetPkgEvLst, Form::Base, Cb::Reply,
         ""},
        {"SendGetAtdEvRwd", SEND(s.SendGetAtdEvRwd(3, d)), NetRequest::GetAtdEvRwd, Form::Base, Cb::Reply,
         R"("AtdEvIdx":3)"},
        {"SendDrawItem free in a tutorial", SEND(s.SendDrawItem(1, true, static_cast<MoneyType>(2), 0, d)),
         NetRequest::DrawItem, Form::Base, Cb::Reply, R"("Tuto":true,"DrawCnt":1,"FreeFlg":true,"ItTp":2,"ConFlg":0)",
         true},
        {"SendSelDrawItem", SEND(s.SendSelDrawItem(2, 3, d)), NetRequest::SelDrawItem, Form::Base, Cb::Reply,
         R"("MonCft":2,"JobTp":3)"},
        {"SendLoadItemList", SEND(s.SendLoadItemList(ShopType::GuildShop, d)), NetRequest::ItemLst, Form::Base,
         Cb::Reply, R"("ShopTp":4)"},
        {"SendRefreshItemList", SEND(s.SendRefreshItemList(ShopType::NormalShop, d)), NetRequest::RsShop, Form::Base,
         Cb::Reply, R"("ShopTp":1)"},
        {"SendBuyItem", SEND(s.SendBuyItem(ShopType::NormalShop, 9, 120, d, r)), NetRequest::BuyItem, Form::Base,
         Cb::ReplyAndResult, R"("ShopTp":1,"ShopIdx":9,"Price":120)"},
        {"SendBuyWtBell", SEND(s.SendBuyWtBell(d)), NetRequest::BuyWtBell, Form::Base, Cb::Reply, ""},
        {"SendBuyGold", SEND(s.SendBuyGold(true, d)), NetRequest::GoGs, Form::Base, Cb::Reply, R"("MultiUse":true)"},
        {"SendBuySkPo", SEND(s.SendBuySkPo(d)), NetRequest::BuySkP, Form::Base, Cb::Reply, ""},
        {"SendBuyCash", SEND(s.SendBuyCash(31, "{\"order\":\"GPA.1\"}", "c2ln", d, r)), NetRequest::CashBuyItem_Store,
         Form::Base, Cb::ReplyAndResult, R"("EvIdx":31,"Result":"{\"order\":\"GPA.1\"}","Signature":"c2ln")"},
#ifdef RPG_DEVELOPER_BUILD
        {"SendBuyCashEditor", SEND(s.SendBuyCashEditor(31, static_cast<MoneyType>(2), 0, d)),
         NetRequest::CashBuyItem_dev, Form::Base, Cb::Reply, R"("EvIdx":31,"ItTp":2,"ItIdx":0)"},
#endif
        {"SendFirstBuyRewardList", SEND(s.SendFirstBuyRewardList(d)), NetRequest::FirstBuyRwdLst, Form::Base, Cb::Reply,
         ""},
        {"SendGetShopEventList", SEND(s.SendGetShopEventList(d)), NetRequest::ShopNumEvtLst, Form::Base, Cb::Reply, ""},
        {"SendGetTradeEventList", SEND(s.SendGetTradeEventList(d)), NetRequest::ChgItemLst, Form::Base, Cb::Reply, ""},
        {"SendBuyTradeEventItem", SEND(s.SendBuyTradeEventItem(15, d)), NetRequest::BuyChgItem, Form::Base, Cb::Reply,
         R"("ShopIdx":15)"},
        {"SendLoadVIPItemList", SEND(s.SendLoadVIPItemList(ShopType::VIPShop, d)), NetRequest::VIPItemLst, Form::Base,
         Cb::Reply, R"("ShopTp":14)"},
        {"SendBuyVIPItem", SEND(s.SendBuyVIPItem(ShopType::VIPSpecialShop, 2, d)), NetRequest::BuyVIPItem, Form::Base,
         Cb::Reply, R"("ShopTp":13,"ShopIdx":2)"},
        {"SendDrawItemNotice", SEND(s.SendDrawItemNotice(d)), NetRequest::DrawItemNotice, Form::Base, Cb::Reply, ""},
        {"send_BuySkin", SEND(s.send_BuySkin(12, 800, d)), NetRequest::BuySkn, Form::Base, Cb::Reply,
         R"("SknIdx":12,"Price":800)"},
        {"send_ChangeSkin", SEND(s.send_ChangeSkin(12, d)), NetRequest::ChgSkn, Form::Base, Cb::Reply,
         R"("SknIdx":12)"},
        {"SendDrawItemDoubleEventLst", SEND(s.SendDrawItemDoubleEventLst(d)), NetRequest::DrawItemEventLst, Form::Base,
         Cb::Reply, ""},
        {"SendAlchemysDrawItem", SEND(s.SendAlchemysDrawItem(static_cast<MoneyType>(2), 250, 10, 1, d)),
         NetRequest::AlchemysDrawItem, Form::Base, Cb::Reply, R"("ItTp":2,"Price":250,"DrawCnt":10,"RandKind":1)"},
        {"SendChlTwShopBuyLst", SEND(s.SendChlTwShopBuyLst(d)), NetRequest::ChlTwShopBuyLst, Form::Base, Cb::Reply, ""},
        {"SendChlTwShopBuyItem", SEND(s.SendChlTwShopBuyItem(3, static_cast<MoneyType>(11), 64, 5, d)),
         NetRequest::ChlTwShopBuyItem, Form::Base, Cb::Reply, R"("SlotNum":3,"ItTp":11,"ItIdx":64,"ItNum":5)"},

        // ---- guild ----
        {"SendCreateGuild", SEND(s.SendCreateGuild("Wolves", "Hunt \"together\"", d)), NetRequest::CreateBldAlc,
         Form::Base, Cb::Reply, R"("GudNm":"Wolves","GudDec":"Hunt \"together\"")"},
        {"SendRecommendGuildList", SEND(s.SendRecommendGuildList(1, d)), NetRequest::FindBldAlcLst, Form::Base,
         Cb::Reply, R"("CallCnt":1)"},
        {"SendGuildSearch", SEND(s.SendGuildSearch("Wol", d)), NetRequest::FindBldAlc, Form::Base, Cb::Reply,
         R"("GudNm":"Wol")"},
        {"SendGuildInfo", SEND(s.SendGuildInfo(55, d, r)), NetRequest::BldAlcLobby, Form::Base, Cb::ReplyAndResult, ""},
        {"SendGuildDetailInfo", SEND(s.SendGuildDetailInfo(55, d)), NetRequest::BldAlcDetail, Form::Base, Cb::Reply,
         R"("GudIdx":55)"},
        {"SendGuildJoin", SEND(s.SendGuildJoin(55, 123456, d)), NetRequest::BldAlcJoin, Form::Base, Cb::Reply,
         R"("GudIdx":55,"MainPtnFP":123456)"},
        {"SendGuildRecruitList", SEND(s.SendGuildRecruitList(55, d)), NetRequest::BldAlcJoinLst, Form::Base, Cb::Reply,
         R"("GudIdx":55)"},
        {"SendGuildJoinAccept", SEND(s.SendGuildJoinAccept(kBigId, d, r)), NetRequest::BldAlcApprvl, Form::Base,
         Cb::ReplyAndResult, R"("ApprvlUserID":9876543210123)"},
        {"SendGuildJoinReject", SEND(s.SendGuildJoinReject(kBigId, d, r)), NetRequest::BldAlcRjctn, Form::Base,
         Cb::ReplyAndResult, R"("RjctnUserID":9876543210123)"},
        {"SendGuildDispatch", SEND(s.SendGuildDispatch(129, d)), NetRequest::MonDsp, Form::Base, Cb::Reply,
         R"("MonIdx":129)"},
        {"SendGuildEncourage", SEND(s.SendGuildEncourage(std::vector<int64_t>{kBigId, 2}, 2, d)),
         NetRequest::BldAlcUserEncg, Form::Base, Cb::Reply, R"("EncgUserIDLst":[9876543210123,2],"EncgKind":2)"},
        {"SendGuildGetEncouragePoint", SEND(s.SendGuildGetEncouragePoint(d)), NetRequest::BldAlcGetEncg, Form::Base,
         Cb::Reply, ""},
        {"Send_BldAlcEncgHis", SEND(s.Send_BldAlcEncgHis(d)), NetRequest::BldAlcEncgHis, Form::Base, Cb::Reply, ""},
        {"SendGuildOut", SEND(s.SendGuildOut(kBigId, d)), NetRequest::BldAlcOut, Form::Base, Cb::Reply,
         R"("OutUserID":9876543210123)"},
        {"SendSetGuildName", SEND(s.SendSetGuildName("New Name", d)), NetRequest::BldAlcChgOpt, Form::Base, Cb::Reply,
         R"("GudNm":"New Name","GudDec":"We raid","GudNoti":"Be kind","NowJoinFlg":1,"MinUserLv":30)"},
        {"SendSetGuildOption", SEND(s.SendSetGuildOption("Intro", "Notice", 0, 45, d)), NetRequest::BldAlcChgOpt,
         Form::Base, Cb::Reply,
         R"("GudNm":"Old Name","GudDec":"Intro","GudNoti":"Notice","NowJoinFlg":0,"MinUserLv":45)"},
        {"SendGuildLeaderLeave", SEND(s.SendGuildLeaderLeave(kBigId, d)), NetRequest::ChgBldAlcHead, Form::Base,
         Cb::Reply, R"("HeadUserID":9876543210123)"},
        {"SendChgSubHeadUser", SEND(s.SendChgSubHeadUser(std::vector<int64_t>{kBigId}, d)), NetRequest::ChgSubHeadUser,
         Form::Base, Cb::Reply, R"("SubUserLst":[9876543210123])"},
        {"Send_GuildBattleMatchList", SEND(s.Send_GuildBattleMatchList(d, r)), NetRequest::BldAlcMatchPtn, Form::Base,
         Cb::ReplyAndResult, ""},
        {"Send_GuildBattleMatchListReset", SEND(s.Send_GuildBattleMatchListReset(d)), NetRequest::BldAlcMatchReset,
         Form::Base, Cb::Reply, R"("Ofs":0)"},
        {"SendGuildRankingList", SEND(s.SendGuildRankingList(d)), NetRequest::BldAlcRank, Form::Base, Cb::Reply, ""},
        {"SendGuildBattleHistory", SEND(s.SendGuildBattleHistory(d)), NetRequest::BldAlcFightHis, Form::Base, Cb::Reply,
         ""},
        {"Send_BldAlcFightStart", SEND(s.Send_BldAlcFightStart(2, d)), NetRequest::BldAlcFightStart, Form::Base,
         Cb::Reply, R"("PtnNum":2)"},
        {"Send_BldAlcFightEnd", SEND(s.Send_BldAlcFightEnd(2, 55, 14, d, r)), NetRequest::BldAlcFightEnd, Form::Base,
         Cb::ReplyAndResult, R"("PtnNum":2,"WinGudIdx":55,"KillMonCnt":14)"},
        {"Send_BldAlcVanguard", SEND(s.Send_BldAlcVanguard(V{3, 1, 2}, d)), NetRequest::BldAlcVanguard, Form::Base,
         Cb::Reply, R"("GudMemLst":[3,1,2])"},
        {"Send_RsGudRkCnt", SEND(s.Send_RsGudRkCnt(d)), NetRequest::RsGudRkCnt, Form::Base, Cb::Reply, ""},
        {"SendGetGuildRaidInfo", SEND(s.SendGetGuildRaidInfo(d)), NetRequest::BldAlcRaid, Form::Base, Cb::Reply, ""},
        {"Send_GuildRaidStart", SEND(s.Send_GuildRaidStart(4, d)), NetRequest::BldAlcRaidStart, Form::Base, Cb::Reply,
         R"("StgIdx":4)"},
        {"Send_GuildRaidEnd", SEND(s.Send_GuildRaidEnd(4, 98765, d)), NetRequest::BldAlcRaidResult, Form::Base,
         Cb::Reply, R"("StgIdx":4,"RaidDmg":98765)"},
        {"Send_GuildRaidEnd without damage", SEND(s.Send_GuildRaidEnd(4, 0, d)), NetRequest::BldAlcRaidResult,
         Form::Base, Cb::Reply, R"("StgIdx":4,"RaidDmg":1)"},
        {"Send_GuildRaidTarget", SEND(s.Send_GuildRaidTarget(5, 4, d, r)), NetRequest::BldAlcSetRaidStg, Form::Base,
         Cb::ReplyAndResult, R"("SetStgIdx":5,"NowStgIdx":4)"},
        {"Send_BldAlcRaidRwdRk", SEND(s.Send_BldAlcRaidRwdRk(d, r)), NetRequest::BldAlcRaidRwdRk, Form::Base,
         Cb::ReplyAndResult, ""},
        {"Send_BldAlcRaidJoinInfo", SEND(s.Send_BldAlcRaidJoinInfo(d, r)), NetRequest::BldAlcRaidJoinInfo, Form::Base,
         Cb::ReplyAndResult, ""},
        {"Send_BldAclLvContributionList", SEND(s.Send_BldAclLvContributionList(d)), NetRequest::BldAclLvContributionLst,
         Form::Base, Cb::Reply, ""},
        {"Send_BldAclLvContributionView", SEND(s.Send_BldAclLvContributionView(55, 8, d)),
         NetRequest::BldAclLvContributionView, Form::Base, Cb::Reply, R"("GudIdx":55,"GudMemIdx":8)"},

        // ---- friends, town and tap-boss mode ----
        {"Send_TownEnter", SEND(s.Send_TownEnter(d)), NetRequest::AlbaEnter, Form::Base, Cb::Reply, ""},
        {"Send_AlbaStart", SEND(s.Send_AlbaStart(static_cast<TownType>(2), 1, 8, V{129, 130}, d)),
         NetRequest::AlbaStart, Form::Base, Cb::Reply, R"("AlbaKind":2,"AlbaIdx":1,"AlbaHour":8,"MonLst":[129,130])"},
        {"Send_AlbaReward", SEND(s.Send_AlbaReward(1, d)), NetRequest::AlbaReward, Form::Base, Cb::Reply,
         R"("AlbaIdx":1)"},
        {"Send_PlunderLst", SEND(s.Send_PlunderLst(d)), NetRequest::PlunderLst, Form::Base, Cb::Reply, ""},
        {"Send_PlunderStart", SEND(s.Send_PlunderStart(kBigId, d)), NetRequest::PlunderStart, Form::Base, Cb::Reply,
         R"("Target":9876543210123)"},
        {"Send_PlunderLog", SEND(s.Send_PlunderLog(d)), NetRequest::PlunderLog, Form::Base, Cb::Reply, ""},
        {"Send_FreCmyEnter", SEND(s.Send_FreCmyEnter(false, d)), NetRequest::FreCmyEnter, Form::Base, Cb::Reply,
         R"("Reset":false)"},
        {"Send_FreCmyStart", SEND(s.Send_FreCmyStart(V{129}, d)), NetRequest::FreCmyStart, Form::Base, Cb::Reply,
         R"("MonLst":[129])"},
        {"Send_FreCmyRwd", SEND(s.Send_FreCmyRwd(2, true, 12345678901.5, d)), NetRequest::FreCmyRwd, Form::Base,
         Cb::Reply, R"("LstIdx":2,"Reward":true,"TapDmg":12345678901.5)"},
        {"FreCmyBossReset", SEND(s.FreCmyBossReset(true, d)), NetRequest::FreCmyBossReset, Form::Base, Cb::Reply,
         R"("Commit":true,"Tuto":false)"},
        {"Send_LearnTapSkill", SEND(s.Send_LearnTapSkill("1,0,3", d)), NetRequest::TapRfnmnt, Form::Base, Cb::Reply,
         R"("TapLst":"1,0,3")"},
        {"Send_SetTabUI", SEND(s.Send_SetTabUI(6, d)), NetRequest::SetTabUI, Form::Base, Cb::Reply, R"("TutoBit":6)"},
        {"SendBroListRecommend", SEND(s.SendBroListRecommend(d)), NetRequest::BroLstRecm, Form::Base, Cb::Reply, ""},
        {"SendBroSearch", SEND(s.SendBroSearch("Neo", d, r)), NetRequest::BroNickFind, Form::Base, Cb::ReplyAndResult,
         R"("NickName":"Neo")"},
        {"SendBroInvite", SEND(s.SendBroInvite(kBigId, d)), NetRequest::BroInvite, Form::Base, Cb::Reply,
         R"("SBUserID":9876543210123)"},
        {"SendBroCut", SEND(s.SendBroCut(4, d)), NetRequest::BroCut, Form::Base, Cb::Reply, R"("ConIdx":4)"},
        {"SendMyBroList", SEND(s.SendMyBroList(d)), NetRequest::MyBroLst, Form::Base, Cb::Reply, ""},
        {"SendBroRewardView", SEND(s.SendBroRewardView(d)), NetRequest::BroRewardView, Form::Base, Cb::Reply, ""},
        {"SendGetBroReward", SEND(s.SendGetBroReward(4, 20, d)), NetRequest::BroRewardRecv, Form::Base, Cb::Reply,
         R"("ConIdx":4,"RwdUserLv":20)"},
        {"Send_BroHis", SEND(s.Send_BroHis(d)), NetRequest::BroHis, Form::Base, Cb::Reply, ""},
        {"Send_BroActPwGift one", SEND(s.Send_BroActPwGift(4, d)), NetRequest::BroActPwGift, Form::Base, Cb::Reply,
         R"("ConIdx":4)"},
        {"Send_BroActPwGift list", SEND(s.Send_BroActPwGift(V{4, 9, 12}, d)), NetRequest::BroActPwGift, Form::Base,
         Cb::Reply, R"("ConIdx":"4,9,12")"},
        {"Send_BroActPwGift list of one", SEND(s.Send_BroActPwGift(V{4}, d)), NetRequest::BroActPwGift, Form::Base,
         Cb::Reply, R"("ConIdx":"4")"},
        {"Send_BroActPwGift empty list", SEND(s.Send_BroActPwGift(V{}, d)), NetRequest::BroActPwGift, Form::Base,
         Cb::Reply, R"("ConIdx":null)"},

        // ---- mail, chat, missions and boards ----
        {"GetPostData", SEND(s.GetPostData(d)), NetRequest::GetPostLst, Form::Base, Cb::Reply, ""},
        {"GetAddedItem all", SEND(s.GetAddedItem("-1", 0, d, 0)), NetRequest::GetPostRecv, Form::Base, Cb::Reply,
         R"("GbPstIdx":"-1","Month":0,"GetFlg":0)"},
        {"GetAddedItem delete", SEND(s.GetAddedItem("123456789012", 11, d, 1)), NetRequest::GetPostRecv, Form::Base,
         Cb::Reply, R"("GbPstIdx":"123456789012","Month":11,"GetFlg":1)"},
        {"GetAddedItem without callback", SEND(s.GetAddedItem("42", 3, nullptr, 0)), NetRequest::GetPostRecv,
         Form::Base, Cb::None, R"("GbPstIdx":"42","Month":3,"GetFlg":0)"},
        {"GetMissionData", SEND(s.GetMissionData(static_cast<MissionType>(7), d)), NetRequest::GetMsnLst, Form::Base,
         Cb::Reply, R"("MsnTp":7)"},
        {"GetAllMissionData", SEND(s.GetAllMissionData(d)), NetRequest::GetAllMsnLst, Form::Base, Cb::Reply, ""},
        {"GetMissionReward", SEND(s.GetMissionReward(301, d, r)), NetRequest::GetMissionReward, Form::Base,
         Cb::ReplyAndResult, R"("MsnIdx":301)"},
        {"GetSpComMissionReward", SEND(s.GetSpComMissionReward(2, d, r)), NetRequest::GetMsnComRwd, Form::Base,
         Cb::ReplyAndResult, R"("RwdMsnTp":2)"},
        {"SendGetChat", SEND(s.SendGetChat(1, d)), NetRequest::GetChat, Form::Base, Cb::Reply, R"("ChatTp":1)"},
        {"SendSetChat", SEND(s.SendSetChat(1, 4242, "hi all", d)), NetRequest::SetChat, Form::Base, Cb::Reply,
         R"("ChatTp":1,"SndUserID":4242,"Msg":"hi all")"},
        {"SendGetChatBlock", SEND(s.SendGetChatBlock(d)), NetRequest::GetChatBlc, Form::Base, Cb::Reply, ""},
        {"SendSetChatBlock block", SEND(s.SendSetChatBlock(true, 12345, d)), NetRequest::SetChatBlc, Form::Base,
         Cb::Reply, R"("BlcClrTp":0,"BlcClrUserID":12345)"},
        {"SendSetChatBlock lift", SEND(s.SendSetChatBlock(false, 12345, d)), NetRequest::SetChatBlc, Form::Base,
         Cb::Reply, R"("BlcClrTp":1,"BlcClrUserID":12345)"},
        {"Send_GetAchiLst", SEND(s.Send_GetAchiLst(d)), NetRequest::GetAchiLst, Form::Base, Cb::Reply, ""},
        {"Send_GetAchiReward", SEND(s.Send_GetAchiReward(17, d)), NetRequest::GetAchiReward, Form::Base, Cb::Reply,
         R"("AchiIdx":17)"},
        {"Send_UnitBoardList first page", SEND(s.Send_UnitBoardList(129, d)), NetRequest::BrdLst, Form::Base, Cb::Reply,
         R"("MonIdx":129,"In_Date":0,"BrdIdx":0)"},
        {"Send_UnitBoardList", SEND(s.Send_UnitBoardList(129, 20260301, 55, d)), NetRequest::BrdLst, Form::Base,
         Cb::Reply, R"("MonIdx":129,"In_Date":20260301,"BrdIdx":55)"},
        {"Send_writeBoard", SEND(s.Send_writeBoard(129, "Strong hero", d)), NetRequest::SetBrd, Form::Base, Cb::Reply,
         R"("MonIdx":129,"BrdTxt":"Strong hero","IdxCd":23)"},
        {"Send_DeleteUserBoard", SEND(s.Send_DeleteUserBoard(129, d)), NetRequest::DelBrd, Form::Base, Cb::Reply,
         R"("MonIdx":129)"},
        {"Send_ChkUnitBoard", SEND(s.Send_ChkUnitBoard(129, 20260301, 55, 2, 1, d)), NetRequest::ChkBrd, Form::Base,
         Cb::Reply, R"("MonIdx":129,"In_Date":20260301,"BrdIdx":55,"BrdFlg":2,"CalcFlg":1)"},
        {"SendSetUnitStar", SEND(s.SendSetUnitStar(129, 4, d)), NetRequest::ChkMon, Form::Base, Cb::Reply,
         R"("MonIdx":129,"ItrNum":4)"},
        {"Send_SetReqBrd", SEND(s.Send_SetReqBrd(1025, d, r)), NetRequest::SetReqBrd, Form::Base, Cb::ReplyAndResult,
         R"("StgIdx":1025)"},
        {"Send_ReqBrdLst", SEND(s.Send_ReqBrdLst(DungeonType::Elite, d)), NetRequest::ReqBrdLst, Form::Base, Cb::Reply,
         R"("DgnTp":1)"},
        {"Send_ChgReqBrd", SEND(s.Send_ChgReqBrd(2, d)), NetRequest::ChgReqBrd, Form::Base, Cb::Reply, R"("ChgFlg":2)"},
        {"Send_ChkReqBrdStat", SEND(s.Send_ChkReqBrdStat(77, kBigId, d, r)), NetRequest::ChkReqBrdStat, Form::Base,
         Cb::ReplyAndResult, R"("ReqIdx":77,"ReqUserID":9876543210123)"},
        {"Send_ClrReqBrd", SEND(s.Send_ClrReqBrd(d)), NetRequest::ClrReqBrd, Form::Base, Cb::Reply, ""},
        {"Send_NewReqBrdLst", SEND(s.Send_NewReqBrdLst(DungeonType::Normal, d)), NetRequest::NewReqBrdLst, Form::Base,
         Cb::Reply, R"("DgnTp":0)"},
    };
    // The boards without an argument share one sender; the request (and so its category) follows
    // the id it is given.
    for (NetRequest board :
         {NetRequest::RnRkLiveLst, NetRequest::RnRkLst, NetRequest::MonFPPkLst, NetRequest::PTMonFPPkLst,
          NetRequest::RnRk15Lst, NetRequest::RnRk15LiveLst, NetRequest::WorldBossRkLst, NetRequest::WorldBossLstRkLst,
          NetRequest::BldAlcRank, NetRequest::BldAlcFPRk})
        rows.push_back({"Send_RankList board", [board](auto& s, auto& d, auto&) { s.Send_RankList(board, d); }, board,
                        Form::Base, Cb::Reply, ""});
    // The ten board rows close the list. Their lambdas hold `board` by value, since they run long
    // after the loop variable is gone. They share one name, so it is the request number in a
    // failed comparison that tells them apart. BldAlcRank is in the list twice, here and through
    // SendGuildRankingList, both times with an empty payload.
    return rows;
}

// Shared by the golden test and the coverage test, so a request counts as covered only if its body
// is checked too.
const std::vector<Golden>& Catalogue() {
    // Built on the first call and kept for the rest of the run. This works although the game state
    // is renewed between tests, because the rows hold calls to be made later and constant
    // expectations, not values read from the game.
    static const std::vector<Golden> rows = BuildCatalogue();
    return rows;
}

// Runs all rows within one test, so SetUp() happens once and the rows share their state. A sender
// that changed the game state would be felt by the rows after it, and the order of the rows would
// begin to matter.
TEST_F(SendersGoldenTest, EverySenderQueuesItsGoldenBody) {
    // Lies below the first number, as the check wants each form's number above the one before.
    int32_t lastSeq = 0;
    for (const Golden& g : Catalogue()) {
        SCOPED_TRACE(g.name);
        // Set for rows without a tutorial as well, so that the state of a tutorial row does not
        // carry over to the next one.
        SetFixtureTutorial(g.tutorial);
        // Counted apart, so that a Reply row fails if its only filled slot holds the result
        // callback: replies would be 0 and results 1.
        int replies = 0;
        int results = 0;
        // The callbacks refer to counters that end with this pass of the loop. The stored request
        // still holds them after that, but the list is cleared before the next call and they are
        // not run again.
        netReceiveDataDel reply = [&](const JsonValue&) { ++replies; };
        netReceiveDataDel result = [&](const JsonValue&) { ++results; };

        // Lets the size check below count this row's requests alone.
        senders.sent.clear();
        g.send(senders, reply, result);
        // ASSERT and not EXPECT, as front() on an empty list is undefined. It also ends the test,
        // so the rows after a sender that queued nothing, or queued twice, are not looked at in
        // that run.
        ASSERT_EQ(senders.sent.size(), 1u);
        NetData& data = senders.sent.front();
        // Compared as numbers, so that a failure prints the two request ids.
        EXPECT_EQ(static_cast<int32_t>(data.type()), static_cast<int32_t>(g.request));

        // Every form takes the next sequence number.
        const int32_t seq = data.data().seq();
        // Only growth is required, not steps of one, so a number used up elsewhere in between
        // would not break the test.
        EXPECT_GT(seq, lastSeq);
        lastSeq = seq;
        // The expected text holds the number that the form itself reports, so this comparison
        // covers the members and their values, while the check above covers the number.
        EXPECT_EQ(JsonDump(data.data().dic_data()), Expected(g, seq));

        // The callbacks travel with the request, each in its own slot.
        EXPECT_EQ(static_cast<bool>(data.del()), g.callbacks != Cb::None);
        // A filled result slot on a row marked Reply is a failure as well: the sender must not put
        // the reply callback into both slots or pass on something of its own.
        EXPECT_EQ(static_cast<bool>(data.resultDel()), g.callbacks == Cb::ReplyAndResult);
        // A filled slot does not tell what is in it, so its content is run once and must reach the
        // right counter. The condition is needed because GetAddedItem without a callback, for
        // example, leaves the slot empty. An empty object is enough as the argument, since the
        // test's callbacks do not read it.
        if (data.del()) data.del()(JsonValue::object());
        if (data.resultDel()) data.resultDel()(JsonValue::object());
        // For a Reply row the counts must be 1 and 0, for ReplyAndResult 1 and 1, and for None 0
        // and 0.
        EXPECT_EQ(replies, g.callbacks != Cb::None ? 1 : 0);
        EXPECT_EQ(results, g.callbacks == Cb::ReplyAndResult ? 1 : 0);
    }
}

// Requests that have no sender in the client, or whose sending belongs to the queue itself.
const std::set<NetRequest> kNoSender = {
    NetRequest::GetNoticeData, NetRequest::ErrLog,          NetRequest::ComStgRwd,
    NetRequest::CashBuyItem,   NetRequest::Payment,         NetRequest::GetAccmltGo,
#ifndef RPG_DEVELOPER_BUILD
    NetRequest::TestOut,       NetRequest::CashBuyItem_dev,
#endif
};

// Goes the other way from the golden test: from the client's own table of requests back to the
// rows. A request added to the table therefore fails here until it gets a row or an entry in
// kNoSender.
TEST_F(SendersGoldenTest, CatalogueCoversEveryRequest) {
    // A set, since several rows may cover the same request; StgStart, for example, has four.
    std::set<NetRequest> covered;
    for (const Golden& g : Catalogue()) covered.insert(g.request);
    for (const NetRequestInfo& info : NetRequestTable()) {
        // The exceptions are checked too: if one of them gets a row, it has to leave kNoSender, so
        // the list cannot keep an entry that the catalogue contradicts.
        if (kNoSender.count(info.request)) {
            EXPECT_EQ(covered.count(info.request), 0u) << info.name;
            continue;
        }
        // count() on a set is 0 or 1, so 1 means at least one row, whatever their number.
        EXPECT_EQ(covered.count(info.request), 1u) << "no golden body for " << info.name;
    }
}

// True only if both calls compile for T. The template is what makes this a question: for a type
// that lacks the methods the requirement is simply false, while the same calls on NetSenders in
// ordinary code would be a compile error. Nothing is run.
template <typename T>
concept HasDeveloperRequests = requires(T& s) {
    s.TestOut(netReceiveDataDel{});
    // Zero values do as arguments, since only the types take part.
    s.SendBuyCashEditor(0, MoneyType{}, 0, netReceiveDataDel{});
};

// Requests 426 and 711 are compiled only into developer builds: a store build cannot even name them.
#ifdef RPG_DEVELOPER_BUILD
static_assert(HasDeveloperRequests<NetSenders>);
#else
// Checked by the compiler, so a store build with both methods in it stops here before any test can
// run.
static_assert(!HasDeveloperRequests<NetSenders>);
#endif

// Three requests that carry the device id lead to one question to the bridge, and the answer is
// kept in URLData::PNID.
TEST_F(SendersGoldenTest, DeviceIdIsAskedOfTheBridgeOncePerRun) {
    senders.login("", nullptr);
    senders.registerReq("Neo", nullptr);
    senders.login("", nullptr);
    // The count covers all three sends, so a second question from either sender would make it 2 or
    // more.
    EXPECT_EQ(NativeBinding::s_cuidCalls, 1);
    EXPECT_EQ(URLData::PNID, "cuid-abc");
    // The list is not cleared in between, so this looks at all three bodies: the later ones must
    // carry the same id as the first.
    for (const NetData& data : senders.sent) EXPECT_EQ(data.data().dic_data().at("PNID"), "cuid-abc");
}

// Registers once per offset and reads "DiffMin", the offset of the device's clock in whole
// minutes.
TEST_F(SendersGoldenTest, DiffMinFollowsTheDeviceOffsetTowardZero) {
    const struct {
        // Given as days, hours, minutes and seconds: (0, 5, 45, 0) is 5 * 60 + 45 = 345 minutes,
        // and (0, -5, 0, 0) is -300.
        eng::TimeSpan offset;
        int32_t minutes;
    } cases[] = {
        {eng::TimeSpan(0, 9, 0, 0), 540},
        {eng::TimeSpan(0, -5, 0, 0), -300},
        {eng::TimeSpan(0, 5, 45, 0), 345},
        {eng::TimeSpan(0, 0, 0, -90), -1},  // -1.5 minutes cuts to -1
    };
    for (const auto& c : cases) {
        // Replaces the clock set in SetUp(). The time stays at noon, so only the offset can change
        // the result.
        eng::Clock::instance().setFixed(Noon(), c.offset);
        // Keeps index 0 pointing at the request of this case.
        senders.sent.clear();
        senders.registerReq("Neo", nullptr);
        ASSERT_EQ(senders.sent.size(), 1u);
        // The last case is the one that tells the ways of rounding apart: -90 seconds is -1.5
        // minutes, which rounding down would make -2.
        EXPECT_EQ(senders.sent[0].data().dic_data().at("DiffMin"), c.minutes);
    }
}

// The flags work in reverse: a bit stands for an option that is switched off, so a list with
// everything on and an empty list both give 0.
TEST_F(SendersGoldenTest, NotificationFlagsSetABitPerOptionThatIsOff) {
    const struct {
        std::vector<bool> options;
        // The option at position i is worth 2 to the power i. In {false, true, false, false} the
        // positions 0, 2 and 3 are off: 1 + 4 + 8 = 13.
        int32_t flags;
    } cases[] = {{{}, 0}, {{true, true, true}, 0}, {{false, true, false, false}, 13}, {{false}, 1}};
    for (const auto& c : cases) {
        // Takes the place of the options from SetUp(). The lists have different lengths, and
        // positions past the end of a list set no bit: {false} gives just 1.
        UserMain::instance().NotificationOptionValue(c.options);
        senders.sent.clear();
        senders.SendSetUserInfo(SupportLanguage::en, nullptr);
        ASSERT_EQ(senders.sent.size(), 1u);
        EXPECT_EQ(senders.sent[0].data().dic_data().at("PFlg"), c.flags);
    }
}

// A missing raid row must not swallow the end of the fight: the request goes out with zeros in
// place of level and world, and the log names the sender.
TEST_F(SendersGoldenTest, RaidEndWithoutItsStageRowStillReachesTheServer) {
    // No row has this index, as SetUp() stored just one, under its own.
    RaidManager::instance().RaidStageIndex = 9999;
    // Has to exist before the call, as it can only catch what is logged during its lifetime.
    platform::LogCapture log;
    senders.Send_CbrEnd(true, nullptr);
    ASSERT_EQ(senders.sent.size(), 1u);
    // Compared as JSON text, so that only the whole number passes; 0.0 or "0" in quotes would not.
    EXPECT_EQ(JsonDump(senders.sent[0].data().dic_data().at("InUserLv")), "0");
    EXPECT_EQ(JsonDump(senders.sent[0].data().dic_data().at("CbrIdx")), "0");
    EXPECT_TRUE(log.containsSubstr("Send_CbrEnd"));
}

// The opposite of the raid case: without an own guild there is nothing to fill in the options that
// were not given, so nothing may be queued, and the trace that remains is the log, which must name
// both senders.
TEST_F(SendersGoldenTest, GuildOptionsAreNotSentWithoutTheOwnGuild) {
    // An empty guild object, not a null pointer, is the state tested here: its index stays at the
    // default.
    GuildManager::instance().myGuildData = std::make_shared<GuildData>();  // guild index 0: none
    platform::LogCapture log;
    senders.SendSetGuildName("New Name", nullptr);
    senders.SendSetGuildOption("Intro", "Notice", 0, 10, nullptr);
    // Looked at after both calls, so one check covers the two of them.
    EXPECT_TRUE(senders.sent.empty());
    // The names are searched for separately, because a single line in the log could come from
    // either sender.
    EXPECT_TRUE(log.containsSubstr("SendSetGuildName"));
    EXPECT_TRUE(log.containsSubstr("SendSetGuildOption"));
}

}  // namespace
