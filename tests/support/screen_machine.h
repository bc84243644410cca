// A test machine with a screen bitmap, a palette and the tilemap engine, but no window.
//
//     ScreenMachine machine(64, 48, 16);
//     machine.md.total_colors = 32;
//     machine.open_screen();
#pragma once

#include "support/test_machine.h"
#include "video/bitmap.h"

namespace vesk {

class ScreenMachine : public TestMachine {
public:
    // The size is as the game sees it. There are 256 colours until a test says otherwise.
    ScreenMachine(int width, int height, int depth, u32 orientation = ORIENT_ROT0);
    ~ScreenMachine();

    // A failure ends the program.
    void open_screen();

    Bitmap* screen() const { return screen_.get(); }

private:
    BitmapPtr screen_;
};

}  // namespace vesk
