/*
 * Fills and places the tooltip of one item, and runs a short-lived notice that lists received
 * items. Both tooltip entry points run Fill and then Place: Fill binds the scene parts, writes the
 * texts and ends in set_BackImgSize, whose totals Place needs to keep the panel inside its bounds.
 * The notice builds its icons and its fly-up in one call, then Update counts the time and destroys
 * the object. Both classes draw through Item_IconObj, so their Release must run for the icons to
 * hand back their image assets.
 */
#include "ui/widgets/ItemInfoObj.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DefineClass.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/WidgetServices.h"

namespace {

using ui::Show;

float RenderedWidth(const tk::TextMesh* text) { return text ? text->bounds().size.x : 0.f; }

// The kinds whose tooltip line 0 is the kind's description text.
bool DescribedByPointInfo(MoneyType t) {
    // Kinds 2 to 8 are matched by their numeric value, so renumbering MoneyType changes which
    // kinds land here.
    const int32_t v = static_cast<int32_t>(t);
    if (v >= 2 && v <= 8) return true;
    switch (t) {
        case MoneyType::RsWkDgnCnt:
        case MoneyType::RsEquiDgnCnt:
        case MoneyType::DwTk:
        case MoneyType::DiaDwTk:
        case MoneyType::ClrTk:
        case MoneyType::FixedGatchaTicket:
        case MoneyType::AnySoStn:
        case MoneyType::HnrCo:
        case MoneyType::Alchemy:
        case MoneyType::AlchemyPowder:
        case MoneyType::TranscendStone:
        case MoneyType::ChallegeStone:
        case MoneyType::ChallegePortalReset:
        case MoneyType::EternityStone: return true;
        default: return false;
    }
}

}  // namespace

// ================================================================ InfoObj

void InfoObj::Awake() { Bind(); }

// Fill calls this too, so a fill works even before Awake; the flag makes the later call do
// nothing.
void InfoObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_ItemIconTr = ui::Optional<eng::Object>(root, kIconTr);
    m_BackImgSlice = ui::Optional<tk::SlicedSprite>(root, kBack);
    m_OptionBackSlice = ui::Optional<tk::SlicedSprite>(root, kOptionBack);
    m_GoldIconSp = ui::Optional<tk::Sprite>(root, kGoldIcon);
    m_ItemNameText = ui::Optional<TextReSize>(root, kName);
    m_ItemHaveNumText = ui::Optional<tk::TextMesh>(root, kHaveNum);
    m_LimitLevel = ui::Optional<tk::TextMesh>(root, kLimitLevel);
    m_SellPriceText = ui::Optional<tk::TextMesh>(root, kSellPrice);
    m_ItemInfoText.clear();
    for (int i = 0; i < kLines; ++i) {
        const std::string path = std::string(kOptionBack) + "/ItemInfoText" + std::to_string(i);
        // A line that is not found is still pushed as an empty ref, so index i stays line i.
        m_ItemInfoText.push_back(ui::Optional<TextLabel>(root, path.c_str()));
    }
    // Taken once, before Fill moves the label. It is the base position when the layout has no
    // level label.
    if (tk::TextMesh* have = m_ItemHaveNumText.get()) m_vHaveNumTextPos = have->transform().localPosition();
    m_Trans = root;
}

Item_IconObj* InfoObj::itemIcon() const { return m_ItemIconObj.get(); }

// The key packs three numbers, so type must stay below 8 and grade below 16 or two rows share a
// key. Group 3, type 2, grade 5 gives 384 + 32 + 5 = 421.
std::optional<std::string> InfoObj::get_EquipmentName(int32_t group, int32_t type, int32_t grade) {
    const EquipmentTableData* row = TableDataManager::instance().get_EquipmentTableData(group * 128 + type * 16 + grade);
    if (!row) return std::nullopt;
    return row->name;
}

void InfoObj::set_InfoObj(const GetItemData& data) {
    Fill(data);
    Place(m_ItemIconTr.get());
}

void InfoObj::set_InfoObj(const GetItemData& data, eng::Object* anchor) {
    Fill(data);
    Place(anchor);
}

// Only the icon's image goes back. The icon object stays, and the next Fill reuses it.
void InfoObj::Release() {
    if (Item_IconObj* icon = m_ItemIconObj.get()) icon->Release();
}

// A line past the last label is dropped in silence. Fill relies on this when an item has more
// options than labels, and set_BackImgSize clamps the count to match.
void InfoObj::SetLine(int32_t line, const std::string& text) {
    if (line < 0 || static_cast<std::size_t>(line) >= m_ItemInfoText.size()) return;
    if (TextLabel* l = m_ItemInfoText[std::size_t(line)].get()) l->setText(text);
}

