/*
 * Builds and fills a scrolling panel that lists the rewards of a draw. The two layout functions at
 * the end create the object trees, and Start then finds the panel's parts by name, writes the
 * title and headers and has MakeListItem create the rows. Each row gets its values through
 * SetInfo, from arrays in the panel class that are read at the same index, so those arrays must
 * keep the same order. A row owns the icon object it makes and releases it when destroyed.
 */
#include "shop/gacha/screens/UI_GachaProductInfo.h"

#include <string>

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Item_IconObj.h"

namespace {
// Start gives the headers the texts from 13 on, so four headers use 13 to 16. Text 17 is the panel
// title, which a fifth header would show as well.
constexpr int kHeaders = 4;
constexpr float kListViewHeight = 460.f;
}  // namespace

// ---- a row ----

void GachaProductInfoItem::SetInfo(const ItemIconData& data, int32_t nameIndex, int32_t per, int32_t startCount,
                                   int32_t endCount, int32_t row) {
    // The parts are looked up here and not in a Start method, so a row can be filled straight
    // after it is instantiated.
    eng::Object* r = object();
    m_ImgBackground = ui::Part(r, "ImgBackground");
    m_ItemIconTr = ui::Part(r, "ItemIconTr");
    m_ImgItemIcon = ui::Part<tk::Sprite>(r, "ImgItemIcon");
    m_TxtName = ui::Part<tk::TextMesh>(r, "TxtName");
    m_TxtPer = ui::Part<tk::TextMesh>(r, "TxtPer");
    m_TxtCount = ui::Part<tk::TextMesh>(r, "TxtCount");
    m_TxtEtc = ui::Part<tk::TextMesh>(r, "TxtEtc");

    ui::Show(m_ImgBackground, row % 2 == 0);
    // The first two rows show a fixed sprite and ignore data; the others build a real item icon
    // from it. Both are placed at the same spot in the layout, so the sprite has to be hidden when
    // the icon is used.
    if (row < 2) {
        ui::Show(m_ImgItemIcon, true);
        ui::SetSprite(m_ImgItemIcon, row == 0 ? "CommonIcon_139" : "CommonIcon_13");
    } else {
        ui::Show(m_ImgItemIcon, false);
        if ((m_Icon = UIManager::instance().MakeItemIconObj(m_ItemIconTr.get(), {0.f, 0.f, 0.f}))) {
            m_Icon->object()->transform().setLocalScale(eng::Vector3::one());
            m_Icon->set_IconData(data, {});
            m_Icon->hide_HaveNum(true);
        }
    }
    // The same nameIndex array points into two different text tables, and the row decides which.
    // Row 2 with index 29 reads UserPointText, while row 3 with index 6 reads NewGachaUIText.
    // Reordering the rows therefore means updating NameFromGachaTexts too.
    const std::string name = UI_GachaProductInfo::NameFromGachaTexts(row) ? TextData::NewGachaUIText.get(nameIndex)
                                                                           : TextData::UserPointText.get(nameIndex);
    ui::SetLabel(m_TxtName, name);
    // Chances are whole percentages, and the nine built-in values add up to 100; a change to one
    // needs a matching change elsewhere.
    ui::SetLabel(m_TxtPer, CsFormat("{0}%", {per}));
    // Equal bounds collapse to one number: row 2 (1 and 1) shows "1", row 0 (10 and 500) shows
    // "10~500".
    ui::SetLabel(m_TxtCount, startCount == endCount ? std::to_string(startCount) : CsFormat("{0}~{1}", {startCount, endCount}));
    static constexpr int kNotes[] = {-1, 10, 11, 12, 12};
    // Row 1 takes note 10, row 2 note 11, rows 3 and 4 note 12. Row 0 and the rows from 5 on have
    // -1 and show a dash; the range test keeps rows beyond the array from reading past its end.
    const int note = row >= 0 && row < 5 ? kNotes[row] : -1;
    ui::SetLabel(m_TxtEtc, note < 0 ? std::string("-") : TextData::NewGachaUIText.get(note));
}

void GachaProductInfoItem::OnDestroy() {
    // Null for the first two rows, which never make an icon object.
    if (m_Icon) m_Icon->Release();
    m_Icon = nullptr;
}

// ---- the panel ----

void UI_GachaProductInfo::Start() {
    eng::Object* r = object();
    ListTr = ui::Part(r, "ListScroll/ListTr");
    BtnExit = ui::Part<tk::TouchItem>(r, "BtnExit");
    TxtTitle = ui::Part<tk::TextMesh>(r, "TxtTitle");
    TxtTitleList = ui::Part(r, "TxtTitleList");
    ui::Bind(BtnExit, this, &UI_GachaProductInfo::OnClick_Exit);
    ui::SetLabel(TxtTitle, TextData::NewGachaUIText.get(17));
    if (eng::Object* headers = TxtTitleList.get()) {
        // k advances only for children that carry a text, so a purely decorative child would not
        // use up a header text.
        int k = 0;
        for (eng::Object* h : headers->children())
            if (auto* mesh = h->GetComponent<tk::TextMesh>()) ui::SetLabel(mesh, TextData::NewGachaUIText.get(13 + k++));
    }
    // Comes after the lookups because the rows are parented to ListTr.
    MakeListItem();
}

