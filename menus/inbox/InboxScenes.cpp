/*
 * Builds the inbox screen's object tree in code and hands its parts to `InboxPopulator`, which
 * fills them with messages. `Register` ties the builder to the scene name; the builder creates
 * rows, page buttons, banners and links under an inactive root, stores references to them in the
 * populator's fields and switches the root on last. The name tables and clip constants used for
 * building also feed `Keys` and `CheckContent`, so a part renamed here changes what is checked.
 * Clicks reach the populator through references that are tested at click time.
 */
#include "menus/inbox/InboxScenes.h"

#include <iterator>
#include <memory>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "menus/inbox/InboxPopulator.h"

namespace {

using engine::SceneObject;
using Node = engine::Ref<SceneObject>;

// The screen's labels that carry a fixed key.
constexpr const char* TITLE_KEY = "OFFICE_MENU_TITLE";
constexpr const char* NO_MESSAGES_KEY = "OFFICE_MENU_NO_MESSAGES";
constexpr const char* RATE_KEY = "OFFICE_MENU_RATE_GAME";
constexpr const char* SUPPORT_KEY = "OFFICE_MENU_SUPPORT";
constexpr const char* MORE_GAMES_KEY = "OFFICE_MENU_MORE_GAMES";
constexpr const char* GAMES_SERVICE_KEY = "OFFICE_MENU_GAMES_SERVICE";
constexpr const char* COLLECTED_KEY = "OFFICE_MENU_COLLECTED";
constexpr const char* NEW_KEY = "OFFICE_MENU_NEW";
constexpr const char* OPEN_INBOX_KEY = "MAIN_MENU_INBOX";
// The first-purchase banner, which shows until the backend sends another.
constexpr const char* FIRST_OFFER_TITLE_KEY = "FirstTimeBuyerBannerTitle";
constexpr const char* FIRST_OFFER_BODY_KEY = "FirstTimeBuyerBannerBody";
// What the rows' collect buttons say, by the message's effect.
constexpr const char* BUTTON_KEYS[] = {"COLLECT", "REDEEM_CODE_INBOX", "NEW_USER_SALE_INBOX_BUTTON",
                                       "AD_CAMPAIGN_DEEPLINK_GO", "DISMISS_MESSAGE"};

// Adds a bare text without a localisation key, for values that code writes itself, such as
// amounts, timers and the page number.
engine::Ref<engine::ui::Text> Label(SceneObject& parent, const std::string& name)
{
    return engine::Ref<engine::ui::Text>(ScreenParts::Part(parent, name)->AddComponent<engine::ui::Text>());
}

// Takes the handler as a member pointer, so one helper serves every plain button of the screen.
// The listener keeps a reference instead of the raw pointer: a click that arrives after the screen
// is destroyed finds nothing and is dropped.
engine::ui::Button* Clickable(SceneObject& node, InboxPopulator* screen, void (InboxPopulator::*handler)())
{
    auto* button = node.AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([live = engine::Ref<InboxPopulator>(screen), handler] {
        if (InboxPopulator* target = live.Get())
            (target->*handler)();
    });
    return button;
}

// Fills the two output references that `InboxPopulator::SetDeckUIButtonEnabled` needs later: the
// canvas group to dim the button and the button itself to block its clicks.
void BuildPageButton(SceneObject& parent, const std::string& name, InboxPopulator* screen,
                     void (InboxPopulator::*handler)(), engine::Ref<engine::ui::CanvasGroup>& look,
                     engine::Ref<engine::ui::Button>& button)
{
    SceneObject* node = ScreenParts::Part(parent, name);
    look = engine::Ref<engine::ui::CanvasGroup>(node->AddComponent<engine::ui::CanvasGroup>());
    button = engine::Ref<engine::ui::Button>(Clickable(*node, screen, handler));
}

// A row's icons below its "Icons", in the order of the node's icon fields.
constexpr const char* ICONS_PART = "Icons";
// Position matters: the name at index i belongs to the field at index i of `ICONS` in `BuildRow`,
// for example index 6, "CardCoin", to `m_iconCardCoin`. `MissingRowClips` builds its test row from
// the same names.
constexpr const char* ICON_NAMES[] = {"Card",    "Cash",  "Gold",        "Facebook",       "Twitter",
                                      "Social",  "CardCoin", "FriendPoints", "News",        "Token",
                                      "NewUserSale", "BrandPermanent", "BrandGift", "Subscription", "DailyChallenges"};

// Creates one row with all its parts and also appends the row's clip component to the screen's
// list. Rows therefore have to be built in index order from 0, because `PlayRowAnimation` uses the
// row's index to find its clips.
InboxEntry* BuildRow(SceneObject& list, int index, InboxPopulator* screen)
{
    SceneObject* row = ScreenParts::Part(list, "Row" + std::to_string(index));
    auto* entry = row->AddComponent<InboxEntry>();
    entry->m_nodeIndex = index;
    InboxEntryNode& node = entry->m_inboxEntryNode;
    node.m_fatherNode = Node(row);

    SceneObject* icons = ScreenParts::Part(*row, ICONS_PART);
    Node* const ICONS[] = {&node.m_iconCard,        &node.m_iconCash,          &node.m_iconGold,
                           &node.m_iconFacebook,    &node.m_iconTwitter,       &node.m_iconSocial,
                           &node.m_iconCardCoin,    &node.m_iconFriendPoints,  &node.m_iconNews,
                           &node.m_iconToken,       &node.m_iconNewUserSale,   &node.m_iconBrandPermanent,
                           &node.m_iconBrandGift,   &node.m_iconSubscription,  &node.m_iconDailyChallenges};
    // Compares only the two lengths. Two entries swapped in one list still compile, and the row
    // would then show the wrong picture.
    static_assert(std::size(ICONS) == std::size(ICON_NAMES));
    for (std::size_t icon = 0; icon < std::size(ICONS); ++icon) {
        SceneObject* picture = ScreenParts::Part(*icons, ICON_NAMES[icon], false);
        picture->AddComponent<engine::ui::Image>();
        *ICONS[icon] = Node(picture);
    }
    // The token pictures sit below the Token icon, so hiding that icon hides them as well. They
    // are named DraftToken0 to DraftToken3, and only index 0 gets true as its last argument.
    SceneObject* tokens = ScreenParts::Part(*node.m_iconToken.Get(), "DraftTokens");
    for (int token = 0; token < InboxScenes::DRAFT_TOKEN_ICONS; ++token)
        node.m_draftTokens.emplace_back(ScreenParts::Part(*tokens, "DraftToken" + std::to_string(token), token == 0));

    // A row has two places for a card. This holder receives the inventory cards that `CardUITools`
    // creates, while the separate "Card" part below is loaded directly for messages that add
    // cards.
    SceneObject* holder = ScreenParts::Part(*row, "CardHolder");
    auto* cardHolder = holder->AddComponent<UICardHolder>();
    cardHolder->SizeOfCardInside(InventoryCardSize::Small);
    node.m_uiCardHolder = engine::Ref<UICardHolder>(cardHolder);
    SceneObject* card = ScreenParts::Part(*row, "Card", false);
    node.m_uiCard = engine::Ref<UICard>(card->AddComponent<UICard>());

    node.m_prizeValuesText.push_back(Label(*row, "Amount"));
    node.m_messageHeadLocalise = ScreenParts::Localised(*row, "Title");
    node.m_messageDescriptionLocalise = ScreenParts::Localised(*row, "Description");
    SceneObject* collect = ScreenParts::Part(*row, "CollectButton");
    auto* button = collect->AddComponent<engine::ui::Button>();
    // The listener passes on the row and not a message, because rows are reused: `FillRow` stores
    // the GUID of the message shown at the moment, so a click claims whatever the row shows then.
    // Both the row and the screen must still exist, otherwise neither the sound nor the claim
    // happens.
    button->OnClick().AddListener([live = engine::Ref<InboxPopulator>(screen), row = engine::Ref<InboxEntry>(entry)] {
        InboxEntry* liveRow = row.Get();
        InboxPopulator* target = live.Get();
        if (!liveRow || !target)
            return;
        liveRow->PlayCollectSound();
        target->IBHandleMessageClaim(*liveRow);
    });
    node.m_collectBtn = engine::Ref<engine::ui::Button>(button);
    // COLLECT is just the starting key; `FillRow` sets the key that fits the message's effect each
    // time it fills the row.
    node.m_collectBtnTextLocalise = ScreenParts::Localised(*collect, "Text", "COLLECT");
    SceneObject* collected = ScreenParts::Part(*row, "CollectedButton", false);
    ScreenParts::Localised(*collected, "Text", COLLECTED_KEY);
    node.m_collectedBtn = Node(collected);
    SceneObject* timer = ScreenParts::Part(*row, "Timer", false);
    node.m_collectBtnTimerFather = Node(timer);
    node.m_collectBtnTimerText = Label(*timer, "Text");
    SceneObject* ribbon = ScreenParts::Part(*row, "NewRibbon", false);
    ScreenParts::Localised(*ribbon, "Text", NEW_KEY);
    node.m_newRibbon = Node(ribbon);
    // Made after the row's parts: its clips show the message's icon.
    screen->m_inboxNodesAnimationComp.emplace_back(ScreenParts::AddAnimated(*row, InboxScenes::ROW_CLIPS));
    return entry;
}

/// The row's clips that its clip file lacks, read onto a row with its icons.
std::vector<std::string> MissingRowClips(const std::vector<std::string>& clips)
{
    const std::string table = "error: table \"" + std::string(InboxScenes::ROW_CLIPS) + "\": ";
    // A missing file gives one line for the file and stops here, instead of one line for each clip
    // in it.
    if (!engine::Resources::Load<engine::TextAsset>(InboxScenes::ROW_CLIPS))
        return {table + "the inbox screen's row clip file is missing"};
    // A throwaway row that carries just the icon objects by name. They are made before the clip
    // file is read, in the same order as in `BuildRow`, so that the clips find the objects they
    // act on.
    SceneObject* row = engine::ui::CreateUIObject("ContentCheckInboxRow");
    SceneObject* icons = engine::ui::CreateUIObject(ICONS_PART, row->GetTransform());
    for (const char* name : ICON_NAMES)
        engine::ui::CreateUIObject(name, icons->GetTransform());
    UIAnimationComp* animations = ScreenParts::AddAnimated(*row, InboxScenes::ROW_CLIPS);
    std::vector<std::string> problems;
    for (const std::string& clip : clips)
        if (!animations->GetAnimation(clip))
            problems.push_back(table + "the inbox screen's clip \"" + clip + "\" is missing");
    // The test row belongs to no screen, so it is destroyed at once and not left behind when the
    // check returns.
    engine::Object::DestroyImmediate(row);
    return problems;
}

// Creates both banners of the screen: the normal one with its pictures and card, and the generic
// one for an ad campaign. `GAPopulateBanner` decides later which of the two is visible; both send
// their clicks to the same handler.
void BuildBanners(SceneObject& root, InboxPopulator* screen)
{
    SceneObject* banner = ScreenParts::Part(root, "Banner");
    Clickable(*banner, screen, &InboxPopulator::GAOnBannerClicked);
    screen->m_normalBanner = Node(banner);
    // The populator stores the label's object and not the label; `LabelOf` looks the label up
    // again whenever the text changes.
    screen->BannerTitle = Node(ScreenParts::Localised(*banner, "Title").Get()->GetSceneObject());
    screen->BannerBody = Node(ScreenParts::Localised(*banner, "Body").Get()->GetSceneObject());
    SceneObject* time = ScreenParts::Part(*banner, "Time");
    time->AddComponent<engine::ui::Text>();
    screen->BannerTime = Node(time);
    SceneObject* pictures = ScreenParts::Part(*banner, "Pictures");
    // These names are also data: `UpdateBannerUI` shows the picture whose object name equals the
    // banner's `m_backgroundImage`. Renaming one here without the banner data leaves that banner
    // without a picture.
    const std::pair<Node*, std::string_view> PICTURES[] = {
        {&screen->ChampionPack, "ChampionPack"}, {&screen->PremiumPack, "PremiumPack"},
        {&screen->GoldPack2, "GoldPack2"},       {&screen->GoldPack3, "GoldPack3"},
        {&screen->GoldSafe, "GoldSafe"},         {&screen->FriendPack, "FriendPack"},
        {&screen->AllGold, "AllGold"},           {&screen->FriendPackFive, "FriendPackFive"},
        {&screen->Cheerleader, "Cheerleader"},   {&screen->AcePack, "AcePack"}};
    for (const auto& [picture, name] : PICTURES) {
        SceneObject* node = ScreenParts::Part(*pictures, std::string(name), false);
        node->AddComponent<engine::ui::Image>();
        *picture = Node(node);
    }
    SceneObject* holder = ScreenParts::Part(*banner, "CardHolder", false);
    screen->CardHolder = Node(holder);
    // The card copied into the holder; a clone needs a template-made original.
    if (const auto layout = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED)) {
        SceneObject* card = engine::Object::Instantiate(layout, banner->GetTransform());
        // Kept inactive because it is only the original; `UpdateBannerUI` copies it into the
        // holder and switches the copy on. If the template does not load, `CardNode` stays empty
        // and no copy is made.
        card->SetActive(false);
        screen->CardNode = Node(card);
    }

