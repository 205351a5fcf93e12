// A scratch directory tree for tests that work on files, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

class ScratchTest : public testing::Test {
  protected:
    std::string root;  // with a trailing "/"

    void SetUp() override {
        char tmpl[] = "/tmp/valmor-files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = std::string(tmpl) + "/";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A directory under the tree, made if needed; returned with a trailing "/".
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
};

}  // namespace testsupport
