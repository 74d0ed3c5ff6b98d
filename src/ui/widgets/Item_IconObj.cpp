/*
 * Draws the icon of an item, a hero or a currency, and turns presses on it into clicks, repeats or
 * a tooltip. The set_IconData overloads lead to one five-argument fill, which settles the ID,
 * grade, frame, count and name and then lets set_LoadImg choose the picture: a fixed sprite at
 * once, or a sprite collection that textureCompDel applies when it has loaded. A collection holds
 * an asset reference until Release, so the owner calls Release before refilling or destroying the
 * icon. Holding a press works through input listeners that live from press to release.
 */
#include "ui/widgets/Item_IconObj.h"

#include <algorithm>

#include <charconv>
#include <string>

#include "app/AssetManager.h"
#include "battle/flow/EffectManager.h"
#include "data/DefineClass.h"
#include "data/rows/AlchemyTables.h"
#include "data/rows/EquipmentTables.h"
#include "data/rows/GetItemData.h"
#include "data/rows/HeroTables.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "modes/arena/RankBattleManager.h"
#include "player/account/UserMain.h"
#include "player/records/AlchemyData.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/MoveScale.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"
#include "ui/widgets/WidgetServices.h"

namespace {

using ui::Show;

std::string CommonIconName(int32_t n) { return TextData::getSpriteName(TextData::CommonIcon, n); }

// The first table wins unless its entry is missing or blank, then the second table is tried. A
// negative type turns into a huge index and fails both bounds checks, which gives an empty name;
// ShowFixedSprite then leaves the sprite as it is.
std::string PointSpriteName(MoneyType type) {
    const auto i = static_cast<std::size_t>(type);
    if (i < TextData::UserPointSpriteName.size() && !TextData::UserPointSpriteName[i].empty())
        return TextData::UserPointSpriteName[i];
    if (i < TextData::OriUserPointSpriteName.size()) return TextData::OriUserPointSpriteName[i];
    return std::string();
}

float ImageScale(MoneyType type) {
    switch (type) {
        case MoneyType::None: return 0.8f;
        case MoneyType::Mon:
        case MoneyType::SoStn: return 0.725f;
        case MoneyType::EtcIt:
        case MoneyType::Equip: return 1.3f;
        default: return 1.25f;
    }
}

// The types whose fixed sprite keeps a scale pulse it may carry.
bool KeepsPulse(MoneyType type) {
    switch (type) {
        case MoneyType::None:
        case MoneyType::GoBell:
        case MoneyType::Mon:
        case MoneyType::SoStn:
        case MoneyType::PmtMtr:
        case MoneyType::UpMtr:
        case MoneyType::ChallegeStone:
        case MoneyType::ChallegePortalReset:
        case MoneyType::EternityStone: return true;
        default: return false;
    }
}

// Portraits are split over two collections: 121 is the last ID in Unit_1, 122 the first in Unit_2.
MoneyType PortraitCollection(int32_t portraitId) { return portraitId <= 121 ? MoneyType::Unit_1 : MoneyType::Unit_2; }

// Other players' stones on the arena screens come from their players' records; the league's
// screens find none until their records land.
std::shared_ptr<AlchemyData> OtherPlayerAlchemy(UI_InfoType screen, int32_t heroTableId, int32_t typeNSlot) {
    return RankBattleManager::OtherPlayerStone(screen, heroTableId, typeNSlot);
}

}  // namespace

// ---------------------------------------------------------------- lifetime

void Item_IconObj::Awake() {
    Bind();
    Show(ImgReward, false);
    Show(IconSelectObj, false);
    Show(ImgFixedTribe, false);
    isAlchemyPopupInfoView = false;
}

// Runs once, from Awake or from the first fill, whichever comes first. Parts the layout lacks stay
// empty refs, so code that uses these fields has to allow for null.
void Item_IconObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* root = object();
    m_Icon = ui::Optional<tk::Sprite>(root, kIcon);
    m_Border = ui::Optional<tk::SlicedSprite>(root, kBorder);
    m_BorderBack = ui::Optional<tk::SlicedSprite>(root, kBorderBack);
    m_BossMark = ui::Optional<tk::Sprite>(root, kBossMark);
    itemIconSprite = ui::Optional<tk::Sprite>(root, kItemIconSprite);
    EternityStoneIconSprite = ui::Optional<tk::Sprite>(root, kEternityStone);
    m_UnitPieceIcon = ui::Optional<eng::Object>(root, kUnitPiece);
    m_EquipPieceIcon = ui::Optional<eng::Object>(root, kEquipPiece);
    m_Have = ui::Optional<tk::TextMesh>(root, kHave);
    m_TableIdxText = ui::Optional<tk::TextMesh>(root, kTableIdxText);
    m_ItemName = ui::Optional<TextLabel>(root, kItemName);
    MonTypeIcon = ui::Optional<tk::Sprite>(root, kMonType);
    JobTypeIcon = ui::Optional<tk::Sprite>(root, kJobType);
    m_Collider = ui::Optional<tk::TouchItem>(root, kCollider);
    m_GachaNameObj = ui::Optional<eng::Object>(root, kGachaNameObj);
    m_GachaName = ui::Optional<TextLabel>(root, kGachaName);
    m_GachaNameBack = ui::Optional<tk::SlicedSprite>(root, kGachaNameBack);
    ImgReward = ui::Optional<eng::Object>(root, kReward);
    AlchemyInfoObj = ui::Optional<eng::Object>(root, kAlchemyInfo);
    ImgOptionIcons.clear();
    TxtOptionValue.clear();
    for (int i = 0; i < kOptionSlots; ++i) {
        const std::string icon = std::string(kAlchemyInfo) + "/OptionIcon" + std::to_string(i);
        const std::string value = std::string(kAlchemyInfo) + "/OptionValue" + std::to_string(i);
        // Pushed even when not found, so index i in both lists stays option slot i for
        // set_alchemysIcon.
        ImgOptionIcons.push_back(ui::Optional<tk::Sprite>(root, icon.c_str()));
        TxtOptionValue.push_back(ui::Optional<TextReSize>(root, value.c_str()));
    }
    IconSelectObj = ui::Optional<eng::Object>(root, kSelect);
    IconAlchemyOptionUpDn = ui::Optional<tk::Sprite>(root, kUpDn);
    ImgFixedTribe = ui::Optional<tk::Sprite>(root, kFixedTribe);
    m_ForgeOption = ui::Optional<eng::Object>(root, kForgeOption);
    m_Btn_Minus = ui::Optional<tk::TouchItem>(root, kMinusBtn);
    m_SelectCount = ui::Optional<tk::TextMesh>(root, kSelectCount);
}

