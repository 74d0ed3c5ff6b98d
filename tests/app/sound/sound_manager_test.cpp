#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/assets/BundleFixture.h"
#include "data/text/TextData.h"
#include "engine/Object.h"
#include "platform/Log.h"

using eng::AudioEvent;
using eng::AudioLog;

namespace {

// The clip carries a name and a length but no sound data. The name is what the tests look up in
// AudioLog, and the length decides when a one-shot ends or a music loop is scheduled.
eng::AudioSource* AddSource(eng::Object* o, std::string clip, float length, bool playOnAwake) {
    auto* src = o->AddComponent<eng::AudioSource>();
    auto c = std::make_shared<eng::AudioClip>();
    c->name = std::move(clip);
    c->length = length;
    src->setClip(c);
    src->setPlayOnAwake(playOnAwake);
    return src;
}

// The shipped music layouts: an intro that plays on creation and a loop that waits to be scheduled.
void RegisterLocalMusic(const std::string& index, float introLength) {
    // Index and length are captured by value because the factory can run long after this function
    // has returned; a captured reference would dangle by then.
    tk::Layouts::Register("Sound/BGM/" + index, [index, introLength] {
        eng::Object* root = eng::Object::Create(index);
        eng::Object* intro = eng::Object::Create("Intro", root);
        eng::Object* loop = eng::Object::Create("Loop", root);
        auto* ctrl = root->AddComponent<Bgm_Control>();
        ctrl->m_pIntro = AddSource(intro, index + "_intro", introLength, true);
        eng::AudioSource* l = AddSource(loop, index + "_loop", 60.f, false);
        l->setLoop(true);
        ctrl->m_pLoop = l;
        return root;
    });
}

// The object and its clip share one name, so a test can use the same string for FindObject and for
// the log.
void RegisterEffect(const std::string& index, float length) {
    tk::Layouts::Register("Sound/FX/" + index, [index, length] {
        eng::Object* o = eng::Object::Create(index);
        AddSource(o, index, length, true);
        return o;
    });
}

class Sound : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        RegisterLocalMusic("BGM_Title", 20.f);
        RegisterLocalMusic("BGM_Main", 15.f);
        // The lengths matter to the tests: Tap_3 must run out within the 30 frames of the clean-up
        // check, and In_ing within the 60 frames of the loop check, or those tests would prove
        // nothing.
        RegisterEffect("Tap_3", 0.5f);
        RegisterEffect("In_ing", 1.f);
        RegisterEffect("menu_button_1", 0.3f);
        RegisterEffect("MenuFX", 0.3f);
        RegisterEffect("EndMenuFX", 0.3f);
    }
    // Asks for the instance on each call instead of keeping a reference, because one test calls
    // SoundManager::reset().
    static SoundManager& snd() { return SoundManager::instance(); }
};

}  // namespace

TEST_F(Sound, TitleMusicPlaysOnceAtItsVolumeAndTheLoopIsScheduledBeforeTheIntroEnds) {
    snd().PlayBgm(SoundIndex::BGM_Title);
    Frames(2);
    snd().PlayBgm(SoundIndex::BGM_Title);   // the music playing now is not restarted
    Frames(2);

    const auto plays = AudioLog::Find(AudioEvent::Play, "BGM_Title_intro");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, SoundManager::localBgVol);
    const auto schedules = AudioLog::Find(AudioEvent::Schedule, "BGM_Title_loop");
    ASSERT_EQ(schedules.size(), 1u);
    // The loop is scheduled 0.1 s before the intro ends: a 20 s intro gives a delay of 19.9 s.
    EXPECT_NEAR(schedules[0].delay, 20.0 - 0.1, 1e-5);
    EXPECT_FLOAT_EQ(schedules[0].volume, SoundManager::localBgVol);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop), 0u);
    ASSERT_NE(snd().bgmSnd(), nullptr);
    // Only a few frames of the 20 s intro have passed, so a source that is merely scheduled
    // already counts as playing.
    EXPECT_TRUE(snd().bgmSnd()->m_pLoop->isPlaying());

    // Silence, then the same music again: it plays anew.
    snd().PlayBgm(SoundIndex::NONE);
    Frames(1);
    EXPECT_EQ(snd().bgmSnd(), nullptr);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "BGM_Title_intro"), 1u);
    snd().PlayBgm(SoundIndex::BGM_Title);
    Frames(2);
    // The log was not cleared, so this is the first play plus the one after the silence.
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "BGM_Title_intro"), 2u);
}

