/*
 * Runs one skill row of the selected hero, from showing the skill to buying levels for it.
 * set_SkillData ties the row to a slot and fills it; set_Data then derives price, button state and
 * the largest possible purchase from the current level, and has to run again whenever that level
 * changes. A press and release on the same button lead to SkillLvUp, which checks the player's
 * points and sends the request, asking first when several levels are bought. The reply's totals go
 * into the account and the hero before the row is redrawn. The shown hero comes from
 * GameData::SelectedUnit, while the level rules read the account's record by the stored id.
 */
#include "screens/heroes/Unit_SkillObj.h"
#include "ui/ScreenParts.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/AssetManager.h"
#include "app/SoundManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HudLookup.h"
#include "data/DefineClass.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/rows/SkillTables.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/wire/JsonDecode.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "net/NetManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/GameData.h"
#include "screens/heroes/UI_UnitSkillView.h"
#include "screens/lobby/tutorial/TutoManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/PopUpManager.h"
#include "ui/TextLabel.h"
#include "ui/UIManager.h"

namespace {

using hudlookup::Part;
using hudlookup::Show;

// The usable button takes the sprite whose name ends in "off"; the greyed one is a different
// sprite altogether.
constexpr const char* kBtnOn = "CommonButton_02_off";
constexpr const char* kBtnOff = "CommonButton_Disable";
constexpr int kNameFont = 21;
// Used by set_Data when a name would take more than two lines at the normal size.
constexpr int kNameSmallFont = 15;

void ShowPart(eng::Object* o, bool on) { Show(o, on); }
template <class T>
void ShowPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) Show(p->object(), on);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, so a huge price can never turn
// negative.
int32_t ClampInt(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A reply member only when it is there and reads as a number: an absent total is never 0.
bool ReplyLong(const JsonValue& data, const char* key, int64_t& out) {
    if (!data.is_object()) return false;
    auto it = data.find(key);
    return it != data.end() && JsonDecode::TryToLong(*it, out);
}

}  // namespace

void Unit_SkillObj::Awake() { Bind(); }

// Runs once; set_SkillData calls it too, since a row may be filled before Awake.
void Unit_SkillObj::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    eng::Object* r = object();
    m_SkillIcon = Part<tk::Sprite>(r, "m_SkillIcon");
    m_SkillName = Part<TextLabel>(r, "m_SkillName");
    m_SkillLevel = Part<tk::TextMesh>(r, "m_SkillLevel");
    m_SkillUpPriceObj = r->Find("m_SkillUpPriceObj");
    m_SkillPrice = Part<tk::TextMesh>(r, "m_SkillUpPriceObj/m_SkillPrice");
    m_Btn_SkillUp = Part<tk::TouchItem>(r, "m_Btn_SkillUp");
    m_Sp_SkillUp = Part<tk::Sprite>(r, "m_Btn_SkillUp/Label");
    m_Btn_SkillMaxUp = Part<tk::TouchItem>(r, "m_Btn_SkillMaxUp");
    m_Sp_SkillMaxUp = Part<tk::Sprite>(r, "m_Btn_SkillMaxUp/Label");
    m_Btn_SkillInfo = Part<tk::TouchItem>(r, "m_Btn_SkillInfo");
    m_Btn_SkillTitle = Part<tk::TouchItem>(r, "m_Btn_SkillTitle");
    m_Mask = r->Find("m_Mask");
    m_DisableText = Part<tk::TextMesh>(r, "m_DisableText");
}

void Unit_SkillObj::Start() {
    if (m_bTouchBound) return;
    m_bTouchBound = true;
    // Both buttons share the same handlers and pass their own type along, which lets Touch_Release
    // check that press and release belong to the same button.
    auto bindButton = [this](tk::TouchItem* t, int type) {
        if (!t) return;
        t->AddPress(ui::Reply(this, [type](Unit_SkillObj& me) { me.Touch_Down(type); }));
        t->AddRelease(ui::Reply(this, [type](Unit_SkillObj& me) { me.Touch_Release(type); }));
    };
    bindButton(m_Btn_SkillUp.get(), kOnce);
    bindButton(m_Btn_SkillMaxUp.get(), kMax);
    if (tk::TouchItem* t = m_Btn_SkillInfo.get())
        t->AddPress(ui::Reply(this, &Unit_SkillObj::SkillInfo));
    if (tk::TouchItem* t = m_Btn_SkillTitle.get()) {
        t->AddPress(ui::Reply(this, &Unit_SkillObj::SkillIconDown));
        t->AddRelease(ui::Reply(this, &Unit_SkillObj::SkillIconRelease));
    }
}

