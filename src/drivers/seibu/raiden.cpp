// Seibu's Raiden board: two V30s, a main CPU that runs the game and a sub CPU that owns the
// playfields and the palette, with 4 KB of RAM between them; an opaque 16x16 background, a 16x16
// foreground and an 8x8 text layer; 512 sprites, drawn below or above the foreground; and the
// Seibu sound board with its Z80 as the third CPU. The later board moves the main CPU's I/O,
// scrambles the scroll registers and orders the text layer by rows.
#include "drivers/seibu/raiden.h"

#include "cpu/nec/nec.h"
#include "drivers/common/sprites.h"
#include "drivers/seibu/seibu_sound.h"
#include "drivers/seibu/seibu_tiles.h"

namespace vesk {

// The main CPU writes this at 0xc000 through raiden_char_layer_w, and its map gives no read there.
// It stands outside the unnamed namespace because the header declares it extern.
MappedRam<u8> raiden_text_ram;

// raiden_draw_sprites reads the copy made here and not spriteram itself, so the main CPU can
// rebuild its list without changing the sprites being drawn. The copy goes with
// VIDEO_SPRITERAM_BUFFERED in construct.
void raiden_video_eof() { spriteram_buffer_eof(); }

// One handler serves both V30s, because active_cpu names the one whose interrupt is being raised.
void raiden_vblank_irq() { cpu_set_irq_line_with_vector(active_cpu, 0, LINE_HOLD, 0x32); }

void raiden_text_tile(u32 index) {
    const u8 high = raiden_text_ram[2 * index + 1];
    // The shift moves bits 6-7 of the high byte to bits 8-9 of the code. Low 0x34 with high 0x85
    // gives code 0x234 and colour 5; bits 4-5 are ignored.
    tile_info_set(0, u32(high & 0xc0) << 2 | raiden_text_ram[2 * index], high & 0x0f);
}

int raiden_scroll_value(const MappedRam<u8>& ram, u32 k) {
    const u8 high = ram[k], low = ram[k + 2];
    // The low byte is rotated left by one, its bit 7 becoming bit 0, and bits 4-5 of the high byte
    // become bits 8-9. High 0x10 and low 0x81 give 0x100 | 0x02 | 0x01 = 0x103. The byte at k + 1
    // is not used.
    return (high & 0x30) << 4 | (low & 0x7f) << 1 | low >> 7;
}

void raiden_draw_sprites(Bitmap* bitmap, const Rectangle* clip, RaidenSpritePass pass) {
    const GraphicsElement* gfx = Machine->gfx[3];
    walk_sprites<8>(std::span<const u8>(buffered_spriteram, spriteram_size),
                    [&](auto sprite) {
                        if (sprite[7] != 0x0f || (sprite[5] & pass.layer_mask) != pass.layer)
                            return;
                        // Bit 0 of byte 5 takes 256 off, which lets a sprite slide in from the
                        // left edge: 0xf8 with the bit set is 248 - 256 = -8.
                        int x = sprite[4] - (bit(sprite[5], 0) ? 256 : 0);
                        int y = sprite[0];
                        bool flip_x = bit(sprite[1], 5), flip_y = bit(sprite[1], 6);
                        if (pass.flipped) {
                            // 240 is 256 less the sprite's 16 pixels, so a sprite at 0 lands at
                            // 240. The flips are reversed too, or each sprite would move to its
                            // mirrored place with its picture still upright.
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // The code is little-endian and cut to 14 bits: bytes 0x34 and 0x52 make
                        // 0x5234, which becomes 0x1234.
                        const u32 code = (sprite[2] | sprite[3] << 8) & 0x3fffu;
                        drawgfx(bitmap, gfx, code, sprite[1] & 0x1fu, flip_x, flip_y, x, y, clip,
                                DRAW_PEN, 15);
                    },
                    {.backwards = true});
}

namespace {

constexpr int cpu_clock = 20'000'000;

// The main CPU's map entry sets this pointer and uses the bytes as plain RAM; the sub CPU reaches
// the same bytes through handlers, at 0x4000 in its own space.
MappedRam<u8> raiden_common_ram;
MappedRam<u8> raiden_back_ram;
MappedRam<u8> raiden_front_ram;
// Written by the main CPU, although the two layers it moves belong to the sub CPU. Its size and
// format depend on the board, so raiden_video_update must read it according to raiden_alt_hw.
MappedRam<u8> raiden_scroll_ram;

Tilemap* back_layer = nullptr;
Tilemap* front_layer = nullptr;
Tilemap* text_layer = nullptr;

struct {
    int raiden_flipscreen = 0;
} video;

bool raiden_alt_hw = false;  // set by the video start of each run

// Of the eight bytes mapped here only 0xb006 has an effect. The stored value is 0 or 2, not 0 or
// 1, so test it against zero.
void raiden_flip_w(u32 offset, u8 data) {
    if (offset == 6) video.raiden_flipscreen = data & 2;
}

// Little-endian words: the code's 12 bits and the colour above them.
template <MappedRam<u8>& Ram, int Set>
void layer_tile(u32 index) {
    // Bytes 0x34 and 0x52 make 0x5234: code 0x234, colour 5. Set is the index in raiden_graphics,
    // whose entry gives the layer its own range of the palette.
    const u16 word = u16(Ram[2 * index] | Ram[2 * index + 1] << 8);
    tile_info_set(Set, word & 0xfffu, word >> 12);
}

// Runs at the start of video, before any layer is drawn. A false return reports that one of the
// three layers could not be made.
template <bool Alternate>
bool video_start() {
    start_state("raiden", video, video.raiden_flipscreen);
    raiden_alt_hw = Alternate;
    back_layer = tilemap_new(layer_tile<raiden_back_ram, 1>, tilemap_map_cols, TILEMAP_TYPE_OPAQUE,
                             16, 16, 32, 32);
    front_layer = tilemap_new(layer_tile<raiden_front_ram, 2>, tilemap_map_cols, TILEMAP_TYPE_PEN,
                              16, 16, 32, 32);
    // The scan order decides which tile an index means: index 1 is the tile below the first when
    // scanned by columns, and the one to its right when scanned by rows.
    text_layer = tilemap_new(raiden_text_tile, Alternate ? tilemap_map_rows : tilemap_map_cols,
                             TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!back_layer || !front_layer || !text_layer) return false;
    // Pen 15 must be clear in these two, or they would hide what is drawn beneath them. The
    // background is opaque and needs no clear pen.
    tilemap_set_clear_pen(front_layer, 15);
    tilemap_set_clear_pen(text_layer, 15);
    return true;
}

constexpr auto& raiden_video_start_std = video_start<false>;
constexpr auto& raiden_video_start_alt = video_start<true>;

// Sets flip and scroll anew for each update, then paints from back to front, so the order of the
// calls at the end is the priority of the picture.
void raiden_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = video.raiden_flipscreen != 0;
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    if (raiden_alt_hw) {
        seibu_scroll(back_layer, raiden_scroll_value(raiden_scroll_ram, 0x12),
                     raiden_scroll_value(raiden_scroll_ram, 0x02));
        seibu_scroll(front_layer, raiden_scroll_value(raiden_scroll_ram, 0x32),
                     raiden_scroll_value(raiden_scroll_ram, 0x22));
    } else {
        // The first board keeps four plain little-endian words, two for each layer; word(3) reads
        // bytes 6 and 7, the last of the eight mapped.
        const auto word = [](u32 n) {
            return raiden_scroll_ram[2 * n] | raiden_scroll_ram[2 * n + 1] << 8;
        };
        seibu_scroll(back_layer, word(0), word(1));
        seibu_scroll(front_layer, word(2), word(3));
    }
    tilemap_render(bitmap, clip, back_layer);
    // This pass takes sprites with bit 6 of byte 5 set, the later one those with bit 7. A sprite
    // with both bits is drawn twice, and one with neither is not drawn at all.
    raiden_draw_sprites(bitmap, clip, {0x40, 0x40, flipped});
    tilemap_render(bitmap, clip, front_layer);
    raiden_draw_sprites(bitmap, clip, {0x80, 0x80, flipped});
    tilemap_render(bitmap, clip, text_layer);
}

// The sub CPU waits for the main CPU in a loop that reads the common RAM's byte 8.
template <u32 IdlePc>
u8 sub_idle_r(u32 offset) {
    const u8 value = raiden_common_ram[8 + offset];
    // While the byte is not 0x40 the sub CPU gives up the rest of its timeslice, as looping on
    // would only burn time. The address check confines this to the waiting loop; a read from
    // elsewhere gets the same value with no pause.
    if (offset == 0 && activecpu_get_pc_byte() == IdlePc && value != 0x40) {
        cpu_spin_until_timeslice();
    }
    return value;
}

constexpr auto& raiden_sub_idle_r = sub_idle_r<0xfcde6>;
constexpr auto& raiden_alt_sub_idle_r = sub_idle_r<0xfcde8>;

// CPU 1 is the sub CPU, and 0x4008 there is byte 8 of the common RAM. The handler must still
// return the real byte, because it replaces raiden_common_ram_r for these two addresses. The two
// programs differ in where the loop lies.
void raiden_game_init() { install_mem_read_handler(1, 0x4008, 0x4009, raiden_sub_idle_r); }
void raidena_game_init() { install_mem_read_handler(1, 0x4008, 0x4009, raiden_alt_sub_idle_r); }

// Each handler ties a block of tile RAM to the layer drawn from it, so a write can reach the
// tilemap as well as the memory.
constexpr auto& raiden_char_layer_w = tile_ram_w<raiden_text_ram, text_layer, 1>;
constexpr auto& raiden_back_layer_w = tile_ram_w<raiden_back_ram, back_layer, 1>;
constexpr auto& raiden_front_layer_w = tile_ram_w<raiden_front_ram, front_layer, 1>;
constexpr auto& raiden_common_ram_r = shared_ram_r<raiden_common_ram>;
constexpr auto& raiden_common_ram_w = shared_ram_w<raiden_common_ram>;

// clang-format off
constexpr MapRow<u8> main_rows[] = {
    {0x00000, 0x06fff, HANDLER_RAM, HANDLER_RAM},
    {0x07000, 0x07fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0b000, 0x0b007, {},          raiden_flip_w},
    {0x0c000, 0x0c7ff, {},          {raiden_char_layer_w, &raiden_text_ram}},
    {0xa0000, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

// These are reads only and share their addresses with the writes of raiden_flip_w in main_rows.
// The alternate map leaves them out and has its inputs at 0xe000.
constexpr MapRow<u8> inputs_at_b000[] = {
    {0x0b000, 0x0b000, in_port_1_r, {}},
    {0x0b001, 0x0b001, in_port_2_r, {}},
    {0x0b002, 0x0b002, in_port_3_r, {}},
    {0x0b003, 0x0b003, in_port_4_r, {}},
};

// The sound window's 14 bytes are words 0 to 6 of the sound board's interface, two bytes to a
// word.
constexpr MapRow<u8> standard_rows[] = {
    {0x0a000, 0x0afff, HANDLER_RAM,       {HANDLER_RAM, &raiden_common_ram}},
    {0x0d000, 0x0d00d, seibu_main_byte_r, seibu_main_byte_w},
    {0x0d060, 0x0d067, {},                {HANDLER_RAM, &raiden_scroll_ram}},
};

constexpr MapRow<u8> alternate_rows[] = {
    {0x08000, 0x08fff, HANDLER_RAM,       {HANDLER_RAM, &raiden_common_ram}},
    {0x0a000, 0x0a00d, seibu_main_byte_r, seibu_main_byte_w},
    {0x0e000, 0x0e000, in_port_1_r,       {}},
    {0x0e001, 0x0e001, in_port_2_r,       {}},
    {0x0e002, 0x0e002, in_port_3_r,       {}},
    {0x0e003, 0x0e003, in_port_4_r,       {}},
    {0x0f000, 0x0f035, {},                {HANDLER_RAM, &raiden_scroll_ram}},
};

constexpr auto standard_map = join_maps(standard_rows, inputs_at_b000, main_rows);
constexpr auto alternate_map = join_maps(alternate_rows, main_rows);

// Each playfield's 0x800 bytes hold exactly 32 x 32 tiles of two bytes, and the palette's 0x1000
// bytes hold the 2048 colours that construct asks for.
constexpr MapRow<u8> sub_map[] = {
    {0x00000, 0x01fff, HANDLER_RAM,              HANDLER_RAM},
    {0x02000, 0x027ff, HANDLER_RAM,              {raiden_back_layer_w, &raiden_back_ram}},
    {0x02800, 0x02fff, HANDLER_RAM,              {raiden_front_layer_w, &raiden_front_ram}},
    {0x03000, 0x03fff, HANDLER_RAM,              {paletteram_xxxxBBBBGGGGRRRR_le_w, &paletteram}},
    {0x04000, 0x04fff, raiden_common_ram_r, raiden_common_ram_w},
    {0x07ffe, 0x0afff, {},                       HANDLER_NOP},
    {0xc0000, 0xfffff, HANDLER_ROM,              HANDLER_ROM},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry raiden_graphics[] = {
    {REGION_TYPE_GFX1, 0, &raiden_text_layout<2048, 0x40000>, 768, 16},
    {REGION_TYPE_GFX2, 0, &raiden_tile_layout<4096>, 0, 16},
    {REGION_TYPE_GFX3, 0, &raiden_tile_layout<4096>, 256, 16},
    {REGION_TYPE_GFX4, 0, &raiden_tile_layout<4096>, 512, 16},
};

// --- The machines -------------------------------------------------------------------------------

template <bool Alternate>
void construct(MachineDescription& md) {
    // The order of adding numbers the CPUs: main 0, sub 1, sound 2. The idle handlers' CPU 1 and
    // seibu_sound_init_cpu2 both depend on it.
    mdesc_add_cpu(md, "main", CPU_V30, cpu_clock)
        ->memory(Alternate ? AddressMap(alternate_map) : AddressMap(standard_map))
        .vblank_irq(raiden_vblank_irq);
    mdesc_add_cpu(md, "sub", CPU_V30, cpu_clock)->memory(sub_map).vblank_irq(raiden_vblank_irq);
    seibu_sound_add(md);
    md.machine_start_fn = seibu_sound_start;
    md.machine_reset_fn = seibu_sound_init_cpu2;

    mdesc_set_timing(md, 60, 2500);
    // More slices make the CPUs take turns more often, so each sees the other's writes to common
    // RAM sooner. At 60 frames a second, 200 slices are about 1,667 cycles of a V30 each, and 120
    // about 2,778.
    md.slices_per_frame = Alternate ? 120 : 200;
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = raiden_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, Alternate ? raiden_video_start_alt : raiden_video_start_std,
                    raiden_video_update);
    md.video_eof_fn = raiden_video_eof;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto raiden_player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

// The switches' names are known, but not their bits or values: "Coin Mode", "Coinage", "Credits
// to Start", "Unused" and "Flip Screen" in the first bank; "Lives", "Bonus Life", "Difficulty",
// "Allow Continue" and "Demo Sounds" in the second.
constexpr auto raiden_ports = join(
    seibu_coins,
    raiden_player(1), raiden_player(2),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Each V30's program is a pair of chips, the even bytes and the odd.
constexpr auto raiden_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x100000), unnamed_byte_pair(REGION_TYPE_CPU1, 0xa0000, 0x60000),
    rom_region(REGION_TYPE_CPU2, 0x100000), unnamed_byte_pair(REGION_TYPE_CPU2, 0xc0000, 0x40000),
    seibu_sound_roms(REGION_TYPE_CPU3),
    unnamed_image(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x90000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_SOUND1, 0x10000));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord raiden{
    "raiden",         "",           "1990",      "Raiden",      "Seibu Kaihatsu",
    construct<false>, raiden_ports, raiden_roms, ORIENT_ROT270, raiden_game_init};

// Both clones need the pair of construct<true> and raidena_game_init, since the memory map and the
// address of the idle loop change together.
constexpr GameRecord games[] = {
    raiden,
    clone_of(raiden, "raidena", "Raiden (Alternate Hardware)",
             {.construct_fn = construct<true>, .init_fn = raidena_game_init}),
    clone_of(raiden, "raidenk", "Raiden (Korea)",
             {.manufacturer = "Seibu Kaihatsu (IBL Corporation license)",
              .construct_fn = construct<true>,
              .init_fn = raidena_game_init}),
};

}  // namespace

// The extern is needed because a const object at namespace scope is otherwise private to its
// source file.
extern const GameTable raiden_games{games};

}  // namespace vesk
