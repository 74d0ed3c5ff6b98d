#pragma once
// Every request the client sends to the game server, one member per request, named after it. A
// sender builds the request body (a PacketForm: the plain form before login, the base form after)
// with its payload members in the order the server documents them and hands it to the request
// sink it was made with (in the game the web client, which queues and posts it). The reply
// reaches the callback on the main thread.
//
// Member ids and names are those of NetRequest; payload keys are NetJsonKey names (a few requests
// use JsonKey names). Integer arguments are 32-bit unless the server reads a 64-bit member.
//
// RPG_DEVELOPER_BUILD: request 426 TestOut and request 711 CashBuyItem_dev exist only in developer
// builds (the latter grants store items without a purchase).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/MissionType.h"
#include "data/rows/ShopType.h"
#include "data/rows/TownType.h"
#include "data/wire/NetRequest.h"
#include "net/NetData.h"
#include "net/NetRequestSink.h"

enum class SupportLanguage : int;

// The board's number of the device's system language: SetBrd's "IdxCd" and the language of the
// player's own post.
int32_t BoardLanguageCode();

class NetSenders {
public:
    explicit NetSenders(NetRequestSink& sink) : m_sink(sink) {}
    virtual ~NetSenders() = default;
    NetSenders(const NetSenders&) = delete;
    NetSenders& operator=(const NetSenders&) = delete;

    // The player's guild as the option requests send it in full (they replace every option):
    // asked of the guild's owner, which fills this when the library is loaded. Empty answer: no
    // guild.
    struct GuildOptions {
        std::string name;
        std::string introduction;
        std::string notice;
        int32_t joinType = 0;
        int32_t minimumLevel = 0;
    };
    static inline std::function<std::optional<GuildOptions>()> MyGuildOptions;

    // The language argument of SendSetUserInfo that stands for the current interface language.
    static constexpr int kCurrentLanguage = 11;

    // ---- account, title and system ----
    void getAgree(netReceiveDataDel del);
    void getServerVersion(netReceiveDataDel del);
    void getNotice(int32_t languageCode, netReceiveDataDel del);
    // The table ids go out joined by "," in list order.
    void getTableData(int32_t language, int32_t marketId, const std::vector<int32_t>& tableIds, netReceiveDataDel del);
    // The same request whose reply hands its table members on as bytes.
    void getTableData(int32_t language, int32_t marketId, const std::vector<int32_t>& tableIds,
                      netReceiveTablesDel del);
    void getTableData(int32_t language, int32_t marketId, int32_t tableId, netReceiveDataDel del);
    void getTablePassLstData(netReceiveDataDel del);
    void getServerTime(netReceiveDataDel del);
    void registerReq(const std::string& nickName, netReceiveDataDel del);
    // The id argument is historic: the platform user id is sent.
    void login(const std::string& id, netReceiveDataDel del);
    void SendMemeberQuit(netReceiveDataDel del);
    void getAccountInfo(netReceiveDataDel del);
    void SendChangeNick(const std::string& nickName, netReceiveDataDel del);
    void Send_SetMemberMon(const std::string& chosenHeroes, netReceiveDataDel del);
    void setBinding(netReceiveDataDel del);
    void Send_RemoveMember(netReceiveDataDel del);
    void GetUserInfo(netReceiveDataDel del);
    void GetThumbnailList(netReceiveDataDel del);
    // kCurrentLanguage sends the current interface language.
    void SendSetUserInfo(SupportLanguage language, netReceiveDataDel del);
    // The heartbeat: no payload, no callback.
    void SendSessionUpdate();
#ifdef RPG_DEVELOPER_BUILD
    void TestOut(netReceiveDataDel del);
#endif
    void Send_GetUIRwd(int32_t uiType, netReceiveDataDel del);
    void Send_SetTeamSkill(const std::vector<std::vector<int32_t>>& teamSkills, netReceiveDataDel del);
    void Send_RwdAdvt(netReceiveDataDel del, netReceiveDataDel resultDel);

