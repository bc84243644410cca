// Seta's 68000 boards with one CPU: a 68000 with the sprite chip and up to two tile layers of
// seta_video.cpp, and the X1-010 as the only sound. The boards differ in where their devices lie,
// in how many layers they carry and in how their tiles are packed.
#include "drivers/seta/seta.h"

#include "audio/pcm/x1010.h"
#include "drivers/common/mahjong.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

void machine_start_locked_coins() { seta_set_coin_lockout_wired(true); }
void machine_start_free_coins() { seta_set_coin_lockout_wired(false); }

// The inputs that the program reads at a word offset it may choose freely.
u16 unexpected_input(u32 offset) {
    error_log_printf("PC %06X - Read input %02X !\n", activecpu_get_pc_byte(), offset);
    return 0;
}

// Four 12-bit trackball axes, ports 4 to 7, a byte at a time: the low eight bits, then the upper
// four.
u16 krzybowl_trackball_r(u32 offset, u16) {
    if (offset > 7) return unexpected_input(offset);
    const u32 axis = input_port_read(4 + int(offset / 2));
    return u16(offset % 2 == 0 ? bits(axis, 0, 8) : bits(axis, 8, 4));
}

// kiwame's 1 KB RAM has only the low byte of each word; word 0x85 selects the row of mahjong keys
// that the key port reads.
struct {
    std::array<u16, 0x200> byte_ram{};
} kiwame;

constexpr u32 key_row_word = 0x85;

u16 kiwame_byte_ram_r(u32 offset, u16) { return u16(wrapped(kiwame.byte_ram, offset) & 0xff); }

void kiwame_byte_ram_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask))
        combine_data(wrapped(kiwame.byte_ram, offset), data, mem_mask);
}

// The lowest set bit of the row select picks one of the five rows of ports 4 to 8.
u16 kiwame_keys_r(u32 offset, u16) {
    switch (offset) {
    case 0: {
        const u32 select = bits(kiwame.byte_ram[key_row_word], 0, 5);
        const int row = select == 0 ? 0 : std::countr_zero(select);
        return u16(input_port_read(4 + row));
    }
    case 1:
    case 4: return 0xffff;
    case 2: return u16(input_port_read(2));
    default: return unexpected_input(offset);
    }
}

void machine_start_kiwame() {
    machine_start_locked_coins();
    start_state("kiwame", kiwame, kiwame.byte_ram);
}

// The level-1 interrupt vector of its program is patched to point into the code.
void init_kiwame() {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    if (program.size() < 0x68) return;
    u16* const words = reinterpret_cast<u16*>(program.data());  // in host order, as the CPU reads
    words[0x64 / 2] = 0x0000;
    words[0x66 / 2] = 0x0dca;
}

constexpr GraphicsDecodeEntry qzkklgy2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_4bit_packed, 0, 32},
};

constexpr GraphicsDecodeEntry blandia_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_thirds, 0xa00, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_6bit_thirds, 0x200, 32},
};

constexpr GraphicsDecodeEntry packed_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_4bit_packed, 0x400, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_4bit_packed, 0x200, 32},
};

constexpr GraphicsDecodeEntry gundhara_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_halves, 0x200, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_6bit_halves, 0xa00, 32},
};

constexpr GraphicsDecodeEntry zingzip_graphics[] = {
    {REGION_TYPE_GFX1, 0, &seta_sprite_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &seta_layer_6bit_halves, 0x400, 32},
    {REGION_TYPE_GFX3, 0, &seta_layer_4bit_packed, 0x200, 32},
};

// What every board of the file has: the 68000, the screen, the X1-010 in stereo.
void construct_board(MachineDescription& md, const AddressMap& map, int clock, void (*irq)(),
                     int irqs_per_frame) {
    construct_seta_board(md, map, clock, irq, irqs_per_frame);
    mdesc_add_sound(md, "x1010", seta_x1010_16mhz);
}

void sprites_only(MachineDescription& md) {
    md.gfx_decode_list = seta_sprites_only_graphics;
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, seta_video_start_no_layers, seta_video_update_sprites_only);
}

// --- Thunder & Lightning and Wit's --------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> thunderl_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,                 HANDLER_ROM},
    {0x100000, 0x1000ff, lsb_r<x1010_reg_r>,          lsb_w<x1010_reg_w>},
    {0x100100, 0x10ffff, HANDLER_RAM,                 HANDLER_RAM},
    {0x200000, 0x200001, {},                          HANDLER_NOP},
    {0x300000, 0x300001, {},                          HANDLER_NOP},
    {0x500000, 0x500001, {},                          {seta_video_regs_w, &seta_video_regs}},
    {0x600000, 0x600003, seta_dip_switch_r,           {}},
    {0x700000, 0x7003ff, HANDLER_RAM,                 {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xb00000, 0xb00001, in_port_0_word_r,            {}},
    {0xb00002, 0xb00003, in_port_1_word_r,            {}},
    {0xb00004, 0xb00005, in_port_2_word_r,            {}},
    {0xb00008, 0xb00009, in_port_4_word_r,            {}},
    {0xb0000a, 0xb0000b, in_port_5_word_r,            {}},
    {0xc00000, 0xc00001, HANDLER_RAM,                 HANDLER_RAM},
    {0xd00000, 0xd00607, HANDLER_RAM,                 {HANDLER_RAM, &seta_sprite_ram}},
    {0xe00000, 0xe03fff, HANDLER_RAM,                 {HANDLER_RAM, &seta_sprite_code}},
    {0xe04000, 0xe07fff, HANDLER_RAM,                 HANDLER_RAM},
    {0xffc000, 0xffffff, HANDLER_RAM,                 HANDLER_RAM},
};
// clang-format on

