// Data East's Shoot Out boards: a 6502 with a banked program, an opaque background and a layer of
// text of 8 x 8 tiles, and sprites of 16 x 16 or 16 x 32 that can hide behind the text and
// flicker on alternate frames. The US board has a second 6502 with a YM2203; on the Japanese
// board the one CPU drives the YM2203 itself, and the chip's port A selects the bank.
#include "audio/fm/ym2203.h"
#include "cpu/m6502/m6502.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Drives two board variants with shared video, input and coin code. Writes to text and video RAM
// go through handlers tied to a tilemap; each frame renders background, then text, then sprites,
// with the priority map deciding which pixels a sprite may cover. The variants differ in address
// map, sprite code bits, layer priorities and the CPU that serves the YM2203. construct_board sets
// up what they share and has to run before a second CPU is added, because the callbacks rely on
// the main CPU being number 0. The vblank callback turns coin switches into NMIs for the main
// program.
MappedRam<u8> shootout_textram;  // codes, then attributes from 0x400
MappedRam<u8> shootout_videoram;

// Both are filled in by video_start_shootout. The write handlers take these variables themselves
// as template arguments, so they can be named in the address maps before any tilemap exists.
Tilemap* shootout_background;
Tilemap* shootout_foreground;

struct {
    // Inverted at each call of draw_sprites; sprites with the flicker bit are drawn only while it
    // is true.
    bool flicker = false;
    // True while a coin switch is held, so that a long press gives a single NMI.
    bool coin_latch = false;
} board;

void machine_start_shootout() { start_state("shootout", board, board.flicker, board.coin_latch); }

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout shootout_charlayout = nibble_pair_layout(1024, 0x10000);

// Each plane holds 2048 sprites of 32 bytes, which is 0x10000 bytes or 0x80000 bits, matching the
// spacing of the three sprite ROM loads. Bytes 16 to 31 of an element hold its left half and bytes
// 0 to 15 its right half.
constexpr GraphicsLayout shootout_spritelayout{.width = 16,
                                               .height = 16,
                                               .total = 2048,
                                               .planes = 3,
                                               .plane_offset = {0, 0x80000, 0x100000},
                                               .x_offset = steps(128, 8) + steps(0, 8),
                                               .y_offset = steps(0, 16, 8),
                                               .element_increment = 256};

// The second argument is half the region in bits: 0x20000 bits are 0x4000 bytes of the 0x8000
// loaded.
constexpr GraphicsLayout shootout_tilelayout = nibble_pair_layout(2048, 0x20000);

// The background starts at colour 0, the sprites at 64 and the text at 128. The order of rows
// fixes the indices used elsewhere: 0 for text, 1 for sprites, 2 for the background.
constexpr GraphicsDecodeEntry shootout_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &shootout_charlayout, 128, 16},
    {REGION_TYPE_GFX2, 0, &shootout_spritelayout, 64, 8},
    {REGION_TYPE_GFX3, 0, &shootout_tilelayout, 0, 16},
};

void palette_init_shootout(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // One byte makes one colour, so the first 256 bytes give the whole palette.
    palette_set_BBGGGRRR(prom.first(256));
}

void shootout_get_bg_tile_info(u32 index) {
    // Codes fill the first 0x400 bytes and attributes the next. Code byte 0x12 with attribute 0x35
    // gives tile 0x512 in colour 3: the low three bits extend the code to the 2048 tiles, the high
    // nibble is the colour.
    const u8 attribute = shootout_videoram[index + 0x400];
    tile_info_set(2, shootout_videoram[index] + 256u * (attribute & 7), attribute >> 4);
}

void shootout_get_fg_tile_info(u32 index) {
    // As for the background, but only two bits extend the code, since there are 1024 characters.
    const u8 attribute = shootout_textram[index + 0x400];
    tile_info_set(0, shootout_textram[index] + 256u * (attribute & 3), attribute >> 4);
}

