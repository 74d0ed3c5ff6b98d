// Stage, dungeon, arena, league, relay-tower and world-boss requests.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "data/tables/TableDataManager.h"
#include "data/wire/NetJsonKey.h"
#include "modes/raid/RaidManager.h"
#include "net/NetSenders.h"
#include "net/NetSendersSupport.h"
#include "platform/Log.h"

using netsend::BaseForm;
using netsend::Num;
using netsend::OneInt;

namespace {

// The server only looks for the member; its value is always 0.
constexpr int32_t kSavePartyFlag = 0;

// Holds the members common to Send_StageStart and Send_ReqStageStart, which both send StgStart.
// The returned form is still open: each caller adds its own members before moving it into
// sendMessage. A member needed by both kinds of start belongs here, one needed by a single kind
// belongs in that sender.
PacketForm StageStartForm(int32_t stageIndex, const std::vector<int32_t>& party) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::StgIdx, stageIndex);
    form.AddData(NetJsonKey::MonLst, party);
    return form;
}

// StgClr takes the star count as a number here, so three stars go out as 3. SendChlTwCombatEnd
// puts a plain won flag under the same key, so what StgClr means depends on the request it travels
// in.
PacketForm StageEndForm(int32_t stageIndex, int32_t stars) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::StgIdx, stageIndex);
    form.AddData(NetJsonKey::StgClr, stars);
    return form;
}

// Both Send_UseTicket overloads build their payload here, so a change to the ticket message
// reaches the two of them at once. ticketCount goes out exactly as given, so its range has to be
// settled by the caller.
PacketForm UseTicketForm(int32_t stageIndex, DungeonType stageMode, int32_t ticketCount) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::StgIdx, stageIndex);
    form.AddData(NetJsonKey::StgMd, Num(stageMode));
    form.AddData(NetJsonKey::ClkCnt, ticketCount);
    form.AddData(NetJsonKey::ClrTk, true);
    return form;
}

}  // namespace

// ---- stages and dungeons ----

void NetSenders::Send_StageStart(int32_t stageIndex, const std::vector<int32_t>& party, bool saveParty,
                                 netReceiveDataDel del) {
    PacketForm form = StageStartForm(stageIndex, party);
    // saveParty is expressed by the presence of the member, not by its value: true adds SetPtFlg
    // with 0, false leaves it out. Sending the member with a false value instead would still ask
    // the server to save the party.
    if (saveParty) form.AddData(NetJsonKey::SetPtFlg, kSavePartyFlag);
    sendMessage(NetRequest::StgStart, std::move(form), std::move(del));
}

// Uses the same StgStart request as an ordinary start; ReqUserID and ReqIdx are what set the two
// apart. Send_ReqStageEnd takes the same pair, so the caller has to keep both values until the
// fight is over.
void NetSenders::Send_ReqStageStart(int32_t stageIndex, const std::vector<int32_t>& party, bool saveParty,
                                    int64_t reqUserId, int32_t reqIdx, netReceiveDataDel del) {
    PacketForm form = StageStartForm(stageIndex, party);
    form.AddData(NetJsonKey::ReqUserID, reqUserId);
    form.AddData(NetJsonKey::ReqIdx, reqIdx);
    if (saveParty) form.AddData(NetJsonKey::SetPtFlg, kSavePartyFlag);
    sendMessage(NetRequest::StgStart, std::move(form), std::move(del));
}

// del and resultDel have the same type, so swapping them compiles without complaint. Both are
// handed over by move and must not be used after the call.
void NetSenders::Send_StageEnd(int32_t stageIndex, int32_t stars, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::StgEnd, StageEndForm(stageIndex, stars), std::move(del), std::move(resultDel));
}

