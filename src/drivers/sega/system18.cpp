// The System 18 board: the System 16 video with a second background and foreground plane, the
// 16B sprites, and a Z80 with two YM3438s and an RF5C68 that plays from banked sample ROM. Three
// layouts of the main CPU's map serve the games.
#include "audio/fm/ym2612.h"
#include "audio/pcm/rf5c68.h"
#include "drivers/common/games.h"
#include "drivers/sega/system16_custom.h"
#include "drivers/sega/system16_ports.h"

namespace vesk::system16 {
namespace {

// Board state that outlives a single write. bank_offset is a byte offset into the sound CPU's
// region, which system18_bank_r adds to each access; its start value, 0x10000, is what
// system18_bank_w computes for bank 0, so reads are valid before the Z80 has chosen a bank.
// control keeps the last control byte.
struct System18 {
    u32 bank_offset = 0x10000;
    u16 control = 0;
} board_18;

// Both fields are passed by name next to the struct itself, so a field added to System18 has to be
// added to this list as well.
void system18_machine_start() {
    start_state("system18", board_18, board_18.bank_offset, board_18.control);
}

// --- Main CPU ---------------------------------------------------------------------------------

void system18_soundcmd_w(u32, u16 data, u16 mem_mask) {
    // The command travels on the low half of the 68000's data bus. A byte write to the even
    // address leaves that half alone and must neither change the latch nor interrupt the Z80.
    if (!accessing_low_byte(mem_mask)) return;
    sound_latch_write(1, data & 0xff);
    // Pulsed only after the latch is filled; the other way round, the Z80 could answer the NMI and
    // find the previous command.
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

void system18_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    board_18.control = data & 0xff;
    // Bit 1 alone decides whether the picture moves: 0x02 lets it run, 0x00 freezes it. The other
    // bits are merely kept in control.
    picture.refresh_enable = bit(data, 1);
}

// The planes' pages and scrolls, and the second planes are on while any of their registers is.
template <std::array<int, 4> PageOrder, u32 BankWord>
void update_system18() {
    // Runs as the update_proc that machine_init_system18 installs, overwriting the values of the
    // previous frame. PageOrder and BankWord are template arguments, so each variant is a plain
    // function without parameters.
    Layers& l = video.layers;
    // The offsets below are byte addresses as the 68000 sees them, while the RAM is indexed in
    // words: 0xe80 becomes word 0x740.
    const auto text = [](u32 byte) { return sys16_textram[byte / 2]; };
    // Registers come in groups of four words, in the order foreground, background, second
    // foreground, second background: pages at 0xe80, vertical scrolls at 0xe90, horizontal scrolls
    // at 0xe98.
    set_pages(l.fg_page, text(0xe80), PageOrder);
    set_pages(l.bg_page, text(0xe82), PageOrder);
    set_pages(l.fg2_page, text(0xe84), PageOrder);
    set_pages(l.bg2_page, text(0xe86), PageOrder);
    l.fg_scrolly = text(0xe90);
    l.bg_scrolly = text(0xe92);
    l.fg2_scrolly = text(0xe94);
    l.bg2_scrolly = text(0xe96);
    l.fg_scrollx = text(0xe98);
    l.bg_scrollx = text(0xe9a);
    l.fg2_scrollx = text(0xe9c);
    l.bg2_scrollx = text(0xe9e);
    // A second plane has no enable bit of its own here. It counts as off only when its horizontal
    // scroll, vertical scroll and page word are all zero, so page word 0 with a scroll of 1 still
    // shows it.
    l.fg2_active = text(0xe9c) || text(0xe94) || text(0xe84);
    l.bg2_active = text(0xe9e) || text(0xe96) || text(0xe86);
    // One word holds both tile banks, a nibble each: 0x0032 gives tile_bank0 = 2 and tile_bank1 =
    // 3. The upper byte is ignored.
    const u16 banks = bank_ram[BankWord];
    l.tile_bank0 = banks & 15;
    l.tile_bank1 = bits(banks, 4, 4);
}

// Entry n is the quadrant that receives the nth nibble, counted from the top of the page word.
// Word 0x1234 therefore fills quadrants 0 to 3 with pages 3, 1, 4, 2 in this order, and with 1, 2,
// 3, 4 in the plain one.
constexpr std::array<int, 4> astorm_pages{1, 3, 0, 2};
constexpr std::array<int, 4> plain_pages{0, 1, 2, 3};

// clang-format off
constexpr MapRow<u16> astorm_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x100000, 0x10ffff, sys16_tileram_r,   {sys16_tileram_w, &sys16_tileram}},
    {0x110000, 0x110fff, sys16_textram_r,   {sys16_textram_w, &sys16_textram}},
    {0x200000, 0x200fff, HANDLER_RAM,       {HANDLER_RAM, &sys16_spriteram}},
    {0x140000, 0x140fff, HANDLER_RAM,       {sys16_paletteram_w, &paletteram}},
    {0xa00000, 0xa00001, in_port_word_r<3>, {}},
    {0xa00002, 0xa00003, in_port_word_r<4>, {}},
    {0xa01002, 0xa01003, in_port_word_r<0>, {}},
    {0xa01004, 0xa01005, in_port_word_r<1>, {}},
    {0xa01000, 0xa01001, in_port_word_r<2>, {}},
    {0xa01006, 0xa01007, in_port_word_r<5>, {}},
    {0xa00006, 0xa00007, {},                system18_soundcmd_w},
    {0xc46600, 0xc46601, {},                system18_control_w},
    {0xa00000, 0xa0ffff, HANDLER_RAM,       {HANDLER_RAM, &bank_ram}},
    {0xc00000, 0xc0ffff, HANDLER_RAM,       HANDLER_RAM},
    {0xfe0020, 0xfe003f, HANDLER_NOP,       HANDLER_NOP},
    idle_skip<0xffec2c, 0x3d4c, 0xffff>(),
    {0xffc000, 0xffffff, HANDLER_RAM,       {HANDLER_RAM, &sys16_workram}},
};

