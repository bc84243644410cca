// Jaleco's Ginga NinkyouDen of 1987: a 68000 with three tilemap layers (a background drawn from a
// map ROM, a foreground and a text layer in RAM) and sprites, all behind eight video registers, and
// a 6809 that plays an AY-3-8910 and a Y8950 and is interrupted by a simple timer of the board's.
#include "audio/fm/ym3812.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/jaleco/nmk_layouts.h"

namespace vesk {
namespace {

// The index follows the order in which the CPUs are added: construct_ginganin adds "main" first
// and "sound" second. Swapping them would send the sound NMI and the timer's interrupt to the
// 68000.
constexpr int sound_cpu = 1;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u16> text_ram;
MappedRam<u16> fg_ram;
MappedRam<u16> sprite_ram;
MappedRam<u16> vregs;  // eight words

// What the registers say.
enum Register : u32 {
    // The values are word offsets into vregs, so their order is that of the addresses: fg_scroll_y
    // is 0, at 0x060000, and sound_command is 7, at 0x06000e.
    fg_scroll_y,
    fg_scroll_x,
    bg_scroll_y,
    bg_scroll_x,
    layer_enables,
    unused,
    flip_control,
    sound_command,
};

Tilemap* bg_layer;
Tilemap* fg_layer;
Tilemap* text_layer;

// A background tile is two bytes of ROM, high byte first: 0x31 0x02 gives the code word 0x3102 and
// the colour 3. The 512 x 32 tiles take up exactly the 0x8000 bytes of the region, which is read
// while the game runs and so is loaded without the REGIONFLAG_DISPOSE of the graphics regions.
void ginganin_bg_tile_info(u32 index) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
    const u8 first = wrapped(map, 2 * index);
    tile_info_set(0, first << 8 | wrapped(map, 2 * index + 1), first >> 4);
}

void ginganin_fg_tile_info(u32 index) {
    const u16 word = fg_ram[index];
    tile_info_set(1, word, word >> 12);
}

void ginganin_text_tile_info(u32 index) {
    const u16 word = text_ram[index];
    tile_info_set(2, word, word >> 12);
}

// The sizes must match the map: 256 x 32 foreground words fill 0x068000-0x06bfff, and 32 x 32 text
// words fill 0x030000-0x0307ff. A tilemap that could not be made gives false.
bool ginganin_video_start() {
    bg_layer =
        tilemap_new(ginganin_bg_tile_info, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 16, 16, 512, 32);
    fg_layer =
        tilemap_new(ginganin_fg_tile_info, tilemap_map_cols, TILEMAP_TYPE_PEN, 16, 16, 256, 32);
    text_layer =
        tilemap_new(ginganin_text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!bg_layer || !fg_layer || !text_layer) return false;
    // Pen 15 is see-through here, as it is for the sprites; the background is opaque and needs no
    // such pen.
    tilemap_set_clear_pen(fg_layer, 15);
    tilemap_set_clear_pen(text_layer, 15);
    return true;
}

// The layers are bound as variables, not as values, since ginganin_video_start sets the pointers
// later. The background has no write handler because its map is ROM.
constexpr auto& ginganin_fg_w = wide_tile_ram_w<fg_ram, fg_layer>;
constexpr auto& ginganin_text_w = wide_tile_ram_w<text_ram, text_layer>;

void ginganin_vregs_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(vregs[offset], data, mem_mask);
    switch (offset) {
    case unused:
        error_log_printf("CPU #0 PC %06X : Warning, videoreg %04X <- %04X\n",
                         activecpu_get_pc_byte(), offset, data);
        break;
    case sound_command:
        // The latch is filled before the NMI, so that the sound CPU finds the new command when it
        // is interrupted. Writing the same command again interrupts it again.
        sound_latch_w(0, u8(vregs[offset]));
        cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
        break;
    default: break;
    }
}

// The bit is active low: a register that holds 0 means a flipped picture.
bool flipped() { return !bit(vregs[flip_control], 0); }

// A sprite is four words: y, x, the code with its flips in bits 14 and 15, and the colour in the
// top four bits of the last.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = flipped();
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        // Bit 8 takes off 256, for a range of -256 to 255: 0x1f0 is 240 - 256 = -16, which lets a
        // sprite slide in over the left or top edge.
        const auto signed9 = [](u16 value) { return int(value & 0xff) - int(value & 0x100); };
        int x = signed9(sprite[1]);
        int y = signed9(sprite[0]);
        bool flip_x = bit(sprite[2], 14);
        bool flip_y = bit(sprite[2], 15);
        if (flip) {
            // A 16-pixel sprite in a 256-pixel space is mirrored about 240: one at 0 goes to 240,
            // and one at 240 to 0.
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        drawgfx(bitmap, Machine->gfx[3], sprite[2] & 0x3fffu, sprite[3] >> 12, flip_x, flip_y, x, y,
                clip, DRAW_PEN, 15);
    });
}

