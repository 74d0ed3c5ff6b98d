#pragma once
// The dungeon lists and the level select. The daily (21) and equipment (22) lists show one entry
// per group of eight worlds (entry k: worlds 8k + 1 … 8k + 8 of the list's dungeon type), open or
// closed by the day and hour masks of the group's first world, with a countdown to the next change
// and the entries left; an open entry opens the level select (49), which shows one button per
// world of the group and starts the chosen level's stage through the stage information screen.
// The rows and counts come from one GetDgnLst (608) per list screen object.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DungeonType.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "data/tables/OrderedMap.h"
#include "ui/PopUpManager.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class SelectLevelBtn;
enum class Con_Nomal_Idx : int32_t;
class WorldTableData;

namespace dungeons {
// Packed indexes: world index = type × 4096 + world × 64; a stage adds its number.
inline constexpr int32_t kWorldsPerGroup = 8;
inline int32_t WorldIndex(DungeonType type, int32_t world) { return int32_t(type) * 4096 + world * 64; }
inline int32_t FirstWorld(int32_t group) { return group * kWorldsPerGroup + 1; }
// The stage of level i of group k: type × 4096 + k × 512 + 65 + 64 i (stage 1 of world 8k + 1 + i).
inline int32_t LevelStage(DungeonType type, int32_t group, int32_t level) {
    return int32_t(type) * 4096 + group * 512 + 65 + 64 * level;
}
}  // namespace dungeons

class DungeonListScreen;

class DungeonListItem : public eng::Component {
public:
    // The entry's parts by name: "m_TextImg", "m_BackImg", "ImgTxtOpen", "m_EnterBtn",
    // "m_EnterInfoText", "CloseImgObj", "TxtOpenCount".
    static eng::Object* Build(eng::Object* parent, const std::string& name, eng::Vector3 at);

    void Awake() override;
    void Start() override;

    void set_DungeonData(const WorldTableData* world, DungeonType type, int32_t entry);
    void OnUpdate();
    void checkDungeon();
    void set_Active(bool open);
    void reset_EnterCount();
    void set_DungeonInfo(eng::DateTime time);
    void pop_SelectLevelWindow();

    DungeonType type() const { return m_Type; }
    int32_t worldIDX() const { return m_nWorld; }
    bool isOpen() const { return m_bIsOpen; }
    const WorldTableData* worldData() const { return m_pWorldData; }
    eng::DateTime openTime = eng::DateTime::MinValue, closeTime = eng::DateTime::MinValue;

    DungeonType m_Type = DungeonType::Daily;
    int32_t m_nWorld = 0;
    bool m_bIsOpen = false;
    eng::Ref<tk::Sprite> m_TextImg, m_BackImg, ImgTxtOpen;
    eng::Ref<tk::TouchItem> m_EnterBtn;
    eng::Ref<tk::TextMesh> m_EnterInfoText, TxtOpenCount;
    eng::Ref<eng::Object> CloseImgObj;
    // The list it sits in, told which world it opened.
    eng::Ref<DungeonListScreen> m_List;

private:
    const WorldTableData* m_pWorldData = nullptr;
};

// What the daily and equipment lists share; each names its dungeon type and event badges.
class DungeonListScreen : public UIBase {
public:
    void Awake() override;
    void Update() override;
    void BringIn() override;
    void backPopUp() override {}
    void Save_UI() override;
    void Load_UI() override;

    void recive_GetDgnLst(const JsonValue& data);
    void set_Data();
    const std::vector<eng::Ref<DungeonListItem>>& entries() const { return m_DungeonList; }
    bool requested() const { return m_bRequested; }

    std::vector<eng::Ref<DungeonListItem>> m_DungeonList;
    // The last world it opened the level select on, kept in its saved form.
    int32_t m_nOpenedWorld = 0;
    float m_nRefreshTime = 0.f;
    OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>> dic_evtIconObj;

protected:
    virtual DungeonType dungeonType() const = 0;
    virtual UI_InfoType screenType() const = 0;
    virtual std::vector<Con_Nomal_Idx> eventKinds() const = 0;
    virtual eng::Vector3 eventIconPos() const = 0;
    // Shown again: the equipment list counts anew, the daily one keeps its counts.
    virtual void refreshAgain() {}

    bool m_bRequested = false;
};

class Dungeon_Daily : public DungeonListScreen {
public:
    static constexpr const char* kLayout = "UI_RH/DungeonUI/Dungeon_Daily";
    static constexpr int kEntries = 3;

protected:
    DungeonType dungeonType() const override { return DungeonType::Daily; }
    UI_InfoType screenType() const override { return UI_InfoType::DailyDungeon; }
    std::vector<Con_Nomal_Idx> eventKinds() const override;
    eng::Vector3 eventIconPos() const override { return {19.f, -85.f, -20.f}; }
};

class Dungeon_Equipment : public DungeonListScreen {
public:
    static constexpr const char* kLayout = "UI_RH/DungeonUI/Dungeon_Equipment";
    static constexpr int kEntries = 3;

    void Awake() override;
    eng::Ref<tk::TextMesh> TxtShareCount;

protected:
    DungeonType dungeonType() const override { return DungeonType::Equip; }
    UI_InfoType screenType() const override { return UI_InfoType::EquipDungeon; }
    std::vector<Con_Nomal_Idx> eventKinds() const override;
    eng::Vector3 eventIconPos() const override { return {19.f, -132.f, -5.f}; }
    void refreshAgain() override;
};

class Dungeon_SelectLevel : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::Dungeon_SelectLevel;
    // Followed on the showing it comes with; shown again without it keeps its world.
    struct Args {
        DungeonType type = DungeonType::Daily;
        int32_t world = 0;
    };
    static constexpr const char* kLayout = "UI_RH/DungeonUI/Dungeon_SelectLevel";
    static constexpr const char* kItemLayout = "UI_RH/ListItem/SelectLevelListItem";
    static constexpr int GAP_X = 206;
    static constexpr int kMaxLevels = 8;
    static constexpr int kMaxGroups = 64;
    static constexpr float kVisibleLength = 618.f;

    void Awake() override;
    void BringIn() override;
    void refreshValue() override;
    void backPopUp() override {}
    void Save_UI() override;
    void Load_UI() override;

    void set_DungeonData();
    void reset_EnterCountText();
    void reset_Scroll();
    eng::Vector3 get_ListItemPos(int32_t index);
    void click_Del(int32_t index);
    void ResetEnterCount();
    void ResetPopupResult(PopResult result, const PopupParam& param);
    void ResetDungeonReceive(const JsonValue& data);
    void OutEvent();

    // The scroll as a share of its range (0 at the first button).
    float scrollValue() const;
    int32_t lastStarred() const { return m_lastStarred; }

    DungeonType m_Type = DungeonType::Daily;
    int32_t m_nWorld = 0;
    int32_t m_nEnterCount = 0;
    std::vector<eng::Ref<SelectLevelBtn>> m_SelectLevelBtnList;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_LevelBtnTrans;
    eng::Ref<tk::TextMesh> m_EnterCountText, m_RsTkCnt, m_InfoText, m_SelectLevelText;
    eng::Ref<tk::TouchItem> m_ResetBtn;
    eng::Ref<tk::Sprite> m_RsTkIcon, m_TimeTitleTextImg;
    OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>> dic_evtIconObj;
    eng::Vector3 listItemPos;

private:
    int32_t m_lastStarred = 0;
};

// The dungeon screens' layouts, ahead of the placeholder screens.
void RegisterDungeonLayouts();
