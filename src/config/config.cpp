/*
 * Owns the single SetupConfig record for the run and the printer choice. Resetting or selecting a
 * printer bumps printerGeneration.
 */
#include "config/config.h"

#include <cstring>

namespace config {

namespace {
SetupConfig g_config;
}

SetupConfig& setupConfig() {
    return g_config;
}

void setConfigDefaults() {
    // The generation survives the reset and is bumped, so a report sink still sees a change.
    unsigned generation = g_config.printerGeneration;
    g_config = SetupConfig{};
    g_config.printerGeneration = generation + 1;
    resetColorsToDefaults();
}

const std::array<const char*, kPrinterChoices> kPrinterNames = {"LPT1", "LPT2", "LPT3",
                                                                "VALMOR.PRN", "No Printer"};

const char* printerDeviceName(int index) {
    if (index < 0 || index >= kPrinterChoices) index = 0;
    return kPrinterNames[index];
}

void selectPrinter(int index) {
    if (index < 0 || index >= kPrinterChoices) index = 0;
    g_config.printerIndex = static_cast<uint16_t>(index);
    // Copies at most 15 characters and always ends the name with a NUL.
    std::strncpy(g_config.deviceName, kPrinterNames[index], sizeof g_config.deviceName - 1);
    g_config.deviceName[sizeof g_config.deviceName - 1] = '\0';
    ++g_config.printerGeneration;
}

}  // namespace config
