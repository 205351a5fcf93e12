// Safe writing: no write through a symbolic link or into anything but a regular file, and
// no temporary file of a save left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A scratch directory tree, removed afterwards.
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

using SafeOpenTest = ScratchTest;

TEST_F(SafeOpenTest, OpensOnlyARegularFileOfItsOwnOrANewOne) {
    const std::string d = dir("d");
    const std::string victim = dir("victim") + "precious.txt";
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::string& victim);
        int error;  // 0: opens
    };
    const Case cases[] = {
        {"new file", [](const std::string&, const std::string&) {}, 0},
        {"regular file", [](const std::string& p, const std::string&) { writeFile(p, "old"); }, 0},
        {"link to a file",
         [](const std::string& p, const std::string& v) { std::filesystem::create_symlink(v, p); },
         ELOOP},
        {"dangling link",
         [](const std::string& p, const std::string& v) {
             std::filesystem::create_symlink(v + ".none", p);
         },
         ELOOP},
        {"directory",
         [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); },
         EISDIR},
        {"FIFO", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0600); }, EINVAL},
        {"second name of a file",
         [](const std::string& p, const std::string& v) {
             std::filesystem::create_hard_link(v, p);
         },
         EMLINK},
    };
    for (platform::WriteOpen how : {platform::WriteOpen::Truncate, platform::WriteOpen::Append}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (how == platform::WriteOpen::Append ? ", append" : ""));
            const std::string path = d + "OUT.PRN";
            std::filesystem::remove_all(path);
            writeFile(victim, "keep me");
            c.make(path, victim);
            errno = 0;
            const int fd = platform::openFileForWriting(path, how, 0600);
            if (c.error != 0) {
                EXPECT_EQ(fd, -1);
                EXPECT_EQ(errno, c.error);
            } else {
                ASSERT_GE(fd, 0);
                EXPECT_EQ(write(fd, "new", 3), 3);
                close(fd);
                const bool appended =
                    how == platform::WriteOpen::Append && std::string(c.what) == "regular file";
                EXPECT_EQ(readFile(path), appended ? "oldnew" : "new");
            }
            EXPECT_EQ(readFile(victim), "keep me");
            EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        }
    }
}

using SafeReplaceTest = ScratchTest;

// A link at the path is replaced itself; the file it points at keeps every byte.
TEST_F(SafeReplaceTest, ReplacesALinkNotWhatItPointsAt) {
    const std::string d = dir("d");
    const std::string victim = dir("victim") + "precious.txt";
    writeFile(victim, "keep me");
    chmod(victim.c_str(), 0600);
    for (const std::string& target : {victim, victim + ".none"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(d + "FILE.CFG");
        std::filesystem::create_symlink(target, d + "FILE.CFG");
        ASSERT_TRUE(platform::replaceFileAtomically(d + "FILE.CFG", "new", 3));
        EXPECT_FALSE(std::filesystem::is_symlink(d + "FILE.CFG"));
        EXPECT_EQ(readFile(d + "FILE.CFG"), "new");
        EXPECT_EQ(readFile(victim), "keep me");
        EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        EXPECT_EQ(entries(d), std::vector<std::string>{"FILE.CFG"});
    }
    struct stat st {};
    ASSERT_EQ(stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A save killed between writing and renaming leaves its temporary file; the next save
// removes it once it is old enough not to belong to a save still running elsewhere. Other
// files, even with similar names, stay.
TEST_F(SafeReplaceTest, NextSaveRemovesTemporaryFilesOfAKilledSave) {
    const std::string d = dir("d");
    const std::string stale = d + "FILE.CFG" + platform::kTemporarySuffix + "aB3xY9";
    const std::string young = d + "FILE.CFG" + platform::kTemporarySuffix + "Qw12Er";
    const std::string other = d + "FILE.CFG" + platform::kTemporarySuffix + "toolongname";
    const std::string backup = d + "FILE.CFG.backup";
    for (const std::string& p : {stale, young, other, backup}) writeFile(p, "x");
    const timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    for (const std::string& p : {stale, other, backup})
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), old, 0), 0);

    ASSERT_TRUE(platform::replaceFileAtomically(d + "FILE.CFG", "new", 3));
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& p : {young, other, backup})
        EXPECT_TRUE(std::filesystem::exists(p)) << p;
    EXPECT_EQ(readFile(d + "FILE.CFG"), "new");
}

// A save larger than the file-size limit fails like any other failed save instead of
// killing the program (SIGXFSZ). Run in a child so the limit stays there.
class SafeReplaceLimitTest : public SafeReplaceTest {
  protected:
    [[noreturn]] void saveOverTheLimit() {
        const std::string d = dir("d");
        writeFile(d + "FILE.CFG", "old");
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 50;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(10);
        const std::string big(116, 'x');
        if (platform::replaceFileAtomically(d + "FILE.CFG", big.data(), big.size())) std::_Exit(11);
        if (readFile(d + "FILE.CFG") != "old") std::_Exit(12);
        if (entries(d) != std::vector<std::string>{"FILE.CFG"}) std::_Exit(13);
        std::_Exit(0);
    }
};

TEST_F(SafeReplaceLimitTest, ASaveOverTheFileSizeLimitFailsWithoutKillingTheProgram) {
    EXPECT_EXIT(saveOverTheLimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
