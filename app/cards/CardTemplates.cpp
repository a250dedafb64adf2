/*
 * Builds the node trees of the player cards and item cards in code and registers a builder for
 * each under its template name. A builder adds the widget component to the root, creates the named
 * child parts, stores them in the widget's fields and then hands the tree to ScreenLayout for
 * dressing. Part names are a contract: the look table in CardUITools and the large item card's
 * clips find parts by them. Register has to run before AssignInventoryTemplates, which loads the
 * nine item templates into CardUITools; CheckInventoryLooks registers them itself if they are
 * absent.
 */
#include "app/cards/CardTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimComponentAnimation.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "app/ui/ScreenLayout.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::SceneObject;
using engine::ui::CreateUIObject;

constexpr float LOOK_CLIP_LENGTH = 0.25f;

// Adds a clip with just a name and a LOOK_CLIP_LENGTH container, so that code can ask the
// component for it by name. The component takes ownership, so every field must be set before the
// move.
void AddClip(UIAnimationComp& comp, const std::string& name)
{
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = name;
    clip->m_animContainer = EVDSContainer{false, 0.0f, LOOK_CLIP_LENGTH};
    comp.AddAnimation(std::move(clip));
}

// The name becomes one step of the path used by lookups, for example "frame" and "card_cny_gold"
// in "frame/card_cny_gold", so renaming a part means changing those paths too.
SceneObject* Part(SceneObject& parent, const std::string& name)
{
    return CreateUIObject(name, parent.GetTransform());
}

engine::ui::Image* ImagePart(SceneObject& parent, const std::string& name)
{
    return Part(parent, name)->AddComponent<engine::ui::Image>();
}

// A text with its fade clips.
engine::ui::Text* TextPart(SceneObject& parent, const std::string& name, UICard::Anim* fade = nullptr)
{
    SceneObject* node = Part(parent, name);
    auto* text = node->AddComponent<engine::ui::Text>();
    if (fade) {
        auto* anim = node->AddComponent<UIAnimationComp>();
        AddClip(*anim, "text_fade_in");
        AddClip(*anim, "text_fade_out");
        *fade = anim;
    }
    return text;
}

// The athlete picture on `node`, drawn into a raw image whose size the texture takes.
UiAthleteCardImage* AthletePicture(SceneObject& node)
{
    auto* picture = node.AddComponent<UiAthleteCardImage>();
    SceneObject* athlete = Part(node, "athlete");
    // The cast is unchecked: it relies on CreateUIObject giving the node a RectTransform. The size
    // is fixed to the default picture size before the raw image is added.
    static_cast<engine::ui::RectTransform*>(athlete->GetTransform())
        ->SetSizeDelta({static_cast<float>(IAthletePictures::DEFAULT_WIDTH),
                        static_cast<float>(IAthletePictures::DEFAULT_HEIGHT)});
    picture->m_athleteImage = athlete->AddComponent<engine::ui::RawImage>();
    return picture;
}

// A card fills the slot it is put in, so its root is a UI object too.
void MakeRect(SceneObject& root)
{
    // Adding the rect only when absent keeps a root that already has one. Each builder calls this
    // before making parts, since children are parented to the transform the root has at that
    // moment.
    if (!dynamic_cast<engine::ui::RectTransform*>(root.GetTransform()))
        root.AddComponent<engine::ui::RectTransform>();
}