void UI_GachaProductInfo::MakeListItem() {
    for (int i = 0; i < GACHA_PRODUCT_ITEM_COUNT; ++i) {
        eng::Object* o = tk::Layouts::Instantiate(GachaProductInfoItem::kLayout);
        // Every row uses the same layout, so a failure ends the loop and leaves the remaining
        // m_Items null. An instance without the row component only skips its own entry.
        if (!o) return;
        o->SetParent(ListTr.get(), false);
        o->setName("Row" + std::to_string(i));
        // Rows go downwards from 108 in steps of 122: row 1 is at -14 and row 8 at -868.
        o->transform().setLocalPosition({listStartPos.x, listStartY - listHei * float(i), listStartPos.z});
        auto* item = o->GetComponent<GachaProductInfoItem>();
        if (!item) continue;
        const size_t k = size_t(i);
        item->SetInfo(ItemIconData(moneyType[k], tableId[k], 0), nameIndex[k], per[k], startCount[k], endCount[k], i);
        m_Items[k] = item;
    }
}

void UI_GachaProductInfo::OnClick_Exit() { eng::Object::Destroy(object()); }

// ---- layouts ----

void RegisterGachaProductInfoLayouts() {
    using tk::Layouts;
    Layouts::Register(UI_GachaProductInfo::kLayout, [] {
        eng::Object* root = eng::Object::Create("UI_GachaProductInfo");
        // Takes every touch meant for the gacha screen below while the panel is open.
        Layouts::Button(root, "Block", {0.f, 0.f, 1.f}, 1280.f, 800.f);
        Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, -10.f, 0.5f}, 880, 580);
        Layouts::Caption(root, "TxtTitle", {0.f, 250.f, -1.f});
        eng::Object* headers = Layouts::SpriteNode(root, "TxtTitleList", "Common_ListTitle", {0.f, 200.f, -1.f}, 840, 40);
        // The first header has its own x; the others come to -90, 90 and 270, the same x as
        // TxtPer, TxtCount and TxtEtc in the row layout.
        for (int k = 0; k < kHeaders; ++k)
            Layouts::Caption(headers, "Header" + std::to_string(k), {k == 0 ? -230.f : -270.f + 180.f * float(k), 0.f, -0.5f});
        eng::Object* scroll = Layouts::Scroll(root, "ListScroll", "ListTr", {0.f, -60.f, -1.f}, 860.f, kListViewHeight);
        // Nine rows of 122 make 1098, against a view of 460. The 9 has to follow
        // GACHA_PRODUCT_ITEM_COUNT, or the last rows could not be scrolled to.
        if (auto* area = scroll->GetComponent<tk::ScrollArea>()) area->contentHeight = UI_GachaProductInfo::listHei * 9.f;
        // Row 0 (at y 108 of the list) sits just inside the top edge of the view.
        if (eng::Object* list = scroll->Find("ListTr"))
            list->transform().setLocalPosition({0.f, kListViewHeight / 2.f - UI_GachaProductInfo::listHei / 2.f - 108.f, 0.f});
        Layouts::Button(root, "BtnExit", {400.f, 250.f, -2.f}, 60.f, 60.f, "Common_Close");
        root->AddComponent<UI_GachaProductInfo>();
        return root;
    });
    Layouts::Register(GachaProductInfoItem::kLayout, [] {
        eng::Object* root = eng::Object::Create("GachaProductInfoItem");
        Layouts::SpriteNode(root, "ImgBackground", "Common_ListStripe", {0.f, 0.f, 0.5f}, 840, 118);
        Layouts::Node(root, "ItemIconTr", {-350.f, 0.f, -0.5f});
        Layouts::SpriteNode(root, "ImgItemIcon", "CommonIcon_13", {-350.f, 0.f, -0.5f}, 90, 90);
        Layouts::Label(root, "TxtName", {-290.f, 10.f, -1.f});
        Layouts::Caption(root, "TxtPer", {-90.f, 0.f, -1.f});
        Layouts::Caption(root, "TxtCount", {90.f, 0.f, -1.f});
        Layouts::Caption(root, "TxtEtc", {270.f, 0.f, -1.f});
        root->AddComponent<GachaProductInfoItem>();
        return root;
    });
}

namespace {
const bool kLayoutsAdded = AddScreenLayouts("shop/UI_GachaProductInfo", &RegisterGachaProductInfoLayouts);
}  // namespace
