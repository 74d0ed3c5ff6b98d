// The item tooltip (placement on screen, texts, panel size) and the got-item notice (rows of six,
// size, full counts, life of 2 s).
#include <string>
#include <vector>

#include "data/rows/EquipmentTables.h"
#include "data/rows/MaterialTables.h"
#include "ui/TextLabel.h"
#include "ui/TextReSize.h"
#include "ui/widgets/ItemInfoObj.h"
#include "ui/widgets/Item_IconObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using M = MoneyType;

class ItemInfo : public WidgetFixture {
protected:
    InfoObj* Tooltip() {
        InfoObj* info = WidgetLayouts::Make<InfoObj>(WidgetLayouts::ItemInfo, nullptr, {});
        EXPECT_NE(info, nullptr);
        return info;
    }
    // Each call makes a new object without a parent, so the position given is also its world
    // position.
    static eng::Object* Anchor(eng::Vector3 world) {
        eng::Object* a = eng::Object::Create("Anchor");
        a->transform().setPosition(world);
        return a;
    }
    // Taking the first key avoids tying the test to a fixed id, but the table must hold at least
    // one row, since begin() of an empty map cannot be read.
    static int32_t MaterialId() { return TableDataManager::instance().Dic_UpgradeUnitMatTableData.begin()->first; }
};

// The expected positions describe the panel's top left corner. Normally the panel is centred on
// the anchor in x and its lower edge is 45 above it, which gives y = anchor + H + 45. When it
// flips, its top is 45 below the anchor: from 301 - H - 45 it goes to 301 - H - 90.
TEST_F(ItemInfo, TheTooltipStaysInsideTheScreenAndFlipsBelowItsAnchorNearTheTop) {
    InfoObj* info = Tooltip();
    const GetItemData gold(M::Gold, 0, 10, -1);
    info->set_InfoObj(gold, Anchor({-2000, 0, 0}));
    // The size is read after a fill because the content sets it. The rows below reuse the same
    // item, so W and H stay valid for them.
    const float W = info->wid(), H = info->hei();
    ASSERT_GT(W, 0.f);
    ASSERT_GT(H, 0.f);
    EXPECT_EQ(info->transform().position(), (eng::Vector3{-2000 - W / 2, H + 45, -1100}));

    struct Case {
        eng::Vector3 anchor;
        eng::Vector3 placed;
    };
    // The side rows pin the panel's left edge at -2492 and its right edge at -1508. The next two
    // differ by one unit: a top at 300 is still allowed, while 301 flips the panel. The last row
    // moves the anchor to z -1000, which changes the panel's depth from -1100 to -1150.
    for (const Case& c : {Case{{-2480, 0, 0}, {-2492, H + 45, -1100}},           // left edge
                          Case{{-1550, 0, 0}, {-1508 - W, H + 45, -1100}},       // right edge
                          Case{{-2000, 300 - H - 45, 0}, {-2000 - W / 2, 300, -1100}},  // just fits
                          Case{{-2000, 301 - H - 45, 0}, {-2000 - W / 2, 301 - H - 90, -1100}},  // flips below
                          Case{{-2000, 0, -1000}, {-2000 - W / 2, H + 45, -1150}}}) {
        info->set_InfoObj(gold, Anchor(c.anchor));
        const eng::Vector3 p = info->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.placed.x);
        EXPECT_FLOAT_EQ(p.y, c.placed.y);
        EXPECT_FLOAT_EQ(p.z, c.placed.z);
    }
}