// bank_ram is a single word in this map, so the update procedure paired with it must use BankWord
// 0. The idle_skip row lies inside the work RAM range and stands before it, as narrow rows precede
// the wide ones they overlap; the input rows of astorm_map precede its bank RAM for the same
// reason.
constexpr MapRow<u16> moonwalk_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x400000, 0x40ffff, sys16_tileram_r,   {sys16_tileram_w, &sys16_tileram}},
    {0x410000, 0x410fff, sys16_textram_r,   {sys16_textram_w, &sys16_textram}},
    {0x440000, 0x440fff, HANDLER_RAM,       {HANDLER_RAM, &sys16_spriteram}},
    {0x840000, 0x840fff, HANDLER_RAM,       {sys16_paletteram_w, &paletteram}},
    {0xc40000, 0xc40001, in_port_word_r<3>, {}},
    {0xc40002, 0xc40003, in_port_word_r<4>, {}},
    {0xc41002, 0xc41003, in_port_word_r<0>, {}},
    {0xc41004, 0xc41005, in_port_word_r<1>, {}},
    {0xc41000, 0xc41001, in_port_word_r<2>, {}},
    {0xc41006, 0xc41007, in_port_word_r<5>, {}},
    {0xc40006, 0xc40007, {},                system18_soundcmd_w},
    {0xc46600, 0xc46601, {},                system18_control_w},
    {0xc46800, 0xc46801, HANDLER_RAM,       {HANDLER_RAM, &bank_ram}},
    {0xc00000, 0xc0ffff, HANDLER_RAM,       HANDLER_RAM},
    {0xe40000, 0xe4ffff, HANDLER_RAM,       HANDLER_RAM},
    {0xfe0000, 0xfeffff, HANDLER_RAM,       HANDLER_RAM},
    idle_skip<0xffe02c, 0x308a, 0xffff>(),
    {0xffc000, 0xffffff, HANDLER_RAM,       {HANDLER_RAM, &sys16_workram}},
};

