/*
 * Places a name plate over a lobby building and decides what it shows. setBtn stores the building
 * number in type and the world point in m_pos; updateBtn turns a lock level into lock, colours,
 * effect and badges. Both set m_nCheckTime back to zero, which gives Update a fresh spell of
 * holding the plate on its point. The badges hang on type alone: Check_AlramIcon asks the manager
 * behind that building and get_CheckEventEnable walks its row of EventTable. So setBtn has to come
 * before updateBtn, or the plate is judged as type 0, the time tower.
 */
#include "screens/lobby/Dungeon_UIBtn.h"

#include <array>
#include <vector>
#include <string>

#include "app/TimeManager.h"
#include "battle/flow/fx/CameraManager.h"
#include "data/DefineClass.h"
#include "data/DungeonType.h"
#include "data/MoneyType.h"
#include "data/rows/MissionTables.h"
#include "data/rows/ModeTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "events/events/ConNomalIdx.h"
#include "events/events/EventManager.h"
#include "events/missions/MissionManager.h"
#include "modes/relay/ElbaManager.h"
#include "modes/free_company/FreeCompanyManager_2.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "platform/Log.h"
#include "player/account/UserMain.h"
#include "social/guild/GuildManager.h"
#include "social/town/TownManager.h"
#include "toolkit/Layouts.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextMesh.h"
#include "ui/ScreenParts.h"

using ui::Show;

namespace {

// A pinned plate further than this from its point has been moved by something else.
constexpr float kPinSlack = 1e-3f;
// Placement and refresh keep the plate on its point for this long.
constexpr float kPinSeconds = 1.f;

using C = Con_Nomal_Idx;

// The content events that light a building's event badge, by DungeonMapType.
const std::array<std::vector<C>, 12>& EventTable() {
    // The row's position is the key, so the rows must stay in the order of DungeonMapType: type 9,
    // ServerWorldBoss, reads the row with WRD_REWARD and WRDBOSS_ICON. A new building needs its
    // row here, the array size raised and a value in the enum.
    static const std::array<std::vector<C>, 12> table{{
        {C::TIMETOWER_DGN_REWARD, C::TIMETOWER_ENTERCNT, C::TIMETOWER_ALLOPEN, C::TIME_EVT_ICON},
        {C::SPP_GBL, C::SPP_BLKCO, C::SPP_REDCO, C::SPP_ACTPW, C::SPP_SOSTN, C::SP_SALE_GBL, C::SP_SALE_BLKCO,
         C::SP_SALE_REDCO, C::SP_SALE_ACTPW, C::SP_SALE_SOSTN, C::SHOP_EVT_ICON},
        {C::EQUIP_DGN_REWARD, C::EQPDGN_ENTERCNT, C::EQPDGN_ALLOPEN, C::EQUIP_EVT_ICON},
        {C::ELBA_REWARD, C::ELBA_RSTCNT, C::ELBA_EVT_ICON},
        {C::WEEK_DGN_REWARD, C::WKDGN_ENTERCNT, C::WKDGN_ALLOPEN, C::WEEK_EVT_ICON},
        {C::RANK_ENTERCNT, C::RANK_REWARD, C::RK15_REWARD, C::RANK_EVT_ICON},
        {C::ALBA_REWARD_EXP, C::ALBA_REWARD_GOLD, C::ALBA_REWARD_REF, C::PLUNDER_REWARD, C::ALBA_EVT_ICON},
        {C::FRECMY_REWARD, C::FRECMY_GRD, C::FRECMY_FREERST, C::FRECMY_EVT_ICON},
        {C::NETWORK_DGN_REWARD, C::NETDGN_ENTERCNT, C::NET_ALLOPEN, C::NET_EVT_ICON},
        {C::WRD_REWARD, C::WRDBOSS_ICON},
        {C::SELDRAWCNT, C::DRAWITEM_EVT_ICON},
        {},  // the guild has none
    }};
    return table;
}

// A daily arena mission (code 18 or 5) not yet at its goal.
bool RankMissionLeft() {
    // Without a daily list there is nothing left to do, so the badge stays off.
    const auto* daily = MissionManager::instance().m_DialyMissionList.find(MissionType::Daily);
    if (!daily) return false;
    for (const MissionData& m : *daily) {
        const MissionTableData* row = m.missionTable();
        // One unfinished mission is enough: 2 of 3 lights the badge, 3 of 3 does not. Missions
        // without a table row are passed over.
        if (row && (row->code() == 18 || row->code() == 5) && m.Count() < row->GlCount()) return true;
    }
    return false;
}

// The first open real-time raid with free entries lights it; else the real-time PvP window does.
bool NetModeAlarm() {
    UserMain& user = UserMain::instance();
    const TableDataManager& tables = TableDataManager::instance();
    // The free count is not kept per row, so after the first open raid further rows could not
    // change the answer. With no free entry left the loop ends and the PvP test below decides.
    for (const auto& [index, row] : tables.get_RealRaidTableDic()) {
        if (!row.Check_Open()) continue;
        if (user.get_RealRaidFreeCnt() > 0) return true;
        break;
    }
    const auto& pvp = tables.pRealPVPTableData;
    const TimeManager* clock = TimeManager::instance();
    return pvp && clock && clock->checkDayWeekHourBit(pvp->weekValue(), pvp->hourValue()) &&
           user.get_RealPVPFreeCnt() > 0;
}

bool DrawItemAlarm() {
    const UserMain& user = UserMain::instance();
    if (!user.check_GachaOpen()) return false;
    const eng::DateTime now = TimeManager::GameNow();
    // Any one of three conditions lights it: the gold draw's time has come and at least 1 DwTk is
    // held, the GoBell draw's time has come, or MonEv4GageTm still lies ahead. All three are held
    // against the same reading of the clock.
    return (now >= user.GoldGachaTime() && user.playerPoint(MoneyType::DwTk) >= 1) || now >= user.GoBellGachaTime() ||
           now < user.MonEv4GageTm();
}

bool GuildAlarm() {
    const UserMain& user = UserMain::instance();
    // Level 20 is still too low; 21 is the first level that can light the badge.
    if (user.playerLv() <= 20) return false;
    GuildManager& guild = GuildManager::instance();
    // guildRaidData may be null, so it is tested before RaidEnterCnt is read from it; keep that
    // order.
    const bool raid = guild.check_GuildBossRaidTime() && guild.guildRaidData && user.GuildIdx() != 0 &&
                      guild.guildRaidData->RaidEnterCnt > 0;
    return raid || guild.check_GuildBattleTime();
}

}  // namespace

