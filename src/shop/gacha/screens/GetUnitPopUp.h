#pragma once
// The popup that presents one hero the player has just obtained (popup kind GetUnitPopUp): the
// hero's model poses, with its name, its stars and, for a reward that carried a count, a guide
// line. A touch on the mask closes it with OK; the board button opens the hero's comment board
// and closes the popup once the board is in. The opener passes [table id, stars, count] (a JSON
// list or a list of numbers) and shows its next hero from the answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/wire/Json.h"
#include "engine/Ref.h"
#include "ui/PopUpManager.h"

namespace eng {
class Animation;
class Object;
}  // namespace eng
namespace tk {
class TextMesh;
class TouchItem;
}  // namespace tk
class UnitStarEffUI;

class GetUnitPopUp : public PopupControl {
public:
    static constexpr PopUpUI kPopUpUI = PopUpUI::GetUnitPopUp;
    static constexpr float kPoseWait = 0.5f;
    static constexpr float kEffectWait = 0.35f;
    static constexpr float kModelScale = 80.f;

    // [table id, stars, count] out of the opener's object; none (with a log line) for anything
    // else or a list shorter than three numbers.
    struct Entry {
        int32_t tableId = 0;
        int32_t stars = 0;
        int32_t count = 0;
    };
    static std::optional<Entry> ReadEntry(const std::any& object);

    void initPopUp(std::optional<PopupData> popupData) override;
    void OnDestroy() override;
    void UnitLoadComDel(const std::string& assetName);
    void OutEvent();
    void TouchUnitBoard();
    void reciveBoardData(const JsonValue& reply);

    int32_t m_nTableID = 0;
    std::string m_UnitAssetName;
    eng::Ref<eng::Object> m_UnitObj;
    eng::Ref<eng::Animation> m_UnitAni;
    eng::Ref<UnitStarEffUI> m_pUnitStarEff;

    eng::Ref<eng::Object> m_UnitTr, m_uiStarEffTrans;
    eng::Ref<tk::TextMesh> m_GuideText, m_unitName;
    eng::Ref<tk::TouchItem> m_Mask, m_boardBtn;

private:
    void Pose();
    void ReleaseModel();
    bool m_bClosed = false;
};

void RegisterGetUnitPopUpLayout();
