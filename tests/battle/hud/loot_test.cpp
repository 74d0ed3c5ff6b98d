// The battle's loot on the stage HUD: gold and box count-ups, boxes that pop out, slide, wobble and
// rest, their flight to the box icon, and the loot's release.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/HudFixture.h"
#include "app/SoundManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "battle/flow/hud/InGameItemControl.h"
#include "battle/flow/hud/InGameItemManager.h"
#include "battle/units/UnitManager.h"
#include "data/DefineClass.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Camera.h"
#include "platform/Log.h"
#include "toolkit/GUICamera.h"
#include "toolkit/Layouts.h"

namespace {

using State = InGameItemControl::State;
constexpr float kFrame = 0.05f;

struct Loot : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        Open(UI_InfoType::InGameUI);
        Manager().init_InGameItemManager();
    }
    static InGameItemManager& Manager() { return InGameItemManager::instance(); }
    // One frame as the battle runs it: the scene (the boxes), then the battle's frame (the counters).
    static void Frame(float dt = kFrame) {
        eng::Engine::instance().Step(dt);
        Manager().Update();
    }
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // A box dropped at the point with the placement draws given (height, angle, distance).
    static InGameItemControl* Drop(const eng::Vector3& at, double height = 20, double angle = 0, double distance = 18) {
        eng::Random::presentation().ScriptNext({height, angle, distance});
        const size_t before = Manager().itemList().size();
        Manager().make_InGameItem(DefineClass::gDropStartPos, DefineClass::gDropEndPos, at, DefineClass::gDropTime,
                                  GetItemData(MoneyType::PmtMtr, 7, 1, -1));
        EXPECT_EQ(Manager().itemList().size(), before + 1);
        return Manager().itemList().back().get();
    }
    // Frames until the box has come to rest (or the budget runs out).
    static void Rest(InGameItemControl* box) {
        for (int i = 0; i < 100 && box->get_State() != State::End; ++i) Frame();
    }
    std::string GoldText() const { return Text("TopUI/GoldNum"); }
    std::string BoxText() const { return Text("TopUI/ItemNum"); }
};

}  // namespace

TEST_F(Loot, GoldCountsUpOverHalfASecondAndASecondAddRestartsFromTheValueShown) {
    Manager().add_Gold(100);
    Frames(4);  // 0.2 s
    EXPECT_EQ(GoldText(), "40");
    Manager().add_Gold(50);
    EXPECT_EQ(Manager().goldNum(), 150);
    EXPECT_EQ(Manager().preGoldNum(), 40);
    Frames(5);  // half of the new count-up: 40 + 110 × 0.5
    EXPECT_EQ(GoldText(), "95");
    Frames(5);
    EXPECT_EQ(GoldText(), "150");
    EXPECT_FALSE(Manager().bGoldAni);
    // Truncated on the way, exact at the end: 7 over thirds of the count-up.
    Manager().add_Gold(7);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Frame(InGameItemManager::m_fCountingAniTime / 3.f);
        shown.push_back(GoldText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"152", "154", "157"}));
    // Boxes count on their own counter; a new set-up starts both at 0 and keeps the count-up times.
    Manager().add_Box(2);
    Frame(0.1f);
    EXPECT_EQ(Manager().aniBoxNum(), 0);
    EXPECT_EQ(BoxText(), "0");
    Frame(0.1f);
    EXPECT_EQ(BoxText(), "0");  // 2 × 0.4 truncated
    const float boxTime = Manager().boxAniTime();
    Manager().init_InGameItemManager();
    EXPECT_EQ(Manager().goldNum(), 0);
    EXPECT_EQ(Manager().aniGoldNum(), 0);
    EXPECT_EQ(Manager().boxNum(), 0);
    EXPECT_FALSE(Manager().bBoxAni);
    EXPECT_FLOAT_EQ(Manager().boxAniTime(), boxTime);
    EXPECT_TRUE(Manager().hasItemTemplate());
}