// Builds both the small and the medium card: they get the same parts, and just m_cardSize and the
// prefix of the look clips differ.
void BuildCard(SceneObject& root, UICard::CardSize size)
{
    MakeRect(root);
    UICard* card = root.AddComponent<UICard>();
    card->m_cardSize = size;
    card->Button = root.AddComponent<engine::ui::Button>();
    // The card's own hit area: a drop on a card finds the card itself, not only its pictures and texts.
    root.AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    const std::string prefix = size == UICard::CardSize::CardSmall ? "card_sml_setpos_" : "card_med_setpos_";

    auto* animations = root.AddComponent<UIAnimationComp>();
    // One set-position clip per look range, 0 to 5. The name ends in UICard::LookName, which the
    // large card also uses for its clips, crests and star fills, so a changed look name reaches
    // them all.
    for (int range = 0; range <= 5; ++range)
        AddClip(*animations, prefix + UICard::LookName(range));
    AddClip(*animations, "card_med_evoready");
    // Played while a dragged card is over this one.
    AddClip(*animations, "card_med_drag_on");
    card->Animations = animations;

    SceneObject* mask = Part(root, "Mask");
    SceneObject* grid = Part(*mask, "NineGrid_rounded");
    card->CardImage = AthletePicture(*Part(*grid, "card_image"));
    card->m_bgImage = ImagePart(*grid, "card_bg");
    card->m_starBurst = ImagePart(*grid, "star_burst");
    card->m_goldStarsBG = ImagePart(*grid, "gold_stars_bg");
    SceneObject* effects = Part(*grid, "bg_effects");
    for (int i = 0; i < 2; ++i)
        card->m_bckgEffects.push_back(Part(*effects, "effect_" + std::to_string(i)));

    SceneObject* frame = Part(root, "frame");
    card->m_FrameMediumBlue = Part(*frame, "card_med_clean");
    card->m_FrameMediumWhite = Part(*frame, "card_med_clean_white");
    card->m_FrameMediumGold = Part(*frame, "card_med_clean_gold");
    card->m_halfFrameMediumBlue = Part(*frame, "card_med_half");
    card->m_halfFrameMediumWhite = Part(*frame, "card_med_half_white");
    card->m_halfFrameMediumGold = Part(*frame, "card_med_half_gold");
    card->m_FrameSmallBlueFull = Part(*frame, "card_sml_full");
    card->m_FrameSmallWhiteFull = Part(*frame, "card_sml_full_white");
    card->m_FrameSmallGoldFull = Part(*frame, "card_sml_full_gold");
    // The small full frames and the medium half frames start hidden, while the three
    // card_med_clean frames stay as created. The list copies the fields' pointers, so it must come
    // after the assignments above.
    for (const UICard::Node& node : {card->m_FrameSmallBlueFull, card->m_FrameSmallWhiteFull,
                                     card->m_FrameSmallGoldFull, card->m_halfFrameMediumBlue,
                                     card->m_halfFrameMediumWhite, card->m_halfFrameMediumGold})
        node->SetActive(false);

    SceneObject* circle = Part(root, "circle");
    card->m_circleBase = ImagePart(*circle, "circle_base");
    card->m_circleWhite = Part(*circle, "circle_white");
    card->PositionShort = TextPart(*circle, "position")->GetSceneObject()->AddComponent<LocaliseText>();

    SceneObject* names = Part(root, "names");
    card->Name = TextPart(*names, "first_name", &card->m_nameAnim);
    card->LastName = TextPart(*names, "last_name");

    SceneObject* stats = Part(root, "stats");
    card->m_attackStatsNode = Part(*stats, "attack");
    card->m_attack = TextPart(*card->m_attackStatsNode, "value", &card->m_attackAnim);
    card->m_attackLabel = TextPart(*card->m_attackStatsNode, "caption");
    card->m_defenceStatsNode = Part(*stats, "defence");
    card->m_defence = TextPart(*card->m_defenceStatsNode, "value", &card->m_defenceAnim);
    card->m_defenceLabel = TextPart(*card->m_defenceStatsNode, "caption");
    card->m_attackUp = Part(*stats, "attack_up");
    card->m_attackUpStat = TextPart(*card->m_attackUp, "value");
    card->m_defenceUp = Part(*stats, "defence_up");
    card->m_defenceUpStat = TextPart(*card->m_defenceUp, "value");
    card->m_attackUp->SetActive(false);
    card->m_defenceUp->SetActive(false);

    card->m_levelNode = Part(root, "level");
    card->m_level = TextPart(*card->m_levelNode, "value", &card->m_levelAnim);
    card->m_levelUpArrow = Part(*card->m_levelNode, "level_up_arrow");

    card->CashNode = Part(root, "cash");
    card->m_cashValue = TextPart(*card->CashNode, "value", &card->m_cashAnim);
    card->m_cashCoin = Part(*card->CashNode, "coin");
    card->CashNode->SetActive(false);

    SceneObject* stars = Part(root, "stars");
    // Both lists grow together, so index i names the empty and the filled star of the same
    // position, such as star_empty_2 and star_fill_2. The pairs are siblings here, unlike the
    // large card's per-star holders.
    for (int i = 0; i < 6; ++i) {
        card->m_EmptyStars.push_back(Part(*stars, "star_empty_" + std::to_string(i)));
        card->m_FillStars.push_back(Part(*stars, "star_fill_" + std::to_string(i)));
    }

    // Marks start hidden; screens switch them.
    SceneObject* marks = Part(root, "marks");
    // Each row pairs the address of a card field with the part to create for it, so the loop can
    // fill the field and hide the part in one place.
    const std::pair<UICard::Node*, const char*> markParts[] = {
        {&card->m_darkenator, "darkenator"},   {&card->m_goldFrame, "gold_frame"},
        {&card->m_iconRemove, "icon_remove"},  {&card->m_evolveReady, "evolve_ready"},
        {&card->m_outline, "outline"},         {&card->m_inTeamTag, "in_team"},
        {&card->m_newTag, "new"},              {&card->m_inTourBlueTag, "tour_blue"},
        {&card->m_inTourWhiteTag, "tour_white"}, {&card->m_inTourGoldTag, "tour_gold"},
        {&card->m_inTourIcon, "tour_icon"}};
    for (const auto& [mark, name] : markParts) {
        *mark = Part(*marks, name);
        (*mark)->SetActive(false);
    }
    card->m_levelUpArrow->SetActive(false);

    card->m_bronzeColor = {0.55f, 0.4f, 0.3f, 1.0f};
    card->m_bronzeHighlight = {0.8f, 0.55f, 0.35f, 1.0f};
    card->m_silverColor = {0.6f, 0.6f, 0.65f, 1.0f};
    card->m_silverHighlight = {0.9f, 0.9f, 0.95f, 1.0f};
    card->m_diamondColor = {0.3f, 0.7f, 0.9f, 1.0f};
    card->m_diamondHighlight = {0.7f, 0.95f, 1.0f, 1.0f};
    card->m_legendColor = {0.4f, 0.1f, 0.5f, 1.0f};
    card->m_legendHighlight = {0.95f, 0.75f, 0.2f, 1.0f};
}

