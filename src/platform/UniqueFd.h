#pragma once
// A file or socket descriptor of the system, closed when it goes.
#include <unistd.h>
#include <utility>

class TUniqueFd {
public:
    explicit TUniqueFd(int fd) : FFd(fd) {}
    ~TUniqueFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;

    int Fd() const { return FFd; }
    // Closed now, for its answer: a file's close reports a write the system deferred.
    bool Close() { return ::close(std::exchange(FFd, -1)) == 0; }

private:
    int FFd;
};