// The client program keeps no audio log: the sources play and schedule all the same.
TEST_F(Sound, MusicPlaysAndItsLoopIsScheduledWhileTheAudioLogIsNotKept) {
    // Cleared before logging is switched off, so that any entry found later must have been written
    // while it was off.
    AudioLog::Clear();
    AudioLog::Keep(false);
    snd().PlayBgm(SoundIndex::BGM_Title);
    Frames(2);
    const size_t written = AudioLog::entries().size();
    // Logging goes back on before the first assertion. A failing ASSERT leaves the test at once
    // and would otherwise leave the log switched off for the tests that follow.
    AudioLog::Keep(true);
    EXPECT_EQ(written, 0u);
    ASSERT_NE(snd().bgmSnd(), nullptr);
    EXPECT_TRUE(snd().bgmSnd()->m_pIntro->isPlaying());
    EXPECT_TRUE(snd().bgmSnd()->m_pLoop->isPlaying());
}

TEST_F(Sound, BundleMusicIsGivenBackAtTheSwitchAndLoadedAgainOnTheWayBack) {
    snd().PlayBgm(SoundIndex::BGM_Map);
    EXPECT_EQ(snd().bgmSoundIndex(), SoundIndex::BGM_Map);   // at once, before the bundle is in
    ASSERT_TRUE(Settle());
    Frames(1);
    const auto plays = AudioLog::Find(AudioEvent::Play, "bgm_map_intro");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, SoundManager::bgVol);
    const auto schedules = AudioLog::Find(AudioEvent::Schedule, "bgm_map_loop");
    ASSERT_EQ(schedules.size(), 1u);
    // The bundle's intro is 12 s long, so the same 0.1 s lead gives 11.9 s.
    EXPECT_NEAR(schedules[0].delay, 12.0 - 0.1, 1e-5);

    snd().PlayBgm(SoundIndex::BGM_Battle);
    // No frame has run since the new request: the old music is stopped, its asset dropped and its
    // bundle unloaded within PlayBgm, without waiting for the next track to load.
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "bgm_map_intro"), 1u);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "bgm_map_loop"), 1u);
    EXPECT_EQ(assets().getAssetData("bgm_map"), nullptr);
    EXPECT_FALSE(store().isLoaded("sound/bgm_map"));
    ASSERT_TRUE(Settle());
    Frames(1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "bgm_battle_intro"), 1u);

    snd().PlayBgm(SoundIndex::BGM_Map);
    ASSERT_TRUE(Settle());
    Frames(1);
    // The second fetch shows that the bundle was really unloaded at the switch and not served from
    // a kept copy.
    EXPECT_EQ(store().fetchCount("sound/bgm_map"), 2);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "bgm_map_intro"), 2u);
    EXPECT_FALSE(store().isLoaded("sound/bgm_battle"));
}

TEST_F(Sound, TheMenuRangePlaysNothingWhileEffectsUpTo98Play) {
    struct Case {
        SoundIndex index;
        size_t plays;
    };
    // Layouts for the three menu effects are registered, so their zero plays come from the index
    // and not from a missing layout. Tap_3 has to stay last, because the checks after the loop
    // expect its one-shot to be the single effect still there.
    const std::vector<Case> cases = {
        {SoundIndex::MenuFX, 0}, {SoundIndex::menu_button_1, 0}, {SoundIndex::EndMenuFX, 0},
        {SoundIndex::NONE, 0},   {SoundIndex::Tap_3, 1},
    };
    for (const Case& c : cases) {
        AudioLog::Clear();
        snd().playFxSound(c.index);
        Frames(1);
        EXPECT_EQ(AudioLog::Count(AudioEvent::Play), c.plays) << SoundIndexName(c.index);
    }
    // A finished one-shot is cleared away.
    EXPECT_EQ(snd().effectCount(), 1);
    Frames(30);
    EXPECT_EQ(snd().effectCount(), 0);
    EXPECT_EQ(eng::FindObject("Tap_3"), nullptr);
}

