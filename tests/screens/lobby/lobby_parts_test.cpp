// The lobby's building plates and walkers as the player sees them: a plate's lock, tint, effect and
// badges, a walker's name plate, chat bubble, walk and arrival.
#include "app/shell/ShellHarness.h"

#include <nlohmann/json.hpp>

#include "app/TimeManager.h"
#include "data/DefineClass.h"
#include "engine/Animation.h"
#include "battle/flow/map/MapInfo.h"
#include "engine/Camera.h"
#include "engine/Bundles.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "platform/Log.h"
#include "screens/lobby/Dungeon_UIBtn.h"
#include "screens/lobby/LobbyUnit.h"
#include "social/guild/GuildManager.h"
#include "test_support/TestData.h"
#include "toolkit/Sprite.h"

namespace {

using M = DungeonMapType;

// Guild battles run all day on every weekday, or on no day of this week but another weekday.
void GuildBattleOpen(bool on) {
    const int today = static_cast<int>(TimeManager::GameNow().dayOfWeek());
    // Hours 0 to 24 keep the time of day from deciding. These are static values that outlive a
    // plate, so the test that calls this resets them at its end.
    DefineClass::GuildBattleStartHour = 0;
    DefineClass::GuildBattleEndHour = 24;
    // Each weekday has one bit, and 0 stands for no restriction. If today is 3, closing sets bit
    // 4, which is 16; if today is 6, the remainder wraps to bit 0, which is 1.
    GuildManager::instance().guildBattleWeekValue = on ? 0 : 1 << ((today + 1) % 7);
}

class LobbyParts : public ShellHarness {
protected:
    void SetUp() override {
        ShellHarness::SetUp();
        // The paths must be set before the boot and before a test loads the lobby map, which comes
        // out of these fixture files.
        eng::ExpansionFiles::SetPaths((TestDataDir() / "expansion").string());
        BootToLobby();
    }

