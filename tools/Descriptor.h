#pragma once
// A file descriptor closed when it goes out of scope.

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
    TDescriptor(TDescriptor&& other) noexcept : fd_(other.release()) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        if (this != &other) {
            TDescriptor old(std::exchange(fd_, other.release()));
        }
        return *this;
    }
    int get() const { return fd_; }
    // The descriptor is the caller's from now on.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};
