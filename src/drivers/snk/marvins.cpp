// SNK's boards of 1983-1984 for Marvin's Maze, Mad Crasher and Vanguard II. CPU A and CPU B share
// the video RAM and wake each other through the NMI handshake; a sound Z80 plays two AY-3-8910s
// and one voice of wave-table tone, whose waves are its own program ROM. The picture is three 8x8
// tile layers (back, front and text) with 16x16 sprites between them, in colours split over three
// PROMs; two windows of 16 colours are loaded again from the PROMs when the game changes a bank.
#include "audio/psg/ay8910.h"
#include "audio/psg/namco.h"
#include "drivers/snk/snk_handshake.h"
#include "drivers/snk/snk_video.h"

namespace vesk {
namespace {

// Three related boards share these handlers, and a Wiring value picks between their differences. A
// game's init function fills it first, then marvins_video_start makes the layers and the fixed
// colours, and one of two update functions draws each frame. CPU A's memory region holds the RAM
// that both main CPUs write, and the drawing code takes tiles, sprites, scrolls and flip from
// there. Tile writes pass through layer_w so that the tilemaps hear of changes. Sound commands go
// to the sound CPU through a latch and an interrupt, with a busy bit in port 0 as the answer.
constexpr int sound_cpu = 2;

// What the game's init function sets of the board's wiring.
struct Wiring {
    // When set, the palette banks come from the write at 0x6000 instead of from RAM, and the
    // scroll registers, palette windows and sprite offsets take their other values.
    bool marvins = false;  // the first board: its own register places, layer order and banks
    // Has to be a bit that the game's port 0 gives to no coin, start or service input, since it is
    // ORed over the port's value.
    u8 busy_bit = 0x20;    // of port 0, set while a sound command waits
    // Added to the addresses passed to reg() and to the flip register's: with 0xf1, 0xc800 becomes
    // 0xc8f1 and 0x8600 becomes 0x86f1.
    u32 register_offset = 0;
};

// Fixed once the init function has run, so it is not in the saved state. Video start already
// chooses scroll offsets by it.
Wiring wiring;

// All five fields are listed for saving in marvins_video_start, and a field added here must be
// added there. The defaults mean that no command is waiting.
struct {
    u8 command = 0;
    // Serves only the missed-command log; the busy bit follows `ready` instead.
    u8 command_read = 1;  // the sound CPU has taken the last command
    u8 ready = 1;         // the sound CPU has said it is ready for another
    u8 fg_bank = 0;       // Marvin's Maze's palette banks, written at 0x6000
    u8 bg_bank = 0;
} board;

// Handed to the NMI handlers as a template argument, so it has to be an object of static storage.
// Both of its sides are saved as "marvins_nmi".
Handshake handshake;

// What was last told to the palette and the layers; not saved, so a loaded state tells them again.
struct {
    // A view of the CPU 1 region and not a copy, so a write by either main CPU shows in the next
    // frame drawn.
    std::span<u8> cpu_a;  // CPU A's address space, where the video finds its RAM and registers
    Tilemap* front = nullptr;
    Tilemap* back = nullptr;
    Tilemap* text = nullptr;
    int last_fg_bank = -1;
    int last_bg_bank = -1;
    int last_flip = -1;
} screen;

// No bank and no flip state equals -1, so the next frame loads both colour windows and sets the
// flip flags again.
void forget_what_was_told() { screen.last_fg_bank = screen.last_bg_bank = screen.last_flip = -1; }

// Gives a reference, so one helper serves reads and writes. The mask keeps an address with the
// register offset added inside CPU A's 64 KB.
u8& cpu_a(u32 address) { return wrapped(screen.cpu_a, address & 0xffff); }

// A register of CPU A's RAM, at its place on the later boards.
u8 reg(u32 address) { return cpu_a(address + wiring.register_offset); }

// These are CPU A's addresses. CPU B's windows use them too, even where CPU B sees the same RAM at
// another place.
constexpr u32 front_ram = 0xd000;
constexpr u32 back_ram = 0xe000;
constexpr u32 text_ram = 0xf000;

// --- The sound CPU's command --------------------------------------------------------------------

void marvins_sound_command_w(u32, u8 data) {
    // The latch holds one command: an unread one is logged here and then overwritten.
    if (!board.command_read) error_log_printf("missed sound command: %02x\n", board.command);
    board.command_read = 0;
    board.command = data;
    // The busy bit shows from here until the sound CPU reads 0xa000; reading the command at 0x4000
    // does not end it.
    board.ready = 0;
    // A held line stays up until the sound CPU takes the interrupt, so a command written while its
    // interrupts are off still gets through.
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

u8 marvins_sound_command_r(u32) {
    board.command_read = 1;
    return board.command;
}

u8 marvins_sound_ready_r(u32) {
    // The read itself is the signal, and it frees CPU A to send again. The value returned is
    // constant.
    board.ready = 1;
    return 0xff;
}

u8 marvins_port0_r(u32) {
    const u8 value = u8(input_port_read(0));
    // The bit is added on top of the real inputs, so coins and starts stay readable while the
    // sound CPU is busy.
    return board.ready ? value : value | wiring.busy_bit;
}

void marvins_palette_bank_w(u32, u8 data) {
    // One byte carries both banks: 0x35 gives foreground bank 3 and background bank 5. Nothing is
    // loaded until the next frame is drawn.
    board.fg_bank = data >> 4;
    board.bg_bank = data & 0x0f;
}

// --- The video RAM ------------------------------------------------------------------------------

// A layer's RAM: offsets past its tiles are stored only.
template <u32 Base, u32 Tiles, Tilemap* (&Layer)()>
void layer_w(u32 offset, u8 data) {
    // CPU B's windows are 0x1000 bytes long, so offsets up to 0xfff arrive here and land in the
    // same RAM that CPU A uses.
    u8& byte = cpu_a(Base + (offset & 0xfff));
    // An unchanged byte leaves the tile clean, which saves drawing it again when a game rewrites
    // its whole screen.
    if (byte == data) return;
    byte = data;
    // Text offset 0x7c0, for example, lies past the 0x400 tiles and marks nothing. It belongs to
    // the side columns, which are drawn from RAM in each frame.
    if (offset < Tiles) tilemap_dirty_tile(Layer(), offset);
}

// The tilemaps exist only after video start, while template arguments must be constants, so
// layer_w takes these functions and asks for the pointer at each write.
Tilemap* front_layer() { return screen.front; }
Tilemap* back_layer() { return screen.back; }
Tilemap* text_layer() { return screen.text; }

// The tile counts match the layers' sizes: 64 x 32 is 0x800 for front and back, 32 x 32 is 0x400
// for text.
constexpr auto& marvins_front_w = layer_w<front_ram, 0x800, front_layer>;
constexpr auto& marvins_back_w = layer_w<back_ram, 0x800, back_layer>;
constexpr auto& marvins_text_w = layer_w<text_ram, 0x400, text_layer>;

// CPU B's windows on CPU A's RAM.
template <u32 Base>
u8 cpu_a_ram_r(u32 offset) {
    return cpu_a(Base + (offset & 0xfff));
}

// For the area at 0xc000, which holds sprites and no tiles, so no tilemap has to be told.
template <u32 Base>
void cpu_a_ram_w(u32 offset, u8 data) {
    cpu_a(Base + (offset & 0xfff)) = data;
}

// clang-format off
constexpr MapRow<u8> marvins_cpu_a_map[] = {
    {0x6000, 0x6000, {},                     marvins_palette_bank_w},
    {0x0000, 0x7fff, HANDLER_ROM,            HANDLER_ROM},
    {0x8000, 0x8000, marvins_port0_r,        {}},
    {0x8100, 0x8100, in_port_1_r,            {}},
    {0x8200, 0x8200, in_port_2_r,            {}},
    {0x8300, 0x8300, {},                     marvins_sound_command_w},
    {0x8400, 0x8400, in_port_3_r,            {}},
    {0x8500, 0x8500, in_port_4_r,            {}},
    {0x8600, 0x8600, {},                     HANDLER_RAM},
    {0x86f1, 0x86f1, {},                     HANDLER_RAM},
    {0x8700, 0x8700, cpu_b_nmi_r<handshake>, cpu_a_nmi_w<handshake>},
    {0xc000, 0xcfff, HANDLER_RAM,            HANDLER_RAM},
    {0xd000, 0xd7ff, HANDLER_RAM,            marvins_front_w},
    {0xd800, 0xdfff, HANDLER_RAM,            HANDLER_RAM},
    {0xe000, 0xe7ff, HANDLER_RAM,            marvins_back_w},
    {0xe800, 0xefff, HANDLER_RAM,            HANDLER_RAM},
    {0xf000, 0xf3ff, HANDLER_RAM,            marvins_text_w},
    {0xf400, 0xffff, HANDLER_RAM,            HANDLER_RAM},
};

// CPU B sees the shared RAM at CPU A's own addresses. Its tile writes use the same handlers as CPU
// A's, or the layers would go on showing old tiles.
constexpr MapRow<u8> marvins_cpu_b_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,            HANDLER_ROM},
    {0x8700, 0x8700, cpu_a_nmi_r<handshake>, cpu_b_nmi_w<handshake>},
    {0xc000, 0xcfff, cpu_a_ram_r<0xc000>,    cpu_a_ram_w<0xc000>},
    {0xd000, 0xdfff, cpu_a_ram_r<front_ram>, marvins_front_w},
    {0xe000, 0xefff, cpu_a_ram_r<back_ram>,  marvins_back_w},
    {0xf000, 0xffff, cpu_a_ram_r<text_ram>,  marvins_text_w},
};

// The areas lie in another order, and CPU B has no side of CPU A's handshake.
constexpr MapRow<u8> madcrash_cpu_b_map[] = {
    {0x8700, 0x8700, {},                     cpu_b_nmi_w<handshake>},
    {0x0000, 0x9fff, HANDLER_ROM,            HANDLER_ROM},
    {0xa000, 0xa000, {},                     cpu_b_nmi_w<handshake>},
    {0xc000, 0xcfff, cpu_a_ram_r<back_ram>,  marvins_back_w},
    {0xd000, 0xdfff, cpu_a_ram_r<text_ram>,  marvins_text_w},
    {0xe000, 0xefff, cpu_a_ram_r<0xc000>,    cpu_a_ram_w<0xc000>},
    {0xf000, 0xffff, cpu_a_ram_r<front_ram>, marvins_front_w},
};

// The tone's waves are the sound CPU's own program.
constexpr MapRow<u8> marvins_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,             {HANDLER_ROM, &namco_wave_memory}},
    {0x4000, 0x4000, marvins_sound_command_r, {}},
    {0x8000, 0x8000, {},                      AY8910_select_0_w},
    {0x8001, 0x8001, {},                      AY8910_data_0_w},
    {0x8002, 0x8007, {},                      namco_divider_tone_w},
    {0x8008, 0x8008, {},                      AY8910_select_1_w},
    {0x8009, 0x8009, {},                      AY8910_data_1_w},
    {0xa000, 0xa000, marvins_sound_ready_r,   {}},
    {0xe000, 0xe7ff, HANDLER_RAM,             HANDLER_RAM},
};
// clang-format on

