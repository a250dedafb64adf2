/*
 * Checks that value holders loaded under one name are the same asset, that the SetValue and
 * ApplyChange overloads copy and add as expected, and how text and string table holders behave
 * when empty or read past the end.
 */
#include "core/game/SharedVariables.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/util/Exceptions.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

TEST(SharedVariablesTest, HoldersOfOneAssetShareItsValue)
{
    engine::Engine engine;
    engine::Resources::Add("SelectedMatch", std::make_shared<IntVariable>("SelectedMatch"));
    const auto writer = engine::Resources::Load<IntVariable>("SelectedMatch");
    const auto reader = engine::Resources::Load<IntVariable>("SelectedMatch");
    // Stops the test here if a load failed, since both pointers are dereferenced below.
    ASSERT_TRUE(writer && reader);

    writer->SetValue(12);
    EXPECT_EQ(reader->Value, 12);
    EXPECT_EQ(reader->Name(), "SelectedMatch");
    // Asking for the name with another type gives null, not a converted holder.
    EXPECT_EQ(engine::Resources::Load<FloatVariable>("SelectedMatch"), nullptr);
}

TEST(SharedVariablesTest, SetValueAndApplyChangeForms)
{
    IntVariable a;
    IntVariable b;
    a.SetValue(5);
    b.SetValue(a);
    b.ApplyChange(3);
    b.ApplyChange(a);
    // 5 copied from `a`, plus 3, plus 5 from `a` again.
    EXPECT_EQ(b.Value, 13);

    a.SetValue(std::numeric_limits<std::int32_t>::max());
    a.ApplyChange(1);
    EXPECT_EQ(a.Value, std::numeric_limits<std::int32_t>::min()) << "integers wrap";

    FloatVariable f;
    FloatVariable g;
    f.SetValue(1.5f);
    g.SetValue(f);
    g.ApplyChange(0.25f);
    g.ApplyChange(f);
    // 1.5 + 0.25 + 1.5; these fractions are exact in binary.
    EXPECT_FLOAT_EQ(g.Value, 3.25f);

    Vector2Var v;
    Vector2Var w;
    v.SetValue(1.0f, 2.0f);
    w.SetValue(v);
    w.ApplyChange(engine::Vector2(0.5f, -1.0f));
    w.ApplyChange(v);
    // x is 1 + 0.5 + 1 and y is 2 - 1 + 2.
    EXPECT_FLOAT_EQ(w.Value.x, 2.5f);
    EXPECT_FLOAT_EQ(w.Value.y, 3.0f);

    QuaternionVar q;
    QuaternionVar r;
    q.SetValue(0.0f, 1.0f, 0.0f, 0.0f);
    r.SetValue(q);
    EXPECT_FLOAT_EQ(r.Value.y, 1.0f);
    EXPECT_FLOAT_EQ(r.Value.w, 0.0f);

    BoolVariable on;
    BoolVariable copy;
    on.SetValue(true);
    copy.SetValue(on);
    EXPECT_TRUE(copy.bValue);

    TextureVar t;
    TextureVar u;
    t.SetValue(std::make_shared<engine::Texture2D>(2, 2));
    u.SetValue(t);
    // Compares pointers: the copy shares the texture and does not duplicate it.
    EXPECT_EQ(u.tVal, t.tVal);
}

TEST(SharedVariablesTest, StringVarReadsAsItsText)
{
    StringVar errorKey;
    EXPECT_TRUE(errorKey.IsEmptyOrNull());
    errorKey.SetValue("ERROR_NO_CONNECTION");
    // Binds through the conversion operator, so no explicit accessor is needed.
    const std::string& text = errorKey;
    EXPECT_EQ(text, "ERROR_NO_CONNECTION");
    EXPECT_FALSE(errorKey.IsEmptyOrNull());
    StringVar other;
    other.SetValue(errorKey);
    EXPECT_EQ(other.sVal, "ERROR_NO_CONNECTION");
    EXPECT_TRUE(StringVariable().Value.empty());
}

TEST(SharedVariablesTest, StringTableGivesEmptyTextPastItsEnd)
{
    StringTableVar table;
    EXPECT_EQ(table.GetCount(), 0);
    table.AddString("a");
    table.AddString("b");
    struct Case { int m_index; const char* m_expected; };
    // Index 2 equals the count and is the first one past the end; 100 lies far beyond it.
    for (const Case& c : {Case{0, "a"}, Case{1, "b"}, Case{2, ""}, Case{100, ""}})
        EXPECT_EQ(table.GetValue(c.m_index), c.m_expected) << c.m_index;
    EXPECT_EQ(table.GetCount(), 2);
    // A negative index throws, unlike one that is too large.
    EXPECT_THROW(table.GetValue(-1), ArgumentOutOfRangeException);
}

}  // namespace
