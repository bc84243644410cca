// The Orca boards' video writes against the caches they fill: after a write at the first or last
// byte of each part of a layer's RAM (the first and last cells the screen shows), the picture is
// the one a fresh board draws from the same memory. Marine Boy's cells and its two palette bank
// bits (at 0x9a00 and 0x9c00) redraw the playfield, as Funky Bee's cells (cell x, y at byte 256y +
// x of 0xa000 and 0xc000) and its graphics bank (0xe805) do; Zodiack's colour byte of a column
// redraws that column's cells (column 0 at 0x9001, column 31 at 0x903f; the even bytes are
// scrolls); Espial's attribute bytes redraw every cell; Vastar's three layers take a tile's colour,
// code high byte and code low byte from three 1 KB parts of their RAM (colour at 0, high at 0x400,
// low at 0x800 of the foreground's at 0xc400; high at 0, low at 0x800, colour at 0xc00 of each
// background's at 0x8000 and 0x9000, and the same through their windows at 0xa000 and 0xb000).
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/drawn_once.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

// The CPUs held, so that no program of the patterned ROMs runs through the memory written here.
void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

void zodiack_memory(BoardRig& b) {
    hold_cpus();
    write_noise(b, 0xa000, 0x400, 1);
    write_noise(b, 0xb000, 0x400, 2);
    write_noise(b, 0x9000, 0x40, 3);
    for (u32 a = 0x9040; a < 0x9080; ++a) b.write(a, 0);  // no sprites or bullets
}

// Marine Boy's cells in noise, its sprites' bytes (in spare cells at the top and bottom) cleared.
void marineb_memory(BoardRig& b) {
    hold_cpus();
    write_noise(b, 0x8800, 0x400, 1);
    write_noise(b, 0x9000, 0x400, 2);
    for (const u32 ram : {0x8800u, 0x9000u}) {
        for (u32 a = 0; a < 0x40; ++a) b.write(ram + a, 0);
        for (u32 a = 0x3c0; a < 0x400; ++a) b.write(ram + a, 0);
    }
}

// Funky Bee's cells and colours in noise (columns 2 and 29 are the first and last the screen
// shows); its sprites' and columns' bytes, from 0x1c00, left clear.
void funkybee_memory(BoardRig& b) {
    hold_cpus();
    write_noise(b, 0xa000, 0x1c00, 1);
    write_noise(b, 0xc000, 0x1c00, 2);
}

void espial_memory(BoardRig& b) {
    hold_cpus();
    write_noise(b, 0x8400, 0x400, 1);
    write_noise(b, 0x8c00, 0x400, 2);
    write_noise(b, 0x9400, 0x400, 3);
}

// The layers in noise; the sprites' and the scrolls' bytes of the foreground's RAM cleared, and
// the sprites drawn in front.
void vastar_memory(BoardRig& b) {
    hold_cpus();
    write_noise(b, 0x8000, 0x1000, 1);
    write_noise(b, 0x9000, 0x1000, 2);
    write_noise(b, 0xc400, 0xc00, 3);
    for (const u32 part : {0xc400u, 0xc800u, 0xcc00u}) {
        for (u32 a = part; a < part + 0x40; ++a) b.write(a, 0);
    }
    for (u32 a = 0xc7c0; a < 0xc800; ++a) b.write(a, 0);
    b.write(0xc000, 3);
}

// The byte at an address turned over, as the program would write a new value there.
std::function<void(BoardRig&)> turned_at(u32 address) {
    return [=](BoardRig& b) { b.write(address, u8(~b.read(address))); };
}

TEST(OrcaProbe, AVideoWriteAtEachEndOfItsRamRedrawsWhatItChanges) {
    std::vector<AfterWrite> cases;
    const RomFiller roms =
        numbered_graphics({REGION_TYPE_GFX1, REGION_TYPE_GFX2, REGION_TYPE_GFX3, REGION_TYPE_GFX4});
    for (const u32 at : {0x9001u, 0x903fu, 0x9021u}) {
        cases.push_back({"a column's colours", "zodiack", zodiack_memory, turned_at(at), roms});
    }
    for (const u32 at : {0x8800u + 64, 0x8bffu - 64, 0x9000u + 64, 0x93ffu - 64}) {
        cases.push_back({"a cell's byte", "marineb", marineb_memory, turned_at(at), roms});
    }
    cases.push_back({"palette bank bit 0", "marineb", marineb_memory, byte_at(0x9a00, 1), roms});
    cases.push_back({"palette bank bit 1", "marineb", marineb_memory, byte_at(0x9c00, 1), roms});
    // Funky Bee's cell (x, y) is byte 256y + x: the first and last cells the screen shows of the
    // rows that scroll. Its two graphics sets differ, for the bank to show.
    for (const u32 ram : {0xa000u, 0xc000u}) {
        for (const u32 cell : {0x002u, 0x01du, 27 * 256u + 2, 27 * 256u + 29}) {
            cases.push_back(
                {"a cell's byte", "funkybee", funkybee_memory, turned_at(ram + cell), roms});
        }
    }
    cases.push_back({"the graphics bank", "funkybee", funkybee_memory, byte_at(0xe805, 1),
                     [](const RomFile& file, std::span<u8> bytes) {
                         patterned_rom(file, bytes);
                         const u32 region = u32(file.region->region);
                         if (region != REGION_TYPE_GFX1 && region != REGION_TYPE_GFX2) return;
                         for (u32 i = 0; i < bytes.size(); ++i)
                             bytes[i] = u8(((i + 1) * 2654435761u + region * 40503u) >> 24);
                     }});
    for (const u32 at : {0x8c00u + 64, 0x8fffu - 64}) {
        cases.push_back({"an attribute byte", "espial", espial_memory, turned_at(at), roms});
    }
    // Rows 2 and 29, the first and last the screen shows, at the left and right ends.
    for (const u32 ram : {0x8000u, 0x9000u, 0xa000u, 0xb000u, 0xc400u}) {
        const std::vector<u32> parts =
            ram == 0xc400 ? std::vector<u32>{0, 0x400, 0x800} : std::vector<u32>{0, 0x800, 0xc00};
        for (const u32 part : parts) {
            for (const u32 tile : {64u, 959u}) {
                cases.push_back(
                    {"a tile's byte", "vastar", vastar_memory, turned_at(ram + part + tile), roms});
            }
        }
    }
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
