// Hero, inventory, equipment and alchemy requests; shop, draw, cash and live-event requests.
#include <nlohmann/json.hpp>

#include <utility>

#include "data/DefineClass.h"
#include "data/wire/JsonKey.h"
#include "data/wire/NetJsonKey.h"
#include "net/NetSenders.h"
#include "net/NetSendersSupport.h"

using netsend::BaseForm;
using netsend::Num;
using netsend::OneInt;
using netsend::TutoPlaying;

namespace {

// Index conversions of the hero requests: the server counts slots from 1 and polishing items
// after the 64 ids that precede them.
constexpr int32_t kSlotBase = 1;
// Shifts the caller's polishing item index into the id range that EtcItIdx uses, so index 1 goes
// out as 65. Only send_UnitPolsRand applies it; Send_UseEtcIt writes its item id to the same key
// unshifted.
constexpr int32_t kPolishItemBase = 64;
// Reroll kinds of a special skill: 0 is free, 2 is the discounted reroll.
constexpr int32_t kFreeReroll = 0;
// Kinds other than these two, such as 1, keep the full table price in Send_RdSpcIdx.
constexpr int32_t kDiscountReroll = 2;
// Applied in float without rounding: a price of 50 becomes 45, and 25 becomes 22.5.
constexpr float kDiscountRate = 0.9f;

// Starts a body whose first payload member is MonIdx; callers append the rest behind it. Since
// members must keep their documented order, requests with something ahead of MonIdx start from
// BaseForm instead, as SendUpgradeUnit and Send_UseEtcIt do.
PacketForm HeroForm(int32_t heroId) { return OneInt(NetJsonKey::MonIdx, heroId); }

// Starts a shop request with ShopTp as its first payload member. The list requests send it as it
// is, while the buy requests append the shop index and, for SendBuyItem, the price.
PacketForm ShopTypeForm(ShopType shopType) { return OneInt(NetJsonKey::ShopTp, Num(shopType)); }

}  // namespace

// ---- heroes, inventory, equipment and alchemy ----

void NetSenders::GetUserInfoMonList(netReceiveDataDel del) {
    // The callback arrives by value, so it is this method's own object and can be moved on to the
    // sink. The other senders here do the same, which means `del` must not be used after the call.
    sendMessage(NetRequest::GetMonLst, BaseForm(), std::move(del));
}

void NetSenders::GetUserInfoPmtMtrList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetPmtMtrList, BaseForm(), std::move(del));
}

void NetSenders::GetUserInfoEtcItemList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetEtcItLst, BaseForm(), std::move(del));
}

void NetSenders::GetUserInfoUpMtrList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetUpMtrList, BaseForm(), std::move(del));
}

// Here Tuto follows MonIdx, the reverse of SendUpgradeUnit. The two bodies are not interchangeable
// even though they share these members.
void NetSenders::SendEvolutionUnit(int32_t heroId, bool anySoulStone, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    // Sent only when set: without it the member is absent rather than false. FreeFlg in
    // SendDrawItem works the other way and is written for both values.
    if (anySoulStone) form.AddData(NetJsonKey::AnySoStnFlg, true);
    sendMessage(NetRequest::MonEv, std::move(form), std::move(del));
}

// The material slot goes out exactly as the caller gives it. The kSlotBase shift belongs to the
// skill, special skill and alchemy slots, so callers must already hold the number the server
// expects.
void NetSenders::Send_EquipMaterial(int32_t heroId, int32_t materialSlot, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    form.AddData(NetJsonKey::PmtMtrSlotIdx, materialSlot);
    sendMessage(NetRequest::PmtMtrWr, std::move(form), std::move(del));
}

void NetSenders::SendUpgradeUnit(int32_t heroId, netReceiveDataDel del) {
    // Built from BaseForm because Tuto has to come before MonIdx, and HeroForm would put the hero
    // first.
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    form.AddData(NetJsonKey::MonIdx, heroId);
    sendMessage(NetRequest::MonPmt, std::move(form), std::move(del));
}

void NetSenders::Send_EquipMentUpgrade(int32_t heroId, int32_t equipmentSlot, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // Passed on without the shift by one that skill slots get in Send_SkillLvUp.
    form.AddData(NetJsonKey::EquiSlotIdx, equipmentSlot);
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    sendMessage(NetRequest::EquiUp, std::move(form), std::move(del));
}

