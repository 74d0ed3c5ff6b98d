/*
 * Runs the two popups around a hero's rebirth. RebirthPop loads one unit asset, builds two models
 * from it for before and after, and passes a Yes on only after a second question. RebirthEffectPop
 * shows the selected hero in its skin, plays timed bursts and a victory pose, and lets a drag turn
 * the model. In both, m_UnitAssetName is set before the load is requested and cleared on release,
 * so the load callback can tell a current answer from an outdated one. The end of the file builds
 * and registers the layouts, whose node names the initPopUp methods look up.
 */
#include "screens/heroes/RebirthPopups.h"

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "modes/rebirth/RebirthManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIBase.h"
#include "ui/UtilMain.h"
#include "ui/ScreenParts.h"


namespace {

// Indices into TextData::Unit_AniName, used by PlayWinAni.
constexpr int kVictoryAni = 7;
constexpr int kIdleAni = 1;

using ui::SetText;

// A GUI model of the loaded asset at the anchor's origin, turned to face the player.
eng::Object* MakeModel(const std::string& name, const eng::Ref<eng::Object>& anchor) {
    return UnitManager::instance().make_GUIUnit(name, {0.f, 0.f, 0.f}, DefineClass::Rotate180.eulerAngles(),
                                                anchor.get() ? &anchor->transform() : nullptr, "GUI", false);
}

}  // namespace

// ================================================================ RebirthPop

int32_t RebirthPop::RebirthStatRise() {
    // The result is the rise relative to opStat, with the fraction cut off by the cast. An opStat
    // of 300 and a rebirthStat of 400 give 100 / 300 x 100 = 33.3, shown as 33.
    const UnitEvolutionTableData* row = TableDataManager::instance().get_UnitEvolutionTableData(2);
    if (!row || row->opStat == 0) {
        // A rise over nothing has no percentage; 0 is shown rather than an endless number.
        platform::Log::Warning(row ? "rebirth popup: evolution row 2 has no stat bonus; the rise reads 0"
                                   : "rebirth popup: no evolution row 2; the rise reads 0");
        return 0;
    }
    return int32_t(double(row->rebirthStat - row->opStat) / double(row->opStat) * 100.0);
}

void RebirthPop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_UnitTr = ui::Optional<eng::Object>(r, "m_UnitTr");
    m_RebirthUnitTr = ui::Optional<eng::Object>(r, "m_RebirthUnitTr");
    m_WarningText = ui::Optional<tk::TextMesh>(r, "m_WarningText");
    m_UpText = ui::Optional<tk::TextMesh>(r, "m_UpText");
    m_CloseBtn = ui::Optional<tk::TouchItem>(r, "m_CloseBtn");
    m_OutBtn = ui::Optional<tk::TouchItem>(r, "m_OutBtn");
    m_RebirthBtn = ui::Optional<tk::TouchItem>(r, "m_RebirthBtn");
    m_RebirthBtnText = ui::Optional<tk::TextMesh>(r, "m_RebirthBtn/m_RebirthBtnText");
    m_UnitLevelText = ui::Optional<tk::TextMesh>(r, "m_UnitLevelText");
    m_RebirthUnitLevelText = ui::Optional<tk::TextMesh>(r, "m_RebirthUnitLevelText");

    // The hero is looked up before any button is bound or asset requested. Without one the popup
    // answers No and stops here, with m_UnitAssetName still empty, so a later release has nothing
    // to give back.
    m_UnitData = UserMain::instance().get_UnitData(RebirthManager::instance().UnitIdx);
    if (!m_UnitData) {
        platform::Log::Error("Unit Data is NULL");
        sendPopResult(PopResult::No, PopupParam());
        return;
    }
    ui::Bind(m_CloseBtn, this, [](RebirthPop& p) { p.TouchNoButton(); });
    ui::Bind(m_OutBtn, this, [](RebirthPop& p) { p.TouchNoButton(); });
    ui::Bind(m_RebirthBtn, this, &RebirthPop::TouchRebirthBtn);

    SetText(m_UpText, TextData::FormatText(TextData::RebirthText.get(6), RebirthStatRise()));
    SetText(m_WarningText, TextData::RebirthText.get(7));
    SetText(m_RebirthBtnText, TextData::RebirthText.get(5));
    SetText(m_UnitLevelText, CsFormat("Lv.{0}", {m_UnitData->level()}));
    // The right-hand side shows the hero after the rebirth, which starts again at level 1.
    SetText(m_RebirthUnitLevelText, CsFormat("Lv.{0}", {1}));

    // The name has to be stored before LoadUnit is called, since unitLoadComDel accepts only an
    // answer that matches it.
    m_UnitAssetName = std::to_string(m_UnitData->assetID());
    AssetManager::instance().LoadUnit(m_UnitAssetName, ui::Reply(this, &RebirthPop::unitLoadComDel));
}

