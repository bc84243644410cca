// Sigma's 6809 board of New York New York: two bitmap pages of 256 x 256, each a plane of 1-bit
// pixels and a plane of one 3-bit colour for every byte of eight pixels, page 0 in front of page
// 1; an MC6845 that the program sets up; two 6821 PIAs for the controls, the interrupts, the flip
// and the second sound board; and two 6802 sound CPUs with three AY-8910 and two DACs. Eight bytes
// of RAM keep their contents with the power off.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "devices/mc6845.h"
#include "devices/pia6821.h"
#include "drivers/driver.h"
#include "drivers/sigma/sigma_palette.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;
constexpr int second_sound_cpu = 2;

constexpr u32 page_bytes = 0x2000;  // 256 rows of 32 bytes, the leftmost pixel in bit 0

struct {
    u8 pixels[2 * page_bytes] = {};
    u8 colours[2 * page_bytes] = {};
    u8 answer = 0;       // from the first sound CPU
    u8 vblank_flag = 0;  // bit 7 turns over at every interrupt
    u8 dac_volume = 0;
    u8 dac_enable = 0;
} board;

Bitmap* pages[2];

// --- Video --------------------------------------------------------------------------------------

// Byte o of a page is row o >> 5, pixels 8 (o & 0x1f) to that + 7.
void plot_byte(u32 offset) {
    offset &= 2 * page_bytes - 1;
    Bitmap* page = pages[offset / page_bytes];
    const u32 o = offset % page_bytes;
    const u8 lit = board.colours[offset] & 7;
    u8 row[8];
    for (unsigned i = 0; i < 8; ++i) row[i] = bit(board.pixels[offset], i) ? lit : 0;
    bitmap_draw_row8(page, 8 * int(o & 0x1f), int(o >> 5), row, Machine->pens);
}

template <u32 Page>
u8 nyny_pixel_r(u32 offset) {
    return board.pixels[Page * page_bytes + (offset & 0x1fff)];
}
template <u32 Page>
u8 nyny_colour_r(u32 offset) {
    return board.colours[Page * page_bytes + (offset & 0x1fff)];
}

template <u32 Page>
void nyny_pixel_w(u32 offset, u8 data) {
    board.pixels[Page * page_bytes + (offset & 0x1fff)] = data;
    plot_byte(Page * page_bytes + offset);
}

template <u32 Page>
void nyny_colour_w(u32 offset, u8 data) {
    board.colours[Page * page_bytes + (offset & 0x1fff)] = data;
    plot_byte(Page * page_bytes + offset);
}

bool nyny_video_open() {
    const MachineDescription& md = *Machine->mdesc;
    for (Bitmap*& page : pages) page = tracked_bitmap_create(md.screen_width, md.screen_height);
    return pages[0] && pages[1];
}

// Page 0's unlit pixels show page 1. The controller's registers play no part in the picture.
void nyny_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < 2 * page_bytes; ++offset) plot_byte(offset);
    }
    const Rectangle area = clip->intersect(Machine->visible_area);
    const bool flipped = screen_flipped_x;
    copybitmap(bitmap, pages[1], flipped, flipped, 0, 0, &area, DRAW_OPAQUE);
    copybitmap(bitmap, pages[0], flipped, flipped, 0, 0, &area, DRAW_COLOR, 0);
}

// --- The PIAs -----------------------------------------------------------------------------------

void nyny_main_irq(int state) { cpu_set_irq_line(main_cpu, 0, line_state(state != 0)); }

u8 nyny_vblank_flag_r(u32) { return board.vblank_flag; }

// Bits 5-6 are the second sound board's command; bit 7 low interrupts it.
void nyny_pia1_portb_w(u32, u8 data) {
    sound_latch2_w(0, (data >> 5) & 3);
    cpu_set_irq_line(second_sound_cpu, 0, line_state(!bit(data, 7)));
}

void nyny_flip_w(u32, u8 data) { screen_flip_set(data != 0); }

