// Zaccaria's invader boards of the Signetics 2650: a grid of 32 x 32 one-bit characters, and four
// one-bit objects whose shapes the program writes into the registers of an object chip, which
// also reports where they meet each other and the characters. Cinematronics' Embargo is a 2650
// on the 8080 boards' bitmap picture. Neither has its sound emulated.
#include "cpu/s2650/s2650.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"
#include "drivers/midway/bw8080_video.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// --- The object chip ----------------------------------------------------------------------------

constexpr u32 object_blocks[] = {0x00, 0x10, 0x20, 0x40};  // 0x30 is not an object
constexpr u32 size_register = 0xc0;
constexpr u32 collision_register = 0xcb;

MappedRam<u8> objects;  // the chip's 256 registers

// The program reads these two collision bytes through different paths, one folded into input port
// 0 and the other at register 0xcb. zac2650_update recomputes both from scratch, and they keep
// their values until it runs again.
struct {
    std::array<bool, 32> dirty{};  // one for each 8 registers, set when one of them changes
    u8 background_collision = 0;   // 0x80 when an object met a lit character in the last frame
    u8 object_collision = 0;
} chip;

Bitmap* scratch = nullptr;  // where two objects are laid over each other to see if they meet

// A rewrite of the same value is dropped here, so a program that refreshes its shapes without
// changing them causes no new decoding. A changed register marks its group of eight: 0x21 marks
// group 4, the shape of the object at 0x20. Position registers 10 and 12 of a block fall in the
// next group, so moving an object does not mark its shape.
void zac2650_objects_w(u32 offset, u8 data) {
    if (objects[offset] == data) return;
    objects[offset] = data;
    chip.dirty[(offset >> 3) & 31] = true;
}

// A value written to 0xcb is stored like the others but can't be read back, as the collision
// result takes its place.
u8 zac2650_objects_r(u32 offset) {
    return offset == collision_register ? chip.object_collision : objects[offset];
}

// Bit 7 of port 0 is active low and rests at 1, so subtracting 0x80 pulls it down and leaves the
// lower seven bits alone: 0xff becomes 0x7f.
u8 zac2650_port0_r(u32) { return u8(input_port_read(0) - chip.background_collision); }

// Only a log entry comes of the write. Bit 0 is shown as the data and the rest as the register, so
// 0x0b is logged as register a, data 1.
void zac2650_sound_w(u32, u8 data) {
    error_log_printf("Register %x = Data %d\n", data & 0xfe, data & 1);
}

bool zac2650_video_start() {
    start_state("zac2650", chip, chip.background_collision, chip.object_collision);
    // The decoded shapes are not saved: after a load they are decoded again from the registers.
    ss_register_postload_func([] { chip.dirty.fill(true); });
    // This has to succeed before the first frame, since zac2650_update keeps the characters in
    // generic_bitmap.
    if (!video_start_generic()) return false;
    // The scratch bitmap has the size of the screen because objects are drawn into it at their
    // screen positions.
    scratch = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return scratch != nullptr;
}

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 128,
                                          .planes = 1,
                                          .plane_offset = {0},
                                          .x_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                          .y_offset = {0, 8, 16, 24, 32, 40, 48, 56},
                                          .element_increment = 64};

// Six bits of a register stretched to eight pixels.
constexpr GraphicsLayout object_layout{.width = 8,
                                       .height = 8,
                                       .total = 16,
                                       .planes = 1,
                                       .plane_offset = {0},
                                       .x_offset = {0, 1, 1, 2, 3, 4, 5, 5},
                                       .y_offset = {0, 8, 16, 24, 32, 40, 48, 56},
                                       .element_increment = 64};

// The same eight bytes at twice the size: each row is used twice and the six bits become 2, 3, 3,
// 3, 3 and 2 pixels, 16 in all. The increment must stay equal to that of object_layout, so that
// element n means the same registers in both.
constexpr GraphicsLayout double_object_layout{
    .width = 16,
    .height = 16,
    .total = 16,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5},
    .y_offset = {0, 0, 8, 8, 16, 16, 24, 24, 32, 32, 40, 40, 48, 48, 56, 56},
    .element_increment = 64};

// The address of the chip's registers in the CPU map. Element n of the object layouts therefore
// starts at register 8 * n.
constexpr u32 objects_base = 0x1f00;

// The order matters: object_at and redecode pick entry 1 for the single size and entry 2 for the
// double one, and the characters are drawn from entry 0.
constexpr GraphicsDecodeEntry zac2650_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 8},
    {REGION_TYPE_CPU1, objects_base, &object_layout, 0, 8},
    {REGION_TYPE_CPU1, objects_base, &double_object_layout, 0, 8},
};

