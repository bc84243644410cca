// Konami's Super Contra and Thunder Cross board: a KONAMI CPU with the K052109 tiles and the
// K051960 sprites behind one 16 KB window, 2 KB of palette RAM banked over work RAM, and a Z80
// with a YM2151 (and, on Super Contra, a K007232). Thunder Cross adds a co-processor whose 2 KB
// of RAM hold two lists of boxes that it tests against each other, and banks its program through
// the CPU's line-control instruction.
#include "audio/fm/ym2151.h"
#include "cpu/konami/konami.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/konami_roms.h"

namespace vesk {
namespace {

// Runs two games on one set of handlers: construct_board sets up what they share, and each game
// then adds its memory map, start function and extra parts. A bank register per game decides what
// 0x5800-0x5fff shows and which of layers A and B lies behind. The window handlers and
// video_update_scontra read that choice from board. For Thunder Cross, a rise of bit 2 at 0x1f98
// runs the collision test at once on the co-processor's RAM, and a timer raises the FIRQ a little
// later. That timer has to be created at machine start, before the program can write the register.
constexpr int main_cpu = 0;
// Also the unit of the collision test's delay, so a new clock changes that delay as well.
constexpr int main_clock = 3'000'000;
constexpr int sound_clock = 3'579'545;

// The size of the window at 0x5800 and of each memory that can appear in it.
constexpr u32 ram_bytes = 0x800;
constexpr u32 program_banks = 0x10000;

struct {
    std::array<u8, ram_bytes> palette{};
    std::array<u8, ram_bytes> pmcram{};  // the co-processor's
    bool palette_selected = false;       // Super Contra: the palette over 0x5800-0x5fff
    u8 ram_bank = 0;                     // Thunder Cross: what 0x5800-0x5fff shows
    bool pmcram_enabled = false;
    // The last value written to 0x1f98, by which the next write finds a rise of bit 2.
    u8 last_1f98 = 0;
    bool layer_priority = false;  // layer B under layer A
    Timer* collision_done = nullptr;
} board;

MappedRam<u8> banked_ram;  // 0x5800-0x5fff as work RAM

void machine_start_scontra() {
    start_state("thunderx", board, board.palette, board.pmcram, board.palette_selected,
                board.ram_bank, board.pmcram_enabled, board.last_1f98, board.layer_priority);
    // The shared palette handler and the direct reads of board.palette must meet in the same
    // bytes.
    paletteram = board.palette.data();
}

// --- Video --------------------------------------------------------------------------------------

constexpr int layer_colorbase[3] = {48, 0, 16};
constexpr int sprite_colorbase = 32;

// Splits the attribute in two: the low five bits are code bits 8-12 and the top three the colour
// within the layer's group. 0x65 with bank 1 adds 0x500 + 0x2000 to the code and, on layer 2,
// gives colour 16 + 3 = 19.
void scontra_tile_callback(K052109Tile& tile) {
    tile.code |= (tile.color & 0x1f) << 8 | u32(tile.bank) << 13;
    tile.color = u32(layer_colorbase[tile.layer]) + ((tile.color & 0xe0) >> 5);
}

void scontra_sprite_callback(KonamiSprite& sprite) {
    // Bit n of a mask hides the sprite where the priority map holds n. The layers leave 1 (back),
    // 2 (front) and 4 (layer 0), also combined. So 0xf0 shows over both A and B but not over layer
    // 0, 0xfc over the back layer alone, and 0xfe and 0xffff behind all the layers.
    constexpr u32 masks[4] = {0xf0, 0xfe, 0xfc, 0xffff};
    sprite.priority = masks[bits(sprite.color, 4, 2)];
    sprite.color = sprite_colorbase + (sprite.color & 0x0f);
}

void video_update_scontra(Bitmap* bitmap, const Rectangle* clip) {
    K052109_tilemap_update();
    // The map must be empty before the layers mark it, or marks from the last frame would hide
    // sprites.
    bitmap_fill(priority_map, 0, clip);
    // Back is 1 or 2, so 3 - back is always the other layer.
    const int back = board.layer_priority ? 2 : 1;
    // Drawn without regard to transparency, so this layer covers the whole clip and no fill is
    // needed before it.
    K052109_tilemap_draw(bitmap, clip, back, TILEMAP_IGNORE_TRANSPARENCY, 1);
    K052109_tilemap_draw(bitmap, clip, 3 - back, 0, 2);
    K052109_tilemap_draw(bitmap, clip, 0, 0, 4);
    // Comes last because the sprites' masks are tested against the finished priority map. The pair
    // -1, -1 asks for all sprites in one pass, not for a range of priorities.
    K051960_sprites_draw(bitmap, clip, -1, -1);
}

// --- The main CPU's registers --------------------------------------------------------------------

// Sixteen banks of 8 KB from 0x10000.
void select_program_bank(u32 bank) {
    bank_select(1, REGION_TYPE_CPU1, program_banks + (bank & 0x0f) * 0x2000);
}

// One write sets everything: 0x83 selects bank 3 at 0x16000, shows the palette because bit 4 is 0,
// and puts layer B behind layer A through bit 7.
void scontra_bankswitch_w(u32, u8 data) {
    select_program_bank(data);
    board.palette_selected = !bit(data, 4);
    coin_counter_update(0, bit(data, 5));
    coin_counter_update(1, bit(data, 6));
    board.layer_priority = bit(data, 7);
}

// Selects no program bank, unlike Super Contra's register. Bits 0 and 4 stay in ram_bank for the
// window handlers to test on each access.
void thunderx_videobank_w(u32, u8 data) {
    board.ram_bank = data;
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 2));
    board.layer_priority = bit(data, 3);
}

