/*
 * Compares the table from JsonKeyTable, entry by entry, with a list of names written out in one
 * long literal. Split cuts the literal at its blanks, and both sizes are checked before one index
 * walks the two sides together. Each entry must match in name, position and wire text, and a set
 * filled on the way shows that no two entries share a text.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/wire/JsonKey.h"

namespace {

// The reply member names in declaration order, as the server's protocol lists them.
const char* const kExpectedNames =
    "GetBaseURL ResultCode Col Data Status ServerTime TermsUrl LggCd info type IDX ID KEY TID AID "
    "Name Text Text2 Type Log Ver Sub Len AssetType Forder ServerID UserID SessionID ItTp ItIdx "
    "ItNum TmLst UserInfo NkNm UserLv UserExp StgIdx EltStgIdx TribStgIdx OcptStgIdx CtAtkStgIdx "
    "OcptCnt RsOcptCnt OcptMemLst ActPw Gold GoBell WtBell SvBell BlkCo RedCo TrdStn "
    "ChallengeTowerRubyCnt RsWkDgnCt RsEquiDgnCnt RsTmTwrCnt DwTk DiaDwTk PdCnt PdTime WtBellatime "
    "SkPo SkPoTime ComStgLst GetBnsLst EnterStgLst RstStgLst FreFstComTime RewardPointLst "
    "RwdUITcLst TeamSkTreeLst PtnTeamSkTreeLst FirstBuyPkgTime AdvtCnt VIPLv VIPP ChShopBlc "
    "CmyFreeCnt CmyPrice MonthPay MonthPrmPay MonthAnySoStn RsWtBellCnt GoGsCnt BuySkPCnt RsElCnt "
    "FreeRsCnt RsRkCnt SpcDgnGage SpcDgnFlg GoblinShopTime BlackShopTime MonPartLst Goods PFlg "
    "TapInfo TapIdx AddVal EquiEnterCnt WkEnterCnt TmTwrCnt StgCnt CbrFreCnt WinFlg PvpTk JoinTime "
    "LvPkg TnbIdx NoticeLst PmtMtrLst PmtMtrIdx PmtMtrCnt PmtMtrGrd UpMtrLst UpMtrIdx UpMtrCnt "
    "MonLst MonIdx SoStn PmtRare EvIdx MonLv TrdCnt SkLv EquiGrds EquiRefs EquiRefExp PmtMtrGrds "
    "MonExp PmtMtrSlotIdx PmtPare EquiIdx RepMonIdx BdIdx TbnTp thumbnails TtlFlg MonPol UserPols "
    "SknNumLst ApySknNum SpcLst SvSpcLst ReinCnt ReinStgIdx GetUserData CnsmGds CnsmGdsptn ClkList "
    "RdChoCnt RdChoCheck RdChoList RdChoSuccess MaxRdCho RdCho BossDrop RelayDgnRst ElbaIdx "
    "ElbaRsTm ElbaLst MonStatus ElbaMonStatus SntmLoc PartMonLst ComFlg AlbaLst StartTime PdTm "
    "AlbaHour AlbaKind PlunderLst DefCnt RivalPower LstIdx MaxHP HP DrClrTk DrGold DrPmtMtr "
    "DrPmtMtrLst DrEqui DrEquiLst DrSoStn DrSoStnLst GetFlg DrEtcItLst FreCmyLst DrItLst AssetIdx "
    "MonRsCnt BossGrd FreCmyRstTime FreCmyTime WvLst Rnd MonLoc DrGo DrGoBell DrAcmPwd ClrTk "
    "AnySoStn HnrCo PolsCnt EtcIt1Idx EtcIt1Cnt EtcIt2Idx EtcIt2Cnt DlyTm EtcItLst TarGrd TarExp "
    "EtcItIdx EtcItCnt RankBattle RankName FloorName Distribution Rank Tier Ranking RkRsTm RkNum "
    "MaxScvWin TopRkIdx RkHis WinLose DayRkCnt PtnRkInfos WinID User15Rk Rk15P Rk15Cnt Rs15RkCnt "
    "Rk15RsTm Ptn15RkInfos Rk15His InitMsnLst MsnLst MsnEvLst NextMsnIdx ExeCnt ProcMsnLst PostLst "
    "PostLastTime SoStnLog RnRkLst MyRk MyRkVal ItemLst RsCnt BuyItCnt ShopTp ShopIdx Buyflg VwCh "
    "MulNum GoldFreeTime GoBellFreeTime GoldTwTk Gage GageFlag SaleDrawGoBell FirstDrawItem "
    "MonEv4GageTm SelTime SelCnt EventEtime EventLst ChatTp ChatBlcLst SndUserID Msg Freechatcnt "
    "BlcClrTp BlcClrUserID GwEvt GwEvt2 GwEvt3 GwEvt4 GwEvt5 GwEvt6 UserGwFlg Event_Stime "
    "Event_Etime banner MsnIdx RwdMsnIdx EvTitCd EvTxt LgnEvLst MsnEvList InitEvMsnLst "
    "FirstBuyRwdLst FirstBuyPkgLst NumItemLst remainCnt ChgItemLst ChgEvCnt BuyItemLst SysConEvList "
    "BufEvtLst BufTp AdDrR WrdIdx OpenUserLv OpenVIPLv PkgEvLst RwdUpEvtLst Event_SDay Event_EDay "
    "BufLst AchiLst AchiIdx RwdAchiIdx PtnGudIdx PtnGudLv TotDayGudP TotGetGudP TotLosGudP "
    "RaidWeekRkLst GudLst GudInfo GudIdx GudNm GudRk GudFPRk GudRkFlg GudRkTk RsGudRkTk GudP "
    "GetGudP totGudP GudUserID Sub1UserID Sub2UserID NowJoinFlg MinUserLv GudDec GudNoti GudMemLst "
    "GuildCrtCost GudAppUserLst DisPatchTime DspTm GudWspP EncgLst MatchBldAlcLst GudMonNum VgdInfo "
    "PtnNum GudMonFP VgdLst AllVgdLst GudPtnInfo AttData DefData RefBlkCo WtLst BefDate NxtDate "
    "GudExp GudLv IsTodayJoinGuild GudMemExp MyGudLv MyGudExp RaidEnterCnt ClrStgIdx OpenStgIdx "
    "BossHp RaidUserID SetStgIdx RaidDmg RaidDmgLst RaidBoss RaidRkLst RevWspHis EncgKind EncgTm "
    "RaidInfoLst RaidWeekBossEndDate ApprntLst ApprntInfo ApprntHis MyBrdInfo BstLst MyBrd BrdLst "
    "ItrInfo In_Date BrdIdx NcNum BadNum InsBstFlg LastOcptGudLst OcptRkRwdTm OcptGudIdx AdBlkCo "
    "MyOcptRkVw MyStgClrCnt OcptRkLst LastOcptRkLst OcptRkVw StgClrCnt UserReqInfos ReqInfosLst "
    "ReqIdx ReqFlg ReqDate ClrNkNm UserRk RkLstCnt UserTotalDmg UserTodayDmg "
    "UserTodayAttackedMonIdxs RewardWorldBossDMG WorldBossHp WorldBossDmg WorldBossDmgK "
    "WorldbBossTodayRewardDmg WorldBossBuffInfo WorldBossNextApperDay WorldBossInfo "
    "WrdBosLstAttacker WorldBossRkLst WorldBossLstRkLst Alchemys WearAlchemys AcmPwd AlchemyBagSize "
    "BldCls PerBldP BldP AddBldP BldRk BldClassNumLst BldRkCnt BldRkCntaTime RsBldRkCnt BldClsUpFlg "
    "BldWeeklyRewardTime BldMonthlyRewardTime BldClsWin RwdWtBell RwdPol MonFP CtnWins CtnWinsPoint ClsP ClsDown "
    "ChallengerLst DiaLst mTime "
    "ChallengeTowerRsTm ChallengeTowerStgLst ChallengeTowerEnterCnt ChallengeTowerRsCnt SlotNum "
    "ChallengeTowerShopBuySlotLst RwdItTp RwdItIdx RwdItNum PtnRepMonIdx PtnBldCls PtnBldP PtnID "
    "PtnNkNm PtnMonFP PtnSerIdx SerIdx BldsHis AtdEvLst AtdEvIdx";

// Stream extraction skips blanks of any length, so the words may wrap freely over the pieces of
// the literal. The blank that ends each piece is still needed: adjacent literals are joined
// directly, and without it "AID" and "Name" would become the single word "AIDName".
std::vector<std::string> Split(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// Position counts as well as spelling, so a constant that is added, removed or moved needs the
// same change at the same place in the list above.
TEST(JsonKey, EveryConstantInOrderWithItsWireText) {
    const std::vector<std::string> expected = Split(kExpectedNames);
    // The fixed count catches two words run together or a name lost from the list, before the
    // table is blamed for it. Both size checks are fatal because the loop indexes the two sides
    // with the same i.
    ASSERT_EQ(expected.size(), 473u);
    const auto table = JsonKeyTable();
    ASSERT_EQ(table.size(), expected.size());
    // Holds views, not copies, so the texts must outlive the set.
    std::set<std::string_view> texts;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].name, expected[i]) << "position " << i;
        // The one key whose constant and wire text differ: a lookup under the constant's own name
        // would miss the member, which is called "AcmBagSize".
        if (table[i].name == "AlchemyBagSize") {
            EXPECT_EQ(table[i].text, "AcmBagSize");
        } else {
            // Elsewhere the name is the wire text to the letter, odd spellings included, such as
            // "totGudP" or "WorldbBossTodayRewardDmg". Tidying one of them would change which
            // member is read.
            EXPECT_EQ(table[i].text, table[i].name);
        }
        texts.insert(table[i].text);
    }
    // A set drops repeats, so two constants with the same text would leave it one short, 472
    // against 473.
    EXPECT_EQ(texts.size(), table.size());
    // Checks the constants themselves, beside the table that lists them. EXPECT_STREQ compares
    // characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(JsonKey::AlchemyBagSize, "AcmBagSize");
    EXPECT_STREQ(JsonKey::ResultCode, "ResultCode");
}
