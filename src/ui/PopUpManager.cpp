/*
 * Opens, stacks and closes popups. A request is noted with the recorder, its layout is
 * instantiated by path, and the popup joins m_activePopupList in front of the earlier ones, which
 * are hidden while it is open. A button ends in sendPopResult, which calls the caller's delegate
 * and then Release; releasePopUp destroys the popup and brings the next one back. The purchase
 * prompts are built on the same path and keep the currency in question in m_buyMoneyType between
 * the prompt and its answer.
 */
#include "ui/PopUpManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/Main.h"
#include "app/TimeManager.h"
#include "app/TitleManager.h"
#include "data/context/GameContext.h"
#include "data/rows/EconomyTables.h"
#include "data/rows/ShopType.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TextDataShared.h"
#include "data/wire/JsonDecode.h"
#include "net/NetManager.h"
#include "player/account/UserMain.h"
#include "player/records/GameData.h"
#include "ui/ScreenParts.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "ui/UtilMain.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "toolkit/TouchItem.h"
#include "ui/TextLabel.h"

namespace {

// Indexed by the numeric value of PopUpUI, so the order must follow that enum. The names also
// become part of the layout paths, so changing the spelling of one changes which layout is looked
// up.
constexpr std::array<const char*, 70> kKindNames = {"NormalPop", "BigPop", "InputPopup", "GlovalPopup", "MemberJoinPop", "AgreePop", "TipPopup", "TimePop", "UpgradeSuccessPop", "Unit3DModelPop", "TeamLevelUpPop", "GamePausePopup", "RankBestPopUp", "GuildBattleCoinInfoPopup", "ElbaTextPopUp", "RewardPopUp", "ClearStarAchievePopUp", "VIPGuidePop", "TownAttackResultPopUp", "ChargeGoldPopUp", "ChargeWtBellPopUp", "CouponPop", "NewMenuOpenPopup", "VipLevelUpPopup", "MissionComPopup", "DailyEvent", "Game_InfoWindow", "VIPBenefitGuide2", "GetUnitPopUp", "PostGetItemPop", "Post_InfoWindow", "Post_BroInviteWindow", "BossRaidTargetSettingPop", "UnitCombieBookPopup", "UnitPartyCombieBookPopup", "UnitPartyCombiePopup", "SpMissionListPopUp", "TownAtkLstPopup", "TownLopListPopup", "UnitPopup", "GoldItemSellPopup", "UnitBoardStarPop", "RealRaidInvitePopUp", "LanguagePop", "UpEventPopUp", "WorldStoryPopUp", "HeroStoryPopUp", "ThreeBattleOverTimePop", "GameGuidePopUp", "MoviePlayerPop", "StageExtraRewardPopup", "UnitSpSkillBookPopup", "UnitSpSkillComitPopup", "DamageRankingPopUp", "DamageRankingVSPopUp", "CrossBannerPopUp", "CaptureUserInfoPopup", "ImagePopup", "StgEnemyLstPopup", "GDPR_OptionPop", "GDPR_AppQuit_Server", "GDPR_RemoveAccountPop", "GDPR_AgreePop", "GDPR_LeavePop", "TeamSkillSetPop", "PricePopControl", "MoreGamePopControl", "RebirthPop", "RebirthEffectPop", "None"};

// The manager of the scene "Game" once found or woken.
GameContext::Scene<PopUpManager> g_live("PopUpManager");
// What callers reach before that scene exists: it records what it is asked and shows nothing.
GameContext::Member<PopUpManager> g_dormant("PopUpManager (dormant)");
// Installed by those who drive the game from outside; outlives a fresh game, as they do, but
// forgets what the game before asked.
PopupRecorder* g_recorder = nullptr;
GameContext::State g_recorded("PopUpManager recorder", [] {
    if (g_recorder) g_recorder->Cleared();
});

// Gives null when the root, the child or its touch component is missing, so test the result before
// using the button's object.
tk::TouchItem* Touch(eng::Object* root, const char* name) {
    eng::Object* o = root ? root->Find(name) : nullptr;
    return o ? o->GetComponent<tk::TouchItem>() : nullptr;
}

// A TextLabel is preferred and takes the width limit; a bare TextMesh gets the text alone and
// maxWidth has no effect on it. A missing child is passed over.
void SetLabel(eng::Object* root, const char* name, const std::string& text, int maxWidth = 0) {
    eng::Object* o = root ? root->Find(name) : nullptr;
    if (!o) return;
    if (auto* label = o->GetComponent<TextLabel>()) {
        label->maxWidth = maxWidth;
        label->setText(text);
    } else if (auto* mesh = o->GetComponent<tk::TextMesh>()) {
        mesh->setText(text);
    }
}

}  // namespace