void NetSenders::Send_ReqStageEnd(int32_t stageIndex, int32_t stars, int64_t reqUserId, int32_t reqIdx,
                                  netReceiveDataDel del, netReceiveDataDel resultDel) {
    // Without the two members added below, this message would be identical to the one
    // Send_StageEnd sends.
    PacketForm form = StageEndForm(stageIndex, stars);
    form.AddData(NetJsonKey::ReqUserID, reqUserId);
    form.AddData(NetJsonKey::ReqIdx, reqIdx);
    sendMessage(NetRequest::StgEnd, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::Send_UseTicket(int32_t stageIndex, DungeonType stageMode, int32_t ticketCount, netReceiveDataDel del) {
    sendMessage(NetRequest::ClrTk, UseTicketForm(stageIndex, stageMode, ticketCount), std::move(del), nullptr);
}

void NetSenders::Send_UseTicket(int32_t stageIndex, DungeonType stageMode, int32_t ticketCount, netReceiveDataDel del,
                                netReceiveDataDel resultDel) {
    sendMessage(NetRequest::ClrTk, UseTicketForm(stageIndex, stageMode, ticketCount), std::move(del),
                std::move(resultDel));
}

void NetSenders::Send_Adv(netReceiveDataDel del) { sendMessage(NetRequest::Adv, BaseForm(), std::move(del)); }

// colourHistory goes out as a finished string; nothing here builds it or compares it with
// choiceCount, so the caller should take both from the same state.
void NetSenders::Send_RdCho(int32_t stageIndex, int32_t choiceCount, const std::string& colourHistory,
                            netReceiveDataDel del, netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::StgIdx, stageIndex);
    form.AddData(NetJsonKey::RdChoCnt, choiceCount);
    form.AddData(NetJsonKey::BlueORRed, colourHistory);
    sendMessage(NetRequest::RdCho, std::move(form), std::move(del), std::move(resultDel));
}

// RsDgnCnt names its target by stage alone. Send_ResetDungeonCnt sends a different request,
// RsSpcDgnCnt, which carries the dungeon type as well, so one cannot stand in for the other.
void NetSenders::SendEliteEnterReset(int32_t stageIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::RsDgnCnt, OneInt(NetJsonKey::StgIdx, stageIndex), std::move(del));
}

void NetSenders::Send_GetDgnLst(DungeonType dungeonType, netReceiveDataDel del) {
    sendMessage(NetRequest::GetDgnLst, OneInt(NetJsonKey::DgnTp, Num(dungeonType)), std::move(del));
}

void NetSenders::Send_ResetDungeonCnt(DungeonType dungeonType, int32_t stageIndex, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::DgnTp, Num(dungeonType));
    form.AddData(NetJsonKey::StgIdx, stageIndex);
    sendMessage(NetRequest::RsSpcDgnCnt, std::move(form), std::move(del));
}

// Level and world number come from the caller here, while Send_CbrEnd looks them up again in the
// raid table. Both messages use InUserLv and CbrIdx, so these arguments should match the table row
// of the stage held in RaidManager, or start and end will describe different raids.
void NetSenders::Send_CbrStart(int32_t entryLevel, int32_t worldNum, netReceiveDataDel del,
                               netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::InUserLv, entryLevel);
    form.AddData(NetJsonKey::CbrIdx, worldNum);
    sendMessage(NetRequest::CbrStart, std::move(form), std::move(del), std::move(resultDel));
}

// The raid being closed is not a parameter: it is taken from RaidManager's RaidStageIndex at the
// moment of the call. Call this before that field moves on to another stage, otherwise the result
// is reported with the other raid's level and world.
void NetSenders::Send_CbrEnd(bool won, netReceiveDataDel del) {
    const int32_t stageIndex = RaidManager::instance().RaidStageIndex;
    const RealRaidTableData* row = TableDataManager::instance().get_RealRaidTableData(stageIndex);
    // Without the row the end still has to reach the server, or the raid stays open there.
    if (!row) platform::Log::Warning("Send_CbrEnd: no real-raid row " + std::to_string(stageIndex));
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::WinFlg, won ? 1 : 0);
    // A missing row turns both values into 0 instead of dropping the members. For a win with a row
    // of level 30 and world 2 the form has WinFlg 1, InUserLv 30, CbrIdx 2; without a row it has
    // 1, 0, 0.
    form.AddData(NetJsonKey::InUserLv, row ? row->enterUserLevel() : 0);
    form.AddData(NetJsonKey::CbrIdx, row ? row->worldNum() : 0);
    sendMessage(NetRequest::CbrEnd, std::move(form), std::move(del));
}

