/*
 * Starts a game on a headless machine with made-up ROM contents, and lets a test act on its buses,
 * switches and picture. The ROM fillers all begin with `patterned_rom` and then replace the parts
 * a test cares about. The functions for stirring, drawing and switches work on the global
 * `Machine`, so a game must be running when they are called. Those that choose representative
 * games only walk the game list.
 */
#include "support/board_rig.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/log.h"
#include "core/address_space.h"
#include "core/files.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/machine.h"
#include "support/silence.h"
#include "video/bitmap.h"
#include "video/snapshot.h"

namespace vesk {
namespace {

const GameRecord& game_named(std::string_view name) {
    const GameRecord* const game = find_game_record(name);
    // A string_view need not end in a zero, which %s relies on, hence the copy.
    if (!game) fatal_error("There is no game %s\n", std::string(name).c_str());
    return *game;
}

// --- Stirring -----------------------------------------------------------------------------------

template <typename T>
void write_and_read(const AddressSpace& space, u32 address, u32 data) {
    if (space.is_ports) {
        port_write<T>(address, T(data));
        // The value is dropped; the read is made for what its handler does.
        port_read<T>(address);
    } else {
        mem_write<T>(address, T(data));
        mem_read<T>(address);
    }
}

// One access in eight to a wide bus is of a single byte.
void stir_element(const AddressSpace& space, u32 address, Noise& noise) {
    const u32 width = space.width();
    // On a bus one byte wide the first test decides, and no number is drawn for the second.
    if (width == 1 || noise.below(8) == 0) {
        // Picks one byte lane of the element, 0 to 3 on a 32-bit bus.
        address += noise.below(width);
        write_and_read<u8>(space, address, noise.next());
    } else if (width == 2) {
        write_and_read<u16>(space, address, noise.next());
    } else {
        write_and_read<u32>(space, address, noise.next());
    }
}

// Both ends are always among the elements.
void stir_range(const AddressSpace& space, AddressRange range, u32 limit, Noise& noise) {
    const u64 elements = range.size() / space.width();
    const u32 count = u32(std::min<u64>(elements, limit));
    for (u32 i = 0; i < count; ++i) {
        const bool in_order = elements <= limit || i == 0;
        // With 100 elements and a limit of 16, the first access goes to element 0, the last to
        // element 99, and the 14 between to random ones. Up to the limit, each element is visited
        // once in order.
        const u64 element = in_order ? i : i == count - 1 ? elements - 1 : noise.next() % elements;
        stir_element(space, u32(range.start + element * space.width()), noise);
    }
}

// A port handler that decodes a long row by itself has few registers, but may start a blitter.
void stir_map(const AddressSpace& space, const AddressMap& map, Noise& noise) {
    for_each_row_backwards(map, [&](const auto& row) {
        const AddressRange range = space.on_bus(row.start, row.end);
        // Limits count elements, not bytes. On an 8-bit bus a ROM row of 0x8000 bytes gets 16
        // accesses, while a RAM row of that size gets all 0x8000.
        const u32 limit = row.write.value == HANDLER_ROM ? 16 : space.is_ports ? 0x1000 : 0x10000;
        if (range.start <= range.end) stir_range(space, range, limit, noise);
    });
}

// --- Setups -------------------------------------------------------------------------------------

bool same_place(const RomModule& a, const RomModule& b) {
    // Only the placement is compared, so lists that load different files into the same places are
    // equal.
    return a.kind == b.kind && a.offset == b.offset && a.length == b.length &&
           a.region == b.region && a.region_flags == b.region_flags && a.layout == b.layout;
}

bool same_setup(const GameRecord& a, const GameRecord& b) {
    // The lists must match in length and order too. The machine constructor is not compared here,
    // so callers have to group by it first.
    return a.init_fn == b.init_fn && std::ranges::equal(a.rom_list, b.rom_list, same_place);
}

}  // namespace

// Whatever the layout, a wedge that widens through every eight bytes is not symmetrical.
void patterned_rom(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (region >= REGION_TYPE_GFX1 && region <= REGION_TYPE_GFX8) {
            // Keeps the low byte of the shifted value: 0x80 for the first byte, 0xc0 for the
            // second, and 0xff for the eighth. Bytes of regions that are neither graphics nor
            // PROMs stay as the caller passed them.
            bytes[i] = u8(0xff00 >> (i % 8 + 1));
        } else if (region == REGION_TYPE_PROMS) {
            // As 37 is odd, the bytes of a PROM of up to 32 entries all differ. Longer ones repeat
            // 0 to 15.
            bytes[i] = u8(bytes.size() <= 32 ? i * 37 : i % 16);
        }
    }
}

