// SunA's 68000 board of 1996: the whole picture is one list of blocks over 128 KB of tile words,
// the 16-bit successor of the Z80 boards' scheme, with two palette banks that a register switches.
// A Z80 plays a YM2151; one or two more Z80s play 4-bit samples from banked ROM through DACs.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "drivers/driver.h"
#include "drivers/suna/suna_tiles.h"

namespace vesk {
namespace {

// --- The board's registers ----------------------------------------------------------------------

struct {
    u16 second_palette[0x100]{};  // pens 256-511
    bool palette_bank = false;    // which bank the CPU sees; the sprites' colours follow it
} board;

MappedRam<u16> first_palette;  // pens 0-255, in the map
MappedRam<u16> sprite_ram;     // tile codes, then their colours 0x8000 words on

void suna16_start() { start_state("suna16", board, board.second_palette, board.palette_bank); }

void log_unknown(const char* what, u16 data) {
    error_log_printf("CPU#0 PC %06X - %s unknown bits: %04X\n", activecpu_get_pc_byte(), what,
                     data);
}

bool low_byte_written(u16 mem_mask) { return (mem_mask & 0x00ff) == 0; }

void suna16_soundlatch_w(u32, u16 data, u16 mem_mask) {
    if (low_byte_written(mem_mask) && Machine->audio_sample_rate != 0)
        sound_latch_write(1, u8(data));
    if (data & 0xff00) log_unknown("Sound latch", data);
}

void suna16_flip_w(u32, u16 data, u16 mem_mask) {
    if (!low_byte_written(mem_mask)) return;
    screen_flip_set(bit(data, 0));
    board.palette_bank = bit(data, 2);
    if (data & ~0x05) log_unknown("Flip screen", data);
}

void bssoccer_leds_w(u32, u16 data, u16 mem_mask) {
    if (!low_byte_written(mem_mask)) return;
    for (u32 led = 0; led < 4; ++led) board_led_set(led, bit(data, int(led)));
    coin_counter_update(0, bit(data, 4));
    if (data > 31) log_unknown("Leds", data);
}

void uballoon_leds_w(u32, u16 data, u16 mem_mask) {
    if (!low_byte_written(mem_mask)) return;
    coin_counter_update(0, bit(data, 0));
    board_led_set(0, bit(data, 1));
    board_led_set(1, bit(data, 2));
    if (data > 7) log_unknown("Leds", data);
}

u16& palette_word(u32 offset) {
    return board.palette_bank ? wrapped(board.second_palette, offset) : first_palette[offset];
}

u16 suna16_palette_r(u32 offset, u16) { return palette_word(offset); }

void suna16_palette_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = palette_word(offset);
    combine_data(word, data, mem_mask);
    palette_set_packed((offset & 0xff) + (board.palette_bank ? 256 : 0), word, "xBBBBBGGGGGRRRRR");
}

void uballoon_spriteram_mirror_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(sprite_ram[offset], data, mem_mask);
}

// The first interrupt of a frame is IRQ 1, the second, on the vertical blank, IRQ 2.
void bssoccer_irq() { cpu_set_irq_line(0, cpu_getiloops() != 0 ? 1 : 2, LINE_HOLD); }

// The sample players: DACs 0 and 1, or 2 and 3 on Back Street Soccer's second. Port 1 has a map
// row of its own, whose offsets count from 0 again, so its row names the second DAC.
template <int FirstDac>
void suna16_dac_w(u32 offset, u8 data) {
    DAC_level_w(FirstDac + int(offset & 1), u8((data & 15) * 17));
}

template <int Bank, int Region>
void bssoccer_pcm_bank_w(u32, u8 data) {
    bank_select(Bank, Region, 0x10000 * (data & 7u) + 0x1000);
}

void uballoon_pcm_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU3, bit(data, 0) ? 0x10400 : 0x400);
}

// --- The picture --------------------------------------------------------------------------------

ShownTiles shown;

// A pair of words, y then x, from word 0x7e00 on, and a descriptor 0x8000 words further.
void gather_sprites() {
    const MappedRam<u16>& ram = sprite_ram;
    for (u32 entry = 0x7e00; entry < 0x8000; entry += 2) {
        const u16 y_word = ram[entry], x_word = ram[entry + 1], descriptor = ram[entry + 0x8000];
        const u32 bank = (y_word >> 12) + 16 * bit(x_word, 9);
        u32 column_base = (y_word >> 7) & 0x1e;
        const u32 row_base = (descriptor & 0xfu) * 2;

        u32 columns = 2, rows = 2;
        int origin = 0x100;
        switch ((descriptor >> 4) & 0xc) {
        case 0x4: columns = 4, rows = 4; break;
        case 0x8: rows = 32, origin = 0x130; break;
        case 0xc: columns = 4, rows = 32, origin = 0x120; break;
        default: break;
        }
        bool flip_x = false;
        if (columns == 4) {
            flip_x = bit(column_base, 1);
            column_base &= ~2u;
        }
        const int x = (x_word & 0xff) - (x_word & 0x100);
        const int y = (origin - (y_word & 0xff) - int(8 * rows)) & 0xff;
        const u32 color_offset = board.palette_bank ? 16 : 0;
        if (!suna_columns_shown(shown, x, int(8 * columns))) continue;

        for (u32 tx = 0; tx < columns; ++tx) {
            const u32 column = column_base + (flip_x ? columns - 1 - tx : tx);
            for (u32 ty = 0; ty < rows; ++ty) {
                const u32 word = bank * 1024 + (column & 31) * 32 + ((row_base + ty) & 31);
                const u16 tile = ram[word];
                add_suna_tile(shown, u32(x_word >> 12) << 14 | (tile & 0x3fffu),
                              ram[word + 0x8000] + color_offset, flip_x ^ bit(tile, 14),
                              bit(tile, 15), x + int(8 * tx), (y + int(8 * ty)) & 0xff);
            }
        }
    }
}

