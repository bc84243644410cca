// Taito's Great Swordsman board: a Z80 with a background of 32 x 64 tiles that scrolls vertically
// and sprites of 16 x 16 and 32 x 32. Great Swordsman adds a sub Z80 with two AY-8910 and an NMI
// paced by a counter, and a Z80 that plays an MSM5205; Joshi Volleyball's second Z80 carries only
// the AY-8910s. Microcontrollers carry commands, coins and switches between the CPUs; how they work
// is not known.
#include "audio/pcm/msm5205.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// CPU numbers follow the order of the mdesc_add_cpu calls in construct_gsword: main is 0, sub 1,
// sound 2. Moving one of those calls would send the NMIs below to the wrong CPU.
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

// Three parallel RAMs describe the sprites, two bytes each at the same even offset, so 128 bytes
// make 64 sprites. The tile pair holds code and colour, the xy pair y then x, and the first
// attribute byte the two flips; the second is not read.
MappedRam<u8> gsword_sprite_tile;
MappedRam<u8> gsword_sprite_xy;
MappedRam<u8> gsword_sprite_attr;

struct {
    u8 gsword_charbank = 0;
    u8 palette_bank = 0;
    bool flip = false;
    u8 gsword_scrolly = 0;
    u8 gsword_nmi_step = 0;
    u8 gsword_nmi_count = 0;
    u8 gsword_ay_address[2]{};
} board;

void gsword_machine_start() {
    // Every field of the board is listed here, so a field added to the struct has to be added to
    // this call as well.
    start_state("gsword", board, board.gsword_charbank, board.palette_bank, board.flip,
                board.gsword_scrolly, board.gsword_nmi_step, board.gsword_nmi_count,
                board.gsword_ay_address);
}

// A reset leaves the sub CPU's NMI stopped until port A asks for it again. Scroll, banks, flip and
// the latched AY addresses keep their values.
void machine_init_gsword() {
    board.gsword_nmi_step = 0;
    board.gsword_nmi_count = 0;
}

// --- The board ----------------------------------------------------------------------------------

void gsword_scrolly_w(u32, u8 data) { board.gsword_scrolly = data; }

// The bank is part of what is already drawn in the cached tile bitmap, so it goes through
// vh_set_attribute and not a plain store. The scroll is applied only when that bitmap is copied,
// so it needs no such care.
void gsword_charbank_w(u32, u8 data) { vh_set_attribute(&board.gsword_charbank, data); }

// Bits 5-6 are the palette bank and bit 4 flips; the program is not expected to set the others.
void gsword_videoctrl_w(u32, u8 data) {
    // The mask covers the bits outside 4-6. For example 0x50 shows no message, selects palette
    // bank 2 and turns flip on.
    if (data & 0x8f) ui_popup_message("videoctrl %02x", data);
    vh_set_attribute(&board.palette_bank, u8((data >> 5) & 3));
    vh_set_attribute(&board.flip, bit(data, 4));
}

// The sound CPU has no VBLANK interrupt, so this NMI is what tells it that a byte waits in the
// latch it reads at 0xa000.
constexpr SoundCommand gsword_sound_command{
    .cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};
inline constexpr auto& gsword_sound_command_w = command_w<gsword_sound_command>;

void gsword_msm5205_w(u32, u8 data) {
    // The nibble is put in place before the clock line moves, so that the clock change acts on the
    // new sample. Writing 0x17 and then 0x07 presents nibble 7 with the clock high, then drops the
    // clock, with reset low throughout.
    MSM5205_nibble_w(0, data & 0x0f);
    MSM5205_reset_w(0, bit(data, 5));
    MSM5205_vclk_w(0, bit(data, 4));
}

// The second AY-8910's port A sets how often the sub CPU's NMI comes.
void gsword_nmi_control_w(u32, u8 data) {
    error_log_printf("NMI controll %02x\n", data);
    // Only 0x02 stops the NMI and only the four values below start it; any other value leaves the
    // step as it was. The step is therefore either 0 or 4.
    if (data == 0x02) {
        board.gsword_nmi_step = 0;
        board.gsword_nmi_count = 0;
    } else if (data == 0x0d || data == 0x0f || data == 0xfe || data == 0xff) {
        board.gsword_nmi_step = 4;
    }
}