// Shared by every large card, as the full-screen view's last card.
std::shared_ptr<IntVariable> SharedInt(const std::string& name)
{
    // Looks the name up first, so the first large card creates the variable and later ones get the
    // same object. Its value therefore does not depend on any single card, and building another
    // card does not reset it.
    if (auto existing = engine::Resources::Load<IntVariable>(name))
        return existing;
    auto variable = std::make_shared<IntVariable>(name);
    engine::Resources::Add(name, variable);
    return variable;
}

void BuildLargeCard(SceneObject& root)
{
    MakeRect(root);
    UILargeCard* card = root.AddComponent<UILargeCard>();
    auto* animations = root.AddComponent<UIAnimationComp>();
    for (int range = 0; range <= 5; ++range)
        AddClip(*animations, "card_lrg_setpos_" + UICard::LookName(range));
    card->m_animComponent = animations;
    card->m_largeCardId = SharedInt(std::string(CardTemplates::LARGE_CARD_ID));
    card->m_largeCardlvl = SharedInt(std::string(CardTemplates::LARGE_CARD_LEVEL));

    SceneObject* grid = Part(*Part(root, "Mask"), "NineGrid_rounded");
    card->CardImageNode = Part(*grid, "card_image");
    card->CardImage = AthletePicture(*card->CardImageNode);
    card->FuseSiluete = Part(*grid, "fuse_silhouette");
    card->FuseSiluete->SetActive(false);

    SceneObject* frame = Part(root, "frame");
    card->m_cardBlueFrame = Part(*frame, "card_lrg_blue");
    card->m_cardTopFrame = ImagePart(*frame, "card_lrg_top");
    card->m_cardBottomFrame = ImagePart(*frame, "card_lrg_bottom");
    card->m_cardWhiteTopFrame = Part(*frame, "card_lrg_white_top");
    card->m_cardWhiteBottomFrame = Part(*frame, "card_lrg_white_bottom");
    card->m_frameBorderGold = Part(*frame, "card_lrg_border_gold");

    SceneObject* crests = Part(root, "crest");
    // Order matters: the index is the look range that names the crest part. Index 3 is
    // m_crestSuperGold, and index 5 fills m_crestMega, the range whose stars go to
    // m_fillLegendStars below.
    UILargeCard::Node* crestParts[] = {&card->m_crestBronze,    &card->m_crestSilver,  &card->m_crestGold,
                                       &card->m_crestSuperGold, &card->m_crestDiamond, &card->m_crestMega};
    for (int range = 0; range <= 5; ++range)
        *crestParts[range] = Part(*crests, "crest_" + UICard::LookName(range));

    SceneObject* texts = Part(root, "texts");
    card->m_name = TextPart(*texts, "name");
    card->m_attack = TextPart(*texts, "attack");
    card->m_defense = TextPart(*texts, "defence");
    card->m_level = TextPart(*texts, "level");
    card->m_heigth = TextPart(*texts, "height");
    card->m_positionShort = TextPart(*texts, "position")->GetSceneObject()->AddComponent<LocaliseText>();

    card->m_cashNode = Part(root, "cash");
    card->m_cashValue = TextPart(*card->m_cashNode, "value");
    card->m_cashNode->SetActive(false);
    card->m_darkenator = Part(root, "darkenator");
    card->m_darkenator->SetActive(false);
    card->maxStatInfo = Part(root, "max_stat_info");
    card->maxStatPreview = Part(root, "max_stat_preview");
    card->maxStatPreview->SetActive(false);

    // Each star position holds its empty star and one filled star per look.
    std::vector<UILargeCard::Node>* fills[] = {&card->m_fillBronzeStars,    &card->m_fillSilverStars,
                                               &card->m_fillGoldStars,      &card->m_fillSuperGoldStars,
                                               &card->m_fillDiamondStars,   &card->m_fillLegendStars};
    SceneObject* stars = Part(root, "stars");
    // Every list ends with six entries in star order, so one index addresses a position in all of
    // them. With j = 3 and range = 2 the new part goes under star_3 and becomes
    // m_fillGoldStars[3].
    for (int j = 0; j < 6; ++j) {
        SceneObject* holder = Part(*stars, "star_" + std::to_string(j));
        card->m_starsSet.push_back(holder);
        card->m_emptyStars.push_back(Part(*holder, "empty"));
        for (int range = 0; range <= 5; ++range)
            fills[range]->push_back(Part(*holder, "fill_" + UICard::LookName(range)));
    }
}

