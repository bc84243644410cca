// Data East's Karnov board: a 68000 with a 512 x 512 background drawn from 16 x 16 tiles into a
// bitmap, 512 sprites of 16 x 16 or 16 x 32 from buffered sprite RAM and a layer of 8 x 8 text,
// and a 6502 with a YM2203 and a YM3526 for the sound. A coin reaches the 68000 as an interrupt of
// its own, raised once for each coin.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m68000/m68000.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates the board around a cached background. Playfield writes mark cells dirty, and each frame
// redraws just those cells into a bitmap, copies it with scroll, then adds the buffered sprites
// and the text. Control writes send sound commands, copy the sprite RAM and set scroll and flip; a
// change of flip dirties the whole cache. The vblank function watches the coin port and raises the
// frame interrupt. Games share one machine constructor and differ in text layout, switches and the
// idle value of the coin port, which an init function must set.
constexpr int background_cells = 0x800;

MappedRam<u16> karnov_ram;
MappedRam<u16> karnov_pf_data;

struct {
    std::array<u16, 2> scroll{};  // x with the flip in bit 15, and y
    bool flipscreen = false;
    // The flip for which the cached bitmap was last marked, kept to tell a real change from a
    // repeated write.
    bool last_flip = false;
    // True once the coin port has been seen idle, so that the next coin may raise an interrupt.
    bool coin_latch = false;
    u16 coin_mask = 0;  // what the coin port reads with no coin in
    // One flag a cell, set when the cell in bitmap_f no longer matches its word or the flip.
    std::array<u8, background_cells> dirty_f{};
    Bitmap* bitmap_f = nullptr;
    Tilemap* fix_tilemap = nullptr;
} board;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout karnov_charlayout =
    column_pair_layout(8, 1024, 3, {0x6000 * 8, 0x4000 * 8, 0x2000 * 8});
// Each plane takes 2048 x 32 = 0x10000 bytes, so the four fill the 0x40000-byte region. The first
// plane listed lies in the last quarter.
constexpr GraphicsLayout karnov_tilelayout =
    column_pair_layout(16, 2048, 4, {0x30000 * 8, 0, 0x10000 * 8, 0x20000 * 8});
constexpr GraphicsLayout karnov_spritelayout =
    column_pair_layout(16, 4096, 4, {0x60000 * 8, 0, 0x20000 * 8, 0x40000 * 8});

// The text has three planes and 4 colours, so it uses entries 0-31. Sprites start at 256 and the
// background at 512.
constexpr GraphicsDecodeEntry karnov_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &karnov_charlayout, 0, 4},
    {REGION_TYPE_GFX2, 0, &karnov_tilelayout, 512, 16},
    {REGION_TYPE_GFX3, 0, &karnov_spritelayout, 256, 16},
};

// Four bits a gun: red and green from the first PROM, blue from the second.
void palette_init_karnov(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The count is also the distance to the blue PROM: 0x800 bytes of PROM and 1024 colours give
    // 1024 for both. Halving the size keeps the blue index inside the data.
    const size_t colors = std::min<size_t>(palette_total_colors(), prom.size() / 2);
    for (size_t i = 0; i < colors; ++i) {
        palette_set_color(u32(i), color_from_nibbles(prom[i], prom[i] >> 4, prom[i + colors]));
    }
}

// Needed whenever the bitmap as a whole is out of date: at start, after a state is loaded and when
// the flip changes.
void mark_background_dirty() { board.dirty_f.fill(1); }

void get_karnov_fix_tile_info(u32 index) {
    // The low 12 bits are the code and the top two the colour: 0xc123 is character 0x123 in colour
    // 3.
    const u16 tile = videoram16[index % (videoram_size / 2)];
    tile_info_set(0, tile & 0xfff, tile >> 14);
}

// The mapper fixes how text RAM runs over the screen. Word 1 is the cell to the right of word 0
// when mapped by rows, and the cell below it when mapped by columns.
template <tile_mapper_callback Mapper>
bool start_video() {
    board.bitmap_f = tracked_bitmap_create(512, 512);
    board.fix_tilemap =
        tilemap_new(get_karnov_fix_tile_info, Mapper, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!board.bitmap_f || !board.fix_tilemap) return false;
    tilemap_set_clear_pen(board.fix_tilemap, 0);
    mark_background_dirty();
    // The bitmap and the dirty flags are not part of the saved state, so after a load the
    // background is rebuilt from playfield RAM.
    ss_register_postload_func(mark_background_dirty);
    return true;
}

constexpr auto& video_start_karnov = start_video<tilemap_map_rows>;
constexpr auto& video_start_wndrplnt = start_video<tilemap_map_cols>;