// --- Colours ------------------------------------------------------------------------------------

void load_colors(u32 source, u32 first, u32 count) {
    // The PROMs lie one after another, 0x400 bytes each, and a colour takes the byte at the same
    // place in all three.
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (u32 i = 0; i < count; ++i) {
        const u32 at = source + i;
        palette_set_color(first + i,
                          snk_split_prom_color(wrapped(prom, at), wrapped(prom, at + 0x400),
                                               wrapped(prom, at + 0x800)));
    }
}

// The two windows of colours 256-287, loaded again only when their bank changes.
void update_palette_banks() {
    u8 fg = board.fg_bank;
    u8 bg = board.bg_bank;
    // The later boards keep the banks in shared RAM, packed as in the 0x6000 byte, so they are
    // read afresh in each frame.
    if (!wiring.marvins) {
        const u8 banks = reg(0xc800);
        fg = banks >> 4;
        bg = banks & 0x0f;
    }
    // Colours 256-271 belong to the front layer's tiles and 272-287 to the back layer's, so this
    // choice decides which layer each bank colours.
    const u32 fg_window = wiring.marvins ? 272 : 256;
    const u32 bg_window = wiring.marvins ? 256 : 272;
    if (fg != screen.last_fg_bank) {
        screen.last_fg_bank = fg;
        // Only three bits of the bank count: banks 3 and 11 both load from 0x130. The foreground's
        // eight banks fill 0x100-0x17f of each PROM.
        load_colors((fg & 7u) * 16 + 0x100, fg_window, 16);
    }
    if (bg != screen.last_bg_bank) {
        screen.last_bg_bank = bg;
        // The background's eight banks lie at 0x80-0xff; bank 5 starts at 0xd0.
        load_colors((bg & 7u) * 16 + 0x80, bg_window, 16);
    }
}