// The offset counts from 0x5800, the start of the map's row.
u8 scontra_bankedram_r(u32 offset) {
    return board.palette_selected ? board.palette[offset % ram_bytes] : banked_ram[offset];
}

void scontra_bankedram_w(u32 offset, u8 data) {
    if (board.palette_selected) {
        paletteram_xBBBBBGGGGGRRRRR_be_w(offset % ram_bytes, data);
    } else {
        banked_ram[offset] = data;
    }
}

// Bit 0 wins over bit 4: 0x01 and 0x11 show work RAM, 0x00 the palette and 0x10 the co-processor's
// RAM. That last one reads as 0 until bit 1 of 0x1f98 opens it.
u8 thunderx_bankedram_r(u32 offset) {
    if (bit(board.ram_bank, 0)) return banked_ram[offset];
    if (!bit(board.ram_bank, 4)) return board.palette[offset % ram_bytes];
    if (!board.pmcram_enabled) {
        error_log_printf("%04x read pmc internal ram %04x\n", activecpu_get_pc_byte(), offset);
        return 0;
    }
    return board.pmcram[offset % ram_bytes];
}

// Must test the bits in the same order as the read handler. A write to the closed co-processor is
// logged and dropped.
void thunderx_bankedram_w(u32 offset, u8 data) {
    if (bit(board.ram_bank, 0)) {
        banked_ram[offset] = data;
    } else if (!bit(board.ram_bank, 4)) {
        paletteram_xBBBBBGGGGGRRRRR_be_w(offset % ram_bytes, data);
    } else if (!board.pmcram_enabled) {
        error_log_printf("%04x pmc internal ram %04x = %02x\n", activecpu_get_pc_byte(), offset,
                         data);
    } else {
        error_log_printf("%04x pmcram %04x = %02x\n", activecpu_get_pc_byte(), offset, data);
        board.pmcram[offset % ram_bytes] = data;
    }
}

// --- Thunder Cross's co-processor ----------------------------------------------------------------

// A box of the co-processor's lists: five bytes from 16 on.
constexpr u32 first_box = 16;
// (2048 - 16) / 5 is 406, so the last box is 405 and ends at byte 2045; the two bytes after it
// belong to no box.
constexpr int box_count = int((ram_bytes - first_box) / 5);

