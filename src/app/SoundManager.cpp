/*
 * Plays one background music at a time plus any number of effects, from local layouts or from
 * asset bundles. A music request first releases the previous music, then builds at once from a
 * layout or later, when its bundle arrives. One-shot effects sit in effectList until Update finds
 * them silent, while looping ones sit in loopList by type until stopped. The two switches, loaded
 * from the settings on waking, gate effects when they are requested and show or hide the music
 * object. Bundle callbacks carry their own index or volume and are checked against the current
 * state on arrival.
 */
#include "app/SoundManager.h"

#include <cctype>

#include "data/context/GameContext.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "engine/Bundles.h"
#include "engine/Object.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "toolkit/Layouts.h"

namespace {

// Holds the current manager. It can be empty while a manager exists in the scene, in which case
// instance() searches and fills it again.
GameContext::Scene<SoundManager> s_sndMain("SoundManager");

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// These two are built from layouts and have no bundle, so the test decides both how a music is
// loaded and whether there is an asset to release.
bool IsLocalBgm(SoundIndex i) { return i == SoundIndex::BGM_Main || i == SoundIndex::BGM_Title; }

}  // namespace

// The strings are used to build layout paths and, in lower case, bundle names. Changing a spelling
// here therefore changes which resource is looked up.
std::string_view SoundIndexName(SoundIndex index) {
    switch (index) {
        case SoundIndex::NONE: return "NONE";
        case SoundIndex::BGM_Main: return "BGM_Main";
        case SoundIndex::BGM_Title: return "BGM_Title";
        case SoundIndex::LocalBGM: return "LocalBGM";
        case SoundIndex::BGM_Map: return "BGM_Map";
        case SoundIndex::BGM_Battle: return "BGM_Battle";
        case SoundIndex::BGM_PVP: return "BGM_PVP";
        case SoundIndex::BGM_RaidBoss: return "BGM_RaidBoss";
        case SoundIndex::Menu_button: return "Menu_button";
        case SoundIndex::Menu_buy: return "Menu_buy";
        case SoundIndex::Menu_sell: return "Menu_sell";
        case SoundIndex::Skill_levup: return "Skill_levup";
        case SoundIndex::equip: return "equip";
        case SoundIndex::Hero_upgrade: return "Hero_upgrade";
        case SoundIndex::Gacha_start: return "Gacha_start";
        case SoundIndex::Gacha_result: return "Gacha_result";
        case SoundIndex::Gacha_hero: return "Gacha_hero";
        case SoundIndex::In_count: return "In_count";
        case SoundIndex::In_ing: return "In_ing";
        case SoundIndex::in_fail: return "in_fail";
        case SoundIndex::in_success: return "in_success";
        case SoundIndex::Star_result: return "Star_result";
        case SoundIndex::SoldOut: return "SoldOut";
        case SoundIndex::StgStart1: return "StgStart1";
        case SoundIndex::Critical: return "Critical";
        case SoundIndex::Hit: return "Hit";
        case SoundIndex::Lskill_shining: return "Lskill_shining";
        case SoundIndex::dropSound: return "dropSound";
        case SoundIndex::successSound: return "successSound";
        case SoundIndex::failSound: return "failSound";
        case SoundIndex::levelupSound: return "levelupSound";
        case SoundIndex::repairSound: return "repairSound";
        case SoundIndex::skillGaugeEffectSound: return "skillGaugeEffectSound";
        case SoundIndex::Start_Logo: return "Start_Logo";
        case SoundIndex::Stage_G_Start: return "Stage_G_Start";
        case SoundIndex::Company_Tap: return "Company_Tap";
        case SoundIndex::Tap_1: return "Tap_1";
        case SoundIndex::Tap_2: return "Tap_2";
        case SoundIndex::Tap_3: return "Tap_3";
        case SoundIndex::MenuFX: return "MenuFX";
        case SoundIndex::menu_button_1: return "menu_button_1";
        case SoundIndex::EndMenuFX: return "EndMenuFX";
    }
    // Reached for a value outside the list. PlayBgm takes the empty name as nothing to play.
    return {};
}

// ---- Bgm_Control ----

void Bgm_Control::setVolume(float _vol) {
    if (auto* intro = m_pIntro.get()) intro->setVolume(_vol);
    if (auto* loop = m_pLoop.get()) loop->setVolume(_vol);
}

