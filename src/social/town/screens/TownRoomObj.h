#pragma once
// One work room of the town screen: locked by player level, empty (choose a work type), choosing
// the hours, working (countdown, guard countdown, the party walking in the room) and done
// (collect). LobbyRoomUnitCon shows the room's party as small walking hero models, one requested a
// frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/GetItemData.h"
#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

class TownData;
class UIUnit_ElbaControl;
namespace eng {
class Object;
}
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class LobbyRoomUnitCon : public eng::Component {
public:
    static constexpr float kMinX = -185.f, kMaxX = 185.f, kModelScale = 58.f;

    // Keeps the list and the parent and starts the loader on them.
    void set_LobbyUnit(std::vector<int32_t> heroes, eng::Object* parent);
    // The loader again on the kept list; it goes on from where it stopped.
    void Load_LobbyUnit();
    void reset_Ani();
    void Release();
    void unitLoadComDel(const std::string& name);

    void Update() override;
    void OnDestroy() override;

    const std::vector<int32_t>& lobbyUnitList() const { return m_LobbyUnitList; }
    bool bLoadCom() const { return m_bLoadCom; }
    size_t loadCnt() const { return m_nLoadCnt; }
    const std::vector<std::string>& assetNameList() const { return m_AssetNameList; }
    const std::vector<eng::Ref<eng::Object>>& unitObjList() const { return m_UnitObjList; }
    const std::vector<eng::Ref<UIUnit_ElbaControl>>& uiUnitElbaConList() const { return m_UIUnit_ElbaControlList; }
    // Models that still exist.
    int liveModels() const;

private:
    std::vector<int32_t> m_LobbyUnitList;
    eng::Ref<eng::Object> m_UnitTr;
    size_t m_nLoadCnt = 0;
    bool m_bLoadCom = true;
    bool m_bHasList = false;
    std::vector<std::string> m_AssetNameList;
    std::vector<eng::Ref<eng::Object>> m_UnitObjList;
    std::vector<eng::Ref<UIUnit_ElbaControl>> m_UIUnit_ElbaControlList;
};

class TownRoomObj : public eng::Component {
public:
    using TownRoomMakeDel = std::function<void(TownRoomObj& room, int32_t hours)>;
    enum class State { None, Locked, Empty, HourChoice, Working };

    void Awake() override;
    void Update() override;

    void set_TownRoom(std::shared_ptr<TownData> room, TownRoomMakeDel del);
    void reset_TownData(std::shared_ptr<TownData> room);
    void Release();

    void select_TownTypeBtnUI(int32_t index);
    void backBtnUI();
    void make_BtnUI(int32_t index);
    void comBtnUI();
    void Receive_AlbaReward(const JsonValue& reply);
    // The collect reply's totals applied to the account: the reward lines of what rose (an item's
    // line whatever its change).
    static std::vector<GetItemData> ApplyAlbaReward(const JsonValue& reply);

    const std::shared_ptr<TownData>& townData() const { return m_TownData; }
    bool bMake() const { return m_bMake; }
    State state() const { return m_State; }
    const std::array<int32_t, 3>& makeTimeArr() const { return m_MakeTimeArr; }
    LobbyRoomUnitCon* unitCon() const { return m_TownUnitCon.get(); }

    eng::Ref<tk::Sprite> m_RoomBackImg, m_TitleTextImg, m_ComImg, ChoiceInfoImg;
    eng::Ref<tk::TextMesh> m_TitleText, m_EndTimeText, m_LockLevelText, m_GuardTimeText;
    eng::Ref<eng::Object> m_TownTypeObj, m_MakeObj, m_ComObj, m_ComItemObj, m_ComDiaObj, m_LockObj, m_GuardObj, m_CenterTr;
    std::array<eng::Ref<tk::TouchItem>, 3> m_TownTypeBtn, m_MakeBtn;
    std::array<eng::Ref<tk::Sprite>, 3> m_MakeObjImg;
    std::array<eng::Ref<tk::TextMesh>, 3> m_MakeHourText;
    eng::Ref<tk::TouchItem> m_BackBtn, m_MakeComBtn;
    eng::Ref<LobbyRoomUnitCon> m_TownUnitCon;
    eng::Ref<eng::Object> rwdEvtIconObj;

private:
    void ShowDone();
    void TickCountdown();
    void TickGuard();

    std::shared_ptr<TownData> m_TownData;
    bool m_bMake = false;
    State m_State = State::None;
    std::array<int32_t, 3> m_MakeTimeArr{1, 3, 6};
    TownRoomMakeDel m_MakeBtnDel;
    // The countdown asks every 5 s, the guard every second, both from the working state on.
    bool m_bCountdown = false, m_bGuard = false;
    float m_fCountdownWait = 0.f, m_fGuardWait = 0.f;
};