void Unit_SkillObj::OnDestroy() {
    // The global input would otherwise keep calling a row destroyed in mid-press.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    m_SkillIcon = nullptr;
}

// ---- binding ----

void Unit_SkillObj::bindSlot(int32_t slot) {
    const UnitData* hero = GameData::SelectedUnit;
    m_nSkillSlotIndex = slot;
    // The hero's id is stored with the slot so that refresh can notice a change of selection.
    m_nUnitIndex = hero ? hero->unitTableID() : 0;
    const UnitTableData* row = hero ? hero->unitTableData() : nullptr;
    // No hero, or a slot outside the hero's skill list, falls back to skill id 0 instead of
    // reading past the array.
    const int32_t skillId = row && slot >= 0 && size_t(slot) < row->aSkill.size() ? row->aSkill[size_t(slot)] : 0;
    m_Data = TableDataManager::instance().get_SkillTableData(skillId);
    loadIcon();
}

void Unit_SkillObj::loadIcon() {
    if (!m_Data) return;
    // The returned name is kept for Release. The callback draws with the name it is handed, so it
    // does not matter whether it runs before or after this assignment.
    m_sIconAssetName = AssetManager::instance().LoadSkillTex(m_Data->idx, ui::Reply(this, &Unit_SkillObj::skillTextureCompDel));
}

// The slot is bound before check_SkillOpen, which reads m_Data and ends by filling the row through
// set_Data.
void Unit_SkillObj::set_SkillData(int32_t slot, bool open, SkillIcon_ClickDel iconDel, SkillUpBtn_ClickDel upDel) {
    Bind();
    bindSlot(slot);
    m_IconDel = std::move(iconDel);
    m_SkillUpDel = std::move(upDel);
    check_SkillOpen(open, false);
}

// Follows a change of the selected hero. For the same hero only the lock is worked out again, from
// the level already shown.
void Unit_SkillObj::refresh() {
    const UnitData* hero = GameData::SelectedUnit;
    if (hero && hero->unitTableID() != m_nUnitIndex) {
        // Has to come before bindSlot, which overwrites the asset name; the old icon could then no
        // longer be released.
        Release();
        bindSlot(m_nSkillSlotIndex);
        set_Data();
    }
    m_bSkillLock = !check_SkillLvUp(m_nSkillLv);
}

void Unit_SkillObj::Release() {
    if (!m_sIconAssetName.empty()) AssetManager::instance().ReleaseAsset(m_sIconAssetName);
    // An empty name marks that nothing is held, so a second call does not release the same asset
    // twice.
    m_sIconAssetName.clear();
}

void Unit_SkillObj::skillTextureCompDel(const std::string& name) { ShowSkillTexture(m_SkillIcon.get(), name, skillIconScale); }

// Leaves the icon as it was when the texture cannot be found. Otherwise the sprite takes the
// texture's own size, and the scale alone fits it into the row.
void ShowSkillTexture(tk::Sprite* icon, const std::string& name, const eng::Vector3& scale) {
    if (!icon) return;
    eng::TexturePtr tex = AssetManager::instance().getAssetTexture(name);
    if (!tex) return;
    Show(icon->object(), true);
    icon->setAtlasName(std::string());
    icon->setSpriteName(tex->name);
    icon->SetDimensions(tex->width, tex->height);
    icon->transform().setLocalScale(scale);
}