// Called four times a frame. With a step of 4 the count passes 3 on every call, which gives 4 x 60
// = 240 NMIs a second; with a step of 0 the count stays at 0 and none comes.
void gsword_sub_interrupt() {
    board.gsword_nmi_count = u8(board.gsword_nmi_count + board.gsword_nmi_step);
    if (board.gsword_nmi_count > 3) {
        board.gsword_nmi_count = 0;
        cpu_set_irq_line(sub_cpu, NMI_LINE, LINE_PULSE);
    }
}

// The address is kept here as well as sent to the chip, because gsword_ay_address_r answers from
// this copy.
template <int Chip>
void gsword_ay_address_w(u32, u8 data) {
    AY8910_write(Chip, 0, data);
    board.gsword_ay_address[Chip] = data;
}

// Gives the last address written plus one, without asking the chip: after 0x07 it reads 0x08, and
// after 0xff the cast wraps it to 0.
template <int Chip>
u8 gsword_ay_address_r(u32) {
    return u8(board.gsword_ay_address[Chip] + 1);
}

inline constexpr auto& gsword_ay0_address_w = gsword_ay_address_w<0>;
inline constexpr auto& gsword_ay1_address_w = gsword_ay_address_w<1>;
inline constexpr auto& gsword_ay0_address_r = gsword_ay_address_r<0>;
inline constexpr auto& gsword_ay1_address_r = gsword_ay_address_r<1>;

// --- Video --------------------------------------------------------------------------------------

constexpr u8 gsword_sprite_lookup[16] = {0,   2,   5,   140, 73, 221, 183, 6,
                                         213, 122, 133, 141, 39, 26,  3,   15};

// Pens 0-255, the tiles', map straight to the colour of the same number. Pens 256-511, the
// sprites', go through the lookup PROM and then the 16-entry table, so sprites reach only 16 of
// the 256 colours. A PROM value of 3 gives colour 140; 15 gives colour 15, which gsword_vh_update
// treats as transparent.
void set_colortable(std::span<u16> colortable, std::span<const u8> lookup) {
    for (u32 i = 0; i < 256; ++i) {
        colortable[i] = u16(i);
        colortable[256 + i] = wrapped(gsword_sprite_lookup, lookup[i]);
    }
}

// Each colour is spread over two PROMs: red is bits 0-2 of the second, green its bit 3 and bits
// 0-1 of the first, blue bits 2-3 of the first. The weights add up to 255 for red and green but to
// 222 for blue, which has only two bits. With low 0x3 and high 0xf the result is 255, 255, 0.
void gsword_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        const u8 low = prom[i];
        const u8 high = prom[256 + i];
        palette_set_color(i, u8(33 * bit(high, 0) + 71 * bit(high, 1) + 151 * bit(high, 2)),
                          u8(33 * bit(high, 3) + 71 * bit(low, 0) + 151 * bit(low, 1)),
                          u8(71 * bit(low, 2) + 151 * bit(low, 3)));
    }
    // The sprite lookup follows the two colour PROMs, so it starts at 512, and the region has to
    // hold 0x300 bytes.
    set_colortable(colortable, prom.subspan(512, 256));
}

// Here each component has a 256-byte PROM of its own, which moves the sprite lookup up to 768.
void josvolly_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i)
        palette_set_color(i, color_from_nibbles(prom[i], prom[256 + i], prom[512 + i]));
    set_colortable(colortable, prom.subspan(768, 256));
}

// 256 x 512 pixels hold the whole 32 x 64 tile map, one byte of video RAM a tile.
bool gsword_vh_start() { return start_character_bitmap(256, 512); }