void construct_thunderl(MachineDescription& md) {
    construct_board(md, thunderl_map, 8'000'000, gen_irq2_hold, 1);
    sprites_only(md);
}

void construct_wits(MachineDescription& md) {
    construct_thunderl(md);
    mdesc_replace_sound(md, "x1010", seta_x1010_8mhz);
}

// --- Dragon Unit, Strike Gunner and the Quiz Kokology games -------------------------------------

// clang-format off
constexpr MapRow<u16> drgnunit_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x0bffff, HANDLER_RAM,        HANDLER_RAM},
    {0x100000, 0x1000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0x100100, 0x103fff, HANDLER_RAM,        HANDLER_RAM},
    {0x200000, 0x200001, {},                 HANDLER_NOP},
    {0x300000, 0x300001, {},                 HANDLER_NOP},
    {0x500000, 0x500001, {},                 {seta_video_regs_w, &seta_video_regs}},
    {0x600000, 0x600003, seta_dip_switch_r,  {}},
    {0x700000, 0x7003ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x800000, 0x800005, HANDLER_RAM,        {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x900000, 0x903fff, HANDLER_RAM,        {seta_vram_a_w, &seta_vram_a}},
    {0x904000, 0x90ffff, {},                 HANDLER_NOP},
    {0xb00000, 0xb00001, in_port_0_word_r,   {}},
    {0xb00002, 0xb00003, in_port_1_word_r,   {}},
    {0xb00004, 0xb00005, in_port_2_word_r,   {}},
    {0xb00006, 0xb00007, HANDLER_NOP,        {}},
    {0xc00000, 0xc00001, HANDLER_RAM,        HANDLER_RAM},
    {0xd00000, 0xd00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0xe00000, 0xe03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
    {0xf00000, 0xf0ffff, HANDLER_RAM,        HANDLER_RAM},
    {0xffc000, 0xffffff, HANDLER_RAM,        HANDLER_RAM},
};
// clang-format on

void construct_drgnunit(MachineDescription& md) {
    construct_board(md, drgnunit_map, 8'000'000, seta_irq_lines_1_2, 2);
    md.gfx_decode_list = seta_one_layer_graphics;
    mdesc_set_palette(md, 0x200);
    mdesc_set_video(md, seta_video_start_one_layer_shifted, seta_video_update_layers);
    md.video_eof_fn = seta_sprite_buffer_eof;
}

// The screen's visible width runs one past its edge in the board's description: it is kept inside.
void construct_qzkklgy2(MachineDescription& md) {
    construct_drgnunit(md);
    mdesc_find_cpu(md, "main")->clock = 16'000'000;
    md.initial_visible_area = {17, 399, 0, 239};
    md.gfx_decode_list = qzkklgy2_graphics;
    md.video_start_fn = seta_video_start_one_layer;
}

// --- Blandia and the boards of its map ----------------------------------------------------------

// clang-format off
constexpr MapRow<u16> blandia_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x21ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x300000, 0x30ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r,   {}},
    {0x400002, 0x400003, in_port_1_word_r,   {}},
    {0x400004, 0x400005, in_port_2_word_r,   {}},
    {0x500000, 0x500005, HANDLER_RAM,        {seta_video_regs_w, &seta_video_regs}},
    {0x600000, 0x600003, seta_dip_switch_r,  {}},
    {0x700000, 0x7003ff, HANDLER_RAM,        HANDLER_RAM},
    {0x700400, 0x700fff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x701000, 0x70ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x800000, 0x803fff, HANDLER_RAM,        {seta_vram_a_w, &seta_vram_a}},
    {0x804000, 0x80ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x880000, 0x883fff, HANDLER_RAM,        {seta_vram_b_w, &seta_vram_b}},
    {0x884000, 0x88ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x900000, 0x900005, HANDLER_RAM,        {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x980000, 0x980005, HANDLER_RAM,        {HANDLER_RAM, &seta_layer_ctrl_b}},
    {0xa00000, 0xa00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0xa80000, 0xa80001, HANDLER_RAM,        HANDLER_RAM},
    {0xb00000, 0xb03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
    {0xc00000, 0xc000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xc00100, 0xc03fff, HANDLER_RAM,        HANDLER_RAM},
    {0xe00000, 0xe00001, {},                 HANDLER_NOP},
    {0xf00000, 0xf00001, {},                 HANDLER_NOP},
};
// clang-format on

template <void (*Irq)(), int PerFrame = 2>
void construct_two_layers(MachineDescription& md) {
    construct_board(md, blandia_map, 16'000'000, Irq, PerFrame);
    md.gfx_decode_list = packed_graphics;
    mdesc_set_palette(md, 0x600);
    mdesc_set_video(md, seta_video_start_two_layers, seta_video_update_layers);
}

constexpr auto construct_rezon = construct_two_layers<seta_irq_lines_1_2>;
constexpr auto construct_wrofaero = construct_two_layers<seta_irq_lines_2_4>;

void construct_blandia(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_2_4>(md);
    md.machine_start_fn = machine_start_free_coins;
    md.machine_reset_fn = seta_sample_bank_reset;
    md.gfx_decode_list = blandia_graphics;
    mdesc_set_palette(md, 0x600, 0x1200, seta_palette_init_blandia);
    md.video_eof_fn = seta_sprite_buffer_eof;
}

void construct_eightfrc(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_1_2>(md);
    md.machine_reset_fn = seta_sample_bank_reset;
    mdesc_set_screen(md, 400, 232, {16, 399, 0, 223});
}

void construct_gundhara(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_2_4>(md);
    md.machine_start_fn = machine_start_free_coins;
    md.initial_visible_area = {24, 391, 0, 239};
    md.gfx_decode_list = gundhara_graphics;
    mdesc_set_palette(md, 0x600, 0x1200, seta_palette_init_gundhara);
}

void construct_jjsquawk(MachineDescription& md) {
    construct_two_layers<seta_irq_lines_1_2>(md);
    md.gfx_decode_list = gundhara_graphics;
    mdesc_set_palette(md, 0x600, 0x1200, seta_palette_init_jjsquawk);
}

void construct_zingzip(MachineDescription& md) {
    construct_two_layers<gen_irq3_hold, 1>(md);
    md.machine_start_fn = machine_start_free_coins;
    md.gfx_decode_list = zingzip_graphics;
    mdesc_set_palette(md, 0x600, 0xc00, seta_palette_init_zingzip);
}

// Reads of a word of the video registers that these boards leave undriven.
void init_eightfrc() { install_mem_read16_handler(0, 0x500004, 0x500005, HANDLER_NOP); }
void init_rezon() { install_mem_read16_handler(0, 0x500006, 0x500007, HANDLER_NOP); }

// --- The sprite-only boards: Athena no Hatena, Block Carnival, Krazy Bowl, Kiwame, Ultraman Club

// clang-format off
constexpr MapRow<u16> atehate_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x900000, 0x9fffff, HANDLER_RAM,        HANDLER_RAM},
    {0x100000, 0x1000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0x100100, 0x103fff, HANDLER_RAM,        HANDLER_RAM},
    {0x200000, 0x200001, {},                 HANDLER_NOP},
    {0x300000, 0x300001, {},                 HANDLER_NOP},
    {0x500000, 0x500001, {},                 HANDLER_NOP},
    {0x600000, 0x600003, seta_dip_switch_r,  {}},
    {0x700000, 0x7003ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xa00000, 0xa00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0xb00000, 0xb00001, in_port_0_word_r,   {}},
    {0xb00002, 0xb00003, in_port_1_word_r,   {}},
    {0xb00004, 0xb00005, in_port_2_word_r,   {}},
    {0xc00000, 0xc00001, HANDLER_RAM,        HANDLER_RAM},
    {0xe00000, 0xe03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
};

