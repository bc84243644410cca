// Alpha Denshi's Champion Baseball board: a Z80 with an AY-3-8910 on its own bus, a second Z80
// that only plays samples through a DAC, an 8x8 character background kept in an off-screen bitmap
// and eight 16x16 sprites; 32 colours from a PROM through a 256-entry lookup PROM.
//
// Exciting Soccer grew from it: graphics of three planes, two lists of eight sprites, a sound Z80
// with four AY-3-8910s and two DAC channels, and a microcontroller that fills a shared RAM with
// the game's data when asked; its bootleg has no microcontroller and Champion Baseball's sound.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    u8 gfxbank = 0;  // the character and sprite sets, 0 or 1
} board;

// The bank switches the characters under every cell of the background at once.
void switch_character_bank(u8& bank, u8 data) {
    if (bit(data, 0) == bank) return;
    bank = bit(data, 0);
    std::ranges::fill(videoram_dirty, 1);
}

void champbas_gfxbank_w(u32, u8 data) { switch_character_bank(board.gfxbank, data); }

// A 6-bit sample in offset binary for the channel of the address, its middle at 0x20; the byte's
// two top bits reach nothing.
void sample_dac_w(u32 offset, u8 data) {
    DAC_signed_level_w(int(offset & 1), u8((data & 0x3f) << 2));
}

bool champbas_video_start() {
    start_state("champbas", board, board.gfxbank);
    return video_start_generic();
}

void champbas_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(32));
    colortable_from_nibbles(colortable.first(256), prom.subspan(0x20, 0x100));
}

// The character background, drawn into its bitmap by the cell as it changes, and copied.
void draw_background(Bitmap* bitmap, u32 bank, u32 color_bits, u32 cells) {
    const Rectangle& area = Machine->visible_area;
    for (u32 n = std::min(cells, u32(videoram_dirty.size())); n-- > 0;) {
        if (!videoram_dirty[n]) continue;
        videoram_dirty[n] = 0;
        drawgfx(generic_bitmap, Machine->gfx[bank & 1], videoram[n],
                (colorram[n] & 0x1fu) | color_bits, false, false, int(n % 32) * 8, int(n / 32) * 8,
                &area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &area, DRAW_OPAQUE);
}

void champbas_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& area = Machine->visible_area;
    const u32 bank = board.gfxbank & 1u;  // a loaded state may hold any byte
    draw_background(bitmap, bank, 0x20, u32(videoram_dirty.size()));

    for (u32 i = u32(spriteram_size) & ~1u; i >= 2;) {
        i -= 2;
        const u8 code = spriteram[i];
        const int x = ((0x110 - spriteram_2[i + 1]) & 0xff) - 16;
        const int y = spriteram_2[i] - 16;
        drawgfx(bitmap, Machine->gfx[2 + bank], code >> 2, spriteram[i + 1], bit(code, 0),
                bit(code, 1), x, y, &area, DRAW_COLOR, 0);
    }
}

// clang-format off
constexpr MapRow<u8> champbas_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x7000, 0x7000, {},          AY8910_data_0_w},
    {0x7001, 0x7001, {},          AY8910_select_0_w},
    {0x7800, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8800, 0x8fef, HANDLER_RAM, HANDLER_RAM},
    {0x8ff0, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa000, 0xa000, in_port_0_r, interrupt_enable_w},
    {0xa002, 0xa002, {},          champbas_gfxbank_w},
    {0xa040, 0xa040, in_port_1_r, {}},
    {0xa060, 0xa06f, {},          {HANDLER_RAM, &spriteram_2}},
    {0xa080, 0xa080, in_port_2_r, sound_latch_w},
    {0xa0c0, 0xa0c0, in_port_3_r, watchdog_kick_w},
};

constexpr MapRow<u8> champbas_sound_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x6000, 0x6000, sound_latch_r, {}},
    {0xa000, 0xa000, {},            sound_latch_w},
    {0xc000, 0xc000, {},            sample_dac_w},
    {0xe000, 0xe3ff, HANDLER_RAM,   HANDLER_RAM},
};
// clang-format on

