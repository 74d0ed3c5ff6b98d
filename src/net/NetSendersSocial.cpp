// Guild, friends, town, tap-boss, mail, chat, mission and board requests.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "data/wire/JsonKey.h"
#include "data/wire/NetJsonKey.h"
#include "engine/SystemInfo.h"
#include "net/NetSenders.h"
#include "net/NetSendersSupport.h"
#include "platform/Log.h"

using netsend::BaseForm;
using netsend::Num;
using netsend::OneInt;
using netsend::OneLong;
using netsend::OneText;
using netsend::TutoPlaying;

namespace {

// Builds the complete option set that BldAlcChgOpt replaces as a whole. SendSetGuildName and
// SendSetGuildOption both come through here, each filling the part it does not change from the
// current guild. Three strings and two integers stand side by side, so an argument in the wrong
// place compiles and overwrites the wrong option.
PacketForm GuildOptionForm(const std::string& name, const std::string& introduction, const std::string& notice,
                           int32_t joinType, int32_t minimumLevel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::GudNm, name);
    form.AddData(NetJsonKey::GudDec, introduction);
    form.AddData(NetJsonKey::GudNoti, notice);
    form.AddData(NetJsonKey::NowJoinFlg, joinType);
    form.AddData(NetJsonKey::MinUserLv, minimumLevel);
    return form;
}

// The server keeps the board's device language in the numbering of the engine's system-language
// list (English 10, Korean 23, ...); languages the desktop does not name go out as unknown.
int32_t BoardLanguageCode(eng::SystemLanguage language) {
    // There is no default label, so a compiler that checks enum switches can point out a language
    // added later without a code here. Each listed language returns directly: German gives 15,
    // Thai gives 36.
    switch (language) {
        // Plain Chinese has a code of its own, separate from the simplified (40) and traditional
        // (41) variants below.
        case eng::SystemLanguage::Chinese: return 6;
        case eng::SystemLanguage::English: return 10;
        case eng::SystemLanguage::French: return 14;
        case eng::SystemLanguage::German: return 15;
        case eng::SystemLanguage::Indonesian: return 20;
        case eng::SystemLanguage::Japanese: return 22;
        case eng::SystemLanguage::Korean: return 23;
        case eng::SystemLanguage::Portuguese: return 28;
        case eng::SystemLanguage::Spanish: return 34;
        case eng::SystemLanguage::Thai: return 36;
        case eng::SystemLanguage::ChineseSimplified: return 40;
        case eng::SystemLanguage::ChineseTraditional: return 41;
        // Other leaves the switch and ends at the 42 below, as would a value that matches no
        // label.
        case eng::SystemLanguage::Other: break;
    }
    return 42;
}

}  // namespace

// ---- guild ----

void NetSenders::SendCreateGuild(const std::string& name, const std::string& introduction, netReceiveDataDel del) {
    // Founding a guild sends the name and introduction. Notice, join type and minimum level are
    // not part of this message; SendSetGuildOption is the sender that sets them.
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::GudNm, name);
    form.AddData(NetJsonKey::GudDec, introduction);
    sendMessage(NetRequest::CreateBldAlc, std::move(form), std::move(del));
}

void NetSenders::SendRecommendGuildList(int32_t callCount, netReceiveDataDel del) {
    sendMessage(NetRequest::FindBldAlcLst, OneInt(NetJsonKey::CallCnt, callCount), std::move(del));
}

void NetSenders::SendGuildSearch(const std::string& name, netReceiveDataDel del) {
    sendMessage(NetRequest::FindBldAlc, OneText(NetJsonKey::GudNm, name), std::move(del));
}

// The guild index is not sent: the request goes out with BaseForm alone. To ask about a guild
// chosen by index, use SendGuildDetailInfo, which does put it in the form.
void NetSenders::SendGuildInfo(int32_t /*guildIndex*/, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BldAlcLobby, BaseForm(), std::move(del), std::move(resultDel));
}