constexpr MapRow<u16> blockcar_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,        HANDLER_ROM},
    {0xf00000, 0xf041ff, HANDLER_RAM,        HANDLER_RAM},
    {0xf05000, 0xf050ff, HANDLER_RAM,        HANDLER_RAM},
    {0xd00000, 0xd00001, HANDLER_RAM,        HANDLER_RAM},
    {0xa00000, 0xa000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xa00100, 0xa03fff, HANDLER_RAM,        HANDLER_RAM},
    {0x100000, 0x100001, {},                 HANDLER_NOP},
    {0x200000, 0x200001, {},                 HANDLER_NOP},
    {0x300000, 0x300003, seta_dip_switch_r,  {}},
    {0x400000, 0x400001, {},                 {seta_video_regs_w, &seta_video_regs}},
    {0x500000, 0x500001, in_port_0_word_r,   {}},
    {0x500002, 0x500003, in_port_1_word_r,   {}},
    {0x500004, 0x500005, in_port_2_word_r,   {}},
    {0xb00000, 0xb003ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xc00000, 0xc03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
    {0xe00000, 0xe00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
};

constexpr MapRow<u16> krzybowl_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,          HANDLER_ROM},
    {0xf00000, 0xf0ffff, HANDLER_RAM,          HANDLER_RAM},
    {0x8000f0, 0x8000f1, HANDLER_RAM,          HANDLER_RAM},
    {0x800100, 0x8001ff, HANDLER_RAM,          HANDLER_RAM},
    {0xd00000, 0xd00001, HANDLER_RAM,          HANDLER_RAM},
    {0xa00000, 0xa000ff, lsb_r<x1010_reg_r>,   lsb_w<x1010_reg_w>},
    {0xa00100, 0xa03fff, HANDLER_RAM,          HANDLER_RAM},
    {0x100000, 0x100001, HANDLER_NOP,          {}},
    {0x200000, 0x200001, HANDLER_NOP,          {}},
    {0x300000, 0x300003, seta_dip_switch_r,    {}},
    {0x400000, 0x400001, {},                   HANDLER_NOP},
    {0x500000, 0x500001, in_port_0_word_r,     {}},
    {0x500002, 0x500003, in_port_1_word_r,     {}},
    {0x500004, 0x500005, in_port_2_word_r,     {}},
    {0x600000, 0x60000f, krzybowl_trackball_r, {}},
    {0xb00000, 0xb003ff, HANDLER_RAM,          {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xc00000, 0xc03fff, HANDLER_RAM,          {HANDLER_RAM, &seta_sprite_code}},
    {0xe00000, 0xe00607, HANDLER_RAM,          {HANDLER_RAM, &seta_sprite_ram}},
};