// Everything is placed from the measured height of the body, so its text must be set before the
// call. A body 60 high gives a back of 140, the title at y 105 and the body at y 75. The arrow
// moves 100 units per slot: slot 0 is at x -220, slot 3 at x 80.
void PlaceSkillToolTip(tk::SlicedSprite* back, eng::Object* arrow, tk::TextMesh* title, TextLabel* body, size_t slot) {
    const float h = body ? body->GetHeightSize() : 0.f;
    if (back) back->SetDimensions(560, int(h + 80.f));
    if (arrow) arrow->transform().setLocalPosition({100.f * float(slot) - 220.f, -9.f, 0.f});
    if (title) title->transform().setLocalPosition({-255.f, h + 45.f, -1.f});
    if (body) body->transform().setLocalPosition({-255.f, h + 15.f, -1.f});
}

// The callback receives the popup's result as it is, so it has to test for Yes itself.
void AskYesNo(const std::string& text, std::function<void(PopResult, const PopupParam&)> answer) {
    PopUpManager::instance().addPopDialog(PopUpUI::NormalPop, PopupData(PopupType::Choise, "", text, std::move(answer)));
}

// ---- rules ----

bool Unit_SkillObj::check_SkillLvUp(int32_t level) const {
    // Decides whether a skill at the given level may rise by one. It needs the skill's table row,
    // a record in the account and a slot with a known maximum; without any of these the answer is
    // no.
    if (!m_Data) return false;
    const UnitData* own = UserMain::instance().get_UnitData(m_nUnitIndex);
    if (!own) return false;
    const int32_t slot = m_nSkillSlotIndex;
    if (slot < 0 || size_t(slot) >= DefineClass::MaxSkillLevel.size()) return false;
    // Skills with a lower maxSkillLv demand a higher hero level. With a maximum of 80, skill level
    // 10 counts as 30, so the hero must be at least level 31. The slot's own maximum caps the
    // level separately.
    return level + 100 - m_Data->maxSkillLv < own->level() && level < DefineClass::MaxSkillLevel[size_t(slot)];
}

// Each table entry adds its value once for every level above its threshold, so the price climbs
// faster as more thresholds are passed. With made-up entries 0:100 and 10:50, level 12 costs 12 *
// 100 + 2 * 50 = 1300. The sum is kept in 64 bits, and a level below 1 costs nothing.
int64_t Unit_SkillObj::PriceAt(int32_t n) {
    if (n < 1) return 0;
    int64_t sum = 0;
    for (const auto& [threshold, value] : TableDataManager::instance().Dic_SkillUpPrice) {
        // A negative threshold counts from 0, as the steps start there.
        const int64_t steps = int64_t(n) - std::max<int64_t>(threshold, 0);
        if (steps > 0) sum += int64_t(value) * steps;
    }
    return sum;
}

// Uses the same shift as check_SkillLvUp: with a maximum of 80, level 10 is priced as level 30.
// Without a table row the shift is 0.
int32_t Unit_SkillObj::calc_SkillLvUpPrice(int32_t level) const {
    const int32_t maxLv = m_Data ? m_Data->maxSkillLv : 100;
    return ClampInt(PriceAt(level + 100 - maxLv));
}

// Finds how many levels can be bought in one go, at one skill point per level. With 5 points,
// skill level 10, a maximum of 100 and a level 13 hero, levels 10, 11 and 12 pass and 13 fails, so
// the count is 3. Gold plays no part here; SkillLvUp checks it against the total.
void Unit_SkillObj::calc_SkillMaxUp() {
    const int32_t points = UserMain::instance().playerPoint(MoneyType::SkPo) > 0
                               ? ClampInt(UserMain::instance().playerPoint(MoneyType::SkPo))
                               : 0;
    int32_t count = 0;
    int64_t total = 0;
    for (int32_t i = 0; i < points; ++i) {
        // The level rules stop the run: a level that cannot be bought makes every later one so.
        if (!check_SkillLvUp(m_nSkillLv + i)) break;
        total += calc_SkillLvUpPrice(m_nSkillLv + i);
        count = i + 1;
    }
    m_nMaxSkillUpCount = count;
    // The total is summed in 64 bits and limited only at the end, so a long run cannot overflow on
    // the way.
    m_nMaxSkillUpPrice = ClampInt(total);
}

// ---- showing ----

