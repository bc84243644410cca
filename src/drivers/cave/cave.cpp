// Cave's 68000 boards of 1994 to 1999: a 68000 at 16 MHz, the layers and zoomed sprites of
// cave_video.cpp, a 15-bit palette and a 93C46 EEPROM for the settings. The sound here is a YMZ280B
// on the 68000's bus, or two OKI M6295 behind a chip that copies their sample banks into place.
#include "drivers/cave/cave.h"

#include "audio/mixing_level.h"
#include "audio/pcm/okim6295.h"
#include "audio/pcm/ymz280b.h"
#include "devices/eeprom.h"

namespace vesk {
namespace {

using namespace cave;

struct {
    bool vblank_irq = false;
    bool sound_irq = false;
    bool third_irq = false;
} board;

// The EEPROM's contents from the factory, where they are known.
std::span<const u8> default_eeprom;

// --- Interrupts ---------------------------------------------------------------------------------

void update_irq() {
    cpu_set_irq_line(0, 1, line_state(board.vblank_irq || board.sound_irq || board.third_irq));
}

void vblank_interrupt() {
    board.vblank_irq = true;
    update_irq();
}

void sound_irq(int state) {
    board.sound_irq = state != 0;
    update_irq();
}

// The causes read active low, as they were before the read cleared one.
u16 pending_causes() { return u16((board.vblank_irq ? 0 : 1) | (board.third_irq ? 0 : 2)); }

u16 irq_cause_a_r(u32 offset, u16) {
    const u16 value = pending_causes();
    if (offset == 2) board.vblank_irq = false;
    if (offset == 3) board.third_irq = false;
    update_irq();
    return value;
}

u16 irq_cause_b_r(u32 offset, u16) {
    const u16 value = board.vblank_irq ? 6 : 7;
    if (offset == 0) board.vblank_irq = false;
    update_irq();
    return value;
}

u16 irq_cause_c_r(u32 offset, u16 mem_mask) {
    if (offset > 3) return 0;
    return irq_cause_a_r(offset, mem_mask);
}

// --- The EEPROM and the coins -------------------------------------------------------------------

// Where one board's lines lie in the word that it writes.
struct EepromBits {
    int lockout_0, lockout_1, counter_0, counter_1;  // -1 where the board has none
    int data, select, clock;                         // the chip is selected while its bit is clear
    u16 unknown;
};

template <EepromBits Bits>
void write_eeprom(u16 data) {
    if (Bits.unknown & data) {
        error_log_printf("CPU #0 PC: %06X - Unknown EEPROM bit written %04X\n",
                         activecpu_get_pc_byte(), data);
    }
    if (Bits.lockout_0 >= 0) {
        coin_lockout_set(0, !bit(data, Bits.lockout_0));
        coin_lockout_set(1, !bit(data, Bits.lockout_1));
    }
    if (Bits.counter_0 >= 0) {
        coin_counter_update(0, bit(data, Bits.counter_0));
        coin_counter_update(1, bit(data, Bits.counter_1));
    }
    eeprom_write_bit(bit(data, Bits.data));
    eeprom_set_reset_line(bit(data, Bits.select));
    eeprom_set_clock_line(bit(data, Bits.clock) ? LINE_ASSERT : LINE_CLEAR);
}

constexpr EepromBits form_a{15, 14, 12, 13, 11, 9, 10, 0x01ff};
constexpr EepromBits form_d{3, 2, 0, 1, 7, 5, 6, 0xff10};

void eeprom_a_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) write_eeprom<form_a>(data);
}

void eeprom_d_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) write_eeprom<form_d>(data);
}

template <int Bit>
u16 input_with_eeprom_r(u32, u16) {
    constexpr u16 mask = 1 << Bit;
    return u16((input_port_read(1) & ~mask) | (eeprom_read_bit() ? mask : 0));
}

void cave_nvram(OsdFile* file, bool write) {
    if (write) {
        if (file) eeprom_save(*file);
        return;
    }
    eeprom_init(eeprom_standard_interface);
    if (file) {
        eeprom_load(*file);
    } else if (!default_eeprom.empty()) {
        eeprom_set_data(default_eeprom);
    }
}

// --- Sound --------------------------------------------------------------------------------------

u16 ymz280b_status_r(u32, u16) { return YMZ280B_status_0_r(0); }

