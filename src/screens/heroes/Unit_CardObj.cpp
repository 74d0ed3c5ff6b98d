/*
 * A hero card is filled through one of the two set_UnitData overloads, which store either an
 * account record or a bare table row, take a snapshot of grade and evolution, and redraw the whole
 * card. Refresh later compares that snapshot with the live record and redraws just the parts that
 * differ. A tap is pieced together from press, move and release: drifting cancels it, and the
 * release picks the screen to open. Summoning runs from the button through a question and a server
 * request to a reply that turns the same card into an owned one. Bind has to run before any node
 * reference is used, so the setters call it themselves.
 */
#include "screens/heroes/Unit_CardObj.h"
#include "ui/ScreenParts.h"

#include <string>

#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/ParticleSize.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/ItemIconData.h"
#include "data/rows/MaterialTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "net/NetManager.h"
#include "net/NetSockets.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/UIManager.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/Unit_IconObj.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

constexpr int kPieceShown = 10;  // the card's piece text and bar count to ten whatever the row asks

eng::Color Rgb(int r, int g, int b) { return eng::Color(float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, 1.f); }

// The suffix counts steps past the first grade of a colour band in set_UnitTitleColor: grade 8
// lies in the band 6 to 8, two steps past 6, so it gives " +2". Changing the bands means changing
// this table too.
const char* GradeSuffix(int grade) {
    switch (grade) {
        case 3:
        case 5:
        case 7:
        case 10: return " +1";
        case 8:
        case 11: return " +2";
        default: return "";
    }
}

// Reads the evolution row of the next grade, so grade 0 uses row 1. The answer is -1 when there is
// no such row; callers must test for a negative value first, or every piece count would look
// sufficient.
int32_t NeedPieces(int grade) {
    const UnitEvolutionTableData* row = TableDataManager::instance().get_UnitEvolutionTableData(grade + 1);
    return row ? row->needPieceNum : -1;
}

}  // namespace

void Unit_CardObj::Awake() { Bind(); }

// Runs once, from Awake or from a setter, whichever comes first.
void Unit_CardObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_UnitCardObj = r->Find("m_UnitCardObj");
    m_UnitIconTr = r->Find("m_UnitIconTr");
    m_UnitName = Part<tk::TextMesh>(r, "m_UnitName");
    m_UnitNameBack = Part<tk::Sprite>(r, "m_UnitNameBack");
    m_UnitNameBack2 = r->Find("m_UnitNameBack2");
    m_UnitType = Part<tk::Sprite>(r, "m_UnitType");
    m_UnitBack = Part<tk::Sprite>(r, "m_UnitBack");
    m_SoStoneBar = Part<tk::ProgressBar>(r, "m_SoStoneBar");
    m_HaveSoStone = Part<tk::TextMesh>(r, "m_HaveSoStone");
    for (size_t i = 0; i < kMatSlots; ++i) {
        // The names run from Mat0 to Mat5 and must agree with the ones RegisterUnitCardLayout
        // builds.
        m_aMat[i] = r->Find("Mat" + std::to_string(i));
        m_aSp_MatPlus[i] = Part<tk::Sprite>(r, "Mat" + std::to_string(i) + "/Plus");
    }
    m_Alarm = r->Find("m_Alarm");
    m_SummonText = Part<tk::TextMesh>(r, "m_SummonText");
    m_SummonBtn = r->Find("m_SummonBtn");
}

// The guard keeps a second call from adding the handlers twice, which would make one tap act
// twice.
void Unit_CardObj::Start() {
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    if (auto* t = m_UnitCardObj ? m_UnitCardObj->GetComponent<tk::TouchItem>() : nullptr) {
        t->AddPress(ui::Reply(this, &Unit_CardObj::Touch_Down));
        t->AddRelease(ui::Reply(this, &Unit_CardObj::Touch_Release));
    }
    if (auto* t = m_SummonBtn ? m_SummonBtn->GetComponent<tk::TouchItem>() : nullptr)
        t->AddClick(ui::Reply(this, &Unit_CardObj::Touch_Summon));
}

// The move listener is registered with the global input, not with this object, so a card destroyed
// in the middle of a press has to take it back. An id of 0 stands for no listener.
void Unit_CardObj::OnDestroy() {
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    Release();
}

