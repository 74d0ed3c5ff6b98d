// The screen manager's overlays and switches: the loading overlay with its minimum display time,
// the auto-retry switches, the currency icon rule, and the layouts of the shared popups and
// overlays registered when the manager wakes.
#include <cstddef>

#include "data/DefineClass.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "ui/LoadingView.h"
#include "ui/LoginRewardNotice.h"
#include "ui/AutoRetryUI.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/MoveScale.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"

#include "battle/flow/hud/InGameLayouts.h"
#include "ui/popups/EntryPopups.h"
#include "ui/popups/SharedPopups.h"

namespace {

constexpr float kLoadingDepth = -1250.f;
constexpr float kLoadingMinimumSeconds = 3.f;

// The loading view: a full-screen panel that also takes every touch aimed at the screens below.
eng::Object* BuildLoadingView() {
    eng::Object* root = eng::Object::Create("Menu");
    tk::Layouts::Button(root, "Mask", {0.f, 0.f, 0.f}, 1280.f, 800.f);
    tk::Layouts::SpriteNode(root, "Back", "Loading_Back", {0.f, 0.f, -1.f}, 1280, 800);
    tk::Layouts::SpriteNode(root, "LoadingIcon", "Loading_Icon", {560.f, -320.f, -2.f}, 80, 80);
    AddLoadingViewParts(root);
    return root;
}

void SetCommonIcon(tk::Sprite* sprite, int number) {
    sprite->setSpriteName(TextData::getSpriteName(TextData::CommonIcon, number));
}

}  // namespace

void UIManager::Awake() {
    RegisterSharedPopupLayouts();
    RegisterEntryPopupLayouts();
    RegisterInGameUILayouts();
    tk::Layouts::RegisterDefault(loadingviewPath, &BuildLoadingView);
    if (LoginRewardNotice::bareLayout) tk::Layouts::RegisterDefault(LoginRewardNotice::kLayout, LoginRewardNotice::bareLayout);
}

// ---- currency icons ----

void UIManager::set_UserPointIconType(tk::Sprite* itemIconSprite, MoneyType m_IconType, int32_t m_nTableID) {
    if (!itemIconSprite || !itemIconSprite->object()) return;
    eng::Object* o = itemIconSprite->object();
    o->SetActive(true);
    const int type = static_cast<int>(m_IconType);
    const auto& names = TextData::UserPointSpriteName;
    if (m_IconType == MoneyType::GoBell) {
        itemIconSprite->setSpriteName(names[size_t(type)]);
        return;
    }
    if (type >= 0 && type < 27) {
        itemIconSprite->setSpriteName(names[size_t(type)]);
        o->transform().setLocalScale(m_IconType == MoneyType::GageTk ? DefineClass::g0_7Vector : eng::Vector3::one());
    } else {
        switch (m_IconType) {
            case MoneyType::EtcIt:
                if (m_nTableID == 65) SetCommonIcon(itemIconSprite, 127);
                break;
            case MoneyType::VIP_Point: SetCommonIcon(itemIconSprite, 137); break;
            case MoneyType::RsTmTwrCnt: SetCommonIcon(itemIconSprite, 117); break;
            case MoneyType::FixedGatchaTicket: SetCommonIcon(itemIconSprite, 138); break;
            case MoneyType::AnySoStn: SetCommonIcon(itemIconSprite, 139); break;
            case MoneyType::HnrCo: SetCommonIcon(itemIconSprite, 143); break;
            case MoneyType::TranscendStone: SetCommonIcon(itemIconSprite, 155); break;
            case MoneyType::Post: SetCommonIcon(itemIconSprite, m_nTableID); break;
            case MoneyType::Alchemy: itemIconSprite->setSpriteName(names[size_t(type)]); break;
            default: break;
        }
    }
    // A pulsing icon left from an earlier use stops at its normal size.
    if (MoveScale* pulse = o->GetComponent<MoveScale>()) {
        pulse->setEnabled(false);  // no last step before the deferred destroy
        eng::Object::Destroy(pulse);
        o->transform().setLocalScale(eng::Vector3::one());
    }
}

// ---- loading overlay ----

eng::Object* UIManager::getLoadingUIObj() { return tk::Layouts::Instantiate(loadingviewPath); }

bool UIManager::GetLoadingUIActive() const {
    eng::Object* o = m_pLoadingUI.get();
    return o && o->activeSelf();
}

void UIManager::showLoading(bool _bShow) {
    if (_bShow) {
        if (!m_pLoadingUI) {
            if (eng::Object* o = getLoadingUIObj()) {
                o->SetParent(object(), false);
                o->transform().setLocalPosition({0.f, 0.f, kLoadingDepth});
                m_pLoadingUI = o;
            }
        }
        if (eng::Object* o = m_pLoadingUI.get()) o->SetActive(true);
        StartRoutine(LoadingMinimumTime(++m_loadingSerial));
        return;
    }
    eng::Object* o = m_pLoadingUI.get();
    if (!o) return;
    if (loadingLock) {
        loadingviewClose = true;
        return;
    }
    o->SetActive(false);
    Tutorial::instance().TutoReservationStart("TOWN_TUTO");
    Tutorial::instance().Check_TutoStart();
}

// A show while an earlier show's time is still running starts the time again; the earlier routine
// then ends without lifting the lock, so a close asked meanwhile waits for the later show's 3 s.
eng::Routine UIManager::LoadingMinimumTime(uint64_t serial) {
    loadingLock = true;
    loadingviewClose = false;
    co_await eng::WaitSeconds(kLoadingMinimumSeconds);
    if (serial != m_loadingSerial) co_return;
    loadingLock = false;
    if (!loadingviewClose) co_return;
    if (eng::Object* o = m_pLoadingUI.get()) o->SetActive(false);
    Tutorial::instance().Check_TutoStart();
    Tutorial::instance().Set_EquiUpTutoStartCheck();
}

// ---- auto retry ----

void UIManager::start_AutoRetry(DungeonType _dungeonType, int _nowCnt) {
    GameData::nAutoRetryCount = _nowCnt;
    GameData::bAutoRetry = true;
    if (AutoRetryUI* w = m_AutoRetryUI.get()) {
        w->nowDungeonType = _dungeonType;
        if (w->object()) w->object()->SetActive(true);
    }
}

void UIManager::stop_AutoRetry() {
    ++m_autoRetryStops;
    GameData::nAutoRetryCount = 0;
    GameData::bAutoRetry = false;
    if (AutoRetryUI* w = m_AutoRetryUI.get(); w && w->object()) w->object()->SetActive(false);
}

void UIManager::set_AutoRetryCount(int _cnt) {
    GameData::nAutoRetryCount = _cnt;
    if (AutoRetryUI* w = m_AutoRetryUI.get()) w->set_AutoRetryCount();
}