// Queues the loop to begin 0.1 seconds before the intro ends, so the two overlap slightly instead
// of leaving a gap. An intro of 12 seconds gives a delay of 11.9. Without a loop source nothing is
// scheduled.
void Bgm_Control::scheduleLoop() {
    eng::AudioSource* loop = m_pLoop.get();
    eng::AudioSource* intro = m_pIntro.get();
    if (!loop) return;
    const float introLength = intro && intro->clip() ? intro->clip()->length : 0.f;
    loop->PlayDelayed(introLength - 0.1f);
}

void Bgm_Control::Start() {
    // Tells OnEnable that the first scheduling is done. Until then an enable is ignored and the
    // scheduling is left to Start.
    m_ranStart = true;
    scheduleLoop();
}

void Bgm_Control::OnEnable() {
    // Hiding the music stops both parts; shown again, the intro starts over, so the loop must be
    // scheduled again or the music would end with the intro.
    if (m_ranStart) scheduleLoop();
}

// Teaches the template loader to build this component, which PlayBgm and onBundleBgmArrived look
// for on the object they create. The check for an existing entry lets every waking manager call
// it.
void Bgm_Control::RegisterTemplate() {
    if (eng::HasTemplateComponent("Bgm_Control")) return;
    eng::RegisterTemplateComponent(
        "Bgm_Control", [](eng::Object* obj, const eng::TemplateComponent& c, const eng::AssetBundlePtr&) {
            auto* ctrl = obj->AddComponent<Bgm_Control>();
            // Resolves a property naming a child object to that child's audio source. An empty
            // name, a missing child or a child without a source gives null, which setVolume and
            // scheduleLoop accept.
            auto bind = [obj](const std::string& child) -> eng::AudioSource* {
                if (child.empty()) return nullptr;
                eng::Object* o = obj->Find(child);
                return o ? o->GetComponent<eng::AudioSource>() : nullptr;
            };
            ctrl->m_pIntro = bind(c.prop("intro"));
            ctrl->m_pLoop = bind(c.prop("loop"));
        });
}

// ---- SoundManager ----

SoundManager& SoundManager::instance() {
    // A manager already marked for destruction is passed over here and in the search below, since
    // it would vanish with its sounds at the end of the frame.
    if (SoundManager* m = s_sndMain.get(); m && !m->object()->pendingDestroy()) return *m;
    SoundManager* found = nullptr;
    for (SoundManager* m : eng::FindObjectsOfType<SoundManager>(true))
        if (!m->object()->pendingDestroy()) {
            found = m;
            break;
        }
    if (!found) {
        eng::Object* o = eng::Object::Create("SoundManager");
        o->DontDestroyOnLoad();
        found = o->AddComponent<SoundManager>();
        // Remembers that the object was made here, which lets reset() destroy it whole. A manager
        // found in the scene keeps the flag unset.
        found->m_bOwnObject = true;
    }
    s_sndMain.set(found);
    return *found;
}

void SoundManager::reset() {
    SoundManager* m = s_sndMain.get();
    // Emptied before anything is destroyed, so OnDestroy no longer finds this manager in it. The
    // next instance() call searches afresh and can pick up a scene-placed manager again.
    s_sndMain.forget();
    if (!m) return;
    if (m->m_bOwnObject) {
        eng::Object::DestroyImmediate(m->object());
        return;
    }
    // A manager placed in the scene stays with its object; it drops its sounds and starts over.
    m->EffectSoundRelease();
    m->stopAllLoopSound();
    if (Bgm_Control* bgm = m->m_bgmSnd.get()) eng::Object::Destroy(bgm->object());
    m->m_bgmSnd.reset();
    m->m_bgmSoundIndex = SoundIndex::NONE;
    // Forgets which effect layouts were present or absent, so each type is looked up again.
    m->fxObjList.clear();
    m->m_effVol = 1.0f;
    m->m_sounds.clear();
    m->m_bgms.clear();
    m->readSettings();
}

void SoundManager::Awake() {
    Bgm_Control::RegisterTemplate();
    if (m_path.capacity() < 64) m_path.reserve(64);
    readSettings();
}

void SoundManager::readSettings() {
    // Read when the manager wakes, so a sound asked for in its first frame already obeys the switches.
    platform::Settings& settings = platform::Settings::instance();
    // Only the effects key is tested: when it is missing, both switches are written as on.
    // Afterwards a stored value other than 1 counts as off.
    if (!settings.HasKey(TextData::FXSoundKey)) {
        settings.SetInt(TextData::FXSoundKey, 1);
        settings.SetInt(TextData::BGSoundkey, 1);
    }
    EffSoundOn = settings.GetInt(TextData::FXSoundKey) == 1;
    BgSoundOn = settings.GetInt(TextData::BGSoundkey) == 1;
}

