#pragma once
// Where a scripted run's view shows its words and boxes (the state's `layout` and `view`), in
// reference pixels of the 1080 x 1920 view, origin top left, y down, to a tenth of a pixel:
//   view            [0, 0, 1080, 1920]: the view itself
//   layout.texts    every visible text, in drawing order: {"text", "rect": [x, y, w, h], "z", "box"}
//                   with the rectangle its words take as drawn (fitted, wrapped, aligned, scaled,
//                   through the camera for the playfield's), z its place in drawing order (shared
//                   with the boxes) and box the index in layout.boxes of the button or plate it is
//                   drawn on, or null (see Platform::DrawnText for how that one is found)
//   layout.boxes    every visible button and plate: {"name", "rect", "z", "touches", "opaque"}
// Measured only when asked for: it lays every text out.
#include <nlohmann/json.hpp>

namespace Mellop::Platform {
class SceneDrawing;
}

namespace Mellop::Core {

class LayoutReport {
public:
    // Adds `layout` and `view` to the state.
    static void Into(const Platform::SceneDrawing& drawing, nlohmann::json& state);
};

}  // namespace Mellop::Core
