// Taito's boards of two and three monitors side by side, drawn as one wide screen: The Ninja
// Warriors and Darius II on three, with two 68000s that share RAM and the sprites; Warrior Blade
// and Darius II's dual-screen version on two, with one 68000. Each monitor has its own TC0100SCN
// and TC0110PCR; one sprite list spans them all. The sound Z80 behind the TC0140SYT pans the
// YM2610's two sample outputs.
#include "audio/mixer.h"
#include "drivers/common/sprites.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

// construct_board adds the main 68000 and the sound Z80 first, as CPUs 0 and 1, so the "sub" CPU
// that construct_ninjaw adds after them is number 2. A change to the order of those calls must
// change this number too.
constexpr int second_cpu = 2;

// The main CPU's map row gives this its base; the second CPU reaches the same words through
// shared_r and shared_w.
MappedRam<u16> shared_ram;
// Entries are four words, or eight bytes: the 0x4000 bytes of the three-monitor map hold 2048
// sprites, the 0x1400 bytes of the two-monitor maps 640.
MappedRam<u16> sprite_ram;

struct {
    u16 cpua_ctrl = 0xff;
    // Volumes already scaled to 0 to 100 by pancontrol_w, not the bytes the Z80 wrote. Elements 0
    // and 1 are one mixer channel's pair, 2 and 3 the other's.
    u8 pan[4] = {};
} board;

// Sets the second CPU from the stored latch without a new write by the program, for the two
// moments when none comes: a reset and a loaded state.
void apply_cpua_ctrl() { taito_cpu_control_apply(second_cpu, board.cpua_ctrl); }

void ninjaw_start() {
    taito_board_start();
    start_state("ninjaw", board, board.cpua_ctrl, board.pan);
    // The initialiser of the static object runs once in the whole program, so a second start in
    // the same run would otherwise keep the latch of the one before.
    board.cpua_ctrl = 0xff;
    // Loading a state puts the latch back in memory without passing through ninjaw_cpua_ctrl_w, so
    // the CPU has to be brought into line with it afterwards.
    ss_register_postload_func(apply_cpua_ctrl);
}

void warriorb_machine_reset() { mixer_set_sound_enable(true); }

// With the low-pass filter of the sound circuit on the sample channels, which Warrior Blade's
// board leaves out. A reset leaves the CPU control latch as it was, and the second 68000's reset
// line with it.
void ninjaw_machine_reset() {
    warriorb_machine_reset();
    apply_cpua_ctrl();
    for (int channel = 0; channel < 3; ++channel) mixer_set_channel_lowpass(channel, 20);
}

// Keeps the helper's result so that apply_cpua_ctrl can repeat it later. The map gives this
// handler a single word, so the offset says nothing.
void ninjaw_cpua_ctrl_w(u32, u16 data, u16 mem_mask) {
    board.cpua_ctrl = taito_cpu_control_w(second_cpu, data, mem_mask);
}

// A pan register's byte, 0 to 255, as a volume of 0 to 100. Warrior Blade's board is given the
// same scale: its program's values reach 255 as well.
void pancontrol_w(u32 offset, u8 data) {
    // Adding 127 rounds to the nearest step: 2 gives 327 / 255 = 1 where plain division would give
    // 0, and 255 still gives 100.
    board.pan[offset & 3] = u8((data * 100 + 127) / 255);
    // Offsets 0 and 1 belong to channel 3, offsets 2 and 3 to channel 4. The mixer takes both
    // sides in one call, so the side not being written comes from board.pan: a write at offset 3
    // sends pan[2] and pan[3] to channel 4.
    const int channel = offset & 2 ? 4 : 3;
    const u32 first = offset & 2;
    mixer_set_left_right_volume(channel, board.pan[first], board.pan[first + 1]);
}

// The TC0140SYT on words of which only the low byte counts.
void sound_w(u32 offset, u16 data, u16) {
    if (offset == 0) tc0140syt_port_w(0, low_byte(data));
    if (offset == 1) tc0140syt_comm_w(0, low_byte(data));
}
// Only the second word can be read back; the port word reads as 0.
u16 sound_r(u32 offset, u16) { return offset == 1 ? tc0140syt_comm_r(0) : 0; }

