/*
 * Shows a hero's 3D model in a popup where the player can page through the skins, turn the model,
 * buy a skin and wear it. m_nSelectSkinNum, the page shown, drives everything: initPopUp or
 * TouchArrow sets it, then updatePageSprite, updateBtnState and set_UnitData redraw from it.
 * Models arrive through a callback, and unitLoadComDel builds one only if its name is still the
 * wanted one. A purchase runs from a question dialog to a request and its reply, while a change of
 * the worn skin stays local until Release sends it.
 */
#include "screens/heroes/Unit3DModelPop.h"

#include <any>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkinSale.h"
#include "data/tables/TableDataManager.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "events/events/EventManager.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/SkinInfoObj.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

constexpr int kIdleAni = 1;  // AniState index of "Idle"
// The one entry of m_AniRandNumList that PlayRandAni accompanies with a voice.
constexpr int kSkillAni = 12;

using ui::SetText;

// An inclusive range test on the enum's numbers, so it depends on the stat options standing
// together between STR and CON in SkinOptionType.
bool IsStatOption(SkinOptionType t) { return int(t) >= int(SkinOptionType::STR) && int(t) <= int(SkinOptionType::CON); }

}  // namespace

void Unit3DModelPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    // Indexes into TextData::Unit_AniName, from which a tap on the model picks one at random.
    m_AniRandNumList = {3, 7, 12};
    eng::Object* r = object();
    m_Title_Name = ui::Optional<tk::TextMesh>(r, "m_Title_Name");
    m_Title_NameShadow = ui::Optional<tk::TextMesh>(r, "m_Title_NameShadow");
    m_UnitTr = ui::Optional<eng::Object>(r, "m_UnitTr");
    m_TouchArea = ui::Optional<tk::TouchItem>(r, "m_TouchArea");
    m_Btn_Out = ui::Optional<tk::TouchItem>(r, "m_Btn_Out");
    m_Btn_Back = ui::Optional<tk::TouchItem>(r, "m_Btn_Back");
    m_Btn_Left = ui::Optional<tk::TouchItem>(r, "m_Btn_Left");
    m_Btn_Right = ui::Optional<tk::TouchItem>(r, "m_Btn_Right");
    m_controlObj = ui::Optional<eng::Object>(r, "m_controlObj");
    m_SkinInfoObj = ui::Optional<SkinInfoObj>(r, "m_SkinInfoObj");
    // The paths from here on follow the tree BuildPopup makes. What sits under m_controlObj
    // disappears together when updateBtnState hides that node.
    m_UserPointIcon = ui::Optional<tk::Sprite>(r, "m_controlObj/m_UserPointObj/Icon");
    m_UserPointText = ui::Optional<tk::TextMesh>(r, "m_controlObj/m_UserPointObj/Text");
    m_UsedIcon = ui::Optional<eng::Object>(r, "m_controlObj/m_UsedIcon");
    m_Btn_Buy = ui::Optional<tk::TouchItem>(r, "m_controlObj/m_Btn_Buy");
    m_buyMoney = ui::Optional<tk::Sprite>(r, "m_controlObj/m_Btn_Buy/m_buyMoney");
    m_buyPrice = ui::Optional<tk::TextMesh>(r, "m_controlObj/m_Btn_Buy/m_buyPrice");
    SaleObj = ui::Optional<eng::Object>(r, "m_controlObj/m_Btn_Buy/SaleObj");
    SaleText = ui::Optional<tk::TextMesh>(r, "m_controlObj/m_Btn_Buy/SaleObj/SaleText");
    m_Btn_Use = ui::Optional<tk::TouchItem>(r, "m_controlObj/m_Btn_Use");
    m_PageTrans = ui::Optional<eng::Object>(r, "m_PageTrans");
    m_pPageObj = ui::Optional<eng::Object>(r, "m_PageTrans/m_pPageObj");
    m_stroyBtn = ui::Optional<tk::TouchItem>(r, "m_stroyBtn");

    if (tk::TouchItem* area = m_TouchArea.get()) {
        area->AddPress(ui::Reply(this, &Unit3DModelPopControl::touch_UnitDown));
        area->AddRelease(ui::Reply(this, &Unit3DModelPopControl::touch_UnitRelease));
    }
    for (const auto* arrow : {&m_Btn_Left, &m_Btn_Right}) {
        // The lambda captures this copy by value, since the loop variable is gone by the time the
        // button is touched. TouchArrow uses it to tell right from left.
        eng::Ref<tk::TouchItem> button = *arrow;
        ui::Bind(button, this, [button](Unit3DModelPopControl& me) { me.TouchArrow(button.get()); });
    }
    for (const auto* close : {&m_Btn_Out, &m_Btn_Back})
        ui::Bind(*close, this, [](Unit3DModelPopControl& me) { me.TouchOkButton(); });
    ui::Bind(m_Btn_Buy, this, &Unit3DModelPopControl::TouchBuyBtn);
    ui::Bind(m_Btn_Use, this, &Unit3DModelPopControl::TouchUseBtn);
    ui::Bind(m_stroyBtn, this, &Unit3DModelPopControl::TouchStory);

    // A hero the player has not summoned has no UnitData, only a table row, and starts on skin 0.
    // m_nStartSkinNum keeps the skin worn at opening, which Release compares with the one worn at
    // the end.
    if (GameData::SelectedUnit) {
        m_UnitData = GameData::SelectedUnit;
        m_UnitTableData = m_UnitData->unitTableData();
        m_nStartSkinNum = m_nSelectSkinNum = m_UnitData->useSkinNo();
    } else {
        m_UnitData = nullptr;
        m_UnitTableData = TableDataManager::instance().get_UnitTable(GameData::SelectedUnsummonedUnit);
        m_nStartSkinNum = m_nSelectSkinNum = 0;
    }
    // A skin's position in this list is its skin number: it is compared with useSkinNo(), picks
    // the bit in the ownership mask and is added to the asset id.
    m_skinList.clear();
    if (m_UnitTableData)
        for (const UnitSkinTableData& s : m_UnitTableData->getSkinList()) m_skinList.push_back(&s);
    const int count = int(m_skinList.size());
    // The opener may ask for a certain skin, but only a number inside the list counts. With three
    // skins, 2 is taken, while 0 or 3 leaves the worn skin selected.
    if (const Args* args = openArgs<Args>(); args && args->skin > 0 && args->skin < count) m_nSelectSkinNum = args->skin;
    // A worn number the list lacks shows the default skin.
    if (m_nSelectSkinNum < 0 || m_nSelectSkinNum >= count) m_nSelectSkinNum = 0;

    // From here on the selected number is final, so the dots, the buttons and the model can be
    // built from it. With one skin or none there is nothing to page through, and the dot is
    // hidden.
    m_pageSpriteList = BuildSkinPageDots(m_pPageObj.get(), m_PageTrans.get(), size_t(count));
    if (count <= 1) Show(m_pPageObj, false);
    updatePageSprite();
    updateBtnState();
    set_UnitData(m_nSelectSkinNum);
    BringIn();
}