    // Builds a plate with its own anchor and effect on each call. The position goes on the
    // anchor's child, because the plate is pinned to that child while UIObj keeps the anchor
    // itself.
    static Dungeon_UIBtn* Plate(M type) {
        eng::Object* anchor = eng::Object::Create("Anchor");
        eng::Object* spot = eng::Object::Create("Spot", anchor);
        spot->transform().setPosition({10.f, 5.f, 30.f});
        eng::Object* effect = eng::Object::Create("Effect");
        auto* b = Dungeon_UIBtn::Build(nullptr)->GetComponent<Dungeon_UIBtn>();
        b->setBtn(&anchor->transform(), effect, int32_t(type));
        return b;
    }
    // A null reference counts as off, so a plate without the icon reads the same as one that hides
    // it.
    static bool On(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }
};

TEST_F(LobbyParts, ALockedPlateShowsItsLevelGreyAndKeepsItsBadge) {
    ElbaManager::instance().elbaLeftResetCount = 2;
    Dungeon_UIBtn* b = Plate(M::Elba);
    // The argument is the level that the lock shows, and 0 means the plate is open. The two resets
    // left are what raises the badge here.
    b->updateBtn(0);
    ASSERT_TRUE(On(b->AlramIcon));
    EXPECT_TRUE(On(b->m_pEffObj));
    EXPECT_FALSE(On(b->m_pLockObj));
    EXPECT_EQ(b->m_backSprite->spriteName(), "DungeonMain_on");
    EXPECT_EQ(b->m_titleText->spriteName(), "DungeonMain_3");

    ElbaManager::instance().elbaLeftResetCount = 0;  // an open plate would drop its badge now
    // Locking swaps the back sprite, greys the title and hides the effect, but skips the badge.
    // The count is already 0, so a badge that is still on proves that it was not worked out again.
    b->updateBtn(12);
    EXPECT_TRUE(On(b->m_pLockObj));
    EXPECT_EQ(b->m_lockLvText->text(), "Lv.12");
    EXPECT_EQ(b->m_backSprite->spriteName(), "DungeonMain_off");
    EXPECT_FLOAT_EQ(b->m_titleText->color().r, DefineClass::DisableDungeonColor.r);
    EXPECT_FALSE(On(b->m_pEffObj));
    EXPECT_TRUE(On(b->AlramIcon)) << "a locked plate leaves the badge as it was";

    // Opening the plate again does work out the badge, which now goes because no reset is left,
    // and the title returns to full colour.
    b->updateBtn(0);
    EXPECT_FALSE(On(b->AlramIcon));
    EXPECT_EQ(b->m_titleText->color().r, 1.f);

    Dungeon_UIBtn* draw = Plate(M::DrawItem);
    // Level 5 locks this plate as well, yet its title keeps the full red value of 1 instead of the
    // disabled colour.
    draw->updateBtn(5);
    EXPECT_EQ(draw->m_titleText->color().r, 1.f) << "the draw plate is never grey";
}

TEST_F(LobbyParts, APlateIsPinnedOverItsAnchorForOneSecond) {
    Dungeon_UIBtn* b = Plate(M::Market);
    // The same point that Plate gives to the anchor's child. The anchor's own position is never
    // set there.
    const eng::Vector3 pinned{10.f, 5.f, 30.f};
    EXPECT_EQ(b->transform().position(), pinned);
    EXPECT_EQ(b->UIObj->name(), "Anchor");
    // Moves the plate away while the first second still runs, so that only a repeated pinning can
    // bring it back.
    b->transform().setPosition({0.f, 0.f, 0.f});
    Step(2);
    EXPECT_EQ(b->transform().position(), pinned);
    // Together with the 2 frames above this makes 42, or 1.4 s at 30 frames a second, so the
    // pinning has ended before the plate is moved again.
    Step(40);  // past the second: nothing puts it back any more
    b->transform().setPosition({1.f, 1.f, 1.f});
    Step(2);
    EXPECT_EQ(b->transform().position(), (eng::Vector3{1.f, 1.f, 1.f}));
}

TEST_F(LobbyParts, AMissingAnchorIsLoggedAndThePlateStillRefreshes) {
    // The capture has to exist before the first setBtn, as both errors are logged inside that
    // call.
    platform::LogCapture log;
    auto* b = Dungeon_UIBtn::Build(nullptr)->GetComponent<Dungeon_UIBtn>();
    // Two different failures follow: no anchor at all, and an anchor without the child that the
    // plate is pinned to. Each logs its own message with the type's number at the end.
    b->setBtn(nullptr, nullptr, int32_t(M::Guild));
    eng::Object* bare = eng::Object::Create("Bare");
    auto* c = Dungeon_UIBtn::Build(nullptr)->GetComponent<Dungeon_UIBtn>();
    c->setBtn(&bare->transform(), nullptr, int32_t(M::Warden));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "_pObj is NULL : DungeonBtn => 11"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "SetBtn Error Lobby Object : DungeonBtn => 7"));
    // The title is chosen from the type even when there is no anchor to hang over. The guild's 11
    // appears both in the log and in the sprite name.
    EXPECT_EQ(b->m_titleText->spriteName(), "DungeonMain_11");
    // An anchor without a child is still kept as the plate's object.
    EXPECT_EQ(c->UIObj.get(), bare);
    // This plate has neither a pin point nor an effect object, and a refresh must cope with both
    // and still write the lock level.
    c->updateBtn(9);
    EXPECT_EQ(c->m_lockLvText->text(), "Lv.9");
}

