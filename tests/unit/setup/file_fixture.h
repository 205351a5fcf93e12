// A scratch directory tree for tests that read and write files: the test runs with its
// current directory inside it and with a PATH of its choosing, both put back afterwards.
// The screen layer runs on a memory console whose message boxes can be read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory_console.h"
#include "platform/printer.h"
#include "tui/screen.h"

namespace testfiles {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Everything the memory console showed at each key wait, rows joined by '\n'.
struct ScreenLog {
    std::vector<std::string> screens;
    static void record(platform::MemoryConsole& mc, void* ctx) {
        std::string s;
        for (int r = 0; r < 25; ++r) s += mc.presentedRow(r) + "\n";
        static_cast<ScreenLog*>(ctx)->screens.push_back(s);
    }
    bool showed(const std::string& text) const {
        for (const auto& s : screens)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
};

class FileTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;
    ScreenLog shown;
    std::string root;  // the scratch tree, with a trailing "/"
    std::string cwd;   // the current directory during the test, root + "cwd/"

    void SetUp() override {
        char tmpl[] = "/tmp/valmor-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = std::string(tmpl) + "/";
        cwd = root + "cwd/";
        mkdir(cwd.c_str(), 0755);
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        savedCwd_ = here;
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        const char* path = std::getenv("PATH");
        hadPath_ = path != nullptr;
        if (path) savedPath_ = path;
        setenv("PATH", (root + "nowhere").c_str(), 1);
        tui::ResetScreenState();
        platform::setConsole(&mc);
        mc.setBeforeKey(ScreenLog::record, &shown);
        platform::resetPrinterSeams();
    }

    void TearDown() override {
        platform::resetPrinterSeams();
        platform::setConsole(nullptr);
        if (chdir(savedCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << savedCwd_;
        if (hadPath_)
            setenv("PATH", savedPath_.c_str(), 1);
        else
            unsetenv("PATH");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A directory under the scratch tree, made if needed; returned with a trailing "/".
    std::string dir(const std::string& name) {
        std::filesystem::create_directories(root + name);
        return root + name + "/";
    }

    static std::vector<std::string> entries(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(directory))
            names.push_back(e.path().filename().string());
        return names;
    }

  private:
    std::string savedCwd_;
    std::string savedPath_;
    bool hadPath_ = false;
};

}  // namespace testfiles
