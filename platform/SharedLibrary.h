#ifndef VELMORA_PLATFORM_SHAREDLIBRARY_H
#define VELMORA_PLATFORM_SHAREDLIBRARY_H

#include <dlfcn.h>

namespace platform
{

// A shared library loaded when first needed rather than at start-up, and
// kept for the rest of the run (it is never unloaded). Its calls are looked
// up by name. The one way the program loads a library at first use: SDL and
// ALSA with the first sound, the HTTP library with the first download,
// libxml2 with the first notice page.
class SharedLibrary
{
public:
    explicit SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {}

    // Sets `call` to the library's function `name`; false when the library
    // or the function is not there.
    template <class Call>
    bool Get(Call& call, const char* name) const
    {
        call = handle_ ? reinterpret_cast<Call>(dlsym(handle_, name)) : nullptr;
        return call != nullptr;
    }

private:
    void* handle_;
};

}  // namespace platform

#endif