TEST_F(LobbyParts, BadgesFollowTheirContent) {
    UserMain& user = UserMain::instance();
    // The net-mode badge: the first open raid decides while it has free entries; without them the
    // real-time PvP window does.
    // Type, level, world, week mask, hour mask, experience, five empty rewards.
    auto row = [](std::vector<int> head) {
        // Fills the six leading values up to 21 with zeros. The 15 added fields make three for
        // each of the five rewards.
        JsonValue r = JsonValue::array();
        for (int v : head) r.push_back(v);
        while (r.size() < 21) r.push_back(0);
        return r;
    };
    // The second raid has all seven weekday bits (127) and all 24 hour bits (0xFFFFFF) set, so it
    // is open whenever the test runs. The first has no bits set.
    ASSERT_TRUE(TableDataManager::instance().load_RealRaidTable(
        JsonValue::array({row({1, 10, 1, 0, 0, 0}), row({2, 10, 2, 127, 0xFFFFFF, 0})})));
    Dungeon_UIBtn* net = Plate(M::NetMode);
    // With no free raid entry left, the badge can only come from the two free PvP entries.
    user.set_RealraidFreeCnt(0);
    user.set_RealPVPFreeCnt(2);
    net->updateBtn(0);
    EXPECT_TRUE(On(net->AlramIcon)) << "PvP window open with free entries";
    user.set_RealPVPFreeCnt(0);
    net->updateBtn(0);
    EXPECT_FALSE(On(net->AlramIcon));
    // The PvP count is still 0 here, so the raid entry alone must bring the badge back.
    user.set_RealraidFreeCnt(1);
    net->updateBtn(0);
    EXPECT_TRUE(On(net->AlramIcon));

    struct Case {
        M type;
        // Puts the game into the state in which the badge has to show (true) or stay hidden
        // (false). The plate reads that state at its next updateBtn.
        std::function<void(bool)> set;
    };
    const std::vector<Case> cases = {
        // The town's alarm: passed, or none.
        {M::Alchemy, [](bool on) {
             // MinValue lies before now as well, so the plate must tell no alarm from one that has
             // passed and not merely compare the times.
             TownManager::instance().townCheckTime =
                 on ? TimeManager::GameNow() - eng::TimeSpan::FromSeconds(1) : eng::DateTime::MinValue;
         }},
        // The badge time: passed, or none.
        {M::Warden, [](bool on) {
             // The same pair as for the town: one second ago shows the badge, while MinValue means
             // that no time is set.
             FreeCompanyManager_2::instance().checkTimeData =
                 on ? TimeManager::GameNow() - eng::TimeSpan::FromSeconds(1) : eng::DateTime::MinValue;
         }},
        {M::ServerWorldBoss, [](bool on) { ServerWorldBossManager::instance().RewardWorldBossDamage = !on; }},
        // The draw: a free gold draw with a ticket in hand (the other two times kept away).
        {M::DrawItem, [&user](bool on) {
             const eng::DateTime now = TimeManager::GameNow();
             user.GoBellGachaTime(now.AddHours(1));
             user.MonEv4GageTm(now.AddHours(-1));
             // The gold draw is due in both passes, so the ticket count on the next line is all
             // that differs between on and off.
             user.GoldGachaTime(now.AddHours(-1));
             user.updateSeverPoint(MoneyType::DwTk, on ? 1 : 0);
         }},
        {M::Guild, [&user](bool on) { user.playerLv(21); GuildBattleOpen(on); }},
    };
    for (const Case& c : cases) {
        Dungeon_UIBtn* b = Plate(c.type);
        // The same plate is refreshed with the badge on and then off, so the second pass also
        // proves that a shown badge is taken away again.
        for (bool on : {true, false}) {
            c.set(on);
            b->updateBtn(0);
            EXPECT_EQ(On(b->AlramIcon), on) << int(c.type);
        }
    }
    // The case above had the badge at level 21 with the same open battle. Only the level differs
    // here, which puts the limit between 20 and 21.
    user.playerLv(20);
    GuildBattleOpen(true);
    Dungeon_UIBtn* guild = Plate(M::Guild);
    guild->updateBtn(0);
    EXPECT_FALSE(On(guild->AlramIcon)) << "no guild badge at level 20";
    // Takes back the battle hours that GuildBattleOpen wrote, so that later tests do not inherit a
    // battle that runs all day.
    DefineClass::ResetDefaults();
}

