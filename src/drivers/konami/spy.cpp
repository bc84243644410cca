// Konami's S.P.Y. board (1989): a 6809 with the K052109 tiles and K051960 sprites, a 2 KB window
// at the bottom of the address space that shows work RAM, palette RAM or the RAM of a small
// co-processor, and a Z80 with a YM3812 and two K007232s. The co-processor's work, a collision
// test on what the program leaves in its RAM, is not known: the board logs the RAM and answers
// with the interrupt that the co-processor raises when it is done.
#include "audio/fm/ym3812.h"
#include "audio/pcm/k007232.h"
#include "base/text.h"
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051960.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Lets the program steer the board mainly through two registers: 0x3f80 picks the 8 KB program
// bank, and 0x3f90 sets what the window shows, whether the picture is drawn and when the collision
// test starts. The window handlers look at that state on each access and go to the palette, the
// co-processor's RAM or board.ram. The tile and sprite callbacks split attribute bytes into codes,
// colours and priorities, and video_update_spy draws in the order that those priorities call for.
// init_spy has to set paletteram before the window can reach the palette.
constexpr int sound_cpu = 1;
// The last bank ends at 0x27fff, so the palette starts right behind it. With the co-processor's
// 0x800 bytes after it, the region ends at 0x29000.
constexpr u32 palette_ram = 0x28000;      // in the main CPU's region
constexpr u32 coprocessor_ram = 0x28800;  // likewise
constexpr u32 window_bytes = 0x800;

struct {
    u8 window = 0;  // bits 4-5 of 0x3f90: bit 0 the palette, else bit 1 the co-processor
    bool coprocessor_enabled = false;
    bool video_enabled = true;
    // Kept to tell a rise of bit 6 from a bit that merely stays set.
    u8 last_3f90 = 0;
    u8 ram[window_bytes]{};
} board;

// The palette and the co-processor's RAM lie in the program's region, past the banks.
void machine_start_spy() {
    start_state("spy", board, board.window, board.coprocessor_enabled, board.video_enabled,
                board.last_3f90, board.ram);
    // 0x1000 bytes, not 0x800: the block saved as "palette" runs to 0x28fff and so holds the
    // co-processor's RAM too.
    state_save_add_u8("spy", 0, "palette", region_base(REGION_TYPE_CPU1) + palette_ram, 0x1000);
}

// The pointer is good for window_bytes bytes, up to the end of the region; callers keep their
// index below that.
u8* coprocessor() { return region_base(REGION_TYPE_CPU1) + coprocessor_ram; }

void init_spy() {
    // Window reads use this pointer directly, so it must lead to the same bytes that
    // machine_start_spy saves.
    paletteram = region_base(REGION_TYPE_CPU1) + palette_ram;
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- The window at 0x0000 -----------------------------------------------------------------------

u8 spy_bankedram1_r(u32 offset) {
    offset %= window_bytes;
    // The palette bit is tested first, so a window value of 3 shows the palette, not the
    // co-processor.
    if (bit(board.window, 0)) return paletteram[offset];
    if (bit(board.window, 1)) {
        // Bit 7 of 0x3f90 opens the RAM. While it is clear, a read is logged and gives 0, whatever
        // the RAM holds.
        if (board.coprocessor_enabled) {
            error_log_printf("%04x read pmcram %04x\n", activecpu_get_pc_byte(), offset);
            return coprocessor()[offset];
        }
        error_log_printf("%04x read pmc internal ram %04x\n", activecpu_get_pc_byte(), offset);
        return 0;
    }
    return board.ram[offset];
}

// Makes the same choice as the read handler, in the same order; a change to one must be made in
// the other, or the program would read back from a place it did not write.
void spy_bankedram1_w(u32 offset, u8 data) {
    offset %= window_bytes;
    if (bit(board.window, 0)) return paletteram_xBBBBBGGGGGRRRRR_be_w(offset, data);
    if (bit(board.window, 1)) {
        if (board.coprocessor_enabled) {
            coprocessor()[offset] = data;
        } else {
            error_log_printf("%04x pmc internal ram %04x = %02x\n", activecpu_get_pc_byte(), offset,
                             data);
        }
        // Leaves here even when the co-processor is closed, so that such a write is dropped and
        // does not land in the work RAM behind the window.
        return;
    }
    board.ram[offset] = data;
}

void spy_bankswitch_w(u32, u8 data) {
    if (!bit(data, 0)) ui_popup_message("bankswitch RAM bank 0");
    // Bit 0 is masked out of both forms, so banks step by 0x2000. 0x0e gives 0x10000 + 0xe000 =
    // 0x1e000, the last of eight; 0x16 gives 0x20000 + 0x6000 = 0x26000, the last of four more.
    const u32 offset =
        bit(data, 4) ? 0x20000 + (data & 0x06u) * 0x1000 : 0x10000 + (data & 0x0eu) * 0x1000;
    // Bank 1 is what the map shows at 0x6000-0x7fff.
    bank_select(1, REGION_TYPE_CPU1, offset);
}

// The co-processor's RAM, as the log shows it: 16 bytes, then rows of 14.
void log_collision_test() {
    error_log_printf("collision test:\n");
    const u8* const ram = coprocessor();
    std::string line;
    // 0xfe bytes are 16 + 17 * 14, so the last row is a full one and ends at i = 253.
    for (u32 i = 0; i < 0xfe; ++i) {
        line += string_printf("%02x ", ram[i]);
        // The first row ends at i = 15, the next at i = 29, where (29 - 16) % 14 is 13.
        if (i == 0x0f || (i > 0x10 && (i - 0x10) % 14 == 13)) {
            error_log_printf("%s\n", line.c_str());
            line.clear();
        }
    }
    if (!line.empty()) error_log_printf("%s\n", line.c_str());
}

// Takes the whole control byte apart on each write. 0xa0, for example, puts the co-processor in
// the window (bits 4-5 give 2) and opens its RAM (bit 7), with the video on because bit 3 is
// clear.
void spy_3f90_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    K052109_set_RMRD_line(bit(data, 2));
    board.video_enabled = !bit(data, 3);
    board.window = u8(bits(data, 4, 2));
    board.coprocessor_enabled = bit(data, 7);
    error_log_printf("%04x: 3f90_w %02x\n", activecpu_get_pc_byte(), data);
    // Acts on the rise of bit 6 alone: writing 0x40 twice starts one test, and the program must
    // write the bit as 0 before it can start another.
    if (bit(data, 6) && !bit(board.last_3f90, 6)) {
        log_collision_test();
        // The answer comes within the write itself, with no delay for the test. LINE_HOLD keeps
        // the line up until the CPU takes the interrupt.
        cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_HOLD);
    }
    // Stored last, since the test above needs the value of the write before.
    board.last_3f90 = data;
}