// Donpachi's sample bank chip: each OKI's 256 KB is four slots of 64 KB, into which the chip copies
// a bank from the ROM beyond; the second OKI's phrase table moves with its slots.
void donpachi_bank_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask) || Machine->audio_sample_rate == 0) return;
    const u32 chip = (offset & 7) / 4;
    const u32 slot = offset % 4;
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1 + int(chip));
    if (samples.size() <= 0x40000 + 0x10000) return;
    const u32 size = u32(samples.size()) - 0x40000;
    const u32 bank = (u32(low_byte(data)) * 0x10000) % size;
    const u32 length = std::min<u32>(0x10000, size - bank);
    std::copy_n(&samples[0x40000 + bank], length, &samples[slot * 0x10000]);
    if (chip == 1) {
        std::copy_n(&samples[0x40000 + bank + slot * 0x100], 0x100, &samples[slot * 0x100]);
    }
}

// --- The 68000's maps ---------------------------------------------------------------------------

// Sprites, then more RAM that makes up their second 32 KB.
template <u32 Base>
constexpr MapRow<u16> sprites[] = {
    {Base, Base + 0x7fff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {Base + 0x8000, Base + 0xffff, HANDLER_RAM, HANDLER_RAM},
};

template <int Layer, u32 Base, bool Small = false>
constexpr MapRow<u16> layer = {Base,
                               Base + (Small ? 0xffff : 0x7fff),
                               HANDLER_RAM,
                               {Small ? vram_8x8_w<Layer> : vram_w<Layer>, &vram[Layer]}};

template <int Layer, u32 Base>
constexpr MapRow<u16> control = {Base, Base + 5, HANDLER_RAM, {HANDLER_RAM, &vctrl[Layer]}};

template <u32 Base, ReadFunction<u16> Cause>
constexpr MapRow<u16> registers = {Base, Base + 0x7f, Cause, {HANDLER_RAM, &video_registers}};

template <u32 First, u32 Last>
constexpr MapRow<u16> palette = {
    First, Last, HANDLER_RAM, {paletteram16_xGGGGGRRRRRBBBBB_w, &paletteram16}};

template <u32 Base>
constexpr MapRow<u16> ymz280b[] = {
    {Base, Base + 1, {}, lsb_w<YMZ280B_register_0_w>},
    {Base + 2, Base + 3, ymz280b_status_r, lsb_w<YMZ280B_data_0_w>},
};

// clang-format off
constexpr MapRow<u16> dfeveron_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x500000>, layer<1, 0x600000>,
    palette<0x708000, 0x708fff>,
    {0x710c00, 0x710fff, HANDLER_RAM, HANDLER_RAM},
    {0x710000, 0x710bff, HANDLER_RAM, HANDLER_NOP},
    registers<0x800000, irq_cause_a_r>,
    control<0, 0x900000>, control<1, 0xa00000>,
    {0xb00000, 0xb00001, in_port_0_word_r, {}},
    {0xb00002, 0xb00003, input_with_eeprom_r<11>, {}},
    {0xc00000, 0xc00001, {}, eeprom_a_w},
};
constexpr auto dfeveron_map = join_maps(dfeveron_rows, sprites<0x400000>, ymz280b<0x300000>);

constexpr MapRow<u16> ddonpach_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x500000>, layer<1, 0x600000>, layer<2, 0x700000, true>,
    registers<0x800000, irq_cause_b_r>,
    control<0, 0x900000>, control<1, 0xa00000>, control<2, 0xb00000>,
    palette<0xc00000, 0xc0ffff>,
    {0xd00000, 0xd00001, in_port_0_word_r, {}},
    {0xd00002, 0xd00003, input_with_eeprom_r<11>, {}},
    {0xe00000, 0xe00001, {}, eeprom_a_w},
};
constexpr auto ddonpach_map = join_maps(ddonpach_rows, sprites<0x400000>, ymz280b<0x300000>);

constexpr MapRow<u16> donpachi_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<1, 0x200000>, layer<0, 0x300000>, layer<2, 0x400000, true>,
    control<1, 0x600000>, control<0, 0x700000>, control<2, 0x800000>,
    registers<0x900000, irq_cause_c_r>,
    palette<0xa08000, 0xa08fff>,
    {0xb00000, 0xb00001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0xb00010, 0xb00011, OKIM6295_status_1_lsb_r, OKIM6295_data_1_lsb_w},
    {0xb00020, 0xb0002f, {}, donpachi_bank_w},
    {0xc00000, 0xc00001, in_port_0_word_r, {}},
    {0xc00002, 0xc00003, input_with_eeprom_r<11>, {}},
    {0xd00000, 0xd00001, {}, eeprom_a_w},
};
constexpr auto donpachi_map = join_maps(donpachi_rows, sprites<0x500000>);