void SoundManager::OnDestroy() {
    // The comparison keeps an old manager that is destroyed late from clearing a newer one.
    if (s_sndMain.get() == this) s_sndMain.forget();
}

void SoundManager::Update() {
    // Walks from the back, so erasing an entry shifts only those already visited. Entries whose
    // source has gone are dropped as well.
    for (int i = int(effectList.size()) - 1; i >= 0; --i) {
        eng::AudioSource* src = effectList[size_t(i)].get();
        if (src && src->isPlaying()) continue;
        if (src) eng::Object::Destroy(src->object());
        effectList.erase(effectList.begin() + i);
    }
}

void SoundManager::releaseBgm() {
    if (Bgm_Control* bgm = m_bgmSnd.get()) {
        // Stopped now: its bundle may be unloaded before the object's end-of-frame destroy.
        for (eng::AudioSource* src : bgm->object()->GetComponentsInChildren<eng::AudioSource>(true)) src->Stop();
        eng::Object::Destroy(bgm->object());
    }
    m_bgmSnd.reset();
    // Uses the same lower-case name as the load, for example "bgm_battle" for BGM_Battle. The
    // index is set when the load is requested, so this also covers a music whose object was never
    // built.
    if (m_bgmSoundIndex != SoundIndex::NONE && !IsLocalBgm(m_bgmSoundIndex))
        AssetManager::instance().ReleaseAsset(Lower(SoundIndexName(m_bgmSoundIndex)));
    m_bgmSoundIndex = SoundIndex::NONE;
}

void SoundManager::PlayBgm(SoundIndex index) {
    // Asking for the current music leaves it running instead of restarting it.
    if (index == m_bgmSoundIndex) return;
    // Must come before the new index is stored, because the release works out the old bundle from
    // m_bgmSoundIndex.
    releaseBgm();
    if (index == SoundIndex::NONE) return;
    const std::string_view name = SoundIndexName(index);
    if (name.empty()) return;
    m_bgmSoundIndex = index;
    if (IsLocalBgm(index)) {
        eng::Object* obj = tk::Layouts::Instantiate(std::string(bgmPath) + std::string(name));
        Bgm_Control* ctrl = obj ? obj->GetComponent<Bgm_Control>() : nullptr;
        if (!ctrl) {
            if (obj) eng::Object::Destroy(obj);
            return;
        }
        obj->SetParent(object(), false);
        ctrl->setVolume(localBgVol);
        // With music switched off the object is still built and kept inactive, so BgmOn can show
        // it later without loading again.
        obj->SetActive(BgSoundOn);
        m_bgmSnd = ctrl;
        return;
    }
    // Set before the request: a present bundle completes inside it.
    AssetManager::instance().LoadBGM(Lower(name), [index](const std::string& bundle) {
        SoundManager::instance().onBundleBgmArrived(index, bundle);
    });
}

void SoundManager::onBundleBgmArrived(SoundIndex index, const std::string& name) {
    // A music switched away from while it was loading gives its bundle back; only the current one builds.
    if (index != m_bgmSoundIndex || m_bgmSnd) return;
    AssetDataPtr data = AssetManager::instance().getAssetData(name);
    const eng::BundleAsset* main = data ? data->getMainObject() : nullptr;
    if (!main || !main->prefab) return;
    eng::Object* obj = eng::InstantiateTemplate(*main->prefab, object(), data->assetData());
    Bgm_Control* ctrl = obj->GetComponent<Bgm_Control>();
    if (!ctrl) {
        eng::Object::Destroy(obj);
        return;
    }
    ctrl->setVolume(bgVol);
    obj->SetActive(BgSoundOn);
    m_bgmSnd = ctrl;
}

// Changes the running state only; saveSoundSetting writes it to the settings.
void SoundManager::BgmOn(bool bOn) {
    BgSoundOn = bOn;
    if (Bgm_Control* bgm = m_bgmSnd.get()) bgm->object()->SetActive(bOn);
}

void SoundManager::EffectOn(bool bOn) {
    EffSoundOn = bOn;
    // Ends the one-shot effects. Loops are held in loopList and end through stopFxSound or
    // stopAllLoopSound.
    if (!bOn) EffectSoundRelease();
}

void SoundManager::EffectSoundRelease() {
    for (int i = int(effectList.size()) - 1; i >= 0; --i)
        if (eng::AudioSource* src = effectList[size_t(i)].get()) eng::Object::Destroy(src->object());
    effectList.clear();
}

