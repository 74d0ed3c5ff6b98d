/*
 * Draws one equipment icon and routes its touches. Each set_EquipData overload stores the row and
 * callback it is given, adds collider handlers where a callback applies, and draws through drawRow
 * or drawMat, which both end in loadPicture. The handlers read the icon's fields when the touch
 * comes, not when they are added. RefreshAlchemyInfo works out the sockets from the top screen's
 * hero and the row's grade. Awake has to bind the parts before a fill, because a part that is
 * still null is skipped and not drawn later.
 */
#include "screens/items/Equipment_IconObj.h"

#include "app/AssetManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/GetItemData.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/EquipmentData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitMain.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

std::string Fmt(const char* format, int value) { return CsFormat(format, {value}); }

// Rare, Epic and Unique pieces carry one socket, Legend two, the lower grades none.
int SocketCount(int grade) {
    if (grade >= 3 && grade <= 5) return 1;
    // Grade 6 gives two; 1, 2 and anything above 6 give zero, so the socket loop does not run for
    // them.
    return grade == 6 ? 2 : 0;
}

}  // namespace

void Equipment_IconObj::Awake() {
    eng::Object* r = object();
    m_Collider = Part<tk::TouchItem>(r, "Collider");
    // m_Tr_Equip is a plain pointer into this node and holds only as long as the node lives. A
    // fill scales this node alone, so the badge and the sockets, which hang on the root, keep
    // their own size.
    eng::Object* pic = r->Find("Tr_Equip");
    m_Tr_Equip = pic ? &pic->transform() : nullptr;
    m_Sp_Icon = Part<tk::Sprite>(r, "Tr_Equip/Icon");
    m_Sp_Border = Part<tk::Sprite>(r, "Tr_Equip/Border");
    m_Sp_Back = Part<tk::Sprite>(r, "Tr_Equip/Back");
    m_PieceIcon = r->Find("Tr_Equip/PieceIcon");
    m_ReinforceObj = r->Find("Reinforce");
    m_ReinforceCountText = Part<tk::TextMesh>(r, "Reinforce/Count");
    // Only sprites that are found go in, so the list can be shorter than kSocketSprites and loops
    // must go by its size.
    AlchemyInfoList.clear();
    for (int i = 0; i < kSocketSprites; ++i)
        if (auto* s = Part<tk::Sprite>(r, "Socket" + std::to_string(i))) AlchemyInfoList.push_back(s);
}

void Equipment_IconObj::Start() {
    if (!m_Collider) return;
    // The info bubble names materials only; a worn piece has its own window.
    m_Collider->AddPress([this] {
        // Tested when the press comes, since the icon may be filled after Start has run.
        if (check_Mat() && m_EquipMatData->tableID > 0)
            UIManager::instance().make_ItemInfo(GetItemData(MoneyType::UpMtr, m_EquipMatData->tableID, 1, -1), object());
    });
    m_Collider->AddRelease([] { UIManager::instance().release_ItemInfo(); });
}

void Equipment_IconObj::set_EquipData(const EquipmentData* equip, int32_t listIdx, float size, NextEquip_OptionDel del,
                                      bool addDel, bool reinforce) {
    // The record has to be in place before the row fill, which reads the badge's level and maximum
    // from it. A null record passes on a null row.
    m_EquipData = equip;
    set_EquipData(equip ? equip->table() : nullptr, listIdx, size, std::move(del), addDel, reinforce);
}

void Equipment_IconObj::set_EquipData(const EquipmentTableData* row, int32_t listIdx, float size, NextEquip_OptionDel del,
                                      bool addDel, bool reinforce) {
    m_EquipTableData = row;
    m_nListIdx = listIdx;
    // The press passes true and the release false, so the owner can show something just while the
    // icon is held. With addDel false the callback is dropped.
    if (addDel && m_Collider) {
        m_OptionDel = std::move(del);
        m_Collider->AddPress([this] {
            if (m_OptionDel) m_OptionDel(true);
        });
        m_Collider->AddRelease([this] {
            if (m_OptionDel) m_OptionDel(false);
        });
    }
    drawRow(row, size);
    set_ReinforceIcon(reinforce);
    RefreshAlchemyInfo();
}

// The click hands back the icon and the index it was filled with, so the owner can find the entry
// in its own list.
void Equipment_IconObj::set_EquipData(const EquipmentTableData* row, int32_t listIdx, float size, EquipIcon_DeleteDel del) {
    m_EquipTableData = row;
    m_nListIdx = listIdx;
    m_deleteDel = std::move(del);
    if (m_Collider)
        m_Collider->AddClick([this] {
            if (m_deleteDel) m_deleteDel(this, m_nListIdx);
        });
    drawRow(row, size);
    RefreshAlchemyInfo();
}

