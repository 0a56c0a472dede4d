// The alarm sound player: one sound at a time, once or looped for a play time.
#include "mainwindow/VelmoraMain.h"
#include "platform/Platform.h"

void VelmoraFrame::SetSoundVariables(const wxString& name, const wxString& path, int repetitionTime)
{
    ResetSoundVariables();
    soundName = name;
    soundPath = path;
    soundRepetitionTime = repetitionTime;
}

void VelmoraFrame::ResetSoundVariables()
{
    soundName.clear();
    soundPath.clear();
    soundRepetitionTime = 0;
    soundStartPlayingTime = 0;
}

void VelmoraFrame::PlayWavSound()
{
    const bool loop = soundRepetitionTime > 0;
    if (!platform::P().PlaySound(NarrowPath(soundPath), loop)) {
        // Nothing plays now, not even a loop started earlier.
        platform::P().StopSound();
        ResetSoundVariables();
        return;
    }
    if (loop)
        soundStartPlayingTime = platform::P().Now();
}

void VelmoraFrame::SoundRenderTime()
{
    const double elapsed = diffTimeCounter(soundStartPlayingTime, platform::P().Now());
    if (elapsed > soundRepetitionTime) {
        platform::P().StopSound();
        ResetSoundVariables();
    }
}

void VelmoraFrame::StopSound()
{
    platform::P().StopSound();
    ResetSoundVariables();
}

void VelmoraFrame::OnBitmapButton10Click(wxCommandEvent&)
{
    StopSound();
}
