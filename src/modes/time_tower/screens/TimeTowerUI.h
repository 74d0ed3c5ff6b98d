#pragma once
// The time tower (23): six dungeons open on certain weekdays and hours. One row per dungeon with
// its name image, whether it is open, the time until it opens or closes and the entries used; an
// open row leads to the dungeon's level choice, a closed one shows its description. The list is
// asked for once per screen object; the rows follow the clock every second while shown.
#include <array>
#include <cstdint>

#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "data/tables/OrderedMap.h"
#include "data/wire/Json.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class WorldTableData;
enum class Con_Nomal_Idx : int32_t;

// One dungeon of the time tower.
class TowerListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/DungeonUI/TowerListItem";

    void Awake() override;
    void initItem(int32_t index);
    // A missing world row leaves the row empty and inert.
    void set_DungeonData(const WorldTableData* row);
    void check_Time();
    void set_State(bool open);
    void EnterBtnUI();

    bool isOpen() const { return m_bOpen; }
    int32_t listIndex() const { return m_nListIndex; }
    const WorldTableData* worldTable() const { return m_WorldTable; }
    eng::DateTime openTime = eng::DateTime::MinValue, closeTime = eng::DateTime::MinValue;

    eng::Ref<tk::Sprite> m_back, m_stageName;
    eng::Ref<tk::TouchItem> m_btn;
    eng::Ref<tk::TextMesh> m_EnterCntText, m_ClosedTimeText, m_OpenTimeText;
    eng::Ref<eng::Object> m_OpenTimeTitle;

private:
    void Bind();
    bool m_bBound = false;
    const WorldTableData* m_WorldTable = nullptr;
    bool m_bOpen = false;
    int32_t m_nListIndex = 0;
};

class TimeTowerUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::TimeTowerUI;
    static constexpr const char* kLayout = "UI_RH/DungeonUI/TimeTowerUI";
    static constexpr int32_t kRows = 6;
    // World number of row i: 1 + 8 i.
    static constexpr int32_t WorldNumber(int32_t row) { return 1 + 8 * row; }

    void BringIn() override;
    void Dismiss() override;
    void Update() override;
    void refreshValue() override;
    void Save_UI() override;
    void Load_UI() override {}

    void recive_GetDgnLst(const JsonValue& reply);
    void set_Data();
    void check_Time();

    const std::array<eng::Ref<TowerListItem>, kRows>& towerList() const { return m_TowerList; }
    // The rows follow the clock (the list has come).
    bool checking() const { return m_bCheck; }

    std::array<eng::Ref<eng::Object>, kRows> m_listTrans;
    eng::Ref<eng::Object> m_listObj;

private:
    void makeDungeonList();
    void StartCheck();

    std::array<eng::Ref<TowerListItem>, kRows> m_TowerList;
    bool m_bDismiss = false;
    bool m_bCheck = false;
    float m_checkTime = 0.f;
    OrderedMap<Con_Nomal_Idx, eng::Ref<eng::Object>> dic_evtIconObj;
};

void RegisterTimeTowerLayouts();