BoardRig::BoardRig(std::string_view game, const RomFiller& fill)
    : BoardRig(game_named(game), fill) {}

BoardRig::BoardRig(const GameRecord& game, const RomFiller& fill) : machine_(game) {
    const Silence silence;
    // The files have to be in place before the machine starts, since starting loads them.
    machine_.write_roms(fill);
    machine_.start();
}

RomFiller patterned_rom_with(std::map<std::string, std::vector<u8>> files) {
    // The filler owns its map, so it can be kept after this call returns.
    return [files = std::move(files)](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const auto found = files.find(file.entry->name);
        if (found == files.end()) return;
        std::ranges::fill(bytes, 0);
        // Data longer than the file is cut to the file's size.
        std::ranges::copy(found->second.begin(),
                          found->second.begin() + std::min(found->second.size(), bytes.size()),
                          bytes.begin());
    };
}

RomFiller region_with(int region, std::map<u32, std::vector<u8>> pieces, u32 folded_from) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != region) return;
        std::ranges::fill(bytes, 0);
        // With `folded_from` at 0x10000, a file that loads there takes a piece given at 0x8000 at
        // its own byte 0x8000. Zero turns this off.
        const u32 start = folded_from && file.entry->offset == folded_from ? 0 : file.entry->offset;
        for (const auto& [at, piece] : pieces) {
            for (u32 i = 0; i < piece.size(); ++i) {
                // An offset before the file's start wraps to a huge number and fails the test
                // below, so one check covers both ends. With files of 0x4000 bytes, a four-byte
                // piece at 0x3ffe puts two bytes in the first file and two in the next.
                const u64 offset = u64{at} + i - start;
                if (offset < bytes.size()) bytes[offset] = piece[i];
            }
        }
    };
}

RomFiller numbered_regions(std::vector<int> regions, std::function<u8(u32 offset)> byte) {
    return [regions = std::move(regions), byte = std::move(byte)](const RomFile& file,
                                                                  std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (std::ranges::find(regions, file.region->region) == regions.end()) return;
        // The callback sees offsets in the region: byte 5 of a file at 0x2000 asks for 0x2005.
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = byte(file.entry->offset + i);
    };
}

void BoardRig::restart() {
    const Silence silence;
    // The ROM files are not written again, so the game restarts with the ones the constructor
    // made.
    machine_.stop();
    machine_.start();
}

u8 BoardRig::in(u32 port, int cpu) {
    const CpuContextScope scope(cpu);
    return port_read<u8>(port);
}

void BoardRig::out(u32 port, u8 data, int cpu) {
    const CpuContextScope scope(cpu);
    port_write<u8>(port, data);
}

// The pens returned are dropped; the picture stays in the screen bitmap, where `color_at` and
// `extent_of` look.
void BoardRig::draw() { draw_picture(); }

u32 BoardRig::color_at(int x, int y) const { return Machine->screen_bitmap->get_pixel(x, y); }

