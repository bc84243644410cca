// SNK's 1985 boards for ASO - Armored Scrum Object and HAL21: CPU A and CPU B share RAM and wake
// each other through the NMI handshake of the triple-Z80 boards, and a third Z80 plays a YM3526
// (ASO) or two AY-3-8910s (HAL21). The picture is a 64x64 background of 8x8 tiles in one bank and
// one colour, both chosen by a register, 60 sprites of 16x16, and TNK III's text layer and side
// columns, in colours split over three PROMs.
#include "audio/fm/ym3812.h"
#include "audio/psg/ay8910.h"
#include "drivers/snk/snk_handshake.h"
#include "drivers/snk/snk_video.h"

namespace vesk {
namespace {

// Offsets into it are CPU A's address less 0xd000, so the sprites at 0xe000 start at 0x1000, the
// tiles at 0xe800 at 0x1800 and the text at 0xf800 at 0x2800. The handlers and aso_layout below
// depend on that base.
MappedRam<u8> shared;      // ASO: CPU A's RAM from 0xd000 up
MappedRam<u8> sprite_ram;  // HAL21: the sprites, at CPU A's 0xe000
// The video reads the upper half, from CPU A's 0xf800. CPU B reaches the same bytes through its
// window at 0xe000.
MappedRam<u8> text_ram;    // HAL21: CPU A's 0xf000-0xffff
MappedRam<u8> tile_ram;    // HAL21: the background, on CPU B

// The registers: each handler stores what is written.
struct Registers {
    // For example, 0x35 draws with tiles 768 to 1023 in colour 5.
    u8 bg_attrib = 0;  // the background's bank of 256 tiles above, its colour below
    u8 flags = 0;      // 0 sprite x MSB, 1 background x MSB (inverted), 3 sprite y MSB,
                       // 4 background y MSB, 6 text bank
    u8 sprite_y = 0;
    u8 sprite_x = 0;
    u8 bg_y = 0;
    u8 bg_x = 0;
};

Registers regs;
Handshake handshake;

// The member pointer is a template argument, so each register gets a plain handler function of its
// own that a map row can name. The offset is ignored. Nothing is drawn here: the next
// hal21_video_update picks the value up.
template <u8 Registers::*Field>
void register_w(u32, u8 data) {
    regs.*Field = data;
}

// The index 2 is the sound CPU's place in the order in which construct_board adds the CPUs. Both
// boards use this command, so that order must stay the same.
constexpr SoundCommand hal21_command{.cpu = 2};

// Where each board keeps what the video draws.
struct Layout {
    // Added to bg_x before the sum is negated. The two boards' values, -16 and 240, are 256 apart,
    // which is half the width of the 512-pixel background.
    int bg_x_offset;
    // These are functions and not pointers because the layouts are constexpr, while the address of
    // the mapped RAM is known only at run time. The video update calls them anew for each frame.
    MappedRam<u8> (*tiles)();    // 4096 codes in column order
    MappedRam<u8> (*sprites)();  // 60 entries
    MappedRam<u8> (*text)();     // from 0xf800
};

// Set by video_start and dereferenced unchecked by hal21_video_update, so the start function has
// to run before the first frame.
const Layout* layout = nullptr;

// What the picture was last drawn with; not saved, so a loaded state draws it all again.
struct {
    SnkTileBackground background;
    // An int, so that -1 can differ from each value the eight-bit register can hold and the next
    // update is sure to redraw.
    int last_attrib = -1;
} screen;

void redraw_background() { screen.last_attrib = -1; }

// --- ASO ----------------------------------------------------------------------------------------

// CPU B sees CPU A's RAM from 0xd800 up at 0xc800 up.
u8 aso_window_r(u32 offset) { return shared[0x800 + offset]; }
// The window is 0x2000 bytes long and ends at shared[0x27ff], just below the text that aso_text_r
// and aso_text_w reach. CPU B's 0xd800, for instance, is offset 0x1000 and so shared[0x1800], the
// first tile code.
void aso_window_w(u32 offset, u8 data) { shared[0x800 + offset] = data; }
u8 aso_text_r(u32 offset) { return shared[0x2800 + (offset & 0x7ff)]; }
// The text has the same address, 0xf800, on both CPUs. It needs its own pair of handlers because
// CPU B's range from 0xe800 to 0xf7ff is private RAM, which breaks the run of shared bytes.
void aso_text_w(u32 offset, u8 data) { shared[0x2800 + (offset & 0x7ff)] = data; }

// clang-format off
constexpr MapRow<u8> aso_cpu_a_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,            HANDLER_ROM},
    {0xc000, 0xc000, in_port_0_r,            {}},
    {0xc100, 0xc100, in_port_1_r,            {}},
    {0xc200, 0xc200, in_port_2_r,            {}},
    {0xc400, 0xc400, {},                     command_w<hal21_command>},
    {0xc500, 0xc500, in_port_3_r,            {}},
    {0xc600, 0xc600, in_port_4_r,            {}},
    {0xc700, 0xc700, cpu_b_nmi_r<handshake>, cpu_a_nmi_w<handshake>},
    {0xc800, 0xc800, {},                     register_w<&Registers::flags>},
    {0xc900, 0xc900, {},                     register_w<&Registers::sprite_y>},
    {0xca00, 0xca00, {},                     register_w<&Registers::sprite_x>},
    {0xcb00, 0xcb00, {},                     register_w<&Registers::bg_y>},
    {0xcc00, 0xcc00, {},                     register_w<&Registers::bg_x>},
    {0xcf00, 0xcf00, {},                     register_w<&Registers::bg_attrib>},
    {0xd000, 0xffff, HANDLER_RAM,            {HANDLER_RAM, &shared}},
};