// A text line with its localised-text component.
SceneObject* LinePart(SceneObject& parent, const std::string& name)
{
    SceneObject* line = Part(parent, name);
    line->AddComponent<engine::ui::Text>();
    line->AddComponent<LocaliseText>();
    return line;
}

// Every part the look table switches, all present in each size.
void BuildInventoryCard(SceneObject& root, InventoryCardSize size)
{
    UIAnimationComp* looks = nullptr;
    MakeRect(root);
    if (size == InventoryCardSize::Large) {
        // The large card gets UIInventoryCardLarge in place of UIInventoryCard.
        // CardUITools::PopulateInventoryCard tells them apart by the component it finds; on a root
        // with both, the UIInventoryCard path would win.
        auto* large = root.AddComponent<UIInventoryCardLarge>();
        large->m_sellValue = TextPart(root, "sell_value");
        large->m_xpValue = TextPart(root, "xp_value");
        looks = root.AddComponent<UIAnimationComp>();
    } else {
        auto* card = root.AddComponent<UIInventoryCard>();
        card->m_cardSize = size;
        card->m_cardText = LinePart(root, "name_line");
        card->m_cardTextLocalise = card->m_cardText->GetComponent<LocaliseText>();
        card->m_cardPriceText = LinePart(root, "price_line");
        card->m_darkenator = Part(root, "darkenator");
        card->m_greenFrameNode = Part(root, "green_frame");
        card->m_goldFrameNode = Part(root, "gold_frame");
        for (const UICard::Node& mark : {card->m_darkenator, card->m_greenFrameNode, card->m_goldFrameNode})
            mark->SetActive(false);
    }

    // These names must match the paths in CardUITools' look table letter for letter. Its Switch
    // skips a path it cannot find, so a misspelt part would just never change, with no error.
    SceneObject* shield = Part(root, "evo_shield");
    for (const char* name : {"card_shield_bronze", "card_shield_silver", "card_shield_gold", "circle_base",
                             "circle_cny_gold", "circle_cny_jade"})
        Part(*shield, name);
    SceneObject* grid = Part(*Part(root, "Mask"), "NineGrid_rounded");
    SceneObject* background = Part(*grid, "bckg");
    for (const char* name : {"evocard_bckg_bronze", "evocard_bckg_silver", "evocard_bckg_gold", "cashcard_bckg_bronze",
                             "cashcard_bckg_silver", "cashcard_bckg_gold", "cny_jade", "cny_gold",
                             "card_star_burst_01", "card_star_burst_02"})
        Part(*background, name);
    SceneObject* pictures = Part(*grid, "card_image");
    // Pictures have to be direct children of card_image: a look with a picture switches off all
    // children of that node and then turns one on. The spelling cashcard_smal_jade_ram is the one
    // the look table uses.
    for (const char* name :
         {"evocard_image_strength", "evocard_image_agility", "evocard_image_charisma", "evocard_image_willpower",
          "evocard_image_shooting", "cashcard_yacht_bronze", "cashcard_yacht_silver", "cashcard_yacht_gold",
          "cashcard_car_bronze", "cashcard_car_silver", "cashcard_car_gold", "cashcard_watch_bronze",
          "cashcard_watch_silver", "cashcard_watch_gold", "cashcard_jet_bronze", "cashcard_jet_silver",
          "cashcard_jet_gold", "cashcard_jet_supergold", "cashcard_smal_jade_ram", "cashcard_sml_gold_goat",
          "cashcard_med_jade_ram", "cashcard_med_gold_goat", "xp_card_drink_blue", "xp_card_drink_yellow"})
        Part(*pictures, name);
    SceneObject* frame = Part(root, "frame");
    for (const char* name : {"card_sml_clean", "card_med_clean", "card_cny_gold", "card_cny_jade"})
        Part(*frame, name);
    // The large card plays its item's look as a clip, which finds the parts above; the content
    // check names a missing file or clip.
    if (looks)
        UIAnimClipLoader::LoadBuiltIn(*looks, std::string(CardTemplates::LARGE_INVENTORY_CLIPS));
}