// Two pixels of each plane to a byte, in its low nibble and its high one.
constexpr GraphicsLayout character_layout_of(u32 total, u16 planes, std::array<u32, 8> offsets) {
    return {.width = 8,
            .height = 8,
            .total = total,
            .planes = planes,
            .plane_offset = offsets,
            .x_offset = steps(64, 4) + steps(0, 4),
            .y_offset = steps(0, 8, 8),
            .element_increment = 128};
}

constexpr GraphicsLayout sprite_layout_of(u32 total, u16 planes, std::array<u32, 8> offsets) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = planes,
            .plane_offset = offsets,
            .x_offset = steps(64, 4) + steps(128, 4) + steps(192, 4) + steps(0, 4),
            .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
            .element_increment = 512};
}

constexpr GraphicsLayout character_layout = character_layout_of(256, 2, {0, 4});
constexpr GraphicsLayout sprite_layout = sprite_layout_of(64, 2, {0, 4});

constexpr GraphicsDecodeEntry champbas_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0x0000, &character_layout, 0, 64},
    {REGION_TYPE_GFX1, 0x1000, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX2, 0x1000, &sprite_layout, 0, 64},
};

constexpr AY8910Interface champbas_ay8910{.num = 1,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {30},
                                          .portAread = {in_port_0_r},
                                          .portBread = {in_port_1_r}};

constexpr DACInterface champbas_dac{.num = 1, .mixing_level = {70}};