void NetSenders::SendEquipmentReinforce(int32_t heroId, int32_t equipmentIndex,
                                        const std::vector<std::vector<int32_t>>& upMaterials,
                                        const std::vector<std::vector<int32_t>>& promotionMaterials,
                                        const std::vector<std::vector<int32_t>>& otherItems, int32_t goBell,
                                        netReceiveDataDel del) {
    // The three material lists are lists of integer rows laid out by the caller and copied in
    // unchanged, and goBell is likewise the caller's figure. Nothing is totalled or checked here,
    // so rows and cost have to agree before the call.
    PacketForm form = HeroForm(heroId);
    // Unshifted here, whereas the alchemy requests add one before writing to the same TarIdx key.
    form.AddData(NetJsonKey::TarIdx, equipmentIndex);
    form.AddData(NetJsonKey::UpMtrLst, upMaterials);
    form.AddData(NetJsonKey::PmtMtrLst, promotionMaterials);
    form.AddData(NetJsonKey::EtcItLst, otherItems);
    form.AddData(NetJsonKey::GoBell, goBell);
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    sendMessage(NetRequest::EquiRef, std::move(form), std::move(del));
}

void NetSenders::Send_combinePmtMtr(int32_t materialId, netReceiveDataDel del) {
    sendMessage(NetRequest::PmtMtrSnts, OneInt(NetJsonKey::PmtMtrIdx, materialId), std::move(del));
}

// One request can raise a skill by several levels: the number of levels is sent as the points to
// use, UseSkPo.
void NetSenders::Send_SkillLvUp(int32_t heroId, int32_t skillSlot, int32_t levels, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // Callers count skill slots from 0, so slot 2 goes out as 3. A caller that already added one
    // would address the next skill.
    form.AddData(NetJsonKey::MonSkIdx, skillSlot + kSlotBase);
    form.AddData(NetJsonKey::UseSkPo, levels);
    sendMessage(NetRequest::MonSkLvUp, std::move(form), std::move(del));
}

void NetSenders::Send_ItemSale(MoneyType itemType, int32_t itemId, int64_t count, netReceiveDataDel del,
                               netReceiveDataDel resultDel) {
    // Both callbacks go to the sink. `resultDel` may be left out by the caller, in which case a
    // default-constructed one is passed.
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ItTp, Num(itemType));
    form.AddData(NetJsonKey::ItIdx, itemId);
    // A 64-bit count, as in the signature. SendChlTwShopBuyItem writes the same key from a 32-bit
    // value, so the width belongs to the request and not to the key.
    form.AddData(NetJsonKey::ItNum, count);
    sendMessage(NetRequest::SaleItem, std::move(form), std::move(del), std::move(resultDel));
}

// Goes out as request ChgSvBell, which is the name to look for when following the reply.
void NetSenders::Send_SoStnSale(int32_t heroId, int64_t count, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // 64-bit here, but 32-bit in SendGetTrdStnBreakSoStn under the same key; keep the parameter
    // types as they are.
    form.AddData(NetJsonKey::SoStn, count);
    sendMessage(NetRequest::ChgSvBell, std::move(form), std::move(del));
}

void NetSenders::Send_UseEtcIt(int32_t classification, int32_t itemId, int32_t count, int32_t heroId, int32_t target,
                               netReceiveDataDel del, netReceiveDataDel resultDel) {
    // All six members are written on each call, hero and target included, so a caller using an
    // item that needs neither still has to supply values for them. MonIdx comes fourth, which
    // rules out HeroForm.
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::EtcItClssfctn, classification);
    form.AddData(NetJsonKey::EtcItIdx, itemId);
    form.AddData(NetJsonKey::EtcItCnt, count);
    form.AddData(NetJsonKey::MonIdx, heroId);
    form.AddData(NetJsonKey::TarIdx, target);
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    sendMessage(NetRequest::UseEtcIt, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::send_SetParties(int32_t partyType, const std::vector<int32_t>& heroes, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonPtTp, partyType);
    // Wraps the single team in an outer list so that MonLst has the same nested shape as in the
    // three-team overload: heroes 5, 7, 9 become one row {5, 7, 9}. An empty team gives one empty
    // row, not an empty list.
    form.AddData(NetJsonKey::MonLst, std::vector<std::vector<int32_t>>{heroes});
    sendMessage(NetRequest::SetParties, std::move(form), std::move(del));
}