void Unit_SkillObj::set_Data() {
    const UnitData* hero = GameData::SelectedUnit;
    // The level is settled first because the price, the buttons and the largest purchase below are
    // all worked out from it. It stays 0 when the hero has no level list or the slot lies outside
    // it.
    m_nSkillLv = 0;
    if (hero && hero->skillLevelArr() && m_nSkillSlotIndex >= 0 && size_t(m_nSkillSlotIndex) < hero->skillLevelArr()->size())
        m_nSkillLv = (*hero->skillLevelArr())[size_t(m_nSkillSlotIndex)];
    if (TextLabel* name = m_SkillName.get()) {
        const std::string text = m_Data ? m_Data->skillName : std::string();
        // The normal size is restored on each call, since an earlier name may have shrunk the
        // font. The line count is known only after the text is set, hence the second setText at
        // the smaller size.
        if (tk::TextMesh* mesh = name->textMesh.get()) mesh->setFontSize(kNameFont);
        name->setText(text);
        if (name->lineNum() > 2) {
            if (tk::TextMesh* mesh = name->textMesh.get()) mesh->setFontSize(kNameSmallFont);
            name->setText(text);
        }
    }
    if (tk::TextMesh* t = m_SkillLevel.get()) t->setText(CsFormat("Lv.{0}", {m_nSkillLv}));
    m_nSkillUpPrice = calc_SkillLvUpPrice(m_nSkillLv);
    if (tk::TextMesh* t = m_SkillPrice.get()) t->setText(std::to_string(m_nSkillUpPrice));
    const int32_t slot = m_nSkillSlotIndex;
    if (tk::TextMesh* t = m_DisableText.get())
        t->setText(CsFormat(TextData::UnitUIText.get(26),
                            {slot >= 0 && size_t(slot) < DefineClass::SKILL_OPEN_LV.size()
                                 ? DefineClass::SKILL_OPEN_LV[size_t(slot)]
                                 : 0}));
    set_SkillObjState(check_SkillLvUp(m_nSkillLv));
    calc_SkillMaxUp();
}

void Unit_SkillObj::set_SkillObjState(bool open) {
    // Both buttons also need a player level of 5 or more, whatever the skill's own rules say.
    const bool on = open && UserMain::instance().playerLv() > 4;
    for (auto [button, sprite] : {std::pair{m_Btn_SkillUp.get(), m_Sp_SkillUp.get()},
                                  std::pair{m_Btn_SkillMaxUp.get(), m_Sp_SkillMaxUp.get()}}) {
        if (button) button->setEnabled(on);
        if (sprite) sprite->setSpriteName(on ? kBtnOn : kBtnOff);
    }
}

void Unit_SkillObj::check_SkillOpen(bool open, bool effect) {
    (void)effect;  // no caller asks for the opening effect
    // The old glow is removed before a new one can be made, so repeated calls never leave two on
    // the icon.
    if (eng::Object* glow = m_GlowEffect.get()) eng::Object::Destroy(glow);
    m_GlowEffect = nullptr;
    ShowPart(m_DisableText, !open);
    ShowPart(m_Mask.get(), !open);
    ShowPart(m_Btn_SkillUp, open);
    ShowPart(m_Btn_SkillMaxUp, open);
    if (open)
        if (tk::Sprite* icon = m_SkillIcon.get())
            m_GlowEffect = EffectManager::instance().addUIOneShotEffect("UI_glow_01", icon->object(), {0.f, 0.f, -10.f});
    // The info button depends on the skill's table row alone and stays available while the slot is
    // closed.
    ShowPart(m_Btn_SkillInfo, m_Data && m_Data->isSkillView);
    set_Data();
}

// Passing false does not simply unlock the row: it hands the decision back to the level rules.
void Unit_SkillObj::set_SkillLock(bool lock) { m_bSkillLock = lock ? true : !check_SkillLvUp(m_nSkillLv); }

// ---- presses ----

void Unit_SkillObj::Touch_Down(int buttonType) {
    downButtonType = buttonType;
    bTouch = true;
    const eng::Vector3 p = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition());
    touchStartPos_x = p.x;
    touchStartPos_y = p.y;
    touchStartPos_z = p.z;
    // Drops a listener left by a press that never saw its release, so that only one is active.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = eng::Input::instance().AddListener(ui::Reply(this, &Unit_SkillObj::Touch_Move));
}

