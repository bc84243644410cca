// Ramtek's Star Cruiser: a black-and-white game for two on an 8080 without video RAM. The program
// writes where two ships and two projectiles stand, and which picture each shows, to output ports;
// the board draws the four and works out, pixel by pixel, which of them touch, and the program
// reads that back. Four recorded sounds are switched on and off by bits of the same ports.
#include <array>

#include "audio/pcm/samples.h"
#include "core/tracking.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

enum Object { SHIP_1, SHIP_2, PROJECTILE_1, PROJECTILE_2 };

enum SoundChannel { ENGINE_CHANNEL, EXPLOSION_CHANNEL, LAUNCH_1_CHANNEL, LAUNCH_2_CHANNEL };
enum Sample { ENGINE_SAMPLE, EXPLOSION_1_SAMPLE, EXPLOSION_2_SAMPLE, LAUNCH_SAMPLE };

struct {
    std::array<u8, 4> x{}, y{};       // each the inverse of what was written
    std::array<u8, 4> picture{};      // ships 5 bits, projectiles 4
    std::array<bool, 2> engine{};     // on
    std::array<bool, 2> explosion{};  // on
    std::array<bool, 2> launch{};     // on
    bool engine_playing = false;
    bool explosion_playing = false;
    std::array<bool, 2> launch_playing{};
    u8 collisions = 0;  // bit 3 ship/ship, 2 projectile/projectile, 1 ship 1, 0 ship 2
} board;

std::array<Bitmap*, 4> scratch{};  // 16 x 16, one for each object

bool starcrus_video_start() {
    start_state("starcrus", board, board.x, board.y, board.picture, board.engine, board.explosion,
                board.launch, board.engine_playing, board.explosion_playing, board.launch_playing,
                board.collisions);
    for (Bitmap*& bitmap : scratch) {
        bitmap = tracked_bitmap_create(16, 16);
        if (!bitmap) return false;
    }
    return true;
}

// --- The ports ----------------------------------------------------------------------------------

// Ports 0 to 7: x and y of each object in turn.
void starcrus_position_w(u32 offset, u8 data) {
    const u32 object = (offset >> 1) & 3;
    (bit(offset, 0) ? board.y : board.x)[object] = u8(~data);
}

void update_engine_sound() {
    if (!board.engine[0] && !board.engine[1]) {
        if (board.engine_playing) sample_stop(ENGINE_CHANNEL);
        board.engine_playing = false;
    } else if (!board.engine_playing) {
        board.engine_playing = true;
        sample_start(ENGINE_CHANNEL, ENGINE_SAMPLE, true);
    }
}

void starcrus_ship_parm_1_w(u32, u8 data) {
    board.picture[SHIP_1] = data & 0x1f;
    board.engine[0] = !bit(data, 5);
    update_engine_sound();
}

void starcrus_ship_parm_2_w(u32, u8 data) {
    board.picture[SHIP_2] = data & 0x1f;
    board_led_set(2, !bit(data, 7));
    coin_counter_update(0, !bit(data, 6));
    board.engine[1] = !bit(data, 5);
    update_engine_sound();
}

// An explosion rumbles while either goes on, and ends with the second sound.
template <int N>
void starcrus_proj_parm_w(u32, u8 data) {
    board.picture[PROJECTILE_1 + N] = data & 0x0f;
    board.launch[N] = !bit(data, 5);
    board.explosion[N] = !bit(data, 4);

    if (!board.explosion[0] && !board.explosion[1]) {
        if (board.explosion_playing) {
            board.explosion_playing = false;
            sample_start(EXPLOSION_CHANNEL, EXPLOSION_2_SAMPLE, false);
        }
    } else if (!board.explosion_playing) {
        board.explosion_playing = true;
        sample_start(EXPLOSION_CHANNEL, EXPLOSION_1_SAMPLE, true);
    }

    if (!board.launch[N]) {
        board.launch_playing[N] = false;
    } else if (!board.launch_playing[N]) {
        board.launch_playing[N] = true;
        sample_start(LAUNCH_1_CHANNEL + N, LAUNCH_SAMPLE, false);
    }
}

u8 starcrus_coll_det_r(u32) { return board.collisions ^ 0xff; }

// --- The picture --------------------------------------------------------------------------------

void starcrus_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    palette_set_color(0, 0x00, 0x00, 0x00);
    palette_set_color(1, 0xff, 0xff, 0xff);
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i & 1);
}

bool counts_in_collisions(Object projectile) { return bit(board.picture[projectile], 3); }

// A ship's picture bit 2 picks its second set, bits 3 and 4 flip it; a projectile's bits 2-3 pick
// one of its four sets.
void draw_object(Bitmap* bitmap, Object object, int x, int y, const Rectangle& clip,
                 DrawMode mode) {
    const u8 picture = board.picture[object];
    const bool ship = object == SHIP_1 || object == SHIP_2;
    const u32 set =
        ship ? 8 + 2 * object + bit(picture, 2) : 4 * (object - PROJECTILE_1) + bits(picture, 2, 2);
    drawgfx(bitmap, Machine->gfx[set], ~picture & 3u, 0, ship && bit(picture, 3),
            ship && bit(picture, 4), x, y, &clip, mode, 0);
}

constexpr Rectangle scratch_area{0, 15, 0, 15};