// --- Sprites ------------------------------------------------------------------------------------

struct Sprite {
    u32 code;
    u32 colour;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
    bool behind;  // behind the upper background
};

// Takes 8 to 519, a nine-bit place plus 8, and returns -127 to 384. A sprite that enters over the
// top edge needs the negative values.
int wrapped_y(int y) { return y > 384 ? y - 512 : y; }
// Takes 0 to 1023 and returns -63 to 960, so 1023 becomes -1 and a sprite can slide out over the
// left edge.
int wrapped_x(int x) { return x > 960 ? x - 1024 : x; }

// The words are x, y, code and attributes. The unsigned subtraction wraps before the mask: an x
// word of 32 gives 0, and 16 gives 1008, which wrapped_x turns into -16, just off the left edge
// for a sprite 16 pixels wide.
Sprite ninjaw_sprite(std::span<const u16, 4> e) {
    return {u32(e[2] & 0x7fff),
            bits(e[3], 8, 7),
            bit(e[3], 0),
            bit(e[3], 1),
            wrapped_x(int((e[0] - 32u) & 0x3ff)),
            wrapped_y(int(e[1] & 0x1ff) + 8),
            bit(e[3], 2)};
}

// Here y runs upwards, so the word is negated: 256 gives (0 - 256 - 24) & 0x1ff = 232 and then
// 240, while 488 gives 8. Bit 9 of word 0 and bit 10 of word 3 are flips; the masks keep them out
// of the coordinates.
Sprite warriorb_sprite(std::span<const u16, 4> e) {
    return {u32(e[1] & 0x7fff),
            bits(e[2], 0, 7),
            bit(e[3], 10),
            bit(e[0], 9),
            wrapped_x(int(e[3] & 0x3ff)),
            wrapped_y(int((0u - e[0] - 24) & 0x1ff) + 8),
            bit(e[2], 8)};
}

// Lower-numbered entries lie in front: a sprite drawn hides those drawn after it. Most of a list
// can lie off the screens (its places span 1024 x 512), and a sprite wholly outside the area drawn
// changes nothing, so it is passed over before the drawing's set-up.
template <Sprite (*Decode)(std::span<const u16, 4>)>
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    // Without decoded sprites or a mapped sprite RAM there is nothing to walk, and the background
    // layers stay as drawn.
    if (!gfx || !sprite_ram.base) return;
    walk_sprites<4>(sprite_ram.span(), [&](std::span<u16, 4> entry) {
        const Sprite s = Decode(entry);
        // Code 0 marks an empty entry, not the end of the list: the return leaves only this call
        // of the lambda and the walk goes on.
        if (s.code == 0) return;
        // Rectangle edges are inclusive, hence the -1: a sprite 16 wide at x = 0 covers 0 to 15.
        const Rectangle extent{s.x, s.x + gfx->width - 1, s.y, s.y + gfx->height - 1};
        if (clip && clip->intersect(extent).empty()) return;
        // Bit n of the mask hides the sprite where the priority map holds n. 0xf0 covers codes 4
        // to 7, the text layer; 0xfc adds 2 and 3, the upper background. Over an upper background
        // pixel of code 2, a sprite with s.behind set is therefore hidden and another is shown.
        pdrawgfx(bitmap, gfx, s.code, s.colour, s.flip_x, s.flip_y, s.x, s.y, clip, DRAW_PEN, 0,
                 s.behind ? 0xfc : 0xf0);
    });
}

// --- Video --------------------------------------------------------------------------------------