void RebirthPop::unitLoadComDel(const std::string& name) {
    // Drops an answer for a name that is no longer wanted, as after release_UnitAsset has cleared
    // it, and a repeated answer once the model stands.
    if (name != m_UnitAssetName || m_UnitObj.get()) return;
    m_UnitObj = MakeModel(name, m_UnitTr);
    // The second model comes from the same loaded asset, so one ReleaseAsset covers both. Only
    // this one gets wings, as the preview of the reborn hero.
    eng::Object* reborn = MakeModel(name, m_RebirthUnitTr);
    m_RebirthUnitObj = reborn;
    if (reborn) UtilMain::set_Wing(reborn, true);
}

// A hero with alchemy equipped gets an alert and goes no further. Otherwise a choice dialog opens,
// and its answer comes back through ConfirmPopResult.
void RebirthPop::TouchRebirthBtn() {
    if (!m_UnitData) return;
    if (m_UnitData->isEquipAlchemy()) {
        PopUpManager::instance().addAlertPopDialog(TextData::RebirthText.get(11));
        return;
    }
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, std::string(), TextData::RebirthText.get(8),
                  ui::Reply(this, [](RebirthPop& me, PopResult r, const PopupParam&) { me.ConfirmPopResult(r); })));
}

void RebirthPop::ConfirmPopResult(PopResult result) {
    // Any answer other than Yes leaves this popup open and unchanged.
    if (result == PopResult::Yes) TouchYesButton();
}

void RebirthPop::Release() {
    PopupControl::Release();
    release_UnitAsset();
}