// The inputs and the control register sit together at 0xe40000 here. Port 5 has no row, which
// matches shdancer_ports with its five ports, and of the four bank words only the first is used by
// update_other.
constexpr MapRow<u16> shdancer_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x400000, 0x40ffff, sys16_tileram_r,   {sys16_tileram_w, &sys16_tileram}},
    {0x410000, 0x410fff, sys16_textram_r,   {sys16_textram_w, &sys16_textram}},
    {0x440000, 0x440fff, HANDLER_RAM,       {HANDLER_RAM, &sys16_spriteram}},
    {0x840000, 0x840fff, HANDLER_RAM,       {sys16_paletteram_w, &paletteram}},
    {0xe4000a, 0xe4000b, in_port_word_r<3>, {}},
    {0xe4000c, 0xe4000d, in_port_word_r<4>, {}},
    {0xe40000, 0xe40001, in_port_word_r<0>, {}},
    {0xe40002, 0xe40003, in_port_word_r<1>, {}},
    {0xe40008, 0xe40009, in_port_word_r<2>, {}},
    {0xfe0006, 0xfe0007, {},                system18_soundcmd_w},
    {0xe4001c, 0xe4001d, {},                system18_control_w},
    {0xc00000, 0xc00007, HANDLER_RAM,       {HANDLER_RAM, &bank_ram}},
    {0xe43034, 0xe43035, HANDLER_NOP,       HANDLER_NOP},
    {0xffc000, 0xffffff, HANDLER_RAM,       {HANDLER_RAM, &sys16_workram}},
};
// clang-format on

// The bootleg reads its inputs where Moon Walker has them.
constexpr auto shdancbl_map =
    amend_map(shdancer_map, {
                                {0xc40000, 0xc40001, in_port_word_r<3>, {}},
                                {0xc40002, 0xc40003, in_port_word_r<4>, {}},
                                {0xc41002, 0xc41003, in_port_word_r<0>, {}},
                                {0xc41004, 0xc41005, in_port_word_r<1>, {}},
                                {0xc41000, 0xc41001, in_port_word_r<2>, {}},
                            });

// --- Sound --------------------------------------------------------------------------------------

// The top two bits choose one of four runs of 8 KB banks.
void system18_bank_w(u32, u8 data) {
    // With the top two bits clear the value is the bank itself, 0 to 0x3f, and the default case
    // leaves it so.
    u32 bank = data;
    switch (data & 0xc0) {
    // In the three upper runs only the low five bits count, so bit 5 is dropped: 0x41 and 0x61
    // both give bank 0x11. The runs start at 0x10, 0x30 and 0x50 and are 0x20 banks long, without
    // a gap between them.
    case 0x40: bank = (data & 0x1fu) + 0x10; break;
    case 0x80: bank = (data & 0x1fu) + 0x30; break;
    case 0xc0: bank = (data & 0x1fu) + 0x50; break;
    default: break;
    }
    // Bank 0 begins at 0x10000, where the sound ROM is loaded. Writing 0x41 selects bank 0x11 and
    // yields 0x10000 + 0x22000 = 0x32000. The highest bank, 0x6f, yields 0xee000, beyond the
    // region's 0x90000 bytes, which is why the read goes through wrapped.
    board_18.bank_offset = 0x10000 + bank * 0x2000;
}

// Serves the 8 KB window at 0xa000 to 0xbfff, the size of one bank.
u8 system18_bank_r(u32 offset) {
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    // An empty region is caught first, since there is nothing to wrap an offset into; it reads as
    // 0xff.
    return sound.empty() ? 0xff : wrapped(sound, board_18.bank_offset + offset);
}

// clang-format off
constexpr MapRow<u8> system18_sound_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM,     HANDLER_NOP},
    {0xa000, 0xbfff, system18_bank_r, HANDLER_NOP},
    {0xc000, 0xc008, {},              RF5C68_reg_w},
    {0xd000, 0xdfff, RF5C68_r,        RF5C68_w},
    {0xe000, 0xffff, HANDLER_RAM,     HANDLER_RAM},
};