void suna16_video_update(Bitmap* bitmap, const Rectangle* clip) {
    shown.clear(*clip);
    gather_sprites();
    shown.draw(bitmap, palette_black_pen());
}

// --- The maps -----------------------------------------------------------------------------------

// Where each board puts its parts.
struct Wiring {
    u32 rom_end;
    u32 ram;
    u32 palette;
    u32 sprites;
    u32 io;
    u32 io_stride;  // between the write registers; the inputs are words side by side
};

constexpr Wiring bssoccer_wiring{.rom_end = 0x1fffff,
                                 .ram = 0x200000,
                                 .palette = 0x400000,
                                 .sprites = 0x600000,
                                 .io = 0xa00000,
                                 .io_stride = 2};
constexpr Wiring uballoon_wiring{.rom_end = 0x0fffff,
                                 .ram = 0x800000,
                                 .palette = 0x200000,
                                 .sprites = 0x400000,
                                 .io = 0x600000,
                                 .io_stride = 4};

template <Wiring W, auto Leds>
constexpr MapRow<u16> main_map[] = {
    {0x000000, W.rom_end, HANDLER_ROM, HANDLER_ROM},
    {W.ram, W.ram + 0x3fff, HANDLER_RAM, HANDLER_RAM},
    {W.palette, W.palette + 0x1ff, suna16_palette_r, {suna16_palette_w, &first_palette}},
    {W.palette + 0x200, W.palette + 0xfff, HANDLER_RAM, HANDLER_RAM},
    {W.sprites, W.sprites + 0x1ffff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {W.io, W.io + 1, in_port_0_word_r, suna16_soundlatch_w},
    {W.io + 2, W.io + 3, in_port_1_word_r, {}},
    {W.io + 4, W.io + 5, in_port_2_word_r, {}},
    {W.io + 6, W.io + 7, in_port_3_word_r, {}},
    {W.io + W.io_stride, W.io + W.io_stride + 1, {}, suna16_flip_w},
    {W.io + 2 * W.io_stride, W.io + 2 * W.io_stride + 1, {}, Leds},
    {W.io + 3 * W.io_stride, W.io + 3 * W.io_stride + 1, {}, HANDLER_NOP},
    {W.io + 4 * W.io_stride, W.io + 4 * W.io_stride + 1, {}, HANDLER_NOP},
};

// clang-format off
constexpr auto bssoccer_map = amend_map(main_map<bssoccer_wiring, bssoccer_leds_w>, {
    {0xa00008, 0xa00009, in_port_4_word_r, {}},
    {0xa0000a, 0xa0000b, in_port_5_word_r, {}},
});

constexpr auto uballoon_map = amend_map(main_map<uballoon_wiring, uballoon_leds_w>, {
    {0x5c0000, 0x5dffff, {},          uballoon_spriteram_mirror_w},
    {0xa00000, 0xa0ffff, HANDLER_NOP, HANDLER_NOP},
});

template <u32 RomEnd, int ReplyLatch>
constexpr MapRow<u8> sound_map[] = {
    {0x0000, RomEnd, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xf800, 0xf800, {},                YM2151_select_0_w},
    {0xf801, 0xf801, YM2151_status_0_r, YM2151_data_0_w},
    {0xfc00, 0xfc00, sound_latch_r,     numbered_latch_w<ReplyLatch>},
};

constexpr auto bssoccer_sound_map = amend_map(sound_map<0x7fff, 2>, {
    {0xfc00, 0xfc00, sound_latch_r, {}},
    {0xfd00, 0xfd00, {},            sound_latch2_w},
    {0xfe00, 0xfe00, {},            sound_latch3_w},
});

template <u32 RomEnd, int Bank>
constexpr MapRow<u8> pcm_map[] = {
    {0x0000, RomEnd,     HANDLER_ROM, HANDLER_ROM},
    {RomEnd + 1, 0xffff, HandlerValue(HANDLER_BANK1 + Bank - 1), HANDLER_NOP},
};

template <int Latch, int FirstDac, auto BankWrite>
constexpr MapRow<u8> pcm_ports[] = {
    {0x00, 0x00, numbered_latch_r<Latch>, suna16_dac_w<FirstDac>},
    {0x01, 0x01, {},                      suna16_dac_w<FirstDac + 1>},
    {0x03, 0x03, {},                      BankWrite},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &suna_tile_layout, 0, 32},
};