constexpr MapRow<u16> kiwame_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x900000, 0x900001, HANDLER_RAM,        HANDLER_RAM},
    {0xfffc00, 0xffffff, kiwame_byte_ram_r,  kiwame_byte_ram_w},
    {0xc00000, 0xc000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xc00100, 0xc03fff, HANDLER_RAM,        HANDLER_RAM},
    {0xd00000, 0xd00009, kiwame_keys_r,      {}},
    {0xe00000, 0xe00003, seta_dip_switch_r,  {}},
    {0xb00000, 0xb003ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xa00000, 0xa00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0x800000, 0x803fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
};

constexpr MapRow<u16> umanclub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x300000, 0x3003ff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x300400, 0x300fff, HANDLER_RAM,        HANDLER_RAM},
    {0xa80000, 0xa80001, HANDLER_RAM,        HANDLER_RAM},
    {0xc00000, 0xc000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xc00100, 0xc03fff, HANDLER_RAM,        HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r,   HANDLER_NOP},
    {0x400002, 0x400003, in_port_1_word_r,   {}},
    {0x400004, 0x400005, in_port_2_word_r,   HANDLER_NOP},
    {0x600000, 0x600003, seta_dip_switch_r,  {}},
    {0xa00000, 0xa00607, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_ram}},
    {0xb00000, 0xb03fff, HANDLER_RAM,        {HANDLER_RAM, &seta_sprite_code}},
    {0x500000, 0x500001, {},                 {seta_video_regs_w, &seta_video_regs}},
};
// clang-format on

template <const auto& Map, int Clock, void (*Irq)(), int PerFrame>
void construct_sprites_only(MachineDescription& md) {
    construct_board(md, Map, Clock, Irq, PerFrame);
    sprites_only(md);
}

constexpr auto construct_atehate =
    construct_sprites_only<atehate_map, 16'000'000, seta_irq_lines_1_2, 2>;
constexpr auto construct_blockcar =
    construct_sprites_only<blockcar_map, 8'000'000, gen_irq3_hold, 1>;
constexpr auto construct_umanclub =
    construct_sprites_only<umanclub_map, 16'000'000, gen_irq3_hold, 1>;

void construct_krzybowl(MachineDescription& md) {
    construct_sprites_only<krzybowl_map, 16'000'000, seta_irq_lines_1_2, 2>(md);
    mdesc_set_screen(md, 400, 232, {24, 327, 0, 223});
}

void construct_kiwame(MachineDescription& md) {
    construct_sprites_only<kiwame_map, 16'000'000, gen_irq1_hold, 1>(md);
    md.machine_start_fn = machine_start_kiwame;
    mdesc_set_screen(md, 464, 240, {16, 463, 0, 239});
}

// --- Extreme Downhill and Sokonuke, Mobile Suit Gundam, Oishii Puzzle ---------------------------

