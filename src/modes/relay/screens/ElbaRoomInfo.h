#pragma once
// The tower screen's panel of the floor the player stands on, and that floor's action: a monster
// room shows both teams and opens the party screen; a reward room claims its chest (1102) and
// plays its opening; a holy place plays the blessing and claims its buff (1103). A taken floor is
// marked cleared only when its popup is confirmed, and the tower moves on; after the top floor the
// completion effect plays. The tower screen presses the same action every frame of an automatic
// run.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "modes/relay/ElbaData.h"

class ElbaUI;
class ElbaUnitIconObj;
class UnitData;
namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class ElbaRoomInfo : public eng::Component {
public:
    static constexpr int32_t kSlots = 5;
    // What a reply may carry at most: material rows of a chest and heroes granted by a blessing.
    static constexpr size_t kMaxMaterialRows = 64, kMaxGrantedHeroes = 15;
    static constexpr float kBlessingSeconds = 1.33f, kRewardSeconds = 2.f;

    void Awake() override;
    void OnDestroy() override;

    void Set_ElbaInfo(ElbaUI* screen, std::shared_ptr<ElbaData> floor);
    void ElbaRoomClickDel();
    ElbaUnitIconObj* Create_UnitIcon(eng::Object* parent, int32_t slot);
    void ChildLstAllDelete(eng::Object* parent);
    void SetUserPowerText();
    void set_Open();

    void Recive_ElbaReward(const JsonValue& reply);
    void Receive_SntmBuf(const JsonValue& reply);
    void PopupResultReward();
    void PopupResultSntmBuff();
    void PopupResultFreePass();

    const std::shared_ptr<ElbaData>& elbaData() const { return m_ElbaData; }
    bool openAni() const { return m_bOpenAni; }
    eng::Object* comEffect() const { return m_ComEffect.get(); }

    eng::Ref<tk::TouchItem> StartBtn, OpentBtn;
    eng::Ref<tk::Sprite> m_OpenBtnText, BackImg;
    eng::Ref<tk::TextMesh> TitleText, InfoText, MyNickName, EnemyNickName, MyPower, EnemyPower;
    std::array<eng::Ref<tk::TextMesh>, 2> PowerTitle;
    eng::Ref<eng::Object> RewardAndBufObj, MonsterObj, RewardParent, MyMonParent, EnemyMonParent;

private:
    // Hides the floor marker for the top floor, else glides to the current one; then refills.
    void MoveOn();
    void ElbaRewardEffect();
    void OpenSntmBufAni();
    void ElbaComEffectAni();
    bool LastFloor() const;

    std::shared_ptr<ElbaData> m_ElbaData;
    eng::Ref<ElbaUI> elbaui;
    bool m_bOpenAni = false;
    eng::Ref<eng::Animation> m_ObjAni;
    eng::Ref<eng::Object> m_Obj;
    eng::Ref<eng::Object> m_ComEffect;
};