// The type is read as bit flags. Notice wins when both bits are set, the same precedence
// NormalPopControl uses for its buttons; with neither bit the stored value comes back unchanged.
PopupType PopupData::type() const {
    const auto flags = static_cast<int32_t>(m_PopupType);
    if (flags & static_cast<int32_t>(PopupType::Notice)) return PopupType::Notice;
    if (flags & static_cast<int32_t>(PopupType::Choise)) return PopupType::Choise;
    return m_PopupType;
}

// ---- the manager ----

std::string_view PopUpManager::KindName(PopUpUI kind) {
    // A value outside the table gives an empty name, which LayoutPath turns into an empty path and
    // addPopDialog into a failed opening.
    const int k = static_cast<int>(kind);
    return (k >= 0 && k < int(kKindNames.size())) ? std::string_view(kKindNames[size_t(k)]) : std::string_view();
}

std::string PopUpManager::LayoutPath(PopUpUI kind) {
    // None needs a test of its own because it has an entry in the name table and would otherwise
    // yield a path.
    if (kind == PopUpUI::None || KindName(kind).empty()) return {};
    return StringFormat(PopupResPath, std::string(KindName(kind)));
}

PopUpManager* PopUpManager::live() {
    if (PopUpManager* m = g_live.get()) return m;
    // A woken manager registers itself; searching once a frame finds one that never woke.
    if (!g_live.searchDue(eng::Engine::instance().frameCount())) return nullptr;
    for (PopUpManager* m : eng::FindObjectsOfType<PopUpManager>(true))
        if (m->object()) {
            g_live.set(m);
            return m;
        }
    return nullptr;
}

// Callers always get a manager. Before the scene has one it is the dormant instance, which has no
// object; the functions that open popups test for that after noting the request.
PopUpManager& PopUpManager::instance() {
    if (PopUpManager* m = live()) return *m;
    return g_dormant.get();
}

void PopUpManager::Awake() {
    // The first manager to wake is kept; a later one does not take its place while that one is
    // alive.
    if (!g_live.get()) g_live.set(this);
    RegisterPopupLayouts();
    if (eng::Object* dim = object()->Find("BackImg")) {
        m_backImg = dim;
        // PlaceBackImg takes x and y from this position and replaces z with one that follows the
        // front popup.
        m_backTransPos = dim->transform().localPosition();
    }
}

void PopUpManager::OnDestroy() {
    g_live.forget(this);
}

void PopUpManager::addPopDialog(PopUpUI popup, std::optional<PopupData> data) {
    // Noted before the dormant check, so the recorder also learns of requests that show nothing.
    // The returned number links the request to the Opened call below.
    const size_t noted = g_recorder ? g_recorder->Requested({RequestKind::Dialog, data ? data->subtext() : std::string(), popup, data}) : 0;
    if (!object()) return;  // dormant: shows nothing
    eng::Object* obj = nullptr;
    const std::string path = LayoutPath(popup);
    if (!path.empty()) obj = tk::Layouts::Instantiate(path);
    // Three kinds open with a sound of their own. The choice waits in a member because the other
    // overload plays it, after initPopUp, and then resets it.
    m_openFxSound = (popup == PopUpUI::TownAttackResultPopUp || popup == PopUpUI::NewMenuOpenPopup ||
                     popup == PopUpUI::MissionComPopup)
                        ? SoundIndex::Skill_levup
                        : SoundIndex::NONE;
    if (!obj) {
        m_openFxSound = SoundIndex::NONE;
        OpenFailed(popup, data);
        return;
    }
    // The other overload can return without adding anything, when the layout has no popup control.
    // Comparing the sizes keeps Opened from being reported for such a request.
    const size_t before = m_activePopupList.size();
    addPopDialog(popup, obj, std::move(data));
    if (g_recorder && m_activePopupList.size() > before) g_recorder->Opened(noted, m_activePopupList.back().get());
}

// A caller waiting for an answer must not wait forever: without a layout the popup answers at
// once as the back key would. The consent popups cannot: their answer records the player's
// agreement, so the title flow stops with an error instead.
void PopUpManager::OpenFailed(PopUpUI kind, std::optional<PopupData>& data) {
    const std::string line = "PopUpManager: no layout for popup " + std::string(KindName(kind));
    platform::Log::Error(line);
    if (kind == PopUpUI::AgreePop || kind == PopUpUI::GDPR_AgreePop) {
        TitleManager::instance().ErrorPopup(line);
        return;
    }
    if (data && data->del()) {
        // The delegate gets OK with an empty parameter, so a caller that acts on Yes alone treats
        // the missing layout as a refusal.
        PopupResultDelegate del = data->del();
        del(PopResult::OK, PopupParam());
    }
}