void construct_champbas(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(champbas_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'072'000)->memory(champbas_sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = champbas_graphics;
    mdesc_set_palette(md, 32, 256, champbas_palette_init);
    mdesc_set_video(md, champbas_video_start, champbas_video_update);
    mdesc_add_sound(md, "ay", champbas_ay8910);
    mdesc_add_sound(md, "dac", champbas_dac);
}

// --- Exciting Soccer ----------------------------------------------------------------------------

MappedRam<u8> mcu_ram;      // 0x6000-0x63ff, shared with the microcontroller
MappedRam<u8> second_list;  // main RAM from 0x8800: the second sprite list's codes

struct {
    u8 gfx_bank = 0;  // bit 0: which set of characters
    u8 mcu_mode = 0;  // the last byte the program left at 0x2f9 for the microcontroller
} soccer;

Timer* sound_irq_timer = nullptr;

void exctsccr_mcu_w(u32 offset, u8 data) {
    if (offset == 0x2f9) soccer.mcu_mode = data;
    mcu_ram[offset] = data;
}

void exctsccr_gfx_bank_w(u32, u8 data) { switch_character_bank(soccer.gfx_bank, data); }

// What the microcontroller delivers on request: bytes in hex, in its shared RAM.
constexpr u8 mcu_block_a[16] = {0x23, 0x05, 0xfb, 0x07, 0x4d, 0x3b, 0x7d, 0x03,
                                0x9a, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr u8 mcu_block_b[16] = {0x75, 0x25, 0x4b, 0x10, 0xa6, 0x06, 0x9a, 0x02,
                                0x04, 0x11, 0x09, 0x09, 0x2a, 0x10, 0x3a, 0x10};
constexpr u8 mcu_pairs[64] = {
    0xba, 0x26, 0x53, 0x0d, 0x01, 0x24, 0x1d, 0x15, 0xd0, 0x1d, 0x35, 0x1f, 0x32, 0x22, 0xa0, 0x2c,
    0x5e, 0x2e, 0x92, 0x2e, 0xf9, 0x2e, 0x43, 0x2f, 0x59, 0x2f, 0x6f, 0x2f, 0xd1, 0x38, 0xd8, 0x3e,
    0x9e, 0x0d, 0x4c, 0x47, 0x1f, 0x1f, 0x5a, 0x1f, 0xbe, 0x22, 0xa2, 0x23, 0x33, 0x35, 0x69, 0x34,
    0x7c, 0x3a, 0x00, 0x00, 0xdc, 0x44, 0x78, 0x0b, 0x65, 0x0d, 0xc4, 0xb2, 0xc4, 0xb2, 0xc4, 0xb2};
constexpr u8 mcu_rounds[4][16] = {
    {0xc5, 0x24, 0xc5, 0x24, 0x27, 0x3f, 0xd0, 0x07, 0x07, 0x0b, 0xd8, 0x02, 0x9a, 0x08, 0, 0},
    {0x54, 0x43, 0xd0, 0x07, 0xd8, 0x02, 0x9a, 0x08, 0, 0, 0, 0, 0, 0, 0, 0},
    {0x2b, 0x03, 0xd0, 0x07, 0xd8, 0x02, 0x9a, 0x08, 0, 0, 0, 0, 0, 0, 0, 0},
    {0xfa, 0x0e, 0x9a, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
constexpr u8 mcu_block_e[32] = {0x0b, 0x78, 0x47, 0x04, 0x36, 0x18, 0x23, 0xf1, 0x10, 0xee, 0x16,
                                0x04, 0x11, 0x94, 0x16, 0xdd, 0x13, 0x4e, 0x06, 0xa6, 0x13, 0x12,
                                0x08, 0x9a, 0,    0,    0,    0,    0,    0,    0,    0};

void put_block(u32 offset, std::span<const u8> bytes) {
    for (const u8 byte : bytes) mcu_ram[offset++] = byte;
}

// A write of 0xff asks the microcontroller for its data; it answers at once.
void exctsccr_mcu_control_w(u32, u8 data) {
    if (data != 0xff) return;
    const auto put = [](u32 offset, u8 value) { mcu_ram[offset] = value; };
    put(0x003, 0x01), put(0x005, 0x08), put(0x380, 0xf1), put(0x381, 0x01), put(0x2f8, 0x1f);
    put(0x009, 0x08);
    put_block(0x170, mcu_block_a);
    if (mcu_ram[0x00d] == 1) {
        put(0x00d, 0x08);
        put_block(0x1f0, mcu_block_b);
    }
    for (u32 i = 0; i < 32; ++i) {
        const u8 pair = mcu_ram[0x3e0 + i];
        if (pair > 31) continue;
        put(0x300 + 2 * pair, mcu_pairs[2 * i]);
        put(0x301 + 2 * pair, mcu_pairs[2 * i + 1]);
    }
    put(0x2fb, 0x7e), put(0x2fd, 0x7e);
    const bool mode = soccer.mcu_mode != 0;
    put(0x2f9, mode ? 0x7f : 0x81), put(0x2fa, mode ? 0x0d : 0x2d);
    put(0x2fc, mode ? 0x05 : 0x25), put(0x2fe, mode ? 0x01 : 0x09);
    if (mcu_ram[0x00f] == 2) put(0x00f, 0x08), put(0x2f6, 0xd6), put(0x2f7, 0x39);
    if (mcu_ram[0x007] == 2) {
        put(0x007, 0x08);
        u8 round = mcu_ram[0x204];
        if (round > 3) round = 0;
        put_block(0x29b, mcu_rounds[round]);
        put(0x204, round == 3 ? 3 : round + 1);
    }
    put(0x011, 0x08);
    put_block(0x07f, mcu_block_e);
}

// clang-format off
constexpr MapRow<u8> exctsccr_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x63ff, HANDLER_RAM, {exctsccr_mcu_w, &mcu_ram}},
    {0x7c00, 0x7fff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8800, 0x8bff, HANDLER_RAM, {HANDLER_RAM, &second_list}},
    {0xa000, 0xa000, in_port_0_r, HANDLER_NOP},
    {0xa001, 0xa001, {},          HANDLER_NOP},
    {0xa002, 0xa002, {},          exctsccr_gfx_bank_w},
    {0xa003, 0xa003, {},          HANDLER_NOP},
    {0xa006, 0xa006, {},          exctsccr_mcu_control_w},
    {0xa007, 0xa007, {},          HANDLER_NOP},
    {0xa040, 0xa040, in_port_1_r, {}},
    {0xa040, 0xa06f, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa080, 0xa080, in_port_3_r, sound_latch_w},
    {0xa0c0, 0xa0c0, in_port_2_r, watchdog_kick_w},
};

// No microcontroller, and the AY-3-8910 on the main CPU's bus.
constexpr MapRow<u8> exctsccb_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x7000, 0x7000, {},          AY8910_data_0_w},
    {0x7001, 0x7001, {},          AY8910_select_0_w},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8800, 0x8fff, HANDLER_RAM, {HANDLER_RAM, &second_list}},
    {0xa000, 0xa000, in_port_0_r, HANDLER_NOP},
    {0xa001, 0xa001, {},          HANDLER_NOP},
    {0xa002, 0xa002, {},          exctsccr_gfx_bank_w},
    {0xa003, 0xa003, {},          HANDLER_NOP},
    {0xa006, 0xa007, {},          HANDLER_NOP},
    {0xa040, 0xa040, in_port_1_r, {}},
    {0xa040, 0xa06f, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa080, 0xa080, in_port_3_r, sound_latch_w},
    {0xa0c0, 0xa0c0, in_port_2_r, watchdog_kick_w},
};