void Item_IconObj::Start() {
    // Handlers are added, not replaced, so a second run would make one press count twice.
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    if (tk::TouchItem* c = m_Collider.get()) {
        c->AddPress(ui::Reply(this, &Item_IconObj::Touch_Down));
        c->AddRelease(ui::Reply(this, &Item_IconObj::Touch_Release));
    }
}

// The input service would go on calling a destroyed icon if its listeners stayed. The image
// reference is not returned here; that is left to Release.
void Item_IconObj::OnDestroy() {
    Unsubscribe(m_moveListener);
    Unsubscribe(m_minusListener);
}

void Item_IconObj::Subscribe(int& id, void (Item_IconObj::*fn)()) {
    // Drops the earlier listener first. Otherwise a second press without a release would overwrite
    // its ID, and it could no longer be removed.
    Unsubscribe(id);
    id = eng::Input::instance().AddListener(ui::Reply(this, fn));
}

// An ID of 0 means no listener, so this may be called more than once or without a subscription.
void Item_IconObj::Unsubscribe(int& id) {
    if (id) eng::Input::instance().RemoveListener(id);
    id = 0;
}

// ---------------------------------------------------------------- fills

void Item_IconObj::set_IconData(MoneyType type, int32_t tableID) { set_IconData(type, tableID, nullptr, -1, false); }

void Item_IconObj::set_IconData(const ItemIconData& data) { set_IconData(data, nullptr, false); }

void Item_IconObj::set_IconData(const ItemIconData& data, ItemIcon_ClickDel del) { set_IconData(data, std::move(del), false); }

void Item_IconObj::set_IconData(const ItemIconData& data, ItemIcon_ClickDel del, bool isUnit) {
    m_ItemData = data;
    // Set before the fill, which reads m_bIsUnit to choose a hero's frame. The overloads that take
    // a bare type and ID leave both the record and this flag as they were.
    m_bIsUnit = isUnit;
    set_SelectCount(data.count());
    set_IconData(data.type(), data.tableID(), std::move(del), -1, false);
}

void Item_IconObj::SetNormalFrame(int32_t n) {
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::getSpriteName(TextData::Item, n));
    if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::getSpriteName(TextData::ItemBack, n));
}

void Item_IconObj::SetPieceFrame(int32_t n) {
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::getSpriteName(TextData::Item_Piece, n));
    if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::getSpriteName(TextData::ItemBack, n));
}

