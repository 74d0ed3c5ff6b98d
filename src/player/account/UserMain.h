#pragma once
// The player's account: the client's copy of what the server holds for this player. The server
// owns every value; replies carry new totals and the account stores them. Only the regenerating
// pools add points on the device between replies.
//
// One instance per run, created on first read of instance() and forgotten by releasePlayerData()
// (restart, logout): the next read builds a fresh, empty account, in the same place, so a
// reference taken before the release sees the fresh account after the next instance().
//
// The member definitions are spread over several sources by group:
//   UserMain.cpp       state, lifetime, login fill, per-user keys, balances and server totals
//   UserPools.cpp      regenerating pools, countdowns, completion times, bonus-dungeon gauge
//   UserInventory.cpp  heroes, materials, other items, counts by kind, the recipe check
//   UserLevel.cpp      level and experience, new menus, achievements, mail, notices
//   UserRewards.cpp    the common reward lists of replies
//   UserNotifications.cpp  the notification switches and the local notifications
//   UserChecks.cpp     thumbnails, guide checks, crafting and sell hints, purchase payload, skins
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/AchieveData.h"
#include "data/rows/EquipmentType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/MissionType.h"
#include "data/rows/StageData.h"
#include "data/rows/StageEventType.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "player/account/UpgradeUnitMatData.h"
#include "player/heroes/UnitData.h"
#include "player/records/AlchemyData.h"
#include "player/records/TeamSkillTree.h"

class PopupParam;
class PostData;
class RequestData;
class UnitPolHis;
enum class PopResult : int32_t;

// The lobby's touch spots that carry a one-time reward.
enum class ClickUIType : int32_t {
    Lobby = 1,
    Story = 2,
    Dungeon = 3,
    Gacha = 4,
};

// The player's local-notification switches; the local notification of a switch has id switch + 1.
enum class NotificationOption : int32_t {
    WtBell_12 = 0,  // daily action-point reminders at 12, 18 and 21 o'clock
    WtBell_18 = 1,
    WtBell_21 = 2,
    WtBellMax = 3,  // action points full
    TownComplete = 4,
    CompanyComplete = 5,
    Max = 6,
};

// ---- account-b group (inventories): one equipment material held ----
class EquipmentMatData {
public:
    EquipmentMatData(int32_t tableID, int32_t count);
    // A login row [table id, count].
    explicit EquipmentMatData(const JsonValue& row);

    int32_t tableID() const { return m_nTableID; }
    int32_t count() const { return m_nCount; }
    void set_Count(int32_t n);
    void add_Count(int32_t n);
    // Never below 0.
    void remove_Count(int32_t n);

    int32_t m_nTableID = 0;
    int32_t m_nCount = 0;
};

// ---- account-b group (notices): one server notice of this login ----
class NoticeInfo {
public:
    explicit NoticeInfo(const JsonValue& dictionary);

    std::string m_nIDx;     // "Idx"
    std::string m_nSubIdx;  // "SubIdx"
    bool m_todayMark = true;
    bool m_bshow = false;  // shown in this run
};

// ---- account-b group (notices): the notices and the ones passed for today ----
class NoticeData {
public:
    // Reads the saved pass marks of today.
    NoticeData();

    void checkNoticeSaveData();
    void setData(const JsonValue& list);
    // The notice reply's data: its list ("NoticeLst") when it counts any ("NoticeCnt").
    void setReply(const JsonValue& data);
    void showNotice();
    void noticeViewClose(const std::string& answer);

    std::vector<NoticeInfo> noticeData;
    OrderedMap<std::string, bool> todayOpenPassURL;
    std::string m_nShowIdx;
};

// ---- stand-in for the event reward record of the events subsystem ----
struct EventRewardData {
    EventRewardData(int32_t type, int32_t idx, int32_t num) : ItTp(type), ItIdx(idx), ItNum(num) {}
    int32_t ItTp = 0;
    int32_t ItIdx = 0;
    int32_t ItNum = 0;
};

class UserMain {
public:
    // ======================= state, lifetime and login fill =======================

    // The account; the first read builds it.
    static UserMain& instance();
    // Forgets the account; the next instance() is a fresh, empty one.
    static void releasePlayerData();

    UserMain();
    ~UserMain();
    UserMain(const UserMain&) = delete;
    UserMain& operator=(const UserMain&) = delete;
    // The refill after a release (the instance keeps its address, so references stay usable).
    UserMain& operator=(UserMain&&);

