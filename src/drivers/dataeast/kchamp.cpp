// Data East's Karate Champ boards: a Z80 with a 32 x 32 layer of 8 x 8 characters and 64 sprites
// from three banks of sprite ROMs, and a Z80 with two AY-3-8910s. The standard board adds a DAC;
// the "VS" board has an MSM5205 in its place, fed a byte for every two samples.
#include "audio/pcm/dac.h"
#include "audio/pcm/msm5205.h"
#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs two related boards from one set of video and interrupt code. The main Z80 fills character,
// colour and sprite RAM; each frame redraws the changed characters into a kept bitmap, copies it
// to the screen and draws sprites over it through a pointer chosen at video start. Commands pass
// to the sound Z80 with an interrupt. That CPU's NMI comes from a timer on the standard board and
// from the sample clock on the VS board, and one enable flag gates both. The VS machine is built
// by changing the finished standard one.
struct {
    bool nmi_enable = false;
    bool sound_nmi_enable = false;
    u8 msm_data = 0;
    // Which half of msm_data goes out next: true for the low one.
    bool msm_play_lo_nibble = false;
    // Changes with every sample and so divides the sample clock by two for the NMI.
    bool counter = false;
} board;

void machine_start_kchamp() {
    // The sprite function pointer is not saved, since the video start function sets it again on
    // each run.
    start_state("kchamp", board, board.nmi_enable, board.sound_nmi_enable, board.msm_data,
                board.msm_play_lo_nibble, board.counter);
}

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout kchamp_charlayout{.width = 8,
                                           .height = 8,
                                           .total = 2048,
                                           .planes = 2,
                                           .plane_offset = {0x4000 * 8, 0},
                                           .x_offset = steps(0, 8),
                                           .y_offset = steps(0, 8, 8),
                                           .element_increment = 64};

// The two halves of a sprite lie 0x2000 bytes apart.
constexpr GraphicsLayout kchamp_spritelayout{.width = 16,
                                             .height = 16,
                                             .total = 512,
                                             .planes = 2,
                                             .plane_offset = {0xc000 * 8, 0},
                                             .x_offset = steps(0, 8) + steps(0x2000 * 8, 8),
                                             .y_offset = steps(0, 16, 8),
                                             .element_increment = 128};

// Guards the set number read from a sprite, and must equal the number of sprite entries in the
// decode list below.
constexpr int sprite_sets = 3;

// The sets run backwards through the region: set 0 starts at 0x8000, set 1 at 0x4000 and set 2 at
// 0. Each takes its second plane from 0xc000 bytes further on.
constexpr GraphicsDecodeEntry kchamp_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &kchamp_charlayout, 128, 32},
    {REGION_TYPE_GFX2, 0x8000, &kchamp_spritelayout, 0, 16},
    {REGION_TYPE_GFX2, 0x4000, &kchamp_spritelayout, 0, 16},
    {REGION_TYPE_GFX2, 0x0000, &kchamp_spritelayout, 0, 16},
};

void palette_init_kchamp(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // Red, green and blue come from three 256-byte tables in turn, so the PROM data must hold at
    // least 0x300 bytes. The factor 17 spreads four bits over the full range: 8 becomes 136 and 15
    // becomes 255.
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(i, u8((prom[i] & 0x0f) * 17), u8((prom[i + 256] & 0x0f) * 17),
                          u8((prom[i + 512] & 0x0f) * 17));
    }
    // Pens map straight to colours of the same number; the board has no lookup table of its own
    // here.
    for (size_t i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// Used as a template argument, so each board gets its own drawing function with these numbers
// fixed. Its members must stay public for that.
struct SpritePlace {
    // Added to the x byte before it wraps to eight bits.
    int x_adjust;
    // The sprite's y byte is taken from this to give its top line, so a larger byte means higher
    // on the screen.
    int y_from;
};

// Four bytes a sprite: y, code, attributes (colour, code bit 8, the sprite set, flip y), x. The
// set field's fourth value selects none of the three pairs of sprite ROMs, and shows nothing.
template <SpritePlace Place>
void draw_sprites(Bitmap* bitmap) {
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[2];
        // Attributes of 0xb5 give set 1, code bit 8 set, flip y and colour 5; with a code byte of
        // 0x20 the sprite is element 0x120 of gfx[2].
        const u32 set = (attributes >> 5) & 3;
        // Leaves only this sprite and goes on with the next. It also keeps the gfx index between 1
        // and 3.
        if (set >= sprite_sets) return;
        const u32 code = sprite[1] + ((attributes & 0x10u) << 4);
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side shows at the other.
        const int x = (sprite[3] + Place.x_adjust) & 0xff;
        // A sprite at 250 is drawn there and at -6, where its last ten columns show at the left
        // edge. For one at 100 the second copy falls at -156 and is clipped away.
        for (const int at : {x, x - 256}) {
            drawgfx(bitmap, Machine->gfx[1 + set], code, attributes & 0x0f, false,
                    bit(attributes, 7), at, Place.y_from - sprite[0], &Machine->visible_area,
                    DRAW_PEN, 0);
        }
    });
}