TEST_F(LobbyParts, TheEventBadgeFollowsTheBuildingsOwnEvents) {
    const eng::DateTime now = TimeManager::GameNow();
    // Starts an event whose window reaches one hour to either side of now, so it cannot begin or
    // end while the test runs.
    auto run = [&](Con_Nomal_Idx idx) {
        SysOpConEvtData d;
        d.conIdx = int32_t(idx);
        d.conVal = 1;
        d.Event_STime = now.AddHours(-1);
        d.Event_ETime = now.AddHours(1);
        EventManager::instance().set_SysOpConEvtData(d);
    };
    Dungeon_UIBtn* tower = Plate(M::TimeTower);
    Dungeon_UIBtn* shop = Plate(M::Market);
    Dungeon_UIBtn* guild = Plate(M::Guild);
    run(Con_Nomal_Idx::TIME_EVT_ICON);
    // Checks the setup first: if the event was not stored, the test stops here and prints the
    // clock, instead of failing later on a badge.
    ASSERT_NE(EventManager::instance().get_SysOpConEvtData(ConType::NORMAL, 49), nullptr) << now.ToString();
    run(Con_Nomal_Idx::GUILD_EVT_ICON);
    // Both events run before any plate is refreshed, so each plate has to pick out its own. The
    // tower shows one, the shop has none yet, and the guild ignores even the event made for it.
    for (Dungeon_UIBtn* b : {tower, shop, guild}) b->updateBtn(0);
    EXPECT_TRUE(On(tower->EventIcon));
    EXPECT_FALSE(On(shop->EventIcon));
    EXPECT_FALSE(On(guild->EventIcon)) << "the guild has no content events";
    run(Con_Nomal_Idx::SP_SALE_SOSTN);
    // Level 3 locks the shop. Unlike the content badge, which a locked plate leaves alone, the
    // event badge is worked out here too.
    shop->updateBtn(3);
    EXPECT_TRUE(On(shop->EventIcon)) << "the event badge shows on a locked plate too";
}