TEST_F(Loot, ABoxPopsOutAboveTheMonsterSlidesAwayWobblesAndRestsAtScaleThree) {
    const eng::Vector3 at{10.f, 0.f, -4.f};
    InGameItemControl* box = Drop(at, 22.5, 0, 18);
    ASSERT_NE(box, nullptr);
    eng::Transform& t = box->transform();
    EXPECT_EQ(box->get_State(), State::Drop);
    EXPECT_EQ(box->object()->parent(), UnitManager::instance().heroParent()->object());
    // First placed above the monster, until its first frame.
    EXPECT_EQ(t.position(), at + eng::Vector3(0.f, 22.5f, 0.f));
    EXPECT_EQ(t.localScale(), eng::Vector3(3.f, 3.f, 3.f));
    // The shipped box plays its drop clip, which sets the slide to half a second.
    ASSERT_NE(box->m_Ani.get(), nullptr);
    EXPECT_TRUE(box->m_Ani->IsPlaying("Drop"));
    EXPECT_FLOAT_EQ(box->endTime(), 0.5f);
    Frames(5);
    EXPECT_NEAR(t.position().x, at.x + 9.f, 1e-3f);  // halfway, on the ground
    EXPECT_NEAR(t.position().y, 0.f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(eng::Vector3::Distance(t.position(), at + eng::Vector3(18.f, 0.f, 0.f)), 0.f, 1e-3f);

    // The wobble: five 0.1 s steps, each axis reaching its peak at the step's end.
    std::vector<eng::Vector3> stepEnds;
    int steps = 0;
    for (int i = 0; i < 40 && box->get_State() != State::End; ++i) {
        Frame();
        if (box->get_State() == State::EndEffect && box->effectCurrentCount > steps) {
            steps = box->effectCurrentCount;
            stepEnds.push_back(t.localScale());
        }
    }
    const std::vector<eng::Vector3> peaks = {{3.05f, 3.f, 3.f}, {3.f, 3.04f, 3.f}, {3.03f, 3.f, 3.f},
                                             {3.f, 3.02f, 3.f}, {3.01f, 3.f, 3.f}};
    ASSERT_EQ(stepEnds.size(), peaks.size());
    for (size_t i = 0; i < peaks.size(); ++i) {
        EXPECT_NEAR(stepEnds[i].x, peaks[i].x, 1e-4f) << i;
        EXPECT_NEAR(stepEnds[i].y, peaks[i].y, 1e-4f) << i;
        EXPECT_FLOAT_EQ(stepEnds[i].z, 3.f) << i;
    }
    EXPECT_EQ(box->get_State(), State::End);
    EXPECT_EQ(t.localScale(), eng::Vector3(3.f, 3.f, 3.f));
    const eng::Vector3 rest = t.position();
    Frames(20);
    EXPECT_EQ(t.position(), rest);
    EXPECT_EQ(Manager().boxNum(), 0);  // nothing counts until the flight
}

TEST_F(Loot, PlacementDrawsComeFromThePresentationStreamWithinTheirRanges) {
    const int64_t shared = eng::Random::instance().drawCount();
    const eng::Vector3 at{-3.f, 0.f, 5.f};
    std::vector<int> distances;
    for (int i = 0; i < 40; ++i) {
        Manager().make_InGameItem(DefineClass::gDropStartPos, DefineClass::gDropEndPos, at, DefineClass::gDropTime,
                                  GetItemData(MoneyType::EtcIt, 1, 1, -1));
        InGameItemControl* box = Manager().itemList().back().get();
        const float height = box->transform().position().y;
        EXPECT_GE(height, 15.f);
        EXPECT_LE(height, 25.f);
        EXPECT_GE(box->rndAngle, 0.f);
        EXPECT_LE(box->rndAngle, 360.f);
        const float d = eng::Vector3::Distance(box->endPos(), at);
        EXPECT_NEAR(d, std::round(d), 1e-3f);
        distances.push_back(int(std::lround(d)));
        EXPECT_NEAR(box->endPos().y, at.y, 1e-4f);
    }
    for (int d : distances) {
        EXPECT_GE(d, 15);
        EXPECT_LE(d, 21);
    }
    EXPECT_GT(std::count(distances.begin(), distances.end(), 21), 0);  // both ends can come out
    EXPECT_GT(std::count(distances.begin(), distances.end(), 15), 0);
    EXPECT_EQ(eng::Random::instance().drawCount(), shared);  // no battle draw taken
}

TEST_F(Loot, ABoxWithoutTheDropClipSlidesForTheGivenDropTime) {
    // A template whose model has an animation player but no drop clip, and one with none at all.
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "player without the clip" : "no player");
        TearDown();
        SetUp();
        eng::Resources::RegisterPrefab(InGameItemManager::kBoxPath, [player](eng::Object* parent) {
            eng::Object* o = eng::Object::Create("Tresure_Box_01", parent);
            o->AddComponent<InGameItemControl>();
            if (player) o->AddComponent<eng::Animation>()->AddClip("Idle", 1.f);
            return o;
        });
        Manager().setLoadItemObject();
        InGameItemControl* box = Drop({}, 20, 0, 21);
        EXPECT_FLOAT_EQ(box->endTime(), DefineClass::gDropTime);
        Frames(7);  // 0.35 s: halfway
        EXPECT_NEAR(box->transform().position().x, 10.5f, 1e-3f);
        EXPECT_EQ(box->get_State(), State::Drop);
        Frames(8);
        EXPECT_EQ(box->get_State(), State::EndEffect);
        EXPECT_NEAR(box->transform().position().x, 21.f, 1e-3f);
    }
}