// The two FM chips have the same four ports, 0x10 apart, but only the first one's status can be
// read. Port 0xa0 moves the window that system18_bank_r serves.
constexpr MapRow<u8> system18_sound_io[] = {
    {0x80, 0x80, YM2612_status_a_0_r, YM2612_select_a_0_w},
    {0x81, 0x81, {},                  YM2612_data_a_0_w},
    {0x82, 0x82, {},                  YM2612_select_b_0_w},
    {0x83, 0x83, {},                  YM2612_data_b_0_w},
    {0x90, 0x90, {},                  YM2612_select_a_1_w},
    {0x91, 0x91, {},                  YM2612_data_a_1_w},
    {0x92, 0x92, {},                  YM2612_select_b_1_w},
    {0x93, 0x93, {},                  YM2612_data_b_1_w},
    {0xa0, 0xa0, {},                  system18_bank_w},
    {0xc0, 0xc0, sound_latch_r,       {}},
};
// clang-format on

constexpr YM3438Interface system18_ym3438{
    .num = 2, .baseclock = 8'000'000, .mixing_level = {40, 40}};
constexpr RF5C68Interface system18_rf5c68{.clock = 7'159'090, .volume = 100};

// --- Resets -------------------------------------------------------------------------------------

// What the System 18 video starts with: the second planes, text windows and priority thresholds.
constexpr Layers system18_layers() {
    // Designated initialisers must follow the order in which Layers declares its members. The text
    // windows meet without a gap: the low one runs from its default 0 to 31, the high one from 32
    // to its default 255.
    Layers l{.bg_priority_mode = 3,
             .fg_priority_mode = 3,
             .bg_priority_value = 0x1800,
             .fg_priority_value = 0x2000,
             .textlayer_lo_max = 31,
             .textlayer_hi_min = 32,
             .second_layers = true};
    // The games built on these layers inherit this marker; astorm_layers puts the default of
    // Layers back.
    l.sprite_list_end = 0x8000;
    return l;
}

// Both first planes shift by the same 9 pixels, so they stay aligned with each other. Sprites keep
// the default offset of -184.
constexpr Layers astorm_layers = [] {
    Layers l = system18_layers();
    l.bg_xoffset = l.fg_xoffset = -9;
    l.sprite_list_end = 0xffff;
    return l;
}();
// Lowers the background threshold from 0x1800 to 0x1000 and leaves the foreground's at 0x2000. The
// sprite offset lies 384 below the default of -184.
constexpr Layers moonwalk_layers = [] {
    Layers l = system18_layers();
    l.bg_priority_value = 0x1000;
    l.sprite_xoffset = -568;
    return l;
}();
constexpr Layers shdancer_layers = system18_layers();
// Differs from the original's layers only in the sprite offset, 115 above the default of -184.
constexpr Layers shdancbl_layers = [] {
    Layers l = system18_layers();
    l.sprite_xoffset = -69;
    return l;
}();

