// UPL's Penguin-Kun Wars board: one Z80, a 32 x 32 background of 8 x 8 tiles drawn into a bitmap
// as they change, with separate flips of the two axes, 16 x 16 sprites, and background tiles that
// can be raised over the sprites. Two AY-3-8910s make the sound; their ports read the controls and
// the switches. The colours are Nova 2001's: sixteen fixed pens shared by every colour code.
#include "audio/psg/ay8910.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/upl/paired_nibbles.h"
#include "drivers/upl/upl_palette.h"

namespace vesk {
namespace {

// Writes to the two video RAMs store a byte and mark its tile in `dirty`; each frame
// pkunwar_update redraws the marked tiles into generic_bitmap, copies that to the screen, lays the
// sprites over it and draws the raised tiles again on top. A changed flip, the start and a state
// load mark the whole map, as the kept picture is then stale. draw_tile serves both tile passes
// and does the flipping itself, so the copy is a plain one. The tables further down describe the
// address maps, graphics, inputs and ROMs, which pkunwar_machine and the game records tie
// together.
constexpr Rectangle visible_area{0, 255, 32, 223};

struct {
    std::array<u8, 0x400> codes{};       // the low eight bits of each tile's code
    std::array<u8, 0x400> attributes{};  // code bits 8-10, raised in bit 3, colour in bits 4-7
    u8 flip_x = 0;
    u8 flip_y = 0;
} board;

// Which tiles the bitmap lacks; after a load, all of them.
std::array<u8, 0x400> dirty;

// `dirty` is not among the saved items, so its flags say nothing about the restored codes,
// attributes and flips.
void after_load() { dirty.fill(1); }

bool pkunwar_video_start() {
    start_state("pkunwar", board, board.codes, board.attributes, board.flip_x, board.flip_y);
    dirty.fill(1);
    ss_register_postload_func(after_load);
    return plain_bitmap_video_start();
}

void pkunwar_videoram_w(u32 offset, u8 data) {
    board.codes[offset & 0x3ff] = data;
    dirty[offset & 0x3ff] = 1;
}

void pkunwar_colorram_w(u32 offset, u8 data) {
    board.attributes[offset & 0x3ff] = data;
    dirty[offset & 0x3ff] = 1;
}

u8 pkunwar_videoram_r(u32 offset) { return board.codes[offset & 0x3ff]; }
u8 pkunwar_colorram_r(u32 offset) { return board.attributes[offset & 0x3ff]; }

// The flips are kept as masked, so flip_y is 0 or 2; draw_tile only asks whether it is nonzero.
// Returning early spares a redraw of all 1024 tiles when the same value is written again.
void pkunwar_flip_w(u32, u8 data) {
    const u8 flip_x = data & 1;
    const u8 flip_y = data & 2;
    if (flip_x == board.flip_x && flip_y == board.flip_y) return;
    board.flip_x = flip_x;
    board.flip_y = flip_y;
    dirty.fill(1);
}

void draw_tile(Bitmap* bitmap, u32 index, DrawMode mode) {
    const u8 attribute = board.attributes[index];
    const int column = int(index % 32);
    const int row = int(index / 32);
    // A flip needs both the cell and its pixels mirrored: column 0 moves to 31, so x = 248, and
    // drawgfx gets the same flag.
    const int x = 8 * (board.flip_x ? 31 - column : column);
    const int y = 8 * (board.flip_y ? 31 - row : row);
    // Attribute bits 0-2 land in code bits 8-10 and the mask drops the rest: attribute 0x5a with
    // code 0x34 gives 0x5a34 & 0x7ff = 0x234, in colour 5.
    drawgfx(bitmap, Machine->gfx[0], ((attribute << 8) | board.codes[index]) & 0x7ffu,
            u32(attribute >> 4), board.flip_x != 0, board.flip_y != 0, x, y, &visible_area, mode,
            0);
}

void pkunwar_update(Bitmap* bitmap, const Rectangle*) {
    for (u32 index = 0x400; index-- > 0;) {
        if (!dirty[index]) continue;
        dirty[index] = 0;
        draw_tile(generic_bitmap, index, DRAW_OPAQUE);
    }
    // The sprites go onto the screen bitmap and not into generic_bitmap, so this copy wipes last
    // frame's sprites and unmarked tiles need no repair.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &visible_area, DRAW_OPAQUE);

    // Only the first four bytes of each 32-byte entry are used, and the bound leaves out an
    // incomplete last entry. Later entries cover earlier ones.
    for (size_t offset = 0; offset + 32 <= size_t(spriteram_size); offset += 32) {
        const u8* const s = spriteram + offset;
        // Gives x from -8 to 247: bytes 0xf8 to 0xff become -8 to -1, so 250 puts the sprite at
        // -6.
        int x = ((s[1] + 8) & 0xff) - 8;
        int y = s[2];
        bool flip_x = bit(s[0], 0);
        bool flip_y = bit(s[0], 1);
        // 240 is 256 less the sprite's 16 pixels, so x = 0 becomes 240; the sprite's own flip is
        // inverted along with its place.
        if (board.flip_x) {
            x = 240 - x;
            flip_x = !flip_x;
        }
        if (board.flip_y) {
            y = 240 - y;
            flip_y = !flip_y;
        }
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side shows at the other.
        for (const int at : {x, x < 128 ? x + 256 : x - 256}) {
            // Bytes 0x87 and 0x35 give code 33 + 5 * 64 = 353 in colour 3. With x = 247 the second
            // copy lies at -9 and shows the remaining seven columns at the left edge; with x = 100
            // it lies at 356 and is clipped away entirely.
            drawgfx(bitmap, Machine->gfx[1], u32(s[0] >> 2) + (s[3] & 7u) * 64, u32(s[3] >> 4),
                    flip_x, flip_y, at, y, &visible_area, DRAW_PEN, 0);
        }
    }

    // These tiles are in the copied background already; drawn again with pen 0 transparent, they
    // cover the sprites except through their gaps.
    for (u32 index = 0; index < 0x400; ++index) {
        if (bit(board.attributes[index], 3)) draw_tile(bitmap, index, DRAW_PEN);
    }
}

// clang-format off
constexpr MapRow<u8> pkunwar_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x8800, 0x8bff, pkunwar_videoram_r, pkunwar_videoram_w},
    {0x8c00, 0x8fff, pkunwar_colorram_r, pkunwar_colorram_w},
    {0xa000, 0xa000, {},                 AY8910_select_0_w},
    {0xa001, 0xa001, AY8910_data_0_r,    AY8910_data_0_w},
    {0xa002, 0xa002, {},                 AY8910_select_1_w},
    {0xa003, 0xa003, AY8910_data_1_r,    AY8910_data_1_w},
    {0xc000, 0xc7ff, HANDLER_RAM,        HANDLER_RAM},
    {0xe000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> pkunwar_io[] = {
    {0x00, 0x00, {}, pkunwar_flip_w},
};
// clang-format on

constexpr GraphicsLayout char_layout = paired_nibble_layout(8, 0x8000 * 8, 2048);
// Both layouts read the same data: 2048 characters of 16 bytes or 512 sprites of 64 fill each
// 0x8000-byte half, so sprite n is made of characters 4n to 4n + 3.
constexpr GraphicsLayout sprite_layout = paired_nibble_layout(16, 0x8000 * 8, 512);

// Sixteen colours of sixteen pens each: sprites take entries 0-255 and characters 256-511, which
// makes up the 512 given to mdesc_set_palette.
constexpr GraphicsDecodeEntry pkunwar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 256, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

// The order of pkunwar_ports matters here: the first chip reads the two players (ports 0 and 1),
// the second the unused port 2 and the DIP switches in port 3.
constexpr AY8910Interface pkunwar_ay8910{.num = 2,
                                         .baseclock = 1'536'000,
                                         .mixing_level = {25, 25},
                                         .portAread = {in_port_0_r, in_port_2_r},
                                         .portBread = {in_port_1_r, in_port_3_r}};

void pkunwar_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 3'072'000)
        ->memory(pkunwar_map)
        .ports(pkunwar_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, visible_area);
    md.gfx_decode_list = pkunwar_graphics;
    mdesc_set_palette(md, 32, 512, upl_palette_4bit);
    mdesc_set_video(md, pkunwar_video_start, pkunwar_update);
    mdesc_add_sound(md, "", pkunwar_ay8910);
}

