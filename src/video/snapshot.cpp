/*
 * Saves the machine's screen as a PNG under a name not yet taken. The game's name, cut to eight
 * characters, is tried first, then its first four with a running number, as in "gala0012". The
 * open file goes on to the picture writer, and success also needs the final close to succeed.
 */
#include "video/snapshot.h"

#include <utility>

#include "base/text.h"
#include "core/files.h"
#include "core/machine.h"
#include "video/png.h"

namespace vesk {

bool snapshot_save(const Bitmap* bitmap) {
    const char* const game = Machine->game->name;
    std::string name = string_printf("%.8s", game);
    while (osd_file_exists(name, FT_SNAPSHOT)) {
        name = string_printf("%.4s%04d", game, snapshot_counter++);
    }
    FileHandle file = osd_fopen(game, name, FT_SNAPSHOT, FOR_WRITING);
    return file && snapshot_save_to(*file, bitmap) && osd_fclose(std::move(file));
}

bool snapshot_save_to(OsdFile& file, const Bitmap* bitmap) {
    const u32 flags = Machine->mdesc->video_flags;
    if (flags & VIDEO_VECTOR) return png_save_bitmap(file, bitmap);

    // An image viewer's pixels are square.
    const u32 shape = flags & VIDEO_PIXEL_SHAPE_MASK;
    int scale_x = shape == VIDEO_PIXEL_SHAPE_2_1 ? 2 : 1;
    int scale_y = shape == VIDEO_PIXEL_SHAPE_1_2 ? 2 : 1;
    // On a screen with x and y swapped the doubling moves to the other axis: 2 by 1 becomes 1 by
    // 2.
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(scale_x, scale_y);
    return png_save_area(file, bitmap, Machine->physical_visible_area, scale_x, scale_y);
}

}  // namespace vesk
