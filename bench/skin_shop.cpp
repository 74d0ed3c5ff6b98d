// The skin shop's scrolling and filters, and the hero book's build and filters.
//
//   bench_skin_shop          (fixtures: $RPG_TESTDATA_DIR, else the source tree's)
//
// Shop: a 500-skin table (hero 1's two skins over and over, the hero owned), the shop opened on
// its Have filter, then 2,000 scroll events: steps of 37 px forward and back, with a jump of 40
// rows every 100 events; then ten presses of each of the four type buttons.
// Book: the hero table grown to 128 heroes (ids 0-127, copies of the fixture's heroes) and the book
// opened, then ten filter presses (job and tribe buttons in turn).
//
// Prints the time per scroll event (median, largest), the rows refilled and the allocations per
// event, the time per press (median, largest), the book's build time and its filter times.
// Exits 1 on an event that allocates or refills without crossing an index, on more refills than
// indices crossed, on a median press over 2 ms or a book build over 40 ms (the time limits outside
// the short mode only); 2 when a screen does not open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchReport.h"
#include "BenchMode.h"
#include "BenchScreens.h"
#include "BenchTables.h"
#include "data/MoneyType.h"
#include "data/rows/HeroTables.h"
#include "data/tables/TableDataManager.h"
#include "engine/Engine.h"
#include "player/account/UserMain.h"
#include "player/heroes/UnitData.h"
#include "screens/heroes/UI_SkinShop.h"
#include "screens/heroes/UI_UnitBookList.h"
#include "toolkit/ScrollArea.h"
#include "toolkit/TouchItem.h"
#include "ui/UIManager.h"

