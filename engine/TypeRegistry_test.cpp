#include "engine/TypeRegistry.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"

namespace registry_fixture::inner {

class Widget : public engine::Behaviour
{
public:
    static constexpr int EXECUTION_ORDER = -31998;
};

class FancyWidget : public Widget
{
};

class EarlyWidget : public Widget
{
public:
    static constexpr int EXECUTION_ORDER = -32000;
};

template <class T>
class Holder : public engine::Behaviour
{
};

}  // namespace registry_fixture::inner

namespace engine {
namespace {

using registry_fixture::inner::EarlyWidget;
using registry_fixture::inner::FancyWidget;
using registry_fixture::inner::Holder;
using registry_fixture::inner::Widget;

TEST(TypeRegistryTest, ClassesHaveAQualifiedAndAShortName)
{
    const TypeInfo& widget = TypeOf<Widget>();
    EXPECT_EQ(widget.QualifiedName(), "registry_fixture::inner::Widget");
    EXPECT_EQ(widget.ShortName(), "Widget");
    EXPECT_EQ(TypeOf<Holder<Widget>>().ShortName(), "Holder<registry_fixture::inner::Widget>");
    EXPECT_EQ(&TypeOf<Widget>(), &widget) << "one entry per class";
}

TEST(TypeRegistryTest, AQualifiedNameResolvesBackToItsClass)
{
    const TypeInfo& fancy = TypeOf<FancyWidget>();
    EXPECT_EQ(TypeRegistry::Find("registry_fixture::inner::FancyWidget"), &fancy);
    EXPECT_EQ(TypeRegistry::Find(typeid(FancyWidget)), &fancy);
    EXPECT_EQ(TypeRegistry::Find("None"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("registry_fixture::inner::Missing"), nullptr);
}

TEST(TypeRegistryTest, ExecutionOrderIsDeclaredOrInherited)
{
    EXPECT_EQ(TypeOf<Widget>().ExecutionOrder(), -31998);
    EXPECT_EQ(TypeOf<FancyWidget>().ExecutionOrder(), -31998);
    EXPECT_EQ(TypeOf<EarlyWidget>().ExecutionOrder(), -32000);
    EXPECT_EQ(TypeOf<Behaviour>().ExecutionOrder(), 0);
}

TEST(TypeRegistryTest, InstanceTestAndCreationFollowTheClass)
{
    Engine engine;
    SceneObject* object = SceneObject::Create("Holder");
    auto* fancy = object->AddComponent<FancyWidget>();
    EXPECT_TRUE(TypeOf<Widget>().IsInstance(*fancy));
    EXPECT_TRUE(TypeOf<FancyWidget>().IsInstance(*fancy));
    EXPECT_FALSE(TypeOf<EarlyWidget>().IsInstance(*fancy));
    EXPECT_EQ(fancy->GetType(), TypeOf<FancyWidget>());

    EXPECT_TRUE(TypeOf<Widget>().CanCreate());
    std::unique_ptr<Component> made = TypeOf<Widget>().Create();
    EXPECT_NE(dynamic_cast<Widget*>(made.get()), nullptr);
    EXPECT_FALSE(TypeOf<Component>().CanCreate());
    EXPECT_EQ(TypeOf<Component>().Create(), nullptr);
}

}  // namespace
}  // namespace engine
