// What Cave's 68000 boards share, with or without a Z80: the interrupt causes, the EEPROM and the
// coins, the rows of their maps, the layers' graphics, the machine's frame and the games' start.
#pragma once

#include "audio/mixing_level.h"
#include "audio/pcm/ymz280b.h"
#include "devices/eeprom.h"
#include "drivers/cave/cave.h"

namespace vesk::cave {

inline constexpr int sound_cpu = 1;
inline constexpr int reply_capacity = 32;

struct BoardState {
    bool vblank_irq = false;
    bool sound_irq = false;
    bool third_irq = false;
    std::array<u8, reply_capacity> replies{};  // from the Z80, oldest first
    int reply_count = 0;
};

inline BoardState board;

// The EEPROM's contents from the factory, where they are known.
inline std::span<const u8> default_eeprom;

// --- Interrupts ---------------------------------------------------------------------------------

inline void update_irq() {
    cpu_set_irq_line(0, 1, line_state(board.vblank_irq || board.sound_irq || board.third_irq));
}

inline void vblank_interrupt() {
    board.vblank_irq = true;
    update_irq();
}

// Mazinger's vblank raises the third cause too; Metamoqester's second interrupt is the third.
inline void mazinger_interrupt() {
    board.third_irq = true;
    vblank_interrupt();
}

inline void metmqstr_interrupt() {
    if (cpu_getiloops() == 0) {
        board.third_irq = true;
        update_irq();
    } else {
        vblank_interrupt();
    }
}

inline void sound_irq(int state) {
    board.sound_irq = state != 0;
    update_irq();
}

// The causes read active low, as they were before the read cleared one.
inline u16 pending_causes() { return u16((board.vblank_irq ? 0 : 1) | (board.third_irq ? 0 : 2)); }

inline u16 irq_cause_a_r(u32 offset, u16) {
    const u16 value = pending_causes();
    if (offset == 2) board.vblank_irq = false;
    if (offset == 3) board.third_irq = false;
    update_irq();
    return value;
}

inline u16 irq_cause_b_r(u32 offset, u16) {
    const u16 value = board.vblank_irq ? 6 : 7;
    if (offset == 0) board.vblank_irq = false;
    update_irq();
    return value;
}

inline u16 irq_cause_c_r(u32 offset, u16 mem_mask) {
    if (offset > 3) return 0;
    return irq_cause_a_r(offset, mem_mask);
}

// Word 0 also tells whether the beam is in the vertical blank.
inline u16 irq_cause_d_r(u32 offset, u16 mem_mask) {
    const bool blank = cpu_in_vblank();
    const u16 value = irq_cause_a_r(offset, mem_mask);
    return offset == 0 && !blank ? value | 4 : value;
}

// --- The EEPROM and the coins -------------------------------------------------------------------

// Where one board's lines lie in the word that it writes.
struct EepromBits {
    int lockout_0, lockout_1, counter_0, counter_1;  // -1 where the board has none
    int data, select, clock;                         // the chip is selected while its bit is clear
    u16 unknown;
    bool clock_inverted = false;
    int hold = -1;  // while this bit is set the EEPROM's lines are left alone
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
    if (Bits.hold >= 0 && bit(data, Bits.hold)) return;
    eeprom_write_bit(bit(data, Bits.data));
    eeprom_set_reset_line(bit(data, Bits.select));
    eeprom_set_clock_line(bit(data, Bits.clock) != Bits.clock_inverted ? LINE_ASSERT : LINE_CLEAR);
}

inline constexpr EepromBits form_a{14, 15, 12, 13, 11, 9, 10, 0x01ff};
inline constexpr EepromBits form_d{2, 3, 0, 1, 7, 5, 6, 0xff10};
inline constexpr EepromBits form_b{14, 15, 12, 13, 11, 9, 10, 0x00ff};
inline constexpr EepromBits form_c{-1, -1, -1, -1, 11, 9, 10, 0, true};
inline constexpr EepromBits form_e{-1, -1, 12, 13, 11, 9, 10, 0x00ff, false, 8};

inline void eeprom_a_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) write_eeprom<form_a>(data);
}

inline void eeprom_d_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) write_eeprom<form_d>(data);
}

