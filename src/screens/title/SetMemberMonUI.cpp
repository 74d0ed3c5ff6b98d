/*
 * Lets a new player choose three starting heroes, one of two candidates per step. m_StepIdx runs
 * from 0 to 3: steps 0 to 2 choose, and step 3 offers the start button. Touch_Select stores a
 * choice and moves forward, Touch_Back undoes one, and both then run SetUnit, SetStepUI and
 * Set_BtnActive in that order, since the buttons depend on the hero SetUnit settled on. At step 3
 * the ids go to the server, and Recive_SetMemberMon applies the reply and closes the screen.
 * Model, icons and input handler are given back through AllRelease.
 */
#include "screens/title/SetMemberMonUI.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "app/Main.h"
#include "battle/units/UnitManager.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "net/NetManager.h"
#include "net/ThirdPartyManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/lobby/LobbyChatTicker.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/TransAni.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenLayouts.h"
#include "ui/widgets/Unit_IconObj.h"
#include "ui/widgets/WidgetLayouts.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

constexpr int kStepCaption = 13;  // UserInfoText: "{0}" is the step shown
constexpr int kSkillTitleFormat = 2;  // StatInfoText "{0} (Lv.{1})"
// An index into TextData::Unit_AniName, as are the entries of kTapAnis.
constexpr int kIdleAni = 1;
constexpr int kTapAnis[] = {12, 13, 14};  // "Skill1", "Atk_Skill1", "Atk_Skill2"

using ui::SetText;

// Looks on the model itself and then on its direct children, no deeper. A null model gives null,
// so callers can pass an empty reference's pointer.
eng::Animation* AnimationOf(eng::Object* model) {
    if (!model) return nullptr;
    if (auto* a = model->GetComponent<eng::Animation>()) return a;
    for (eng::Object* child : model->children())
        if (auto* a = child->GetComponent<eng::Animation>()) return a;
    return nullptr;
}

}  // namespace

void SetMemberMonUI::Awake() { Bind(); }

// Runs from Awake and from BringIn, and the flag makes the second call do nothing. The paths must
// match the node names made in BuildScreen.
void SetMemberMonUI::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    TitleStepText = ui::Optional<tk::TextMesh>(r, "TitleStepText");
    NameText = ui::Optional<tk::TextMesh>(r, "NameText");
    m_ScrollArea = ui::Optional<tk::ScrollArea>(r, "m_ScrollArea");
    UnitInfoText = ui::Optional<TextLabel>(r, "m_ScrollArea/UnitInfoText");
    for (int i = 0; i < kSteps; ++i) JobCheckImgLst[size_t(i)] = ui::Optional<eng::Object>(r, ("Steps/Step" + std::to_string(i) + "/Check").c_str());
    BtnParent = ui::Optional<eng::Object>(r, "BtnParent");
    SelectBackBtn = ui::Optional<tk::TouchItem>(r, "BtnParent/Back/SelectBackBtn");
    SelectOkBtn = ui::Optional<tk::TouchItem>(r, "BtnParent/Ok/SelectOkBtn");
    StartBtn = ui::Optional<tk::TouchItem>(r, "StartBtn");
    UnitModelParent = ui::Optional<eng::Object>(r, "UnitModelParent");
    m_UnitTouch = ui::Optional<tk::TouchItem>(r, "m_UnitTouch");
    for (size_t i = 0; i < 2; ++i) {
        ListUnitName[i] = ui::Optional<tk::TextMesh>(r, ("List" + std::to_string(i) + "/Name").c_str());
        ListUnitIcon[i] = ui::Optional<eng::Object>(r, ("List" + std::to_string(i) + "/Icon").c_str());
    }
    SelectIcon = ui::Optional<eng::Object>(r, "SelectIcon");
    SkillIconParent = ui::Optional<eng::Object>(r, "SkillIconParent");
    m_UnitType = ui::Optional<tk::Sprite>(r, "m_UnitType");
    m_SkillTitleBack = ui::Optional<tk::SlicedSprite>(r, "SkillTitle");
    m_SkillTitleName = ui::Optional<tk::TextMesh>(r, "SkillTitle/Name");
    m_SkillTitleSub = ui::Optional<TextLabel>(r, "SkillTitle/Sub");
}

// Null for a step out of range and for a step with no choice yet.
Unit_IconObj* SetMemberMonUI::selected(int step) const {
    return step >= 0 && step < kSteps ? m_SelectLst[size_t(step)].get() : nullptr;
}

