/*
 * Fills small shared widgets from table rows, account records and text tables, and turns touches
 * on a player icon into callbacks. Each widget looks up its child parts once in Bind, which the
 * fills also call, so a fill works even before Awake has run. A missing child part is skipped
 * rather than treated as an error. The portrait path also holds a sprite collection by name until
 * Release_Asset gives it back, and its press handling shares one timer on the screen manager. The
 * alchemy popups fill their text first and then place themselves beside an anchor object in world
 * space.
 */
#include "ui/widgets/User_IconObj.h"

#include <string>

#include "app/AssetManager.h"
#include "data/rows/GetItemData.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/WidgetServices.h"

namespace {

using ui::Show;

// The screen manager's press timer, shared by every player icon.
float* TouchMoveTime() { return &UIManager::instance().touchMoveTime; }

void MoveToWorld(eng::Object* o, float x, float y, float z) {
    if (o) o->transform().setPosition({x, y, z});
}

}  // namespace

// Options 1 to 4 and 5 to 8 share one tribe order but use different formats: option 1 and option 5
// both read tribe text 2, through formats 42 and 43. Entry 0 of the table only pads it so the
// option number can index directly. Options 9 to 12 take texts 14 to 17 as they are, and any other
// value gives an empty string.
std::string AlchemyOptionNameText(AlchemyOption option) {
    // The account's option-name rule; the tribe goes into {0} of the damage and defence formats.
    static constexpr int32_t kTribeOf[] = {0, 2, 1, 3, 4, 2, 1, 3, 4};
    const int32_t o = static_cast<int32_t>(option);
    if (o >= 1 && o <= 4) return StringFormat(TextData::AlchemyUIText.get(42), TextData::TribeTypeText.get(kTribeOf[o]));
    if (o >= 5 && o <= 8) return StringFormat(TextData::AlchemyUIText.get(43), TextData::TribeTypeText.get(kTribeOf[o]));
    if (o >= 9 && o <= 12) return TextData::AlchemyUIText.get(14 + (o - 9));
    return std::string();
}

// ================================================================ User_IconObj

void User_IconObj::Awake() { Bind(); }

void User_IconObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_UserIconCollider = ui::Optional<tk::TouchItem>(object(), kCollider);
    m_UserIcon = ui::Optional<tk::Sprite>(object(), kUserIcon);
    m_UserBorder = ui::Optional<tk::Sprite>(object(), kBorder);
    m_UserSpecialIcon = ui::Optional<tk::Sprite>(object(), kSpecial);
}

// The handlers are added once, on the collider that Bind found. The flag keeps a repeated Start
// from adding them twice, which would report each touch twice.
void User_IconObj::Start() {
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    if (tk::TouchItem* c = m_UserIconCollider.get()) {
        c->AddPress(ui::Reply(this, &User_IconObj::Press));
        c->AddRelease(ui::Reply(this, &User_IconObj::Release));
    }
}

// The icon can be destroyed while a finger is still down, so the move listener is removed here as
// well as on release.
void User_IconObj::OnDestroy() {
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
}

void User_IconObj::set_UserIcon(int32_t iconId, int32_t frameId) { set_UserIcon(iconId, frameId, 1.f, true, nullptr); }

// Call Release_Asset before filling again: a portrait fill overwrites the stored collection name,
// and Release_Asset does nothing once the id is above 127. Icon id 0 falls back to hero 1. Filling
// without a callback disables the collider but keeps the earlier callback stored.
void User_IconObj::set_UserIcon(int32_t iconId, int32_t frameId, float size, bool locked, UserIconClickDel del) {
    Bind();
    m_TableID = iconId == 0 ? 1 : iconId;
    m_bIsLock = locked;
    // A fill with a callback makes the icon touchable again after a fill without one.
    if (del) {
        m_ClickDel = std::move(del);
        if (tk::TouchItem* c = m_UserIconCollider.get()) c->setEnabled(true);
    } else if (tk::TouchItem* c = m_UserIconCollider.get()) {
        c->setEnabled(false);
    }
    if (tk::Sprite* border = m_UserBorder.get())
        border->setSpriteName(frameId == 0 ? std::string(TextData::UnitBorderSprite)
                                           : StringFormat(TextData::StatInfoText[15], TextData::UnitBorderSprite, frameId));
    if (m_TableID > 127) {
        if (tk::Sprite* special = m_UserSpecialIcon.get()) {
            Show(special->object(), true);
            special->setSpriteName(TextData::getSpriteName(TextData::UserThumbnailSprite, m_TableID));
        }
        Show(m_UserIcon, false);
    } else {
        Show(m_UserSpecialIcon, false);
        Show(m_UserIcon, true);
        const UnitTableData* row = TableDataManager::instance().get_UnitTable(m_TableID);
        // Integer division drops the last digit, so assetID 1219 gives 121 and loads from Unit_1,
        // while 1220 gives 122 and loads from Unit_2. If the hero has no row, the previous asset
        // id stays, which is 1 on a new icon.
        m_AssetID = row ? row->assetID / 10 : m_AssetID;
        m_sAssetTexName = AssetManager::instance().LoadSpriteCollection(
            m_AssetID <= 121 ? MoneyType::Unit_1 : MoneyType::Unit_2, ui::Reply(this, [](User_IconObj& me, const std::string& name) {
                if (tk::Sprite* icon = me.m_UserIcon.get())
                    AssetManager::instance().setAssetSprite(name, icon, std::to_string(me.m_AssetID));
            }));
    }
    transform().setLocalScale({size, size, 1.f});
}

