#include "platform/SoundOutput.h"

namespace platform
{

struct SoundOutput::Impl
{
};

SoundOutput::SoundOutput() : impl_(new Impl) {}
SoundOutput::~SoundOutput()
{
    delete impl_;
}
bool SoundOutput::PlayFile(const std::string&, bool)
{
    return false;
}
bool SoundOutput::PlayTone(int, int)
{
    return false;
}
bool SoundOutput::Playing() const
{
    return false;
}
void SoundOutput::Stop() {}

}  // namespace platform
