#pragma once
// Helpers shared by the request senders' sources.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "net/PacketForm.h"

namespace netsend {

// The base form of every request after login: "Seq", "UserID", "SessionID".
inline PacketForm BaseForm() { return PacketForm(true); }

// The base form with one member, for the many requests that send a single value.
template <typename T>
PacketForm OneKeyForm(NetJsonKey key, const T& value) {
    PacketForm form = BaseForm();
    form.AddData(key, value);
    return form;
}
inline PacketForm OneInt(NetJsonKey key, int32_t value) { return OneKeyForm(key, value); }
inline PacketForm OneLong(NetJsonKey key, int64_t value) { return OneKeyForm(key, value); }
inline PacketForm OneText(NetJsonKey key, const std::string& value) { return OneKeyForm(key, value); }

// An enumeration value as the 32-bit number the server reads.
template <typename E>
int32_t Num(E value) {
    static_assert(std::is_enum_v<E>);
    return static_cast<int32_t>(value);
}

// Decimal numbers joined by "," without blanks; "" for an empty list.
template <typename T>
std::string JoinNumbers(const std::vector<T>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// Whether a tutorial is playing now, for the requests that tell the server so.
bool TutoPlaying();

}  // namespace netsend