// The order carries meaning: AssignInventoryTemplates uses it for its columns and
// CheckInventoryLooks indexes it from the other end, with 2 minus the template kind.
const char* const KINDS[] = {"cash", "evo", "xp"};
// Register casts an index into this list to InventoryCardSize, so the order must follow that enum;
// it is also the row order in AssignInventoryTemplates.
const char* const SIZES[] = {"sml", "med", "lrg"};

}  // namespace

// The single place where item template names are put together, so registering and loading agree:
// "evo" and "med" give "evo_card_med".
std::string CardTemplates::InventoryName(std::string_view kind, std::string_view size)
{
    return std::string(kind) + "_card_" + std::string(size);
}

void CardTemplates::AssignInventoryTemplates(CardUITools& tools)
{
    // Rows follow SIZES and columns follow KINDS. Size 1 with kind 2 loads "xp_card_med" into
    // m_xpCardMed; swapping two entries would hand out the wrong layout without an error.
    CardUITools::TemplatePtr* fields[3][3] = {
        {&tools.m_cashCardSml, &tools.m_evoCardSml, &tools.m_xpCardSml},
        {&tools.m_cashCardMed, &tools.m_evoCardMed, &tools.m_xpCardMed},
        {&tools.m_cashCardLrg, &tools.m_evoCardLrg, &tools.m_xpCardLrg},
    };
    for (int size = 0; size < 3; ++size)
        for (int kind = 0; kind < 3; ++kind)
            *fields[size][kind] = engine::Resources::Load<engine::Template>(InventoryName(KINDS[kind], SIZES[size]));
}