// The steps depend on each other: the slot and owner flag must be stored before the grade is
// looked up, since get_alchemysData reads them, and the grade must be known before the frame is
// chosen. The picture comes last because it uses the final ID.
void Item_IconObj::set_IconData(MoneyType type, int32_t tableID, ItemIcon_ClickDel del, int32_t typeNSlot, bool myFlag) {
    Bind();
    const TableDataManager& tables = TableDataManager::instance();
    UserMain& user = UserMain::instance();

    // 1.
    m_IconType = type;
    alchemyTypeNSlot = typeNSlot;
    m_bMyFlag = myFlag;
    OptionCompareArrow(OptionArrowDir::HIDE);

    // 2. A hero stands in by its portrait id; its group decides the boss mark.
    if (type == MoneyType::Mon) {
        const UnitTableData* row = tables.get_UnitTable(tableID);
        // Dropping the last digit of assetID gives the portrait ID, so 1234 becomes 123. Without a
        // row the ID is 0. From here on m_nTableID of a Mon icon is no longer the hero's table ID.
        m_nTableID = row ? row->assetID / 10 : 0;
        // The group is the table ID divided by 128: 300 >> 7 is 2. It is written for Mon only, the
        // one kind whose frame reads it.
        m_nHeroGroup = tableID >> 7;
    } else {
        m_nTableID = tableID;
    }
    m_ClickDel = std::move(del);

    // 3. Grade; a missing row leaves it as it was.
    switch (type) {
        case MoneyType::PmtMtr:
            if (const auto* row = tables.get_UpgradeUnitMatTableData(m_nTableID)) m_nGrade = row->matGrade;
            break;
        case MoneyType::UpMtr:
            if (const auto* row = tables.get_EquipmentMatTableData(m_nTableID)) m_nGrade = row->gradeNum;
            break;
        case MoneyType::EtcIt:
            if (const auto* row = tables.get_EtcItemTableData(m_nTableID)) m_nGrade = row->grade;
            break;
        case MoneyType::Alchemy:
            if (auto stone = get_alchemysData()) m_nGrade = static_cast<int32_t>(stone->Grade());
            break;
        case MoneyType::Equip:
            if (const auto* row = tables.get_EquipmentTableData(m_nTableID)) m_nGrade = static_cast<int32_t>(row->grade);
            break;
        default: break;
    }

    // 4. Frame and marks.
    Show(m_BossMark, false);
    Show(m_UnitPieceIcon, false);
    Show(m_EquipPieceIcon, false);
    // 5. Owned count and name.
    m_nHave = 0;
    // Called only where a name row was found, so a kind or ID without one leaves the earlier name
    // in place.
    auto setName = [this](const std::string& name) {
        itemName = name;
        if (TextLabel* l = m_ItemName.get()) l->setText(name);
    };
    switch (type) {
        case MoneyType::Mon:
            // A unit gets the normal frame 5. Otherwise the enemy frame is used, and groups 2 and
            // 3 get the boss mark; a unit of these groups goes without it.
            if (m_bIsUnit) {
                SetNormalFrame(5);
            } else {
                if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::Hero_thumbnail_Enemy);
                if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::Hero_thumbnail_EnemyBack);
                if (m_nHeroGroup == 2 || m_nHeroGroup == 3) Show(m_BossMark, true);
            }
            break;
        case MoneyType::SoStn: {
            SetPieceFrame(5);
            Show(m_UnitPieceIcon, true);
            const UnitData* unit = user.get_UnitData(m_nTableID);
            m_nHave = unit ? unit->piece() : 0;
            if (const UnitTableData* row = tables.get_UnitTable(m_nTableID)) setName(row->name);
            break;
        }
        case MoneyType::PmtMtr: {
            const auto* row = tables.get_UpgradeUnitMatTableData(m_nTableID);
            // The piece frame needs a row with eventID 1 that is not marked bMake. A missing row
            // ends in the normal frame with the grade left from before.
            if (row && row->eventID == 1 && !row->bMake) {
                SetPieceFrame(m_nGrade);
                Show(m_EquipPieceIcon, true);
            } else {
                SetNormalFrame(m_nGrade);
            }
            m_nHave = user.get_UpgradeUnitMatCount(m_nTableID);
            if (row) setName(row->name);
            break;
        }
        case MoneyType::UpMtr: {
            const auto* row = tables.get_EquipmentMatTableData(m_nTableID);
            if (row && row->isPiece) {
                SetPieceFrame(m_nGrade);
                Show(m_EquipPieceIcon, true);
            } else {
                SetNormalFrame(m_nGrade);
            }
            m_nHave = user.get_EquipmentMatCount(m_nTableID);
            if (row) setName(row->name);
            break;
        }
        case MoneyType::EtcIt:
            SetNormalFrame(m_nGrade);
            m_nHave = user.get_EtcItemCount(m_nTableID);
            break;
        case MoneyType::AnySoStn:
        case MoneyType::HnrCo:
        case MoneyType::AlchemyPowder:
        case MoneyType::TranscendStone:
            SetNormalFrame(5);
            m_nHave = user.playerPoint(type);
            break;
        // No frame is set here: set_alchemysIcon picks it by grade. It also shows this panel
        // again, because set_LoadImg hides it first.
        case MoneyType::Alchemy: Show(AlchemyInfoObj, true); break;
        case MoneyType::Equip: {
            SetNormalFrame(m_nGrade);
            if (const auto* row = tables.get_EquipmentTableData(m_nTableID)) setName(row->name);
            break;
        }
        default: SetNormalFrame(5); break;
    }

    // 6.
    WriteHaveLabel();
    // 7.
    set_LoadImg();
}

// Zero is written too but hides the label. The fitter is optional and is run by hand after the
// text has changed.
void Item_IconObj::WriteHaveLabel() {
    if (tk::TextMesh* have = m_Have.get()) {
        have->setText(std::to_string(m_nHave));
        if (TextReSize* fit = have->object()->GetComponent<TextReSize>()) fit->ProcessText();
        Show(have->object(), m_nHave != 0);
    }
}

void Item_IconObj::ShowFixedSprite(const std::string& name) {
    if (tk::Sprite* s = itemIconSprite.get()) {
        Show(s->object(), true);
        if (!name.empty()) s->setSpriteName(name);
    }
    Show(m_Icon, false);
}

void Item_IconObj::RemoveScalePulse() {
    tk::Sprite* s = itemIconSprite.get();
    if (!s || !s->object()) return;
    if (MoveScale* pulse = s->object()->GetComponent<MoveScale>()) {
        pulse->setEnabled(false);  // no last step before the deferred destroy
        eng::Object::Destroy(pulse);
        // The pulse can be caught at any point of its swing, so the scale goes back to one.
        s->transform().setLocalScale(eng::Vector3::one());
    }
}

