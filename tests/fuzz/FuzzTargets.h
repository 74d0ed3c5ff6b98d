#pragma once
// The parsers of outside input, one entry point each for the fuzz targets (fuzz/) and the corpus
// test (tests/fuzz). Each takes arbitrary bytes, feeds them to its parser as the client would and
// aborts on a broken invariant; anything else (a crash, a leak, undefined behaviour) is the
// sanitizers' to report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <utf8cpp/utf8.h>

#include "app/TimeManager.h"
#include "app/AddFileManager.h"
#include "app/FileDownManager.h"
#include "data/Arithmetic.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TypedText.h"
#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "data/wire/JsonKey.h"
#include "engine/Bundles.h"
#include "engine/DateTime.h"
#include "fuzz/ReplyFuzz.h"
#include "modes/arena15/RankBattle15Manager.h"
#include "modes/league/ColosseumOfBloodManager.h"
#include "modes/raid/RaidManager.h"
#include "modes/relay/ElbaManager.h"
#include "modes/tower/ChallengeTowerManager.h"
#include "modes/world_boss/ServerWorldBossManager.h"
#include "net/NetSockets.h"
#include "social/guild/screens/GuildBattleLogScreens.h"
#include "social/guild/screens/GuildLevelWindows.h"
#include "social/guild/screens/UI_GuildEncourage.h"
#include "net/PlatformManager.h"
#include "net/ServerData.h"
#include "net/SocketBase.h"
#include "net/URLData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Utf8.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "social/town/TownManager.h"
#include "social/town/screens/TownRoomObj.h"
#include "social/town/screens/UI_TownMakeUI.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/StageManager.h"
#include "battle/units/RaidPacketData.h"
#include "modes/realtime/ThreeBattleManager.h"
#include "battle/flow/WaveMonData.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "screens/heroes/UnitBoardMain.h"
#include "screens/stages/Result_Clear.h"
#include "screens/stages/Result_Fail.h"
#include "shop/gacha/screens/UI_AlchemyGacha.h"
#include "toolkit/Layouts.h"
#include "ui/UIManager.h"
#include "net/AdManagers.h"
#include "shop/store/screens/GrowEventUI.h"
#include "shop/store/screens/LevelPackageUI.h"
#include "shop/store/screens/VIPShopScreens.h"
#include "ui/NoticeUIControl.h"
#include "test_support/FixtureWorld.h"