void Equipment_IconObj::set_EquipData(const EquipmentMatTableData* row, int32_t listIdx, float size, EquipIcon_DeleteDel del) {
    m_EquipMatData = row;
    m_nListIdx = listIdx;
    m_deleteDel = std::move(del);
    if (m_Collider)
        m_Collider->AddClick([this] {
            if (m_deleteDel) m_deleteDel(this, m_nListIdx);
        });
    drawMat(row, size);
    // Without an equipment row this just hides the sockets. A row from an earlier fill is not
    // cleared here and would keep check_Mat false, so one icon should hold one kind.
    RefreshAlchemyInfo();
}

// The click reports the material row, not the icon. An empty callback is allowed and leaves the
// click without effect.
void Equipment_IconObj::set_EquipData(const EquipmentMatTableData* row, int32_t listIdx, float size, EquipIcon_ClickDel del) {
    ViewAlchemyInfo(false);
    m_EquipMatData = row;
    m_nListIdx = listIdx;
    m_ClickDel = std::move(del);
    if (m_Collider)
        m_Collider->AddClick([this] {
            if (m_ClickDel) m_ClickDel(m_EquipMatData);
        });
    drawMat(row, size);
}

// A null row still sets the scale and hides the piece mark, but border, background and picture
// stay as they were.
void Equipment_IconObj::drawRow(const EquipmentTableData* row, float size) {
    if (row) {
        const int g = int(row->grade);
        if (m_Sp_Border) m_Sp_Border->setSpriteName(Fmt(TextData::Item, g));
        if (m_Sp_Back) m_Sp_Back->setSpriteName(Fmt(TextData::ItemBack, g));
    }
    if (m_Tr_Equip) m_Tr_Equip->setLocalScale({size, size, 1.f});
    Show(m_PieceIcon.get(), false);
    if (row) loadPicture(MoneyType::Equip, row->tableID);
}

void Equipment_IconObj::drawMat(const EquipmentMatTableData* row, float size) {
    if (!row) return;
    // A crystal takes the plain item border and the UpMtr collection; a piece takes the piece
    // border, the piece mark and the Equip collection.
    const bool crystal = !row->isPiece;
    if (m_Sp_Border) m_Sp_Border->setSpriteName(Fmt(crystal ? TextData::Item : TextData::Item_Piece, row->gradeNum));
    Show(m_PieceIcon.get(), !crystal);
    if (m_Sp_Back) m_Sp_Back->setSpriteName(Fmt(TextData::ItemBack, row->gradeNum));
    if (m_Tr_Equip) m_Tr_Equip->setLocalScale({size, size, 1.f});
    loadPicture(crystal ? MoneyType::UpMtr : MoneyType::Equip, row->tableID);
}

void Equipment_IconObj::loadPicture(MoneyType type, int32_t tableId) {
    // Stored before the request, because the reply reads the sprite name from the icon instead of
    // carrying its own copy.
    m_spriteName = std::to_string(tableId);
    m_sIconAssetName = AssetManager::instance().LoadSpriteCollection(
        type,
        ui::Reply(this,
                  [](Equipment_IconObj& me, const std::string& name) {
                      if (me.m_Sp_Icon) AssetManager::instance().setAssetSprite(name, me.m_Sp_Icon.get(), me.m_spriteName);
                  }),
        true);
}

void Equipment_IconObj::refresh_EquipData(const EquipmentData* equip) {
    if (!equip) return;
    const bool sameRow = m_EquipTableData && m_EquipTableData->tableID == equip->tableID();
    // Same row and same level: just the sockets can differ, so the picture is not loaded again.
    if (sameRow && m_EquipData && m_EquipData->equipUpgradeNum() == equip->equipUpgradeNum()) {
        RefreshAlchemyInfo();
        return;
    }
    m_EquipData = equip;
    m_EquipTableData = equip->table();
    // A change of level alone keeps the grade and the picture, so both are redrawn for a new row
    // only. The badge is left to set_ReinforceIcon.
    if (!sameRow && m_EquipTableData) {
        const int g = int(m_EquipTableData->grade);
        if (m_Sp_Border) m_Sp_Border->setSpriteName(Fmt(TextData::Item, g));
        if (m_Sp_Back) m_Sp_Back->setSpriteName(Fmt(TextData::ItemBack, g));
        loadPicture(MoneyType::Equip, m_EquipTableData->tableID);
    }
    RefreshAlchemyInfo();
}

