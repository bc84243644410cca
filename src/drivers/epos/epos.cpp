// Epos's bitmap board: one Z80, 32 KB of video RAM with two pixels to a byte, two banks of 16
// colours, and an AY-3-8910.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 bytes_per_line = 136;

// Written through output port 1 and read by plot_byte, which adds 16 to the pen numbers when it is
// set. start_state is handed it so that it belongs to the board's saved state.
struct {
    bool upper_colors = false;
} video;

// One PROM byte makes one colour: red in bits 5-7, green in bits 2-4, blue in bits 0-1. Each set
// of weights adds up to 255, so 0xe0 gives full red alone and 0xff gives white.
void epos_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    constexpr ResistorWeights red_green{{0x23, 0x4a, 0x92}};
    constexpr ResistorWeights blue{{0x52, 0xad}};
    for (u32 color = 0; color < 32; ++color) {
        const u8 byte = prom[color];
        palette_set_color(color, red_green(byte >> 5), red_green(byte >> 2), blue(byte));
    }
}

bool epos_video_start() {
    start_state("epos", video, video.upper_colors);
    return plain_bitmap_video_start();
}

void plot_byte(u32 offset) {
    const std::span<const u32> pens = Machine->pens.subspan(video.upper_colors ? 16 : 0);
    const int x = int(offset % bytes_per_line) * 2;
    const int y = int(offset / bytes_per_line);
    generic_bitmap->put_pixel(x, y, pens[videoram[offset] & 0x0f]);
    generic_bitmap->put_pixel(x + 1, y, pens[videoram[offset] >> 4]);
}

// The byte must be stored first, because plot_byte takes its pixels from videoram and not from an
// argument.
void epos_videoram_w(u32 offset, u8 data) {
    videoram[offset] = data;
    plot_byte(offset);
}

// Pixels are plotted with the pens of the bank in force at that moment, so a change of bank makes
// the whole bitmap stale and all of video RAM is plotted again. Otherwise the writes have kept it
// current and a copy is enough.
void epos_video_update(Bitmap* bitmap, const Rectangle*) {
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < videoram_size; ++offset) plot_byte(offset);
    }
    copy_generic_bitmap(bitmap, &Machine->visible_area);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int epos_clock = 2'750'000;

// Bit 3 goes through vh_set_attribute, not a plain assignment, since epos_video_update learns of a
// new bank by asking vh_attribute_changed.
void epos_port_1_w(u32, u8 data) {
    board_led_set(0, bit(data, 0));
    board_led_set(1, bit(data, 1));
    coin_counter_update(0, bit(data, 2));
    vh_set_attribute(&video.upper_colors, bit(data, 3));
}

// clang-format off
constexpr MapRow<u8> epos_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM, HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_RAM, {epos_videoram_w, &videoram, &videoram_size}},
};

// Reads and writes of one port number reach different things: port 0 reads inputs but kicks the
// watchdog when written. The sound chip's register is chosen on port 6 and its data goes to port
// 2.
constexpr MapRow<u8> epos_io[] = {
    {0x00, 0x00, in_port_0_r, watchdog_kick_w},
    {0x01, 0x01, in_port_1_r, epos_port_1_w},
    {0x02, 0x02, in_port_2_r, AY8910_data_0_w},
    {0x03, 0x03, in_port_3_r, {}},
    {0x06, 0x06, {},          AY8910_select_0_w},
};
// clang-format on

constexpr AY8910Interface epos_ay8910{.num = 1, .baseclock = epos_clock, .mixing_level = {50}};

void construct_epos(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, epos_clock)
        ->memory(epos_map)
        .ports(epos_io)
        .vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 272, 241, {0, 271, 0, 235});
    mdesc_set_palette(md, 32, 0, epos_palette_init);
    mdesc_set_video(md, epos_video_start, epos_video_update);

    mdesc_add_sound(md, "", epos_ay8910);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto epos_controls = join(
    port(active_high(0x01, IPT_COIN1), active_low(0x02, IPT_UNKNOWN), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), service_switch(0x10), active_low(0x20, IPT_UNKNOWN),
         active_high(0xc0, IPT_UNUSED)),
    port(joystick_8way(1, {.up = 0x10, .down = 0x20, .left = 0x02, .right = 0x01}),
         buttons(1, {0x04, 0x08}), active_low(0xc0, IPT_UNKNOWN)),
    port(active_high(0xff, IPT_UNKNOWN)));

// Difficulty is scattered: bit 1 counts 1, bit 5 counts 2 and bit 2 counts 4, on top of 1, so 0x24
// is 7. Lives are 3 plus 1 for bit 4 and 2 for bit 6.
constexpr auto suprglob_ports = join(
    port(dip(0x01, "Coinage", {{0x00, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"}}),
         dip(0x26, "Difficulty", {{0x00, "1", is_default}, {0x02, "2"}, {0x20, "3"}, {0x22, "4"},
                                  {0x04, "5"}, {0x06, "6"}, {0x24, "7"}, {0x26, "8"}}),
         dip(0x08, "Bonus Life", {{0x00, "10000 + Difficulty * 10000", is_default},
                                  {0x08, "90000 + Difficulty * 10000"}}),
         dip(0x50, "Lives", {{0x00, "3", is_default}, {0x10, "4"}, {0x40, "5"}, {0x50, "6"}}),
         on_when_low(0x80, "Demo Sounds", is_default)),
    epos_controls);

constexpr auto igmo_ports = join(
    port(unknown_settings<0x01>("Coinage", 0), unknown_settings<0x22>("Bonus Life", 0),
         unknown_settings<0x8c>("Difficulty", 0), unknown_settings<0x50>("Lives", 0)),
    epos_controls);

// The program ends at 0x77ff, just below the work RAM. The PROM's 0x20 bytes are the 32 colours
// that epos_palette_init reads.
constexpr auto suprglob_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"u10", "u9", "u8", "u7", "u6", "u5", "u4"}),
    rom_load("u11", 0x7000, 0x0800),
    rom_image(REGION_TYPE_PROMS, "82s123.u66", 0x20));

// Four of the five games load through this list, so a change to the layout above reaches them too.
constexpr auto board_roms = unnamed(suprglob_roms);

constexpr GameRecord suprglob{"suprglob", "", "1983", "Super Glob", "Epos Corporation",
    construct_epos, suprglob_ports, suprglob_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    suprglob,
    clone_of(suprglob, "theglob", "The Glob", {.rom_list = board_roms}),
    clone_of(suprglob, "theglob2", "The Glob (earlier)", {.rom_list = board_roms}),
    clone_of(suprglob, "theglob3", "The Glob (set 3)",
             {.rom_list = board_roms, .flags = ORIENT_ROT270 | GAMEFLAG_NOT_WORKING}),
    {"igmo", "", "1984", "IGMO", "Epos Corporation",
     construct_epos, igmo_ports, board_roms, ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS},
};
// clang-format on

}  // namespace

// A const at namespace scope has internal linkage unless it is declared extern, so the word is
// needed for other units to link to the table.
extern const GameTable epos_games{games};

}  // namespace vesk
