/*
 * Writes the drawn texts and boxes of a scene into a script's state, converted from view pixels to
 * reference pixels. One scale per axis and one flip of y are worked out from the view's size and
 * applied to each rectangle and corner. Texts and boxes are copied in the order the drawing lists
 * them, which keeps a text's box index valid for the boxes array.
 */
#include "script/LayoutReport.h"

#include <cmath>

#include "platform/DrawnLayout.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Core {
namespace {

// Rectangles are reported to a tenth of a reference pixel.
constexpr double Steps = 10.0;

// Scales up, rounds to a whole number and scales back: 12.34 becomes 123.4, then 123, then 12.3.
double Rounded(double value) {
    return std::round(value * Steps) / Steps;
}

}  // namespace

void LayoutReport::Into(const Platform::SceneDrawing& drawing, nlohmann::json& state) {
    const Platform::Vector2 view = drawing.viewPixels();
    const Platform::Vector2 reference = Platform::Graphics::kReferenceResolution;
    // The cast keeps the division in double. Each axis has its own factor, so a view of other
    // proportions than the reference is stretched to fit it.
    const double sx = static_cast<double>(reference.x) / view.x;
    const double sy = static_cast<double>(reference.y) / view.y;
    // View pixels have y up from the lower-left corner; reference pixels y down from the top.
    const auto rect = [&](const Platform::Rect& r) {
        // A rectangle's top edge is its y plus its height, measured from below, so both are
        // subtracted: in a view 1920 high, y 100 with height 50 gives 1920 - 100 - 50 = 1770 from
        // the top.
        return nlohmann::json::array({Rounded(r.x * sx), Rounded((view.y - r.y - r.height) * sy),
                                      Rounded(r.width * sx), Rounded(r.height * sy)});
    };
    const Platform::DrawnLayout layout = drawing.Layout();
    nlohmann::json texts = nlohmann::json::array();
    for (const Platform::DrawnText& t : layout.texts) {
        nlohmann::json text = {{"text", std::string(t.text)},
                               {"rect", rect(t.viewRect)},
                               {"z", t.order},
                               {"box", t.box ? nlohmann::json(*t.box) : nlohmann::json(nullptr)}};
        // The corners key appears only for a turned text; the others have just their rect.
        if (t.turned) {
            nlohmann::json corners = nlohmann::json::array();
            for (const Platform::Vector2& c : *t.turned) {
                // A corner is a point without height, so the flip subtracts y alone.
                corners.push_back({Rounded(c.x * sx), Rounded((view.y - c.y) * sy)});
            }
            text["corners"] = std::move(corners);
        }
        texts.push_back(std::move(text));
    }
    nlohmann::json boxes = nlohmann::json::array();
    for (const Platform::DrawnBox& b : layout.boxes) {
        boxes.push_back({{"name", b.element->gameObject().name()},
                         {"rect", rect(b.viewRect)},
                         {"z", b.order},
                         {"touches", b.takesTouches},
                         {"opaque", b.opaque}});
    }
    state["layout"] = {{"texts", std::move(texts)}, {"boxes", std::move(boxes)}};
    state["view"] = {0, 0, reference.x, reference.y};
}

}  // namespace Mellop::Core