// Level and maximum come from the worn record. An icon filled from a bare table row has none, so
// its maximum is 0 and the badge stays hidden.
void Equipment_IconObj::set_ReinforceIcon(bool reinforce) {
    if (!reinforce) {
        Show(m_ReinforceObj.get(), false);
        return;
    }
    // A grade without a maximum reads -1 and still shows the badge; only a maximum of 0 hides it.
    const int32_t max = m_EquipData ? m_EquipData->get_MaxUpgradeNum() : 0;
    Show(m_ReinforceObj.get(), max != 0);
    if (m_ReinforceCountText) {
        const int32_t now = m_EquipData ? m_EquipData->equipUpgradeNum() : 0;
        m_ReinforceCountText->setText(CsFormat(TextData::StatInfoText[11], {now, max}));
    }
}

// The hero main screen names its own hero, while the equipment window relies on the selected one.
// Under any other top screen the icon shows no sockets.
const UnitData* Equipment_IconObj::socketHero() {
    UIBase* top = UIManager::instance().NowUiBase();
    if (!top) return nullptr;
    if (top->uiInfoType() == UI_InfoType::Unit_Main) {
        auto* main = dynamic_cast<UI_UnitMain*>(top);
        return main ? main->unitdata() : nullptr;
    }
    if (top->uiInfoType() == UI_InfoType::Equipment_InfoWindow) return GameData::SelectedUnit;
    return nullptr;
}

void Equipment_IconObj::RefreshAlchemyInfo() {
    // All sockets are hidden first, so none is left over when the new row has fewer or there is no
    // hero.
    ViewAlchemyInfo(false);
    const UnitData* hero = socketHero();
    if (!hero || !m_EquipTableData) return;
    const int sockets = SocketCount(int(m_EquipTableData->grade));
    const int type = int(m_EquipTableData->equipmentType);
    for (int i = 0; i < sockets && size_t(i) < AlchemyInfoList.size(); ++i) {
        tk::Sprite* s = AlchemyInfoList[size_t(i)].get();
        if (!s) continue;
        Show(s->object(), true);
        // The key is the equipment type times ten plus the socket number: type 2, second socket
        // gives 1 + 2 * 10 = 21. A socket without a stone gets the sprite of grade 0.
        const auto stone = UserMain::instance().GetAlchemyData(hero->unitTableID(), i + type * 10);
        s->setSpriteName(Fmt(TextData::AlchemySocket, stone ? int(stone->Grade()) : 0));
    }
}

void Equipment_IconObj::ViewAlchemyInfo(bool view) {
    for (const eng::Ref<tk::Sprite>& ref : AlchemyInfoList)
        if (tk::Sprite* s = ref.get()) Show(s->object(), view);
}

// The name is cleared after the release, so a second call gives nothing back twice.
void Equipment_IconObj::Release() {
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    m_sIconAssetName.clear();
}

void RegisterEquipmentIconLayout() {
    tk::Layouts::RegisterDefault(Equipment_IconObj::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("Equipment_IconObj");
        eng::Object* pic = Layouts::Node(root, "Tr_Equip");
        // Smaller z lies in front: background 2, border 1, picture 0, piece mark -1. The node
        // names must match the paths Awake looks up.
        Layouts::Node(pic, "Back", {0.f, 0.f, 2.f})->AddComponent<tk::SlicedSprite>()->SetDimensions(90, 90);
        Layouts::Node(pic, "Border", {0.f, 0.f, 1.f})->AddComponent<tk::SlicedSprite>()->SetDimensions(90, 90);
        Layouts::SpriteNode(pic, "Icon", "", {0.f, 0.f, 0.f}, 70, 70);
        Layouts::SpriteNode(pic, "PieceIcon", "CommonIcon_EquipPiece", {30.f, 30.f, -1.f}, 24, 24)->SetActive(false);
        eng::Object* badge = Layouts::SpriteNode(root, "Reinforce", "CommonBG_Reinforce", {25.f, -32.f, -2.f}, 44, 20);
        Layouts::Caption(badge, "Count", {0.f, 0.f, -0.5f});
        badge->SetActive(false);
        // Sockets run to the right in steps of 18, at x -32 and -14, and stay inactive until
        // RefreshAlchemyInfo shows them.
        for (int i = 0; i < Equipment_IconObj::kSocketSprites; ++i)
            Layouts::SpriteNode(root, "Socket" + std::to_string(i), "Socket_0", {-32.f + 18.f * float(i), 32.f, -2.f}, 16, 16)
                ->SetActive(false);
        Layouts::Button(root, "Collider", {0.f, 0.f, -3.f}, 90.f, 90.f);
        // Added last, so the nodes Awake looks for already exist.
        root->AddComponent<Equipment_IconObj>();
        return root;
    });
}