    SceneObject* generic = ScreenParts::Part(root, "GenericBanner", false);
    Clickable(*generic, screen, &InboxPopulator::GAOnBannerClicked);
    screen->m_genericBanner = Node(generic);
    screen->m_bannerImageGeneric = engine::Ref<engine::ui::Image>(ScreenParts::Part(*generic, "Image")->AddComponent<engine::ui::Image>());
    SceneObject* genericTime = ScreenParts::Part(*generic, "Time", false);
    screen->m_bannerTimeGeneric = Node(genericTime);
    screen->m_bannerTimeGenericTxt = Label(*genericTime, "Text");
}

// Has the signature `RegisterScene` expects of a builder. The order inside matters: parts come
// before the clips that move them, and the rows come before the cleaner's list, which is copied
// from what `BuildRow` collected.
void BuildOfficeMenu(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(InboxPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // The root stays off while the screen is put together, since `InboxPopulator::Awake` reads the
    // list area, the rows, the banners and the buttons that are only assigned further down.
    root->SetActive(false);
    auto* screen = root->AddComponent<InboxPopulator>();
    auto* cleaner = root->AddComponent<UIAnimCleaner>();
    screen->m_animCleaner = engine::Ref<UIAnimCleaner>(cleaner);
    ScreenParts::Localised(*root, "Title", TITLE_KEY);

    SceneObject* general = ScreenParts::Part(*root, "General");
    // Made before the clips are read: they show and hide it.
    ScreenParts::Localised(*general, "NoMessages", NO_MESSAGES_KEY);
    screen->m_generalAnimComp = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*general, InboxScenes::GENERAL_CLIPS));

    SceneObject* list = ScreenParts::Part(*general, "List");
    auto* area = list->GetComponent<engine::ui::RectTransform>();
    // Only a starting size. `Awake` listens for later changes of this rectangle, and the number of
    // rows per page follows its height.
    area->SetSizeDelta(engine::Vector2(InboxScenes::LIST_WIDTH, InboxScenes::LIST_HEIGHT));
    screen->m_inboxListSizeRt = engine::Ref<engine::ui::RectTransform>(area);
    for (int index = 0; index < InboxScenes::ROW_COUNT; ++index)
        screen->m_inboxNodesEntry.emplace_back(BuildRow(*list, index, screen));
    // Runs after the row loop, because `BuildRow` fills this list. With the general clips added
    // below, `CleanAnims` reaches each animated part built here.
    for (const engine::Ref<UIAnimationComp>& animation : screen->m_inboxNodesAnimationComp)
        cleaner->m_animComponents.push_back(animation);
    cleaner->m_animComponents.push_back(screen->m_generalAnimComp);

    SceneObject* pages = ScreenParts::Part(*general, "Pages");
    BuildPageButton(*pages, "FirstPage", screen, &InboxPopulator::FirstPageOnClick, screen->m_firstPageCv, screen->m_firstPageBtn);
    BuildPageButton(*pages, "PreviousPage", screen, &InboxPopulator::PrevPageOnClick, screen->m_previousPageCv,
                    screen->m_previousPageBtn);
    BuildPageButton(*pages, "NextPage", screen, &InboxPopulator::NextPageOnClick, screen->m_nextPageCv, screen->m_nextPageBtn);
    BuildPageButton(*pages, "LastPage", screen, &InboxPopulator::LastPageOnClick, screen->m_lastPageCv, screen->m_lastPageBtn);
    screen->m_pageNumText = Label(*pages, "PageNumber");

    BuildBanners(*root, screen);

    SceneObject* links = ScreenParts::Part(*root, "Links");
    SceneObject* rate = ScreenParts::Part(*links, "RateGameButton");
    Clickable(*rate, screen, &InboxPopulator::RateGame);
    ScreenParts::Localised(*rate, "Text", RATE_KEY);
    SceneObject* support = ScreenParts::Part(*links, "SupportButton");
    Clickable(*support, screen, &InboxPopulator::OppenSupport);
    ScreenParts::Localised(*support, "Text", SUPPORT_KEY);
    SceneObject* more = ScreenParts::Part(*links, "MoreGamesButton");
    Clickable(*more, screen, &InboxPopulator::ShowTarnbyMoreGames);
    ScreenParts::Localised(*more, "Text", MORE_GAMES_KEY);
    // The reference kept in `m_btnGooglePlay` is what `Awake` uses to show this button.
    SceneObject* social = ScreenParts::Part(*links, "GamesServiceButton", false);
    Clickable(*social, screen, &InboxPopulator::ShowSocialPopup);
    ScreenParts::Localised(*social, "Text", GAMES_SERVICE_KEY);
    screen->m_btnGooglePlay = Node(social);
    Clickable(*ScreenParts::Part(*links, "TournamentEndButton", false), screen, &InboxPopulator::ShowTournamentEndPopup);
    // Switched on last, when every reference the populator needs has been set.
    root->SetActive(true);
}

}  // namespace

