#pragma once

#include <string>
#include <vector>

/// The "Debug" log category and debugging hooks that do nothing in the product.
class Debug
{
public:
    /// The "Debug" category id, made on first use.
    static int DebugCategory();
    static void Assert(bool) {}
    static void Break() {}
};

/// An editor asset listing debug categories; the program never reads it.
struct DebugCategories
{
    struct Category
    {
        std::string name;
        std::string color = "#000000ff";
        bool log = true;
    };
    std::vector<Category> m_categories;
};