// --- The layers ---------------------------------------------------------------------------------

void front_tile(u32 index) { tile_info_set(2, cpu_a(front_ram + index), 0); }
// The first argument is an index into marvins_graphics, where the back tiles stand at 1, the front
// tiles at 2 and the text at 0.
void back_tile(u32 index) { tile_info_set(1, cpu_a(back_ram + index), 0); }
void text_tile(u32 index) {
    const u8 code = cpu_a(text_ram + index);
    // The top three bits of the code also choose one of eight colour sets: code 0x65 takes set 3,
    // which is colours 176-191.
    tile_info_set(0, code, code >> 5);
}

Tilemap* new_layer(tile_info_callback info, int columns) {
    // Tiles are numbered down the columns, 32 to a column, so index 33 is the second tile of the
    // second column.
    Tilemap* layer = tilemap_new(info, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, columns, 32);
    // Pen 15 lets the layers below show through, except where a layer is rendered with
    // transparency ignored.
    if (layer) tilemap_set_clear_pen(layer, 15);
    return layer;
}

bool marvins_video_start() {
    // The names and the list of fields make up the saved state, so changing them changes what a
    // saved state holds.
    start_state("marvins", board, board.command, board.command_read, board.ready, board.fg_bank,
                board.bg_bank);
    start_state("marvins_nmi", handshake, handshake.a, handshake.b);
    screen.cpu_a = region_bytes(REGION_TYPE_CPU1);
    screen.front = new_layer(front_tile, 64);
    screen.back = new_layer(back_tile, 64);
    screen.text = new_layer(text_tile, 32);
    // A missing layer or an empty region stops the start here, before the drawing code can use
    // either.
    if (!screen.front || !screen.back || !screen.text || screen.cpu_a.empty()) return false;

    // Colours 0-127 are the sprites', 16 sets of 8 pens. The next 128 are the text's, 8 sets of
    // 16. The PROM bytes between the two sources belong to the banks.
    load_colors(0x000, 0, 128);
    load_colors(0x180, 128, 128);
    forget_what_was_told();
    // A loaded state can bring other banks and another flip, while the palette and the layers
    // still show those from before the load.
    ss_register_postload_func(forget_what_was_told);

    if (wiring.marvins) {
        tilemap_set_xscroll_offset(screen.front, 0x10f, 0x11f);
        tilemap_set_xscroll_offset(screen.back, 0x0f, 0x1f);
    } else {
        tilemap_set_xscroll_offset(screen.front, -16, -10);
        tilemap_set_xscroll_offset(screen.back, 16, 22);
    }
    tilemap_set_xscroll_offset(screen.text, 16, 16);
    tilemap_set_yscroll_offset(screen.front, 0, -40);
    tilemap_set_yscroll_offset(screen.back, 0, -40);
    return true;
}

