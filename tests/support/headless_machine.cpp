/*
 * Takes one game from ROM files on disk to a running machine and back. ROM sets are written under
 * the working directory, starting fills `run_` and hands over to the scheduler, and stopping ends
 * both. Between calls `run_` holds a value only while a game is started, which is how the
 * destructor knows whether a stop is due.
 */
#include "support/headless_machine.h"

#include "base/log.h"
#include "base/noise.h"
#include "base/text.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "core/scheduler.h"
#include "support/fake_host.h"

namespace vesk {

HeadlessMachine::HeadlessMachine(const GameRecord& game) : game_(game) {
    fake_host = {};
    run_options = {};
    run_options.throttle = run_options.autoframeskip = false;
    run_options.window = true;
    run_options.maximize = false;
}

HeadlessMachine::~HeadlessMachine() {
    if (run_) stop();
    fake_host = {};
    run_options = {};
}

void HeadlessMachine::write_roms(
    const std::function<void(const RomFile& file, std::span<u8> bytes)>& fill) const {
    for (const RomFile& file : romlist_files(game_.rom_list)) {
        std::vector<u8> bytes(file.length);
        fill(file, bytes);
        write_file(string_printf("roms/%s/%s", game_.name, file.entry->name), bytes);
    }
}

void HeadlessMachine::write_noise_roms(u64 seed) const {
    Noise noise(seed);
    write_roms([&](const RomFile&, std::span<u8> bytes) { noise.fill(bytes); });
}

void HeadlessMachine::use_demo_roms() { run_options.rompath = VESK_DEMO_PATH; }

void HeadlessMachine::start() {
    if (!try_start()) fatal_error("%s did not start\n", game_.name);
}

bool HeadlessMachine::try_start() {
    // A run that fails to start is dropped again, or the destructor would stop a game that had not
    // begun play.
    if (!run_.emplace(game_).start()) {
        run_.reset();
        return false;
    }
    run_->begin_play();
    scheduler_start();
    return true;
}

bool HeadlessMachine::run_frames(int count) {
    for (; count > 0; --count) {
        if (!scheduler_run_frame()) return false;
    }
    return true;
}

bool HeadlessMachine::stop() {
    // Both endings run before their results are joined, so scores that fail to save don't keep
    // end_play() from running.
    const bool scores_saved = scheduler_stop();
    const bool saved = run_->end_play();
    run_.reset();
    return saved && scores_saved;
}

}  // namespace vesk