void karnov_flipscreen_w(bool flip) {
    board.flipscreen = flip;
    // This runs on every write of the x scroll, which shares a word with the flip. Without the
    // comparison each scroll step would redraw all 2048 cells.
    if (flip != board.last_flip) mark_background_dirty();
    board.last_flip = flip;
}

// The first 1024 cells lie in rows, the second 1024 in columns, both over the whole bitmap.
void karnov_draw_background(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = board.flipscreen;
    for (u32 cell = 0; cell < background_cells; ++cell) {
        // Reads and clears the flag in one step, so a cell is drawn once for any number of writes
        // since the last frame.
        if (!std::exchange(board.dirty_f[cell], 0)) continue;
        const u32 k = cell & 0x3ff;
        // Cell 0x022 has k = 34 and lands at x 32, y 16; cell 0x422 has the same k and lands at x
        // 16, y 32. Where cells of both halves share a place and are dirty together, the later one
        // stays on top.
        int x = 16 * int(cell < 0x400 ? k % 32 : k / 32);
        int y = 16 * int(cell < 0x400 ? k / 32 : k % 32);
        if (flip) {
            // 496 is 512 - 16, so a cell at 0 moves to the last place in the bitmap. The flip is
            // thus part of the cached picture.
            x = 496 - x;
            y = 496 - y;
        }
        // The low 11 bits are the code and the top four the colour: 0x5123 is tile 0x123 in colour
        // 5. Bit 11 is not used.
        const u16 word = karnov_pf_data[cell];
        drawgfx(board.bitmap_f, Machine->gfx[1], word & 0x7ff, word >> 12, flip, flip, x, y,
                nullptr, DRAW_OPAQUE);
    }
    // In the mirrored 512-pixel bitmap a 256-pixel window starts from the other end, hence the 256
    // and the changed sign. The flip bit in scroll[0] does no harm, as 0x8000 is a multiple of
    // 512.
    const int scroll_x = flip ? board.scroll[0] + 256 : -board.scroll[0];
    const int scroll_y = flip ? board.scroll[1] + 256 : -board.scroll[1];
    const int rows[] = {scroll_x};
    const int columns[] = {scroll_y};
    copybitmap_scroll(bitmap, board.bitmap_f, rows, columns, clip, DRAW_OPAQUE);
}

// Four words a sprite: y with the enable bit, flips and height, x, and colour with the code.
void karnov_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[2];
    // 0x1000 bytes make 2048 words, or 512 sprites. A return inside the lambda leaves only the
    // current sprite.
    walk_sprites<4>(std::span(buffered_spriteram16, spriteram_size / 2), [&](auto sprite) {
        if (!bit(sprite[0], 15)) return;
        const bool tall = bit(sprite[1], 4);
        bool flip_x = bit(sprite[1], 2);
        bool flip_y = bit(sprite[1], 1);
        // The extra 16 makes a tall sprite grow upward. With y at 0xf0 a short one is drawn at 0;
        // a tall one starts at -16 and its lower half is at 0.
        const int y = (sprite[0] & 0x1ff) + (tall ? 16 : 0);
        // Positions count back from the right and bottom edges in nine bits, giving 256 down to
        // -255. An x of 0 lands at 240, and 0xf0 lands at 0.
        int sx = 256 - ((sprite[2] + 16) & 0x1ff);
        int sy = 256 - ((y + 16) & 0x1ff);
        if (board.flipscreen) {
            sx = 240 - sx;
            // The mirrored top edge depends on the height: 256 - 32 for a tall sprite and 256 - 16
            // for a short one.
            sy = (tall ? 224 : 240) - sy;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        const u32 code = sprite[3] & 0xfff;
        const u32 color = sprite[3] >> 12;
        if (!tall) {
            drawgfx(bitmap, gfx, code, color, flip_x, flip_y, sx, sy, clip, DRAW_PEN, 0);
            return;
        }
        // The upper half is normally code and the lower code + 1. Each half is flipped on its own,
        // so with flip_y the two codes must change places as well.
        drawgfx(bitmap, gfx, flip_y ? code + 1 : code, color, flip_x, flip_y, sx, sy, clip,
                DRAW_PEN, 0);
        drawgfx(bitmap, gfx, flip_y ? code : code + 1, color, flip_x, flip_y, sx, sy + 16, clip,
                DRAW_PEN, 0);
    });
}

void video_update_karnov(Bitmap* bitmap, const Rectangle* clip) {
    // This turns only the text layer; the background and the sprites work out their own flip from
    // the same field.
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flipscreen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    karnov_draw_background(bitmap, clip);
    karnov_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, board.fix_tilemap);
}

void karnov_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    // The modulo folds the second range, 0x0a0800-0x0a0fff, onto the same 1024 words: a write to
    // 0x0a0802 changes the word at 0x0a0002.
    const u32 index = offset % (videoram_size / 2);
    combine_data(videoram16[index], data, mem_mask);
    tilemap_dirty_tile(board.fix_tilemap, index);
}

