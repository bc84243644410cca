// Tehkan's trackball sports board of 1985-1986 (Tehkan World Cup, Gridiron Fight, Tee'd Off): a
// main and a sub Z80 that share 2 KB of RAM and all of the video, the main one able to hold the
// other in reset; a background of 16x8 tiles twice the screen's width, scrolled as one bitmap; 8x8
// characters in front of or behind 16x16 sprites; and a sound Z80 with two AY-3-8910 and an
// MSM5205 whose sample address the first AY's ports set.
#include "audio/pcm/msm5205.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

MappedRam<u8> shared_ram;
MappedRam<u8> background_ram;  // two bytes a tile
std::span<u8> background_dirty;
Bitmap* background_bitmap;

struct {
    u8 scroll_x[2] = {};  // low, high
    u8 scroll_y = 0;
    u8 led[2] = {};
    u8 track_reference[2][2] = {};  // of each player's trackball, x and y
    u16 msm_address = 0;
    bool low_nibble_next = false;
} board;

Timer* sound_reset_timer;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout char_layout = nibble_layout(8, 8, LeftNibble::low);

constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = WHOLE_REGION,
                                       .planes = 4,
                                       .plane_offset = {0, 1, 2, 3},
                                       .x_offset = char_layout.x_offset,
                                       .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
                                       .element_increment = 1024};

constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = char_layout.x_offset,
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 512};

constexpr GraphicsLayout with_right_half(GraphicsLayout layout, u32 half_offset) {
    for (int x = 0; x < 8; ++x) layout.x_offset[8 + x] = layout.x_offset[x] + half_offset;
    return layout;
}

constexpr GraphicsLayout sprite_tiles = with_right_half(sprite_layout, 256);
constexpr GraphicsLayout background_tiles = with_right_half(tile_layout, 256);

constexpr GraphicsDecodeEntry tehkanwc_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_tiles, 256, 8},
    {REGION_TYPE_GFX3, 0, &background_tiles, 512, 16},
};

u8 tehkanwc_videoram2_r(u32 offset) { return background_ram[offset]; }

void tehkanwc_videoram2_w(u32 offset, u8 data) {
    background_ram[offset] = data;
    wrapped(background_dirty, offset) = 1;
}

u8 tehkanwc_scroll_x_r(u32 offset) { return wrapped(board.scroll_x, offset); }
void tehkanwc_scroll_x_w(u32 offset, u8 data) { wrapped(board.scroll_x, offset) = data; }
u8 tehkanwc_scroll_y_r(u32) { return board.scroll_y; }
void tehkanwc_scroll_y_w(u32, u8 data) { board.scroll_y = data; }

void tehkanwc_flipscreen_x_w(u32, u8 data) { screen_flip_x_set(bit(data, 6)); }
void tehkanwc_flipscreen_y_w(u32, u8 data) { screen_flip_y_set(bit(data, 6)); }

template <int Player>
void gridiron_led_w(u32, u8 data) {
    board.led[Player] = data;
}

bool video_start_tehkanwc() {
    if (!video_start_generic()) return false;
    background_dirty = tracked_array<u8>(background_ram.count());
    std::ranges::fill(background_dirty, 1);
    const MachineDescription& md = *Machine->mdesc;
    background_bitmap = tracked_bitmap_create(2 * md.screen_width, md.screen_height);
    return !background_dirty.empty() && background_bitmap;
}

void draw_background(bool all) {
    for (u32 tile = background_ram.count() / 2; tile-- > 0;) {
        const bool code_dirty = std::exchange(background_dirty[2 * tile], 0);
        const bool attribute_dirty = std::exchange(background_dirty[2 * tile + 1], 0);
        if (!code_dirty && !attribute_dirty && !all) continue;
        const u8 attribute = background_ram[2 * tile + 1];
        drawgfx(background_bitmap, Machine->gfx[2],
                background_ram[2 * tile] + ((attribute & 0x30u) << 4), attribute & 15u,
                bit(attribute, 6), bit(attribute, 7), int(2 * tile % 64 * 8),
                int(2 * tile / 64 * 8), nullptr, DRAW_OPAQUE);
    }
}

// The characters whose attribute's bit 5 is `behind`: those lie behind the sprites.
void draw_characters(Bitmap* bitmap, bool behind) {
    for (u32 offset = videoram_size; offset-- > 0;) {
        const u8 attribute = colorram[offset];
        if (bit(attribute, 5) != behind) continue;
        videoram_dirty[offset] = 0;
        drawgfx(bitmap, Machine->gfx[0], videoram[offset] + ((attribute & 0x10u) << 4),
                attribute & 15u, bit(attribute, 6), bit(attribute, 7), int(offset % 32 * 8),
                int(offset / 32 * 8), &Machine->visible_area, DRAW_PEN, 0);
    }
}