    // ---- properties over single fields ----
    int64_t UserID() const { return m_UserID; }
    void UserID(int64_t v) { m_UserID = v; }
    const std::string& playerNickName() const { return m_UserNickName; }
    void playerNickName(std::string v) { m_UserNickName = std::move(v); }
    int32_t RepMonIdx() const { return m_UserRepMonIdx; }
    void RepMonIdx(int32_t v) { m_UserRepMonIdx = v; }
    int32_t FrmIdx() const { return m_UserFrmIdx; }
    void FrmIdx(int32_t v) { m_UserFrmIdx = v; }
    int32_t playerLv() const { return m_UserLevel; }
    int32_t playerExp() const { return m_UserExp; }
    int32_t ElbaIDX() const { return m_ElbaIDX; }
    void ElbaIDX(int32_t v) { m_ElbaIDX = v; }
    int32_t GuildIdx() const { return m_nGuildIDX; }
    void GuildIdx(int32_t v) { m_nGuildIDX = v; }
    int32_t VIPLv() const { return m_VIPLv; }
    int32_t VIPPoint() const { return m_VIPPoint; }
    int32_t resetWtBellCount() const { return m_RsWtBellCnt; }
    void resetWtBellCount(int32_t v) { m_RsWtBellCnt = v; }
    int32_t GoldGooseCount() const { return m_GoGsCnt; }
    void GoldGooseCount(int32_t v) { m_GoGsCnt = v; }
    int32_t BuySkPoCnt() const { return m_BuySkPCnt; }
    void BuySkPoCnt(int32_t v) { m_BuySkPCnt = v; }
    const std::string& monthPayEndTime() const { return m_MonthPayTime; }
    void monthPayEndTime(std::string v) { m_MonthPayTime = std::move(v); }
    const std::string& anySoulMonthPayTime() const { return m_AnySoulMonthPayTime; }
    void anySoulMonthPayTime(std::string v) { m_AnySoulMonthPayTime = std::move(v); }
    const std::string& premiumMonthPayTime() const { return m_PremiumMonthPayTime; }
    void premiumMonthPayTime(std::string v) { m_PremiumMonthPayTime = std::move(v); }
    eng::DateTime GoldGachaTime() const { return m_GoldGachaTime; }
    void GoldGachaTime(eng::DateTime v) { m_GoldGachaTime = v; }
    eng::DateTime GoBellGachaTime() const { return m_GoBellGachaTime; }
    void GoBellGachaTime(eng::DateTime v) { m_GoBellGachaTime = v; }
    eng::DateTime MonEv4GageTm() const { return m_MonEv4GageTm; }
    void MonEv4GageTm(eng::DateTime v) { m_MonEv4GageTm = v; }
    eng::DateTime PrmDrawItemTm() const { return m_PrmDrawItemTm; }
    void PrmDrawItemTm(eng::DateTime v) { m_PrmDrawItemTm = v; }
    int32_t PrmDrawItemCnt() const { return m_PrmDrawItemCnt; }
    void PrmDrawItemCnt(int32_t v) { m_PrmDrawItemCnt = v; }
    int32_t GachaMileageGauge() const { return m_GachaMileageGauge; }
    void GachaMileageGauge(int32_t v) { m_GachaMileageGauge = v; }
    int32_t SaleGoBellDrawItem() const { return m_SaleGoBellDrawItem; }
    void SaleGoBellDrawItem(int32_t v) { m_SaleGoBellDrawItem = v; }
    int32_t FirstDrawItem() const { return m_FirstDrawItem; }
    void FirstDrawItem(int32_t v) { m_FirstDrawItem = v; }
    eng::DateTime GoblinShopCloseTime() const { return m_GoblinShopCloseTime; }
    void GoblinShopCloseTime(eng::DateTime v) { m_GoblinShopCloseTime = v; }
    eng::DateTime BlackMarketCloseTime() const { return m_BlackMarketCloseTime; }
    void BlackMarketCloseTime(eng::DateTime v) { m_BlackMarketCloseTime = v; }
    int32_t FreeChatCnt() const { return m_FreeChatCnt; }
    void FreeChatCnt(int32_t v) { m_FreeChatCnt = v; }
    const std::vector<bool>& NotificationOptionValue() const { return m_aNotificationOptionArr; }
    void NotificationOptionValue(std::vector<bool> v) { m_aNotificationOptionArr = std::move(v); }
    int64_t lvPkgBuyValue() const { return m_lLvPkgBuyValue; }
    void lvPkgBuyValue(int64_t v) { m_lLvPkgBuyValue = v; }
    const std::shared_ptr<TeamSkillTree>& teamSkillTree() const { return m_TeamSkillTree; }
    const std::vector<JsonValue>& get_BuffEventData() const;

