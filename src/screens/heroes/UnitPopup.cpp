/*
 * Shows one hero in a popup: the model, which turns with a drag, the name plate, the stars and the
 * skills with a tooltip while an icon is held. Opening it binds the widgets and then fills them
 * from the hero selected in GameData. Model and skill pictures load separately, and their
 * callbacks check that the popup is still open and still wants that asset. The asset names are
 * kept so that each load can be given back on release. The layout at the end creates the node
 * names that the binding looks up.
 */
#include "screens/heroes/UnitPopup.h"

#include <algorithm>

#include "app/AssetManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/SoStone_NaviWindow.h"
#include "screens/heroes/StarDisplays.h"
#include "screens/heroes/UI_UnitSkillView.h"
#include "screens/heroes/Unit_SkillObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

// Shared by the binding and the layout so that both number the slots alike: SlotPath("Skill", 2)
// gives "Skill2".
std::string SlotPath(const char* part, size_t slot) { return std::string(part) + std::to_string(slot); }

// Characters of a UTF-8 text (continuation bytes are not counted).
int CharCount(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. The two bytes
    // C3 A9 of "é" count once: C3 gives C0 and is counted, A9 gives 80 and is not.
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void UnitPopup::Bind() {
    eng::Object* r = object();
    m_UnitName = ui::Optional<TextLabel>(r, "NameBack/m_UnitName");
    m_UnitPlusNum = ui::Optional<tk::Sprite>(r, "NameBack/m_UnitPlusNum");
    m_UnitNameBack = ui::Optional<tk::Sprite>(r, "NameBack");
    m_UnitType = ui::Optional<tk::Sprite>(r, "m_UnitType");
    m_UnitModelTr = ui::Optional<eng::Object>(r, "m_UnitModelTr");
    m_TouchArea = ui::Optional<tk::TouchItem>(r, "m_TouchArea");
    m_InfoUIStarObj = ui::Optional<InfoUIStarObj>(r, "m_InfoUIStarObj");
    // Set during binding, ahead of the set_Start call in set_UnitInfo.
    if (InfoUIStarObj* stars = m_InfoUIStarObj.get()) stars->m_StarTr = &stars->transform();
    for (size_t i = 0; i < kSlots; ++i) {
        const std::string slot = SlotPath("Skills/Skill", i);
        m_aSkillIcon[i] = ui::Optional<tk::TouchItem>(r, slot.c_str());
        m_aSkillInfoIcon[i] = ui::Optional<tk::TouchItem>(r, (slot + "/Info").c_str());
        m_aSkillTexture[i] = ui::Optional<tk::Sprite>(r, (slot + "/Tex").c_str());
    }
    m_SkillTitle = ui::Optional<tk::SlicedSprite>(r, "m_SkillTitle");
    m_SkillTitleArrow = ui::Optional<eng::Object>(r, "m_SkillTitle/Arrow");
    m_SkillTitleName = ui::Optional<tk::TextMesh>(r, "m_SkillTitle/Name");
    m_SkillTitleSub = ui::Optional<TextLabel>(r, "m_SkillTitle/Sub");
    m_Btn_Out = ui::Optional<tk::TouchItem>(r, "m_Btn_Out");
}

void UnitPopup::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // A repeated call runs the base part alone; going further would attach the press and release
    // handlers a second time.
    if (m_bInit) return;
    m_bInit = true;
    Bind();
    if (tk::TouchItem* area = m_TouchArea.get()) {
        area->AddPress(ui::Reply(this, &UnitPopup::touch_UnitDown));
        area->AddRelease(ui::Reply(this, &UnitPopup::touch_UnitRelease));
    }
    for (size_t i = 0; i < kSlots; ++i) {
        if (tk::TouchItem* icon = m_aSkillIcon[i].get()) {
            // Each handler carries its own button, which is how the shared touch_SkillDown learns
            // which slot was pressed.
            eng::Ref<tk::TouchItem> button(icon);
            icon->AddPress(ui::Reply(this, [button](UnitPopup& me) { me.touch_SkillDown(button.get()); }));
            icon->AddRelease(ui::Reply(this, &UnitPopup::touch_SkillRelease));
        }
        eng::Ref<tk::TouchItem> info = m_aSkillInfoIcon[i];
        ui::Bind(info, this, [info](UnitPopup& me) { me.Touch_SkillInfo(info.get()); });
    }
    ui::Bind(m_Btn_Out, this, &UnitPopup::OutEvent);
    // Comes last because it writes into the widgets that Bind has just found.
    set_UnitInfo();
}

