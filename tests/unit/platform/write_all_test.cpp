// writeAll: every byte arrives through a pipe that takes only part of each write, and a
// descriptor that cannot be written gives false.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace {

TEST(WriteAll, DeliversEveryByteThroughPartialWrites) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // More than a pipe holds, so the writes come back partial while the reader drains it.
    std::vector<unsigned char> data(300000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + i / 251);
    std::vector<unsigned char> received;
    std::thread reader([&] {
        unsigned char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0)
            received.insert(received.end(), buf, buf + n);
    });
    EXPECT_TRUE(platform::writeAll(fds[1], data.data(), data.size()));
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_EQ(received, data);
}

TEST(WriteAll, FailsOnADescriptorThatCannotBeWritten) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_FALSE(platform::writeAll(fds[0], "x", 1));  // the read end
    EXPECT_FALSE(platform::writeAll(-1, "x", 1));
    EXPECT_TRUE(platform::writeAll(fds[1], "", 0));  // nothing to write is no failure
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