// clang-format off
constexpr MapRow<u16> extdwnhl_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,             HANDLER_ROM},
    {0x200000, 0x23ffff, HANDLER_RAM,             HANDLER_RAM},
    {0x601000, 0x610bff, HANDLER_RAM,             HANDLER_RAM},
    {0x804000, 0x80ffff, HANDLER_RAM,             HANDLER_RAM},
    {0x884000, 0x88ffff, HANDLER_RAM,             HANDLER_RAM},
    {0xa80000, 0xa80001, HANDLER_RAM,             HANDLER_RAM},
    {0xb04000, 0xb13fff, HANDLER_RAM,             HANDLER_RAM},
    {0xe00000, 0xe000ff, lsb_r<x1010_reg_r>,      lsb_w<x1010_reg_w>},
    {0xe00100, 0xe03fff, HANDLER_RAM,             HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r,        {}},
    {0x400002, 0x400003, in_port_1_word_r,        {}},
    {0x400004, 0x400005, in_port_2_word_r,        {}},
    {0x400008, 0x40000b, seta_dip_switch_r,       {}},
    {0x40000c, 0x40000d, watchdog_kick16_r,       watchdog_kick16_w},
    {0x600400, 0x600fff, HANDLER_RAM,             {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xa00000, 0xa00607, HANDLER_RAM,             {HANDLER_RAM, &seta_sprite_ram}},
    {0xb00000, 0xb03fff, HANDLER_RAM,             {HANDLER_RAM, &seta_sprite_code}},
    {0x500000, 0x500003, {},                      {seta_video_regs_w, &seta_video_regs}},
    {0x500004, 0x500007, HANDLER_NOP,             HANDLER_NOP},
    {0x800000, 0x803fff, HANDLER_RAM,             {seta_vram_a_w, &seta_vram_a}},
    {0x900000, 0x900005, HANDLER_RAM,             {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x880000, 0x883fff, HANDLER_RAM,             {seta_vram_b_w, &seta_vram_b}},
    {0x980000, 0x980005, HANDLER_RAM,             {HANDLER_RAM, &seta_layer_ctrl_b}},
};

constexpr MapRow<u16> msgundam_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x100000, 0x1fffff, HANDLER_ROM,             HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,             {HANDLER_RAM, &seta_mirrored_ram}},
    {0x210000, 0x24ffff, {},                      seta_ram_mirror_w},
    {0x880000, 0x880001, HANDLER_RAM,             HANDLER_RAM},
    {0xc00000, 0xc000ff, lsb_r<x1010_reg_r>,      lsb_w<x1010_reg_w>},
    {0xc00100, 0xc03fff, HANDLER_RAM,             HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r,        HANDLER_NOP},
    {0x400002, 0x400003, in_port_1_word_r,        {}},
    {0x400004, 0x400005, in_port_2_word_r,        HANDLER_NOP},
    {0x600000, 0x600003, seta_dip_switch_r,       {}},
    {0x700400, 0x700fff, HANDLER_RAM,             {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x800000, 0x800607, HANDLER_RAM,             {HANDLER_RAM, &seta_sprite_ram}},
    {0x900000, 0x903fff, HANDLER_RAM,             {HANDLER_RAM, &seta_sprite_code}},
    {0x500000, 0x500005, {},                      {seta_video_regs_swapped_w, &seta_video_regs}},
    {0xa00000, 0xa03fff, HANDLER_RAM,             {seta_vram_a_w, &seta_vram_a}},
    {0xb00000, 0xb00005, HANDLER_RAM,             {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0xa80000, 0xa83fff, HANDLER_RAM,             {seta_vram_b_w, &seta_vram_b}},
    {0xb80000, 0xb80005, HANDLER_RAM,             {HANDLER_RAM, &seta_layer_ctrl_b}},
    {0xd00000, 0xd00007, {},                      HANDLER_NOP},
};

constexpr MapRow<u16> oisipuzl_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x100000, 0x17ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,             HANDLER_RAM},
    {0xa80000, 0xa80001, HANDLER_RAM,             HANDLER_RAM},
    {0x700000, 0x7000ff, lsb_r<x1010_reg_r>,      lsb_w<x1010_reg_w>},
    {0x700100, 0x703fff, HANDLER_RAM,             HANDLER_RAM},
    {0x400000, 0x400001, in_port_0_word_r,        HANDLER_NOP},
    {0x400002, 0x400003, in_port_1_word_r,        {}},
    {0x400004, 0x400005, in_port_2_word_r,        {}},
    {0x300000, 0x300003, seta_dip_switch_r,       {}},
    {0xc00400, 0xc00fff, HANDLER_RAM,             {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xa00000, 0xa00607, HANDLER_RAM,             {HANDLER_RAM, &seta_sprite_ram}},
    {0xb00000, 0xb03fff, HANDLER_RAM,             {HANDLER_RAM, &seta_sprite_code}},
    {0x500000, 0x500005, {},                      {seta_video_regs_w, &seta_video_regs}},
    {0x800000, 0x803fff, HANDLER_RAM,             {seta_vram_a_w, &seta_vram_a}},
    {0x900000, 0x900005, HANDLER_RAM,             {HANDLER_RAM, &seta_layer_ctrl_a}},
    {0x880000, 0x883fff, HANDLER_RAM,             {seta_vram_b_w, &seta_vram_b}},
    {0x980000, 0x980005, HANDLER_RAM,             {HANDLER_RAM, &seta_layer_ctrl_b}},
};
// clang-format on

void construct_extdwnhl(MachineDescription& md) {
    construct_board(md, extdwnhl_map, 16'000'000, seta_irq_lines_1_2, 2);
    md.initial_visible_area = {16, 335, 0, 239};
    md.gfx_decode_list = zingzip_graphics;
    mdesc_set_palette(md, 0x600, 0xc00, seta_palette_init_zingzip);
    mdesc_set_video(md, seta_video_start_two_layers_shifted, seta_video_update_layers);
}

void construct_msgundam(MachineDescription& md) {
    construct_board(md, msgundam_map, 16'000'000, seta_irq_lines_2_4, 2);
    mdesc_set_timing(md, 56.66f, 0);
    md.gfx_decode_list = packed_graphics;
    mdesc_set_palette(md, 0x600);
    mdesc_set_video(md, seta_video_start_two_layers, seta_video_update_layers);
    md.video_eof_fn = seta_sprite_buffer_eof;
}

