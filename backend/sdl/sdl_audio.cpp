#include "backend/sdl/sdl_audio.h"

#include <SDL.h>

#include "backend/sdl/sdl_diag.h"

namespace bh {

SdlAudio::SdlAudio(bool withDevice) {
    if (!withDevice) return;
    // Kept apart from open, because the subsystem may start and the device still fail; the
    // destructor must then quit the subsystem without touching the mixer.
    subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open = subsystemStarted && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open) {
        sdlDiagnostic(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    setChannelCount(kChannels);
}

SdlAudio::~SdlAudio() {
    if (open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Playback is halted before anything is freed, and the pieces are freed while the mixer is
        // still open.
        for (auto& [file, c] : chunks)
            if (c) Mix_FreeChunk(c);
        for (auto& [file, m] : pieces)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::setChannelCount(int count) {
    if (!open) return;
    Mix_AllocateChannels(count);
    // Replaces the entries, so the names and priorities of sounds already placed are forgotten.
    channels.assign(count, Channel{});
}

namespace {

// Each file is loaded once, on first use; a file that fails is reported
// once and stays null.
template <class Loaded, class Load>
Loaded* loadOnce(std::map<std::string, Loaded*>& cache, const SoundInfo& sound, const char* what, Load load) {
    auto found = cache.find(sound.file);
    if (found != cache.end()) return found->second;
    Loaded* loaded = load(sound.file.c_str());
    if (!loaded)
        sdlDiagnostic(std::string("audio: ") + what + " " + sound.name + ": cannot load " + sound.file +
                      " (" + Mix_GetError() + ")");
    cache[sound.file] = loaded;
    return loaded;
}

}  // namespace

Mix_Chunk* SdlAudio::chunk(const SoundInfo& sound) {
    // Mix_LoadWAV is a macro in some SDL_mixer versions.
    return loadOnce(chunks, sound, "sound", [](const char* file) { return Mix_LoadWAV(file); });
}

Mix_Music* SdlAudio::music(const SoundInfo& sound) { return loadOnce(pieces, sound, "music", Mix_LoadMUS); }

// A tie goes against the newcomer. With busy channels of priority 5, 2 and 2, a request of 3 takes
// channel 1, the first of the lowest, while a request of 2 gets -1.
int SdlAudio::pickChannel(int priority) const {
    int lowest = -1;
    for (int ch = 0; ch < int(channels.size()); ++ch) {
        if (!Mix_Playing(ch)) return ch;
        if (lowest < 0 || channels[ch].priority < channels[lowest].priority) lowest = ch;
    }
    if (lowest >= 0 && channels[lowest].priority < priority) return lowest;
    return -1;
}

int SdlAudio::play(const SoundInfo& sound, int priority, bool loop) {
    if (!open) return -1;
    if (sound.music) {
        Mix_Music* m = music(sound);
        if (!m || Mix_PlayMusic(m, loop ? -1 : 1) != 0) return -1;
        musicName = sound.name;
        return kMusicHandle;
    }
    Mix_Chunk* c = chunk(sound);
    if (!c) return -1;
    const int ch = pickChannel(priority);
    if (ch < 0) return -1;
    Mix_HaltChannel(ch);
    Mix_Volume(ch, effectsLevel);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return -1;
    channels[ch] = Channel{sound.name, priority};
    return ch;
}

void SdlAudio::stop(const std::string& name) {
    if (!open) return;
    for (int ch = 0; ch < int(channels.size()); ++ch)
        if (channels[ch].name == name) Mix_HaltChannel(ch);
    if (musicName == name) Mix_HaltMusic();
}

void SdlAudio::stopAll() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

void SdlAudio::pauseAll() {
    if (!open) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::resumeAll() {
    if (!open) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

namespace {
int mixerLevel(double loudness) {
    if (!(loudness > 0)) return 0;  // NaN too
    if (loudness >= 1) return MIX_MAX_VOLUME;
    return int(loudness * MIX_MAX_VOLUME + 0.5);
}
}  // namespace

// The music changes at once; sounds playing keep their loudness and the next
// one starts at the new.
void SdlAudio::setVolumes(double music, double effects) {
    effectsLevel = mixerLevel(effects);
    if (open) Mix_VolumeMusic(mixerLevel(music));
}

bool SdlAudio::isPlaying(const std::string& name) const {
    if (!open) return false;
    // An entry keeps its name after the sound has ended, so the name alone proves nothing. A
    // paused channel still counts as playing.
    for (int ch = 0; ch < int(channels.size()); ++ch)
        if (channels[ch].name == name && Mix_Playing(ch)) return true;
    return musicName == name && Mix_PlayingMusic();
}

}  // namespace bh