// Set pixels white in colour 0, black in colour 1.
void zac2650_palette(std::span<u8> palette, std::span<u16> colortable, std::span<const u8>) {
    constexpr u8 colors[4][3] = {
        {0x00, 0x00, 0x00}, {0xff, 0xff, 0xff}, {0x20, 0xff, 0x20}, {0xff, 0x20, 0xff}};
    std::ranges::fill(palette, 0);
    // The second condition stops before a colour whose three bytes would not all fit. Palette
    // entries past these four stay black.
    for (size_t i = 0; i < 4 && 3 * i + 2 < palette.size(); ++i) {
        std::ranges::copy(colors[i], palette.begin() + std::ptrdiff_t(3 * i));
    }
    std::ranges::fill(colortable, 0);
    // Of all the table's entries only pen 1 of colour 0 becomes white, which leaves both pens of
    // colour 1 black. Embargo asks for a table of 0 entries, hence the size check.
    if (colortable.size() > 1) colortable[1] = 1;
}

// --- The picture --------------------------------------------------------------------------------

struct Object {
    // The object's block divided by 8, since an element takes eight registers: block 0x20 is
    // element 4.
    u32 element;
    GraphicsElement* gfx;
    int x, y;
};

// Register 10 of a block is the horizontal position, and values from 0xf0 up take the object off
// the picture.
bool shown(u32 block) { return objects[block + 10] < 0xf0; }

// The horizontal position is scaled by 8/6, the same stretch that turns six shape bits into eight
// pixels. The product comes before the division to keep the precision: 0x60 gives 96 * 8 / 6 - 10
// = 118. A position of 0 gives -10, so x can be negative and extent has to clip it.
Object object_at(u32 block, bool doubled) {
    const u32 n = block >> 3;
    return {n, Machine->gfx[doubled ? 2 : 1], objects[block + 10] * 8 / 6 - 10,
            objects[block + 12] + 3};
}

// Taking and clearing the flag in one step means one decoding for each change. Both sizes are
// decoded together because a write to the size register does not mark the shape's group, so the
// other size must already be up to date when it is picked.
void redecode(u32 n) {
    if (!std::exchange(chip.dirty[n], false)) return;
    const std::span<u8> source = objects.span();
    gfx_decode_element(Machine->gfx[1], n, source, gfx_resolve_layout(object_layout, 0));
    gfx_decode_element(Machine->gfx[2], n, source, gfx_resolve_layout(double_object_layout, 0));
}

// An object wholly outside the visible area gives a rectangle whose minimum exceeds its maximum,
// for example 0 to -3 for a single object at x = -10. The loops over it then do nothing, so
// callers need no check of their own.
Rectangle extent(const Object& object) {
    Rectangle r{object.x, object.x + object.gfx->width - 1, object.y,
                object.y + object.gfx->height - 1};
    const Rectangle& visible = Machine->visible_area;
    return {std::max(r.min_x, visible.min_x), std::min(r.max_x, visible.max_x),
            std::max(r.min_y, visible.min_y), std::min(r.max_y, visible.max_y)};
}

// Whether a pixel of the black-drawn object differs from the characters beneath it.
bool meets_background(const Bitmap* bitmap, const Rectangle& area) {
    for (int x = area.min_x; x <= area.max_x; ++x) {
        for (int y = area.min_y; y <= area.max_y; ++y) {
            if (bitmap->get_pixel(x, y) != generic_bitmap->get_pixel(x, y)) return true;
        }
    }
    return false;
}

// The sum is only compared with another one over the same area. Drawing black over white can only
// move it one way, so changed pixels can't cancel each other out.
u32 pixel_sum(const Rectangle& area) {
    u32 sum = 0;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) sum += scratch->get_pixel(x, y);
    }
    return sum;
}

