/*
 * Turns one swept battle's gamble into a list of steps, and draws the reward icon and the coloured
 * card that show it. Steps builds the list and ShownMultiple reads its last entry. A reward icon
 * is filled by set_IconData, which picks frame, badges, stamp and count and then starts loading
 * the picture; the sprite is set later, when the collection's callback arrives. Holding the icon
 * opens an item tooltip, and a release without vertical drift reports the item to the owner's
 * callback. The layouts at the end create the child names that the components look up.
 */
#include "screens/stages/RandomChoice.h"

#include <string>

#include "app/AssetManager.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/WidgetServices.h"

namespace {

using ui::Show;

// Finds a currency's sprite name: the UserPointSpriteName entry wins when it exists and is not
// empty, otherwise the OriUserPointSpriteName entry is used, and a type past both tables gives an
// empty name.
std::string PointSpriteName(MoneyType type) {
    // A negative enum value becomes a huge index here, so the two size checks turn it away as
    // well.
    const auto i = static_cast<std::size_t>(type);
    if (i < TextData::UserPointSpriteName.size() && !TextData::UserPointSpriteName[i].empty())
        return TextData::UserPointSpriteName[i];
    if (i < TextData::OriUserPointSpriteName.size()) return TextData::OriUserPointSpriteName[i];
    return std::string();
}

}  // namespace

// ---------------------------------------------------------------- steps

std::vector<RandomChoiceData> RandomChoiceData::Steps(int32_t reached, bool kept, const GetItemData& item) {
    // Decides how the step at the reached count ends; the steps before it were necessarily won.
    const RandomChoiceState last = kept ? RandomChoiceState::Success : RandomChoiceState::Fail;
    std::vector<RandomChoiceData> steps;
    switch (reached) {
        case 2:
            steps.emplace_back(last, item, 2);
            // A kept reward adds a Stop step carrying the next multiplier, the one that was not
            // played for. Reached 2 and kept gives Success 2, Stop 4; reached 2 and lost gives
            // Fail 2 alone.
            if (kept) steps.emplace_back(RandomChoiceState::Stop, item, 4);
            break;
        case 4:
            steps.emplace_back(RandomChoiceState::Success, item, 2);
            steps.emplace_back(last, item, 4);
            if (kept) steps.emplace_back(RandomChoiceState::Stop, item, 8);
            break;
        case 8:
            steps.emplace_back(RandomChoiceState::Success, item, 2);
            steps.emplace_back(RandomChoiceState::Success, item, 4);
            // 8 is the last multiplier, so no Stop step follows even when the reward is kept.
            steps.emplace_back(last, item, 8);
            break;
        default: break;
    }
    return steps;
}

int32_t RandomChoiceData::ShownMultiple(const std::vector<RandomChoiceData>& steps) {
    if (steps.empty()) return 1;
    const RandomChoiceData& last = steps.back();
    switch (last.state()) {
        case RandomChoiceState::Success: return last.multipleNum();
        // A Stop step holds the multiplier after the one won, so halving gives the won one back:
        // reached 4 and kept ends in Stop 8, which shows 4.
        case RandomChoiceState::Stop: return last.multipleNum() / 2;
        default: return 1;
    }
}

// ---------------------------------------------------------------- reward icon

void RandomChoiceListItem::Awake() { Bind(); }

// Looks the children up once. Both Awake and set_IconData call it, so an icon can be filled before
// its Awake has run. The parts are optional, which is why the code below tests each widget before
// using it.
void RandomChoiceListItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_Icon = ui::Optional<tk::Sprite>(root, "Icon");
    m_MoneyIcon = ui::Optional<tk::Sprite>(root, "MoneyIcon");
    m_Border = ui::Optional<tk::SlicedSprite>(root, "Border");
    m_BorderBack = ui::Optional<tk::SlicedSprite>(root, "BorderBack");
    m_UnitPieceIcon = ui::Optional<eng::Object>(root, "UnitPieceIcon");
    m_EquipPieceIcon = ui::Optional<eng::Object>(root, "EquipPieceIcon");
    m_MultipleNumText = ui::Optional<tk::TextMesh>(root, "MultipleNumText");
    m_ItemCountText = ui::Optional<tk::TextMesh>(root, "ItemCountText");
    m_ResultImg = ui::Optional<tk::Sprite>(root, "ResultImg");
    m_ListItemBtn = ui::Optional<tk::TouchItem>(root, "ListItemBtn");
    m_StopHideObj = ui::Optional<eng::Object>(root, "StopHideObj");
}

