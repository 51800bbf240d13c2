#pragma once
// The creature selection screen ("QuogSelectionScene"): one card per creature type in a
// carousel, in catalogue order, then a coming-soon item. The player selects the type to play
// with, upgrades the selected type for soft currency (and receives creature points for it),
// opens a type's information popup, or, for a locked type, is sent to the gacha when the shop
// exists.
#include <string>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/carousel/Carousel.h"

namespace Tarvik {

class QuogSelectionCard;

class QuogSelectionController : public engine::Component {
public:
    // Editor values.
    engine::Ref<Carousel> m_carousel;
    engine::Ref<engine::GameObject> m_upgradeButton;
    engine::Ref<engine::ui::Text> m_upgradeText; // the message under the carousel
    std::string m_quogInfoPopupTemplate;
    engine::Ref<engine::GameObject> m_popupsCanvas;
    engine::Ref<engine::ui::Text> m_upgradeButtonText;
    engine::Ref<engine::ui::Text> m_upgradeButtonQPText;
    std::string m_spellUnlockPopup;
    engine::Ref<engine::GameObject> m_gotoGachaButton;
    std::string m_comingSoonTemplate;
    std::string m_unlockText = "Unlock at the Quog Lab!";
    std::string m_maxLevelText = "Your quog is completely upgraded!";

    // The screen's controller; null when none is running.
    static QuogSelectionController* instance() { return s_instance.Get(); }

    void ShowQuogInfoPopup(QuogRaceID quogRaceId);
    void OnSelectQuogButtonPressed(QuogRaceID quogRaceId);
    void OnUpgradeButtonPressed();
    void GoToStageSelectionButton();
    void GoToGachaFromUnavailableQuog();
    void OnPopupButtonClicked();
    void RefreshUpgradeArea(bool comingSoonSelected);
    void GrantQPForUpgradedQuog(QuogRaceID quogRaceId);

    QuogRaceID selectedQuogRaceId() const { return m_selectedQuogRaceId; }
    bool comingSoonSelected() const { return m_comingSoonSelected; }
    // The cards the carousel holds, in its order (cards whose template was missing left out).
    std::vector<QuogSelectionCard*> Cards() const;
    engine::GameObject* tutorialStep() const { return m_tutorialProcessorGo.Get(); }

    // Wires a button of the screen to one of the operations above, for as long as the
    // controller lives.
    void BindButton(engine::ui::Button* button, void (QuogSelectionController::*operation)());

    // Texts of the upgrade button.
    static std::string UpgradeButtonString(int price);
    static std::string UpgradeQPString(int points);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCarouselIndexChanged(int index, bool comingSoonSelected);
    void RefreshCardsStatus();
    void StartTutorialStep();

    static inline engine::Ref<QuogSelectionController> s_instance;

    engine::Ref<engine::GameObject> m_tutorialProcessorGo;
    QuogRaceID m_selectedQuogRaceId = QuogRaceID::Origin;
    bool m_comingSoonSelected = false;
    bool m_leaving = false;
    engine::Subscription m_carouselListener;
    std::vector<engine::Subscription> m_clicks;
};

} // namespace Tarvik
