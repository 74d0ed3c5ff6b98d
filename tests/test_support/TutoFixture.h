#pragma once
// The fixture tutorial script ("TutoData" of testdata/res, test keys only) for tests of code that
// behaves otherwise while a tutorial plays. The script is read from the fixture folder whatever
// the test's resource folder is.
//
//   StartFixtureTutorial();             // "TEST_OPEN": waits with the block overlay off, so the
//   ...                                 // game's controls still take taps; IsPlay() is true
//   StartFixtureTutorial("TEST_HOLD");  // waits behind the block overlay
//   StopFixtureTutorial();
#include <fstream>
#include <sstream>
#include <string>

#include "screens/lobby/tutorial/TutoManager.h"
#include "test_support/TestData.h"

inline void LoadFixtureTutoScript() {
    TutoManager& tuto = TutoManager::instance();
    if (!tuto.TutoDataList.empty()) return;
    std::ifstream in(TestDataDir() / "res" / "LocalTxt" / "en" / "TutoData.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    tuto.ParseScript(text.str());
}

inline void StartFixtureTutorial(const std::string& key = "TEST_OPEN") {
    LoadFixtureTutoScript();
    TutoManager::instance().TutoStoryStartCheck(key);
}

inline void StopFixtureTutorial() {
    if (TutoManager* tuto = TutoManager::live()) tuto->TutoEnd();
}

// Plays the open waiting tutorial or none.
inline void SetFixtureTutorial(bool playing) {
    if (playing) {
        if (!TutoManager::instance().IsPlay()) StartFixtureTutorial();
    } else {
        StopFixtureTutorial();
    }
}