void PopUpManager::addPopDialog(PopUpUI popup, eng::Object* obj, std::optional<PopupData> data) {
    if (!obj) return;
    // Layout roots are built at the origin, which stands for the manager's own origin.
    obj->SetParent(object(), false);
    PopupControl* pop = obj->GetComponent<PopupControl>();
    if (!pop) {
        platform::Log::Error("PopUpManager: layout of popup " + std::string(KindName(popup)) + " has no popup control");
        m_openFxSound = SoundIndex::NONE;
        return;
    }
    // The kind and the opening arguments are set before initPopUp, so a popup can read them while
    // it sets itself up.
    pop->m_PopupID = popup;
    pop->m_OpenArgs = std::move(m_openArgs);
    // Emptied after the hand-over so that the next popup does not receive arguments meant for this
    // one.
    m_openArgs.reset();
    m_activePopupList.emplace_back(pop);
    const float n = float(m_activePopupList.size());
    eng::Vector3 p = obj->transform().localPosition();
    // Each popup stands 10 units in front of the one before: the first at z = -2510, the second at
    // -2520. Smaller z is nearer, which is why the dimmer goes to popupZ + 1.
    p.z = -10.f * n - 2500.f;
    obj->transform().setLocalPosition(p);
    m_popPos = p;
    if (eng::Object* dim = m_backImg.get()) {
        if (!dim->activeSelf()) dim->SetActive(true);
        PlaceBackImg(p.z);
    }
    // Runs after the popup has been listed and placed and the dimmer switched on, so an initPopUp
    // can override these defaults; TimePopControl changes both its own z and the dimmer.
    pop->initPopUp(std::move(data));
    // Lower popups are hidden, not released: they stay in the list with their data and delegates,
    // and releasePopUp brings the topmost back. Entries whose popup has died are skipped.
    if (m_activePopupList.size() > 1)
        for (size_t i = 0; i + 1 < m_activePopupList.size(); ++i)
            if (PopupControl* below = m_activePopupList[i].get(); below && below != pop) below->Dismiss();
    SoundManager::instance().PlaySound(m_openFxSound);
    m_openFxSound = SoundIndex::NONE;
}

void PopUpManager::PlaceBackImg(float popupZ) {
    if (eng::Object* dim = m_backImg.get())
        dim->transform().setLocalPosition({m_backTransPos.x, m_backTransPos.y, popupZ + 1.f});
}

// Instantiates the layout itself instead of calling the overload that takes just a kind, which
// would note the same request a second time as a Dialog.
void PopUpManager::addAlertPopDialog(const std::string& text) {
    const size_t noted = g_recorder ? g_recorder->Requested({RequestKind::Alert, text}) : 0;
    if (!object()) return;
    const size_t before = m_activePopupList.size();
    std::optional<PopupData> data = PopupData(text);
    eng::Object* obj = tk::Layouts::Instantiate(LayoutPath(PopUpUI::NormalPop));
    if (!obj) {
        OpenFailed(PopUpUI::NormalPop, data);
        return;
    }
    addPopDialog(PopUpUI::NormalPop, obj, std::move(data));
    if (g_recorder && m_activePopupList.size() > before) g_recorder->Opened(noted, m_activePopupList.back().get());
}

void PopUpManager::addNetworkAlertPopDialog(const std::string& text) {
    addPopDialog(PopUpUI::NormalPop, PopupData(text, [](PopResult r, const PopupParam& p) {
                     Main::instance().NetErrorReLogin(r, p);
                 }));
}

void PopUpManager::addServerDiePopDialog(const std::string& text) {
    addPopDialog(PopUpUI::NormalPop, PopupData(text, [](PopResult r, const PopupParam& p) {
                     Main::instance().NetErrorServerDie(r, p);
                 }));
}

void PopUpManager::addTimePopDialog(const std::string& text) { addTimePopDialog(text, nullptr, false, false); }

void PopUpManager::addTimePopDialog(const std::string& text, bool onBackImg) { addTimePopDialog(text, nullptr, onBackImg, false); }