void Item_IconObj::LoadCollection(MoneyType collection, bool isEquip) {
    // The name is kept because Release needs it to hand the reference back; an empty name means
    // nothing is held.
    m_sIconAssetName = AssetManager::instance().LoadSpriteCollection(
        collection,
        ui::Reply(this, &Item_IconObj::textureCompDel),
        isEquip);
}

// Hides the four picture parts first, then shows the one that fits the kind. Collection images
// appear only when textureCompDel runs, so the icon can stay blank until then.
void Item_IconObj::set_LoadImg() {
    // 1. The reference of an earlier fill is not given back here: the owner releases first.
    m_sIconAssetName.clear();
    // Lets textureCompDel draw again after a Release, so it must be cleared before the load
    // starts.
    m_bReleaseAsset = false;
    Show(itemIconSprite, false);
    Show(m_Icon, false);
    Show(AlchemyInfoObj, false);
    Show(EternityStoneIconSprite, false);

    const MoneyType type = m_IconType;
    const int32_t t = static_cast<int32_t>(type);
    // 2. and 3.
    switch (type) {
        case MoneyType::None:
            ShowFixedSprite(PointSpriteName(MoneyType::None));
            if (tk::Sprite* s = itemIconSprite.get()) s->transform().setLocalScale({0.8f, 0.8f, 0.8f});
            break;
        case MoneyType::GoBell:
            ShowFixedSprite(PointSpriteName(MoneyType::GoBell));
            if (tk::Sprite* s = itemIconSprite.get()) {
                s->transform().setLocalScale(eng::Vector3::one());
                if (!s->object()->GetComponent<MoveScale>()) s->object()->AddComponent<MoveScale>()->set_Scale(0.9f, 1.1f, 0.5f);
            }
            break;
        case MoneyType::Mon:
        // m_nTableID picks the collection here and the sprite inside it in textureCompDel.
        case MoneyType::SoStn: LoadCollection(PortraitCollection(m_nTableID), true); break;
        case MoneyType::PmtMtr: LoadCollection(MoneyType::PmtMtr, true); break;
        case MoneyType::UpMtr: {
            const auto* row = TableDataManager::instance().get_EquipmentMatTableData(m_nTableID);
            // A piece loads the Equip collection, but its sprite is still looked up under its own
            // material ID.
            LoadCollection(row && row->isPiece ? MoneyType::Equip : MoneyType::UpMtr, true);
            break;
        }
        case MoneyType::EtcIt:
            RemoveScalePulse();
            LoadCollection(MoneyType::EtcIt, true);
            break;
        case MoneyType::Equip:
            RemoveScalePulse();
            LoadCollection(MoneyType::Equip, true);
            break;
        case MoneyType::VIP_Point: ShowFixedSprite(CommonIconName(137)); break;
        case MoneyType::RsTmTwrCnt: ShowFixedSprite(CommonIconName(117)); break;
        case MoneyType::FixedGatchaTicket: ShowFixedSprite(CommonIconName(138)); break;
        case MoneyType::AnySoStn: ShowFixedSprite(CommonIconName(139)); break;
        case MoneyType::HnrCo: ShowFixedSprite(CommonIconName(143)); break;
        case MoneyType::AlchemyPowder: ShowFixedSprite("CommonIcon_AlchemyPowder"); break;
        case MoneyType::TranscendStone: ShowFixedSprite(CommonIconName(155)); break;
        case MoneyType::Post: ShowFixedSprite(CommonIconName(m_nTableID)); break;
        case MoneyType::RebirthTicket: ShowFixedSprite(CommonIconName(159)); break;
        case MoneyType::Alchemy: set_alchemysIcon(); break;
        case MoneyType::ChallegeStone:
        case MoneyType::ChallegePortalReset:
            if (tk::Sprite* s = EternityStoneIconSprite.get()) {
                Show(s->object(), true);
                s->setSpriteName(type == MoneyType::ChallegeStone ? "Challenge_8" : "Challenge_7");
            }
            break;
        case MoneyType::EternityStone: Show(EternityStoneIconSprite, true); break;
        default:
            // Reached only by values without a case of their own. The scale is set each time,
            // because an earlier fill may have left 0.8 or 0.7 on the same sprite.
            if (t >= 1 && t <= 26) {
                ShowFixedSprite(PointSpriteName(type));
                if (tk::Sprite* s = itemIconSprite.get())
                    s->transform().setLocalScale(type == MoneyType::GageTk ? eng::Vector3{0.7f, 0.7f, 1.f} : eng::Vector3::one());
            } else {
                ShowFixedSprite(std::string());  // laid-out sprite, unchanged
            }
            break;
    }
    if (!KeepsPulse(type)) RemoveScalePulse();

    // 4.
    if (tk::Sprite* icon = m_Icon.get()) {
        // Set even while the sprite is still hidden, so it has its size when the loaded image
        // appears.
        const float s = ImageScale(type);
        icon->transform().setLocalScale({s, s, s});
    }
}

void Item_IconObj::textureCompDel(const std::string& assetName) {
    // A load that ends after Release must not show an image whose reference was returned.
    if (m_bReleaseAsset) return;
    tk::Sprite* icon = m_Icon.get();
    if (!icon) return;
    Show(icon->object(), true);
    // Sprites in a collection are asked for by ID, so ID 123 asks for "123".
    AssetManager::instance().setAssetSprite(assetName, icon, std::to_string(m_nTableID));
}