// Falls back to the record's own id when there is no table row, and to 0 when the card is empty.
int32_t Unit_CardObj::tableID() const {
    if (m_TableData) return m_TableData->tableID;
    return m_Data ? m_Data->unitTableID() : 0;
}

void Unit_CardObj::set_UnitData(UnitData* data, bool isHave) {
    Bind();
    m_Data = data;
    m_bIsHave = isHave;
    // This snapshot is what Refresh and check_Chanage compare with later. It must be taken before
    // set_UnitCard, because the name plate colour is chosen from it. Null data gives grade 0 and
    // evolution -1.
    m_nUpgreadeNum = data ? data->upgradeNum() : 0;
    m_nEvolutionNum = data ? data->evolutionNum() : -1;
    m_TableData = data ? data->unitTableData() : nullptr;
    set_UnitCard();
}

void Unit_CardObj::set_UnitData(const UnitTableData* row) {
    Bind();
    // Without a record the card cannot be summoned from and shows 0 pieces, since both depend on
    // m_Data.
    m_Data = nullptr;
    m_bIsHave = false;
    m_nUpgreadeNum = 0;
    m_nEvolutionNum = -1;
    m_TableData = row;
    set_UnitCard();
}

// The portrait object is created once and reused for later heroes; each call only replaces what it
// shows.
void Unit_CardObj::make_UnitIcon() {
    if (!m_UnitIcon && m_UnitIconTr) {
        m_UnitIcon = UIManager::instance().MakeUnitIconObj(m_UnitIconTr.get(), DefineClass::gUIZFrontPos);
        // The card takes the presses; the portrait only shows.
        if (m_UnitIcon)
            if (eng::Object* c = m_UnitIcon->object()->Find(Unit_IconObj::kCollider)) c->SetActive(false);
    }
    Unit_IconObj* icon = m_UnitIcon.get();
    if (!icon) return;
    // What the previous hero loaded is let go before the portrait is filled again.
    icon->Release();
    if (m_Data) icon->set_UnitData(*m_Data);
    else if (m_TableData) icon->set_UnitData(*m_TableData, 13);
}

// Works from the snapshot m_nUpgreadeNum, so callers must update that first. Grade 7, for example,
// falls in the band 6 to 8. Grade 0 and grades above 12 leave the plate's present colour alone.
void Unit_CardObj::set_UnitTitleColor() {
    const int g = m_nUpgreadeNum;
    eng::Color c;
    if (g == 1) c = Rgb(191, 192, 215);
    else if (g == 2 || g == 3) c = Rgb(70, 199, 40);
    else if (g == 4 || g == 5) c = Rgb(71, 184, 255);
    else if (g >= 6 && g <= 8) c = Rgb(185, 94, 255);
    else if (g >= 9 && g <= 11) c = Rgb(255, 200, 31);
    else if (g == 12) c = Rgb(224, 52, 52);
    else return;
    if (m_UnitNameBack) m_UnitNameBack->setColor(c);
}

void Unit_CardObj::set_UnitName() {
    if (!m_UnitName || !m_TableData) return;
    std::string name = m_TableData->name;
    // Only an owned hero gets a suffix; a hero still being collected shows the plain table name
    // even when it has a record.
    if (m_bIsHave && m_Data) name += GradeSuffix(m_Data->upgradeNum());
    m_UnitName->setText(name);
}

void Unit_CardObj::set_PieceView() {
    const int32_t pieces = m_Data ? m_Data->piece() : 0;
    if (m_HaveSoStone) m_HaveSoStone->setText(std::to_string(pieces) + " / " + std::to_string(kPieceShown));
    if (m_SoStoneBar) {
        // The factor 0.1 is one over kPieceShown, so 7 pieces give 0.7. The two must change
        // together, or bar and text would disagree. Above ten pieces the value passed is greater
        // than 1.
        m_SoStoneBar->setValue(float(pieces) * 0.1f);
        if (tk::Sprite* fill = m_SoStoneBar->foreground()) Show(fill->object(), pieces > 0);
    }
}