// An owned hero takes precedence over the id of an unsummoned one. With neither selected, the
// popup stays as laid out.
void UnitPopup::set_UnitInfo() {
    const UnitData* hero = GameData::SelectedUnit;
    if (!hero && GameData::SelectedUnsummonedUnit == 0) return;
    int level = 0, grade = 0;
    if (hero) {
        m_UnitTableData = hero->unitTableData();
        // An evolution of 0 is drawn as 3 stars; other values are used as they are.
        m_nEvolNum = hero->evolutionNum() == 0 ? 3 : hero->evolutionNum();
        level = hero->level();
        grade = hero->upgradeNum();
    } else {
        // The table look-up without its fallback: a link to an unknown hero shows nothing.
        m_UnitTableData = TableDataManager::instance().Dic_UnitTable.find(GameData::SelectedUnsummonedUnit);
        m_nEvolNum = 1;
    }
    if (!m_UnitTableData) {
        platform::Log::Info("hero info popup: no unit row for hero " +
                            std::to_string(hero ? hero->unitTableID() : GameData::SelectedUnsummonedUnit) +
                            "; nothing is shown");
        return;
    }
    const UnitTableData& row = *m_UnitTableData;
    // Must run before m_UnitAssetName is overwritten, since the old model is released under that
    // name.
    release_UnitAsset();
    // The base model even for a hero wearing a skin.
    m_UnitAssetName = std::to_string(row.assetID);
    // The name is already stored at this point, because unitLoadComDel compares it with the one
    // that was loaded, even if the callback should run at once.
    load_UnitAsset();
    load_SkillAsset();
    if (InfoUIStarObj* stars = m_InfoUIStarObj.get()) stars->set_Start(m_nEvolNum, 0);

    const std::string name = CsFormat(TextData::StatInfoText[0], {CsFormat(TextData::StatInfoText[16], {level}), row.name});
    if (TextLabel* label = m_UnitName.get()) label->setText(name);
    // A mark of 0 means that this grade has no plus sign to show; the sprite is then hidden and
    // the name keeps its place.
    const int mark = SoStone_NaviWindow::PlusNumOf(grade);
    if (tk::Sprite* plus = m_UnitPlusNum.get()) {
        Show(plus->object(), mark != 0);
        if (mark != 0) {
            plus->setSpriteName(CsFormat(TextData::PlusNum, {mark}));
            if (TextLabel* label = m_UnitName.get()) label->transform().setLocalPosition({5.f, 1.f, -2.f});
            tk::TextMesh* mesh = m_UnitName.get() ? m_UnitName->object()->GetComponent<tk::TextMesh>() : nullptr;
            // The mark moves right by half the font size for each character beyond three: nine
            // characters at size 25 give 25 * 6 / 2 + 7 = 82. Without a text mesh the size is 0
            // and x is 7.
            const int fontSize = mesh ? mesh->fontSize() : 0;
            // Integer division: a negative product truncates toward zero before the 7 is added.
            const int x = (fontSize * (CharCount(name) - 3)) / 2 + 7;
            plus->transform().setLocalPosition({float(x), -3.f, 1.f});
        }
    }
    if (tk::Sprite* job = m_UnitType.get()) job->setSpriteName(CsFormat(TextData::JobTypeIcon, {int(row.attackType)}));
    eng::Color plate;
    // The plate is recoloured only if PlateColour answers true; otherwise `plate` is not used and
    // the sprite keeps its colour.
    if (tk::Sprite* back = m_UnitNameBack.get(); back && SoStone_NaviWindow::PlateColour(grade, plate)) back->setColor(plate);
    for (const auto& info : m_aSkillInfoIcon) Show(info.get() ? info->object() : nullptr, false);
}

void UnitPopup::load_UnitAsset() {
    AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &UnitPopup::unitLoadComDel));
}

void UnitPopup::unitLoadComDel(const std::string& name) {
    // Drops a load that finishes after the popup was released, one for a hero no longer shown, and
    // a repeated one that would put a second model on top of the first.
    if (m_bReleased || name != m_UnitAssetName || m_UnitObj.get()) return;
    const eng::Vector3 rot = DefineClass::Rotate180.eulerAngles();
    m_UnitObj = UnitManager::instance().make_GUIUnit(name, {0.f, 0.f, 0.f}, rot,
                                                     m_UnitModelTr.get() ? &m_UnitModelTr->transform() : nullptr,
                                                     TextData::GUILayer, false, eng::SkinQuality::Bone4);
}