void InfoObj::Fill(const GetItemData& data) {
    Bind();
    // 1.
    m_GetItemData = data;
    const MoneyType type = data.itemIconType();
    m_MoneyType = type;

    // 2. The inner icon: re-filled, so its earlier image goes back first.
    if (Item_IconObj* icon = m_ItemIconObj.get()) {
        icon->Release();
    } else {
        eng::Object* anchor = m_ItemIconTr.get() ? m_ItemIconTr.get() : object();
        m_ItemIconObj = WidgetServices::MakeItemIconObj(anchor, eng::Vector3::zero());
        if (Item_IconObj* made = m_ItemIconObj.get()) made->transform().setLocalScale(eng::Vector3::one());
    }
    if (Item_IconObj* icon = m_ItemIconObj.get()) {
        icon->set_IconData(type, data.itemID(), nullptr, -1, false);
        // Comes after set_IconData, which shows the count label again for a nonzero count. The
        // tooltip writes the count in its own label.
        icon->hide_HaveNum(true);
    }

    // 3.
    const std::string name = data.get_ItemName().value_or(std::string());
    if (TextReSize* n = m_ItemNameText.get()) n->setText(name);

    // 4.
    const int32_t limit = data.get_LimitLevel();
    tk::TextMesh* level = m_LimitLevel.get();
    if (level) {
        Show(level->object(), limit > 0);
        if (limit > 0) level->setText(StringFormat(TextData::StageUIText.get(16), limit));
    }

    // 5.
    if (tk::TextMesh* have = m_ItemHaveNumText.get()) {
        if (type == MoneyType::Mon || type == MoneyType::Equip || type == MoneyType::FixedGatchaTicket) {
            Show(have->object(), false);
        } else {
            Show(have->object(), true);
            const int64_t count = data.get_ItemCount();
            std::string countText = std::to_string(count);
            switch (type) {
                case MoneyType::RsWkDgnCnt:
                case MoneyType::RsEquiDgnCnt:
                case MoneyType::PmtMtr:
                case MoneyType::UpMtr:
                case MoneyType::EtcIt: countText = StringFormat(TextData::StatInfoText[11], count, 9999); break;
                case MoneyType::SoStn:
                case MoneyType::AnySoStn: countText = StringFormat(TextData::StatInfoText[11], count, 10000); break;
                default: break;
            }
            have->setText(StringFormat(TextData::StatInfoText[22],
                                       StringFormat(TextData::StatInfoText[0], TextData::UnitUIText.get(13), countText)));
            // Starts from a fixed base on each fill, so repeated fills do not push the label
            // further right. With a level shown, the count goes 10 past its text: base x -80 and a
            // level 60 wide give -10.
            eng::Vector3 pos = level ? level->transform().localPosition() : m_vHaveNumTextPos;
            if (limit > 0) pos.x += RenderedWidth(level) + 10.f;
            have->transform().setLocalPosition(pos);
        }
    }

    // 6.
    const int32_t price = data.get_PriceNum();
    tk::Sprite* gold = m_GoldIconSp.get();
    tk::TextMesh* priceText = m_SellPriceText.get();
    Show(gold ? gold->object() : nullptr, price > 0);
    Show(priceText ? priceText->object() : nullptr, price > 0);
    if (price > 0) {
        if (priceText) priceText->setText(std::to_string(price));
        if (gold) {
            gold->setSpriteName(type == MoneyType::SoStn || type == MoneyType::Mon ? "CommonIcon_SvCo" : "CommonIcon_12");
            // The scale's sign is dropped so a mirrored parent still gives a positive width. A
            // coin 30 wide beside a price 40 wide lands at x = -15 - 40 = -55, which is why the
            // price text is written first.
            const float iconW = float(gold->width()) * std::fabs(gold->transform().lossyScale().x);
            gold->transform().setLocalPosition({-iconW * 0.5f - RenderedWidth(priceText), 0.f, 0.f});
        }
    }

    // 7.
    m_nOptionNum = 0;
    const TableDataManager& tables = TableDataManager::instance();
    if (DescribedByPointInfo(type)) {
        SetLine(0, TextData::UserPointInfoText.get(static_cast<int32_t>(type)));
    } else if (type == MoneyType::Mon) {
        SetLine(0, TextData::InventoryText.get(11));
    } else if (type == MoneyType::SoStn) {
        SetLine(0, StringFormat(TextData::InventoryText.get(10), name));
    } else if (type == MoneyType::PmtMtr) {
        if (const UpgradeUnitMatTableData* row = tables.get_UpgradeUnitMatTableData(data.itemID())) {
            const int32_t stats[] = {row->STR, row->DEX, row->INT, row->CON};
            for (int k = 0; k < 4; ++k)
                if (stats[k] > 0) SetLine(m_nOptionNum++, StringFormat(TextData::StageUIText.get(17 + k), stats[k]));
        }
    } else if (type == MoneyType::UpMtr) {
        const EquipmentMatTableData* row = tables.get_EquipmentMatTableData(data.itemID());
        if (row && row->isPiece)
            SetLine(0, StringFormat(TextData::InventoryText.get(9),
                                    get_EquipmentName(row->groupNum, row->typeNum, row->gradeNum).value_or(std::string())));
        else
            SetLine(0, TextData::InventoryText.get(8));
    } else if (type == MoneyType::EtcIt) {
        if (const EtcItemTableData* row = tables.get_EtcItemTableData(data.itemID())) SetLine(0, row->info);
    } else if (type == MoneyType::Equip) {
        if (const EquipmentTableData* row = tables.get_EquipmentTableData(data.itemID())) {
            for (const EquipmentOption& opt : row->aOption) {
                if (opt.statType == StatType::None || opt.statNum == 0.f) continue;
                SetLine(m_nOptionNum++, StringFormat(TextData::StatInfoText[0],
                                                     TextData::StatTypeText.get(static_cast<int32_t>(opt.statType)),
                                                     StringFormat("{0}", opt.statNum)));
            }
        }
    }

    // 8.
    set_BackImgSize();
}

