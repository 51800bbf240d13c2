/*
 * Builds the menu models, short cards and information cards in code and registers them as
 * templates. RegisterAll stores one builder per path; a builder runs later, when QuogFactory
 * instantiates that path, and answers the root object of a new hierarchy. The builders also set
 * the component references that QuogIcon, ShortQuogCard and InfoQuogCard fill in afterwards, so
 * texts start empty and models uncoloured. Colours and clip names come from the data asset, with
 * defaults in code for what it leaves out.
 */
#include "battle/quogui/QuogUITemplates.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/quogui/InfoQuogCard.h"
#include "battle/quogui/QuogIcon.h"
#include "battle/quogui/ShortQuogCard.h"
#include "battle/quogui/QuogFactory.h"
#include "battle/visuals/QuogArt.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/settings/AssetJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;
constexpr Color kWhite = UIStyle::kWhite;
constexpr Color kInk = UIStyle::kInk;
constexpr const char* kButtonSprite = UIStyle::kButtonSprite;

// A label in a look, recoloured.
engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size, TextAnchor alignment, Look look,
                          std::optional<Color> face = std::nullopt) {
    engine::ui::Text* label = UIBuilder::AddText(rect, text, size, alignment, look);
    if (face) label->SetColor(*face);
    return label;
}

using Json = AssetJson::Json;

// Null when the asset or its menuModel object cannot be read. Callers must check for that and use
// their own defaults.
const Json* MenuModelData() {
    const Json* json = AssetJson::LoadAsset(QuogUITemplates::kDataPath);
    return json ? AssetJson::ReadObject(*json, "menuModel", QuogUITemplates::kDataPath) : nullptr;
}

// A layer of the shared 128-pixel unit canvas, stretched over the model's art.
engine::ui::Image* Layer(RectTransform* art, const std::string& name, const std::string& sprite, Color color = kWhite) {
    engine::ui::Image* image = UIBuilder::AddImage(UIBuilder::Stretch(name, art), sprite, color);
    image->SetPreserveAspect(true);
    return image;
}

// The battle's drawing order: accents behind, body, accents over, shine, eyes, iris, glint,
// expression, sprout.
engine::GameObject* BuildModel(QuogRaceID race) {
    // May be null; the expression and the sprout colour below then use the same values that serve
    // as defaults for a missing key.
    const Json* data = MenuModelData();
    const std::string asset = std::string(QuogUITemplates::kDataPath) + ".menuModel";
    RectTransform* root = UIBuilder::Place("QuogModel " + engine::EnumName(race), nullptr, {0.5f, 0.5f}, {}, {256, 256});
    // The animator sits on this child and not on the root, because CreateUIQuog writes the
    // anchors, position and size of the root when it fits the model into a container.
    RectTransform* art = UIBuilder::Stretch(QuogArt::kArtName, root);
    auto* animator = art->gameObject()->AddComponent<engine::Animator>();
    // All models point at the same controller, so the clips are loaded once rather than per model.
    animator->SetController(QuogUITemplates::MenuController());

    auto* icon = root->gameObject()->AddComponent<QuogIcon>();
    icon->m_animation = animator;
    // SetupColor feeds these two multipliers to PaleColor, so they have to be set before the
    // factory colours the new model.
    icon->m_saturationMultiplier = QuogArt::SaturationMultiplier();
    icon->m_brightnessMultiplier = QuogArt::BrightnessMultiplier();
    const std::vector<QuogArt::Accent> accents = QuogArt::Accents(race);
    // Called twice, once before and once after the body is added, because the order of the
    // children decides what covers what. An accent marked as behind is added in the first pass and
    // the others in the second.
    const auto addAccents = [&](bool behind) {
        for (const QuogArt::Accent& accent : accents) {
            if (accent.behind != behind) continue;
            engine::ui::Image* image = Layer(art, "Accent", accent.sprite);
            // Only tinted accents are handed to the icon, which gives them the pale body colour.
            // The others keep the white they were created with, so their sprites show their own
            // colours.
            if (accent.tinted) icon->m_additionalImages.emplace_back(image);
        }
    };
    addAccents(true);
    // Body, eyes and iris are stored in the icon because the preset recolours them. Shine, glint,
    // expression and sprout are not, so a colour preset leaves them alone.
    icon->m_bodyImage = Layer(art, "Body", "Sprites/Quog/Body");
    addAccents(false);
    Layer(art, "Shine", "Sprites/Quog/Shine");
    icon->m_eyeImage = Layer(art, "Eyes", "Sprites/Quog/Eyes");
    icon->m_irisImage = Layer(art, "Iris", "Sprites/Quog/Iris");
    Layer(art, "EyeGlint", "Sprites/Quog/EyeGlint");
    Layer(art, "Expression",
          data ? AssetJson::ReadString(*data, "expression", "Sprites/Quog/Expressions/Neutral", asset)
               : "Sprites/Quog/Expressions/Neutral");
    // The sprout stands on the head: about a third of the body wide, its foot a little sunk in.
    RectTransform* sprout = RectTransform::Create("Sprout", art);
    // The anchors span 0.29 of the art both ways (0.645 - 0.355 and 1.065 - 0.775), so the area is
    // square on square art. At the template's 256 units that is about 74 units, with the top some
    // 17 units above the art's edge.
    sprout->SetAnchors({0.355f, 0.775f}, {0.645f, 1.065f});
    // A zero size delta makes the rectangle match its anchors exactly, so the sprout scales with
    // the model when the factory resizes it.
    sprout->SetSizeDelta({0, 0});
    UIBuilder::AddImage(sprout, "Sprites/Quog/Leaves",
             data ? AssetJson::ReadColor(*data, "leavesColor", {0.48f, 0.8f, 0.29f, 1}, asset)
                  : Color{0.48f, 0.8f, 0.29f, 1})
        ->SetPreserveAspect(true);
    return root->gameObject();
}