// clang-format off
constexpr auto player(int number) {
    // Fills bits 0-5 only; the caller must supply bits 6 and 7, which differ between the two
    // players' ports.
    return join(joystick_4way(number, {.left = 0x01, .right = 0x02}), buttons(number, {0x04}),
                active_low(0x18, IPT_UNKNOWN),
                active_low(0x20, number == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto pkunwar_ports = join(
    port(player(1), active_low(0x40, IPT_UNKNOWN), active_low(0x80, IPT_VBLANK)),
    port(player(2), service_mode(0x40), active_low(0x80, IPT_COIN1)),
    port(unknown_switches<0xff>()),
    port(dip(0x03, "Coinage", {{0x00, "3 Coins/1 Credit"}, {0x02, "2 Coins/1 Credit"},
                               {0x03, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"}}),
         cabinet(0x04, 0x00),
         dip(0x08, "Demo Sounds", {{0x08, "On", is_default}, {0x00, "Off"}}),
         dip(0x30, "Difficulty", {{0x10, "Easy"}, {0x30, "Medium", is_default}, {0x20, "Hard"},
                                  {0x00, "Hardest"}}),
         on_when_low(0x40, "Flip Screen"),
         on_when_low(0x80, "Free Play")));

// Each graphics ROM's two halves go to the two halves of the region.
constexpr auto split(const char* name, u32 at) {
    // The step of 0x8000 bytes has to match the distance of 0x8000 * 8 bits given to the layouts,
    // or the pixel pairs would come from the wrong place.
    return join(rom_load(name, at, 0x2000), rom_continue(at + 0x8000, 0x2000));
}

// The file names are template arguments, which cannot be string literals; hence the named arrays
// below. Only the first two program ROMs vary between the sets.
template <const char* First, const char* Second>
constexpr auto pkunwar_family_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load(First, 0x0000, 0x4000),
    rom_load(Second, 0x4000, 0x4000),
    rom_load("pkwar.03r", 0xe000, 0x2000),
    rom_region(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE),
    split("pkwar.01y", 0x0000), split("pkwar.02y", 0x2000),
    split("pkwar.03y", 0x4000), split("pkwar.04y", 0x6000),
    rom_image(REGION_TYPE_PROMS, "pkwar.col", 0x20));
// clang-format on

constexpr char pkunwar_1[] = "pkwar.01r";
constexpr char pkunwar_2[] = "pkwar.02r";
constexpr char pkunwarj_1[] = "pgunwar.6";
constexpr char pkunwarj_2[] = "pgunwar.5";

constexpr GameRecord pkunwar{"pkunwar",     "",
                             "1985?",       "Penguin-Kun Wars (US)",
                             "UPL",         pkunwar_machine,
                             pkunwar_ports, pkunwar_family_roms<pkunwar_1, pkunwar_2>,
                             ORIENT_ROT0};

// The clone replaces the ROM list and takes the machine and inputs from its parent.
constexpr GameRecord games[] = {
    pkunwar,
    clone_of(pkunwar, "pkunwarj", "Penguin-Kun Wars (Japan)",
             {.rom_list = pkunwar_family_roms<pkunwarj_1, pkunwarj_2>}),
};

}  // namespace

extern const GameTable pkunwar_games{games};

}  // namespace vesk
