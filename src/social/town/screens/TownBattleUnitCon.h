#pragma once
// The unit stage of one room of the plunder replay: the opponent's defenders on the left facing
// right, the player's own heroes of the room on the right facing left, and the room's scripted
// fight when its turn comes. The outcome is the server's; only who falls when and the motions are
// drawn, from the presentation stream, so a replay never moves a battle's trace.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/AniState.h"
#include "battle/units/ComponentType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "player/heroes/UnitData.h"
#include "social/town/TownRecords.h"

class AttackData;
class UnitTableData;
class TownBattleUI;
namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class Sprite;
}

enum class TownBattleRoomState : int32_t { None = 0, Init = 1, WaitStart = 2, MakeHero = 3, Battle = 4, Win = 5, Lose = 6, End = 7 };
enum class TownBattleMonState : int32_t {
    None = 0,
    WaitStart = 1,
    IdleRight = 2,
    IdleLeft = 3,
    WaitSummon = 4,
    Summon = 5,
    EndSummon = 6,
    Battle = 7,
    EndBattle = 8,
};
enum class TownBattleAniState : int32_t { None = 0, Idle = 1, Attack = 2, Skill = 3, Hit = 4, KnockBack = 5, Win = 6, Die = 7, Move = 8, Max = 9 };

class UIUnit_TownBattleControl : public eng::Component {
public:
    enum class RotateState : int32_t { Front = 0, Left = 1, Right = 2 };
    // Where the player's heroes come running from.
    static constexpr eng::Vector3 summonPos{370.f, 0.f, -500.f};
    // Survivors of the winning side.
    static constexpr float kNeverDies = 999999.f;

    void set_UnitPos(const eng::Vector3& pos) { unitPos = pos; }
    void set_UITownBattleUnit(eng::Object* model, const UnitData* hero);
    void set_State(TownBattleMonState state) { set_State(state, 0.f); }
    void set_State(TownBattleMonState state, float endTime);
    void set_State(TownBattleMonState state, float endTime, float dieTime);
    TownBattleMonState get_State() const { return m_TownBattleMonState; }
    void set_UIState(TownBattleMonState state);
    void set_RotateState(RotateState facing);
    void set_AniState(TownBattleAniState motion);
    static const char* get_AniName(AniState clip);
    void set_BattleRndUIState();
    void checkEndAtkAni();
    bool check_NormalFxFrame() const;
    void set_ActiveObj(bool visible);
    bool check_FxFrame(float time) const;
    void set_DropPos(const eng::Vector3& current, const eng::Vector3& target, float dropTime);
    void set_Reault() {}

    void Update() override;

    bool bUpdate() const { return m_bUpdate; }
    eng::Object* obj() const { return m_Obj.get(); }
    eng::Object* shadow() const { return m_Shadow.get(); }
    eng::Animation* ani() const { return m_Ani.get(); }
    TownBattleMonState townBattleMonState() const { return m_TownBattleMonState; }
    TownBattleAniState townBattleAniState() const { return m_TownBattleAniState; }
    RotateState rotateState() const { return m_RotateState; }
    float runTime() const { return m_fRunTime; }
    void runTime(float t) { m_fRunTime = t; }
    float endTime() const { return m_fEndTime; }
    float dieTime() const { return m_fDieTime; }
    float aniTime() const { return m_fAniTime; }
    int nFxPlayCnt() const { return m_nFxPlayCnt; }
    // The hero's table row (its sounds); the row lives as long as the tables.
    const UnitTableData* unitTableData() const { return m_pUnitData; }

    eng::Vector3 unitPos;

private:
    void FindAni();
    void Fade(AniState clip, bool loop);
    float ClipTime(AniState clip) const;

    bool m_bUpdate = false;
    eng::Ref<eng::Object> m_Obj, m_Shadow;
    eng::Ref<eng::Animation> m_Ani;
    TownBattleMonState m_TownBattleMonState = TownBattleMonState::None;
    TownBattleAniState m_TownBattleAniState = TownBattleAniState::None;
    RotateState m_RotateState = RotateState::Front;
    float m_fRunTime = 0.f, m_fEndTime = 0.f, m_fDieTime = 0.f, m_fAniTime = 0.f;
    const UnitTableData* m_pUnitData = nullptr;
    eng::Ref<AttackData> m_pNormalAtkData, m_pSkillAtkData;
    float AttackFrameTime = 0.f;
    int m_nFxPlayCnt = 0;
    bool bFirst = true;
};