// Sailor Moon's bit 8 switches the bank of layer 2's small tiles, whatever byte is written.
inline void eeprom_b_w(u32, u16 data, u16 mem_mask) {
    set_layer_2_bank(bit(data, 8));
    if (accessing_high_byte(mem_mask)) write_eeprom<form_b>(data);
}

inline void eeprom_c_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) write_eeprom<form_c>(data);
}

inline void eeprom_e_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) write_eeprom<form_e>(data);
}

inline u16 pwrinst2_eeprom_r(u32, u16) { return eeprom_read_bit() ? 0xffff : 0xfff7; }

template <int Bit>
u16 input_with_eeprom_r(u32, u16) {
    constexpr u16 mask = 1 << Bit;
    return u16((input_port_read(1) & ~mask) | (eeprom_read_bit() ? mask : 0));
}

inline void cave_nvram(OsdFile* file, bool write) {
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

inline u16 ymz280b_status_r(u32, u16) { return YMZ280B_status_0_r(0); }

// --- The rows of the maps -----------------------------------------------------------------------

// Sprites, then more RAM that makes up their second 32 KB.
template <u32 Base>
constexpr MapRow<u16> sprites[] = {
    {Base, Base + 0x7fff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {Base + 0x8000, Base + 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// A layer's RAM is 0x8000 bytes; where it is mapped as its map of 8x8 tiles alone (`Small`), its
// window is as wide, save DoDonPachi's third layer, whose window is 0x10000 bytes.
template <int Layer, u32 Base, bool Small = false, u32 Bytes = 0x8000>
constexpr MapRow<u16> layer = {
    Base, Base + Bytes - 1, HANDLER_RAM, {Small ? vram_8x8_w<Layer> : vram_w<Layer>, &vram[Layer]}};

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

// --- Graphics -----------------------------------------------------------------------------------

inline constexpr GraphicsLayout layout_4bpp = nibble_layout(8, 8, LeftNibble::high);
inline constexpr GraphicsLayout layout_8bpp{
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

// --- The machines -------------------------------------------------------------------------------

inline constexpr YMZ280BInterface cave_ymz280b{
    .num = 1,
    .baseclock = {16'934'400},
    .region = {REGION_TYPE_SOUND1},
    .mixing_level = {level_pair(mixer_level(100, MIXER_PAN_LEFT),
                                mixer_level(100, MIXER_PAN_RIGHT))},
    .irq_callback = {sound_irq},
};

inline void cave_start() {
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

// --- The games' start: the sprites' pixels, one to a byte ---------------------------------------

// The packed pixels fill the first half of the region; working back from the end, each byte
// becomes two, its low nibble first.
inline void unpack_sprites_4bit() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    for (size_t i = region.size() / 2; i-- > 0;) {
        const u8 packed = region[i];
        region[2 * i] = packed & 0x0f;
        region[2 * i + 1] = packed >> 4;
    }
}

// Four packed bytes give eight pixels, from the second byte's high nibble on.
inline void unpack_sprites_ddonpach() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    for (size_t group = region.size() / 8; group-- > 0;) {
        const std::array<u8, 4> b{region[4 * group], region[4 * group + 1], region[4 * group + 2],
                                  region[4 * group + 3]};
        const u8 pixels[] = {u8(b[1] >> 4), u8(b[1] & 15), u8(b[0] >> 4), u8(b[0] & 15),
                             u8(b[3] >> 4), u8(b[3] & 15), u8(b[2] >> 4), u8(b[2] & 15)};
        std::ranges::copy(pixels, &region[8 * group]);
    }
}

inline void swap_sprite_nibbles() {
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

// --- The games ----------------------------------------------------------------------------------

constexpr auto player(int player, u32 coin, u32 service) {
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40}),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2),
                active_low(0x0100, coin | ipf_impulse(6)), active_low(0x0200, service),
                active_low(0xfc00, IPT_UNKNOWN));
}

inline constexpr auto cave_ports =
    join(port(player(1, IPT_COIN1, IPT_SERVICE1)), port(player(2, IPT_COIN2, IPT_TILT)));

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

}  // namespace vesk::cave
