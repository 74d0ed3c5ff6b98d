#pragma once
// The relay tower's rooms, one per floor: a monster room shows its enemy player's name and power
// and the enemy team standing in it (or its cleared mark), a reward room a chest, closed or open,
// a holy place the holy object. SelectElbaImg is the animated marker of the current floor.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "modes/relay/ElbaData.h"

class UIUnit_ElbaControl;
class UnitData;
namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class SlicedSprite;
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

// Holder of the enemy models of a monster room: makes them one per frame, animates them and gives
// their assets back with the room.
class ElbaRoomUnitCon : public eng::Component {
public:
    static constexpr float m_MinX = -185.f, m_MaxX = 185.f, m_MinY = -120.f, m_MaxY = -120.f, addZ = -100.f;
    static constexpr float kModelScale = 70.f;

    // Starts making the models of `team` (kept by the caller, the floor record), one per frame; on
    // the current floor an enemy whose carried HP is 0 or less is left out.
    void make_UIUnit(const std::vector<UnitData>* team, bool currentFloor);
    void unitLoadComDel(const std::string& name);
    eng::Vector3 get_Pos(int32_t i) const;
    void reset_Ani();
    void set_DieAll();
    void Release();

    void Update() override;
    void OnDestroy() override;

    const std::vector<UnitData>* elbaUnitList() const { return m_ElbaUnitList; }
    bool bLoadCom() const { return m_bLoadCom; }
    const std::vector<std::string>& assetNameList() const { return m_AssetNameList; }
    const std::vector<eng::Ref<eng::Object>>& unitObjList() const { return m_UnitObjList; }
    const std::vector<eng::Ref<UIUnit_ElbaControl>>& uiUnitElbaConList() const { return m_UIUnit_ElbaControlList; }
    // Models alive now (the dead ones' animators have destroyed them).
    int liveModels() const;

    eng::Ref<eng::Object> m_UnitTr;

private:
    const std::vector<UnitData>* m_ElbaUnitList = nullptr;
    size_t m_nLoadCnt = 0;
    bool m_bLoadCom = true;
    bool m_bCurrent = false;
    bool m_bReleased = false;
    std::vector<std::string> m_AssetNameList;
    std::vector<eng::Ref<eng::Object>> m_UnitObjList;
    std::vector<eng::Ref<UIUnit_ElbaControl>> m_UIUnit_ElbaControlList;
};

class ElbaRoomObj : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ElbaUI/ElbaRoom";
    // The chest, and the texture of the second chest of stages 3, 6, 9, 12 and 13.
    static constexpr const char* kChestPath = "Effect/Etc/Tresure_Box_01";
    static constexpr const char* kChestTexForm = "Effect/UI/Ani/Box/Tex/Tresure_Box_0";
    using ElbaRoomClickDel = std::function<void(ElbaRoomObj&)>;

    void Awake() override;
    void set_ElbaRoom(ElbaType kind, std::shared_ptr<ElbaData> floor, ElbaRoomClickDel click);
    void set_UserInfo(int32_t level, const std::string& nick, int32_t battlePoint);
    void load_ElbaUnit(bool currentFloor);
    void reset_Ani();
    void set_EndAni(bool open);
    void set_Com(bool cleared);
    void set_DieAll();
    void Release();
    void ElbaBtnUI();

    const std::shared_ptr<ElbaData>& elbaData() const { return m_ElbaData; }
    ElbaType elbaType() const { return m_ElbaType; }
    eng::Animation* objAni() const { return m_ObjAni.get(); }
    ElbaRoomUnitCon* unitCon() const { return m_ElbaRoomUnitCon.get(); }
    // The chest's texture (its own, or the second chest's), empty for other rooms.
    const std::string& chestTexture() const { return m_ChestTex; }

    eng::Ref<tk::TouchItem> m_ElbaBtn;
    eng::Ref<eng::Object> m_CenterTr, m_UserInfoObj, m_ClearImgObj;
    eng::Ref<tk::Sprite> m_RoomBackImg;
    eng::Ref<tk::TextMesh> m_FloorText, m_NickNameText, m_BattlePointText;
    eng::Ref<ElbaRoomUnitCon> m_ElbaRoomUnitCon;
    eng::Ref<eng::Object> evtIconObj;

private:
    std::shared_ptr<ElbaData> m_ElbaData;
    ElbaType m_ElbaType = ElbaType::Monster;
    eng::Ref<eng::Animation> m_ObjAni;
    eng::Ref<eng::Object> m_Obj;
    ElbaRoomClickDel m_ClickDel;
    std::string m_ChestTex;
};

// The current floor's marker: frames "Elba_08" to "Elba_10" played back and forth, 0.1 s each.
class SelectElbaImg : public eng::Component {
public:
    void Awake() override;
    void Update() override;
    void add_AniIndex();
    void set_Active(bool on);

    int32_t minNum() const { return m_nMinNum; }
    int32_t maxNum() const { return m_nMaxNum; }
    float showTime() const { return m_fFrameShowTime; }
    const std::vector<std::string>& spNameArr() const { return m_SpNameArr; }
    int32_t aniIndex() const { return m_nAniIndex; }
    int32_t dir() const { return m_nDir; }
    float runTime() const { return m_fRunTime; }

    eng::Ref<tk::SlicedSprite> m_SelectImg;

private:
    int32_t m_nMinNum = 8, m_nMaxNum = 10;
    float m_fFrameShowTime = 0.1f;
    std::string m_sSpName = "Elba_";
    std::vector<std::string> m_SpNameArr;
    int32_t m_nAniIndex = 0;
    int32_t m_nDir = 1;
    float m_fRunTime = 0.f;
    bool m_bRun = false;
};

// The chest and holy object resources of the rooms (registered when the tower's layouts are).
void RegisterElbaRoomResources();