void NetSenders::Send_GetStgBns(int32_t stageIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::GetStgBns, OneInt(NetJsonKey::StgIdx, stageIndex), std::move(del));
}

void NetSenders::Send_GetOcptGud(netReceiveDataDel del) {
    sendMessage(NetRequest::GetOcptGud, BaseForm(), std::move(del));
}

void NetSenders::Send_OcptRkLst(int32_t worldIndex, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::OcptRkLst, OneInt(NetJsonKey::WrdIdx, worldIndex), std::move(del), std::move(resultDel));
}

void NetSenders::Send_RsOcptCnt(netReceiveDataDel del) {
    sendMessage(NetRequest::RsOcptCnt, BaseForm(), std::move(del));
}

// The world goes under WrdIdx, as in Send_OcptRkLst; CbrIdx is the key the Cbr senders use for
// their world number.
void NetSenders::Send_GetOcptGudMem(int32_t worldIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::GetOcptGudMem, OneInt(NetJsonKey::WrdIdx, worldIndex), std::move(del));
}

void NetSenders::SendChlTwGetLst(netReceiveDataDel del) {
    sendMessage(NetRequest::ChlTwGetLst, BaseForm(), std::move(del));
}

void NetSenders::SendChlTwReset(netReceiveDataDel del) {
    sendMessage(NetRequest::ChlTwReset, BaseForm(), std::move(del));
}

void NetSenders::SendChlTwCombatStart(int32_t floorListIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::ChlTwCombatStart, OneInt(NetJsonKey::StgNum, floorListIndex), std::move(del));
}

// Mind the pairing of keys and arguments: StgNum carries the floor's list index and StgIdx carries
// the stage number. Both are int32_t, so a swap would compile. SendChlTwCombatStart sends the list
// index under StgNum too, and the same value belongs in both calls.
void NetSenders::SendChlTwCombatEnd(int32_t floorListIndex, int32_t stageNum, bool won, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::StgNum, floorListIndex);
    form.AddData(NetJsonKey::StgIdx, stageNum);
    form.AddData(NetJsonKey::StgClr, won);
    sendMessage(NetRequest::ChlTwCombatEnd, std::move(form), std::move(del));
}

// The stage goes under ReinStgIdx here, not under the StgIdx used by the other stage senders.
void NetSenders::Send_RwdRein(int32_t heroId, int32_t stageIndex, netReceiveDataDel del, netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonIdx, heroId);
    form.AddData(NetJsonKey::ReinStgIdx, stageIndex);
    sendMessage(NetRequest::RwdRein, std::move(form), std::move(del), std::move(resultDel));
}

// ---- arenas, league, relay tower and world boss ----

void NetSenders::Send_PvpEnter(netReceiveDataDel del) { sendMessage(NetRequest::Enter, BaseForm(), std::move(del)); }

// Same request and form as the overload above; the difference is the extra callback.
void NetSenders::Send_PvpEnter(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::Enter, BaseForm(), std::move(del), std::move(resultDel));
}

// The opponent is described by two values, the user id and the ranking index, while PtnMonFP is
// filled from ownPower. Send_RankBattle15Start fills PtnMonFP the same way but puts the user id
// under PtnID, so the forms are not interchangeable.
void NetSenders::Send_RankFight(int64_t partnerUserId, int32_t partnerRankIndex, int32_t ownPower,
                                netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnUserID, partnerUserId);
    form.AddData(NetJsonKey::PtnRkIdx, partnerRankIndex);
    form.AddData(NetJsonKey::PtnMonFP, ownPower);
    sendMessage(NetRequest::RkFight, std::move(form), std::move(del));
}