// Each entry is an offset and the byte to put there, so a 16-bit word takes two neighbouring
// entries. The offsets belong to this one program and mean nothing in another set.
constexpr Patch astorm_patches[] = {
    {0x2d6e, 0x32},  {0x2d6f, 0x3c},  {0x2d70, 0x80},  {0x2d71, 0},     {0x2d72, 0x33},
    {0x2d73, 0xc1},  {0x2ea2, 0x30},  {0x2ea3, 0x38},  {0x2ea4, 0xec},  {0x2ea5, 0xf6},
    {0x2ea6, 0x30},  {0x2ea7, 0x80},  {0x2e5c, 0x30},  {0x2e5d, 0x38},  {0x2e5e, 0xec},
    {0x2e5f, 0xe2},  {0x2e60, 0xc0},  {0x2e61, 0x7c},  {0x4cd8, 2},     {0x4cec, 3},
    {0x2dc6c, 0xe9}, {0x2dc64, 0x10}, {0x2dc65, 0x10}, {0x3a100, 0x10}, {0x3a101, 0x13},
    {0x3a102, 0x90}, {0x3a103, 0x2b}, {0x3a104, 0},    {0x3a105, 1},    {0x3a106, 0x0c},
    {0x3a107, 0},    {0x3a108, 0},    {0x3a109, 1},    {0x3a10a, 0x66}, {0x3a10b, 6},
    {0x3a10c, 0x42}, {0x3a10d, 0x40}, {0x3a10e, 0x54}, {0x3a10f, 0x8b}, {0x3a110, 0x60},
    {0x3a111, 2},    {0x3a112, 0x30}, {0x3a113, 0x1b}, {0x3a114, 0x34}, {0x3a115, 0xc0},
    {0x3a116, 0x34}, {0x3a117, 0xdb}, {0x3a118, 0x24}, {0x3a119, 0xdb}, {0x3a11a, 0x24},
    {0x3a11b, 0xdb}, {0x3a11c, 0x4e}, {0x3a11d, 0x75}, {0xaf8e, 0x66},  {0x3f9a, 0xec},
    {0x3f9b, 0x36},
};

constexpr Patch moonwalk_patches[] = {
    {0x70116, 0x4e}, {0x70117, 0x71}, {0x314a, 0x46}, {0x314b, 0x42}, {0x311b, 0x3f},
    {0x70212, 0x4e}, {0x70213, 0x71}, {0x70103, 0},   {0x70109, 0},   {0x7727, 0},
    {0x7729, 0},     {0x780d, 0},     {0x780f, 0},    {0x7861, 0},    {0x7863, 0},
    {0x7d47, 0},     {0x8533, 0},     {0x8535, 0},    {0x85bd, 0},    {0x85bf, 0},
    {0x9a4b, 0},     {0x9a4d, 0},     {0x9b2f, 0},    {0x9b31, 0},    {0xa05b, 0},
    {0xa05d, 0},     {0xa23f, 0},     {0xa241, 0},    {0x10159, 0},   {0x1015b, 0},
    {0x109fb, 0},    {0x109fd, 0},
};

constexpr Patch shdancrj_patches[] = {{0x6821, 0xdf}};
// The default for games without patches. It is a std::array because C++ has no built-in array of
// length zero, and a named object because the template binds a reference to it.
constexpr std::array<Patch, 0> no_patches{};

// Everything that varies is a template argument, so each combination becomes a distinct function
// without parameters that fits machine_reset_fn. The referenced layers and patch tables need
// static storage for that, which their place at namespace scope gives them.
template <const Layers& L, void (*Update)(), const auto& Patches = no_patches>
void machine_init_system18() {
    // Copies the whole block, so scrolls, pages and banks left from before the reset are gone
    // until the first update reads them anew.
    video.layers = L;
    video.update_proc = Update;
    apply_patches(Patches);
}

// Word 7 of bank RAM, address 0xa0000e in astorm_map. The other maps have no such word, so this
// variant belongs to that map alone.
constexpr auto update_astorm = update_system18<astorm_pages, 0xe / 2>;
constexpr auto update_other = update_system18<plain_pages, 0>;

// --- Machines -----------------------------------------------------------------------------------

template <const auto& MainMap, void (*Reset)()>
void construct_system18(MachineDescription& md) {
    // The 68000 takes its frame interrupt at level 4 on vertical blank. The sound CPU gets no such
    // interrupt here; its commands arrive by NMI from system18_soundcmd_w.
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(MainMap).vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 8'192'000)
        ->memory(system18_sound_map)
        .ports(system18_sound_io);
    md.machine_start_fn = system18_machine_start;
    md.machine_reset_fn = Reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 40 * 8, 28 * 8, {0, 319, 0, 223});
    md.gfx_decode_list = sys16_gfxdecodeinfo;
    // One colour for each word of palette RAM: all three maps give it 0x1000 bytes, that is 2048
    // words.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_system18, video_update_system18);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "3438", system18_ym3438);
    mdesc_add_sound(md, "5c68", system18_rf5c68);
}

