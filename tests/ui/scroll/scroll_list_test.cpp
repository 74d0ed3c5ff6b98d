// The list and the grid as a list screen uses them: where items sit, how long the content is, where
// a jump to an item scrolls, what a recycling list re-binds while the player drags it, and how a
// grid places its children.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "ui/CustomGrid.h"
#include "ui/UIScroll.h"

namespace {

constexpr float kDt = 1.f / 30.f;

class ScrollList : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::instance().Reset();
        eng::Input::instance().Reset();
    }
    void TearDown() override { eng::Engine::instance().Reset(); }

    // A view of 500 along the axis at screen (640, 400), pitch 100, end gap 10, one column.
    UIScroll* MakeList(UIScroll::Movement axis = UIScroll::Movement::Vertical) {
        eng::Object* view = eng::Object::Create("List");
        view->transform().setLocalPosition({640.f, 400.f, 0.f});
        content = eng::Object::Create("Content", view);
        auto* list = view->AddComponent<UIScroll>();
        list->movement = axis;
        list->width = axis == UIScroll::Movement::Vertical ? 300.f : 500.f;
        list->height = axis == UIScroll::Movement::Vertical ? 500.f : 300.f;
        list->setContent(content);
        list->m_ListGap = 100.f;
        list->m_Gap_SE = 10.f;
        return list;
    }
    static void Step(int frames) { eng::Engine::instance().RunFrames(frames, kDt); }
    // The player drags on the list by `dy` screen units (positive: finger moves up).
    static void DragUp(float dy) {
        eng::Input::instance().Drag({640.f, 300.f}, {640.f, 300.f + dy}, 6);
        Step(7);
    }

    eng::Object* content = nullptr;
};

TEST_F(ScrollList, VerticalItemsStepDownFromTheTopAndAShortListIsCentred) {
    UIScroll* list = MakeList();
    list->init(20);
    EXPECT_FLOAT_EQ(list->contentLength(), 2020.f);
    for (int i : {0, 1, 5, 19}) EXPECT_FLOAT_EQ(list->get_ListItemPos(i).y, 190.f - 100.f * float(i)) << i;
    EXPECT_FLOAT_EQ(list->get_ListItemPos(7).x, 0.f);

    list->init(3);  // content 320 < 500
    EXPECT_FLOAT_EQ(list->contentLength(), 320.f);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(0).y, 100.f);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(1).y, 0.f);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(2).y, -100.f);

    list->m_bShortCenter = false;
    list->init(3);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(0).y, 190.f);
}

TEST_F(ScrollList, ColumnsSpreadAcrossAndHorizontalListsRunRight) {
    UIScroll* list = MakeList();
    list->m_nColumCnt = 2;
    list->m_ColumGap = 120.f;
    list->init(20);
    EXPECT_FLOAT_EQ(list->contentLength(), 1020.f);  // 10 lines
    EXPECT_FLOAT_EQ(list->get_ListItemPos(0).x, -60.f);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(1).x, 60.f);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(3).x, 60.f);
    EXPECT_FLOAT_EQ(list->get_ListItemPos(3).y, 90.f);  // second line

    UIScroll* row = MakeList(UIScroll::Movement::Horizontal);
    row->m_nColumCnt = 2;
    row->m_ColumGap = 120.f;
    row->init(20);
    const eng::Vector3 p0 = row->get_ListItemPos(0), p3 = row->get_ListItemPos(3);
    EXPECT_FLOAT_EQ(p0.x, -190.f);
    EXPECT_FLOAT_EQ(p0.y, 60.f);  // the first column is the upper row
    EXPECT_FLOAT_EQ(p3.x, -90.f);
    EXPECT_FLOAT_EQ(p3.y, -60.f);
}