void InfoObj::set_BackImgSize() {
    tk::SlicedSprite* back = m_BackImgSlice.get();
    tk::SlicedSprite* box = m_OptionBackSlice.get();
    if (back) m_fTotalWid = float(back->width());
    const int32_t n = std::min<int32_t>(m_nOptionNum, int32_t(m_ItemInfoText.size()));
    float boxHei = box ? float(box->height()) : 0.f;
    if (n == 0) {
        m_fTotalHei = m_fBackMinHei - 15.f;
        Show(box ? box->object() : nullptr, false);
    } else {
        Show(box ? box->object() : nullptr, true);
        // With the default sizes, three options give a panel of 80 + 3 × 25 = 155 and a box of 38
        // + 2 × 25 = 88: the box minimum already holds one line.
        m_fTotalHei = m_fBackMinHei + m_fOptionHei * float(n);
        boxHei = m_fOptionBackMinHei + m_fOptionHei * float(n - 1);
    }
    for (int32_t i = 0; i < int32_t(m_ItemInfoText.size()); ++i) Show(m_ItemInfoText[std::size_t(i)], i < n);
    if (m_MoneyType != MoneyType::PmtMtr && m_MoneyType != MoneyType::Equip && !m_ItemInfoText.empty()) {
        TextLabel* line0 = m_ItemInfoText[0].get();
        Show(m_ItemInfoText[0], true);
        Show(box ? box->object() : nullptr, true);
        const float h = line0 ? line0->GetHeightSize() : 0.f;
        m_fTotalHei = h + m_fBackMinHei;
        boxHei = h + 12.f;
    }
    if (back) back->setHeight(int(m_fTotalHei));
    if (box) box->setHeight(int(boxHei));
}

void InfoObj::Place(eng::Object* anchor) {
    if (!anchor || !m_Trans.get()) return;
    const float W = m_fTotalWid, H = m_fTotalHei;
    const eng::Vector3 p = anchor->transform().position();
    // Centred on the anchor, then pushed inside -2492 to -1508. Width 300 at anchor x -1600 starts
    // at -1750, would end at -1450, and so moves to -1808.
    float x = p.x - W / 2.f;
    if (x < -2492.f)
        x = -2492.f;
    else if (x + W > -1508.f)
        x = -1508.f - W;
    // The bottom edge sits 45 above the anchor. If the top would pass the limit, the panel hangs
    // from 45 below the anchor instead.
    float y = p.y + H + 45.f;
    if (y > float((DefineClass::SCREEN_HEI - 40) / 2)) y = p.y - 45.f;
    // At least 150 below the anchor's z and no higher than -1100: z -1000 gives -1150, z 0 gives
    // -1100.
    const float z = std::min(p.z - 150.f, -1100.f);
    m_Trans.get()->transform().setPosition({x, y, z});
}