void NetSenders::send_SetParties(int32_t partyType, const std::vector<int32_t>& team1,
                                 const std::vector<int32_t>& team2, const std::vector<int32_t>& team3,
                                 netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonPtTp, partyType);
    // A team's position in the outer list tells which team it is. An empty team stays as an empty
    // row, so the teams after it keep their places.
    form.AddData(NetJsonKey::MonLst, std::vector<std::vector<int32_t>>{team1, team2, team3});
    sendMessage(NetRequest::SetParties, std::move(form), std::move(del));
}

// Shares request GetMonParties with GetPartyBloodInfo; this form names no server for the player.
void NetSenders::GetPartyInfo(int64_t userId, int32_t partyType, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnID, userId);
    form.AddData(NetJsonKey::MonPtTp, partyType);
    sendMessage(NetRequest::GetMonParties, std::move(form), std::move(del));
}

void NetSenders::GetPartyBloodInfo(int64_t userId, int32_t serverIndex, int32_t partyType, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::PtnID, userId);
    // The one difference from GetPartyInfo: the player's server index, placed between the user id
    // and the party type.
    form.AddData(NetJsonKey::PtnSerIdx, serverIndex);
    form.AddData(NetJsonKey::MonPtTp, partyType);
    sendMessage(NetRequest::GetMonParties, std::move(form), std::move(del));
}

void NetSenders::send_UnitPolsRand(int32_t heroId, int32_t star, int32_t itemIndex, int32_t count, bool plus,
                                   netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // EvIdx carries the hero's star here and in send_UnitPolsCommit, while SendGetLoginEventReward
    // and SendBuyCash use the same key for an event index.
    form.AddData(NetJsonKey::EvIdx, star);
    // The caller's index counts polishing items only, so the base is added here: index 2 goes out
    // as 66.
    form.AddData(NetJsonKey::EtcItIdx, itemIndex + kPolishItemBase);
    form.AddData(NetJsonKey::EtcItCnt, count);
    // Left out altogether when `plus` is false, so the number of members in the body varies with
    // this argument.
    if (plus) form.AddData(NetJsonKey::PlusFlg, true);
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    sendMessage(NetRequest::MonPolsSetRand, std::move(form), std::move(del));
}

// Names only the hero and star, without item or count, so it must be given the same pair as the
// send_UnitPolsRand call it confirms.
void NetSenders::send_UnitPolsCommit(int32_t heroId, int32_t star, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    form.AddData(NetJsonKey::EvIdx, star);
    sendMessage(NetRequest::MonPolsComit, std::move(form), std::move(del));
}

void NetSenders::Send_RdSpcIdx(int32_t heroId, int32_t specialSkillIndex, int32_t randKind, netReceiveDataDel del) {
    // The price lookup takes the index as the caller counts it, before the shift by one applied
    // below. It runs for a free reroll too, so the index must be valid for the table whatever the
    // kind.
    float price = static_cast<float>(DefineClass::get_SPC_SK_PRICE(specialSkillIndex));
    // Picks the price by kind. If the table gives 50, kind 0 sends 0, kind 2 sends 45, and another
    // kind such as 1 sends 50.
    if (randKind == kFreeReroll)
        price = 0.0f;
    else if (randKind == kDiscountReroll)
        price *= kDiscountRate;
    PacketForm form = HeroForm(heroId);
    // Shifted only now, after the price lookup: index 0 is priced as 0 but sent as 1. Shifting
    // earlier would fetch the price of the next entry.
    form.AddData(NetJsonKey::SpcSkIdx, specialSkillIndex + kSlotBase);
    form.AddData(NetJsonKey::RandKind, randKind);
    // Sent as a float, unlike the integer Price of the shop requests, so a discounted fraction is
    // kept.
    form.AddData(NetJsonKey::Price, price);
    sendMessage(NetRequest::MonRdSpcIdx, std::move(form), std::move(del));
}

void NetSenders::Send_CmtSpcIdx(int32_t heroId, int32_t specialSkillIndex, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // Must use the same shift as Send_RdSpcIdx, so that the commit addresses the special skill
    // that was rerolled.
    form.AddData(NetJsonKey::SpcSkIdx, specialSkillIndex + kSlotBase);
    sendMessage(NetRequest::MonCmtSpcIdx, std::move(form), std::move(del));
}