void NetSenders::Send_getRankMatchUsers(netReceiveDataDel del) {
    sendMessage(NetRequest::MatchPtn, BaseForm(), std::move(del));
}

void NetSenders::Send_getRankMatchUsers(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::MatchPtn, BaseForm(), std::move(del), std::move(resultDel));
}

// The caller picks the ranking through the request id. This suits rankings that need nothing
// beyond BaseForm, because no further member can be passed.
void NetSenders::Send_RankList(NetRequest request, netReceiveDataDel del) {
    sendMessage(request, BaseForm(), std::move(del));
}

// The request id is fixed to BldAlcRaidWeekRkLst whatever is passed first. Other rankings have to
// go through the two-argument overload, which sends the caller's id but no stage.
void NetSenders::Send_RankList(NetRequest /*request*/, int32_t stageIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcRaidWeekRkLst, OneInt(NetJsonKey::StgIdx, stageIndex), std::move(del));
}

void NetSenders::Send_RankFightEnd(int32_t partnerNum, bool won, netReceiveDataDel del, netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnNum, partnerNum);
    // The outcome is sent as the number 1 or 0, as in Send_CbrEnd. SendBloodsCombatEnd hands the
    // bool itself to AddData under the same key.
    form.AddData(NetJsonKey::WinFlg, won ? 1 : 0);
    sendMessage(NetRequest::RkEnd, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::GetRankHis(netReceiveDataDel del) { sendMessage(NetRequest::RkHIs, BaseForm(), std::move(del)); }

// This reset and SendRankCoolReset send the same bare form, so the request id alone tells the
// server which one is meant.
void NetSenders::SendRankEnterReset(netReceiveDataDel del) {
    sendMessage(NetRequest::RsRkCnt, BaseForm(), std::move(del));
}

void NetSenders::SendRankCoolReset(netReceiveDataDel del) {
    sendMessage(NetRequest::RsRkCTm, BaseForm(), std::move(del));
}

void NetSenders::Send_ElbaEnter(bool reset, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::Reset, reset);
    sendMessage(NetRequest::ElbaEnter, std::move(form), std::move(del));
}

// Hero and monster states have the same nested vector type, so swapped arguments would compile and
// be stored under each other's keys. Both lists are passed on as they are, empty ones included;
// floorIndex is the value Send_ElbaReward later sends under the same key.
void NetSenders::Send_ElbaEnd(int32_t floorIndex, bool cleared, const std::vector<std::vector<int32_t>>& heroStates,
                              const std::vector<std::vector<int32_t>>& monsterStates, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ElbaIdx, floorIndex);
    form.AddData(NetJsonKey::ElbaClr, cleared);
    form.AddData(NetJsonKey::MonStatus, heroStates);
    form.AddData(NetJsonKey::ElbaMonStatus, monsterStates);
    sendMessage(NetRequest::ElbaEnd, std::move(form), std::move(del));
}

void NetSenders::Send_ElbaReward(int32_t floorIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::ElbaReward, OneInt(NetJsonKey::ElbaIdx, floorIndex), std::move(del));
}

void NetSenders::Send_ElbaSntmBuf(int32_t floorIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::ElbaSntmBuf, OneInt(NetJsonKey::ElbaIdx, floorIndex), std::move(del));
}

void NetSenders::Send_RankBattle15Enter(netReceiveDataDel del) {
    sendMessage(NetRequest::Rk15_Enter, BaseForm(), std::move(del));
}

void NetSenders::Send_RankBattle15Start(int64_t partnerUserId, int32_t ownPower, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnID, partnerUserId);
    form.AddData(NetJsonKey::PtnMonFP, ownPower);
    sendMessage(NetRequest::Rk15Fight, std::move(form), std::move(del));
}