// A second request for a loop that is already running adds neither a source nor a play. Stopping
// the loop frees its index at once, so the next request starts a new one.
TEST_F(Sound, OneLoopPerIndexUntilItIsStopped) {
    snd().playFxSound(SoundIndex::In_ing, true);
    snd().playFxSound(SoundIndex::In_ing, true);
    Frames(60);   // well past the clip's length: a loop keeps playing
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "In_ing"), 1u);
    EXPECT_EQ(snd().loopCount(), 1);
    ASSERT_NE(snd().loopSource(SoundIndex::In_ing), nullptr);
    EXPECT_TRUE(snd().loopSource(SoundIndex::In_ing)->isPlaying());
    EXPECT_TRUE(AudioLog::Find(AudioEvent::Play, "In_ing")[0].loop);

    snd().stopFxSound(SoundIndex::In_ing);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "In_ing"), 1u);
    EXPECT_EQ(snd().loopCount(), 0);
    snd().playFxSound(SoundIndex::In_ing, true);
    Frames(1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "In_ing"), 2u);
}

TEST_F(Sound, TheSwitchesSilenceWhatTheyShould) {
    snd().PlayBgm(SoundIndex::BGM_Title);
    snd().playFxSound(SoundIndex::Tap_3);
    snd().playFxSound(SoundIndex::In_ing, true);
    Frames(1);

    // Effects off: one-shots vanish, the loop goes on, new requests play nothing.
    snd().EffectOn(false);
    Frames(1);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "Tap_3"), 1u);
    EXPECT_EQ(snd().effectCount(), 0);
    EXPECT_TRUE(snd().loopSource(SoundIndex::In_ing)->isPlaying());
    snd().playFxSound(SoundIndex::Tap_3);
    // With effects off a unit sound is not even loaded, which is why its asset is still null three
    // frames later.
    snd().playUnitFxSound("snd_101_atk");
    Frames(3);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "Tap_3"), 1u);
    EXPECT_EQ(assets().getAssetData("snd_101_atk"), nullptr);

    // Music off hides the music; on again, the intro restarts and the loop is scheduled anew.
    snd().BgmOn(false);
    // Both stops are logged inside BgmOn(false), before another frame runs. The music object
    // itself stays, so bgmSnd() can still be used here and BgmOn(true) can restart it.
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "BGM_Title_intro"), 1u);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Stop, "BGM_Title_loop"), 1u);
    EXPECT_FALSE(snd().bgmSnd()->m_pLoop->isPlaying());
    snd().BgmOn(true);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "BGM_Title_intro"), 2u);
    EXPECT_EQ(AudioLog::Count(AudioEvent::Schedule, "BGM_Title_loop"), 2u);

    // Music switched off while a bundle music is loading: it arrives hidden.
    snd().BgmOn(false);
    snd().PlayBgm(SoundIndex::BGM_PVP);
    ASSERT_TRUE(Settle());
    Frames(2);
    // The music object exists but is inactive, and its intro has logged no play at all, not even a
    // brief one before hiding.
    ASSERT_NE(snd().bgmSnd(), nullptr);
    EXPECT_FALSE(snd().bgmSnd()->object()->activeSelf());
    EXPECT_EQ(AudioLog::Count(AudioEvent::Play, "bgm_pvp_intro"), 0u);
}