template <int XOffset, int Multiscreen>
bool ninjaw_video_start() {
    // The count of chips comes from the loaded machine, and a machine without one cannot start its
    // video.
    const int chips = tc0100scn_chip_count();
    if (chips <= 0) return false;
    if (!tc0100scn_start(
            {.chips = chips, .gfxnum = 1, .x_offset = XOffset, .multiscrn_xoffs = Multiscreen})) {
        return false;
    }
    // Each palette chip is started only where the machine has it, so the same function serves
    // boards of two and of three. A chip that is present but fails to start stops the whole start.
    if (tc0110pcr_present() && !tc0110pcr_start()) return false;
    if (tc0110pcr_1_present() && !tc0110pcr_1_start()) return false;
    if (tc0110pcr_2_present() && !tc0110pcr_2_start()) return false;
    // The palettes of 12288 and 8192 colours are three and two blocks of 4096, one to a monitor.
    // At 16 colours to a set, a block is 256 sets, which is the step between the bases; a board of
    // two chips has no use for the third.
    tc0100scn_set_chip_colour_bases(0, 256, 512);
    return true;
}

template <int Chips, Sprite (*Decode)(std::span<const u16, 4>)>
void ninjaw_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The chips' state is brought up to date before any layer is drawn from it.
    tc0100scn_update();
    // Chip 0's order of the two backgrounds decides for all the monitors.
    const int lower = tc0100scn_layers_swapped(0) ? 1 : 0;
    // The layers leave their codes in this map and the sprites are tested against it, so last
    // frame's codes must go first.
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    // The lowest layer is drawn opaque, with code 1, and so covers the fill wherever it reaches.
    for (int chip = 0; chip < Chips; ++chip) {
        tc0100scn_draw_layer(bitmap, clip, chip, lower, TILEMAP_IGNORE_TRANSPARENCY, 1);
    }
    // lower ^ 1 is the other background, 1 for 0 and 0 for 1.
    for (int chip = 0; chip < Chips; ++chip)
        tc0100scn_draw_layer(bitmap, clip, chip, lower ^ 1, 0, 2);
    for (int chip = 0; chip < Chips; ++chip) tc0100scn_draw_layer(bitmap, clip, chip, 2, 0, 4);
    // The sprites come last because their masks need the finished priority map; those that belong
    // behind a layer are held back by it, not by the order of drawing.
    draw_sprites<Decode>(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr auto& shared_r = shared_wide_ram_r<shared_ram, 0x7fff>;
// The mask counts words: 0x7fff spans the 64 KB at 0x240000, and 0x1fff below spans the 16 KB at
// 0x260000. It must follow the size of the main CPU's rows.
constexpr auto& shared_w = shared_wide_ram_w<shared_ram, 0x7fff>;
constexpr auto& sprites_r = shared_wide_ram_r<sprite_ram, 0x1fff>;
constexpr auto& sprites_w = shared_wide_ram_w<sprite_ram, 0x1fff>;

// Reads come from chip 0 alone, while the write handler is a parameter because the boards of two
// and three chips pass different ones.
template <u32 At, WriteFunction<u16> Write>
constexpr MapRow<u16> scn_ram_at[] = {{At, At + 0x13fff, tc0100scn_ram_r<0>, Write}};
template <int Chip, u32 At>
constexpr MapRow<u16> scn_control_at[] = {
    {At, At + 0xf, tc0100scn_ctrl_r<Chip>, tc0100scn_ctrl_w<Chip>}};
template <int Chip, u32 At>
constexpr MapRow<u16> scn_chip_at[] = {
    {At, At + 0x13fff, tc0100scn_ram_r<Chip>, tc0100scn_ram_w<Chip>}};

// clang-format off
constexpr MapRow<u16> ninjaw_io[] = {
    {0x200000, 0x200001, tc0220ioc_data16_r,   tc0220ioc_data16_w},
    {0x200002, 0x200003, tc0220ioc_select16_r, tc0220ioc_select16_w},
};
// Kept apart from the other rows so that The Ninja Warriors' second CPU can have them too.
constexpr MapRow<u16> ninjaw_palettes[] = {
    {0x340000, 0x340003, tc0110pcr_data_r,   tc0110pcr_indexed_w},
    {0x350000, 0x350003, tc0110pcr_1_data_r, tc0110pcr_1_indexed_w},
    {0x360000, 0x360003, tc0110pcr_2_data_r, tc0110pcr_2_indexed_w},
};
// The rows that name shared_ram and sprite_ram also publish those blocks to the code above. The
// CPU control latch can only be written.
constexpr MapRow<u16> ninjaw_rows[] = {
    {0x000000, 0x0bffff, HANDLER_ROM, HANDLER_ROM},
    {0x0c0000, 0x0cffff, HANDLER_RAM, HANDLER_RAM},
    {0x210000, 0x210001, {},          ninjaw_cpua_ctrl_w},
    {0x220000, 0x220003, sound_r,     sound_w},
    {0x240000, 0x24ffff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0x260000, 0x263fff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
};
constexpr auto ninjaw_map = join_maps(ninjaw_rows, ninjaw_io, scn_ram_at<0x280000, tc0100scn_ram_012_w>,
    scn_control_at<0, 0x2a0000>, scn_chip_at<1, 0x2c0000>, scn_control_at<1, 0x2e0000>,
    scn_chip_at<2, 0x300000>, scn_control_at<2, 0x320000>, ninjaw_palettes);

// The second CPU has its own ROM and 64 KB of work RAM, but neither the control latch nor the
// sound chip. The 0x60000 bytes of ROM match the region that ninjaw_roms fills.
constexpr MapRow<u16> second_rows[] = {
    {0x000000, 0x05ffff, HANDLER_ROM, HANDLER_ROM},
    {0x080000, 0x08ffff, HANDLER_RAM, HANDLER_RAM},
    {0x240000, 0x24ffff, shared_r,    shared_w},
    {0x260000, 0x263fff, sprites_r,   sprites_w},
};
// Darius II's second CPU sees the common tile RAM window but no control registers and no palettes.
constexpr auto darius2_second_map =
    join_maps(second_rows, ninjaw_io, scn_ram_at<0x280000, tc0100scn_ram_012_w>);
constexpr auto ninjaw_second_map = join_maps(darius2_second_map, ninjaw_palettes);

// Rom is the last address of the program, Ram the start of work RAM and Last its size less one:
// 0x200000 with 0x13fff ends at 0x213fff.
template <u32 Rom, u32 Ram, u32 Last>
constexpr MapRow<u16> warriorb_rows[] = {
    {0x000000, Rom, HANDLER_ROM, HANDLER_ROM},
    {Ram, Ram + Last, HANDLER_RAM, HANDLER_RAM},
    {0x400000, 0x400003, tc0110pcr_data_r,   tc0110pcr_indexed_w},
    {0x420000, 0x420003, tc0110pcr_1_data_r, tc0110pcr_1_indexed_w},
    {0x600000, 0x6013ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0x830000, 0x830003, sound_r,     sound_w},
};
// Writes just past the tile RAM window, which ends at 0x213fff, are accepted and dropped.
constexpr MapRow<u16> darius2d_extra[] = {
    {0x214000, 0x2141ff, {},                HANDLER_NOP},
    {0x800000, 0x80000f, tc0220ioc_reg16_r, tc0220ioc_reg16_w},
};
constexpr auto darius2d_map = join_maps(warriorb_rows<0x0fffff, 0x100000, 0xffff>, darius2d_extra,
    scn_ram_at<0x200000, tc0100scn_ram_01_w>, scn_control_at<0, 0x220000>,
    scn_chip_at<1, 0x240000>, scn_control_at<1, 0x260000>);
constexpr MapRow<u16> warriorb_io[] = {{0x800000, 0x80000f, tc0510nio_reg16_r, tc0510nio_reg16_w}};
constexpr auto warriorb_map = join_maps(warriorb_rows<0x1fffff, 0x200000, 0x13fff>, warriorb_io,
    scn_ram_at<0x300000, tc0100scn_ram_01_w>, scn_control_at<0, 0x320000>,
    scn_chip_at<1, 0x340000>, scn_control_at<1, 0x360000>);

constexpr MapRow<u8> pan_rows[] = {{0xe400, 0xe403, {}, pancontrol_w}};
constexpr auto sound_map =
    join_maps(pan_rows, taito_ym2610_sound_map<HANDLER_BANK10, taito_sound_bank_w<10, 7>>);
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// Two planes in each nibble's high bits and two in its low, pixel pairs split across words.
constexpr GraphicsLayout ninjaw_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {8, 12, 0, 4},
    .x_offset = {3, 2, 1, 0, 19, 18, 17, 16, 259, 258, 257, 256, 275, 274, 273, 272},
    .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
    .element_increment = 1024};

// Each pixel is one nibble, and the nibbles of a row are shuffled over 64 bits. Sixteen rows make
// 1024 bits or 128 bytes, so Warrior Blade's 0x400000 bytes hold 0x8000 sprites, as many as the
// 15-bit code can name.
constexpr GraphicsLayout warriorb_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {12, 8, 44, 40, 4, 0, 36, 32, 28, 24, 60, 56, 20, 16, 52, 48},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// The order is fixed by its users: draw_sprites takes set 0, and ninjaw_video_start names set 1 as
// the chips' first.
template <const GraphicsLayout& Sprites>
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &Sprites, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
    {REGION_TYPE_GFX3, 0, &taito_tile_layout, 0, 256},
};