constexpr MapRow<u16> esprade_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x500000>, layer<1, 0x600000>, layer<2, 0x700000>,
    registers<0x800000, irq_cause_a_r>,
    control<0, 0x900000>, control<1, 0xa00000>, control<2, 0xb00000>,
    palette<0xc00000, 0xc0ffff>,
    {0xd00000, 0xd00001, in_port_0_word_r, {}},
    {0xd00002, 0xd00003, input_with_eeprom_r<11>, {}},
    {0xe00000, 0xe00001, {}, eeprom_a_w},
};
constexpr auto esprade_map = join_maps(esprade_rows, sprites<0x400000>, ymz280b<0x300000>);

constexpr MapRow<u16> guwange_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM, HANDLER_RAM},
    registers<0x300000, irq_cause_a_r>,
    layer<0, 0x500000>, layer<1, 0x600000>, layer<2, 0x700000>,
    control<0, 0x900000>, control<1, 0xa00000>, control<2, 0xb00000>,
    palette<0xc00000, 0xc0ffff>,
    {0xd00010, 0xd00011, in_port_0_word_r, eeprom_d_w},
    {0xd00012, 0xd00013, input_with_eeprom_r<7>, {}},
};
constexpr auto guwange_map = join_maps(guwange_rows, sprites<0x400000>, ymz280b<0x800000>);

constexpr MapRow<u16> uopoko_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    {0x500000, 0x501fff, HANDLER_RAM, {vram_w<0>, &vram[0]}},
    registers<0x600000, irq_cause_a_r>,
    control<0, 0x700000>,
    palette<0x800000, 0x80ffff>,
    {0x900000, 0x900001, in_port_0_word_r, {}},
    {0x900002, 0x900003, input_with_eeprom_r<11>, {}},
    {0xa00000, 0xa00001, {}, eeprom_a_w},
};
constexpr auto uopoko_map = join_maps(uopoko_rows, sprites<0x400000>, ymz280b<0x300000>);
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout layout_4bpp = nibble_layout(8, 8, LeftNibble::high);
constexpr GraphicsLayout layout_8bpp{
    .width = 8,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 8,
    .plane_offset = {8, 9, 10, 11, 0, 1, 2, 3},
    .x_offset = {0, 4, 16, 20, 32, 36, 48, 52},
    .y_offset = steps(0, 8, 64),
    .element_increment = 512,
};

constexpr GraphicsDecodeEntry layer_graphics(int layer, const GraphicsLayout& layout, int first) {
    return {REGION_TYPE_GFX2 + layer, 0, &layout, first, 64};
}

constexpr GraphicsDecodeEntry dfeveron_graphics[] = {layer_graphics(0, layout_4bpp, 0x4400),
                                                     layer_graphics(1, layout_4bpp, 0x4400)};
constexpr GraphicsDecodeEntry ddonpach_graphics[] = {layer_graphics(0, layout_4bpp, 0x8000),
                                                     layer_graphics(1, layout_4bpp, 0x8000),
                                                     layer_graphics(2, layout_8bpp, 0x4000)};
constexpr GraphicsDecodeEntry donpachi_graphics[] = {layer_graphics(0, layout_4bpp, 0x4400),
                                                     layer_graphics(1, layout_4bpp, 0x4400),
                                                     layer_graphics(2, layout_4bpp, 0x4400)};
constexpr GraphicsDecodeEntry esprade_graphics[] = {layer_graphics(0, layout_8bpp, 0x4000),
                                                    layer_graphics(1, layout_8bpp, 0x4000),
                                                    layer_graphics(2, layout_8bpp, 0x4000)};
constexpr GraphicsDecodeEntry uopoko_graphics[] = {layer_graphics(0, layout_8bpp, 0x4000)};

// --- The machines -------------------------------------------------------------------------------

constexpr YMZ280BInterface cave_ymz280b{
    .num = 1,
    .baseclock = {16'934'400},
    .region = {REGION_TYPE_SOUND1},
    .mixing_level = {level_pair(mixer_level(100, MIXER_PAN_LEFT),
                                mixer_level(100, MIXER_PAN_RIGHT))},
    .irq_callback = {sound_irq},
};

constexpr OKIM6295Interface donpachi_okim6295{.num = 2,
                                              .frequency = {8000, 16000},
                                              .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
                                              .mixing_level = {100, 100}};

void cave_start() {
    start_state("cave", board, board.vblank_irq, board.sound_irq, board.third_irq);
}

