/*
 * Makes the sandbox's labels and buttons as child objects and rewrites translated labels on
 * request. The builders add components inside the CreateChild callback and hand back references to
 * them, so these last only as long as the child object. Translated stores a text function beside
 * each label and runs it again on Refresh.
 */
#include "SandboxWidgets.h"

#include "PressFeedback.h"
#include "platform/Button.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"

namespace Mellop::Sandbox {

using namespace Mellop::Platform;

Sprite Art(const std::string& file) {
    return Sprite::Load(ContentRoot::Resolve("sandbox/" + file), "sandbox/" + file);
}

TextLabel& AddLabel(GameObject& parent, const std::string& name, const RectLayout& layout, std::string text,
                    float size, Color color) {
    TextLabel* label = nullptr;
    parent.CreateChild(name, [&](GameObject& o) {
        o.AddComponent<RectTransform>(layout);
        label = &o.AddComponent<TextLabel>(std::move(text), size, color);
    });
    return *label;
}

MadeButton AddButton(GameObject& parent, const std::string& name, const RectLayout& layout, const Sprite& art,
                     std::string text, Color color, float fontSize) {
    Button* button = nullptr;
    TextLabel* label = nullptr;
    parent.CreateChild(name, [&](GameObject& o) {
        RectTransform& rect = o.AddComponent<RectTransform>(layout);
        Image& image = o.AddComponent<Image>(art, color);
        button = &o.AddComponent<Button>();
        // Comes after the rect and the tinted image because it keeps references to both and reads
        // the resting colour when constructed.
        o.AddComponent<PressFeedback>(rect, image);
        // Lifted a little: the pill's shadow is below it.
        label = &AddLabel(o, "label", RectLayout::Stretch({0, 6}, {0, 0}), std::move(text), fontSize);
    });
    return {*button, *label};
}

void Translated::Add(TextLabel& label, std::function<std::string()> text) {
    // Run before the function is moved into the list; afterwards text would be empty.
    label.SetText(text());
    labels_.emplace_back(&label, std::move(text));
}

void Translated::Refresh() {
    // The labels are plain pointers, so each one added must still exist here.
    for (auto& [label, text] : labels_) {
        label->SetText(text());
    }
}

}  // namespace Mellop::Sandbox