    // ---- notification switches ----
    // Six flags, all true unless the settings store holds NotiKey ("KWNoti").
    std::vector<bool> get_NotificationOption() const;

    // ---- login fill ----
    // The login form: the full fill, then this server's entry of the local account list.
    // False (nothing stored) for a reply the title flow must report: no "UserInfo", or a time
    // text that is not "yyyy-MM-dd HH:mm:ss".
    bool set_UserData(const JsonValue& reply);
    // The full fill; cashCheck (a store-purchase refresh) keeps the gacha and shop times.
    bool set_UserData(const JsonValue& reply, bool cashCheck);
    // Lists of [stage index, value]; the first pair of a stage wins.
    void set_StageStarData(const JsonValue& list);
    void set_ClearCount(const JsonValue& list);
    void set_StageResetCount(const JsonValue& list);
    void set_StageBonusRewardData(const JsonValue& list);
    // Free real-time entries: the count, stamped with the game clock's now.
    void set_RealraidFreeCnt(int32_t count);
    void set_RealPVPFreeCnt(int32_t count);

    // ---- own help request ----
    // Null clears it.
    void set_MyRequestData(const JsonValue* dictionary);
    bool isMyRequestData() const;
    const std::shared_ptr<RequestData>& myRequestData() const { return m_myRequestData; }
    void myRequestData(std::shared_ptr<RequestData> v) { m_myRequestData = std::move(v); }

    // ---- per-user keys of the settings store ----
    std::string SaveTapSlotName() const;   // "{market}_{user}"
    std::string SaveRealRaidName() const;  // "{market}:{user}"
    std::string get_UserSaveName() const;  // "{market}_{server}_{user}"
    std::string get_SaveLevelPackageName(int32_t packageIndex) const;
    std::string get_GrowPackageSaveName() const;
    std::string get_OverlapPackageSaveName() const;
    // Whether the key holds today's value (month × 64 + day, device date).
    bool check_SameTodayValue(const std::string& key) const;
    bool check_GrowPackagePop() const;

    // A readable text of every field, one "name: value" per line, for tests and diagnostics.
    std::string dump() const;

    // ======================= currencies and server totals =======================

    // The balance of a kind the account keeps; 0 for any other kind.
    int64_t playerPoint(MoneyType kind) const;
    // False (and the point-buy popup for the shortfall) when the balance is below needed.
    bool checkPlayerPoint(MoneyType kind, int32_t needed);
    void updateSeverPoint(MoneyType kind, int64_t total);
    // Stores the server's new total; true for the hero-piece and material kinds.
    bool updateSeverPoint(MoneyType kind, int32_t itemId, int64_t total);
    // A signed amount onto a balance (pool checks and three reply handlers), then the top bar.
    void addPlayerPoint(MoneyType kind, int32_t amount);
    void set_UpdateItemCount(MoneyType kind, int32_t itemId, int32_t count);
    void set_UpdateItemCount(const GetItemData& item);
    void setUserVipData(const JsonValue& dictionary);

    // ======================= account-b: timed point pools =======================

    void updateMaxWtBellPoint();
    void updateMaxSkPo();
    int32_t maxWtBellPoint() const { return m_MaxWtBellPoint; }
    // From the VIP row of the VIP level, on every read; 0 without a row.
    int32_t maxPdCtn() const;
    int32_t maxSkPo() const { return m_MaxSkPo; }
    void WtBellTimeCheck(int32_t balance);
    void PdCntTimeCheck(int32_t balance);
    void SkPoTimeCheck(int32_t balance);
    std::string WtBellTimer();
    std::string PdCntTimer();
    std::string SkPoTimer();
    eng::DateTime WtBellComTime();
    eng::DateTime PdCntComTime();
    eng::DateTime SkPoComTime();
    int32_t get_SkPoint();
    void set_PdCnt(int32_t points, const std::string& timeText);
    void updateRealRaidResult(const JsonValue& reply);
    void updatePvpResult(const JsonValue& reply);
    void update_SpDoyeonData(const JsonValue& dictionary);
    eng::DateTime AlbaComTime() const;
    void AlbaComTime(eng::DateTime v);
    eng::DateTime freeCompanyComTime() const;
    void freeCompanyComTime(eng::DateTime v);

