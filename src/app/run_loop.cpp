/*
 * Carries one game from set-up to exit status. Constructing a `GameRun` fills the global
 * `Machine`, which the later steps read, and `start` then brings up platform, machine, video and
 * sound in that order. Along the way, clean-up steps are pushed on `undo_`, and the destructor
 * runs them from last to first, so leaving early at any point still unwinds what was pushed. Play
 * itself is `begin_play`, the scheduler, then `end_play`, which writes back what `begin_play`
 * loaded.
 */
#include "app/run_loop.h"

#include <cstdio>

#include "app/screen.h"
#include "audio/sound_system.h"
#include "base/log.h"
#include "base/noise.h"
#include "base/text.h"
#include "core/cabinet.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/input_code.h"
#include "core/input_defaults.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/osd.h"
#include "core/rom_loader.h"
#include "core/run_options.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/settings.h"
#include "core/timer.h"
#include "core/tracking.h"
#include "devices/hard_disk.h"
#include "ui/cheat/cheat.h"
#include "ui/info_screens.h"
#include "ui/ui.h"
#include "ui/ui_font.h"
#include "ui/ui_text.h"
#include "video/artwork.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/gfx.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// The user's depth counts only for direct RGB games, and only as 15 or 32. With a `bpp` of 16 such
// a game gets 32 if it needs 6 bits per gun, otherwise 15.
int screen_depth_for(u32 video_flags) {
    if (!(video_flags & VIDEO_RGB_DIRECT)) return 16;
    if (run_options.bpp == 15 || run_options.bpp == 32) return run_options.bpp;
    return video_flags & VIDEO_NEEDS_6BITS_PER_GUN ? 32 : 15;
}

// A quarter turn exchanges the axes, and with them a flip of only one.
u32 turned(u32 orientation, u32 turn) {
    // Only a lone flip changes sides: X alone becomes Y alone. Both flips or neither look the same
    // after the exchange, so they stay.
    const u32 flips = orientation & ORIENT_ROT180;
    if (flips == ORIENT_FLIP_X || flips == ORIENT_FLIP_Y) orientation ^= ORIENT_ROT180;
    return orientation ^ turn;
}

// The flips come after the turns, so they act on the picture as already turned.
u32 as_the_user_wants(u32 orientation) {
    if (run_options.ror) orientation = turned(orientation, ORIENT_ROT90);
    if (run_options.rol) orientation = turned(orientation, ORIENT_ROT270);
    if (run_options.flipx) orientation ^= ORIENT_FLIP_X;
    if (run_options.flipy) orientation ^= ORIENT_FLIP_Y;
    return orientation;
}

bool step_failed(const char* step) {
    error_log_printf("%s failed\n", step);
    return false;
}

bool save_nvram() {
    FileHandle file = osd_fopen(Machine->game->name, "", FT_NVRAM, FOR_WRITING);
    if (!file) return false;
    Machine->mdesc->nvram_fn(file.get(), true);
    // The result of closing counts as well, so a write that fails only at the close is still told
    // to the caller.
    return osd_fclose(std::move(file));
}

}  // namespace

int emulate_game(const GameRecord& game) {
    GameRun run(game);
    if (!run.start()) return 1;
    // Declining a startup screen is a normal exit with status 0; only a lost display makes it 1.
    if (!run.show_startup_screens()) return osd_display_lost() ? 1 : 0;
    run.begin_play();
    const bool played = scheduler_run();
    // `end_play` stands first in the condition so that NVRAM and settings are saved even when the
    // scheduler reports failure.
    return run.end_play() && played && !osd_display_lost() ? 0 : 1;
}

bool highscores_allowed() {
    return !run_options.record_file && !run_options.playback_file && !cheats_used();
}

// The description is built first because the screen depth comes from its flags. Assigning a whole
// new value to `Machine` also resets the fields not named here, so nothing is left from an earlier
// run. `norotate` drops the game's own orientation, but the user's turns and flips still apply.
GameRun::GameRun(const GameRecord& game, const AudioOutput& audio)
    : md_(build_machine_description(game.construct_fn)), audio_(audio) {
    *Machine = {
        .game = &game,
        .mdesc = &md_,
        .screen_depth = screen_depth_for(md_.video_flags),
        .orientation = as_the_user_wants(run_options.norotate ? 0 : game.flags & ORIENT_MASK),
        .audio_sample_rate = run_options.samplerate,
        .ui_orientation = as_the_user_wants(ORIENT_ROT0),
    };
    machine_noise = Noise();
    cabinet_clear();
    drawgfx_reset();
    video_services_reset();
    timer_init();
}

GameRun::~GameRun() {
    // `Machine` is cleared only after the last step, because steps such as `screen_close` still
    // write to it.
    for (; !undo_.empty(); undo_.pop_back()) undo_.back()();
    *Machine = {};
}

// Prints only the first failure. If a driver's own message was shown in `machine_init`, the
// general line that `start` passes afterwards is swallowed.
bool GameRun::fail(const char* line) {
    if (!first_failure_shown_) std::fputs(line, stdout);
    first_failure_shown_ = true;
    return false;
}

