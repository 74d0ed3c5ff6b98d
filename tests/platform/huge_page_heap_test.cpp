#include "platform/HugePageHeap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::HugePageHeap;

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// Whether the system has marked the mapping that holds the address for huge pages ("hg" among its
// flags in /proc/self/smaps).
bool Advised(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        const std::size_t dash = line.find('-');
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && dash != std::string::npos &&
            dash < line.find(' ')) {
            const std::uintptr_t lo = std::stoull(line.substr(0, dash), nullptr, 16);
            const std::uintptr_t hi = std::stoull(line.substr(dash + 1), nullptr, 16);
            inside = at >= lo && at < hi;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream flags(line.substr(8));
            std::string flag;
            while (flags >> flag)
                if (flag == "hg") return true;
            return false;
        }
    }
    return false;
}

}  // namespace

// One process: the heap's settings hold for the rest of it (each test runs in its own).
TEST(HugePageHeap, TheHeapGrowsOnAdvisedPagesAndWhatItGrowsLaterIsAdvisedByTheFrame) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator does not use the C library's heap: nothing is changed.
    EXPECT_FALSE(HugePageHeap::Start());
    EXPECT_EQ(HugePageHeap::AdvisedBytes(), 0u);
#else
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this system has no transparent huge pages";
    HugePageHeap::Keep();  // before the start: nothing
    EXPECT_EQ(HugePageHeap::AdvisedBytes(), 0u);

    ASSERT_TRUE(HugePageHeap::Start());
    EXPECT_TRUE(HugePageHeap::Start()) << "a second start changes nothing";
    const std::size_t first = HugePageHeap::AdvisedBytes();
    EXPECT_GE(first, 60 * kMiB) << "the first step, less the part before a huge page's boundary";
    // A block of megabytes now comes from the heap, on its advised step (its first bytes may lie
    // before the step's first huge page).
    void* block = std::malloc(4 * kMiB);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(Advised(static_cast<char*>(block) + 4 * kMiB - 1));

    // Past the first step the heap grows unadvised, until the frame's keeping advises the growth.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::vector<void*> held{block};
    char* grown = nullptr;
    for (int i = 0; i < 200 && !grown; ++i) {
        char* p = static_cast<char*>(std::malloc(kMiB));
        ASSERT_NE(p, nullptr);
        held.push_back(p);
        if (reinterpret_cast<std::uintptr_t>(p) > end + 2 * kMiB) grown = p;
    }
    ASSERT_NE(grown, nullptr) << "the heap never grew past its first step";
    EXPECT_FALSE(Advised(grown));
    HugePageHeap::Keep();
    EXPECT_TRUE(Advised(grown));
    EXPECT_GE(HugePageHeap::AdvisedBytes(), first + 60 * kMiB);
    const std::size_t kept = HugePageHeap::AdvisedBytes();
    HugePageHeap::Keep();  // nothing grew since
    EXPECT_EQ(HugePageHeap::AdvisedBytes(), kept);
    for (void* p : held) std::free(p);
#endif
}