namespace fuzztargets {

inline void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

inline std::span<const uint8_t> Bytes(std::string_view in) {
    return {reinterpret_cast<const uint8_t*>(in.data()), in.size()};
}

// A web reply routed through the reply handling.
inline void Reply(std::string_view in) { replyfuzz::RouteOne(in); }

// A table message: the first byte picks the table id (1..65), the rest is the message's text,
// decoded under the reply caps as a table reply is.
inline void Table(std::string_view in) {
    if (in.empty()) return;
    const int32_t tableId = 1 + static_cast<uint8_t>(in[0]) % 65;
    JsonValue message;
    if (!JsonParseBounded(in.substr(1), message, kReplyJsonLimits)) return;
    std::string error;
    const bool loaded = TableDataManager::instance().loadData(tableId, message, &error);
    Require(loaded || !error.empty(), "a refused table without a reason");
}

// The login's user record.
inline void UserRecord(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    UserMain::instance().set_UserData(reply);
    UserMain::releasePlayerData();
}

// A hero byte record from a socket packet: read, and when it was read, written back at the same
// length.
inline void HeroBytes(std::string_view in) {
    int32_t index = in.empty() ? 0 : static_cast<uint8_t>(in[0]) % 8;
    const int32_t start = index;
    bool ok = false;
    UnitData unit(Bytes(in), index, &ok);
    if (!ok) {
        Require(index == start, "a refused record moved the index");
        return;
    }
    Require(index - start == UnitData::get_ByteInfoLength(), "a record read at another length than written");
    std::vector<uint8_t> out(static_cast<size_t>(UnitData::get_ByteInfoLength()));
    int32_t written = 0;
    Require(unit.GetByteInfo(out, written, false), "a read record could not be written");
    Require(written == UnitData::get_ByteInfoLength(), "a record written at another length");
}

// Another player's entry in a raid room packet.
inline void OtherPlayer(std::string_view in) {
    RaidUserData user;
    int32_t index = 0;
    const bool ok = user.SetData(Bytes(in), index);
    Require(index >= 0 && static_cast<size_t>(index) <= in.size(), "the index left the packet");
    if (!ok) Require(index == 0, "a refused entry moved the index");
}

// A text file of the text store (local resources and downloaded texts share the reader).
inline void TextStore(std::string_view in) {
    TextData::LoadTextData(in);
    TextData::addDownLoadText(in);
    TextData::reset();
}

// Server-sent arithmetic.
inline void Arithmetic(std::string_view in) {
    const ArithmeticResult result = EvaluateArithmetic(in);
    Require(result.ok || !result.error.empty(), "a refused expression without a reason");
}

// A composite format (texts carry them) with one argument of each kind.
inline void Format(std::string_view in) {
    const std::string text = "text";
    CsFormat(in, {FmtArg(int32_t(-42)), FmtArg(uint64_t(18446744073709551615ull)), FmtArg(3.25), FmtArg(-0.5f),
                  FmtArg(text), FmtArg(true)});
}

// A date-time text and its pattern, split at the first line break.
inline void Date(std::string_view in) {
    const size_t cut = in.find('\n');
    const std::string_view text = in.substr(0, cut);
    const std::string_view format = cut == std::string_view::npos ? eng::DateTime::DefaultFormat : in.substr(cut + 1);
    eng::DateTime out;
    if (eng::DateTime::TryParseExact(text, format, out)) out.ToString(format);
}

// Typed text through the field check: the first byte picks a landed field's bound, the rest is
// what the player typed or pasted. The check must refuse every text that is not well-formed
// UTF-8 free of controls (read by the UTF-8 library, not by the check's own decoder), the cut
// must keep whole characters up to the bound, and a terminal's copy must always pass the check.
inline void TypedText(std::string_view in) {
    if (in.empty()) return;
    constexpr size_t kBounds[] = {typedbounds::kNickName, typedbounds::kCoupon, typedbounds::kBoardPost};
    const size_t bound = kBounds[static_cast<uint8_t>(in[0]) % 3];
    const std::string_view typed = in.substr(1);
    const TypedTextFault fault = CheckTypedText(typed);
    bool clean = utf8::is_valid(typed.begin(), typed.end());
    if (clean) {
        for (auto it = typed.begin(); it != typed.end();) {
            const uint32_t cp = utf8::next(it, typed.end());
            clean = clean && !(cp < 0x20 || (cp >= 0x7f && cp <= 0x9f));
        }
    }
    Require((fault == TypedTextFault::None) == clean, "the check and the UTF-8 library disagree");

    const std::string_view cut = platform::Utf8Prefix(typed, bound);
    Require(typed.substr(0, cut.size()) == cut, "the cut is no prefix");
    size_t chars = 0;
    for (size_t at = 0; at < cut.size(); ++chars) {
        char32_t cp = 0;
        const size_t len = platform::Utf8SequenceAt(cut.substr(at), cp);
        at += len == 0 ? 1 : len;
    }
    Require(chars <= bound, "the cut holds more characters than the bound");
    Require(cut.size() == typed.size() || chars == bound, "the cut stops short of the bound");
    Require(fault != TypedTextFault::None || CheckTypedText(cut) == TypedTextFault::None, "the cut split a character");
    Require(CheckTypedText(platform::TerminalSafe(typed)) == TypedTextFault::None, "a terminal's copy holds a control");
}

struct Target {
    const char* name;
    void (*run)(std::string_view);
};

// Socket bytes as a peer sends them: the first byte sets the size of the reads they arrive in,
// the transport cuts them into frames, and the socket client dispatches every packet (each
// receive handler's body reader) as the frame would.
inline void SocketFrame(std::string_view in) {
    if (in.empty()) return;
    const size_t chunk = 1 + static_cast<uint8_t>(in[0]) * 8;
    in.remove_prefix(1);
    std::vector<uint8_t> pending;
    std::vector<NETPACKET> packets;
    for (size_t at = 0; at < in.size(); at += chunk) {
        const std::string_view part = in.substr(at, chunk);
        pending.insert(pending.end(), part.begin(), part.end());
        SocketBase::CutFrames(pending, packets);
        if (!pending.empty() && pending.size() >= static_cast<size_t>(NETPACKET::kHeaderSize)) {
            const int32_t lenth = NETPACKET::HeaderLenth(pending);
            Require(NETPACKET::LenthAccepted(lenth) && pending.size() < 12 + static_cast<size_t>(lenth),
                    "a whole frame or an unreadable header left in the reassembly bytes");
        }
    }
    NetSockets& socket = NetSockets::instance();
    for (NETPACKET& packet : packets) {
        Require(packet.Kind == NETKIND::ERROR || packet.buffer.size() <= static_cast<size_t>(NETPACKET::kMaxBodyLenth),
                "a body above the frame limit");
        socket.NetReciveKind(packet);
        for (const auto* list : {&socket.ChanelData, &socket.SceretData, &socket.GuildData, &socket.LobbyData, &socket.SystemData})
            Require(list->size() <= NetSockets::kChatListMax, "a chat list past its size");
    }
}

// The stage start and end targets read monsters and rewards against the fixture world's tables,
// loaded once per store (a context reset empties it).
inline void NeedFixtureWorld() {
    if (!TableDataManager::instance().Dic_UnitTable.empty()) return;
    const FixtureWorld::Result loaded = FixtureWorld::Load();
    Require(loaded.ok, "the fixture world's tables do not load");
}

// A reply's data: its "Data" member when it has one (the fixture reply files), else the whole value.
inline const JsonValue& ReplyData(const JsonValue& reply) {
    const JsonValue* data = JsonDecode::member(reply, "Data");
    return data ? *data : reply;
}

// The stage start reply's monster records ("WvLst"), loaded by round, and the unit each named
// record makes, with its drops, as a round's spawn makes it.
inline void StageStart(std::string_view in) {
    NeedFixtureWorld();
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    const JsonValue* records = JsonDecode::member(data, "WvLst");
    StageManager& stage = StageManager::instance();
    stage.load_StageData(records ? *records : data);
    Require(stage.endRound() >= 0 && stage.endRound() <= 3, "a round past the stage's three");
    for (int32_t round = 1; round <= 3; ++round) {
        for (const auto& wave : stage.WaveList(BattleRound(round))) {
            Require(wave && wave->round == round, "a record in another round's list");
            Require(wave->polsCnt <= WaveMonData::PolishingStepCeiling(), "a polishing count past its ceiling");
            const bool count = wave->dropItemType == DropItemType::Gold || wave->dropItemType == DropItemType::ClrTicket;
            Require(!count || wave->dropItemValue <= WaveMonData::kMaxDropCount, "a drop count past its ceiling");
            for (const auto& [id, n] : wave->dropEtcDic)
                Require(n <= WaveMonData::kMaxDropCount, "an item count past its ceiling");
            if (wave->tableID == 0) continue;
            UnitData unit(wave->tableID, wave->evolution, wave->level, 0, wave->upgrade, wave->skillLevelArr,
                          wave->equipmentGradeValue, wave->equipmentUpgradeValue, wave->polsCnt, &wave->spSkillList);
            unit.set_DropItem(wave.get());
        }
        stage.waveTimeList(BattleRound(round));
    }
    stage.InitData();
}

// The stage end reply as the clear screen and the fail screen read it, for the first stage, on
// an account with nothing in it.
inline void StageEnd(std::string_view in) {
    NeedFixtureWorld();
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    GameData::SelectStage = StageData(1);
    GameData::StageStarNum = 3;
    for (const bool clear : {true, false}) {
        eng::Object* screen = eng::Object::Create(clear ? "Result_Clear" : "Result_Fail");
        if (clear)
            screen->AddComponent<Result_Clear>()->receive_StageEnd(data);
        else
            screen->AddComponent<Result_Fail>()->receive_StageEnd(data);
        eng::Object::DestroyImmediate(screen);
    }
    PopUpManager::instance().reset();
    GameData::SelectStage.reset();
    UserMain::releasePlayerData();
}

// The server list answer under the reply caps, as the list's decoder takes it, and what the
// server screens show of each entry.
inline void ServerList(std::string_view in) {
    JsonValue answer;
    if (!JsonParseBounded(in, answer, kReplyJsonLimits)) return;
    for (const ServerData& server : ServerData::ListOf(answer)) {
        Require(server.Name.find("@$") == std::string::npos && server.Msg.find("@$") == std::string::npos,
                "a blank mark left in a server's text");
        server.serverText();
        server.statusText();
        server.statusLvText(server.Index);
    }
}

// The login's notice reply, then its notices shown one after another as the player closes each
// (every other one passed for today).
inline void Notices(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    NoticeData& notices = UserMain::instance().noticeData;
    notices.setReply(ReplyData(reply));
    for (const NoticeInfo& notice : notices.noticeData)
        Require(notices.todayOpenPassURL.contains(notice.m_nIDx), "a notice without its pass mark");
    notices.showNotice();
    for (size_t shown = 1; !notices.m_nShowIdx.empty(); ++shown) {
        Require(shown <= notices.noticeData.size(), "a notice shown twice");
        notices.noticeViewClose(shown % 2 ? "True" : "");
    }
    UserMain::releasePlayerData();
}

// The cross-promotion list from the content server, and the cache file each image would take.
inline void MoreGameList(std::string_view in) {
    const std::optional<PlatformManager::MoreGameList> list =
        PlatformManager::ReadMoreGameList(in, PlatformManager::kDefaultAppPackage);
    if (!list) return;
    for (const std::string& id : list->packages)
        Require(!id.empty() && id != "empty" && list->images.count(id) == 1, "a promoted package without its image");
    for (const auto& [key, address] : list->images) {
        const std::string path = PlatformManager::MoreGameCachePath(key);
        const std::string name = path.substr(path.rfind("/MoreGame/") + 10);
        Require(name.find('/') == std::string::npos && name != "." && name != "..", "an image key that picks a folder");
    }
}

// The table stamps: the saved list (the first line) as this client version left it, then the
// server's stamp reply (the rest), a table loaded under each published stamp and the list saved;
// the saved list reads back as it was kept.
inline void TableStamps(std::string_view in) {
    const size_t cut = in.find('\n');
    const std::string_view saved = in.substr(0, cut);
    const std::string_view reply = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
    TableDataManager& store = TableDataManager::instance();
    platform::Settings& settings = platform::Settings::instance();
    store.m_FilRefTimeLst.clear();
    store.m_ServerRefTimeLst.clear();
    store.SaveRefTimeLst();
    settings.SetString(store.LoadRefTimeSaveKey(), std::string(saved));
    store.LoadRefTimeLst();
    JsonValue stamps;
    if (!JsonParseBounded(reply, stamps, kReplyJsonLimits) || !store.Check_RefDataTime(ReplyData(stamps))) return;
    for (int32_t id = 1; id <= URLData::REQUEST_MAX_TABLE_ID; ++id) {
        if (store.Check_RefTime(id)) {
            const JsonValue* mine = store.m_FilRefTimeLst.find(std::to_string(id));
            const JsonValue* theirs = store.m_ServerRefTimeLst.find(std::to_string(id));
            Require(mine && theirs && *mine == *theirs, "a cached table trusted under another stamp");
        }
        if (!store.m_ServerRefTimeLst.find(std::to_string(id))) continue;
        store.SetRefTime(id, TableDataManager::Bytes{R"({"TableId":1,"Value":[]})"});
        Require(*store.m_FilRefTimeLst.find(std::to_string(id)) == *store.m_ServerRefTimeLst.find(std::to_string(id)),
                "a loaded table without the server's stamp");
    }
    store.SaveRefTimeLst();
    const OrderedMap<std::string, JsonValue> kept = store.m_FilRefTimeLst;
    store.m_FilRefTimeLst.clear();
    store.LoadRefTimeLst();
    Require(store.m_FilRefTimeLst.size() == kept.size(), "the saved stamp list reads back another size");
    for (const auto& [id, stamp] : kept) {
        const JsonValue* read = store.m_FilRefTimeLst.find(id);
        Require(read && *read == stamp, "the saved stamp list reads back another stamp");
    }
}

// A bundle manifest of the expansion file, the template and collection forms it shares with the
// shipped files, and every object template it holds built and taken down again.
inline void BundleManifest(std::string_view in) {
    std::vector<eng::BundleAsset> assets;
    std::string error;
    const bool read = eng::ReadBundleManifest(in, assets, error);
    Require(read || !error.empty(), "a refused manifest without a reason");
    eng::ParseObjectTemplate(in);
    eng::SpriteCollections::Parse(in, "fuzz");
    if (!read) return;
    for (const eng::BundleAsset& asset : assets) {
        switch (asset.kind) {
            case eng::AssetKind::Audio: Require(asset.clip != nullptr, "an audio asset without its clip"); break;
            case eng::AssetKind::Texture: Require(asset.texture != nullptr, "a texture asset without its texture"); break;
            case eng::AssetKind::Prefab: Require(asset.prefab != nullptr, "a prefab asset without its template"); break;
            case eng::AssetKind::SpriteCollection:
                Require(asset.collection != nullptr, "a collection asset without its collection");
                break;
            default: break;
        }
        if (asset.prefab) eng::Object::DestroyImmediate(eng::InstantiateTemplate(*asset.prefab, nullptr));
    }
}

// A hero comment board's first page and the same rows again as a further page.
inline void BoardRows(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    UnitBoardMain& board = UnitBoardMain::instance();
    board.readBoard(data);
    board.addBoardData(data);
    for (const BoardData& post : board.normalList) {
        Require(!board.checkBest(post), "a best post among the normal ones");
        board.checkMyBoard(&post);
        board.checkMyGoodBoard(&post);
        board.checkMyBadBoard(&post);
    }
    board.initData();
}

// The mailbox's list reply.
inline void MailList(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    UserMain& user = UserMain::instance();
    user.set_PostData(data);
    const JsonValue* rows = JsonDecode::toList(JsonKey::PostLst, data);
    Require(user.get_PostDataList().size() <= (rows ? rows->size() : 0), "more mails than rows");
    user.isNewPost();
    UserMain::releasePlayerData();
}

// The relay tower's enter reply: floors, teams and carried states from the server.
inline void ElbaTower(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    ElbaManager& tower = ElbaManager::instance();
    tower.Receive_Elba(ReplyData(reply));
    for (const auto& floor : tower.elbaDataList()) {
        Require(floor != nullptr, "an empty floor in the list");
        if (const auto* team = dynamic_cast<const ElbaMonsterData*>(floor.get()))
            Require(team->monsterDataList().size() <= ElbaMonsterData::kMaxTeam, "a team past five enemies");
    }
    Require(tower.monElbaUnitDataList().size() <= ElbaMonsterData::kMaxTeam, "carried enemies past five");
    tower.get_ElbaFloor();
    tower.init_Elba();
}

// The town's replies: the rooms, the plunder targets, a plunder's gains and rooms, the log, each
// reader given the same data.
inline void TownReplies(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    TownManager& town = TownManager::instance();
    town.Receive_Town(data);
    Require(town.townDataList().size() <= 3, "more than three rooms");
    for (const auto& room : town.townDataList())
        Require(room->townIndex() >= TownManager::kFirstRoom && room->townIndex() <= TownManager::kLastRoom, "a room outside 1 to 3");
    town.set_TownAlarm();
    town.get_TownAverageBattlePoint();
    town.Receive_PlunderLst(data);
    town.Receive_PlunderStart(data);
    for (int32_t i = 0; i < TownBattleUserData::kSlots; ++i)
        if (const TownBattleData* slot = town.townBattleUserData().townBattleData(i); slot && slot->monList())
            Require(slot->monList()->size() <= TownManager::kMaxDefenders, "a room past five defenders");
    town.Receive_PlunderLog(data);
    town.init_Town();
}

// The start and collect replies the town's screens read: a started room applied to each room
// number, the collect's totals and item rows.
inline void TownStartReward(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    for (int32_t index = TownManager::kFirstRoom; index <= TownManager::kLastRoom; ++index) {
        TownData room(index, {}, TownType::GoldMine);
        const bool applied = UI_TownMakeUI::ApplyStartedRoom(data, room);
        Require(applied == room.bMake(), "a room applied without working, or working without the reply");
        room.get_TotalBattlePoint();
    }
    const JsonValue* items = data.is_object() && data.contains("EtcItLst") && data["EtcItLst"].is_array() ? &data["EtcItLst"] : nullptr;
    const std::vector<GetItemData> rewards = TownRoomObj::ApplyAlbaReward(data);
    Require(rewards.size() <= 2 + (items ? items->size() : 0), "more reward lines than totals and item rows");
    for (const GetItemData& r : rewards)
        if (r.itemIconType() != MoneyType::EtcIt) Require(r.itemCount() > 0, "a currency line that is no gain");
}

// The world boss's enter reply: the boss, the player's record, the used heroes and the boss record.
inline void WorldBossEnter(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    ServerWorldBossManager& boss = ServerWorldBossManager::instance();
    boss.SetServerWorldBossData(ReplyData(reply));
    Require(boss.userTodayAttackedUnitIdxList().size() <= ServerWorldBossManager::kMaxUsedHeroes, "used heroes past the cap");
    Require(boss.MonIndex() == 0 || boss.WorldBossInfo != nullptr, "a boss without its record");
    boss.BossDamage();
    boss.reset();
}

// A VIP purchase's reward lists: each cut to its first hundred entries, short entries skipped.
inline void VipRewards(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    std::vector<GetItemData> grants;
    std::vector<JsonValue> heroes;
    vipshop::ApplyRewards(ReplyData(reply), grants, heroes);
    Require(heroes.size() <= 2 * vipshop::kMaxEntries, "hero popups past the lists' limit");
    Require(grants.size() <= 7 * vipshop::kMaxEntries, "grants past the lists' limit");
    for (const JsonValue& hero : heroes) Require(hero.is_array() && hero.size() >= 3, "a hero popup entry without its three values");
    UserMain::releasePlayerData();
}

// A package purchase's item lists ("SoStn", "PmtMtrLst", "UpMtrLst", "EtcItLst", "Goods"): new
// totals, each list cut to its first hundred rows, short rows left out.
inline void PackageLists(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    LevelPackageUI::update_LevelPackage(ReplyData(reply));
    UserMain::releasePlayerData();
}

// A growth package claim's reply (406): the item's type, id and new total, the stamina total.
inline void GrowthReward(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    const std::optional<GrowEventListItem::Reward> reward = GrowEventListItem::ReadReward(data);
    if (!reward) return;
    Require(data.is_object() && data.contains("ItTp") && data.contains("ItNum"), "a reward read without its item");
    Require(!reward->stamina || data.contains("WtBell"), "a stamina total the reply did not send");
}

// The league's replies (entry, rival, ticket reset, history, top players): each reader takes the
// same bytes, as a reply of any kind may come back where another was asked for.
inline void LeagueReplies(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    // The top players' list dates its next refresh by the game clock, which the lobby always has.
    if (!TimeManager::instance()) eng::Object::Create("TimeManager")->AddComponent<TimeManager>();
    ColosseumOfBloodManager& league = ColosseumOfBloodManager::instance();
    league.SetData(data);
    league.SetRivalData(data);
    league.SetTicketReset(data);
    league.SetBattleHistory(data);
    league.ReceiveBloodsChallengersList(data);
    Require(league.LeagueUpResult().size() <= ColosseumOfBloodManager::kMaxSeriesSlots, "series past its slots");
    Require(league.ChallengerDataList().size() <= ColosseumOfBloodManager::kMaxChallengers, "challengers past the cap");
    Require(league.DiamondDataList().size() <= ColosseumOfBloodManager::kMaxChallengers, "diamond players past the cap");
    Require(league.BattleHistory().size() <= ColosseumOfBloodManager::kMaxHistory, "history past the cap");
    for (const auto& [id, challenger] : league.ChallengerDataList())
        Require(league.DisplayedLeague(id, league.MyLeage()) == int32_t(LeagueInfo::CHALLENTER), "a listed challenger not shown in the top league");
    league.reset();
}

// The fifteen-unit arena's entry, rival list and history replies.
inline void Arena15Replies(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    RankBattle15Manager& arena = RankBattle15Manager::instance();
    arena.setRankUserBattle15Data(data);
    arena.recive_RankUserList(data);
    arena.setRankBattle15His(data);
    Require(arena.rankUserList().size() <= RankBattle15Manager::kMaxRivals, "rivals past the cap");
    Require(arena.RankHisList.size() <= RankBattle15Manager::kMaxHistory, "history past the cap");
    for (const auto& rival : arena.rankUserList()) Require(rival != nullptr, "an empty rival in the list");
    arena.reset();
}

// The draw ticker's list reply; the first byte says whether the server's notices are taken too.
inline void DrawNotices(std::string_view in) {
    if (in.empty()) return;
    const bool addNotices = (static_cast<uint8_t>(in[0]) & 1) != 0;
    JsonValue reply;
    if (!JsonParseBounded(in.substr(1), reply, kReplyJsonLimits)) return;
    eng::Object* holder = eng::Object::Create("DrawItemNotice");
    auto* ticker = holder->AddComponent<NoticeUIControl>();
    ticker->m_bAddNotice = addNotices;
    ticker->GetNoticeListReceive(ReplyData(reply));
    Require(ticker->m_NoticeQueue.size() <= 2 * NoticeUIControl::kMaxRows, "more messages than rows read");
    eng::Object::DestroyImmediate(holder);
}

// The resource download's list, as the file server sends it and as the device saved it: a list
// is taken whole or not at all, and what it holds stays inside the download folder.
inline void DownloadList(std::string_view in) {
    FileDownDataMain list;
    std::string error;
    const bool read = list.Decode(in, &error);
    Require(read || !error.empty(), "a refused list without a reason");
    Require(read || list.Count() == 0, "a refused list added entries");
    Require(list.Count() <= FileDownLimits::kListEntries, "more entries than the bound");
    for (const FileDownData* d : list.GetData()) Require(IsPlainFileName(d->FullName()), "an entry leaving the folder");
    if (!read) return;
    FileDownDataMain again;
    Require(again.Decode(list.Encode()) && again.Count() == list.Count(), "an encoded list does not read back");
}

// The patch server's archive list: refused whole, names plain, lengths within the bound.
inline void ZipList(std::string_view in) {
    zipinfo list;
    list.ZipList = {{"Kept.zip", 1}};
    std::string error;
    const bool read = list.JsonDecode(in, &error);
    Require(read || (!error.empty() && list.ZipList.size() == 1), "a refused list changed the list");
    for (const subZipinfo& z : list.ZipList) {
        Require(IsPlainFileName(z.Name), "an archive name that is not a plain file name");
        Require(z.lenth >= 0 && z.lenth <= AddFileLimits::kArchiveBytes, "an archive length past the bound");
    }
}

// A patch archive unpacked into a scratch folder: whatever it writes stays inside it.
inline void ZipArchive(std::string_view in) {
    const std::filesystem::path folder = platform::DataFolder::Root() / "fuzz_unpack";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::vector<std::string> written;
    std::string error;
    const bool unpacked = UnpackZipArchive(in, folder, &error, &written);
    Require(unpacked || !error.empty(), "a refused archive without a reason");
    for (const std::string& name : written) {
        const auto path = platform::SafeJoin(folder, name);
        Require(path.has_value() && std::filesystem::is_regular_file(*path, ec), "a written entry outside the folder");
    }
    std::filesystem::remove_all(folder, ec);
}

// The challenge tower's list, reset and shop replies: at most three portals and 64 bought slots
// from any input, and the shop period moved past a fixed now.
inline void ChallengeTower(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    ChallengeTowerManager& tower = ChallengeTowerManager::instance();
    tower.ChallengeTowerData(data);
    for (int32_t i = 1; i <= 3; ++i) {
        tower.SelectListIndex(i);
        tower.GetSelectConceptData();
        tower.LoadingEnemyWaveDataIndex(0);
        tower.LoadingEnemyWaveData();
        tower.SetWaveDataMyTeam();
    }
    tower.ChallengeTowerResetData(data);
    tower.SetShopBuyList(data);
    Require(tower.ShopBuyList().size() <= ChallengeTowerManager::kMaxBoughtSlots, "more bought slots than a period holds");
    eng::DateTime now;
    Require(eng::DateTime::TryMake(2026, 12, 25, 10, 0, 0, now), "the fixed now");
    tower.MoveShopPeriodPast(now);
    Require(tower.NextShopListResetTime() > now, "the shop period not moved past now");
    tower.reset();
}

// The opponent's game data in the fight, and a unit record read from its start: applied whole or
// refused, whatever its counts promise.
inline void GameData(std::string_view in) {
    BattleManager::instance().battleState = BattleState::ThreeBattle;
    ThreeBattleManager::instance().ReceiveGameData(Bytes(in));
    int32_t index = 0;
    bool ok = false;
    const PvpPacketData unit(Bytes(in), index, &ok);
    Require(!ok || index == PvpPacketData::kByteLength, "a unit record read at another length than written");
    BattleManager::instance().battleState = BattleState::Init;
}

// A raid room announcement: accepted whole or refused with the room untouched.
inline void RaidRoom(std::string_view in) {
    RaidManager& raid = RaidManager::instance();
    raid.MyUnitIndex = 3;
    raid.ConnectCount = 7;
    const bool ok = raid.SetRoomUser(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(in.data()), in.size()));
    Require(ok || (raid.MyUnitIndex == 3 && raid.ConnectCount == 7), "a refused room announcement changed the room");
    Require(raid.MaxUserCnt <= RaidManager::kSlotCount, "a room of more slots than it holds");
    raid.reset();
}