// Null until one of the two video start functions has run; the update function calls it without a
// check.
void (*draw_board_sprites)(Bitmap*) = nullptr;

bool video_start_kchamp() {
    draw_board_sprites = draw_sprites<SpritePlace{0, 240}>;
    return video_start_generic();
}

bool video_start_kchampvs() {
    // The eight-bit wrap applies after the shift of -8, so an x byte of 3 becomes 251.
    draw_board_sprites = draw_sprites<SpritePlace{-8, 247}>;
    return video_start_generic();
}

void video_update_kchamp(Bitmap* bitmap, const Rectangle*) {
    // The low three colour bits extend the code to 2048 characters and the other five are the
    // colour: 0x2b adds 768 to the code and selects colour 5.
    redraw_dirty_characters([](u32 offset) {
        const u8 color = colorram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + 256u * (color & 7), color >> 3,
                false, false, 8 * int(offset % 32), 8 * int(offset / 32), nullptr, DRAW_OPAQUE);
    });
    // Sprites go onto the output after this copy and never into the kept bitmap, so the next frame
    // has nothing to erase.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    draw_board_sprites(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

void kc_interrupt() {
    // A Z80 can't mask its NMI, so the board's own flag does it.
    if (board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

void kchamp_nmi_enable_w(u32, u8 data) { board.nmi_enable = bit(data, 0); }

// In interrupt mode 0 the Z80 takes 0xff from the bus as RST 38h, the same address that mode 1
// uses.
constexpr SoundCommand sound_command{.cpu = 1, .vector = 0xff};
constexpr auto& kchamp_sound_command_w = command_w<sound_command>;

// The read itself is the trigger, and the value returned is a constant. A write to the same I/O
// port sends a sound command instead.
u8 kchamp_sound_reset_r(u32) {
    cpu_drive_reset_line(1, LINE_PULSE);
    return 0;
}

void kchampvs_sound_reset_w(u32, u8 data) {
    // The reset pulse comes from a write with bit 0 clear; with the bit set nothing happens.
    if (!bit(data, 0)) cpu_drive_reset_line(1, LINE_PULSE);
}

void kchamp_sound_control_w(u32 offset, u8 data) {
    if (offset == 0) board.sound_nmi_enable = bit(data, 7);
}

void kc_sound_int() {
    // Called by the timer on the standard board only. The flag comes from bit 7 of the sound
    // control port there, and from bit 1 on the VS board.
    if (board.sound_nmi_enable) cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

void kchampvs_sound_control_w(u32, u8 data) {
    // The chip's reset is the inverse of bit 0, so the program writes a 1 to let it play.
    MSM5205_reset_w(0, !bit(data, 0));
    board.sound_nmi_enable = bit(data, 1);
}

void kchampvs_msm_data_w(u32, u8 data) {
    board.msm_data = data;
    // Starts each new byte at its low half, whatever was due to be played before.
    board.msm_play_lo_nibble = true;
}

// Two samples from each byte, the low nibble first, and a request for the next byte after both.
void kchampvs_msmint(int) {
    // A byte of 0x3c goes out as 0x0c and then 0x03. If no new byte is written, the same one is
    // played again.
    MSM5205_nibble_w(0, board.msm_play_lo_nibble ? board.msm_data & 0x0f : board.msm_data >> 4);
    board.msm_play_lo_nibble = !board.msm_play_lo_nibble;
    // The old value decides, so the NMI comes on every second call. At 375000 / 96 there are about
    // 3906 samples a second, hence about 1953 requests while the NMI is enabled.
    const bool was = std::exchange(board.counter, !board.counter);
    if (was && board.sound_nmi_enable) cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> kchamp_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe3ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xe400, 0xe7ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xea00, 0xeaff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xeb00, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Port 3, the switches, is read at 0x80. Address 0xa8 has two unrelated uses: a read resets the
// sound CPU and a write commands it.
constexpr MapRow<u8> kchamp_io[] = {
    {0x80, 0x80, in_port_3_r,          HANDLER_NOP},
    {0x81, 0x81, {},                   kchamp_nmi_enable_w},
    {0x90, 0x90, in_port_0_r,          {}},
    {0x98, 0x98, in_port_1_r,          {}},
    {0xa0, 0xa0, in_port_2_r,          {}},
    {0xa8, 0xa8, kchamp_sound_reset_r, kchamp_sound_command_w},
};

// Program ROM returns at 0xe000, where the standard board has RAM; the ROM list for this board
// loads its extra 0x2000 bytes there.
constexpr MapRow<u8> kchampvs_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, HANDLER_RAM},
    {0xd000, 0xd3ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xd400, 0xd7ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xd800, 0xd8ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xd900, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> kchampvs_io[] = {
    {0x00, 0x00, in_port_0_r, HANDLER_NOP},
    {0x01, 0x01, {},          kchamp_nmi_enable_w},
    {0x02, 0x02, {},          kchampvs_sound_reset_w},
    {0x40, 0x40, in_port_1_r, kchamp_sound_command_w},
    {0x80, 0x80, in_port_2_r, {}},
    {0xc0, 0xc0, in_port_3_r, {}},
};

constexpr MapRow<u8> kchamp_sound_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe2ff, HANDLER_RAM, HANDLER_RAM},
};

// On this board each AY-3-8910 has its data port below its select port.
constexpr MapRow<u8> kchamp_sound_io[] = {
    {0x00, 0x00, {},            AY8910_data_0_w},
    {0x01, 0x01, {},            AY8910_select_0_w},
    {0x02, 0x02, {},            AY8910_data_1_w},
    {0x03, 0x03, {},            AY8910_select_1_w},
    {0x04, 0x04, {},            DAC_data_0_w},
    {0x05, 0x05, {},            kchamp_sound_control_w},
    {0x06, 0x06, sound_latch_r, {}},
};

constexpr MapRow<u8> kchampvs_sound_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// I/O port 1 serves both directions: a read takes the sound command and a write selects a register
// of the first AY-3-8910.
constexpr MapRow<u8> kchampvs_sound_io[] = {
    {0x00, 0x00, {},            AY8910_data_0_w},
    {0x01, 0x01, sound_latch_r, AY8910_select_0_w},
    {0x02, 0x02, {},            AY8910_data_1_w},
    {0x03, 0x03, {},            AY8910_select_1_w},
    {0x04, 0x04, {},            kchampvs_msm_data_w},
    {0x05, 0x05, {},            kchampvs_sound_control_w},
};
// clang-format on

constexpr AY8910Interface kchamp_ay8910_interface{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {30, 30}};
constexpr DACInterface kchamp_dac_interface{.num = 1, .mixing_level = {50}};
// The callback runs on the chip's sample clock, and it both feeds the chip and paces the sound
// program.
constexpr MSM5205Interface kchampvs_msm5205_interface{.num = 1,
                                                      .baseclock = 375'000,
                                                      .vclk_callback = {kchampvs_msmint},
                                                      .select = {MSM5205_SELECT_96_4BIT},
                                                      .mixing_level = {100}};

void construct_kchamp(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)
        ->memory(kchamp_map)
        .ports(kchamp_io)
        .vblank_irq(kc_interrupt);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(kchamp_sound_map)
        .ports(kchamp_sound_io)
        .timed_irq(kc_sound_int, 125);
    md.machine_start_fn = machine_start_kchamp;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = kchamp_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 256, palette_init_kchamp);
    mdesc_set_video(md, video_start_kchamp, video_update_kchamp);
    mdesc_add_sound(md, "", kchamp_ay8910_interface);
    mdesc_add_sound(md, "dac", kchamp_dac_interface);
}

