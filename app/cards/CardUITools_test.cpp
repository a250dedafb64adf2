#include "app/cards/CardUITools.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cards/CardTemplates.h"
#include "app/cards/UIInventoryCard.h"
#include "app/testing/FakeCardWidgetLinks.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/testing/CardModelFixture.h"

namespace {

constexpr int CASH_ITEM = 0;
constexpr int XP_ITEM = 2;
constexpr int EVO_ITEM = 3;

bool On(engine::SceneObject* card, const std::string& path)
{
    engine::Transform* part = card->GetTransform()->Find(path);
    return part && part->GetSceneObject()->ActiveSelf();
}

}  // namespace

class CardUIToolsTest : public ::testing::Test
{
protected:
    CardUIToolsTest()
    {
        CardTemplates::Register();
        m_tools = engine::SceneObject::Create("CardUITools")->AddComponent<CardUITools>();
        CardTemplates::AssignInventoryTemplates(*m_tools);
        m_holderNode = engine::ui::CreateUIObject("holder");
        m_holder = m_holderNode->AddComponent<UICardHolder>();
        m_holder->SetEmptyNode(engine::ui::CreateUIObject("empty", m_holderNode->GetTransform()));
        m_holder->SizeOfCardInside(InventoryCardSize::Medium);
    }

    engine::SceneObject* NewCard(std::string_view kind, std::string_view size)
    {
        return engine::Object::Instantiate(
            engine::Resources::Load<engine::Template>(CardTemplates::InventoryName(kind, size)));
    }

    void Frame() { engine::Engine::Current()->Step(0.0f); }

    CardModelFixture m_model;
    CardUITools* m_tools = nullptr;
    engine::SceneObject* m_holderNode = nullptr;
    UICardHolder* m_holder = nullptr;
};