constexpr Pia6821Interface nyny_pia0_intf{.in_a = in_port_0_r,
                                          .in_b = in_port_1_r,
                                          .in_ca1 = in_port_5_r,
                                          .in_ca2 = in_port_6_r,
                                          .irq_a = nyny_main_irq};

constexpr Pia6821Interface nyny_pia1_intf{
    .in_ca1 = nyny_vblank_flag_r, .out_b = nyny_pia1_portb_w, .out_ca2 = nyny_flip_w};

void nyny_reset() {
    pia6821_clear_all();
    pia6821_configure(0, PIA_STANDARD_ORDERING, nyny_pia0_intf);
    pia6821_configure(1, PIA_ALTERNATE_ORDERING, nyny_pia1_intf);
    pia6821_reset_all();
}

void nyny_interrupt() {
    board.vblank_flag ^= 0x80;
    pia6821_set_ca1(0, bit(input_port_read(5), 0));
    pia6821_set_ca2(0, bit(input_port_read(6), 0));
    cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
}

// --- Sound --------------------------------------------------------------------------------------

constexpr SoundCommand nyny_command{.cpu = sound_cpu};

u8 nyny_snd_answer_r(u32) { return board.answer; }
void nyny_snd_answer_w(u32, u8 data) { board.answer = data; }

void update_volume_dac() { DAC_level_w(1, u8(board.dac_volume * board.dac_enable)); }

void nyny_dac_volume_w(u32, u8 data) {
    board.dac_volume = data;
    update_volume_dac();
}

// Bits 0-2 are the first DAC's level; bit 3 lets the second speak at the set volume.
void nyny_dac_data_w(u32, u8 data) {
    DAC_level_w(0, u8((data & 7) << 5));
    board.dac_enable = bit(data, 3);
    update_volume_dac();
}

void nyny_start() {
    start_state("nyny", board, board.pixels, board.colours, board.answer, board.vblank_flag,
                board.dac_volume, board.dac_enable);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, nyny_pixel_r<0>,    nyny_pixel_w<0>},
    {0x2000, 0x3fff, nyny_colour_r<0>,   nyny_colour_w<0>},
    {0x4000, 0x5fff, nyny_pixel_r<1>,    nyny_pixel_w<1>},
    {0x6000, 0x7fff, nyny_colour_r<1>,   nyny_colour_w<1>},
    {0x8000, 0x9fff, HANDLER_RAM,        HANDLER_RAM},
    {0xa000, 0xa007, HANDLER_RAM,        {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xa100, 0xa100, {},                 mc6845_select_w},
    {0xa101, 0xa101, {},                 mc6845_data_w},
    {0xa204, 0xa207, pia6821_r<0>,       pia6821_w<0>},
    {0xa208, 0xa20b, pia6821_r<1>,       pia6821_w<1>},
    {0xa300, 0xa300, nyny_snd_answer_r,  command_w<nyny_command>},
    {0xa800, 0xbfff, HANDLER_ROM,        HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,        HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,     HANDLER_RAM},
    {0x9001, 0x9001, sound_latch_r,   nyny_snd_answer_w},
    {0xa000, 0xa001, in_port_4_r,     {}},
    {0xb000, 0xb000, AY8910_data_0_r, AY8910_data_0_w},
    {0xb001, 0xb001, {},              AY8910_select_0_w},
    {0xb002, 0xb002, AY8910_data_1_r, AY8910_data_1_w},
    {0xb003, 0xb003, {},              AY8910_select_1_w},
    {0xd000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};

constexpr MapRow<u8> second_sound_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,     HANDLER_RAM},
    {0x9000, 0x9000, sound_latch2_r,  {}},
    {0xa000, 0xa000, AY8910_data_2_r, AY8910_data_2_w},
    {0xa001, 0xa001, {},              AY8910_select_2_w},
    {0xf800, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr AY8910Interface nyny_ay8910{.num = 3,
                                      .baseclock = 1'000'000,
                                      .mixing_level = {25, 25, 3},
                                      .portAread = {nullptr, in_port_2_r},
                                      .portBread = {nullptr, in_port_3_r},
                                      .portAwrite = {nyny_dac_volume_w},
                                      .portBwrite = {nyny_dac_data_w}};

constexpr DACInterface nyny_dac{.num = 2, .mixing_level = {25, 25}};

void nyny_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 1'400'000)->memory(main_map).vblank_irq(nyny_interrupt, 2);
    // The first sound CPU reads the screen's switches and answers the main program: the two run
    // with the sound off too.
    mdesc_add_cpu(md, "sound", CPU_M6802, 1'000'000)->memory(sound_map);
    mdesc_add_cpu(md, "sound2", CPU_M6802, 1'000'000)->memory(second_sound_map);
    mdesc_set_timing(md, 50, 0);
    md.machine_start_fn = nyny_start;
    md.machine_reset_fn = nyny_reset;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_screen(md, 256, 256, {0, 255, 4, 251});
    mdesc_set_palette(md, 8, 0, nyny_palette_init);
    mdesc_set_video(md, nyny_video_open, nyny_screen_draw);
    mdesc_add_sound(md, "", nyny_ay8910);
    mdesc_add_sound(md, "", nyny_dac);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
