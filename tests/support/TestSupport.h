#pragma once
// Shared set-up of the window tests: resources from the build folder, the font mapping, a fixed
// random seed, and a scripted prompter so no test ever blocks on a dialog.
#include "windows/Prompter.h"

void initTestEnvironment();

struct ScopedPrompter {
    ScriptedPrompter p;
    ScopedPrompter() { setPrompter(&p); }
    ~ScopedPrompter() { setPrompter(nullptr); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;
};
