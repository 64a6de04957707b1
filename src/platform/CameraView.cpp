#include "platform/CameraView.h"

#include "platform/Scene.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {
namespace {

std::uint64_t NextSerial() {
    // Only ever compared between views: a plain counter of the frame thread is enough.
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

void CameraView::SetPriority(int priority) {
    priority_ = priority;
    serial_ = NextSerial();
}

void CameraView::OnEnable() {
    serial_ = NextSerial();
    scene().drawing().AddView(*this);
}

void CameraView::OnDisable() {
    scene().drawing().RemoveView(*this);
}

}  // namespace Mellop::Platform