// Both directions of the handshake meet at 0xc000: a read goes to CPU A's side and a write to CPU
// B's own, the mirror image of CPU A's 0xc700.
constexpr MapRow<u8> aso_cpu_b_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,            HANDLER_ROM},
    {0xc000, 0xc000, cpu_a_nmi_r<handshake>, cpu_b_nmi_w<handshake>},
    {0xc800, 0xe7ff, aso_window_r,           aso_window_w},
    {0xe800, 0xf7ff, HANDLER_RAM,            HANDLER_RAM},
    {0xf800, 0xffff, aso_text_r,             aso_text_w},
};

// The chip is declared as a YM3526 in aso_ym3526 but is reached through the YM3812 handlers. A
// register is selected at 0xf000 and its value then written at 0xf001.
constexpr MapRow<u8> aso_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,                   HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,                   HANDLER_RAM},
    {0xd000, 0xd000, take_command_r<hal21_command>, {}},
    {0xf000, 0xf000, YM3812_status_0_r,             YM3812_select_0_w},
    {0xf001, 0xf001, {},                            YM3812_data_0_w},
};
// clang-format on

// --- HAL21 --------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> hal21_cpu_a_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,            HANDLER_ROM},
    {0xc000, 0xc000, in_port_0_r,            {}},
    {0xc100, 0xc100, in_port_1_r,            {}},
    {0xc200, 0xc200, in_port_2_r,            {}},
    {0xc300, 0xc300, {},                     command_w<hal21_command>},
    {0xc400, 0xc400, in_port_3_r,            {}},
    {0xc500, 0xc500, in_port_4_r,            {}},
    {0xc600, 0xc600, {},                     register_w<&Registers::bg_attrib>},
    {0xc700, 0xc700, cpu_b_nmi_r<handshake>, cpu_a_nmi_w<handshake>},
    {0xd300, 0xd300, {},                     register_w<&Registers::flags>},
    {0xd400, 0xd400, {},                     register_w<&Registers::sprite_y>},
    {0xd500, 0xd500, {},                     register_w<&Registers::sprite_x>},
    {0xd600, 0xd600, {},                     register_w<&Registers::bg_y>},
    {0xd700, 0xd700, {},                     register_w<&Registers::bg_x>},
    {0xe000, 0xefff, HANDLER_RAM,            {HANDLER_RAM, &sprite_ram}},
    {0xf000, 0xffff, HANDLER_RAM,            {HANDLER_RAM, &text_ram}},
};

