// Konami's The Main Event and Devastators board: an HD6309 with the K052109 tiles and the K051960
// sprites in one window, and a Z80 with a K007232. The Main Event has four players, a uPD7759 and
// interrupts from the tile chip; Devastators has two players, a YM2151, a K051733 for its
// arithmetic and a main program paced by NMIs.
#include "audio/fm/ym2151.h"
#include "audio/speech/upd7759.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051733.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Builds two machines from one shared board description, then gives each its own memory maps,
// interrupts, start-up and extra sound chip. Each frame the tile and sprite chips call back into
// this code to turn attribute bytes into codes, colours and priorities, and the game's video
// update stacks the layers. The main CPU passes a command through the sound latch and raises the
// sound CPU's interrupt with a second write, and the sound CPU then drives the chips. The two CPU
// numbers are positions in the order construct_board adds the CPUs, so that order and these
// constants must change together.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;
constexpr int main_clock = 3'000'000;
constexpr int sound_clock = 3'579'545;

// Both games register this state, though The Main Event's map has no row that writes it and its
// value stays 0 there.
struct {
    u8 nmi_enable = 0;  // Devastators
} board;

void machine_start_mainevt() { start_state("mainevt", board, board.nmi_enable); }

// Shares the other game's start, so both save their state under the name "mainevt", and then
// prepares the arithmetic chip that only this board maps.
void machine_start_devstors() {
    machine_start_mainevt();
    K051733_start();
}

// --- Video --------------------------------------------------------------------------------------

struct ColorBases {
    // Indexed by tile.layer. The bases count palettes of 16 colours, not single colours.
    int layers[3];
    int sprites;
};

// Layers 0, 1 and 2 take palettes 0-3, 8-11 and 4-7, and sprites 12-15. The last colour is 15 * 16
// + 15 = 255, the end of the palette.
constexpr ColorBases mainevt_bases{{0, 8, 4}, 12};
// Layers 0 and 1 share palettes 0-3. Sprites have three colour bits here, so they need the whole
// upper half, 8-15.
constexpr ColorBases devstors_bases{{0, 0, 4}, 8};

// Layer B's tiles with colour bit 5 are drawn in a pass of their own.
void mainevt_tile_callback(K052109Tile& tile) {
    // The colour byte also carries flip, priority and code bits, so everything must be taken from
    // it before the last line replaces it with a palette number.
    tile.flags = bit(tile.color, 1) ? TILEINFO_FLIP_X : 0;
    tile.priority = tile.layer == 2 ? bit(tile.color, 5) : 0;
    // Colour bit 0 becomes code bit 8 and bits 2-4 become bits 9-11. With code 0x12 and colour
    // 0x4d on layer 2, the code becomes 0x12 | 0x100 | 0x600 = 0x712 and the palette 4 + 1 = 5.
    tile.code |= (tile.color & 0x01) << 8 | (tile.color & 0x1c) << 7;
    tile.color = u32(mainevt_bases.layers[tile.layer]) + ((tile.color & 0xc0) >> 6);
}

// Bit 5 extends the tile code here instead of choosing a priority, so colour bits 2-5 land in code
// bits 9-12. As in the other callback, the code must be built before the colour is overwritten.
void devstors_tile_callback(K052109Tile& tile) {
    tile.code |= (tile.color & 0x01) << 8 | (tile.color & 0x3c) << 7;
    tile.color = u32(devstors_bases.layers[tile.layer]) + ((tile.color & 0xc0) >> 6);
}

void mainevt_sprite_callback(KonamiSprite& sprite) {
    // Bit n of the mask hides the sprite where the priority map holds n. 0xff00 puts it behind
    // layer 0 alone, 0xfff0 also behind layer 2's ordinary tiles, and 0xfffc behind all but layer
    // 1. Bit 5 is tested first, so a colour of 0x60 gives 0xff00.
    sprite.priority = bit(sprite.color, 5) ? 0xff00 : bit(sprite.color, 6) ? 0xfff0 : 0xfffc;
    sprite.color = u32(mainevt_bases.sprites) + (sprite.color & 0x03);
}

// Leaves the priority alone, because this game places its sprites by drawing order.
void devstors_sprite_callback(KonamiSprite& sprite) {
    sprite.color = u32(devstors_bases.sprites) + (sprite.color & 0x07);
}