// Three requests with different volumes wait for their bundles together. Each volume has to stay
// with its own request until that bundle arrives, whatever the order of arrival.
TEST_F(Sound, ALateHeroSoundPlaysAtItsOwnVolume) {
    snd().playUnitFxSound("SND_102_ATK", 0.3f);   // bundles are named in lower case
    snd().playUnitFxSound("snd_101_atk", 0.9f);
    snd().playUnitFxSound("boss_700_enter", 0.5f);
    ASSERT_TRUE(Settle());
    Frames(1);

    const auto p102 = AudioLog::Find(AudioEvent::Play, "snd_102_atk");
    const auto p101 = AudioLog::Find(AudioEvent::Play, "snd_101_atk");
    // The log is searched by clip name, which for this bundle differs from the bundle name.
    const auto boss = AudioLog::Find(AudioEvent::Play, "boss_700_enter_clip");
    ASSERT_EQ(p102.size(), 1u);
    ASSERT_EQ(p101.size(), 1u);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_FLOAT_EQ(p102[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(p101[0].volume, 0.9f);
    EXPECT_FLOAT_EQ(boss[0].volume, 0.5f);
    // A bare clip plays on a top-level object named after its bundle.
    eng::Object* holder = eng::FindObject("snd_102_atk");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->parent(), nullptr);

    // Present bundles play at once; every play is one more reference, all given back together.
    snd().playUnitFxSound("snd_101_atk", 0.2f);
    EXPECT_EQ(AudioLog::Find(AudioEvent::Play, "snd_101_atk").back().volume, 0.2f);
    // One reference from the first play and one from the replay. The single release call below
    // gives back both, which leaves no bundle loaded.
    EXPECT_EQ(assets().refCount("snd_101_atk"), 2);
    assets().releaseAllFxSound(FxSoundHolder::Battle);
    EXPECT_TRUE(store().loadedBundles().empty());

    platform::LogCapture log;
    // The failure is set up before the request that should meet it. Settle() still succeeds, so a
    // failed load counts as finished and shows up only as an error in the log.
    store().InjectFailure("sound/snd_101_hit", "gone");
    snd().playUnitFxSound("snd_101_hit");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Assst is NULL"));
}

TEST_F(Sound, SaveSoundSettingWritesBothSwitchesAndARestartReadsThem) {
    platform::Settings& settings = platform::Settings::instance();
    snd().EffectOn(false);
    snd().BgmOn(true);
    snd().saveSoundSetting();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(settings.GetInt(TextData::FXSoundKey, -1), 0);
    EXPECT_EQ(settings.GetInt(TextData::BGSoundkey, -1), 1);

    struct Case {
        const char* what;
        int fx;   // -1: key absent
        int bg;
        bool effects;
        bool music;
    };
    // The effects key decides whether saved settings count at all. In the last case music is
    // stored as 0, but the effects key is absent, so both switches start on and 1 is written to
    // both keys. In the second case the effects key is present, so the absent music key reads as
    // off.
    const std::vector<Case> cases = {
        {"first start", -1, -1, true, true},
        {"effects saved, music never", 1, -1, true, false},
        {"effects off", 0, 1, false, true},
        {"both off", 0, 0, false, false},
        {"music saved, effects never", -1, 0, true, true},
    };
    for (const Case& c : cases) {
        // The order matters: the old manager goes first, then the settings are prepared, and only
        // then does instance() build a manager that reads them.
        SoundManager::reset();
        settings.DeleteAll();
        if (c.fx >= 0) settings.SetInt(TextData::FXSoundKey, c.fx);
        if (c.bg >= 0) settings.SetInt(TextData::BGSoundkey, c.bg);
        SoundManager& m = SoundManager::instance();
        EXPECT_EQ(m.EffSoundOn, c.effects) << c.what;
        EXPECT_EQ(m.BgSoundOn, c.music) << c.what;
        if (c.fx < 0) {
            EXPECT_EQ(settings.GetInt(TextData::FXSoundKey, -1), 1) << c.what;
            EXPECT_EQ(settings.GetInt(TextData::BGSoundkey, -1), 1) << c.what;
        }
    }
}