void Unit3DModelPopControl::BringIn() {
    if (!object()->activeSelf()) object()->SetActive(true);
    PopupControl::BringIn();
}

// Null when the number lies outside the list, which includes number 0 of an empty list. Callers
// must check it.
const UnitSkinTableData* Unit3DModelPopControl::shownSkin() const {
    if (m_nSelectSkinNum < 0 || m_nSelectSkinNum >= int(m_skinList.size())) return nullptr;
    return m_skinList[size_t(m_nSelectSkinNum)];
}

// Skin 0 counts as owned without looking at the hero. The others need their bit in SknNumLst: with
// a mask of 6 (binary 110), skins 1 and 2 are owned and skin 3 is not. The limit of 31 keeps the
// shift inside a 32-bit value.
bool Unit3DModelPopControl::shownSkinOwned() const {
    if (m_nSelectSkinNum == 0) return true;
    return m_UnitData && m_nSelectSkinNum < 31 && (m_UnitData->SknNumLst >> m_nSelectSkinNum) & 1;
}

void Unit3DModelPopControl::updatePageSprite() {
    const bool several = m_pageSpriteList.size() > 1;
    Show(m_Btn_Left, several);
    Show(m_Btn_Right, several);
    for (size_t i = 0; i < m_pageSpriteList.size(); ++i)
        if (tk::Sprite* s = m_pageSpriteList[i].get()) s->setSpriteName(int(i) == m_nSelectSkinNum ? skinOn : skinOff);
}