// --- The picture --------------------------------------------------------------------------------

struct Scrolls {
    int sprite_x, sprite_y;
    // A count of bytes and not of sprites: 40 puts the first ten sprites under the front layer. It
    // is 0 on the later boards.
    u8 split;  // Marvin's Maze: the sprite bytes drawn under the front layer
};

// Read from RAM on each call, and shared by the layers, sprites and side columns so that they turn
// together.
bool flipped() { return bit(cpu_a(0x8600 + wiring.register_offset), 7); }

// Sets the layers' flips and scrolls from the registers.
Scrolls set_scrolls() {
    const int flip = flipped();
    // Flags are set only on a change, so a steady screen does not disturb the tilemaps.
    if (flip != screen.last_flip) {
        screen.last_flip = flip;
        const u32 flags = flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
        for (Tilemap* layer : {screen.front, screen.back, screen.text}) {
            tilemap_set_flip_flags(layer, flags);
        }
    }
    const bool marvins = wiring.marvins;
    // One byte holds the ninth bits of three horizontal scrolls: bit 0 for the sprites, bit 1 for
    // the back layer, bit 2 for the front.
    const u8 msb = reg(marvins ? 0xff00 : 0xfb00);
    // The front layer's bit counts the other way round: scroll byte 0x20 gives 288 with bit 2
    // clear and 32 with it set. The back layer and the sprites add 256 when their bit is set.
    const int front_x = reg(marvins ? 0xfb00 : 0xf900) + (bit(msb, 2) ? 0 : 256);
    const int back_x = reg(marvins ? 0xfd00 : 0xff00) + (bit(msb, 1) ? 256 : 0);
    tilemap_set_row_xscroll(screen.front, 0, front_x);
    tilemap_set_col_yscroll(screen.front, 0, reg(marvins ? 0xfa00 : 0xf800));
    tilemap_set_row_xscroll(screen.back, 0, back_x);
    tilemap_set_col_yscroll(screen.back, 0, reg(marvins ? 0xfc00 : 0xfe00));
    tilemap_set_row_xscroll(screen.text, 0, 0);
    tilemap_set_col_yscroll(screen.text, 0, 0);
    return {.sprite_x = reg(marvins ? 0xf900 : 0xfd00) + (bit(msb, 0) ? 256 : 0),
            .sprite_y = reg(marvins ? 0xf800 : 0xfc00),
            .split = marvins ? reg(0xfe00) : u8(0)};
}