void PopUpManager::addTimePopDialog(const std::string& text, PopupResultDelegate del, bool onBackImg, bool notClick) {
    const size_t noted = g_recorder ? g_recorder->Requested({RequestKind::Time, text}) : 0;
    if (!object()) return;
    PopupData data(text, std::move(del));
    // The two flags travel in the data's object slots as plain bools. TimePopControl::initPopUp
    // reads them with any_cast<bool>, so a value of another type would count as false.
    data.set_Object(onBackImg);
    data.set_Object2(notClick);
    std::optional<PopupData> record = std::move(data);
    eng::Object* obj = tk::Layouts::Instantiate(LayoutPath(PopUpUI::TimePop));
    if (!obj) {
        OpenFailed(PopUpUI::TimePop, record);
        return;
    }
    const size_t before = m_activePopupList.size();
    addPopDialog(PopUpUI::TimePop, obj, std::move(record));
    if (g_recorder && m_activePopupList.size() > before) g_recorder->Opened(noted, m_activePopupList.back().get());
}

void PopUpManager::releasePopUp(PopupControl* pop) {
    auto it = std::find_if(m_activePopupList.begin(), m_activePopupList.end(),
                           [pop](const eng::Ref<PopupControl>& r) { return r.get() == pop; });
    // A popup that is not listed is left alone, so nothing is destroyed for one already taken out.
    if (it == m_activePopupList.end()) return;
    m_activePopupList.erase(it);
    if (eng::Object* o = pop->object()) {
        // Hidden first, so the popup disappears now whatever moment Destroy takes effect.
        o->SetActive(false);
        eng::Object::Destroy(o);
    }
    // Popups destroyed from outside leave dead entries: drop them.
    m_activePopupList.erase(std::remove_if(m_activePopupList.begin(), m_activePopupList.end(),
                                           [](const eng::Ref<PopupControl>& r) { return !r.get(); }),
                            m_activePopupList.end());
    // The dimmer stays on as long as one popup remains. That popup was hidden while covered, so
    // BringIn activates it and replays its opening, and the dimmer moves directly behind it.
    if (eng::Object* dim = m_backImg.get()) dim->SetActive(!m_activePopupList.empty());
    if (PopupControl* top = getLastPopUp()) {
        top->BringIn();
        PlaceBackImg(top->transform().localPosition().z);
    }
}

// Closes the popups through Release and not sendPopResult, so no delegate is called and waiting
// callers get no answer.
void PopUpManager::releaseAllPopUp() {
    for (int i = int(m_activePopupList.size()) - 1; i >= 0; --i) {
        // One Release can shorten the list by more than one, since releasePopUp also drops dead
        // entries. With three entries and the middle one dead, releasing index 2 leaves one entry;
        // index 1 is then skipped and index 0 released.
        if (size_t(i) >= m_activePopupList.size()) continue;
        if (PopupControl* p = m_activePopupList[size_t(i)].get()) p->Release();
    }
    m_activePopupList.clear();
    if (eng::Object* dim = m_backImg.get()) dim->SetActive(false);
}

// The topmost popup still alive, or null. Dead entries can stay in the list until the next
// releasePopUp, so the last entry alone is not a reliable answer.
PopupControl* PopUpManager::getLastPopUp() const {
    for (auto it = m_activePopupList.rbegin(); it != m_activePopupList.rend(); ++it)
        if (PopupControl* p = it->get()) return p;
    return nullptr;
}

PopupControl* PopUpManager::get_FirstPopup() const {
    for (const auto& r : m_activePopupList)
        if (PopupControl* p = r.get()) return p;
    return nullptr;
}

// Living popups from bottom to top, as a copy, so the caller can close some of them while walking
// through it.
std::vector<PopupControl*> PopUpManager::get_PopupList() const {
    std::vector<PopupControl*> out;
    for (const auto& r : m_activePopupList)
        if (PopupControl* p = r.get()) out.push_back(p);
    return out;
}

bool PopUpManager::backImgActive() const {
    eng::Object* dim = m_backImg.get();
    return dim && dim->activeSelf();
}

void PopUpManager::SetRecorder(PopupRecorder* recorder) { g_recorder = recorder; }

PopupRecorder* PopUpManager::recorder() { return g_recorder; }

void PopUpManager::reset() {
    releaseAllPopUp();
    if (g_recorder) g_recorder->Cleared();
    m_openFxSound = SoundIndex::NONE;
}

// ---- shared prompts ----