constexpr auto construct_astorm =
    construct_system18<astorm_map,
                       machine_init_system18<astorm_layers, update_astorm, astorm_patches>>;
constexpr auto construct_moonwalk =
    construct_system18<moonwalk_map,
                       machine_init_system18<moonwalk_layers, update_other, moonwalk_patches>>;
constexpr auto construct_shdancer =
    construct_system18<shdancer_map, machine_init_system18<shdancer_layers, update_other>>;
constexpr auto construct_shdancbl =
    construct_system18<shdancbl_map, machine_init_system18<shdancbl_layers, update_other>>;
// Shares map, layers and update with the US game and differs only in its one patched byte.
constexpr auto construct_shdancrj =
    construct_system18<shdancer_map,
                       machine_init_system18<shdancer_layers, update_other, shdancrj_patches>>;

// --- Inits --------------------------------------------------------------------------------------

// The row-scroll tables lie at the top of text RAM; the sound program runs from a copy.
void init_system18() {
    // Comes before the setup fields below, so that their values stand whatever the common part has
    // set.
    sys16_common_init();
    // Word offsets: 0x7c0 is byte 0xf80 and 0x7e0 is byte 0xfc0. Each table has 0x20 words, and
    // the background's ends exactly with the 0x800 words of text RAM. The column-scroll tables are
    // not set here.
    setup.fg_rowscroll = 0x7c0;
    setup.bg_rowscroll = 0x7e0;
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    // The ROM is loaded at 0x10000, but the Z80 executes its fixed 0xa000 bytes from the start of
    // the region, which the ROM layout leaves unfilled. The source ends at 0x1a000, hence the size
    // test. The bytes at 0x10000 stay in place, since bank 0 shows them too.
    if (sound.size() >= 0x1a000) std::copy_n(sound.begin() + 0x10000, 0xa000, sound.begin());
}

void init_shdancbl() {
    init_system18();
    // 0xc0000 is the full size of the tile region, so all three plane ROMs are covered.
    invert_tiles(0xc0000);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto astorm_ports = join(
    player_port(1, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}),
    player_port(2, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}),
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_COIN4), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0x40, IPT_START3), active_low(0x80, IPT_COIN1)),
    coinage_port,
    port(dip(0x01, "2 Credits to Start", {{0x01, "Off", is_default}, {0x00, "On"}}),
         demo_sounds(0x02),
         dip(0x1c, "Difficulty",
             {{0x04, "Easiest"},
              {0x08, "Easier"},
              {0x0c, "Easy"},
              {0x1c, "Normal", is_default},
              {0x10, "Hard"},
              {0x14, "Harder"},
              {0x18, "Hardest"},
              {0x00, "Special"}}),
         dip(0x20, "Coin Chutes", {{0x20, "3", is_default}, {0x00, "1"}}),
         dip(0x40, "Unused", {{0x40, "Off", is_default}, {0x00, "On"}}),
         dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})),
    player_port(3, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}));

// The position in the join is the number that in_port_word_r takes in the map, so the order must
// not change. The third player's port comes last, as port 5, and carries its own start button
// because the system port has only the first two.
constexpr auto moonwalk_ports =
    join(player_port(1, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}),
         player_port(2, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
              active_low(0x08, IPT_TILT), active_low(0x10, IPT_START1),
              active_low(0x20, IPT_START2), active_low(0xc0, IPT_UNKNOWN)),
         coinage_port,
         port(dip(0x01, "2 Credits to Start", {{0x01, "Off", is_default}, {0x00, "On"}}),
              demo_sounds(0x02), dip(0x04, "Lives", {{0x04, "2", is_default}, {0x00, "3"}}),
              dip(0x08, "Player Vitality", {{0x08, "Low", is_default}, {0x00, "High"}}),
              dip(0x10, "Play Mode", {{0x10, "2 Players"}, {0x00, "3 Players", is_default}}),
              dip(0x20, "Coin Mode", {{0x20, "Common", is_default}, {0x00, "Individual"}}),
              difficulty(0xc0, 0x80, 0xc0, 0x40)),
         port(buttons(3, {0x01, 0x02, 0x04}), active_low(0x08, IPT_START3),
              joystick_8way(3, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40})));

