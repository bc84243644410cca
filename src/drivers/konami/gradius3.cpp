// Konami's Gradius III board, 1989: two 68000s share 16 KB of RAM, the K052109's tiles and a
// 128 KB graphics RAM into which both write the tiles' pixels, decoded again before each frame
// wherever they changed. The second 68000 drives the K051960 sprites, whose ROM it can read back,
// and takes three interrupts that it enables itself. A Z80 plays a YM2151 and a K007232.
#include "audio/fm/ym2151.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"
#include "drivers/konami/tmnt_board.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// These numbers are the order of the mdesc_add_cpu calls in construct_gradius3; moving one of
// those calls without changing them would send resets and interrupts to the wrong CPU.
constexpr int cpu_a = 0;
constexpr int cpu_b = 1;
constexpr int sound_cpu = 2;

// 0x2000 words are the 0x4000 bytes that each 68000 has a window on. A character is 8 rows of 8
// four-bit pixels, 32 bytes, so the graphics RAM holds 0x20000 / 32 = 4096 of them.
constexpr u32 shared_words = 0x2000;
constexpr u32 gfxram_bytes = 0x20000;
constexpr u32 character_bytes = 32;
constexpr u32 characters = gfxram_bytes / character_bytes;

struct {
    std::array<u16, shared_words> shared_ram{};
    // Words, held as the memory system holds a 16-bit bus: the characters' bit offsets count from
    // each word's low byte, so that a row's first pixel is the top nibble of its first word.
    std::array<u16, gfxram_bytes / 2> gfxram{};
    // One flag per character, with gfxram_dirty as their summary. Whoever sets a flag here must
    // set gfxram_dirty too, or decode_changed_characters returns before it looks.
    std::array<u8, characters> dirtychar{};
    bool gfxram_dirty = false;
    bool irqAen = false;
    u8 irqBmask = 0;  // CPU B's interrupts 1, 2 and 4
    // Holds 0 or 4, the bit as CPU A wrote it, so test it for zero and not against 1.
    u8 priority = 0;
} board;

// A loaded state brings RAM whose characters are not decoded yet.
void all_characters_dirty() {
    board.dirtychar.fill(1);
    board.gfxram_dirty = true;
}

void machine_start_gradius3() {
    // The dirty flags are left out of the saved state because they only describe what has been
    // decoded; the function registered below sets them afresh after a load.
    start_state("gradius3", board, board.shared_ram, board.gfxram, board.irqAen, board.irqBmask,
                board.priority);
    // The first frame thus decodes all 4096 characters, even those whose RAM has not been written.
    all_characters_dirty();
    ss_register_postload_func(all_characters_dirty);
}

// CPU B stays in reset until CPU A writes its control register with bit 3 set, which gives CPU A
// time to prepare the RAM they share. Both interrupt gates start closed.
void machine_init_gradius3() {
    cpu_drive_reset_line(cpu_b, LINE_ASSERT);
    board.irqAen = false;
    board.irqBmask = 0;
}

// --- Video --------------------------------------------------------------------------------------

constexpr std::array<int, 3> layer_colorbase = {0, 32, 48};
constexpr int sprite_colorbase = 16;

// Colour bit 0 becomes code bit 8, bits 2 to 4 become code bits 9 to 11, and bits 5 to 7 choose
// one of eight colours above the layer's base. With colour 0x45 on layer 1 the code gains 0x100 +
// 0x200 and the colour is 32 + 2 = 34.
void gradius3_tile_callback(K052109Tile& tile) {
    const u32 color = tile.color;
    tile.code |= (color & 0x01) << 8 | (color & 0x1c) << 7;
    tile.color = u32(wrapped(layer_colorbase, u32(tile.layer))) + ((color & 0xe0) >> 5);
}