    // ======================= account-b: hero collection and item inventories =======================

    void set_UnitData(const JsonValue& reply);
    void set_UnitData(int32_t tableId, UnitData unit);
    UnitData* get_UnitData(int32_t tableId);
    const UnitData* get_UnitData(int32_t tableId) const;
    StableOrderedMap<int32_t, UnitData>& get_UnitDataDic() { return m_DicUnitData; }
    const StableOrderedMap<int32_t, UnitData>& get_UnitDataDic() const { return m_DicUnitData; }
    int32_t get_UnitCount() const;
    bool haveUnit(int32_t tableId) const;
    void set_NewUnit(int32_t tableId, int32_t evolution);
    void set_NewUnit(const JsonValue& unitDictionary);
    void set_UpdateUnitPiece(int32_t tableId, int32_t pieces);
    int32_t get_UnitPiece(int32_t tableId) const;
    const std::shared_ptr<UnitPolHis>& getUnitPolHis() const { return m_UnitPolHis; }
    void setUnitPolRandResult(const JsonValue& reply);
    void check_ActiveActionAllUnit();
    int32_t unitMaxLv() const;

    void set_UpgradeUnitMatData(const JsonValue& reply);
    OrderedMap<int32_t, UpgradeUnitMatData>& get_UpgradeUnitMatDataDic() { return m_DicUpgradeUnitMatData; }
    int32_t get_UpgradeUnitMatCount(int32_t id) const;
    void set_UpdateUpgradeUnitMat(int32_t id, int32_t count);

    void set_EquipmentMatData(const JsonValue& reply);
    OrderedMap<int32_t, EquipmentMatData>& get_EquipmentMatDataDic() { return m_DicEquipmentMatData; }
    int32_t get_EquipmentMatCount(int32_t id) const;
    void set_UpdateEquipmentMat(int32_t id, int32_t count);

    void set_EtcItemData(const JsonValue& reply);
    OrderedMap<int32_t, int32_t>& get_EtcItemDataDic() { return m_DicEtcItemData; }
    int32_t get_EtcItemCount(int32_t id) const;
    void add_EtcItem(int32_t id, int32_t n);
    void set_UpdateEtcItem(int32_t id, int32_t count);
    int32_t get_PolishingTk(int32_t index) const;

    int64_t get_ItemCount(MoneyType kind, int32_t itemId) const;
    bool check_MakeEvolutionEquipment(int32_t equipmentId) const;
    // One recipe step; `path` holds the materials being expanded, so a recipe that reaches itself
    // ends the check instead of recursing forever (false then).
    bool _check_MakeEvolutionEquipment(std::map<int32_t, int32_t>& need, int32_t id, int32_t n,
                                       std::vector<int32_t>& path) const;
    static void _add_DicCount(std::map<int32_t, int32_t>& map, int32_t id, int32_t n);

    // ======================= account-b: level, achievements, mail and notices =======================

    void updatePlayerLvExp(int32_t level, int32_t experience);
    void check_NewMenuOpen(int32_t level);
    void LevelupPopupResult(PopResult answer, const PopupParam& parameter);

    void set_AchiList(const JsonValue& reply);
    void set_AchiData(int32_t index, int32_t rewardIndex, int32_t count);
    AchieveData* get_AchieveData(AchieveType type, int32_t world);

    void set_PostData(const JsonValue& reply);
    // The mail of the last mailbox reply, in the server's order; shared with the mailbox's rows.
    std::vector<std::shared_ptr<PostData>>& get_PostDataList() { return m_ListPostData; }
    void set_PostTime(const std::string& text);
    std::string postKey() const;  // "PostLst" + user id
    void savePostTime() const;
    bool isNewPost() const;

    // ======================= account-b: common reward lists =======================

    void Receive_CommonGetItem(const JsonValue& reply, std::vector<GetItemData>* grants);
    void add_GetItemList(std::vector<GetItemData>* grants, GetItemData record) const;
    int32_t get_AddItemCount(const GetItemData& record) const;

    // ======================= alchemy stones (login fill and what the hero model reads) =======================