// A raid invitation: read whole or refused untouched, and never moving the room's raid row.
inline void RaidInvite(std::string_view in) {
    NetSockets& socket = NetSockets::instance();
    RaidManager& raid = RaidManager::instance();
    raid.RaidStageIndex = 77;
    socket.InviteUserNickName = "before";
    socket.InviteRaidIndex = -5;
    NETPACKET packet(NETKIND::ROOM_INVITE_FRIEND, Bytes(in));
    socket.NetReciveKind(packet);
    Require(raid.RaidStageIndex == 77, "an invitation moved the room's raid row");
    // The row and two text lengths take 12 bytes: a shorter body is refused before anything is kept.
    Require(in.size() >= 12 || (socket.InviteUserNickName == "before" && socket.InviteRaidIndex == -5),
            "a cut invitation was taken");
    PopUpManager::instance().releaseAllPopUp();
    raid.reset();
}

// The raid fight's packets in (a first byte's lowest bit picks the result over the aggregate):
// an aggregate is applied whole or not at all, its damages kept for at most the room's slots; a
// result takes at most five slots and, refused, leaves the room playing.
inline void RaidFight(std::string_view in) {
    if (in.empty()) return;
    const bool result = (static_cast<uint8_t>(in[0]) & 1) != 0;
    const std::span<const uint8_t> bytes = Bytes(in.substr(1));
    const std::vector<uint8_t> body(bytes.begin(), bytes.end());
    RaidManager& raid = RaidManager::instance();
    for (auto& slot : raid.RoomUser) slot = std::make_shared<RaidUserData>();
    raid.MyUnitIndex = 1;
    raid.RoomMasterIdx = 1;
    raid.roomState = RoomState::GAME_PLAY;
    BattleManager& battle = BattleManager::instance();
    battle.battleState = BattleState::RealRaidBattle;
    if (result) {
        NETPACKET packet;
        packet.Kind = NETKIND::RAID_RESULT;
        packet.buffer = body;
        NetSockets::instance().NetReciveKind(packet);
        Require(raid.roomState == RoomState::GAME_PLAY || raid.roomState == RoomState::GAME_END, "a result left the room in another state");
        Require(raid.roomState == RoomState::GAME_END || raid.result == 0, "a refused result was taken");
        NetSockets::instance().ResultUIOpen = false;
        NetSockets::instance().m_bGameUpdate = false;
    } else {
        const bool ok = raid.ReceiveGameData(body);
        Require(ok || raid.RoomMasterIdx == 1, "a refused aggregate moved the master");
        Require(raid.damageDic().size() <= size_t(RaidManager::kSlotCount), "damages for more slots than the room holds");
        int64_t total = 0;
        for (const auto& [slot, dealt] : raid.damageDic()) total += dealt;
        Require(total == raid.totalDamage(), "a total apart from the damages kept");
    }
    battle.battleState = BattleState::Init;
    raid.reset();
}

