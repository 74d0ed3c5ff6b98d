#pragma once
// The counter-attack menu (107, "UI_RH/CounterAttackUI/CounterAttack"), opened as a bottom-bar tab
// from the lobby: the hub of the late contents. Its five entries lead to the counter-attack stages
// (162), the alchemy draw (106), the challenge tower (ChlTwGetLst (617), then 118 on its reply),
// the league (BloodsEnter (1800), then 109) and the rebirth stages (182). Beside them each
// counter-attack world shows its stars with a star-achievement button that shakes while a reward
// waits, and a world-story button. It saves its form before a battle, so it comes back after one
// and, back from a league fight, reopens the league at once.
//
// The background is wider than the view; `CounterAttackBgCamera` scrolls it under a drag.
#include <array>
#include <cstdint>

#include "data/tables/OrderedMap.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
enum class Con_Nomal_Idx : int32_t;

class UICounterAttack : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::CounterAttack;
    static constexpr const char* kLayout = "UI_RH/CounterAttackUI/CounterAttack";
    static constexpr int kStageEntry = 0;
    static constexpr int kAlchemyEntry = 1;
    static constexpr int kTowerEntry = 2;
    static constexpr int kLeagueEntry = 3;
    static constexpr int kRebirthEntry = 4;
    static constexpr int kEntryCount = 5;
    static constexpr int CNT_ATK_WORLD_MAX = 1;
    static constexpr int CNT_ATK_WORLD_STORY_START_NUM = 16;

    void BringIn() override;
    void refreshValue() override;
    void Save_UI() override;

    void OnClickMenu(int index);
    void OnClickStarAchieve(int world);
    void OnClickWorldInfo(int world);

    // Stars of the counter-attack stages of world `world` (0-based) and their most.
    struct WorldStars {
        int32_t stars = 0;
        int32_t most = 0;
    };
    static WorldStars CountStars(int world);
    // An achievement row of counter-attack world `worldNum` (1-based) is reached and not taken.
    static bool RewardWaiting(int32_t worldNum);

    int selectWorldNum = -1;
    std::array<eng::Ref<tk::TouchItem>, kEntryCount> MenuBtns;
    std::array<eng::Ref<tk::TextMesh>, kEntryCount> TxtBtnTitle;
    std::array<eng::Ref<tk::TouchItem>, CNT_ATK_WORLD_MAX> BtnAcheveList;
    std::array<eng::Ref<tk::TextMesh>, CNT_ATK_WORLD_MAX> TxtGetStartCountList;
    std::array<eng::Ref<eng::Object>, CNT_ATK_WORLD_MAX> GetStarComEffList;
    std::array<eng::Ref<tk::TouchItem>, CNT_ATK_WORLD_MAX> BtnWorldInfos;
    OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>> dic_evtIconObj;

    // The shake of world i's star button is on (only a change acts on it).
    bool achieveAniOn(int world) const { return m_bAchieveAni[size_t(world)]; }

private:
    void set_StarInfo();
    void set_AchieveAni(int world, bool on);

    std::array<bool, CNT_ATK_WORLD_MAX> m_bAchieveAni{};
};

// The menu's background camera. The interface has one 2D camera, so this one is a view of its own:
// its x is applied to the background node (`m_View`), which moves the other way. A drag moves it
// only while the menu is the top screen and no popup is open, within [StartXPos, MaxXPos].
class CounterAttackBgCamera : public eng::Component {
public:
    static constexpr float m_fImgWid = 1500.f;
    static constexpr float m_fImgHei = 640.f;

    void Awake() override;
    void Update() override;

    // The background this camera moves.
    void set_View(eng::Object* view);
    const eng::Vector3& position() const { return m_vPos; }

    float StartXPos = -512.f;
    float MaxXPos = 0.f;
    bool isTouch = false;
    float moveScale = 1.f;
    float touchStartPos = 0.f;
    float touchMovePos = 0.f;
    float deltaPos = 0.f;

private:
    void Apply();

    eng::Ref<eng::Object> m_View;
    eng::Vector3 m_vPos{-512.f, -m_fImgHei / 2.f, -10.f};
};

void RegisterCounterAttackLayout();