// Redraws the controls from the selected page, the ownership mask and the worn skin, so it has to
// run after a change to any of these. For a hero the player does not have, the controls are
// hidden, but the skin's option text is still set.
void Unit3DModelPopControl::updateBtnState() {
    const bool have = m_UnitTableData && UserMain::instance().haveUnit(m_UnitTableData->tableID);
    Show(m_controlObj, have);
    const UnitSkinTableData* skin = shownSkin();
    if (SkinInfoObj* info = m_SkinInfoObj.get())
        info->set_InfoText(skin ? skin->optionValue : 0, skin ? skin->optionType : SkinOptionType::None);
    if (!have || !skin) return;
    const bool owned = shownSkinOwned();
    const bool worn = m_UnitData && m_UnitData->useSkinNo() == m_nSelectSkinNum;
    // Exactly one of the used icon, the buy button and the use button shows: worn gives the icon,
    // owned but not worn gives use, and neither gives buy.
    Show(m_UsedIcon, worn);
    Show(m_Btn_Buy, !owned && !worn);
    if (!owned && !worn) {
        UIManager::set_UserPointIconType(m_buyMoney.get(), skin->m_buyType, 0);
        const SysOpConEvtData* sale =
            UsableSkinSale(EventManager::instance().get_SysOpConEvtData(ConType::SKIN_SALE, skin->m_nIDX));
        // TouchBuyBtn checks this stored price and buySkinPopUpResultDel sends it, so what the
        // player is charged for matches the number on the button. Without a usable sale,
        // get_SalePrice receives null and the sale tag is hidden.
        BuyPrice = skin->get_SalePrice(sale);
        SetText(m_buyPrice, std::to_string(BuyPrice));
        Show(SaleObj, sale != nullptr);
        if (sale) SetText(SaleText, TextData::FormatText("SALE {0}%", sale->conVal));
    }
    Show(m_Btn_Use, owned && !worn);
    if (m_UserPointIcon.get()) {
        // The player's balance is shown in the currency the skin costs, and only while the skin
        // can still be bought; for an owned skin the text is emptied and the icon hidden.
        const MoneyType shown = owned ? MoneyType::None : skin->m_buyType;
        UIManager::set_UserPointIconType(m_UserPointIcon.get(), shown, 0);
        SetText(m_UserPointText, owned ? std::string() : std::to_string(UserMain::instance().playerPoint(shown)));
        Show(m_UserPointIcon, !owned);
    }
}

// The old model must be released before the new one is requested, because release_UnitAsset clears
// the name that load_UnitAsset sets. The asset name is the hero's asset id plus the skin number:
// 5000 with skin 2 loads "5002". A number outside the list empties both titles.
void Unit3DModelPopControl::set_UnitData(int skinNum) {
    const UnitSkinTableData* skin = skinNum >= 0 && skinNum < int(m_skinList.size()) ? m_skinList[size_t(skinNum)] : nullptr;
    SetText(m_Title_Name, skin ? skin->m_skinName : std::string());
    SetText(m_Title_NameShadow, skin ? skin->m_skinName : std::string());
    release_UnitAsset();
    if (!m_UnitTableData) return;
    load_UnitAsset(std::to_string(m_UnitTableData->assetID + skinNum));
}

void Unit3DModelPopControl::load_UnitAsset(const std::string& name) {
    // Stored before the request, so that unitLoadComDel recognises the name even if the callback
    // came at once.
    m_UnitAssetName = name;
    AssetManager::instance().LoadUnit(name, ui::Reply(this, &Unit3DModelPopControl::unitLoadComDel));
}

// The object is destroyed before the asset it was built from is released. Clearing the name makes
// a late callback for it fail the comparison in unitLoadComDel, and keeps a second call from
// releasing the asset twice.
void Unit3DModelPopControl::release_UnitAsset() {
    if (eng::Object* o = m_UnitObj.get()) eng::Object::Destroy(o);
    m_UnitObj = eng::Ref<eng::Object>();
    m_UnitAni = eng::Ref<eng::Animation>();
    if (!m_UnitAssetName.empty()) AssetManager::instance().ReleaseAsset(m_UnitAssetName);
    m_UnitAssetName.clear();
}