class TownBattleUnitCon : public eng::Component {
public:
    static constexpr eng::Vector3 unitScale{47.f, 47.f, 47.f};
    static constexpr eng::Vector3 magnitude{0.3f, 0.3f, 0.3f};
    static constexpr float kFightTime = 3.f, kStampAfter = 0.5f, kSummonGap = 0.3f, kLootWait = 0.95f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // `enemies` null: a room without a fight, loaded at once with no models on either side. The
    // heroes are the town manager's (the opponent's) and the account's; both outlive the replay.
    void set_TownUnit(const std::vector<UnitData>* enemies, std::vector<const UnitData*> heroes, eng::Object* center);
    void monUnitLoadComDel(const std::string& name) { UnitLoadComDel(name, TeamType::Monster); }
    void heroUnitLoadComDel(const std::string& name) { UnitLoadComDel(name, TeamType::Hero); }
    static eng::Vector3 get_Pos(TeamType team, size_t index);
    void set_BattleData(float startDelay, TownBattleResult result, const TownBattleData* slot);
    int32_t townIndex() const { return m_nTownIndex; }
    void set_NoneBattle();
    void set_TownBattleRoomState(TownBattleRoomState state);
    void ShowResultImg();
    void winGetEffect(TownBattleUI& screen);
    void Release();

    TownBattleRoomState state() const { return m_State; }
    void state(TownBattleRoomState s) { m_State = s; }
    TownBattleResult result() const { return m_Result; }
    float runTime() const { return m_fRunTime; }
    void runTime(float t) { m_fRunTime = t; }
    float endTime() const { return m_fEndTime; }
    bool bLoadCom() const { return m_bLoadCom; }
    size_t loadCnt() const { return m_nLoadCnt; }
    const std::vector<std::string>& assetNameList() const { return m_AssetNameList; }
    const std::vector<eng::Ref<UIUnit_TownBattleControl>>& enemyTownBattleUnitCon() const { return m_EnemyTownBattleUnitCon; }
    const std::vector<eng::Ref<UIUnit_TownBattleControl>>& heroTownBattleUnitCon() const { return m_HeroTownBattleUnitCon; }
    const std::vector<const UnitData*>& townMonUnitList() const { return m_TownBattleMonUnitList; }
    const std::vector<const UnitData*>& townHeroUnitList() const { return m_TownBattleHeroUnitList; }
    tk::Sprite* resultImg() const { return m_ResultImg.get(); }
    eng::Object* effectObj() const { return m_effectObj.get(); }
    // The loot's orb is on its way to the player's icon.
    bool lootPending() const { return m_fLootLeft.has_value(); }

    eng::Ref<TownBattleUnitCon> BeforeFloor;
    // The replay screen that set this room's fight: a win sends its loot to the screen's player banner.
    eng::Ref<TownBattleUI> Screen;

private:
    void UnitLoadComDel(const std::string& name, TeamType side);
    void StepLoad();
    void Zoom();
    void DrawFight();
    void EndFight();
    void LootArrival();

    eng::Ref<tk::Sprite> m_ResultImg;
    TownBattleResult m_Result = TownBattleResult::None;
    TownBattleRoomState m_State = TownBattleRoomState::None;
    float m_fRunTime = 0.f;
    std::vector<std::string> m_AssetNameList;
    bool m_bLoadCom = false;
    size_t m_nLoadCnt = 0;
    std::vector<eng::Ref<UIUnit_TownBattleControl>> m_EnemyTownBattleUnitCon, m_HeroTownBattleUnitCon;
    std::vector<const UnitData*> m_TownBattleMonUnitList, m_TownBattleHeroUnitList;
    eng::Ref<eng::Object> m_effectObj;
    float m_fEndTime = 0.f;
    // The room index of the slot fought (its place in the zoom); 0 without one.
    int32_t m_nTownIndex = 0;
    eng::Ref<eng::Object> heroObj, monObj, m_CenterTr;
    // The loader: the next unit to request, and the models that could not be made (counted as done).
    bool m_bLoading = false;
    size_t m_nNextMon = 0, m_nNextHero = 0;
    size_t m_nFailedMon = 0, m_nFailedHero = 0;
    std::optional<float> m_fLootLeft;
    eng::Ref<eng::Object> m_LootIcon;
};