// ================================================================ GetItemInfoObj

void GetItemInfoObj::Awake() { Bind(); }

void GetItemInfoObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_ItemIconTr = ui::Optional<eng::Object>(object(), kIconTr);
    m_InfoText = ui::Optional<TextLabel>(object(), kInfoText);
    m_BackImg = ui::Optional<tk::SlicedSprite>(object(), kBack);
}

// Rows are centred on the width of a full row, so a short last row starts at the left. Of 8 icons,
// index 0 sits at (-250, 0) and index 7 at (-150, -100); 3 icons stand at x -100, 0 and 100.
eng::Vector3 GetItemInfoObj::get_Pos(int32_t index, int32_t total) {
    const int32_t perRow = std::min(total, 6);
    return {float(perRow) * -100.f * 0.5f + 50.f + float(index % 6) * 100.f, -100.f * float(index / 6), 0.f};
}

float GetItemInfoObj::get_WidSize(int32_t total) { return std::max(400.f, float(total) * 100.f + 20.f); }

float GetItemInfoObj::get_HeiSize(int32_t total) { return total < 1 ? 170.f : 170.f + 100.f * float(total / 6); }

void GetItemInfoObj::set_InfoObj(const std::vector<GetItemData>& list, float z) {
    Bind();
    // 1.
    if (TextLabel* title = m_InfoText.get()) title->setText(TextData::ElbaText.get(4));
    Release();
    // 2. Counts keep their full 64-bit value.
    const int32_t n = int32_t(list.size());
    eng::Object* anchor = m_ItemIconTr.get() ? m_ItemIconTr.get() : object();
    for (int32_t i = 0; i < n; ++i) {
        Item_IconObj* icon = WidgetServices::MakeItemIconObj(anchor, get_Pos(i, n));
        // The slot comes from the index, so a failed icon leaves a gap and the others keep their
        // places.
        if (!icon) continue;
        icon->transform().setLocalScale(eng::Vector3::one());
        icon->set_IconData(list[std::size_t(i)].itemIconType(), list[std::size_t(i)].itemID());
        // After set_IconData, which writes the player's own stock for some kinds; the notice shows
        // the received amount instead.
        icon->set_HaveNum(list[std::size_t(i)].itemCount());
        m_ItemIconObjList.emplace_back(icon);
    }
    // 3.
    if (tk::SlicedSprite* back = m_BackImg.get()) {
        back->setWidth(int(get_WidSize(n)));
        back->setHeight(int(get_HeiSize(n)));
    }
    // 4.
    eng::Vector3 p = transform().position();
    // z is set before the local position is read, because the fly-up target is built from that
    // local position and would otherwise pull the notice back to its old depth.
    p.z = z;
    transform().setPosition(p);
    // 5. The pop runs in Update; the fly-up waits for it.
    m_fRunTime = 0.f;
    m_bDone = false;
    const eng::Vector3 local = transform().localPosition();
    TransAni::position(object())->set({local.x, local.y + 650.f, local.z}, 1.f, &TransType::easeInQuint, kPopTime);
}

void GetItemInfoObj::Update() {
    // Keeps a frame that still arrives after Destroy from doing the ending twice.
    if (m_bDone) return;
    m_fRunTime += eng::Engine::instance().deltaTime();
    // A punch of magnitude 1 that dies out over the pop time.
    if (m_fRunTime < kPopTime) {
        const float t = m_fRunTime / kPopTime;
        // Four pi over the pop is two full swings, shrinking to nothing. At t = 0.125 the sine is
        // 1, so s = 1 + 0.875 × 0.25, about 1.22.
        const float s = 1.f + (1.f - t) * std::sin(t * 3.14159265f * 4.f) * 0.25f;
        transform().setLocalScale({s, s, 1.f});
    } else {
        transform().setLocalScale(eng::Vector3::one());
    }
    if (m_fRunTime > m_fEndTime) {
        m_bDone = true;
        Release();
        eng::Object::Destroy(object());
    }
}

void GetItemInfoObj::OnDestroy() { Release(); }

void GetItemInfoObj::Release() {
    for (eng::Ref<Item_IconObj>& ref : m_ItemIconObjList) {
        if (Item_IconObj* icon = ref.get()) {
            // Before Destroy, since Item_IconObj::OnDestroy removes only its input listeners and
            // does not hand back the image.
            icon->Release();
            eng::Object::Destroy(icon->object());
        }
    }
    m_ItemIconObjList.clear();
}