template <SoundType Type>
constexpr YM2610FamilyInterface<Type> ninjaw_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND2},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// The constructors call this first and then replace what differs, such as the slices or the reset
// function.
void construct_board(MachineDescription& md, const AddressMap& map, int clock) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(sound_map);
    mdesc_set_timing(md, 60, 0);
    md.slices_per_frame = 10;
    md.machine_start_fn = ninjaw_start;
    md.machine_reset_fn = ninjaw_machine_reset;
    md.sound_flags = SOUNDFLAG_STEREO;
}

template <const AddressMap& Second, int Slices>
void construct_ninjaw(MachineDescription& md) {
    construct_board(md, ninjaw_map, 8'000'000);
    mdesc_add_cpu(md, "sub", CPU_M68000, 8'000'000)->memory(Second).vblank_irq(gen_irq4_hold);
    // The slices set how often the CPUs take turns in a frame. At 8 MHz and 60 frames a second,
    // 100 slices let a 68000 run about 1,333 cycles before the other sees its writes to shared
    // RAM, and 10 slices about 13,333.
    md.slices_per_frame = Slices;
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(0x0c, 0x03);
    // The visible 864 columns are three monitors of 288.
    mdesc_set_screen(md, 880, 256, {0, 863, 24, 247});
    md.gfx_decode_list = graphics<ninjaw_sprite_layout>;
    mdesc_set_palette(md, 12288);
    mdesc_set_video(md, ninjaw_video_start<22, 0>, ninjaw_video_update<3, ninjaw_sprite>);
    mdesc_add_sound(md, "", ninjaw_ym2610<SOUND_YM2610>);
}

