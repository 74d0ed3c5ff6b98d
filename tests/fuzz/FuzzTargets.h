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

#include "data/Arithmetic.h"
#include "data/tables/TableDataManager.h"
#include "data/text/CsFormat.h"
#include "data/text/TextData.h"
#include "data/text/TypedText.h"
#include "data/wire/Json.h"
#include "data/wire/JsonDecode.h"
#include "engine/DateTime.h"
#include "fuzz/ReplyFuzz.h"
#include "net/NetSockets.h"
#include "net/SocketBase.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "player/records/RaidUserData.h"
#include "battle/flow/StageManager.h"
#include "battle/flow/WaveMonData.h"
#include "engine/Object.h"
#include "player/records/GameData.h"
#include "screens/stages/Result_Clear.h"
#include "screens/stages/Result_Fail.h"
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

inline constexpr Target kTargets[] = {
    {"reply", &Reply},           {"table", &Table},         {"user_record", &UserRecord},
    {"hero_bytes", &HeroBytes},  {"other_player", &OtherPlayer}, {"text_store", &TextStore},
    {"arithmetic", &Arithmetic}, {"format", &Format},       {"date", &Date},
    {"socket_frame", &SocketFrame}, {"stage_start", &StageStart}, {"stage_end", &StageEnd},
    {"typed_text", &TypedText},
};

}  // namespace fuzztargets