// The tiles are directly mapped RAM here, and CPU A has no row for them. Sprites and text belong
// to CPU A's map and are seen here through handlers, 0xc000 standing for its 0xe000 and 0xe000 for
// its 0xf000.
constexpr MapRow<u8> hal21_cpu_b_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM,                  HANDLER_ROM},
    {0xa000, 0xa000, {},                           cpu_b_nmi_w<handshake>},
    {0xc000, 0xcfff, shared_ram_r<sprite_ram>,     shared_ram_w<sprite_ram>},
    {0xd000, 0xdfff, HANDLER_RAM,                  {HANDLER_RAM, &tile_ram}},
    {0xe000, 0xefff, shared_ram_r<text_ram>,       shared_ram_w<text_ram>},
};

// The two AY-3-8910s sit eight addresses apart, each with a select port followed by a data port.
// Neither has a row for reading.
constexpr MapRow<u8> hal21_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,                   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,                   HANDLER_RAM},
    {0xa000, 0xa000, take_command_r<hal21_command>, {}},
    {0xe000, 0xe000, {},                            AY8910_select_0_w},
    {0xe001, 0xe001, {},                            AY8910_data_0_w},
    {0xe008, 0xe008, {},                            AY8910_select_1_w},
    {0xe009, 0xe009, {},                            AY8910_data_1_w},
};
// clang-format on

constexpr Layout aso_layout{.bg_x_offset = -16,
                            .tiles =
                                [] {
                                    // Offset 0x1800 and 4096 bytes, one code for each cell of the
                                    // 64x64 background, end right where the text begins.
                                    return MappedRam<u8>{&shared[0xe800 - 0xd000], 0x1000};
                                },
                            .sprites =
                                [] {
                                    // Offset 0x1000. The 0x800 bytes run up to the first tile
                                    // code, so a longer view would take tiles for sprites.
                                    return MappedRam<u8>{&shared[0xe000 - 0xd000], 0x800};
                                },
                            .text =
                                [] {
                                    // Offset 0x2800. These are the last 0x800 bytes of the shared
                                    // RAM.
                                    return MappedRam<u8>{&shared[0xf800 - 0xd000], 0x800};
                                }};

constexpr Layout hal21_layout{.bg_x_offset = 240,
                              .tiles = [] { return tile_ram; },
                              .sprites = [] { return sprite_ram; },
                              .text =
                                  [] {
                                      // text_ram starts at CPU A's 0xf000, so 0x800 further on is
                                      // 0xf800. With this skip the text functions receive the same
                                      // 0x800 bytes on both boards.
                                      return MappedRam<u8>{&text_ram[0x800], 0x800};
                                  }};

// --- The video ----------------------------------------------------------------------------------

template <const Layout& L>
bool video_start() {
    // This pointer lets one update function serve both games. L is a namespace-scope constant, so
    // its address stays valid for the whole run.
    layout = &L;
    // ASO and HAL21 register the same fields under the same name, since this one template starts
    // both.
    start_state("hal21", regs, regs.bg_attrib, regs.flags, regs.sprite_y, regs.sprite_x, regs.bg_y,
                regs.bg_x);
    start_state("hal21_nmi", handshake, handshake.a, handshake.b);
    // 64 tiles of 8 pixels make 512 each way. On failure the function returns before the post-load
    // hook has been registered.
    if (!screen.background.start(512, 512)) return false;
    redraw_background();
    // A loaded state may bring back the very bg_attrib that was last drawn, although the tile
    // codes behind it differ. Resetting last_attrib makes the next update redraw in that case too.
    ss_register_postload_func(redraw_background);
    return true;
}

