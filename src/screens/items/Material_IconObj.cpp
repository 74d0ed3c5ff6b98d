/*
 * Shows one upgrade material as an icon with a frame, a back and a picture, in an equipped or an
 * unequipped look. The set_MaterialData overloads store the row, size and state, then draw the
 * frame and ask for the picture; refresh_MaterialData redoes only what has changed. Touch handlers
 * are wired once in Start and read the current members when they fire, so an icon can be given
 * another row without wiring it again.
 */
#include "screens/items/Material_IconObj.h"

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/MoneyType.h"
#include "data/rows/GetItemData.h"
#include "data/rows/MaterialTables.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/UIManager.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

std::string Fmt(const char* format, int value) { return CsFormat(format, {value}); }

}  // namespace

void Material_IconObj::Awake() {
    eng::Object* r = object();
    m_Collider = Part<tk::TouchItem>(r, "Collider");
    eng::Object* pic = r->Find("Tr_Mat");
    m_Tr_Mat = pic ? &pic->transform() : nullptr;
    m_Sp_Icon = Part<tk::Sprite>(r, "Tr_Mat/Icon");
    m_Sp_Border = Part<tk::Sprite>(r, "Tr_Mat/Border");
    m_Sp_Back = Part<tk::Sprite>(r, "Tr_Mat/Back");
    m_PieceIcon = r->Find("Tr_Mat/PieceIcon");
}

void Material_IconObj::Start() {
    if (!m_Collider) return;
    // Both callbacks run if both are set, the click one first. They are handed the row as it is,
    // which is null before any data is set.
    m_Collider->AddClick([this] {
        if (m_ClickDel) m_ClickDel(m_MatData);
        if (m_deleteDel) m_deleteDel(m_MatData, m_nListIdx);
    });
    m_Collider->AddPress([this] {
        // Holding the icon opens the item info for a row with a positive id; letting go closes it.
        if (m_MatData && m_MatData->tableID > 0)
            UIManager::instance().make_ItemInfo(GetItemData(MoneyType::PmtMtr, m_MatData->tableID, 1, -1), object());
    });
    m_Collider->AddRelease([] { UIManager::instance().release_ItemInfo(); });
}

// The other overloads end here. The fields are stored first because set_UpgradeMatState and
// loadPicture read them instead of taking arguments. A null row is stored too, but what was drawn
// before stays.
void Material_IconObj::set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size, bool isEquip) {
    m_MatData = row;
    m_nListIdx = listIdx;
    m_nSize = size;
    m_bEquip = isEquip;
    if (!row) return;
    set_UpgradeMatState();
    if (m_Tr_Mat) m_Tr_Mat->setLocalScale({size, size, 1.f});
    loadPicture();
}

// Only this overload replaces the click callback. The ones without a callback leave an earlier one
// in place, so it survives a change of row.
void Material_IconObj::set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size, MatIcon_ClickDel del) {
    m_ClickDel = std::move(del);
    set_MaterialData(row, listIdx, size, true);
}

void Material_IconObj::set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size, MatIcon_DeleteDel del) {
    m_deleteDel = std::move(del);
    set_MaterialData(row, listIdx, size, true);
}

void Material_IconObj::set_MaterialData(const UpgradeUnitMatTableData* row, int32_t listIdx, float size) {
    set_MaterialData(row, listIdx, size, true);
}

// Redraws the frame parts from the stored row and state; the picture itself is left to
// loadPicture.
void Material_IconObj::set_UpgradeMatState() {
    if (!m_MatData) return;
    if (m_bEquip) {
        // Pieces of the first event that cannot be crafted wear the piece frame.
        const bool piece = m_MatData->eventID == 1 && !m_MatData->bMake;
        if (m_Sp_Border) m_Sp_Border->setSpriteName(Fmt(piece ? TextData::Item_Piece : TextData::Item, m_MatData->matGrade));
        Show(m_PieceIcon.get(), piece);
        if (m_Sp_Back) m_Sp_Back->setSpriteName(Fmt(TextData::ItemBack, m_MatData->matGrade));
        if (m_Tr_Mat) m_Tr_Mat->setLocalScale({m_nSize, m_nSize, 1.f});
    } else {
        // The unequipped look uses fixed numbers, so the material's grade does not show until it
        // is equipped.
        if (m_Sp_Border) m_Sp_Border->setSpriteName(Fmt(TextData::Hero_thumbnail, 13));
        if (m_Sp_Back) m_Sp_Back->setSpriteName(Fmt(TextData::ItemBack, 1));
        Show(m_PieceIcon.get(), false);
    }
}

void Material_IconObj::refresh_MaterialData(const UpgradeUnitMatTableData* row, bool isEquip, bool bRunEquipEff,
                                            MatIcon_Routine routine) {
    // Rows are compared by address. A different row is a full reset and returns early, so it plays
    // no effect and does not call the routine.
    if (row != m_MatData) {
        set_MaterialData(row, m_nListIdx, m_nSize, isEquip);
        return;
    }
    if (isEquip == m_bEquip) return;
    m_bEquip = isEquip;
    set_UpgradeMatState();
    loadPicture();
    // Reached only when the same row changes state. The effects and the routine belong to the step
    // from unequipped to equipped, and the routine is skipped when effects are not wanted.
    if (!isEquip || !bRunEquipEff) return;
    EffectManager& fx = EffectManager::instance();
    fx.addUIOneShotEffect("mix_01", object(), {0.f, 0.f, -10.f});
    fx.addUIOneShotEffect("mix_02", object(), {0.f, 0.f, -10.f});
    if (routine) routine();
}

void Material_IconObj::loadPicture() {
    if (!m_MatData) return;
    // The equip state is part of the request, which is why a change of state loads the picture
    // again. The returned name is kept for Release.
    m_sIconAssetName = AssetManager::instance().LoadSpriteCollection(
        MoneyType::PmtMtr,
        ui::Reply(this,
                  [](Material_IconObj& me, const std::string& name) {
                      // The sprite is chosen by the row held when the callback runs, not by the
                      // one held at the request.
                      if (me.m_Sp_Icon && me.m_MatData)
                          AssetManager::instance().setAssetSprite(name, me.m_Sp_Icon.get(), std::to_string(me.m_MatData->tableID));
                  }),
        m_bEquip);
}

void Material_IconObj::Release() {
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    // Clearing the name makes a second Release do nothing.
    m_sIconAssetName.clear();
}

void RegisterMaterialIconLayout() {
    tk::Layouts::RegisterDefault(Material_IconObj::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("Material_IconObj");
        eng::Object* pic = Layouts::Node(root, "Tr_Mat");
        Layouts::Node(pic, "Back", {0.f, 0.f, 2.f})->AddComponent<tk::SlicedSprite>()->SetDimensions(80, 80);
        Layouts::Node(pic, "Border", {0.f, 0.f, 1.f})->AddComponent<tk::SlicedSprite>()->SetDimensions(80, 80);
        Layouts::SpriteNode(pic, "Icon", "", {0.f, 0.f, 0.f}, 64, 64);
        // Hidden until set_UpgradeMatState finds a row that needs the piece frame.
        Layouts::SpriteNode(pic, "PieceIcon", "CommonIcon_EquipPiece", {26.f, 26.f, -1.f}, 22, 22)->SetActive(false);
        // The touch area hangs under the root, not under Tr_Mat, so the size given to
        // set_MaterialData scales the pictures but leaves this area at 80 by 80.
        Layouts::Button(root, "Collider", {0.f, 0.f, -3.f}, 80.f, 80.f);
        root->AddComponent<Material_IconObj>();
        return root;
    });
}