bool PopUpManager::addPointBuyPopDialog(MoneyType type, int32_t nPoint) {
    // Cleared first, so that an answer cannot act on the currency of an earlier prompt when this
    // call takes a branch that sets none.
    m_buyMoneyType = MoneyType::None;
    // While the tutorial plays, the branches that would offer a purchase show a short message
    // instead, which keeps the player from leaving for a shop.
    const bool tuto = Tutorial::instance().IsPlay();
    auto name = [](MoneyType t) { return TextData::UserPointText.get(int(t)); };
    auto message = [this](const std::string& text) { addTimePopDialog(text, nullptr, false, false); };
    // Looks the manager up when the answer arrives instead of capturing `this`, so the delegate
    // does not depend on this manager still existing.
    auto answerTo = [](PopResult r, const PopupParam& p) { PopUpManager::instance().buyMoneyPopResult(r, p); };
    switch (type) {
        case MoneyType::Gold:
            Tutorial::instance().TutoFlagCheck(UserMain::instance().m_TtlFlg, 2);
            [[fallthrough]];
        case MoneyType::Cash:
        case MoneyType::GoBell:
        case MoneyType::WtBell:
            m_buyMoneyType = type;
            // The two texts take their values in opposite order: text 3 wants the amount and then
            // the name, text 38 the name and then the amount.
            if (tuto) message(StringFormat(TextData::PopUpText.get(3), UtilMain::NumAddComma(nPoint), name(type)));
            else
                addPopDialog(PopUpUI::NormalPop,
                             PopupData(PopupType::Choise, "",
                                       StringFormat(TextData::PopUpText.get(38), name(type), UtilMain::NumAddComma(nPoint)),
                                       answerTo));
            return true;
        case MoneyType::ActPw:
        case MoneyType::BlkCo:
        case MoneyType::RedCo:
        case MoneyType::HnrCo: message(TextData::PopUpText.get(22)); return true;
        case MoneyType::SvBell:
            if (tuto) {
                message(TextData::PopUpText.get(16));
            } else {
                m_buyMoneyType = MoneyType::SvBell;
                PopupData data(PopupType::Choise, "", TextData::PopUpText.get(16), answerTo);
                // Names of the sprites that replace the usual pictures on the Yes and No buttons;
                // NormalPopControl::initPopUp applies them.
                data.setYesImgName(StringFormat(TextData::ButtonText, 26));
                data.setNoImgName(StringFormat(TextData::ButtonText, 57));
                addPopDialog(PopUpUI::NormalPop, data);
            }
            return true;
        case MoneyType::ClrTk: message(TextData::PopUpText.get(23)); return true;
        case MoneyType::SkPo:
            // The message closes by itself or at a tap, with OK either way, and SkPoPopResult
            // ignores the result. The purchase check therefore follows the message in both cases.
            addTimePopDialog(StringFormat(TextData::PopUpText.get(3), std::string(), name(MoneyType::SkPo)),
                             [](PopResult r, const PopupParam& p) { PopUpManager::instance().SkPoPopResult(r, p); }, false,
                             false);
            return true;
        case MoneyType::PdCnt: message(TextData::TownText.get(10)); return true;
        case MoneyType::AlchemyPowder: message(TextData::AlchemyUIText.get(34)); return true;
        case MoneyType::ChallegeStone: message(TextData::ChallengeTowerUIText.get(12)); return true;
        case MoneyType::ChallegePortalReset: message(TextData::PopUpText.get(67)); return true;
        case MoneyType::EternityStone: message(TextData::ChallengeTowerUIText.get(16)); return true;
        // False tells the caller that no prompt exists for this type and nothing was shown; each
        // case above returns true.
        default: return false;
    }
}

void PopUpManager::buyMoneyPopResult(PopResult result, const PopupParam&) {
    // No, or the OK sent when a layout is missing, ends here without a purchase. sendPopResult
    // calls this while the prompt is still open, so a popup opened below lands on top of it and
    // remains when the prompt goes.
    if (result != PopResult::Yes) return;
    UIManager& ui = UIManager::instance();
    switch (m_buyMoneyType) {
        case MoneyType::Cash:
        case MoneyType::GoBell:
            if (!GameData::InAppOn) {
                addTimePopDialog(TextData::PopUpText.get(39), nullptr, false, false);
            } else {
                ui.Dismiss_AllUI();
                ui.addUIMenu(UI_InfoType::CashShopUI);
            }
            return;
        case MoneyType::Gold: addPopDialog(PopUpUI::ChargeGoldPopUp, std::nullopt); return;
        case MoneyType::WtBell: addPopDialog(PopUpUI::ChargeWtBellPopUp, std::nullopt); return;
        case MoneyType::SvBell:
            GameData::InvenTapType = 4;  // the soul-stone tab
            ui.Dismiss_UI();
            ui.addUIMenu(UI_InfoType::Inventory_Main);
            return;
        default: return;
    }
}

void PopUpManager::SkPoPopResult(PopResult, const PopupParam&) { SkPoBuyBtnEvent(); }