// The sprite bytes from `first` up to `last`, four to a sprite.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, const Scrolls& scrolls, u32 first,
                  u32 last) {
    const int nudge = wiring.marvins ? 0 : 1;
    const int flip_base = wiring.marvins ? 0x1b7 : 0x1b6;
    const bool flip = flipped();
    // Only whole sprites are drawn, and an empty range draws none. Later sprites land on top of
    // earlier ones.
    for (u32 at = first; at + 4 <= last; at += 4) {
        // The four bytes are y, tile code, x and attributes. In the attributes, bit 7 is the ninth
        // bit of x, bit 5 flips vertically and the low four bits choose the colours.
        const u8 attr = cpu_a(0xc000 + at + 3);
        int y = (cpu_a(0xc000 + at) - (scrolls.sprite_y + 16 + nudge)) & 0xff;
        // Distance is counted leftwards from 256. On Marvin's Maze an x byte of 128 with no scroll
        // gives 98, which is drawn at 256 - 98 = 158.
        int x = cpu_a(0xc000 + at + 2) - (scrolls.sprite_x + 30 - nudge) + (bit(attr, 7) ? 256 : 0);
        bool flip_y = bit(attr, 5);
        if (flip) {
            flip_y = !flip_y;
            x = flip_base - x;
            y = 246 - y;
        }
        // Lets a sprite slide in over the top edge. On Marvin's Maze a y byte of 5 with no scroll
        // wraps to 245 and becomes -11, which shows its lowest five lines.
        if (y > 240) y -= 256;
        // Sprites have no horizontal flip of their own, so that argument is the screen's flip. Pen
        // 7, the last of the eight, is transparent.
        drawgfx(bitmap, Machine->gfx[3], cpu_a(0xc000 + at + 1), attr & 0x0f, flip, flip_y,
                (256 - x) & 0x1ff, y, clip, DRAW_PEN, 7);
    }
}