void NetSenders::SendGuildDetailInfo(int32_t guildIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcDetail, OneInt(NetJsonKey::GudIdx, guildIndex), std::move(del));
}

void NetSenders::SendGuildJoin(int32_t guildIndex, int32_t mainPartyPower, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::GudIdx, guildIndex);
    form.AddData(NetJsonKey::MainPtnFP, mainPartyPower);
    sendMessage(NetRequest::BldAlcJoin, std::move(form), std::move(del));
}

void NetSenders::SendGuildRecruitList(int32_t guildIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcJoinLst, OneInt(NetJsonKey::GudIdx, guildIndex), std::move(del));
}

// Accepting and rejecting differ in the request and also in the key that holds the applicant's id:
// ApprvlUserID here, RjctnUserID in SendGuildJoinReject. Both must be changed together if one is
// copied from the other.
void NetSenders::SendGuildJoinAccept(int64_t userId, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BldAlcApprvl, OneLong(NetJsonKey::ApprvlUserID, userId), std::move(del),
                std::move(resultDel));
}

void NetSenders::SendGuildJoinReject(int64_t userId, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BldAlcRjctn, OneLong(NetJsonKey::RjctnUserID, userId), std::move(del),
                std::move(resultDel));
}

void NetSenders::SendGuildDispatch(int32_t heroId, netReceiveDataDel del) {
    sendMessage(NetRequest::MonDsp, OneInt(NetJsonKey::MonIdx, heroId), std::move(del));
}

// The ids are handed to AddData as a vector of 64-bit values, so one message covers several
// members with the same kind. Send_BroActPwGift, by contrast, joins its list with JoinNumbers
// first.
void NetSenders::SendGuildEncourage(const std::vector<int64_t>& userIds, int32_t kind, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::EncgUserIDLst, userIds);
    form.AddData(NetJsonKey::EncgKind, kind);
    sendMessage(NetRequest::BldAlcUserEncg, std::move(form), std::move(del));
}

void NetSenders::SendGuildGetEncouragePoint(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcGetEncg, BaseForm(), std::move(del));
}

void NetSenders::Send_BldAlcEncgHis(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcEncgHis, BaseForm(), std::move(del));
}

void NetSenders::SendGuildOut(int64_t userId, netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcOut, OneLong(NetJsonKey::OutUserID, userId), std::move(del));
}

// Changes the name alone from the caller's point of view, but the message still needs all five
// options, so the other four are read from MyGuildOptions at the moment of the call. If that data
// is out of date, the old introduction, notice, join type and level are written back along with
// the new name.
void NetSenders::SendSetGuildName(const std::string& name, netReceiveDataDel del) {
    // MyGuildOptions is a hook that may be unset, so it is tested before it is called. An unset
    // hook and a hook that returns no guild end up as the same empty optional, and both take the
    // early return below.
    const std::optional<GuildOptions> guild = MyGuildOptions ? MyGuildOptions() : std::nullopt;
    // The request replaces every option: without the guild's current ones it would wipe them.
    if (!guild) {
        // Nothing is sent on this path and del is not called. A caller that locks its screen until
        // the answer arrives has to reckon with that.
        platform::Log::Warning("SendSetGuildName: no guild of the player");
        return;
    }
    sendMessage(NetRequest::BldAlcChgOpt,
                GuildOptionForm(name, guild->introduction, guild->notice, guild->joinType, guild->minimumLevel), std::move(del));
}

// The mirror image of SendSetGuildName: the name is kept from the current guild and the four other
// options come from the caller. All four are replaced, so a caller changing just the notice must
// still pass the present introduction, join type and minimum level.
void NetSenders::SendSetGuildOption(const std::string& introduction, const std::string& notice, int32_t joinType,
                                    int32_t minimumLevel, netReceiveDataDel del) {
    const std::optional<GuildOptions> guild = MyGuildOptions ? MyGuildOptions() : std::nullopt;
    // Without the guild there is no name to keep, and sending an empty one would replace the real
    // name. As in SendSetGuildName, del is dropped without being called.
    if (!guild) {
        platform::Log::Warning("SendSetGuildOption: no guild of the player");
        return;
    }
    sendMessage(NetRequest::BldAlcChgOpt, GuildOptionForm(guild->name, introduction, notice, joinType, minimumLevel),
                std::move(del));
}