// The scrolls, the flip and the enables come from the registers at each frame, so that a loaded
// state brings them back.
void ginganin_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped() ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(bg_layer, 0, vregs[bg_scroll_x]);
    tilemap_set_col_yscroll(bg_layer, 0, vregs[bg_scroll_y]);
    tilemap_set_row_xscroll(fg_layer, 0, vregs[fg_scroll_x]);
    tilemap_set_col_yscroll(fg_layer, 0, vregs[fg_scroll_y]);

    const u16 enables = vregs[layer_enables];
    // With the opaque background off, the bitmap is filled with pen 0, as the other layers leave
    // gaps through which the old picture would show.
    if (bit(enables, 0)) {
        tilemap_render(bitmap, clip, bg_layer);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    }
    if (bit(enables, 1)) tilemap_render(bitmap, clip, fg_layer);
    // The bits are not in drawing order: the sprites, bit 3, are drawn before the text, bit 2,
    // which covers them.
    if (bit(enables, 3)) draw_sprites(bitmap, clip);
    if (bit(enables, 2)) tilemap_render(bitmap, clip, text_layer);
}

// --- The sound CPU's timer ----------------------------------------------------------------------

struct {
    u8 ctrl = 0;
    u8 regs[3]{};  // written at 0x0801-0x0803
    u8 period = 0;
    // The period for which the count was last restarted; ginganin_sound_tick compares it with
    // period to notice a change.
    u8 seen = 0;
    u32 count = 0;
    bool on = false;
} timer;

void ginganin_machine_start() {
    start_state("ginganin", timer, timer.ctrl, timer.regs, timer.period, timer.seen, timer.count,
                timer.on);
}

void ginganin_timer_ctrl_w(u32, u8 data) {
    timer.ctrl = data;
    if (!bit(data, 7)) {
        timer.on = false;
        return;
    }
    // The register at 0x0802 takes effect here and not when it is written, so a new period needs
    // another control write with bit 7 set. A zero keeps the period in force.
    const u8 period = timer.regs[1];
    if (period != 0 && period != timer.period) timer.period = period;
    timer.on = true;
}

void ginganin_timer_regs_w(u32 offset, u8 data) { wrapped(timer.regs, offset) = data; }

// An interrupt every period + 2 ticks.
void ginganin_sound_tick() {
    // A new period restarts the count even while the timer is off, so that a count from a longer
    // period does not fire at once.
    if (timer.period != timer.seen) {
        timer.seen = timer.period;
        timer.count = 0;
    }
    if (!timer.on) return;
    // The count passes the period before it fires: with a period of 3 it goes from 0 to 4 in four
    // ticks, and the fifth raises the interrupt and clears it.
    if (timer.period < timer.count) {
        timer.count = 0;
        cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
    } else {
        ++timer.count;
    }
}

// The sound CPU's RAM lies over the start of its region, and starts cleared.
void ginganin_setup() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    // The ROM image is loaded from address 0, so without this the program would find ROM bytes in
    // its RAM at 0x0000-0x07ff. The minimum keeps the fill inside a shorter or empty region.
    std::fill_n(rom.begin(), std::min<size_t>(rom.size(), 0x800), 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> ginganin_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,      {}},
    {0x020000, 0x023fff, HANDLER_RAM,      HANDLER_RAM},
    {0x030000, 0x0307ff, HANDLER_RAM,      {ginganin_text_w, &text_ram}},
    {0x040000, 0x0407ff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
    {0x050000, 0x0507ff, HANDLER_RAM,      {paletteram16_RRRRGGGGBBBBxxxx_w, &paletteram16}},
    {0x060000, 0x06000f, HANDLER_RAM,      {ginganin_vregs_w, &vregs}},
    {0x068000, 0x06bfff, HANDLER_RAM,      {ginganin_fg_w, &fg_ram}},
    {0x070000, 0x070001, in_port_0_word_r, {}},
    {0x070002, 0x070003, in_port_1_word_r, {}},
};