    // Replaces the bag and the worn stones from the login reply, then gives each owned hero
    // wearing stones its option list.
    // False (nothing changed) when the reply lacks either list.
    bool SetAlchemysData(const JsonValue& reply);
    // Files the stone under its bag index unless one is there; returns the built stone either way.
    std::shared_ptr<AlchemyData> AddBagAlchemy(const JsonValue& row);
    void RemoveBagAlchemy(int32_t bagIdx);
    void AddEquipAlchemy(const JsonValue& row);
    void RemoveEquipAlchemy(int32_t unitIdx, EquipmentType equipType, int32_t slotNo);
    void RemoveAllEquipAlchemy(int32_t unitIdx);
    OrderedMap<int32_t, std::shared_ptr<AlchemyData>>& GetBagAlchemyDic() { return dicBagAlchemy; }
    // typeNSlot −1: the bag stone `index`; ≥ 0: hero `index`'s stone at type × 10 + slot.
    std::shared_ptr<AlchemyData> GetAlchemyData(int32_t index, int32_t typeNSlot) const;
    bool isEquipAlchemyExist(const UnitData& unit) const;
    const std::vector<std::shared_ptr<AlchemyData>>* GetEquipAlchemyDataList(int32_t unitId) const;
    // Every worn option of the hero sorted by option number; none without an entry.
    std::shared_ptr<std::vector<AlchemyOptionData>> GetEquipAlchemyOptionList(int32_t unitId) const;

    // ======================= team skills (login fill) =======================

    int32_t get_TeamSkillValue(StageEventType type) const;

    // ======================= records-a: team skill choices (UserTeamSkills.cpp) =======================
    // Reply of the team skill change request: the whole list under "TeamSkTreeLst".
    void set_TeamSkillIndex(const JsonValue& reply);
    // bBotOn for Bottom, bTopOn for any other position; false outside the tree or without one.
    bool get_TeamSkillOn(int32_t index, TeamSkillPosType pos) const;
    // The level opens the skill and neither buff is picked yet; false outside the tree or without one.
    bool get_TeamSkillPossibleLearn(int32_t index) const;
    void teamSkillTree(std::shared_ptr<TeamSkillTree> tree) { m_TeamSkillTree = std::move(tree); }
    // Sets the level alone, without the level-up steps of updatePlayerLvExp.
    void playerLv(int32_t level) { m_UserLevel = level; }
    // ======================= end records-a: team skill choices =======================

    // ======================= records-a: alchemy bag and option names (UserAlchemy.cpp) =======================
    // The bag, less the VIP level's bonus slots, is still below the purchasable maximum.
    bool IsAlchemyBagAddPossible() const;
    // The display name of an option; the empty text for an option outside 1 to 12.
    static std::string AlchemyOptionName(AlchemyOption option);
    // ======================= end records-a: alchemy bag and option names =======================

    // ======================= saved parties and party combinations (UserParties.cpp) =======================
    // The settings key of the saved party of a content kind; none for a kind that keeps no party.
    // Only the time tower (by world group) and the 15-unit arena (by round) use the stage index.
    std::optional<std::string> get_PartyInfoSaveName(DungeonType type, int32_t stageIndex) const;
    std::string get_PartyListToStr(const std::vector<int32_t>& list) const;
    // Empty for a key without an entry or with an empty text.
    std::vector<int32_t> get_PartyStrToList(const std::string& key) const;
    void set_PartyInfo(DungeonType type, int32_t stageIndex, const std::vector<int32_t>& list);
    std::vector<int32_t> get_PartyInfo(DungeonType type) const;
    std::vector<int32_t> get_PartyInfo(DungeonType type, int32_t stageIndex) const;
    std::vector<int32_t> get_GuildBattleParty(bool first) const;
    void set_GuildBattleParty(bool first, const std::vector<int32_t>& list);
    // Summed battle power of the owned heroes of the saved party of (type, stage index 0).
    int32_t get_PartyPower(DungeonType type) const;
    // Recompute the combinations active for a party; entries may be none.
    void setPartyCombieData(const std::vector<const UnitData*>& units);
    void setPartyCombieData(const std::vector<int32_t>& unitIds);
    // The active party combinations, in the order they were found.
    const std::vector<int32_t>& partyCombieList() const { return m_PartyCombieList; }

