// A printer port for tests: a FIFO whose read end the test holds, reached through the
// printer seam. What the program prints waits in the pipe (made large enough for a test's
// report) until the test takes it; a small pipe whose reader waits is a stalled printer.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace testports {

class FifoPort {
  public:
    // A FIFO at path with its read end open; capacity is the pipe's size in bytes.
    explicit FifoPort(std::string path, int capacity = 1 << 20) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0600) != 0) return;
        openReader();
        if (fd_ >= 0) fcntl(fd_, F_SETPIPE_SZ, capacity);
    }
    ~FifoPort() {
        closeReader();
        unlink(path_.c_str());
    }
    FifoPort(const FifoPort&) = delete;
    FifoPort& operator=(const FifoPort&) = delete;

    bool ok() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Everything printed and not taken yet.
    std::string take() {
        std::string bytes;
        char buffer[65536];
        ssize_t n;
        while (fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    }

    // The printer goes away, and comes back.
    void closeReader() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    void openReader() { fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace testports
