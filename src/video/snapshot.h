// Pictures of the screen, as PNG files.
#pragma once

namespace vesk {

struct Bitmap;
class OsdFile;

// The number to try next once the game's own name is taken. The user interface clears it.
inline int snapshot_counter = 0;

// Writes the visible area under the first free name. False when no file came of it.
bool snapshot_save(const Bitmap* bitmap);
[[nodiscard]] bool snapshot_save_to(OsdFile& file, const Bitmap* bitmap);

}  // namespace vesk