// The lobby map of the fixture expansion file: every building's plate hangs over its anchor, and
// from the lobby camera each building and the floor between them are what a touch there picks.
TEST_F(LobbyParts, TheLobbyMapCarriesTwelvePickableBuildingsAndItsFloor) {
    CastleManager& castle = CastleManager::instance();
    castle.LoadMap(LobbyUnit::kLobbyMapId);
    // The map is not there when LoadMap returns. Frames must run until its info exists, at most
    // 300, before get_mapObj is used.
    ASSERT_TRUE(eng::Engine::instance().RunUntil([&] { return castle.isMapInfo(); }, 300, kDt));
    auto* pos = castle.get_mapObj()->GetComponent<DungeonMapPosData>();
    ASSERT_NE(pos, nullptr);
    // Both lists must hold one entry for each building type, as the loop below indexes them by the
    // type's number.
    ASSERT_EQ(pos->DungeonObjPos.size(), size_t(DungeonMapType::Max));
    ASSERT_EQ(pos->DungeonEffectObjs.size(), size_t(DungeonMapType::Max));
    CameraManager* cam = CameraManager::instance();
    ASSERT_NE(cam, nullptr);
    const eng::Camera* view = cam->mainCamera.get();
    ASSERT_NE(view, nullptr);
    // Projects a world point to the screen and casts a ray back through that pixel, as a touch
    // there would. The first entry of the hits is taken as the picked object, and null means that
    // nothing lies within 3000 units.
    auto firstHit = [view](const eng::Vector3& world) -> eng::Object* {
        const eng::Vector3 s = view->WorldToScreenPoint(world);
        const eng::Ray ray = view->ScreenPointToRay({s.x, s.y});
        const auto hits = eng::Physics::instance().RaycastAll(ray.origin, ray.direction, 3000.f);
        return hits.empty() ? nullptr : hits.front().collider->object();
    };
    for (int i = 0; i < int(DungeonMapType::Max); ++i) {
        SCOPED_TRACE(i);
        eng::Object* anchor = pos->DungeonObjPos[size_t(i)].get();
        ASSERT_NE(anchor, nullptr);
        // The single child is the point that the plate is pinned to, so a second child would leave
        // that choice unclear.
        ASSERT_EQ(anchor->childCount(), 1);
        auto* plate = Dungeon_UIBtn::Build(nullptr)->GetComponent<Dungeon_UIBtn>();
        plate->setBtn(&anchor->transform(), pos->DungeonEffectObjs[size_t(i)].get(), i);
        EXPECT_EQ(plate->transform().position(), anchor->GetChild(0)->transform().position());
        EXPECT_EQ(plate->UIObj.get(), anchor);
        const eng::Vector3 s = view->WorldToScreenPoint(anchor->transform().position());
        // The anchor must project inside the 1280 by 800 screen, or the player could not reach the
        // building from the lobby camera.
        EXPECT_TRUE(s.x > 0.f && s.x < 1280.f && s.y > 0.f && s.y < 800.f) << s.x << "," << s.y;
        // Aims 10 units above the anchor's origin. The hit must be the anchor itself, so its
        // collider has to sit on that object and no other collider may stand in front.
        EXPECT_EQ(firstHit(anchor->transform().position() + eng::Vector3{0.f, 10.f, 0.f}), anchor);
    }
    // One point on each of the two floor pieces. The check below tells them apart by x: -40 is
    // under 20 and belongs to the first name, 80 to the second.
    for (const eng::Vector3 floor : {eng::Vector3{-40.f, -300.f, 80.f}, eng::Vector3{80.f, -300.f, 80.f}}) {
        eng::Object* hit = firstHit(floor);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), floor.x < 20.f ? "Dimension_Ter_Pre" : "Dimension_Ter_winter_Pre");
    }
}

// ---------------------------------------------------------------- walkers

TEST(LobbyChatText, ShortensByLetterWeight) {
    struct Case {
        std::string text, shown;
    };
    // Nine syllables at 1.85 weigh 16.65, which is over the limit of 15, so the ninth has to go.
    const std::string hangul9 = "가나다라마바사아자";
    // The limit is a weight and not a count of letters. Latin letters weigh 1 each, while Hangul,
    // kana and kanji weigh 1.85, so eight of those fit. The length mark would be cut after eight
    // as well if it weighed the same.
    const std::vector<Case> cases = {
        {"abcdefghijklmnop", "abcdefghijklmno..."},  // 16 Latin letters
        {"abcdefghijklmno", "abcdefghijklmno"},      // exactly 15
        {hangul9, "가나다라마바사아..."},              // 8 x 1.85 = 14.8 fits, the ninth does not
        {"ひらがなカタカナ漢字", "ひらがなカタカナ..."},
        {"一二三四五六七八", "一二三四五六七八"},      // 14.8
        {"ーーーーーーーーーーーーーーー", "ーーーーーーーーーーーーーーー"},  // the length mark is no OtherLetter
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LobbyUnitChat::GetShortString(c.text, 15.f, ""), c.shown) << c.text;
    // The last argument is added only to a text that fits. In the next check the text is cut, and
    // the dots take the place of the "!".
    EXPECT_EQ(LobbyUnitChat::GetShortString("abc", 15.f, "!"), "abc!");
    EXPECT_EQ(LobbyUnitChat::GetShortString("abcdefghijklmnopq", 15.f, "!"), "abcdefghijklmno...");
}