    // ======================= stage progress and dungeon entry (UserStages.cpp) =======================
    int32_t normalStageIndex() const { return m_NormalStageIndex; }
    int32_t eliteStageIndex() const { return m_EliteStageIndex; }
    int32_t tribeStageIndex() const { return m_TribeStageIndex; }
    int32_t captureStageIndex() const { return m_CaptureStageIndex; }
    int32_t ctAtkStageIndex() const { return m_CtAtkStageIndex; }
    int32_t dailyDungeonCnt() const { return m_nDailyDungeonCnt; }
    int32_t equipmentDungeonCnt() const { return m_nEquipmentDungeonCnt; }
    int32_t TmTwrCnt() const { return m_nTmTwrCnt; }
    // Progress only rises here.
    void set_StageClear(DungeonType type, int32_t stageIndex);
    int32_t get_StageStarNum(int32_t stageIndex) const;
    void set_StageStarNum(int32_t stageIndex, int32_t starNum);
    bool get_StageExtraReward(int32_t stageIndex) const;
    void set_StageExtraReward(int32_t stageIndex);
    StageData get_NowStage(DungeonType type) const;
    int32_t get_MaxEliteWorldNum() const;
    int32_t get_MaxTribeWorldNum() const;
    bool check_EnterStage(const StageData& stage);
    bool check_1WorldClear(DungeonType type);
    // The stage a result screen offers as "next"; none when there is no next stage to offer.
    std::optional<StageData> get_NextStage(const StageData& stage) const;
    std::optional<StageData> get_NextNoramlStage(const StageData& stage) const;
    std::optional<StageData> _get_NextNoramlStage(const StageData& stage, int32_t maxWorldNum) const;
    // The hero screens stay closed until normal world 1 stage 5 has stars.
    bool check_UnitUIOpen();
    bool check_UnitUIOpen(bool openPopup);
    bool check_GachaOpen() const { return true; }
    bool check_GachaOpen(bool /*openPopup*/) const { return true; }
    int32_t get_ClearWorldStarAchieveCount(DungeonType type, int32_t worldNum);
    // The dungeon records of a dungeon-list reply ("ComStgLst").
    void set_DungeonData(const JsonValue& reply);
    int32_t get_DungeonEnterCount(int32_t worldIndex) const;
    // The type argument is unused: the type and world come from worldIndex.
    void set_DungeonEnterCount(DungeonType type, int32_t worldIndex, int32_t cnt);
    void reset_LobbyDungeonEnterCount(DungeonType type);
    void add_EliteStageEnterCount(int32_t stageIndex, int32_t enterCount);
    int32_t get_EliteTribeStageEnterCount(int32_t stageIndex) const;
    // After a bought reset of the stage's daily limit: the clears back to 0, the paid total and
    // the new reset count from the reply.
    void reset_ElitStageEnterCount(int32_t stageIndex, const JsonValue& reply);
    int32_t EliteStgResetCnt(int32_t stageIndex) const;
    // Back to 5 on the first read of a new date.
    int32_t get_RealRaidFreeCnt();
    int32_t get_RealPVPFreeCnt();

    // ======================= stage achievement type and the tutorial-stage check =======================
    // The achievement type of a dungeon type (needs no account data; UserMain.cpp).
    AchieveType get_DungeonTypeToAchieveType(DungeonType dungeonType) const;
    // Whether the third stage of the first normal world has stars (story battles may be paused
    // from then on); false while that stage cannot be found. Caches the stage index on first use
    // (UserChecks.cpp).
    bool check_MinimumTutoStageClear();

    // ======================= notifications (UserNotifications.cpp) =======================
    // The push settings window closed: stores and saves the switches, tells the server once when
    // one changed, and reschedules the local notifications from the device's now.
    void set_NotificationOption(const std::vector<bool>& options);
    // "True"/"False" per switch, joined by "_".
    static std::string get_OptionArrayToStr(const std::vector<bool>& options);
    // False for a switch the account has no flag for.
    bool get_NotificationOptionValue(NotificationOption option) const;
    // Schedules the local notifications of the switches that are on, from the device time
    // `localTime` (the fixed-hour reminders) and the game clock (the completion times). A switch
    // that is off has its notification cancelled.
    void addLocalTimeNoti(const eng::DateTime& localTime);
    // The date of `date` at hour:00:00.
    static eng::DateTime getDateFixedHour(const eng::DateTime& date, int32_t hour);

    // ======================= thumbnails (UserChecks.cpp) =======================
    // The owned portraits (type 0), special icons (1) and frames (2) of a thumbnail reply, one
    // row of 64-bit masks per type; rows may differ in length. A reply without rows leaves none.
    void setHaveThumbnailList(const JsonValue& reply);
    // The owned ids of a type in ascending order; empty for a type the masks do not hold.
    std::vector<int32_t> get_haveThumbnailList(int32_t type) const;