// Clearing the name makes a second call harmless, so one load is not given back twice.
void User_IconObj::Release_Asset() {
    if (m_sAssetTexName.empty() || m_TableID > 127) return;
    AssetManager::instance().ReleaseAsset(m_sAssetTexName);
    m_sAssetTexName.clear();
}

// The callback hears the press at once, before it is known whether the touch becomes a scroll.
// Movement is tracked only for ids up to 127; special thumbnails report their release even after a
// drag.
void User_IconObj::Press() {
    if (!m_ClickDel) return;
    m_bMoveScroll = false;
    if (m_TableID <= 127) {
        if (float* t = TouchMoveTime()) *t = 0.f;
        // Drops a listener left by a press that never got its release, so only one runs at a time.
        if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
        m_moveListener = eng::Input::instance().AddListener(ui::Reply(this, &User_IconObj::MoveCheck));
    }
    m_ClickDel(m_TableID, m_bIsLock, true);
}

// Once a scroll is detected it stays detected until the next press. With no touches, any pointer
// movement counts immediately. A finger must stay in the Moved phase for longer than 0.2 seconds
// in total, and any other phase restarts the timer. At 0.0625 seconds per frame, the third Moved
// frame (0.1875) is still ignored and the fourth (0.25) is tested.
void User_IconObj::MoveCheck() {
    if (m_bMoveScroll) return;
    const eng::Input& in = eng::Input::instance();
    eng::Vector2 moved;
    if (in.touchCount() == 0) {
        moved = in.pointerDelta();  // the pointer's "Mouse X" / "Mouse Y" axes
    } else {
        const eng::Touch& touch = in.GetTouch(0);
        float* t = TouchMoveTime();
        if (touch.phase != eng::TouchPhase::Moved) {
            if (t) *t = 0.f;
            return;
        }
        float elapsed = 0.f;
        if (t) {
            *t += eng::Engine::instance().deltaTime();
            elapsed = *t;
        }
        if (elapsed <= kTouchMoveGrace) return;
        moved = touch.deltaPosition;
    }
    if (moved.x != 0.f || moved.y != 0.f) m_bMoveScroll = true;
}

void User_IconObj::Release() {
    if (!m_ClickDel) return;
    if (m_TableID <= 127 && m_moveListener) {
        eng::Input::instance().RemoveListener(m_moveListener);
        m_moveListener = 0;
    }
    // After a scroll the callback gets no call with pressed false, so it must not rely on every
    // press being paired.
    if (!m_bMoveScroll) m_ClickDel(m_TableID, m_bIsLock, false);
}

// ================================================================ UserPointObj

void UserPointObj::Awake() { Bind(); }

void UserPointObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    m_MoneyType = ui::Optional<tk::Sprite>(object(), kIcon);
    m_MoneyCountNum = ui::Optional<tk::TextMesh>(object(), kCount);
}

// None hides the widget but keeps the remembered type and count, so showing the same values again
// only reactivates the object.
void UserPointObj::set_MoneyType(MoneyType type, int64_t count) {
    Bind();
    if (type == MoneyType::None) {
        object()->SetActive(false);
        return;
    }
    object()->SetActive(true);
    if (type != m_Type) {
        m_Type = type;
        WidgetServices::set_UserPointIconType(m_MoneyType.get(), type, 0);
    }
    if (count != m_lCountNum) {
        m_lCountNum = count;
        if (tk::TextMesh* t = m_MoneyCountNum.get()) t->setText(std::to_string(count));
    }
}

// ================================================================ AlchemyOptionInfo

void AlchemyOptionInfo::Awake() { Bind(); }

