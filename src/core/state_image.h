// The image of a "VESKSAVE" file: everything in the save-state registry, behind a short header.
#pragma once

#include <span>
#include <vector>

#include "base/types.h"

namespace vesk {

// Both belong between two slices.
std::vector<u8> state_image_save();

// An image that does not fit this machine changes nothing, and the user is told why.
[[nodiscard]] bool state_image_load(std::span<const u8> image);

// The same through the running game's state file of that slot. A failure is shown to the user.
void state_file_save(char slot);
void state_file_load(char slot);

}  // namespace vesk