// The switches are known by name and width, not by their bits and values.
constexpr auto nyny_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_SERVICE1),
         service_switch(0x04, Active::high), active_high(0x08, IPT_BUTTON1),
         active_high(0x10, IPT_BUTTON1 | ipf_player(2)), active_high(0x20, IPT_START1),
         active_high(0x40, IPT_START2)),
    port(active_high(0x01, IPT_STICK_RIGHT | ipf_player(2)),
         active_high(0x02, IPT_STICK_LEFT | ipf_player(2)), active_high(0x04, IPT_STICK_LEFT),
         active_high(0x08, IPT_STICK_RIGHT)),
    port(unknown_settings<0x03>("Bombs from UFO (scr 3+)"),
         unknown_settings<0x04>("Bombs from UFO (scr 1-2)"),
         unknown_settings<0x08>("Voice Volume")),
    port(unknown_settings<0x03>("Coin A"), unknown_settings<0x0c>("Bonus Life"),
         unknown_settings<0x10>("Extra Missile Base"),
         unknown_settings<0x20>("Extra Missile Mode")),
    port(unknown_settings<0x01>("Flip Screen"), unknown_settings<0x02>("Cabinet"),
         unknown_settings<0x1c>("Vertical Screen Position"),
         unknown_settings<0xe0>("Horizontal Screen Position")),
    port(active_high(0xff, IPT_COIN1)),
    port(active_high(0xff, IPT_SERVICE1)));
// clang-format on

// The first sound CPU's 2 KB ROMs sit in 4 KB slots that leave A11 undecoded: each shows twice,
// and the last one's top bytes are the 6802's vectors.
constexpr auto nyny_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0xa800, 0x800, {"", "", ""}),
         rom_series(0xe000, 0x800, {"", "", "", ""}), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0xd000, 0x800), rom_reload(0xd800, 0x800), rom_load("", 0xe000, 0x800),
         rom_reload(0xe800, 0x800), rom_load("", 0xf000, 0x800), rom_reload(0xf800, 0x800),
         rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0xf800, 0x800)));

constexpr u32 nyny_flags = ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_IMPERFECT_SOUND;

constexpr GameRecord nyny{"nyny",     "",         "1980",    "New York New York", "Sigma Ent. Inc.",
                          nyny_board, nyny_ports, nyny_roms, nyny_flags};

constexpr GameRecord games[] = {
    nyny,
    clone_of(nyny, "nynyg", "New York New York (Gottlieb)",
             {.manufacturer = "Sigma Ent. Inc. (Gottlieb license)"}),
    clone_of(nyny, "arcadia", "Waga Seishun no Arcadia"),
};

}  // namespace

extern const GameTable nyny_games{games};

}  // namespace vesk