namespace {

constexpr float kDt = 1.f / 30.f;
const int kSkins = benchmode::Count(500, 40);
const int kEvents = benchmode::Count(2000, 200);
const int kPressesPerButton = benchmode::Count(10, 2);
const int kBookFilters = benchmode::Count(10, 4);
constexpr int kBookHeroes = 128;
constexpr double kMaxMedianPressMs = 2.0;
constexpr double kMaxBookBuildMs = 40.0;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Largest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// False past a limit; `opened` false when the shop does not open.
bool ShopCase(bool& opened) {
    UserMain& account = UserMain::instance();
    account.set_UnitData(1, UnitData(1, 2, 10, 0, 1, nullptr, 0, 0, 0, nullptr));
    auto& skins = TableDataManager::instance().List_SkinTableData;
    skins.clear();
    for (int i = 0; i < kSkins; ++i) {
        UnitSkinTableData s(1, "Skin " + std::to_string(i));
        s.m_nIDX = 1000 + i;
        s.m_nUnitTableID = 1;
        s.m_nNum = 1 + i % 2;  // models 11 and 12
        s.m_buyType = MoneyType::GoBell;
        s.m_nPrice = 500;
        skins.push_back(s);
    }
    UIManager::instance().addUIMenu(UI_InfoType::UI_SkinShop);
    eng::Engine::instance().RunFrames(2, kDt);
    auto* shop = dynamic_cast<UI_SkinShop*>(UIManager::instance().FindUIBase(UI_InfoType::UI_SkinShop));
    opened = shop && shop->m_Scroll.get() && int(shop->sortSkinTableList().size()) == kSkins;
    if (!opened) {
        std::fprintf(stderr, "skin shop: the shop did not open on the %d skins\n", kSkins);
        return false;
    }
    tk::ScrollArea& scroll = *shop->m_Scroll;
    const float maxScroll = scroll.maxScroll();
    std::vector<double> eventMs;
    long long refills = 0, crossed = 0, allocations = 0;
    int badAlloc = 0, badRefill = 0, overRefill = 0;
    float pos = 0.f, step = 37.f;
    for (int i = 0; i < kEvents; ++i) {
        if (i % 100 == 99) pos += 40.f * UI_SkinShop::ListItemWidth;
        else pos += step;
        if (pos > maxScroll || pos < 0.f) {
            step = -step;
            pos = std::clamp(pos, 0.f, maxScroll);
        }
        const int firstBefore = shop->m_nFirstVisibleItemIndex;
        const int64_t movedBefore = shop->recycledRows;
        unsigned long long allocs = 0;
        const auto t0 = std::chrono::steady_clock::now();
        {
            benchalloc::Scope counting;
            scroll.SetScroll(pos);
            allocs = counting.count();
        }
        const auto t1 = std::chrono::steady_clock::now();
        eventMs.push_back(Ms(t0, t1));
        const long long moved = shop->recycledRows - movedBefore;
        const long long across = std::abs(shop->m_nFirstVisibleItemIndex - firstBefore);
        refills += moved;
        crossed += across;
        allocations += (long long)allocs;
        if (across == 0 && allocs > 0) ++badAlloc;
        if (across == 0 && moved > 0) ++badRefill;
        if (moved > across) ++overRefill;
        if (i % 50 == 49) eng::Engine::instance().RunFrames(1, kDt);  // the models come and go
    }
    std::vector<double> pressMs;
    for (int k = 0; k < kPressesPerButton; ++k)
        for (const auto& ref : shop->m_TypeBtn) {
            tk::TouchItem* button = ref.get();
            if (!button) continue;
            const auto t0 = std::chrono::steady_clock::now();
            button->FireClick();
            const auto t1 = std::chrono::steady_clock::now();
            pressMs.push_back(Ms(t0, t1));
        }
    std::printf("skin shop: %d skins, %d scroll events, median %.4f ms, largest %.4f ms; %lld rows refilled for %lld indices "
                "crossed (%.3f a event), %.2f allocations a event (%lld)\n",
                kSkins, kEvents, Median(eventMs), Largest(eventMs), refills, crossed, double(refills) / kEvents,
                double(allocations) / kEvents, allocations);
    std::printf("skin shop: events allocating without a crossed index %d (limit 0), refilling without one %d (limit 0), "
                "refilling more rows than indices crossed %d (limit 0)\n",
                badAlloc, badRefill, overRefill);
    const double medianPress = Median(pressMs);
    std::printf("skin shop: %zu type presses, median %.3f ms, largest %.3f ms (limit: median %.1f ms)\n", pressMs.size(),
                medianPress, Largest(pressMs), kMaxMedianPressMs);
    bool ok = true;
    if (badAlloc || badRefill || overRefill) {
        std::printf("skin shop: a scroll event refilled or allocated past its crossed indices\n");
        ok = false;
    }
    benchreport::MainFigure("type press, median", medianPress, " ms", "<=", kMaxMedianPressMs);
    if (!benchmode::TimeLimitMet(medianPress <= kMaxMedianPressMs)) {
        std::printf("skin shop: the median press is over the limit\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok;
}

bool BookCase(bool& opened) {
    // Heroes 0-127: the fixture's hero rows and copies of them in the free ids.
    JsonValue table = benchtables::ReadTable(2);
    if (!table.is_object() || !table.contains("Value")) return opened = false;
    JsonValue rows = table["Value"];
    std::vector<JsonValue> heroes;
    std::vector<bool> taken(kBookHeroes, false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int id = int(rows[i][0].get<int64_t>());
        if (id >= 0 && id < kBookHeroes) {
            taken[size_t(id)] = true;
            heroes.push_back(rows[i]);
        }
    }
    size_t next = 0;
    for (int id = 0; id < kBookHeroes; ++id) {
        if (taken[size_t(id)] || heroes.empty()) continue;
        JsonValue copy = heroes[next++ % heroes.size()];
        copy[0] = id;
        rows.push_back(copy);
    }
    if (!benchscreens::OpenScreenWorld({{2, JsonValue{{"TableId", 2}, {"Value", rows}}}})) return opened = false;
    UserMain& account = UserMain::instance();
    int n = 0;
    for (const auto& [id, row] : TableDataManager::instance().Dic_UnitTable)
        if (id < kBookHeroes && n++ % 3 == 0) account.set_UnitData(id, UnitData(id, 1 + n % 7, 10, 0, 1 + n % 9, nullptr, 0, 0, 0, nullptr));
    const auto b0 = std::chrono::steady_clock::now();
    UIManager::instance().addUIMenu(UI_InfoType::UnitBookLst);
    const auto b1 = std::chrono::steady_clock::now();
    eng::Engine::instance().RunFrames(1, kDt);
    auto* book = dynamic_cast<UI_UnitBookList*>(UIManager::instance().FindUIBase(UI_InfoType::UnitBookLst));
    opened = book && book->UnitLst.size() == size_t(kBookHeroes);
    if (!opened) {
        std::fprintf(stderr, "hero book: the book did not list the %d heroes\n", kBookHeroes);
        return false;
    }
    std::vector<tk::TouchItem*> buttons;
    for (const auto& ref : book->JobBtnLst) buttons.push_back(ref.get());
    for (const auto& ref : book->SpcBtnLst) buttons.push_back(ref.get());
    std::vector<double> filterMs;
    for (int i = 0; i < kBookFilters; ++i) {
        tk::TouchItem* b = buttons[size_t(i * 3) % buttons.size()];
        if (!b) continue;
        const auto t0 = std::chrono::steady_clock::now();
        b->FireClick();
        const auto t1 = std::chrono::steady_clock::now();
        filterMs.push_back(Ms(t0, t1));
    }
    const double buildMs = Ms(b0, b1);
    std::printf("hero book: %zu heroes built in %.3f ms (limit %.0f ms); %zu filters, median %.3f ms, largest %.3f ms\n",
                book->UnitLst.size(), buildMs, kMaxBookBuildMs, filterMs.size(), Median(filterMs), Largest(filterMs));
    bool ok = true;
    if (!benchmode::TimeLimitMet(buildMs <= kMaxBookBuildMs)) {
        std::printf("hero book: the build is over the limit\n");
        ok = false;
    }
    UIManager::instance().release_AllUI();
    eng::Engine::instance().RunFrames(1, kDt);
    return ok;
}

}  // namespace

int main() {
    if (!benchscreens::OpenScreenWorld()) return 2;
    bool shopOpened = false, bookOpened = false;
    const bool shopOk = ShopCase(shopOpened);
    if (!shopOpened) return 2;
    const bool bookOk = BookCase(bookOpened);
    if (!bookOpened) return 2;
    return shopOk && bookOk ? 0 : 1;
}