    // ======================= guide checks and hints (UserChecks.cpp) =======================
    // What could make the saved party of (type, stage) stronger, in the guide's order: evolution,
    // promotion materials, equipment, hero level, skill level, mission reward, tap points.
    std::vector<bool> getGuideNavigationCheckList(DungeonType type, int32_t stageIDX);
    bool checkGuideNavigationList(DungeonType type);
    bool checkGuideNavigationList(DungeonType type, int32_t stageIDX);
    // Each over the heroes of a party; the first three look only at heroes the account owns.
    // The promotion and equipment checks refresh the heroes' slot states as they go.
    bool checkUnitEvolution(const std::vector<int32_t>& party);
    bool checkUnitUpgradeMat(const std::vector<int32_t>& party);
    bool checkEquipUpgrade(const std::vector<int32_t>& party);
    bool checkUnitLvUp(const std::vector<int32_t>& party) const;
    bool checkUnitSkillLvUp(const std::vector<int32_t>& party) const;
    // Whether the held materials can craft the promotion material, making any shortfall from its
    // recipe to any depth. False for a material without a recipe, and for a recipe that needs
    // itself somewhere below.
    bool check_MakeUpgradeUnitMat(int32_t upgradeUnitMatID) const;
    // One recipe step: held materials first, the rest from the sub-materials. `path` holds the
    // materials being expanded above this one; false when the step reaches one of them again.
    bool _check_makeUpgradeUnitMat(std::vector<std::pair<int32_t, int32_t>>& needItems, int32_t tableID,
                                   int32_t needNum, std::vector<int32_t>& path) const;
    // Some misc item of ids 32 to 47 is held (the lobby shop's sell hint).
    bool check_SellItem() const;
    // The one-time reward of a lobby touch spot was taken; false when unknown.
    bool get_UIClickReward(ClickUIType type) const;
    void set_UIClickReward(ClickUIType type, bool taken);
    // The JSON text sent with a store purchase: every value a string of decimal digits.
    std::string make_Payload(int32_t nEvtIdx, int32_t nItemType, int32_t nItemIdx) const;
    // The red coins the owned heroes' owned skins add to a red-coin reward.
    int32_t get_SkinPlusRedCoin() const;

    // ======================= fields, in declaration order =======================

    // Set by releasePlayerData: the next instance() replaces the account with a fresh one in place.
    bool m_bReleased = false;

