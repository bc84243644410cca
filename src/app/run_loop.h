// Runs one game from its start to its end.
#pragma once

#include <vector>

#include "audio/mixer.h"
#include "core/game_record.h"

namespace vesk {

// Gives the program's exit status.
int emulate_game(const GameRecord& game);

// One run, in the steps that `emulate_game` takes. Whatever has been started is stopped again, in
// reverse order, when the run goes away.
class GameRun {
public:
    // The sound goes to `audio`: the platform's sound output, unless a test takes it.
    explicit GameRun(const GameRecord& game, const AudioOutput& audio = platform_audio_output);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Brings up the platform, the machine, its video and its sound. A failure is told in one line.
    [[nodiscard]] bool start();

    // False when the user declines to go on.
    [[nodiscard]] bool show_startup_screens() const;

    // Around the scheduler. The first loads the NVRAM; the second saves it and the settings, and
    // is false when they could not be written. An NVRAM file of a size that the machine did not
    // expect is left as it is.
    void begin_play();
    [[nodiscard]] bool end_play();

private:
    bool machine_init();
    bool vh_open();
    bool start_video();
    bool start_sound();
    bool fail(const char* line);
    void at_end(void (*step)()) { undo_.push_back(step); }

    MachineDescription md_;
    AudioOutput audio_;
    std::vector<void (*)()> undo_;
    bool settings_file_found_ = false;
    bool nvram_kept_ = false;
    bool first_failure_shown_ = false;
};

}  // namespace vesk