TEST_F(ScrollList, JumpingToAnItemScrollsByTheSelectionRule) {
    UIScroll* list = MakeList();
    list->init(20);
    struct Case {
        ScrollSelectType type;
        float distance;
    };
    const Case cases[] = {{ScrollSelectType::Front, 510.f},
                          {ScrollSelectType::Center, 10.f + 500.f + 50.f - 250.f},
                          {ScrollSelectType::End, 100.f + 10.f + 500.f - 500.f}};
    for (const Case& c : cases) {
        list->m_ScrollSelType = c.type;
        EXPECT_FLOAT_EQ(list->get_SelectListScrollValue(5), c.distance / 1520.f) << int(c.type);
        list->set_SelectListScrollValue(5);
        EXPECT_NEAR(content->transform().localPosition().y, c.distance, 1e-3f) << int(c.type);
    }
    list->m_ScrollSelType = ScrollSelectType::Front;
    EXPECT_NEAR(list->get_SelectListScrollValue(5), 0.3355f, 5e-5f);
}

// A list no longer than its view has no room to scroll: every rule answers 0 and the content stays
// at its start (content 320 and exactly 500).
TEST_F(ScrollList, NoRoomToScrollGivesZero) {
    UIScroll* list = MakeList();
    for (int total : {3, 0}) {
        list->init(total);
        for (ScrollSelectType t : {ScrollSelectType::Front, ScrollSelectType::Center, ScrollSelectType::End}) {
            list->m_ScrollSelType = t;
            EXPECT_EQ(list->get_SelectListScrollValue(2), 0.f) << total << " " << int(t);
            list->set_SelectListScrollValue(2);
            EXPECT_EQ(content->transform().localPosition().y, 0.f);
        }
    }
    list->m_Gap_SE = 0.f;
    list->init(5);  // 5 x 100 = the view exactly
    EXPECT_FLOAT_EQ(list->contentLength(), 500.f);
    list->m_ScrollSelType = ScrollSelectType::End;
    EXPECT_EQ(list->get_SelectListScrollValue(4), 0.f);
}

TEST_F(ScrollList, RecyclingPoolFollowsTheDrag) {
    UIScroll* list = MakeList();
    list->m_nColumCnt = 2;
    list->m_ColumGap = 120.f;
    std::vector<int> makes;
    std::vector<std::pair<int, int>> binds;
    list->init(40, [&](int32_t n) { makes.push_back(n); },
               [&](int32_t obj, int32_t idx) { binds.emplace_back(obj, idx); });
    ASSERT_EQ(makes, (std::vector<int>{12}));  // (5 + 1) lines of 2
    EXPECT_EQ(list->LineMake, 6);
    ASSERT_EQ(binds.size(), 12u);
    EXPECT_EQ(binds.front(), std::make_pair(0, 0));
    EXPECT_EQ(binds.back(), std::make_pair(11, 11));

    // 150 up: the first visible line is (150 - 10) / 100 = 1; pool line 0 takes list line 6.
    binds.clear();
    DragUp(150.f);
    EXPECT_NEAR(content->transform().localPosition().y, 150.f, 1e-3f);
    EXPECT_EQ(binds, (std::vector<std::pair<int, int>>{{0, 12}, {1, 13}}));

    // A drag inside the same line re-binds nothing.
    binds.clear();
    DragUp(40.f);
    EXPECT_TRUE(binds.empty());

    // Back to the top: line 0 comes back into the pool line that held line 6.
    binds.clear();
    DragUp(-400.f);
    EXPECT_EQ(content->transform().localPosition().y, 0.f);
    EXPECT_EQ(binds, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));

    // A jump deep into the list re-binds every pool line; the make delegate is not asked again.
    binds.clear();
    list->set_SelectListScrollValue(30);  // line 15 at the top of the view
    EXPECT_EQ(binds.size(), 12u);
    bool shown = false;
    for (const auto& [obj, idx] : binds) shown = shown || idx == 30;
    EXPECT_TRUE(shown);
    EXPECT_EQ(makes.size(), 1u);
}

