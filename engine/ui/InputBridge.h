#pragma once
// Hands the frame's pointer input to the UI: once per frame, after Input::Poll and before
// World::Frame, so UI handlers run before game code reads the same input.
//
// The mouse is the UI pointer PointerSample::kMouseId: its left button (Input's touch 0)
// gives Began / Moved / Ended, a move without the button a Hover, and the wheel rides on
// the mouse's sample as scroll. Screen touches keep their finger ids. Stationary touches
// send nothing.
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class InputBridge {
public:
    // This frame's samples from engine::Input. Remembers the mouse position, so call it once
    // per frame (Process does).
    static std::vector<PointerSample> CollectSamples();
    // Brings the UI screen in step with the display (RenderSystem::SyncUiScreen), then
    // EventSystem::Process(CollectSamples()).
    static void Process();

    // The UI pointer id of an Input touch: the mouse's touch is kMouseId.
    static int PointerIdForTouch(int fingerId);
    // EventSystem::IsPointerOverUI for an Input touch, so game code can leave presses on UI alone.
    static bool IsTouchOverUI(int fingerId);

    // Forgets the remembered mouse position. For tests and shutdown.
    static void Reset();
};

} // namespace engine::ui