// An empty asset name means nothing is held, which makes a second call harmless. The models are
// destroyed before the asset they were built from is released, and clearing the name makes
// unitLoadComDel refuse an answer that arrives later.
void RebirthPop::release_UnitAsset() {
    if (m_UnitAssetName.empty()) return;
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    if (eng::Object* o = m_RebirthUnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    m_RebirthUnitObj = eng::Ref<eng::Object>();
    AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

// ================================================================ RebirthEffectPop

void RebirthEffectPop::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* r = object();
    m_Title_Name = ui::Optional<tk::TextMesh>(r, "m_Title_Name");
    m_Title_NameShadow = ui::Optional<tk::TextMesh>(r, "m_Title_NameShadow");
    m_UnitTr = ui::Optional<eng::Object>(r, "m_UnitTr");
    m_EffectTr = ui::Optional<eng::Object>(r, "m_EffectTr");
    m_TouchArea = ui::Optional<tk::TouchItem>(r, "m_TouchArea");
    m_Btn_Out = ui::Optional<tk::TouchItem>(r, "m_Btn_Out");
    m_Btn_Back = ui::Optional<tk::TouchItem>(r, "m_Btn_Back");
    // The touch area only starts and ends a drag; the turning itself happens in touch_UnitUpdate
    // while the press lasts.
    if (tk::TouchItem* area = m_TouchArea.get()) {
        area->AddPress(ui::Reply(this, &RebirthEffectPop::touch_UnitDown));
        area->AddRelease(ui::Reply(this, &RebirthEffectPop::touch_UnitRelease));
    }
    ui::Bind(m_Btn_Out, this, [](RebirthEffectPop& p) { p.TouchOkButton(); });
    ui::Bind(m_Btn_Back, this, [](RebirthEffectPop& p) { p.TouchOkButton(); });
    m_UnitData = GameData::SelectedUnit;
    m_UnitTableData = m_UnitData ? m_UnitData->unitTableData() : nullptr;
    // The model is requested before BringIn starts the effect run, which gives the load the run's
    // first second before the pose is due. Without a selected hero the skin falls back to 0, the
    // title is empty and no asset is requested.
    set_UnitData(m_UnitData ? m_UnitData->useSkinNo() : 0);
    BringIn();
}

// Writes the skin's name to the title and its shadow, then replaces the model. A skin number
// outside the skin list leaves the title empty but is still used for the asset name.
void RebirthEffectPop::set_UnitData(int skinNum) {
    std::string name;
    if (m_UnitTableData) {
        const auto& skins = m_UnitTableData->getSkinList();
        if (skinNum >= 0 && size_t(skinNum) < skins.size()) name = skins[size_t(skinNum)].m_skinName;
    }
    SetText(m_Title_Name, name);
    SetText(m_Title_NameShadow, name);
    // The old model has to go first, because unitLoadComDel ignores an answer while m_UnitObj is
    // set.
    release_UnitAsset();
    // The asset name is the table id with the skin number as its last digit: table id 123 with
    // skin 2 loads "1232".
    if (m_UnitTableData) load_UnitAsset(std::to_string(m_UnitTableData->tableID * 10 + skinNum));
}

void RebirthEffectPop::load_UnitAsset(const std::string& name) {
    m_UnitAssetName = name;
    AssetManager::instance().LoadUnit(name, ui::Reply(this, &RebirthEffectPop::unitLoadComDel));
}

void RebirthEffectPop::unitLoadComDel(const std::string& name) {
    if (name != m_UnitAssetName || m_UnitObj.get()) return;
    eng::Object* model = MakeModel(name, m_UnitTr);
    if (!model) return;
    m_UnitObj = model;
    // PlayWinAni plays on this animation, so until the load has been answered there is nothing to
    // pose.
    m_UnitAni = model->GetComponent<eng::Animation>();
    if (m_UnitData && m_UnitData->rebirthCnt() > 0) UtilMain::set_Wing(model, true);
}

// Called by initPopUp for the first showing and again whenever the popup returns to view. The id
// of the running routine is kept so that a run still waiting can be stopped; otherwise two runs
// would overlap and play their sound and bursts twice.
void RebirthEffectPop::BringIn() {
    if (!object()->activeSelf()) object()->SetActive(true);
    PopupControl::BringIn();
    // Back in view, the effects and the pose play again from their start.
    if (m_effectRoutine != 0) StopRoutine(m_effectRoutine);
    m_effectRoutine = StartRoutine(RebirthEffectStart());
}

// Timeline from the start of the run: at 0.5 seconds the sound and the first burst, 190 above the
// effect anchor; at 1.0 seconds the second burst at the anchor itself, together with the victory
// pose.
eng::Routine RebirthEffectPop::RebirthEffectStart() {
    co_await eng::WaitSeconds(0.5f);
    SoundManager::instance().PlaySound(SoundIndex::Gacha_result);
    EffectManager& fx = EffectManager::instance();
    fx.addUIOneShotEffect("RebirthEffect_1", m_EffectTr.get(), {0.f, 190.f, 0.f});
    ++effectRuns;
    co_await eng::WaitSeconds(0.5f);
    fx.addUIOneShotEffect("RebirthEffect_2", m_EffectTr.get(), {0.f, 0.f, 0.f});
    PlayWinAni();
}

// Plays the victory pose once and queues the idle animation behind it, so the model does not
// freeze on the last frame. Does nothing while no model is loaded.
void RebirthEffectPop::PlayWinAni() {
    eng::Animation* anim = m_UnitAni.get();
    if (!anim) return;
    anim->Play(TextData::Unit_AniName[kVictoryAni]);
    anim->PlayQueued(TextData::Unit_AniName[kIdleAni]);
}

// Registers touch_UnitUpdate under this popup as key; touch_UnitRelease and Release remove it by
// the same key.
void RebirthEffectPop::touch_UnitDown() {
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &RebirthEffectPop::touch_UnitUpdate));
}

void RebirthEffectPop::touch_UnitRelease() { tk::UIInput::RemoveInputUpdate(this); }

void RebirthEffectPop::touch_UnitUpdate() {
    const eng::Input& in = eng::Input::instance();
    // Uses the first finger when the screen is touched and the mouse pointer otherwise.
    const float x = in.touchCount() > 0 ? in.GetTouch(0).deltaPosition.x : in.pointerDelta().x;
    if (x == 0.f) return;
    if (eng::Object* tr = m_UnitTr.get()) {
        eng::Transform& t = tr->transform();
        // The anchor is turned, not the model, so the angle carries over to a model loaded later.
        // The factor is negative: a movement of 3 to the right turns by -30 about the up axis.
        t.setLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(x * -10.f, eng::Vector3::up()));
    }
}