    // ---- stages and dungeons ----
    void Send_StageStart(int32_t stageIndex, const std::vector<int32_t>& party, bool saveParty, netReceiveDataDel del);
    void Send_ReqStageStart(int32_t stageIndex, const std::vector<int32_t>& party, bool saveParty, int64_t reqUserId,
                            int32_t reqIdx, netReceiveDataDel del);
    void Send_StageEnd(int32_t stageIndex, int32_t stars, netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_ReqStageEnd(int32_t stageIndex, int32_t stars, int64_t reqUserId, int32_t reqIdx, netReceiveDataDel del,
                          netReceiveDataDel resultDel);
    void Send_UseTicket(int32_t stageIndex, DungeonType stageMode, int32_t ticketCount, netReceiveDataDel del);
    void Send_UseTicket(int32_t stageIndex, DungeonType stageMode, int32_t ticketCount, netReceiveDataDel del,
                        netReceiveDataDel resultDel);
    void Send_Adv(netReceiveDataDel del);
    void Send_RdCho(int32_t stageIndex, int32_t choiceCount, const std::string& colourHistory, netReceiveDataDel del,
                    netReceiveDataDel resultDel);
    void SendEliteEnterReset(int32_t stageIndex, netReceiveDataDel del);
    void Send_GetDgnLst(DungeonType dungeonType, netReceiveDataDel del);
    void Send_ResetDungeonCnt(DungeonType dungeonType, int32_t stageIndex, netReceiveDataDel del);
    void Send_CbrStart(int32_t entryLevel, int32_t worldNum, netReceiveDataDel del, netReceiveDataDel resultDel);
    // Level and world come from the running raid's stage row, not from the caller.
    void Send_CbrEnd(bool won, netReceiveDataDel del);
    void Send_GetStgBns(int32_t stageIndex, netReceiveDataDel del);
    void Send_GetOcptGud(netReceiveDataDel del);
    void Send_OcptRkLst(int32_t worldIndex, netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_RsOcptCnt(netReceiveDataDel del);
    void Send_GetOcptGudMem(int32_t worldIndex, netReceiveDataDel del);
    void SendChlTwGetLst(netReceiveDataDel del);
    void SendChlTwReset(netReceiveDataDel del);
    void SendChlTwCombatStart(int32_t floorListIndex, netReceiveDataDel del);
    void SendChlTwCombatEnd(int32_t floorListIndex, int32_t stageNum, bool won, netReceiveDataDel del);
    void Send_RwdRein(int32_t heroId, int32_t stageIndex, netReceiveDataDel del, netReceiveDataDel resultDel = {});

    // ---- arenas, league, relay tower and world boss ----
    void Send_PvpEnter(netReceiveDataDel del);
    void Send_PvpEnter(netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_RankFight(int64_t partnerUserId, int32_t partnerRankIndex, int32_t ownPower, netReceiveDataDel del);
    void Send_getRankMatchUsers(netReceiveDataDel del);
    void Send_getRankMatchUsers(netReceiveDataDel del, netReceiveDataDel resultDel);
    // Any board that takes no argument; the category follows the id.
    void Send_RankList(NetRequest request, netReceiveDataDel del);
    // Always the guild boss raid's weekly board (1034); the id argument is historic.
    void Send_RankList(NetRequest request, int32_t stageIndex, netReceiveDataDel del);
    void Send_RankFightEnd(int32_t partnerNum, bool won, netReceiveDataDel del, netReceiveDataDel resultDel);
    void GetRankHis(netReceiveDataDel del);
    void SendRankEnterReset(netReceiveDataDel del);
    void SendRankCoolReset(netReceiveDataDel del);
    void Send_ElbaEnter(bool reset, netReceiveDataDel del);
    // One state row per unit, as the battle builds them.
    void Send_ElbaEnd(int32_t floorIndex, bool cleared, const std::vector<std::vector<int32_t>>& heroStates,
                      const std::vector<std::vector<int32_t>>& monsterStates, netReceiveDataDel del);
    void Send_ElbaReward(int32_t floorIndex, netReceiveDataDel del);
    void Send_ElbaSntmBuf(int32_t floorIndex, netReceiveDataDel del);
    void Send_RankBattle15Enter(netReceiveDataDel del);
    void Send_RankBattle15Start(int64_t partnerUserId, int32_t ownPower, netReceiveDataDel del);
    // The team battles' results in battle order go out as "1"/"0" joined by ",".
    void Send_RankBattleEnd(int64_t partnerUserId, const std::vector<bool>& results, netReceiveDataDel del,
                            netReceiveDataDel resultDel);
    void GetRankBattle15His(netReceiveDataDel del);
    void Send_getRankMatchUsers15(netReceiveDataDel del);
    void Send_getRankMatchUsers15(netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendRankBattle15EnterReset(netReceiveDataDel del);
    void SendRankBattle15CoolReset(netReceiveDataDel del);
    void Send_WorldBossEnter(netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_WorldBossTodayReward(netReceiveDataDel del);
    void Send_WorldBossCombatStar(const std::vector<int32_t>& party, netReceiveDataDel del);
    void Send_WorldBossCombatEnd(const std::vector<std::vector<int32_t>>& damage, netReceiveDataDel del);
    void SendBloodsEnter(netReceiveDataDel del);
    void SendBloodsGetPartner(netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendBloodsCombatStart(int64_t rivalUserId, int32_t rivalServerIndex, netReceiveDataDel del);
    // A refused end reaches `resultDel`, so the battle can be left.
    void SendBloodsCombatEnd(int64_t rivalUserId, int32_t rivalServerIndex, bool won, netReceiveDataDel del,
                             netReceiveDataDel resultDel = {});
    void SendBloodsRecords(netReceiveDataDel del);
    void SendBloodsCombatTicketReset(netReceiveDataDel del);
    void SendBloodsChallengersList(netReceiveDataDel del, netReceiveDataDel resultDel);

    // ---- heroes, inventory, equipment and alchemy ----
    void GetUserInfoMonList(netReceiveDataDel del);
    void GetUserInfoPmtMtrList(netReceiveDataDel del);
    void GetUserInfoEtcItemList(netReceiveDataDel del);
    void GetUserInfoUpMtrList(netReceiveDataDel del);
    void SendEvolutionUnit(int32_t heroId, bool anySoulStone, netReceiveDataDel del);
    void Send_EquipMaterial(int32_t heroId, int32_t materialSlot, netReceiveDataDel del);
    void SendUpgradeUnit(int32_t heroId, netReceiveDataDel del);
    void Send_EquipMentUpgrade(int32_t heroId, int32_t equipmentSlot, netReceiveDataDel del);
    void SendEquipmentReinforce(int32_t heroId, int32_t equipmentIndex,
                                const std::vector<std::vector<int32_t>>& upMaterials,
                                const std::vector<std::vector<int32_t>>& promotionMaterials,
                                const std::vector<std::vector<int32_t>>& otherItems, int32_t goBell,
                                netReceiveDataDel del);
    void Send_combinePmtMtr(int32_t materialId, netReceiveDataDel del);
    void Send_SkillLvUp(int32_t heroId, int32_t skillSlot, int32_t levels, netReceiveDataDel del);
    // `resultDel` hears a refusal by result code, before the request layer's own popup.
    void Send_ItemSale(MoneyType itemType, int32_t itemId, int64_t count, netReceiveDataDel del,
                       netReceiveDataDel resultDel = {});
    void Send_SoStnSale(int32_t heroId, int64_t count, netReceiveDataDel del);
    // `resultDel` hears a refusal by result code, before the request layer's own popup.
    void Send_UseEtcIt(int32_t classification, int32_t itemId, int32_t count, int32_t heroId, int32_t target,
                       netReceiveDataDel del, netReceiveDataDel resultDel = {});
    void send_SetParties(int32_t partyType, const std::vector<int32_t>& heroes, netReceiveDataDel del);
    void send_SetParties(int32_t partyType, const std::vector<int32_t>& team1, const std::vector<int32_t>& team2,
                         const std::vector<int32_t>& team3, netReceiveDataDel del);
    void GetPartyInfo(int64_t userId, int32_t partyType, netReceiveDataDel del);
    void GetPartyBloodInfo(int64_t userId, int32_t serverIndex, int32_t partyType, netReceiveDataDel del);
    void send_UnitPolsRand(int32_t heroId, int32_t star, int32_t itemIndex, int32_t count, bool plus,
                           netReceiveDataDel del);
    void send_UnitPolsCommit(int32_t heroId, int32_t star, netReceiveDataDel del);
    void Send_RdSpcIdx(int32_t heroId, int32_t specialSkillIndex, int32_t randKind, netReceiveDataDel del);
    void Send_CmtSpcIdx(int32_t heroId, int32_t specialSkillIndex, netReceiveDataDel del);
    void GetUserInfoMonPower(int32_t heroId, netReceiveDataDel del);
    void GetAlchemysList(netReceiveDataDel del);
    void SendAlchemysDis(MoneyType itemType, const std::vector<int32_t>& alchemyIds, netReceiveDataDel del);
    void SendAlchemysBagUp(int32_t price, netReceiveDataDel del);
    void SendAlchemysWr(int32_t heroId, int32_t alchemyId, int32_t targetIndex, int32_t slotIndex,
                        netReceiveDataDel del);
    void SendAlchemysStrip(int32_t heroId, int32_t targetIndex, int32_t slotIndex, netReceiveDataDel del);
    void SendGetTrdStnBreakSoStn(int32_t heroId, int32_t soulStones, netReceiveDataDel del);
    void SendSetMonTrans(int32_t heroId, netReceiveDataDel del);
    void Send_ReinMon(int32_t heroId, netReceiveDataDel del);

    // ---- shop, gacha, cash and events ----
    void SendGetAllEventList(netReceiveDataDel del);
    void SendGetEventTitleInfo(netReceiveDataDel del);
    void SendGetLoginEventList(netReceiveDataDel del);
    void SendGetLoginEventReward(int32_t eventIndex, netReceiveDataDel del);
    void SendGetEventMissionInfo(netReceiveDataDel del);
    void SendGetEventMissionReward(int32_t missionEventIndex, netReceiveDataDel del);
    void SendGetEventMissionList(netReceiveDataDel del);
    void SendBuyLevelEvent(netReceiveDataDel del);
    void SendGetCouponReward(const std::string& couponCode, netReceiveDataDel del);
    void SendGetPackageEventList(netReceiveDataDel del);
    void SendGetAtdEvRwd(int32_t attendanceEventIndex, netReceiveDataDel del);
    void SendDrawItem(int32_t drawCount, bool freeDraw, MoneyType currency, int32_t conFlag, netReceiveDataDel del);
    void SendSelDrawItem(int32_t species, int32_t jobType, netReceiveDataDel del);
    void SendLoadItemList(ShopType shopType, netReceiveDataDel del);
    void SendRefreshItemList(ShopType shopType, netReceiveDataDel del);
    void SendBuyItem(ShopType shopType, int32_t shopIndex, int32_t price, netReceiveDataDel del,
                     netReceiveDataDel resultDel);
    void SendBuyWtBell(netReceiveDataDel del);
    void SendBuyGold(bool multiUse, netReceiveDataDel del);
    void SendBuySkPo(netReceiveDataDel del);
    void SendBuyCash(int32_t eventIndex, const std::string& receipt, const std::string& signature,
                     netReceiveDataDel del, netReceiveDataDel resultDel);
#ifdef RPG_DEVELOPER_BUILD
    void SendBuyCashEditor(int32_t eventIndex, MoneyType itemType, int32_t itemId, netReceiveDataDel del);
#endif
    void SendFirstBuyRewardList(netReceiveDataDel del);
    void SendGetShopEventList(netReceiveDataDel del);
    void SendGetTradeEventList(netReceiveDataDel del);
    void SendBuyTradeEventItem(int32_t shopIndex, netReceiveDataDel del);
    void SendLoadVIPItemList(ShopType shopType, netReceiveDataDel del);
    void SendBuyVIPItem(ShopType shopType, int32_t shopIndex, netReceiveDataDel del);
    void SendDrawItemNotice(netReceiveDataDel del);
    void send_BuySkin(int32_t skinId, int32_t price, netReceiveDataDel del);
    void send_ChangeSkin(int32_t skinId, netReceiveDataDel del);
    void SendDrawItemDoubleEventLst(netReceiveDataDel del);
    void SendAlchemysDrawItem(MoneyType currency, int32_t price, int32_t drawCount, int32_t redrawKind,
                              netReceiveDataDel del);
    void SendChlTwShopBuyLst(netReceiveDataDel del);
    void SendChlTwShopBuyItem(int32_t slotNum, MoneyType itemType, int32_t itemId, int32_t count,
                              netReceiveDataDel del);

    // ---- guild ----
    void SendCreateGuild(const std::string& name, const std::string& introduction, netReceiveDataDel del);
    void SendRecommendGuildList(int32_t callCount, netReceiveDataDel del);
    void SendGuildSearch(const std::string& name, netReceiveDataDel del);
    // The guild index is historic: the server answers for the player's own guild.
    void SendGuildInfo(int32_t guildIndex, netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendGuildDetailInfo(int32_t guildIndex, netReceiveDataDel del);
    void SendGuildJoin(int32_t guildIndex, int32_t mainPartyPower, netReceiveDataDel del);
    void SendGuildRecruitList(int32_t guildIndex, netReceiveDataDel del);
    void SendGuildJoinAccept(int64_t userId, netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendGuildJoinReject(int64_t userId, netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendGuildDispatch(int32_t heroId, netReceiveDataDel del);
    void SendGuildEncourage(const std::vector<int64_t>& userIds, int32_t kind, netReceiveDataDel del);
    void SendGuildGetEncouragePoint(netReceiveDataDel del);
    void Send_BldAlcEncgHis(netReceiveDataDel del);
    void SendGuildOut(int64_t userId, netReceiveDataDel del);
    // The option request always carries the full set: the rest comes from the player's guild.
    void SendSetGuildName(const std::string& name, netReceiveDataDel del);
    void SendSetGuildOption(const std::string& introduction, const std::string& notice, int32_t joinType,
                            int32_t minimumLevel, netReceiveDataDel del);
    void SendGuildLeaderLeave(int64_t userId, netReceiveDataDel del);
    void SendChgSubHeadUser(const std::vector<int64_t>& userIds, netReceiveDataDel del);
    void Send_GuildBattleMatchList(netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_GuildBattleMatchListReset(netReceiveDataDel del);
    void SendGuildRankingList(netReceiveDataDel del);
    void SendGuildBattleHistory(netReceiveDataDel del);
    void Send_BldAlcFightStart(int32_t partnerNum, netReceiveDataDel del);
    void Send_BldAlcFightEnd(int32_t partnerNum, int32_t winningGuildIndex, int32_t monstersDefeated,
                             netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_BldAlcVanguard(const std::vector<int32_t>& firstTeam, netReceiveDataDel del);
    void Send_RsGudRkCnt(netReceiveDataDel del);
    void SendGetGuildRaidInfo(netReceiveDataDel del);
    void Send_GuildRaidStart(int32_t stageIndex, netReceiveDataDel del);
    void Send_GuildRaidEnd(int32_t stageIndex, int32_t damage, netReceiveDataDel del);
    void Send_GuildRaidTarget(int32_t targetStage, int32_t currentStage, netReceiveDataDel del,
                              netReceiveDataDel resultDel);
    void Send_BldAlcRaidRwdRk(netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_BldAlcRaidJoinInfo(netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_BldAclLvContributionList(netReceiveDataDel del);
    void Send_BldAclLvContributionView(int32_t guildIndex, int32_t memberIndex, netReceiveDataDel del);

    // ---- friends, town and tap-boss mode ----
    void Send_TownEnter(netReceiveDataDel del);
    void Send_TownEnter(netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_AlbaStart(TownType workType, int32_t roomIndex, int32_t hours, const std::vector<int32_t>& heroes,
                        netReceiveDataDel del);
    void Send_AlbaReward(int32_t roomIndex, netReceiveDataDel del);
    void Send_PlunderLst(netReceiveDataDel del);
    void Send_PlunderStart(int64_t targetUserId, netReceiveDataDel del);
    void Send_PlunderLog(netReceiveDataDel del);
    void Send_FreCmyEnter(bool reset, netReceiveDataDel del);
    void Send_FreCmyEnter(bool reset, netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_FreCmyStart(const std::vector<int32_t>& heroes, netReceiveDataDel del);
    void Send_FreCmyRwd(int32_t listIndex, bool takeReward, double damage, netReceiveDataDel del);
    void FreCmyBossReset(bool commit, netReceiveDataDel del);
    void Send_LearnTapSkill(const std::string& tapSkills, netReceiveDataDel del);
    void Send_SetTabUI(int32_t tutorialBits, netReceiveDataDel del);
    void SendBroListRecommend(netReceiveDataDel del);
    void SendBroSearch(const std::string& nickName, netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendBroInvite(int64_t userId, netReceiveDataDel del);
    void SendBroCut(int32_t friendshipIndex, netReceiveDataDel del);
    void SendMyBroList(netReceiveDataDel del);
    void SendBroRewardView(netReceiveDataDel del);
    void SendGetBroReward(int32_t friendshipIndex, int32_t rewardLevel, netReceiveDataDel del);
    void Send_BroHis(netReceiveDataDel del);
    void Send_BroActPwGift(int32_t friendshipIndex, netReceiveDataDel del);
    // The indexes go out as text joined by ","; an empty list sends a null member.
    void Send_BroActPwGift(const std::vector<int32_t>& friendshipIndexes, netReceiveDataDel del);

    // ---- mail, chat, missions and boards ----
    void GetPostData(netReceiveDataDel del);
    // Mail index "-1" with month 0 takes all mail. The callback comes before the flag and may be empty.
    void GetAddedItem(const std::string& mailIndex, int32_t month, netReceiveDataDel del, int32_t flag);
    void GetMissionData(MissionType missionType, netReceiveDataDel del);
    void GetAllMissionData(netReceiveDataDel del);
    void GetMissionReward(int32_t missionIndex, netReceiveDataDel del, netReceiveDataDel resultDel);
    void GetSpComMissionReward(int32_t rewardMissionType, netReceiveDataDel del, netReceiveDataDel resultDel);
    void SendGetChat(int32_t chatType, netReceiveDataDel del);
    // The server reads the sender's id as a 32-bit member.
    void SendSetChat(int32_t chatType, int64_t senderUserId, const std::string& message, netReceiveDataDel del);
    void SendGetChatBlock(netReceiveDataDel del);
    // The server reads the user id as a 32-bit member.
    void SendSetChatBlock(bool block, int64_t userId, netReceiveDataDel del);
    void Send_GetAchiLst(netReceiveDataDel del);
    void Send_GetAchiReward(int32_t achievementIndex, netReceiveDataDel del);
    // The first page.
    void Send_UnitBoardList(int32_t heroId, netReceiveDataDel del);
    void Send_UnitBoardList(int32_t heroId, int32_t date, int32_t boardIndex, netReceiveDataDel del);
    void Send_writeBoard(int32_t heroId, const std::string& text, netReceiveDataDel del);
    void Send_DeleteUserBoard(int32_t heroId, netReceiveDataDel del);
    void Send_ChkUnitBoard(int32_t heroId, int32_t date, int32_t boardIndex, int32_t vote, int32_t changeFlag,
                           netReceiveDataDel del);
    void SendSetUnitStar(int32_t heroId, int32_t stars, netReceiveDataDel del);
    void Send_SetReqBrd(int32_t stageIndex, netReceiveDataDel del, netReceiveDataDel resultDel);
    void Send_ReqBrdLst(DungeonType dungeonType, netReceiveDataDel del);
    void Send_ChgReqBrd(int32_t changeFlag, netReceiveDataDel del);
    void Send_ChkReqBrdStat(int32_t requestIndex, int64_t requesterUserId, netReceiveDataDel del,
                            netReceiveDataDel resultDel);
    void Send_ClrReqBrd(netReceiveDataDel del);
    void Send_NewReqBrdLst(DungeonType dungeonType, netReceiveDataDel del);

protected:
    // Hands one request to the sink. The shorter overloads pass empty callbacks.
    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del, netReceiveDataDel resultDel) {
        m_sink.sendMessage(type, std::move(form), std::move(del), std::move(resultDel));
    }
    void sendMessage(NetRequest type, PacketForm form) { m_sink.sendMessage(type, std::move(form)); }
    void sendMessage(NetRequest type, PacketForm form, netReceiveDataDel del) {
        m_sink.sendMessage(type, std::move(form), std::move(del));
    }
    void sendTableMessage(NetRequest type, PacketForm form, netReceiveTablesDel del) {
        m_sink.sendTableMessage(type, std::move(form), std::move(del));
    }

private:
    NetRequestSink& m_sink;
};
