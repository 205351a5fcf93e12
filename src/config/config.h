// SetupConfig: the user's preferences that outlive a run (colours, table labels, printer,
// page layout, setup string, header and footer files), one record for the whole run, and
// the configuration file VALMOR.CFG that keeps them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/color_scheme.h"

namespace config {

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

// ---- Printer choice ---------------------------------------------------------------------

inline constexpr int kPrinterChoices = 5;
inline constexpr int PRINTER_FILE = 3;
inline constexpr int PRINTER_NONE = 4;
// The printer list: "LPT1", "LPT2", "LPT3", "VALMOR.PRN", "No Printer".
extern const std::array<const char*, kPrinterChoices> kPrinterNames;
// The device name of a printer index; an index outside the list names LPT1.
const char* printerDeviceName(int index);
// Selects a printer: sets the index (one outside the list becomes 0, LPT1) and the device
// name, and bumps the printer generation so that the open report stream is closed and the
// next print job opens the new device.
void selectPrinter(int index);

// ---- VALMOR.CFG -------------------------------------------------------------------------

inline constexpr size_t kConfigFileSize = 116;
inline constexpr const char* kConfigFileName = "VALMOR.CFG";
using ConfigImage = std::array<uint8_t, kConfigFileSize>;

// The program directory (with its trailing "/") and the configuration path, which is that
// directory joined with "VALMOR.CFG" until a load finds the file elsewhere.
void setProgramDirectory(const std::string& directory);
const std::string& programDirectory();
const std::string& configurationPath();
// Program directory and configuration path back to those of the running program.
void resetConfigurationPath();

// A VALMOR.CFG that a load passed over because it was not to be trusted: its path and why
// ("owned by another user", "others may write it", ...).
struct IgnoredSettings {
    std::string path;
    std::string reason;
};

// Loads VALMOR.CFG: from the first place that holds one the user may trust (a regular file
// that belongs to the user or root and that no one else may write or put in its place).
// The places: the configuration path (at first beside the program), the current directory,
// each directory of PATH, and the user's configuration directory ($XDG_CONFIG_HOME/valmor/,
// by default ~/.config/valmor/) last, or first when the program is installed (see
// platform::programPlace). The path where it was found becomes the configuration path.
// Returns 0 when a file was read, 1 when none was found (every field unchanged).
int loadConfiguration();
// The files a load would pass over now because they are not to be trusted, in search order
// up to the one it would read. Start-up names them on standard error before the screen
// starts.
std::vector<IgnoredSettings> untrustedConfigurations();
// Saves the record, replacing the file atomically: to the file a load found, unless it is
// in a directory of the system or beside an installed program; otherwise beside the program
// when it is the user's own copy there, else into the user's configuration directory (made
// with mode 0700). The file written never lets its group or others write it (so the next
// load trusts it). The path written becomes the configuration path. On failure shows
// " Can't open data file!  " and leaves the old file as it was. Returns 0 when saved, -1 on
// failure (callers may ignore it).
int saveConfiguration();

// The file image of a record: 116 bytes, 16-bit little-endian fields in file order; the
// 16th setup code is not part of it.
ConfigImage encodeConfiguration(const SetupConfig& config);
// Reads a file image into setupConfig() in file order, as far as the bytes go: whole
// 16-bit values only (a value cut short keeps its old value), bytes past 116 ignored. The
// video output mode and the printer choice take effect as soon as they are read; a printer
// index outside the list becomes 0 (LPT1); the file names always end with a NUL. Returns
// the number of bytes used.
size_t applyConfiguration(const uint8_t* data, size_t size);

}  // namespace config
