#pragma once
// The twelve tutorial steps, in the order a new player meets them: four in matches, the
// others on the stage selection, creature selection and shop screens. Each is the component
// of a step template (TutorialTemplates) named by a tutorial entry; its script starts in
// BootTutorial.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/tutorial/BaseTutorialProcessor.h"

namespace Tarvik {

class Quog;

// The own swarm and its counter, the leaves, Offspring. Ends with the match.
class Tutorial1BattleProcessor : public BaseTutorialBattleProcessor {
public:
    // The object the leaf hints go under: the one with this tag, else the match's hints parent.
    static constexpr const char* kLeafHintParentTag = "TutorialHints";
    static constexpr const char* kLeafTag = "TutorialLeaf";
    static constexpr float kLeafHintHeight = 2;

    std::string m_welcomePopup;
    std::string m_reproducePopup;
    std::string m_firstLevelLeafPopupTemplate;

    const std::vector<engine::Ref<engine::GameObject>>& leafHints() const { return m_tutorialLeafGos; }
    const std::vector<engine::Ref<engine::GameObject>>& leaves() const { return m_tutorialLeafs; }

protected:
    void BootTutorial() override;
    void ProcessorUpdate() override;

private:
    engine::Routine Script();
    static engine::GameObject* LeafHintParent();
    void CreateLeafHints();

    std::vector<engine::Ref<engine::GameObject>> m_tutorialLeafs;
    std::vector<engine::Ref<engine::GameObject>> m_tutorialLeafGos;
    bool m_leavesFound = false;
};

// The enemy multiplying, eating, Grow. Ends with the match.
class Tutorial2BattleProcessor : public BaseTutorialBattleProcessor {
public:
    static constexpr int kEnemyBirths = 7;
    static constexpr float kBirthGap = 0.1f;

    std::string m_eatPopup;
    std::string m_winPopup;

protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// Trophy progress and the creature selection button.
class Tutorial3MenuProcessor : public BaseTutorialMenuProcessor {
public:
    std::string m_welcomeMenuPopup;

protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// The upgrade button.
class Tutorial4MenuProcessor : public BaseTutorialMenuProcessor {
protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// The play button.
class Tutorial5MenuProcessor : public BaseTutorialMenuProcessor {
protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// The enemy and the own unit, Impulse. Ends with the match.
class Tutorial6BattleProcessor : public BaseTutorialBattleProcessor {
public:
    std::string m_impulsePopup;

protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// The creature selection button again.
class Tutorial7MenuProcessor : public BaseTutorialMenuProcessor {
protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// A free match with every spell. Ends with the match.
class Tutorial8BattleProcessor : public BaseTutorialBattleProcessor {
protected:
    void BootTutorial() override;
};

// Trophy progress and the gacha button.
class Tutorial9MenuProcessor : public BaseTutorialMenuProcessor {
protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// A Rare roll in the shop's gacha, then the way back.
class Tutorial10MenuProcessor : public BaseTutorialMenuProcessor {
protected:
    void BootTutorial() override;

private:
    engine::Routine Script(bool rareLeft);
};

// The creature selection button, to meet the new type.
class Tutorial11MenuProcessor : public BaseTutorialMenuProcessor {
protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

// Selecting the new Rare type; the tutorial ends when its popup closes.
class Tutorial12MenuProcessor : public BaseTutorialMenuProcessor {
public:
    std::string m_popup;

protected:
    void BootTutorial() override;

private:
    engine::Routine Script();
};

} // namespace Tarvik
