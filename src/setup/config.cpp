/*
 * Keeps the run's one setup record and restores its defaults while advancing the printer
 * generation.
 */
#include "setup/config.h"

namespace setup {

namespace {
SetupConfig g_config;
}

SetupConfig& setupConfig() { return g_config; }

void setConfigDefaults() {
    unsigned generation = g_config.printerGeneration;
    g_config = SetupConfig{};
    g_config.printerGeneration = generation + 1;
    resetColorsToDefaults();
}

}  // namespace setup