bool GameRun::start() {
    // One tracking level for the platform, and one inside it for the machine.
    begin_tracking_level();
    at_end(end_tracking_level);
    if (!osd_init()) return fail("Unable to initialize system\n");
    // Pushed only after `osd_init` has succeeded, so a failed platform start is not followed by
    // `osd_exit`.
    at_end(osd_exit);
    begin_tracking_level();
    at_end(end_tracking_level);

    if (!machine_init()) return fail("Unable to initialize machine emulation\n");
    if (!start_video()) return fail("Unable to start video emulation\n");
    if (!start_sound()) return fail("Unable to start audio emulation\n");

    // The video and sound start functions may install handlers too.
    if (!memory_tables_complete()) return fail("Unable to start machine emulation\n");
    region_dispose_marked();
    return true;
}

bool GameRun::machine_init() {
    ui_text_init(run_options.language_file);
    code_init();
    input_defaults_reset();
    input_ports_init();
    hard_disk_set_interface(&game_disk_files);
    // Pushed before the steps that can fail, so these calls also run when, say, the ROMs did not
    // load and `cpu_init` was never reached. Whatever is added here has to cope with that. The
    // lambda can capture nothing, since `at_end` takes a plain function pointer.
    at_end([] {
        memory_release();
        region_free_all();
        hard_disk_close_all();
        cpu_exit();
        input_port_free();
        code_close();
        ui_text_exit();
        state_save_reset();
    });

    if (const RomLoadResult result = readroms(); result != RomLoadResult::loaded) {
        // For missing files the flag is set in advance, which keeps `start` from printing its
        // general line; other results leave that line to appear.
        first_failure_shown_ = result == RomLoadResult::files_missing;
        return step_failed("readroms");
    }
    scanline_timing_init();
    if (!cpu_init()) return step_failed("cpu_init");
    // Having no settings file is no failure. The answer is kept to decide on the disclaimer later.
    settings_file_found_ = settings_load();
    if (!memory_init()) return step_failed("memory_init");
    if (md_.machine_start_fn) md_.machine_start_fn();
    if (Machine->game->init_fn) Machine->game->init_fn();
    // The start and init functions called above return nothing that is looked at here; a driver
    // stops the run by setting `start_failure` to the line to show.
    if (Machine->start_failure) return fail(Machine->start_failure);
    return memory_tables_complete();
}

bool GameRun::vh_open() {
    at_end([] {
        gfx_free_all();
        ui_font_free();
        screen_close();
        palette_stop();
    });
    if (!palette_start()) return false;
    if (!gfx_decode_all()) {
        // Suppresses the general video line, as for missing ROM files.
        first_failure_shown_ = true;
        return false;
    }
    led_state = 0;
    screen_flip_register_state();
    return screen_open() && spriteram_buffers_open() && ui_font_build() && palette_init();
}

bool GameRun::start_video() {
    if (!vh_open()) return false;
    at_end([] {
        artwork_close();
        tilemap_close();
    });
    // A game without a video start function counts as started.
    return tilemap_init() && (!md_.video_start_fn || md_.video_start_fn());
}

bool GameRun::start_sound() {
    if (!sound_system_start(audio_)) return false;
    // Pushed before `sound_system_stop`, so that on the way out the sound stops first and the
    // driver's video after it.
    if (md_.video_stop_fn) at_end(md_.video_stop_fn);
    at_end(sound_system_stop);
    return true;
}

// The disclaimer comes only until the game has a settings file.
bool GameRun::show_startup_screens() const {
    return (settings_file_found_ || ui_disclaimer_screen(presented_bitmap())) &&
           ui_warnings_screen(presented_bitmap());
}

void GameRun::begin_play() {
    // An older recording of the same name is replaced only now that the game starts.
    if (run_options.record_file) osd_fsettle(*run_options.record_file);
    ui_start();
    at_end(ui_stop);
    // Has to come before the test below. `end_play` looks at the same option, so `cheat_stop` is
    // called just when `cheat_start` was.
    if (Machine->game->rom_list.empty()) run_options.cheat = false;
    if (run_options.cheat) cheat_start();
    if (!md_.nvram_fn) return;
    const FileHandle file = osd_fopen(Machine->game->name, "", FT_NVRAM);
    // Called even when there is no file; the handler then gets a null pointer.
    md_.nvram_fn(file.get(), false);
    // Set when a file exists but does not fit what the handler read. `end_play` then skips saving,
    // which would otherwise overwrite that file.
    nvram_kept_ = file && !osd_fread_as_it_stands(*file);
    if (nvram_kept_) {
        osd_report_kept(
            *file,
            string_printf("holds %llu bytes, where %s keeps %llu",
                          static_cast<unsigned long long>(osd_fsize(*file)), Machine->game->name,
                          static_cast<unsigned long long>(osd_fread_wanted(*file))));
    }
}

bool GameRun::end_play() {
    const bool nvram_saved = !md_.nvram_fn || nvram_kept_ || save_nvram();
    if (run_options.cheat) cheat_stop();
    // The settings are saved first, so a failed NVRAM save does not keep them from being written.
    return settings_save() && nvram_saved;
}

}  // namespace vesk