void video_update_mainevt(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    // Values left from the last frame would hide sprites in the wrong places, so the map is
    // cleared before any layer writes to it.
    bitmap_fill(priority_map, 0, clip);
    // The back layer is drawn opaque and covers the clip area, so the bitmap needs no fill first.
    // The last argument is the layer's mark in the priority map: 1, 2, 4 and 8 from back to front,
    // which the sprite masks rely on.
    K052109_tilemap_draw(bitmap, clip, 1, TILEMAP_IGNORE_TRANSPARENCY, 1);
    // Layer 2 is split by the priority its tile callback sets. Tiles with priority 1 go down
    // first, so the ordinary ones in the next pass lie above them and carry the higher mark.
    K052109_tilemap_draw(bitmap, clip, 2, 1, 2);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 4);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 8);
    // Sprites come last because they are tested against the finished priority map. The -1 pair
    // selects the masks from the callback in place of a priority range.
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// The order of the calls is the whole priority scheme: layer 1, layer 2, sprites, then layer 0
// over everything. No priority marks are written, so the map isn't cleared.
void video_update_devstors(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    K052109_tilemap_draw(bitmap, clip, 1, TILEMAP_IGNORE_TRANSPARENCY, 0);
    K052109_tilemap_draw(bitmap, clip, 2, 0, 0);
    K051960_sprites_draw(bitmap, clip, 0, 0);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 0);
}

// --- The main CPU's registers --------------------------------------------------------------------

void devstors_interrupt() {
    // The enable is tested at the moment of the interrupt. One that arrives while it is off is
    // dropped, not kept for later.
    if (board.nmi_enable) cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
}

// The whole byte is stored, so any value other than 0 enables the NMI.
void devstors_nmienable_w(u32, u8 data) { board.nmi_enable = data; }

// Four banks of 8 KB from 0x10000.
void mainevt_bankswitch_w(u32, u8 data) {
    // The offset counts from the start of the CPU's ROM region. Data 0x42 selects bank 2 at
    // 0x10000 + 2 * 0x2000 = 0x14000, seen at 0x6000-0x7fff, and also raises the line set below.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + bits(data, 0, 2) * 0x2000);
    // While this line is up, reads through the tile window return graphics ROM in place of video
    // RAM.
    K052109_set_RMRD_line(bit(data, 6));
}

void mainevt_coin_w(u32, u8 data) {
    // One byte holds both outputs: bits 4 and 5 work the coin counters and bits 0-3 the four
    // lamps.
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
    for (int led = 0; led < 4; ++led) board_led_set(led, bit(data, led));
}

// --- The sound CPU's registers -------------------------------------------------------------------

void devstors_sh_irqcontrol_w(u32, u8 data) { cpu_set_interrupt_enable(sound_cpu, bit(data, 2)); }

// Reset is applied before start, so a write that changes both bits gives the start level to a chip
// already in its new reset state. Bit 2, the interrupt enable, is left to the handler the other
// game uses alone.
void mainevt_sh_irqcontrol_w(u32 offset, u8 data) {
    UPD7759_reset_w(0, bit(data, 1));
    UPD7759_start_w(0, bit(data, 0));
    devstors_sh_irqcontrol_w(offset, data);
}

// Both chips take their banks from the same byte. Bits 4-5 choose 128 KB of speech ROM: data 0x20
// gives 2 << 17 = 0x40000, and the four banks span the 0x80000 region.
void mainevt_sh_bankswitch_w(u32 offset, u8 data) {
    k007232_bankswitch_w<0>(offset, data);
    UPD7759_set_bank_base(0, bits(data, 4, 2) << 17);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> common_rows[] = {
    {0x1f80, 0x1f80, {},               mainevt_bankswitch_w},
    {0x1f84, 0x1f84, {},               sound_latch_w},
    {0x1f88, 0x1f88, {},               sound_irq_trigger_w},
    {0x1f90, 0x1f90, {},               mainevt_coin_w},
    {0x1f94, 0x1f94, in_port_0_r,      {}},
    {0x1f95, 0x1f95, in_port_1_r,      {}},
    {0x1f96, 0x1f96, in_port_2_r,      {}},
    {0x1f97, 0x1f97, in_port_5_r,      {}},
    {0x1f98, 0x1f98, in_port_7_r,      {}},
    {0x1f9b, 0x1f9b, in_port_6_r,      {}},
};

// The registers at 0x1f80 and up lie inside the first window here. These rows must therefore be
// joined last, so that a register's own row is found before the tile and sprite window takes the
// address.
constexpr MapRow<u8> memory_rows[] = {
    {0x0000, 0x3fff, K052109_051960_r, K052109_051960_w},
    {0x4000, 0x5dff, HANDLER_RAM,      HANDLER_RAM},
    {0x5e00, 0x5fff, HANDLER_RAM,      {paletteram_xBBBBBGGGGGRRRRR_be_w, &paletteram}},
    {0x6000, 0x7fff, HANDLER_BANK1,    HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};

// Ports 3 and 4 are the third and fourth players, which the other board doesn't read.
constexpr MapRow<u8> mainevt_rows[] = {
    {0x1f8c, 0x1f8d, {},               HANDLER_NOP},
    {0x1f99, 0x1f99, in_port_3_r,      {}},
    {0x1f9a, 0x1f9a, in_port_4_r,      {}},
};

// The NMI enable sits within the arithmetic chip's range. Its row has to stay first, or writes to
// 0x1fb2 would go to the K051733.
constexpr MapRow<u8> devstors_rows[] = {
    {0x1fb2, 0x1fb2, {},               devstors_nmienable_w},
    {0x1fa0, 0x1fbf, K051733_r,        K051733_w},
};

constexpr auto mainevt_map = join_maps(common_rows, mainevt_rows, memory_rows);
constexpr auto devstors_map = join_maps(common_rows, devstors_rows, memory_rows);

constexpr MapRow<u8> sound_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,      HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,    {}},
    {0xb000, 0xb00d, K007232_read_0_r, K007232_write_0_w},
};

