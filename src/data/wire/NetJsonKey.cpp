/*
 * Keeps a compile-time table pairing each NetJsonKey value with the spelling of its enumerator,
 * and looks it up in both directions. The table is checked against the enum's numbering while
 * compiling, then reduced to an array of names in which a key's value is its index. Going from key
 * to text is an array access, while going from text to key scans the same array. All the data is
 * constant, so the lookups need no set-up and no particular order.
 */
#include "data/wire/NetJsonKey.h"

#include <array>

namespace {

struct Entry {
    NetJsonKey key;
    std::string_view name;
};

// Both halves of a row come from one token, so text and key cannot disagree. Renaming an
// enumerator therefore also changes the text that the lookups return and accept.
#define NET_JSON_KEY(name) Entry{NetJsonKey::name, #name}

// A new key needs its row at the same position as in the enum. A surplus row does not compile; a
// missing one leaves a zero-filled entry at the end, whose key 0 does not match its position and
// so trips the check below.
constexpr std::array<Entry, NetJsonKeyCount> kEntries = {
    NET_JSON_KEY(ErrCode),
    NET_JSON_KEY(TableId),
    NET_JSON_KEY(TableLst),
    NET_JSON_KEY(PNID),
    NET_JSON_KEY(NickName),
    NET_JSON_KEY(UserID),
    NET_JSON_KEY(Token),
    NET_JSON_KEY(KakaoID),
    NET_JSON_KEY(Version),
    NET_JSON_KEY(UserURL),
    NET_JSON_KEY(OS),
    NET_JSON_KEY(Market),
    NET_JSON_KEY(MktUrl),
    NET_JSON_KEY(TermsUrl),
    NET_JSON_KEY(LggCd),
    NET_JSON_KEY(CtyCd),
    NET_JSON_KEY(LgnChn),
    NET_JSON_KEY(DiffMin),
    NET_JSON_KEY(Info),
    NET_JSON_KEY(Data),
    NET_JSON_KEY(SessionID),
    NET_JSON_KEY(Seq),
    NET_JSON_KEY(MonIdx),
    NET_JSON_KEY(PmtMtrSlotIdx),
    NET_JSON_KEY(PmtMtrIdx),
    NET_JSON_KEY(EquiIdx),
    NET_JSON_KEY(EquiSlotIdx),
    NET_JSON_KEY(MonSkIdx),
    NET_JSON_KEY(UseSkPo),
    NET_JSON_KEY(SpcSkIdx),
    NET_JSON_KEY(RandKind),
    NET_JSON_KEY(Price),
    NET_JSON_KEY(ItTp),
    NET_JSON_KEY(ItIdx),
    NET_JSON_KEY(ItNum),
    NET_JSON_KEY(PmtRare),
    NET_JSON_KEY(EtcItClssfctn),
    NET_JSON_KEY(EtcItIdx),
    NET_JSON_KEY(EtcItCnt),
    NET_JSON_KEY(TarIdx),
    NET_JSON_KEY(UpMtrLst),
    NET_JSON_KEY(PmtMtrLst),
    NET_JSON_KEY(EtcItLst),
    NET_JSON_KEY(SoStn),
    NET_JSON_KEY(AnySoStnFlg),
    NET_JSON_KEY(PlusFlg),
    NET_JSON_KEY(PtnID),
    NET_JSON_KEY(PtnSerIdx),
    NET_JSON_KEY(PtnUserID),
    NET_JSON_KEY(MonPtTp),
    NET_JSON_KEY(PtnRkIdx),
    NET_JSON_KEY(PtnMonFP),
    NET_JSON_KEY(ChoMonLst),
    NET_JSON_KEY(TapLst),
    NET_JSON_KEY(TutoBit),
    NET_JSON_KEY(GbPstIdx),
    NET_JSON_KEY(Month),
    NET_JSON_KEY(AchiIdx),
    NET_JSON_KEY(StgIdx),
    NET_JSON_KEY(MonLst),
    NET_JSON_KEY(StgMd),
    NET_JSON_KEY(ClkCnt),
    NET_JSON_KEY(ClrTk),
    NET_JSON_KEY(StgClr),
    NET_JSON_KEY(TabTp),
    NET_JSON_KEY(RdChoCnt),
    NET_JSON_KEY(BlueORRed),
    NET_JSON_KEY(WinFlg),
    NET_JSON_KEY(SetPtFlg),
    NET_JSON_KEY(WinLst),
    NET_JSON_KEY(WrdIdx),
    NET_JSON_KEY(ReinStgIdx),
    NET_JSON_KEY(MsnTp),
    NET_JSON_KEY(MsnIdx),
    NET_JSON_KEY(RwdMsnTp),
    NET_JSON_KEY(GoBell),
    NET_JSON_KEY(Result),
    NET_JSON_KEY(Signature),
    NET_JSON_KEY(ShopTp),
    NET_JSON_KEY(ShopIdx),
    NET_JSON_KEY(MultiUse),
    NET_JSON_KEY(GiftUser),
    NET_JSON_KEY(SknIdx),
    NET_JSON_KEY(DrawCnt),
    NET_JSON_KEY(FreeFlg),
    NET_JSON_KEY(ConFlg),
    NET_JSON_KEY(MonCft),
    NET_JSON_KEY(JobTp),
    NET_JSON_KEY(Reset),
    NET_JSON_KEY(ElbaIdx),
    NET_JSON_KEY(ElbaClr),
    NET_JSON_KEY(MonStatus),
    NET_JSON_KEY(ElbaMonStatus),
    NET_JSON_KEY(Revival),
    NET_JSON_KEY(AlbaKind),
    NET_JSON_KEY(AlbaIdx),
    NET_JSON_KEY(AlbaHour),
    NET_JSON_KEY(PlunderLst),
    NET_JSON_KEY(Target),
    NET_JSON_KEY(LstIdx),
    NET_JSON_KEY(Reward),
    NET_JSON_KEY(TapDmg),
    NET_JSON_KEY(Commit),
    NET_JSON_KEY(InUserLv),
    NET_JSON_KEY(CbrIdx),
    NET_JSON_KEY(DgnTp),
    NET_JSON_KEY(Tuto),
    NET_JSON_KEY(CpNum),
    NET_JSON_KEY(EvIdx),
    NET_JSON_KEY(MsnEvIdx),
    NET_JSON_KEY(GudNm),
    NET_JSON_KEY(GudDec),
    NET_JSON_KEY(GudNoti),
    NET_JSON_KEY(GudIdx),
    NET_JSON_KEY(CallCnt),
    NET_JSON_KEY(MainPtnFP),
    NET_JSON_KEY(ApprvlUserID),
    NET_JSON_KEY(RjctnUserID),
    NET_JSON_KEY(GetFlg),
    NET_JSON_KEY(EncgUserIDLst),
    NET_JSON_KEY(EncgKind),
    NET_JSON_KEY(OutUserID),
    NET_JSON_KEY(RaidDmg),
    NET_JSON_KEY(NowJoinFlg),
    NET_JSON_KEY(MinUserLv),
    NET_JSON_KEY(HeadUserID),
    NET_JSON_KEY(SetStgIdx),
    NET_JSON_KEY(NowStgIdx),
    NET_JSON_KEY(GudMemIdx),
    NET_JSON_KEY(SubUserLst),
    NET_JSON_KEY(Ofs),
    NET_JSON_KEY(PtnNum),
    NET_JSON_KEY(NoChg),
    NET_JSON_KEY(WinGudIdx),
    NET_JSON_KEY(KillMonCnt),
    NET_JSON_KEY(GudMemLst),
    NET_JSON_KEY(SBUserID),
    NET_JSON_KEY(ConIdx),
    NET_JSON_KEY(RwdUserLv),
    NET_JSON_KEY(In_Date),
    NET_JSON_KEY(BrdIdx),
    NET_JSON_KEY(BrdTxt),
    NET_JSON_KEY(ItrNum),
    NET_JSON_KEY(BrdFlg),
    NET_JSON_KEY(CalcFlg),
    NET_JSON_KEY(IdxCd),
    NET_JSON_KEY(ChgFlg),
    NET_JSON_KEY(ReqIdx),
    NET_JSON_KEY(ReqUserID),
    NET_JSON_KEY(MemIdx),
    NET_JSON_KEY(DmgLst),
    NET_JSON_KEY(AcmIdxLst),
    NET_JSON_KEY(AcmIdx),
    NET_JSON_KEY(WrSlIdx),
    NET_JSON_KEY(protocol),
    NET_JSON_KEY(send),
    NET_JSON_KEY(receive),
    NET_JSON_KEY(AtdEvIdx),
    NET_JSON_KEY(StgNum),
    NET_JSON_KEY(TeamSkillLst),
};

#undef NET_JSON_KEY

// Entry i must be the member of value i, so a key's text is found by its value.
constexpr bool InDeclarationOrder() {
    // If the rows of TableId (1) and TableLst (2) changed places, entry 1 would hold the value 2
    // and the static_assert would stop the build.
    for (size_t i = 0; i < kEntries.size(); ++i) {
        if (static_cast<size_t>(kEntries[i].key) != i) return false;
    }
    return true;
}
static_assert(InDeclarationOrder());

// Copies the names into an array of bare string_views, the contiguous form that NetJsonKeyNames
// can expose as a span. The views refer to string literals, so they stay valid.
constexpr std::array<std::string_view, NetJsonKeyCount> MakeNames() {
    std::array<std::string_view, NetJsonKeyCount> names{};
    for (size_t i = 0; i < kEntries.size(); ++i) names[i] = kEntries[i].name;
    return names;
}
constexpr std::array<std::string_view, NetJsonKeyCount> kNames = MakeNames();

}  // namespace

std::string_view NetJsonKeyName(NetJsonKey key) {
    // A negative value sign-extends to a huge size_t, so the single comparison below rejects
    // values from either side; -1 yields an empty view.
    const auto index = static_cast<size_t>(static_cast<int32_t>(key));
    if (index >= kNames.size()) return {};
    return kNames[index];
}

// Matching is exact, including letter case: "TableLst" is found at index 2, which is also its enum
// value, while "tablelst" gives nullopt. The order check is what allows the index to be cast back.
std::optional<NetJsonKey> NetJsonKeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<NetJsonKey>(static_cast<int32_t>(i));
    }
    return std::nullopt;
}

// The span covers static storage, so it stays valid for the life of the program, and its element i
// is the text of the key with value i.
std::span<const std::string_view> NetJsonKeyNames() { return kNames; }
