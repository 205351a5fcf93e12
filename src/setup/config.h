// SetupConfig: the user's preferences that outlive a run (colours, table labels, printer,
// page layout, setup string, header and footer files), one record for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "setup/color_scheme.h"

namespace setup {

struct SetupConfig {
    ColorScheme colors{};
    uint16_t outputFormat = 1;  // 0 year/month/payment number, 1 calendar date
    uint16_t setupLength = 0;
    std::array<uint16_t, 16> setupCodes{};
    uint16_t margin = 3;
    uint16_t linesPerPage = 66;
    uint16_t colorFlag = 1;
    uint16_t videoMode = 0;
    uint16_t printerIndex = 0;  // 0..2 LPT1..LPT3, 3 VALMOR.PRN, 4 no printer
    uint16_t printerCheck = 1;  // 1 no status check, 0 check
    std::array<char, 16> headerName{};
    std::array<char, 16> footerName{};
    // Derived, not stored.
    char deviceName[16] = "LPT1";
    // Bumped whenever the printer choice may have changed (a load, a new selection); the
    // report sink closes its stream when it sees a new value.
    unsigned printerGeneration = 0;
};

SetupConfig& setupConfig();
// Every field back to its default (colours from resetColorsToDefaults).
void setConfigDefaults();

}  // namespace setup