void RebirthEffectPop::Release() {
    PopupControl::Release();
    // The popup can close in the middle of a drag, when no release event has removed the update
    // yet.
    tk::UIInput::RemoveInputUpdate(this);
    release_UnitAsset();
}

void RebirthEffectPop::release_UnitAsset() {
    if (m_UnitAssetName.empty()) return;
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    m_UnitAni = eng::Ref<eng::Animation>();
    AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

// ================================================================ layouts

namespace {

using tk::Layouts;

// The node names and their nesting are the paths RebirthPop::initPopUp looks up. The button's
// caption, for example, must stay a child of m_RebirthBtn to be found as
// "m_RebirthBtn/m_RebirthBtnText". Both unit anchors sit at z -60, well in front of the back
// plate.
eng::Object* BuildRebirthPop() {
    eng::Object* root = eng::Object::Create("RebirthPop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 760, 560);
    Layouts::Node(root, "m_UnitTr", {-190.f, -120.f, -60.f});
    Layouts::Node(root, "m_RebirthUnitTr", {190.f, -120.f, -60.f});
    Layouts::SpriteNode(root, "Arrow", "Common_ArrowR", {0.f, 20.f, -1.f}, 56, 80);
    Layouts::Label(root, "m_UnitLevelText", {-190.f, 170.f, -1.f});
    Layouts::Label(root, "m_RebirthUnitLevelText", {190.f, 170.f, -1.f});
    Layouts::Caption(root, "m_UpText", {0.f, -170.f, -1.f});
    Layouts::Caption(root, "m_WarningText", {0.f, -205.f, -1.f});
    Layouts::Button(root, "m_CloseBtn", {350.f, 250.f, -1.f}, 60.f, 60.f, "Common_Close");
    Layouts::Button(root, "m_OutBtn", {-200.f, -250.f, -1.f}, 160.f, 56.f, "CommonButton_01_off");
    eng::Object* reborn = Layouts::Button(root, "m_RebirthBtn", {200.f, -250.f, -1.f}, 160.f, 56.f, "CommonButton_02_off");
    Layouts::Caption(reborn, "m_RebirthBtnText", {0.f, 0.f, -1.f});
    root->AddComponent<RebirthPop>();
    return root;
}

// Depth decides the order here, smaller z being nearer: the back plate, the title's shadow at
// -0.5, the title at -1, the touch area at -2, the two buttons at -3, the model at -60 and the
// effects at -70 in front of it. The shadow is the same caption moved 2 right and 2 down.
eng::Object* BuildRebirthEffectPop() {
    eng::Object* root = eng::Object::Create("RebirthEffectPop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 760, 600);
    Layouts::Caption(root, "m_Title_NameShadow", {2.f, 248.f, -0.5f});
    Layouts::Caption(root, "m_Title_Name", {0.f, 250.f, -1.f});
    Layouts::Node(root, "m_UnitTr", {0.f, -170.f, -60.f});
    Layouts::Node(root, "m_EffectTr", {0.f, 0.f, -70.f});
    Layouts::Button(root, "m_TouchArea", {0.f, 0.f, -2.f}, 360.f, 400.f);
    Layouts::Button(root, "m_Btn_Out", {350.f, 270.f, -3.f}, 60.f, 60.f, "Common_Close");
    Layouts::Button(root, "m_Btn_Back", {-350.f, 270.f, -3.f}, 60.f, 60.f, "Common_Back");
    root->AddComponent<RebirthEffectPop>();
    return root;
}

}  // namespace

void RegisterRebirthPopLayouts() {
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::RebirthPop), &BuildRebirthPop);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::RebirthEffectPop), &BuildRebirthEffectPop);
    // The bursts end by themselves.
    for (const char* name : {"RebirthEffect_0", "RebirthEffect_1", "RebirthEffect_2"}) {
        const std::string path = TextData::UIEffectPath(name);
        if (eng::Resources::HasPrefab(path)) continue;
        // The lambda keeps its own copy of the name, as it runs later, whenever the effect is
        // created. Each object is set to be destroyed 1.5 seconds after its creation, so nobody
        // has to track it.
        eng::Resources::RegisterPrefab(path, [n = std::string(name)](eng::Object* parent) {
            eng::Object* o = eng::Object::Create(n, parent);
            eng::Object::Destroy(o, 1.5f);
            return o;
        });
    }
}
