// The sweep gamble's steps and the reward icon of the gamble screens: stamps, counts, the
// collection each kind loads, currencies that load nothing, and a press that scrolls.
#include <string>
#include <vector>

#include "screens/stages/RandomChoice.h"
#include "ui/widgets/ItemInfoObj.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using M = MoneyType;
using St = RandomChoiceState;

// Make places its item at (640, 400), the same point that the drag test presses, so the touch
// lands on the widget. Tests that need several fills call Make once per row and destroy the object
// themselves.
class RandomChoice : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Make instantiates by layout path, so the layouts have to be registered before the first
        // call.
        RegisterRandomChoiceLayouts();
    }
    RandomChoiceListItem* Make() {
        eng::Object* o = tk::Layouts::Instantiate(RandomChoiceListItem::LayoutPath);
        EXPECT_NE(o, nullptr);
        // EXPECT_NE records a failure but lets the function run on, so null needs its own return.
        // Callers then stop with ASSERT_NE.
        if (!o) return nullptr;
        o->transform().setLocalPosition({640, 400, 0});
        Frames(1);
        return o->GetComponent<RandomChoiceListItem>();
    }
};

// A Stop step carries the multiple that was not tried: reached 4 and kept gives Success 2, Success
// 4, Stop 8, and 4 is shown. Losing at 4 gives Success 2, Fail 4, and the shown multiple falls
// back to 1. Reaching 8 has no Stop after it. A reached value such as 3 or 0 gives no steps at all
// and shows 1.
TEST(RandomChoiceSteps, ReachedCountAndKeptGiveTheStepsAndTheShownMultiple) {
    struct Case {
        int32_t reached;
        bool kept;
        std::vector<std::pair<St, int32_t>> steps;
        int32_t shown;
    };
    const GetItemData item(M::ClrTk, 0, 2, -1);
    for (const Case& c : {
             Case{2, false, {{St::Fail, 2}}, 1},
             Case{2, true, {{St::Success, 2}, {St::Stop, 4}}, 2},
             Case{4, true, {{St::Success, 2}, {St::Success, 4}, {St::Stop, 8}}, 4},
             Case{4, false, {{St::Success, 2}, {St::Fail, 4}}, 1},
             Case{8, true, {{St::Success, 2}, {St::Success, 4}, {St::Success, 8}}, 8},
             Case{3, true, {}, 1},
             Case{0, false, {}, 1},
         }) {
        SCOPED_TRACE(std::to_string(c.reached) + (c.kept ? " kept" : " lost"));
        const std::vector<RandomChoiceData> steps = RandomChoiceData::Steps(c.reached, c.kept, item);
        std::vector<std::pair<St, int32_t>> got;
        for (const RandomChoiceData& s : steps) {
            got.emplace_back(s.state(), s.multipleNum());
            EXPECT_EQ(s.itemData().itemIconType(), M::ClrTk);
        }
        // Comparing the whole vectors checks the order and number of steps as well as their
        // values.
        EXPECT_EQ(got, c.steps);
        EXPECT_EQ(RandomChoiceData::ShownMultiple(steps), c.shown);
    }
}