class Walkers : public LobbyParts {
protected:
    // A hero model as the lobby makes it: a navigation agent, an animation with the idle clip and,
    // when asked, the run clip; on a flat floor around the origin.
    LobbyUnit* Walker(const LobbyUnitData& record, bool withRun = true) {
        // The floor has to exist before the agent is added further down. It reaches 200 units each
        // way, well past the farthest target of 60, and a further walker simply builds the same
        // floor again.
        eng::NavMesh::instance().Build({eng::NavPolygon{{{-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}}}});
        eng::Object* model = eng::Object::Create("Hero");
        model->transform().setPosition(record.startPos);
        // The animation sits on a child, so the unit has to look for it below its own object.
        eng::Object* body = eng::Object::Create("Body", model);
        auto* anim = body->AddComponent<eng::Animation>();
        // The clips carry the names from the shared table, indexed by the state, and the unit
        // finds a clip by that name.
        anim->AddClip(TextDataShared::Unit_AniName[size_t(AniState::IDLE)], 1.f);
        if (withRun) anim->AddClip(TextDataShared::Unit_AniName[size_t(AniState::RUN)], 1.f);
        model->AddComponent<eng::NavMeshAgent>();
        auto* unit = model->AddComponent<LobbyUnit>();
        // Init comes last because the unit needs the agent, the animation and its clips in place
        // by then.
        unit->Init(record);
        return unit;
    }
    static LobbyUnitData Record(int64_t id, std::string nick, int level) {
        LobbyUnitData d;
        d.UserID = id;
        d.NickName = std::move(nick);
        d.MonIdx = 1;
        // The level is narrowed to one byte, so a test can only use 0 to 255.
        d.m_nplayerLv = uint8_t(level);
        return d;
    }
};

TEST_F(Walkers, ThePlateShowsLevelAndNameTheOwnOneTheAccountsLevel) {
    UserMain::instance().playerLv(33);
    LobbyUnit* other = Walker(Record(777, "Ann", 12));
    // The unit is known as the player's own by its user id. Its record says level 4, but the plate
    // must show the account's 33.
    LobbyUnit* own = Walker(Record(UserMain::instance().UserID(), "Me", 4));
    EXPECT_EQ(other->unitUi->Nick_Text->text(), "<color=#489CFF><size=18>Lv12.</size><size=24>Ann</size></color>");
    // The shadow holds the same text without the colour tag, since that tag would tint the shadow
    // as well.
    EXPECT_EQ(other->unitUi->NickShadow_Text->text(), "<size=18>Lv12.</size><size=24>Ann</size>");
    EXPECT_EQ(own->unitUi->NickShadow_Text->text(), "<size=18>Lv33.</size><size=24>Me</size>");
    EXPECT_EQ(other->NickTrans->localPosition(), (eng::Vector3{0.f, 3.54f, 0.f}));
    // The count of text rebuilds shows whether a refresh wrote to the label, which the text alone
    // could not tell when it stays the same.
    const int writes = other->unitUi->Nick_Text->rebuildCount();
    other->RefreshUnit();
    EXPECT_EQ(other->unitUi->Nick_Text->rebuildCount(), writes) << "an unchanged plate is not rewritten";
    other->unitdata.m_nplayerLv = 13;
    other->RefreshUnit();
    EXPECT_EQ(other->unitUi->NickShadow_Text->text(), "<size=18>Lv13.</size><size=24>Ann</size>");
}