TEST_F(Loot, ARoundWonSendsEveryBoxToTheIconOneAfterAnotherAndEachCountsOnArrival) {
    // The scene's cameras: the icon's screen spot is taken 50 units in front of the main camera.
    tk::GUICamera* gui = tk::GUICamera::Main();
    if (!gui) gui = eng::Object::Create("GUICamera")->AddComponent<tk::GUICamera>();
    gui->transform().setPosition({-2000.f, 0.f, 0.f});  // over the interface, as the game scene has it
    CameraManager* cameras = CameraManager::Make(nullptr, gui);
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->mainCamera.get(), nullptr);
    eng::Transform& eye = cameras->mainCamera->transform();
    const eng::Vector3 icon = Facade().get_ItemIconPos(MoneyType::Equip);
    const eng::Vector3 viewport = gui->WorldToViewportPoint(icon);
    const eng::Vector3 goal = cameras->mainCamera->ViewportToWorldPoint({viewport.x, viewport.y, 50.f});
    // The icon is right of the screen's middle on the top bar: so is the goal, 50 units out.
    EXPECT_GT(viewport.x, 0.5f);
    EXPECT_GT(eng::Vector3::Dot(goal - eye.position(), eye.right()), 0.f);
    EXPECT_NEAR(eng::Vector3::Dot(goal - eye.position(), eye.forward()), 50.f, 1e-2f);

    SoundManager::instance().EffSoundOn = true;
    tk::Layouts::Register("Sound/FX/In_count", [] {
        eng::Object* o = eng::Object::Create("In_count");
        auto* src = o->AddComponent<eng::AudioSource>();
        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = "In_count";
        clip->length = 0.3f;
        src->setClip(clip);
        src->setPlayOnAwake(true);
        return o;
    });
    eng::AudioLog::Clear();
    std::vector<InGameItemControl*> boxes;
    for (int i = 0; i < 10; ++i) boxes.push_back(Drop({float(i) * 3.f, 0.f, 0.f}, 20, 36.0 * i, 15 + i % 7));
    Rest(boxes.back());
    // One box more, still sliding when the round is won.
    InGameItemControl* late = Drop({0.f, 0.f, 30.f}, 20, 90, 15);
    Frame();
    ASSERT_EQ(late->get_State(), State::Drop);
    const eng::Vector3 lateFrom = late->transform().position();

    Manager().get_AllItem();
    for (InGameItemControl* b : boxes) {
        EXPECT_EQ(b->get_State(), State::MoveUI);
        EXPECT_LT(eng::Vector3::Distance(b->movePos, goal), 1e-3f);
    }
    EXPECT_EQ(late->get_State(), State::MoveUI);
    EXPECT_EQ(late->startPos(), lateFrom);  // it flies from where it was
    std::vector<eng::Vector3> from;
    for (InGameItemControl* b : boxes) from.push_back(b->transform().position());

    // Each leaves 0.05 s after the one before it: the 10th 0.45 s after the first.
    std::vector<int> leftAt(boxes.size(), -1);
    std::vector<eng::Ref<InGameItemControl>> refs(boxes.begin(), boxes.end());
    std::vector<int> counted;
    eng::Object* boxIcon = Widget("TopUI/BoxIcon");
    ASSERT_NE(boxIcon, nullptr);
    float iconPunch = 1.f;
    int frame = 0;
    for (; frame < 40 && !Manager().itemList().empty(); ++frame) {
        Frame();
        iconPunch = std::max(iconPunch, boxIcon->transform().localScale().x);
        for (size_t i = 0; i < refs.size(); ++i)
            if (leftAt[i] < 0 && (!refs[i] || refs[i]->transform().position() != from[i])) leftAt[i] = frame;
        counted.push_back(Manager().boxNum());
    }
    // (A wait of a few 0.05 s steps can keep a rounding crumb that costs it one more frame.)
    EXPECT_EQ(leftAt[0], 0);
    for (size_t i = 1; i < leftAt.size(); ++i) {
        EXPECT_GE(leftAt[i], leftAt[i - 1]) << i;
        EXPECT_TRUE(leftAt[i] == int(i) || leftAt[i] == int(i) + 1) << i << ": " << leftAt[i];
    }
    EXPECT_EQ(leftAt[9], 9);  // 0.45 s after the first
    EXPECT_TRUE(Manager().itemList().empty());
    for (const auto& r : refs) EXPECT_FALSE(r) << "a counted box is destroyed";
    EXPECT_EQ(Manager().boxNum(), 11);
    EXPECT_GT(iconPunch, 1.01f);  // the box icon punches as boxes arrive
    // The counter only rises.
    for (size_t i = 1; i < counted.size(); ++i) EXPECT_LE(counted[i - 1], counted[i]);
    Frames(10);
    EXPECT_EQ(eng::AudioLog::Count(eng::AudioEvent::Play, "In_count"), 11u);  // one per arrival
    EXPECT_EQ(BoxText(), "11");
    EXPECT_EQ(Manager().aniBoxNum(), 11);
}