// Sent as ChgBldAlcHead with the given id under HeadUserID. SendGuildOut also takes a single user
// id, but uses another request and key, so the two calls are easy to confuse and not equivalent.
void NetSenders::SendGuildLeaderLeave(int64_t userId, netReceiveDataDel del) {
    sendMessage(NetRequest::ChgBldAlcHead, OneLong(NetJsonKey::HeadUserID, userId), std::move(del));
}

// The ids go out as one list under SubUserLst, so several users can be named in a single request.
void NetSenders::SendChgSubHeadUser(const std::vector<int64_t>& userIds, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::SubUserLst, userIds);
    sendMessage(NetRequest::ChgSubHeadUser, std::move(form), std::move(del));
}

void NetSenders::Send_GuildBattleMatchList(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BldAlcMatchPtn, BaseForm(), std::move(del), std::move(resultDel));
}

// The offset is a fixed 0; callers cannot choose another one through this sender.
void NetSenders::Send_GuildBattleMatchListReset(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcMatchReset, OneInt(NetJsonKey::Ofs, 0), std::move(del));
}

void NetSenders::SendGuildRankingList(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcRank, BaseForm(), std::move(del));
}

void NetSenders::SendGuildBattleHistory(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcFightHis, BaseForm(), std::move(del));
}

void NetSenders::Send_BldAlcFightStart(int32_t partnerNum, netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcFightStart, OneInt(NetJsonKey::PtnNum, partnerNum), std::move(del));
}

// partnerNum is the same opponent number that Send_BldAlcFightStart sends under PtnNum. The result
// is given as the index of the winning guild, not as a won flag like in the rank fights, so the
// caller has to work out which guild's index to pass. The three integers are adjacent and can be
// swapped unnoticed.
void NetSenders::Send_BldAlcFightEnd(int32_t partnerNum, int32_t winningGuildIndex, int32_t monstersDefeated,
                                     netReceiveDataDel del, netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnNum, partnerNum);
    form.AddData(NetJsonKey::WinGudIdx, winningGuildIndex);
    form.AddData(NetJsonKey::KillMonCnt, monstersDefeated);
    sendMessage(NetRequest::BldAlcFightEnd, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::Send_BldAlcVanguard(const std::vector<int32_t>& firstTeam, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::GudMemLst, firstTeam);
    sendMessage(NetRequest::BldAlcVanguard, std::move(form), std::move(del));
}

void NetSenders::Send_RsGudRkCnt(netReceiveDataDel del) {
    sendMessage(NetRequest::RsGudRkCnt, BaseForm(), std::move(del));
}

void NetSenders::SendGetGuildRaidInfo(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcRaid, BaseForm(), std::move(del));
}

void NetSenders::Send_GuildRaidStart(int32_t stageIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::BldAlcRaidStart, OneInt(NetJsonKey::StgIdx, stageIndex), std::move(del));
}

void NetSenders::Send_GuildRaidEnd(int32_t stageIndex, int32_t damage, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::StgIdx, stageIndex);
    // The server refuses a raid result without damage.
    form.AddData(NetJsonKey::RaidDmg, std::max(damage, 1));
    sendMessage(NetRequest::BldAlcRaidResult, std::move(form), std::move(del));
}

// Both stages travel together, the wanted one under SetStgIdx and the present one under NowStgIdx.
// They have the same type, so mind the order: target first, current second.
void NetSenders::Send_GuildRaidTarget(int32_t targetStage, int32_t currentStage, netReceiveDataDel del,
                                      netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::SetStgIdx, targetStage);
    form.AddData(NetJsonKey::NowStgIdx, currentStage);
    sendMessage(NetRequest::BldAlcSetRaidStg, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::Send_BldAlcRaidRwdRk(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BldAlcRaidRwdRk, BaseForm(), std::move(del), std::move(resultDel));
}

