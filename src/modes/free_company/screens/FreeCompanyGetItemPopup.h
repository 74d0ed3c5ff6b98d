#pragma once
// The company's drop history (screen 95): one column for each boss of the series already
// defeated, with the boss, its gold and everything it dropped. It reads the boss list once, when
// it opens.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "modes/free_company/FreeCompanyData.h"
#include "ui/UIBase.h"

namespace eng {
class Object;
}
namespace tk {
class ScrollArea;
class TextMesh;
class TouchItem;
}  // namespace tk
class FreeCompanyBossInfoWindow;
class Item_IconObj;

// One defeated boss: its window, its gold and its drops, four a line.
class FreeCompanyGetItemHis : public eng::Component {
public:
    static constexpr const char* kLayout = "UI_RH/ListItem/FreeCompanyGetItemHis";
    static constexpr eng::Vector3 START_POS{-144.f, 51.f, 0.f};
    static constexpr float GAP = 96.f;
    static constexpr int32_t MAX_WIDTH = 4;
    static constexpr float ITEM_SCALE = 0.8f;

    void Awake() override;
    void set_List(const FreeCompanyData& boss);
    void Release();
    const std::vector<eng::Ref<Item_IconObj>>& itemIcons() const { return m_ItemIconList; }
    float contentLength() const { return m_fContentLength; }

    eng::Ref<FreeCompanyBossInfoWindow> m_BossInfoWindow;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_Tr;
    eng::Ref<tk::TextMesh> m_GetGoldText;
    std::vector<eng::Ref<Item_IconObj>> m_ItemIconList;

private:
    void Bind();
    bool m_bBound = false;
    float m_fContentLength = 0.f;
};

class FreeCompanyGetItemPopup : public UIBase {
public:
    static constexpr float START_X = -300.f;
    static constexpr float GAP_X = 350.f;
    static constexpr float kLengthPad = 10.f;

    void Awake() override;
    void BringIn() override;
    void DeviceBackBtn() override;
    void backPopUp() override;
    void make_ListItem(const FreeCompanyData& boss, int32_t column);
    void Release();

    const std::vector<FreeCompanyData>& freeCompanyList() const { return m_FreeCompanyList; }
    void freeCompanyList(std::vector<FreeCompanyData> list) { m_FreeCompanyList = std::move(list); }
    const std::vector<eng::Ref<FreeCompanyGetItemHis>>& columns() const { return m_FreeCompanyGetItemHis; }

    eng::Ref<tk::TouchItem> m_BackBtn;
    eng::Ref<tk::ScrollArea> m_ScrollArea;
    eng::Ref<eng::Object> m_Tr;
    eng::Vector3 m_ItemPos{};
    std::vector<eng::Ref<FreeCompanyGetItemHis>> m_FreeCompanyGetItemHis;
    std::vector<FreeCompanyData> m_FreeCompanyList;

private:
    void Bind();
    void init();
    bool m_bBound = false;
};

void RegisterFreeCompanyGetItemLayouts();
