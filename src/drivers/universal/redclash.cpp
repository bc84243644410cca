// The Zero Hour and Red Clash board: a Z80, a 32x32 text layer whose every byte is both code and
// colour, single-pixel bullets, and sprites of four sizes kept in blocks of 32 bytes. Its sound
// and star field are not drawn or played: their ports only keep what is written.
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> text_ram;  // its first 64 bytes also place the bullets

struct {
    u8 gfx_bank = 0;
    u8 stars = 0;  // three control bits, kept for the star field
} board;

void machine_start_redclash() { start_state("redclash", board, board.gfx_bank, board.stars); }

void redclash_gfxbank_w(u32, u8 data) { board.gfx_bank = u8(bit(data, 0)); }
void redclash_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

template <int Bit>
void redclash_star_w(u32, u8 data) {
    board.stars = u8((board.stars & ~(1 << Bit)) | bit(data, 0) << Bit);
}
inline constexpr auto& redclash_star0_w = redclash_star_w<0>;
inline constexpr auto& redclash_star1_w = redclash_star_w<1>;
inline constexpr auto& redclash_star2_w = redclash_star_w<2>;

void redclash_irqack_w(u32, u8) { cpu_set_irq_line(0, 0, LINE_CLEAR); }

// A coin in the first slot holds the interrupt until the program acknowledges it; one in the
// second is an NMI.
void redclash_interrupt() {
    const u16 coins = input_port_read(4);
    if (bit(coins, 0)) {
        cpu_set_irq_line(0, 0, LINE_ASSERT);
    } else if (bit(coins, 1)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// --- Colours ------------------------------------------------------------------------------------

constexpr u8 reversed_nibble(u8 value) {
    return u8(bit(value, 0) << 3 | bit(value, 1) << 2 | bit(value, 2) << 1 | bit(value, 3));
}

void palette_init_redclash(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    if (prom.size() < 0x40 || table.size() < 96) return;
    for (u32 i = 0; i < 32; ++i) {
        const u8 v = prom[i];
        palette_set_color(i, u8(0x47 * bit(v, 0) + 0x97 * bit(v, 5)),
                          u8(0x47 * bit(v, 2) + 0x97 * bit(v, 6)),
                          u8(0x47 * bit(v, 4) + 0x97 * bit(v, 7)));
    }
    for (u32 code = 0; code < 8; ++code) {
        for (u32 pen = 0; pen < 4; ++pen)
            table[code * 4 + pen] = u16(pen == 0 ? 0 : code + 8 * pen);
    }
    for (u32 i = 0; i < 32; ++i) {
        table[32 + i] = reversed_nibble(prom[32 + i] & 0x0f);
        table[64 + i] = reversed_nibble(prom[32 + i] >> 4);
    }
}

// --- The frame ----------------------------------------------------------------------------------

// Each block holds up to eight entries, the list ending at the first whose byte 0 is 0; they
// are drawn from the last to the first.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> ram(spriteram, spriteram_size);
    for (u32 block = u32(ram.size()) & ~31u; block >= 32;) {
        block -= 32;
        int count = 0;
        while (count < 8 && ram[block + 4 * u32(count)] != 0) ++count;
        while (count-- > 0) {
            const u8* const sprite = &ram[block + 4 * u32(count)];
            if (!bit(sprite[0], 7)) continue;
            const int y = int(block / 4) + (sprite[0] & 7) - 16;
            const int x = sprite[3];
            const u32 color = sprite[2] & 0x0f;
            const u32 bank = board.gfx_bank;
            const auto draw = [&](int set, u32 code, int sx) {
                drawgfx(bitmap, Machine->gfx[set], code, color, false, false, sx, y, clip, DRAW_PEN,
                        0);
            };
            switch ((sprite[0] >> 3) & 3) {
            case 0: ui_popup_message("unknown sprite size 0"); break;
            case 1: draw(1, sprite[1], x); break;
            case 2:
                if (bit(sprite[0], 5)) {
                    draw(4 + ((sprite[1] >> 1) & 1), (sprite[1] >> 3) + 32 * bank, x);
                } else {
                    draw(2, (sprite[1] >> 4) + 16 * bank, x);
                }
                break;
            default:
                draw(3, (sprite[1] >> 4) + 16 * bank, x);
                draw(3, (sprite[1] >> 4) + 16 * bank, x - 256);
                break;
            }
        }
    }
}

void draw_bullets(Bitmap* bitmap) {
    const Rectangle& area = Machine->visible_area;
    const u32 pen = Machine->pens[14];
    for (u32 i = 0; i < 32; ++i) {
        const int x = int(8 * i) + (text_ram[i] & 7);
        const int y = u8(~text_ram[32 + i]);
        if (x >= area.min_x && x <= area.max_x && y >= area.min_y && y <= area.max_y) {
            bitmap->put_pixel(x, y, pen);
        }
    }
}

void video_update_redclash(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
    draw_sprites(bitmap, &Machine->visible_area);
    draw_bullets(bitmap);
    const bool flipped = screen_flipped_x != 0;
    for (u32 i = 0; i < text_ram.count(); ++i) {
        int sx = int(i % 32);
        int sy = int(i / 32);
        if (flipped) {
            sx = 31 - sx;
            sy = 31 - sy;
        }
        const u8 code = text_ram[i];
        drawgfx(bitmap, Machine->gfx[0], code, (code & 0x70u) >> 4, flipped, flipped, 8 * sx,
                8 * sy, clip, DRAW_PEN, 0);
    }
}

// The 8x8 sprites are the 16x16 ROM read with address bits 1-3 and 4-5 exchanged.
void init_redclash() {
    const std::span<const u8> source = region_bytes(REGION_TYPE_GFX2);
    const std::span<u8> sprites = region_bytes(REGION_TYPE_GFX3);
    if (source.empty()) return;
    for (u32 i = 0; i < sprites.size(); ++i) {
        sprites[i] = wrapped(source, (i & ~0x3eu) | ((i & 0x0e) << 2) | ((i & 0x30) >> 3));
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> zerohour_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM, HANDLER_ROM},
    {0x3000, 0x37ff, HANDLER_RAM, HANDLER_RAM},
    {0x3800, 0x3bff, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x4000, 0x43ff, HANDLER_RAM, {HANDLER_RAM, &text_ram}},
    {0x4800, 0x4800, in_port_0_r, {}},
    {0x4801, 0x4801, in_port_1_r, {}},
    {0x4802, 0x4802, in_port_2_r, {}},
    {0x4803, 0x4803, in_port_3_r, {}},
    {0x5000, 0x5007, {},          HANDLER_NOP},
    {0x5800, 0x5800, {},          redclash_star0_w},
    {0x5801, 0x5804, {},          HANDLER_NOP},
    {0x5805, 0x5805, {},          redclash_star1_w},
    {0x5806, 0x5806, {},          redclash_star2_w},
    {0x5807, 0x5807, {},          redclash_flipscreen_w},
    {0x7000, 0x7000, {},          HANDLER_NOP},
    {0x7800, 0x7800, {},          redclash_irqack_w},
};

constexpr auto redclash_map = amend_map(zerohour_map, {
    {0x3000, 0x3bff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0x5801, 0x5801, {},               redclash_gfxbank_w},
    {0x6000, 0x67ff, HANDLER_RAM,      HANDLER_RAM},
    {0x6800, 0x6bff, {},               {HANDLER_RAM, &spriteram, &spriteram_size}},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout characters{.width = 8,
                                    .height = 8,
                                    .total = WHOLE_REGION,
                                    .planes = 2,
                                    .plane_offset = {64, 0},
                                    .x_offset = steps(0, 8),
                                    .y_offset = steps(0, 8, 8),
                                    .element_increment = 128};

// The sprites' two bits a pixel lie side by side in the byte.
constexpr GraphicsLayout sprites(u16 size, u32 first_row, int row_step, u16 increment) {
    return {.width = size,
            .height = size,
            .total = WHOLE_REGION,
            .planes = 2,
            .plane_offset = {1, 0},
            .x_offset = steps(0, size, 2),
            .y_offset = steps(first_row, size, row_step),
            .element_increment = increment};
}

constexpr GraphicsLayout sprites_8 = sprites(8, 0, 16, 128);
constexpr GraphicsLayout sprites_16 = sprites(16, 0, 32, 512);
constexpr GraphicsLayout sprites_24 = sprites(24, 1472, -64, 2048);  // rows from the bottom up
constexpr GraphicsLayout sprites_16_pairs = sprites(16, 0, 64, 1024);

constexpr GraphicsDecodeEntry redclash_graphics[] = {
    {REGION_TYPE_GFX1, 0, &characters, 0, 8},
    {REGION_TYPE_GFX3, 0, &sprites_8, 32, 16},
    {REGION_TYPE_GFX2, 0, &sprites_16, 32, 16},
    {REGION_TYPE_GFX2, 0, &sprites_24, 32, 16},
    {REGION_TYPE_GFX2, 0, &sprites_16_pairs, 32, 16},
    {REGION_TYPE_GFX2, 4, &sprites_16_pairs, 32, 16},
};

void construct_zerohour(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(zerohour_map)
        .vblank_irq(redclash_interrupt);
    md.machine_start_fn = machine_start_redclash;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 32, 223});
    md.gfx_decode_list = redclash_graphics;
    mdesc_set_palette(md, 32, 96, palette_init_redclash);
    md.video_update_fn = video_update_redclash;
}

void construct_redclash(MachineDescription& md) {
    construct_zerohour(md);
    mdesc_find_cpu(md, "main")->memory(redclash_map);
}

// --- Inputs -------------------------------------------------------------------------------------

// Which bits of the first four ports do what is not known; the fifth's two raise the interrupts.
// With no start and no controls, the games cannot be played.
constexpr auto unknown_port = port(active_low(0xff, IPT_UNKNOWN));
constexpr auto redclash_ports =
    join(unknown_port, unknown_port, unknown_port, unknown_port,
         port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2)));

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names are not known: one file for each region. The 8x8 sprites are made by the init.
constexpr auto redclash_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x3000),
    unnamed_image(REGION_TYPE_GFX1, 0x800), unnamed_image(REGION_TYPE_GFX2, 0x2000),
    rom_region(REGION_TYPE_GFX3, 0x2000), unnamed_image(REGION_TYPE_PROMS, 0x60));

constexpr u32 redclash_flags = ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_IMPERFECT_VIDEO |
                               GAMEFLAG_NO_SOUND | GAMEFLAG_NOT_WORKING;

constexpr GameRecord redclash{"redclash",     "",
                              "1981",         "Red Clash",
                              "Tehkan",       construct_redclash,
                              redclash_ports, redclash_roms,
                              redclash_flags, init_redclash};

constexpr GameRecord games[] = {
    {"zerohour", "", "1980?", "Zero Hour", "Universal", construct_zerohour, redclash_ports,
     redclash_roms, redclash_flags, init_redclash},
    redclash,
    clone_of(redclash, "redclask", "Red Clash (Kaneko)", {.manufacturer = "Kaneko"}),
};

}  // namespace

extern const GameTable redclash_games{games};

}  // namespace vesk