// Speech takes two steps: 0x9000 receives the sample number and bit 0 of 0xe000 starts it. The
// busy line at 0xd000 tells the Z80 when the chip can take another.
constexpr auto mainevt_sound_map = amend_map(sound_rows, {
    {0x9000, 0x9000, {},               UPD7759_port_0_w},
    {0xd000, 0xd000, UPD7759_busy_0_r, {}},
    {0xe000, 0xe000, {},               mainevt_sh_irqcontrol_w},
    {0xf000, 0xf000, {},               mainevt_sh_bankswitch_w},
});

// A register number goes to 0xc000 before its value goes to 0xc001.
constexpr auto devstors_sound_map = amend_map(sound_rows, {
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xe000, 0xe000, {},                devstors_sh_irqcontrol_w},
    {0xf000, 0xf000, {},                k007232_bankswitch_w<0>},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr K007232Interface k007232_interface{.num_chips = 1,
                                             .bank = {REGION_TYPE_SOUND1},
                                             .volume = {level_pair(20, 20)},
                                             .portwritehandler = {k007232_volume_callback<0>}};

// In standalone mode the chip fetches speech from its own ROM, REGION_TYPE_SOUND2, which only The
// Main Event's ROM list has.
constexpr UPD7759Interface upd7759_interface{
    .num = 1, .volume = {50}, .region = {REGION_TYPE_SOUND2}, .mode = UPD7759_MODE_STANDALONE};

// Runs from the Z80's clock. No interrupt handler is given, so the sound program is paced by the
// frame's interrupts instead of the chip's timers.
constexpr YM2151Interface ym2151_interface{
    .num = 1, .baseclock = sound_clock, .mixing_level = {level_pair(30, 30)}};

// What the two boards share; each brings its own maps, interrupts and chips.
void construct_board(MachineDescription& md) {
    // The first CPU added is number 0, which must remain main_cpu.
    mdesc_add_cpu(md, "main", CPU_HD6309, main_clock);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock);

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    // The 0x200 bytes of palette RAM at 0x5e00 hold two bytes a colour, which makes 256.
    mdesc_set_palette(md, 256);

    mdesc_add_sound(md, "k007232", k007232_interface);
}

void construct_mainevt(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(mainevt_map).vblank_irq(k052109_interrupt);
    // Eight NMIs a frame, 480 a second, pace the sound program. Devastators uses four ordinary
    // interrupts instead.
    mdesc_find_cpu(md, "sound")->memory(mainevt_sound_map).vblank_irq(gen_nmi_pulse, 8);
    md.machine_start_fn = machine_start_mainevt;
    mdesc_set_video(md, k052109_k051960_start<mainevt_tile_callback, mainevt_sprite_callback>,
                    video_update_mainevt);
    mdesc_add_sound(md, "upd", upd7759_interface);
}

void construct_devstors(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(devstors_map).vblank_irq(devstors_interrupt);
    mdesc_find_cpu(md, "sound")->memory(devstors_sound_map).vblank_irq(gen_irq0_hold, 4);
    md.machine_start_fn = machine_start_devstors;
    // Replaces the 288-pixel width set by construct_board with 304 pixels, 104 to 407, so it must
    // follow that call.
    md.initial_visible_area = {104, 407, 16, 239};
    mdesc_set_video(md, k052109_k051960_start<devstors_tile_callback, devstors_sprite_callback>,
                    video_update_devstors);
    mdesc_add_sound(md, "ym", ym2151_interface);
}

// Rearranges the graphics before they are decoded. Devastators names this function in its record
// too, so a change here reaches both games.
void init_mainevt() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto mainevt_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x20, 0x10}),
                active_low(0xc0, IPT_UNUSED));
}

