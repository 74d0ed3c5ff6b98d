#pragma once
// The tap-boss mode's manager and state machine. It holds the server's boss list, the company's
// heroes, the reset and badge times, the boss and hero units of the field, the falling drops and
// the tap damage not yet reported. The battle screen starts it and drives it once a frame; the
// lobby and the content map hand it the entry reply.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "modes/free_company/FreeCompanyData.h"
#include "modes/free_company/FreeCompanyItemManager.h"
#include "modes/free_company/FreeCompanyUnitController.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class FreeCompanyUI_2;
class UnitData;

enum class FreeCompanyState : int32_t {
    Init = 0,
    LoadMap = 1,
    LoadUnit = 2,
    FreeCompanyBattle = 3,
    SendFreeCompanyReward = 4,
    DropItem = 5,
    ShowResult = 6,
    AllClear = 7,
    ReleaseFreeCompany = 8,
};
const char* FreeCompanyStateName(FreeCompanyState s);

class FreeCompanyManager_2 {
public:
    static FreeCompanyManager_2& instance();

    // Tuning.
    static constexpr int32_t m_CriPer = 5;
    static constexpr float m_fCriMultipleValue = 50.f;
    static inline float m_fMultipleNum = 8.f;
    static constexpr float refreshTime = 1.f;
    static constexpr float refreshLeftTime = 0.5f;
    static constexpr int32_t kMapId = 502;
    static constexpr float kDropSeconds = 2.f;
    // Caps on what a reply may bring; the rest is dropped with a log line.
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kMaxLogRows = 256;
    static constexpr size_t kMaxHeroes = 5;

    // The run's trace ("company: state …", "company: hit …"), when set.
    static std::function<void(std::string_view line)> onTrace;

    FreeCompanyManager_2();
    ~FreeCompanyManager_2();

    // ---- entry and exit ----
    // A FreCmyEnter reply: the boss list, the heroes, the reset time; false (nothing changed, a
    // log line) when a required list is missing.
    bool Receive_FreeCompanyEnter(const JsonValue& reply);
    void startFreeCompany();
    void set_FreeCompanyState(FreeCompanyState s);
    void set_FreeCompanyState(int32_t s) { set_FreeCompanyState(FreeCompanyState(s)); }
    void back_FreeCompany();
    void set_CompanyRelease();
    bool check_FreeCompanyAlarm() const;
    // When the content-map badge lights; the minimum means none. The login fill sets it.
    eng::DateTime checkTimeData = eng::DateTime::MinValue;

    // ---- called by the mode's screens ----
    void set_Start(FreeCompanyUI_2* screen);
    void update_FreeCompany();
    void reset_FreeCompany(const JsonValue& reply);
    void Send_TapDamage();
    void make_HeroTeam();
    void reset_StatInfo();
    bool Recieve_FreeCompanyLst(const JsonValue& list);
    void reset_Boss();
    void set_FreeCompanyPushTime();
    FreeCompanyData* get_FreeCompanyData(int32_t listIndex);
    // The result screen's confirm: the next boss, or the all-clear state.
    void confirmResult();

    // ---- screen fill (defined with the screen, in screens/FreeCompanyUI_2.cpp) ----
    void set_FreeCompanyInGameUI();
    void show_ResetBossBtn(bool show);
    void show_BossHp(int32_t hp, int32_t maxHp);
    void show_Dps(int32_t dps);
    void show_LeftTime();
    void set_RaidResetBtn();
    void set_InGameUnitIcon(int32_t slot, UnitData* hero);
    void set_ChangeUnit();

    // ---- called back by the units ----
    void reset_Hp(int32_t listIndex, int32_t hp, int32_t maxHp);
    void set_HeroDamage(int32_t damage) { set_HeroDamage(damage, -1); }
    void set_HeroDamage(int32_t damage, int32_t slot);
    void set_BossDie();
    float multipleNum() const { return m_fMultipleNum; }
    FreeCompanyUI_2* freeCompanyUI() const;
    void punchLeftTime();
    eng::Object* rewardIcon() const;
    eng::Transform* dropParent();

