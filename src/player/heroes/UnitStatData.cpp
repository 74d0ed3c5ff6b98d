/*
 * Compares two stat snapshots and turns each difference into a display line, formatting the amount
 * first and then placing it beside the stat's name.
 */
#include "player/heroes/UnitStatData.h"

#include "data/text/CsFormat.h"
#include "data/text/TextData.h"

namespace {

void AddLine(std::vector<std::string>& lines, int nameIndex, const FmtArg& difference) {
    const std::string amount = CsFormat(TextData::StatInfoText[4], {difference});
    lines.push_back(CsFormat(TextData::StatInfoText[0], {TextData::StatTypeText.get(nameIndex), amount}));
}

}  // namespace

std::vector<std::string> UnitStatData::get_StatList(const UnitStatData& before) const {
    std::vector<std::string> lines;
    // Widening to 64 bits before subtracting keeps the difference of two distant int32 values from
    // overflowing. The second argument picks the name in StatTypeText and has no bearing on the
    // order of the lines.
    if (AD() != before.AD()) AddLine(lines, 1, int64_t(AD()) - before.AD());
    if (AP() != before.AP()) AddLine(lines, 2, int64_t(AP()) - before.AP());
    if (AdDefence() != before.AdDefence()) AddLine(lines, 3, int64_t(AdDefence()) - before.AdDefence());
    if (ApDefence() != before.ApDefence()) AddLine(lines, 4, int64_t(ApDefence()) - before.ApDefence());
    if (AdAvoid() - before.AdAvoid() != 0.f) AddLine(lines, 9, AdAvoid() - before.AdAvoid());
    if (ApAvoid() - before.ApAvoid() != 0.f) AddLine(lines, 10, ApAvoid() - before.ApAvoid());
    if (Cri() - before.Cri() != 0.f) AddLine(lines, 7, Cri() - before.Cri());
    return lines;
}
