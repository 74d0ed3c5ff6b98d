/*
 * Answers two questions about a currency kind: what its member is called, and how the client
 * treats it. The names come from one switch, which serves both the text conversion and the test of
 * whether a number has a member. The treatment is written as a short list of rows and spread at
 * compile time into an array indexed by the enum's value, so a lookup costs one bounds check and
 * one array access. Nothing here changes at run time, so the order of calls does not matter. A new
 * member needs a case in the switch, and a row only if one of its answers differs from the
 * defaults.
 */
#include "data/MoneyType.h"

#include <array>
#include <string_view>

namespace {

// The switch has no default: a number without a member, such as 17 in the gap between ChgNkNmCnt
// (16) and GrowPay (19), matches no case and falls through to the empty view at the end. Both
// callers take empty to mean "no member", so a member left out here would count as undefined and
// be printed as a number. The views point at string literals and stay valid for the whole program.
std::string_view MemberName(MoneyType type) {
    switch (type) {
        case MoneyType::None: return "None";
        case MoneyType::Cash: return "Cash";
        case MoneyType::GoBell: return "GoBell";
        case MoneyType::Gold: return "Gold";
        case MoneyType::ActPw: return "ActPw";
        case MoneyType::SvBell: return "SvBell";
        case MoneyType::BlkCo: return "BlkCo";
        case MoneyType::RedCo: return "RedCo";
        case MoneyType::WtBell: return "WtBell";
        case MoneyType::SpclDTk: return "SpclDTk";
        case MoneyType::AllMsDTk: return "AllMsDTk";
        case MoneyType::GoDTk: return "GoDTk";
        case MoneyType::ExpDTk: return "ExpDTk";
        case MoneyType::GmDTk: return "GmDTk";
        case MoneyType::RsWkDgnCnt: return "RsWkDgnCnt";
        case MoneyType::RsEquiDgnCnt: return "RsEquiDgnCnt";
        case MoneyType::ChgNkNmCnt: return "ChgNkNmCnt";
        case MoneyType::GrowPay: return "GrowPay";
        case MoneyType::PvPTk: return "PvPTk";
        case MoneyType::RelyDgnTK: return "RelyDgnTK";
        case MoneyType::GudDgnTk: return "GudDgnTk";
        case MoneyType::DwTk: return "DwTk";
        case MoneyType::DiaDwTk: return "DiaDwTk";
        case MoneyType::GageTk: return "GageTk";
        case MoneyType::ClrTk: return "ClrTk";
        case MoneyType::Mon: return "Mon";
        case MoneyType::SoStn: return "SoStn";
        case MoneyType::PmtMtr: return "PmtMtr";
        case MoneyType::UpMtr: return "UpMtr";
        case MoneyType::MTRPMTMTR: return "MTRPMTMTR";
        case MoneyType::PackageCash: return "PackageCash";
        case MoneyType::Jw: return "Jw";
        case MoneyType::SkPo: return "SkPo";
        case MoneyType::EtcIt: return "EtcIt";
        case MoneyType::TTLFLG: return "TTLFLG";
        case MoneyType::MonthPay: return "MonthPay";
        case MoneyType::VIP_Point: return "VIP_Point";
        case MoneyType::PdCnt: return "PdCnt";
        case MoneyType::RsTmTwrCnt: return "RsTmTwrCnt";
        case MoneyType::LevelPackage: return "LevelPackage";
        case MoneyType::FixedGatchaTicket: return "FixedGatchaTicket";
        case MoneyType::AnySoStn: return "AnySoStn";
        case MoneyType::AnySoulStnMonthPay: return "AnySoulStnMonthPay";
        case MoneyType::HnrCo: return "HnrCo";
        case MoneyType::OvlPkg: return "OvlPkg";
        case MoneyType::PremiumMonthPay: return "PremiumMonthPay";
        case MoneyType::Alchemy: return "Alchemy";
        case MoneyType::AlchemyPowder: return "AlchemyPowder";
        case MoneyType::AlchemyBagSize: return "AlchemyBagSize";
        case MoneyType::BloodTicket: return "BloodTicket";
        case MoneyType::TranscendStone: return "TranscendStone";
        case MoneyType::ChallegeStone: return "ChallegeStone";
        case MoneyType::ChallegePortalReset: return "ChallegePortalReset";
        case MoneyType::EternityStone: return "EternityStone";
        case MoneyType::Equip: return "Equip";
        case MoneyType::SkTex: return "SkTex";
        case MoneyType::WorldMapTex: return "WorldMapTex";
        case MoneyType::Post: return "Post";
        case MoneyType::Loading: return "Loading";
        case MoneyType::CartoonTex: return "CartoonTex";
        case MoneyType::LevelPackageTex: return "LevelPackageTex";
        case MoneyType::Unit_1: return "Unit_1";
        case MoneyType::Unit_2: return "Unit_2";
        case MoneyType::PrmSelCnt: return "PrmSelCnt";
        case MoneyType::Birthday1st: return "Birthday1st";
        case MoneyType::RebirthTicket: return "RebirthTicket";
        case MoneyType::Max: return "Max";
    }
    // Reached by values without a case; the empty view is the signal the two public functions test
    // for.
    return {};
}

// One line of the table below: a kind and its answers. The row order carries no meaning, because
// the rows are placed by the number of their kind.
struct TraitsRow {
    MoneyType type;
    MoneyTypeTraits traits;
};

// Short spellings that keep the table's columns aligned. The using line after them lets the count
// column drop its prefix, so a bare None in a row is MoneyCountSource::None and not the currency
// kind.
constexpr bool Y = true;
constexpr bool N = false;
using enum MoneyCountSource;

// Kinds not listed answer no to everything. Where the columns part:
//  - SkPo has a balance the held count reads, but a reward record does not treat it as one;
//  - the challenge and eternity stones are balances to a reward record, yet the held count by
//    kind gives 0 for them;
//  - Mon, FixedGatchaTicket and Equip have a tooltip but no held count by kind; Alchemy has a held
//    count (one stone) and its own tooltips outside this table.
constexpr TraitsRow kTraitRows[] = {
    //                         balance tooltip count
    {MoneyType::GoBell,              {Y, Y, Balance}},
    {MoneyType::Gold,                {Y, Y, Balance}},
    {MoneyType::ActPw,               {Y, Y, Balance}},
    {MoneyType::SvBell,              {Y, Y, Balance}},
    {MoneyType::BlkCo,               {Y, Y, Balance}},
    {MoneyType::RedCo,               {Y, Y, Balance}},
    {MoneyType::WtBell,              {Y, Y, Balance}},
    {MoneyType::RsWkDgnCnt,          {Y, Y, Balance}},
    {MoneyType::RsEquiDgnCnt,        {Y, Y, Balance}},
    {MoneyType::DwTk,                {Y, Y, Balance}},
    {MoneyType::DiaDwTk,             {Y, Y, Balance}},
    {MoneyType::ClrTk,               {Y, Y, Balance}},
    {MoneyType::Mon,                 {N, Y, None}},
    {MoneyType::SoStn,               {N, Y, UnitPiece}},
    {MoneyType::PmtMtr,              {N, Y, UpgradeMat}},
    {MoneyType::UpMtr,               {N, Y, EquipmentMat}},
    {MoneyType::MTRPMTMTR,           {N, Y, UpgradeMat}},
    {MoneyType::SkPo,                {N, N, Balance}},
    {MoneyType::EtcIt,               {N, Y, EtcItem}},
    {MoneyType::FixedGatchaTicket,   {N, Y, None}},
    {MoneyType::AnySoStn,            {Y, Y, Balance}},
    {MoneyType::HnrCo,               {Y, Y, Balance}},
    {MoneyType::Alchemy,             {N, N, One}},
    {MoneyType::AlchemyPowder,       {Y, Y, Balance}},
    {MoneyType::TranscendStone,      {Y, Y, Balance}},
    {MoneyType::ChallegeStone,       {Y, Y, None}},
    {MoneyType::ChallegePortalReset, {Y, Y, None}},
    {MoneyType::EternityStone,       {Y, Y, None}},
    {MoneyType::Equip,               {N, Y, None}},
};

// One slot for each number from 0 to Max inclusive: 112 + 1 = 113. The extra one gives Max itself
// a slot, and a member numbered above Max would have none.
constexpr size_t kTraitSlots = static_cast<size_t>(MoneyType::Max) + 1;

// Starts with default traits in each slot, then copies each row to the slot of its number: GoBell
// is 2, so its row lands in slot 2, while slot 1 (Cash, without a row) and slot 17 (no member)
// keep the defaults. If a kind had two rows, the later would win.
constexpr std::array<MoneyTypeTraits, kTraitSlots> MakeTraitIndex() {
    std::array<MoneyTypeTraits, kTraitSlots> index{};
    for (const TraitsRow& row : kTraitRows) index[static_cast<size_t>(row.type)] = row.traits;
    return index;
}

// Being constexpr, the index is ready before any run-time initialiser asks for it, and a row whose
// number falls outside the array stops the build instead of writing past the end.
constexpr std::array<MoneyTypeTraits, kTraitSlots> kTraitIndex = MakeTraitIndex();
// The answer for numbers outside the array. It has static storage because callers are given a
// reference to it.
constexpr MoneyTypeTraits kNoTraits{};

}  // namespace

// The returned reference points at constant data that lives as long as the program, so callers may
// keep it.
const MoneyTypeTraits& MoneyTypeTraitsOf(MoneyType type) {
    // Unsigned, so that one comparison rejects both ends: -1 becomes 4294967295, which is not
    // below 113, just as 113 is not.
    const auto slot = static_cast<uint32_t>(type);
    return slot < kTraitSlots ? kTraitIndex[slot] : kNoTraits;
}

// The enum has a fixed int32_t base, so casting any server value to it is well defined even
// without a member. None (0) and Max (112) have names and count as defined; 17 does not.
bool IsMoneyTypeDefined(int32_t value) { return !MemberName(static_cast<MoneyType>(value)).empty(); }

std::string MoneyTypeName(MoneyType type) {
    std::string_view name = MemberName(type);
    // The cast gives the signed number, so 17 becomes "17" and -1 becomes "-1".
    if (name.empty()) return std::to_string(static_cast<int32_t>(type));
    return std::string(name);
}