// Colour bits 5 and 6 choose the priority mask, bit 0 becomes code bit 13, and bits 1 to 4 the
// colour. For 0x4b that is column 2, code + 0x2000 and colour 16 + 5 = 21. The mask's row follows
// board.priority because the layers change their order with it.
void gradius3_sprite_callback(KonamiSprite& sprite) {
    constexpr u32 masks[2][4] = {{0xfa, 0xaa, 0xfa, 0xfe}, {0xfc, 0xf0, 0x00, 0xfe}};
    const u32 color = sprite.color;
    sprite.priority = masks[board.priority ? 1 : 0][bits(color, 5, 2)];
    sprite.code |= (color & 0x01) << 13;
    sprite.color = sprite_colorbase + ((color & 0x1e) >> 1);
}

// Offsets count through bytes stored low byte first: the word 0x1234 lies in memory as 34 12, and
// offsets 8, 12, 0, 4 pick out pixels 1, 2, 3, 4. The increment of 256 bits must stay equal to
// character_bytes, since the dirty flags are indexed by that size.
constexpr GraphicsLayout gradius3_charlayout{.width = 8,
                                             .height = 8,
                                             .total = characters,
                                             .planes = 4,
                                             .plane_offset = {0, 1, 2, 3},
                                             .x_offset = {8, 12, 0, 4, 24, 28, 16, 20},
                                             .y_offset = steps(0, 8, 32),
                                             .element_increment = 256};

// Four 8x8 cells make a sprite: the right half lies 256 bits after the left, the lower half 512
// bits after the upper. At 128 bytes each, 0x4000 sprites fill the 0x200000 byte region exactly.
constexpr GraphicsLayout gradius3_spritelayout{
    .width = 16,
    .height = 16,
    .total = 0x4000,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {8, 12, 0, 4, 24, 28, 16, 20, 264, 268, 256, 260, 280, 284, 272, 276},
    .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
    .element_increment = 1024};

bool video_start_gradius3() {
    // The tile chip is given a region without ROM; its characters get their pixels from
    // decode_changed_characters. Both chips start before the loop below, which writes into the set
    // found in Machine->gfx[1].
    if (!K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, gradius3_tile_callback) ||
        !K051960_vh_start(REGION_TYPE_GFX2, 3, 2, 1, 0, gradius3_sprite_callback)) {
        return false;
    }
    // The sprite ROM is laid out for this board's own sprite shapes.
    GraphicsElement* const sprites = Machine->gfx[1];
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    for (u32 code = 0; code < gradius3_spritelayout.total; ++code) {
        gfx_decode_element(sprites, code, rom, gradius3_spritelayout);
    }
    return true;
}

// A view of the words as bytes, not a copy, so a decode sees the RAM as it stands at that moment.
std::span<const u8> gfxram_bytes_of() {
    return {reinterpret_cast<const u8*>(board.gfxram.data()), gfxram_bytes};
}

// However often a character was written since the last frame, it is decoded once here. The summary
// flag spares the scan of 4096 entries on frames without changes.
void decode_changed_characters() {
    if (!board.gfxram_dirty) return;
    board.gfxram_dirty = false;
    GraphicsElement* const tiles = Machine->gfx[0];
    for (u32 code = 0; code < characters; ++code) {
        if (!board.dirtychar[code]) continue;
        board.dirtychar[code] = 0;
        gfx_decode_element(tiles, code, gfxram_bytes_of(), gradius3_charlayout);
    }
    // The tilemaps keep tiles already drawn, and a changed character may be on show in any layer,
    // so all of them have to be drawn again from the new pixels.
    tilemap_dirty_all(ALL_TILEMAPS);
}