Rectangle BoardRig::extent_of(u32 color) const {
    const Rectangle& area = Machine->visible_area;
    // Starts inside out, so that the first match sets every edge and no match leaves it empty. For
    // a visible area of 256 by 224 from 0, that is {256, -1, 224, -1}.
    Rectangle extent{area.max_x + 1, -1, area.max_y + 1, -1};
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            if (color_at(x, y) != color) continue;
            // Rows are taken downwards, so the latest match is also the lowest.
            extent = {std::min(extent.min_x, x), std::max(extent.max_x, x),
                      std::min(extent.min_y, y), y};
        }
    }
    return extent;
}

void stir_buses(Noise& noise) {
    for (const CpuMemoryContext& context : memory_contexts()) {
        // The accesses below go to the map of the CPU in context, so this must stay in force for
        // both maps.
        const CpuContextScope scope(context.cpu);
        const CpuSlot& slot = Machine->mdesc->cpus[context.cpu];
        stir_map(context.memory, slot.memory_map, noise);
        stir_map(context.ports, slot.port_map, noise);
    }
}

std::vector<u32> draw_picture() {
    const Rectangle area = Machine->visible_area;
    Bitmap* const screen = Machine->screen_bitmap;
    if (Machine->mdesc->video_update_fn) Machine->mdesc->video_update_fn(screen, &area);

    std::vector<u32> pens;
    // The board draws in its own coordinates, but the rows are read as they lie in the bitmap,
    // hence the physical area.
    const Rectangle shown = Machine->physical_visible_area;
    with_pixel_type(screen->depth, [&](auto pixel) {
        for (int y = shown.min_y; y <= shown.max_y; ++y) {
            const auto* const row = screen->row<decltype(pixel)>(y);
            // The area's edges are inclusive, so one is added for the end of the row.
            pens.insert(pens.end(), row + shown.min_x, row + shown.max_x + 1);
        }
    });
    return pens;
}

void set_switches(int port, u16 value) {
    // The first PORT_START raises this to 0, which makes that port number 0.
    int number = -1;
    for (InputPort* row = Machine->input_ports; row->type != IPT_END; ++row) {
        if (row->type == PORT_START) ++number;
        if (number == port && input_type(row->type) == IPT_DIP_NAME) {
            // Each switch takes just its own bits: from 0xa5, one with mask 0x03 gets 0x01. Bits
            // that no switch covers are ignored.
            row->default_value = value & row->mask;
        }
    }
    // Works out the port values anew, so that the change is seen without running a frame.
    input_port_vblank_start();
}

void save_picture(const std::string& path) {
    FileHandle file = osd_fopen(Machine->game->name, "picture", FT_SNAPSHOT, FOR_WRITING);
    // Closing is checked as well, because buffered data may fail to be written only then.
    if (!file || !snapshot_save_to(*file, Machine->screen_bitmap) || !osd_fclose(std::move(file))) {
        fatal_error("The picture was not saved\n");
    }
    write_file(path, read_file("snap/picture.png"));
}

std::vector<const GameRecord*> one_game_per_machine() {
    std::vector<const GameRecord*> games;
    std::set<MachineConstructor> seen;
    for (const GameRecord* game : game_list()) {
        // Insertion succeeds only for a constructor not met before, so the list keeps the order of
        // the games.
        if (seen.insert(game->construct_fn).second) games.push_back(game);
    }
    return games;
}

std::vector<const GameRecord*> one_game_per_setup() {
    std::vector<const GameRecord*> games;
    std::map<MachineConstructor, std::vector<const GameRecord*>> by_machine;
    for (const GameRecord* game : game_list()) {
        // Holds only the games already chosen for this constructor, so each new game is compared
        // with few others.
        std::vector<const GameRecord*>& seen = by_machine[game->construct_fn];
        const auto is_alike = [game](const GameRecord* other) { return same_setup(*game, *other); };
        if (std::ranges::any_of(seen, is_alike)) continue;
        seen.push_back(game);
        games.push_back(game);
    }
    return games;
}

}  // namespace vesk