// ---------------------------------------------------------------- alchemy stones

std::shared_ptr<AlchemyData> Item_IconObj::get_alchemysData() const {
    std::shared_ptr<AlchemyData> stone;
    // Without a UI manager or an open screen this is Max, which falls to the default case and the
    // player's own records.
    const UI_InfoType screen =
        UIManager::exists() && UIManager::instance().NowUiBase() ? UIManager::instance().NowUiBase()->uiInfoType() : UI_InfoType::Max;
    if (m_bMyFlag) {
        // The owner flag outranks the screen, so the player's own stones can be drawn on an
        // opponent's screen.
        stone = UserMain::instance().GetAlchemyData(m_nTableID, alchemyTypeNSlot);
    } else {
        switch (screen) {
            case UI_InfoType::RankBattle_GameEnter:
            case UI_InfoType::RankBattle15_EnemyInfo:
            case UI_InfoType::RankBattleEnemyInfo:
            case UI_InfoType::ChallengerEnemyInfo: stone = OtherPlayerAlchemy(screen, m_nTableID, alchemyTypeNSlot); break;
            default: stone = UserMain::instance().GetAlchemyData(m_nTableID, alchemyTypeNSlot); break;
        }
    }
    // Slot -1 names no particular slot: a record is built from the table ID and the current
    // m_nHave, so stones the player does not hold can be drawn as well.
    if (!stone && alchemyTypeNSlot == -1) stone = std::make_shared<AlchemyData>(m_nTableID, m_nHave);
    return stone;
}

// Used by set_LoadImg and again by set_HaveNum, since the count goes into a record built for slot
// -1.
void Item_IconObj::set_alchemysIcon() {
    std::shared_ptr<AlchemyData> stone = get_alchemysData();
    if (!stone) return;
    m_nGrade = static_cast<int32_t>(stone->Grade());
    if (m_nGrade == 0) {
        if (tk::Sprite* s = itemIconSprite.get()) {
            Show(s->object(), true);
            s->setSpriteName(CommonIconName(147));
        }
        return;
    }
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName(TextData::getSpriteName(TextData::AlchemyBorder, m_nGrade));
    if (tk::SlicedSprite* b = m_BorderBack.get()) b->setSpriteName(TextData::getSpriteName(TextData::ItemBack, m_nGrade));
    Show(itemIconSprite, false);
    Show(AlchemyInfoObj, true);

    const auto& options = stone->OptionList();
    for (std::size_t i = 0; i < options.size(); ++i) {
        const AlchemyOptionData& opt = options[i];
        // The record may hold more options than the layout has slots; those beyond get null parts,
        // which are skipped one by one.
        tk::Sprite* icon = i < ImgOptionIcons.size() ? ImgOptionIcons[i].get() : nullptr;
        TextReSize* value = i < TxtOptionValue.size() ? TxtOptionValue[i].get() : nullptr;
        if (icon) {
            if (opt.Option() == AlchemyOption::NONE) {
                icon->setSpriteName(CommonIconName(65));
                icon->transform().setLocalScale({0.5f, 0.5f, 0.5f});
            } else {
                icon->setSpriteName(TextData::getSpriteName(TextData::AlchemyOptionIcon, static_cast<int32_t>(opt.Option())));
            }
        }
        // A value of exactly 0 counts as an option without data. It gets the fixed text, and the
        // range lookup is skipped.
        if (opt.Value() == 0.f) {
            if (value) value->setText(TextData::AlchemyNotDataValue);
            continue;
        }
        int32_t min = 0, max = 0;
        if (const auto* range = TableDataManager::instance().GetAlchemyOptionValueTableData(opt.Option(), stone->Grade())) {
            min = range->OptionMinValue;
            max = range->OptionMaxValue;
        }
        // The mark lies at 80% of the range, in integers: 10 to 30 gives 10 + 20 × 80 / 100 = 26.
        // Multiplying first matters, since 80 / 100 alone is 0. A value equal to the mark already
        // takes form 52. Without a range row the mark is 0, so any positive value takes it too.
        const int32_t threshold = min + (max - min) * 80 / 100;
        const char* form = opt.Value() >= static_cast<float>(threshold) ? TextData::StatInfoText[52] : TextData::StatInfoText[53];
        if (value) value->setText(StringFormat(form, opt.Value()));
        if (tk::TextMesh* have = m_Have.get()) have->setText("");
    }
}

// ---------------------------------------------------------------- counts

void Item_IconObj::set_HaveNum(int64_t count) {
    Show(ImgFixedTribe, false);
    if (m_IconType == MoneyType::Alchemy) {
        // The count goes first, as a record built for slot -1 takes it; the icon goes last, as it
        // may clear the label just written.
        m_nHave = count;
        WriteHaveLabel();
        set_alchemysIcon();
        return;
    }
    if (m_IconType == MoneyType::FixedGatchaTicket) {
        // tribe × 100 + lowest star × 10 + highest star
        const int32_t id = m_nTableID;
        // ID 235 splits into tribe 2, tens 3 and units 5 and is written with form 47; 244 has
        // equal digits and is written with form 46 as a single 4.
        const int32_t tens = (id / 10) % 10;
        const int32_t units = id % 10;
        if (id < -99 || id > 99) {
            if (tk::Sprite* tribe = ImgFixedTribe.get()) {
                Show(tribe->object(), true);
                tribe->setSpriteName(TextData::getSpriteName(TextData::TribeIcon, id / 100));
            }
        }
        set_FixedGatchaHaveNum(tens == units ? StringFormat(TextData::StatInfoText[46], units)
                                             : StringFormat(TextData::StatInfoText[47], tens, units));
        return;
    }
    m_nHave = count;
    WriteHaveLabel();
    Show(m_TableIdxText, false);
}