// The flag keeps the press and release handlers from being added twice, which would open the
// tooltip and report the item twice for one touch.
void RandomChoiceListItem::Start() {
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    tk::TouchItem* btn = m_ListItemBtn.get();
    if (!btn) return;
    btn->AddPress(ui::Reply(this, &RandomChoiceListItem::Touch_Down));
    btn->AddRelease(ui::Reply(this, &RandomChoiceListItem::Touch_Release));
}

void RandomChoiceListItem::OnDestroy() {
    // The input object is shared and lives on after this icon, so a drag listener still registered
    // has to be taken off. Handle 0 stands for no listener.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    // An icon destroyed while held gets no release, so its tooltip is closed here.
    if (m_bTouch) WidgetServices::release_ItemInfo();
}

// Sets the border from the given name pattern and the back from the ItemBack pattern, both for the
// same grade.
void RandomChoiceListItem::SetFrame(const char* pattern, int32_t grade) {
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::getSpriteName(pattern, grade));
    if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::getSpriteName(TextData::ItemBack, grade));
}

void RandomChoiceListItem::ShowMoneySprite(MoneyType type) {
    if (tk::Sprite* s = m_MoneyIcon.get()) {
        Show(s->object(), true);
        s->setSpriteName(PointSpriteName(type));
    }
    // The currency sprite takes the place of the normal icon, so the two are not shown on top of
    // each other.
    Show(m_Icon, false);
}

// Fills the icon in a fixed order: identity and grade first, then frame and badges, stamp, count,
// and the picture last, because set_LoadImg reads the type and table id stored at the top. An icon
// can be filled again, so badges and texts are put back to a known state on the way.
void RandomChoiceListItem::set_IconData(RandomChoiceState state, MoneyType type, int32_t idx, int64_t itemCount,
                                        ListItemClickDel del) {
    Bind();
    const TableDataManager& tables = TableDataManager::instance();
    m_IconType = type;
    // A Mon index carries one extra final digit that is dropped to get the table id: 1214 becomes
    // 121. Other types use the index as it is.
    m_nTableID = type == MoneyType::Mon ? idx / 10 : idx;
    m_Del = std::move(del);

    // These rows are kept beyond the first switch because the second one needs them to tell pieces
    // from whole items.
    const EquipmentMatTableData* equipMat = nullptr;
    const UpgradeUnitMatTableData* heroMat = nullptr;
    switch (type) {
        case MoneyType::Equip:
            if (const auto* row = tables.get_EquipmentTableData(m_nTableID)) m_nGrade = static_cast<int32_t>(row->grade);
            break;
        case MoneyType::UpMtr:
            equipMat = tables.get_EquipmentMatTableData(m_nTableID);
            if (equipMat) m_nGrade = equipMat->gradeNum;
            break;
        case MoneyType::PmtMtr:
            heroMat = tables.get_UpgradeUnitMatTableData(m_nTableID);
            if (heroMat) m_nGrade = heroMat->matGrade;
            break;
        default: break;
    }

    // Clears what an earlier fill may have shown before the switch turns on what this type needs.
    // It has to come first, since the currency case hides m_Icon again.
    Show(m_UnitPieceIcon, false);
    Show(m_EquipPieceIcon, false);
    Show(m_MoneyIcon, false);
    Show(m_Icon, true);
    switch (type) {
        case MoneyType::Mon:
            if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::Hero_thumbnail_Enemy);
            if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::Hero_thumbnail_EnemyBack);
            break;
        case MoneyType::SoStn:
            SetFrame(TextData::Item_Piece, 1);
            Show(m_UnitPieceIcon, true);
            break;
        case MoneyType::PmtMtr:
            // The piece frame and badge are for a material with event id 1 that is not marked
            // bMake; other materials, and an id with no row, get the plain item frame.
            if (heroMat && heroMat->eventID == 1 && !heroMat->bMake) {
                SetFrame(TextData::Item_Piece, m_nGrade);
                Show(m_EquipPieceIcon, true);
            } else {
                SetFrame(TextData::Item, m_nGrade);
            }
            break;
        case MoneyType::Equip: SetFrame(TextData::Item, m_nGrade); break;
        case MoneyType::UpMtr:
            if (equipMat && equipMat->isPiece) {
                SetFrame(TextData::Item_Piece, m_nGrade);
                Show(m_EquipPieceIcon, true);
            } else {
                SetFrame(TextData::Item, m_nGrade);
            }
            break;
        case MoneyType::EtcIt: SetFrame(TextData::Item, 5); break;
        default:
            // Currencies, alchemy stones and their powder: the currency's sprite on the plain back.
            ShowMoneySprite(type);
            if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::getSpriteName(TextData::ItemBack, 5));
            break;
    }

    // Hidden on each fill, so set_MultipleNum has to be called after set_IconData for its text to
    // be seen.
    Show(m_MultipleNumText, false);

    Show(m_StopHideObj, true);
    if (tk::Sprite* stamp = m_ResultImg.get()) {
        if (state == RandomChoiceState::None) {
            Show(stamp->object(), false);
        } else {
            Show(stamp->object(), true);
            // The stamp's sprite number is the state plus 39: Success gives 40, Stop 41 and Fail
            // 42. Changing the enum's values would pick other sprites.
            stamp->setSpriteName(TextData::getSpriteName(TextData::ImageText, static_cast<int32_t>(state) + 39));
            if (state == RandomChoiceState::Stop) {
                // A Stop stamp sits in the middle of the icon, and the StopHideObj part is turned
                // off for it.
                stamp->transform().setLocalPosition(eng::Vector3::zero());
                Show(m_StopHideObj, false);
            }
        }
    }

    if (tk::TextMesh* count = m_ItemCountText.get()) {
        // A count of 1 or less shows no number.
        Show(count->object(), itemCount >= 2);
        if (itemCount >= 2) count->setText(std::to_string(itemCount));
    }

    set_LoadImg();
}