void video_update_gradius3(Bitmap* bitmap, const Rectangle* clip) {
    // The character banks are wired, whatever the game writes to the chip.
    K052109_w(0x1d80, 0x10);
    K052109_w(0x1f00, 0x32);
    // Has to come before K052109_tilemap_update, so that tiles whose pixels changed are redrawn in
    // this same frame.
    decode_changed_characters();

    K052109_tilemap_update();
    // The layers leave their marks 1, 2 and 4 in this map as they are drawn; marks from the last
    // frame would otherwise still count against the sprites.
    bitmap_fill(priority_map, 0, clip);
    // Layer 0 goes to the back when the bit is set and to the front when it is clear, while layer
    // 2 stays above layer 1. The rearmost layer is drawn without transparency, which covers the
    // old picture, as the bitmap itself is not cleared. Each layer keeps its own mark in either
    // order.
    if (board.priority) {
        K052109_tilemap_draw(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 1);
        K052109_tilemap_draw(bitmap, clip, 1, 0, 2);
        K052109_tilemap_draw(bitmap, clip, 2, 0, 4);
    } else {
        K052109_tilemap_draw(bitmap, clip, 1, TILEMAP_IGNORE_TRANSPARENCY, 2);
        K052109_tilemap_draw(bitmap, clip, 2, 0, 4);
        K052109_tilemap_draw(bitmap, clip, 0, 0, 1);
    }
    // Sprites come last because their masks need the marks of all three layers.
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// --- CPU A's registers --------------------------------------------------------------------------

void gradius3_cpuA_ctrl_w(u32, u16 data, u16 mem_mask) {
    // The register sits on the upper half of the bus, so a write to the odd byte alone changes
    // nothing.
    if (!accessing_high_byte(mem_mask)) return;
    // A word of 0x2c00 gives b = 0x2c: bits 2, 3 and 5 are set, so layer 0 goes to the back, CPU B
    // runs and CPU A's interrupt is enabled.
    const u8 b = high_byte(data);
    coin_counter_update(0, bit(b, 0));
    coin_counter_update(1, bit(b, 1));
    board.priority = b & 0x04;
    // The line is driven again on each write, so the game must keep bit 3 set in later writes or
    // CPU B goes back into reset.
    cpu_drive_reset_line(cpu_b, bit(b, 3) ? LINE_CLEAR : LINE_ASSERT);
    board.irqAen = bit(b, 5);
}

// A vertical blank that comes while the gate is closed is dropped, not remembered for when it
// opens.
void gradius3_cpuA_interrupt() {
    if (board.irqAen) cpu_set_irq_line(cpu_a, 2, LINE_HOLD);
}

// Data bits 8 to 10 become mask bits 0 to 2, whose values 1, 2 and 4 are the interrupt levels
// themselves. Writing 0x0500 enables levels 1 and 4.
void gradius3_cpuB_irqenable_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) board.irqBmask = u8(bits(data, 8, 3));
}

// Twice a frame: IRQ 2 at the first, IRQ 1 at the vertical blank.
void gradius3_cpuB_interrupt() {
    // The loop count runs down, 1 and then 0, with the two calls a frame asked for in
    // construct_gradius3. The level serves as its own mask bit in the test below.
    const int line = cpu_getiloops() & 1 ? 2 : 1;
    if (board.irqBmask & line) cpu_set_irq_line(cpu_b, line, LINE_HOLD);
}

// CPU A's write is the signal, whatever its data, which is only logged. If CPU B has level 4
// disabled the request is lost.
void gradius3_cpuB_irqtrigger_w(u32, u16 data, u16) {
    if (bit(board.irqBmask, 2)) {
        error_log_printf("%04x trigger cpu B irq 4 %02x\n", activecpu_get_pc_byte(), data);
        cpu_set_irq_line(cpu_b, 4, LINE_HOLD);
    } else {
        error_log_printf("%04x MISSED cpu B irq 4 %02x\n", activecpu_get_pc_byte(), data);
    }
}

// This only stores the command. The Z80 is interrupted by a separate write, gradius3_sound_irq_w,
// which has to follow so that the handler finds the new value.
void gradius3_sound_command_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) sound_latch_write(1, high_byte(data));
}

// On the Z80's bus 0xff is the opcode RST 38h, so interrupt modes 0 and 1 both arrive at address
// 0x38.
void gradius3_sound_irq_w(u32, u16, u16) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
}

// --- What both CPUs reach -----------------------------------------------------------------------

u16 gradius3_sharedram_r(u32 offset, u16) { return wrapped(board.shared_ram, offset); }

// Merges only the byte lanes named by mem_mask, so when each CPU owns one byte of a word neither
// destroys the other's.
void gradius3_sharedram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.shared_ram, offset), data, mem_mask);
}