void NetSenders::Send_BldAlcRaidJoinInfo(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BldAlcRaidJoinInfo, BaseForm(), std::move(del), std::move(resultDel));
}

void NetSenders::Send_BldAclLvContributionList(netReceiveDataDel del) {
    sendMessage(NetRequest::BldAclLvContributionLst, BaseForm(), std::move(del));
}

// A contribution is looked up by guild and member index together; unlike many guild requests here,
// this one does not identify the member by user id.
void NetSenders::Send_BldAclLvContributionView(int32_t guildIndex, int32_t memberIndex, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::GudIdx, guildIndex);
    form.AddData(NetJsonKey::GudMemIdx, memberIndex);
    sendMessage(NetRequest::BldAclLvContributionView, std::move(form), std::move(del));
}

// ---- town, tap-boss mode and tap skills ----

void NetSenders::Send_TownEnter(netReceiveDataDel del) {
    sendMessage(NetRequest::AlbaEnter, BaseForm(), std::move(del));
}

void NetSenders::Send_TownEnter(netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::AlbaEnter, BaseForm(), std::move(del), std::move(resultDel));
}

// roomIndex is the handle for the job that is started: Send_AlbaReward later sends nothing but the
// same AlbaIdx, with no heroes, kind or hours. The caller therefore has to collect with the index
// it started with.
void NetSenders::Send_AlbaStart(TownType workType, int32_t roomIndex, int32_t hours, const std::vector<int32_t>& heroes,
                                netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::AlbaKind, Num(workType));
    form.AddData(NetJsonKey::AlbaIdx, roomIndex);
    form.AddData(NetJsonKey::AlbaHour, hours);
    form.AddData(NetJsonKey::MonLst, heroes);
    sendMessage(NetRequest::AlbaStart, std::move(form), std::move(del));
}

void NetSenders::Send_AlbaReward(int32_t roomIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::AlbaReward, OneInt(NetJsonKey::AlbaIdx, roomIndex), std::move(del));
}

void NetSenders::Send_PlunderLst(netReceiveDataDel del) {
    sendMessage(NetRequest::PlunderLst, BaseForm(), std::move(del));
}

// The target is a 64-bit user id and is built with OneLong; OneInt is used for the 32-bit indices
// elsewhere in the town requests.
void NetSenders::Send_PlunderStart(int64_t targetUserId, netReceiveDataDel del) {
    sendMessage(NetRequest::PlunderStart, OneLong(NetJsonKey::Target, targetUserId), std::move(del));
}

void NetSenders::Send_PlunderLog(netReceiveDataDel del) {
    sendMessage(NetRequest::PlunderLog, BaseForm(), std::move(del));
}

void NetSenders::Send_FreCmyEnter(bool reset, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::Reset, reset);
    sendMessage(NetRequest::FreCmyEnter, std::move(form), std::move(del));
}

// Repeats the form of the overload above instead of sharing a helper, so a member added to
// FreCmyEnter has to be added in both places.
void NetSenders::Send_FreCmyEnter(bool reset, netReceiveDataDel del, netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::Reset, reset);
    sendMessage(NetRequest::FreCmyEnter, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::Send_FreCmyStart(const std::vector<int32_t>& heroes, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonLst, heroes);
    sendMessage(NetRequest::FreCmyStart, std::move(form), std::move(del));
}

// Damage goes out as a double under TapDmg and has no lower bound, unlike the guild raid, where
// the damage is an int32_t raised to at least 1. takeReward is sent in both cases, so a false
// value still produces a message.
void NetSenders::Send_FreCmyRwd(int32_t listIndex, bool takeReward, double damage, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::LstIdx, listIndex);
    form.AddData(NetJsonKey::Reward, takeReward);
    form.AddData(NetJsonKey::TapDmg, damage);
    sendMessage(NetRequest::FreCmyRwd, std::move(form), std::move(del));
}