TEST_F(Loot, AFlightCountsOnlyWithinFiveUnitsOfTheIcon) {
    // No cameras: the goal is the icon's own point.
    const eng::Vector3 icon = Facade().get_ItemIconPos(MoneyType::Equip);
    InGameItemControl* box = Drop(icon + eng::Vector3(100.f, 0.f, 0.f), 20, 0, 15);
    Rest(box);
    ASSERT_EQ(box->get_State(), State::End);
    const eng::Ref<InGameItemControl> ref(box);
    const float start = eng::Vector3::Distance(box->transform().position(), icon);  // 115
    Manager().get_AllItem();
    // The 0.5 s flight: at 0.45 s it is still 11.5 away, at its end it is there and counts.
    Frames(9);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(eng::Vector3::Distance(box->transform().position(), icon), start * 0.1f, 1e-2f);
    EXPECT_EQ(Manager().boxNum(), 0);
    Frame();
    EXPECT_EQ(Manager().boxNum(), 1);
    Frame();
    EXPECT_FALSE(ref);
    // A flight that ends within 5 units of the icon counts in its first moving frame.
    InGameItemControl* near = Drop(icon - eng::Vector3(19.f, 0.f, 0.f), 20, 0, 15);
    Rest(near);
    Manager().get_AllItem();
    Frame();
    EXPECT_EQ(Manager().boxNum(), 2);
}

TEST_F(Loot, ABoxDestroyedElsewhereIsSkippedAndReleaseTakesTheRestAndTheTemplate) {
    InGameItemControl* a = Drop({}, 20, 0, 15);
    InGameItemControl* b = Drop({5.f, 0.f, 0.f}, 20, 90, 16);
    const eng::Ref<InGameItemControl> keep(b);
    eng::Object::Destroy(a->object());
    Frame();
    Manager().get_AllItem();
    EXPECT_EQ(b->get_State(), State::MoveUI);
    Manager().Release();
    Frame();
    EXPECT_FALSE(keep);
    EXPECT_TRUE(Manager().itemList().empty());
    EXPECT_FALSE(Manager().hasItemTemplate());
    // Without the template a drop makes nothing and says so.
    platform::LogCapture log;
    Manager().make_InGameItem({0, 20, 0}, {25, 0, 0}, {}, 0.7f, GetItemData(MoneyType::EtcIt, 1, 1, -1));
    EXPECT_TRUE(Manager().itemList().empty());
    EXPECT_TRUE(log.containsSubstr("without the box template"));
    Manager().get_AllItem();  // nothing to send
}

TEST_F(Loot, TheBoxTextureOfAKindGoesOnEveryMaterialWhenItExists) {
    InGameItemControl* box = Drop({}, 20, 0, 15);
    auto* renderer = box->object()->GetComponentInChildren<eng::MeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->materials().empty());
    box->set_BoxTextureType(InGameItemControl::BoxType::Gold);  // no such texture: unchanged
    EXPECT_EQ(renderer->material()->mainTexture(), nullptr);
    auto gold = std::make_shared<eng::Texture>(eng::Texture{"Tresure_Box_02", 64, 64});
    eng::Resources::RegisterTexture("Effect/UI/Ani/Box/Tex/Tresure_Box_02", gold);
    box->set_BoxTextureType(InGameItemControl::BoxType::Gold);
    for (const auto& m : renderer->materials()) EXPECT_EQ(m->mainTexture(), gold);
}
