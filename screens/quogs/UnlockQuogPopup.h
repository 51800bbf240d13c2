#pragma once
// Announces a newly unlocked creature type (opened by the shop and by stage selection). Its
// closing first tells the tutorial, which waits for it.
#include "core/catalogues/QuogRaceID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {

class UnlockQuogPopup : public SimplePopup {
public:
    static constexpr const char* kTemplate = "Popups/UnlockQuogPopup";

    // Editor values.
    engine::Ref<engine::GameObject> m_quogIconContainer;
    engine::Ref<engine::ui::Text> m_quogName;
    engine::Ref<engine::ui::Text> m_quogDescription;

    void Init(QuogRaceID quogRaceId);
    void CloseOrOkClicked() override;

private:
    bool m_closeAnnounced = false;
};

} // namespace Tarvik