// commit comes from the caller, but the tutorial state is read through TutoPlaying while the form
// is built. The message thus reflects the state at sending time, and ending the tutorial before
// this call changes what the server is told.
void NetSenders::FreCmyBossReset(bool commit, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::Commit, commit);
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    sendMessage(NetRequest::FreCmyBossReset, std::move(form), std::move(del));
}

// tapSkills is sent as a finished text; its layout is the caller's responsibility.
void NetSenders::Send_LearnTapSkill(const std::string& tapSkills, netReceiveDataDel del) {
    sendMessage(NetRequest::TapRfnmnt, OneText(NetJsonKey::TapLst, tapSkills), std::move(del));
}

void NetSenders::Send_SetTabUI(int32_t tutorialBits, netReceiveDataDel del) {
    sendMessage(NetRequest::SetTabUI, OneInt(NetJsonKey::TutoBit, tutorialBits), std::move(del));
}

// ---- friends ----

void NetSenders::SendBroListRecommend(netReceiveDataDel del) {
    sendMessage(NetRequest::BroLstRecm, BaseForm(), std::move(del));
}

void NetSenders::SendBroSearch(const std::string& nickName, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::BroNickFind, OneText(NetJsonKey::NickName, nickName), std::move(del), std::move(resultDel));
}

// An invitation addresses a person by user id. Once the friendship exists, SendBroCut,
// SendGetBroReward and Send_BroActPwGift address it by friendship index under ConIdx instead, so
// the two kinds of number must not be mixed.
void NetSenders::SendBroInvite(int64_t userId, netReceiveDataDel del) {
    sendMessage(NetRequest::BroInvite, OneLong(NetJsonKey::SBUserID, userId), std::move(del));
}

void NetSenders::SendBroCut(int32_t friendshipIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::BroCut, OneInt(NetJsonKey::ConIdx, friendshipIndex), std::move(del));
}

void NetSenders::SendMyBroList(netReceiveDataDel del) { sendMessage(NetRequest::MyBroLst, BaseForm(), std::move(del)); }

void NetSenders::SendBroRewardView(netReceiveDataDel del) {
    sendMessage(NetRequest::BroRewardView, BaseForm(), std::move(del));
}

void NetSenders::SendGetBroReward(int32_t friendshipIndex, int32_t rewardLevel, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ConIdx, friendshipIndex);
    form.AddData(NetJsonKey::RwdUserLv, rewardLevel);
    sendMessage(NetRequest::BroRewardRecv, std::move(form), std::move(del));
}

void NetSenders::Send_BroHis(netReceiveDataDel del) { sendMessage(NetRequest::BroHis, BaseForm(), std::move(del)); }

void NetSenders::Send_BroActPwGift(int32_t friendshipIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::BroActPwGift, OneInt(NetJsonKey::ConIdx, friendshipIndex), std::move(del));
}

// Sends to several friends in one request, under the same ConIdx key the single-friend overload
// fills with a plain integer. A list of one still goes through JoinNumbers, so its value is built
// differently from the one the other overload sends for the same friend.
void NetSenders::Send_BroActPwGift(const std::vector<int32_t>& friendshipIndexes, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    // An empty list does not skip the request: ConIdx is sent with a default-constructed
    // JsonValue. Callers that want nothing to happen for an empty list must check before calling.
    if (friendshipIndexes.empty())
        form.AddData(NetJsonKey::ConIdx, JsonValue());
    else
        form.AddData(NetJsonKey::ConIdx, netsend::JoinNumbers(friendshipIndexes));
    sendMessage(NetRequest::BroActPwGift, std::move(form), std::move(del));
}

// ---- mail, missions and chat ----

void NetSenders::GetPostData(netReceiveDataDel del) { sendMessage(NetRequest::GetPostLst, BaseForm(), std::move(del)); }

