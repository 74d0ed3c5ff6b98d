#pragma once
// RealRaidMainUI (99): the real-time raid bosses open now, one RealRaidBossListItem each side by
// side, the pick of one, today's free raid entries, and making a private room or joining an open
// one of the picked boss.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/rows/ModeTables.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "net/NetKind.h"
#include "ui/UIBase.h"

class Item_IconObj;
namespace tk {
class ScrollArea;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class RealRaidBossListItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/RealRaidBossListItem";
    static constexpr const char* kTopDecoForm = "NetDungeon_{0}-1";
    static constexpr const char* kBottomDecoForm = "NetDungeon_{0}-2";
    static constexpr const char* kBossForm = "NetDungeonBoss_{0}";
    static constexpr const char* kEffectForm = "Effect/UI/RealRaidGrade_{0}";
    // Below this enter level a row has no level gate and shows "free entry".
    static constexpr int32_t kFreeEntryBelow = 29;
    using SelectDel = std::function<void(int32_t listIndex)>;

    void Awake() override;
    void set_ListItem(const RealRaidTableData& row, int32_t listIndex, SelectDel del);
    void set_Select(bool on);
    void ReleaseIcon();

    const std::optional<RealRaidTableData>& realRaidTableData() const { return m_RealRaidTableData; }
    int32_t listIndex() const { return m_nListIndex; }
    int32_t dungeonGrade() const { return m_nDungeonGrade; }
    int32_t enterLevel() const { return m_nEnterLevel; }
    bool selected() const { return m_bSelect; }
    // The grade's select effect, made once (hidden until selected).
    eng::Object* selectEffect() const { return m_SelectEffect.get(); }

    eng::Ref<tk::Sprite> m_TopDecoSp, m_BottomDecoSp, m_BossImgSp;
    eng::Ref<eng::Object> m_EnterLevelObj, m_FreeEntryObj, m_SelectEffectTr, m_RewardIconTr;
    eng::Ref<tk::TextMesh> m_EnterLevelText, m_TeamExpText;
    eng::Ref<tk::TouchItem> m_SelectBtn;

private:
    void Bind();
    void OnSelect();
    bool m_bBound = false;
    std::optional<RealRaidTableData> m_RealRaidTableData;
    int32_t m_nListIndex = 0;
    SelectDel m_Del;
    int32_t m_nDungeonGrade = 1;
    int32_t m_nEnterLevel = 0;
    bool m_bSelect = false;
    eng::Ref<eng::Object> m_SelectEffect;
    eng::Ref<Item_IconObj> m_RewardIcon;
};

class RealRaidMainUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::RealRaidMainUI;
    static constexpr const char* kLayout = "UI_RH/RaidUI/RealRaidMainUI";
    static constexpr float START_X = -315.f, GAP_X = 315.f, GAP_SE = 5.f;
    // The once-only bit of the raid's first entry and its tutorial story.
    static constexpr int32_t kFirstEntryBit = 4194304;
    static constexpr const char* kFirstEntryTuto = "FIRST_RAID_ENTER";

    void BringIn() override;
    void Save_UI() override;
    void Load_UI() override;

    void TouchRoomMake() { JoinRoom(NETKIND::RAID_SCERET_ROOMCREATE); }
    void TouchEnter() { JoinRoom(NETKIND::RAID_ROOMJOIN); }
    // The pick of the item at the display position; refused below its enter level.
    void SelectBoss(int32_t listIndex);

    const std::vector<eng::Ref<RealRaidBossListItem>>& bossList() const { return m_RaidBossList; }
    int32_t selectBossIndex() const { return m_nSelectBossIndex; }
    int32_t freeCount() const { return m_nFreeCount; }
    tk::ScrollArea* scrollArea() const { return m_ScrollArea.get(); }

    eng::Ref<tk::TouchItem> m_RoomMakeBtn, m_EnterBtn;
    eng::Ref<eng::Object> m_Tr, m_WtBellMark;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<tk::TextMesh> m_EnterCountText;

private:
    void Bind();
    void MakeBossList();
    void RefreshFreeCount();
    void JoinRoom(NETKIND kind);
    bool m_bBound = false;
    std::vector<eng::Ref<RealRaidBossListItem>> m_RaidBossList;
    int32_t m_nSelectBossIndex = 0;
    int32_t m_nFreeCount = 0;
    eng::Vector3 m_ListItemPos;
};
