#ifndef VELMORA_PLATFORM_FILESIZESIGNAL_H
#define VELMORA_PLATFORM_FILESIZESIGNAL_H

#include <csignal>

namespace platform
{

// Past a file size limit (ulimit -f) the system ends a writing process with
// SIGXFSZ unless the signal is ignored; then the write fails with EFBIG and
// can be told like any other failed write. Ignored for the lifetime of the
// object only, around the program's own writes, so that the programs that
// timers start get the signal as the system sends it.
class FileSizeSignalIgnored
{
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &old_);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &old_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_ = {};
};

}  // namespace platform

#endif