// A card face: the rarity's frame with its lighter back inset.
void CardFace(RectTransform* root, const QuogCardLook& look, float border) {
    // The frame goes in first and the back covers all but its rim: a border of 10 on the 300 by
    // 430 short card leaves a back of 280 by 410. Content has to be added after this call, or the
    // face would hide it.
    UIBuilder::AddImage(UIBuilder::Stretch("Frame", root), kButtonSprite, look.frame, true);
    UIBuilder::AddImage(UIBuilder::Stretch("Back", root, {border, border}, {border, border}), kButtonSprite, look.back);
}

engine::GameObject* BuildShortCard(QuogRarity rarity) {
    const QuogCardLook look = QuogUITemplates::LookOf(rarity);
    RectTransform* root = UIBuilder::Place(QuogFactory::ShortCardPath(rarity), nullptr, {0.5f, 0.5f}, {}, {300, 430});
    auto* card = root->gameObject()->AddComponent<ShortQuogCard>();
    // Added before the card face so that it lies behind it. The negative insets push it 12 units
    // past each edge, to 324 by 454, and that rim is what shows as the outline.
    RectTransform* outline = UIBuilder::Stretch("Outline", root, {-12, -12}, {-12, -12});
    UIBuilder::AddImage(outline, kButtonSprite, {1, 0.84f, 0.28f, 1});
    // Stored as an object and not as an image, since Setup switches the whole outline on or off.
    card->m_outline = outline->gameObject();
    CardFace(root, look, 10);
    RectTransform* banner = UIBuilder::Place("NameBanner", root, {0.5f, 1}, {0, -14}, {272, 62});
    UIBuilder::AddImage(banner, kButtonSprite, look.banner);
    card->m_playerName = AddText(UIBuilder::Stretch("PlayerName", banner, {8, 4}, {8, 0}), "", 34, TextAnchor::MiddleCenter,
                                 Look::CommonOutlineWhite);
    RectTransform* model = UIBuilder::Place("QuogContainer", root, {0.5f, 1}, {0, -86}, {210, 176});
    // The size of this container decides the size of the model: CreateUIQuog uses its shorter
    // side, here 176.
    card->m_quogContainer = model->gameObject();
    // The title takes the banner colour of the rarity in place of the look's own colour; the level
    // and power lines below use the common ink.
    card->m_quogName = AddText(UIBuilder::Place("QuogName", root, {0.5f, 0}, {0, 118}, {280, 50}), "", 38,
                               TextAnchor::MiddleCenter, Look::PlainBrown, look.banner);
    card->m_levelText = AddText(UIBuilder::Place("Level", root, {0.5f, 0}, {0, 78}, {280, 40}), "", 30, TextAnchor::MiddleCenter,
                                Look::PlainBrown, kInk);
    card->m_powerRating = AddText(UIBuilder::Place("Power", root, {0.5f, 0}, {0, 38}, {280, 40}), "", 30,
                                  TextAnchor::MiddleCenter, Look::PlainBrown, kInk);
    return root->gameObject();
}

