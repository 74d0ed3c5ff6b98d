#pragma once
// One stage marker on the world map: a small marker for an ordinary stage or a framed boss
// portrait with up to three stars, optionally with the stage's extra-reward chest beside it. The
// marker works out its own look from the stage row, the boss's unit row, the player's stars and
// progress; a touch hands (stage index, dungeon type) back to the map.
#include <cstdint>
#include <functional>
#include <string>

#include "data/DungeonType.h"
#include "data/rows/StageEnums.h"
#include "data/rows/UnitEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TouchItem;
}  // namespace tk
class UnitTableData;
class StageExtraRewardTable;
class StageExtraRewardObj;

using StageEventDel = std::function<void(int32_t stageIndex, DungeonType dungeonType)>;

class StageObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/WorldMapUI/StageObj";
    static constexpr const char* kBossStage = "BossStage";
    static constexpr const char* kBossBtn = "BossStage/Btn";
    static constexpr const char* kOutLine = "BossStage/OutLine";
    static constexpr const char* kUnitIcon = "BossStage/UnitIcon";
    static constexpr const char* kStars = "BossStage/Stars";
    static constexpr const char* kWorldBossMark = "BossStage/WorldBossMark";
    static constexpr const char* kNormalStage = "NormalStage";
    static constexpr const char* kNormalBtn = "NormalStage/Btn";
    static constexpr const char* kNormalBack = "NormalStage/Back";
    static constexpr const char* kStar[3] = {"BossStage/Stars/Star0", "BossStage/Stars/Star1", "BossStage/Stars/Star2"};
    // The scale of every boss marker but the world-boss look.
    static constexpr float kSmallScale = 0.7f;

    // Registers the marker's layout unless a variant is there already.
    static void RegisterLayout();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void set_StageIcon(DungeonType dungeonType, StageType stageType, int32_t stageIndex, int32_t starNum,
                       StageEventDel del);
    int32_t starNum() const { return m_nStarNum; }
    void starNum(int32_t v) { m_nStarNum = v; }
    void stage_ClickUI();
    eng::Object* GetStageObject() const;
    void Refresh_ExtraReward();
    void release_Icon();
    void Release();
    void set_MiddleBoss();
    void set_WorldBoss();
    void unitIconImgLoadComDel(const std::string& collection);
    void imageLoadComDel(const std::string& collection);

    int32_t stageIndex() const { return m_nStageIndex; }
    DungeonType dungeonType() const { return m_DungeonType; }
    StageType stageType() const { return m_StageType; }
    const std::string& imgName() const { return m_sImgName; }
    const UnitTableData* monTable() const { return m_MonTable; }
    const StageExtraRewardTable* extraRewardTable() const { return m_ExtraRewardTable; }
    StageExtraRewardObj* extraRewardObj() const { return m_ExtraRewardObj.get(); }

    eng::Ref<eng::Object> m_BossStageObj;
    eng::Ref<eng::Object> m_NormalStageObj;
    eng::Ref<tk::TouchItem> m_BossStageBtn;
    eng::Ref<tk::TouchItem> m_NormalStageBtn;
    eng::Ref<tk::Sprite> m_NormalStageBackImg;
    eng::Ref<tk::Sprite> m_OutLineImg;
    eng::Ref<tk::Sprite> m_UnitIconImg;
    eng::Ref<tk::Sprite> m_StarImg[3];
    eng::Ref<eng::Object> m_StarObjTr;
    eng::Ref<eng::Object> m_WorldBossMarkObj;

private:
    void Bind();
    void SetUntouchable();
    int32_t BossAssetId() const;

    bool m_bBound = false;
    int32_t m_nStageIndex = 0;
    int32_t m_nStarNum = 0;
    DungeonType m_DungeonType = DungeonType::Normal;
    StageType m_StageType = StageType::Normal;
    StageEventDel m_StageEventDel;
    std::string m_sImgName;
    const UnitTableData* m_MonTable = nullptr;
    const StageExtraRewardTable* m_ExtraRewardTable = nullptr;
    eng::Ref<StageExtraRewardObj> m_ExtraRewardObj;
};