std::vector<std::string> CardTemplates::CheckInventoryLooks(const std::vector<std::string>& animNames)
{
    // Probes the item layout that Register adds last, so finding it means the other eight were
    // added by the same call.
    if (!engine::Resources::Load<engine::Template>(InventoryName("xp", "lrg")))
        Register();
    std::vector<std::string> problems;
    for (const std::string& name : animNames) {
        const std::size_t at = name.find("%s");
        // Turns "xpcard_%s_gold" into "xpcard_sml_gold" and "xpcard_med_gold" and asks the look
        // table for each. A name without "%s" is looked up unchanged.
        for (const char* size : {"sml", "med"}) {
            std::string key = name;
            if (at != std::string::npos)
                key.replace(at, 2, size);
            if (!CardUITools::HasLookKey(key))
                problems.push_back("the small and medium item cards have no look \"" + key + "\"");
        }
        std::string look = name;
        if (at != std::string::npos)
            look.replace(at, 2, "lrg");
        // InventoryTemplateKind counts the kinds in the reverse order of KINDS: 0 gives "xp", 1
        // gives "evo" and 2 gives "cash". It must return 0 to 2 for the index to stay inside the
        // array.
        const char* kind = KINDS[2 - CardLargeRenderer::InventoryTemplateKind(look)];
        const auto layout = engine::Resources::Load<engine::Template>(InventoryName(kind, "lrg"));
        // Makes a real card, since the clips are attached by its builder and can then be asked for
        // by name. A missing layout or animation component is reported as a missing clip.
        SceneObject* card = layout ? engine::Object::Instantiate(layout) : nullptr;
        const auto* animations = card ? card->GetComponent<UIAnimationComp>() : nullptr;
        if (!animations || !animations->GetAnimation(look))
            problems.push_back("the large " + std::string(kind) + " card has no clip \"" + look + "\" in \"" +
                               std::string(LARGE_INVENTORY_CLIPS) + "\"");
        if (card)
            engine::Object::DestroyImmediate(card);
    }
    return problems;
}

void CardTemplates::Register()
{
    for (const char* kind : KINDS) {
        // The lambda captures the literal's pointer and the size by value, so it stays usable
        // after the loops end. DressTemplate comes after the build, when the parts already exist.
        for (int size = 0; size < 3; ++size)
            engine::Resources::AddTemplate(InventoryName(kind, SIZES[size]), [kind, size](SceneObject& root) {
                BuildInventoryCard(root, static_cast<InventoryCardSize>(size));
                // Each item card is drawn by its layout in the built-in content.
                ScreenLayout::DressTemplate(root, InventoryName(kind, SIZES[size]));
            });
    }
    // Each card size is drawn by its layout in the built-in content.
    engine::Resources::AddTemplate(std::string(CARD_MED), [](SceneObject& root) {
        BuildCard(root, UICard::CardSize::CardMed);
        ScreenLayout::DressTemplate(root, CARD_MED);
    });
    engine::Resources::AddTemplate(std::string(CARD_SML), [](SceneObject& root) {
        BuildCard(root, UICard::CardSize::CardSmall);
        ScreenLayout::DressTemplate(root, CARD_SML);
    });
    engine::Resources::AddTemplate(std::string(CARD_LRG), [](SceneObject& root) {
        BuildLargeCard(root);
        ScreenLayout::DressTemplate(root, CARD_LRG);
    });
}