// Uses the same name that the main menu button passes to `ChangeToScreen`, so the two have to stay
// the same constant.
void InboxScenes::Register()
{
    engine::SceneManager::RegisterScene(InboxPopulator::SCENE_NAME, BuildOfficeMenu);
}

void InboxScenes::AddMainMenuInboxButton(engine::SceneObject& menu)
{
    SceneObject* office = ScreenParts::Part(menu, "OfficeButton");
    // The HUD is looked up on each click and not when the menu is built, so a HUD created or
    // destroyed in between is handled.
    office->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
            hud->GATrayOfficeOnClick();
            return;
        }
        // Used only without a HUD: the screen is then changed directly. With a HUD, its own office
        // handler does the whole job.
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ChangeToScreen(InboxPopulator::SCENE_NAME, false, false);
    });
    ScreenParts::Localised(*office, "Text", OPEN_INBOX_KEY);
}

std::vector<std::string> InboxScenes::Keys()
{
    // The two first-offer keys belong to no label built here; they are listed because the banner's
    // title and body show them by name.
    std::vector<std::string> keys = {TITLE_KEY,         NO_MESSAGES_KEY, RATE_KEY, SUPPORT_KEY, MORE_GAMES_KEY,
                                     GAMES_SERVICE_KEY, COLLECTED_KEY,   NEW_KEY,  OPEN_INBOX_KEY,
                                     FIRST_OFFER_TITLE_KEY, FIRST_OFFER_BODY_KEY};
    // `FillRow` writes its button keys as literals, so a new button text there also has to be
    // added to `BUTTON_KEYS`, or it will not be listed here.
    keys.insert(keys.end(), std::begin(BUTTON_KEYS), std::end(BUTTON_KEYS));
    return keys;
}