bool video_start_shootout() {
    shootout_background =
        tilemap_new(shootout_get_bg_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    shootout_foreground =
        tilemap_new(shootout_get_fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // Checked before the clear pen is set, as that call needs the foreground tilemap. Returning
    // false reports that the video could not start.
    if (!shootout_background || !shootout_foreground) return false;
    // Pen 0 of the text is see-through, which lets the background show between the letters.
    tilemap_set_clear_pen(shootout_foreground, 0);
    return true;
}

// The mask 0x3ff folds the attribute half onto the code half: offsets 0x005 and 0x405 both belong
// to tile 5, so a write to either refreshes that tile.
constexpr auto& shootout_videoram_w = tile_ram_w<shootout_videoram, shootout_background, 0, 0x3ff>;
constexpr auto& shootout_textram_w = tile_ram_w<shootout_textram, shootout_foreground, 0, 0x3ff>;

// Four bytes a sprite: y; enable, flicker, flip x, priority, height and the code's top bits;
// x; the code's low byte. The first entry lies on top, so the list is drawn from it on, each
// sprite behind those already drawn; the priority bit hides one behind the layers' odd priority
// values.
// `CodeBits` are the attribute bits that give the code's bits 8 and up: 5-7 on the US board, 6-7
// on the Japanese one, whose sprite ROMs hold 1024 codes.
template <u8 CodeBits, int CodeShift>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // Inverted once a call and before the walk, so all flickering sprites in a frame appear or
    // vanish together. From the initial false, the first frame shows them.
    board.flicker = !board.flicker;
    const GraphicsElement* const gfx = Machine->gfx[1];
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[1];
        if (!bit(attributes, 0)) return;
        if (bit(attributes, 1) && !board.flicker) return;
        // The shift brings the lowest code bit to bit 8. On the US board attribute 0xa1 gives 0xa0
        // << 3 = 0x500; on the Japanese one 0x81 gives 0x80 << 2 = 0x200.
        const u32 code = sprite[3] + ((attributes & CodeBits) << CodeShift);
        // Positions count back from 240 and wrap to eight bits: a stored x of 246 gives -6, hence
        // 250. The sprite then shows six columns at the right edge, and its second copy at -6
        // shows the other ten at the left.
        const int sx = (240 - sprite[2]) & 0xff;
        const int sy = (240 - sprite[0]) & 0xff;
        const bool flip_x = bit(attributes, 2);
        // Each bit of the mask stands for one priority value, and 0xaa has the odd ones set. On
        // the US board the background leaves 0 and the text 1, so a masked sprite passes behind
        // the text only. With mask 0 a sprite still stays behind sprites drawn before it.
        const u32 mask = bit(attributes, 3) ? 0xaa : 0x00;
        // The x counter has eight bits: a sprite that starts near the right edge runs on at the
        // left one, and so is drawn a second time 256 pixels to the left.
        const auto draw = [&](u32 element, int y) {
            for (const int x : {sx, sx - 256}) {
                pdrawgfx(bitmap, gfx, element, 0, flip_x, false, x, y, clip, DRAW_PEN, 0, mask);
            }
        };
        if (bit(attributes, 4)) {
            // A tall sprite is an even and odd pair of codes, and its stored y places the lower
            // half. Code 0x25 draws 0x24 sixteen lines up and 0x25 at sy; clearing or setting bit
            // 0 makes either code of the pair give the same picture.
            draw(code & ~1u, sy - 16);
            draw(code | 1, sy);
        } else {
            draw(code, sy);
        }
    });
}

template <u32 BackgroundPriority, u8 CodeBits, int CodeShift>
void video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Has to come first: marks left by the previous frame's layers and sprites would otherwise
    // hide parts of this one.
    bitmap_fill(priority_map, 0, clip);
    tilemap_render(bitmap, clip, shootout_background, 0, BackgroundPriority);
    tilemap_render(bitmap, clip, shootout_foreground, 0, BackgroundPriority + 1);
    // Sprites go last because they are tested against the priorities that the two layers have just
    // written.
    draw_sprites<CodeBits, CodeShift>(bitmap, clip);
}

// The last two arguments go together: 0xe0 << 3 reaches 0x700, for 2048 codes, while 0xc0 << 2
// reaches 0x300, for 1024.
constexpr auto& video_update_shootout = video_update<0, 0xe0, 3>;
constexpr auto& video_update_shootouj = video_update<1, 0xc0, 2>;

// --- The board ----------------------------------------------------------------------------------

// The switches and controls read inverted.
u8 shootout_input_r(u32 offset) { return u8(~input_port_read(int(offset & 3))); }

void shootout_bankswitch_w(u32, u8 data) {
    // Banks are 16 KB each. The image loaded at 0x10000 is 0xc000 bytes long and so fills banks 0
    // to 2; bank 2, for example, starts at 0x18000. The same function serves as a memory handler
    // on one board and as the YM2203's port A callback on the other.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * (data & 0x0fu));
}

void shootout_coin_counter_w(u32, u8 data) { coin_counter_update(0, data != 0); }

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& shootout_sound_w = command_w<sound_command>;

// The line follows the chip's output in both directions, so it drops again only when the chip
// reports state 0. This one is for the board where CPU 1 serves the YM2203.
void shootout_snd_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }
// The same for the board with one CPU, where the interrupt goes to the main program.
void shootout_snd2_irq(int state) { cpu_set_irq_line(0, 0, line_state(state != 0)); }