// flag stands after the callback in the parameter list but is part of the payload, sent as GetFlg.
// The mail index is text, unlike the integer indices of missions and achievements, and goes
// together with the month.
void NetSenders::GetAddedItem(const std::string& mailIndex, int32_t month, netReceiveDataDel del, int32_t flag) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::GbPstIdx, mailIndex);
    form.AddData(NetJsonKey::Month, month);
    form.AddData(NetJsonKey::GetFlg, flag);
    sendMessage(NetRequest::GetPostRecv, std::move(form), std::move(del));
}

void NetSenders::GetMissionData(MissionType missionType, netReceiveDataDel del) {
    sendMessage(NetRequest::GetMsnLst, OneInt(NetJsonKey::MsnTp, Num(missionType)), std::move(del));
}

void NetSenders::GetAllMissionData(netReceiveDataDel del) {
    sendMessage(NetRequest::GetAllMsnLst, BaseForm(), std::move(del));
}

void NetSenders::GetMissionReward(int32_t missionIndex, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::GetMissionReward, OneInt(NetJsonKey::MsnIdx, missionIndex), std::move(del),
                std::move(resultDel));
}

// Takes a mission type under RwdMsnTp, whereas GetMissionReward takes the index of one mission
// under MsnIdx. Both arguments are int32_t, so the compiler does not catch one being used for the
// other.
void NetSenders::GetSpComMissionReward(int32_t rewardMissionType, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::GetMsnComRwd, OneInt(NetJsonKey::RwdMsnTp, rewardMissionType), std::move(del),
                std::move(resultDel));
}

// The chat senders take their member names from JsonKey, not from NetJsonKey like the rest of the
// requests here. Keep to JsonKey when adding a member to one of them.
void NetSenders::SendGetChat(int32_t chatType, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(JsonKey::ChatTp, chatType);
    sendMessage(NetRequest::GetChat, std::move(form), std::move(del));
}

void NetSenders::SendSetChat(int32_t chatType, int64_t senderUserId, const std::string& message,
                             netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(JsonKey::ChatTp, chatType);
    form.AddData(JsonKey::SndUserID, static_cast<int32_t>(senderUserId));
    // The message text is passed on unchanged; trimming, length limits and an empty input are for
    // the caller to deal with.
    form.AddData(JsonKey::Msg, message);
    sendMessage(NetRequest::SetChat, std::move(form), std::move(del));
}

void NetSenders::SendGetChatBlock(netReceiveDataDel del) {
    sendMessage(NetRequest::GetChatBlc, BaseForm(), std::move(del));
}

void NetSenders::SendSetChatBlock(bool block, int64_t userId, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    // The numbers run against the bool: blocking is sent as 0 and lifting the block as 1. Passing
    // block straight through would reverse the meaning of the request.
    form.AddData(JsonKey::BlcClrTp, block ? 0 : 1);
    form.AddData(JsonKey::BlcClrUserID, static_cast<int32_t>(userId));
    sendMessage(NetRequest::SetChatBlc, std::move(form), std::move(del));
}

void NetSenders::Send_GetAchiLst(netReceiveDataDel del) {
    sendMessage(NetRequest::GetAchiLst, BaseForm(), std::move(del));
}

void NetSenders::Send_GetAchiReward(int32_t achievementIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::GetAchiReward, OneInt(NetJsonKey::AchiIdx, achievementIndex), std::move(del));
}

// ---- boards ----

int32_t BoardLanguageCode() { return BoardLanguageCode(eng::SystemInfo::systemLanguage); }

// Asks for the board with date 0 and board index 0 by way of the longer overload, so the form is
// built in one place. Callers continuing from a known entry use that overload and pass its date
// and index.
void NetSenders::Send_UnitBoardList(int32_t heroId, netReceiveDataDel del) {
    Send_UnitBoardList(heroId, 0, 0, std::move(del));
}