void Item_IconObj::set_FixedGatchaHaveNum(const std::string& text) {
    if (tk::TextMesh* have = m_Have.get()) {
        Show(have->object(), true);
        have->setText("");
    }
    tk::TextMesh* range = m_TableIdxText.get();
    if (!range) return;
    range->setText(text);
    Show(range->object(), true);
    // The size is in bytes, so a character outside ASCII counts more than once. Five bytes or more
    // get the smaller scale.
    const float s = text.size() > 4 ? 0.9f : 1.3f;
    range->transform().setLocalScale({s, s, s});
}

void Item_IconObj::hide_HaveNum(bool hide) { Show(m_Have, !hide); }

// 0 ends the selection and brings the plain count back. A count that is negative or above the held
// amount changes nothing: with 12 held, 3 is taken and 13 is ignored. The check relies on the
// m_nHave of the moment.
void Item_IconObj::set_SelectCount(int32_t count) {
    if (count == 0) {
        Show(m_ForgeOption, false);
        Show(m_Have, true);
        return;
    }
    if (count < 1 || count > m_nHave) return;
    Show(m_ForgeOption, true);
    Show(m_Have, false);
    // The record's own count is shown when there is one; the argument then serves only for the
    // checks above.
    const int32_t picked = m_ItemData ? m_ItemData->count() : count;
    tk::TextMesh* text = m_SelectCount.get();
    if (!text) return;
    // "{picked}/{held}" (StatInfoText 11) written in place: a held forge pick redraws it ten
    // times a second.
    char buf[48];
    // The buffer has room for the longest case: a 32-bit number takes at most 11 characters, the
    // slash 1 and a 64-bit number 20, so 32 of the 48 are used and neither conversion runs out of
    // space.
    char* end = std::to_chars(buf, buf + 20, picked).ptr;
    *end++ = '/';
    end = std::to_chars(end, buf + sizeof buf, m_nHave).ptr;
    text->setText(std::string_view(buf, size_t(end - buf)));
}

// Reads the stock again from the player's data for the kinds listed. It goes through set_HaveNum,
// so the label and m_nHave change together; other kinds keep their count.
void Item_IconObj::update_ServerHaveNum() {
    const UserMain& user = UserMain::instance();
    switch (m_IconType) {
        case MoneyType::SoStn: set_HaveNum(user.get_UnitPiece(m_nTableID)); break;
        case MoneyType::PmtMtr: set_HaveNum(user.get_UpgradeUnitMatCount(m_nTableID)); break;
        case MoneyType::UpMtr: set_HaveNum(user.get_EquipmentMatCount(m_nTableID)); break;
        case MoneyType::EtcIt: set_HaveNum(user.get_EtcItemCount(m_nTableID)); break;
        default: break;
    }
}

void Item_IconObj::ReinforceMatInitialize() {
    if (!m_ItemData) return;
    m_ItemData->CountReset();
    Show(m_ForgeOption, false);
    Show(m_Have, true);
    // After the label is shown, so that a stock of zero can hide it again.
    update_ServerHaveNum();
}

// ---------------------------------------------------------------- touch

void Item_IconObj::collideOn(bool on) {
    if (tk::TouchItem* c = m_Collider.get()) c->setEnabled(on);
}

// These two run beside m_ClickDel, at press and at release, whether or not the press still counts
// as a click. Both are replaced together, and touch is switched on.
void Item_IconObj::set_TouchDel(ItemIcon_ClickDel down, ItemIcon_ClickDel release) {
    m_TouchDownDel = std::move(down);
    m_TouchReleaseDel = std::move(release);
    collideOn(true);
}

void Item_IconObj::set_MinusBtnEvent(ItemIcon_ClickDel del) {
    // The first callback stays; later calls are ignored. Once set it also turns the icon into a
    // counter: set_bTouch shows no tooltip and Touch_Move repeats the click while held.
    if (m_MinusDel) return;
    m_MinusDel = std::move(del);
    // An empty callback passes the first check again next time, so this flag keeps the handlers
    // from being added twice.
    if (m_bMinusBound) return;
    m_bMinusBound = true;
    if (tk::TouchItem* btn = m_Btn_Minus.get()) {
        btn->AddPress(ui::Reply(this, &Item_IconObj::MinusBtnDownEvent));
        btn->AddRelease(ui::Reply(this, &Item_IconObj::MinusBtnEvent));
    }
}

// Changes the press state and the tooltip together, so a press cancelled by drift closes the
// tooltip just as a release does.
void Item_IconObj::set_bTouch(bool on) {
    m_bTouch = on;
    if (m_MinusDel) return;  // a counting icon never shows the tooltip
    if (on)
        WidgetServices::make_ItemInfo(GetItemData(m_IconType, m_nTableID, m_nHave, alchemyTypeNSlot), object());
    else
        WidgetServices::release_ItemInfo();
}