// Four bytes a sprite: code; flips, position's bit 8, code's bit 8 and colour; x; y. Later
// entries cover earlier ones.
void draw_sprites(Bitmap* bitmap) {
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attribute = sprite[1];
        drawgfx(bitmap, Machine->gfx[1], sprite[0] + ((attribute & 0x08u) << 5), attribute & 7u,
                bit(attribute, 6), bit(attribute, 7), sprite[2] + ((attribute & 0x20) << 3) - 128,
                sprite[3], &Machine->visible_area, DRAW_PEN, 0);
    });
}

// Gridiron Fight's score displays take seven-segment patterns, shown as the digits' characters.
void draw_led(Bitmap* bitmap, int player) {
    constexpr u8 segments[] = {0x86, 0xdb, 0xcf, 0xe6, 0xed, 0xfd, 0x87, 0xff, 0xf3, 0xf1};
    const u8 pattern = board.led[player];
    if (!bit(pattern, 7)) return;
    const u8* const digit = std::ranges::find(segments, pattern);
    if (digit == std::end(segments)) {
        error_log_printf("unknown LED %02x for player %d\n", pattern, player);
        return;
    }
    const bool flip = player == 1;
    drawgfx(bitmap, Machine->gfx[0], 0xc0u + u32(digit - segments), flip ? 3 : 10, flip, flip, 0,
            flip ? 16 : 232, &Machine->visible_area, DRAW_OPAQUE);
}

void video_update_tehkanwc(Bitmap* bitmap, const Rectangle*) {
    draw_background(vh_attribute_changed());
    const int scroll_x[] = {-(board.scroll_x[0] + 256 * board.scroll_x[1])};
    const int scroll_y[] = {-board.scroll_y};
    copybitmap_scroll(bitmap, background_bitmap, scroll_x, scroll_y, &Machine->visible_area,
                      DRAW_OPAQUE);
    draw_characters(bitmap, true);
    draw_sprites(bitmap);
    draw_characters(bitmap, false);
    draw_led(bitmap, 0);
    draw_led(bitmap, 1);
}

// --- The trackballs -----------------------------------------------------------------------------

// The program reads how far a trackball moved since it last set the reference. A digital stick,
// where one is wired, takes over with a fixed step either way.
template <int Player>
u8 tehkanwc_track_r(u32 offset) {
    const u32 axis = offset & 1;
    const u32 stick = input_port_read(10) >> (2 * axis + 4 * Player);
    if (bit(stick, 0)) return 0xc1;
    if (bit(stick, 1)) return 0x3f;
    return u8(input_port_read(3 + 3 * Player + int(axis)) - board.track_reference[Player][axis]);
}

template <int Player>
void tehkanwc_track_reset_w(u32 offset, u8 data) {
    const u32 axis = offset & 1;
    board.track_reference[Player][axis] = u8(input_port_read(3 + 3 * Player + int(axis)) + data);
}

// --- Sound --------------------------------------------------------------------------------------

void tehkanwc_portA_w(u32, u8 data) {
    board.msm_address = make_word(high_byte(board.msm_address), data);
}
void tehkanwc_portB_w(u32, u8 data) {
    board.msm_address = make_word(data, low_byte(board.msm_address));
}
u8 tehkanwc_portA_r(u32) { return low_byte(board.msm_address); }
u8 tehkanwc_portB_r(u32) { return high_byte(board.msm_address); }

void tehkanwc_msm_reset_w(u32, u8 data) { MSM5205_reset_w(0, data == 0); }

// Two nibbles a byte, the high one first.
void tehkanwc_adpcm_int(int) {
    const u8 byte = wrapped(region_bytes(REGION_TYPE_SOUND1), board.msm_address & 0x7fffu);
    if (board.low_nibble_next) {
        MSM5205_nibble_w(0, byte & 15);
        ++board.msm_address;
    } else {
        MSM5205_nibble_w(0, byte >> 4);
    }
    board.low_nibble_next = !board.low_nibble_next;
}

constexpr SoundCommand sound_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& tehkanwc_sound_command_w = command_w<sound_command>;

// After its self test the sound program waits at 08bc for a reset, which the board gives it a
// second later.
void tehkanwc_sound_answer_w(u32, u8 data) {
    sound_latch_write(2, data);
    if (activecpu_get_pc_byte() == 0x08bc) timer_arm(sound_reset_timer, 1.0);
}

void tehkanwc_reset_callback(int) { cpu_drive_reset_line(sound_cpu, LINE_PULSE); }