constexpr auto aso_video_start = video_start<aso_layout>;
constexpr auto hal21_video_start = video_start<hal21_layout>;

// Turns a flag into the ninth bit of an eight-bit position or code: weight(0x10, 4) is 256 and
// weight(0x10, 3) is 0. The result is unsigned, so the position sums cast it to int.
u32 weight(u8 value, int n) { return bit(value, n) ? 256 : 0; }

// Paints from back to front: background, sprites, text, side columns. Changing the order changes
// what covers what. The clip rectangle is not used.
void hal21_video_update(Bitmap* bitmap, const Rectangle*) {
    // A new bank or colour reaches every tile.
    if (regs.bg_attrib != screen.last_attrib) {
        // Stored before drawing, so a register that keeps its value costs a full redraw just once.
        screen.last_attrib = regs.bg_attrib;
        screen.background.redraw_all();
    }
    const u8 flags = regs.flags;
    // Bit 1 counts when it is clear. With bg_x 0x20 and the bit clear, ASO gets -(32 - 16 + 256) =
    // -272 and HAL21 -(32 + 240 + 256) = -528, which in a picture 512 wide is the same place as
    // -16.
    const int scroll_x = -(regs.bg_x + layout->bg_x_offset + int(bit(flags, 1) ? 0 : 256));
    // With bg_y 0 and bit 4 clear this gives 8, the first line of the visible area.
    const int scroll_y = -(regs.bg_y - 8 + int(weight(flags, 4)));
    // 4096 codes in lines of 64 cover the whole map. The register's upper four bits become a tile
    // base in steps of 256, the lower four the colour.
    screen.background.draw(bitmap, layout->tiles(), 0, 4096, 64, 256u * (regs.bg_attrib >> 4),
                           regs.bg_attrib & 0x0f, scroll_x, scroll_y);

    // The ninth position bits come from flags, bit 0 for x and bit 3 for y, and are added to the
    // eight-bit registers along with a fixed offset.
    snk_draw_sprites(bitmap, layout->sprites(), 0, 60, regs.sprite_x + 30 + int(weight(flags, 0)),
                     regs.sprite_y + 9 + int(weight(flags, 3)), [](u8 low, u8 attr) {
                         // Attribute bit 6 adds 256 and bit 5 adds 512 when it is clear. Low byte
                         // 0x12 with attribute 0x40 gives 18 + 256 + 512 = 786; with 0x20 it gives
                         // 18. The result stays within the 1024 sprites decoded.
                         return low + weight(attr, 6) + (bit(attr, 5) ? 0 : 0x200u);
                     });

    // The text is not clipped to the visible area, only to the screen.
    const MappedRam<u8> text = layout->text();
    tnk3_draw_text(bitmap, nullptr, text, bit(flags, 6));
    // Takes the same RAM and the same bank bit as the text, so both parts switch character sets
    // together.
    tnk3_draw_side_columns(bitmap, text, bit(flags, 6));
}

constexpr GraphicsLayout text_layout = snk_char_layout(256);
constexpr GraphicsLayout tile_layout = snk_char_layout(1024);
// Plane offsets are in bits: 0x40000 bits are 0x8000 bytes, which is 1024 sprites of 256 bits and
// a third of the graphics region.
constexpr GraphicsLayout sprite_layout = snk_sprite_layout(1024, {0x80000, 0x40000, 0});

// The colour ranges lie end to end: sprites use 0 to 127, eight for each of 16 codes, tiles 128 to
// 383, and text 384 to 511. Moving one base means moving its neighbours.
constexpr GraphicsDecodeEntry hal21_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 384, 8},
    {REGION_TYPE_GFX2, 0, &tile_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 16},
};

// --- The machines -------------------------------------------------------------------------------

constexpr int sound_clock = 4'000'000;

constexpr YM3526Interface aso_ym3526{.num = 1, .baseclock = sound_clock, .mixing_level = {50}};