// One NMI for each coin, on its first frame.
void shootout_interrupt() {
    // Reads the port directly and so sees the coin bits, 0x40 and 0x80, active high, unlike the
    // program, which gets them inverted through shootout_input_r.
    const bool coin = (input_port_read(2) & 0xc0) != 0;
    if (!coin) {
        // Both coin bits share this latch, so a new NMI needs a frame with neither of them set.
        board.coin_latch = false;
    } else if (!std::exchange(board.coin_latch, true)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// clang-format off
constexpr MapRow<u8> shootout_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,       HANDLER_RAM},
    {0x1000, 0x1003, shootout_input_r,  {}},
    {0x1000, 0x1000, {},                shootout_bankswitch_w},
    {0x1001, 0x1001, {},                HANDLER_NOP},
    {0x1002, 0x1002, {},                shootout_coin_counter_w},
    {0x1003, 0x1003, {},                shootout_sound_w},
    {0x1004, 0x17ff, {},                HANDLER_RAM},
    {0x1800, 0x19ff, {},                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x2000, 0x27ff, HANDLER_RAM,       {shootout_textram_w, &shootout_textram}},
    {0x2800, 0x2fff, HANDLER_RAM,       {shootout_videoram_w, &shootout_videoram}},
    {0x4000, 0x7fff, HANDLER_BANK1,     HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_NOP},
};

// The program ROM is loaded at 0xc000 in its region, to match the last row.
constexpr MapRow<u8> shootout_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,       HANDLER_RAM},
    {0x4000, 0x4000, YM2203_status_0_r, YM2203_select_0_w},
    {0x4001, 0x4001, {},                YM2203_data_0_w},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xd000, 0xd000, {},                interrupt_enable_w},
    {0xc000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

// There is no bank register or sound latch here: bank changes go through the YM2203 at 0x2800 and
// 0x2801, by way of its port A. Text, video and sprite RAM sit at other addresses but use the same
// handlers.
constexpr MapRow<u8> shootouj_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,       HANDLER_RAM},
    {0x1000, 0x1003, shootout_input_r,  {}},
    {0x1800, 0x1800, {},                shootout_coin_counter_w},
    {0x2000, 0x21ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x2800, 0x2800, YM2203_status_0_r, YM2203_select_0_w},
    {0x2801, 0x2801, {},                YM2203_data_0_w},
    {0x3000, 0x37ff, HANDLER_RAM,       {shootout_textram_w, &shootout_textram}},
    {0x3800, 0x3fff, HANDLER_RAM,       {shootout_videoram_w, &shootout_videoram}},
    {0x4000, 0x7fff, HANDLER_BANK1,     HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface shootout_ym2203_interface{.num = 1,
                                                    .baseclock = 1'500'000,
                                                    .mixing_level = {level_pair(50, 50)},
                                                    .irq_handler = {shootout_snd_irq}};

constexpr YM2203Interface shootouj_ym2203_interface{.num = 1,
                                                    .baseclock = 1'500'000,
                                                    .mixing_level = {level_pair(50, 50)},
                                                    .portAwrite = {shootout_bankswitch_w},
                                                    .irq_handler = {shootout_snd2_irq}};

// Holds what both boards share. The callers add their own video update and sound chip, and the
// main CPU gets its coin NMIs from shootout_interrupt at vblank.
void construct_board(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_M6502, 2'000'000)->memory(map).vblank_irq(shootout_interrupt);
    md.machine_start_fn = machine_start_shootout;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = shootout_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 0, palette_init_shootout);
}

void construct_shootout(MachineDescription& md) {
    construct_board(md, shootout_map);
    // Becomes CPU 1, the number that sound_command and shootout_snd_irq use.
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(shootout_sound_map);
    mdesc_set_video(md, video_start_shootout, video_update_shootout);
    mdesc_add_sound(md, "", shootout_ym2203_interface);
}

void construct_shootouj(MachineDescription& md) {
    construct_board(md, shootouj_map);
    mdesc_set_video(md, video_start_shootout, video_update_shootouj);
    mdesc_add_sound(md, "", shootouj_ym2203_interface);
}

// --- Inputs: defined active high, read inverted -------------------------------------------------

constexpr auto player(int number) {
    // Ports are defined active high because shootout_input_r inverts them, so the program sees a
    // pressed switch as 0.
    return join(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01},
                              Active::high),
                buttons(number, {0x10, 0x20}, Active::high));
}