void SetMemberMonUI::BringIn() {
    UIBase::BringIn();
    Bind();
    UIManager& ui = UIManager::instance();
    ui.hide_BotBtn(true);
    ui.hide_TopUI(true);
    // The bars above are hidden on every bring-in, but the rest runs once; a second pass would
    // leave a second set of skill icons under SkillIconParent.
    if (m_bInit) return;
    m_bInit = true;
    if (auto* b = SelectBackBtn.get()) b->AddClick(ui::Reply(this, &SetMemberMonUI::Touch_Back));
    if (auto* b = SelectOkBtn.get()) b->AddClick(ui::Reply(this, &SetMemberMonUI::Touch_Select));
    // Ok and Start share one handler, and m_StepIdx decides which of the two jobs it does.
    if (auto* b = StartBtn.get()) b->AddClick(ui::Reply(this, &SetMemberMonUI::Touch_Select));
    if (auto* area = m_UnitTouch.get()) {
        area->AddPress(ui::Reply(this, [](SetMemberMonUI& me) {
            // A press on the model: remember it until a drag turns it instead.
            if (!me.m_UnitObj.get()) return;
            me.m_selectUnitObj = me.m_UnitObj;
            me.touchMoveOn = true;
            tk::UIInput::AddInputUpdate(&me, ui::Reply(&me, &SetMemberMonUI::TouchMoveUpdate));
        }));
        // A release counts as a tap while m_selectUnitObj is still set. TouchMoveUpdate empties it
        // on a drag, AnimationOf then returns null and no clip plays. After a tap clip the idle
        // clip is queued, so the model goes back to standing.
        area->AddRelease(ui::Reply(this, [](SetMemberMonUI& me) {
            if (eng::Animation* anim = AnimationOf(me.m_selectUnitObj.get())) {
                const int pick = kTapAnis[eng::Random::presentation().Range(0, 3)];
                anim->Play(TextData::Unit_AniName[size_t(pick)]);  // false when the model lacks the clip
                anim->PlayQueued(TextData::Unit_AniName[kIdleAni]);
            }
            me.m_selectUnitObj = eng::Ref<eng::Object>();
            if (me.touchMoveOn) tk::UIInput::RemoveInputUpdate(&me);
            me.touchMoveOn = false;
        }));
    }
    // The skill icons are made once and refilled by SetUnit for each hero. They stand 120 apart,
    // so slot 2 is at x 240.
    if (eng::Object* parent = SkillIconParent.get())
        for (size_t slot = 0; slot < SkillObjLst.size(); ++slot) {
            eng::Object* o = tk::Layouts::Instantiate(WidgetLayouts::SkillIcon);
            if (!o) continue;
            o->setName("Skill" + std::to_string(slot));
            o->SetParent(parent, false);
            o->transform().setLocalPosition({120.f * float(slot), 0.f, -1.f});
            o->transform().setLocalScale(eng::Vector3::one());
            SkillObjLst[slot] = o->GetComponent<Unit_SkillIconObj>();
        }
    // Null selects the first candidate of the step, so the screen opens with a hero already shown.
    SetUnit(nullptr);
    SetStepUI();
    Set_BtnActive();
    // The ticker is turned on again in Recive_SetMemberMon. The hook may be unset, hence the test.
    if (LobbyChatTicker::enable) LobbyChatTicker::enable(false);
}

