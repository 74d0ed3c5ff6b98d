#include "app/Main.h"

Main& Main::instance() {
    static Main main;
    return main;
}