void tehkanwc_sub_cpu_halt_w(u32, u8 data) {
    cpu_drive_reset_line(sub_cpu, data ? LINE_CLEAR : LINE_ASSERT);
}

void machine_start_tehkanwc() {
    start_state("tehkanwc", board, board.scroll_x, board.scroll_y, board.led,
                board.track_reference[0], board.track_reference[1], board.msm_address,
                board.low_nibble_next);
    sound_reset_timer = board_timer("tehkanwc", "sound reset", tehkanwc_reset_callback);
}

constexpr AY8910Interface tehkanwc_ay8910_interface{.num = 2,
                                                    .baseclock = 1'536'000,
                                                    .mixing_level = {25, 25},
                                                    .portAread = {{}, tehkanwc_portA_r},
                                                    .portBread = {{}, tehkanwc_portB_r},
                                                    .portAwrite = {tehkanwc_portA_w},
                                                    .portBwrite = {tehkanwc_portB_w}};

constexpr MSM5205Interface tehkanwc_msm5205_interface{.num = 1,
                                                      .baseclock = 384'000,
                                                      .vclk_callback = {tehkanwc_adpcm_int},
                                                      .select = {MSM5205_SELECT_48_4BIT},
                                                      .mixing_level = {25}};

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
// What both CPUs see of the video; only the main CPU's rows say where it lies.
constexpr MapRow<u8> shared_rows[] = {
    {0xc800, 0xcfff, shared_ram_r<shared_ram>, shared_ram_w<shared_ram>},
    {0xd000, 0xd3ff, generic_videoram_r,       generic_videoram_w},
    {0xd400, 0xd7ff, generic_colorram_r,       generic_colorram_w},
    {0xd800, 0xddff, paletteram_r,             paletteram_xxxxBBBBGGGGRRRR_be_w},
    {0xde00, 0xdfff, HANDLER_RAM,              HANDLER_RAM},
    {0xe000, 0xe7ff, tehkanwc_videoram2_r,     tehkanwc_videoram2_w},
    {0xe800, 0xebff, generic_spriteram_r,      generic_spriteram_w},
    {0xec00, 0xec01, tehkanwc_scroll_x_r,      tehkanwc_scroll_x_w},
    {0xec02, 0xec02, tehkanwc_scroll_y_r,      tehkanwc_scroll_y_w},
};

constexpr MapRow<u8> published_rows[] = {
    {0xc800, 0xcfff, {}, {HANDLER_RAM, &shared_ram}},
    {0xd000, 0xd3ff, {}, {generic_videoram_w, &videoram, &videoram_size}},
    {0xd400, 0xd7ff, {}, {generic_colorram_w, &colorram}},
    {0xd800, 0xddff, {}, {paletteram_xxxxBBBBGGGGRRRR_be_w, &paletteram}},
    {0xe000, 0xe7ff, {}, {tehkanwc_videoram2_w, &background_ram}},
    {0xe800, 0xebff, {}, {generic_spriteram_w, &spriteram, &spriteram_size}},
};

constexpr MapRow<u8> main_rows[] = {
    {0x0000, 0xbfff, HANDLER_ROM,                HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,                HANDLER_RAM},
    {0xf800, 0xf801, tehkanwc_track_r<0>,        tehkanwc_track_reset_w<0>},
    {0xf802, 0xf802, in_port_9_r,                gridiron_led_w<0>},
    {0xf803, 0xf803, in_port_5_r,                {}},
    {0xf810, 0xf811, tehkanwc_track_r<1>,        tehkanwc_track_reset_w<1>},
    {0xf812, 0xf812, {},                         gridiron_led_w<1>},
    {0xf813, 0xf813, in_port_8_r,                {}},
    {0xf820, 0xf820, sound_latch2_r,             tehkanwc_sound_command_w},
    {0xf840, 0xf840, in_port_0_r,                tehkanwc_sub_cpu_halt_w},
    {0xf850, 0xf850, in_port_1_r,                HANDLER_NOP},
    {0xf860, 0xf860, watchdog_kick_r,            tehkanwc_flipscreen_x_w},
};

constexpr auto tehkanwc_map = join_maps(published_rows, main_rows, shared_rows, std::to_array<MapRow<u8>>({
    {0xf870, 0xf870, in_port_2_r, tehkanwc_flipscreen_y_w},
}));

constexpr auto gridiron_map = join_maps(published_rows, main_rows, shared_rows, std::to_array<MapRow<u8>>({
    {0xf870, 0xf870, HANDLER_NOP, tehkanwc_flipscreen_y_w},
}));