void construct_kchampvs(MachineDescription& md) {
    // Must come first: the lines below look up the CPUs and the DAC by the names it gives them.
    construct_kchamp(md);
    mdesc_find_cpu(md, "main")->memory(kchampvs_map).ports(kchampvs_io);
    CpuSlot* const audio = mdesc_find_cpu(md, "audio");
    audio->memory(kchampvs_sound_map).ports(kchampvs_sound_io);
    // The sample callback now raises the sound NMI. With the timer left in place the sound CPU
    // would get further NMIs that match no played byte.
    audio->timed_irq_fn = nullptr;
    audio->timed_irq_rate = 0;
    // Only the start function differs; it selects the VS sprite position, and the update function
    // is shared.
    md.video_start_fn = video_start_kchampvs;
    mdesc_remove_sound(md, "dac");
    mdesc_add_sound(md, "msm", kchampvs_msm5205_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

// Two 4-way sticks for each player.
constexpr auto player(int number) {
    // The left stick takes the low four bits and the right stick the high four, so the two sticks
    // fill the port.
    return port(stick_rows(IPT_LSTICK_UP | ipf_player(number) | IPF_FOUR_WAY,
                           {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}, Active::low),
                stick_rows(IPT_RSTICK_UP | ipf_player(number) | IPF_FOUR_WAY,
                           {.up = 0x40, .down = 0x80, .left = 0x20, .right = 0x10}, Active::low));
}

constexpr DipSetting coinage[] = {
    {0, "3 Coins/1 Credit"},
    {1, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
};

// These are ports 0 to 2. The switches follow as port 3, which both I/O maps read through
// in_port_3_r.
constexpr auto controls = join(player(1), player(2),
                               port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                                    active_low(0x04, IPT_START1), active_low(0x08, IPT_START2)));

constexpr auto coins = join(dip_field(0x03, "Coin B", coinage), dip_field(0x0c, "Coin A", coinage));

constexpr auto input_ports_kchamp = join(
    controls, port(coins, dip(0x10, "Difficulty", {{0x00, "Hard"}, {0x10, "Normal", is_default}}),
                   on_when_low(0x20, "Free Play"), on_when_low(0x40, "Demo Sounds", is_default),
                   cabinet(0x80, 0x80)));

// Difficulty has two bits here where the standard board has one, and Free Play moves from 0x20 to
// 0x80, so the two switch lists can't be exchanged.
constexpr auto input_ports_kchampvs = join(
    controls,
    port(coins,
         dip(0x30, "Difficulty",
             {{0x30, "Easy", is_default}, {0x20, "Medium"}, {0x10, "Hard"}, {0x00, "Hardest"}}),
         on_when_low(0x40, "Demo Sounds", is_default), on_when_low(0x80, "Free Play")));

// --- ROMs and games -----------------------------------------------------------------------------

// The standard board's programs.
constexpr auto kchamp_programs =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0xe000));