// Shows a hero in the name, text, model and skill panels; null stands for the step's first
// candidate. At step 3 the row is held at 2 and the panels are left as they are, but m_SelectUnit
// is still set, which Touch_Select needs before it will send.
void SetMemberMonUI::SetUnit(const UnitTableData* hero) {
    const int row = std::min(m_StepIdx, 2);
    const TableDataManager& tables = TableDataManager::instance();
    if (!hero) hero = tables.get_UnitTable(UnitSelectLst[row][0]);
    if (hero != m_SelectUnit) {
        m_SelectUnit = hero;
        if (m_StepIdx <= 2) {
            // The old model and asset must go before m_UnitAssetName changes, because the asset is
            // released under that name and unitLoadComDel refuses a new model while m_UnitObj is
            // set.
            Delete_Unit3dModel();
            Delete_SkillAsset();
            if (hero) {
                SetText(NameText, hero->name);
                const bool hasText = TextData::UnitIInfoText.contains(hero->tableID);
                TextLabel* info = UnitInfoText.get();
                if (info) info->setText(hasText ? TextData::UnitIInfoText.get(hero->tableID) : std::string());
                // Stored before the load starts, since unitLoadComDel accepts just the reply that
                // carries this name.
                m_UnitAssetName = std::to_string(hero->assetID);
                AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &SetMemberMonUI::unitLoadComDel));
                if (tk::ScrollArea* area = m_ScrollArea.get()) {
                    const float b = info ? info->GetHeightSize() : 0.f;
                    const float v = area->visibleLength();
                    // Here b is the text height and v the visible height, with y taken as the
                    // text's centre. Text that fits is centred and lowered by half of m_TitleHei;
                    // longer text starts m_TitleHei below the top edge. With v 150, b 200 and,
                    // say, m_TitleHei 40, y is 75 - 40 - 100 = -65, which puts the top of the text
                    // at 35, and contentHeight becomes 245.
                    const float y = v > b + m_TitleHei ? -m_TitleHei / 2.f : v / 2.f - m_TitleHei - b / 2.f;
                    if (info) {
                        eng::Vector3 p = info->transform().localPosition();
                        info->transform().setLocalPosition({p.x, y, p.z});
                    }
                    area->contentHeight = b + m_TitleHei + 5.f;
                    // One hero's scroll offset must not carry over to the next hero's text.
                    area->SetScroll(0.f);
                }
                Show(SelectIcon, false);
                for (size_t i = 0; i < 2; ++i)
                    if (UnitSelectLst[row][i] == hero->tableID)
                        if (Unit_IconObj* icon = CandidateIcon(hero->tableID))
                            if (eng::Object* mark = SelectIcon.get()) {
                                mark->SetActive(true);
                                // World positions are used because the mark hangs under the screen
                                // root and the icon under its list node.
                                mark->transform().setPosition(icon->transform().position() + eng::Vector3{0.f, 0.f, -3.f});
                            }
                for (size_t slot = 0; slot < SkillObjLst.size(); ++slot)
                    if (Unit_SkillIconObj* s = SkillObjLst[slot].get()) {
                        // Shown again here because the branch for a missing hero hides them.
                        s->object()->SetActive(true);
                        s->SetSkill(*hero, int32_t(slot), ui::Reply(this, &SetMemberMonUI::set_SkillTitle));
                    }
                if (tk::Sprite* type = m_UnitType.get())
                    type->setSpriteName(TextData::getSpriteName(TextData::Hero_JobType, int32_t(hero->attackType)));
            } else {
                // Reached when the table has no row for the candidate: the panels are blanked so
                // that nothing of the previous hero remains.
                SetText(NameText, {});
                if (TextLabel* info = UnitInfoText.get()) info->setText({});
                Show(SelectIcon, false);
                for (auto& s : SkillObjLst)
                    if (s.get()) s->object()->SetActive(false);
            }
        }
    }
    // Outside the change test, so the start button follows the step even when the hero stays the
    // same.
    Show(StartBtn, m_StepIdx > 2);
}

// Ticks the steps already done and builds the two candidates of the current one. The caption
// counts from 1 and stops at 3, so step 3 still reads 3; there the method returns early and the
// last pair stays on screen.
void SetMemberMonUI::SetStepUI() {
    for (int i = 0; i < kSteps; ++i) Show(JobCheckImgLst[size_t(i)], i < m_StepIdx);
    SetText(TitleStepText, TextData::FormatText(TextData::UserInfoText.get(kStepCaption), std::min(m_StepIdx + 1, 3)));
    if (m_StepIdx > 2) return;
    // The old icons are released before the UnitData they were filled from is replaced below.
    UnitIconRelese();
    const TableDataManager& tables = TableDataManager::instance();
    for (size_t i = 0; i < 2; ++i) {
        const int32_t id = UnitSelectLst[m_StepIdx][i];
        const UnitTableData* row = tables.get_UnitTable(id);
        SetText(ListUnitName[i], row ? row->name : std::string());
        // The data is held in a member, so it lives on after the icon has been filled from it.
        m_CandidateData[i] = std::make_unique<UnitData>(id, 0);
        if (Unit_IconObj* icon = make_SelectedUnitIcon(*m_CandidateData[i], ListUnitIcon[i].get(), true)) {
            if (eng::Object* mask = icon->m_Mask2.get()) mask->SetActive(false);
            icon->object()->setName("Candidate");
            m_UnitIconLst.emplace_back(icon);
        }
    }
    // Each step reports to the tutorial the first time it is reached. Step 1 sends "select_unit_2"
    // and sets m_TutoStep to 2, so going back to step 0 and forward again sends nothing.
    if (m_StepIdx >= m_TutoStep) {
        m_TutoStep = m_StepIdx + 1;
        const std::string key = "select_unit_" + std::to_string(m_StepIdx + 1);
        TutoManager& tuto = TutoManager::instance();
        if (tuto.IsPlay()) tuto.TutoLvUpCheck(key);
        else tuto.TutoStoryStartCheck(key);
    }
}

