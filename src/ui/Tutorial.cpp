/*
 * Holds the current tutorial answers, constant-initialised so other static constructors can
 * already call instance().
 */
#include "ui/Tutorial.h"

namespace {
constinit Tutorial g_none;
constinit Tutorial* g_answers = &g_none;
}  // namespace

Tutorial& Tutorial::instance() { return *g_answers; }

void Tutorial::Install(Tutorial* answers) { g_answers = answers ? answers : &g_none; }