    int64_t m_UserID = 0;
    std::string m_UserNickName;
    int32_t m_UserRepMonIdx = 0;
    int32_t m_UserFrmIdx = 0;
    int32_t m_UserLevel = 0;
    int32_t m_UserExp = 0;
    int32_t m_ActPw = 0;
    int64_t m_Gold = 0;
    int32_t m_GoBell = 0;
    int32_t alchemyPowder = 0;
    int32_t alchemyBagSize = 0;
    int32_t m_WtBell = 0;
    int32_t m_SvBell = 0;
    int32_t m_BlkCo = 0;
    int32_t m_RedCo = 0;
    int32_t m_SkPo = 0;
    int32_t m_RsWkDgnCnt = 0;
    int32_t m_RsEquiDgnCnt = 0;
    int32_t m_RsTmTwrCnt = 0;
    int32_t m_DwTk = 0;
    int32_t m_DiaDwTk = 0;
    int32_t m_ElbaIDX = 0;
    int32_t m_PdCnt = 0;
    int32_t m_ClrTk = 0;
    int32_t m_AnySoStn = 0;
    int32_t m_HnrCo = 0;
    int32_t m_TranscendStone = 0;
    int32_t m_challengeStone = 0;
    int32_t m_challengePortalReset = 0;
    int32_t m_EternityStone = 0;
    int32_t m_TtlFlg = 0;
    int32_t m_nGuildIDX = 0;
    int32_t m_nDailyDungeonCnt = 0;
    int32_t m_nEquipmentDungeonCnt = 0;
    int32_t m_nTmTwrCnt = 0;
    int32_t m_nRealRaidFreeCnt = 0;
    eng::DateTime m_RealRaidFreeCntTime;  // device now
    int32_t m_nRealPVPFreeCnt = 0;
    eng::DateTime m_RealPVPFreeCntTime = eng::DateTime::MinValue;
    int32_t m_NormalStageIndex = 0;
    int32_t m_EliteStageIndex = 0;
    int32_t m_TribeStageIndex = 0;
    int32_t m_CaptureStageIndex = 0;
    int32_t m_CtAtkStageIndex = 0;
    int32_t m_MaxWtBellPoint = 0;
    eng::DateTime WtBellatime;  // device now
    int32_t m_MaxSkPo = 0;
    eng::DateTime SkPoTime;   // device now
    eng::DateTime PdCntTime;  // device now
    eng::DateTime FirstPkgBuyTime = eng::DateTime::MinValue;
    int32_t m_VIPLv = 0;
    int32_t m_VIPPoint = 0;
    int32_t m_RsWtBellCnt = 0;
    int32_t m_GoGsCnt = 0;
    int32_t m_BuySkPCnt = 0;
    std::string m_MonthPayTime;
    std::string m_AnySoulMonthPayTime;
    std::string m_PremiumMonthPayTime;
    int32_t SpDungeonGauge = 0;
    bool SpDungeonFlag = false;
    int32_t m_AdViewCnt = 0;
    eng::DateTime m_GoldGachaTime;    // device now
    eng::DateTime m_GoBellGachaTime;  // device now
    eng::DateTime m_MonEv4GageTm = eng::DateTime::MinValue;
    eng::DateTime m_PrmDrawItemTm;  // device now
    int32_t m_PrmDrawItemCnt = 0;
    int32_t m_GachaMileageGauge = 0;
    int32_t m_SaleGoBellDrawItem = 0;
    int32_t m_FirstDrawItem = 0;
    eng::DateTime m_GoblinShopCloseTime;   // device now
    eng::DateTime m_BlackMarketCloseTime;  // device now
    int32_t m_FreeChatCnt = 0;
    std::vector<bool> m_aSystemOptionArr;  // reserved
    std::vector<bool> m_aNotificationOptionArr;
    int64_t m_lLvPkgBuyValue = 0;
    std::shared_ptr<TeamSkillTree> m_TeamSkillTree;
    std::shared_ptr<RequestData> m_myRequestData;
    // Heroes by table id. A record stays where it is while heroes are added: the selected hero and
    // the party pick are held by pointer.
    StableOrderedMap<int32_t, UnitData> m_DicUnitData;
    OrderedMap<int32_t, UpgradeUnitMatData> m_DicUpgradeUnitMatData;
    OrderedMap<int32_t, EquipmentMatData> m_DicEquipmentMatData;
    OrderedMap<int32_t, int32_t> m_DicEtcItemData;
    OrderedMap<int32_t, std::shared_ptr<AlchemyData>> dicBagAlchemy;
    OrderedMap<int32_t, std::vector<std::shared_ptr<AlchemyData>>> dicEquipAlchemy;
    std::vector<std::shared_ptr<PostData>> m_ListPostData;
    std::string m_postTime;
    OrderedMap<int32_t, int32_t> m_DicDungeonEnterCount;
    OrderedMap<int32_t, int32_t> m_DicStageStarNumData;
    OrderedMap<int32_t, bool> m_DicStageExtraReward;
    OrderedMap<int32_t, int32_t> m_DicClearCountData;
    OrderedMap<int32_t, int32_t> m_DicStageResetCountData;
    // [type][word]: bit j of word i marks id 64 i + j as owned; 3 x 2 zeros until a reply comes.
    std::vector<std::vector<int64_t>> m_nHaveThumbnails = std::vector<std::vector<int64_t>>(3, std::vector<int64_t>(2, 0));
    NoticeData noticeData;
    std::vector<JsonValue> m_BuffEventData;
    OrderedMap<int32_t, AchieveData> m_AchieveDataDic;
    std::string NotiKey = "KWNoti";
    std::vector<int32_t> m_PartyCombieList;
    std::vector<int32_t> UINowPartyUnitList;
    OrderedMap<ClickUIType, bool> m_DicClickUIReward;
    std::shared_ptr<UnitPolHis> m_UnitPolHis;
    std::vector<EventRewardData> m_upEvtRewardList;
    std::string PdCntStringBuilder;
    std::string WtBellCntStringBuilder;
    std::string SkPoCntStringBuilder;
    std::string albaComTimeKey = "ALCTime";
    std::string freeCompanyComTimeKey = "FCCTime";
    int32_t m_n1World3StageIndex = 0;
    int32_t m_n1WorldLastStageIndex = 0;
    int32_t m_n1EliteWorldLastStageIndex = 0;
};