void UnitPopup::load_SkillAsset() {
    // Gives back the pictures of an earlier fill first; otherwise their names would pile up in the
    // list together with the new ones.
    release_SkillAsset();
    if (!m_UnitTableData) return;
    const UnitTableData& row = *m_UnitTableData;
    // Keeps the count within the slots: -1 becomes 0 before the cast to an unsigned type, and a
    // number above kSlots is cut to kSlots.
    const size_t slots = std::min(kSlots, size_t(std::max(0, row.maxSkillNum)));
    for (size_t i = 0; i < slots; ++i) {
        // Hidden until its picture arrives, so a slot does not show the previous hero's skill
        // meanwhile. A slot with skill id 0 stays hidden.
        Show(m_aSkillTexture[i].get() ? m_aSkillTexture[i]->object() : nullptr, false);
        if (row.aSkill[i] == 0) continue;
        // The returned name is kept for release_SkillAsset. The callback does not depend on this
        // list, so it may run before the name is added.
        m_SkillAssetName.push_back(AssetManager::instance().LoadSkillTex(row.aSkill[i], ui::Reply(this, &UnitPopup::skillLoadComDel)));
    }
}

void UnitPopup::skillLoadComDel(const std::string& name) {
    if (m_bReleased || !m_UnitTableData) return;
    const UnitTableData& row = *m_UnitTableData;
    const size_t slots = std::min(kSlots, size_t(std::max(0, row.maxSkillNum)));
    for (size_t i = 0; i < slots; ++i) {
        // The callback receives just the asset name, so the slot is found by building each skill's
        // path again and comparing.
        if (TextData::TextureAssetPath(MoneyType::SkTex, row.aSkill[i]) != name) continue;
        ShowSkillTexture(m_aSkillTexture[i].get(), name, eng::Vector3::one());
        return;
    }
}

void UnitPopup::release_UnitAsset() {
    // An empty name means that nothing was requested or that it was already released, so calling
    // this twice is harmless.
    if (m_UnitAssetName.empty()) return;
    // The model goes before the asset it was made from. If the load has not finished there is no
    // model yet, but the asset is still given back.
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

void UnitPopup::release_SkillAsset() {
    for (const std::string& name : m_SkillAssetName)
        if (!name.empty()) AssetManager::instance().ReleaseAsset(name);
    m_SkillAssetName.clear();
}

void UnitPopup::Release() {
    if (m_bReleased) return;
    // Set before anything is torn down, so that load callbacks arriving later return without
    // touching the widgets.
    m_bReleased = true;
    // The popup can close in the middle of a drag, before the release event has removed the
    // per-frame callback.
    tk::UIInput::RemoveInputUpdate(this);
    PopupControl::Release();
    release_UnitAsset();
    release_SkillAsset();
    if (InfoUIStarObj* stars = m_InfoUIStarObj.get()) stars->Release();
}

void UnitPopup::OutEvent() { TouchOkButton(); }

void UnitPopup::touch_UnitDown() {
    // The starting point is taken anew on each press; otherwise the first frame would turn the
    // model by the distance from the last drag.
    touchMovePos = eng::Input::instance().mousePosition();
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &UnitPopup::touch_UnitUpdate));
}

void UnitPopup::touch_UnitUpdate() {
    eng::Object* tr = m_UnitModelTr.get();
    if (!tr) return;
    const eng::Vector2 now = eng::Input::instance().mousePosition();
    // Only sideways movement counts. Going from x 100 to 130 in a frame of 0.02 seconds gives -30
    // * 0.02 * rotateSpeed = -0.6 * rotateSpeed, so moving right turns by a negative angle.
    const float step = (touchMovePos.x - now.x) * eng::Engine::instance().deltaTime() * rotateSpeed;
    eng::Transform& t = tr->transform();
    t.setLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(step, eng::Vector3::up()));
    // Makes the next step relative to this frame; without it the whole distance since the press
    // would be added again in each frame.
    touchMovePos = now;
}

void UnitPopup::touch_UnitRelease() { tk::UIInput::RemoveInputUpdate(this); }

void UnitPopup::touch_SkillDown(tk::TouchItem* pressed) {
    if (!m_UnitTableData) return;
    // Stays 0 if the button matches none of the icons, so such a press describes the first skill.
    size_t slot = 0;
    for (size_t i = 0; i < kSlots; ++i)
        if (m_aSkillIcon[i].get() == pressed) slot = i;
    const int32_t id = m_UnitTableData->aSkill[slot];
    const SkillTableData* skill = TableDataManager::instance().get_SkillTableData(id);
    // Covers an empty slot as well as an id without a row: the function leaves before the tooltip
    // is shown.
    if (!skill) {
        platform::Log::Info("hero info popup: no skill row for skill " + std::to_string(id) + " in slot " +
                            std::to_string(slot) + "; no description");
        return;
    }
    tk::SlicedSprite* back = m_SkillTitle.get();
    Show(back ? back->object() : nullptr, true);
    if (tk::TextMesh* title = m_SkillTitleName.get()) title->setText(skill->skillName);
    TextLabel* sub = m_SkillTitleSub.get();
    // The text is made for the skill's highest level, not for the level the hero has reached.
    if (sub) sub->setText(skill->get_InfoText(skill->maxSkillLv, int32_t(slot), DefineClass::MAX_SKILL_Lv));
    PlaceSkillToolTip(back, m_SkillTitleArrow.get(), m_SkillTitleName.get(), sub, slot);
}

