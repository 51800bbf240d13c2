/*
 * Fills the popup with a type's localised name, description and menu model, and announces its
 * closing before the base class handles it.
 */
#include "screens/quogs/UnlockQuogPopup.h"

#include "battle/quogui/QuogFactory.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

void UnlockQuogPopup::Init(QuogRaceID quogRaceId) {
    if (engine::ui::Text* name = m_quogName.Get())
        name->SetText(LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(quogRaceId)));
    if (engine::ui::Text* description = m_quogDescription.Get())
        description->SetText(LocalSettings::GetString(QuogLoadingInfo::GetDescriptionKey(quogRaceId)));
    QuogFactory::CreateUIQuog(quogRaceId, m_quogIconContainer.Get());
}

void UnlockQuogPopup::CloseOrOkClicked() {
    // One announcement per closing, however many paths reach it in one gesture.
    if (!m_closeAnnounced) {
        // Set before raising, so a listener that closes the popup again does not cause a second
        // event. It is not reset: one announcement per popup object.
        m_closeAnnounced = true;
        KEventManager::EventManager::Instance().Raise(GameEvents::QuogUnlockPopupClosed{});
    }
    SimplePopup::CloseOrOkClicked();
}

} // namespace Tarvik
