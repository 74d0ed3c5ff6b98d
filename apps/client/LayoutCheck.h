#pragma once
// The layout check: reads the shown widget tree the way a player reads the screen and names what a
// player could not read. Each problem is one line
//   layout: <screen> <object path>: <what>[ (<detail>)]
// <screen> is the screen or popup the object belongs to (its kind's name), or the name of the root
// object for widgets outside every screen (the top bar); <object path> is the path of names from
// that screen's object to the object ("Back/btn_OK/Label"), what `Find` takes. The detail in
// parentheses (pixels) is not part of what the line says: a line is printed once per run for each
// object and problem, whatever the detail.
//
// What is a problem (pixels of the 1280 x 800 picture; a pixel and a half of slack):
//   text leaves its panel <path>   the text's ink passes the edge of its panel: the smallest sprite
//                                  among its ancestors and their children that holds the ink's centre
//                                  (not a progress bar's)
//   text leaves the view           the ink passes the edge of the view
//   text overlaps <path>           two texts of one screen whose ink meets (a shadow copy of the
//                                  same text a few pixels off is no second text)
//   touch centre off the view      a control's touch item has its centre outside the view
//   touch centre under <screen> <path>   ... under an opaque sprite of another screen drawn above it
//                                  (only the top popup's controls while a popup shows, else the
//                                  top screen's: what the player's touches reach; the loading
//                                  view covers everything on purpose; a control its scroll area
//                                  has scrolled out of sight is not looked at)
//   shows its object name / shows a screen, class or layout name / shows a sprite name
//                                  (a text of digits only is a number, never a name)
//   unformatted placeholder <p>    "%v1", "%d", "%s", "{0}" left in a shown text
//   empty text for text id <category> <index>   the layout names a text id, the label shows nothing
//   text id <category> <index> missing          a label or the code asked for a text the language
//                                  lacks (the code's asks are put under the screen on top then, at the
//                                  screen's own object); each such id also logs one warning line
//                                  "text: missing <category> <index>"
// Texts inside a scroll area count only with what its rectangle shows of them; objects more than a
// whole view away from it are not on the interface (plates hung on 3D objects) and are left out.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TextTable;

namespace clientdriver {

struct LayoutProblem {
    std::string screen;
    std::string path;
    std::string what;
    std::string detail;
    // "layout: <screen> <path>: <what>", without the detail: the key of once per run.
    std::string Key() const;
    // The whole line, detail included.
    std::string Line() const;
};

// The problems of what is shown now, in tree order (the asks for missing texts are not among them).
std::vector<LayoutProblem> CheckShownLayout();

// No tween, value animation or popup opening runs on the shown tree.
bool ShownTreeSettled();
// What is still moving after 3 s of game time (frames of 1/30 s) is looked at as it is.
constexpr int64_t kSettleFrames = 90;

// The check of a run: prints each problem's line the first time it is found, and listens for asks
// of texts the language lacks while it lives (one checker at a time).
class LayoutChecker {
public:
    explicit LayoutChecker(std::function<void(std::string_view)> print);
    ~LayoutChecker();
    LayoutChecker(const LayoutChecker&) = delete;
    LayoutChecker& operator=(const LayoutChecker&) = delete;

    // Checks the shown tree; returns the lines of every problem it shows now (printed or not).
    std::vector<std::string> Check();
    // Every line printed so far, in order.
    const std::vector<std::string>& printed() const { return m_printed; }

private:
    static void OnMissing(const TextTable& table, int index);
    void Emit(const LayoutProblem& p, std::vector<std::string>& now);

    std::function<void(std::string_view)> m_print;
    std::set<std::string> m_seen;
    std::set<int> m_missingIds;
    // Asks of missing texts since the last check, with the screen on top when asked.
    std::vector<LayoutProblem> m_asks;
    std::vector<std::string> m_printed;
};

}  // namespace clientdriver