// Call it after SetUnit, since Ok depends on m_SelectUnit. The nodes around the buttons are
// switched, not the buttons themselves.
void SetMemberMonUI::Set_BtnActive() {
    const bool back = m_StepIdx > 0;
    const bool ok = m_SelectUnit != nullptr && m_StepIdx < 3;
    if (tk::TouchItem* b = SelectBackBtn.get()) Show(b->object()->parent(), back);
    if (tk::TouchItem* b = SelectOkBtn.get()) Show(b->object()->parent(), ok);
    if (eng::Object* group = BtnParent.get()) {
        const eng::Vector3 p = group->transform().localPosition();
        // Back sits at -100 and Ok at +100 inside the group. With Ok alone at step 0 the group is
        // at 226 and Ok at 326; with both it is at 310, giving 210 and 410; at step 3 it is at
        // 389, so Back is at 289, left of the start button at 470.
        const float x = m_StepIdx == 0 && ok ? 226.f : (m_StepIdx == 0 || ok ? 310.f : 389.f);
        group->transform().setLocalPosition({x, p.y, p.z});
    }
}

// Searches the icons of the candidates now on screen; null when the hero has none there.
Unit_IconObj* SetMemberMonUI::CandidateIcon(int32_t tableId) const {
    for (const auto& ref : m_UnitIconLst)
        if (Unit_IconObj* icon = ref.get(); icon && icon->tableID() == tableId) return icon;
    return nullptr;
}

// Touching the hero already shown changes nothing, as SetUnit compares first. At step 3 a touch
// can change m_SelectUnit but not the result, because the ids sent come from m_SelectData.
void SetMemberMonUI::Touch_UnitIcon(Unit_IconObj* icon) {
    if (!icon) return;
    SetUnit(TableDataManager::instance().get_UnitTable(icon->tableID()));
    Set_BtnActive();
}

// Steps 0 to 2 store the shown hero and move on; step 3 sends all the choices. Without a hero
// nothing happens.
void SetMemberMonUI::Touch_Select() {
    if (!m_SelectUnit) return;
    // Reported once per step, even if the player goes back and chooses again. The index reaches 3
    // here, so the array needs an entry for the start step too.
    if (!m_FirstTimeSent[size_t(m_StepIdx)]) {
        m_FirstTimeSent[size_t(m_StepIdx)] = true;
        ThirdPartyManager::instance().sendFirstTimeExperience(kFirstTimeStepBase + m_StepIdx);
    }
    if (m_StepIdx < 3) {
        const size_t step = size_t(m_StepIdx);
        // Fetched before SetStepUI below releases the candidate icons; its position is where the
        // chosen icon starts its flight.
        Unit_IconObj* from = CandidateIcon(m_SelectUnit->tableID);
        eng::Object* mark = JobCheckImgLst[step].get();
        m_SelectData[step] = std::make_unique<UnitData>(m_SelectUnit->tableID, 0);
        // The icon goes beside the step's check mark, under the same step node, and takes no
        // touches.
        Unit_IconObj* icon = make_SelectedUnitIcon(*m_SelectData[step], mark ? mark->parent() : object(), false);
        if (icon) {
            // The starting place must be set before the animations begin. The icon then shrinks to
            // 0.7 and moves to its place at the step node.
            if (from) icon->transform().setPosition(from->transform().position() + eng::Vector3{0.f, 0.f, -5.f});
            TransAni::Scale(icon->object())->set({0.7f, 0.7f, 0.7f}, 0.5f);
            TransAni::position(icon->object())->set({0.f, 0.f, -5.f}, 0.5f);
        }
        // The entry is empty at this point, because Touch_Back clears it whenever it lowers the
        // step.
        m_SelectLst[step] = icon;
        // Raised before SetUnit, so that null there means the new step's first candidate.
        ++m_StepIdx;
        SetUnit(nullptr);
        SetStepUI();
    } else {
        // The ids are joined in step order with commas, as in "11,12,13". A missing choice is sent
        // as 0, so the others keep their positions.
        std::string ids;
        for (const auto& data : m_SelectData) {
            if (!ids.empty()) ids += ",";
            ids += data ? std::to_string(data->unitTableID()) : "0";
        }
        NetManager::instance().Send_SetMemberMon(ids, ui::Reply(this, &SetMemberMonUI::Recive_SetMemberMon));
    }
    Set_BtnActive();
}