template <const auto& Map>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(Map).vblank_irq(gen_irq1_hold);
    md.machine_start_fn = suna16_start;

    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, nullptr, suna16_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
}

constexpr YM2151Interface bssoccer_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(20, 20)}};
constexpr DACInterface bssoccer_dacs{
    .num = 4,
    .mixing_level = {mixer_level(40, MIXER_PAN_LEFT), mixer_level(40, MIXER_PAN_RIGHT),
                     mixer_level(40, MIXER_PAN_LEFT), mixer_level(40, MIXER_PAN_RIGHT)}};

void construct_bssoccer(MachineDescription& md) {
    construct_board<bssoccer_map>(md);
    md.cpus[0].vblank_irq(bssoccer_irq, 2);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(bssoccer_sound_map);
    mdesc_add_cpu(md, "pcm1", CPU_Z80 | CPU_FLAG_AUDIO, 5'000'000)
        ->memory(pcm_map<0x0fff, 1>)
        .ports(pcm_ports<2, 0, bssoccer_pcm_bank_w<1, REGION_TYPE_CPU3>>);
    mdesc_add_cpu(md, "pcm2", CPU_Z80 | CPU_FLAG_AUDIO, 5'000'000)
        ->memory(pcm_map<0x0fff, 2>)
        .ports(pcm_ports<3, 2, bssoccer_pcm_bank_w<2, REGION_TYPE_CPU4>>);
    mdesc_add_sound(md, "", bssoccer_ym2151);
    mdesc_add_sound(md, "", bssoccer_dacs);
}

constexpr YM2151Interface uballoon_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(50, 50)}};
constexpr DACInterface uballoon_dacs{
    .num = 2, .mixing_level = {mixer_level(50, MIXER_PAN_LEFT), mixer_level(50, MIXER_PAN_RIGHT)}};

void construct_uballoon(MachineDescription& md) {
    construct_board<uballoon_map>(md);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(sound_map<0xefff, 2>);
    mdesc_add_cpu(md, "pcm", CPU_Z80 | CPU_FLAG_AUDIO, 5'000'000)
        ->memory(pcm_map<0x03ff, 1>)
        .ports(pcm_ports<2, 0, uballoon_pcm_bank_w>);
    mdesc_add_sound(md, "", uballoon_ym2151);
    mdesc_add_sound(md, "", uballoon_dacs);
}

// --- Inputs -------------------------------------------------------------------------------------

// A player's word; the bits are laid out in the order of their kind.
constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20}), active_low(0x40, IPT_START1 + u32(player - 1)),
                active_low(0x80, (IPT_COIN1 + u32(player - 1)) | ipf_impulse(1)),
                active_low(0xff00, IPT_UNUSED));
}

// Where the switches lie is not known. Back Street Soccer's are "Coinage", "Difficulty", "Demo
// Sounds", "Flip Screen", "Service Mode" and "Play Time P1" to "P4", with "Copyright" and three
// unknown in the last port; Ultra Balloon's "Coinage", "Lives", "Difficulty", "Service Mode",
// "Flip Screen", "Cabinet", "Bonus Life", "Unknown 1-5*", "Unknown 1-6*" and "Demo Sounds", with
// "Copyright" among the second player's bits.
constexpr auto bssoccer_ports =
    join(player_port(1), player_port(2), player_port(3), player_port(4),
         port(unknown_switches<0xffff>()), port(unknown_switches<0x000f>()));

constexpr auto uballoon_ports =
    join(player_port(1), player_port(2), port(unknown_switches<0x00ff>()),
         port(unknown_switches<0x00ff>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program_and_sound(u32 program) {
    return join(rom_image(REGION_TYPE_CPU1, "cpu1.bin", program),
                rom_image(REGION_TYPE_CPU2, "cpu2.bin", 0x10000));
}

constexpr auto tiles(u32 length) {
    return rom_image(REGION_TYPE_GFX1, "gfx1.bin", length, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT);
}

constexpr auto bssoccer_roms =
    join(program_and_sound(0x200000), rom_image(REGION_TYPE_CPU3, "cpu3.bin", 0x80000),
         rom_image(REGION_TYPE_CPU4, "cpu4.bin", 0x80000), tiles(0x300000));

constexpr auto uballoon_roms = join(
    program_and_sound(0x100000), rom_image(REGION_TYPE_CPU3, "cpu3.bin", 0x20000), tiles(0x200000));

constexpr GameRecord games[] = {
    {"bssoccer", "", "1996", "Back Street Soccer", "SunA", construct_bssoccer, bssoccer_ports,
     bssoccer_roms},
    {"uballoon", "", "1996", "Ultra Balloon", "SunA", construct_uballoon, uballoon_ports,
     uballoon_roms},
};

}  // namespace

extern const GameTable suna16_games{games};

}  // namespace vesk