// Two columns at each side of the screen, outside the scrolled layers. A flipped screen turns
// them with the layers, to the mirror of their places across the 288 x 224 screen.
void draw_side_columns(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = flipped();
    for (u32 column = 0; column < 4; ++column) {
        // The left columns come from 0xf7c0 and 0xf7e0, the right ones from 0xf400 and 0xf420.
        const u32 first = 0xf400 + 32 * (column & 1) + (column < 2 ? 0x3c0 : 0);
        // Gives x = 0, 8, 272 and 280. On a flipped screen 280 - x swaps the outer pair and the
        // inner pair.
        const int x = 8 * int(column & 1) + (column >= 2 ? 272 : 0);
        for (u32 row = 0; row < 32; ++row) {
            const u8 code = cpu_a(first + row);
            const int y = int(row) * 8;
            // Drawn opaque and after everything else, so these columns cover any layer or sprite
            // that reaches the edges. Rows 28 to 31 fall outside the 224 lines either way.
            drawgfx(bitmap, Machine->gfx[0], code, code >> 5, flip, flip, flip ? 280 - x : x,
                    flip ? 216 - y : y, clip, DRAW_OPAQUE);
        }
    }
}

// Bounds the sprite list and also the split, whose register can hold up to 255.
constexpr u32 sprite_bytes = 100;  // 25 sprites

void marvins_video_update(Bitmap* bitmap, const Rectangle* clip) {
    update_palette_banks();
    const Scrolls scrolls = set_scrolls();
    Rectangle layer_clip = Machine->visible_area;
    // Leaves out the 16 pixels on each side that the side columns fill. Only the back layer uses
    // this narrower clip.
    layer_clip.min_x += 16;
    layer_clip.max_x -= 16;
    if (clip) layer_clip = layer_clip.intersect(*clip);

    // A split of 255 becomes 100: all 25 sprites go under the front layer and the second pass is
    // empty.
    const u32 split = std::min<u32>(scrolls.split, sprite_bytes);
    // The first layer ignores transparency so that it overwrites the whole area, leaving nothing
    // of the last frame in it.
    tilemap_render(bitmap, &layer_clip, screen.back, TILEMAP_IGNORE_TRANSPARENCY);
    draw_sprites(bitmap, clip, scrolls, 0, split);
    tilemap_render(bitmap, clip, screen.front);
    draw_sprites(bitmap, clip, scrolls, split, sprite_bytes);
    tilemap_render(bitmap, clip, screen.text);
    draw_side_columns(bitmap, clip);
}

void madcrash_video_update(Bitmap* bitmap, const Rectangle* clip) {
    update_palette_banks();
    const Scrolls scrolls = set_scrolls();
    // Here the front layer lies lowest and must be the opaque one; the back layer goes over it,
    // and all sprites go above both.
    tilemap_render(bitmap, clip, screen.front, TILEMAP_IGNORE_TRANSPARENCY);
    tilemap_render(bitmap, clip, screen.back);
    draw_sprites(bitmap, clip, scrolls, 0, sprite_bytes);
    tilemap_render(bitmap, clip, screen.text);
    draw_side_columns(bitmap, clip);
}

// 256 tiles in a 0x2000-byte ROM leave 32 bytes to a tile, which is four bits a pixel and so 16
// pens.
constexpr GraphicsLayout tile_layout = snk_char_layout(256);
// The plane offsets are in bits: 0x10000 bits are 0x2000 bytes, the size of one sprite ROM, so
// each ROM supplies one plane.
constexpr GraphicsLayout sprite_layout = snk_sprite_layout(256, {0, 0x10000, 0x20000});

constexpr GraphicsDecodeEntry marvins_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 128, 8},
    {REGION_TYPE_GFX2, 0, &tile_layout, 272, 1},
    {REGION_TYPE_GFX3, 0, &tile_layout, 256, 1},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 0, 16},
};

// --- The machines -------------------------------------------------------------------------------

constexpr int cpu_clock = 3'360'000;

constexpr AY8910Interface marvins_ay8910{
    .num = 2, .baseclock = 2'000'000, .mixing_level = {35, 35}};