template <const AddressMap& Map, int Clock, int Top, int Multiscreen, SoundType Sound, bool LowPass>
void construct_warriorb(MachineDescription& md) {
    construct_board(md, Map, Clock);
    // This must follow construct_board, which has already set the reset with the filter.
    if (!LowPass) md.machine_reset_fn = warriorb_machine_reset;
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(0x08, 0x03);
    // Two monitors of 320 columns. Top is 24 or 16, which leaves 232 or 240 visible lines.
    mdesc_set_screen(md, 640, 256, {0, 639, Top, 255});
    md.gfx_decode_list = graphics<warriorb_sprite_layout>;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, ninjaw_video_start<4, Multiscreen>,
                    ninjaw_video_update<2, warriorb_sprite>);
    mdesc_add_sound(md, "", ninjaw_ym2610<Sound>);
}

// A reference can be a template argument only if it names an object of static storage, so the maps
// are given names here.
constexpr AddressMap ninjaw_second{ninjaw_second_map};
constexpr AddressMap darius2_second{darius2_second_map};
constexpr AddressMap darius2d_address_map{darius2d_map};
constexpr AddressMap warriorb_address_map{warriorb_map};

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());
// The position in the list is the port's number: 0 and 1 are the switches, 2 and 3 the players.
constexpr auto ports =
    join(switches, switches, port(taito_player(1)), port(taito_player(2)), taito_system);