// The first object at the corner of its scratch bitmap, the others where they stand from it.
bool touch(Object first, std::initializer_list<Object> others) {
    bitmap_fill(scratch[first], Machine->pens[0]);
    draw_object(scratch[first], first, 0, 0, scratch_area, DRAW_OPAQUE);
    for (const Object other : others) {
        bitmap_fill(scratch[other], Machine->pens[0]);
        draw_object(scratch[other], other, board.x[other] - board.x[first],
                    board.y[other] - board.y[first], scratch_area, DRAW_OPAQUE);
    }
    const u32 lit = Machine->colortable_pens[1];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (scratch[first]->get_pixel(x, y) != lit) continue;
            for (const Object other : others) {
                if (scratch[other]->get_pixel(x, y) == lit) return true;
            }
        }
    }
    return false;
}

bool projectiles_touch() {
    const bool first = counts_in_collisions(PROJECTILE_1);
    const bool second = counts_in_collisions(PROJECTILE_2);
    return first && second && touch(PROJECTILE_1, {PROJECTILE_2});
}

bool ship_meets_projectiles(Object ship) {
    const bool first = counts_in_collisions(PROJECTILE_1);
    const bool second = counts_in_collisions(PROJECTILE_2);
    if (first && second) return touch(ship, {PROJECTILE_1, PROJECTILE_2});
    if (first) return touch(ship, {PROJECTILE_1});
    return second && touch(ship, {PROJECTILE_2});
}

void starcrus_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    bitmap_fill(bitmap, Machine->pens[0], &visible);
    for (const Object object : {SHIP_1, SHIP_2, PROJECTILE_1, PROJECTILE_2}) {
        draw_object(bitmap, object, board.x[object], board.y[object], visible, DRAW_PEN);
    }
    board.collisions =
        u8((touch(SHIP_1, {SHIP_2}) ? 0x08 : 0) | (ship_meets_projectiles(SHIP_1) ? 0x02 : 0) |
           (ship_meets_projectiles(SHIP_2) ? 0x01 : 0) | (projectiles_touch() ? 0x04 : 0));
}

// Four pictures in each set, one in each of the bits 3 to 0 of the source bytes. A projectile's
// are 8 x 8, doubled both ways.
constexpr GraphicsLayout projectile_layout{
    .width = 16,
    .height = 16,
    .total = 4,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = {4, 4, 12, 12, 20, 20, 28, 28, 36, 36, 44, 44, 52, 52, 60, 60},
    .y_offset = {0, 0, 64, 64, 128, 128, 192, 192, 256, 256, 320, 320, 384, 384, 448, 448},
    .element_increment = 1};

constexpr GraphicsLayout ship_layout{.width = 16,
                                     .height = 16,
                                     .total = 4,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = steps(4, 16, 8),
                                     .y_offset = steps(0, 16, 128),
                                     .element_increment = 1};

constexpr GraphicsDecodeEntry starcrus_graphics[] = {
    {REGION_TYPE_GFX1, 0x00, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX1, 0x40, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX1, 0x80, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX1, 0xc0, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX2, 0x00, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX2, 0x40, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX2, 0x80, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX2, 0xc0, &projectile_layout, 0, 1},
    {REGION_TYPE_GFX3, 0x000, &ship_layout, 0, 1},
    {REGION_TYPE_GFX3, 0x100, &ship_layout, 0, 1},
    {REGION_TYPE_GFX3, 0x200, &ship_layout, 0, 1},
    {REGION_TYPE_GFX3, 0x300, &ship_layout, 0, 1},
};

// --- The machine --------------------------------------------------------------------------------

constexpr const char* sample_names[] = {"*starcrus", "engine.wav", "explos1.wav", "explos2.wav",
                                        "launch.wav"};

constexpr SamplesInterface starcrus_samples{4, 100, sample_names};

// clang-format off
constexpr MapRow<u8> starcrus_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x1000, 0x10ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> starcrus_io[] = {
    {0x00, 0x00, in_port_0_r,         {}},
    {0x01, 0x01, in_port_1_r,         {}},
    {0x02, 0x02, starcrus_coll_det_r, {}},
    {0x03, 0x03, in_port_2_r,         {}},
    {0x00, 0x07, {},                  starcrus_position_w},
    {0x08, 0x08, {},                  starcrus_ship_parm_1_w},
    {0x09, 0x09, {},                  starcrus_ship_parm_2_w},
    {0x0a, 0x0a, {},                  starcrus_proj_parm_w<0>},
    {0x0b, 0x0b, {},                  starcrus_proj_parm_w<1>},
};
// clang-format on

void construct_starcrus(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_8080, 1'083'333)
        ->memory(starcrus_map)
        .ports(starcrus_io)
        .vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 57, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.gfx_decode_list = starcrus_graphics;
    mdesc_set_palette(md, 2, 2, starcrus_palette_init);
    mdesc_set_video(md, starcrus_video_start, starcrus_video_update);

    mdesc_add_sound(md, "", starcrus_samples);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

constexpr auto starcrus_player(int player) {
    return port(joystick_4way(player, {.left = 0x01, .right = 0x04}),
                buttons(player, {0x40, 0x02, 0x10}));
}

// The switches are "Game Time" ("60 secs", "90 secs", "120 secs" or "150 secs"), "Coinage" and
// "Mode" ("Standard" or "Alternate"), on bits that are not known.
constexpr auto starcrus_ports =
    join(starcrus_player(1), starcrus_player(2),
         port(unknown_switches<0xe7>(), active_low(0x08, IPT_COIN2), active_low(0x10, IPT_COIN1)));

constexpr auto starcrus_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x1000),
                                    unnamed_image(REGION_TYPE_GFX1, 0x100, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_GFX2, 0x100, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_GFX3, 0x400, REGIONFLAG_DISPOSE));

constexpr GameRecord games[] = {
    {"starcrus", "", "1977", "Star Cruiser", "Ramtek", construct_starcrus, starcrus_ports,
     starcrus_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable starcrus_games{games};

}  // namespace vesk
