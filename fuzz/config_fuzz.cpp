// Fuzzes the VALMOR.CFG reader: any bytes, read from memory and through the file loader, must
// leave a record that is safe to use and that saves and reads back unchanged.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config.h"

namespace {

std::string g_directory;

void removeDirectory() {
    unlink((g_directory + config::kConfigFileName).c_str());
    rmdir(g_directory.c_str());
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkSafe(const config::SetupConfig& cfg, uint16_t sixteenthCode) {
    check(cfg.printerIndex < config::kPrinterChoices);
    check(std::strcmp(cfg.deviceName, config::printerDeviceName(cfg.printerIndex)) == 0);
    check(cfg.headerName.back() == '\0');
    check(cfg.footerName.back() == '\0');
    check(cfg.setupCodes[15] == sixteenthCode);  // never read from a file
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/valmor-config-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    g_directory = std::string(tmpl) + "/";
    config::setProgramDirectory(g_directory);
    std::atexit(removeDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // From memory.
    config::setConfigDefaults();
    config::setupConfig().setupCodes[15] = 0x5A;
    config::applyConfiguration(data, size);
    const config::SetupConfig& cfg = config::setupConfig();
    checkSafe(cfg, 0x5A);
    config::ConfigImage image = config::encodeConfiguration(cfg);

    // A complete file reads back byte for byte, except where the reader had to mend it.
    if (size >= config::kConfigFileSize) {
        for (size_t i = 0; i < config::kConfigFileSize; ++i) {
            bool mended =
                i == 99 || i == 115 || ((i == 80 || i == 81) && image[80] == 0 && image[81] == 0);
            check(mended || image[i] == data[i]);
        }
    }

    // What it saves reads back to the same record.
    config::applyConfiguration(image.data(), image.size());
    check(config::encodeConfiguration(config::setupConfig()) == image);

    // Through the file loader: the same result as from memory.
    std::string path = g_directory + config::kConfigFileName;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    size_t written = 0;
    while (written < size) {
        ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) std::abort();
        written += static_cast<size_t>(n);
    }
    close(fd);
    config::setConfigDefaults();
    config::setupConfig().setupCodes[15] = 0x5A;
    check(config::loadConfiguration() == 0);
    checkSafe(config::setupConfig(), 0x5A);
    check(config::encodeConfiguration(config::setupConfig()) == image);
    return 0;
}
