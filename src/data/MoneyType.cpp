#include "data/MoneyType.h"

#include <string_view>

namespace {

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
    return {};
}

}  // namespace

bool IsMoneyTypeDefined(int32_t value) { return !MemberName(static_cast<MoneyType>(value)).empty(); }

std::string MoneyTypeName(MoneyType type) {
    std::string_view name = MemberName(type);
    if (name.empty()) return std::to_string(static_cast<int32_t>(type));
    return std::string(name);
}