engine::GameObject* BuildInfoCard(QuogRarity rarity) {
    const QuogCardLook look = QuogUITemplates::LookOf(rarity);
    RectTransform* root = UIBuilder::Place(QuogFactory::InfoCardPath(rarity), nullptr, {0.5f, 0.5f}, {}, {820, 400});
    auto* card = root->gameObject()->AddComponent<InfoQuogCard>();
    CardFace(root, look, 10);
    RectTransform* stage = UIBuilder::Place("ModelStage", root, {0, 0.5f}, {24, 0}, {300, 352});
    UIBuilder::AddImage(stage, kButtonSprite, look.frame);
    // The larger inset at one end leaves room for the rarity banner. The container comes to 268 by
    // 296 (300 - 32 and 352 - 56), so the model is 268 units square.
    RectTransform* model = UIBuilder::Stretch("QuogContainer", stage, {16, 40}, {16, 16});
    card->m_quogContainer = model->gameObject();
    RectTransform* rarityBanner = UIBuilder::Place("Rarity", stage, {0.5f, 0}, {0, 10}, {220, 46});
    UIBuilder::AddImage(rarityBanner, kButtonSprite, look.banner);
    // The rarity is fixed per template, so its label is written here and no reference is kept;
    // InfoQuogCard never touches it.
    AddText(UIBuilder::Stretch("Label", rarityBanner, {0, 4}, {0, 0}), look.name, 28, TextAnchor::MiddleCenter,
            Look::CommonOutlineWhite);
    card->m_descriptionText = AddText(UIBuilder::Place("Description", root, {1, 1}, {-84, -34}, {380, 230}), "", 28,
                                      TextAnchor::UpperLeft, Look::PlainBrown, kInk);
    // Makes one left-aligned figure in the bottom row; `x` and `width` place it along that row.
    // The text stays empty until SetBattleParams writes the icon and the number.
    const auto stat = [&](const char* name, float x, float width) {
        return AddText(UIBuilder::Place(name, root, {0, 0}, {x, 34}, {width, 60}), "", 38, TextAnchor::MiddleLeft,
                       Look::PlainBrown, kInk);
    };
    card->m_powerText = stat("Power", 334, 150);
    card->m_attackText = stat("Attack", 478, 120);
    card->m_defenceText = stat("Defence", 598, 120);
    return root->gameObject();
}

} // namespace

// Starts from the neutral colours and the enum name, then overwrites what the data supplies. Each
// read passes the current value as its fallback, so an entry that holds just a frame colour keeps
// the default back, banner and name.
QuogCardLook QuogUITemplates::LookOf(QuogRarity rarity) {
    QuogCardLook look;
    look.name = engine::EnumName(rarity);
    const Json* json = AssetJson::LoadAsset(kDataPath);
    const Json* all = json ? AssetJson::ReadObject(*json, "rarities", kDataPath) : nullptr;
    const std::string name = engine::EnumName(rarity);
    // The check must come before the lookup below, because indexing a constant JSON object with a
    // missing key is not allowed.
    if (!all || !all->contains(name)) return look;
    const std::string asset = std::string(kDataPath) + ".rarities." + name;
    const Json& entry = (*all)[name];
    look.frame = AssetJson::ReadColor(entry, "frame", look.frame, asset);
    look.back = AssetJson::ReadColor(entry, "back", look.back, asset);
    look.banner = AssetJson::ReadColor(entry, "banner", look.banner, asset);
    look.name = AssetJson::ReadString(entry, "name", look.name, asset);
    return look;
}

// Builds the controller on the first call and answers the same one from then on, so later changes
// to the clip list have no effect during the run. Without usable data the controller is still made
// and kept, but empty; QuogIcon then finds no clips and its idle sequence ends at once.
std::shared_ptr<const engine::AnimatorController> QuogUITemplates::MenuController() {
    static std::shared_ptr<const engine::AnimatorController> shared;
    if (shared) return shared;
    auto controller = std::make_shared<engine::AnimatorController>();
    std::vector<std::string> wanted;
    if (const Json* data = MenuModelData())
        if (const Json* clips = AssetJson::ReadArray(*data, "clips", std::string(kDataPath) + ".menuModel"))
            for (const Json& clip : *clips)
                if (clip.is_string()) wanted.push_back(clip.get<std::string>());
    // The loop runs over the battle clips, so states follow the order of that file and not of the
    // data's list. A listed name without a matching clip adds nothing, and a name listed twice
    // still adds a clip once.
    for (const auto& clip : engine::AnimationClip::Load(QuogArt::kClipsPath))
        if (std::find(wanted.begin(), wanted.end(), clip->name()) != wanted.end()) controller->AddState(clip->name(), clip);
    shared = controller;
    return shared;
}

void QuogUITemplates::RegisterAll() {
    // The builders run after this loop has ended, so each one captures its type or rarity by
    // value; a reference would dangle.
    for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
        engine::Resources::RegisterTemplate(ModelPath(engine::EnumName(race)), [race] { return BuildModel(race); });
    for (QuogRarity rarity : engine::EnumValues<QuogRarity>()) {
        // The keys come from the same path functions that QuogFactory uses to look cards up, so a
        // changed path stays in step on both sides.
        engine::Resources::RegisterTemplate(QuogFactory::ShortCardPath(rarity), [rarity] { return BuildShortCard(rarity); });
        engine::Resources::RegisterTemplate(QuogFactory::InfoCardPath(rarity), [rarity] { return BuildInfoCard(rarity); });
    }
}

} // namespace Tarvik