void Unit3DModelPopControl::unitLoadComDel(const std::string& name) {
    // A page turned before this bundle came back: the newer one is on its way.
    if (name != m_UnitAssetName || m_UnitObj.get()) return;
    // The model hangs under m_UnitTr, the node that dragging turns. Its own rotation stays at 180
    // degrees, and the turn the player gave it carries over to the next skin.
    eng::Object* model = UnitManager::instance().make_GUIUnit(name, {0.f, 0.f, 0.f}, {0.f, 180.f, 0.f},
                                                              m_UnitTr.get() ? &m_UnitTr->transform() : nullptr, "GUI", false);
    if (!model) return;
    m_UnitObj = model;
    eng::Animation* anim = model->GetComponent<eng::Animation>();
    // The animation may sit on the model itself or on one of its direct children; the first one
    // found is used. With none, the model is shown still and taps on it do nothing.
    if (!anim)
        for (eng::Object* child : model->children())
            if ((anim = child->GetComponent<eng::Animation>())) break;
    m_UnitAni = anim;
    if (anim && !anim->isPlaying()) anim->Play(TextData::Unit_AniName[kIdleAni]);
    if (m_UnitData && m_UnitData->rebirthCnt() > 0) UtilMain::set_Wing(model, true);
}

// Registers an input update for as long as the finger is down. bDown means the press still counts
// as a tap.
void Unit3DModelPopControl::touch_UnitDown() {
    tk::UIInput::AddInputUpdate(this, ui::Reply(this, &Unit3DModelPopControl::touch_UnitUpdate));
    bDown = true;
}

void Unit3DModelPopControl::touch_UnitUpdate() {
    const eng::Input& in = eng::Input::instance();
    const float x = in.touchCount() > 0 ? in.GetTouch(0).deltaPosition.x : in.pointerDelta().x;
    // A single update that moves further than kDragLimit turns the press into a drag, and it stays
    // one until the next press. Smaller movements still rotate the model but leave the tap
    // standing.
    if (std::fabs(x) > kDragLimit) bDown = false;
    if (x != 0.f)
        if (eng::Object* tr = m_UnitTr.get()) {
            eng::Transform& t = tr->transform();
            // The movement is scaled by -10, so a delta of 3 turns by an angle of -30 around the
            // up axis, on top of the rotation already there.
            t.setLocalRotation(t.localRotation() * eng::Quaternion::AngleAxis(x * -10.f, eng::Vector3::up()));
        }
}

// The update is removed first, so the model no longer follows the pointer. Only a press that never
// became a drag plays an animation.
void Unit3DModelPopControl::touch_UnitRelease() {
    tk::UIInput::RemoveInputUpdate(this);
    if (bDown) PlayRandAni();
    bDown = false;
}

void Unit3DModelPopControl::PlayRandAni() {
    eng::Animation* anim = m_UnitAni.get();
    // Starts only from the idle animation, so further taps are ignored until the current one has
    // ended.
    if (!anim || !anim->IsPlaying(TextData::Unit_AniName[kIdleAni])) return;
    // Presentation only: the battle's random stream is left alone.
    const int picked = m_AniRandNumList[size_t(eng::Random::presentation().Range(0, int(m_AniRandNumList.size())))];
    // The skill animation also plays the sound of the hero's first active skill, if the table has
    // one for it.
    if (picked == kSkillAni && m_UnitTableData)
        if (auto voice = m_UnitTableData->mainSkillAddSnd(m_UnitTableData->aSkill[0]))
            SoundManager::instance().playUnitFxSound(*voice);
    anim->Play(TextData::Unit_AniName[size_t(picked)]);
    // Brings the model back to idle afterwards. Without it the idle check above would keep failing
    // and later taps would do nothing.
    anim->PlayQueued(TextData::Unit_AniName[kIdleAni]);
    lastRandAni = picked;
}

// Steps one page and wraps at both ends: of four skins, right from 3 gives 4 and then 0, left from
// 0 gives -1 and then 3. A button other than the right arrow, null included, steps left. An empty
// list returns early, as wrapping would leave -1.
void Unit3DModelPopControl::TouchArrow(tk::TouchItem* button) {
    const int count = int(m_skinList.size());
    if (count == 0) return;
    m_nSelectSkinNum += button && button == m_Btn_Right.get() ? 1 : -1;
    if (m_nSelectSkinNum >= count) m_nSelectSkinNum = 0;
    if (m_nSelectSkinNum < 0) m_nSelectSkinNum = count - 1;
    updatePageSprite();
    updateBtnState();
    set_UnitData(m_nSelectSkinNum);
}