// Several fights are reported in one message: the results become a comma-separated text, in the
// order they were fought if the caller collected them that way. For {true, false, true} winList is
// "1,0,1"; a single win gives "1" and an empty vector gives an empty string, which is still sent.
void NetSenders::Send_RankBattleEnd(int64_t partnerUserId, const std::vector<bool>& results, netReceiveDataDel del,
                                    netReceiveDataDel resultDel) {
    std::string winList;
    for (size_t i = 0; i < results.size(); ++i) {
        // The comma goes before each entry except the first, so the text has neither a leading nor
        // a trailing separator.
        if (i) winList += ',';
        winList += results[i] ? '1' : '0';
    }
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnID, partnerUserId);
    form.AddData(NetJsonKey::WinLst, winList);
    sendMessage(NetRequest::Rk15End, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::GetRankBattle15His(netReceiveDataDel del) {
    sendMessage(NetRequest::Rk15His, BaseForm(), std::move(del));
}

void NetSenders::Send_getRankMatchUsers15(netReceiveDataDel del) {
    sendMessage(NetRequest::Rk15MatchPtn, BaseForm(), std::move(del));
}

void NetSenders::Send_getRankMatchUsers15(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::Rk15MatchPtn, BaseForm(), std::move(del), std::move(resultDel));
}

void NetSenders::SendRankBattle15EnterReset(netReceiveDataDel del) {
    sendMessage(NetRequest::RsRk15Cnt, BaseForm(), std::move(del));
}

void NetSenders::SendRankBattle15CoolReset(netReceiveDataDel del) {
    sendMessage(NetRequest::RsRk15CTm, BaseForm(), std::move(del));
}

void NetSenders::Send_WorldBossEnter(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::WorldBossEnter, BaseForm(), std::move(del), std::move(resultDel));
}

void NetSenders::Send_WorldBossTodayReward(netReceiveDataDel del) {
    sendMessage(NetRequest::WorldBossTodayReward, BaseForm(), std::move(del));
}

void NetSenders::Send_WorldBossCombatStar(const std::vector<int32_t>& party, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonLst, party);
    sendMessage(NetRequest::WorldBossCombatStart, std::move(form), std::move(del));
}

// One row of numbers per inner vector goes out under DmgLst. The party from the start message is
// not repeated, so nothing here ties the rows to heroes; their order has to carry that.
void NetSenders::Send_WorldBossCombatEnd(const std::vector<std::vector<int32_t>>& damage, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::DmgLst, damage);
    sendMessage(NetRequest::WorldBossCombatEnd, std::move(form), std::move(del));
}

void NetSenders::SendBloodsEnter(netReceiveDataDel del) {
    sendMessage(NetRequest::BloodsEnter, BaseForm(), std::move(del));
}

void NetSenders::SendBloodsGetPartner(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BloodsGetPartner, BaseForm(), std::move(del), std::move(resultDel));
}

// The rival is identified by user id together with a server index, unlike the rank fights, which
// send no server. SendBloodsCombatEnd needs the same two values, so keep both for the length of
// the fight.
void NetSenders::SendBloodsCombatStart(int64_t rivalUserId, int32_t rivalServerIndex, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnID, rivalUserId);
    form.AddData(NetJsonKey::PtnSerIdx, rivalServerIndex);
    sendMessage(NetRequest::BloodsCombatStart, std::move(form), std::move(del));
}

void NetSenders::SendBloodsCombatEnd(int64_t rivalUserId, int32_t rivalServerIndex, bool won, netReceiveDataDel del,
                                     netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnSerIdx, rivalServerIndex);
    form.AddData(NetJsonKey::PtnID, rivalUserId);
    form.AddData(NetJsonKey::WinFlg, won);
    sendMessage(NetRequest::BloodsCombatEnd, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::SendBloodsRecords(netReceiveDataDel del) {
    sendMessage(NetRequest::BloodsCombatRecords, BaseForm(), std::move(del));
}

void NetSenders::SendBloodsCombatTicketReset(netReceiveDataDel del) {
    sendMessage(NetRequest::BloodsCombatTicketReset, BaseForm(), std::move(del));
}

void NetSenders::SendBloodsChallengersList(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BloodsChallengersLst, BaseForm(), std::move(del), std::move(resultDel));
}
