// The System 16A and 16B games. Each is the standard board with its devices where its Wiring puts
// them, a few rows of its own, and a reset that tells the video how its program lays out sprites,
// pages and scrolls.
#include "drivers/common/games.h"
#include "drivers/sega/system16_custom.h"
#include "drivers/sega/system16_ports.h"

namespace vesk::system16 {
namespace {

// --- Resets -------------------------------------------------------------------------------------

constexpr std::array<Patch, 0> no_patches{};

template <const Layers& L, void (*Update)(), const auto& Patches = no_patches>
void reset() {
    video.layers = L;
    video.update_proc = Update;
    apply_patches(Patches);
}

using Bank = std::array<u8, 16>;
constexpr Bank bank_1{0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 1, 0, 0};
constexpr Bank bank_2{0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0};
constexpr Bank bank_3{0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15};
constexpr Bank bank_4{0, 1, 4, 5, 8, 9, 0, 0, 2, 3, 6, 7, 10, 11, 0, 0};
constexpr Bank bank_5{0, 2, 4, 6, 1, 3, 5, 7, 0, 0, 0, 0, 0, 0, 0, 3};
constexpr Bank bank_6{0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Bank bank_7{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 3, 0};
constexpr Bank bank_8{2, 0, 1, 0, 3, 0, 0, 3, 0, 0, 0, 2, 0, 1, 0, 0};

// The 16A games: 16A sprites, the text of mode 1 and planes moved seven pixels.
constexpr Layers layers_16a(int sprite_xoffset) {
    Layers l{.bg_xoffset = 7, .fg_xoffset = 7, .textmode = 1};
    l.sprite_format = SpriteFormat::system16a;
    l.sprite_xoffset = sprite_xoffset;
    return l;
}

constexpr Layers with_bank(Layers l, Bank bank) {
    l.obj_bank = bank;
    return l;
}

constexpr Layers plain_16b{};
constexpr Layers bank1_16b = with_bank({}, bank_1);

constexpr TileBanks work_word_banks(u32 offset) {
    return {.kind = TileBanks::one_word, .from_work_ram = true, .offset = offset};
}
constexpr TileBanks bank_ram_word1{.kind = TileBanks::one_word, .offset = 1};
constexpr TileBanks bank_ram_pair{.kind = TileBanks::two_words};

constexpr MapRow<u16> sound_at(u32 address) { return {address, address + 1, {}, sys16_soundcmd_w}; }
constexpr MapRow<u16> no_op(u32 start, u32 end) { return {start, end, HANDLER_NOP, HANDLER_NOP}; }
constexpr MapRow<u16> ram(u32 start, u32 end) { return {start, end, HANDLER_RAM, HANDLER_RAM}; }
constexpr MapRow<u16> bank_ram_row(u32 start, u32 end) {
    return {start, end, HANDLER_RAM, {HANDLER_RAM, &bank_ram}};
}

void eswat_tile_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.tile_bank_latch = data & 0xff;
}

// The inputs that Tough Turf's program finds in the high byte of RAM words.
template <int Port>
u16 tturf_input_r(u32 offset, u16) {
    return u16(input_port_read(Port) << 8 | (sys16_workram[0x1e6 / 2 + offset] & 0xff));
}

// Wrestle War's system inputs share a word of work RAM.
u16 wrestwar_system_r(u32, u16) {
    return u16((sys16_workram[0x2082 / 2] & 0xff00) | (input_port_read(2) & 0xff));
}

// Flash Point's protection answers with the system inputs in both bytes.
u16 fpoint_protection_r(u32, u16) {
    const u16 value = input_port_read(2) & 0xff;
    return u16(value << 8 | value);
}

// --- 16A ----------------------------------------------------------------------------------------

constexpr Wiring w16a_2ffff{.rom_end = 0x2ffff, .order_16a = true};
constexpr Wiring w16a_3ffff{.rom_end = 0x3ffff, .order_16a = true};

constexpr auto alexkidd_map =
    amend_map(standard_map<w16a_3ffff>(), {
                                              no_op(0xc40002, 0xc40005),
                                              {0xc60000, 0xc60001, HANDLER_NOP, {}},
                                              idle_skip<0xfff108, 0x242c, 0xffff>(),
                                          });
constexpr Layers alexkidd_layers = [] {
    Layers l = layers_16a(-188);
    l.bg_priority_mode = 1;
    return l;
}();

constexpr auto bodyslam_map = standard_map<w16a_2ffff>();
constexpr Layers bodyslam_layers = [] {
    Layers l = layers_16a(-188);
    l.bg_priority_mode = 2;
    l.bg_priority_value = 0x0e00;
    l.textlayer_lo_max = 31;
    l.textlayer_hi_min = 32;
    return l;
}();

constexpr auto mjleague_map =
    amend_map(standard_map<w16a_2ffff>(), {
                                              {0xc40002, 0xc40003, sys16_control_r, {}},
                                              {0xc41000, 0xc41007, mjleague_input_r, {}},
                                              {0xc60000, 0xc60001, HANDLER_NOP, {}},
                                          });
constexpr Layers mjleague_layers = layers_16a(-189);
constexpr Patch mjleague_patches[] = {{0xbd42, 0x66}};

void update_mjleague() {
    update_16a();
    set_pages(video.layers.bg_page, sys16_textram[0xe8c / 2], {1, 0, 3, 2});
    set_pages(video.layers.fg_page, sys16_textram[0xe8e / 2], {1, 0, 3, 2});
}

constexpr MapRow<u16> quartet_inputs[] = {
    {0xc40002, 0xc40003, sys16_control_r, {}},   {0xc41000, 0xc41001, in_port_word_r<0>, {}},
    {0xc41002, 0xc41003, in_port_word_r<1>, {}}, {0xc41004, 0xc41005, in_port_word_r<2>, {}},
    {0xc41006, 0xc41007, in_port_word_r<3>, {}}, {0xc42000, 0xc42001, in_port_word_r<4>, {}},
    {0xc42002, 0xc42003, in_port_word_r<5>, {}}, idle_skip<0xffc800, 0x89b2, 0xffff>(),
};
constexpr auto quartet_map = amend_map(standard_map<w16a_2ffff>(), quartet_inputs);
constexpr auto quartet2_map =
    amend_map(standard_map<w16a_2ffff>(), {
                                              {0xc40002, 0xc40003, sys16_control_r, {}},
                                              idle_skip<0xffc800, 0x8f6c, 0xffff>(),
                                          });
constexpr Layers quartet_layers = layers_16a(-188);

constexpr auto shinobia_map = standard_map<w16a_3ffff>();
constexpr Layers shinobia_layers = [] {
    Layers l = with_bank(layers_16a(-188), bank_5);
    l.tilebank_switch = 0x2000;
    l.palette_mode = 1;
    return l;
}();

constexpr auto fantzone_map =
    amend_map(standard_map<w16a_2ffff>(), {
                                              idle_skip<0xffc22a, 0x91b2, 0xffff>(),
                                              {0xc60000, 0xc60003, {}, HANDLER_NOP},
                                          });
constexpr auto fantzono_map =
    amend_map(fantzone_map, {
                                {0xc40000, 0xc40001, HANDLER_RAM, sys16_7751_soundcmd_w},
                                ram(0xc40002, 0xc40003),
                            });
// Fantasy Zone's program places its planes itself: they keep no offset of their own.
constexpr Layers fantzone_layers = [] {
    Layers l = layers_16a(-190);
    l.bg_xoffset = l.fg_xoffset = 0;
    l.sprite_format = SpriteFormat::fantzone;
    l.fg_priority_mode = 3;
    l.fg_priority_value = 0xd000;
    return l;
}();
constexpr Patch fantzone_patches[] = {{0x2135, 0x16}, {0x3649, 0x16}, {0x35e9, 0}};
constexpr Patch fantzono_patches[] = {{0x20e7, 0x16}, {0x30ef, 0x16}, {0x308f, 0}};

// --- 16B ----------------------------------------------------------------------------------------

constexpr auto aliensyn_map =
    amend_map(standard_map<Wiring{.rom_end = 0x2ffff}>(), {
                                                              sound_at(0xc00006),
                                                          });
constexpr Layers aliensyn_layers = [] {
    Layers l = with_bank({}, bank_1);
    l.bg_priority_mode = 1;
    l.fg_priority_mode = 1;
    return l;
}();

constexpr auto altbeast_map =
    amend_map(standard_map<Wiring{}>(), {
                                            {0xc41004, 0xc41005, HANDLER_NOP, {}},
                                            idle_skip<0xfff01c, 0x3994, 0x100>(),
                                            sound_at(0xfe0006),
                                        });
constexpr Layers altbeas2_layers = with_bank({}, bank_2);
constexpr auto update_altbeast = update_16b<work_word_banks(0x3094)>;

u16 all_ones_r(u32, u16) { return 0xff; }

constexpr auto altbeast_fixed_map =
    amend_map(altbeast_map, {
                                {0xc41004, 0xc41005, all_ones_r, {}},
                            });

constexpr MapRow<u16> atomicp_rows[] = {
    {0xc41000, 0xc41001, in_port_word_r<0>, {}},
    {0xc41002, 0xc41003, in_port_word_r<1>, {}},
    {0xc41004, 0xc41005, in_port_word_r<3>, {}},
    {0xc41006, 0xc41007, in_port_word_r<4>, {}},
    {0x080000, 0x080003, {}, atomicp_ym2413_w},
    ram(0xc40000, 0xc40001),
    {0x3f0000, 0x3f0003, {}, HANDLER_NOP},
    {0x440000, 0x44ffff, HANDLER_RAM, {HANDLER_RAM, &sys16_spriteram}},
};
constexpr auto atomicp_map = amend_map(standard_map<Wiring{.rom_end = 0x1ffff}>(), atomicp_rows);

constexpr auto aurail_map =
    amend_map(standard_map<Wiring{.rom_end = 0xbffff}>(), {
                                                              ram(0x3f0000, 0x3fffff),
                                                              bank_ram_row(0xfc0000, 0xfc0fff),
                                                              idle_skip<0xffe74e, 0xe4e, 0>(),
                                                              sound_at(0xfe0006),
                                                          });
constexpr Layers aurail_layers = [] {
    Layers l{.bg_priority_mode = 1};
    l.sprite_format = SpriteFormat::aurail;
    l.sprite_list_end = 0x8000;
    return l;
}();

constexpr Wiring bayroute_wiring{.rom_end = 0xbffff,
                                 .tileram = 0x700000,
                                 .textram = 0x710000,
                                 .textram_end = 0x710fff,
                                 .spriteram = 0x600000,
                                 .spriteram_end = 0x600fff,
                                 .paletteram = 0x800000,
                                 .io = 0x900000,
                                 .workram = 0};
constexpr auto bayroute_map =
    amend_map(standard_map<bayroute_wiring>(), {
                                                   ram(0x500000, 0x503fff),
                                                   sound_at(0xff0006),
                                               });
constexpr Layers bayroute_layers = [] {
    Layers l = with_bank({}, bank_1);
    l.sprite_format = SpriteFormat::aurail;
    l.sprite_list_end = 0xc000;
    return l;
}();

constexpr auto dduxbl_map =
    amend_map(standard_map<Wiring{.rom_end = 0xbffff}>(),
              {
                  {0xc41004, 0xc41005, in_port_word_r<1>, {}},
                  idle_skip<0xfff6e0, 0x502, 0xffff>(),
                  sound_at(0xc40006),
                  {0xc46000, 0xc4603f, HANDLER_RAM, {HANDLER_RAM, &scroll_ram}},
              });
constexpr Layers dduxbl_layers = [] {
    Layers l = with_bank({}, bank_1);
    l.sprite_xoffset = -72;
    return l;
}();
constexpr Patch dduxbl_patches[] = {
    {0x1eb2e, 1}, {0x1eb2f, 1}, {0x23132, 1}, {0x23133, 1}, {0x24a9a, 1}, {0x24a9b, 1},
    {0x1eb3c, 0}, {0x1eb3d, 0}, {0x23140, 0}, {0x23141, 0}, {0x24aa8, 0}, {0x24aa9, 0},
};

constexpr auto eswat_map =
    amend_map(standard_map<Wiring{.rom_end = 0x7ffff, .textram_end = 0x418fff}>(),
              {
                  {0x3e2000, 0x3e2001, {}, eswat_tile_bank_w},
                  idle_skip<0xffc454, 0x65c, 0xffff>(),
                  sound_at(0xc42006),
                  {0xc80000, 0xc80001, {}, HANDLER_NOP},
              });
constexpr Layers eswat_layers = [] {
    Layers l = with_bank({}, bank_3);
    l.sprite_xoffset = -572;
    return l;
}();
constexpr Patch eswat_patches[] = {{0x3897, 0x11}};

constexpr auto fpoint_map = amend_map(standard_map<Wiring{.rom_end = 0x1ffff}>(),
                                      {
                                          {0x601000, 0x601001, in_port_word_r<2>, {}},
                                          {0x601002, 0x601003, in_port_word_r<0>, {}},
                                          {0x601004, 0x601005, in_port_word_r<1>, {}},
                                          {0x600000, 0x600001, in_port_word_r<4>, {}},
                                          {0x600002, 0x600003, in_port_word_r<3>, {}},
                                          sound_at(0x600006),
                                          {0x02002e, 0x020049, fpoint_protection_r, {}},
                                          {0x44302a, 0x44304d, fpoint_protection_r, {}},
                                          {0xfe003e, 0xfe003f, fpoint_protection_r, {}},
                                      });
constexpr Patch fpoint_patches[] = {
    {0x454, 0x33}, {0x455, 0xf8}, {0x456, 0xe0},  {0x457, 0xe2}, {0x8ce8, 0x16}, {0x8ce9, 0x66},
    {0x17687, 0},  {0x7bed, 4},   {0x7ea8, 0x61}, {0x7ea9, 0},   {0x7eaa, 0x84}, {0x7eab, 0x16},
    {0x2c0, 0xe7}, {0x2c1, 0x48}, {0x2c2, 0xe7},  {0x2c3, 0x49}, {0x2c4, 4},     {0x2c5, 0x40},
    {0x2c6, 0},    {0x2c7, 0x10}, {0x2c8, 0x4e},  {0x2c9, 0x75},
};

constexpr Wiring goldnaxe_wiring{.rom_end = 0xbffff,
                                 .tileram = 0x100000,
                                 .textram = 0x110000,
                                 .textram_end = 0x110fff,
                                 .spriteram = 0x200000,
                                 .spriteram_end = 0x200fff,
                                 .paletteram = 0x140000};
constexpr MapRow<u16> goldnaxe_work_hooks[] = {
    {0xffecd0, 0xffecd1, goldnaxe_players_r, {}},
    {0xffec96, 0xffec97, goldnaxe_system_r, {}},
    {0xffecfc, 0xffecfd, HANDLER_RAM, goldnaxe_sound_w},
};
constexpr auto goldnaxe_map =
    amend_map(standard_map<goldnaxe_wiring>(), {
                                                   goldnaxe_work_hooks[0],
                                                   goldnaxe_work_hooks[1],
                                                   goldnaxe_work_hooks[2],
                                                   idle_skip<0xffec1c, 0x3cb0, 0xffff>(),
                                                   ram(0x1f0000, 0x1f0003),
                                                   {0xc43000, 0xc43001, {}, HANDLER_NOP},
                                               });
// The multiplier's upper words, of which the last is the product.
u16 multiplier_upper_r(u32 offset, u16 mem_mask) { return multiplier_r(offset + 2, mem_mask); }

constexpr auto goldnaxa_map = amend_map(standard_map<Wiring{.rom_end = 0x7ffff,
                                                            .tileram = 0x100000,
                                                            .textram = 0x110000,
                                                            .textram_end = 0x110fff,
                                                            .spriteram = 0x200000,
                                                            .spriteram_end = 0x200fff,
                                                            .paletteram = 0x140000}>(),
                                        {
                                            goldnaxe_work_hooks[0],
                                            goldnaxe_work_hooks[1],
                                            goldnaxe_work_hooks[2],
                                            idle_skip<0xffec1c, 0x3ca0, 0xffff>(),
                                            ram(0x1f2000, 0x1f2003),
                                            {0x1f0000, 0x1f0003, multiplier_r, multiplier_w},
                                            {0x1f0004, 0x1f0007, multiplier_upper_r, {}},
                                            {0x1e0000, 0x1e0009, comparator_r, comparator_w},
                                            {0x1f1000, 0x1f1009, comparator_r, comparator_w},
                                        });
constexpr Layers goldnaxe_layers = with_bank({}, bank_4);
constexpr auto update_goldnaxe = update_16b<work_word_banks(0x2c94)>;
constexpr Patch goldnaxa_patches[] = {{0x3ca2, 0x60}, {0x3ca3, 0x1e}};

constexpr auto hwchamp_map =
    amend_map(standard_map<Wiring{.rom_end = 0x3ffff, .player_ports = false}>(),
              {
                  bank_ram_row(0x3f0000, 0x3fffff),
                  {0xc43020, 0xc43025, hwchamp_analog_r, hwchamp_analog_w},
                  {0xc43034, 0xc43035, {}, HANDLER_NOP},
                  {0xc40000, 0xc40001, {}, hwchamp_control_w},
                  sound_at(0xfe0006),
              });
constexpr Layers hwchamp_layers = [] {
    Layers l{};
    l.sprite_list_end = 0xc000;
    return l;
}();

constexpr auto passsht_map = amend_map(standard_map<Wiring{.rom_end = 0x1ffff}>(),
                                       {
                                           {0xc41004, 0xc41005, in_port_word_r<1>, {}},
                                           sound_at(0xc42006),
                                       });
constexpr Layers passshot_layers(int xoffset) {
    Layers l{};
    l.sprite_format = SpriteFormat::passshot;
    l.sprite_xoffset = xoffset;
    return l;
}
constexpr Layers passsht_layers = passshot_layers(-72);
constexpr Layers passht4b_layers = passshot_layers(-184);
constexpr Patch passsht_patches[] = {{0x13a8, 0xc0}};
constexpr Patch passht4b_patches[] = {{0x138a, 0xc0}};

constexpr auto passht4b_map = amend_map(standard_map<Wiring{.rom_end = 0x1ffff}>(),
                                        {
                                            {0xc41000, 0xc41007, passht4b_input_r, {}},
                                            {0xc43000, 0xc43001, in_port_word_r<0>, {}},
                                            {0xc43002, 0xc43003, in_port_word_r<1>, {}},
                                            {0xc43004, 0xc43005, in_port_word_r<5>, {}},
                                            {0xc43006, 0xc43007, in_port_word_r<6>, {}},
                                            {0xc4600a, 0xc4600b, {}, sys16_control_w},
                                        });

constexpr Wiring riotcity_wiring{.rom_end = 0xbffff,
                                 .tileram = 0xfa0000,
                                 .textram = 0xfb0000,
                                 .textram_end = 0xfb0fff,
                                 .spriteram = 0xf40000,
                                 .spriteram_end = 0xf40fff,
                                 .paletteram = 0xf60000,
                                 .io = 0xf80000};
constexpr auto riotcity_map =
    amend_map(standard_map<riotcity_wiring>(), {
                                                   ram(0x3f0000, 0x3fffff),
                                                   bank_ram_row(0xf20000, 0xf20fff),
                                                   sound_at(0xf00006),
                                                   idle_skip<0xffecde, 0x3ce, 0>(),
                                               });
constexpr Layers riotcity_layers = [] {
    Layers l = with_bank({.bg_priority_mode = 1}, bank_4);
    l.sprite_format = SpriteFormat::aurail;
    l.sprite_list_end = 0x8000;
    return l;
}();

template <int Port>
u16 inverted_port_r(u32, u16) {
    return u16(~input_port_read(Port) & 0xff);
}

constexpr auto sdi_map = amend_map(standard_map<Wiring{.rom_end = 0x2ffff}>(),
                                   {
                                       {0xc41004, 0xc41005, in_port_word_r<0>, {}},
                                       {0xc41002, 0xc41003, in_port_word_r<1>, {}},
                                       {0xc42004, 0xc42005, in_port_word_r<4>, {}},
                                       {0xc43000, 0xc43001, inverted_port_r<5>, {}},
                                       {0xc43004, 0xc43005, in_port_word_r<6>, {}},
                                       {0xc43008, 0xc43009, in_port_word_r<7>, {}},
                                       {0xc4300c, 0xc4300d, in_port_word_r<8>, {}},
                                       sound_at(0x123406),
                                       {0xc60000, 0xc60001, HANDLER_NOP, {}},
                                       idle_skip<0xffc400, 0x5326, 0xffff>(),
                                   });
constexpr Patch sdi_patches[] = {{0x102f2, 0}, {0x102f3, 2}};

constexpr auto shinobi_map =
    amend_map(standard_map<Wiring{}>(), {
                                            no_op(0xc43000, 0xc43001),
                                            idle_skip<0xfff01c, 0x32e0, 0x100>(),
                                            sound_at(0xfe0006),
                                        });
constexpr Layers shinobi_layers = [] {
    Layers l = with_bank({}, bank_1);
    l.palette_mode = 1;
    return l;
}();

constexpr auto tetris_map =
    amend_map(standard_map<Wiring{.rom_end = 0x1ffff}>(), {
                                                              bank_ram_row(0x418000, 0x41803f),
                                                              sound_at(0xc42006),
                                                              no_op(0xc43034, 0xc43035),
                                                              no_op(0xc80000, 0xc80001),
                                                          });
constexpr Layers tetris_layers = [] {
    Layers l{};
    l.sprite_xoffset = -64;
    return l;
}();
constexpr Patch tetris_patches[] = {{0xba6, 0x4e}, {0xba7, 0x71}};

constexpr auto timscanr_map = amend_map(standard_map<Wiring{.rom_end = 0x2ffff}>(),
                                        {
                                            {0xc41004, 0xc41005, in_port_word_r<5>, {}},
                                            idle_skip<0xffc00c, 0x1044c, 0>(),
                                            sound_at(0xfe0006),
                                        });
constexpr Layers timscanr_layers = with_bank({.textmode = 1}, bank_1);

constexpr auto toryumon_map =
    amend_map(standard_map<Wiring{.io = 0xe40000}>(), {
                                                          bank_ram_row(0x3e2000, 0x3e2003),
                                                          {0xe41004, 0xe41005, HANDLER_NOP, {}},
                                                          sound_at(0xfe0006),
                                                      });

constexpr Wiring tturf_wiring{.rom_end = 0x3ffff,
                              .spriteram = 0x300000,
                              .spriteram_end = 0x300fff,
                              .paletteram = 0x500000,
                              .io = 0x600000,
                              .workram = 0};
constexpr MapRow<u16> tturf_rows[] = {
    {0x2001e6, 0x2001e7, tturf_input_r<2>, {}},
    {0x2001e8, 0x2001e9, tturf_input_r<0>, {}},
    {0x2001ea, 0x2001eb, tturf_input_r<1>, {}},
    {0x200000, 0x203fff, HANDLER_RAM, {HANDLER_RAM, &sys16_workram}},
};
constexpr auto tturf_map = amend_map(standard_map<tturf_wiring>(), tturf_rows);
constexpr auto tturfbl_map = amend_map(tturf_map, {
                                                      {0x600000, 0x600001, in_port_word_r<4>, {}},
                                                      {0x600002, 0x600003, in_port_word_r<3>, {}},
                                                      {0x601000, 0x601001, in_port_word_r<2>, {}},
                                                      {0x601002, 0x601003, in_port_word_r<0>, {}},
                                                      {0x601004, 0x601005, in_port_word_r<1>, {}},
                                                      sound_at(0x600006),
                                                      no_op(0xc44000, 0xc44001),
                                                      ram(0xc46000, 0xc4601f),
                                                  });
constexpr Layers tturf_layers(Bank bank, int xoffset = -184) {
    Layers l = with_bank({}, bank);
    l.sprite_list_end = 0xc000;
    l.sprite_xoffset = xoffset;
    return l;
}
constexpr Layers tturf_bank6 = tturf_layers(bank_6);
constexpr Layers tturf_bank7 = tturf_layers(bank_7);
constexpr Layers tturfbl_layers = tturf_layers(bank_1, -72);

constexpr auto wb3_map =
    amend_map(standard_map<Wiring{}>(), {
                                            {0x3f0000, 0x3f0003, {}, HANDLER_NOP},
                                            {0xffc008, 0xffc009, {}, HANDLER_NOP},
                                        });
constexpr auto wb3bl_map = amend_map(standard_map<Wiring{.workram = 0xff0000}>(),
                                     {
                                         {0xc41004, 0xc41005, in_port_word_r<1>, {}},
                                         sound_at(0xc42006),
                                         no_op(0xc44000, 0xc44001),
                                         ram(0xc46000, 0xc4601f),
                                     });
constexpr Layers wb3_layers = with_bank({}, bank_8);
constexpr Patch wb3bl_patches[] = {
    {0x17058, 0x4e}, {0x17059, 0xb9}, {0x1705a, 0},    {0x1705b, 0},    {0x1705c, 9},
    {0x1705d, 0xdc}, {0x1705e, 0x4e}, {0x1705f, 0xf9}, {0x17060, 0},    {0x17061, 1},
    {0x17062, 0x70}, {0x17063, 0xe0}, {0x1a3a, 0x31},  {0x1a3b, 0x7c},  {0x1a3c, 0x80},
    {0x1a3d, 0},     {0x23df8, 0x14}, {0x23df9, 0x41}, {0x23dfa, 0x10}, {0x23dfd, 0x14},
    {0x23dff, 0x1c},
};

constexpr Wiring wrestwar_wiring{.rom_end = 0xbffff,
                                 .tileram = 0x100000,
                                 .textram = 0x110000,
                                 .textram_end = 0x110fff,
                                 .spriteram = 0x200000,
                                 .spriteram_end = 0x200fff,
                                 .paletteram = 0x300000};
constexpr auto wrestwar_map =
    amend_map(standard_map<wrestwar_wiring>(), {
                                                   {0xc41000, 0xc41001, HANDLER_UNMAPPED, {}},
                                                   bank_ram_row(0x400000, 0x400003),
                                                   no_op(0xc43034, 0xc43035),
                                                   {0xffe082, 0xffe083, wrestwar_system_r, {}},
                                                   sound_at(0xffe08e),
                                               });
constexpr Layers wrestwar_layers{.bg_priority_mode = 2, .bg_priority_value = 0x0a00};

// The sets whose program runs from ROM and work RAM alone, through a decryption that is not
// known. The board's video and latches stay where the 16B board has them, so that whatever the
// program writes there shows.
constexpr auto rom_ram_map = standard_map<Wiring{.rom_end = 0xfffff, .workram = 0xff0000}>();

// --- Machines -----------------------------------------------------------------------------------

constexpr auto construct_alexkidd =
    construct<alexkidd_map, Sound::n7751, reset<alexkidd_layers, update_16a>>;
constexpr auto construct_bodyslam =
    construct<bodyslam_map, Sound::n7751, reset<bodyslam_layers, update_bodyslam>>;
constexpr auto construct_mjleague =
    construct<mjleague_map, Sound::n7751,
              reset<mjleague_layers, update_mjleague, mjleague_patches>>;
constexpr auto construct_quartet =
    construct<quartet_map, Sound::n7751, reset<quartet_layers, update_quartet>>;
constexpr auto construct_quartet2 =
    construct<quartet2_map, Sound::n7751, reset<quartet_layers, update_quartet>>;
constexpr auto construct_shinobia =
    construct<shinobia_map, Sound::n7751, reset<shinobia_layers, update_16a>>;
constexpr auto construct_fantzone = construct<fantzone_map, Sound::ym2151_only,
                                              reset<fantzone_layers, update_16a, fantzone_patches>>;
constexpr auto construct_fantzono = construct<fantzono_map, Sound::ym2151_only,
                                              reset<fantzone_layers, update_16a, fantzono_patches>>;

constexpr auto construct_aliensyn =
    construct<aliensyn_map, Sound::upd7759, reset<aliensyn_layers, update_16b<>>>;
constexpr auto construct_altbeast =
    construct<altbeast_fixed_map, Sound::upd7759, reset<plain_16b, update_altbeast>>;
constexpr auto construct_altbeas2 =
    construct<altbeast_fixed_map, Sound::upd7759, reset<altbeas2_layers, update_altbeast>>;
constexpr auto construct_aurail =
    construct<aurail_map, Sound::upd7759, reset<aurail_layers, update_16b<bank_ram_word1>>>;
constexpr auto construct_bayroute =
    construct<bayroute_map, Sound::upd7759, reset<bayroute_layers, update_16b<>>>;
constexpr auto construct_dduxbl =
    construct<dduxbl_map, Sound::ym2151_only, reset<dduxbl_layers, update_dduxbl, dduxbl_patches>>;
constexpr auto construct_eswat =
    construct<eswat_map, Sound::upd7759, reset<eswat_layers, update_eswat, eswat_patches>>;
constexpr auto construct_fpoint =
    construct<fpoint_map, Sound::ym2151_only, reset<plain_16b, update_16b<>, fpoint_patches>>;
constexpr auto construct_goldnaxe =
    construct<goldnaxe_map, Sound::upd7759, reset<goldnaxe_layers, update_goldnaxe>>;
constexpr auto construct_goldnaxa =
    construct<goldnaxa_map, Sound::upd7759,
              reset<goldnaxe_layers, update_goldnaxe, goldnaxa_patches>>;
constexpr auto construct_hwchamp =
    construct<hwchamp_map, Sound::upd7759, reset<hwchamp_layers, update_16b<bank_ram_pair>>>;
constexpr auto construct_passsht =
    construct<passsht_map, Sound::upd7759,
              reset<passsht_layers, update_passshot<0x34bc>, passsht_patches>>;
constexpr auto construct_passht4b =
    construct<passht4b_map, Sound::upd7759,
              reset<passht4b_layers, update_passshot<0x34cc>, passht4b_patches>>;
constexpr auto construct_riotcity =
    construct<riotcity_map, Sound::upd7759, reset<riotcity_layers, update_16b<bank_ram_pair>>>;
constexpr auto construct_sdi =
    construct<sdi_map, Sound::ym2151_only, reset<bank1_16b, update_16b<>, sdi_patches>>;
constexpr auto construct_shinobi =
    construct<shinobi_map, Sound::upd7759, reset<shinobi_layers, update_16b<>>>;
constexpr auto construct_tetris =
    construct<tetris_map, Sound::ym2151_only, reset<tetris_layers, update_tetris, tetris_patches>>;
constexpr auto construct_timscanr =
    construct<timscanr_map, Sound::upd7759, reset<timscanr_layers, update_16b<>>>;
constexpr auto construct_toryumon =
    construct<toryumon_map, Sound::upd7759, reset<plain_16b, update_16b<bank_ram_pair>>>;
constexpr auto construct_tturf =
    construct<tturf_map, Sound::upd7759, reset<tturf_bank6, update_16b<>>>;
constexpr auto construct_tturfu =
    construct<tturf_map, Sound::upd7759, reset<tturf_bank7, update_16b<>>>;
constexpr auto construct_tturfbl =
    construct<tturfbl_map, Sound::upd7759, reset<tturfbl_layers, update_tturfbl>>;
constexpr auto construct_wb3 =
    construct<wb3_map, Sound::ym2151_only, reset<wb3_layers, update_16b<>>>;
constexpr auto construct_wb3bl =
    construct<wb3bl_map, Sound::ym2151_only, reset<wb3_layers, update_wb3bl, wb3bl_patches>>;
constexpr auto construct_wrestwar =
    construct<wrestwar_map, Sound::upd7759, reset<wrestwar_layers, update_16b<bank_ram_word1>>>;
constexpr auto construct_rom_ram =
    construct<rom_ram_map, Sound::ym2151_only, reset<plain_16b, nullptr>>;

void construct_atomicp(MachineDescription& md) {
    construct_base(md, atomicp_map, Sound::ym2413);
    md.machine_reset_fn = reset<plain_16b, update_16b<>>;
    mdesc_find_cpu(md, "main")->vblank_irq(atomicp_interrupt, 2);
}

// --- Inits --------------------------------------------------------------------------------------

void init_bg_transparent() {
    sys16_common_init();
    setup.bg_transparent = true;
}

void init_bodyslam() {
    init_bg_transparent();
    sys16_vblank_hook = bodyslam_timer;
}

void init_wrestwar() {
    init_bg_transparent();
    setup.bg_colscroll = 0xf40 / 2;
    setup.fg_colscroll = 0xf00 / 2;
    setup.rowscroll_scroll = 0x8000;
}

void init_sdi() {
    sys16_common_init();
    setup.bg_rowscroll = 0xfc0 / 2;
    setup.rowscroll_scroll = 0xff00;
}

void init_eswat() {
    sys16_common_init();
    setup.fg_rowscroll = 0xf80 / 2;
    setup.rowscroll_scroll = 0x8000;
}

template <u32 Length>
void init_bootleg() {
    sys16_common_init();
    invert_tiles(Length);
}

// --- ROMs ---------------------------------------------------------------------------------------

struct Roms {
    u32 program;  // bytes, in an even and an odd ROM
    Sound sound = Sound::upd7759;
    u32 tiles = 0x30000;
    u32 sprites = 0x80000;
    u32 samples = 0x20000;  // of the N7751, or the uPD7759's banks
};

template <Roms R>
constexpr auto board_roms() {
    RomRows<16> rows;
    rows.append(rom_region(REGION_TYPE_CPU1, R.program));
    rows.append(rom_interleaved(0, R.program / 2, {"", ""}));
    rows.append(rom_region(REGION_TYPE_GFX1, R.tiles, REGIONFLAG_DISPOSE));
    rows.append(rom_series(0, R.tiles / 3, {"", "", ""}));
    rows.append(rom_region(REGION_TYPE_GFX2, R.sprites));
    rows.append(rom_interleaved(0, R.sprites / 2, {"", ""}));
    if (R.sound == Sound::upd7759) {
        rows.append(rom_region(REGION_TYPE_CPU2, 0x10000 + R.samples));
        rows.append(rom_load("", 0, 0x8000));
        rows.append(rom_load("", 0x10000, R.samples));
    } else if (R.sound != Sound::ym2413) {
        rows.append(rom_region(REGION_TYPE_CPU2, 0x10000));
        rows.append(rom_load("", 0, 0x8000));
    }
    if (R.sound == Sound::n7751) {
        rows.append(rom_region(REGION_TYPE_CPU3, 0x1000));
        rows.append(rom_load("", 0, 0x400));
        rows.append(rom_region(REGION_TYPE_SOUND1, R.samples));
        rows.append(rom_load("", 0, R.samples));
    }
    return unnamed(rows);
}

template <Roms R>
constexpr auto roms_of = board_roms<R>();

constexpr auto roms_16a_30000 = roms_of<Roms{.program = 0x30000, .sound = Sound::n7751}>;
constexpr auto roms_alexkidd =
    roms_of<Roms{.program = 0x40000, .sound = Sound::n7751, .samples = 0x10000}>;
constexpr auto roms_shinobia =
    roms_of<Roms{.program = 0x40000, .sound = Sound::n7751, .samples = 0x8000}>;
constexpr auto roms_fm_20000 = roms_of<Roms{.program = 0x20000, .sound = Sound::ym2151_only}>;
constexpr auto roms_fm_30000 = roms_of<Roms{.program = 0x30000, .sound = Sound::ym2151_only}>;
constexpr auto roms_fm_40000 = roms_of<Roms{.program = 0x40000, .sound = Sound::ym2151_only}>;
constexpr auto roms_fm_c0000 = roms_of<Roms{
    .program = 0xc0000, .sound = Sound::ym2151_only, .tiles = 0x60000, .sprites = 0x100000}>;
constexpr auto roms_fm_100000 = roms_of<Roms{.program = 0x100000, .sound = Sound::ym2151_only}>;
constexpr auto roms_7759_20000 = roms_of<Roms{.program = 0x20000}>;
constexpr auto roms_7759_30000 = roms_of<Roms{.program = 0x30000}>;
constexpr auto roms_7759_40000 = roms_of<Roms{.program = 0x40000}>;
constexpr auto roms_7759_40000_banked =
    roms_of<Roms{.program = 0x40000, .tiles = 0x60000, .sprites = 0x100000}>;
constexpr auto roms_7759_80000 =
    roms_of<Roms{.program = 0x80000, .tiles = 0x60000, .sprites = 0x100000}>;
constexpr auto roms_7759_c0000 =
    roms_of<Roms{.program = 0xc0000, .tiles = 0x60000, .sprites = 0x100000}>;
constexpr auto roms_atomicp = roms_of<Roms{.program = 0x20000, .sound = Sound::ym2413}>;

// --- Games --------------------------------------------------------------------------------------

constexpr std::span<const InputPortDef> no_ports{};

constexpr u32 not_working = GAMEFLAG_NOT_WORKING;
constexpr u32 rot270 = ORIENT_ROT270;

// clang-format off
constexpr GameRecord mjleague{"mjleague", "", "1985", "Major League", "Sega",
    construct_mjleague, mjleague_ports, roms_16a_30000, rot270, sys16_common_init};
constexpr GameRecord bodyslam{"bodyslam", "", "1986", "Body Slam", "Sega",
    construct_bodyslam, bodyslam_ports, roms_16a_30000, ORIENT_ROT0, init_bodyslam};
constexpr GameRecord quartet{"quartet", "", "1986", "Quartet", "Sega",
    construct_quartet, quartet_ports, roms_16a_30000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord quartet2{"quartet2", "", "1986", "Quartet 2", "Sega",
    construct_quartet2, quartet2_ports, roms_16a_30000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord alexkidd{"alexkidd", "", "1986", "Alex Kidd (set 1)", "Sega",
    construct_alexkidd, alexkidd_ports, roms_alexkidd, not_working, sys16_common_init};
constexpr GameRecord fantzone{"fantzone", "", "1986", "Fantasy Zone", "Sega",
    construct_fantzone, fantzone_ports, roms_fm_30000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord shinobi{"shinobi", "", "1987", "Shinobi (set 1)", "Sega",
    construct_shinobi, shinobi_ports, roms_7759_40000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord sdi{"sdi", "", "1987", "SDI - Strategic Defense Initiative", "Sega",
    construct_sdi, sdi_ports, roms_fm_30000, ORIENT_ROT0, init_sdi};
constexpr GameRecord tetris{"tetris", "", "1988", "Tetris (Sega Set 1)", "Sega",
    construct_tetris, tetris_ports, roms_fm_20000, not_working, sys16_common_init};
constexpr GameRecord atomicp{"atomicp", "", "1990", "Atomic Point", "Philko",
    construct_atomicp, atomicp_ports, roms_atomicp, GAMEFLAG_NO_SOUND, sys16_common_init};
constexpr GameRecord aliensyn{"aliensyn", "", "1987", "Alien Syndrome (set 1)", "Sega",
    construct_aliensyn, aliensyn_ports, roms_7759_30000, ORIENT_ROT0, init_bg_transparent};
constexpr GameRecord altbeast{"altbeast", "", "1988", "Altered Beast (Version 1)", "Sega",
    construct_altbeast, altbeast_ports, roms_7759_40000_banked, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord aurail{"aurail", "", "1990", "Aurail (set 1)", "Sega / Westone",
    construct_aurail, aurail_ports, roms_7759_c0000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord bayroute{"bayroute", "", "1989", "Bay Route (set 1)", "Sunsoft / Sega",
    construct_bayroute, bayroute_ports, roms_7759_c0000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord eswat{"eswat", "", "1989", "E-Swat - Cyber Police", "Sega",
    construct_eswat, eswat_ports, roms_7759_80000, not_working, init_eswat};
constexpr GameRecord fpoint{"fpoint", "", "1989", "Flash Point", "Sega",
    construct_fpoint, fpoint_ports, roms_fm_20000, not_working, sys16_common_init};
constexpr GameRecord goldnaxe{"goldnaxe", "", "1989", "Golden Axe (Version 1)", "Sega",
    construct_goldnaxe, goldnaxe_ports, roms_7759_c0000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord hwchamp{"hwchamp", "", "1987", "Heavyweight Champ", "Sega",
    construct_hwchamp, hwchamp_ports, roms_7759_40000_banked, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord passsht{"passsht", "", "19??", "Passing Shot (2 Players)", "Sega",
    construct_passsht, passsht_ports, roms_7759_20000, rot270 | not_working, sys16_common_init};
constexpr GameRecord riotcity{"riotcity", "", "1991", "Riot City", "Sega / Westone",
    construct_riotcity, riotcity_ports, roms_7759_c0000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord timscanr{"timscanr", "", "1987", "Time Scanner", "Sega",
    construct_timscanr, timscanr_ports, roms_7759_30000, rot270, sys16_common_init};
constexpr GameRecord toryumon{"toryumon", "", "1994", "Toryumon", "Sega",
    construct_toryumon, toryumon_ports, roms_7759_40000_banked, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord tturf{"tturf", "", "1989", "Tough Turf (Japan)", "Sega / Sunsoft",
    construct_tturf, tturf_ports, roms_7759_40000, GAMEFLAG_NO_SOUND, sys16_common_init};
constexpr GameRecord wb3{"wb3", "", "1988", "Wonder Boy III - Monster Lair (set 1)", "Sega / Westone",
    construct_wb3, wb3_ports, roms_fm_40000, ORIENT_ROT0, sys16_common_init};
constexpr GameRecord wrestwar{"wrestwar", "", "1989", "Wrestle War", "Sega",
    construct_wrestwar, wrestwar_ports, roms_7759_c0000, rot270, init_wrestwar};

constexpr GameRecord rom_and_ram(const char* name, const char* description) {
    return {name, "", "19??", description, "Sega", construct_rom_ram, no_ports, roms_fm_100000,
            not_working, sys16_common_init};
}

constexpr GameRecord games[] = {
    mjleague,
    bodyslam,
    clone_of(bodyslam, "dumpmtmt", "Dump Matsumoto (Japan)"),
    quartet,
    clone_of(quartet, "quartetj", "Quartet (Japan)"),
    quartet2,
    rom_and_ram("afighter", "Action Fighter"),
    alexkidd,
    clone_of(alexkidd, "alexkida", "Alex Kidd (set 2)", {.flags = ORIENT_ROT0}),
    fantzone,
    clone_of(fantzone, "fantzono", "Fantasy Zone (Old version)",
             {.construct_fn = construct_fantzono}),
    rom_and_ram("ryukyu", "Ryukyu"),
    shinobi,
    clone_of(shinobi, "shinobib", "Shinobi (set 2)", {.flags = not_working}),
    clone_of(shinobi, "shinobia", "Shinobi (set 3)",
             {.construct_fn = construct_shinobia, .rom_list = roms_shinobia,
              .flags = not_working}),
    clone_of(shinobi, "shinobl", "Shinobi (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_shinobia,
              .rom_list = roms_shinobia}),
    sdi,
    clone_of(sdi, "sdioj", "SDI - Strategic Defense Initiative (Japan)", {.flags = not_working}),
    tetris,
    clone_of(tetris, "tetrisbl", "Tetris (Sega bootleg)", {.manufacturer = "bootleg",
                                                            .flags = ORIENT_ROT0}),
    clone_of(tetris, "tetrisa", "Tetris (Sega Set 2)"),
    atomicp,
    aliensyn,
    clone_of(aliensyn, "aliensya", "Alien Syndrome (set 2)", {.flags = not_working}),
    clone_of(aliensyn, "aliensyj", "Alien Syndrome (Japan)", {.flags = not_working}),
    clone_of(aliensyn, "aliensyb", "Alien Syndrome (set 3)", {.flags = not_working}),
    altbeast,
    clone_of(altbeast, "altbeas2", "Altered Beast (Version 2)",
             {.construct_fn = construct_altbeas2, .flags = GAMEFLAG_NO_SOUND}),
    clone_of(altbeast, "jyuohki", "Jyuohki (Japan)", {.flags = not_working}),
    aurail,
    clone_of(aurail, "auraila", "Aurail (set 2)"),
    bayroute,
    clone_of(bayroute, "bayrouta", "Bay Route (set 2)", {.flags = not_working}),
    clone_of(bayroute, "bayrtbl1", "Bay Route (bootleg set 1)",
             {.manufacturer = "bootleg", .flags = not_working, .init_fn = init_bootleg<0x30000>}),
    clone_of(bayroute, "bayrtbl2", "Bay Route (bootleg set 2)",
             {.manufacturer = "bootleg", .flags = not_working, .init_fn = init_bootleg<0x30000>}),
    rom_and_ram("cotton", "Cotton (Japan)"),
    rom_and_ram("cottona", "Cotton"),
    rom_and_ram("dunkshot", "Dunk Shot"),
    {"dduxbl", "", "1989", "Dynamite Dux (bootleg)", "bootleg", construct_dduxbl, dduxbl_ports,
     roms_fm_c0000, ORIENT_ROT0, init_bootleg<0x30000>},
    eswat,
    clone_of(eswat, "eswatbl", "E-Swat - Cyber Police (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0}),
    rom_and_ram("exctleag", "Excite League"),
    fpoint,
    clone_of(fpoint, "fpointbl", "Flash Point (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0, .init_fn = init_bootleg<0x30000>}),
    goldnaxe,
    clone_of(goldnaxe, "goldnaxj", "Golden Axe (Version 1, Japan)", {.flags = not_working}),
    clone_of(goldnaxe, "goldnabl", "Golden Axe (bootleg)",
             {.manufacturer = "bootleg", .flags = not_working, .init_fn = init_bootleg<0x60000>}),
    clone_of(goldnaxe, "goldnaxa", "Golden Axe (Version 2)",
             {.construct_fn = construct_goldnaxa, .rom_list = roms_7759_80000}),
    clone_of(goldnaxe, "goldnaxb", "Golden Axe (Version 2, Japan)",
             {.construct_fn = construct_goldnaxa, .rom_list = roms_7759_80000,
              .flags = not_working}),
    clone_of(goldnaxe, "goldnaxc", "Golden Axe (Version 2, US)",
             {.construct_fn = construct_goldnaxa, .rom_list = roms_7759_80000,
              .flags = not_working}),
    hwchamp,
    rom_and_ram("mvp", "MVP"),
    passsht,
    clone_of(passsht, "passshtb", "Passing Shot (2 Players) (bootleg)",
             {.year = "1988", .manufacturer = "bootleg", .flags = rot270}),
    clone_of(passsht, "passht4b", "Passing Shot (4 Players) (bootleg)",
             {.year = "1988", .manufacturer = "bootleg", .construct_fn = construct_passht4b,
              .input_port_list = passht4b_ports, .flags = rot270 | GAMEFLAG_NO_SOUND,
              .init_fn = init_bootleg<0x30000>}),
    riotcity,
    rom_and_ram("suprleag", "Super League"),
    timscanr,
    toryumon,
    tturf,
    clone_of(tturf, "tturfu", "Tough Turf (US)", {.construct_fn = construct_tturfu}),
    clone_of(tturf, "tturfbl", "Tough Turf (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_tturfbl,
              .flags = GAMEFLAG_IMPERFECT_SOUND, .init_fn = init_bootleg<0x30000>}),
    wb3,
    clone_of(wb3, "wb3a", "Wonder Boy III - Monster Lair (set 2)", {.flags = not_working}),
    clone_of(wb3, "wb3bl", "Wonder Boy III - Monster Lair (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_wb3bl,
              .init_fn = init_bootleg<0x30000>}),
    wrestwar,
};
// clang-format on

}  // namespace
}  // namespace vesk::system16

namespace vesk {
extern const GameTable system16_games{system16::games};
}  // namespace vesk