constexpr MapRow<u8> exctsccr_sound_map[] = {
    {0x0000, 0x8fff, HANDLER_ROM,   HANDLER_ROM},
    {0xa000, 0xa7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xc008, 0xc009, {},            sample_dac_w},
    {0xc00c, 0xc00c, {},            sound_latch_w},
    {0xc00d, 0xc00d, sound_latch_r, {}},
    {0xc00f, 0xc00f, {},            HANDLER_NOP},
};

constexpr MapRow<u8> exctsccr_sound_io[] = {
    {0x82, 0x82, {}, AY8910_data_0_w},
    {0x83, 0x83, {}, AY8910_select_0_w},
    {0x86, 0x86, {}, AY8910_data_1_w},
    {0x87, 0x87, {}, AY8910_select_1_w},
    {0x8a, 0x8a, {}, AY8910_data_2_w},
    {0x8b, 0x8b, {}, AY8910_select_2_w},
    {0x8e, 0x8e, {}, AY8910_data_3_w},
    {0x8f, 0x8f, {}, AY8910_select_3_w},
};

constexpr auto exctsccb_sound_map = amend_map(champbas_sound_map, {
    {0x8000, 0x8000, {}, HANDLER_NOP},
});
// clang-format on

// The sound CPU's interrupt comes from a clock of its own, 75 times a second.
void exctsccr_sound_irq(int) { cpu_set_irq_line_with_vector(1, 0, LINE_HOLD, 0xff); }

void exctsccr_start() { start_state("exctsccr", soccer, soccer.gfx_bank, soccer.mcu_mode); }

bool exctsccb_video_start() {
    exctsccr_start();
    return video_start_generic();
}

bool exctsccr_video_start() {
    exctsccr_start();
    sound_irq_timer = board_timer("exctsccr", "sound_irq", exctsccr_sound_irq);
    timer_arm(sound_irq_timer, 1.0 / 75, 0, 1.0 / 75);
    return video_start_generic();
}

// Sprite colours come after the characters' in the colour table, and take colours 16-31.
void exctsccr_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(32));
    const std::span<const u8> lookup = prom.subspan(0x20, 0x200);
    for (u32 code = 0; code < 32; ++code) {
        colortable_from_nibbles(colortable.subspan(8 * code, 4),
                                lookup.subspan(0x100 + 4 * code, 4));
        colortable_from_nibbles(colortable.subspan(8 * code + 4, 4),
                                lookup.subspan(0x180 + 4 * code, 4));
    }
    u32 entry = 128;
    const auto sprite_pen = [&](u8 value) { colortable[entry++] = u16(16 + (value & 0x0f)); };
    for (u32 j = 0; j < 240; ++j) {
        if (j % 16 < 8) sprite_pen(lookup[j]);
    }
    for (u32 j = 248; j < 256; ++j) sprite_pen(lookup[j]);
    for (u32 code = 0; code < 16; ++code) {
        for (u32 pen = 0; pen < 4; ++pen) sprite_pen(lookup[0x140 + 4 * code + pen]);
        for (u32 pen = 0; pen < 4; ++pen) sprite_pen(lookup[0x1c0 + 4 * code + pen]);
    }
    colortable[128 + 239] = 16;
}

