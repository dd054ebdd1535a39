#pragma once
// A file descriptor closed when it goes out of scope, for the record's reader and writer.

#include <unistd.h>

#include <utility>

class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int get() const { return fd_; }
    // The descriptor is the caller's from now on.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};