// The waves are read through namco_wave_memory, which the first row of the sound map ties to the
// program ROM, and not from a region of their own.
constexpr NamcoInterface marvins_tone{
    .samplerate = 24'000, .voices = 1, .volume = 8, .region = NAMCO_WAVE_RAM};

// The boards differ here only in CPU B's map and the update function; the rest of their
// differences comes from Wiring.
void construct_board(MachineDescription& md, const AddressMap& b_map,
                     void (*update)(Bitmap*, const Rectangle*)) {
    mdesc_add_cpu(md, "a", CPU_Z80, cpu_clock)->memory(marvins_cpu_a_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "b", CPU_Z80, cpu_clock)->memory(b_map).vblank_irq(gen_irq0_hold);
    // Must stay the third CPU added, because sound_cpu is its index. Four NMIs a frame give it a
    // beat of about 242 a second, apart from the interrupt that brings commands.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(marvins_sound_map)
        .vblank_irq(gen_nmi_pulse, 4);
    // The main CPUs wait on each other through NMIs and shared RAM, so they have to take turns
    // many times within a frame.
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60.606060f, 2500);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = marvins_graphics;
    // 256 fixed colours and the two windows of 16.
    mdesc_set_palette(md, 288);
    mdesc_set_video(md, marvins_video_start, update);

    mdesc_add_sound(md, "ay", marvins_ay8910);
    mdesc_add_sound(md, "tone", marvins_tone);
}

void construct_marvins(MachineDescription& md) {
    construct_board(md, marvins_cpu_b_map, marvins_video_update);
}

void construct_madcrash(MachineDescription& md) {
    construct_board(md, madcrash_cpu_b_map, madcrash_video_update);
}

// The wiring is a template argument, so each game gets a plain function without arguments. Wiring
// must keep all its members public for this to compile.
template <Wiring W>
void init_board() {
    // Replaces the whole value, so nothing is left from a game started earlier in the same run.
    wiring = W;
    screen.cpu_a = region_bytes(REGION_TYPE_CPU1);
}

constexpr auto init_marvins = init_board<Wiring{.marvins = true, .busy_bit = 0x40}>;
constexpr auto init_madcrash = init_board<Wiring{}>;
// Shares Mad Crasher's maps and drawing; only the register places move, by 0xf1.
constexpr auto init_vangrd2 = init_board<Wiring{.register_offset = 0xf1}>;

// --- Inputs: active low unless said -------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// The stick takes the low four bits and the button the next one, in the same places for both
// players.
constexpr auto marvins_player(int player) {
    return port(joystick_8way(player, stick), buttons(player, {0x10}));
}

// Button 2 comes before button 1.
constexpr auto madcrash_player(int player) {
    return port(joystick_8way(player, stick), buttons(player, {0x20, 0x10}));
}

// The switches' bits follow from their order and sizes; which value is which setting is not known.
constexpr auto marvins_ports = join(
    port(active_high(0x04, IPT_COIN1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2)),
    marvins_player(1), marvins_player(2),
    port(unknown_settings<0x03>("Lives"),
         with_flags(unknown_settings<0x04>("Infinite Lives"), IPF_CHEAT_ONLY),
         unknown_settings<0x38>("Coinage"), unknown_settings<0x40>("Free Play"),
         unknown_settings<0x80>("Freeze")),
    port(unknown_settings<0x07>("1st Bonus Life"), unknown_settings<0x18>("2nd Bonus Life"),
         unknown_settings<0x20>("Demo Sounds"), unknown_settings<0x40>("Cabinet"),
         unknown_settings<0x80>("Flip Screen")));

// The order of the ports is their number: 0 is read through the busy-bit handler, 1 and 2 are the
// players, and 3 and 4 are the switches at 0x8400 and 0x8500.
constexpr auto madcrash_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_COIN3),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), service_mode(0x80)),
    madcrash_player(1), madcrash_player(2),
    port(unknown_settings<0x01>("Unused SW 1-0"), unknown_settings<0x02>("Cabinet"),
         unknown_settings<0x04>("Lives"), unknown_settings<0x38>("Coinage"),
         unknown_settings<0xc0>("Bonus Life")),
    port(unknown_settings<0x01>("Bonus Life Occurence"), unknown_settings<0x06>("Difficulty"),
         unknown_settings<0x18>("Game mode"), unknown_settings<0x20>("Flip Screen"),
         unknown_settings<0x40>("Unused SW 2-6"), unknown_settings<0x80>("Unknown SW 2-7")));