// --- Sound --------------------------------------------------------------------------------------

// Chip 0's banks from the low nibble, chip 1's from the high.
void spy_sh_bankswitch_w(u32 offset, u8 data) {
    k007232_bankswitch_w<0>(offset, data);
    k007232_bankswitch_w<1>(offset, u8(data >> 4));
}

// The YM3812's interrupt drives the Z80's NMI line. Both changes are passed on: a non-zero state
// raises the line and zero lowers it.
void spy_irqhandler(int state) { cpu_set_irq_line(sound_cpu, NMI_LINE, line_state(state != 0)); }

constexpr YM3812Interface spy_ym3812{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {100}, .irq_handler = {spy_irqhandler}};

// The entries go by chip number: chip 0 plays from SOUND1 and chip 1 from SOUND2, each with its
// own volume callback.
constexpr K007232Interface spy_k007232{
    .num_chips = 2,
    .bank = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .volume = {level_pair(40, 40), level_pair(40, 40)},
    .portwritehandler = {k007232_volume_callback<0>, k007232_volume_callback<1>}};

// --- Video --------------------------------------------------------------------------------------

constexpr u32 layer_colors[3] = {48, 0, 16};  // F, A, B

void spy_tile_callback(K052109Tile& tile) {
    if (bit(tile.color, 5)) tile.flags = TILEINFO_FLIP_X;
    // Gathers the upper code bits, which are not in order in the attribute: bits 0-1 become 8-9,
    // bit 4 becomes 10, bits 2-3 become 11-12. An attribute of 0x57 adds 0x300 + 0x400 + 0x800 =
    // 0xf00.
    tile.code |= (tile.color & 0x03) << 8 | (tile.color & 0x10) << 6 | (tile.color & 0x0c) << 9 |
                 u32(tile.bank) << 13;
    // Has to come after the flip and the code, as it overwrites the attribute they are taken from.
    // 0x57 leaves 1 in the top two bits, which is colour 49 on layer F.
    tile.color = layer_colors[tile.layer % 3] + ((tile.color & 0xc0) >> 6);
}

// Reads the priority before the colour replaces the attribute: 0x25 gives priority 2 and colour
// 37.
void spy_sprite_callback(KonamiSprite& sprite) {
    sprite.priority = bits(sprite.color, 4, 2);
    sprite.color = 32 + (sprite.color & 0x0f);
}

