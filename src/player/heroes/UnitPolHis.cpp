/*
 * Keeps a table of values per star and refills it from a JSON message, whose flat number list is
 * consumed star by star in the table's iteration order.
 */
#include "player/heroes/UnitPolHis.h"

#include <nlohmann/json.hpp>

#include "data/DefineClass.h"
#include "data/wire/JsonDecode.h"
#include "platform/Log.h"

namespace {
size_t StatNum() { return DefineClass::UnitPolishingStatNum > 0 ? static_cast<size_t>(DefineClass::UnitPolishingStatNum) : 0; }
}  // namespace

UnitPolHis::UnitPolHis() {
    for (int32_t star = DefineClass::SUnitPolishingStar; star <= DefineClass::MAX_UNIT_EVOLUTION_NUM; ++star)
        UnitPolHisDic.set(star, std::vector<int32_t>(StatNum(), 0));
}

void UnitPolHis::updateHis(const JsonValue& _pData) {
    MonIdx = JsonDecode::toInt("MonIdx", _pData);
    const JsonValue* list = _pData.is_object() ? JsonDecode::toList("MonPol", _pData) : nullptr;
    // The position runs on across the stars: with 3 values per star, the second star begins at
    // element 3.
    size_t next = 0;
    bool any = false;
    for (auto& [star, values] : UnitPolHisDic) {
        values.assign(StatNum(), 0);
        for (size_t i = 0; i < values.size(); ++i, ++next) {
            int32_t r = 0;
            // A short list leaves the rest at 0 rather than reading past its end.
            if (list && next < list->size() && !JsonDecode::TryToInt((*list)[next], r)) {
                platform::Log::Error("UnitPolHis: bad MonPol element " + std::to_string(next));
                r = 0;
            }
            // 1005 is stored as 5 and 995 as -5, while 1000 also becomes 0 and so does not count
            // as a rolled value.
            values[i] = r != 0 ? r - 1000 : 0;
            if (values[i] != 0) any = true;
        }
    }
    if (!any) MonIdx = 0;
}