// A full word reaches the chip with its low byte; the high byte only when written alone.
u16 gradius3_K052109_r(u32 offset, u16) { return K052109_r(offset); }

// Each word address stands for one byte of the chip: CPU A's address 0x14c00a is word offset 5 and
// reaches chip address 5.
void gradius3_K052109_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        K052109_w(offset, low_byte(data));
    } else if (accessing_high_byte(mem_mask)) {
        K052109_w(offset, high_byte(data));
    }
}

u16 gradius3_gfxram_r(u32 offset, u16) { return wrapped(board.gfxram, offset); }

void gradius3_gfxram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wrapped(board.gfxram, offset);
    const u16 old = word;
    combine_data(word, data, mem_mask);
    // Rewriting the same value costs no decoding; games often clear or copy over RAM that already
    // holds the data.
    if (word == old) return;
    board.gfxram_dirty = true;
    // Word offset to byte offset to character: offset 0x123 is byte 0x246, which lies in character
    // 18. The remainder keeps the index in step with wrapped above.
    board.dirtychar[offset % board.gfxram.size() * 2 / character_bytes] = 1;
}

// The odd byte is the high one, as the sprite layout expects, so words copied from here to the
// graphics RAM keep their pixel order. Offset 3 joins byte 7 over byte 6; without a ROM the read
// gives 0.
u16 gradius3_gfxrom_r(u32 offset, u16) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    if (rom.empty()) return 0;
    return make_word(wrapped(rom, 2 * offset + 1), wrapped(rom, 2 * offset));
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> gradius3_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,          HANDLER_RAM},
    {0x080000, 0x080fff, HANDLER_RAM,          {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x0c0000, 0x0c0001, {},                   gradius3_cpuA_ctrl_w},
    {0x0c8000, 0x0c8001, in_port_0_word_r,     {}},
    {0x0c8002, 0x0c8003, in_port_1_word_r,     {}},
    {0x0c8004, 0x0c8005, in_port_2_word_r,     {}},
    {0x0c8006, 0x0c8007, in_port_5_word_r,     {}},
    {0x0d0000, 0x0d0001, in_port_3_word_r,     {}},
    {0x0d0002, 0x0d0003, in_port_4_word_r,     {}},
    {0x0d8000, 0x0d8001, {},                   gradius3_cpuB_irqtrigger_w},
    {0x0e0000, 0x0e0001, {},                   watchdog_kick16_w},
    {0x0e8000, 0x0e8001, {},                   gradius3_sound_command_w},
    {0x0f0000, 0x0f0001, {},                   gradius3_sound_irq_w},
    {0x100000, 0x103fff, gradius3_sharedram_r, gradius3_sharedram_w},
    {0x14c000, 0x153fff, gradius3_K052109_r,   gradius3_K052109_w},
    {0x180000, 0x19ffff, gradius3_gfxram_r,    gradius3_gfxram_w},
};

// The shared RAM, the tile chip and the graphics RAM appear 0x100000 higher than on CPU A. The RAM
// at 0x100000 is CPU B's own, although CPU A has the shared RAM at that address.
constexpr MapRow<u16> gradius3_map2[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,          HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,          HANDLER_RAM},
    {0x140000, 0x140001, {},                   gradius3_cpuB_irqenable_w},
    {0x200000, 0x203fff, gradius3_sharedram_r, gradius3_sharedram_w},
    {0x24c000, 0x253fff, gradius3_K052109_r,   gradius3_K052109_w},
    {0x280000, 0x29ffff, gradius3_gfxram_r,    gradius3_gfxram_w},
    {0x2c0000, 0x2c000f, lsb_r<K051937_r>,     lsb_w<K051937_w>},
    {0x2c0800, 0x2c0fff, lsb_r<K051960_r>,     lsb_w<K051960_w>},
    {0x400000, 0x5fffff, gradius3_gfxrom_r,    {}},
};

