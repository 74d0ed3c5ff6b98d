#pragma once
// Sound: one background music at a time chosen by SoundIndex (local music for the main and title
// themes, bundle music for the rest), one-shot and looping effects from local resources, and hero
// and boss sounds from sound bundles, behind the player's two switches "BGOn" and "FXOn".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssetManager.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Ref.h"

enum class SoundIndex : int32_t {
    NONE = 0,
    BGM_Main = 1,
    BGM_Title = 2,
    LocalBGM = 3,
    BGM_Map = 4,
    BGM_Battle = 5,
    BGM_PVP = 6,
    BGM_RaidBoss = 7,
    Menu_button = 8,
    Menu_buy = 9,
    Menu_sell = 10,
    Skill_levup = 11,
    equip = 12,
    Hero_upgrade = 13,
    Gacha_start = 14,
    Gacha_result = 15,
    Gacha_hero = 16,
    In_count = 17,
    In_ing = 18,
    in_fail = 19,
    in_success = 20,
    Star_result = 21,
    SoldOut = 22,
    StgStart1 = 23,
    Critical = 24,
    Hit = 25,
    Lskill_shining = 26,
    dropSound = 27,
    successSound = 28,
    failSound = 29,
    levelupSound = 30,
    repairSound = 31,
    skillGaugeEffectSound = 32,
    Start_Logo = 33,
    Stage_G_Start = 34,
    Company_Tap = 35,
    Tap_1 = 36,
    Tap_2 = 37,
    Tap_3 = 38,
    MenuFX = 99,
    menu_button_1 = 100,
    EndMenuFX = 101,
};

// The member's name, which names its sound; empty for a value outside the list.
std::string_view SoundIndexName(SoundIndex index);

// A music object: the intro plays from creation, the loop takes over 0.1 s before the intro ends.
class Bgm_Control : public eng::Component {
public:
    eng::Ref<eng::AudioSource> m_pIntro;
    eng::Ref<eng::AudioSource> m_pLoop;   // may be absent

    void setVolume(float _vol);
    void Start() override;
    void OnEnable() override;

    // Lets bundle templates carry the component: {"type": "Bgm_Control", "intro": <child>, "loop": <child>}.
    static void RegisterTemplate();

private:
    void scheduleLoop();
    bool m_ranStart = false;
};

class SoundManager : public eng::Component {
public:
    // The manager found among the scene's objects; when the scene has none, one is made on an
    // object kept across scene loads.
    static SoundManager& instance();
    // Drops the instance and every sound object it made (restart, tests).
    static void reset();

    static constexpr const char* fxPath = "Sound/FX/{0}";
    static constexpr const char* bgmPath = "Sound/BGM/";
    static constexpr float bgVol = 1.0f;
    static constexpr float localBgVol = 0.6f;

    // Member names of a hero or boss sound entry of the local sound tables.
    static constexpr const char* US_Natk = "Natk";
    static constexpr const char* US_MainSk = "MainSk";
    static constexpr const char* US_Sk[7] = {"Sk1", "Sk2", "Sk3", "Sk4", "Sk5", "Sk6", "Sk7"};
    static constexpr const char* US_Die = "Die";
    static constexpr const char* US_Hit = "Hit";
    static constexpr const char* US_Enter = "Enter";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayBgm(SoundIndex index);
    void BgmOn(bool bOn);
    void EffectOn(bool bOn);
    void EffectSoundRelease();
    void playFxSound(SoundIndex type) { playFxSound(type, false); }
    void playFxSound(SoundIndex type, bool bLoop);
    void stopFxSound(SoundIndex type);
    void stopAllLoopSound();
    void playUnitFxSound(const std::string& _name) { playUnitFxSound(_name, 1.0f); }
    void playUnitFxSound(const std::string& _name, float vol) { playUnitFxSound(_name, vol, FxSoundHolder::Battle); }
    // The sound's bundle reference is kept for `holder` until releaseAllFxSound(holder).
    void playUnitFxSound(const std::string& _name, float vol, FxSoundHolder holder);
    void saveSoundSetting();

    bool BgSoundOn = false;
    bool EffSoundOn = false;

    // ---- readable state ----
    SoundIndex bgmSoundIndex() const { return m_bgmSoundIndex; }
    Bgm_Control* bgmSnd() const { return m_bgmSnd.get(); }
    int effectCount() const { return int(effectList.size()); }
    int loopCount() const { return int(loopList.size()); }
    eng::AudioSource* loopSource(SoundIndex type) const;
    float effVol() const { return m_effVol; }

    // ---- older entry points, kept for callers written before the sound service ----
    void PlayBGM(SoundIndex index);
    void PlaySound(SoundIndex index);
    SoundIndex currentBGM() const { return m_bgmSoundIndex; }
    const std::vector<SoundIndex>& playedSounds() const { return m_sounds; }
    const std::vector<SoundIndex>& playedBGMs() const { return m_bgms; }

private:
    void readSettings();
    void releaseBgm();
    void onBundleBgmArrived(SoundIndex index, const std::string& name);
    void onUnitFxArrived(const std::string& name, float vol);

    bool m_bOwnObject = false;   // made by instance(), not placed in the scene
    eng::Ref<Bgm_Control> m_bgmSnd;
    SoundIndex m_bgmSoundIndex = SoundIndex::NONE;
    std::vector<eng::Ref<eng::AudioSource>> effectList;
    std::map<SoundIndex, eng::Ref<eng::AudioSource>> loopList;
    std::map<SoundIndex, bool> fxObjList;   // index -> its local resource exists
    std::string m_path;
    float m_effVol = 1.0f;
    std::vector<SoundIndex> m_sounds;
    std::vector<SoundIndex> m_bgms;
};
