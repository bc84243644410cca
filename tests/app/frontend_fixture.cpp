/*
 * Defines a handful of made-up games and runs the front end on them as a command line would. Each
 * record joins a ROM list to a function that describes the machine, and clones name their parent
 * by its string. Checksums are worked out from rom_content(), so a test can derive the same values
 * from a dump's name. Each vesk() call ends the run before it, starts a new one and keeps what was
 * printed; files that a run opened can thus be used until the next call or the destructor.
 */
#include "app/frontend_fixture.h"

#include "audio/pcm/samples.h"
#include "core/input_code.h"
#include "core/run_options.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

// A ROM that holds `rom_content(dump)`.
RomModule rom(const char* name, u32 offset, const char* dump) {
    // The length is always 16, as rom_content() gives. Name and dump are separate, so that "b2"
    // can hold the same bytes as "r2".
    return rom_load(name, offset, 16).with_crc(crc_of(rom_content(dump)));
}

// "r1" is placed twice, at 0x00 and 0x20, and "r2" is split into 8 bytes at 0x10 and 8 at 0x40.
// Listings must still count each as one file of 16 bytes, 32 in all.
const RomModule rocket_roms[] = {
    rom_region(REGION_TYPE_CPU1, 0x100),
    rom("r1", 0x00, "r1"),
    rom_reload(0x20, 16),
    rom_region(REGION_TYPE_GFX2, 0x100, REGIONFLAG_DISPOSE),
    rom_load("r2", 0x10, 8).with_crc(crc_of(rom_content("r2"))),
    rom_continue(0x40, 8),
};

// Has another dump under its parent's name "r1", and its parent's "r2" under another name.
const RomModule rocketb_roms[] = {
    rom_region(REGION_TYPE_CPU1, 0x100),
    rom("r1", 0x00, "b1"),
    rom("b2", 0x10, "r2"),
};

// The inverted checksum cannot match the content of "worn", and "lost" has no good dump to match.
const RomModule rocketj_roms[] = {
    rom_region(REGION_TYPE_PROMS, 0x100, REGIONFLAG_16BIT),
    rom_load("worn", 0x00, 16).with_crc(~crc_of(rom_content("worn"))),
    rom_load("lost", 0x10, 16).no_good_dump(),
};

const RomModule bios_roms[] = {rom_region(REGION_TYPE_USER1, 0x10), rom("bios", 0, "bios")};
const RomModule plain_roms[] = {rom_region(REGION_TYPE_CPU1, 0x10), rom_load("p1", 0, 16)};
const RomModule plainb_roms[] = {rom_region(REGION_TYPE_CPU1, 0x20), rom_load("p1", 0, 16),
                                 rom_load("p2", 16, 16)};

// The settings belong to the "Lives" switch above them, though another entry stands between. The
// default 0x10 under mask 0x30 selects "3". The highest player, button and coin used here give
// listinfo its 2 players, 3 buttons and 2 coins.
const InputPortDef rocket_ports[] = {
    {0x01, 0x01, IPT_STICK_UP | IPF_FOUR_WAY},
    {0x02, 0x02, IPT_BUTTON3 | ipf_player(2)},
    {0x04, 0x04, IPT_COIN2},
    {0x08, 0x08, IPT_TILT},
    {0x30, 0x10, IPT_DIP_NAME, "Lives"},
    {KEY_F2, INPUT_CODE_NONE, IPT_EXTENSION},  // keys of its own, as a service mode has
    {0x00, 0x00, IPT_DIP_SETTING, "2"},
    {0x00, 0x10, IPT_DIP_SETTING, "3"},
    {0xff, 0x00, IPT_PEDAL},
    {0x00, 0xff, analog_settings_type(100, 15)},
};

// The starred entry names the directory the samples lie in. The empty name and the repeated
// "boom.wav" are there for listings that must leave them out.
constexpr const char* sample_names[] = {"*rocket", "boom.wav", "", "hiss.wav", "boom.wav"};
const SamplesInterface samples{.samplenames = sample_names};

void construct_plain(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 3000000);
    md.frame_rate = 60;
    md.initial_visible_area = {0, 247, 0, 247};
    md.total_colors = 16;
}

void construct_rocket(MachineDescription& md) {
    construct_plain(md);
    // Both ends are included: 256 by 224, which the game's quarter turn makes 224 by 256.
    md.initial_visible_area = {0, 255, 16, 239};
    mdesc_add_cpu(md, "audio", CPU_M68000 | CPU_FLAG_AUDIO, 1000000);
    mdesc_add_sound(md, "samples", samples);
}

void construct_vecrun(MachineDescription& md) {
    construct_plain(md);
    md.video_flags = VIDEO_VECTOR;
}

// The entry "bios" is not a game and has no machine to construct, so these seven records count as
// six supported sets. Changing a record changes the expected texts of the listing tests.
const GameRecord games[] = {
    {"rocket", "", "1981", "The Rocket (set 1)", "Acme", construct_rocket, rocket_ports,
     rocket_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND},
    {"rocketb",
     "rocket",
     "198?",
     "Rocket \"B\"",
     "bootleg",
     construct_rocket,
     {},
     rocketb_roms,
     GAMEFLAG_NOT_WORKING | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_COCKTAIL},
    {"rocketj", "rocket", "1981", "Rocket (Japan)", "Acme", construct_plain, {}, rocketj_roms},
    {"bios", "", "1980", "System", "Acme", nullptr, {}, bios_roms, GAMEFLAG_NOT_A_GAME},
    {"vecrun", "bios", "1980", "Vector Run", "Acme", construct_vecrun, {}, bios_roms},
    {"plain", "", "1981", "Plain", "Other", construct_plain, {}, plain_roms},
    {"plainb",
     "plain",
     "1981",
     "Plain (bootleg)",
     "bootleg",
     construct_plain,
     {},
     plainb_roms,
     GAMEFLAG_PROTECTION},
};

}  // namespace

std::span<const GameRecord> frontend_test_games() { return games; }

std::string rom_content(std::string name) {
    // Pads with dots or cuts to 16 bytes: "r1" becomes "r1" and fourteen dots.
    name.resize(16, '.');
    return name;
}

Frontend::~Frontend() {
    // The scratch directory and the game list are members, destroyed only after this body, so both
    // still exist while the front end stops.
    frontend_stop();
    run_options = {};
}

int Frontend::vesk(std::vector<std::string> arguments) {
    frontend_stop();
    // The program's path has a dot in its directory and an extension on its name; the options file
    // is still "vesk.ini".
    arguments.insert(arguments.begin(), "bin.old/vesk.exe");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const FrontendResult result = frontend_start(arguments);
    out = testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    game = result.game;
    return result.exit_status;
}

}  // namespace vesk