// The draws' replies: the alchemy draw's (a first byte's lowest bit makes it a ten-draw) lays at
// most as many cards as were drawn, each card a stone of the bag; the rewarded video's leaves a
// count of views that is no negative.
inline void DrawReplies(std::string_view in) {
    if (in.empty()) return;
    const bool ten = (static_cast<uint8_t>(in[0]) & 1) != 0;
    JsonValue reply;
    if (!JsonParseBounded(in.substr(1), reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    RegisterAlchemyGachaLayouts();
    eng::Object* screen = tk::Layouts::Instantiate(UIManager::LayoutPath(UI_InfoType::AlchemyGacha));
    if (auto* draw = screen ? screen->GetComponent<UI_AlchemyGacha>() : nullptr) {
        draw->drawCnt = ten ? 10 : 1;
        draw->ReceiveGacha(data);
        Require(draw->maxItemCnt <= draw->drawCnt, "more cards than stones drawn");
        Require(draw->gachaItemList.size() == size_t(draw->maxItemCnt), "a card count apart from the stones read");
    }
    if (screen) eng::Object::DestroyImmediate(screen);
    eng::Object* holder = eng::Object::Create("AdmobManager");
    holder->AddComponent<AdmobManager>()->Receive_RwdAdvt(data);
    Require(UserMain::instance().m_AdViewCnt >= 0, "a negative count of views");
    eng::Object::DestroyImmediate(holder);
}

// The guild screens' lists: the contribution rows (1035), the cheer history (1014) and the battle
// log (1023) keep whole rows only, within their limits, and every kept cell reads.
inline void GuildReplies(std::string_view in) {
    JsonValue reply;
    if (!JsonParseBounded(in, reply, kReplyJsonLimits)) return;
    const JsonValue& data = ReplyData(reply);
    const auto contribution = ContributionRows(data);
    Require(contribution.size() <= UI_GuildContributionRatio::kMaxRows, "more contribution rows than kept");
    for (const JsonValue* row : contribution) {
        Require(row->is_array() && row->size() >= ContributionRatioItem::kCells, "a short contribution row kept");
        int64_t id = 0;
        JsonDecode::TryToLong((*row)[1], id);
    }
    const auto history = EncourageHistoryEntries(data);
    Require(history.size() <= UI_GuildEncourageHis::kMaxEntries, "more history entries than kept");
    for (const JsonValue* entry : history) {
        Require(entry->is_object() && entry->contains("EncgTm"), "a history entry without its keys kept");
        eng::DateTime when;
        TimeManager::TryParseExact(JsonDecode::toString("EncgTm", *entry), when);
    }
    const auto log = GuildBattleLogRows(data);
    size_t attacks = 0;
    for (const auto& [type, row] : log) {
        Require(row->is_array() && row->size() >= GuildBattleHistoryListItem::kCells, "a short battle log row kept");
        attacks += type == GuildBattleHistoryType::Offence;
        std::string time;
        JsonDecode::TryToString((*row)[11], time);
        eng::DateTime when;
        TimeManager::TryParseExact(time, when);
    }
    Require(attacks <= GuildBattleHistory::kMaxRows && log.size() - attacks <= GuildBattleHistory::kMaxRows, "more log rows than kept");
}

inline constexpr Target kTargets[] = {
    {"reply", &Reply},           {"table", &Table},         {"user_record", &UserRecord},
    {"hero_bytes", &HeroBytes},  {"other_player", &OtherPlayer}, {"text_store", &TextStore},
    {"arithmetic", &Arithmetic}, {"format", &Format},       {"date", &Date},
    {"socket_frame", &SocketFrame}, {"stage_start", &StageStart}, {"stage_end", &StageEnd},
    {"typed_text", &TypedText},     {"server_list", &ServerList}, {"notices", &Notices},
    {"more_game_list", &MoreGameList}, {"table_stamps", &TableStamps}, {"bundle_manifest", &BundleManifest},
    {"board_rows", &BoardRows},     {"mail_list", &MailList},       {"elba_tower", &ElbaTower},
    {"town_replies", &TownReplies},  {"town_start_reward", &TownStartReward},
    {"world_boss_enter", &WorldBossEnter},
    {"vip_rewards", &VipRewards},    {"package_lists", &PackageLists},
    {"growth_reward", &GrowthReward},
    {"league_replies", &LeagueReplies}, {"arena15_replies", &Arena15Replies}, {"draw_notices", &DrawNotices},
    {"download_list", &DownloadList}, {"zip_list", &ZipList},       {"zip_archive", &ZipArchive},
    {"challenge_tower", &ChallengeTower}, {"game_data", &GameData},
    {"raid_room", &RaidRoom},       {"raid_fight", &RaidFight},     {"draw_replies", &DrawReplies},
    {"raid_invite", &RaidInvite},
    {"guild_replies", &GuildReplies},
};

}  // namespace fuzztargets