// A vertical drag of kDragCancel or more in either direction cancels the press for good; sideways
// movement is ignored.
void Unit_SkillObj::Touch_Move() {
    if (!bTouch) return;
    const float dy = tk::UIInput::PointerWorld(eng::Input::instance().mousePosition()).y - touchStartPos_y;
    if (dy >= kDragCancel || dy <= -kDragCancel) bTouch = false;
}

void Unit_SkillObj::Touch_Release(int buttonType) {
    // Removed ahead of every return below, so a cancelled press cleans up too.
    if (m_moveListener) eng::Input::instance().RemoveListener(m_moveListener);
    m_moveListener = 0;
    releaseButtonType = buttonType;
    // During the tutorial any release counts as a single level-up: the lock, a drag and the choice
    // of the max button are all overridden, so the step cannot get stuck on them.
    if (TutoManager::instance().IsPlay()) {
        m_bSkillLock = false;
        bTouch = true;
        downButtonType = kOnce;
        releaseButtonType = kOnce;
    } else if (!bTouch) {
        return;
    }
    if (m_bSkillLock) return;
    if (downButtonType == kMax) {
        // Press and release must name the same button; sliding from one to the other buys nothing.
        if (releaseButtonType != kMax) return;
        // When the computed run is 0, the max button tries a single level, and the checks in
        // SkillLvUp decide.
        if (m_nMaxSkillUpCount > 0) SkillLvUp(m_nMaxSkillUpCount, m_nMaxSkillUpPrice);
        else SkillLvUp(1, m_nSkillUpPrice);
    } else if (downButtonType == kOnce) {
        if (releaseButtonType != kOnce) return;
        SkillLvUp(1, m_nSkillUpPrice);
    }
}

// ---- level-up ----

void Unit_SkillObj::SkillLvUp(int32_t count, int32_t price) {
    // Skill points are checked for every purchase, gold only outside the tutorial. A request still
    // under way stops a new one before anything is changed.
    if (NetManager::instance().IsPending(NetRequest::MonSkLvUp)) return;
    UserMain& user = UserMain::instance();
    if (!user.checkPlayerPoint(MoneyType::SkPo, count)) return;
    if (!TutoManager::instance().IsPlay() && !user.checkPlayerPoint(MoneyType::Gold, price)) return;
    // Kept in a field because the popup's answer and the server's reply both need the count later.
    m_nUseSkPo = count;
    // One level is sent at once; two or more first ask, showing the total price.
    if (count < 2) {
        NetManager::instance().Send_SkillLvUp(m_nUnitIndex, m_nSkillSlotIndex, m_nUseSkPo, ui::Reply(this, &Unit_SkillObj::receive_SkillLvUpResult));
        return;
    }
    AskYesNo(CsFormat(TextData::GlovalText.get(11), {price}), this, &Unit_SkillObj::skillLvUpPopResult);
}

void Unit_SkillObj::skillLvUpPopResult(PopResult result, const PopupParam& param) {
    (void)param;
    if (result != PopResult::Yes) return;
    // Checked again because another level-up may have been sent while the question was open.
    if (NetManager::instance().IsPending(NetRequest::MonSkLvUp)) return;
    NetManager::instance().Send_SkillLvUp(m_nUnitIndex, m_nSkillSlotIndex, m_nUseSkPo, ui::Reply(this, &Unit_SkillObj::receive_SkillLvUpResult));
}