template <typename Map>
void construct_board(MachineDescription& md, const Map& map, int width,
                     std::span<const GraphicsDecodeEntry> gfx, bool (*video_start)()) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(map).vblank_irq(vblank_interrupt);
    mdesc_set_timing(md, 57.55064392089844f, 0);
    mdesc_set_screen(md, width, 240, {0, width - 1, 0, 239});
    md.gfx_decode_list = gfx;
    md.nvram_fn = cave_nvram;
    md.machine_start_fn = cave_start;
    mdesc_set_video(md, video_start, cave_video_update);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", cave_ymz280b);
}

void construct_dfeveron(MachineDescription& md) {
    construct_board(md, dfeveron_map, 320, dfeveron_graphics, video_start_2_layers);
    mdesc_set_palette(md, 2048, 0x8000, palette_init_4bit);
}

void construct_ddonpach(MachineDescription& md) {
    construct_board(md, ddonpach_map, 320, ddonpach_graphics, video_start_3_layers);
    mdesc_set_palette(md, 0x8000, 0x8400, ddonpach_palette_init);
}

void construct_donpachi(MachineDescription& md) {
    construct_board(md, donpachi_map, 320, donpachi_graphics, video_start_3_layers);
    mdesc_set_palette(md, 2048, 0x8000, palette_init_4bit);
    mdesc_replace_sound(md, "", donpachi_okim6295);
}

void construct_esprade(MachineDescription& md) {
    construct_board(md, esprade_map, 320, esprade_graphics, video_start_3_layers);
    mdesc_set_palette(md, 0x8000);
}

void construct_guwange(MachineDescription& md) {
    construct_board(md, guwange_map, 320, esprade_graphics, video_start_3_layers);
    mdesc_set_palette(md, 0x8000);
}

void construct_uopoko(MachineDescription& md) {
    construct_board(md, uopoko_map, 320, uopoko_graphics, video_start_1_layer);
    mdesc_set_palette(md, 0x8000);
}

// --- The games' start: the sprites' pixels, one to a byte ---------------------------------------

// The packed pixels fill the first half of the region; working back from the end, each byte
// becomes two, its low nibble first.
void unpack_sprites_4bit() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    for (size_t i = region.size() / 2; i-- > 0;) {
        const u8 packed = region[i];
        region[2 * i] = packed & 0x0f;
        region[2 * i + 1] = packed >> 4;
    }
}

// Four packed bytes give eight pixels, from the second byte's high nibble on.
void unpack_sprites_ddonpach() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    for (size_t group = region.size() / 8; group-- > 0;) {
        const std::array<u8, 4> b{region[4 * group], region[4 * group + 1], region[4 * group + 2],
                                  region[4 * group + 3]};
        const u8 pixels[] = {u8(b[1] >> 4), u8(b[1] & 15), u8(b[0] >> 4), u8(b[0] & 15),
                             u8(b[3] >> 4), u8(b[3] & 15), u8(b[2] >> 4), u8(b[2] & 15)};
        std::ranges::copy(pixels, &region[8 * group]);
    }
}

void swap_sprite_nibbles() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    for (size_t i = 0; i + 1 < region.size(); i += 2) {
        const u8 b0 = region[i];
        const u8 b1 = region[i + 1];
        region[i] = u8(b0 << 4 | (b1 & 0x0f));
        region[i + 1] = u8((b0 & 0xf0) | b1 >> 4);
    }
}

template <size_t N>
void start_game(const u8 (&eeprom)[N], void (*unpack)(), int sprite_type) {
    default_eeprom = eeprom;
    unpack();
    set_sprite_type(sprite_type);
}

constexpr u8 dfeveron_eeprom[] = {0x00, 0x0c, 0x11, 0x0d, 0xff, 0xff, 0xff, 0xff,
                                  0x00, 0x00, 0x11, 0x11, 0xff, 0xff, 0xff, 0xff};
constexpr u8 ddonpach_eeprom[] = {0x00, 0x0c, 0xff, 0xfb, 0xff, 0xff, 0xff, 0xff,
                                  0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr u8 uopoko_eeprom[] = {0x00, 0x03, 0x08, 0x00, 0xff, 0xff, 0xff, 0xff,
                                0x08, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff};

void init_dfeveron() { start_game(dfeveron_eeprom, unpack_sprites_4bit, 0); }
void init_uopoko() { start_game(uopoko_eeprom, unpack_sprites_4bit, 0); }
void init_ddonpach() { start_game(ddonpach_eeprom, unpack_sprites_ddonpach, 1); }
void init_esprade() { start_game(ddonpach_eeprom, swap_sprite_nibbles, 0); }
void init_guwange() { start_game(dfeveron_eeprom, swap_sprite_nibbles, 0); }

// The donpachi boards share Dodonpachi's start.
void init_donpachi() { init_ddonpach(); }

// --- The games ----------------------------------------------------------------------------------

constexpr auto player(int player, u32 coin, u32 service) {
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2),
                active_low(0x0100, coin | ipf_impulse(6)), active_low(0x0200, service),
                active_low(0xfc00, IPT_UNKNOWN));
}