// State, timer and start point must be in place before the listener reads them. The caller's
// callback runs last and so sees a press already under way.
void Item_IconObj::Touch_Down() {
    set_bTouch(true);
    m_DownTime = kHoldFirst;
    const eng::Vector3 p = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    touchStartPos = p;
    Subscribe(m_moveListener, &Item_IconObj::Touch_Move);
    if (m_TouchDownDel) m_TouchDownDel(this);
}

void Item_IconObj::Touch_Move() {
    if (!m_bTouch) return;
    // Only a counter repeats. The first click comes after kHoldFirst, the next ones every
    // kHoldRepeat. The timer starts afresh each time, so one long frame gives one click and not
    // several. The callback may end the press itself, hence the second look at m_bTouch.
    if (m_ClickDel && m_MinusDel) {
        m_DownTime -= eng::Engine::instance().deltaTime();
        if (m_DownTime <= 0.f) {
            m_DownTime = kHoldRepeat;
            m_ClickDel(this);
            if (!m_bTouch) return;
        }
    }
    const eng::Vector3 p = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    const float dy = p.y - touchStartPos.y;
    // Drifting up or down by kScrollDrift cancels the press: the tooltip closes and the release no
    // longer clicks. Sideways movement is not looked at. The listener stays until release but does
    // nothing more.
    if (dy >= kScrollDrift || dy <= -kScrollDrift) set_bTouch(false);
}

void Item_IconObj::Touch_Release() {
    Unsubscribe(m_moveListener);
    // A tap clicks once here; after a hold this click comes on top of the repeats. m_bTouch is
    // tested again below because the callback may have cleared it.
    if (m_bTouch && m_ClickDel) m_ClickDel(this);
    if (m_bTouch) set_bTouch(false);
    if (m_TouchReleaseDel) m_TouchReleaseDel(this);
}

void Item_IconObj::MinusBtnDownEvent() {
    m_DownTime = kHoldFirst;
    Subscribe(m_minusListener, &Item_IconObj::Touch_MinusBtnUpdate);
}

// Unlike Touch_Move it has no drift check, so the minus repeats until it is released.
void Item_IconObj::Touch_MinusBtnUpdate() {
    m_DownTime -= eng::Engine::instance().deltaTime();
    if (m_DownTime <= 0.f) {
        m_DownTime = kHoldRepeat;
        if (m_MinusDel) m_MinusDel(this);
    }
}

void Item_IconObj::MinusBtnEvent() {
    // Stops the repeat before the final call, the one that gives a short tap its single step.
    Unsubscribe(m_minusListener);
    if (m_MinusDel) m_MinusDel(this);
}

// ---------------------------------------------------------------- marks and effects

void Item_IconObj::set_BossIcon(bool on) { Show(m_BossMark, on); }

void Item_IconObj::ShowRewardImg(bool on) { Show(ImgReward, on); }

void Item_IconObj::SelectIconView(bool on) { Show(IconSelectObj, on); }

// Changes the border alone, and the next fill writes over it, so it belongs after set_IconData.
void Item_IconObj::SetChallengeTowerMyTeam() {
    if (tk::SlicedSprite* b = m_Border.get()) b->setSpriteName("Hero_thumbnail_4");
}

void Item_IconObj::set_MonTypeIcon() {
    tk::Sprite* badge = MonTypeIcon.get();
    if (!badge) return;
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(m_nTableID);
    // Without a row or a tribe the badge is left as it was, neither shown nor hidden.
    if (!row || row->tribeType == TribeType::None) return;
    Show(badge->object(), true);
    badge->setSpriteName(TextData::getSpriteName(TextData::TribeIcon, static_cast<int32_t>(row->tribeType)));
    badge->transform().setLocalPosition({25.f, 0.f, -0.1f});
}

void Item_IconObj::SetJobTypeIcon() {
    tk::Sprite* badge = JobTypeIcon.get();
    if (!badge) return;
    const UnitTableData* row = TableDataManager::instance().get_UnitTable(m_nTableID);
    if (!row) return;
    Show(badge->object(), true);
    badge->setSpriteName(TextData::getSpriteName(TextData::JobTypeIcon, static_cast<int32_t>(row->jobType)));
}

// Works from the grade the fill stored, so the fill comes first. Grades below 3 lose their glow,
// grade 3 and up get one.
void Item_IconObj::GlowEffectOn(bool small) {
    if (m_nGrade < 3) {
        if (eng::Object* glow = m_GlowEffect.get()) eng::Object::Destroy(glow);
        m_GlowEffect = nullptr;
        return;
    }
    // One glow at a time; a running glow is kept even if the argument now asks for the other
    // effect.
    if (m_GlowEffect.get()) return;
    m_GlowEffect = EffectManager::instance().addUIOneShotEffect(small ? "UI_glow_04" : "UI_glow_02", object(), {0.f, 0.f, -5.f});
}

// Mon and SoStn have a fixed colour, the material kinds go by grade: 3, 4, and 5 or 6. Other
// grades and kinds start nothing. The effect is not kept, so each call that finds a name starts a
// new one.
void Item_IconObj::set_FrameEffect() {
    std::string name;
    switch (m_IconType) {
        case MoneyType::Mon: name = "UI_Idle_Purple"; break;
        case MoneyType::SoStn: name = "UI_Idle_Blue"; break;
        case MoneyType::PmtMtr:
        case MoneyType::UpMtr:
        case MoneyType::EtcIt:
            if (m_nGrade == 3) name = "UI_Idle_Blue";
            else if (m_nGrade == 4) name = "UI_Idle_Purple";
            else if (m_nGrade == 5 || m_nGrade == 6) name = "UI_Idle_Yellow";
            break;
        default: break;
    }
    if (!name.empty()) EffectManager::instance().addUIOneShotEffect(name, object(), {0.f, 0.f, 1.f});
}