// Full redraw of the card. Both branches set the shared sprites, name colour and plate position
// again, because one card can change sides during its life, as it does in ReceiveUnitSummon.
void Unit_CardObj::set_UnitCard() {
    make_UnitIcon();
    const int attack = m_TableData ? int(m_TableData->attackType) : 0;
    if (m_bIsHave) {
        if (m_UnitType) m_UnitType->setSpriteName(CsFormat("JobType_{0}", {attack}));
        if (m_UnitName) m_UnitName->setColor(eng::Color::white());
        if (m_UnitNameBack) {
            m_UnitNameBack->setSpriteName(CsFormat("Hero_nametag_{0}", {0}));
            m_UnitNameBack->object()->transform().setLocalPosition({0.f, 65.f, -2.f});
        }
        Show(m_UnitNameBack2.get(), true);
        set_UnitName();
        set_UnitTitleColor();
        if (m_UnitBack) m_UnitBack->setSpriteName("Hero_List_1");
        if (m_Data) m_Data->check_ActiveAction();
        set_UpgradeMatState(true);
    } else {
        if (m_UnitType) m_UnitType->setSpriteName(CsFormat("Hero_JobType_{0}", {attack}));
        set_UnitName();
        if (m_UnitName) m_UnitName->setColor(Rgb(24, 21, 20));
        if (m_UnitNameBack) {
            m_UnitNameBack->setSpriteName(CsFormat("Hero_nametag_{0}", {1}));
            m_UnitNameBack->object()->transform().setLocalPosition({0.f, 60.f, -2.f});
        }
        Show(m_UnitNameBack2.get(), false);
        if (m_UnitBack) m_UnitBack->setSpriteName("Hero_List_2");
        // set_UpgradeMatState is not called for a hero that is not owned, so the slots have to be
        // hidden here.
        for (const eng::Ref<eng::Object>& slot : m_aMat) Show(slot.get(), false);
        set_PieceView();
    }
    Show(m_SoStoneBar ? m_SoStoneBar->object() : nullptr, !m_bIsHave);
    Show(m_HaveSoStone ? m_HaveSoStone->object() : nullptr, !m_bIsHave);
    Show(m_Alarm.get(), m_Data && m_Data->check_ActiveAction());
    // Becoming owned means reaching grade 1, hence the cost of going up from grade 0. A missing
    // row or a card without a record is never summonable.
    const int32_t need = NeedPieces(0);
    const bool summonable = !m_bIsHave && m_Data && need >= 0 && m_Data->piece() >= need;
    Show(m_SummonText ? m_SummonText->object() : nullptr, summonable);
    Show(m_SummonBtn.get(), summonable);
    if (summonable) {
        if (m_SummonText) m_SummonText->setText(TextData::UnitUIText.get(29));
        // The frame is kept while the hero stays ready, so repeated redraws do not stack effects.
        if (!m_UnitFrameEffect && m_UnitIconTr) {
            m_UnitFrameEffect = EffectManager::instance().addUIOneShotEffect("UI_Line_Size", m_UnitIconTr.get(), {0.f, 0.f, -8.f});
            if (m_UnitFrameEffect)
                if (auto* size = m_UnitFrameEffect->GetComponent<ParticleSize>())
                    size->SetSize(m_UnitFrameEffect->transform().lossyScale().x);
        }
    } else if (eng::Object* frame = m_UnitFrameEffect.get()) {
        // Also reached right after a summon: the hero is then owned, no longer summonable, and the
        // frame has to go.
        eng::Object::Destroy(frame);
        m_UnitFrameEffect.reset();
    }
}

// Releases the icon's contents before destroying its object, then empties the entry so that a
// later call finds nothing to destroy. An empty slot is left alone.
void Unit_CardObj::DestroyMatIcon(size_t slot) {
    Item_IconObj* icon = m_MatList[slot].get();
    if (!icon) return;
    icon->Release();
    eng::Object::Destroy(icon->object());
    m_MatList[slot] = nullptr;
}

void Unit_CardObj::DestroyMatIcons() {
    for (size_t i = 0; i < kMatSlots; ++i) DestroyMatIcon(i);
}