void UnitPopup::touch_SkillRelease() {
    if (tk::SlicedSprite* back = m_SkillTitle.get()) Show(back->object(), false);
}

void UnitPopup::Touch_SkillInfo(tk::TouchItem* pressed) {
    if (!m_UnitTableData) return;
    for (size_t i = 0; i < kSlots; ++i) {
        // Unlike touch_SkillDown, a button that matches no slot does nothing here.
        if (m_aSkillInfoIcon[i].get() != pressed) continue;
        UIManager::instance().Open<UI_UnitSkillView>({m_UnitTableData->aSkill[i]});
        return;
    }
}

// ================================================================ layout

namespace {

using tk::Layouts;

// The node names and their nesting have to match the paths in Bind; a renamed node would no longer
// be found under its old path.
eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("UnitPopup");
    Layouts::SpriteNode(root, "Back", "Common_PopupBack", {0.f, 0.f, 0.5f}, 640, 560);
    Layouts::Button(root, "m_Btn_Out", {290.f, 250.f, -1.f}, 60.f, 60.f, "Common_Close");
    Layouts::Node(root, "m_UnitModelTr", {0.f, -110.f, -60.f});
    // Has no sprite of its own: it is just the area that takes the drag for turning the model.
    Layouts::Button(root, "m_TouchArea", {0.f, 20.f, -2.f}, 300.f, 300.f);
    eng::Object* plate = Layouts::SpriteNode(root, "NameBack", "Hero_nametag_bg", {0.f, 230.f, -1.f}, 320, 44);
    eng::Object* name = Layouts::Caption(plate, "m_UnitName", {0.f, 0.f, -2.f});
    // set_UnitInfo reads this size back to place the plus mark, so changing it moves the mark as
    // well.
    name->GetComponent<tk::TextMesh>()->setFontSize(25);
    name->AddComponent<TextLabel>();
    Layouts::SpriteNode(plate, "m_UnitPlusNum", "", {0.f, -3.f, 1.f}, 24, 24)->SetActive(false);
    Layouts::SpriteNode(root, "m_UnitType", "", {-190.f, 230.f, -2.f}, 36, 36);
    Layouts::Node(root, "m_InfoUIStarObj", {0.f, 185.f, -3.f})->AddComponent<InfoUIStarObj>();
    eng::Object* skills = Layouts::Node(root, "Skills", {-150.f, -200.f, -3.f});
    for (size_t i = 0; i < UnitPopup::kSlots; ++i) {
        // Slots stand 100 apart from the parent's x of -150: slot 0 lies at -150, slot 1 at -50
        // and slot 2 at 50.
        eng::Object* s = Layouts::Button(skills, SlotPath("Skill", i), {100.f * float(i), 0.f, 0.f}, 72.f, 72.f, "Common_SkillBack");
        Layouts::SpriteNode(s, "Tex", "", {0.f, 0.f, -1.f}, 64, 64)->SetActive(false);
        Layouts::Button(s, "Info", {28.f, -28.f, -2.f}, 30.f, 30.f, "Common_Info")->SetActive(false);
    }
    eng::Object* tip = Layouts::Node(root, "m_SkillTitle", {0.f, -150.f, -20.f});
    tip->AddComponent<tk::SlicedSprite>()->setSpriteName("Common_ToolTip");
    Layouts::SpriteNode(tip, "Arrow", "Common_ToolTipArrow", {0.f, -9.f, 0.f}, 20, 12);
    Layouts::Label(tip, "Name", {-255.f, 45.f, -1.f});
    Layouts::Label(tip, "Sub", {-255.f, 15.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 520;
    // Starts hidden; touch_SkillDown shows it and touch_SkillRelease hides it again.
    tip->SetActive(false);
    root->AddComponent<UnitPopup>();
    return root;
}

}  // namespace

// Registered under the path that the popup manager derives from the popup's id, so this has to run
// before the popup is first opened.
void RegisterUnitPopupLayout() { Layouts::Register(PopUpManager::LayoutPath(PopUpUI::UnitPopup), &BuildPopup); }
