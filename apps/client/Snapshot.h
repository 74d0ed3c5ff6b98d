#pragma once
// Snapshots of what the client shows, for a run without a window: a schematic picture (PNG, the
// screen's pixel size) and the same content as a text tree.
//
// The picture has the main camera's view underneath (each battle unit an ellipse at its feet in
// its team's colour with an HP bar and its table id, live deliveries as marks, colliders as
// outlines), then the interface as the GUI camera shows it, in the toolkit's draw order (farther
// world z first, then the sprite depth, then the order of the tree): sprites as opaque rectangles
// in a colour of their own (from the sprite's name, the same in every run, tinted by the sprite's
// colour) with the name in small type where it fits, so what a panel covers is hidden; a dark
// see-through sprite (a dim layer) darkens what lies below; texts at their size, colour (markup
// colours included) and line breaks, set by Cairo in the faces they need (DejaVu Sans, Noto Sans
// CJK for Hangul, ideographs and kana, Loma for Thai), each line fitted to the width FontMetrics
// gives it and placed where it puts the line, rimmed in black; bars by their fill; toggles by state; touch areas without a sprite
// dashed. What lies in a scroll area is drawn only inside its rectangle. A plate hung on a 3D object
// (a name plate, a talk bubble: interface the GUI camera would place more than a view away) is
// drawn round the point where the main camera sees its object. Inactive objects and objects
// outside the screen are not drawn. There are no textures.
//
// The text tree has a header line, then one line per shown object, indented two spaces a level:
//   scene: the battle's units and deliveries, under "scene"
//     unit <table id> <team> <x>,<y>,<w>,<h> hp=<now>/<max> [dead]
//     delivery <resource name> <x>,<y>,<w>,<h>
//   gui: the hierarchy of the shown widgets under "gui" (an object without a widget of its own is
//   listed when something under it shows)
//     <name> <kind> <x>,<y>,<w>,<h> text="<text>" color=#rrggbbaa touch|-
// kind is one of group, sprite, sliced, text, bar, toggle, input, scroll, touch, optionally with
// its state (bar=0.50, toggle=on). Rectangles are in pixels of the picture: origin at the top-left
// corner, y downwards; a group's rectangle encloses what shows under it. Texts and names are
// escaped: control characters and '"' as \xNN, a backslash as \\. "touch" marks an object a tap at
// its centre would reach now (its touch item is the one hit there and input is on).
//
// Nothing here runs unless a snapshot is taken: no frame hook, no Cairo call, no allocation.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace clientdriver {

// What the index says beside a picture.
struct PictureNotes {
    // What is on top (ShownScreenName).
    std::string screen;
    // The layout check's lines of what the picture shows.
    std::vector<std::string> layout;
    // Taken although something still moved (after the wait's limit).
    bool unsettled = false;
};

class Snapshotter {
public:
    explicit Snapshotter(std::filesystem::path dir);

    // Writes dir/<nnnn>-<name>.png and dir/<nnnn>-<name>.txt, numbered 0001… in call order (the
    // folder is made when missing), and writes dir/index.html again: every picture so far in
    // order with its screen, its layout lines and a link to its tree. Characters of `name` other
    // than letters, digits, '-', '_' and '.' become '_', so a name never leaves the folder. False,
    // and a message in `error`, when a file cannot be written; the number is used up either way.
    bool Take(std::string_view name, std::string* error = nullptr, const PictureNotes& notes = {});

    const std::filesystem::path& dir() const { return m_dir; }
    // Snapshots asked for so far.
    int taken() const { return m_taken; }
    // The path stem of the last snapshot (dir/<nnnn>-<name>), empty before the first.
    const std::filesystem::path& lastStem() const { return m_lastStem; }

private:
    struct Entry {
        std::string stem;
        std::string screen;
        std::vector<std::string> layout;
        bool unsettled = false;
    };
    bool WriteIndex(std::string* error) const;

    std::vector<Entry> m_entries;
    std::filesystem::path m_dir;
    int m_taken = 0;
    std::filesystem::path m_lastStem;
};

// The text tree of what is shown now, as the .txt holds it.
std::string SnapshotText();

// Cairo calls this process has made (drawing only happens in Take).
int64_t CairoCallCount();

}  // namespace clientdriver