void Unit_SkillObj::receive_SkillLvUpResult(const JsonValue& data) {
    // Receives the number of levels just bought, which m_nUseSkPo still holds from the request.
    if (m_SkillUpDel && m_Data) m_SkillUpDel(m_nSkillSlotIndex, m_Data->get_SkillUpText(m_nUseSkPo));
    if (tk::Sprite* icon = m_SkillIcon.get()) {
        const eng::Vector3 p = icon->transform().position();
        EffectManager::instance().addUIOneShotEffect("mix_00", nullptr, {p.x, p.y, p.z - 50.f});
    }
    UserMain& user = UserMain::instance();
    int64_t v = 0;
    // Each total is stored only when the reply carries it, so a missing member leaves the player's
    // present amount alone.
    if (ReplyLong(data, "SkPo", v)) user.updateSeverPoint(MoneyType::SkPo, v);
    if (ReplyLong(data, "Gold", v)) user.updateSeverPoint(MoneyType::Gold, v);
    if (ReplyLong(data, "SkLv", v)) {
        // Written into the hero's record before set_Data runs, because set_Data reads the level
        // back from there.
        if (UnitData* hero = GameData::SelectedUnit) hero->set_UnitSkillLevel(m_nSkillSlotIndex, ClampInt(v));
    } else {
        platform::Log::Warning("skill level-up: the reply holds no skill level; the level shown is kept");
    }
    // The row is brought up to date before the wider menu refresh, so that refresh finds the new
    // level and price.
    set_Data();
    UIManager::instance().refreshMenuControl();
    SoundManager::instance().playFxSound(SoundIndex::Skill_levup);
}

void Unit_SkillObj::SkillInfo() {
    const UnitData* hero = GameData::SelectedUnit;
    const UnitTableData* row = hero ? hero->unitTableData() : nullptr;
    const int32_t slot = m_nSkillSlotIndex;
    if (!row || slot < 0 || size_t(slot) >= row->aSkill.size()) return;
    UIManager& ui = UIManager::instance();
    // Closing the menus may take this row down with them, so the call below uses only the local
    // row and slot and no member.
    ui.Dismiss_AllUI();
    ui.Open<UI_UnitSkillView>({row->aSkill[size_t(slot)]});
}

// The press hands over this row so the receiver knows which skill is meant; the release passes
// false and no row.
void Unit_SkillObj::SkillIconDown() {
    if (m_IconDel) m_IconDel(true, this);
}

void Unit_SkillObj::SkillIconRelease() {
    if (m_IconDel) m_IconDel(false, nullptr);
}

void RegisterSkillObjLayout() {
    using tk::Layouts;
    Layouts::RegisterDefault(Unit_SkillObj::kLayout, [] {
        eng::Object* root = eng::Object::Create("Unit_SkillObj");
        Layouts::SpriteNode(root, "Back", "Common_ListBack", {0.f, 0.f, 1.f}, 500, 104);
        // Starts hidden; ShowSkillTexture switches it on once its texture is there.
        Layouts::SpriteNode(root, "m_SkillIcon", "", {-200.f, 0.f, -1.f}, 64, 64)->SetActive(false);
        Layouts::Button(root, "m_Btn_SkillTitle", {-200.f, 0.f, -2.f}, 80.f, 80.f);
        Layouts::Button(root, "m_Btn_SkillInfo", {-150.f, 30.f, -3.f}, 36.f, 36.f, "Common_Info");
        // This width governs how a name wraps, and so when set_Data turns to the smaller font.
        Layouts::Label(root, "m_SkillName", {-60.f, 22.f, -1.f})->AddComponent<TextLabel>()->maxWidth = 180;
        Layouts::Label(root, "m_SkillLevel", {-90.f, -25.f, -1.f});
        eng::Object* price = Layouts::Node(root, "m_SkillUpPriceObj", {160.f, -28.f, -1.f});
        Layouts::SpriteNode(price, "GoldIcon", "CommonIcon_Gold", {-50.f, 0.f, 0.f}, 22, 22);
        Layouts::Label(price, "m_SkillPrice", {10.f, 0.f, 0.f});
        Layouts::Button(root, "m_Btn_SkillUp", {120.f, 20.f, -1.f}, 90.f, 40.f, kBtnOn);
        Layouts::Button(root, "m_Btn_SkillMaxUp", {210.f, 20.f, -1.f}, 70.f, 40.f, kBtnOn);
        // The mask lies in front of the row's contents, and the text below goes one step further
        // forward so that the mask does not cover it.
        Layouts::SpriteNode(root, "m_Mask", "Common_Mask", {0.f, 0.f, -5.f}, 500, 104)->SetActive(false);
        Layouts::Label(root, "m_DisableText", {150.f, 0.f, -6.f})->SetActive(false);
        // Comes after the children, so the nodes Bind searches for already exist.
        root->AddComponent<Unit_SkillObj>();
        return root;
    });
}