TEST_F(ItemInfo, TheTooltipShowsNameOwnedCountPriceAndLines) {
    // The test supplies its own texts so that the expected strings are known; {0} is where the
    // number goes.
    TextData::UnitUIText.set(13, "Owned");
    TextData::StageUIText.set(16, "Lv.{0}");
    for (int k = 0; k < 4; ++k) TextData::StageUIText.set(17 + k, "Stat " + std::to_string(k) + " +{0}");
    const int32_t mat = MaterialId();
    // The owned count comes from the player's holdings, not from the item, whose own count is 1
    // here. The tooltip must therefore show 7.
    UserMain::instance().set_UpdateUpgradeUnitMat(mat, 7);
    InfoObj* info = Tooltip();
    const GetItemData item(M::PmtMtr, mat, 1, -1);
    info->set_InfoObj(item, Anchor({-2000, 0, 0}));
    eng::Object* o = info->object();
    EXPECT_EQ(TextOf(o, InfoObj::kHaveNum), "(Owned 7/9999)");
    EXPECT_EQ(info->m_ItemNameText.get()->text(), item.get_ItemName().value_or(""));
    // Price and level depend on the table row that was picked, so both outcomes are covered: a
    // value of 0 hides its label.
    const int32_t price = item.get_PriceNum();
    EXPECT_EQ(TextOf(o, InfoObj::kSellPrice), price > 0 ? std::to_string(price) : "<hidden>");
    const int32_t level = item.get_LimitLevel();
    EXPECT_EQ(TextOf(o, InfoObj::kLimitLevel), level > 0 ? "Lv." + std::to_string(level) : "<hidden>");

    // One line per stat above 0; the panel grows by 25 a line.
    const UpgradeUnitMatTableData* row = TableDataManager::instance().get_UpgradeUnitMatTableData(mat);
    // Each comparison adds 0 or 1. Two stats above 0 give two lines and a height of 80 + 50 = 130;
    // with none the height is 65, not 80.
    const int lines = (row->STR > 0) + (row->DEX > 0) + (row->INT > 0) + (row->CON > 0);
    EXPECT_EQ(info->optionNum(), lines);
    EXPECT_FLOAT_EQ(info->hei(), lines == 0 ? 65.f : 80.f + 25.f * float(lines));
    // Shown lines fill the slots from the first one without gaps, whichever stats they stand for,
    // and the remaining slots must be hidden.
    for (int i = 0; i < InfoObj::kLines; ++i) {
        const std::string path = std::string(InfoObj::kOptionBack) + "/ItemInfoText" + std::to_string(i);
        EXPECT_EQ(SeenNode(o, path.c_str()) != nullptr, i < lines) << i;
    }

    // Heroes and equipment show no owned count.
    info->Release();
    // The same panel is filled again after showing an owned count, so the label has to be hidden
    // actively, not just left unset.
    info->set_InfoObj(GetItemData(M::Mon, 1, 1, -1), Anchor({-2000, 0, 0}));
    EXPECT_EQ(TextOf(o, InfoObj::kHaveNum), "<hidden>");
}

// Heroes 1 and 2 both load unit_1. A refill that kept the previous reference would therefore push
// the count above 1.
TEST_F(ItemInfo, TheTooltipsOwnIconIsReleasedBeforeEachRefill) {
    InfoObj* info = Tooltip();
    info->set_InfoObj(GetItemData(M::Mon, 1, 1, -1), Anchor({-2000, 0, 0}));
    ASSERT_NE(info->itemIcon(), nullptr);
    EXPECT_EQ(TextOf(info->itemIcon()->object(), Item_IconObj::kHave), "<hidden>");
    for (int i = 0; i < 3; ++i) {
        info->set_InfoObj(GetItemData(M::Mon, 2, 1, -1), Anchor({-2000, 0, 0}));
        EXPECT_EQ(Refs("unit_1"), 1);
    }
    info->Release();
    EXPECT_EQ(Refs("unit_1"), 0);
}