    // ---- play ----
    void set_TouchDamage();
    void Receive_CompanyReward(const JsonValue& reply);
    void updateDps(float dt);

    // ---- damage figures ----
    int32_t get_TotalTapDamage() const;
    int32_t get_TapDamage() const { return get_TotalTapDamage(); }
    float get_HeroDPS() const;
    int32_t get_HeroDamage(int32_t slot) const;
    int32_t get_HeroTapDamage(int32_t slot) const;
    int32_t get_HeroAttack() const;

    // ---- readable ----
    double totalTapDamage() const { return m_dTotalTapDamage; }
    float dpsTapDamage() const { return m_fDpsTapDamage; }
    std::vector<FreeCompanyData>& freeCompanyList() { return m_FreeCompanyDataList; }
    FreeCompanyData* selectFreeCompanyData();
    void selectFreeCompanyData(int32_t position) { m_nSelect = position; }
    int32_t selectPosition() const { return m_nSelect; }
    const std::vector<int32_t>& freeCompanyUnitList() const { return m_FreeCompanyUnitList; }
    FreeCompanyState freeCompanyState() const { return m_FreeCompanyState; }
    eng::DateTime resetTimeData() const { return m_ResetTimeData; }
    FreeCompanyUnitController& monsterCon() { return *m_MonsterCon; }
    std::vector<std::unique_ptr<FreeCompanyUnitController>>& heroConList() { return m_HeroConList; }
    FreeCompanyItemManager& itemManager() { return m_ItemManager; }
    const std::vector<GetItemData>& rewardItemList() const { return m_RewardItemList; }
    void clearRewardItemList() { m_RewardItemList.clear(); }
    const std::map<int32_t, std::vector<GetItemData>>& resultItemDic() const { return m_ResultItemDic; }
    float runTime() const { return m_fRunTime; }
    float dropTime() const { return m_fDropTime; }
    int32_t shownDps() const { return tempDps; }
    eng::TimeSpan shownLeftTime() const { return tempTs; }
    std::string leftTimeText() const;
    static std::string LeftTimeText(eng::TimeSpan span);
    static std::string CountdownText(eng::TimeSpan span);

    // Test set-up: a state without its entry action.
    void forceState(FreeCompanyState s) { m_FreeCompanyState = s; }

    double m_dTotalTapDamage = 0.0;
    float m_fDpsTapDamage = 0.f;
    std::vector<FreeCompanyData> m_FreeCompanyDataList;
    int32_t m_nSelect = -1;
    std::vector<int32_t> m_FreeCompanyUnitList;
    FreeCompanyState m_FreeCompanyState = FreeCompanyState::Init;
    eng::Ref<FreeCompanyUI_2> m_FreeCompanyUI;
    eng::DateTime m_ResetTimeData = eng::DateTime::MinValue;
    std::unique_ptr<FreeCompanyUnitController> m_MonsterCon;
    std::vector<std::unique_ptr<FreeCompanyUnitController>> m_HeroConList;
    FreeCompanyItemManager m_ItemManager;
    std::vector<GetItemData> m_RewardItemList;
    std::map<int32_t, std::vector<GetItemData>> m_ResultItemDic;
    float m_fRunTime = 0.f;
    float m_fDropTime = 0.f;
    float dpsRunTime = 0.f;
    float leftRunTime = 0.f;
    eng::Vector3 m_vDropStartPos{0.f, 0.f, 0.f};
    eng::Vector3 m_vDropEndPos{25.f, 0.f, 0.f};
    int32_t tempDps = 0;
    eng::TimeSpan tempTs;

private:
    void init_Compnay();
    void make_Monster();
    void set_CurrentRound();
    void trace(const std::string& line) const;
    eng::Ref<eng::Object> m_dropRoot;
    std::vector<eng::RaycastHit> m_rayHits;
};