// The last setting is offered only with cheats on.
constexpr auto lives = with_cheat_setting(
    dip(0x03, "Lives", {{0x02, "1"}, {0x00, "3", is_default}, {0x01, "5"}, {0x03, "Infinite"}}),
    0x03);

// The order of the ports is the offset the program reads: 0x1000 gives the first set of switches,
// 0x1001 player 1, 0x1002 player 2 with the coins, and 0x1003 the second set with the vblank bit.
// shootout_interrupt depends on the coins being in port 2.
constexpr auto input_ports_shootout = join(
    port(dip(0x03, "Coin A",
             {{0x03, "2 Coins/1 Credit"},
              {0x00, "1 Coin/1 Credit", is_default},
              {0x01, "1 Coin/2 Credits"},
              {0x02, "1 Coin/3 Credits"}}),
         dip(0x0c, "Coin B",
             {{0x0c, "2 Coins/1 Credit"},
              {0x00, "1 Coin/1 Credit", is_default},
              {0x04, "1 Coin/2 Credits"},
              {0x08, "1 Coin/3 Credits"}}),
         on_when_high(0x10, "Unknown"), on_when_high(0x20, "Demo Sounds", is_default),
         cabinet(0x40, 0x40), on_when_high(0x80, "Freeze")),
    port(player(1), active_high(0x40, IPT_START1), active_high(0x80, IPT_START2)),
    port(player(2), active_high(0x40, IPT_COIN1), active_high(0x80, IPT_COIN2)),
    port(lives,
         dip(0x0c, "Bonus Life",
             {{0x00, "20k 70k", is_default}, {0x04, "30k 80k"}, {0x08, "40k 90k"}, {0x0c, "70k"}}),
         dip(0x30, "Difficulty",
             {{0x00, "Easy"}, {0x10, "Medium", is_default}, {0x20, "Hard"}, {0x30, "Hardest"}}),
         active_high(0x40, IPT_UNKNOWN), active_high(0x80, IPT_VBLANK)));

// --- ROMs and games -----------------------------------------------------------------------------

// The background's one ROM image is loaded in quarters, the second and third swapped.
constexpr auto background_roms =
    join(rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE), rom_load("", 0x0000, 0x2000),
         rom_continue(0x4000, 0x2000), rom_continue(0x2000, 0x2000), rom_continue(0x6000, 0x2000));

// Has no program or sprite regions, since those differ between the sets; each list below adds its
// own.
constexpr auto common_roms =
    join(rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x4000),
         background_roms, rom_region(REGION_TYPE_PROMS, 0x200), rom_load("", 0, 0x100),
         rom_load("", 0x100, 0x100));

constexpr auto shootout_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0xc000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0xc000, 0x4000), rom_region(REGION_TYPE_GFX2, 0x30000, REGIONFLAG_DISPOSE),
         rom_load("", 0x00000, 0x10000), rom_load("", 0x10000, 0x10000),
         rom_load("", 0x20000, 0x10000), common_roms));

// The sprite ROMs are half as large as the US ones but keep the 0x10000 spacing, so one sprite
// layout fits both. Only the first 1024 codes have data, as many as this board's code bits can
// select.
constexpr auto shootouj_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0xc000), rom_region(REGION_TYPE_GFX2, 0x30000, REGIONFLAG_DISPOSE),
         rom_load("", 0x00000, 0x8000), rom_load("", 0x10000, 0x8000),
         rom_load("", 0x20000, 0x8000), common_roms));

// The bootleg's program region is as large as the US board's.
constexpr auto shootoub_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_load("", 0x8000, 0x8000),
         rom_load("", 0x10000, 0xc000), rom_region(REGION_TYPE_GFX2, 0x30000, REGIONFLAG_DISPOSE),
         rom_load("", 0x00000, 0x8000), rom_load("", 0x10000, 0x8000),
         rom_load("", 0x20000, 0x8000), common_roms));

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord shootout{"shootout",
                              "",
                              "1985",
                              "Shoot Out (US)",
                              "Data East USA",
                              construct_shootout,
                              input_ports_shootout,
                              shootout_roms,
                              flags};

// The bootleg pairs the Japanese constructor with its own ROM list; inputs come from the US record
// for all three.
constexpr GameRecord games[] = {
    shootout,
    clone_of(shootout, "shootouj", "Shoot Out (Japan)",
             {.construct_fn = construct_shootouj, .rom_list = shootouj_roms}),
    clone_of(
        shootout, "shootoub", "Shoot Out (Korean Bootleg)",
        {.manufacturer = "bootleg", .construct_fn = construct_shootouj, .rom_list = shootoub_roms}),
};

}  // namespace

extern const GameTable shootout_games{games};

}  // namespace vesk