constexpr auto mainevt_coins = port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                                    active_low(0x04, IPT_COIN3), active_low(0x08, IPT_COIN4),
                                    active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_SERVICE2),
                                    active_low(0x40, IPT_SERVICE3), active_low(0x80, IPT_SERVICE4));

constexpr auto ringohja_coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_COIN3),
         active_low(0x20, IPT_COIN4), active_low(0xcc, IPT_UNKNOWN));

// Flip Screen, Service Mode and two switches whose use is not known.
constexpr auto third_bank =
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
         unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED));

// Callers pass 0x60 or 0x40. Any other value would leave the switch with no default marked.
constexpr auto four_difficulties(u16 default_value) {
    return dip(0x60, "Difficulty",
               {{0x60, "Easy", default_value == 0x60},
                {0x40, "Normal", default_value == 0x40},
                {0x20, "Difficult", false},
                {0x00, "Very Difficult", false}});
}

// These must be the sixth to eighth ports, since the common map reads them by number: 5 at 0x1f97,
// 6 at 0x1f9b and 7 at 0x1f98.
constexpr auto mainevt_switches =
    join(port(konami_coinage_known(0x0f, "Coinage", "4 Coins/5 Credits"), unknown_switches<0xf0>()),
         port(unknown_switches<0x07>(),
              dip(0x18, "Bonus Energy",
                  {{0x00, "60"}, {0x08, "70"}, {0x10, "80", is_default}, {0x18, "90"}}),
              four_difficulties(0x40), on_when_low(0x80, "Demo Sounds", is_default)),
         third_bank);

constexpr auto mainevt_ports = join(mainevt_coins, mainevt_player(1), mainevt_player(2),
                                    mainevt_player(3), mainevt_player(4), mainevt_switches);

constexpr auto ringohja_ports = join(ringohja_coins, mainevt_player(1), mainevt_player(2),
                                     mainevt_player(3), mainevt_player(4), mainevt_switches);

constexpr auto devstors_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0x40, IPT_UNUSED),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2));
}

// Fills the places of players three and four, so the switches keep port numbers 5 to 7.
constexpr auto nothing = port(active_low(0xff, IPT_UNUSED));

constexpr auto devstors_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_COIN3),
              active_low(0xec, IPT_UNUSED)),
         devstors_player(1), devstors_player(2), nothing, nothing, konami_coinage_no_zero,
         port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
              cabinet(0x04, 0x00),
              dip(0x18, "Bonus Life",
                  {{0x18, "150 and every 200", is_default},
                   {0x10, "150 and every 250"},
                   {0x08, "150"},
                   {0x00, "200"}}),
              four_difficulties(0x60), on_when_low(0x80, "Demo Sounds", is_default)),
         third_bank);

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at 0x8000 and the banks from 0x10000.
constexpr auto board_roms(u32 tiles) {
    // One image fills the region from 0x8000 to 0x40000, so the fixed program and its banks come
    // from the same file.
    return join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_load("cpu1.bin", 0x8000, 0x38000),
                unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_GFX1, tiles),
                unnamed_image(REGION_TYPE_GFX2, 0x100000), unnamed_image(REGION_TYPE_PROMS, 0x100),
                unnamed_image(REGION_TYPE_SOUND1, 0x80000));
}

// A 12-bit tile code reaches 4096 tiles of 32 bytes, or 0x20000. Devastators' 13-bit code needs
// twice that.
constexpr auto mainevt_roms = join(board_roms(0x20000), unnamed_image(REGION_TYPE_SOUND2, 0x80000));
constexpr auto devstors_roms = board_roms(0x40000);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord mainevt{"mainevt",     "",
                             "1988",        "The Main Event (version Y)",
                             "Konami",      construct_mainevt,
                             mainevt_ports, mainevt_roms,
                             ORIENT_ROT0,   init_mainevt};
constexpr GameRecord devstors{"devstors",     "",
                              "1988",         "Devastators (version Z)",
                              "Konami",       construct_devstors,
                              devstors_ports, devstors_roms,
                              ORIENT_ROT0,    init_mainevt};

// A clone keeps its parent's record except for the fields it names, so ringohja changes just its
// coin inputs.
constexpr GameRecord games[] = {
    mainevt,
    clone_of(mainevt, "mainevt2", "The Main Event (version F)"),
    clone_of(mainevt, "ringohja", "Ring no Ohja (Japan)", {.input_port_list = ringohja_ports}),
    devstors,
    clone_of(devstors, "devstor2", "Devastators (version X)"),
    clone_of(devstors, "devstor3", "Devastators (version V)"),
    clone_of(devstors, "garuka", "Garuka (Japan)"),
};

}  // namespace

// A const object at namespace scope is private to its file unless declared extern, and the driver
// list must be able to link to this one.
extern const GameTable mainevt_games{games};

}  // namespace vesk