// Undoes the latest choice and does nothing at step 0. The m_SelectData entry stays but is
// overwritten before sending, since step 3 can be reached again only by choosing anew.
void SetMemberMonUI::Touch_Back() {
    if (m_StepIdx == 0) return;
    --m_StepIdx;
    const size_t step = size_t(m_StepIdx);
    if (Unit_IconObj* icon = m_SelectLst[step].get()) {
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_SelectLst[step] = eng::Ref<Unit_IconObj>();
    // Without this, SetUnit could skip the redraw. At step 3 m_SelectUnit holds the last pair's
    // first hero, so going back to step 2 would compare equal and leave the second hero's panels
    // up if that one had been chosen.
    m_SelectUnit = nullptr;
    SetUnit(nullptr);
    SetStepUI();
    Set_BtnActive();
}

// The back key does the same as the Back button, and the result is false at step 0 too.
bool SetMemberMonUI::Check_BackKeyEvent() {
    Touch_Back();
    return false;
}

// Runs on the reply to the ids. The order matters: heroes enter the account first, then the
// tutorial flag and the party that names them are set, and then the screen is exchanged, so the
// next screen finds all of it in place.
void SetMemberMonUI::Recive_SetMemberMon(const JsonValue& data) {
    // A refusal carries no hero list: nothing is applied and the start stays offered.
    if (!JsonDecode::toList(JsonKey::MonLst, data)) {
        platform::Log::Error("SetMemberMon: the reply has no MonLst; the first heroes were not set");
        return;
    }
    UserMain& user = UserMain::instance();
    user.set_UnitData(data);
    TutoManager& tuto = TutoManager::instance();
    tuto.Set_TutoFlag(TutoManager::TUTO_CHOICE_MONLST);
    // The three choices, in step order, become the party of the first Normal stage.
    std::vector<int32_t> party;
    for (const auto& d : m_SelectData)
        if (d) party.push_back(d->unitTableID());
    user.set_PartyInfo(DungeonType::Normal, kFirstStageIndex, party);
    UIManager& ui = UIManager::instance();
    // From here on just the managers and the ticker hook are used; no member of this screen is
    // touched after it has been released.
    ui.release_UI();
    ui.BringIn_UI();
    ui.refreshMenuControl();
    tuto.TutoStoryStartCheck("select_unit_end");
    if (LobbyChatTicker::enable) LobbyChatTicker::enable(true);
}

// A press on a skill icon shows the tooltip and a release hides it. Visibility is switched before
// the early return, so a release hides it even without an icon or hero.
void SetMemberMonUI::set_SkillTitle(bool pressed, Unit_SkillIconObj* icon) {
    tk::SlicedSprite* back = m_SkillTitleBack.get();
    if (back) back->object()->SetActive(pressed);
    if (!pressed || !icon || !m_SelectUnit) return;
    size_t slot = 0;
    for (size_t i = 0; i < SkillObjLst.size(); ++i)
        if (SkillObjLst[i].get() == icon) slot = i;
    const SkillTableData* skill = icon->SkillData();
    // An icon without skill data falls back to the hero's own skill in the same slot. If that has
    // no row either, name and text stay empty.
    if (!skill) skill = TableDataManager::instance().get_SkillTableData(m_SelectUnit->aSkill[slot]);
    SetText(m_SkillTitleName, TextData::FormatText(TextData::StatInfoText[kSkillTitleFormat], skill ? skill->skillName : std::string(), 1));
    TextLabel* sub = m_SkillTitleSub.get();
    if (sub) sub->setText(skill ? skill->get_InfoText(1, int32_t(slot), 1) : std::string());
    const float h = sub ? sub->GetHeightSize() : 0.f;
    if (tk::TextMesh* title = m_SkillTitleName.get()) {
        const eng::Vector3 p = sub ? sub->transform().localPosition() : eng::Vector3{};
        // The title is placed above the text by the text's height plus 20, so it has to be
        // measured after setText.
        title->transform().setLocalPosition(p + eng::Vector3{0.f, h + 20.f, 0.f});
    }
    if (back) {
        // The box grows with the text: a height of 60 gives 140. The offsets are added to the
        // icon's position inside SkillIconParent, while the tooltip hangs under the root, so
        // moving SkillIconParent means adjusting them. Slot 2 at (240, 0) puts the box at (-85,
        // -205).
        back->SetDimensions(400, int(h + 80.f));
        const eng::Vector3 at = icon->transform().localPosition();
        back->transform().setLocalPosition({at.x - 325.f, at.y - 205.f, -1100.f});
    }
}

// Drops a reply for a hero no longer shown, and a second reply once a model stands. After
// Delete_Unit3dModel the stored name is empty, so a late load does not match.
void SetMemberMonUI::unitLoadComDel(const std::string& name) {
    if (name != m_UnitAssetName || m_UnitObj.get()) return;
    eng::Object* model = UnitManager::instance().make_GUIUnit(
        name, {0.f, 0.f, 0.f}, {0.f, 180.f, 0.f}, UnitModelParent.get() ? &UnitModelParent->transform() : nullptr, "GUI", false);
    if (!model) return;
    m_UnitObj = model;
    model->setTag("Hero");
    if (eng::Animation* anim = AnimationOf(model)) anim->PlayQueued(TextData::Unit_AniName[kIdleAni]);
}

// Turns the model while a press is held, using the first touch if there is one and the pointer
// otherwise. A sideways delta of 3 gives an angle of -30. Vertical movement alone is ignored and
// leaves the press a tap.
void SetMemberMonUI::TouchMoveUpdate() {
    const eng::Input& in = eng::Input::instance();
    const float x = in.touchCount() > 0 ? in.GetTouch(0).deltaPosition.x : in.pointerDelta().x;
    if (x == 0.f) return;
    if (eng::Object* model = m_UnitObj.get()) {
        eng::Transform& t = model->transform();
        t.setLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(-10.f * x, eng::Vector3::up()));
    }
    m_selectUnitObj = eng::Ref<eng::Object>();  // a drag is not a tap
}

