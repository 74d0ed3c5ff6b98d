#pragma once
// The premium select draw (screen 153, from the hero gacha's premium button): the player picks one
// of four tribes and one of three jobs and pays the select draw's diamonds; the server answers with
// one hero of them and that hero's new soul-stone total. While the cooldown runs a draw needs a
// premium select draw in hand; the diamonds are checked either way. After the answer the screen
// closes and the gacha below presents the stones as one card.
#include <array>
#include <cstdint>
#include <string>

#include "data/wire/Json.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk

class PrmDrawItemJobBtn : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/PrmDrawItemJobBtn";
    void Awake() override;
    void SelectUI(bool selected);
    bool selected() const { return m_selected; }

    eng::Ref<tk::TouchItem> SelectBtn;
    eng::Ref<tk::Sprite> BackImg, Icon_Img, TextImg;
    int32_t value = 0;

private:
    bool m_selected = false;
};

class PreamiumDrawItemUI : public UIBase {
public:
    static constexpr UI_InfoType kInfoType = UI_InfoType::PrmDrawItemUI;
    static constexpr float kButtonGap = 176.f;
    static constexpr float kButtonStart = -200.f;

    void Awake() override;
    void BringIn() override;

    void Get_TouchItemLst(int row, int index);
    void Touch_SelDrawItem();
    void Result_AskBuyPopup(bool yes);
    void Recv_SelDrawITem(const JsonValue& reply);
    void Touch_UiClose();
    void Touch_UnitBookList();

    std::array<eng::Ref<PrmDrawItemJobBtn>, 4> SpeciesLst{};
    std::array<eng::Ref<PrmDrawItemJobBtn>, 3> JobLst{};
    eng::Ref<PrmDrawItemJobBtn> SelectSpec;
    eng::Ref<PrmDrawItemJobBtn> SelectJob;

    eng::Ref<tk::TextMesh> Title_Text, Info_Text, Price_Text, species_Text, job_Text;
    eng::Ref<tk::TouchItem> PopupClose_Btn, BuyDrawItem_Btn, UnitLst_Btn;
    eng::Ref<eng::Object> species_Parent, job_Parent;
};

void RegisterPrmDrawItemLayouts();