// Object a drawn alone, then b over it in the other colour: whether b hid a set pixel of a.
bool zac2650_collision(u32 a, u32 b) {
    // Hidden objects must be left out here also because zac2650_update does not redecode them, so
    // their shapes may be out of date.
    if (!shown(a * 16) || !shown(b * 16)) return false;
    const Object first = object_at(a * 16, a == 1), second = object_at(b * 16, false);
    const Rectangle* clip = &Machine->visible_area;
    const auto draw = [&](const Object& o, u32 color, DrawMode mode) {
        drawgfx(scratch, o.gfx, o.element, color, false, false, o.x, o.y, clip, mode, 0);
    };
    // The first object's area is enough, as the second can hide nothing of it elsewhere.
    const Rectangle area = extent(first);
    // Drawn opaque, the first object also overwrites whatever an earlier test left in its area, so
    // the scratch bitmap needs no clearing. Its set pixels are white on black.
    draw(first, 0, DRAW_OPAQUE);
    const u32 before = pixel_sum(area);
    // Only the set pixels of the second object are drawn, in black. Three of them on white pixels
    // of the first turn three pixels black and change the sum; on black pixels they change
    // nothing.
    draw(second, 1, DRAW_PEN);
    const u32 after = pixel_sum(area);
    // Both pens of colour 1 are black, so this blanks the first object's whole rectangle.
    draw(first, 1, DRAW_OPAQUE);
    return before != after;
}

// The rectangle passed in is ignored in favour of the whole visible area. The collision values
// that the program reads are made here as well, so they change only when a frame is drawn.
void zac2650_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* clip = &Machine->visible_area;
    // The low five bits of the offset are the column and the rest the row: 0x45 is column 5, row
    // 2, drawn at 40, 16.
    redraw_dirty_characters([](u32 offset) {
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset], 0, false, false,
                int(offset & 31) * 8, int(offset >> 5) * 8, nullptr, DRAW_OPAQUE);
    });
    // Objects are drawn on the copy only. generic_bitmap must keep the bare characters, both for
    // the next frame and for meets_background.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);

    chip.background_collision = 0;
    for (const u32 block : object_blocks) {
        if (!shown(block)) continue;
        const u32 n = block >> 3;
        // The mask is twice the element number: block 0x10 tests 0x04, 0x20 tests 0x08 and 0x40
        // tests 0x10. Block 0 gives a mask of 0 and is drawn at single size.
        const Object object = object_at(block, (objects[size_register] & (2 * n)) != 0);
        redecode(n);
        // Black first: over unlit characters this changes nothing, over lit ones it does. The test
        // has to come before the white drawing, which would differ from unlit characters too.
        drawgfx(bitmap, object.gfx, object.element, 1, false, false, object.x, object.y, clip,
                DRAW_PEN, 0);
        if (meets_background(bitmap, extent(object))) chip.background_collision = 0x80;
        drawgfx(bitmap, object.gfx, object.element, 0, false, false, object.x, object.y, clip,
                DRAW_PEN, 0);
    }

    // These tests follow the loop because they use the shapes it has just decoded. Objects 0 and 1
    // are each tested against 2 and 4; a meeting of 0 with 2 and of 1 with 4 in the same frame
    // gives 0x12.
    chip.object_collision = 0;
    if (zac2650_collision(0, 2)) chip.object_collision |= 0x10;
    if (zac2650_collision(0, 4)) chip.object_collision |= 0x08;
    if (zac2650_collision(1, 2)) chip.object_collision |= 0x04;
    if (zac2650_collision(1, 4)) chip.object_collision |= 0x02;
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> zac2650_map[] = {
    {0x0000, 0x17ff, HANDLER_ROM,       HANDLER_ROM},
    {0x1800, 0x1bff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x1d00, 0x1dff, HANDLER_RAM,       HANDLER_RAM},
    {0x1e80, 0x1e80, zac2650_port0_r,   zac2650_sound_w},
    {0x1e81, 0x1e81, in_port_1_r,       {}},
    {0x1e82, 0x1e82, in_port_2_r,       {}},
    {0x1f00, 0x1fff, zac2650_objects_r, {zac2650_objects_w, &objects}},
};

// Port 3 carries the vertical blank on bit 7, active low, and no interrupt is set up for this CPU,
// so the sense input is how the program can follow the frame.
constexpr MapRow<u8> zac2650_io[] = {
    {S2650_IO_SENSE, S2650_IO_SENSE, in_port_3_r, {}},
};

// The picture's 0x1e00 bytes hold 240 lines of 256 one-bit pixels.
constexpr MapRow<u8> embargo_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x1e00, 0x1fff, HANDLER_RAM, HANDLER_RAM},
    {0x2000, 0x3dff, HANDLER_RAM, {bw8080_videoram_w, &videoram, &videoram_size}},
};
// clang-format on

void zac2650_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_S2650, 3'800'000)->memory(zac2650_map).ports(zac2650_io);
    mdesc_set_timing(md, 55, 1041);
    // At 240 pixels, 30 of the 32 character columns are visible.
    mdesc_set_screen(md, 240, 256, {0, 239, 0, 255});
    md.gfx_decode_list = zac2650_graphics;
    // The 16 table entries make the eight colours of two pens that zac2650_graphics declares.
    mdesc_set_palette(md, 8, 16, zac2650_palette);
    mdesc_set_video(md, zac2650_video_start, zac2650_update);
}