void Unit3DModelPopControl::TouchBuyBtn() {
    const UnitSkinTableData* skin = shownSkin();
    if (!skin) return;
    // Stops here when the check against the price and currency fails; otherwise nothing is sent
    // until the player answers Yes in the dialog.
    if (!UserMain::instance().checkPlayerPoint(skin->m_buyType, BuyPrice)) return;
    PopUpManager::instance().addPopDialog(
        PopUpUI::NormalPop,
        PopupData(PopupType::Choise, std::string(), TextData::FormatText(TextData::PopUpText.get(kBuyQuestion), skin->m_skinName),
                  ui::Reply(this, [](Unit3DModelPopControl& me, PopResult result, const PopupParam&) {
                      me.buySkinPopUpResultDel(result);
                  })));
}

void Unit3DModelPopControl::buySkinPopUpResultDel(PopResult result) {
    // One purchase at a time: while a request is under way, another answer is dropped.
    if (NetManager::instance().IsPending(NetRequest::BuySkn)) return;
    const UnitSkinTableData* skin = shownSkin();
    if (result != PopResult::Yes || !skin) return;
    NetManager::instance().send_BuySkin(skin->m_nIDX, BuyPrice, ui::Reply(this, &Unit3DModelPopControl::reciveBuySkinResult));
}

void Unit3DModelPopControl::reciveBuySkinResult(const JsonValue& data) {
    ApplyBuySkinReply(data, m_UnitData);
    updateBtnState();
    // Remembered for Release, which then refreshes the screen below even if the worn skin did not
    // change, since this skin's option concerns a stat.
    if (const UnitSkinTableData* skin = shownSkin(); skin && IsStatOption(skin->optionType)) m_bBuyStatSkin = true;
}

// Changes the hero's worn skin locally and redraws the buttons. The server hears of it in Release,
// so trying several skins costs one request at most.
void Unit3DModelPopControl::TouchUseBtn() {
    if (!m_UnitData) return;
    m_UnitData->useSkinNo(m_nSelectSkinNum);
    updateBtnState();
}

void Unit3DModelPopControl::TouchStory() {
    if (!m_UnitTableData) return;
    PopupData data(PopupType::Notice, m_UnitTableData->name, TextData::get_heroStory(m_UnitTableData->tableID));
    // The dialog gets the hero's table id as its object besides the name and story text.
    data.set_Object(m_UnitTableData->tableID);
    PopUpManager::instance().addPopDialog(PopUpUI::HeroStoryPopUp, std::move(data));
}

// Loads the asset id without a skin number added, which is the model of skin 0. The titles and the
// selected page are left alone.
void Unit3DModelPopControl::change_UnitModel(tk::TouchItem*) {
    if (!m_UnitTableData) return;
    release_UnitAsset();
    load_UnitAsset(std::to_string(m_UnitTableData->assetID));
}

void Unit3DModelPopControl::Release() {
    PopupControl::Release();
    // The popup can close while the model is still being held, and the release that normally ends
    // the update would then not come.
    tk::UIInput::RemoveInputUpdate(this);
    release_UnitAsset();
    UIManager& ui = UIManager::instance();
    UIBase* top = ui.NowUiBase();
    // Compares the skin worn now with the one at opening: from 0 to 2 and back to 0 sends nothing.
    // The request carries the skin's m_nIDX, not its position in the list, so the position must
    // first be inside the list.
    const bool changed = m_UnitData && m_UnitData->useSkinNo() != m_nStartSkinNum;
    if (changed && m_skinList.size() > size_t(m_UnitData->useSkinNo()))
        NetManager::instance().send_ChangeSkin(m_skinList[size_t(m_UnitData->useSkinNo())]->m_nIDX, nullptr);
    // The skin shop below is refreshed in any case; another screen only when the worn skin changed
    // or a stat skin was bought.
    const bool skinShop = top && top->uiInfoType() == UI_InfoType::UI_SkinShop;
    if (top && (skinShop || changed || m_bBuyStatSkin)) top->refreshValue();
}

// All three keys are checked before anything is applied, so an incomplete reply changes neither
// the player's currency nor the hero's skins and returns false. The hero may be null, in which
// case only the currency is updated.
bool ApplyBuySkinReply(const JsonValue& data, UnitData* hero) {
    if (!data.is_object() || !data.contains(JsonKey::ItTp) || !data.contains(JsonKey::ItNum) || !data.contains(JsonKey::SknNumLst)) {
        platform::Log::Error("skin purchase: the reply lacks the currency or the skin list; nothing applied");
        return false;
    }
    SoundManager::instance().playFxSound(SoundIndex::successSound);
    UserMain::instance().updateSeverPoint(MoneyType(JsonDecode::toInt(JsonKey::ItTp, data)), JsonDecode::toLong(JsonKey::ItNum, data));
    if (hero) hero->updateSkin(JsonDecode::toInt(JsonKey::SknNumLst, data));
    return true;
}