// Scales the icon at once and asks for the collection; the sprite itself is set in the callback.
// The returned name is kept both to recognise the answer and to give the collection back in
// Release.
void RandomChoiceListItem::LoadCollection(MoneyType collection, float scale) {
    if (tk::Sprite* icon = m_Icon.get()) icon->transform().setLocalScale({scale, scale, scale});
    m_sIconAssetName = AssetManager::instance().LoadSpriteCollection(
        collection, ui::Reply(this, [](RandomChoiceListItem& me, const std::string& name) {
            if (me.m_sIconAssetName != name) return;  // filled again since
            // The table id is read when the collection arrives, so if the icon was refilled from
            // the same collection, the newer item's sprite is set.
            if (tk::Sprite* icon = me.m_Icon.get()) AssetManager::instance().setAssetSprite(name, icon, std::to_string(me.m_nTableID));
        }));
}

void RandomChoiceListItem::set_LoadImg() {
    switch (m_IconType) {
        case MoneyType::Mon:
        case MoneyType::SoStn:
            // Unit sprites are split over two collections: table ids up to 121 are in Unit_1, and
            // 122 onwards in Unit_2.
            LoadCollection(m_nTableID <= 121 ? MoneyType::Unit_1 : MoneyType::Unit_2, 0.7f);
            break;
        case MoneyType::PmtMtr:
        case MoneyType::EtcIt:
        case MoneyType::Equip: LoadCollection(m_IconType, 1.2f); break;
        case MoneyType::UpMtr: {
            const auto* row = TableDataManager::instance().get_EquipmentMatTableData(m_nTableID);
            // Pieces of upgrade material take their picture from the equipment collection; whole
            // materials, and ids with no row, use the material's own.
            LoadCollection(row && row->isPiece ? MoneyType::Equip : MoneyType::UpMtr, 1.2f);
            break;
        }
        default:
            if (tk::Sprite* icon = m_Icon.get()) icon->transform().setLocalScale({1.25f, 1.25f, 1.25f});
            // Currency types need no collection here: the sprite name comes straight from the
            // tables read by PointSpriteName.
            if (static_cast<int32_t>(m_IconType) <= 26) ShowMoneySprite(m_IconType);
            break;
    }
}

void RandomChoiceListItem::set_MultipleNum(int32_t multipleNum) {
    tk::TextMesh* text = m_MultipleNumText.get();
    if (!text) return;
    Show(text->object(), true);
    text->setText(StringFormat(TextData::StatInfoText[6], multipleNum));
}

// Clearing the name makes a second call do nothing, so one load is not given back twice. It also
// makes a late callback fail its name check.
void RandomChoiceListItem::Release() {
    if (m_sIconAssetName.empty()) return;
    AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    m_sIconAssetName.clear();
}

// Keeps the flag and the tooltip in step: true opens the tooltip for this item, false closes it.
// Touch_Move and Touch_Release use the flag to know whether the touch still counts as a tap.
void RandomChoiceListItem::bTouch(bool on) {
    m_bTouch = on;
    if (on)
        WidgetServices::make_ItemInfo(GetItemData(m_IconType, m_nTableID, 1, -1), object());
    else
        WidgetServices::release_ItemInfo();
}