// x = 256 - byte, 1..256: the eight-bit x counter runs on past column 255 to column 0, so what a
// sprite puts past the right edge shows at the left. A byte of 0 stands wholly past the edge.
void draw_soccer_sprite(Bitmap* bitmap, int set, u8 code, u32 color, int x, int y,
                        DrawMode mode = DRAW_PEN, u32 clear = 0) {
    const auto draw_at = [&](int at) {
        drawgfx(bitmap, Machine->gfx[set], code >> 2, color, bit(code, 0), bit(code, 1), at, y,
                &Machine->visible_area, mode, clear);
    };
    draw_at(x);
    if (x > 240 && x < 256) draw_at(x - 256);
}

void exctsccr_draw_sprites(Bitmap* bitmap) {
    // The first list's codes lie in the first bytes of the video RAM.
    for (u32 i = 16; i >= 2;) {
        i -= 2;
        const u8 attr = videoram[i + 1];
        draw_soccer_sprite(bitmap, 2 + bit(attr, 4), videoram[i], attr & 0x1f,
                           256 - spriteram[0x21 + i], spriteram[0x20 + i] - 16);
    }
    for (u32 i = 16; i >= 2;) {
        i -= 2;
        const u8 code = second_list[i];
        u32 color = second_list[i + 1] & 0x1f;
        if (color == 0) continue;
        const int x = 256 - spriteram[i + 1];
        const int y = spriteram[i] - 16;
        const int set = color < 16 ? 4 : 3;
        // These colours are drawn over an outline of colour 14.
        if (color >= 17 && color <= 22) {
            draw_soccer_sprite(bitmap, 4, code, 14, x, y);
            color += 6;
        }
        if (color == 29 && (soccer.gfx_bank & 1)) {
            draw_soccer_sprite(bitmap, 3, code, 29, x, y);
            draw_soccer_sprite(bitmap, 4, code, 29, x, y, DRAW_COLOR, 16);
        } else {
            draw_soccer_sprite(bitmap, set, code, color, x, y);
        }
    }
}

void exctsccr_video_update(Bitmap* bitmap, const Rectangle*) {
    // The last sixteen cells are never drawn.
    draw_background(bitmap, soccer.gfx_bank, 0, u32(videoram_dirty.size()) - 16);
    exctsccr_draw_sprites(bitmap);
}

constexpr GraphicsLayout soccer_chars_a = character_layout_of(256, 3, {0x20004, 0, 4});
constexpr GraphicsLayout soccer_chars_b = character_layout_of(256, 3, {0x10000, 0, 4});
constexpr GraphicsLayout soccer_sprites_a = sprite_layout_of(64, 3, {0x20004, 0, 4});
constexpr GraphicsLayout soccer_sprites_b = sprite_layout_of(64, 3, {0x10000, 0, 4});
constexpr GraphicsLayout soccer_sprites_c = sprite_layout_of(64, 3, {0x8004, 0, 4});

constexpr GraphicsDecodeEntry exctsccr_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &soccer_chars_a, 0, 32},
    {REGION_TYPE_GFX1, 0x2000, &soccer_chars_b, 0, 32},
    {REGION_TYPE_GFX1, 0x1000, &soccer_sprites_a, 128, 32},
    {REGION_TYPE_GFX1, 0x3000, &soccer_sprites_b, 128, 32},
    {REGION_TYPE_GFX2, 0x0000, &soccer_sprites_c, 128, 32},
};

constexpr AY8910Interface exctsccr_ay8910{
    .num = 4, .baseclock = 1'500'000, .mixing_level = {15, 15, 15, 15}};
constexpr DACInterface exctsccr_dac{.num = 2, .mixing_level = {50, 50}};

constexpr AY8910Interface exctsccb_ay8910{.num = 1, .baseclock = 1'500'000, .mixing_level = {50}};
constexpr DACInterface exctsccb_dac{.num = 1, .mixing_level = {100}};