// The node names are the contract with Awake, which finds the parts by these strings; rename both
// sides together. The component goes on after the children, so they exist whenever it looks for
// them. Both badges start hidden until updateBtn has judged them.
eng::Object* Dungeon_UIBtn::Build(eng::Object* parent) {
    using tk::Layouts;
    eng::Object* root = Layouts::Node(parent, "DungeonBtn");
    Layouts::SpriteNode(root, "Back", "DungeonMain_on", {0.f, 0.f, 0.f}, 120, 40);
    Layouts::SpriteNode(root, "Title", "DungeonMain_0", {0.f, 0.f, -1.f}, 110, 30);
    eng::Object* lock = Layouts::Node(root, "Lock", {-50.f, 0.f, -2.f});
    Layouts::Label(lock, "LvText", {0.f, -14.f, -1.f});
    Layouts::SpriteNode(root, "Alram", "Common_Alarm", {55.f, 18.f, -3.f}, 20, 20)->SetActive(false);
    Layouts::SpriteNode(root, "Event", "Common_Event", {-55.f, 18.f, -3.f}, 30, 20)->SetActive(false);
    root->AddComponent<Dungeon_UIBtn>();
    return root;
}

void Dungeon_UIBtn::Awake() {
    eng::Object* root = object();
    m_backSprite = ui::Optional<tk::Sprite>(root, "Back");
    m_titleText = ui::Optional<tk::Sprite>(root, "Title");
    m_pLockObj = ui::Optional<eng::Object>(root, "Lock");
    m_lockLvText = ui::Optional<tk::TextMesh>(root, "Lock/LvText");
    AlramIcon = ui::Optional<eng::Object>(root, "Alram");
    EventIcon = ui::Optional<eng::Object>(root, "Event");
    m_Trans = &transform();
}

void Dungeon_UIBtn::setBtn(eng::Transform* anchor, eng::Object* effect, int32_t kind) {
    type = kind;
    m_Trans = &transform();
    m_pEffObj = effect ? eng::Ref<eng::Object>(effect) : eng::Ref<eng::Object>();
    const std::string tail = object()->name() + " => " + std::to_string(kind);
    if (!anchor) {
        platform::Log::Error("_pObj is NULL : " + tail);
    } else {
        if (eng::Transform* child = anchor->childCount() > 0 ? anchor->GetChild(0) : nullptr) {
            // The position is copied, so the plate does not follow the building if that moves
            // later; setBtn must be called again.
            m_pos = child->position();
            m_bPinned = true;
            m_Trans->setPosition(m_pos);
            m_Trans->setLocalScale(child->lossyScale());
            PinToCamera();
        } else {
            platform::Log::Error("SetBtn Error Lobby Object : " + tail);
        }
        // This is the anchor's own object, not the child that gave the position. It is set even
        // when the child is missing, so touches can still be matched to the building.
        UIObj = anchor->object();
    }
    // The title picture goes by number: kind 3 shows "DungeonMain_3".
    if (m_titleText) m_titleText->setSpriteName("DungeonMain_" + std::to_string(kind));
    m_nCheckTime = 0.f;
}