// The height steps up when a row is full: five icons give 170, six and seven give 270. The width
// still grows from 620 to 720 with the seventh icon, and two icons give 400.
TEST_F(ItemInfo, NoticesHoldSixIconsARowAndAreSizedByTheirCount) {
    EXPECT_EQ(GetItemInfoObj::get_WidSize(6), 620.f);
    EXPECT_EQ(GetItemInfoObj::get_HeiSize(6), 270.f);
    EXPECT_EQ(GetItemInfoObj::get_WidSize(7), 720.f);
    EXPECT_EQ(GetItemInfoObj::get_HeiSize(7), 270.f);
    EXPECT_EQ(GetItemInfoObj::get_WidSize(2), 400.f);
    EXPECT_EQ(GetItemInfoObj::get_HeiSize(0), 170.f);
    EXPECT_EQ(GetItemInfoObj::get_HeiSize(5), 170.f);

    GetItemInfoObj* notice = WidgetLayouts::Make<GetItemInfoObj>(WidgetLayouts::GetItemInfo, nullptr, {});
    ASSERT_NE(notice, nullptr);
    std::vector<GetItemData> items;
    // The counts run from 100 to 106, so each label also proves that the icons keep the order of
    // the items.
    for (int i = 0; i < 7; ++i) items.emplace_back(M::Gold, 0, 100 + i, -1);
    notice->set_InfoObj(items, -3905.f);
    ASSERT_EQ(notice->icons().size(), 7u);
    // Six icons stand 100 apart, centred on x 0; the seventh starts again at -250, one row of 100
    // lower.
    const std::vector<eng::Vector3> expected = {{-250, 0, 0}, {-150, 0, 0}, {-50, 0, 0}, {50, 0, 0},
                                                {150, 0, 0},  {250, 0, 0},  {-250, -100, 0}};
    for (int i = 0; i < 7; ++i) {
        Item_IconObj* icon = notice->icons()[std::size_t(i)].get();
        EXPECT_EQ(icon->transform().localPosition(), expected[std::size_t(i)]) << i;
        EXPECT_EQ(TextOf(icon->object(), Item_IconObj::kHave), std::to_string(100 + i));
    }
    EXPECT_EQ(notice->m_BackImg.get()->width(), 720);
    EXPECT_EQ(notice->m_BackImg.get()->height(), 270);
    EXPECT_FLOAT_EQ(notice->transform().position().z, -3905.f);
}

// 5,000,000,000 does not fit in 32 bits. Cut to that size it would read 705032704.
TEST_F(ItemInfo, NoticeCountsKeepTheirFull64BitValue) {
    GetItemInfoObj* notice = WidgetLayouts::Make<GetItemInfoObj>(WidgetLayouts::GetItemInfo, nullptr, {});
    notice->set_InfoObj({GetItemData(M::Gold, 0, 5'000'000'000LL, -1)}, -3900.f);
    ASSERT_EQ(notice->icons().size(), 1u);
    EXPECT_EQ(TextOf(notice->icons()[0].get()->object(), Item_IconObj::kHave), "5000000000");
}

TEST_F(ItemInfo, ANoticeFliesUpAndIsGoneAfterTwoSecondsWithItsReferences) {
    GetItemInfoObj* notice = WidgetLayouts::Make<GetItemInfoObj>(WidgetLayouts::GetItemInfo, nullptr, {0, 0, 0});
    // Two items from different collections show that the notice gives back every reference it
    // took, not just one.
    notice->set_InfoObj({GetItemData(M::EtcIt, TableDataManager::instance().Dic_EtcItemTableData.begin()->first, 3, -1),
                         GetItemData(M::Mon, 1, 1, -1)},
                        -3900.f);
    // The notice destroys itself, after which the raw pointer must not be used. The Ref reads as
    // null from then on, which is what the test checks.
    eng::Ref<eng::Object> ref = notice->object();
    EXPECT_EQ(Refs("etcitem"), 1);
    EXPECT_EQ(Refs("unit_1"), 1);
    Frames(45);  // 1.5 s: popped and on its way up
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_GT(ref.get()->transform().localPosition().y, 0.f);
    EXPECT_EQ(ref.get()->transform().localScale(), eng::Vector3::one());
    // 45 frames made 1.5 s, so one frame is 1/30 s, and 61 frames come to about 2.03 s, just past
    // the limit.
    Frames(16);  // past 2 s
    EXPECT_EQ(ref.get(), nullptr);
    // Nothing in the test calls Release, so the counts can reach 0 only if the notice cleans up as
    // it goes.
    EXPECT_EQ(Refs("etcitem"), 0);
    EXPECT_EQ(Refs("unit_1"), 0);
}

}  // namespace