void RandomChoiceListItem::Touch_Down() {
    bTouch(true);
    touchStartPos = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    // A press that follows another without a release replaces the old listener, so at most one is
    // registered for this icon.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = eng::Input::instance().AddListener(ui::Reply(this, &RandomChoiceListItem::Touch_Move));
}

void RandomChoiceListItem::Touch_Move() {
    if (!m_bTouch) return;
    const eng::Vector3 p = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    const float dy = p.y - touchStartPos.y;
    // Twenty units up or down count as scrolling the list and end the touch: from y 100, reaching
    // 120 or 80 closes the tooltip. Sideways movement is not looked at.
    if (dy >= kScrollDrift || dy <= -kScrollDrift) bTouch(false);
}

// The listener goes first, whether or not the touch drifted. The owner's callback then runs only
// if the tooltip is still open, so a drag past the limit selects nothing.
void RandomChoiceListItem::Touch_Release() {
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    if (m_bTouch && m_Del) m_Del(m_IconType, m_nTableID);
    if (m_bTouch) bTouch(false);
}

// ---------------------------------------------------------------- card

void ColorCard::Awake() { m_ColorTextImgSp = ui::Optional<tk::Sprite>(object(), "ColorTextImg"); }

// Stores the colour even when there is no sprite to change. A colour other than Red or Blue leaves
// the face showing what it showed before.
void ColorCard::set_CardColor(CardColor color) {
    m_CardColor = color;
    tk::Sprite* face = m_ColorTextImgSp.get();
    if (!face) return;
    if (color == CardColor::Red) face->setSpriteName("Result_card_red");
    else if (color == CardColor::Blue) face->setSpriteName("Result_card_blue");
}

// ---------------------------------------------------------------- layouts

void RegisterRandomChoiceLayouts() {
    using tk::Layouts;
    auto sliced = [](eng::Object* parent, const char* name, const char* sprite, eng::Vector3 pos) {
        eng::Object* o = Layouts::Node(parent, name, pos);
        auto* s = o->AddComponent<tk::SlicedSprite>();
        s->setSpriteName(sprite);
        s->SetDimensions(90, 90);
        return o;
    };
    // The helper is captured by value because this builder is stored and runs after the
    // registering function has returned. The child names have to stay equal to those in Bind,
    // since a part that is not found there is simply left out.
    Layouts::RegisterDefault(RandomChoiceListItem::LayoutPath, [sliced] {
        eng::Object* root = eng::Object::Create("RandomChoiceListItem");
        sliced(root, "BorderBack", "Item_5_back", {0, 0, 2});
        sliced(root, "Border", "Item_5", {0, 0, 1});
        Layouts::SpriteNode(root, "Icon", "", {0, 0, 0}, 64, 64);
        Layouts::SpriteNode(root, "MoneyIcon", "", {0, 0, -0.5f}, 64, 64)->SetActive(false);
        Layouts::SpriteNode(root, "UnitPieceIcon", "CommonIcon_UnitPiece", {30, 30, -1}, 24, 24)->SetActive(false);
        Layouts::SpriteNode(root, "EquipPieceIcon", "CommonIcon_EquipPiece", {30, 30, -1}, 24, 24)->SetActive(false);
        eng::Object* hide = Layouts::Node(root, "StopHideObj", {0, 0, -1});
        Layouts::SpriteNode(hide, "Glow", "Result_card_glow", {0, 0, 0}, 100, 100);
        Layouts::Caption(root, "MultipleNumText", {0, 58, -2})->SetActive(false);
        Layouts::Label(root, "ItemCountText", {30, -30, -2})->SetActive(false);
        Layouts::SpriteNode(root, "ResultImg", "", {30, -30, -3}, 60, 30)->SetActive(false);
        Layouts::Button(root, "ListItemBtn", {0, 0, -4}, 90, 90);
        // Added after the children, so they exist by the time the component looks them up.
        root->AddComponent<RandomChoiceListItem>();
        return root;
    });
    Layouts::RegisterDefault(ColorCard::LayoutPath, [] {
        eng::Object* root = eng::Object::Create("ColorCard");
        Layouts::SpriteNode(root, "ColorTextImg", "Result_card_back", {0, 0, 0}, 120, 170);
        root->AddComponent<ColorCard>();
        return root;
    });
}