TEST_F(CardUIToolsTest, LookKeysSwitchTheirParts)
{
    EXPECT_EQ(CardUITools::LookKeyCount(), 68);
    engine::SceneObject* card = NewCard("xp", "sml");
    const std::string bursts = "Mask/NineGrid_rounded/bckg/card_star_burst_0";

    CardUITools::StartFakeAnimationOn(card, "xpcard_sml_plat");
    EXPECT_TRUE(On(card, "Mask/NineGrid_rounded/card_image/xp_card_drink_yellow"));
    EXPECT_FALSE(On(card, "Mask/NineGrid_rounded/card_image/xp_card_drink_blue"));
    EXPECT_TRUE(On(card, bursts + "1") && On(card, bursts + "2"));
    EXPECT_TRUE(On(card, "evo_shield/card_shield_gold"));
    EXPECT_FALSE(On(card, "evo_shield/card_shield_bronze"));

    // Bronze XP leaves the star bursts as the last look left them.
    CardUITools::StartFakeAnimationOn(card, "xpcard_sml_bronze");
    EXPECT_TRUE(On(card, bursts + "1"));
    EXPECT_TRUE(On(card, "evo_shield/card_shield_bronze"));
    EXPECT_TRUE(On(card, "Mask/NineGrid_rounded/bckg/evocard_bckg_bronze"));
    EXPECT_FALSE(On(card, "Mask/NineGrid_rounded/bckg/evocard_bckg_gold"));

    engine::SceneObject* cash = NewCard("cash", "med");
    CardUITools::StartFakeAnimationOn(cash, "cashcard_med_bronze_yacht");
    EXPECT_TRUE(On(cash, "evo_shield/card_shield_silver"));
    EXPECT_FALSE(On(cash, "evo_shield/card_shield_bronze"));
    EXPECT_TRUE(On(cash, "Mask/NineGrid_rounded/bckg/cashcard_bckg_bronze"));
    EXPECT_TRUE(On(cash, "Mask/NineGrid_rounded/card_image/cashcard_yacht_bronze"));
    EXPECT_FALSE(On(cash, "Mask/NineGrid_rounded/card_image/cashcard_car_gold"));

    CardUITools::StartFakeAnimationOn(cash, "cashcard_med_plat_jet");
    EXPECT_TRUE(On(cash, "evo_shield/card_shield_gold"));
    EXPECT_TRUE(On(cash, "Mask/NineGrid_rounded/bckg/cashcard_bckg_gold"));
    EXPECT_FALSE(On(cash, "Mask/NineGrid_rounded/bckg/cashcard_bckg_bronze"));
    EXPECT_TRUE(On(cash, bursts + "1") && On(cash, bursts + "2"));
    EXPECT_TRUE(On(cash, "Mask/NineGrid_rounded/card_image/cashcard_jet_supergold"));
    EXPECT_FALSE(On(cash, "Mask/NineGrid_rounded/card_image/cashcard_yacht_bronze"));

    CardUITools::StartFakeAnimationOn(cash, "cashcard_med_cny_gold_goat");
    EXPECT_TRUE(On(cash, "frame/card_cny_gold"));
    EXPECT_FALSE(On(cash, "frame/card_med_clean"));
    EXPECT_TRUE(On(cash, "evo_shield/circle_cny_gold"));
    EXPECT_FALSE(On(cash, "evo_shield/circle_base"));

    engine::SceneObject* evo = NewCard("evo", "sml");
    CardUITools::StartFakeAnimationOn(evo, "evocard_sml_silver_willpower");
    EXPECT_TRUE(On(evo, "evo_shield/card_shield_silver"));
    EXPECT_TRUE(On(evo, "Mask/NineGrid_rounded/bckg/evocard_bckg_silver"));
    EXPECT_TRUE(On(evo, "frame/card_sml_clean"));
    EXPECT_TRUE(On(evo, "Mask/NineGrid_rounded/card_image/evocard_image_willpower"));
    EXPECT_FALSE(On(evo, "Mask/NineGrid_rounded/card_image/evocard_image_strength"));

    // Unknown and large keys switch nothing.
    for (const char* key : {"evocard_lrg_silver_willpower", "EVOCARD_SML_GOLD_STRENGTH", ""})
        CardUITools::StartFakeAnimationOn(evo, key);
    EXPECT_TRUE(On(evo, "Mask/NineGrid_rounded/card_image/evocard_image_willpower"));
    CardUITools::StartFakeAnimationOn(nullptr, "xpcard_sml_plat");
}

TEST_F(CardUIToolsTest, AHolderReusesItsWidgetOfTheKindAndDropsOtherKinds)
{
    engine::SceneObject* evo = NewCard("evo", "med");
    m_holder->EvoCard(evo);
    EXPECT_EQ(evo->GetTransform()->Parent(), m_holderNode->GetTransform());
    evo->SetActive(false);
    EXPECT_EQ(m_tools->CreateInventoryCard(m_holderNode, EVO_ITEM), evo);
    EXPECT_TRUE(evo->ActiveSelf());

    engine::Ref<engine::SceneObject> oldEvo(evo);
    engine::SceneObject* cash = m_tools->CreateInventoryCard(m_holderNode, CASH_ITEM);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->Name(), "cash_card_med(Clone)");
    EXPECT_EQ(cash->GetTransform()->Parent(), m_holderNode->GetTransform());
    EXPECT_EQ(m_holder->EvoCard(), nullptr);
    EXPECT_FALSE(m_holder->EmptyNode()->ActiveSelf());
    Frame();
    EXPECT_FALSE(oldEvo);

    // Widgets not placed in a slot are not reused.
    engine::SceneObject* xp = m_tools->CreateInventoryCard(m_holderNode, XP_ITEM);
    ASSERT_NE(xp, nullptr);
    EXPECT_NE(m_tools->CreateInventoryCard(m_holderNode, XP_ITEM), xp);
    EXPECT_EQ(xp->Name(), "xp_card_med(Clone)");
}