void NetSenders::GetUserInfoMonPower(int32_t heroId, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // The list is always empty, yet the member is still written. It is a flat list of integers
    // here, unlike the list of teams that send_SetParties puts under the same key.
    form.AddData(NetJsonKey::MonLst, std::vector<int32_t>{});
    sendMessage(NetRequest::GetMonPowerCheck, std::move(form), std::move(del));
}

void NetSenders::GetAlchemysList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetAlchemys, BaseForm(), std::move(del));
}

// All the ids travel in one request under a single item type, so a selection of mixed types needs
// one call per type. An empty list is handed on like any other.
void NetSenders::SendAlchemysDis(MoneyType itemType, const std::vector<int32_t>& alchemyIds, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ItTp, Num(itemType));
    form.AddData(NetJsonKey::AcmIdxLst, alchemyIds);
    sendMessage(NetRequest::AlchemysDis, std::move(form), std::move(del));
}

// The price is the caller's figure and the only payload member.
void NetSenders::SendAlchemysBagUp(int32_t price, netReceiveDataDel del) {
    sendMessage(NetRequest::AlchemysBagUp, OneInt(NetJsonKey::Price, price), std::move(del));
}

void NetSenders::SendAlchemysWr(int32_t heroId, int32_t alchemyId, int32_t targetIndex, int32_t slotIndex,
                                netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    form.AddData(NetJsonKey::AcmIdx, alchemyId);
    // Target and slot both count from 0 on the caller's side and from 1 on the server's: target 0,
    // slot 2 goes out as 1 and 3. The alchemy id is an id, not a position, and stays unshifted.
    form.AddData(NetJsonKey::TarIdx, targetIndex + kSlotBase);
    form.AddData(NetJsonKey::WrSlIdx, slotIndex + kSlotBase);
    sendMessage(NetRequest::AlchemysWr, std::move(form), std::move(del));
}

// Takes no alchemy id: hero, target and slot identify what to remove. The shifts must match those
// in SendAlchemysWr, or a different slot would be emptied.
void NetSenders::SendAlchemysStrip(int32_t heroId, int32_t targetIndex, int32_t slotIndex, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    form.AddData(NetJsonKey::TarIdx, targetIndex + kSlotBase);
    form.AddData(NetJsonKey::WrSlIdx, slotIndex + kSlotBase);
    sendMessage(NetRequest::AlchemysStrip, std::move(form), std::move(del));
}

void NetSenders::SendGetTrdStnBreakSoStn(int32_t heroId, int32_t soulStones, netReceiveDataDel del) {
    PacketForm form = HeroForm(heroId);
    // The amount is 32-bit in this request, in contrast to the 64-bit one in Send_SoStnSale.
    form.AddData(NetJsonKey::SoStn, soulStones);
    sendMessage(NetRequest::GetTrdStnBreakSoStn, std::move(form), std::move(del));
}

void NetSenders::SendSetMonTrans(int32_t heroId, netReceiveDataDel del) {
    sendMessage(NetRequest::SetMonTrans, HeroForm(heroId), std::move(del));
}

void NetSenders::Send_ReinMon(int32_t heroId, netReceiveDataDel del) {
    sendMessage(NetRequest::ReinMon, HeroForm(heroId), std::move(del));
}

// ---- live events ----

void NetSenders::SendGetAllEventList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetAllMsnEvLst, BaseForm(), std::move(del));
}

void NetSenders::SendGetEventTitleInfo(netReceiveDataDel del) {
    sendMessage(NetRequest::GetMsnTitInfo, BaseForm(), std::move(del));
}

void NetSenders::SendGetLoginEventList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetLgnEvLst, BaseForm(), std::move(del));
}

void NetSenders::SendGetLoginEventReward(int32_t eventIndex, netReceiveDataDel del) {
    // EvIdx means the event here; the event mission and attendance rewards have index keys of
    // their own, MsnEvIdx and AtdEvIdx.
    sendMessage(NetRequest::GetLgnEvRwd, OneInt(NetJsonKey::EvIdx, eventIndex), std::move(del));
}

void NetSenders::SendGetEventMissionInfo(netReceiveDataDel del) {
    sendMessage(NetRequest::GetMsnEvInfo, BaseForm(), std::move(del));
}

void NetSenders::SendGetEventMissionReward(int32_t missionEventIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::GetMsnEvRwd, OneInt(NetJsonKey::MsnEvIdx, missionEventIndex), std::move(del));
}

void NetSenders::SendGetEventMissionList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetMsnEvLst, BaseForm(), std::move(del));
}