// Half open: end is one past the last box. A range whose end is not above first is empty, and the
// loops then do nothing.
struct BoxRange {
    int first;
    int end;
};

// The program gives the lists' bounds in bytes that reach far past the RAM: only the boxes that
// lie in it take part.
BoxRange boxes_in_ram(int first, int end) { return {std::max(first, 0), std::min(end, box_count)}; }

// Bytes 3 and 4 are the centre, bytes 1 and 2 the reach to each side. The tests are strict, so
// boxes that just touch do not meet: centres 100 and 116 with a reach of 8 each give 108 < 108,
// which is false, while 115 gives 107 < 108.
bool overlap(const u8* a, const u8* b) {
    const int w0 = a[1], h0 = a[2], x0 = a[3], y0 = a[4];
    const int w1 = b[1], h1 = b[2], x1 = b[3], y1 = b[4];
    return x1 - w1 < x0 + w0 && x0 - w0 < x1 + w1 && y1 - h1 < y0 + h0 && y0 - h0 < y1 + h1;
}

// Reads the two lists' bounds and masks from the first eight bytes, then tests each box of the
// first list against those of the second and marks both boxes of a pair that meets.
void run_collisions() {
    u8* const r = board.pmcram.data();
    // The bound is the address of a list's last byte: 25, the end of box 1, gives (25 - 15) / 5 =
    // 2, one past that box. A bound of 0 gives -3, hence an empty range.
    const int limit0 = (r[0] * 256 + r[1] - 15) / 5;
    const int limit1 = (r[2] - 15) / 5;
    // The header has two forms. Boxes start at byte 16, so a value above 15 in r[5] is itself the
    // first list's start and r[6] is the second's. A smaller one is the high byte of a start whose
    // low byte is r[6], and the second list's start moves to r[7].
    const bool short_start = r[5] > 15;
    // In the long form, 1 and 4 make 260, and (260 - 16) / 5 is box 48.
    const int i0 = short_start ? (r[5] - 16) / 5 : (r[6] + 256 * r[5] - 16) / 5;
    const int j0 = short_start ? (r[6] - 16) / 5 : (r[7] - 16) / 5;
    const u8 collide_mask = r[3];
    const u8 hit_mask = r[4];
    // Clamping has to come before the loops, which index the RAM without a check of their own.
    const BoxRange set0 = boxes_in_ram(i0, limit0);
    const BoxRange set1 = boxes_in_ram(j0, limit1);
    for (int i = set0.first; i < set0.end; ++i) {
        u8* const a = r + first_box + 5 * u32(i);
        // Tested once for each box of the first list, so a box that has been hit goes on to meet
        // the rest of the second list.
        if (!(a[0] & collide_mask)) continue;
        for (int j = set1.first; j < set1.end; ++j) {
            u8* const b = r + first_box + 5 * u32(j);
            // Reads b's flags afresh each time. A hit clears bits 2, 5 and 6 there, so with a hit
            // mask of 0x04 a box of the second list is hit once in a run.
            if (!(b[0] & hit_mask) || !overlap(a, b)) continue;
            // Both boxes get bit 4 as the sign of a hit and lose bits 5 and 6; b loses bit 2 as
            // well. A flag byte of 0x65 turns into 0x15 in a and 0x11 in b.
            a[0] = (a[0] & 0x9f) | 0x10;
            b[0] = (b[0] & 0x9b) | 0x10;
        }
    }
}

void collision_done_cb(int) { cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, LINE_HOLD); }

void thunderx_1f98_w(u32, u8 data) {
    K052109_set_RMRD_line(data & 1);
    board.pmcram_enabled = bit(data, 1);
    // Starts on the rise of bit 2; a write that leaves the bit set starts nothing.
    if (bit(data, 2) && !bit(board.last_1f98, 2)) {
        run_collisions();
        // 100 periods of the main clock, about 33 microseconds. The results are already in the RAM
        // when the FIRQ comes. 100.0 matters: with integers the quotient would be 0.
        timer_arm(board.collision_done, 100.0 / main_clock);
    }
    board.last_1f98 = data;
}