constexpr MapRow<u8> gradius3_sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,       HANDLER_ROM},
    {0xf000, 0xf000, {},                k007232_bankswitch_w<0>},
    {0xf010, 0xf010, sound_latch_r,     {}},
    {0xf020, 0xf02d, K007232_read_0_r,  K007232_write_0_w},
    {0xf030, 0xf030, {},                YM2151_select_0_w},
    {0xf031, 0xf031, YM2151_status_0_r, YM2151_data_0_w},
    {0xf800, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr K007232Interface gradius3_k007232_interface{
    .num_chips = 1,
    .bank = {REGION_TYPE_SOUND1},
    .volume = {level_pair(20, 20)},
    .portwritehandler = {k007232_volume_callback<0>}};

// The order of the CPUs fixes their numbers above. CPU B's two interrupts a frame are what
// gradius3_cpuB_interrupt counts on.
void construct_gradius3(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(AddressMap(gradius3_map, 24))
        .vblank_irq(gradius3_cpuA_interrupt);
    mdesc_add_cpu(md, "sub", CPU_M68000, 10'000'000)
        ->memory(AddressMap(gradius3_map2, 24))
        .vblank_irq(gradius3_cpuB_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(gradius3_sound_map);
    md.machine_start_fn = machine_start_gradius3;
    md.machine_reset_fn = machine_init_gradius3;

    mdesc_set_timing(md, 60, 0);
    // The 68000s talk through shared RAM, so they must take turns often: 10 MHz over 60 frames of
    // 100 slices is about 1,667 cycles each turn.
    md.slices_per_frame = 100;
    md.video_flags = VIDEO_HAS_SHADOWS;
    // The visible part is 304 by 224 pixels.
    mdesc_set_screen(md, 512, 256, {96, 399, 16, 239});
    // One colour for each of the 2048 words of palette RAM at 0x080000.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_gradius3, video_update_gradius3);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", tmnt_ym2151_interface);
    mdesc_add_sound(md, "k007232", gradius3_k007232_interface);
}

// Reorders the sprite ROM in place, which has to be done before video_start_gradius3 decodes it
// and CPU B reads it.
void init_gradius3() { konami_rom_deinterleave_2(REGION_TYPE_GFX2); }

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto gradius3_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x20, 0x40, 0x10}),
                active_low(0x80, IPT_UNKNOWN));
}

// The position in this list is the port number: coins are port 0, the players 1 and 2, and the
// three switch banks 3, 4 and 5, as CPU A's map reads them.
constexpr auto gradius3_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x08, IPT_START1),
         active_low(0x10, IPT_START2), active_low(0x40, IPT_COIN3), active_low(0xa4, IPT_UNKNOWN)),
    gradius3_player(1), gradius3_player(2), konami_coinage_no_zero,
    port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
         cabinet(0x04, 0x00),
         dip(0x18, "Bonus Life",
             {{0x18, "20000 and every 70000", is_default},
              {0x10, "100000 and every 100000"},
              {0x08, "50000"},
              {0x00, "100000"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy"}, {0x40, "Normal", is_default}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         on_when_low(0x80, "Demo Sounds", is_default)),
    port(konami_flip_controls_service, unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

// The tile graphics live in RAM: their region holds no ROM.
constexpr auto gradius3_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x40000), unnamed_image(REGION_TYPE_CPU2, 0x100000),
         unnamed_image(REGION_TYPE_CPU3, 0x10000), rom_region(REGION_TYPE_GFX1, 0x20000),
         unnamed_image(REGION_TYPE_GFX2, 0x200000), unnamed_image(REGION_TYPE_PROMS, 0x100),
         unnamed_image(REGION_TYPE_SOUND1, 0x80000));

constexpr GameRecord gradius3{"gradius3",     "",
                              "1989",         "Gradius III (Japan)",
                              "Konami",       construct_gradius3,
                              gradius3_ports, gradius3_roms,
                              ORIENT_ROT0,    init_gradius3};

constexpr GameRecord games[] = {
    gradius3,
    clone_of(gradius3, "grdius3a", "Gradius III (Asia)"),
    clone_of(gradius3, "grdius3e", "Gradius III (World ?)"),
};

}  // namespace

// A const at namespace scope is private to its file by default; extern makes the table visible to
// the rest of the program.
extern const GameTable gradius3_games{games};

}  // namespace vesk