// Redraws a slot only when its state differs from the one last drawn, unless m_bRefreshFlg forces
// it. The force is needed because a new grade or level can change what a slot should show while
// its state stays the same.
void Unit_CardObj::set_UpgradeMatState(bool owned) {
    if (!m_Data || !owned) return;
    const auto& mats = m_Data->upgradeUnitMat();
    for (size_t i = 0; i < kMatSlots; ++i) {
        eng::Object* matSlot = m_aMat[i].get();
        Show(matSlot, true);
        // A slot without material data stays visible but keeps its last drawn content and state.
        if (!mats[i]) continue;
        const UpgradeMatState state = mats[i]->state();
        if (state == m_aMatState[i] && !m_bRefreshFlg) continue;
        m_aMatState[i] = state;
        tk::Sprite* plus = m_aSp_MatPlus[i].get();
        switch (state) {
            case UpgradeMatState::SET: {
                Show(plus ? plus->object() : nullptr, false);
                // A forced redraw can find an icon already in the slot; without this a second one
                // would be placed over it.
                DestroyMatIcon(i);
                Item_IconObj* icon = matSlot ? UIManager::instance().MakeItemIconObj(matSlot, {0.f, -1.f, -1.f}) : nullptr;
                if (!icon) break;
                icon->set_IconData(ItemIconData(MoneyType::PmtMtr, mats[i]->tableID(), 0));
                // The icon lies on the card, so its touch is reported back to keep the card from
                // treating it as a tap of its own.
                icon->set_TouchDel(ui::Reply(this, [](Unit_CardObj& me, Item_IconObj*) { me.EquipMatTouchDownDel(); }), nullptr);
                icon->hide_HaveNum(true);
                icon->object()->transform().setLocalScale({0.59f, 0.59f, 1.f});
                m_MatList[i] = icon;
                break;
            }
            case UpgradeMatState::HAVE: {
                Show(plus ? plus->object() : nullptr, true);
                const UpgradeUnitMatTableData* row = mats[i]->table();
                const int limit = row ? row->limitLevel : 0;
                // With a limit of 20, a level 15 hero gets CommonIcon_17 and a level 20 hero
                // CommonIcon_10. A missing row counts as limit 0. Levelling up can change this
                // sprite without changing the state, which is why Refresh forces a redraw on a new
                // level.
                if (plus) plus->setSpriteName(CsFormat("CommonIcon_{0}", {m_Data->level() < limit ? 17 : 10}));
                break;
            }
            default: Show(plus ? plus->object() : nullptr, false); break;
        }
    }
}

// Brings the card up to date without rebuilding it. A hero not owned gets only its alarm and piece
// count renewed; an owned one is compared with the snapshot step by step.
void Unit_CardObj::Refresh() {
    if (m_Data) Show(m_Alarm.get(), m_Data->check_ActiveAction());
    // Cleared before the comparisons, which may set it again for the set_UpgradeMatState call at
    // the end.
    m_bRefreshFlg = false;
    if (!m_bIsHave) {
        set_PieceView();
        return;
    }
    if (!GameData::SelectedUnit || !m_Data) return;
    Unit_IconObj* icon = m_UnitIcon.get();
    if (m_Data->upgradeNum() != m_nUpgreadeNum) {
        // The snapshot is updated before the colour is set, because set_UnitTitleColor reads it.
        m_nUpgreadeNum = m_Data->upgradeNum();
        if (icon) {
            icon->Release();
            icon->set_UnitData(*m_Data);
        }
        set_UnitTitleColor();
        set_UnitName();
        // The icons shown belong to the old grade. They are removed, and the flag makes each slot
        // with material redraw even if its state is the same as before.
        DestroyMatIcons();
        m_bRefreshFlg = true;
    }
    if (m_Data->evolutionNum() != m_nEvolutionNum) {
        m_nEvolutionNum = m_Data->evolutionNum();
        if (icon) icon->set_Effect();
    }
    // This comparison must come before set_Level below, which would make the two levels equal and
    // hide the change.
    if (icon && icon->levelNum() != m_Data->level()) m_bRefreshFlg = true;
    if (icon) icon->set_Level(m_Data->level());
    set_UpgradeMatState(true);
}

// Tells whether the account's record has moved on from the card's snapshot. The record is looked
// up by id and not through m_Data, so it also works for a card filled from a table row, whose
// snapshot is grade 0 and evolution -1. A hero the account does not hold counts as unchanged.
bool Unit_CardObj::check_Chanage() const {
    if (!m_TableData) return false;
    const UnitData* now = UserMain::instance().get_UnitData(m_TableData->tableID);
    if (!now) return false;
    platform::Log::Debug("hero card " + std::to_string(m_TableData->tableID) + ": grade " + std::to_string(m_nUpgreadeNum) +
                         " -> " + std::to_string(now->upgradeNum()) + ", evolution " + std::to_string(m_nEvolutionNum) +
                         " -> " + std::to_string(now->evolutionNum()));
    return now->upgradeNum() != m_nUpgreadeNum || now->evolutionNum() != m_nEvolutionNum;
}