TEST_F(CardUIToolsTest, TemplatesFollowTheHolderSizeAndKind)
{
    struct Case
    {
        InventoryCardSize size;
        bool evo, xp, cash;
        const char* name;  // empty: no widget
    };
    const std::vector<Case> cases = {
        {InventoryCardSize::Small, true, false, false, "evo_card_sml(Clone)"},
        {InventoryCardSize::Large, false, true, false, "xp_card_lrg(Clone)"},
        {InventoryCardSize::Medium, true, true, true, "cash_card_med(Clone)"},
        {InventoryCardSize::Small, true, true, false, "evo_card_sml(Clone)"},
        {InventoryCardSize::Hud, true, false, false, ""},
        {InventoryCardSize::Medium, false, false, false, ""},
    };
    for (const Case& c : cases) {
        m_holder->SizeOfCardInside(c.size);
        engine::SceneObject* made = m_tools->AttachNodeFromTemplate(m_holderNode, c.evo, c.xp, c.cash);
        EXPECT_EQ(made ? made->Name() : std::string(), c.name);
    }
    EXPECT_EQ(m_tools->CreateInventoryCard(nullptr, EVO_ITEM), nullptr);
    EXPECT_EQ(m_tools->CreateInventoryCard(m_holderNode, 999), nullptr);
}