// Travels as request SetGwEvt and takes no argument, so the body does not say which event or level
// is meant.
void NetSenders::SendBuyLevelEvent(netReceiveDataDel del) {
    sendMessage(NetRequest::SetGwEvt, BaseForm(), std::move(del));
}

void NetSenders::SendGetCouponReward(const std::string& couponCode, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    // The text is passed on exactly as entered; trimming or a change of case would have to happen
    // in the caller.
    form.AddData(NetJsonKey::CpNum, couponCode);
    sendMessage(NetRequest::GetCooponReward, std::move(form), std::move(del));
}

void NetSenders::SendGetPackageEventList(netReceiveDataDel del) {
    sendMessage(NetRequest::GetPkgEvLst, BaseForm(), std::move(del));
}

void NetSenders::SendGetAtdEvRwd(int32_t attendanceEventIndex, netReceiveDataDel del) {
    sendMessage(NetRequest::GetAtdEvRwd, OneInt(NetJsonKey::AtdEvIdx, attendanceEventIndex), std::move(del));
}

// ---- shop, draws and cash ----

void NetSenders::SendDrawItem(int32_t drawCount, bool freeDraw, MoneyType currency, int32_t conFlag,
                              netReceiveDataDel del) {
    // Tuto leads this body, ahead of the draw's own members, whereas most requests here that carry
    // it add it later.
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::Tuto, TutoPlaying());
    form.AddData(NetJsonKey::DrawCnt, drawCount);
    // Written for paid draws as well, as false. The currency below is likewise sent even when the
    // draw is free, so callers must pass one in both cases.
    form.AddData(NetJsonKey::FreeFlg, freeDraw);
    form.AddData(NetJsonKey::ItTp, Num(currency));
    form.AddData(NetJsonKey::ConFlg, conFlag);
    sendMessage(NetRequest::DrawItem, std::move(form), std::move(del));
}

void NetSenders::SendSelDrawItem(int32_t species, int32_t jobType, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MonCft, species);
    form.AddData(NetJsonKey::JobTp, jobType);
    sendMessage(NetRequest::SelDrawItem, std::move(form), std::move(del));
}

void NetSenders::SendLoadItemList(ShopType shopType, netReceiveDataDel del) {
    // The same body as SendRefreshItemList; only the request id separates reading a shop's list
    // from refreshing it.
    sendMessage(NetRequest::ItemLst, ShopTypeForm(shopType), std::move(del));
}

void NetSenders::SendRefreshItemList(ShopType shopType, netReceiveDataDel del) {
    sendMessage(NetRequest::RsShop, ShopTypeForm(shopType), std::move(del));
}

void NetSenders::SendBuyItem(ShopType shopType, int32_t shopIndex, int32_t price, netReceiveDataDel del,
                             netReceiveDataDel resultDel) {
    // The price is the one the caller passes in, not one looked up here, and it follows the shop
    // index. SendBuyVIPItem builds the same body without a price.
    PacketForm form = ShopTypeForm(shopType);
    form.AddData(NetJsonKey::ShopIdx, shopIndex);
    form.AddData(NetJsonKey::Price, price);
    sendMessage(NetRequest::BuyItem, std::move(form), std::move(del), std::move(resultDel));
}

void NetSenders::SendBuyWtBell(netReceiveDataDel del) {
    sendMessage(NetRequest::BuyWtBell, BaseForm(), std::move(del));
}

// Travels as request GoGs; the flag is written whether true or false.
void NetSenders::SendBuyGold(bool multiUse, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::MultiUse, multiUse);
    sendMessage(NetRequest::GoGs, std::move(form), std::move(del));
}

void NetSenders::SendBuySkPo(netReceiveDataDel del) { sendMessage(NetRequest::BuySkP, BaseForm(), std::move(del)); }

void NetSenders::SendBuyCash(int32_t eventIndex, const std::string& receipt, const std::string& signature,
                             netReceiveDataDel del, netReceiveDataDel resultDel) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::EvIdx, eventIndex);
    // The receipt goes under Result and the signature under its own key. Both parameters are
    // strings, so swapping them would still compile.
    form.AddData(NetJsonKey::Result, receipt);
    form.AddData(NetJsonKey::Signature, signature);
    sendMessage(NetRequest::CashBuyItem_Store, std::move(form), std::move(del), std::move(resultDel));
}

