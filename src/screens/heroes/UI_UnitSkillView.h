#pragma once
// The skill preview (screen 30): the skill's icon, name and description over a small scripted
// battle on map 501 in which the hero casts the skill on dummy enemies, run in the UI battle
// states (78, 79) by the ordinary battle machinery and stepped by this screen once a frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/SkillCommandType.h"
#include "data/rows/SkillEnums.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/SkillViewArgs.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class ComponentController;
class SkillTableData;
class SkillViewData;
class TextLabel;
class UnitData;
class UnitSkillCmdData;
enum class TeamType : int32_t;

enum class SkillViewSta : int32_t { LoadRes = 0, Init = 1, Play = 2, Play2 = 3, EndWait = 4, Release = 5 };

class UI_UnitSkillView : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Skill_InfoWindow;
    // The skill shown (the shared skill icon opens the screen with these by its kind). A showing
    // again without new ones shows the same skill.
    using Args = SkillViewArgs;
    static constexpr int32_t kMapID = 501;
    static constexpr int32_t kShiftedEnemySkill = 1169;  // its enemies stand 10 further away
    static constexpr float kEndWait = 2.f;
    static constexpr float kLowHpShare = 0.3f;

    void Update() override;
    void BringIn() override;
    void backPopUp() override;

    void initUnitSkillView(int32_t skillID, int32_t skillLevel);
    void set_UI(int32_t skillLevel);
    void skillTextureCompDel(const std::string& name);
    void setViewState(SkillViewSta sta);
    void UnitMake();
    ComponentController* makeUnit(int32_t assetID, TeamType team, UnitData* data, const eng::Vector3& pos,
                                  const eng::Vector3& targetPos);
    void initUnitPos();
    void add_SkillCmdTypeAction(ComponentController* target, SkillCommandType cmdType, int32_t skillDamage);
    void setUnitHpLow();
    void initComponent();
    void UpdateBattle();
    void TouchPlayBtn();
    void TouchBackBtn();
    void releaseView();

    // The hero's level in the preview: the opening level of the skill's slot + 1 (1 when the
    // hero's row lacks the skill).
    static int32_t PreviewLevel(int32_t skillID);

    SkillViewSta m_sta = SkillViewSta::LoadRes;
    int32_t m_nSkillID = 0;
    int32_t m_nUnitTableID = 0;
    int32_t m_nUnitAssetID = 0;
    const SkillTableData* m_pSkillTable = nullptr;
    eng::Ref<tk::Sprite> m_SkillIcon;
    eng::Ref<tk::TextMesh> m_skName;
    eng::Ref<TextLabel> m_skInfo;
    eng::Ref<tk::SlicedSprite> m_skInfoBack;
    eng::Ref<tk::TouchItem> m_btnPlay, m_btnBack;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    std::string m_sIconAssetName;
    const SkillViewData* m_pSkillViewData = nullptr;
    int32_t m_nRunSkillID = 0;
    ComponentController* m_pUnitCon = nullptr;
    ComponentController* m_pPlay2CheckCon = nullptr;
    eng::Vector3 heroPos{0.f, 0.f, -25.f};
    eng::Vector3 heroSubPos{15.f, 0.f, -30.f};
    std::array<eng::Vector3, 3> enemyPos{{{0.f, 0.f, 10.f}, {10.f, 0.f, 15.f}, {-10.f, 0.f, 15.f}}};
    int32_t m_nOtherUnitID = 129;
    int32_t monAssetID = 1290;
    float m_nEndWaitTime = 0.f;

    // The records the preview's units are built from, kept while they live.
    std::vector<std::unique_ptr<UnitData>> m_unitRecords;
    std::shared_ptr<UnitSkillCmdData> m_roundStartCmd;
    int playCount = 0;  // casts started (tests read it)

private:
    void Bind();
    // The screen cannot show the skill: back to the screen below with its bars.
    void Abandon(const std::string& why);
    bool m_bBound = false;
    bool m_bReleased = false;
    bool m_bStarted = false;  // the battle's resources were asked for
};

void RegisterSkillViewLayout();