// Every write redraws the cell, whether or not it changed.
void karnov_playfield_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(karnov_pf_data[offset], data, mem_mask);
    board.dirty_f[offset % background_cells] = 1;
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};

// Port 3, the coins, cannot be read here; the 68000 learns of a coin through the interrupt.
u16 karnov_control_r(u32 offset, u16) {
    switch (offset) {
    case 0: return make_word(u8(input_port_read(1)), u8(input_port_read(0)));
    case 1: return input_port_read(2);
    case 2: return make_word(u8(input_port_read(5)), u8(input_port_read(4)));
    default: return 0xffff;
    }
}

void karnov_control_w(u32 offset, u16 data, u16 mem_mask) {
    switch (offset) {
    case 1: command_w<sound_command>(0, u8(data)); break;
    // The written value is ignored. Sprites are drawn from the copy made here, so changes to
    // sprite RAM don't show until the program writes this word.
    case 2: spriteram16_buffer_w(); break;
    case 4:
        combine_data(board.scroll[0], data, mem_mask);
        karnov_flipscreen_w(bit(data, 15));
        break;
    case 5: combine_data(board.scroll[1], data, mem_mask); break;
    default: break;
    }
}

// The coin interrupt, once for each coin, and the frame's.
void karnov_interrupt() {
    // The whole port is compared, so coin_mask must match the idle level of every bit the game
    // defines in it.
    const bool idle = input_port_read(3) == board.coin_mask;
    if (idle) {
        board.coin_latch = true;
    } else if (std::exchange(board.coin_latch, false)) {
        // With an idle value of 0, the frames 0, 4, 4, 0 raise level 6 once, at the first 4. A
        // coin already held when the machine starts raises nothing until the port has been idle.
        cpu_set_irq_line(0, 6, LINE_HOLD);
    }
    cpu_set_irq_line(0, 7, LINE_HOLD);
}

// The FM chip uses the 6502's IRQ line and follows its level, while sound commands come in on the
// NMI.
void karnov_opl_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

void machine_start_karnov() {
    // coin_mask is left out because each game's init function sets it to a constant.
    start_state("karnov", board, board.scroll, board.flipscreen, board.last_flip, board.coin_latch);
}

void machine_init_karnov() {
    // Clears the first 0x1000 of the RAM's 0x2000 words.
    for (u32 word = 0; word < 0x1000; ++word) karnov_ram[word] = 0;
}

// clang-format off
constexpr MapRow<u16> karnov_map[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x060000, 0x063fff, HANDLER_RAM,      {HANDLER_RAM, &karnov_ram}},
    {0x080000, 0x080fff, HANDLER_RAM,      {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x0a0000, 0x0a07ff, HANDLER_RAM,      {karnov_videoram_w, &videoram16, &videoram_size}},
    {0x0a0800, 0x0a0fff, {},               karnov_videoram_w},
    {0x0a1000, 0x0a1fff, {},               {karnov_playfield_w, &karnov_pf_data}},
    {0x0c0000, 0x0c0007, karnov_control_r, {}},
    {0x0c0000, 0x0c000f, {},               karnov_control_w},
};

constexpr MapRow<u8> karnov_sound_map[] = {
    {0x0000, 0x05ff, HANDLER_RAM,   HANDLER_RAM},
    {0x0800, 0x0800, sound_latch_r, {}},
    {0x1000, 0x1000, {},            YM2203_select_0_w},
    {0x1001, 0x1001, {},            YM2203_data_0_w},
    {0x1800, 0x1800, {},            YM3812_select_0_w},
    {0x1801, 0x1801, {},            YM3812_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface karnov_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(30, 30)}};
// The sound map reaches this chip through the YM3812 handlers, and its interrupt output is what
// drives karnov_opl_irq.
constexpr YM3526Interface karnov_ym3526_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {60}, .irq_handler = {karnov_opl_irq}};

void construct_karnov(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(karnov_map)
        .vblank_irq(karnov_interrupt);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(karnov_sound_map);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = machine_start_karnov;
    md.machine_reset_fn = machine_init_karnov;
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = karnov_gfxdecodeinfo;
    mdesc_set_palette(md, 1024, 0, palette_init_karnov);
    mdesc_set_video(md, video_start_karnov, video_update_karnov);
    mdesc_add_sound(md, "", karnov_ym2203_interface);
    mdesc_add_sound(md, "opl", karnov_ym3526_interface);
}

void construct_wndrplnt(MachineDescription& md) {
    // The shared setup must run first, because it stores its own video start function, which is
    // then replaced.
    construct_karnov(md);
    md.video_start_fn = video_start_wndrplnt;
}