// The line-control instruction picks one of sixteen banks, the upper eight first.
void thunderx_banking(int lines) {
    u32 offset = ((u32(lines) & 0x0f) ^ 8) * 0x2000 + program_banks;
    if (offset >= 0x28000) offset -= 0x20000;
    bank_select(1, REGION_TYPE_CPU1, offset);
}

void machine_start_thunderx() {
    machine_start_scontra();
    board.collision_done = board_timer("thunderx", "collision", collision_done_cb);
}

// Runs at each reset and starts from 0x10000, so 0x6000-0x7fff shows a known bank before the first
// line-control instruction.
void machine_init_thunderx() {
    konami_line_control_callback = thunderx_banking;
    bank_select(1, REGION_TYPE_CPU1, program_banks);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <WriteFunction<u8> Bank, ReadFunction<u8> BankedRead, WriteFunction<u8> BankedWrite>
constexpr MapRow<u8> main_map[] = {
    {0x1f80, 0x1f80, {},                Bank},
    {0x1f84, 0x1f84, {},                sound_latch_w},
    {0x1f88, 0x1f88, {},                sound_irq_trigger_w},
    {0x1f8c, 0x1f8c, {},                watchdog_kick_w},
    {0x1f90, 0x1f90, in_port_0_r,       {}},
    {0x1f91, 0x1f91, in_port_1_r,       {}},
    {0x1f92, 0x1f92, in_port_2_r,       {}},
    {0x1f93, 0x1f93, in_port_5_r,       {}},
    {0x1f94, 0x1f94, in_port_3_r,       {}},
    {0x1f95, 0x1f95, in_port_4_r,       {}},
    {0x1f98, 0x1f98, {},                thunderx_1f98_w},
    {0x0000, 0x3fff, K052109_051960_r,  K052109_051960_w},
    {0x4000, 0x57ff, HANDLER_RAM,       HANDLER_RAM},
    {0x5800, 0x5fff, BankedRead,        {BankedWrite, &banked_ram}},
    {0x6000, 0x7fff, HANDLER_BANK1,     HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

// The registers at 0x1f80-0x1f98 lie inside the row for 0x0000-0x3fff and stand before it in
// main_map, so that they take those addresses from the video chips.
constexpr auto& scontra_map =
    main_map<scontra_bankswitch_w, scontra_bankedram_r, scontra_bankedram_w>;
constexpr auto& thunderx_map =
    main_map<thunderx_videobank_w, thunderx_bankedram_r, thunderx_bankedram_w>;

constexpr MapRow<u8> thunderx_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
};

// Thunder Cross's sound map plus the sample chip and its bank register; a change to the base map
// reaches both games.
constexpr auto scontra_sound_map = amend_map(thunderx_sound_map, {
    {0xb000, 0xb00d, K007232_read_0_r,  K007232_write_0_w},
    {0xf000, 0xf000, {},                k007232_bankswitch_w<0>},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2151Interface ym2151_interface{
    .num = 1, .baseclock = sound_clock, .mixing_level = {stereo_levels(100, 100)}};

constexpr K007232Interface k007232_interface{.num_chips = 1,
                                             .bank = {REGION_TYPE_SOUND1},
                                             .volume = {level_pair(20, 20)},
                                             .portwritehandler = {k007232_volume_callback<0>}};

// What the two boards share; each brings its own maps.
void construct_board(MachineDescription& md) {
    // No memory map yet. The constructors look the CPUs up again by the names "main" and "sound",
    // so the names must match there and construct_board must run first.
    mdesc_add_cpu(md, "main", CPU_KONAMI, main_clock)->vblank_irq(k052109_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock);

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_HAS_SHADOWS;
    mdesc_set_screen(md, 512, 256, {112, 399, 16, 239});
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, k052109_k051960_start<scontra_tile_callback, scontra_sprite_callback>,
                    video_update_scontra);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", ym2151_interface);
}

void construct_scontra(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(scontra_map);
    mdesc_find_cpu(md, "sound")->memory(scontra_sound_map);
    md.machine_start_fn = machine_start_scontra;
    mdesc_add_sound(md, "k007232", k007232_interface);
}

void construct_thunderx(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(thunderx_map);
    mdesc_find_cpu(md, "sound")->memory(thunderx_sound_map);
    md.machine_start_fn = machine_start_thunderx;
    md.machine_reset_fn = machine_init_thunderx;
}

void init_scontra() {
    konami_rom_deinterleave_2(REGION_TYPE_GFX1);
    konami_rom_deinterleave_2(REGION_TYPE_GFX2);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto lives =
    dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}});

// The argument marks the default among the first two settings, 0x18 or 0x10; any other value would
// leave the switch with no default.
constexpr auto bonus_life(u16 default_value) {
    return dip(0x18, "Bonus Life",
               {{0x18, "30000 200000", default_value == 0x18},
                {0x10, "50000 300000", default_value == 0x10},
                {0x08, "30000", false},
                {0x00, "50000", false}});
}

constexpr auto difficulty(u16 default_value) {
    return dip(0x60, "Difficulty",
               {{0x60, "Easy", default_value == 0x60},
                {0x40, "Normal", default_value == 0x40},
                {0x20, "Difficult", false},
                {0x00, "Very Difficult", false}});
}

constexpr auto demo_sounds = on_when_low(0x80, "Demo Sounds", is_default);

// The map reads these ports by position: 0-2 at 0x1f90-0x1f92, the last one, 5, at 0x1f93, then 3
// and 4 at 0x1f94 and 0x1f95.
constexpr auto scontra_ports =
    join(konami_service_port, konami_player(1), konami_player(2), konami_coinage_no_zero,
         port(lives, unknown_switches<0x04>(), bonus_life(0x10), difficulty(0x40), demo_sounds),
         port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
              dip(0x08, "Continue Limit", {{0x08, "3", is_default}, {0x00, "5"}}),
              active_low(0xf0, IPT_UNUSED)));