std::vector<std::string> InboxScenes::CheckContent()
{
    using P = InboxPopulator;
    // The list mirrors the clips `FillRow` and `ShowChallengeReward` can play on a row; a clip
    // added there needs an entry here to be checked.
    std::vector<std::string> rowClips = {P::SETPOS_CASH,          P::SETPOS_GOLD,           P::SETPOS_CARDS,
                                         P::SETPOS_SOCIAL,        P::SETPOS_REWARD,         P::SETPOS_FRIEND_POINTS,
                                         P::SETPOS_NEW_USER_SALE, P::SETPOS_NEWS,           P::SETPOS_SUBSCRIPTION,
                                         P::SETPOS_AD_CAMPAIGN_DEEPLINK, P::SETPOS_AD_CAMPAIGN_GIFT,
                                         P::COLLECT_ANIMATION};
    // Draft token clips are named by a prefix and the number of the draft type, as
    // `PopulateDraftTokenIcon` builds them, so this adds four names ending in 0 to 3.
    for (int type = 0; type <= 3; ++type)
        rowClips.push_back(InboxPopulator::DRAFT_TOKEN_ANIMATION + std::to_string(type));
    // "NoMessages" is passed along because the general clips show and hide that object. Problems
    // with these clips come first, followed by those of the rows; an empty result means that no
    // clip was found missing.
    std::vector<std::string> problems =
        ScreenParts::MissingClips(GENERAL_CLIPS, {P::NO_MESSAGES_ANIMATION, P::MESSAGES_ANIMATION}, "inbox screen", {"NoMessages"});
    for (std::string& problem : MissingRowClips(rowClips))
        problems.push_back(std::move(problem));
    return problems;
}
