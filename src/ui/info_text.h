// What the start-up and information screens say about the running game.
#pragma once

#include <string>

#include "ui/ui_text.h"

namespace vesk {

std::string disclaimer_text();
std::string warnings_text();
std::string game_info_text();

// The centred last line of a setup screen that is not a list.
std::string choice_line(UiString choice);

// Turns blanks into line breaks, so that no line is longer than `width` unless one word is.
std::string wrap_text(std::string text, int width);

}  // namespace vesk