TEST_F(ScrollList, HorizontalListScrollsWithALeftwardDrag) {
    UIScroll* list = MakeList(UIScroll::Movement::Horizontal);
    std::vector<std::pair<int, int>> binds;
    list->init(30, [](int32_t) {}, [&](int32_t obj, int32_t idx) { binds.emplace_back(obj, idx); });
    binds.clear();
    eng::Input::instance().Drag({700.f, 400.f}, {480.f, 400.f}, 6);
    Step(7);
    EXPECT_NEAR(content->transform().localPosition().x, -220.f, 1e-3f);
    EXPECT_NEAR(list->normalizedPosition(), 220.f / (3020.f - 500.f), 1e-6f);
    // First visible line (220 - 10) / 100 = 2: lines 0 and 1 leave, 6 and 7 come in.
    EXPECT_EQ(binds, (std::vector<std::pair<int, int>>{{0, 6}, {1, 7}}));
}

// ---- the grid ----

class GridLayout : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::instance().Reset(); }
    void TearDown() override { eng::Engine::instance().Reset(); }

    CustomGrid* MakeGrid(int children) {
        eng::Object* root = eng::Object::Create("Grid");
        for (int i = 0; i < children; ++i) {
            eng::Object* ch = eng::Object::Create("Cell" + std::to_string(i), root);
            ch->transform().setLocalPosition({0.f, 0.f, -3.f});
        }
        auto* g = root->AddComponent<CustomGrid>();
        g->CellWidth = 100.f;
        g->CellHeight = 80.f;
        g->MaxLine = 3;
        return g;
    }
    static std::vector<std::pair<float, float>> Places(CustomGrid* g) {
        std::vector<std::pair<float, float>> out;
        for (eng::Object* ch : g->object()->children())
            out.emplace_back(ch->transform().localPosition().x, ch->transform().localPosition().y);
        return out;
    }
};

TEST_F(GridLayout, PivotsPlaceLinesAsTheLayoutAsks) {
    using A = CustomGrid::ArrangementEnum;
    using P = CustomGrid::PivotEnum;
    using V = std::vector<std::pair<float, float>>;
    struct Case {
        A arrangement;
        P pivot;
        int children;
        V expected;
    };
    const Case cases[] = {
        {A::Horizontal, P::CenterTop, 5, V{{-100, -40}, {0, -40}, {100, -40}, {-50, -120}, {50, -120}}},
        {A::Horizontal, P::LeftTop, 5, V{{50, -40}, {150, -40}, {250, -40}, {50, -120}, {150, -120}}},
        {A::Horizontal, P::LeftCenter, 4, V{{0, -40}, {100, -40}, {200, -40}, {0, -120}}},
        {A::Vertical, P::LeftCenter, 4, V{{0, 80}, {0, 0}, {0, -80}, {100, 0}}},
        {A::Vertical, P::LeftTop, 4, V{{0, -40}, {0, -120}, {0, -200}, {100, -40}}},
    };
    for (const Case& c : cases) {
        CustomGrid* g = MakeGrid(c.children);
        g->Arrangement = c.arrangement;
        g->Pivot = c.pivot;
        g->Reposition();
        EXPECT_EQ(Places(g), c.expected) << int(c.arrangement) << "/" << int(c.pivot);
        EXPECT_EQ(g->object()->GetChild(0)->transform().localPosition().z, -3.f);
    }
}

TEST_F(GridLayout, InactiveChildrenKeepTheirPlacesAndAreNotCounted) {
    CustomGrid* g = MakeGrid(4);
    g->Pivot = CustomGrid::PivotEnum::CenterTop;
    g->object()->GetChild(1)->transform().setLocalPosition({7.f, 7.f, 0.f});
    g->object()->GetChild(1)->SetActive(false);
    g->Reposition();
    // Three active children make one full line.
    EXPECT_EQ(Places(g), (std::vector<std::pair<float, float>>{{-100, -40}, {7, 7}, {0, -40}, {100, -40}}));

    // One unbounded line centred on the origin.
    g->MaxLine = 0;
    g->object()->GetChild(1)->SetActive(true);
    g->Reposition();
    EXPECT_EQ(Places(g), (std::vector<std::pair<float, float>>{{-150, -40}, {-50, -40}, {50, -40}, {150, -40}}));
}

}  // namespace