// Ports 0 to 4, matching the five input rows of both Shadow Dancer maps.
constexpr auto shdancer_ports = join(
    player_port(1, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}),
    player_port(2, {.button1 = 0x01, .button2 = 0x02, .button3 = 0x04}), system_port, coinage_port,
    port(dip(0x01, "2 Credits to Start", {{0x01, "Off", is_default}, {0x00, "On"}}),
         demo_sounds(0x02),
         dip(0x0c, "Lives", {{0x00, "2"}, {0x0c, "3", is_default}, {0x08, "4"}, {0x04, "5"}}),
         difficulty(0x30, 0x20, 0x30, 0x10),
         dip(0xc0, "Time Adjust",
             {{0x00, "2.20"}, {0x40, "2.40"}, {0xc0, "3.00", is_default}, {0x80, "3.30"}})));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto system18_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x40000, {"", ""}),
    rom_region(REGION_TYPE_GFX1, 0xc0000, REGIONFLAG_DISPOSE), rom_series(0, 0x40000, {"", "", ""}),
    rom_region(REGION_TYPE_GFX2, 0x200000), rom_interleaved(0, 0x100000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x90000), rom_load("", 0x10000, 0x80000)));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 not_working = GAMEFLAG_NOT_WORKING;

// clang-format off
constexpr GameRecord astorm{"astorm", "", "1990", "Alien Storm", "Sega",
    construct_astorm, astorm_ports, system18_roms, not_working, init_system18};
constexpr GameRecord moonwalk{"moonwalk", "", "1990", "Moon Walker (Set 1)", "Sega",
    construct_moonwalk, moonwalk_ports, system18_roms, not_working, init_system18};
constexpr GameRecord shdancer{"shdancer", "", "1989", "Shadow Dancer (US)", "Sega",
    construct_shdancer, shdancer_ports, system18_roms, ORIENT_ROT0, init_system18};

// Builds a parent record that borrows Shadow Dancer's machine, inputs and init, and is flagged as
// not working. A game that gets a map of its own needs a full record instead.
constexpr GameRecord unknown_year(const char* name, const char* description) {
    return {name, "", "????", description, "Sega", construct_shdancer, shdancer_ports,
            system18_roms, not_working, init_system18};
}

// A clone takes over whatever its braces don't name. The second Alien Storm and Moon Walker sets
// thus inherit not_working, while their bootlegs replace the flags but keep the parent's machine,
// patches included. A parent must be defined above the table.
constexpr GameRecord games[] = {
    astorm,
    clone_of(astorm, "astorm2p", "Alien Storm (2 Player)"),
    clone_of(astorm, "astormbl", "Alien Storm (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0}),
    moonwalk,
    clone_of(moonwalk, "moonwlka", "Moon Walker (Set 2)"),
    clone_of(moonwalk, "moonwlkb", "Moon Walker (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0}),
    shdancer,
    clone_of(shdancer, "shdancbl", "Shadow Dancer (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_shdancbl,
              .flags = not_working, .init_fn = init_shdancbl}),
    clone_of(shdancer, "shdancrj", "Shadow Dancer (Japan)", {.construct_fn = construct_shdancrj}),
    unknown_year("aceattac", "Ace Attacker"),
    unknown_year("bloxeed", "Bloxeed"),
    unknown_year("cltchitr", "Clutch Hitter"),
    unknown_year("ddcrew", "DD Crew"),
    unknown_year("lghost", "Laser Ghost"),
};
// clang-format on

}  // namespace
}  // namespace vesk::system16

namespace vesk {
// A const object at namespace scope is private to its source file by default; extern gives the
// table external linkage, while the records behind it stay in the unnamed namespace.
extern const GameTable system18_games{system16::games};
}  // namespace vesk