// The table id depends on the kind: SoStn 121 is used as it stands, while Mon 1225 gives 122, the
// number without its last digit. The collection follows that id, so 121 loads unit_1 while 122
// loads unit_2 for both kinds. The count label stays hidden for a count of 1.
TEST_F(RandomChoice, StampCountAndCollectionFollowTheKindAndTheState) {
    struct Case {
        St state;
        M type;
        int32_t idx;
        int64_t count;
        std::string stamp;       // "<hidden>" without one
        bool centred;            // the stamp moved to the widget's centre, the stop-hidden part hidden
        std::string countText;
        std::string collection;  // "" when nothing loads
        int32_t tableID;
        bool currencySprite;     // the currency sprite instead of the image
    };
    for (const Case& c : {
             Case{St::Stop, M::SoStn, 121, 2, "ImageText_41", true, "2", "unit_1", 121, false},
             Case{St::Success, M::SoStn, 122, 1, "ImageText_40", false, "<hidden>", "unit_2", 122, false},
             Case{St::Fail, M::Mon, 1225, 1, "ImageText_42", false, "<hidden>", "unit_2", 122, false},
             Case{St::None, M::ClrTk, 0, 3, "<hidden>", false, "3", "", 0, true},
             Case{St::None, M::AlchemyPowder, 0, 1, "<hidden>", false, "<hidden>", "", 0, true},
         }) {
        SCOPED_TRACE("MoneyType " + MoneyTypeName(c.type) + " " + std::to_string(c.idx));
        RandomChoiceListItem* item = Make();
        ASSERT_NE(item, nullptr);
        eng::Object* root = item->object();
        // Read before the fill, because a Stop fill moves the stamp and the laid-out position
        // could not be recovered afterwards.
        const eng::Vector3 stampAt = root->Find("ResultImg")->transform().localPosition();
        item->set_IconData(c.state, c.type, c.idx, c.count, nullptr);
        EXPECT_EQ(SpriteOf(root, "ResultImg"), c.stamp);
        const eng::Vector3 now = root->Find("ResultImg")->transform().localPosition();
        EXPECT_EQ(now == eng::Vector3::zero(), c.centred);
        // States other than Stop must leave the stamp exactly where the layout put it, even when
        // it is hidden.
        if (!c.centred) { EXPECT_EQ(now, stampAt); }
        EXPECT_EQ(SeenNode(root, "StopHideObj") == nullptr, c.centred);
        EXPECT_EQ(TextOf(root, "ItemCountText"), c.countText);
        EXPECT_EQ(item->iconAssetName(), c.collection);
        EXPECT_EQ(item->tableID(), c.tableID);
        EXPECT_EQ(SeenNode(root, "MoneyIcon") != nullptr, c.currencySprite);
        EXPECT_EQ(SeenNode(root, "Icon") == nullptr, c.currencySprite);
        // Currency rows have no collection name, so there is no load to wait for and no reference
        // to count. For the others the sprite is checked only once Settle has succeeded, and
        // Release must give back the single reference.
        if (!c.collection.empty()) {
            ASSERT_TRUE(Settle());
            EXPECT_EQ(SpriteOf(root, "Icon"), std::to_string(c.tableID));
            EXPECT_EQ(Refs(c.collection), 1);
            item->Release();
            EXPECT_EQ(Refs(c.collection), 0);
        }
        // A fill leaves the multiple hidden; only the separate set_MultipleNum call brings it up.
        EXPECT_EQ(TextOf(root, "MultipleNumText"), "<hidden>");
        item->set_MultipleNum(4);
        EXPECT_EQ(TextOf(root, "MultipleNumText"), "x4");
        eng::Object::DestroyImmediate(root);
    }
}

TEST_F(RandomChoice, AVerticalDragOfTwentyClosesTheTooltipWithoutTheCallback) {
    // The tooltip may not exist yet, so a null pointer counts as not shown.
    auto tooltipShown = [] {
        InfoObj* info = UIManager::instance().itemInfoObj();
        return info && info->object()->activeInHierarchy();
    };
    struct Case {
        eng::Vector2 to;
        bool tap;
    };
    // The press is at y 400. Moves to 420 and 380 are 20 away, one in each direction, and cancel
    // the tap; 419 is 19 away and still counts as one.
    for (const Case& c : {Case{{640, 420}, false}, Case{{640, 380}, false}, Case{{640, 419}, true}}) {
        SCOPED_TRACE(std::to_string(c.to.y));
        RandomChoiceListItem* item = Make();
        ASSERT_NE(item, nullptr);
        std::vector<std::pair<M, int32_t>> taps;
        // The callback holds a reference to taps, which lives for one pass of the loop. The item
        // is destroyed at the end of the same pass, before taps goes out of scope.
        item->set_IconData(St::None, M::SoStn, 3, 1, [&](M type, int32_t id) { taps.emplace_back(type, id); });
        ASSERT_TRUE(Settle());
        eng::Input::instance().Press({640, 400});
        Frames(1);
        EXPECT_TRUE(tooltipShown());
        eng::Input::instance().Move(c.to);
        Frames(2);
        EXPECT_EQ(tooltipShown(), c.tap);
        eng::Input::instance().Release(c.to);
        Frames(1);
        // Lifting the finger closes the tooltip in both cases, so only the recorded taps tell a
        // tap from a drag.
        EXPECT_FALSE(tooltipShown());
        using Taps = std::vector<std::pair<M, int32_t>>;
        const Taps expected = c.tap ? Taps{{M::SoStn, 3}} : Taps{};
        EXPECT_EQ(taps, expected);
        // The references are given back while the item still exists; the object is destroyed after
        // that.
        item->Release();
        eng::Object::DestroyImmediate(item->object());
    }
}

}  // namespace