void embargo_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_S2650, 625'000)->memory(embargo_map);
    mdesc_set_timing(md, 55, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_set_palette(md, 8, 0, zac2650_palette);
    mdesc_set_video(md, video_start_8080bw, video_update_8080bw);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

// clang-format off
constexpr auto coinage = dip(0x1c, "Coinage", {
    {0x00, "2 Coins/1 Credit"}, {0x04, "1 Coin/1 Credit", is_default}, {0x08, "1 Coin/2 Credits"},
    {0x0c, "1 Coin/3 Credits"}, {0x10, "1 Coin/4 Credits"}, {0x14, "1 Coin/5 Credits"},
    {0x18, "1 Coin/6 Credits"}, {0x1c, "1 Coin/7 Credits"}});

// Bit 0 is left free, as each game adds its own meaning for it when it builds the port.
constexpr auto other_switches = join(
    dip(0x02, "Lightning Speed", {{0x00, "Slow", is_default}, {0x02, "Fast"}}),
    coinage,
    dip(0x20, "Bonus Life", {{0x00, "1000", is_default}, {0x20, "1500"}}),
    dip(0x40, "Extended Play", {{0x00, "No", is_default}, {0x40, "Yes"}}),
    active_high(0x80, IPT_UNUSED));

constexpr auto controls = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_COIN3), buttons(1, {0x20}),
         active_low(0x40, IPT_UNUSED), active_low(0x80, IPT_UNKNOWN)));

// These become ports 2 and 3, after the controls at 0 and the switches at 1. The memory map and
// the sense input read them by number, so the order of the joins must hold.
constexpr auto lower_ports = join(
    port(active_low(0x0f, IPT_UNUSED), joystick_4way(1, {.left = 0x20, .right = 0x10}),
         active_low(0xc0, IPT_UNUSED)),
    port(active_low(0x7f, IPT_UNUSED), active_low(0x80, IPT_VBLANK)));

constexpr auto tinv2650_ports = join(
    controls,
    port(dip(0x01, "Lives", {{0x00, "3", is_default}, {0x01, "4"}}), other_switches),
    lower_ports);

constexpr auto sia2650_ports = join(
    controls, port(active_high(0x01, IPT_UNUSED), other_switches), lower_ports);

// The three programs fill 0x0000-0x17ff, but the region must also reach past 0x1f00, where the
// object layouts are decoded from. The 0x400 bytes of GFX1 are the 128 characters of eight bytes.
constexpr auto sia2650_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x2000),
    rom_series(0x0000, 0x0800, {"42_1.bin", "44_2.bin", "46_3.bin"}),
    rom_image(REGION_TYPE_GFX1, "06_inv.bin", 0x400, REGIONFLAG_DISPOSE));

constexpr auto tinv2650_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x2000),
    rom_series(0x0000, 0x0800, {"42_1.bin", "44_2t.bin", "46_3t.bin"}),
    rom_image(REGION_TYPE_GFX1, "06_inv.bin", 0x400, REGIONFLAG_DISPOSE));

// Eight files of 0x200 bytes fill the ROM range 0x0000-0x0fff. There is no graphics region, since
// the picture is a bitmap in RAM.
constexpr auto embargo_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x8000),
    rom_series(0x0000, 0x0200, {"emb1", "emb2", "emb3", "emb4", "emb5", "emb6", "emb7", "emb8"}));

// A record of its own, so that clone_of can start from it and replace just the ports and the ROMs.
constexpr GameRecord sia2650{"sia2650", "", "19??", "Super Invader Attack", "Zaccaria/Zelco",
    zac2650_machine, sia2650_ports, sia2650_roms, ORIENT_ROT270 | GAMEFLAG_NO_SOUND};

constexpr GameRecord games[] = {
    sia2650,
    clone_of(sia2650, "tinv2650", "The Invaders",
             {.input_port_list = tinv2650_ports, .rom_list = tinv2650_roms}),
    // No address or port of the board reads Embargo's controls, so it cannot be played.
    {"embargo", "", "1977", "Embargo", "Cinematronics", embargo_machine, tinv2650_ports,
     embargo_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_SOUND, init_8080bw},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets the table be
// linked from outside.
extern const GameTable zac2650_games{games};

}  // namespace vesk