void NetSenders::Send_UnitBoardList(int32_t heroId, int32_t date, int32_t boardIndex, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonIdx, heroId);
    form.AddData(NetJsonKey::In_Date, date);
    form.AddData(NetJsonKey::BrdIdx, boardIndex);
    sendMessage(NetRequest::BrdLst, std::move(form), std::move(del));
}

void NetSenders::Send_writeBoard(int32_t heroId, const std::string& text, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonIdx, heroId);
    form.AddData(NetJsonKey::BrdTxt, text);
    // This is the overload without arguments, which reads the system language when the post is
    // sent. The text itself is not examined, so a post written in French on a German device is
    // marked 15, not 14.
    form.AddData(NetJsonKey::IdxCd, BoardLanguageCode());
    sendMessage(NetRequest::SetBrd, std::move(form), std::move(del));
}

// No board index is sent, just the hero, so a caller cannot pick out one particular entry through
// this sender.
void NetSenders::Send_DeleteUserBoard(int32_t heroId, netReceiveDataDel del) {
    sendMessage(NetRequest::DelBrd, OneInt(NetJsonKey::MonIdx, heroId), std::move(del));
}

// Date and board index together point at the entry, with the same keys as in Send_UnitBoardList;
// vote and changeFlag say what to do with it. All five arguments are int32_t, so check their order
// at each call: hero, date, index, vote, change flag.
void NetSenders::Send_ChkUnitBoard(int32_t heroId, int32_t date, int32_t boardIndex, int32_t vote, int32_t changeFlag,
                                   netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonIdx, heroId);
    form.AddData(NetJsonKey::In_Date, date);
    form.AddData(NetJsonKey::BrdIdx, boardIndex);
    form.AddData(NetJsonKey::BrdFlg, vote);
    form.AddData(NetJsonKey::CalcFlg, changeFlag);
    sendMessage(NetRequest::ChkBrd, std::move(form), std::move(del));
}

// The rating goes out under ItrNum, with the hero under MonIdx. The star count is not limited
// here.
void NetSenders::SendSetUnitStar(int32_t heroId, int32_t stars, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonIdx, heroId);
    form.AddData(NetJsonKey::ItrNum, stars);
    sendMessage(NetRequest::ChkMon, std::move(form), std::move(del));
}

void NetSenders::Send_SetReqBrd(int32_t stageIndex, netReceiveDataDel del, netReceiveDataDel resultDel) {
    sendMessage(NetRequest::SetReqBrd, OneInt(NetJsonKey::StgIdx, stageIndex), std::move(del), std::move(resultDel));
}

void NetSenders::Send_ReqBrdLst(DungeonType dungeonType, netReceiveDataDel del) {
    sendMessage(NetRequest::ReqBrdLst, OneInt(NetJsonKey::DgnTp, Num(dungeonType)), std::move(del));
}

void NetSenders::Send_ChgReqBrd(int32_t changeFlag, netReceiveDataDel del) {
    sendMessage(NetRequest::ChgReqBrd, OneInt(NetJsonKey::ChgFlg, changeFlag), std::move(del));
}

// ReqIdx and ReqUserID are the pair that Send_ReqStageStart and Send_ReqStageEnd add to a stage
// message, so the values checked here can be carried on into that fight. The index is 32 bits wide
// and the user id 64.
void NetSenders::Send_ChkReqBrdStat(int32_t requestIndex, int64_t requesterUserId, netReceiveDataDel del,
                                    netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ReqIdx, requestIndex);
    form.AddData(NetJsonKey::ReqUserID, requesterUserId);
    sendMessage(NetRequest::ChkReqBrdStat, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::Send_ClrReqBrd(netReceiveDataDel del) {
    sendMessage(NetRequest::ClrReqBrd, BaseForm(), std::move(del));
}

// Has the same payload as Send_ReqBrdLst and differs from it in the request id alone.
void NetSenders::Send_NewReqBrdLst(DungeonType dungeonType, netReceiveDataDel del) {
    sendMessage(NetRequest::NewReqBrdLst, OneInt(NetJsonKey::DgnTp, Num(dungeonType)), std::move(del));
}
