// Every play script under testdata/play run by the client program with the flags the README gives
// it and the layout check on: a layout line the allow list does not hold fails its script. A
// script a later order adds is run by being in the folder; the README must list it. And the same
// verdict on a run with one planted fault: a popup's text put back to the upper-left anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ClientDriver.h"
#include "ClientRun.h"
#include "LayoutAllow.h"
#include "app/Main.h"
#include "engine/Object.h"
#include "test_support/LobbyRun.h"
#include "test_support/TempDir.h"
#include "toolkit/TextMesh.h"
#include "ui/PopUpManager.h"

namespace {

// The scripts of the folder, by file name.
std::vector<std::string> PlayScripts() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataDir() / "play", ec))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "layout-allow.txt")
            out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The README's command line of each script, as its list of the scripts gives it: the words after
// the script's path ("--trace", "--unpaced", "--reply", "ServerList=testdata/..."), a comment or a
// pipe left out.
std::map<std::string, std::vector<std::string>> ReadmeFlags() {
    std::map<std::string, std::vector<std::string>> out;
    std::ifstream in(TestDataDir().parent_path() / "README.md");
    const std::string lead = "scripts/run --play testdata/play/";
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(lead);
        if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
        line = line.substr(0, std::min(line.find(" #"), line.find(" |")));
        std::istringstream words(line.substr(at + lead.size()));
        std::string script;
        words >> script;
        // The list of the scripts comes first; later examples of a script keep its flags.
        if (out.count(script)) continue;
        std::vector<std::string>& flags = out[script];
        for (std::string w; words >> w;) flags.push_back(w);
    }
    return out;
}

// A README path under testdata/ made absolute, inside a word ("ServerList=testdata/x.json") too.
std::string Absolute(const std::string& word) {
    const size_t at = word.find("testdata/");
    if (at == std::string::npos || (at > 0 && word[at - 1] != '=')) return word;
    return word.substr(0, at) + (TestDataDir() / word.substr(at + 9)).string();
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

class LayoutPlay : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(LayoutAllowFile, EveryEntryIsALayoutLineAndAnAllowedOneGivesItsReason) {
    const LayoutAllowList list = ReadLayoutAllowList();
    EXPECT_EQ(list.malformed, std::vector<std::string>{});
}

TEST_P(LayoutPlay, TheScriptShowsNoLayoutFaultOutsideTheAllowList) {
    const std::string script = GetParam();
    const auto readme = ReadmeFlags();
    const auto listed = readme.find(script);
    ASSERT_NE(listed, readme.end()) << script << " is not listed in the README with its flags";
    TempDir data;
    std::vector<std::string> args = {"--lang", "en", "--country", "US", "--data", data.path().string(),
                                     "--play", (TestDataDir() / "play" / script).string(), "--layout-check",
                                     "--timeout", "900"};
    for (const std::string& w : listed->second) args.push_back(Absolute(w));
    const RunOutput run = RunClient(args);
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const std::vector<std::string> faults = UnallowedLayoutLines(run.lines, ReadLayoutAllowList());
    EXPECT_TRUE(faults.empty()) << script << " shows layout faults the allow list does not hold:\n" << Listed(faults);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LayoutPlay, ::testing::ValuesIn(PlayScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The driver in this process (once per process: CTest runs each test of this file on its own).
TEST(LayoutPlanted, APopupTextBackAtTheUpperLeftFailsTheRunNamingTheLabel) {
    TempDir scratch;
    clientdriver::Options options = LobbyRunOptions(TestDataDir(), scratch.path() / "data");
    options.layoutCheck = true;
    std::vector<std::string> printed;
    options.out = [&printed](std::string_view line) { printed.emplace_back(line); };
    // Two seconds in the lobby: the notice opens at once and settles well within them.
    options.framesAfterReached = 60;
    bool opened = false;
    options.aroundStep = [&opened](bool before) {
        if (!before || Main::instance().mainState != MainState::Menu) return;
        PopUpManager* popups = PopUpManager::live();
        if (!popups) return;
        if (!opened) {
            popups->addAlertPopDialog("The mail box is full: collect the rewards waiting in it first.");
            opened = true;
        }
        for (const eng::Ref<PopupControl>& ref : popups->activePopups())
            if (PopupControl* p = ref.get())
                if (eng::Object* text = p->object()->Find("mainText"))
                    text->GetComponent<tk::TextMesh>()->setAnchor(tk::TextAnchor::UpperLeft);
    };
    clientdriver::ClientDriver driver(std::move(options));
    const clientdriver::Result result = driver.Run();
    ASSERT_EQ(result.exitCode, 0) << result.message;
    // Against what the Parts allow: a fault still waiting for its correction is a fault here.
    LayoutAllowList allowed = ReadLayoutAllowList();
    allowed.notYetCorrected.clear();
    const std::vector<std::string> faults = UnallowedLayoutLines(printed, allowed);
    EXPECT_NE(std::find(faults.begin(), faults.end(), "layout: NormalPop mainText: text leaves its panel Back"),
              faults.end())
        << Listed(faults);
}