void Dungeon_UIBtn::PinToCamera() {
    // The plate takes over the camera's rotation as it is at this moment. Without a camera manager
    // it keeps the rotation it has.
    if (const CameraManager* cam = CameraManager::instance()) m_Trans->setRotation(cam->mainCameraRot());
}

void Dungeon_UIBtn::Update() {
    // The time is summed from frame times, so at 60 frames a second the checks end after about 60
    // frames. From then on a plate that gets moved stays where it was put, until setBtn or
    // updateBtn starts the time again.
    if (m_nCheckTime >= kPinSeconds) return;
    m_nCheckTime += eng::Engine::instance().deltaTime();
    if (!m_bPinned || !m_Trans) return;
    // Inside the slack nothing is written, so the rotation too is renewed only when the position
    // had to be corrected.
    if (eng::Vector3::Distance(m_Trans->position(), m_pos) > kPinSlack) {
        m_Trans->setPosition(m_pos);
        PinToCamera();
    }
}

void Dungeon_UIBtn::updateBtn(int32_t lockLevel) {
    // Negative levels count as open as well, but the effect further down asks for exactly 0: with
    // -1 the plate looks open and the effect stays off.
    const bool open = lockLevel < 1;
    m_nCheckTime = 0.f;
    Show(m_pLockObj, !open);
    if (!open && m_lockLvText) m_lockLvText->setText("Lv." + std::to_string(lockLevel));
    if (m_backSprite) m_backSprite->setSpriteName(open ? "DungeonMain_on" : "DungeonMain_off");
    // The draw building keeps its title colour whether it is locked or not.
    if (m_titleText && mapType() != DungeonMapType::DrawItem)
        m_titleText->setColor(open ? eng::Color::white() : DefineClass::DisableDungeonColor);
    Show(m_pEffObj, lockLevel == 0);
    if (open) Check_AlramIcon();
    Show(EventIcon, get_CheckEventEnable());
}

void Dungeon_UIBtn::Check_AlramIcon() {
    UserMain& user = UserMain::instance();
    bool on = false;
    switch (mapType()) {
        case DungeonMapType::TimeTower:
            // The reset call comes before the count is read, so the badge is judged by the count
            // that the call leaves behind. The equipment and daily dungeons keep the same order.
            user.reset_LobbyDungeonEnterCount(DungeonType::TimeTower);
            on = user.TmTwrCnt() > 0;
            break;
        // Returns instead of breaking, so Show is not reached and the market's badge is left as it
        // stands.
        case DungeonMapType::Market: return;
        case DungeonMapType::EquipDungeon:
            user.reset_LobbyDungeonEnterCount(DungeonType::Equip);
            on = user.equipmentDungeonCnt() > 0;
            break;
        case DungeonMapType::Elba: on = ElbaManager::instance().elbaLeftResetCount > 0; break;
        case DungeonMapType::DayDungeon:
            user.reset_LobbyDungeonEnterCount(DungeonType::Daily);
            on = user.dailyDungeonCnt() > 0;
            break;
        case DungeonMapType::RankBattle: on = RankMissionLeft(); break;
        case DungeonMapType::Alchemy: on = TownManager::instance().check_TownLevel(); break;
        case DungeonMapType::Warden: on = FreeCompanyManager_2::instance().check_FreeCompanyAlarm(); break;
        case DungeonMapType::NetMode: on = NetModeAlarm(); break;
        case DungeonMapType::ServerWorldBoss: on = !ServerWorldBossManager::instance().RewardWorldBossDamage; break;
        case DungeonMapType::DrawItem: on = DrawItemAlarm(); break;
        case DungeonMapType::Guild: on = GuildAlarm(); break;
        // A number outside the enum keeps on at false and hides the badge.
        default: break;
    }
    Show(AlramIcon, on);
}

bool Dungeon_UIBtn::get_CheckEventEnable() const {
    const EventManager& events = EventManager::instance();
    // type is a plain public number, so it is checked before it indexes the table; 12 and above,
    // or a negative value, means no event.
    if (type < 0 || type >= int32_t(EventTable().size())) return false;
    // The first running event settles it. The guild's empty row runs through to false.
    for (C index : EventTable()[size_t(type)])
        if (events.get_SysOpConEvtData(ConType::NORMAL, static_cast<int32_t>(index))) return true;
    return false;
}