TEST_F(CardUIToolsTest, DressingPicksTheLineForTheKindAndSort)
{
    struct Case
    {
        int item;
        std::optional<CardSort> sort;
        bool nameLine;
        std::string nameKey, priceText;
    };
    // Fixture items: 0 cash worth 100, 2 XP 50 worth 100, 3 evolution worth 300.
    const std::vector<Case> cases = {
        // Without "evocard" in its look name an evolution item ends on its raw name key.
        {EVO_ITEM, std::nullopt, false, "", "evo_a"},
        {EVO_ITEM, CardSort::SortPrice, false, "", "300"},
        {XP_ITEM, std::nullopt, true, "XP_CARD_TEXT", ""},
        {XP_ITEM, CardSort::SortPrice, false, "", "100"},
        {CASH_ITEM, CardSort::SortPrice, false, "", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        engine::SceneObject* node = m_tools->CreateAndPopulateInventoryCardReturn(m_holderNode, c.item, -1, c.sort);
        ASSERT_NE(node, nullptr);
        auto* card = node->GetComponent<UIInventoryCard>();
        EXPECT_EQ(card->InventoryID, c.item);
        EXPECT_EQ(card->CardText()->ActiveSelf(), c.nameLine);
        EXPECT_EQ(card->CardPriceText()->ActiveSelf(), !c.nameLine);
        if (c.nameLine)
            EXPECT_EQ(card->m_cardTextLocalise->Key(), c.nameKey);
        else
            EXPECT_EQ(card->CardPriceText()->GetComponent<engine::ui::Text>()->GetText(), c.priceText);
    }
}

TEST_F(CardUIToolsTest, TourRewardsShowTheGivenXpAndLargeCardsTakeTheIdAsPassed)
{
    engine::SceneObject* node = m_tools->CreateAndPopulateInventoryCardReturn(m_holderNode, XP_ITEM, -1, std::nullopt);
    m_tools->PopulateInventoryCard(node, XP_ITEM, 500, std::nullopt, true);
    auto* card = node->GetComponent<UIInventoryCard>();
    EXPECT_EQ(card->VariableXP, -1);
    ASSERT_EQ(card->m_cardTextLocalise->Replacements().size(), 1u);
    EXPECT_EQ(card->m_cardTextLocalise->Replacements().back().Value, "500");

    m_holder->SizeOfCardInside(InventoryCardSize::Large);
    engine::SceneObject* large = m_tools->AttachNodeFromTemplate(m_holderNode, false, true, false);
    m_tools->PopulateInventoryCard(large, XP_ITEM, 1500, std::nullopt, false);
    auto* largeCard = large->GetComponent<UIInventoryCardLarge>();
    EXPECT_EQ(largeCard->VariableXP, 1500);
    EXPECT_EQ(largeCard->m_xpValue->GetText(), "1,500XP");
    EXPECT_EQ(largeCard->m_sellValue->GetText(), "100");

    // A Hud holder makes no widget and the dressing passes over it.
    m_holder->SizeOfCardInside(InventoryCardSize::Hud);
    EXPECT_EQ(m_tools->CreateAndPopulateInventoryCardReturn(m_holderNode, EVO_ITEM, -1, std::nullopt), nullptr);
    m_tools->CreateAndPopulateInventoryCard(m_holderNode, EVO_ITEM, -1, false);
}

TEST_F(CardUIToolsTest, InventoryCardsSortTheirLine)
{
    auto* cash = m_tools->CreateAndPopulateInventoryCardReturn(m_holderNode, CASH_ITEM, -1, std::nullopt)
                     ->GetComponent<UIInventoryCard>();
    cash->SortForCategories(CardSort::SortLevel);
    EXPECT_EQ(cash->CardPriceText()->GetComponent<engine::ui::Text>()->GetText(), "100");
    EXPECT_FALSE(cash->CardPriceText()->GetComponent<LocaliseText>()->Enabled());
    cash->SortForCategories(CardSort::SortName);
    EXPECT_TRUE(cash->CardPriceText()->GetComponent<LocaliseText>()->Enabled());
    EXPECT_EQ(cash->CardPriceText()->GetComponent<LocaliseText>()->Key(), "cash_a");

    auto* xp = m_tools->CreateAndPopulateInventoryCardReturn(m_holderNode, XP_ITEM, -1, std::nullopt)
                   ->GetComponent<UIInventoryCard>();
    for (const auto& [variable, shown] : {std::pair{250, "250"}, std::pair{-1, "50"}}) {
        xp->VariableXP = variable;
        xp->SortForCategories(CardSort::SortRank);
        EXPECT_TRUE(xp->CardText()->ActiveSelf());
        EXPECT_EQ(xp->m_cardTextLocalise->Key(), "XP_CARD_TEXT");
        ASSERT_EQ(xp->m_cardTextLocalise->Replacements().size(), 1u);
        EXPECT_EQ(xp->m_cardTextLocalise->Replacements().back().Value, shown);
    }
    xp->SortForCategories(CardSort::SortPrice);
    EXPECT_TRUE(xp->CardPriceText()->ActiveSelf());
    EXPECT_FALSE(xp->CardText()->ActiveSelf());
    EXPECT_EQ(UIInventoryCard::StripKey("[ID_CASH_A]"), "CASH_A");
}

TEST_F(CardUIToolsTest, ADressedWidgetsButtonOpensTheItemWithItsVariableXpId)
{
    engine::SceneObject* node = NewCard("xp", "sml");
    auto* button = node->AddComponent<FakeCardButtonProperties>();
    m_tools->PopulateInventoryCard(node, XP_ITEM, 2, std::nullopt, false);
    const std::vector<std::pair<std::string, int>> expected = {
        {"card_instance_id", -1}, {"inventory_id", XP_ITEM}, {"variable_xp_card_id", 2}};
    EXPECT_EQ(button->m_properties, expected);
    EXPECT_EQ(button->m_clicks, std::vector<std::string>{"other"});
    EXPECT_EQ(node->GetComponent<UIInventoryCard>()->GetButtonProperties(), button);

    // A widget without click data is dressed all the same.
    engine::SceneObject* plain = NewCard("xp", "sml");
    m_tools->PopulateInventoryCard(plain, XP_ITEM, -1, std::nullopt, false);
    EXPECT_EQ(plain->GetComponent<UIInventoryCard>()->InventoryID, XP_ITEM);
}