// Paints from back to front, so whatever is drawn later covers what came before. The sprites are
// drawn in four passes, one for each priority, set between the layers.
void video_update_spy(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    bitmap_fill(bitmap, Machine->pens[16 * layer_colors[0]], clip);
    // Checked after the fill, so a disabled picture shows the plain background colour instead of
    // the last frame.
    if (!board.video_enabled) return;
    K051960_sprites_draw(bitmap, clip, 1, 1);
    K052109_tilemap_draw(bitmap, clip, 1, 0, 0);
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 0);
    // Priorities 3 and 2 have no layer between them but keep separate passes, so that sprites of
    // priority 2 cover those of priority 3.
    K051960_sprites_draw(bitmap, clip, 3, 3);
    K051960_sprites_draw(bitmap, clip, 2, 2);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> spy_map[] = {
    {0x0000, 0x07ff, spy_bankedram1_r, spy_bankedram1_w},
    {0x0800, 0x1aff, HANDLER_RAM,      HANDLER_RAM},
    {0x3f80, 0x3f80, {},               spy_bankswitch_w},
    {0x3f90, 0x3f90, {},               spy_3f90_w},
    {0x3fa0, 0x3fa0, {},               watchdog_kick_w},
    {0x3fb0, 0x3fb0, {},               sound_latch_w},
    {0x3fc0, 0x3fc0, {},               sound_irq_trigger_w},
    {0x3fd0, 0x3fd0, in_port_4_r,      {}},
    {0x3fd1, 0x3fd1, in_port_0_r,      {}},
    {0x3fd2, 0x3fd2, in_port_1_r,      {}},
    {0x3fd3, 0x3fd3, in_port_2_r,      {}},
    {0x3fe0, 0x3fe0, in_port_3_r,      {}},
    {0x2000, 0x5fff, K052109_051960_r, K052109_051960_w},
    {0x6000, 0x7fff, HANDLER_BANK1,    HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

constexpr MapRow<u8> spy_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9000, 0x9000, {},                spy_sh_bankswitch_w},
    {0xa000, 0xa00d, K007232_read_0_r,  K007232_write_0_w},
    {0xb000, 0xb00d, K007232_read_1_r,  K007232_write_1_w},
    {0xc000, 0xc000, YM3812_status_0_r, YM3812_select_0_w},
    {0xc001, 0xc001, {},                YM3812_data_0_w},
    {0xd000, 0xd000, sound_latch_r,     {}},
};
// clang-format on

void construct_spy(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 3'000'000)->memory(spy_map).vblank_irq(k052109_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(spy_sound_map);
    md.machine_start_fn = machine_start_spy;
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // Two bytes a colour: the 0x800 bytes of palette RAM make 1024 colours.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, k052109_k051960_start<spy_tile_callback, spy_sprite_callback>,
                    video_update_spy);
    mdesc_add_sound(md, "ym", spy_ym3812);
    mdesc_add_sound(md, "k007232", spy_k007232);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto spy_player(int player, u32 start) {
    return port(active_low(0x01, start),
                joystick_8way(player, {.up = 0x02, .down = 0x04, .left = 0x08, .right = 0x10}),
                buttons(player, {0x20, 0x40}), active_low(0x80, IPT_UNUSED));
}

// The order of the ports is the number that the map's in_port handlers use: players at 0 and 1,
// coinage at 2, switches at 3, coins at 4. Moving one means changing spy_map.
constexpr auto spy_ports = join(
    spy_player(1, IPT_START1), spy_player(2, IPT_START2), konami_coinage_free_play_port,
    port(dip_field(0x03, "Lives", {{3, "2"}, {2, "3", is_default}, {1, "5"}, {0, "7"}}),
         konami_unused_switch(0x04),
         dip_field(0x18, "Bonus Life",
                   {{3, "10k and every 20k"},
                    {2, "20k and every 30k"},
                    {1, "20k only", is_default},
                    {0, "30k only"}}),
         dip_field(
             0x60, "Difficulty",
             {{3, "Easy"}, {2, "Normal", is_default}, {1, "Difficult"}, {0, "Very Difficult"}}),
         konami_demo_sounds),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_UNUSED), on_when_low(0x10, "Flip Screen"), konami_unused_switch(0x20),
         service_mode(0x40),
         dip(0x80, "Continues", {{0x80, "Unlimited", is_default}, {0x00, "5 Times"}})));

// --- ROMs ---------------------------------------------------------------------------------------

// The palette and the co-processor's RAM lie past the banks.
constexpr auto spy_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x29000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0x18000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x80000),
         rom_image(REGION_TYPE_GFX2, "", 0x100000), rom_image(REGION_TYPE_PROMS, "", 0x200),
         rom_image(REGION_TYPE_SOUND1, "", 0x40000), rom_image(REGION_TYPE_SOUND2, "", 0x40000)));

constexpr GameRecord games[] = {
    {"spy", "", "1989", "S.P.Y. - Special Project Y (US)", "Konami", construct_spy, spy_ports,
     spy_roms, ORIENT_ROT0, init_spy},
};

}  // namespace

// A const object has internal linkage by default; extern makes the table visible to other sources,
// which is also why it stands outside the unnamed namespace.
extern const GameTable spy_games{games};

}  // namespace vesk