void construct_oisipuzl(MachineDescription& md) {
    construct_board(md, oisipuzl_map, 16'000'000, seta_irq_lines_1_2, 2);
    mdesc_set_screen(md, 400, 232, {16, 335, 0, 223});
    md.gfx_decode_list = packed_graphics;
    mdesc_set_palette(md, 0x600);
    mdesc_set_video(md, seta_video_start_oisipuzl, seta_video_update_layers);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off

// The quiz games put buttons 3, 4, 1 and 2 on bits 0 to 3.
constexpr auto quiz_player(int n) {
    return port(buttons(n, {0x04, 0x08, 0x01, 0x02}), active_low(0x70, IPT_UNKNOWN),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}


// The switches are known by name for each game, but not on which bits they lie:
//   thunderl  Force 1 Life, Copyright (in port 2), Coin A, Coin B, Service Mode, Flip Screen,
//             Cabinet, Controls, Demo Sounds, Lives, Difficulty
//   wits      License (in port 2), Difficulty, Bonus Life, Lives, Max Players, Flip Screen,
//             Service Mode, Coin A, Coin B
//   drgnunit  Coinage Type, Title, (C) / License (in port 2), Bonus Life, Lives, Flip Screen,
//             Service Mode, Coin A, Coin B
//   stg       Difficulty, Lives, Flip Screen, Service Mode, Coin A, Demo Sounds
//   qzkklogy  Highlight Right Answer, Service Mode, Demo Sounds, Flip Screen, Coin A, Difficulty,
//             Lives (qzkklgy2: Coinage and Free Play for Coin A)
//   blandia   Demo Sounds, Coinage Type, Coin A, Coin B, Lives, Difficulty, 2 Player Game,
//             Continue, Flip Screen, Service Mode
//   rezon     Flip Screen, Demo Sounds, Service Mode, Lives, Difficulty?, Coinage
//   zingzip   Flip Screen, Demo Sounds, Service Mode, Lives, Difficulty, Coinage
//   jjsquawk  Coin A, Coin B, Demo Sounds, Flip Screen, Service Mode, Difficulty, Energy,
//             Bonus Life
//   wrofaero  Flip Screen, Stage & Weapon Select, Service Mode, Lives, Coinage
//   eightfrc  Coin A, Coin B, Shared Credits, Credits To Start, Service Mode, Flip Screen,
//             Demo Sounds, Difficulty, Lives, Language
//   gundhara  Coin A, Coin B, Country, Difficulty, Lives, Bonus Life, Demo Sounds, Service Mode
//   blockcar  Title (in port 2), Difficulty, Bonus Life, Lives, Free Play, Flip Screen,
//             Demo Sounds, Coin A, Coin B
//   umanclub  Flip Screen, Demo Sounds, Stage Select, Service Mode, Lives, Difficulty, Coinage
//   atehate   Coin A, Coin B, Demo Sounds, Flip Screen, Service Mode, Difficulty, Lives,
//             Bonus Life
//   msgundam  Coin A, Coin B, Free Play, Demo Sounds, Difficulty, Flip Screen, Memory Check,
//             Service Mode
//   oisipuzl  Difficulty, Demo Sounds, Service Mode, Coin A, Coin B
//   kiwame    Coin A, Coin B, Demo Sounds, Player's TSUMO, Flip Screen, Service Mode,
//             Difficulty, Points Gap
//   krzybowl  Flip Screen, Demo Sounds, Difficulty, Frames, Cabinet, Controls, Service Mode,
//             Coin A, Coin B, Force Coinage
//   extdwnhl  Flip Screen, Demo Sounds, Difficulty, Free Play, Cabinet, Controls, Service Mode,
//             Coin A, Coin B, Cheap Continue, Game Mode (sokonuke: no Cabinet, Controls or
//             Game Mode)

constexpr auto seta_ports = join(seta_player(1), seta_player(2), seta_coins, seta_switches);
constexpr auto quiz_ports = join(quiz_player(1), quiz_player(2), seta_coins, seta_switches);
constexpr auto wits_ports = join(seta_ports, seta_player(3), seta_player(4));

constexpr auto trackball(int n, u32 axis) {
    return port(analog(0x0fff, axis | ipf_player(n), {.sensitivity = 70, .key_delta = 30}));
}
constexpr auto krzybowl_ports =
    join(seta_ports, trackball(1, IPT_TRACK_X), trackball(1, IPT_TRACK_Y),
         trackball(2, IPT_TRACK_X), trackball(2, IPT_TRACK_Y));

// The mahjong panel's five rows in ports 4 to 8; ports 0 and 1 are not read.
constexpr auto kiwame_ports = join(port(active_low(0xffff, IPT_UNUSED)),
                                   port(active_low(0xffff, IPT_UNUSED)), seta_coins, seta_switches,
                                   mahjong_panel);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto thunderl_roms =
    unnamed(join(seta_program(0x10000), seta_graphics(REGION_TYPE_GFX1, 0x100000), seta_samples));

constexpr auto drgnunit_roms =
    unnamed(join(seta_program(0x80000), seta_graphics(REGION_TYPE_GFX1, 0x100000),
                 seta_graphics(REGION_TYPE_GFX2, 0x100000), seta_samples));

constexpr auto two_layer_roms =
    unnamed(join(seta_program(0x100000), seta_graphics(REGION_TYPE_GFX1, 0x200000),
                 seta_graphics(REGION_TYPE_GFX2, 0x100000),
                 seta_graphics(REGION_TYPE_GFX3, 0x100000), seta_samples));

// The 6-bit layers: two planes in each third of a region.
constexpr auto blandia_layers =
    join(seta_graphics(REGION_TYPE_GFX2, 0xc0000), seta_graphics(REGION_TYPE_GFX3, 0xc0000));

// Eight files of samples in two halves each: the first halves fill the chip's window and the
// bank above it, the second halves the banks from 0x140000 on.
constexpr auto blandia_samples = [] {
    RomRows<17> rows;
    rows.append(rom_region(REGION_TYPE_SOUND1, 0x240000));
    for (u32 n = 0; n < 8; ++n) {
        const u32 first_half = n < 6 ? n * 0x20000 : 0x100000 + (n - 6) * 0x20000;
        rows.append(rom_load("", first_half, 0x20000));
        rows.append(rom_continue(0x140000 + n * 0x20000, 0x20000));
    }
    return rows;
}();

constexpr auto blandia_roms =
    unnamed(join(seta_program(0x200000), seta_graphics(REGION_TYPE_GFX1, 0x200000), blandia_layers,
                 blandia_samples));

constexpr auto eightfrc_roms = unnamed(
    join(seta_program(0x100000), seta_graphics(REGION_TYPE_GFX1, 0x200000),
         seta_graphics(REGION_TYPE_GFX2, 0x100000), seta_graphics(REGION_TYPE_GFX3, 0x100000),
         rom_region(REGION_TYPE_SOUND1, 0x240000), rom_load("", 0, 0xc0000),
         rom_load("", 0x100000, 0x40000), rom_load("", 0x140000, 0x100000)));

constexpr auto halves_roms =
    unnamed(join(seta_program(0x100000), seta_graphics(REGION_TYPE_GFX1, 0x200000),
                 seta_graphics(REGION_TYPE_GFX2, 0x200000),
                 seta_graphics(REGION_TYPE_GFX3, 0x200000), seta_samples));

// Its program's words come whole, their bytes swapped.
constexpr auto qzkklgy2_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("", 0, 0x80000, swapped_bytes),
                 seta_graphics(REGION_TYPE_GFX1, 0x100000),
                 seta_graphics(REGION_TYPE_GFX2, 0x100000), seta_samples));