void construct_soccer(MachineDescription& md, const AddressMap& main_map) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = exctsccr_graphics;
    mdesc_set_palette(md, 32, 512, exctsccr_palette_init);
    md.video_update_fn = exctsccr_video_update;
}

void construct_exctsccr(MachineDescription& md) {
    construct_soccer(md, exctsccr_map);
    mdesc_add_cpu(md, "sound", CPU_Z80, 4'123'456)
        ->memory(exctsccr_sound_map)
        .ports(exctsccr_sound_io)
        .timed_irq(gen_nmi_pulse, 4000);
    md.video_start_fn = exctsccr_video_start;
    mdesc_add_sound(md, "ay", exctsccr_ay8910);
    mdesc_add_sound(md, "dac", exctsccr_dac);
}

void construct_exctsccb(MachineDescription& md) {
    construct_soccer(md, exctsccb_map);
    mdesc_add_cpu(md, "sound", CPU_Z80, 3'072'000)->memory(exctsccb_sound_map);
    md.video_start_fn = exctsccb_video_start;
    mdesc_add_sound(md, "ay", exctsccb_ay8910);
    mdesc_add_sound(md, "dac", exctsccb_dac);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(buttons(number, {0x01, 0x02, 0x04, 0x08}),
                joystick_8way(number, {.up = 0x10, .down = 0x80, .left = 0x20, .right = 0x40}));
}

// Which values the coinage, demo sounds and difficulty settings have is not known.
constexpr auto champbas_ports = join(
    player(1), player(2),
    port(unknown_settings<0x03>("Coinage"), on_when_low(0x04, "Flip Screen"),
         unknown_settings<0x08>("Demo Sounds"), cabinet(0x10, 0x10),
         unknown_settings<0x20>("Difficulty"), unknown_switches<0xc0>()),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0xf0, IPT_UNKNOWN)));

constexpr auto soccer_player(int number) {
    return port(buttons(number, {0x01}), active_low(0x06, IPT_UNKNOWN),
                active_low(0x08, IPT_BUTTON2 | ipf_player(number)),
                joystick_8way(number, {.up = 0x10, .down = 0x80, .left = 0x20, .right = 0x40}));
}

// Which values the demo sounds, difficulty and game time have is not known.
constexpr auto exctsccr_ports = join(
    soccer_player(1), soccer_player(2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0xf0, IPT_UNKNOWN)),
    port(dip(0x03, "Coinage",
             {{0x02, "2 Coins/1 Credit"},
              {0x03, "A 1C/1C B 3C/1C", is_default},
              {0x01, "A 1C/2C B 1C/4C"},
              {0x00, "A 1C/3C B 1C/6C"}}),
         unknown_settings<0x04>("Demo Sounds"), cabinet(0x08, 0x08),
         unknown_settings<0x10>("Difficulty"), unknown_settings<0x60>("Game Time"),
         unknown_switches<0x80>(Active::high)));

// --- ROMs ---------------------------------------------------------------------------------------

template <size_t Main, size_t Sound>
constexpr auto champbas_set(const char* const (&main)[Main], const char* const (&sound)[Sound],
                            const char* characters, const char* sprites, const char* palette,
                            const char* lookup) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, main),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_series(0, 0x2000, sound),
                rom_image(REGION_TYPE_GFX1, characters, 0x2000, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX2, sprites, 0x2000, REGIONFLAG_DISPOSE),
                rom_region(REGION_TYPE_PROMS, 0x120), rom_load(palette, 0, 0x20),
                rom_load(lookup, 0x20, 0x100));
}

constexpr auto champbas_roms =
    champbas_set({"champbb.1", "champbb.2", "champbb.3"}, {"champbb.6", "champbb.7", "champbb.8"},
                 "champbb.4", "champbb.5", "champbb.pr2", "champbb.pr1");

constexpr auto champbbj_roms = champbas_set(
    {"11.2e", "12.2g", "13.2h"}, {"16.2k", "17.2l", "18.2n"}, "14.5e", "15.5g", "1e.bpr", "5k.bpr");