// The VS board's: the main program has 8 KB more at the top, the sound program less.
constexpr auto kchampvs_programs = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0, 0xc000), rom_load("", 0xe000, 0x2000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x6000));

// The programs are passed by reference as a template argument, which works because they are
// constants with static storage. Graphics and PROMs are the same shape for both boards, and the
// three PROM loads follow the order red, green, blue that palette_init_kchamp reads.
template <const auto& Programs>
constexpr auto board_roms() {
    return unnamed(
        join(Programs, rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
             rom_load("", 0, 0x8000), rom_region(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE),
             rom_load("", 0, 0x18000), rom_region(REGION_TYPE_PROMS, 0x300), rom_load("", 0, 0x100),
             rom_load("", 0x100, 0x100), rom_load("", 0x200, 0x100)));
}

constexpr auto kchamp_roms = board_roms<kchamp_programs>();
constexpr auto kchampvs_roms = board_roms<kchampvs_programs>();

constexpr GameRecord kchamp{"kchamp",
                            "",
                            "1984",
                            "Karate Champ (US)",
                            "Data East USA",
                            construct_kchamp,
                            input_ports_kchamp,
                            kchamp_roms,
                            ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL};

// The VS games replace constructor, inputs and ROM list together. The three depend on each other:
// the VS memory map needs the ROM at 0xe000 that only its own list loads.
constexpr GameRecord games[] = {
    kchamp,
    clone_of(kchamp, "karatedo", "Karate Dou (Japan)", {.manufacturer = "Data East Corporation"}),
    clone_of(kchamp, "kchampvs", "Karate Champ (US VS version)",
             {.construct_fn = construct_kchampvs,
              .input_port_list = input_ports_kchampvs,
              .rom_list = kchampvs_roms}),
    clone_of(kchamp, "karatevs", "Taisen Karate Dou (Japan VS version)",
             {.manufacturer = "Data East Corporation",
              .construct_fn = construct_kchampvs,
              .input_port_list = input_ports_kchampvs,
              .rom_list = kchampvs_roms}),
};

}  // namespace

extern const GameTable kchamp_games{games};

}  // namespace vesk