constexpr auto sprite_board_roms(u32 program_length, u32 sprites_length) {
    return unnamed(join(seta_program(program_length),
                        seta_graphics(REGION_TYPE_GFX1, sprites_length), seta_samples));
}

constexpr auto atehate_roms = sprite_board_roms(0x100000, 0x200000);
constexpr auto blockcar_roms = sprite_board_roms(0x40000, 0x200000);
constexpr auto krzybowl_roms = sprite_board_roms(0x80000, 0x100000);
constexpr auto kiwame_roms = sprite_board_roms(0x80000, 0x200000);
constexpr auto umanclub_roms = sprite_board_roms(0x40000, 0x100000);

// A program of two windows: at 0 and at 0x100000.
constexpr auto two_window_program(u32 second_length) {
    return join(rom_region(REGION_TYPE_CPU1, 0x100000 + second_length),
                rom_interleaved(0, 0x40000, {"", ""}),
                rom_interleaved(0x100000, second_length / 2, {"", ""}));
}

constexpr auto msgundam_roms =
    unnamed(join(two_window_program(0x100000), seta_graphics(REGION_TYPE_GFX1, 0x200000),
                 seta_graphics(REGION_TYPE_GFX2, 0x100000),
                 seta_graphics(REGION_TYPE_GFX3, 0x100000), seta_samples));

constexpr auto oisipuzl_roms =
    unnamed(join(two_window_program(0x80000), seta_graphics(REGION_TYPE_GFX1, 0x200000),
                 seta_graphics(REGION_TYPE_GFX2, 0x100000),
                 seta_graphics(REGION_TYPE_GFX3, 0x100000), seta_samples));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 sound = GAMEFLAG_IMPERFECT_SOUND;

constexpr GameRecord msgundam{
    "msgundam",         "",         "1993",        "Mobile Suit Gundam", "Banpresto",
    construct_msgundam, seta_ports, msgundam_roms, ORIENT_ROT0 | sound};

