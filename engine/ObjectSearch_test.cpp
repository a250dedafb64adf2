/*
 * Checks that the typed searches of Object give the same answer as a fresh depth-first walk of the
 * hierarchy, even though hits and misses are remembered between calls. The cases search, change
 * something the walk depends on, then search again. Each case builds its own Engine on the stack
 * first, and scene loads and unloads are followed by a Step before their effect is checked. The
 * longest case makes 400 seeded random changes and compares a class that keeps its own live list
 * with a plain twin.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/LiveCounter.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Each case uses its own class, so that no earlier search of another case is remembered for it.
template <int N>
class Sought : public Behaviour
{
};

// A search that found nothing is remembered; each of these ways of making a component findable
// afterwards must be seen by the next search.
template <int N>
void ExpectFoundAfter(const std::function<Sought<N>*()>& makeFindable)
{
    // Both forms of the search must miss first. Without these calls no miss would be remembered,
    // and the searches after the change would prove nothing.
    EXPECT_EQ(Object::FindObjectOfType<Sought<N>>(), nullptr);
    EXPECT_TRUE(Object::FindObjectsOfType<Sought<N>>().empty());
    Sought<N>* expected = makeFindable();
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Sought<N>>(), expected);
    EXPECT_EQ(Object::FindObjectsOfType<Sought<N>>().size(), 1u);
}

TEST(ObjectSearchTest, AMissedSearchSeesEveryWayAComponentAppears)
{
    Engine engine;
    SceneObject* host = SceneObject::Create("Host");
    ExpectFoundAfter<0>([&] { return host->AddComponent<Sought<0>>(); });

    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    // Added while its object is inactive, so the component already exists during the missed
    // searches and only SetActive(true) can reveal it.
    auto* inHidden = hidden->AddComponent<Sought<1>>();
    ExpectFoundAfter<1>([&] {
        hidden->SetActive(true);
        return inHidden;
    });

    SceneObject* closed = SceneObject::Create("Closed");
    closed->SetActive(false);
    // The child is active itself and hidden only through its parent, so moving it to the root is
    // enough to make it findable.
    SceneObject* child = SceneObject::Create("Child", closed->GetTransform());
    auto* inChild = child->AddComponent<Sought<2>>();
    ExpectFoundAfter<2>([&] {
        child->GetTransform()->SetParent(nullptr);
        return inChild;
    });

    SceneManager::RegisterScene("Other", [](Scene) { SceneObject::Create("Made")->AddComponent<Sought<3>>(); });
    // The expected pointer comes from a search here too, so it is the non-null check in
    // ExpectFoundAfter that shows the miss was dropped.
    ExpectFoundAfter<3>([&] {
        SceneManager::LoadScene("Other", LoadSceneMode::Additive);
        engine.Step(FRAME);
        return Object::FindObjectOfType<Sought<3>>();
    });
}

// A search's answer is remembered while nothing changes; each way of changing what a search
// walks must show in the next answer, in hierarchy order.
TEST(ObjectSearchTest, ARememberedAnswerSeesEveryWayAComponentGoesOrMoves)
{
    Engine engine;
    SceneObject* first = SceneObject::Create("First");
    auto* a = first->AddComponent<Sought<30>>();
    SceneObject* second = SceneObject::Create("Second");
    auto* b = second->AddComponent<Sought<30>>();
    SceneObject* third = SceneObject::Create("Third");
    auto* c = third->AddComponent<Sought<30>>();
    using Found = std::vector<Sought<30>*>;
    // Ties the two searches together: the single one must return the front of the list, or null
    // when the list is empty. Each call also leaves a remembered answer behind for the next change
    // to outdate.
    const auto expect = [](const Found& expected) {
        EXPECT_EQ(Object::FindObjectsOfType<Sought<30>>(), expected);
        EXPECT_EQ(Object::FindObjectOfType<Sought<30>>(), expected.empty() ? nullptr : expected.front());
    };
    expect({a, b, c});

    // Nothing appears or goes here; only the order changes, from a, b, c to b, c, a.
    first->GetTransform()->SetAsLastSibling();
    expect({b, c, a});
    second->SetActive(false);
    expect({c, a});
    // The inactive b keeps its place ahead of c and a, so hiding an object must not reorder the
    // wider search.
    EXPECT_EQ(Object::FindObjectsOfType<Sought<30>>(true), (Found{b, c, a}));
    // Destroys only the component. Its object Third stays in the scene, so the change must be
    // noticed without any object going away.
    Object::DestroyImmediate(c);
    expect({a});
    second->SetActive(true);
    // As a child of First, Second is now met right after it, which puts b behind a again.
    second->GetTransform()->SetParent(first->GetTransform());
    expect({a, b});
    // Second goes along with its parent, so this one call removes both remaining components.
    Object::DestroyImmediate(first);
    expect({});

    SceneManager::RegisterScene("Extra", [](Scene) { SceneObject::Create("Made")->AddComponent<Sought<31>>(); });
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    engine.Step(FRAME);
    // Finding the component before the unload makes the remembered answer a hit, which the unload
    // must then outdate.
    Sought<31>* made = Object::FindObjectOfType<Sought<31>>();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(SceneManager::UnloadScene(made->GetSceneObject()->GetScene()));
    engine.Step(FRAME);
    EXPECT_EQ(Object::FindObjectOfType<Sought<31>>(), nullptr);
    EXPECT_TRUE(Object::FindObjectsOfType<Sought<31>>().empty());
}

// Counted as an interface is: its only live one need not be searched for again.
class Counted
{
public:
    virtual ~Counted() = default;
    static int LiveCount() { return LiveCounter<Counted>::Count(); }

private:
    // Every Counted holds its own counter member, so the count follows construction and
    // destruction whether or not the object is a component. The attribute lets an empty member
    // take up no space.
    [[no_unique_address]] LiveCounter<Counted> m_counter;
};

class CountedKind : public Behaviour, public Counted
{
};

TEST(ObjectSearchTest, TheOnlyLiveOneOfACountedClassIsAnsweredOnlyWhileTheWalkWouldMeetIt)
{
    Engine engine;
    SceneObject* holder = SceneObject::Create("Holder");
    auto* only = holder->AddComponent<CountedKind>();
    // The first argument is the answer among active objects, the second the answer when inactive
    // ones are included.
    const auto expect = [](Counted* active, Counted* any) {
        EXPECT_EQ(Object::FindObjectOfType<Counted>(), active);
        EXPECT_EQ(Object::FindObjectOfType<Counted>(true), any);
    };
    expect(only, only);
    // A new object without a Counted changes the hierarchy but must leave the answer as it was.
    SceneObject::Create("Unrelated");
    expect(only, only);
    holder->SetActive(false);
    expect(nullptr, only);
    holder->SetActive(true);
    expect(only, only);
    SceneObject* closed = SceneObject::Create("Closed");
    closed->SetActive(false);
    // The holder stays active itself, but its new parent is not, so the ordinary search must drop
    // the only live one.
    holder->GetTransform()->SetParent(closed->GetTransform());
    expect(nullptr, only);
    holder->GetTransform()->SetParent(nullptr);
    expect(only, only);

    // A second one earlier in the walk is found; when it goes, the first again.
    SceneObject* earlier = SceneObject::Create("Earlier");
    auto* second = earlier->AddComponent<CountedKind>();
    // Moves the holder behind Earlier, so that the walk meets the second component first.
    holder->GetTransform()->SetAsLastSibling();
    expect(second, second);
    Object::DestroyImmediate(earlier);
    expect(only, only);
    {
        // One that no walk meets still counts.
        struct Loose : Counted
        {
        } loose;
        // The count is two here, only and loose, yet a walk can reach just one of them. The search
        // must neither return loose nor give up on the component.
        expect(only, only);
    }
    Object::DestroyImmediate(holder);
    expect(nullptr, nullptr);
}

class Tagged
{
public:
    virtual ~Tagged() = default;
};

class Base : public Behaviour
{
};

// Reached through two unrelated bases, so searches by Base and by Tagged must both find it, each
// with a pointer to the right subobject.
class Derived : public Base, public Tagged
{
};

class Unrelated : public Behaviour
{
};

TEST(ObjectSearchTest, ASearchByABaseOrAnInterfaceFindsEveryKindInHierarchyOrder)
{
    Engine engine;
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Unrelated>();
    auto* derived = root->AddComponent<Derived>();
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    auto* base = child->AddComponent<Base>();
    auto* later = SceneObject::Create("Later")->AddComponent<Derived>();
    // The second pass asks the same questions with nothing changed, so remembered answers are
    // compared as well as fresh ones.
    for (int pass = 0; pass < 2; ++pass) {
        // The component on Root comes first, then the one on its child, then the next root.
        EXPECT_EQ(Object::FindObjectsOfType<Base>(), (std::vector<Base*>{derived, base, later}));
        EXPECT_EQ(Object::FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{derived, later}));
        EXPECT_EQ(Object::FindObjectOfType<Tagged>(), static_cast<Tagged*>(derived));
        EXPECT_EQ(Object::FindObjectsOfType<Unrelated>().size(), 1u);
    }
}

TEST(ObjectSearchTest, SearchesWithAndWithoutInactiveObjectsAreRememberedApart)
{
    Engine engine;
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    auto* component = hidden->AddComponent<Sought<10>>();
    // The miss, the hit and the repeated miss alternate on purpose: if both kinds of search shared
    // one memory, the second or third answer would be wrong.
    EXPECT_EQ(Object::FindObjectOfType<Sought<10>>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Sought<10>>(true), component);
    EXPECT_EQ(Object::FindObjectOfType<Sought<10>>(), nullptr);
}

TEST(ObjectSearchTest, ASearchGoesDepthFirstThroughTreesOfAnyDepthAndSkipsInactiveBranches)
{
    Engine engine;
    constexpr int CHAIN = 40;
    constexpr int HIDDEN_LEAF = 5;
    constexpr int HIDDEN_LINK = 36;
    // A chain of links, each with a leaf made after the next link: the leaves come back up.
    std::vector<Sought<30>*> links;
    std::vector<Sought<30>*> leaves;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> linkObjects;
    for (int i = 0; i < CHAIN; ++i) {
        // Each link becomes the child of the one before it, so the tree is 40 levels deep before
        // the leaves are added.
        SceneObject* link = SceneObject::Create("Link", parent ? parent->GetTransform() : nullptr);
        links.push_back(link->AddComponent<Sought<30>>());
        linkObjects.push_back(link);
        parent = link;
    }
    // Leaves are made in a second loop so that each one follows the next link among its siblings.
    // A depth-first walk therefore goes down all the links and meets the leaves from 39 back to 0.
    for (int i = 0; i < CHAIN; ++i) {
        SceneObject* leaf = SceneObject::Create("Leaf", linkObjects[i]->GetTransform());
        leaves.push_back(leaf->AddComponent<Sought<30>>());
        if (i == HIDDEN_LEAF)
            leaf->SetActive(false);
    }
    // Hides links 36 to 39 and their leaves, since everything below an inactive link is skipped.
    linkObjects[HIDDEN_LINK]->SetActive(false);
    auto* after = SceneObject::Create("After")->AddComponent<Sought<30>>();

    // All 81 components: 40 links downwards, 40 leaves upwards, then After.
    std::vector<Sought<30>*> all(links.begin(), links.end());
    all.insert(all.end(), leaves.rbegin(), leaves.rend());
    all.push_back(after);
    // Expected without inactive objects: links 0 to 35, leaves 35 down to 0 without leaf 5, then
    // After, which makes 36 + 35 + 1 = 72.
    std::vector<Sought<30>*> active(links.begin(), links.begin() + HIDDEN_LINK);
    for (int i = HIDDEN_LINK - 1; i >= 0; --i)
        if (i != HIDDEN_LEAF)
            active.push_back(leaves[static_cast<std::size_t>(i)]);
    active.push_back(after);

    EXPECT_EQ(Object::FindObjectsOfType<Sought<30>>(true), all);
    EXPECT_EQ(Object::FindObjectsOfType<Sought<30>>(), active);
}

// Components of a class with its own live list are ordered from it rather than walked for: the
// answer must be the walk's, through every kind of change. Each Listed sits right after a Walked
// twin of the same number, so the two searches must give the same numbers in the same order.
class Walked : public Behaviour
{
public:
    int m_number = 0;
};

class Listed : public Behaviour
{
public:
    static int LiveCount() { return LiveRegistry<Listed>::Count(); }
    static const std::vector<Listed*>& LiveObjects() { return LiveRegistry<Listed>::Objects(); }
    int m_number = 0;

private:
    // Ties an object's place in the live list to its lifetime; a ListedKind gets its entry through
    // this base member.
    LiveRegistry<Listed> m_liveRegistry{this};
};

class ListedKind : public Listed
{
};

template <class T>
std::vector<int> Numbers(bool includeInactive)
{
    std::vector<int> numbers;
    for (const T* each : Object::FindObjectsOfType<T>(includeInactive))
        numbers.push_back(each->m_number);
    return numbers;
}

TEST(ObjectSearchTest, AClassWithItsOwnListIsFoundInTheWalksOrderThroughEveryChange)
{
    Engine engine;
    // An empty second scene gives the random steps two scenes to choose from when they switch the
    // active one.
    SceneManager::RegisterScene("Side", [](Scene) {});
    SceneManager::LoadScene("Side", LoadSceneMode::Additive);
    engine.Step(FRAME);
    // The fixed seed makes every run take the same steps, so a failure reported at some step can
    // be reproduced.
    std::mt19937 random(7);
    // The count must not be zero, because it is the divisor; the callers check for an empty object
    // list first.
    const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::vector<SceneObject*> objects;
    int number = 0;
    // Listed twins counted apart from ListedKind ones, to check a search by a derived class.
    std::vector<int> kinds;
    // Adds the Walked first and its Listed twin directly after it on the same object, both with
    // the same number. About one twin in three is a ListedKind, whose number is also noted in
    // kinds.
    const auto addPair = [&](SceneObject* object) {
        object->AddComponent<Walked>()->m_number = ++number;
        const bool kind = random() % 3 == 0;
        Listed* listed = kind ? object->AddComponent<ListedKind>() : object->AddComponent<Listed>();
        listed->m_number = number;
        if (kind)
            kinds.push_back(number);
    };
    for (int step = 0; step < 400; ++step) {
        // With no objects left the step is forced to create a root, so the later branches can rely
        // on some being non-null.
        const std::size_t action = objects.empty() ? 0 : pick(8);
        SceneObject* some = objects.empty() ? nullptr : objects[pick(objects.size())];
        if (action <= 1) {
            SceneObject* made = SceneObject::Create("Made", action == 1 && some ? some->GetTransform() : nullptr);
            objects.push_back(made);
            addPair(made);
        } else if (action == 2) {
            addPair(some);
        } else if (action == 3) {
            some->SetActive(!some->ActiveSelf());
        } else if (action == 4) {
            some->GetTransform()->SetAsFirstSibling();
        } else if (action == 5) {
            // An object must not move under itself or its own descendant, as that would form a
            // cycle; in those cases it becomes a root instead.
            SceneObject* other = objects[pick(objects.size())];
            if (other != some && !other->GetTransform()->IsChildOf(some->GetTransform()))
                some->GetTransform()->SetParent(other->GetTransform());
            else
                some->GetTransform()->SetParent(nullptr);
        } else if (action == 6) {
            // New roots go to another scene from here on; some roots are kept across loads.
            if (!some->GetTransform()->Parent() && random() % 2 == 0)
                Object::DontDestroyOnLoad(some);
            else
                SceneManager::SetActiveScene(SceneManager::GetSceneAt(static_cast<int>(pick(2))));
        } else if (action == 7 && random() % 4 == 0) {
            // Reached in about one step of 32. The other steps that draw action 7 change nothing,
            // so they check that a repeated search gives the same answer.
            Object::DestroyImmediate(some);
            // Destroying an object takes its descendants too, so the old pointers cannot be kept.
            // Every made object has a Walked, so a search including inactive ones rebuilds the
            // list; the find drops repeats from objects with several pairs.
            objects.clear();
            for (Walked* each : Object::FindObjectsOfType<Walked>(true))
                if (std::find(objects.begin(), objects.end(), each->GetSceneObject()) == objects.end())
                    objects.push_back(each->GetSceneObject());
        }
        for (const bool includeInactive : {false, true}) {
            const std::vector<int> walked = Numbers<Walked>(includeInactive);
            ASSERT_EQ(Numbers<Listed>(includeInactive), walked) << "step " << step;
            // The expected answer for the derived class is the walked order with only the numbers
            // in kinds kept.
            std::vector<int> kindsFound;
            for (const int each : walked)
                if (std::find(kinds.begin(), kinds.end(), each) != kinds.end())
                    kindsFound.push_back(each);
            ASSERT_EQ(Numbers<ListedKind>(includeInactive), kindsFound) << "step " << step;
        }
    }
    // Guards the test itself: with only a few components left at the end, matching orders would
    // say little.
    EXPECT_GT(Numbers<Listed>(true).size(), 20u);
}

TEST(ObjectSearchTest, ANewEngineForgetsTheMissesOfTheLastOne)
{
    {
        // This engine must end before the next one starts, hence the inner scope. The miss it
        // leaves behind must not hide the component created under the second engine.
        Engine engine;
        EXPECT_EQ(Object::FindObjectOfType<Sought<20>>(), nullptr);
    }
    Engine engine;
    auto* component = SceneObject::Create("Host")->AddComponent<Sought<20>>();
    EXPECT_EQ(Object::FindObjectOfType<Sought<20>>(), component);
}

}  // namespace
}  // namespace engine