constexpr auto champbb2_roms = with_regions(
    champbas_set({"epr5932", "epr5929", "epr5930"}, {"epr5933", "epr5934", "epr5935"}, "epr5936",
                 "epr5937", "pr5957", "pr5956"),
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, {"epr5932", "epr5929", "epr5930"}),
    rom_load("epr5931", 0x7800, 0x800));

template <size_t Main, size_t Sound>
constexpr auto exctsccr_set(const char* const (&main)[Main], const char* const (&sound)[Sound],
                            const char* last_sound, const char* const (&characters)[3],
                            const char* const (&sprites)[2]) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0, 0x2000, main),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_series(0, 0x2000, sound),
                rom_load(last_sound, 0x8000, 0x1000),
                rom_region_series(REGION_TYPE_GFX1, 0x6000, characters, REGIONFLAG_DISPOSE),
                rom_region_series(REGION_TYPE_GFX2, 0x2000, sprites, REGIONFLAG_DISPOSE),
                rom_region(REGION_TYPE_PROMS, 0x220), rom_load("prom1.e1", 0x000, 0x020),
                rom_load("prom2.8r", 0x020, 0x100), rom_load("prom3.k5", 0x120, 0x100));
}

constexpr auto exctsccr_roms = exctsccr_set(
    {"1_g10.bin", "2_h10.bin", "3_j10.bin"}, {"0_h6.bin", "9_f6.bin", "8_d6.bin", "7_c6.bin"},
    "1_a6.bin", {"4_a5.bin", "5_b5.bin", "6_c5.bin"}, {"2_k5.bin", "3_l5.bin"});

constexpr auto exctscca_roms =
    exctsccr_set({"1_g10.bin", "2_h10.bin", "3_j10.bin"},
                 {"exctsccc.000", "exctsccc.009", "8_d6.bin", "7_c6.bin"}, "1_a6.bin",
                 {"4_a5.bin", "5_b5.bin", "6_c5.bin"}, {"2_k5.bin", "3_l5.bin"});

constexpr auto exctscc2_roms =
    exctsccr_set({"vr.3j", "vr.3k", "vr.3l"}, {"vr.7d", "vr.7e", "8_d6.bin", "7_c6.bin"},
                 "1_a6.bin", {"vr.5a", "vr.5b", "vr.5c"}, {"vr.5k", "vr.5l"});

// Champion Baseball's sound board, with three ROMs.
constexpr auto exctsccb_roms = with_regions(
    exctscc2_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0, 0x2000, {"es-1.e2", "es-2.g2", "es-3.h2"}), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0, 0x2000, {"es-a.k2", "es-b.l2", "es-c.m2"}));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord champbas{"champbas",
                              "",
                              "1983",
                              "Champion Baseball",
                              "Sega",
                              construct_champbas,
                              champbas_ports,
                              champbas_roms,
                              ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord exctsccr{"exctsccr",
                              "",
                              "1983",
                              "Exciting Soccer",
                              "Alpha Denshi Co.",
                              construct_exctsccr,
                              exctsccr_ports,
                              exctsccr_roms,
                              ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL};

constexpr GameRecord games[] = {
    champbas,
    clone_of(champbas, "champbbj", "Champion Baseball (Japan)",
             {.manufacturer = "Alpha Denshi Co.",
              .rom_list = champbbj_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    {"champbb2", "", "1983", "Champion Baseball II", "Sega", construct_champbas, champbas_ports,
     champbb2_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},

    exctsccr,
    clone_of(exctsccr, "exctscca", "Exciting Soccer (alternate music)",
             {.rom_list = exctscca_roms}),
    clone_of(exctsccr, "exctsccb", "Exciting Soccer (bootleg)",
             {.year = "1984",
              .manufacturer = "bootleg",
              .construct_fn = construct_exctsccb,
              .rom_list = exctsccb_roms}),
    clone_of(exctsccr, "exctscc2", "Exciting Soccer II",
             {.year = "1984",
              .rom_list = exctscc2_roms,
              .flags = ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NOT_WORKING}),
};

}  // namespace

extern const GameTable champbas_games{games};

}  // namespace vesk