// clang-format off
constexpr GameRecord games[] = {
    {"drgnunit", "", "1989", "Dragon Unit / Castle of Dragon", "Seta",
     construct_drgnunit, seta_ports, drgnunit_roms, ORIENT_ROT0 | sound},
    {"wits", "", "1989", "Wit's (Japan)", "Athena (Visco license)",
     construct_wits, wits_ports, thunderl_roms, ORIENT_ROT0 | sound},
    {"thunderl", "", "1990", "Thunder & Lightning", "Seta",
     construct_thunderl, seta_ports, thunderl_roms, ORIENT_ROT270 | sound},
    {"rezon", "", "1991", "Rezon", "Allumer",
     construct_rezon, seta_ports, two_layer_roms, ORIENT_ROT0 | sound, init_rezon},
    {"stg", "", "1991", "Strike Gunner S.T.G", "Athena / Tecmo",
     construct_drgnunit, seta_ports, drgnunit_roms, ORIENT_ROT270 | sound},
    {"blandia", "", "1992", "Blandia (prototype)", "Allumer",
     construct_blandia, seta_ports, blandia_roms, ORIENT_ROT0 | sound},
    {"blockcar", "", "1992", "Block Carnival / Thunder & Lightning 2", "Visco",
     construct_blockcar, seta_ports, blockcar_roms, ORIENT_ROT90 | sound},
    {"qzkklogy", "", "1992", "Quiz Kokology", "Tecmo",
     construct_drgnunit, quiz_ports, drgnunit_roms, ORIENT_ROT0 | sound},
    {"umanclub", "", "1992", "Ultraman Club - Tatakae! Ultraman Kyoudai!!",
     "Tsuburaya Prod. / Banpresto",
     construct_umanclub, seta_ports, umanclub_roms, ORIENT_ROT0 | sound},
    {"zingzip", "", "1992", "Zing Zing Zip", "Allumer + Tecmo",
     construct_zingzip, seta_ports, halves_roms, ORIENT_ROT270 | sound},
    {"atehate", "", "1993", "Athena no Hatena ?", "Athena",
     construct_atehate, quiz_ports, atehate_roms, ORIENT_ROT0 | sound},
    msgundam,
    clone_of(msgundam, "msgunda1", "Mobile Suit Gundam (alternate)",
             {.flags = ORIENT_ROT0 | sound | GAMEFLAG_NOT_WORKING}),
    {"oisipuzl", "", "1993", "Oishii Puzzle Ha Irimasenka", "Sunsoft + Atlus",
     construct_oisipuzl, seta_ports, oisipuzl_roms, ORIENT_ROT0 | sound},
    {"qzkklgy2", "", "1993", "Quiz Kokology 2", "Tecmo",
     construct_qzkklgy2, quiz_ports, qzkklgy2_roms, ORIENT_ROT0 | sound},
    {"wrofaero", "", "1993", "War of Aero - Project MEIOU", "Yang Cheng",
     construct_wrofaero, seta_ports, two_layer_roms, ORIENT_ROT270 | sound},
    {"jjsquawk", "", "1993", "J. J. Squawkers", "Athena / Able",
     construct_jjsquawk, seta_ports, halves_roms, ORIENT_ROT0 | sound},
    {"eightfrc", "", "1994", "Eight Forces", "Tecmo",
     construct_eightfrc, seta_ports, eightfrc_roms, ORIENT_ROT90 | sound, init_eightfrc},
    {"kiwame", "", "1994", "Pro Mahjong Kiwame", "Athena",
     construct_kiwame, kiwame_ports, kiwame_roms, ORIENT_ROT0 | sound, init_kiwame},
    {"krzybowl", "", "1994", "Krazy Bowl", "American Sammy Corp.",
     construct_krzybowl, krzybowl_ports, krzybowl_roms, ORIENT_ROT270 | sound},
    {"extdwnhl", "", "1995", "Extreme Downhill (v1.5)", "Sammy Industries Japan",
     construct_extdwnhl, seta_ports, halves_roms, ORIENT_ROT0 | sound},
    {"gundhara", "", "1995", "Gundhara", "Banpresto",
     construct_gundhara, seta_ports, halves_roms, ORIENT_ROT270 | sound},
    {"sokonuke", "", "1995", "Sokonuke Taisen Game (Japan)", "Sammy Industries",
     construct_extdwnhl, seta_ports, halves_roms, ORIENT_ROT0 | sound},
};
// clang-format on

}  // namespace

u16 seta_dip_switch_r(u32 offset, u16) {
    const u32 switches = input_port_read(3);
    return u16(offset == 0 ? bits(switches, 8, 8) : bits(switches, 0, 8));
}

void construct_seta_board(MachineDescription& md, const AddressMap& map, int clock, void (*irq)(),
                          int irqs_per_frame) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(irq, irqs_per_frame);
    md.machine_start_fn = machine_start_locked_coins;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 400, 240, {16, 399, 0, 239});
    md.sound_flags = SOUNDFLAG_STEREO;
}

MappedRam<u16> seta_mirrored_ram;

u16 seta_ram_mirror_r(u32 offset, u16) { return seta_mirrored_ram[offset]; }

void seta_ram_mirror_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(seta_mirrored_ram[offset], data, mem_mask);
}

extern const GameTable seta_games{games};

}  // namespace vesk