TEST_F(Walkers, TheBubbleLastsFiveSecondsAfterTheLastLine) {
    LobbyUnit* u = Walker(Record(5, "Bo", 3));
    LobbyUnitChat& chat = *u->unitUi;
    EXPECT_FALSE(chat.bubbleShown());
    chat.SetChatText("hello");
    EXPECT_TRUE(chat.bubbleShown());
    EXPECT_EQ(chat.Chat_Text->text(), "hello");
    // Even a short line gets a bubble at least 100 wide.
    EXPECT_GE(chat.Chat_BackImg->width(), 100);
    // The text is shifted left with the bubble's width: a width of 100 puts it at -90.
    EXPECT_FLOAT_EQ(chat.Chat_Text->transform().localPosition().x, 10.f - float(chat.Chat_BackImg->width()));
    Step(90);  // 3 s
    // The first line still has 2 s left here. The new line must start the five seconds again, or
    // the bubble would be gone at the next check, 7.5 s after the first line.
    chat.SetChatText("again and again and again");
    // Spaces count as letters of weight 1: "again and again" is exactly 15, and the rest is cut.
    EXPECT_EQ(chat.Chat_Text->text(), "again and again...");
    Step(135);  // 4.5 s after the second line
    EXPECT_TRUE(chat.bubbleShown());
    // 135 and 30 frames make 5.5 s after the second line, just past the end of the bubble.
    Step(30);
    EXPECT_FALSE(chat.bubbleShown());
    EXPECT_EQ(chat.ChatTimer, 0.f);
}

TEST_F(Walkers, AWalkerMovesOnlyOnTheLobbyMapAndStopsOnArrival) {
    LobbyUnitData rec = Record(9, "Cy", 3);
    // The manager keeps its own record of the walker. It must be in the list before the walk, as
    // the end of the test checks that this copy follows too.
    LobbyManager::instance().lobbyUnitLst[9] = rec;
    LobbyUnit* u = Walker(rec);
    CastleManager::instance().m_nMapID = 111;  // a battle's map
    u->Move({60.f, 0.f, 0.f});
    EXPECT_EQ(u->anistate, AniState::IDLE) << "a move during a battle is ignored";
    CastleManager::instance().m_nMapID = LobbyUnit::kLobbyMapId;
    u->Move({60.f, 0.f, 0.f});
    EXPECT_EQ(u->anistate, AniState::RUN);
    EXPECT_EQ(u->MovePosition, (eng::Vector3{60.f, 0.f, 0.f}));
    // The arrival shows as the change back to idle. The 300 frames are only an upper limit for a
    // walker that never gets there.
    ASSERT_TRUE(eng::Engine::instance().RunUntil([u] { return u->anistate == AniState::IDLE; }, 300, kDt));
    // The walker stops near its target and not exactly on it, so up to 5 units are allowed.
    EXPECT_LT(eng::Vector3::Distance(u->transform().position(), {60.f, 0.f, 0.f}), 5.f);
    EXPECT_FALSE(u->nav->enabled());
    // The place of arrival becomes the new start in the unit's own copy and in the manager's, so
    // both hold where the walker really stands.
    EXPECT_EQ(u->unitdata.startPos, u->transform().position());
    EXPECT_EQ(LobbyManager::instance().lobbyUnitLst[9].startPos, u->transform().position()) << "the record's start follows";
}

TEST_F(Walkers, AModelWithoutTheRunClipLogsAndKeepsItsAnimation) {
    platform::LogCapture log;
    // Without the lobby map's id both moves would be ignored before they reach the missing clip,
    // and nothing would be logged.
    CastleManager::instance().m_nMapID = LobbyUnit::kLobbyMapId;
    LobbyUnit* u = Walker(Record(10, "Di", 3), false);
    u->Move({30.f, 0.f, 0.f});
    // The failed move leaves the state at idle, so a second one tries the clip again and logs a
    // second error.
    u->Move({40.f, 0.f, 0.f});
    EXPECT_EQ(log.count(platform::LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "ERROR IS NULL _anistate : 6"));
    EXPECT_EQ(u->anistate, AniState::IDLE);
}

TEST_F(Walkers, AutoRotHoldsTheWorldRotation) {
    eng::Object* o = eng::Object::Create("Rot");
    auto* rot = o->AddComponent<LobbyUnitAutoRot>();
    // Overwrites the rotation after the component is added. One frame later the component must
    // have put its own m_BaseRot back.
    o->transform().setRotation(eng::Quaternion::identity());
    Step(1);
    EXPECT_TRUE(o->transform().rotation() == rot->m_BaseRot);
}

}  // namespace