void AlchemyOptionInfo::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    TxtOptionName = ui::Optional<TextLabel>(object(), kName);
    ImgOptionIcon = ui::Optional<tk::Sprite>(object(), kIcon);
    TxtOptionValue = ui::Optional<TextReSize>(object(), kValue);
}

void AlchemyOptionInfo::SetInfo(const AlchemyData& stone, int32_t optionIndex) {
    Bind();
    const auto& options = stone.OptionList();
    // An index outside the stone's options leaves the line showing what it had.
    if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= options.size()) return;
    const AlchemyOptionData& opt = options[std::size_t(optionIndex)];
    if (TextLabel* name = TxtOptionName.get()) name->setText(AlchemyOptionNameText(opt.Option()));
    if (tk::Sprite* icon = ImgOptionIcon.get())
        icon->setSpriteName(TextData::getSpriteName(TextData::AlchemyOptionIcon, static_cast<int32_t>(opt.Option())));
    if (TextReSize* value = TxtOptionValue.get()) value->setText(StringFormat("{0}", opt.Value()));
}

// ================================================================ AlchemyOptionPopupInfo

void AlchemyOptionPopupInfo::Awake() { Bind(); }

void AlchemyOptionPopupInfo::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    BackImgSlice = ui::Optional<tk::SlicedSprite>(object(), kBack);
    TxtOption = ui::Optional<TextLabel>(object(), kText);
}

void AlchemyOptionPopupInfo::SetInfo(AlchemyOption option, eng::Object* anchor) {
    Bind();
    alchemyOption = option;
    if (TextLabel* t = TxtOption.get()) t->setText(AlchemyOptionNameText(option));
    SetPosition(anchor);
}

void AlchemyOptionPopupInfo::SetPosition(eng::Object* anchor) {
    Bind();
    if (!anchor) return;
    if (tk::SlicedSprite* back = BackImgSlice.get()) {
        wid = float(back->width());
        hei = float(back->height());
    }
    const eng::Vector3 p = anchor->transform().position();
    // An anchor left of -2000 puts the popup 31 units to its left, regardless of width. Otherwise
    // the width is subtracted too: anchor x 100 with width 200 gives -150.
    MoveToWorld(object(), p.x < -2000.f ? p.x - 31.f : p.x - wid - 50.f, p.y + 120.f, -1100.f);
}

// ================================================================ AlchemyPopupInfo

void AlchemyPopupInfo::Awake() { Bind(); }

void AlchemyPopupInfo::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    BackImgSlice = ui::Optional<tk::SlicedSprite>(object(), kBack);
    // Lines that are not found are skipped, so a list position is the order among the lines found,
    // not always the number in the object's name.
    AlchemyOptionInfoList.clear();
    for (int i = 0; i < kLines; ++i) {
        const std::string path = "OptionLine" + std::to_string(i);
        if (eng::Ref<AlchemyOptionInfo> line = ui::Optional<AlchemyOptionInfo>(object(), path.c_str()); line.get())
            AlchemyOptionInfoList.push_back(line);
    }
}

void AlchemyPopupInfo::SetInfo(const GetItemData& data, eng::Object* anchor) {
    Bind();
    std::shared_ptr<AlchemyData> stone = UserMain::instance().GetAlchemyData(data.itemID(), data.AlchemyTypeNSlot());
    // Without a stone or options, the popup keeps both its old text and its old position.
    if (!stone || stone->OptionList().empty()) return;
    const auto& options = stone->OptionList();
    // Stops at the shorter of the two lists, so options beyond the available lines are not shown.
    for (std::size_t i = 0; i < options.size() && i < AlchemyOptionInfoList.size(); ++i)
        if (AlchemyOptionInfo* line = AlchemyOptionInfoList[i].get()) line->SetInfo(*stone, int32_t(i));
    SetPosition(anchor);
}

void AlchemyPopupInfo::SetPosition(eng::Object* anchor) {
    Bind();
    if (!anchor) return;
    if (tk::SlicedSprite* back = BackImgSlice.get()) {
        wid = float(back->width());
        hei = float(back->height());
    }
    const eng::Vector3 p = anchor->transform().position();
    const float x = p.x < -2000.f ? p.x + 50.f : p.x - wid - 50.f;
    // Low anchors shift the popup up by its height. With height 300, anchor y 100 gives 145, while
    // -100 would give -55, below zero, and so becomes 155.
    const float y = p.y + 45.f < 0.f ? p.y + hei - 45.f : p.y + 45.f;
    MoveToWorld(object(), x, y, -1105.f);
}