void gsword_vh_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters([](u32 tile) {
        // The shift binds before the mask, so only the bank's low two bits count and the code
        // stays within the 1024 tiles.
        const u32 code = (u32(board.gsword_charbank) << 8 & 0x3ff) | videoram[tile];
        // The colour's low four bits are the top four of the tile code, so tiles share a colour in
        // runs of 64. Bank 2 with byte 0x45 is code 0x245 and gives 9; with palette bank 1 the
        // colour is 0x19.
        const u32 color = u32(board.palette_bank) << 4 | (code & 0x3c0) >> 6;
        drawgfx(generic_bitmap, Machine->gfx[0], code, color, board.flip, board.flip,
                8 * int(tile % 32), 8 * int(tile / 32), nullptr, DRAW_OPAQUE);
    });
    const int scroll[] = {-board.gsword_scrolly};
    copybitmap_scroll(bitmap, generic_bitmap, {}, scroll, &Machine->visible_area, DRAW_OPAQUE);

    for (u32 o = 0; o < gsword_sprite_xy.count(); o += 2) {
        if (gsword_sprite_xy[o] == 0xf1) continue;
        const u8 tile = gsword_sprite_tile[o];
        const bool large = tile >= 128;
        const u8 x = gsword_sprite_xy[o + 1];
        // The byte runs 56 ahead of the screen: 56 is column 0, 255 is column 199, and 0 to 55
        // carry on as columns 200 to 255.
        const int sx = x >= 56 ? x - 56 : x + 200;
        const int sy = (large ? 225 : 241) - gsword_sprite_xy[o];
        // The x counter runs on past column 255 to column 0, as the byte's own wrap at 56 shows:
        // what a sprite puts past the right edge shows at the left.
        for (const int at : {sx, sx - 256}) {
            // Bit 7 of the tile picks the 32 x 32 set and the low seven bits the picture, so 0x85
            // is large sprite 5. The board's flip inverts each sprite's own flips. Transparency
            // goes by the looked-up colour, not the raw pixel, so which pixel values vanish can
            // differ from one sprite colour to the next.
            drawgfx(bitmap, Machine->gfx[large ? 2 : 1], tile & 0x7f,
                    gsword_sprite_tile[o + 1] & 0x3f, bit(gsword_sprite_attr[o], 1) != board.flip,
                    bit(gsword_sprite_attr[o], 0) != board.flip, at, sy, &Machine->visible_area,
                    DRAW_COLOR, 15);
        }
    }
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> gsword_map[] = {
    {0x0000, 0x8fff, HANDLER_ROM, HANDLER_ROM},
    {0x9000, 0x9fff, HANDLER_RAM, HANDLER_RAM},
    {0xa380, 0xa3ff, {},          {HANDLER_RAM, &gsword_sprite_tile}},
    {0xa780, 0xa7ff, {},          {HANDLER_RAM, &gsword_sprite_xy}},
    {0xa980, 0xa980, {},          gsword_charbank_w},
    {0xaa80, 0xaa80, {},          gsword_videoctrl_w},
    {0xab00, 0xab00, {},          gsword_scrolly_w},
    {0xab80, 0xabff, {},          {HANDLER_RAM, &gsword_sprite_attr}},
    {0xb000, 0xb7ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
};

constexpr MapRow<u8> gsword_sub_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x6000, 0x6000, {},          gsword_sound_command_w},
};

// Reading an address port gives the latched address plus one; the chip's registers are read at
// 0x61 and 0x81.
constexpr MapRow<u8> gsword_sub_io[] = {
    {0x60, 0x60, gsword_ay0_address_r, gsword_ay0_address_w},
    {0x61, 0x61, AY8910_data_0_r,        AY8910_data_0_w},
    {0x80, 0x80, gsword_ay1_address_r, gsword_ay1_address_w},
    {0x81, 0x81, AY8910_data_1_r,        AY8910_data_1_w},
    {0xa0, 0xa0, {},                     HANDLER_NOP},
    {0xe0, 0xe0, HANDLER_NOP,            HANDLER_NOP},
};

// The sample nibbles leave through 0x8000 and commands come in at 0xa000.
constexpr MapRow<u8> gsword_sound_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x8000, {},            gsword_msm5205_w},
    {0xa000, 0xa000, sound_latch_r, {}},
};

constexpr MapRow<u8> josvolly_second_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
};

// Unlike on Great Swordsman's sub CPU, the port that takes the address also reads the chip's data,
// and the next port up only writes it.
constexpr MapRow<u8> josvolly_second_io[] = {
    {0x00, 0x00, AY8910_data_0_r, AY8910_select_0_w},
    {0x01, 0x01, {},              AY8910_data_0_w},
    {0x40, 0x40, AY8910_data_1_r, AY8910_select_1_w},
    {0x41, 0x41, {},              AY8910_data_1_w},
};
// clang-format on

// Two planes packed in each byte.
constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 2,
                                     .plane_offset = {0, 4},
                                     .x_offset = steps(0, 4) + steps(64, 4),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 128};

// Four columns of 4 pixels lie 64 bits apart, and the lower eight lines start 256 bits in. A
// sprite is 64 bytes, so 128 of them fill the 0x2000-byte region.
constexpr GraphicsLayout small_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 128,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512};