constexpr auto teedoff_map = join_maps(published_rows, main_rows, shared_rows, std::to_array<MapRow<u8>>({
    {0xf806, 0xf806, in_port_9_r, {}},
    {0xf870, 0xf870, {},          tehkanwc_flipscreen_y_w},
}));

constexpr auto tehkanwc_sub_map = join_maps(std::to_array<MapRow<u8>>({
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0xc7ff, HANDLER_RAM,     {}},
    {0xc000, 0xc7ff, {},              HANDLER_RAM},
    {0xf860, 0xf860, watchdog_kick_r, {}},
}), shared_rows);

constexpr MapRow<u8> tehkanwc_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,   HANDLER_RAM},
    {0x8001, 0x8001, {},            tehkanwc_msm_reset_w},
    {0x8002, 0x8003, {},            HANDLER_NOP},
    {0xc000, 0xc000, sound_latch_r, tehkanwc_sound_answer_w},
};

constexpr MapRow<u8> tehkanwc_sound_ports[] = {
    {0x00, 0x00, AY8910_data_0_r, AY8910_data_0_w},
    {0x01, 0x01, {},              AY8910_select_0_w},
    {0x02, 0x02, AY8910_data_1_r, AY8910_data_1_w},
    {0x03, 0x03, {},              AY8910_select_1_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr int cpu_clock = 4'608'000;

void construct_tehkanwc(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)->memory(tehkanwc_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, cpu_clock)
        ->memory(tehkanwc_sub_map)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80, cpu_clock)
        ->memory(tehkanwc_sound_map)
        .ports(tehkanwc_sound_ports)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_tehkanwc;
    mdesc_set_timing(md, 60, 2500);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = tehkanwc_gfxdecodeinfo;
    mdesc_set_palette(md, 768);
    mdesc_set_video(md, video_start_tehkanwc, video_update_tehkanwc);
    mdesc_add_sound(md, "", tehkanwc_ay8910_interface);
    mdesc_add_sound(md, "adpcm", tehkanwc_msm5205_interface);
}

void construct_gridiron(MachineDescription& md) {
    construct_tehkanwc(md);
    mdesc_find_cpu(md, "main")->memory(gridiron_map);
}

void construct_teedoff(MachineDescription& md) {
    construct_tehkanwc(md);
    mdesc_find_cpu(md, "main")->memory(teedoff_map);
}

// Three bytes of the program that the board's protection would otherwise trip over.
void init_teedoff() {
    u8* const program = region_base(REGION_TYPE_CPU1);
    program[0x238] = program[0x239] = program[0x23a] = 0;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto trackball(int player, u32 axis) {
    return port(analog(0xff, axis | ipf_player(player), {.rest = 0x80, .key_delta = 30}));
}

constexpr auto button(int player) {
    return port(active_low(0x1f, IPT_UNUSED), buttons(player, {0x20}),
                active_low(0xc0, IPT_UNUSED));
}

constexpr auto coins_and_starts(u32 impulse) {
    return port(active_low(0x01, IPT_COIN1 | impulse), active_low(0x02, IPT_COIN2 | impulse),
                active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
                active_low(0xf0, IPT_UNUSED));
}

constexpr auto sticks =
    port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high),
         joystick_8way(2, {.up = 0x80, .down = 0x40, .left = 0x20, .right = 0x10}, Active::high));

// Ports 3 to 10 after the three banks of switches.
constexpr auto controls(u32 coin_impulse, const auto& port_10) {
    return join(trackball(1, IPT_TRACK_X), trackball(1, IPT_TRACK_Y), button(1),
                trackball(2, IPT_TRACK_X), trackball(2, IPT_TRACK_Y), button(2),
                coins_and_starts(coin_impulse), port_10);
}

constexpr DipSetting eight_coinages[] = {
    {1, "2 Coins/1 Credit"},  {7, "1 Coin/1 Credit", is_default},
    {0, "2 Coins/3 Credits"}, {6, "1 Coin/2 Credits"},
    {5, "1 Coin/3 Credits"},  {4, "1 Coin/4 Credits"},
    {3, "1 Coin/5 Credits"},  {2, "1 Coin/6 Credits"}};

constexpr auto no_switches = port(active_low(0xff, IPT_UNUSED));

