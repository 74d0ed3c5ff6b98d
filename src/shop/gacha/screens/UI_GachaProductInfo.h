#pragma once
// The hero gacha's product information panel: nine built-in rows of what a draw can give, each
// with its icon, name, chance, count or count range and note. The gacha screen makes it as a child
// of itself; its exit button destroys it.
#include <array>
#include <cstdint>

#include "data/MoneyType.h"
#include "data/rows/ItemIconData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tk {
class Sprite;
class TextMesh;
class TouchItem;
}  // namespace tk
class Item_IconObj;

class GachaProductInfoItem : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GachaUI/GachaProductInfoItem";

    void SetInfo(const ItemIconData& data, int32_t nameIndex, int32_t per, int32_t startCount, int32_t endCount, int32_t row);
    void OnDestroy() override;

    eng::Ref<eng::Object> m_ImgBackground, m_ItemIconTr;
    eng::Ref<tk::Sprite> m_ImgItemIcon;
    eng::Ref<tk::TextMesh> m_TxtName, m_TxtPer, m_TxtCount, m_TxtEtc;
    eng::Ref<Item_IconObj> m_Icon;
};

class UI_GachaProductInfo : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/GachaUI/UI_GachaProductInfo";
    static constexpr int GACHA_PRODUCT_ITEM_COUNT = 9;
    static constexpr float listStartY = 108.f;
    static constexpr float listHei = 122.f;

    const std::array<MoneyType, 9> moneyType = {MoneyType::AnySoStn, MoneyType::SoStn, MoneyType::PmtMtr,
                                                MoneyType::PmtMtr,   MoneyType::UpMtr, MoneyType::EtcIt,
                                                MoneyType::EtcIt,    MoneyType::EtcIt, MoneyType::EtcIt};
    const std::array<int32_t, 9> tableId = {0, 0, 270, 792, 6, 22, 51, 65, 38};
    const std::array<int32_t, 9> nameIndex = {67, 73, 29, 6, 30, 7, 8, 8, 9};
    const std::array<int32_t, 9> per = {10, 60, 7, 6, 13, 1, 1, 1, 1};
    const std::array<int32_t, 9> startCount = {10, 5, 1, 5, 3, 2, 5, 20, 3};
    const std::array<int32_t, 9> endCount = {500, 8, 1, 10, 5, 3, 5, 100, 3};
    const eng::Vector3 listStartPos{};

    void Start() override;
    void MakeListItem();
    void OnClick_Exit();

    std::array<eng::Ref<GachaProductInfoItem>, 9> m_Items{};
    eng::Ref<eng::Object> ListTr;
    eng::Ref<tk::TouchItem> BtnExit;
    eng::Ref<tk::TextMesh> TxtTitle;
    eng::Ref<eng::Object> TxtTitleList;

    // The name of row i: rows 3, 5, 7 and 8 name themselves from the gacha texts, the others by
    // their kind of reward.
    static bool NameFromGachaTexts(int row) { return row == 3 || row == 5 || row == 7 || row == 8; }
};

void RegisterGachaProductInfoLayouts();