// A template because the game record takes a plain init function, so the value can't be passed as
// an argument.
template <u16 CoinMask>
void init_coins() {
    board.coin_mask = CoinMask;
}

constexpr auto& init_karnov = init_coins<0x00>;
constexpr auto& init_chelnov = init_coins<0xe0>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20, 0x40}));
}

constexpr DipSetting coinage[] = {
    {0, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
    {1, "1 Coin/3 Credits"},
};

// The coinage values are numbered from 0 and moved to each mask's place: setting 2 is 0x02 for
// Coin B and 0x08 for Coin A.
constexpr auto coins = join(dip_field(0x03, "Coin B", coinage), dip_field(0x0c, "Coin A", coinage));

constexpr auto lives =
    dip(0x03, "Lives", {{0x01, "1"}, {0x03, "3", is_default}, {0x02, "5"}, {0x00, "Infinite"}});

constexpr auto players_and_system =
    join(player(1), player(2),
         port(active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
              active_high(0x80, IPT_VBLANK)));

// The order of the ports gives their numbers: players 0 and 1, system 2, coins 3, switches 4 and
// 5. The coins are active high, so the port idles at 0, as init_karnov states.
constexpr auto input_ports_karnov = join(
    players_and_system,
    port(active_high(0x01, IPT_SERVICE1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN1)),
    port(coins, on_when_low(0x20, "Flip Screen"), cabinet(0x40, 0x00)),
    port(lives,
         dip(0x0c, "Bonus Life",
             {{0x0c, "50 K", is_default}, {0x08, "70 K"}, {0x04, "90 K"}, {0x00, "100 K"}}),
         dip(0x30, "Difficulty",
             {{0x30, "Easy"}, {0x10, "Normal", is_default}, {0x20, "Hard"}, {0x00, "Very Hard"}}),
         on_when_low(0x40, "Demo Sounds", is_default),
         dip(0x80, "Timer Speed", {{0x80, "Normal", is_default}, {0x00, "Fast"}})));

// The same functions as on the first game's switches, but Demo Sounds, Flip Screen and the cabinet
// sit on other bits.
constexpr auto later_switches = join(coins, on_when_low(0x20, "Demo Sounds", is_default),
                                     on_when_low(0x40, "Flip Screen"), cabinet(0x80, 0x00));

constexpr auto input_ports_wndrplnt =
    join(players_and_system,
         port(active_high(0x01, IPT_SERVICE1), active_high(0x02, IPT_COIN2),
              active_high(0x04, IPT_COIN1)),
         port(later_switches), port(lives, on_when_low(0x10, "Allow Continue", is_default)));

// The three coin bits are active low and add up to 0xe0, the idle value in init_chelnov. A change
// to this port needs the same change there.
constexpr auto input_ports_chelnov = join(
    players_and_system,
    port(active_low(0x20, IPT_COIN2), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_SERVICE1)),
    port(later_switches),
    port(lives, unknown_settings<0x0c>("Difficulty"),
         on_when_low(0x10, "Allow Continue", is_default), on_when_low(0x40, "Freeze")));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto karnov_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x60000), rom_load("", 0, 0x60000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x8000, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x40000),
         rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x80000),
         rom_region(REGION_TYPE_PROMS, 0x800), rom_load("", 0, 0x400), rom_load("", 0x400, 0x400)));

constexpr GameRecord karnov{
    "karnov",           "",          "1987",      "Karnov (US)", "Data East USA", construct_karnov,
    input_ports_karnov, karnov_roms, ORIENT_ROT0, init_karnov};
constexpr GameRecord chelnov{"chelnov",
                             "",
                             "1988",
                             "Chelnov - Atomic Runner (World)",
                             "Data East Corporation",
                             construct_karnov,
                             input_ports_chelnov,
                             karnov_roms,
                             ORIENT_ROT0,
                             init_chelnov};

// A clone starts from its parent's record and changes just what is named, so the clones here keep
// the parent's init function and with it the right coin_mask.
constexpr GameRecord games[] = {
    karnov,
    clone_of(karnov, "karnovj", "Karnov (Japan)", {.manufacturer = "Data East Corporation"}),
    {"wndrplnt", "", "1987", "Wonder Planet (Japan)", "Data East Corporation", construct_wndrplnt,
     input_ports_wndrplnt, karnov_roms, ORIENT_ROT270, init_karnov},
    chelnov,
    clone_of(chelnov, "chelnovu", "Chelnov - Atomic Runner (US)",
             {.manufacturer = "Data East USA"}),
    clone_of(chelnov, "chelnovj", "Chelnov - Atomic Runner (Japan)"),
};

}  // namespace

extern const GameTable karnov_games{games};

}  // namespace vesk