constexpr MapRow<u8> ginganin_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,   HANDLER_RAM},
    {0x0800, 0x0800, {},            ginganin_timer_ctrl_w},
    {0x0801, 0x0803, {},            ginganin_timer_regs_w},
    {0x1800, 0x1800, sound_latch_r, {}},
    {0x2000, 0x2000, {},            YM3812_select_0_w},
    {0x2001, 0x2001, {},            YM3812_data_0_w},
    {0x2800, 0x2800, {},            AY8910_select_0_w},
    {0x2801, 0x2801, {},            AY8910_data_0_w},
    {0x4000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry ginganin_graphics[] = {
    {REGION_TYPE_GFX1, 0, &nmk_packed16_layout, 768, 16},
    {REGION_TYPE_GFX2, 0, &nmk_packed16_layout, 512, 16},
    {REGION_TYPE_GFX3, 0, &nmk_packed8_layout, 0, 16},
    {REGION_TYPE_GFX4, 0, &nmk_packed16_layout, 256, 16},
};

constexpr AY8910Interface ginganin_ay8910{.num = 1, .baseclock = 1'789'772, .mixing_level = {10}};

constexpr Y8950Interface ginganin_y8950{.num = 1,
                                        .baseclock = 3'579'545,
                                        .mixing_level = {63},
                                        .delta_t_region = {REGION_TYPE_SOUND1, -1}};

void construct_ginganin(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 6'000'000)
        ->memory(ginganin_map)
        .vblank_irq(gen_irq1_hold);
    // Sixty ticks a frame at 60 frames a second make 3600 a second, so a period of 58 interrupts
    // 3600 / 60 = 60 times a second.
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 1'000'000)
        ->memory(ginganin_sound_map)
        .vblank_irq(ginganin_sound_tick, 60);
    md.machine_start_fn = ginganin_machine_start;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = ginganin_graphics;
    // Four graphics sets of 16 colours by 16 pens: text from 0, sprites from 256, foreground from
    // 512 and background from 768. The 1024 entries match the 0x800 bytes of palette RAM.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, ginganin_video_start, ginganin_video_update);

    mdesc_add_sound(md, "ay", ginganin_ay8910);
    mdesc_add_sound(md, "y8950", ginganin_y8950);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player(int number, u16 first) {
    // A player takes six bits in a row from first on: 0x0001 gives bits 0-5 and 0x0040 bits 6-11,
    // which leaves bits 12-15 for coins and starts. The casts are needed because a shifted u16
    // becomes an int, which braces do not narrow.
    return join(joystick_8way(number, {.up = first,
                                       .down = u16(first << 1),
                                       .left = u16(first << 2),
                                       .right = u16(first << 3)}),
                buttons(number, {u16(first << 4), u16(first << 5)}));
}

// clang-format off
constexpr auto ginganin_ports = join(
    port(player(1, 0x0001), player(2, 0x0040), active_low(0x1000, IPT_COIN1),
         active_low(0x2000, IPT_COIN2), active_low(0x4000, IPT_START1),
         active_low(0x8000, IPT_START2)),
    port(unknown_settings<0x0007>("Coin A"), unknown_settings<0x0038>("Coin B"),
         unknown_settings<0x0040>("Infinite Lives"),
         unknown_settings<0x0080>("Free Play & Invulnerability"),
         unknown_settings<0x0300>("Lives"), unknown_settings<0x0400>("Demo Sounds"),
         unknown_settings<0x0800>("Cabinet"), unknown_switches<0x3000>(),
         unknown_settings<0x4000>("Flip Screen"), unknown_settings<0x8000>("Freeze")));
// clang-format on

constexpr auto ginganin_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_interleaved(0, 0x10000, {"cpu1-1.bin", "cpu1-2.bin"}),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x10000),
    unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x4000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX4, 0x50000, REGIONFLAG_DISPOSE), rom_load("gfx4-1.bin", 0, 0x10000),
    rom_continue(0x40000, 0x10000), unnamed_series<3>(REGION_TYPE_GFX4, 0x10000, 0x10000, 2),
    unnamed_image(REGION_TYPE_GFX5, 0x8000), unnamed_image(REGION_TYPE_SOUND1, 0x20000));

constexpr GameRecord games[] = {
    {"ginganin", "", "1987", "Ginga NinkyouDen", "Jaleco", construct_ginganin, ginganin_ports,
     ginganin_roms, ORIENT_ROT0, ginganin_setup},
};

}  // namespace

// A const object has internal linkage by default; extern makes the table visible to other source
// files.
extern const GameTable ginganin_games{games};

}  // namespace vesk
