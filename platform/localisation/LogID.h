#pragma once

namespace Tarnby::Localisation {

/// The localisation's log category "Localisation".
class LogID
{
public:
    class Category
    {
    public:
        /// Made on first read (a console category, coloured light blue).
        operator int() const;
    };

    static const Category Localisation;
};

inline constexpr LogID::Category LogID::Localisation{};

}  // namespace Tarnby::Localisation