void PopUpManager::SkPoBuyBtnEvent() {
    const TableDataManager& tables = TableDataManager::instance();
    const UserMain& user = UserMain::instance();
    const ShopTableData* shop = tables.get_ShopTableData(ShopType::SkP);
    if (!shop) {
        platform::Log::Error("PopUpManager: no shop row for the skill-point purchase");
        return;
    }
    // The checks go from the general to the particular: first the VIP level that opens the
    // purchase, then the purchases left at that level. Each refusal opens the VIP guide with its
    // own text.
    if (user.VIPLv() < shop->openVIPLv()) {
        addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(TextData::PopUpText.get(7), shop->openVIPLv())));
        return;
    }
    const VIPTableData* vip = tables.get_VIPTableData(user.VIPLv());
    // A level without a VIP row counts as an allowance of zero and ends at the guide below.
    const int32_t allowance = vip ? vip->buySkPoCnt() : 0;
    // With an allowance of 3 and 2 purchases made the prompt appears, showing the number
    // get_ResetNum gives for 2. With 3 made the guide opens instead.
    if (user.BuySkPoCnt() < allowance) {
        addPopDialog(PopUpUI::NormalPop,
                     PopupData(PopupType::Choise, "",
                               StringFormat(TextData::PopUpText.get(91), shop->get_ResetNum(user.BuySkPoCnt()),
                                            TextData::UserPointText.get(int(MoneyType::GoBell))),
                               [](PopResult r, const PopupParam& p) { PopUpManager::instance().BuySkPo(r, p); }));
        return;
    }
    const std::string what = StringFormat(TextData::StatInfoText[0], TextData::UserPointText.get(int(MoneyType::SkPo)),
                                          TextData::GlovalText.get(25));
    addPopDialog(PopUpUI::VIPGuidePop, PopupData(StringFormat(TextData::PopUpText.get(8), what, 0)));
}

void PopUpManager::BuySkPo(PopResult result, const PopupParam&) {
    if (result != PopResult::Yes) return;
    // A second Yes while the request is still under way sends nothing, so one purchase is not
    // posted twice.
    if (NetManager::instance().IsPending(NetRequest::BuySkP)) return;
    NetManager::instance().SendBuySkPo([](const JsonValue& data) { PopUpManager::instance().BuySkPoReceive(data); });
}

void PopUpManager::BuySkPoReceive(const JsonValue& data) {
    UserMain& user = UserMain::instance();
    const int32_t type = JsonDecode::toInt("ItTp", data);
    const int32_t num = JsonDecode::toInt("ItNum", data);
    user.updateSeverPoint(static_cast<MoneyType>(type), num);
    user.addPlayerPoint(MoneyType::SkPo, JsonDecode::toInt("SkPo", data));
    // The count comes from the reply and is not raised locally; SkPoBuyBtnEvent compares it with
    // the allowance next time.
    user.BuySkPoCnt(JsonDecode::toInt("BuySkPCnt", data));
}

bool PopUpManager::checkMenuEnter(int32_t nLimitLv, int32_t nKeepOutIndex) {
    // The limit itself is enough: for a limit of 10, level 10 enters, while level 9 gets the
    // message and false.
    if (UserMain::instance().playerLv() >= nLimitLv) return true;
    addTimePopDialog(StringFormat(TextData::StatInfoText[21], StringFormat(TextData::PopUpText.get(4), nLimitLv),
                                  TextData::KeepOutText.get(nKeepOutIndex)),
                     nullptr, false, false);
    return false;
}

// ---- the popup base ----

void PopupControl::initPopUp(std::optional<PopupData> popupData) { m_pPopupData = std::move(popupData); }

void PopupControl::Release() {
    if (m_released) return;
    // Set before the manager is called, so a Release reached again from in there returns at once.
    m_released = true;
    PopUpManager::instance().releasePopUp(this);
    // Still touches this popup after releasePopUp has passed its object to Destroy, so the
    // component must outlive that call. The data goes last, and TimePopControl::Update does
    // nothing once it is gone.
    m_pPopupData.reset();
}

// Eases from 0 to 1 with an overshoot on the way: t = 0.5 already gives about 1.05. The ends are
// exact, 0 at t = 0 and 1 at t = 1. The clamp also matters for pow, which has no real result for a
// negative base with the exponent 2.2.
float PopupControl::SpringScale(float t) {
    if (t < 0.f) t = 0.f;
    if (t > 1.f) t = 1.f;
    const float pi = std::numbers::pi_v<float>;
    return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
}

// Restarts the opening animation: a small scale now and a cleared timer that lets Update grow it.
// Used both for a new popup and for one uncovered again.
void PopupControl::BringIn() {
    if (eng::Object* o = object(); o && !o->activeSelf()) o->SetActive(true);
    if (object()) transform().setLocalScale({0.1f, 0.1f, 1.f});
    m_animTime = 0.f;
}