constexpr auto thunderx_ports =
    join(konami_service_port, konami_player(1), konami_player(2), konami_coinage_no_zero,
         port(lives, dip(0x04, "Award Bonus Life", {{0x04, "No"}, {0x00, "Yes", is_default}}),
              bonus_life(0x18), difficulty(0x60), demo_sounds),
         port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
              unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program at 0x8000 and the banks from 0x10000; the rest of the region is the RAM that
// the board lays there.
constexpr auto scontra_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x30800), rom_load("cpu1.bin", 0x8000, 0x28000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_GFX1, 0x100000),
         unnamed_image(REGION_TYPE_GFX2, 0x100000), unnamed_image(REGION_TYPE_SOUND1, 0x80000),
         unnamed_image(REGION_TYPE_PROMS, 0x100));

// 0x8000 + 0x20000 ends the image at 0x28000, the limit that thunderx_banking folds at.
constexpr auto thunderx_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x29000), rom_load("cpu1.bin", 0x8000, 0x20000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000), unnamed_image(REGION_TYPE_GFX1, 0x80000),
         unnamed_image(REGION_TYPE_GFX2, 0x80000), unnamed_image(REGION_TYPE_PROMS, 0x100));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord scontra{
    "scontra",     "",           "1988",       "Super Contra", "Konami", construct_scontra,
    scontra_ports, scontra_roms, ORIENT_ROT90, init_scontra};
// Uses init_scontra as well, since its graphics need the same deinterleaving.
constexpr GameRecord thunderx{"thunderx",     "",
                              "1988",         "Thunder Cross",
                              "Konami",       construct_thunderx,
                              thunderx_ports, thunderx_roms,
                              ORIENT_ROT0,    init_scontra};

constexpr GameRecord games[] = {
    scontra,
    clone_of(scontra, "scontraj", "Super Contra (Japan)"),
    thunderx,
    clone_of(thunderx, "thnderxj", "Thunder Cross (Japan)"),
};

}  // namespace

extern const GameTable thunderx_games{games};

}  // namespace vesk
