// The guild battle HUD and the attack bonus it shares with the world boss HUD.
#include <algorithm>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/EffectManager.h"
#include "battle/flow/hud/HeroInfoObjUI.h"
#include "battle/flow/hud/InGameUI.h"
#include "battle/units/ComponentController.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "player/heroes/UnitData.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"
#include "ui/TransAni.h"
#include "ui/TransType.h"
#include "ui/UtilMain.h"

namespace {

const eng::Vector3 kZero{0.f, 0.f, 0.f};
const eng::Vector3 kOne{1.f, 1.f, 1.f};
const eng::Vector3 kPortraitScale{0.8f, 0.8f, 1.f};
constexpr float kShrink = 0.3f;
constexpr float kNoticeGrow = 0.1f, kNoticeShrink = 0.2f, kNoticeHold = 1.f, kNoticeShortHold = 0.2f;
constexpr float kBannerGrow = 0.5f, kBannerHold = 1.f, kBannerShrink = 0.2f;
constexpr float kGlideStep = 0.05f;

// Takes null because the HUD pieces are bound with ui::Optional and a layout may lack them.
void Show(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

// A piece of the HUD made from its layout under `parent` at `pos`, named after the layout and `i`.
eng::Object* Make(const char* layout, eng::Object* parent, const eng::Vector3& pos, int32_t i) {
    // Returns null when the layout cannot be instantiated, so callers test the result before
    // asking it for a component. `i` only goes into the object's name; the place comes from `pos`.
    eng::Object* o = tk::Layouts::Instantiate(layout);
    if (!o) {
        platform::Log::Warning(std::string("InGameGuildBattleUI: no layout ") + layout);
        return nullptr;
    }
    o->setName(o->name() + std::to_string(i));
    if (parent) o->SetParent(parent, false);
    // The local pose is set after the parenting, so `pos` counts from the parent.
    o->transform().setLocalPosition(pos);
    o->transform().setLocalScale(kOne);
    return o;
}

}  // namespace

// ---- attack bonus ----

void AtkUpBanner::bind(eng::Object* root) {
    // Until this has run, the references are empty and show() skips both parts. A missing icon
    // does not stop the banner, and the reverse.
    m_TimeBuffIconObj = ui::Optional(root, "m_TimeBuffIconObj");
    m_TimeBuffPerText = ui::Optional<tk::TextMesh>(root, "m_TimeBuffIconObj/m_TimeBuffPerText");
    m_TimeBuffInfoBack = ui::Optional(root, "m_TimeBuffInfoBack");
    m_TimeBuffInfoText = ui::Optional<tk::TextMesh>(root, "m_TimeBuffInfoBack/m_TimeBuffInfoText");
}

// Can be called again at any time: both parts restart from scale zero and pop up anew. The icon
// then stays with its percentage, while the banner goes away by itself.
void AtkUpBanner::show(int32_t per) {
    if (eng::Object* icon = m_TimeBuffIconObj.get()) {
        Show(icon, true);
        ui::SetText(m_TimeBuffPerText, StringFormat("{0}%", per));
        icon->transform().setLocalScale(kZero);
        TransAni::Scale(icon)->set(kOne, kBannerGrow, TransType::spring);
    }
    if (eng::Object* banner = m_TimeBuffInfoBack.get()) {
        Show(banner, true);
        ui::SetText(m_TimeBuffInfoText, StringFormat(TextData::GuildUIText.get(114), per));
        banner->transform().setLocalScale(kZero);
        ScaleTrans* scale = TransAni::Scale(banner);
        // The shrink is started from the end of the growth, so the two never compete for the
        // scale: 0.5 s growing, 1 s held, 0.2 s shrinking. The callback captures nothing and takes
        // its object from the transition. The banner ends at scale zero but still active, which is
        // why show() resets the scale.
        scale->set(kOne, kBannerGrow, TransType::spring, [](Trans* t) {
            if (eng::Object* o = t ? t->Obj() : nullptr)
                TransAni::Scale(o)->set(kZero, kBannerShrink, kBannerHold, TransType::easeInCirc, nullptr, nullptr, nullptr);
        });
    }
}

void InGameServerWorldBossUI::Awake() {
    InGameUI::Awake();
    m_AtkUp.bind(object());
}

void InGameServerWorldBossUI::set_GuildBattleAtkUp(int32_t per) { m_AtkUp.show(per); }

// ---- the guild battle HUD ----

void InGameGuildBattleUI::Awake() {
    InGameUI::Awake();
    eng::Object* r = object();
    m_LeftTimeText = ui::Optional<tk::TextMesh>(r, "m_LeftTimeText");
    m_BackUpUnitTr = ui::Optional(r, "m_BackUpUnitTr");
    m_MonUnitTr = ui::Optional(r, "m_MonUnitTr");
    m_KillInfoObj = ui::Optional(r, "m_KillInfoObj");
    m_AttackHeroTr = ui::Optional(r, "m_KillInfoObj/m_AttackHeroTr");
    m_DeathMonTr = ui::Optional(r, "m_KillInfoObj/m_DeathMonTr");
    m_KillCount = ui::Optional<tk::TextMesh>(r, "m_KillInfoObj/m_KillCount");
    m_AtkUp.bind(r);
}

// Splits the heroes by their order in `units`: the first `n` fight and go to the bar, the rest
// wait in the backup row. With five portraits and seven units, indices 5 and 6 become backup slots
// 0 and 1, while their objects are named with 5 and 6.
void InGameGuildBattleUI::set_HeroUnitIcon(const std::vector<ComponentController*>& units) {
    const size_t n = std::min(units.size(), size_t(kPortraits));
    // The bar makes the five portraits, each a skill button below and a left icon.
    if (HeroInfoObjUI* bar = m_HeroInfoObjUI.get())
        bar->set_HeroIcon(std::vector<ComponentController*>(units.begin(), units.begin() + std::ptrdiff_t(n)), true);
    for (size_t k = 0; n + k < units.size(); ++k) {
        ComponentController* reserve = units[n + k];
        m_BackupHeroConList.push_back(reserve);
        eng::Object* o = Make(kBackupIconPath, m_BackUpUnitTr.get(), get_BackUpIconLocalPos(int32_t(k)), int32_t(n + k));
        InGameBackupUnitIconObj* icon = o ? o->GetComponent<InGameBackupUnitIconObj>() : nullptr;
        if (!icon) continue;
        icon->set_InGameBackupUnitIcon(reserve);
        m_BackupHeroIconObjList.emplace_back(icon);
    }
}

void InGameGuildBattleUI::set_MonUnitIcon(const std::vector<ComponentController*>& units) {
    for (size_t i = 0; i < units.size(); ++i) {
        m_MonConList.push_back(units[i]);
        eng::Object* o = Make(kMonIconPath, m_MonUnitTr.get(), get_MonIconLocalPos(int32_t(i)), int32_t(i));
        InGameBackupUnitIconObj* icon = o ? o->GetComponent<InGameBackupUnitIconObj>() : nullptr;
        if (!icon) continue;
        icon->set_InGameBackupUnitIcon(units[i]);
        m_MonIconObjList.emplace_back(icon);
    }
}

// Sends each icon to the slot of its present index, so it must run after the erase that closes a
// gap. Icons marked bMoveChange are left alone because they are already shrinking away. The last
// argument grows with the index: 0, 0.05 and 0.1 for the first three icons.
void InGameGuildBattleUI::glide(std::vector<eng::Ref<InGameBackupUnitIconObj>>& icons, bool queue) {
    for (size_t i = 0; i < icons.size(); ++i) {
        InGameBackupUnitIconObj* icon = icons[i].get();
        if (!icon || icon->bMoveChange()) continue;
        const eng::Vector3 slot = queue ? get_BackUpIconLocalPos(int32_t(i)) : get_MonIconLocalPos(int32_t(i));
        TransAni::position(icon->object())->set(slot, m_fResetIconPosTime, TransType::linear, kGlideStep * float(i));
    }
}

// A fallen hero's place on the bar is handed to the replacement, whose icon then leaves the backup
// row. A fallen enemy only loses its icon, and `replacement` is not used for it.
void InGameGuildBattleUI::set_GuildBattleUnitDie(ComponentController* dead, ComponentController* replacement, bool hero) {
    if (!dead) return;
    EffectManager& effects = EffectManager::instance();
    if (hero) {
        HeroInfoObjUI* bar = m_HeroInfoObjUI.get();
        // With no hero to step in, nothing on the HUD is changed here, and the fallen hero keeps
        // its button and portrait.
        if (!replacement) return;
        if (bar) {
            for (const auto& ref : bar->heroIconObjList()) {
                InGameBotUnitIconObj* button = ref.get();
                // Buttons are matched by controller and not by table id, so two heroes of the same
                // kind cannot be confused.
                if (!button || button->con() != dead) continue;
                // The button object is reused for the new hero, so the dead, ready and
                // failed-condition marks of the old one have to be cleared as well.
                button->set_InGameUnitIcon(replacement, nullptr, true);
                button->set_Die(false);
                button->set_ReadySkill(false);
                button->active_Condifail(false);
                eng::Object* o = button->object();
                // The new icon is already set when the button shrinks. At the end of the 0.3 s the
                // callback puts it straight back to its portrait scale; without that the button
                // would stay at zero size.
                TransAni::Scale(o)->set(kZero, kShrink, TransType::linear, [](Trans* t) {
                    if (eng::Object* shrunk = t ? t->Obj() : nullptr) {
                        shrunk->SetActive(true);
                        shrunk->transform().setLocalScale(kPortraitScale);
                    }
                });
                // Attached to the parent, since the button itself is being scaled to zero.
                effects.addUIOneShotEffect("GuildBattleDieUnitIcon", o->parent(), {0.f, 0.f, -5.f});
                break;
            }
            const auto& portraits = bar->leftHeroIconObjList();
            for (size_t i = 0; i < portraits.size(); ++i) {
                InGameLeftUnitIconObj* portrait = portraits[i].get();
                if (!portrait || portrait->con() != dead) continue;
                portrait->Release();
                portrait->set_InGameUnitIcon(replacement, true);
                portrait->set_Die(false);
                portrait->set_selectHero(nullptr);
                // The effect is placed relative to the portraits' parent, so the row offset is
                // worked out here: 70 units down for each index, which gives y = -140 for index 2.
                effects.addUIOneShotEffect("GuildBattleDieLeftUnitIcon", portrait->object()->parent(),
                                           {0.f, -70.f * float(i), -5.f});
            }
            // Comes after both loops, which still look for icons holding `dead`. The HP update
            // follows the swap because it names the replacement.
            bar->replace_HeroCon(dead, replacement);
            bar->update_Hp(replacement->get_UnitData(StatType::MaxHp), replacement);
        }
        // The backup icon is found by table id, with 0 standing in when there is no unit data.
        // Only the first match is removed, and if none matches the row stays as it is.
        const int32_t id = replacement->get_UnitData() ? replacement->get_UnitData()->unitTableID() : 0;
        for (size_t i = 0; i < m_BackupHeroIconObjList.size(); ++i) {
            InGameBackupUnitIconObj* icon = m_BackupHeroIconObjList[i].get();
            if (!icon || icon->tableID() != id) continue;
            effects.addUIOneShotEffect("GuildBattleDieBackUpUnitIcon", icon->object()->parent(), {0.f, 0.f, -5.f});
            icon->bMoveChange(true);
            icon->Release();
            eng::Object::Destroy(icon->object());
            // Erased only after Release and Destroy, which still need the icon. The erase shifts
            // later entries down, so the row is glided to its new slots and the loop ends.
            m_BackupHeroIconObjList.erase(m_BackupHeroIconObjList.begin() + std::ptrdiff_t(i));
            if (i < m_BackupHeroConList.size()) m_BackupHeroConList.erase(m_BackupHeroConList.begin() + std::ptrdiff_t(i));
            glide(m_BackupHeroIconObjList, true);
            break;
        }
        return;
    }
    const int32_t id = dead->get_UnitData() ? dead->get_UnitData()->unitTableID() : 0;
    for (const auto& ref : m_MonIconObjList) {
        InGameBackupUnitIconObj* icon = ref.get();
        // Icons already shrinking are passed over, so when two enemies with the same table id fall
        // within 0.3 s, the second death takes the second icon.
        if (!icon || icon->bMoveChange() || icon->tableID() != id) continue;
        icon->bMoveChange(true);
        // The icon stays in the list while it shrinks, so the others keep their slots until
        // removeMonIcon closes the gap. The callback looks the icon up again, as indices may have
        // changed by then.
        TransAni::Scale(icon->object())->set(kZero, kShrink, TransType::linear, ui::Reply(this, [id](InGameGuildBattleUI& s, Trans* t) {
            s.removeMonIcon(t ? t->Obj() : nullptr, id);
        }));
        return;
    }
}

// Looks for the very object that shrank, because several icons can share a table id. The id is
// only the fallback for when no icon holds that object. If neither search finds one, nothing
// happens.
void InGameGuildBattleUI::removeMonIcon(eng::Object* shrunk, int32_t tableId) {
    auto it = std::find_if(m_MonIconObjList.begin(), m_MonIconObjList.end(),
                           [shrunk](const eng::Ref<InGameBackupUnitIconObj>& r) { return r.get() && r->object() == shrunk; });
    if (it == m_MonIconObjList.end())
        it = std::find_if(m_MonIconObjList.begin(), m_MonIconObjList.end(),
                          [tableId](const eng::Ref<InGameBackupUnitIconObj>& r) { return r.get() && r->tableID() == tableId; });
    if (it == m_MonIconObjList.end()) return;
    if (InGameBackupUnitIconObj* icon = it->get()) {
        icon->Release();
        eng::Object::Destroy(icon->object());
    }
    m_MonIconObjList.erase(it);
    // The icons behind the gap move up: after index 1 of four is erased, the former 2 and 3 glide
    // to slots 1 and 2.
    glide(m_MonIconObjList, false);
}

// Only queues the kill; the notice is opened by next_KillInfo from Update. The two lists are
// parallel, so each push or erase must be done on both to keep victim and killer paired.
void InGameGuildBattleUI::set_GuildBattleKillInfo(ComponentController* dead, ComponentController* attacker) {
    InGameUI::set_GuildBattleKillInfo(dead, attacker);
    m_WaitKillMonList.push_back(dead);
    m_WaitAttackMonList.push_back(attacker);
}

// Opens at most one notice per call, and none while m_bKillInfoAni is set. The loop is there only
// to step over pairs with a null unit until a usable one is at the front.
void InGameGuildBattleUI::next_KillInfo() {
    while (!m_bKillInfoAni && !m_WaitKillMonList.empty() && !m_WaitAttackMonList.empty()) {
        ComponentController* victim = m_WaitKillMonList.front();
        ComponentController* killer = m_WaitAttackMonList.front();
        if (!victim || !killer) {
            m_WaitKillMonList.erase(m_WaitKillMonList.begin());
            m_WaitAttackMonList.erase(m_WaitAttackMonList.begin());
            continue;
        }
        eng::Object* notice = m_KillInfoObj.get();
        // Without a notice object no kill can be shown, so the queue is emptied instead of growing
        // with every kill.
        if (!notice) {
            m_WaitKillMonList.clear();
            m_WaitAttackMonList.clear();
            return;
        }
        m_bKillInfoAni = true;
        // Both icons are made for the first notice and kept; later notices only release and refill
        // them through setIcon.
        if (!m_DeathMonIcon.get())
            if (eng::Object* o = Make(InGameUnitIcon::kLayoutPath, m_DeathMonTr.get(), kZero, 0))
                m_DeathMonIcon = eng::Ref<InGameUnitIcon>(o->GetComponent<InGameUnitIcon>());
        if (!m_AttackHeroIcon.get())
            if (eng::Object* o = Make(InGameUnitIcon::kLayoutPath, m_AttackHeroTr.get(), kZero, 1))
                m_AttackHeroIcon = eng::Ref<InGameUnitIcon>(o->GetComponent<InGameUnitIcon>());
        const auto setIcon = [](InGameUnitIcon* icon, ComponentController* unit) {
            if (!icon) return;
            icon->Release();
            const UnitData* data = unit->get_UnitData();
            icon->set_UnitIcon(data ? data->unitTableID() : 0, data ? data->upgradeNum() : 0);
        };
        setIcon(m_DeathMonIcon.get(), victim);
        setIcon(m_AttackHeroIcon.get(), killer);
        ui::SetText(m_KillCount, std::to_string(victim->guildBattleHeroTeamKillCount()));
        Show(notice, true);
        notice->transform().setLocalScale(kZero);
        SoundManager::instance().playFxSound(SoundIndex::SoldOut);
        EffectManager::instance().addUIOneShotEffect("GuildBattleKillEffect", notice, {0.f, 0.f, -10.f});
        // The kill being shown is still at the front, so a size of 2 means at least one more is
        // waiting. The hold then drops from 1 s to 0.2 s to work off the queue faster.
        const float hold = m_WaitKillMonList.size() >= 2 ? kNoticeShortHold : kNoticeHold;
        auto ended = ui::Reply(this, [](InGameGuildBattleUI& s, Trans*) { s.end_KillInfo(); });
        TransAni::Scale(notice)->set(kOne, kNoticeGrow, TransType::spring, [ended, hold](Trans* t) {
            eng::Object* o = t ? t->Obj() : nullptr;
            if (!o) return;
            // `ended` is handed on to the shrink, so end_KillInfo runs after the whole notice and
            // not after its growth.
            TransAni::Scale(o)->set(kZero, kNoticeShrink, hold, TransType::easeInCirc, nullptr, nullptr, ended);
        });
        return;
    }
}

// Removes the pair only now that its notice is over, then clears the flag that lets next_KillInfo
// open the next one.
void InGameGuildBattleUI::end_KillInfo() {
    Show(m_KillInfoObj.get(), false);
    if (!m_WaitKillMonList.empty()) m_WaitKillMonList.erase(m_WaitKillMonList.begin());
    if (!m_WaitAttackMonList.empty()) m_WaitAttackMonList.erase(m_WaitAttackMonList.begin());
    m_bKillInfoAni = false;
}

// Everything below the early return runs once per kTick and not each frame, including the base
// class's Update and the start of kill notices.
void InGameGuildBattleUI::Update() {
    m_nUpdate -= eng::Engine::instance().deltaTime();
    if (m_nUpdate > 0.f) return;
    m_nUpdate = kTick;
    // The fraction is cut off and negative time shows as zero: 125.7 becomes 125, which is split
    // into 2 minutes and 5 seconds.
    const int32_t left = std::max(0, static_cast<int32_t>(BattleManager::instance().roundPlayTime));
    if (tk::TextMesh* text = m_LeftTimeText.get()) {
        // Rebuilt only when the second changes: the tick itself makes no text.
        const std::string shown = UtilMain::NumFrontAddZero(2, left / 60) + ":" + UtilMain::NumFrontAddZero(2, left % 60);
        if (text->text() != shown) text->setText(shown);
    }
    next_KillInfo();
    InGameUI::Update();
}

void InGameGuildBattleUI::set_GuildBattleAtkUp(int32_t per) { m_AtkUp.show(per); }