// ================================================================ layout

namespace {

using tk::Layouts;

// A dot starts in the off state; updatePageSprite lights the one for the selected page.
eng::Object* BuildPageDot() {
    eng::Object* root = eng::Object::Create("m_pPageObj");
    root->AddComponent<tk::Sprite>()->setSpriteName(Unit3DModelPopControl::skinOff);
    return root;
}

// Builds the node tree that initPopUp searches by name and path, so a renamed or moved node must
// be changed there too. The control component goes on last, after its nodes.
eng::Object* BuildPopup() {
    eng::Object* root = eng::Object::Create("Unit3DModelPop");
    Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 760, 600);
    // The shadow carries the same text as the title, 2 units to the right and 2 lower;
    // set_UnitData writes both.
    Layouts::Caption(root, "m_Title_NameShadow", {2.f, 248.f, -0.5f});
    Layouts::Caption(root, "m_Title_Name", {0.f, 250.f, -1.f});
    Layouts::Node(root, "m_UnitTr", {0.f, -170.f, -60.f});
    Layouts::Button(root, "m_TouchArea", {0.f, 0.f, -2.f}, 360.f, 400.f);
    Layouts::Button(root, "m_Btn_Out", {350.f, 270.f, -1.f}, 60.f, 60.f, "Common_Close");
    Layouts::Button(root, "m_Btn_Back", {-350.f, 270.f, -1.f}, 60.f, 60.f, "Common_Back");
    Layouts::Button(root, "m_Btn_Left", {-300.f, 0.f, -3.f}, 70.f, 90.f, "Common_ArrowL");
    Layouts::Button(root, "m_Btn_Right", {300.f, 0.f, -3.f}, 70.f, 90.f, "Common_ArrowR");
    eng::Object* pages = Layouts::Node(root, "m_PageTrans", {0.f, -230.f, -1.f});
    Layouts::SpriteNode(pages, "m_pPageObj", Unit3DModelPopControl::skinOff, {0.f, 0.f, 0.f}, 16, 16);
    BuildSkinInfoObj(root, "m_SkinInfoObj", -200.f, -190.f);
    Layouts::Button(root, "m_stroyBtn", {-300.f, -250.f, -1.f}, 110.f, 50.f, "ButtonText_Story");
    eng::Object* controls = Layouts::Node(root, "m_controlObj", {0.f, 0.f, -1.f});
    eng::Object* point = Layouts::Node(controls, "m_UserPointObj", {220.f, 250.f, 0.f});
    Layouts::SpriteNode(point, "Icon", "", {-40.f, 0.f, 0.f}, 32, 32);
    Layouts::Label(point, "Text", {10.f, 0.f, 0.f});
    // The used icon, the buy button and the use button share one position, which works because
    // updateBtnState shows only one of them at a time.
    Layouts::SpriteNode(controls, "m_UsedIcon", "Common_SkinUsed", {200.f, -250.f, 0.f}, 120, 50);
    eng::Object* buy = Layouts::Button(controls, "m_Btn_Buy", {200.f, -250.f, 0.f}, 160.f, 56.f, "CommonButton_02_off");
    Layouts::SpriteNode(buy, "m_buyMoney", "", {-50.f, 0.f, -1.f}, 32, 32);
    Layouts::Label(buy, "m_buyPrice", {10.f, 0.f, -1.f});
    eng::Object* sale = Layouts::SpriteNode(buy, "SaleObj", "Common_Sale", {60.f, 36.f, -2.f}, 90, 30);
    Layouts::Label(sale, "SaleText", {0.f, 0.f, -1.f});
    Layouts::Button(controls, "m_Btn_Use", {200.f, -250.f, 0.f}, 160.f, 56.f, "ButtonText_Use");
    root->AddComponent<Unit3DModelPopControl>();
    return root;
}

}  // namespace

// The popup is registered under the path PopUpManager gives for its PopUpUI value, the page dot
// under its own path, so a dot can be built apart from the popup.
void RegisterUnit3DModelPopLayout() {
    Layouts::RegisterDefault(kSkinPageDotLayout, &BuildPageDot);
    Layouts::Register(PopUpManager::LayoutPath(PopUpUI::Unit3DModelPop), &BuildPopup);
}