constexpr auto cave_ports =
    join(port(player(1, IPT_COIN1, IPT_SERVICE1)), port(player(2, IPT_COIN2, IPT_TILT)));

// Guwange keeps the EEPROM's bit at bit 7 of the second port, where the others have a start.
constexpr auto guwange_ports =
    join(port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_START1),
              active_low(0x0100, IPT_COIN1 | ipf_impulse(6)), active_low(0x0200, IPT_SERVICE1),
              active_low(0xfc00, IPT_UNKNOWN)),
         port(joystick_8way(2, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(2, {0x10, 0x20, 0x40}), active_low(0x0100, IPT_COIN2 | ipf_impulse(6)),
              active_low(0x0200, IPT_START2), active_low(0xfc00, IPT_UNKNOWN)));

constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

// The sprites' packed pixels fill the first half of their region, which the start unpacks.
constexpr auto packed_sprites(u32 region) {
    return join(rom_region(REGION_TYPE_GFX1, region), rom_load("", 0, region / 2));
}

constexpr auto layer_roms(int layer, u32 length) {
    return rom_image(REGION_TYPE_GFX2 + layer, "", length, REGIONFLAG_DISPOSE);
}

constexpr auto dfeveron_roms =
    unnamed(join(program(0x100000), packed_sprites(0x400000), layer_roms(0, 0x100000),
                 layer_roms(1, 0x100000), rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

constexpr auto ddonpach_roms = unnamed(join(
    program(0x100000), packed_sprites(0x800000), layer_roms(0, 0x200000), layer_roms(1, 0x200000),
    layer_roms(2, 0x200000), rom_image(REGION_TYPE_SOUND1, "", 0x400000)));

// Each OKI's region is its 256 KB, then the banks that the sample bank chip copies into it.
constexpr auto donpachi_roms =
    unnamed(join(program(0x80000), packed_sprites(0x400000), layer_roms(0, 0x100000),
                 layer_roms(1, 0x100000), layer_roms(2, 0x40000),
                 rom_region(REGION_TYPE_SOUND1, 0x240000), rom_load("", 0x40000, 0x200000),
                 rom_region(REGION_TYPE_SOUND2, 0x340000), rom_load("", 0x40000, 0x300000)));

constexpr auto esprade_roms = unnamed(join(
    program(0x100000), rom_image(REGION_TYPE_GFX1, "", 0x1000000), layer_roms(0, 0x800000),
    layer_roms(1, 0x800000), layer_roms(2, 0x400000), rom_image(REGION_TYPE_SOUND1, "", 0x400000)));

constexpr auto uopoko_roms =
    unnamed(join(program(0x100000), packed_sprites(0x800000), layer_roms(0, 0x400000),
                 rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

constexpr const char* cave = "Cave";

// clang-format off
constexpr GameRecord games[] = {
    {"donpachi", "", "1995", "DonPachi (Japan)", cave,
     construct_donpachi, cave_ports, donpachi_roms, ORIENT_ROT270, init_donpachi},
    {"donpachk", "donpachi", "1995", "DonPachi (Korea)", cave,
     construct_donpachi, cave_ports, donpachi_roms, ORIENT_ROT270, init_donpachi},
    {"ddonpach", "", "1997", "DoDonPachi (Japan)", cave,
     construct_ddonpach, cave_ports, ddonpach_roms, ORIENT_ROT270, init_ddonpach},
    {"dfeveron", "", "1998", "Dangun Feveron (Japan)", cave,
     construct_dfeveron, cave_ports, dfeveron_roms, ORIENT_ROT270, init_dfeveron},
    {"esprade", "", "1998", "ESP Ra.De. (Japan)", cave,
     construct_esprade, cave_ports, esprade_roms, ORIENT_ROT270, init_esprade},
    {"uopoko", "", "1998", "Uo Poko (Japan)", cave,
     construct_uopoko, cave_ports, uopoko_roms, ORIENT_ROT0, init_uopoko},
    {"guwange", "", "1999", "Guwange (Japan)", cave,
     construct_guwange, guwange_ports, esprade_roms, ORIENT_ROT270, init_guwange},
};
// clang-format on

}  // namespace

extern const GameTable cave_games{games};

}  // namespace vesk