void PopupControl::Update() {
    if (m_animTime >= kOpenTime) return;
    // Unscaled time, so popups also open while the game's own time is slowed or stopped. The step
    // that passes kOpenTime is clamped to t = 1, which leaves the scale at exactly 1.
    m_animTime += eng::Engine::instance().unscaledDeltaTime();
    const float k = SpringScale(m_animTime / kOpenTime);
    // From (0.1, 0.1, 1) to (1, 1, 1).
    transform().setLocalScale({0.1f + 0.9f * k, 0.1f + 0.9f * k, 1.f});
}

// Hides the popup without an answer; it keeps its data and its place in the manager's list.
void PopupControl::Dismiss() {
    if (eng::Object* o = object()) o->SetActive(false);
}

void PopupControl::TouchOkButton() {
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    sendPopResult(PopResult::OK, PopupParam());
}

void PopupControl::TouchYesButton() {
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    sendPopResult(PopResult::Yes, PopupParam());
}

void PopupControl::TouchNoButton() {
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    sendPopResult(PopResult::No, PopupParam());
}

// The answer reaches the caller while this popup is still open; a popup the delegate opens ends
// on top once this one is gone.
void PopupControl::sendPopResult(PopResult result, const PopupParam& param) {
    if (m_released) return;
    if (m_pPopupData && m_pPopupData->del()) {
        // A copy, because the delegate may close this popup itself, and Release would then clear
        // m_pPopupData while the call is still running. The Release below returns at once in that
        // case.
        PopupResultDelegate del = m_pPopupData->del();
        del(result, param);
    }
    Release();
}

// ---- the plain popup ----

void NormalPopControl::initPopUp(std::optional<PopupData> popupData) {
    // The base stores the data first; everything after this line reads it from m_pPopupData.
    PopupControl::initPopUp(std::move(popupData));
    eng::Object* root = object();
    tk::TouchItem* ok = Touch(root, "btn_OK");
    tk::TouchItem* yes = Touch(root, "btn_Yes");
    tk::TouchItem* no = Touch(root, "btn_No");
    ui::Bind(ok, this, [](NormalPopControl& s) { s.TouchOkButton(); });
    ui::Bind(yes, this, [](NormalPopControl& s) { s.TouchYesButton(); });
    ui::Bind(no, this, [](NormalPopControl& s) { s.TouchNoButton(); });
    // Without data the flags are 0 and none of the three buttons is shown. Notice shows OK alone,
    // and Choise shows Yes and No when Notice is not set as well.
    const int flags = m_pPopupData ? int(m_pPopupData->oriType()) : 0;
    const bool notice = flags & int(PopupType::Notice);
    const bool choice = !notice && (flags & int(PopupType::Choise));
    if (ok) ok->object()->SetActive(notice);
    if (yes) yes->object()->SetActive(choice);
    if (no) no->object()->SetActive(choice);
    if (m_pPopupData) {
        const std::pair<tk::TouchItem*, const std::string*> names[] = {
            {ok, &m_pPopupData->OkImgName()}, {yes, &m_pPopupData->YesImgName()}, {no, &m_pPopupData->NoImgName()}};
        for (const auto& [button, sprite] : names) {
            // An empty name keeps the picture from the layout. The child count is tested because
            // the sprite is looked for under the button's first child.
            if (!button || sprite->empty() || button->object()->childCount() == 0) continue;
            if (auto* s = button->object()->GetChild(0)->GetComponentInChildren<tk::Sprite>(true)) s->setSpriteName(*sprite);
        }
        SetLabel(root, "mainText", m_pPopupData->subtext(), 560);
    }
    if (yes) Tutorial::instance().BtnAdd(14, yes->object());
    if (ok) Tutorial::instance().BtnAdd(15, ok->object());
    BringIn();
}

// Unlike the base version, passes the object attached to the data along with Yes. The parameter
// holds a pointer to the local copy, so it is valid during the call alone; a delegate that needs
// the object later must copy it.
void NormalPopControl::TouchYesButton() {
    SoundManager::instance().PlaySound(SoundIndex::menu_button_1);
    if (!m_pPopupData) {
        sendPopResult(PopResult::Yes, PopupParam());
        return;
    }
    // Keep the object alive through the answer: the record goes with the popup.
    const std::any attached = m_pPopupData->popupObj();
    sendPopResult(PopResult::Yes, PopupParam(&attached));
}

// ---- the self-closing message ----

void TimePopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    tk::TouchItem* mask = Touch(object(), "m_Mask");
    ui::Bind(mask, this, [](TimePopControl& s) { s.sendPopResult(PopResult::OK, PopupParam()); });
    // Replaces the depth given by addPopDialog, so the message stands in front of ordinary popups,
    // which start at z = -2510.
    transform().setLocalPosition({0.f, 0.f, -3950.f});
    PopupTime = TimeManager::GameNow();
    bool onBackImg = false, notClick = false;
    if (m_pPopupData) {
        SetLabel(object(), "infoText", m_pPopupData->subtext());
        if (const bool* b = std::any_cast<bool>(&m_pPopupData->popupObj())) onBackImg = *b;
        if (const bool* b = std::any_cast<bool>(&m_pPopupData->popupObj2())) notClick = *b;
    }
    // addPopDialog has just switched the dimmer on; unless the caller asked for it, the message
    // turns it off again.
    if (eng::Object* dim = PopUpManager::instance().backImg()) dim->SetActive(onBackImg);
    // With the mask disabled a tap no longer closes the message, which leaves the timer in Update
    // to do it.
    if (mask && notClick) mask->setEnabled(false);
    BringIn();
}

void TimePopControl::Update() {
    PopupControl::Update();
    // Without data the message never times out; a tap on the mask still closes it.
    if (!m_pPopupData) return;
    // Closes once the whole seconds passed exceed one: about two seconds on screen.
    if (int64_t((TimeManager::GameNow() - PopupTime).totalSeconds()) > 1) sendPopResult(PopResult::OK, PopupParam());
}

// ---- layouts ----

namespace {

eng::Object* Root(const std::string& name) { return eng::Object::Create(name); }

eng::Object* BuildNormalPop() {
    eng::Object* root = Root("NormalPop");
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    // The TextLabel added here is what lets SetLabel apply the width of 560 to the main text.
    tk::Layouts::Caption(root, "mainText", {0.f, 60.f, -1.f})->AddComponent<TextLabel>();
    tk::Layouts::Button(root, "btn_OK", {0.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_0");
    tk::Layouts::Button(root, "btn_Yes", {-110.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_1");
    tk::Layouts::Button(root, "btn_No", {110.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_2");
    root->AddComponent<NormalPopControl>();
    return root;
}

eng::Object* BuildTimePop() {
    eng::Object* root = Root("TimePop");
    // Carries no picture name and spans 1280 by 800 around the centre, so a tap well away from the
    // text also closes the message.
    tk::Layouts::Button(root, "m_Mask", {0.f, 0.f, 0.f}, 1280.f, 800.f);
    tk::Layouts::Caption(root, "infoText", {0.f, 0.f, -1.f})->AddComponent<TextLabel>();
    root->AddComponent<TimePopControl>();
    return root;
}

eng::Object* BuildMinimalPop(const std::string& name) {
    eng::Object* root = Root(name);
    tk::Layouts::SpriteNode(root, "Back", "Popup_Back", {0.f, 0.f, 0.5f}, 640, 360);
    tk::Layouts::Caption(root, "mainText", {0.f, 60.f, -1.f});
    tk::Layouts::Button(root, "btn_OK", {0.f, -110.f, -1.f}, 160.f, 60.f, "ButtonText_0");
    root->AddComponent<MinimalPopControl>();
    return root;
}

}  // namespace

void RegisterPopupLayouts() {
    tk::Layouts::RegisterDefault(PopUpManager::LayoutPath(PopUpUI::NormalPop), &BuildNormalPop);
    tk::Layouts::RegisterDefault(PopUpManager::LayoutPath(PopUpUI::TimePop), &BuildTimePop);
    // Starts at 1 because entry 0 is NormalPop, registered above, and stops before None, which has
    // no path.
    for (int k = 1; k < int(PopUpUI::None); ++k) {
        const auto kind = static_cast<PopUpUI>(k);
        if (kind == PopUpUI::TimePop) continue;
        const std::string name(PopUpManager::KindName(kind));
        // The name is captured by value, since the builder is kept beyond this turn of the loop,
        // where `name` ends.
        tk::Layouts::RegisterDefault(PopUpManager::LayoutPath(kind), [name] { return BuildMinimalPop(name); });
    }
}

// OK is the single answer this popup can give, even when its data asks for a choice, so a delegate
// that waits for Yes does nothing.
void MinimalPopControl::initPopUp(std::optional<PopupData> popupData) {
    PopupControl::initPopUp(std::move(popupData));
    ui::Bind(Touch(object(), "btn_OK"), this, [](MinimalPopControl& s) { s.TouchOkButton(); });
    if (m_pPopupData) SetLabel(object(), "mainText", m_pPopupData->subtext());
    BringIn();
}