// The name is wrapped first and its lines counted after, since the height of the plate and the cut
// of a third line depend on the result. The plate is shown even when the label is missing.
void Item_IconObj::set_GachaName(bool onTop) {
    TextLabel* label = m_GachaName.get();
    Show(m_GachaNameObj, true);
    Show(m_GachaNameBack, true);
    if (!label) return;
    std::string text;
    const TableDataManager& tables = TableDataManager::instance();
    switch (m_IconType) {
        case MoneyType::Mon:
        case MoneyType::SoStn: {
            // A Mon icon keeps the portrait id; the hero row is the one the record names.
            const int32_t heroId = m_IconType == MoneyType::Mon && m_ItemData ? m_ItemData->tableID() : m_nTableID;
            if (const UnitTableData* row = tables.get_UnitTable(heroId)) text = row->name;
            break;
        }
        case MoneyType::PmtMtr:
            if (const auto* row = tables.get_UpgradeUnitMatTableData(m_nTableID)) text = row->name;
            break;
        case MoneyType::UpMtr:
            if (const auto* row = tables.get_EquipmentMatTableData(m_nTableID)) text = row->name;
            break;
        case MoneyType::EtcIt:
            if (const auto* row = tables.get_EtcItemTableData(m_nTableID)) text = row->name;
            break;
        case MoneyType::AnySoStn: text = TextData::UserPointText.get(67); break;
        default: break;
    }
    if (tk::TextMesh* mesh = label->textMesh.get()) mesh->setFontSize(17);
    label->transform().setLocalPosition(eng::Vector3::zero());
    label->maxWidth = 84;
    label->setText(text);
    // The lines as drawn: the fitter counts the lines it was given, not those its wrapping made.
    tk::TextMesh* wrapped = label->textMesh.get();
    const int lines = std::max(label->lineNum(), wrapped ? wrapped->lineCount() : 1);
    if (lines >= 2) {
        if (tk::SlicedSprite* back = m_GachaNameBack.get()) back->setHeight(40);
    }
    if (lines >= 3) {
        const std::string& wrapped = label->text();
        // Only breaks present in the label's text count here; without one the text stays whole.
        // With the lines "Iron", "Sword of" and "Kings", the first is kept, the second is cut to
        // "Sword " and followed by OverName, and the third is gone.
        const std::size_t first = wrapped.find('\n');
        const std::size_t second = first == std::string::npos ? std::string::npos : wrapped.find('\n', first + 1);
        if (first != std::string::npos) {
            std::string line2 = wrapped.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            // Drop two characters, not two bytes.
            for (int k = 0; k < 2 && !line2.empty(); ++k) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to
                // its first byte. A three-byte letter goes as a whole.
                std::size_t cut = line2.size() - 1;
                while (cut > 0 && (static_cast<unsigned char>(line2[cut]) & 0xC0) == 0x80) --cut;
                line2.erase(cut);
            }
            label->setText(wrapped.substr(0, first) + TextData::NewLine + line2 + TextData::OverName);
        }
    }
    if (onTop) {
        // Anchored at the bottom, so further lines grow upward from 4 above the origin.
        if (tk::TextMesh* mesh = label->textMesh.get()) mesh->setAnchor(tk::TextAnchor::LowerCenter);
        label->transform().setLocalPosition({0.f, 4.f, 0.f});
        if (eng::Object* plate = m_GachaNameObj.get()) {
            eng::Vector3 p = plate->transform().localPosition();
            // Mirrors the plate across the parent's origin: y -40 becomes 40. Each call with onTop
            // negates it again, so a second one puts it back.
            p.y = -p.y;
            plate->transform().setLocalPosition(p);
        }
    }
}

// set_IconData hides the arrow, so a comparison is set after the fill. Both directions write the
// rotation, because the same sprite serves for both.
void Item_IconObj::OptionCompareArrow(OptionArrowDir dir) {
    tk::Sprite* arrow = IconAlchemyOptionUpDn.get();
    if (!arrow) return;
    if (dir == OptionArrowDir::HIDE) {
        Show(arrow->object(), false);
        return;
    }
    Show(arrow->object(), true);
    if (dir == OptionArrowDir::UP) {
        arrow->setSpriteName(CommonIconName(42));
        arrow->transform().setLocalRotation(eng::Quaternion::identity());
    } else {
        arrow->setSpriteName(CommonIconName(21));
        arrow->transform().setLocalRotation(DefineClass::RotateReverse);
    }
}

void Item_IconObj::Release() {
    // The name is cleared with the reference, so a second Release does not return it twice.
    if (!m_sIconAssetName.empty()) {
        AssetManager::instance().ReleaseAsset(m_sIconAssetName);
        m_sIconAssetName.clear();
    }
    // Silences a load still under way: textureCompDel checks this flag, which stays set until the
    // next set_LoadImg.
    m_bReleaseAsset = true;
    Show(ImgReward, false);
}