constexpr AY8910Interface hal21_ay8910{.num = 2, .baseclock = 2'000'000, .mixing_level = {35, 35}};

// Builds what both boards share. The callers add the sound chip and the start function, which must
// belong to the same board as the maps, because its layout reads the RAM those maps bind.
void construct_board(MachineDescription& md, int cpu_clock, const AddressMap& a_map,
                     const AddressMap& b_map, const AddressMap& sound_map) {
    mdesc_add_cpu(md, "a", CPU_Z80, cpu_clock)->memory(a_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "b", CPU_Z80, cpu_clock)->memory(b_map).vblank_irq(gen_irq0_hold);
    // Must be added third: hal21_command addresses this CPU by index 2.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold);
    // CPU A and CPU B wait on each other through NMIs and shared RAM, so they must take turns
    // often within a frame. At 4 MHz and 60 frames, 100 slices are about 667 cycles each.
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 288, 224, {0, 287, 8, 223});
    md.gfx_decode_list = hal21_graphics;
    // 1024 colours match the three 0x400-byte PROMs of prom_region, one byte per colour from each.
    mdesc_set_palette(md, 1024, 0, snk_palette_init_split_proms);
    md.video_update_fn = hal21_video_update;
}

void construct_aso(MachineDescription& md) {
    construct_board(md, 4'000'000, aso_cpu_a_map, aso_cpu_b_map, aso_sound_map);
    md.video_start_fn = aso_video_start;
    mdesc_add_sound(md, "ym", aso_ym3526);
}

void construct_hal21(MachineDescription& md) {
    construct_board(md, 3'360'000, hal21_cpu_a_map, hal21_cpu_b_map, hal21_sound_map);
    md.video_start_fn = hal21_video_start;
    mdesc_add_sound(md, "ay", hal21_ay8910);
}

// --- Inputs: active low unless said ------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// The stick takes bits 0 to 3, the buttons bits 4 to 6 and the unknown input bit 7, so the whole
// byte is accounted for.
constexpr auto aso_player(int player) {
    return port(joystick_8way(player, stick), buttons(player, {0x20, 0x40, 0x10}),
                active_low(0x80, IPT_UNKNOWN));
}

// The switches' bits follow from their order and sizes; which value is which setting is not known.
constexpr auto aso_ports = join(
    port(active_low(0x01, IPT_COIN2), active_low(0x02, IPT_UNKNOWN), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0x20, IPT_VBLANK),
         active_low(0xc0, IPT_UNKNOWN)),
    aso_player(1), aso_player(2),
    port(unknown_settings<0x01>("Allow Continue"), unknown_settings<0x02>("Cabinet"),
         unknown_settings<0x04>("Lives"), unknown_settings<0x38>("Coinage"),
         unknown_settings<0xc0>("Bonus Life")),
    port(unknown_settings<0x01>("Bonus Occurrence"), unknown_settings<0x06>("Difficulty"),
         unknown_settings<0x08>("Demo Sounds"),
         with_flags(unknown_settings<0x10>("Cheat of some kind"), IPF_CHEAT_ONLY),
         unknown_settings<0x20>("Flip Screen"), unknown_settings<0xc0>("Start Area")));

constexpr auto hal21_player(int player) {
    return port(joystick_8way(player, stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNKNOWN));
}

// The order of the ports is their number: the maps read them with in_port_0_r to in_port_4_r.
// Unlike ASO's, the coins here are active high, and player 1's third button shares the byte with
// them.
constexpr auto hal21_ports = join(
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_COIN3),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0x20, IPT_UNKNOWN),
         active_low(0x40, IPT_BUTTON3 | ipf_player(1)), active_low(0x80, IPT_UNKNOWN)),
    hal21_player(1), hal21_player(2),
    port(unknown_switches<0x03>(), unknown_settings<0x04>("Lives"),
         unknown_settings<0x38>("Coinage"), unknown_settings<0xc0>("Bonus Life")),
    port(unknown_settings<0x01>("Bonus Type"), unknown_settings<0x06>("Difficulty"),
         unknown_settings<0x18>("Special"), unknown_settings<0x20>("Flip Screen"),
         unknown_switches<0xc0>()));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto prom_region(const char* red, const char* green, const char* blue) {
    // The three PROMs follow one another in the order red, green, blue, 0x400 bytes each.
    return rom_region_series(REGION_TYPE_PROMS, 0xc00, {red, green, blue});
}

