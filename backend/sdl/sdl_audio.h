// Sound through SDL2_mixer: short sounds on a fixed set of channels with
// priorities, music pieces on the music stream. Without an audio device
// every call is a silent no-op.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace bh {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMusicHandle = 1000;

    // withDevice false: silent on purpose (no device, no diagnostic).
    explicit SdlAudio(bool withDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // A sound takes a free channel; when all are busy it takes the channel of
    // the lowest-priority sound if that one's priority is lower, else it is
    // not played (-1). Returns the channel, or kMusicHandle for music.
    int play(const SoundInfo& sound, int priority, bool loop) override;
    void stop(const std::string& name) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    bool isPlaying(const std::string& name) const override;
    void setVolumes(double music, double effects) override;

    bool hasDevice() const { return open; }
    // For tests: play on fewer channels, to see priorities at work.
    void setChannelCount(int count);

private:
    struct Channel {
        std::string name;
        int priority = 0;
    };
    Mix_Chunk* chunk(const SoundInfo& sound);
    Mix_Music* music(const SoundInfo& sound);
    int pickChannel(int priority) const;

    bool open = false;
    bool subsystemStarted = false;
    std::vector<Channel> channels;
    std::map<std::string, Mix_Chunk*> chunks;  // by file; null: failed to load
    std::map<std::string, Mix_Music*> pieces;
    std::set<std::string> reported;
    std::string musicName;
    int effectsLevel = MIX_MAX_VOLUME;  // what a sound starts at
};

}  // namespace bh