constexpr auto tiles(int region) { return rom_image(region, "", 0x100000, REGIONFLAG_DISPOSE); }

// Three interleaved pairs of 0x10000 bytes each fill 0x20000, which together make up the 0x60000
// of the second CPU's region.
constexpr auto ninjaw_roms = unnamed(join(
    taito_program(0xc0000, 0x40000), taito_sound_program(3), rom_region(REGION_TYPE_CPU3, 0x60000),
    rom_interleaved(0, 0x10000, {"", ""}), rom_interleaved(0x20000, 0x10000, {"", ""}),
    rom_interleaved(0x40000, 0x10000, {"", ""}), tiles(REGION_TYPE_GFX1),
    rom_image(REGION_TYPE_GFX2, "", 0x200000), tiles(REGION_TYPE_GFX3),
    rom_image(REGION_TYPE_SOUND1, "", 0x180000), rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

constexpr auto warriorb_roms = unnamed(
    join(taito_program(0x200000, 0x100000), taito_sound_program(3), tiles(REGION_TYPE_GFX1),
         rom_image(REGION_TYPE_GFX2, "", 0x400000), tiles(REGION_TYPE_GFX3),
         rom_image(REGION_TYPE_SOUND1, "", 0x300000), rom_image(REGION_TYPE_SOUND2, "", 0x100000)));
constexpr auto darius2d_roms = unnamed(
    join(taito_program(0x100000, 0x100000), taito_sound_program(3), tiles(REGION_TYPE_GFX1),
         rom_image(REGION_TYPE_GFX2, "", 0x200000), tiles(REGION_TYPE_GFX3),
         rom_image(REGION_TYPE_SOUND1, "", 0x100000), rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* taito = "Taito Corporation";

constexpr GameRecord ninjaw{"ninjaw",
                            "",
                            "1987",
                            "The Ninja Warriors (World)",
                            "Taito Corporation Japan",
                            construct_ninjaw<ninjaw_second, 100>,
                            ports,
                            ninjaw_roms,
                            ORIENT_ROT0};
constexpr GameRecord darius2{"darius2",  "",
                             "1989",     "Darius II (Japan)",
                             taito,      construct_ninjaw<darius2_second, 10>,
                             ports,      ninjaw_roms,
                             ORIENT_ROT0};

// A clone takes from its parent what its braces don't replace. The dual-screen sets therefore keep
// Darius II's ports but bring their own constructor and ROM list.
constexpr GameRecord games[] = {
    ninjaw,
    clone_of(ninjaw, "ninjawj", "The Ninja Warriors (Japan)", {.manufacturer = taito}),
    darius2,
    clone_of(darius2, "darius2d", "Darius II (dual screen) (Japan)",
             {.construct_fn =
                  construct_warriorb<darius2d_address_map, 12'000'000, 24, 0, SOUND_YM2610, true>,
              .rom_list = darius2d_roms}),
    clone_of(darius2, "drius2do", "Darius II (dual screen) (Japan old version)",
             {.construct_fn =
                  construct_warriorb<darius2d_address_map, 12'000'000, 24, 0, SOUND_YM2610, true>,
              .rom_list = darius2d_roms}),
    {"warriorb", "", "1991", "Warrior Blade (Japan)", taito,
     construct_warriorb<warriorb_address_map, 16'000'000, 16, 1, SOUND_YM2610B, false>, ports,
     warriorb_roms, ORIENT_ROT0},
};

}  // namespace

// A const object is local to its file by default; extern, outside the unnamed namespace, lets
// other files refer to the table.
extern const GameTable ninjaw_games{games};

}  // namespace vesk
