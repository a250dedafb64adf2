/*
 * Checks the property store through its public templates: values are attached by host address,
 * read back as std::any copies, and dropped by replacement or release. The store is reached
 * through static calls and keyed by address, so a test that attached values releases the host
 * before it leaves scope; otherwise a later object at the same address could seem to carry them.
 * Failures are compared by exact message text.
 */
#include "devtools/MetaPropertyExtender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct Host
{
    int m_unused = 0;
};

// Turns a throw into its what() text; a call that returns normally yields "no error", which fails
// the comparison with an expected message.
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// A value whose disposal is counted.
std::shared_ptr<int> Counted(int& disposals)
{
    // The deleter runs once, when the last shared_ptr copy goes, so copies made inside std::any do
    // not inflate the count. The counter is held by reference and must outlive the pointer.
    return std::shared_ptr<int>(new int(0), [&disposals](int* p) {
        ++disposals;
        delete p;
    });
}

TEST(MetaPropertyExtenderTest, SetThenGetAndReplace)
{
    Host host;
    MetaPropertyExtender::SetMetaProperty(&host, "UIObject", std::string("first"));
    MetaPropertyExtender::SetMetaProperty(&host, "other", 5);
    MetaPropertyExtender::SetMetaProperty(&host, "UIObject", std::string("second"));

    EXPECT_EQ(std::any_cast<std::string>(MetaPropertyExtender::GetMetaProperty(&host, "UIObject")), "second");
    EXPECT_EQ(std::any_cast<int>(MetaPropertyExtender::GetMetaProperty(&host, "other")), 5);
    std::any found;
    EXPECT_TRUE(MetaPropertyExtender::TryGetMetaProperty(&host, "other", found));
    EXPECT_EQ(std::any_cast<int>(found), 5);
    // `found` still holds 5 here, so the next check shows that a miss empties it.
    EXPECT_FALSE(MetaPropertyExtender::TryGetMetaProperty(&host, "missing", found));
    EXPECT_FALSE(found.has_value());
    Host bare;
    EXPECT_FALSE(MetaPropertyExtender::TryGetMetaProperty(&bare, "other", found));
    MetaPropertyExtender::ReleaseHost(&host);
}

TEST(MetaPropertyExtenderTest, ReplacedAndReleasedValuesAreDisposed)
{
    Host host;
    int disposals = 0;
    MetaPropertyExtender::SetMetaProperty(&host, "value", Counted(disposals));
    MetaPropertyExtender::SetMetaProperty(&host, "value", Counted(disposals));
    EXPECT_EQ(disposals, 1);

    MetaPropertyExtender::ReleaseHost(&host);
    EXPECT_EQ(disposals, 2);
    // Release drops the holder too, hence this message and not the one for a missing name.
    EXPECT_EQ(ErrorOf([&] { MetaPropertyExtender::GetMetaProperty(&host, "value"); }),
              "This host does not carry a meta-properties holder.");
    MetaPropertyExtender::ReleaseHost(&host);  // releasing twice is harmless
}

TEST(MetaPropertyExtenderTest, FailuresCarryTheirMessages)
{
    Host host;
    Host other;
    const int plainValue = 3;
    // Gives `other` a holder, so asking it for "b" fails on the name.
    MetaPropertyExtender::SetMetaProperty(&other, "a", 1);

    struct Case { const char* m_label; std::function<void()> m_call; std::string m_message; };
    // The null hosts are cast because T cannot be deduced from a bare nullptr.
    const Case cases[] = {
        {"no holder", [&] { MetaPropertyExtender::GetMetaProperty(&host, "a"); },
         "This host does not carry a meta-properties holder."},
        {"missing name", [&] { MetaPropertyExtender::GetMetaProperty(&other, "b"); },
         "This host does not carry the meta-property: b"},
        {"null host set", [&] { MetaPropertyExtender::SetMetaProperty(static_cast<const Host*>(nullptr), "a", 1); },
         "Host object to extend cannot be null."},
        {"null host get", [&] { MetaPropertyExtender::GetMetaProperty(static_cast<const Host*>(nullptr), "a"); },
         "Host object to extend cannot be null."},
        {"plain value", [&] { MetaPropertyExtender::SetMetaProperty(&plainValue, "a", 1); },
         "Only classes can be extended."},
        {"empty name set", [&] { MetaPropertyExtender::SetMetaProperty(&host, "", 1); },
         "Property name cannot be empty."},
        {"empty name get", [&] { MetaPropertyExtender::GetMetaProperty(&other, ""); },
         "Property name cannot be empty."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.m_call), c.m_message) << c.m_label;
    // Asked again because the "no holder" case ran before the refused set.
    EXPECT_EQ(ErrorOf([&] { MetaPropertyExtender::GetMetaProperty(&host, "a"); }),
              "This host does not carry a meta-properties holder.")
        << "a refused set leaves no holder behind";
    MetaPropertyExtender::ReleaseHost(&other);
}

}  // namespace