// In both switch ports the masks fill all eight bits without overlap, and a changed mask has to
// keep that so.
constexpr auto vangrd2_ports = join(
    port(active_high(0x01, IPT_COIN1), active_low(0x08, IPT_START1), active_low(0x10, IPT_START2)),
    madcrash_player(1), madcrash_player(2),
    port(unknown_settings<0x07>("Coinage"), unknown_settings<0x38>("Bonus Life"),
         unknown_settings<0xc0>("Lives")),
    port(unknown_settings<0x01>("Demo Sounds"), unknown_settings<0x02>("Freeze"),
         unknown_settings<0x04>("Cabinet"), unknown_settings<0x08>("Language"),
         unknown_settings<0x10>("Bonus Life Occurence"),
         with_flags(unknown_settings<0x20>("Infinite Lives"), IPF_CHEAT_ONLY),
         unknown_settings<0x40>("Free Play"), unknown_settings<0x80>("Flip Screen")));

// --- ROMs ---------------------------------------------------------------------------------------

template <size_t N>
constexpr auto program(int region, const char* const (&names)[N]) {
    // The region spans the CPU's whole 64 KB though the ROMs fill only its start. For CPU A this
    // matters, since its RAM and registers are reached in the same region.
    return join(rom_region(region, 0x10000), rom_series(0x0000, 0x2000, names));
}

template <size_t A, size_t B, size_t S>
constexpr auto marvins_set(const char* const (&cpu_a)[A], const char* const (&cpu_b)[B],
                           const char* const (&sound)[S], const char* text, const char* back,
                           const char* front, const char* const (&sprites)[3],
                           const char* const (&proms)[3]) {
    // The graphics regions can be dropped once decoded. The PROMs carry no such flag, because
    // load_colors reads them again at each bank change.
    return join(program(REGION_TYPE_CPU1, cpu_a), program(REGION_TYPE_CPU2, cpu_b),
                program(REGION_TYPE_CPU3, sound),
                rom_image(REGION_TYPE_GFX1, text, 0x2000, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX2, back, 0x2000, REGIONFLAG_DISPOSE),
                rom_image(REGION_TYPE_GFX3, front, 0x2000, REGIONFLAG_DISPOSE),
                rom_region_series(REGION_TYPE_GFX4, 0x6000, sprites, REGIONFLAG_DISPOSE),
                rom_region_series(REGION_TYPE_PROMS, 0xc00, proms));
}

// CPU A's three ROMs end at 0x5fff, just below the palette bank register at 0x6000.
constexpr auto marvins_roms =
    marvins_set({"pa1", "pa2", "pa3"}, {"pb1"}, {"m1", "m2"}, "s1", "b1", "b2", {"f3", "f2", "f1"},
                {"marvmaze.j1", "marvmaze.j2", "marvmaze.j3"});

// The order of the names is the load order: p3 comes last for CPU B and lands at 0x8000, which is
// why that CPU's ROM area runs to 0x9fff.
constexpr auto madcrash_roms =
    marvins_set({"p8", "p9", "p10"}, {"p4", "p5", "p6", "p7", "p3"}, {"p1", "p2"}, "p13", "p11",
                "p12", {"p14", "p15", "p16"}, {"m3-prom.j3", "m2-prom.j4", "m1-prom.j5"});

constexpr auto vangrd2_roms =
    marvins_set({"p1.9a", "p3.11a", "p2.12a", "p4.14a"}, {"p5.4a", "p6.6a", "p7.7a"},
                {"p8.6a", "p9.8a"}, "p15.1e", "p13.1a", "p9", {"p12.1kl", "p11.3kl", "p10.4kl"},
                {"mb7054.3j", "mb7054.4j", "mb7054.5j"});

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"marvins", "", "1983", "Marvin's Maze", "SNK", construct_marvins, marvins_ports, marvins_roms,
     ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL, init_marvins},
    {"madcrash", "", "1984", "Mad Crasher", "SNK", construct_madcrash, madcrash_ports,
     madcrash_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND, init_madcrash},
    {"vangrd2", "", "1984", "Vanguard II", "SNK", construct_madcrash, vangrd2_ports, vangrd2_roms,
     ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL, init_vangrd2},
};

}  // namespace

// A const object is private to its source file by default; `extern` and its place outside the
// unnamed namespace let other files link to it.
extern const GameTable marvins_games{games};

}  // namespace vesk
