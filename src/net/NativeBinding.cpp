#include "net/NativeBinding.h"

std::string NativeBinding::s_country;
std::vector<std::string> NativeBinding::s_quitDialogs;

void NativeBinding::reset() {
    s_country.clear();
    s_quitDialogs.clear();
}

NativeListener& NativeListener::instance() {
    static NativeListener listener;
    return listener;
}