#ifdef RPG_DEVELOPER_BUILD
// The guard around this definition has to match the one around its declaration in the header, or
// the build without the macro fails.
void NetSenders::SendBuyCashEditor(int32_t eventIndex, MoneyType itemType, int32_t itemId, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::EvIdx, eventIndex);
    form.AddData(NetJsonKey::ItTp, Num(itemType));
    form.AddData(NetJsonKey::ItIdx, itemId);
    sendMessage(NetRequest::CashBuyItem_dev, std::move(form), std::move(del));
}
#endif

void NetSenders::SendFirstBuyRewardList(netReceiveDataDel del) {
    sendMessage(NetRequest::FirstBuyRwdLst, BaseForm(), std::move(del));
}

void NetSenders::SendGetShopEventList(netReceiveDataDel del) {
    sendMessage(NetRequest::ShopNumEvtLst, BaseForm(), std::move(del));
}

void NetSenders::SendGetTradeEventList(netReceiveDataDel del) {
    sendMessage(NetRequest::ChgItemLst, BaseForm(), std::move(del));
}

void NetSenders::SendBuyTradeEventItem(int32_t shopIndex, netReceiveDataDel del) {
    // Uses the ShopIdx key without a ShopTp, since this request is not tied to a shop type.
    sendMessage(NetRequest::BuyChgItem, OneInt(NetJsonKey::ShopIdx, shopIndex), std::move(del));
}

void NetSenders::SendLoadVIPItemList(ShopType shopType, netReceiveDataDel del) {
    sendMessage(NetRequest::VIPItemLst, ShopTypeForm(shopType), std::move(del));
}

void NetSenders::SendBuyVIPItem(ShopType shopType, int32_t shopIndex, netReceiveDataDel del) {
    PacketForm form = ShopTypeForm(shopType);
    form.AddData(NetJsonKey::ShopIdx, shopIndex);
    sendMessage(NetRequest::BuyVIPItem, std::move(form), std::move(del));
}

void NetSenders::SendDrawItemNotice(netReceiveDataDel del) {
    sendMessage(NetRequest::DrawItemNotice, BaseForm(), std::move(del));
}

// Buying carries the price along with the skin id, while send_ChangeSkin needs the id alone.
// Neither names a hero.
void NetSenders::send_BuySkin(int32_t skinId, int32_t price, netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::SknIdx, skinId);
    form.AddData(NetJsonKey::Price, price);
    sendMessage(NetRequest::BuySkn, std::move(form), std::move(del));
}

void NetSenders::send_ChangeSkin(int32_t skinId, netReceiveDataDel del) {
    sendMessage(NetRequest::ChgSkn, OneInt(NetJsonKey::SknIdx, skinId), std::move(del));
}

void NetSenders::SendDrawItemDoubleEventLst(netReceiveDataDel del) {
    sendMessage(NetRequest::DrawItemEventLst, BaseForm(), std::move(del));
}

void NetSenders::SendAlchemysDrawItem(MoneyType currency, int32_t price, int32_t drawCount, int32_t redrawKind,
                                      netReceiveDataDel del) {
    PacketForm form = BaseForm();
    form.AddData(NetJsonKey::ItTp, Num(currency));
    // Sent as given, with no reduction by redraw kind; Send_RdSpcIdx, which shares the RandKind
    // key, works out its price itself.
    form.AddData(NetJsonKey::Price, price);
    form.AddData(NetJsonKey::DrawCnt, drawCount);
    form.AddData(NetJsonKey::RandKind, redrawKind);
    sendMessage(NetRequest::AlchemysDrawItem, std::move(form), std::move(del));
}

void NetSenders::SendChlTwShopBuyLst(netReceiveDataDel del) {
    sendMessage(NetRequest::ChlTwShopBuyLst, BaseForm(), std::move(del));
}

void NetSenders::SendChlTwShopBuyItem(int32_t slotNum, MoneyType itemType, int32_t itemId, int32_t count,
                                      netReceiveDataDel del) {
    PacketForm form = BaseForm();
    // This key comes from JsonKey rather than NetJsonKey, which is why the file includes both
    // headers. The slot number goes out unshifted.
    form.AddData(JsonKey::SlotNum, slotNum);
    form.AddData(NetJsonKey::ItTp, Num(itemType));
    form.AddData(NetJsonKey::ItIdx, itemId);
    form.AddData(NetJsonKey::ItNum, count);
    sendMessage(NetRequest::ChlTwShopBuyItem, std::move(form), std::move(del));
}