// Falls back to the screen itself when there is no parent, and returns null when no icon could be
// made. The caller keeps the icon and must release it.
Unit_IconObj* SetMemberMonUI::make_SelectedUnitIcon(const UnitData& hero, eng::Object* parent, bool clickable) {
    Unit_IconObj* icon = UIManager::instance().MakeUnitIconObj(parent ? parent : object(), {0.f, 0.f, -5.f});
    if (!icon) return nullptr;
    if (clickable) {
        icon->set_UnitData(hero, ui::Reply(this, &SetMemberMonUI::Touch_UnitIcon));
    } else {
        icon->set_UnitData(hero);
    }
    return icon;
}

void SetMemberMonUI::UnitIconRelese() {
    ui::ReleaseRows(m_UnitIconLst);
}

// Can be repeated, as the references and the name are emptied. The asset is released by name even
// if its model was not made yet, and the tap reference is dropped so that a later release plays
// nothing on the old model.
void SetMemberMonUI::Delete_Unit3dModel() {
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    m_selectUnitObj = eng::Ref<eng::Object>();
    if (!m_UnitAssetName.empty()) AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

// Releases what the icons hold but keeps the icons, which the next hero fills again.
void SetMemberMonUI::Delete_SkillAsset() {
    for (auto& s : SkillObjLst)
        if (Unit_SkillIconObj* icon = s.get()) icon->Release();
}

// The screen can go while a press is still held, so the input handler is removed first. Emptying
// each reference makes a second call harmless.
void SetMemberMonUI::AllRelease() {
    if (touchMoveOn) tk::UIInput::RemoveInputUpdate(this);
    touchMoveOn = false;
    UnitIconRelese();
    Delete_Unit3dModel();
    Delete_SkillAsset();
    for (auto& ref : m_SelectLst) {
        if (Unit_IconObj* icon = ref.get()) {
            icon->Release();
            eng::Object::Destroy(icon->object());
        }
        ref = eng::Ref<Unit_IconObj>();
    }
}

// The screen's own assets and icons are released before the base class handles the leaving.
void SetMemberMonUI::backPopUp() {
    AllRelease();
    UIBase::backPopUp();
}

// ================================================================ layout

namespace {

using tk::Layouts;

// Node names here are the paths Bind looks up, such as "Steps/Step0/Check", so a renamed node has
// to be renamed there too.
eng::Object* BuildScreen() {
    eng::Object* root = eng::Object::Create("SetMemberMonUI");
    Layouts::SpriteNode(root, "Back", "Common_FullBack", {0.f, 0.f, 10.f}, 1280, 720);
    Layouts::Caption(root, "TitleStepText", {0.f, 302.f, -1.f});
    eng::Object* steps = Layouts::Node(root, "Steps", {-360.f, 250.f, -1.f});
    for (int i = 0; i < SetMemberMonUI::kSteps; ++i) {
        eng::Object* step = Layouts::SpriteNode(steps, "Step" + std::to_string(i), "Common_StepBack", {160.f * float(i), 0.f, 0.f}, 90, 90);
        Layouts::SpriteNode(step, "Check", "Common_StepCheck", {0.f, 0.f, -1.f}, 60, 60)->SetActive(false);
    }
    Layouts::Node(root, "UnitModelParent", {-300.f, -220.f, -60.f});
    Layouts::Button(root, "m_UnitTouch", {-300.f, -40.f, -2.f}, 300.f, 360.f);
    Layouts::Label(root, "NameText", {60.f, 200.f, -1.f});
    Layouts::SpriteNode(root, "m_UnitType", "", {20.f, 200.f, -1.f}, 40, 40);
    eng::Object* scroll = Layouts::Node(root, "m_ScrollArea", {250.f, 90.f, -1.f});
    auto* area = scroll->AddComponent<tk::ScrollArea>();
    area->width = 460.f;
    area->height = 150.f;
    eng::Object* info = Layouts::Label(scroll, "UnitInfoText", {-220.f, 0.f, 0.f});
    // The text wraps at 440, inside the scroll area's width of 460.
    info->AddComponent<TextLabel>()->maxWidth = 440;
    area->setContent(info);
    Layouts::Node(root, "SkillIconParent", {70.f, -30.f, -1.f});
    for (size_t i = 0; i < 2; ++i) {
        eng::Object* list = Layouts::Node(root, "List" + std::to_string(i), {120.f + 200.f * float(i), -170.f, -1.f});
        Layouts::Node(list, "Icon", {0.f, 0.f, 0.f});
        Layouts::Caption(list, "Name", {0.f, -70.f, 0.f});
    }
    Layouts::SpriteNode(root, "SelectIcon", "Common_SelectMark", {0.f, 0.f, -3.f}, 110, 110)->SetActive(false);
    eng::Object* buttons = Layouts::Node(root, "BtnParent", {310.f, -300.f, -2.f});
    // Back and Ok each get a node of their own, because Set_BtnActive shows and hides the button's
    // parent.
    Layouts::Button(Layouts::Node(buttons, "Back", {-100.f, 0.f, 0.f}), "SelectBackBtn", {}, 160.f, 60.f, "ButtonText_Back");
    Layouts::Button(Layouts::Node(buttons, "Ok", {100.f, 0.f, 0.f}), "SelectOkBtn", {}, 160.f, 60.f, "ButtonText_OK");
    Layouts::Button(root, "StartBtn", {470.f, -300.f, -2.f}, 200.f, 70.f, "ButtonText_Start")->SetActive(false);
    eng::Object* tip = Layouts::Node(root, "SkillTitle", {0.f, 0.f, -1100.f});
    tip->AddComponent<tk::SlicedSprite>()->setSpriteName("Common_ToolTip");
    Layouts::Caption(tip, "Name", {0.f, 40.f, -1.f});
    // A wrap width of 360 leaves 20 on either side of the 400 wide box that set_SkillTitle sets.
    Layouts::Label(tip, "Sub", {0.f, 0.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 360;
    tip->SetActive(false);
    // Added last, so that Bind finds the finished tree.
    root->AddComponent<SetMemberMonUI>();
    return root;
}

}  // namespace

void RegisterSetMemberMonLayout() { tk::Layouts::RegisterDefault(SetMemberMonUI::kLayout, &BuildScreen); }

namespace {
// The initializer runs during static initialization, so the layout is announced without an
// explicit call from elsewhere.
const bool kLayoutsAdded = AddScreenLayouts("title/SetMemberMonUI", &RegisterSetMemberMonLayout);
}  // namespace