// A 32 KB ROM and a 16 KB one.
constexpr auto aso_program(int region, const char* low, const char* high) {
    // The two chips fill 0x0000 to 0xbfff, exactly the ROM range of the three ASO maps. The rest
    // of the 64 KB region is left to RAM and registers.
    return join(rom_region(region, 0x10000), rom_load(low, 0x0000, 0x8000),
                rom_load(high, 0x8000, 0x4000));
}

constexpr auto aso_roms =
    join(aso_program(REGION_TYPE_CPU1, "aso.1", "aso.3"),
         aso_program(REGION_TYPE_CPU2, "aso.4", "aso.6"),
         aso_program(REGION_TYPE_CPU3, "aso.7", "aso.9"),
         rom_image(REGION_TYPE_GFX1, "aso.14", 0x2000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "aso.10", 0x8000, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX3, 0x18000, {"aso.11", "aso.12", "aso.13"},
                           REGIONFLAG_DISPOSE),
         prom_region("up02_f12.rom", "up02_f13.rom", "up02_f14.rom"));

// Each sprite plane's chip fills its share twice.
constexpr auto hal21_sprite_plane(const char* name, u32 offset) {
    // 0x4000 bytes hold one plane of 512 sprites, while the layout decodes 1024. Loaded twice,
    // sprite 512 + n looks the same as sprite n.
    return join(rom_load(name, offset, 0x4000), rom_reload(offset + 0x4000, 0x4000));
}

// Kept apart from the main list so that hal21j_roms can put another chip in place of this region.
constexpr auto hal21_sound(const char* name) {
    return join(rom_region(REGION_TYPE_CPU3, 0x10000), rom_load(name, 0x0000, 0x4000));
}

constexpr auto hal21_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x0000, 0x2000, {"hal21p1.bin", "hal21p2.bin", "hal21p3.bin", "hal21p4.bin"}),
         rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_series(0x0000, 0x2000,
                    {"hal21p5.bin", "hal21p6.bin", "hal21p7.bin", "hal21p8.bin", "hal21p9.bin"}),
         hal21_sound("hal21p10.bin"),
         rom_image(REGION_TYPE_GFX1, "hal21p12.bin", 0x2000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
         rom_load("hal21p11.bin", 0x0000, 0x4000),
         rom_region(REGION_TYPE_GFX3, 0x18000, REGIONFLAG_DISPOSE),
         hal21_sprite_plane("hal21p13.bin", 0x00000), hal21_sprite_plane("hal21p14.bin", 0x08000),
         hal21_sprite_plane("hal21p15.bin", 0x10000),
         prom_region("hal21_1.prm", "hal21_2.prm", "hal21_3.prm"));

constexpr auto hal21j_roms = with_regions(hal21_roms, hal21_sound("hal21-10.bin"));

// --- The games ----------------------------------------------------------------------------------

constexpr auto hal21_flags = ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_SOUND;

constexpr GameRecord hal21{"hal21",         "",          "1985",     "HAL21",    "SNK",
                           construct_hal21, hal21_ports, hal21_roms, hal21_flags};

constexpr GameRecord games[] = {
    {"aso", "", "1985", "ASO - Armored Scrum Object", "SNK", construct_aso, aso_ports, aso_roms,
     ORIENT_ROT270 | GAMEFLAG_IMPERFECT_SOUND},
    hal21,
    clone_of(hal21, "hal21j", "HAL21 (Japan)", {.rom_list = hal21j_roms}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other source files.
extern const GameTable hal21_games{games};

}  // namespace vesk