// Placing a card also switches it on, so a card hidden earlier reappears here.
void Unit_CardObj::setUnitCardPosLine(const eng::Vector3& pos, int line) {
    transform().setLocalPosition(pos);
    object()->SetActive(true);
    Line = line;
}

void Unit_CardObj::set_TribeIcon(bool on) {
    if (m_UnitIcon && m_TableData) m_UnitIcon->set_TribeIcon(on, m_TableData->tribeType);
}

// Drops the loaded contents but keeps the card and its portrait object, so set_UnitData can fill
// it again.
void Unit_CardObj::Release() {
    if (m_UnitIcon) m_UnitIcon->Release();
    DestroyMatIcons();
}

// Called by a material icon's touch. The flag makes the next Touch_Down ignore its press, and
// clearing bTouch withdraws a press already under way, so the release opens nothing.
void Unit_CardObj::EquipMatTouchDownDel() {
    bItemIconTouch = true;
    bTouch = false;
}

void Unit_CardObj::Touch_Down() {
    if (!bItemIconTouch) {
        bTouch = true;
        touchStartPos = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
        // A press whose release never arrived may have left a listener; removing it first keeps
        // the count at one.
        if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
        m_moveListener = eng::Input::instance().AddListener(ui::Reply(this, &Unit_CardObj::Touch_Move));
    }
    // The flag is good for one press only.
    bItemIconTouch = false;
}

// Only vertical movement counts. With a press at y 100, y 119 is still a tap and y 120 is not;
// moving back afterwards does not restore it.
void Unit_CardObj::Touch_Move() {
    if (!bTouch) return;
    const float dy = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition()).y - touchStartPos.y;
    if (dy >= kScrollDrift || dy <= -kScrollDrift) bTouch = false;
}

void Unit_CardObj::Touch_Release() {
    // Done before the early return, so a press that became a scroll also gives its listener back.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    if (!bTouch) return;
    bTouch = false;
    if (m_Data) {
        GameData::SelectedUnit = m_Data;
    } else {
        if (!m_TableData) return;
        GameData::SelectedUnit = nullptr;
        GameData::SelectedUnsummonedUnit = m_TableData->tableID;
    }
    UIManager& ui = UIManager::instance();
    if (m_bIsHave) {
        ui.Dismiss_UI();
        ui.addUIMenu(UI_InfoType::Unit_Main);
        return;
    }
    // Replaces the record chosen above: the soul-stone window is opened with no selected hero and
    // only the table id, whether or not the card holds a record.
    GameData::SelectedUnit = nullptr;
    GameData::SelectedUnsummonedUnit = tableID();
    ui.addUIMenu(UI_InfoType::SoStone_NaviWindow);
}

// Counts the pieces again when tapped, since they may have changed after the button was shown.
void Unit_CardObj::Touch_Summon() {
    if (!m_Data) return;
    const int32_t need = NeedPieces(m_Data->upgradeNum());
    if (need < 0 || m_Data->piece() < need) return;
    const std::string title = TextData::UnitUIText.get(4) + " " + TextData::UnitUIText.get(3);
    const std::string text = CsFormat(TextData::UnitUIText.get(22), {TextData::UnitUIText.get(3)});
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop, PopupData(PopupType::Choise, title, text, ui::Reply(this, &Unit_CardObj::SummonUnitPopResult)));
}

void Unit_CardObj::SummonUnitPopResult(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes || !m_Data) return;
    // A request still under way blocks another, so confirming twice does not send two summons.
    if (NetManager::instance().IsPending(NetRequest::MonEv)) return;
    NetManager::instance().SendEvolutionUnit(m_Data->unitTableID(), false, ui::Reply(this, &Unit_CardObj::ReceiveUnitSummon));
}