// Of the 32 settings of the two-player game time only the first, the last and the default are
// known by name, and not on which values the others lie.
// clang-format off
constexpr auto input_ports_tehkanwc = join(
    port(dip_field(0x07, "Coin A", eight_coinages), dip_field(0x38, "Coin B", eight_coinages),
         dip(0xc0, "Start Credits (P1&P2)/Extra", {{0x80, "1&1/200%"}, {0xc0, "1&2/100%", is_default},
                                                   {0x40, "2&2/100%"}, {0x00, "2&3/67%"}})),
    port(dip(0x03, "1P Game Time", {{0x00, "2:30"}, {0x01, "2:00"}, {0x03, "1:30", is_default},
                                    {0x02, "1:00"}}),
         unknown_settings<0x7c>("2P Game Time", 0x7c),
         dip(0x80, "Game Type", {{0x80, "Timer In", is_default}, {0x00, "Credit In"}})),
    port(dip(0x03, "Difficulty", {{0x02, "Easy"}, {0x03, "Normal", is_default}, {0x01, "Hard"},
                                  {0x00, "Very Hard"}}),
         dip(0x04, "Timer Speed", {{0x04, "60/60", is_default}, {0x00, "55/60"}}),
         dip(0x08, "Demo Sounds", {{0x00, "Off"}, {0x08, "On", is_default}}),
         active_low(0xf0, IPT_UNUSED)),
    controls(0, sticks));

// Port 10 has no sticks here: it reads as if none were pushed, so that the trackballs count.
constexpr auto input_ports_gridiron = join(
    port(dip(0x03, "Start Credits (P1&P2)/Extra", {{0x01, "1&1/200%"}, {0x03, "1&2/100%", is_default},
                                                   {0x02, "2&2/100%"}}),
         dip(0x0c, "Formation Time (Defense)", {{0x0c, "Same as Offense", is_default}, {0x00, "7"},
                                                {0x08, "5"}, {0x04, "3"}}),
         dip(0x30, "Timer Speed", {{0x30, "60/60", is_default}, {0x00, "57/60"}, {0x10, "54/60"},
                                   {0x20, "50/60"}}),
         dip(0xc0, "Formation Time (Offense)", {{0x00, "25"}, {0x40, "20"}, {0xc0, "15", is_default},
                                                {0x80, "10"}})),
    port(unknown_settings<0x03>("1P Game Time"), unknown_settings<0x7c>("2P Game Time", 0x7c),
         dip(0x80, "Demo Sounds", {{0x00, "Off"}, {0x80, "On", is_default}})),
    no_switches,
    controls(0, port(active_high(0xff, IPT_UNUSED))));

constexpr DipSetting four_coinages[] = {
    {2, "2 Coins/1 Credit"}, {3, "1 Coin/1 Credit", is_default}, {1, "1 Coin/2 Credits"},
    {0, "1 Coin/3 Credits"}};

constexpr auto input_ports_teedoff = join(
    port(dip_field(0x03, "Coin A", four_coinages), dip_field(0x0c, "Coin B", four_coinages),
         dip(0x30, "Balls", {{0x30, "5", is_default}, {0x20, "6"}, {0x10, "7"}, {0x00, "8"}}),
         dip(0x40, "Cabinet", {{0x00, "Upright", is_default}, {0x40, "Cocktail"}}),
         dip(0x80, "Demo Sounds", {{0x00, "Off"}, {0x80, "On", is_default}})),
    port(on_when_low(0x01, "Unused SW 3-1"), on_when_low(0x02, "Unused SW 3-2"),
         on_when_low(0x04, "Unused SW 3-3"),
         dip(0x18, "Penalty (Over Par)", {{0x10, "1/1/2/3/4"}, {0x18, "1/2/3/3/4", is_default},
                                          {0x08, "1/2/3/4/4"}, {0x00, "2/3/3/4/4"}}),
         dip(0x20, "Bonus Balls (Multiple coins)", {{0x20, "None", is_default}, {0x00, "+1"}}),
         dip(0xc0, "Difficulty?", {{0x80, "Easy"}, {0xc0, "Normal", is_default}, {0x40, "Hard"},
                                   {0x00, "Hardest"}})),
    no_switches,
    controls(ipf_impulse(2), sticks));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto tehkanwc_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x8000),
                 rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0x0000, 0x4000),
                 rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX3, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x8000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"tehkanwc", "", "1985", "Tehkan World Cup", "Tehkan", construct_tehkanwc, input_ports_tehkanwc,
     tehkanwc_roms, ORIENT_ROT0},
    {"gridiron", "", "1985", "Gridiron Fight", "Tehkan", construct_gridiron, input_ports_gridiron,
     tehkanwc_roms, ORIENT_ROT0},
    {"teedoff", "", "1986", "Tee'd Off (Japan)", "Tecmo", construct_teedoff, input_ports_teedoff,
     tehkanwc_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL, init_teedoff},
};
// clang-format on

}  // namespace

extern const GameTable tehkanwc_games{games};

}  // namespace vesk
