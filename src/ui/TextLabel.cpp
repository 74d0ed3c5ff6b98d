/*
 * Keeps a label's text wrapped to its width, with a TextSize doing the measuring on the label's
 * mesh. Init and setText both lead to ProcessText, which resets the measurements, wraps, and only
 * then shows the result.
 */
#include "ui/TextLabel.h"

#include "engine/Object.h"
#include "platform/Log.h"
#include "toolkit/Layouts.h"
#include "toolkit/TextMesh.h"

int TextMarkCount(std::string_view text, std::string_view find) {
    constexpr int kCountCap = 7;
    if (find.empty()) return 0;
    int count = 0;
    std::size_t at = text.find(find);
    while (at != std::string_view::npos && count < kCountCap) {
        ++count;
        // Stepping by one lets hits overlap: "aa" in "aaaa" is found at 0, 1 and 2, which counts
        // 3.
        at = text.find(find, at + 1);
    }
    return count;
}

tk::TextMesh* TextLabel::Mesh() {
    if (!textMesh.get() && object()) {
        if (auto* found = GetComponent<tk::TextMesh>()) textMesh = found;
    }
    return textMesh.get();
}

void TextLabel::Init() {
    if (!textSize) textSize = std::make_unique<TextSize>(Mesh());
    // A copy is passed because setText takes a view and rewrites outText on the way.
    if (!outText.empty()) setText(std::string(outText));
}

void TextLabel::setText(std::string_view value) {
    if (value.empty()) {
        if (mText.empty()) return;
        mText.clear();
        outText.clear();
        if (tk::TextMesh* mesh = Mesh()) mesh->setText("");
        return;
    }
    if (value == mText) return;
    mText.assign(value);
    ProcessText();
}

void TextLabel::ProcessText() {
    reset_Size();
    // reset_Size has just made sure textSize exists, so only its mesh can be missing here.
    tk::TextMesh* mesh = textSize->textMesh.get();
    if (!mesh) {
        platform::Log::Error("TextLabel: no text mesh on " + (object() ? object()->name() : std::string("?")));
        outText = mText;
        return;
    }
    mText = textSize->FitToWidth(maxWidth, mText);
    // Wrapping leaves the mesh showing whatever was measured last, so the result has to be written
    // back.
    mesh->setText(mText);
    outText = mText;
}

void TextLabel::reset_Size() {
    // A label whose mesh was added after it woke measures on that mesh from now on.
    if (!textSize || (!textSize->textMesh.get() && Mesh())) textSize = std::make_unique<TextSize>(Mesh());
    // The font or its size may have changed since the last text, so every width is taken anew.
    textSize->dict.clear();
    // Must follow the clear: it puts the space's width back before CharWidth could measure a space
    // on its own.
    textSize->getSpace();
}

float TextLabel::GetWidthSize() const { return textSize ? textSize->GetWidthSize() : 0.f; }
float TextLabel::GetHeightSize() const { return textSize ? textSize->GetHeightSize() : 0.f; }
int TextLabel::lineNum() const { return textSize ? textSize->lineNum() : 0; }

eng::Object* WrappingLabel(eng::Object* parent, std::string name, eng::Vector3 pos, int maxWidth, bool centred) {
    eng::Object* o = centred ? tk::Layouts::Caption(parent, std::move(name), pos) : tk::Layouts::Label(parent, std::move(name), pos);
    o->AddComponent<TextLabel>()->maxWidth = maxWidth;
    return o;
}