void Unit_CardObj::ReceiveUnitSummon(const JsonValue& data) {
    if (!m_Data) return;
    UserMain& user = UserMain::instance();
    // Copied out first, because m_Data may no longer point at the right record once set_NewUnit
    // has run.
    const int32_t id = m_Data->unitTableID();
    user.updateSeverPoint(MoneyType::Gold, JsonDecode::toLong(JsonKey::Gold, data));
    const int32_t evolution = JsonDecode::toInt(JsonKey::EvIdx, data);
    // The snapshot is set to the summoned state, so a following Refresh finds no difference as
    // long as the record agrees.
    m_nUpgreadeNum = 1;
    m_nEvolutionNum = evolution;
    user.set_NewUnit(id, evolution);
    user.updateSeverPoint(MoneyType::SoStn, id, int64_t(JsonDecode::toInt(JsonKey::SoStn, data)));
    // The record may have moved in the dictionary: the card follows the account's copy.
    if (UnitData* now = user.get_UnitData(id)) m_Data = now;
    // Must be set before the redraw, which then takes the owned branch and removes the summon
    // button and frame.
    m_bIsHave = true;
    set_UnitCard();
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    ThirdPartyManager::instance().sendUnitEvolution(id, evolution);
    NetSockets::instance().Send_ChtNtcSht(ChtNtcKind::MON_EV, id);
}

void RegisterUnitCardLayout() {
    // The summon-ready frame, where nothing holds its path yet.
    if (const std::string path = TextData::UIEffectPath("UI_Line_Size"); !eng::Resources::HasPrefab(path))
        eng::Resources::RegisterPrefab(path, [](eng::Object* parent) {
            eng::Object* frame = eng::Object::Create("UI_Line_Size", parent);
            frame->AddComponent<ParticleSize>();
            return frame;
        });
    tk::Layouts::RegisterDefault(Unit_CardObj::kLayout, [] {
        using tk::Layouts;
        eng::Object* root = eng::Object::Create("Unit_CardObj");
        Layouts::SpriteNode(root, "m_UnitBack", "Hero_List_1", {0.f, 0.f, 2.f}, 230, 135);
        Layouts::Button(root, "m_UnitCardObj", {0.f, 0.f, 1.f}, 230.f, 135.f);
        Layouts::Node(root, "m_UnitIconTr", {-60.f, 5.f, -1.f});
        Layouts::SpriteNode(root, "m_UnitNameBack", "Hero_nametag_0", {0.f, 65.f, -2.f}, 220, 30);
        Layouts::SpriteNode(root, "m_UnitNameBack2", "Hero_nametag_back", {0.f, 65.f, -1.5f}, 220, 30);
        Layouts::Caption(root, "m_UnitName", {0.f, 65.f, -3.f});
        Layouts::SpriteNode(root, "m_UnitType", "JobType_0", {-95.f, 65.f, -3.f}, 26, 26);
        eng::Object* bar = Layouts::Node(root, "m_SoStoneBar", {40.f, -40.f, -1.f});
        auto* pb = bar->AddComponent<tk::ProgressBar>();
        pb->fullWidth = 120;
        // The fill is as wide as fullWidth, so a full bar and the sprite's own size agree.
        pb->setForeground(Layouts::SpriteNode(bar, "Fill", "Common_Bar", {0.f, 0.f, -1.f}, 120, 16)->GetComponent<tk::Sprite>());
        Layouts::Label(root, "m_HaveSoStone", {40.f, -40.f, -2.f});
        for (int i = 0; i < Unit_CardObj::kMatSlots; ++i) {
            // Three slots to a row, 36 units apart. Slot 4 is column 1 of row 1, so it sits at x
            // 46, y -16.
            eng::Object* slot = Layouts::Node(root, "Mat" + std::to_string(i), {10.f + 36.f * float(i % 3), 20.f - 36.f * float(i / 3), -1.f});
            Layouts::SpriteNode(slot, "Plus", "CommonIcon_10", {0.f, 0.f, -1.f}, 30, 30)->SetActive(false);
        }
        Layouts::SpriteNode(root, "m_Alarm", "Common_New", {100.f, 55.f, -4.f}, 20, 20)->SetActive(false);
        Layouts::Label(root, "m_SummonText", {40.f, -10.f, -2.f})->SetActive(false);
        Layouts::Button(root, "m_SummonBtn", {40.f, -10.f, -3.f}, 120.f, 40.f, "ButtonText_Summon")->SetActive(false);
        // Added last, when the nodes that Bind looks up by name are all in place.
        root->AddComponent<Unit_CardObj>();
        return root;
    });
}