// Plays an effect from its layout, once or looping. Values above 98, NONE and a switched-off
// effect setting return before any lookup.
void SoundManager::playFxSound(SoundIndex type, bool bLoop) {
    if (int(type) > 98 || !EffSoundOn || type == SoundIndex::NONE) return;
    if (bLoop) {
        auto it = loopList.find(type);
        // A loop of this type that is still alive is not started twice. An entry whose source has
        // gone does not block, and is overwritten below.
        if (it != loopList.end() && it->second.get()) return;
    }
    auto cached = fxObjList.find(type);
    m_path = StringFormat(fxPath, std::string(SoundIndexName(type)));
    // Remembers absence as well as presence, so a type without a layout costs one lookup and then
    // returns quietly until reset() clears the map.
    if (cached == fxObjList.end()) cached = fxObjList.emplace(type, tk::Layouts::Has(m_path)).first;
    if (!cached->second) return;
    eng::Object* obj = tk::Layouts::Instantiate(m_path);
    if (!obj) return;
    eng::AudioSource* src = obj->GetComponent<eng::AudioSource>();
    // The source may sit on a child, inactive ones included. Cleanup destroys the object that
    // carries the source.
    if (!src) src = obj->GetComponentInChildren<eng::AudioSource>(true);
    if (!src) {
        eng::Object::Destroy(obj);
        return;
    }
    obj->SetParent(object(), false);
    if (bLoop) {
        src->setLoop(true);
        loopList[type] = src;
    } else {
        effectList.emplace_back(src);
    }
}

eng::AudioSource* SoundManager::loopSource(SoundIndex type) const {
    // Uses find so that a query adds no entry. Null means the loop was never started, was stopped,
    // or has lost its object.
    auto it = loopList.find(type);
    return it == loopList.end() ? nullptr : it->second.get();
}

void SoundManager::stopFxSound(SoundIndex type) {
    auto it = loopList.find(type);
    if (it == loopList.end()) return;
    if (eng::AudioSource* src = it->second.get()) {
        // Stopped first because Destroy takes effect at the end of the frame, and the sound would
        // otherwise run on until then.
        src->Stop();
        eng::Object::Destroy(src->object());
    }
    loopList.erase(it);
}

void SoundManager::stopAllLoopSound() {
    for (auto& [type, ref] : loopList) {
        if (eng::AudioSource* src = ref.get()) {
            src->Stop();
            eng::Object::Destroy(src->object());
        }
    }
    loopList.clear();
}

void SoundManager::playUnitFxSound(const std::string& _name, float vol, FxSoundHolder holder) {
    if (!EffSoundOn || _name.empty()) return;
    m_effVol = vol;
    // Each request remembers its own volume: a bundle that arrives late must not take the volume
    // of whatever was asked for last.
    AssetManager::instance().LoadFX(Lower(_name), [vol](const std::string& name) {
        SoundManager::instance().onUnitFxArrived(name, vol);
    }, holder);
}

// Builds a one-shot effect from a loaded bundle. A bare clip gets a new object and is started
// here; a prefab is instantiated under the manager and brings its own source. Both go into
// effectList, so Update removes them once they fall silent.
void SoundManager::onUnitFxArrived(const std::string& name, float vol) {
    AssetDataPtr data = AssetManager::instance().getAssetData(name);
    const eng::BundleAsset* main = data ? data->getMainObject() : nullptr;
    if (!main || (!main->prefab && !main->clip)) {
        platform::Log::Error("Assst is NULL");
        return;
    }
    if (main->kind == eng::AssetKind::Audio) {
        eng::Object* obj = eng::Object::Create(name);
        auto* src = obj->AddComponent<eng::AudioSource>();
        src->setClip(main->clip);
        src->setVolume(vol);
        src->Play();
        effectList.emplace_back(src);
        return;
    }
    eng::Object* obj = eng::InstantiateTemplate(*main->prefab, object(), data->assetData());
    eng::AudioSource* src = obj->GetComponent<eng::AudioSource>();
    if (!src) return;
    src->setVolume(vol);
    effectList.emplace_back(src);
}

// Writes 1 or 0, the form readSettings expects, under the same two keys.
void SoundManager::saveSoundSetting() {
    platform::Settings& settings = platform::Settings::instance();
    settings.SetInt(TextData::FXSoundKey, EffSoundOn ? 1 : 0);
    settings.SetInt(TextData::BGSoundkey, BgSoundOn ? 1 : 0);
}

void SoundManager::PlayBGM(SoundIndex index) {
    // Records every request, including one PlayBgm ignores because that music is already current.
    m_bgms.push_back(index);
    PlayBgm(index);
}

void SoundManager::PlaySound(SoundIndex index) {
    // Recorded before the switches are checked, so the list also holds effects that were never
    // heard.
    m_sounds.push_back(index);
    playFxSound(index);
}