// Four 16 x 16 blocks in the small sprites' format: top left at bit 0, top right at 512, bottom
// left at 1024, bottom right at 1536. Column 20 therefore starts at bit 576.
constexpr GraphicsLayout large_sprite_layout{
    .width = 32,
    .height = 32,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4) + steps(512, 4) +
                steps(576, 4) + steps(640, 4) + steps(704, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8) + steps(1024, 8, 8) + steps(1280, 8, 8),
    .element_increment = 2048};

// The order fixes the gfx numbers used in gsword_vh_update: 0 tiles, 1 small sprites, 2 large. 64
// colours of 4 pens fill one half of the colour table, so sprite colour 5 uses pens 276-279.
constexpr GraphicsDecodeEntry gsword_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &small_sprite_layout, 256, 64},
    {REGION_TYPE_GFX3, 0, &large_sprite_layout, 256, 64},
};

// Both games share this interface, but Joshi Volleyball does not install gsword_sub_interrupt, so
// there the step written through port A paces nothing.
constexpr AY8910Interface gsword_ay8910{.num = 2,
                                        .baseclock = 1'500'000,
                                        .mixing_level = {30, 30},
                                        .portAwrite = {nullptr, gsword_nmi_control_w}};

// In slave mode the chip makes no sample clock of its own; it advances on bit 4 of
// gsword_msm5205_w.
constexpr MSM5205Interface gsword_msm5205{
    .num = 1, .baseclock = 384'000, .select = {MSM5205_SELECT_SLAVE_4BIT}, .mixing_level = {60}};

// What the two games have in common. The palette function is a parameter because their PROMs are
// laid out differently.
template <auto PaletteInit>
void construct_board(MachineDescription& md) {
    md.machine_start_fn = gsword_machine_start;
    md.machine_reset_fn = machine_init_gsword;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = gsword_graphics;
    mdesc_set_palette(md, 256, 512, PaletteInit);
    mdesc_set_video(md, gsword_vh_start, gsword_vh_update);
    mdesc_add_sound(md, "ay8910", gsword_ay8910);
    mdesc_add_sound(md, "msm5205", gsword_msm5205);
}

void construct_gsword(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)->memory(gsword_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, 3'000'000)
        ->memory(gsword_sub_map)
        .ports(gsword_sub_io)
        .vblank_irq(gsword_sub_interrupt, 4);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)->memory(gsword_sound_map);
    // The CPUs take turns 200 times a frame, about 250 cycles each at 3 MHz, so that one soon sees
    // what another has written.
    md.slices_per_frame = 200;
    construct_board<gsword_palette_init>(md);
}

void construct_josvolly(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)->memory(gsword_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "second", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(josvolly_second_map)
        .ports(josvolly_second_io);
    construct_board<josvolly_palette_init>(md);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// The controls reach the program through the microcontrollers, whose working is not known: the
// ports are listed for the user, but nothing reads them.
constexpr auto gsword_ports = join(
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
         buttons(1, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// The region spans the Z80's whole 64K, but only the first `length` bytes are loaded; the lengths
// below match the ROM ranges of the memory maps.
constexpr auto program(int region, u32 length) {
    return join(rom_region(region, 0x10000), rom_load(unknown_file_name(region), 0, length));
}

constexpr auto graphics_roms = join(unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_GFX3, 0x4000, REGIONFLAG_DISPOSE));

// The three PROMs load in the order gsword_palette_init reads them: two of colour bits, then the
// sprite lookup.
constexpr auto gsword_roms =
    join(program(REGION_TYPE_CPU1, 0x9000), program(REGION_TYPE_CPU2, 0x4000),
         program(REGION_TYPE_CPU3, 0x6000), graphics_roms, rom_region(REGION_TYPE_PROMS, 0x300),
         unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

constexpr auto josvolly_roms =
    join(program(REGION_TYPE_CPU1, 0x9000), program(REGION_TYPE_CPU2, 0x1000), graphics_roms,
         rom_region(REGION_TYPE_PROMS, 0x400), unnamed_series<4>(REGION_TYPE_PROMS, 0, 0x100));

constexpr GameRecord games[] = {
    {"gsword", "", "1984", "Great Swordsman", "Taito Corporation", construct_gsword, gsword_ports,
     gsword_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_PROTECTION},
    {"josvolly", "", "1983", "Joshi Volleyball", "Taito Corporation", construct_josvolly,
     gsword_ports, josvolly_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING | GAMEFLAG_PROTECTION},
};

}  // namespace

extern const GameTable gsword_games{games};

}  // namespace vesk
